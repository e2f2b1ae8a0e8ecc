// The recharge screen's messages: "RequestChargeInfo" (the VIP standing and the charge rows) and
// "RequestCharge" (a store receipt handed to the server, whose credit comes as "NotifyCharge").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// One element of `charges`: a time card ("月卡", "大月卡", "年卡") or a one-off gem pack (any other name).
struct ChargeRowWire {
  std::string name;
  int64_t gem = 0;    // gems granted
  int64_t extra = 0;  // a card's repeat grant; a pack's bonus gems
  // The price as the channel counts it (yuan on ordinary builds, hundredths on "overseas"): a number,
  // read into money by the screen.
  host::JsonBox rmb;
  int64_t ratio = 0;  // 2: a doubled pack
  // A card's end in server epoch seconds (at or before now: not running); packs need none.
  std::optional<int64_t> ts;
};

struct ChargeInfoReply {
  static constexpr std::string_view Name = "RequestChargeInfo";
  // No `result` is read. `vip`, `vipexp` and `charges` are required; a row without its name, a count
  // that is not a whole number in range, a price that is not a number, or a card without `ts` refuses
  // the whole reply (its line names the field).
  int64_t vip = 0;
  int64_t vipexp = 0;
  std::vector<ChargeRowWire> charges;
  static Decoded<ChargeInfoReply> Decode(const host::Json& reply);
};

struct RequestChargeInfo {
  static constexpr std::string_view Name = "RequestChargeInfo";
  using Reply = ChargeInfoReply;
  void Encode(Payload&) const {}
};

// The receipt's verdict: only "" is a success; any other text is the refusal to toast. Either way the
// credit itself arrives by push.
struct RequestCharge;
using ChargeReply = Verdict<RequestCharge, SuccessRule::Kind::EmptyOnly>;

struct RequestCharge {
  static constexpr std::string_view Name = "RequestCharge";
  using Reply = ChargeReply;
  int64_t rmb = 0;        // hundredths
  std::string receipt;    // the store's, as it came (a secret: never logged)
  host::JsonBox sandbox;  // the host's flag, passed through
  void Encode(Payload& out) const { out.Int("rmb", rmb).Text("receipt", receipt).Value("sandbox", sandbox); }
};

// The two card names, then the third; the order the page draws them.
inline constexpr std::string_view kCardNames[] = {"年卡", "大月卡", "月卡"};
bool IsCardName(std::string_view name);

}  // namespace client::protocol
