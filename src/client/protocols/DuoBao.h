// The treasure hunt's messages: the event's state, a hunt on the wheel, the three claims and the
// exchange. The state is applied whatever its `result`; every other reply succeeds on "" only, any other
// text is the refusal to toast.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The event's state. `day` and `dayth` may be absent or null (the default cycle); every other field is
// required: `level` 1 to 4, the counts whole and 0 or more, `time` the discount's end in server epoch
// seconds, the lists exactly 6, 6, 9, 23 and 16 long of whole numbers from 0.
struct DuoBaoInfoReply {
  static constexpr std::string_view Name = "RequestDuoBaoInfo";
  static constexpr std::size_t kSingles = 6, kSpends = 9, kScores = 23, kStores = 16;
  std::optional<int64_t> day;
  std::optional<int64_t> dayth;
  int64_t level = 1;
  int64_t soul = 0;
  int64_t score = 0;
  int64_t spend = 0;
  int64_t time = 0;
  int64_t couple = 0;
  std::vector<int64_t> singlecount, singlestatus, spends, scores, stores;

  // `result` is not read: the state counts even beside a text.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<DuoBaoInfoReply> Decode(const host::Json& reply);
};

struct RequestDuoBaoInfo {
  static constexpr std::string_view Name = "RequestDuoBaoInfo";
  using Reply = DuoBaoInfoReply;
  void Encode(Payload&) const {}
};

// A hunt: on success the gems charged (0: a treasure map paid), the wheel's level after it (1 to 4), the
// boxes that paid out (each 1 to 4) and the awards.
struct DuoBaoRiderReply {
  static constexpr std::string_view Name = "RequestDuoBaoRider";
  std::string result;
  int64_t gem = 0;
  int64_t level = 1;
  std::vector<int64_t> box;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<DuoBaoRiderReply> Decode(const host::Json& reply);
};

// `mode` 1 when the hunt token is ticked, else 0.
struct RequestDuoBaoRider {
  static constexpr std::string_view Name = "RequestDuoBaoRider";
  using Reply = DuoBaoRiderReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// A claim or an exchange: on success the awards (absent or null: none).
struct DuoBaoAwardsReply {
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  static Decoded<DuoBaoAwardsReply> Read(const host::Json& reply);
};

template <class Tag>
struct DuoBaoClaimReply : DuoBaoAwardsReply {
  static constexpr std::string_view Name = Tag::Name;
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<DuoBaoClaimReply> Decode(const host::Json& reply) {
    auto d = Read(reply);
    if (!d) return Decoded<DuoBaoClaimReply>::Fail(d.error());
    DuoBaoClaimReply r;
    static_cast<DuoBaoAwardsReply&>(r) = *d;
    return Decoded<DuoBaoClaimReply>::Ok(std::move(r));
  }
};

// `index`: the row's table key − 1.
template <class Tag>
struct DuoBaoClaim {
  static constexpr std::string_view Name = Tag::Name;
  using Reply = DuoBaoClaimReply<Tag>;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

struct DuoBaoSingleTag {
  static constexpr std::string_view Name = "RequestDuoBaoSingle";
};
struct DuoBaoSpendTag {
  static constexpr std::string_view Name = "RequestDuoBaoSpend";
};
struct DuoBaoScoreTag {
  static constexpr std::string_view Name = "RequestDuoBaoScore";
};
struct DuoBaoStoreTag {
  static constexpr std::string_view Name = "RequestDuoBaoStore";
};
using RequestDuoBaoSingle = DuoBaoClaim<DuoBaoSingleTag>;
using RequestDuoBaoSpend = DuoBaoClaim<DuoBaoSpendTag>;
using RequestDuoBaoScore = DuoBaoClaim<DuoBaoScoreTag>;
using RequestDuoBaoStore = DuoBaoClaim<DuoBaoStoreTag>;
using DuoBaoSingleReply = DuoBaoClaimReply<DuoBaoSingleTag>;
using DuoBaoSpendReply = DuoBaoClaimReply<DuoBaoSpendTag>;
using DuoBaoScoreReply = DuoBaoClaimReply<DuoBaoScoreTag>;
using DuoBaoStoreReply = DuoBaoClaimReply<DuoBaoStoreTag>;

}  // namespace client::protocol
