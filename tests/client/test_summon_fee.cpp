// The draw's `fee` through the summon screen: a success without one changes nothing, and a middle
// ten-draw answered as the free one counts one draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/Open.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;
using Progress = std::vector<std::pair<int64_t, int64_t>>;

// Members are destroyed in reverse order, so `owner`, under which the listener is registered, goes
// first, then the vector that the listener writes to, then the client that holds the hub.
struct SummonFee : ::testing::Test {
  TestClient tc;
  Progress progress;
  host::Lifetime owner;

  void SetUp() override {
    // Registered before the login, so the login's own events land in `progress` too. The tests
    // clear it just before the reply they look at.
    tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
        owner, [this](const client::UpdateDailyTaskProgress& e) {
          // An absent key or count is stored as -1, so it can't pass for an expected pair such as
          // {1, 10}.
          progress.emplace_back(e.key.value_or(-1), e.count.value_or(-1));
        });
    testsupport::LogInWith(tc);
    tc.Advance(3);
  }
  int64_t Now() { return client::nowtime(*tc.client); }
  client::LottoPanel& Lotto() { return tc.Get<client::LottoPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // The summon state: both free draws due or both spent; the screen opens on it.
  void Load(bool freeDue, int64_t lucky = 0) {
    // A loop calls this again with the screen still open from the round before, so the panel is
    // closed before it is opened on the new state.
    tc.host->panels.ClosePanel("Lotto");
    // The times are set back from the client's own clock. 700 and 90000 seconds are long enough
    // ago for the free draws to be due, 100 seconds is too recent for either.
    tc.server->answers["RequestSummonInfo"] = {{"lastSmallFree", Now() - (freeDue ? 700 : 100)},
                                               {"smallFreeCount", 2},
                                               {"lastMiddleFree", Now() - (freeDue ? 90000 : 100)},
                                               {"middleCount", 0},
                                               {"middleTotal", 7},
                                               {"advanceFreeCount", 0},
                                               {"advanceIndex", 1},
                                               {"lucky", lucky}};
    Lotto().InitInfos();
    tc.Frame();
    tc.Frame();
    client::LottoPanelCreate(*tc.client);
    tc.Frame();
  }
  void Answer(Json reply) {
    // A fatal assertion in a helper leaves the helper alone: the calling test runs on and fails at
    // its own checks.
    const auto* last = tc.server->Last("RequestSummon");
    ASSERT_NE(last, nullptr);
    // The reply carries the sequence number of the request that waits for it, so call this after
    // the taps that send the draw.
    reply["seq"] = last->body["seq"];
    reply["result"] = "";
    tc.server->Send("RequestSummon", reply);
    tc.Frame();
  }
  static Json Heroes(int n) {
    Json list = Json::array();
    // The hids run from 700000, so ten heroes take 700000 to 700009. The tests look them up and
    // remove them by these numbers.
    for (int i = 0; i < n; ++i) list.push_back({{"hid", 700000 + i}, {"id", 50210}, {"count", 1}});
    return list;
  }
};

struct Draw {
  const char* name;
  bool freeDue;
  std::vector<std::string> taps;  // under "Lotto/"
  Json fee;                       // absent when null
};

TEST_F(SummonFee, ASuccessWithoutAWholeFeeWritesOneLineAndChangesNothing) {
  const std::vector<Draw> draws = {
      {"primary free", true, {"Content/Lotto/Btns/Small", "SmallPage/Free/FreeBtn"}, nullptr},
      {"primary ten", false, {"Content/Lotto/Btns/Small", "SmallPage/Charge/TenBtn"}, nullptr},
      {"middle ten, fee as text", false, {"Content/Lotto/Btns/Middle", "MiddlePage/Charge/TenBtn"}, "0"},
      {"middle free, fee 0.5", true, {"Content/Lotto/Btns/Middle", "MiddlePage/Free/FreeBtn"}, 0.5},
  };
  for (const Draw& d : draws) {
    SCOPED_TRACE(d.name);
    // Twelve tickets cover a ten-draw, which takes ten, so the charged buttons do send their
    // request.
    User().SaveItem(client::LottoPropId::small, 12);
    User().SaveItem(client::LottoPropId::middle, 12);
    Load(d.freeDue);
    for (const std::string& tap : d.taps) ASSERT_TRUE(tc.Tap("Lotto/" + tap)) << tap;
    // A copy by value, taken after the taps and before the reply, so the checks below compare
    // against the state that the reply found.
    const client::protocol::SummonInfo before = Lotto().summonInfo();
    progress.clear();
    tc.host->log.Clear();
    // The awards are complete and match the button: a last tap with "Ten" in its path gets ten
    // heroes, another gets one. The fee is then the one thing wrong with the reply.
    Json reply = {{"awards", Heroes(d.taps.back().find("Ten") != std::string::npos ? 10 : 1)}};
    // A null fee is left out of the reply, not sent as null, so the first two rows test the
    // missing key and the last two a wrong type.
    if (!d.fee.is_null()) reply["fee"] = d.fee;
    Answer(reply);
    ASSERT_EQ(tc.host->log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(tc.Logged(LogLevel::Error, "RequestSummon: 'fee' is missing or not a whole number"));
    EXPECT_EQ(Lotto().summonInfo().smallFreeCount, before.smallFreeCount);
    EXPECT_EQ(Lotto().summonInfo().lastSmallFree, before.lastSmallFree);
    EXPECT_EQ(Lotto().summonInfo().lastMiddleFree, before.lastMiddleFree);
    EXPECT_EQ(Lotto().summonInfo().middleTotal, before.middleTotal);
    EXPECT_EQ(User().GetItem(client::LottoPropId::small), 12);
    EXPECT_EQ(User().GetItem(client::LottoPropId::middle), 12);
    // 700000 is the first hero in the one-hero and the ten-hero reply alike, so its absence shows
    // that the awards weren't handed out before the fee was read.
    EXPECT_FALSE(User().GetPackHero(700000));
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
    EXPECT_FALSE(Lotto().isSummon());  // the next draw can go out
  }
}

TEST_F(SummonFee, AMiddleTenDrawCountsOneDrawWhenItWasTheFreeOne) {
  struct Case {
    const char* name;
    int64_t fee;
    Progress progress;
    int64_t tickets;
  };
  // The fee tells how the draw was paid, not how much: 0 leaves the 12 tickets and reports a count
  // of 1 under both keys, while 1 takes ten tickets (12 - 10 = 2) and reports 10.
  for (const Case& c : {Case{"free", 0, {{1, 1}, {2, 1}}, 12}, Case{"tickets", 1, {{1, 10}, {2, 10}}, 2}}) {
    SCOPED_TRACE(c.name);
    User().SaveItem(client::LottoPropId::middle, 12);
    // The free draw is not due on the client's clock: the server alone says the ten-draw was free.
    Load(false);
    ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Middle"));
    ASSERT_TRUE(tc.Tap("Lotto/MiddlePage/Charge/TenBtn"));
    progress.clear();
    Answer({{"fee", c.fee}, {"awards", Heroes(10)}});
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(User().GetItem(client::LottoPropId::middle), c.tickets);
    // Load set the total to 7, and 7 + 10 = 17 in both cases.
    EXPECT_EQ(Lotto().summonInfo().middleTotal, 17);  // ten draws whatever the payment
    if (c.fee == 0) {
      EXPECT_EQ(Lotto().summonInfo().lastMiddleFree, Now());
    }
    tc.Get<client::AuxExPanel>().HideGetNewHero();
    tc.Frame();
    // The next round awards the same ten hids, so they are taken out of the pack first.
    for (int i = 0; i < 10; ++i) User().RemovePackHero(700000 + i);
  }
}

TEST_F(SummonFee, TheLuckyPickNeedsNoFee) {
  // Item 10 is emptied, so the pick has to go through without it.
  User().SaveItem(10, 0);
  Load(false, 300);
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Advanced"));
  ASSERT_TRUE(tc.Tap("Lotto/AdvancedPage/LuckyBtn"));
  auto aux = tc.Under("AuxEx");
  // The entries' names are not fixed here: the first child is looked up and its own name completes
  // the tap path.
  host::Node* list = aux.Node("SelectAwards/List/Content");
  ASSERT_TRUE(list && list->childCount() >= 1);
  ASSERT_TRUE(aux.Tap("SelectAwards/List/Content/" + list->GetChild(0)->name));
  ASSERT_TRUE(aux.Tap("SelectAwards/ConfirmBtn"));
  // Makes sure that the request about to be answered is the lucky pick and not another draw.
  ASSERT_EQ(tc.server->Last("RequestSummon")->body["mode"], 6);
  tc.host->log.Clear();
  Answer({{"awards", {{{"hid", 700100}, {"id", 80010}, {"count", 1}}}}});
  // The pick uses up the whole 300 that Load put there.
  EXPECT_EQ(Lotto().summonInfo().lucky, 0);
  EXPECT_TRUE(User().GetPackHero(700100));
  EXPECT_FALSE(tc.Logged(LogLevel::Error, "'fee'"));
}

}  // namespace
