// The server's pushes: unsolicited messages beside the replies, each decoded once into its struct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// Pushes handed on whole to the screen or event that owns them: the payload must be an object.
template <const std::string_view& N>
struct WholePush {
  static constexpr std::string_view Name = N;
  host::JsonBox body;
  static Decoded<WholePush> Decode(const host::Json& body) {
    if (!host::AsObject(&body)) return Decoded<WholePush>::Fail("not an object");
    return Decoded<WholePush>::Ok(WholePush{body});
  }
};

inline constexpr std::string_view kNotifySceneEvent = "NotifySceneEvent";
inline constexpr std::string_view kNotifyMineInfo = "NotifyMineInfo";
inline constexpr std::string_view kNotifyMineFinish = "NotifyMineFinish";
inline constexpr std::string_view kNotifyRobInfo = "NotifyRobInfo";
// The idle stage's automatic battle, the mine map, a robbed treasure fragment.
using NotifySceneEvent = WholePush<kNotifySceneEvent>;
using NotifyMineInfo = WholePush<kNotifyMineInfo>;
using NotifyMineFinish = WholePush<kNotifyMineFinish>;
using NotifyRobInfo = WholePush<kNotifyRobInfo>;

// One world chat line; the fields the strip does not show are kept as they came.
struct ChatLine {
  int64_t id = 0, mode = 0, zone = 0, icon = 0, vip = 0;
  std::optional<int64_t> flag;   // how the name shows; none when absent or not a whole number
  std::string name, guild, msg;  // `guild` is the wire's `union`
};

// World chat lines. A push without a `data` list does not decode; an entry that is not an object or has
// no text `msg` is left out, and what was wrong with it is kept for the error line.
struct NotifyMessage {
  static constexpr std::string_view Name = "NotifyMessage";
  std::vector<ChatLine> data;
  std::vector<std::string> skipped;  // "data[2].msg is not a text", one per entry left out
  static Decoded<NotifyMessage> Decode(const host::Json& body);
};

// The player's energy, and the server's figures for the state check.
struct NotifyUserInfo {
  static constexpr std::string_view Name = "NotifyUserInfo";
  int64_t spirit = 0;                              // the player's energy, item 15
  host::JsonBox energy;                            // the idle stage's own gauge, passed on as it came
  bool hasItems = false;                           // false: absent or JSON null, no check
  std::vector<std::pair<int64_t, int64_t>> items;  // item id, server count; by ascending id
  int64_t gem = 0, gold = 0, exp = 0, level = 0;   // read when `items` is present
  // `spirit` a whole number; with `items`: an object of whole counts under numeric keys, and `gem`,
  // `gold`, `exp` and `level` whole numbers.
  static Decoded<NotifyUserInfo> Decode(const host::Json& body);
  // The same straight from the text, without a document: the push arrives in bursts with 200 counts.
  static Decoded<NotifyUserInfo> DecodeText(std::string_view text);
};

// Marquee lines.
struct NotifyServerMessage {
  static constexpr std::string_view Name = "NotifyServerMessage";
  std::vector<std::string> msg;  // absent: none
  static Decoded<NotifyServerMessage> Decode(const host::Json& body);
};

// A guild feed line.
struct GroupTextNotify {
  static constexpr std::string_view Name = "GroupTextNotify";
  host::JsonBox text;
  static Decoded<GroupTextNotify> Decode(const host::Json& body);
};

// The server's red-point keys (mail, friends).
struct NotifyRedPoint {
  static constexpr std::string_view Name = "NotifyRedPoint";
  host::JsonBox infos;  // an object of key -> value
  static Decoded<NotifyRedPoint> Decode(const host::Json& body);
};

// A message for a toast; the empty text shows nothing.
struct ErrorInfo {
  static constexpr std::string_view Name = "ErrorInfo";
  std::string result;
  static Decoded<ErrorInfo> Decode(const host::Json& body);
};

// A recharge the server credited.
struct NotifyCharge {
  static constexpr std::string_view Name = "NotifyCharge";
  int64_t gem = 0;                     // gems bought
  int64_t vip = 0;                     // the VIP level now
  int64_t vipexp = 0;                  // the VIP points now
  int64_t rmb = 0;                     // the amount paid, in hundredths
  host::JsonBox awards;                // an award list, or null
  std::optional<std::string> tid;      // the order id, as text
  std::optional<std::string> product;  // the product id, as text
  // `gem`, `vip`, `vipexp` and `rmb` whole numbers; `tid` and `product` text or numbers when present.
  static Decoded<NotifyCharge> Decode(const host::Json& body);
};

}  // namespace client::protocol
