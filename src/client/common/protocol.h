// Connection codes and the message names of the protocol table.
#pragma once

#include <string_view>

#include "host/net/ConnectionCodes.h"

namespace client::protocol {

// The host's connection events; nothing in the client listens to the mine map's three.
inline constexpr std::string_view Connect = host::kConnectCode;
inline constexpr std::string_view Exception = host::kExceptionCode;
inline constexpr std::string_view Disconnect = host::kDisconnectCode;
inline constexpr std::string_view MineExcept = host::kMineExceptCode;
inline constexpr std::string_view MineDisconn = host::kMineDisconnCode;
inline constexpr std::string_view MineConn = host::kMineConnCode;

// The receipt check sent straight to the server, outside the request layer.
inline constexpr std::string_view ValidateCharge = "ValidateCharge";

}  // namespace client::protocol
