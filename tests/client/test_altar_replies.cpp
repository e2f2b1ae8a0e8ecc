// The altar's five replies decoded: which `result` is a success, what a success whose lists are of the
// wrong kind keeps, and the conversion's places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "client/protocols/Altar.h"
#include "client/protocols/protocol.h"
#include "host/core/Json.h"

namespace {

using namespace client::protocol;
using host::Json;

// Decoding and success are two questions: a refusal decodes and carries its text in `result`,
// while a reply whose result is missing or not a text gives no value at all.
TEST(AltarReplies, EachMessageIsSpokenAndReadsItsResultByItsRule) {
  for (std::string_view name : {"RequestHeroDown", "RequestEquipDown", "RequestTreasureDown",
                                "RequestWingReset", "RequestHeroTransfer"})
    EXPECT_NE(std::find(std::begin(Spoken), std::end(Spoken), name), std::end(Spoken)) << name;
  struct Case {
    std::string what;
    Json reply;
    bool decodes;
    std::string result;
  };
  // The same five replies go through four decoders, so they must agree on the rule. The array
  // stands for a reply that has no place for a `result`.
  for (const Case& c : std::vector<Case>{
           {"empty", {{"result", ""}}, true, ""},
           {"a refusal", {{"result", "鉆石不足"}}, true, "鉆石不足"},
           {"null", {{"result", nullptr}}, false, ""},
           {"a number", {{"result", 3}}, false, ""},
           {"not an object", Json::array(), false, ""},
       }) {
    SCOPED_TRACE(c.what);
    const auto down = HeroDownReply::Decode(c.reply);
    EXPECT_EQ(static_cast<bool>(down), c.decodes);
    // The result may be read only when there is a value; the cases that must not decode stop at
    // the check above.
    if (down) {
      EXPECT_EQ(down->result, c.result);
    }
    EXPECT_EQ(static_cast<bool>(EquipDownReply::Decode(c.reply)), c.decodes);
    EXPECT_EQ(static_cast<bool>(TreasureDownReply::Decode(c.reply)), c.decodes);
    EXPECT_EQ(static_cast<bool>(HeroTransferReply::Decode(c.reply)), c.decodes);
  }
  // The wing reset alone takes null for success.
  const auto wing = WingResetReply::Decode(Json{{"result", nullptr}});
  ASSERT_TRUE(wing);
  EXPECT_EQ(wing->result, "");
  // The exception covers null alone: a number is refused here as well.
  EXPECT_FALSE(WingResetReply::Decode(Json{{"result", 1}}));
}

TEST(AltarReplies, ASuccessKeepsOnlyWhatItsListsSpellSoundly) {
  // A list of the wrong kind does not undo the success: the reply decodes with an empty list, and
  // `fault` carries the text for the log.
  const auto notList = HeroDownReply::Decode(Json{{"result", ""}, {"returns", "13"}});
  ASSERT_TRUE(notList);
  EXPECT_TRUE(notList->returns.empty());
  EXPECT_NE(notList->fault.find("'returns' is not a list"), std::string::npos);
  const auto none = TreasureDownReply::Decode(Json{{"result", ""}});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->awards.empty() && none->fault.empty()) << "absent is an empty list";

  struct Case {
    std::string what;
    Json choise;
    // There are four places whatever the reply holds, and 0 marks one without a usable hero.
    std::array<int64_t, 4> places;
    bool fault;
  };
  // A bad entry becomes 0 where it stands and the later ones do not move up, so 70010 stays
  // fourth; the conversion is asked for by place. A short list is filled up with 0, a long one
  // loses its fifth entry, and both are reported as a fault.
  for (const Case& c : std::vector<Case>{
           {"four heroes", Json::array({60010, 60020, 60030, 70010}), {60010, 60020, 60030, 70010}, false},
           {"a text and a chip", Json::array({60010, "x", 60021, 70010}), {60010, 0, 0, 70010}, true},
           {"three", Json::array({60010, 60020, 60030}), {60010, 60020, 60030, 0}, true},
           {"five", Json::array({60010, 60020, 60030, 70010, 60120}), {60010, 60020, 60030, 70010}, true},
       }) {
    SCOPED_TRACE(c.what);
    const auto r = HeroTransferReply::Decode(Json{{"result", ""}, {"choise", c.choise}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->choise, c.places);
    EXPECT_EQ(!r->fault.empty(), c.fault);
  }
  const auto converted =
      HeroTransferReply::Decode(Json{{"result", ""}, {"transfee", {{"hid", 9}, {"id", 70010}}}});
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->newHid, 9);
  EXPECT_EQ(converted->newId, 70010);
  const auto lacking = HeroTransferReply::Decode(Json{{"result", ""}, {"transfee", {{"id", 70010}}}});
  ASSERT_TRUE(lacking);
  // Without a `hid` the reply still decodes, but the new hero's id in the bag stays unset instead
  // of becoming 0.
  EXPECT_FALSE(lacking->newHid);
}

}  // namespace
