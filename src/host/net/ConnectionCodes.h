// The names under which the transport reports its connection events to the client, one list for both.
#pragma once

#include <array>
#include <string_view>

namespace host {

inline constexpr std::string_view kConnect = "50101";
inline constexpr std::string_view kException = "50102";
inline constexpr std::string_view kDisconnect = "50103";
inline constexpr std::string_view kMineExcept = "50104";
inline constexpr std::string_view kMineDisconn = "50105";
inline constexpr std::string_view kMineConn = "50106";

inline constexpr std::array<std::string_view, 6> kConnectionCodes{kConnect,    kException,   kDisconnect,
                                                                  kMineExcept, kMineDisconn, kMineConn};

// A server frame under one of these names would make the client believe in a connect or disconnect
// that did not happen.
constexpr bool IsConnectionCode(std::string_view name) {
  for (std::string_view c : kConnectionCodes)
    if (name == c) return true;
  return false;
}

}  // namespace host
