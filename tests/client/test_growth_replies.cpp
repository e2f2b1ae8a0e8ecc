// The growth replies as they are read: success only on a `result` of "", and a success whose figures
// cannot be trusted does not decode (one error line, nothing applied).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/protocols/Growth.h"
#include "client/protocols/Payload.h"
#include "client/protocols/WakeEquip.h"
#include "host/core/Json.h"

namespace {

using host::Json;
namespace protocol = client::protocol;

// The three ways a reply can end. Refused means it decoded but carries a reason in result, so it
// is kept apart from Fails, where Decode gave nothing to read.
enum class Read { Success, Refused, Fails };

// Gives each reply type the same plain function signature, so that one table can hold them all as
// pointers. R needs a static Decode whose outcome can be tested and dereferenced, and a result
// with empty().
template <class R>
Read ReadAs(const Json& reply) {
  const auto d = R::Decode(reply);
  // This has to come before result is read, because a failed decode leaves no reply to
  // dereference.
  if (!d) return Read::Fails;
  // Any text in result counts as a refusal: "金幣不足" gives Refused and "" gives Success.
  return d->result.empty() ? Read::Success : Read::Refused;
}

// Runs each reply through its own Decode and compares only the outcome; the decoded values are
// checked after the loop. A refusal needs no figures: a break reply of just "no" is Refused, while
// one of just "" Fails for want of its heros list.
TEST(GrowthReplies, EachModeTrustsOnlyWholeFigures) {
  struct Case {
    const char* name;
    // Picks the reply type for the row, as an instance of ReadAs.
    Read (*read)(const Json&);
    Json reply;
    Read expected;
  };
  // Rows differ by type as well as by value. A null result Fails for HeroUpReply and LineupReply
  // but is a Success for WakeEquipReply. One bad element spoils a whole list: heros of 4 and "5"
  // Fails and does not keep the 4. An empty list still passes. For EquipStrongReply a ratio of 2
  // passes while 0 and 11 Fail, and for EquipRefineReply a pricetype of 31 passes while 34 Fails.
  const std::vector<Case> cases = {
      {"level ok", ReadAs<protocol::HeroUpReply>, {{"result", ""}}, Read::Success},
      {"level refused", ReadAs<protocol::HeroUpReply>, {{"result", "金幣不足"}}, Read::Refused},
      {"level null", ReadAs<protocol::HeroUpReply>, {{"result", nullptr}}, Read::Fails},
      {"level absent", ReadAs<protocol::HeroUpReply>, Json::object(), Read::Fails},
      {"level number", ReadAs<protocol::HeroUpReply>, {{"result", 0}}, Read::Fails},
      {"level object", ReadAs<protocol::HeroUpReply>, {{"result", Json::object()}}, Read::Fails},
      {"level not an object", ReadAs<protocol::HeroUpReply>, Json::array(), Read::Fails},
      {"break ok", ReadAs<protocol::HeroBreakReply>, {{"result", ""}, {"heros", {4, 5}}}, Read::Success},
      {"break empty list",
       ReadAs<protocol::HeroBreakReply>,
       {{"result", ""}, {"heros", Json::array()}},
       Read::Success},
      {"break no list", ReadAs<protocol::HeroBreakReply>, {{"result", ""}}, Read::Fails},
      {"break text id", ReadAs<protocol::HeroBreakReply>, {{"result", ""}, {"heros", {4, "5"}}}, Read::Fails},
      {"break fraction", ReadAs<protocol::HeroBreakReply>, {{"result", ""}, {"heros", {4.5}}}, Read::Fails},
      {"break refused without list", ReadAs<protocol::HeroBreakReply>, {{"result", "no"}}, Read::Refused},
      {"fate ok",
       ReadAs<protocol::HeroFateReply>,
       {{"result", ""}, {"fate", 11}, {"fateexp", 60}},
       Read::Success},
      {"fate missing", ReadAs<protocol::HeroFateReply>, {{"result", ""}, {"fateexp", 60}}, Read::Fails},
      {"fate fraction", ReadAs<protocol::HeroFateReply>, {{"result", ""}, {"fate", 11.5}}, Read::Fails},
      {"fate negative", ReadAs<protocol::HeroFateReply>, {{"result", ""}, {"fate", -1}}, Read::Fails},
      {"sure ok",
       ReadAs<protocol::HeroSureFateReply>,
       {{"result", ""}, {"fateexp", 0}, {"stones", 200}},
       Read::Success},
      {"sure no stones", ReadAs<protocol::HeroSureFateReply>, {{"result", ""}, {"fateexp", 0}}, Read::Fails},
      {"sure negative stones",
       ReadAs<protocol::HeroSureFateReply>,
       {{"result", ""}, {"fateexp", 0}, {"stones", -5}},
       Read::Fails},
      {"sure text fill",
       ReadAs<protocol::HeroSureFateReply>,
       {{"result", ""}, {"fateexp", "0"}, {"stones", 5}},
       Read::Fails},
      {"strong ok",
       ReadAs<protocol::EquipStrongReply>,
       {{"result", ""}, {"ratio", 2}, {"fee", 30}},
       Read::Success},
      {"strong no fee", ReadAs<protocol::EquipStrongReply>, {{"result", ""}, {"ratio", 1}}, Read::Fails},
      {"strong ratio 0",
       ReadAs<protocol::EquipStrongReply>,
       {{"result", ""}, {"ratio", 0}, {"fee", 1}},
       Read::Fails},
      {"strong ratio 11",
       ReadAs<protocol::EquipStrongReply>,
       {{"result", ""}, {"ratio", 11}, {"fee", 1}},
       Read::Fails},
      {"refine other stone",
       ReadAs<protocol::EquipRefineReply>,
       {{"result", ""}, {"pricetype", 34}, {"price", 3}, {"gradeexp", 40}, {"grade", 2}},
       Read::Fails},
      {"wake ok null",
       ReadAs<protocol::WakeEquipReply>,
       {{"result", nullptr}, {"level", 1}, {"exp", 2}},
       Read::Success},
      {"wake no level", ReadAs<protocol::WakeEquipReply>, {{"result", ""}, {"exp", 2}}, Read::Fails},
      {"wake refused", ReadAs<protocol::WakeEquipReply>, {{"result", "材料不足"}}, Read::Refused},
      {"refine ok",
       ReadAs<protocol::EquipRefineReply>,
       {{"result", ""}, {"pricetype", 31}, {"price", 3}, {"gradeexp", 40}, {"grade", 2}},
       Read::Success},
      {"refine text grade",
       ReadAs<protocol::EquipRefineReply>,
       {{"result", ""}, {"pricetype", 31}, {"price", 3}, {"gradeexp", 40}, {"grade", "2"}},
       Read::Fails},
      {"once ok",
       ReadAs<protocol::EquipOnceStrongReply>,
       {{"result", ""}, {"count", 6}, {"price", 21000}, {"grade", 66}},
       Read::Success},
      {"once negative price",
       ReadAs<protocol::EquipOnceStrongReply>,
       {{"result", ""}, {"count", 6}, {"price", -1}, {"grade", 66}},
       Read::Fails},
      {"once refused", ReadAs<protocol::EquipOnceStrongReply>, {{"result", "金幣不足"}}, Read::Refused},
      {"position ok", ReadAs<protocol::LineupReply>, {{"result", ""}}, Read::Success},
      {"position null", ReadAs<protocol::LineupReply>, {{"result", nullptr}}, Read::Fails},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; as the check below is an EXPECT, the remaining rows
    // still run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.reply), c.expected);
  }
  // Success alone would not show that each figure lands in its own field, so three different
  // numbers are used. The "fate ok" row decodes without fateCost, so that field may be absent.
  const auto fate =
      protocol::HeroFateReply::Decode({{"result", ""}, {"fate", 12}, {"fateexp", 30}, {"fateCost", 4}});
  // Ends the test here on a failed decode, before the lines below dereference it.
  ASSERT_TRUE(fate);
  EXPECT_EQ(fate->fate, 12);
  EXPECT_EQ(fate->fateexp, 30);
  EXPECT_EQ(fate->fateCost, 4);
  const auto broke = protocol::HeroBreakReply::Decode({{"result", ""}, {"heros", {7, 9}}});
  ASSERT_TRUE(broke);
  EXPECT_EQ(broke->heros, (std::vector<int64_t>{7, 9}));
}

// Checks the sending side: requests of different types go out under one message name, and a mode
// number in the body tells them apart.
TEST(GrowthReplies, TheModesShareOneMessageAndNameTheHero) {
  std::string buffer;
  protocol::Payload out(buffer);
  // Only hid is set by the caller; the mode of 3 found below is added by Encode.
  protocol::RequestHeroSureFate{.hid = 42}.Encode(out);
  EXPECT_NE(buffer.find("\"mode\":3"), std::string::npos) << buffer;
  EXPECT_NE(buffer.find("\"hid\":42"), std::string::npos) << buffer;
  EXPECT_EQ(protocol::RequestHeroBreak::Name, "RequestHeroUp");

  std::string equip;
  protocol::Payload eq(equip);
  protocol::RequestEquipRefine{.item = 31, .index = 2, .equip = 4}.Encode(eq);
  // Compares the whole text, so field order counts too: mode sits between item and index though
  // the caller never sets it. The text starts with a comma and has no braces, so it is a run of
  // fields and not a complete JSON object.
  EXPECT_EQ(equip, R"(,"item":31,"mode":1,"index":2,"equip":4)") << equip;
  EXPECT_EQ(protocol::RequestEquipOnceStrong::Name, "RequestEquipUp");
}

}  // namespace
