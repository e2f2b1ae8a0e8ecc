// The summon and essence shop replies as they are read, and the bad ones through the screens: each
// writes one error line naming its message and field, changes nothing that cannot be trusted, and never
// crashes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/protocols/ArtSummon.h"
#include "client/protocols/RelicSummon.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "client/view/artifacts/AstrologyPanel.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
namespace protocol = client::protocol;

// Checks the reply decoders on their own first, then behind the screens that use them. The first
// test hands raw JSON to ReadAs, which folds a decoder's outcome into one of three values, so
// replies of different types fit in one table. The second test opens a panel on a booted client,
// lets the panel send its request, and answers that with a bad success. One client serves all the
// cases there, so a case has to leave the items and panels as the next one expects them.
enum class Read { Success, Refused, Fails };

// Gives every reply type the same plain signature, so that one table can hold a function pointer
// for each decoder.
template <class R>
Read ReadAs(const Json& reply) {
  const auto d = R::Decode(reply);
  // The missing value has to be ruled out before result is read. A reply that decodes with a
  // non-empty result is a refusal by the server, not a reading failure.
  if (!d) return Read::Fails;
  return d->result.empty() ? Read::Success : Read::Refused;
}

// Both figures are taken as Json, so a case can pass the text "x" as an id or 1.5 as a count and
// have it reach the decoder unchanged.
Json Award(Json id, Json count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }
// The rows are all alike and well formed, so Goods(9) fails for its length and not for a row.
Json Goods(int n) {
  Json store = Json::array();
  for (int i = 0; i < n; ++i)
    store.push_back({{"id", 101}, {"count", 1}, {"limit", 0}, {"used", 0}, {"price", {100, 10}}});
  return store;
}
Json Awards(int n) {
  // Starting from an empty array makes Awards(0) a list without entries and not null, so that case
  // tests the length and not the type.
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back(Award(42011, 1));
  return list;
}

TEST(ArtSummonReplies, EachReplyTrustsOnlySoundFigures) {
  struct Case {
    const char* name;
    Read (*read)(const Json&);
    Json reply;
    Read expected;
  };
  // The rules for result differ by reply. Info and the soul purchase accept null, while the store
  // and the relic summon fail on it; info fails when the field is absent, while both purchases
  // take that as success. Lengths are tested on both sides of their limits: 8 goods pass and 9
  // fail, 10 relic awards pass and 0 or 11 fail. A negative count passes in info but fails inside
  // an award.
  const std::vector<Case> cases = {
      {"info ok",
       ReadAs<protocol::ArtSummonInfoReply>,
       {{"result", ""}, {"free", 1}, {"count", 20}, {"total", 18}},
       Read::Success},
      {"info null",
       ReadAs<protocol::ArtSummonInfoReply>,
       {{"result", nullptr}, {"count", 2}, {"total", 0}},
       Read::Success},
      {"info absent result", ReadAs<protocol::ArtSummonInfoReply>, {{"count", 2}, {"total", 0}}, Read::Fails},
      {"info refused", ReadAs<protocol::ArtSummonInfoReply>, {{"result", "未開啟"}}, Read::Refused},
      {"info no count", ReadAs<protocol::ArtSummonInfoReply>, {{"result", ""}, {"total", 0}}, Read::Fails},
      {"info negative count",
       ReadAs<protocol::ArtSummonInfoReply>,
       {{"result", ""}, {"count", -3}, {"total", 0}},
       Read::Success},
      {"info not an object", ReadAs<protocol::ArtSummonInfoReply>, Json::array(), Read::Fails},
      {"summon ok",
       ReadAs<protocol::ArtSummonReply>,
       {{"result", ""}, {"awards", {Award(100, 50)}}},
       Read::Success},
      {"summon awards not a list",
       ReadAs<protocol::ArtSummonReply>,
       {{"result", ""}, {"awards", 5}},
       Read::Fails},
      {"summon negative count",
       ReadAs<protocol::ArtSummonReply>,
       {{"result", ""}, {"awards", {Award(100, -1)}}},
       Read::Fails},
      {"summon fractional count",
       ReadAs<protocol::ArtSummonReply>,
       {{"result", ""}, {"awards", {Award(100, 1.5)}}},
       Read::Fails},
      {"summon text id",
       ReadAs<protocol::ArtSummonReply>,
       {{"result", ""}, {"awards", {Award("x", 1)}}},
       Read::Fails},
      {"summon not an object", ReadAs<protocol::ArtSummonReply>, Json("x"), Read::Fails},
      {"store ok",
       ReadAs<protocol::ArtStoreReply>,
       {{"result", ""}, {"count", 0}, {"gem", 0}, {"store", Goods(8)}},
       Read::Success},
      {"store nine goods",
       ReadAs<protocol::ArtStoreReply>,
       {{"result", ""}, {"count", 0}, {"gem", 0}, {"store", Goods(9)}},
       Read::Fails},
      {"store negative gem",
       ReadAs<protocol::ArtStoreReply>,
       {{"result", ""}, {"count", 0}, {"gem", -500}, {"store", Goods(1)}},
       Read::Fails},
      {"store null result",
       ReadAs<protocol::ArtStoreReply>,
       {{"result", nullptr}, {"count", 0}, {"store", Goods(1)}},
       Read::Fails},
      {"store no list", ReadAs<protocol::ArtStoreReply>, {{"result", ""}, {"count", 0}}, Read::Fails},
      {"buy ok absent result", ReadAs<protocol::ArtStoreBuyReply>, {{"price", {100, 300}}}, Read::Success},
      {"buy bad awards", ReadAs<protocol::ArtStoreBuyReply>, {{"awards", {Award(101, -2)}}}, Read::Fails},
      {"relic ok",
       ReadAs<protocol::RelicSummonReply>,
       {{"result", ""}, {"awards", Awards(10)}},
       Read::Success},
      {"relic eleven",
       ReadAs<protocol::RelicSummonReply>,
       {{"result", ""}, {"awards", Awards(11)}},
       Read::Fails},
      {"relic none",
       ReadAs<protocol::RelicSummonReply>,
       {{"result", ""}, {"awards", Awards(0)}},
       Read::Fails},
      {"relic null result",
       ReadAs<protocol::RelicSummonReply>,
       {{"result", nullptr}, {"awards", Awards(1)}},
       Read::Fails},
      {"soul buy absent", ReadAs<protocol::RelicSummonBuyReply>, Json::object(), Read::Success},
      {"soul buy null", ReadAs<protocol::RelicSummonBuyReply>, {{"result", nullptr}}, Read::Success},
      {"soul buy number", ReadAs<protocol::RelicSummonBuyReply>, {{"result", 3}}, Read::Fails},
  };
  // EXPECT lets the loop go on after a mismatch, and the trace names the case, since the failing
  // line is the same for all of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.reply), c.expected);
  }
  // A goods row spelled wrongly keeps its cell but is never sold.
  const auto store = protocol::ArtStoreReply::Decode(
      {{"result", ""},
       {"count", 0},
       {"store",
        {{{"id", 101}, {"count", 1}, {"limit", 0}},
         {{"id", 101}, {"count", 1}, {"limit", -1}, {"price", {100, 10}}},
         {{"id", 101}, {"count", 1}, {"limit", 0}, {"price", {100, -300}}}}}});
  // ASSERT stops the test here when nothing was decoded, because the lines below read through the
  // value.
  ASSERT_TRUE(store);
  ASSERT_EQ(store->store.size(), 3u);
  for (const auto& g : store->store) EXPECT_FALSE(g.fault.empty());
  // One fault per bad row is also gathered on the reply, so three bad rows give three entries.
  EXPECT_EQ(store->faults.size(), 3u);
}

class BadArtInput : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc, {"RequestArtSummonInfo"}));
    // The account goes in before the items, so the counts saved below are the last ones written.
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    User().SaveItem(100, 3000);
    User().SaveItem(3, 2000);
    User().SaveItem(10, 100000);
    User().SaveItem(104, 0);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  testsupport::TestClient tc;
};

// Every reply here claims success, so the panel cannot treat it as a refusal and the bad field
// alone has to stop it.
TEST_F(BadArtInput, ABadSuccessWritesItsLineAndChangesNothing) {
  struct Case {
    std::string what;
    std::function<void()> send;  // opens the screen and sends the request
    std::string request;
    Json reply;
    std::string line;
  };
  // The info request is answered before Buy(0), so the summon that follows is the request the
  // case's reply is meant for.
  auto summon = [&] {
    tc.Get<client::ArtcallPanel>().Create();
    tc.Frame();
    Answer("RequestArtSummonInfo", {{"result", ""}, {"free", 0}, {"count", 20}, {"total", 0}});
    tc.Get<client::ArtcallPanel>().Buy(0);
  };
  // The purchase goes through a confirmation, and its ok has to be tapped before the request can
  // be answered. A failed ASSERT leaves this lambda only; the loop below still runs on.
  auto shopBuy = [&] {
    tc.Get<client::ArtifactshopExPanel>().Create();
    tc.Frame();
    Answer("RequestArtStore", {{"result", ""}, {"count", 0}, {"gem", 0}, {"store", Goods(1)}});
    tc.Get<client::ArtifactshopExPanel>().OnBuyItem(1);
    ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  };
  // The shop opens with a good reply of one row. Refreshing asks again under the same request
  // name, so the case's bad reply answers the second request, not the opening one.
  auto shopRefresh = [&] {
    tc.Get<client::ArtifactshopExPanel>().Create();
    tc.Frame();
    Answer("RequestArtStore", {{"result", ""}, {"count", 0}, {"gem", 0}, {"store", Goods(1)}});
    tc.Get<client::ArtifactshopExPanel>().OnFlushShop();
  };
  // Needs no answer between opening and summoning, unlike the other screens here.
  auto relic = [&] {
    tc.Get<client::AstrologyPanel>().Create();
    tc.Frame();
    tc.Get<client::AstrologyPanel>().BtnR();
  };
  // The negative price is the one case whose line lacks "does not decode". Its awards are empty,
  // so only the price could change anything: taking away -300 of item 100 would raise 3000 to
  // 3300. The fractional count comes with a null result, which this reply accepts, so the count is
  // what fails.
  const std::vector<Case> cases = {
      {"awards not a list",
       summon,
       "RequestArtSummon",
       {{"result", ""}, {"awards", Json::object()}},
       "RequestArtSummon does not decode: 'awards' is not a list"},
      {"a negative count",
       summon,
       "RequestArtSummon",
       {{"result", ""}, {"awards", {Award(100, -4)}}},
       "RequestArtSummon does not decode: awards[0] 'count'"},
      {"a fractional count",
       summon,
       "RequestArtSummon",
       {{"result", Json()}, {"awards", {Award(40101, 0.5)}}},
       "RequestArtSummon does not decode: awards[0] 'count'"},
      {"a negative price",
       shopBuy,
       "RequestArtStoreBuy",
       {{"awards", Json::array()}, {"price", {100, -300}}},
       "RequestArtStoreBuy: 'price'"},
      {"nine goods",
       shopRefresh,
       "RequestArtStore",
       {{"result", ""}, {"count", 1}, {"gem", 500}, {"store", Goods(9)}},
       "RequestArtStore does not decode: 'store' holds 9 goods"},
      {"a negative gem",
       shopRefresh,
       "RequestArtStore",
       {{"result", ""}, {"count", 1}, {"gem", -500}, {"store", Goods(2)}},
       "RequestArtStore does not decode: 'gem'"},
      {"eleven relic awards",
       relic,
       "RequestRelicSummon",
       {{"result", ""}, {"awards", Awards(11)}},
       "RequestRelicSummon does not decode: 'awards' holds 11"},
      {"no relic awards",
       relic,
       "RequestRelicSummon",
       {{"result", ""}, {"awards", Awards(0)}},
       "RequestRelicSummon does not decode: 'awards' holds 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the log first keeps a line written by an earlier case from satisfying this one.
    tc.host->log.Clear();
    c.send();
    // Taken after the request is sent and before it is answered, so the comparison covers the
    // reply alone. Items 42011 and 40101 are what the relic lists and the fractional award would
    // have added.
    const int64_t gems = User().GetGem(), essence = User().GetItem(100), souls = User().GetItem(3),
                  chips = User().GetItem(42011), parts = User().GetItem(40101);
    Answer(c.request, c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    EXPECT_EQ(User().GetGem(), gems);
    EXPECT_EQ(User().GetItem(100), essence);
    EXPECT_EQ(User().GetItem(3), souls);
    EXPECT_EQ(User().GetItem(42011), chips);
    EXPECT_EQ(User().GetItem(40101), parts);
    // All three are closed whichever one the case opened, so the next case starts from a fresh
    // Create.
    for (const char* panel : {"Artcall", "ArtifactshopEx", "Astrology"}) tc.host->panels.ClosePanel(panel);
  }
  // A bad reply must also end the wait for it; a flag left set here would mean the panel still
  // counts a summon as running.
  EXPECT_FALSE(tc.Get<client::ArtcallPanel>().Buying());
  EXPECT_FALSE(tc.Get<client::AstrologyPanel>().reOpen());
}

}  // namespace
