// The names under which the host reports connection events to the client. A server never sends a
// frame with one of these names: the transport drops any that arrives.
#pragma once

#include <array>
#include <string_view>

namespace host {

inline constexpr std::string_view kConnectCode = "50101";
inline constexpr std::string_view kExceptionCode = "50102";
inline constexpr std::string_view kDisconnectCode = "50103";
inline constexpr std::string_view kMineExceptCode = "50104";
inline constexpr std::string_view kMineDisconnCode = "50105";
inline constexpr std::string_view kMineConnCode = "50106";

inline constexpr std::array<std::string_view, 6> kConnectionCodes = {
    kConnectCode, kExceptionCode, kDisconnectCode, kMineExceptCode, kMineDisconnCode, kMineConnCode};

inline bool IsConnectionCode(std::string_view name) {
  for (auto code : kConnectionCodes)
    if (name == code) return true;
  return false;
}

}  // namespace host
