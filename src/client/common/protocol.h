// Connection codes and the message names of the protocol table.
#pragma once

#include <string_view>

namespace client::protocol {

inline constexpr std::string_view Connect = "50101";
inline constexpr std::string_view Exception = "50102";
inline constexpr std::string_view Disconnect = "50103";

// The receipt check sent straight to the server, outside the request layer.
inline constexpr std::string_view ValidateCharge = "ValidateCharge";

}  // namespace client::protocol
