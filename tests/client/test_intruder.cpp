// The otherworld invasion as a player meets it: the state the login's refresh builds and the tick moves,
// the stage button and its dot, the main page with its calendar and sign-in, the top-up tiers and their
// claims, the battle page's purchases, attacks, throws, flying awards, revival and ranking, and replies
// that cannot be trusted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/events/IntruderInfo.h"
#include "client/view/events/IntruderPanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::IceInfo;
using client::IntruderInfo;
using client::IntruderPanel;
using client::Reward;
using host::Json;
using testsupport::TestClient;

constexpr int64_t kMe = 10070001;  // the role id of "eventer"

// Awards as (id, count) pairs.
std::vector<std::pair<int64_t, int64_t>> Pairs(const std::vector<Reward>& awards) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const Reward& r : awards) out.emplace_back(r.id, r.count);
  return out;
}

Json Award(int64_t id, int64_t count) { return {{"id", id}, {"count", count}, {"hid", 0}}; }
// A status of 1 is signed, -1 missed, 0 today and still open, 3 yet to come. `resign` is the gem
// price of signing late and `ddagain` that of buying a signed day again. Award item 2 is the
// fragments, which go to the stock instead of the bag.
Json Day(int64_t status, Json awards = Json::array({Award(2, 5), Award(11, 1000)})) {
  return {{"resign", 50}, {"ddagain", 20}, {"status", status}, {"awards", std::move(awards)}};
}

// Seven days: signed, missed for 50, today, four to come; 19 of 20 fragments, the next in 600 s.
Json Info(int64_t now, int64_t debris = 19, int64_t buyTotal = 3) {
  return {{"result", ""},
          {"loginList", Json::array({Day(1), Day(-1), Day(0), Day(3), Day(3), Day(3), Day(3)})},
          {"currentDay", 3},
          {"debris", debris},
          {"maxDebris", 20},
          {"buyTotal", buyTotal},
          {"lastFlushDebris", debris >= 20 ? 0 : now + 600}};
}
// `blood` is out of 500, and `resurgence` is the epoch second of the rebirth, 0 when none is set.
// The eight kill awards alternate between items 10 and 11. `debrisList` is what attacks have
// brought so far, so later sums start from 500 of item 11.
Json Boss(int64_t blood = 3, int64_t resurgence = 0) {
  Json kills = Json::array();
  for (int k = 0; k < 8; ++k) kills.push_back(Json::array({Award(k % 2 ? 11 : 10, 10 + k)}));
  return {{"result", ""},     {"blood", blood},           {"maxBlood", 500},
          {"kill", 4},        {"resurgence", resurgence}, {"debrisList", Json::array({Award(11, 500)})},
          {"killList", kills}};
}
// A status of -1 is not reached, 0 can be claimed and 1 is claimed. `cost` is in whole yuan here,
// while the overseas test passes it in cents.
Json Tier(int64_t cost, int64_t status) {
  return {{"cost", cost}, {"status", status}, {"awards", Json::array({Award(10, cost), Award(11, 100)})}};
}
// The total is in hundredths, so 2500 is 25 yuan: past the tier of 6, which is claimed, and short
// of the one of 30.
Json Tiers() {
  return {
      {"result", ""},
      {"chargeTotal", 2500},
      {"chargesList", Json::array({Tier(6, 1), Tier(30, -1), Tier(98, -1), Tier(198, -1), Tier(328, -1)})}};
}

// The invasion in the mode table: its module keeps the state for the run (each opening reads it again
// through its own answers here); the action is a day's sign-in, today's first, then the missed day's.
const bool kInvasionRow = testsupport::AddModeRow({
    .panel = "Intruder",
    .account = "eventer",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      const int64_t now = client::nowtime(*tc.client);
      // The stock is given full, so no fragment regenerates during the run and the text looked for
      // stays at 20 / 20.
      tc.server->answers["RequestInvadingInfo"] = Info(now, 20);
      tc.server->answers["RequestInvadingDebrisAttackInfo"] = Boss();
      tc.server->answers["RequestInvadingChargeAwardInfo"] = Tiers();
      tc.Under("Scene/ui").Tap("huodong/intruderbtn");  // the refresh and the first opening
      for (int i = 0; i < 6; ++i) tc.Frame();
      // The table opens the screen itself, so the first opening, needed to fill the state, is
      // closed again.
      tc.Get<IntruderPanel>().ClosePanel();
      tc.server->answers.erase("RequestInvadingLoginAward");  // the table answers the sign-ins
      return nullptr;
    },
    .open = [](TestClient& tc) { client::IntruderPanelCreate(*tc.client); },
    .lookPath = "Main/Ice",
    .lookText = "剩余次元碎片: 20 / 20",
    .act = [](TestClient& tc) -> ::testing::AssertionResult {
      // Calendar cells count from 0: cell 2 is today and cell 1 the missed day. A button is tapped
      // only if it is shown, not greyed and takes taps; otherwise the next day is tried.
      for (int k : {2, 1}) {
        const host::Node* n =
            tc.Under("Intruder").Node("Main/Calendar/Content/" + std::to_string(k) + "/Btn");
        if (n && n->activeSelf() && !n->grey && n->takesTaps)
          return tc.Tap("Intruder/Main/Calendar/Content/" + std::to_string(k) + "/Btn");
      }
      return ::testing::AssertionFailure() << "no day to sign";
    },
    .actionRequest = "RequestInvadingLoginAward",
    .actionReply = {{"result", ""}, {"gem", 0}, {"awards", Json::array({Award(11, 1000)})}},
    .costItem = 11,
    .costChange = 1000,
});

class Invasion {
public:
  // The listener comes before the log-in so that the first dot is recorded, with a missing `on`
  // counted as off. The clock is read after the log-in, and the times in the replies are built
  // from that reading.
  explicit Invasion(int64_t gems = 30000, testsupport::TestOptions options = {}) : tc(std::move(options)) {
    tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [this](const client::InitSceneRedPoint& e) {
      if (e.key == "Intruder") dots.push_back(e.on && *e.on);
    });
    tc.server->answers.erase("RequestInvadingInfo");  // answered here
    testsupport::LogInWith(tc, "eventer", [gems](Json& r) { r["pack"]["gem"] = gems; });
    now = client::nowtime(*tc.client);
  }

  // Answers the last `name` with `body` (its `seq` added).
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The refresh the login started: the state, then the monster and the tiers.
  void Refresh(Json info, Json boss = Boss(), Json tiers = Tiers()) {
    Answer("RequestInvadingInfo", std::move(info));
    Answer("RequestInvadingDebrisAttackInfo", std::move(boss));
    Answer("RequestInvadingChargeAwardInfo", std::move(tiers));
  }
  // Opens the screen from the stage button.
  void Open(Json info) {
    // A failed ASSERT leaves this helper only and the test goes on, so look at the first failure
    // reported. The button has to be visible already, which takes a good Refresh first.
    ASSERT_TRUE(tc.Under("Scene/ui").Tap("huodong/intruderbtn"));
    Answer("RequestInvadingInfo", std::move(info));
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Intruder"));
  }
  // Entering the page asks for the monster again, so the one given here replaces the one from
  // Refresh.
  void EnterBattle(Json boss = Boss()) {
    ASSERT_TRUE(tc.Tap("Intruder/Main/BattleBtn"));
    Answer("RequestInvadingDebrisAttackInfo", std::move(boss));
    ASSERT_TRUE(tc.IsShown("Intruder/Battle"));
  }
  // The server clock moved on by `seconds`, then one tick.
  void Later(int64_t seconds) {
    now += seconds;
    tc.clock.SetDeviceEpoch(tc.clock.DeviceEpoch() + static_cast<double>(seconds));
    tc.Advance(1.05);
    now = client::nowtime(*tc.client);
  }
  // The path starts below "Intruder", unlike those for Text, IsShown and Tap on `tc`, which
  // include it. A missing node counts as not usable. The check looks at the node's own active flag
  // and not at its parents.
  bool Usable(const std::string& path) {
    const host::Node* n = tc.Under("Intruder").Node(path);
    return n && n->activeSelf() && !n->grey && n->takesTaps;
  }
  // Cells count from 0, while the request and OnSignBtnClick count days from 1.
  std::string Day(int k, const std::string& part) {
    return "Intruder/Main/Calendar/Content/" + std::to_string(k) + "/" + part;
  }
  // The number is the place on screen, from 0. Claimed tiers sink to the end, so it differs from
  // the tier's index in chargesInfo.
  std::string Row(int k, const std::string& part) {
    return "Intruder/ChargePop/List/Viewport/Content/" + std::to_string(k) + "/" + part;
  }
  IntruderPanel& Screen() { return tc.Get<IntruderPanel>(); }
  // Dereferences the state, so it may be called only while there is one: not before a good
  // Refresh, nor after a refusal or the event's end.
  const IntruderInfo& State() { return *Screen().Info(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  bool ButtonShown() { return tc.Under("Scene/ui").IsShown("huodong/intruderbtn"); }

  TestClient tc;
  // Declared after the client and so destroyed before it, while the hub it listens on is still
  // there.
  host::Lifetime owner;
  std::vector<bool> dots;
  // Set by the constructor and by Later. After a plain tc.Advance it lags behind the client's
  // clock.
  int64_t now = 0;
};

// ---- The event's rules ----

TEST(InvasionRules, PricesKillRowsTimesAndTheEnd) {
  // The n-th fragment costs 200 + 100 * (n - 1) and no more than 1000, which the ninth reaches.
  // With seven bought, three more cost 900 + 1000 + 1000 = 2900.
  struct Cost {
    int64_t buyCount, k, sum;
  };
  for (const Cost& c :
       {Cost{0, 1, 200}, Cost{8, 1, 1000}, Cost{7, 3, 2900}, Cost{3, 2, 1100}, Cost{20, 2, 2000}}) {
    IceInfo ice;
    ice.buyCount = c.buyCount;
    EXPECT_EQ(ice.CostOf(c.k), c.sum) << c.buyCount << " " << c.k;
  }
  EXPECT_EQ(IceInfo::Price(1), 200);
  EXPECT_EQ(IceInfo::Price(9), 1000);

  const Reward a5{1, 5}, b1{2, 1}, a9{1, 9}, c2{3, 2};
  // Three kills in a row share one line, and an item appears in it once, with the count it had
  // first: a9 is left out because a5 has the same id. A partly filled line is kept, and the lines
  // after it are empty.
  auto rows = IntruderInfo::KillRows({{a5, b1}, {a9}, {c2}});
  EXPECT_EQ(rows[0], (std::vector<Reward>{a5, b1, c2}));
  EXPECT_TRUE(rows[1].empty());
  std::vector<std::vector<Reward>> eight;
  for (int64_t k = 1; k <= 8; ++k) eight.push_back({Reward{k, 1}});
  rows = IntruderInfo::KillRows(eight);
  // Eight kills split into 3, 3 and 2, so the third line holds the seventh and the eighth.
  EXPECT_EQ(rows[2], (std::vector<Reward>{{7, 1}, {8, 1}}));
  EXPECT_TRUE(rows[3].empty());

  // The day part appears only from one full day on, and a time already past reads as zero instead
  // of turning negative.
  const std::pair<int64_t, const char*> texts[] = {{86400 + 3600 + 60 + 1, "1天01時01分01秒"},
                                                   {3599, "00時59分59秒"},
                                                   {0, "00時00分00秒"},
                                                   {-5, "00時00分00秒"}};
  for (auto [s, text] : texts) EXPECT_EQ(IntruderInfo::RemainingText(s), text) << s;

  // 2027-02-02 10:00 in UTC+8: day 3 of 7 ends four days after tonight's midnight; day 7 of 7 tonight.
  const int64_t tenAm = 1801533600;
  const int64_t midnight = 1801584000;  // 2027-02-03 00:00 UTC+8
  // Today ends at the midnight 14 hours away and 7 - 3 = 4 whole days follow; on the last day none
  // do.
  EXPECT_EQ(IntruderInfo::EndOf(tenAm, 7, 3), midnight + 4 * 86400);
  EXPECT_EQ(IntruderInfo::EndOf(tenAm, 7, 7), midnight);
}

// ---- The state from login on ----

TEST(InvasionState, TheLoginRefreshShowsTheButtonLightsTheDotAndTheStockRegeneratesToItsLimit) {
  Invasion v;
  v.Refresh(Info(v.now));
  ASSERT_TRUE(v.Screen().Info());
  EXPECT_TRUE(v.ButtonShown());
  // Three replies came in, but the dot was announced once.
  EXPECT_EQ(v.dots, std::vector<bool>{true});  // today can be signed
  EXPECT_TRUE(v.Screen().sign().red);
  // A living monster and a fragment to throw light this dot. The top-up one stays off because no
  // tier is waiting to be claimed.
  EXPECT_TRUE(v.Screen().battle().red);
  EXPECT_FALSE(v.Screen().charge().red);
  EXPECT_EQ(v.State().myCharge.Hundredths(), 2500);
  // The stock is mirrored in the bag under its own item id, and both have to move together.
  EXPECT_EQ(v.User().GetItem(client::GameConst::n_ice), 19);
  // The last line holds kills seven and eight, one of item 10 and one of item 11, so nothing is
  // merged.
  EXPECT_EQ(v.State().bossInfo->killedShowAwards[2].size(), 2u);

  // 19 of 20 become 20 at the moment given, and no countdown runs at the limit.
  v.Later(596);
  EXPECT_EQ(v.State().iceInfo.ices, 19);
  // The first jump ended near 597 s, still short of the 600. Three seconds and the tick lead to
  // about 601.
  v.Later(3);
  EXPECT_EQ(v.State().iceInfo.ices, 20);
  EXPECT_EQ(v.State().iceInfo.countdown, 0);
  EXPECT_EQ(v.User().GetItem(client::GameConst::n_ice), 20);
  // At the limit an hour, enough for several fragments, adds nothing.
  v.Later(3600);
  EXPECT_EQ(v.State().iceInfo.ices, 20);
}

TEST(InvasionState, ARefusedRefreshHidesTheButtonAndATenfoldAttackOnThreeHpSpendsThree) {
  {
    Invasion v;
    // A text in `result` is a refusal. No state is built, and no dot message is sent, not even one
    // that says off.
    v.Answer("RequestInvadingInfo", {{"result", "活動未開啟"}});
    EXPECT_FALSE(v.ButtonShown());
    EXPECT_FALSE(v.Screen().Info());
    EXPECT_TRUE(v.dots.empty());
  }
  Invasion v;
  v.Refresh(Info(v.now, 20));
  v.Open(Info(v.now, 20));
  v.EnterBattle(Boss(3));
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/Attack10Btn"));
  // The request carries the button's ten, although the monster has 3 HP left. The cost is settled
  // on the reply: the smaller of the two is spent, so 20 - 3 leaves 17.
  EXPECT_EQ(v.tc.server->Last("RequestInvadingDebrisAttack")->body["count"], 10);
  // A null `result` has to pass as success just like the empty string.
  v.Answer("RequestInvadingDebrisAttack", {{"result", nullptr},
                                           {"awards", Json::array({Award(11, 100)})},
                                           {"killAwards", Json::array({Award(10, 50), Award(10, 20)})}});
  const auto& boss = *v.State().bossInfo;
  EXPECT_EQ(v.State().iceInfo.ices, 17);
  EXPECT_EQ(boss.curHp, 0);
  EXPECT_EQ(boss.killed, 5);
  EXPECT_EQ(boss.reborn, v.now + 21600);
  // A spend from the limit starts the next fragment 1200 s on.
  EXPECT_EQ(v.State().iceInfo.countdown, v.now + 1200);
  // The 100 from this attack join the 500 already listed. The awards for the kill stay out of this
  // sum.
  EXPECT_EQ(Pairs(boss.atkAwards), (std::vector<std::pair<int64_t, int64_t>>{{11, 600}}));
  EXPECT_EQ(v.tc.Text("Intruder/Battle/Reborn"), "06:00:00 后重生");
  EXPECT_EQ(v.tc.Text("Intruder/Battle/Killed"), "已擊殺: 5次");
  EXPECT_TRUE(v.tc.IsShown("Intruder/Battle/ReviveBtn"));
  EXPECT_FALSE(v.Usable("Battle/AttackBtn"));
  // There are 17 fragments left, but a dead monster gives no reason to come and attack.
  EXPECT_FALSE(v.Screen().battle().red);
  EXPECT_TRUE(v.tc.IsShown("AuxEx/ShowAwards"));
  EXPECT_EQ(v.tc.Text("AuxEx/ShowAwards/Title"), "恭喜獲得");
  // A dead monster whose rebirth is 0 is back at the next tick.
  v.tc.Advance(2);
  // The award window lies over the page and has to be closed before the back button is tapped.
  ASSERT_TRUE(v.tc.Tap("AuxEx/ShowAwards/Backdrop"));
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/BackBtn"));
  EXPECT_TRUE(v.tc.IsShown("Intruder/Main"));
  // Going back in asks for the monster again, which is how the test brings in one with no HP and
  // no rebirth time.
  v.EnterBattle(Boss(0, 0));
  v.Later(1);
  EXPECT_EQ(v.State().bossInfo->curHp, 500);
  EXPECT_TRUE(v.Usable("Battle/AttackBtn"));
  EXPECT_TRUE(v.Screen().battle().red);
}

TEST(InvasionState, AtTheClosingMidnightTheButtonHidesAndTheScreenCloses) {
  Invasion v;
  Json info = Info(v.now);
  // On day 7 the event ends at the coming midnight, so the test needs to jump less than a day.
  info["currentDay"] = 7;
  v.Refresh(info);
  v.Open(info);
  const int64_t end = v.State().countdown;
  // With the tick's extra second this stops about four seconds before the end. The next jump, of
  // six and a tick, passes it.
  v.Later(end - v.now - 5);
  EXPECT_TRUE(v.tc.IsShown("Intruder"));
  v.Later(6);
  EXPECT_FALSE(v.tc.IsShown("Intruder"));
  EXPECT_FALSE(v.ButtonShown());
  EXPECT_FALSE(v.Screen().Info());
}

// ---- The screen ----

TEST(InvasionScreen, TheMainPageShowsTheCountdownsAndTheCalendarFromToday) {
  // Forty gems lie between the two prices, 20 to buy a signed day again and 50 to sign late, so
  // one button works and the other is greyed.
  Invasion v(40);
  v.Refresh(Info(v.now));
  v.Open(Info(v.now));
  EXPECT_EQ(v.tc.Text("Intruder/Main/Time"),
            "剩余時間: " + IntruderInfo::RemainingText(v.State().countdown - v.now));
  EXPECT_EQ(v.tc.Text("Intruder/Main/Ice"), "剩余次元碎片: 19 / 20");
  EXPECT_EQ(v.tc.Text("Intruder/Main/Regen"), "00:10:00 后增加");
  EXPECT_EQ(v.tc.Text("Intruder/Main/BattleBtn/Text"), "打怪獸");
  // Day by day: bought again for 20, late for 50 (greyed at 40 gems), today free, the rest not to act on.
  struct Cell {
    int k;
    const char* label;
    bool usable;
    bool price;
  };
  // Today is free and shows no price, and neither does a coming day. A price too high stays
  // visible beside its greyed button.
  for (const Cell& c : {Cell{0, "購買", true, true}, Cell{1, "補簽", false, true},
                        Cell{2, "簽到", true, false}, Cell{3, "簽到", false, false}}) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(v.tc.Text(v.Day(c.k, "Btn/Text")), c.label);
    EXPECT_EQ(v.Usable("Main/Calendar/Content/" + std::to_string(c.k) + "/Btn"), c.usable);
    EXPECT_EQ(v.tc.IsShown(v.Day(c.k, "Price")), c.price);
    EXPECT_EQ(v.tc.IsShown(v.Day(c.k, "Today")), c.k == 2);
  }
  EXPECT_EQ(v.tc.Text(v.Day(1, "Price/Text")), "50");
  // Today's cell is the first in view.
  EXPECT_EQ(v.tc.Under("Intruder").Node("Main/Calendar/Content")->anchoredPosition.x, -320);

  // Signing today: five fragments raise the stock and the purchase count, the rest go to the bag.
  const int64_t gold = v.User().GetItem(11);
  ASSERT_TRUE(v.tc.Tap(v.Day(2, "Btn")));
  // Calls the handler directly, as a tap would arrive. It must send nothing while the first reply
  // is pending, or a day could be signed twice.
  v.Screen().OnSignBtnClick(3);  // a second tap while the first is out
  EXPECT_EQ(v.tc.server->Count("RequestInvadingLoginAward"), 1u);
  EXPECT_EQ(v.tc.server->Last("RequestInvadingLoginAward")->body["position"], 3);
  v.Answer("RequestInvadingLoginAward",
           {{"result", ""}, {"gem", 0}, {"awards", Json::array({Award(2, 5), Award(11, 1000)})}});
  // Awarded fragments may exceed the limit: 19 + 5 = 24 of 20. They also count as bought, 3 + 5 =
  // 8, which makes the next one dearer. Above the limit the countdown stops.
  EXPECT_EQ(v.State().iceInfo.ices, 24);
  EXPECT_EQ(v.State().iceInfo.buyCount, 8);
  EXPECT_EQ(v.State().iceInfo.countdown, 0);
  EXPECT_EQ(v.User().GetItem(client::GameConst::n_ice), 24);
  EXPECT_EQ(v.User().GetItem(11), gold + 1000);
  EXPECT_EQ(v.State().signsInfo[2].state, 1);
  EXPECT_FALSE(v.Screen().sign().red);
  // The signed day now offers to be bought again.
  EXPECT_EQ(v.tc.Text(v.Day(2, "Btn/Text")), "購買");
  EXPECT_EQ(v.tc.Text("Intruder/Main/Ice"), "剩余次元碎片: 24 / 20");
  // The tab at the end belongs to the text, and the comparison is exact.
  EXPECT_EQ(v.tc.Text("Intruder/Main/Regen"), "(已達上限)\t");
}

TEST(InvasionScreen, TheTopUpTiersCountRechargesOnceAndClaimByTheirThreshold) {
  Invasion v;
  v.Refresh(Info(v.now));
  v.Open(Info(v.now));
  ASSERT_TRUE(v.tc.Tap("Intruder/ChargeBtn"));
  // Opening the window asks for the tiers again, even though Refresh already brought them.
  v.Answer("RequestInvadingChargeAwardInfo", Tiers());
  ASSERT_TRUE(v.tc.IsShown("Intruder/ChargePop"));
  EXPECT_EQ(v.tc.Text("Intruder/ChargePop/Sum"), "累計充值: 25 元");
  // Unclaimed tiers first, the claimed one last.
  EXPECT_EQ(v.tc.Text(v.Row(0, "Text")), "活動期間總共充值30元");
  EXPECT_TRUE(v.tc.IsShown(v.Row(0, "ChargeBtn")));
  // 600 hundredths reach the 30 tier (3000 of 3100 counted), the 98 one not; counted once only.
  v.tc.host->hub.Broadcast(client::ChangeVipExp{0, 60, 600});
  v.tc.Frame();
  EXPECT_EQ(v.State().myCharge.Hundredths(), 3100);
  // chargesInfo keeps the order of the reply, so the tier of 30 is at index 1 although it stands
  // first on screen.
  EXPECT_EQ(v.State().chargesInfo->at(1).state, 0);
  EXPECT_EQ(v.State().chargesInfo->at(2).state, -1);
  EXPECT_TRUE(v.tc.IsShown(v.Row(0, "GetBtn")));
  EXPECT_TRUE(v.tc.IsShown("Intruder/ChargeBtn/red"));
  EXPECT_EQ(v.dots.back(), true);
  ASSERT_TRUE(v.tc.Tap(v.Row(0, "GetBtn")));
  // A claim names its tier by the threshold in hundredths, 30 * 100, and not by a position.
  EXPECT_EQ(v.tc.server->Last("RequestInvadingChargeAward")->body["rmb"], 3000);
  v.Answer("RequestInvadingChargeAward", {{"result", ""}, {"awards", Json::array({Award(10, 30)})}});
  EXPECT_EQ(v.State().chargesInfo->at(1).state, 1);
  EXPECT_FALSE(v.Screen().charge().red);
  EXPECT_FALSE(v.tc.IsShown("Intruder/ChargeBtn/red"));
  EXPECT_EQ(v.tc.host->sdk.LastCall("OnTDReward")->args, Json::array({30.0, "異界入侵累充30元獲得"}));
  EXPECT_EQ(v.tc.Text(v.Row(0, "Text")), "活動期間總共充值98元");
  // The tiers of 98, 198 and 328 move up to places 0 to 2. The claimed ones follow in their own
  // order, 6 and then 30.
  EXPECT_EQ(v.tc.Text(v.Row(4, "Text")), "活動期間總共充值30元");
}

TEST(InvasionScreen, OnOverseasBuildsATierReadsDollarsAndClaimsItsHundredths) {
  Invasion v;
  // The flag is set before the refresh, so the amounts are read under it from the first reply on.
  v.tc.Get<client::GameVersion>().loginFlag = "overseas";
  Json tiers = {{"result", ""}, {"chargeTotal", 250}, {"chargesList", Json::array({Tier(999, 0)})}};
  v.Refresh(Info(v.now), Boss(), tiers);
  v.Open(Info(v.now));
  ASSERT_TRUE(v.tc.Tap("Intruder/ChargeBtn"));
  v.Answer("RequestInvadingChargeAwardInfo", tiers);
  EXPECT_EQ(v.tc.Text("Intruder/ChargePop/Sum"), "累計充值: $2.5");
  EXPECT_EQ(v.tc.Text(v.Row(0, "Text")), "活動期間總共充值 $9.99");
  ASSERT_TRUE(v.tc.Tap(v.Row(0, "GetBtn")));
  // Overseas the cost is already in cents, so 999 is sent as it came, without the factor of 100
  // used for yuan.
  EXPECT_EQ(v.tc.server->Last("RequestInvadingChargeAward")->body["rmb"], 999);
}

// ---- The battle page ----

TEST(InvasionBattle, TheAttackButtonsFollowTheStockAndTheReviveButtonTheGems) {
  // Ten at once needs ten fragments, so 9 allow a single attack only. In the last case there are
  // 15, but the monster is dead and neither button works.
  struct Case {
    int64_t debris, blood;
    bool one, ten;
  };
  for (const Case& c : {Case{9, 500, true, false}, Case{0, 500, false, false}, Case{15, 0, false, false}}) {
    SCOPED_TRACE(c.debris);
    // One gem short of the 10000 that a revival costs, so a single gem added below decides the
    // button.
    Invasion v(9999);
    v.Refresh(Info(v.now, c.debris));
    v.Open(Info(v.now, c.debris));
    // A dead monster gets a rebirth time ahead, because one with 0 would be back at the next tick
    // and hide the button under test.
    v.EnterBattle(Boss(c.blood, c.blood ? 0 : v.now + 100));
    EXPECT_EQ(v.Usable("Battle/AttackBtn"), c.one);
    EXPECT_EQ(v.Usable("Battle/Attack10Btn"), c.ten);
    EXPECT_EQ(v.tc.Text("Intruder/Battle/Ice"), "次元碎片: " + std::to_string(c.debris) + " / 20");
    EXPECT_EQ(v.tc.Text("Intruder/Battle/BuyBtn/Text"), "500");
    if (c.blood == 0) {
      EXPECT_FALSE(v.Usable("Battle/ReviveBtn"));
      // The button has to follow the gems at once, without the page being opened again.
      v.User().AddGem(1);
      EXPECT_TRUE(v.Usable("Battle/ReviveBtn"));
      EXPECT_EQ(v.tc.Text("Intruder/Battle/ReviveBtn/Text"), "10000復活");
      ASSERT_TRUE(v.tc.Tap("Intruder/Battle/ReviveBtn"));
      v.Answer("RequestBuyResurgence", {{"result", ""}, {"gem", 10000}, {"blood", 500}, {"maxBlood", 500}});
      EXPECT_EQ(v.User().GetGem(), 0);
      EXPECT_EQ(v.State().bossInfo->curHp, 500);
      // The 15 fragments were there all along; the revival alone brings the attack buttons back.
      EXPECT_TRUE(v.Usable("Battle/Attack10Btn"));
      EXPECT_FALSE(v.tc.IsShown("Intruder/Battle/ReviveBtn"));
    }
  }
}

TEST(InvasionBattle, TheBuyButtonBuysOneAtOnceOpensTheDialogForMoreAndToastsWithoutGems) {
  struct Case {
    int64_t gems;
    bool sentAtOnce, dialog;
  };
  // The next fragment costs 500 and two cost 1100. With 499 gems none can be bought; with 1099
  // exactly one can, so there is nothing to choose and it is bought at once; with 30000 the dialog
  // asks how many.
  for (const Case& c : {Case{499, false, false}, Case{1099, true, false}, Case{30000, false, true}}) {
    SCOPED_TRACE(c.gems);
    Invasion v(c.gems);
    v.Refresh(Info(v.now));
    v.Open(Info(v.now));
    v.EnterBattle();
    ASSERT_TRUE(v.tc.Tap("Intruder/Battle/BuyBtn"));
    v.tc.Frame();
    EXPECT_EQ(v.tc.server->Count("RequestBuyDebris"), c.sentAtOnce ? 1u : 0u);
    EXPECT_EQ(v.tc.IsShown("AuxEx/BuyProp"), c.dialog);
    if (!c.sentAtOnce && !c.dialog) {
      EXPECT_EQ(v.tc.LastToast(), "鉆石不足");
    }
    if (c.dialog) {
      // Two at 500 and 600.
      ASSERT_TRUE(v.tc.Tap("AuxEx/BuyProp/AddOneBtn"));
      ASSERT_TRUE(v.tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
      v.tc.Frame();
      EXPECT_EQ(v.tc.server->Last("RequestBuyDebris")->body["count"], 2);
    }
    // Without gems nothing was sent, so there is no request to answer.
    if (!v.tc.server->Last("RequestBuyDebris")) continue;
    const int64_t n = v.tc.server->Last("RequestBuyDebris")->body["count"];
    const int64_t paid = n == 1 ? 500 : 1100;
    v.Answer("RequestBuyDebris", {{"result", ""}, {"gem", paid}});
    EXPECT_EQ(v.User().GetGem(), c.gems - paid);
    EXPECT_EQ(v.State().iceInfo.ices, 19 + n);
    EXPECT_EQ(v.tc.LastToast(), "購買成功");
    // Three were bought before. One more makes the next the fifth, at 600; two more make it the
    // sixth, at 700.
    EXPECT_EQ(v.tc.Text("Intruder/Battle/BuyBtn/Text"), n == 1 ? "600" : "700");
    // The purchase is reported as one item at the total price, so two fragments go out as 1.0 and
    // 1100, not as 2.0.
    EXPECT_EQ(v.tc.host->sdk.LastCall("OnTDPurchase")->args,
              Json::array({"異界入侵購買次元碎片花費", 1.0, static_cast<double>(paid)}));
  }
}

TEST(InvasionBattle, AVolleyTakesThreeSlotsAnotherWithinASecondThrowsNothingAndTwentyAwardsFlyAtMost) {
  Invasion v;
  // Thirty fragments pay for both volleys and the single throw, 10 + 10 + 1, so no button greys
  // out on the way.
  v.Refresh(Info(v.now, 30));
  v.Open(Info(v.now, 30));
  v.EnterBattle(Boss(500));
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/Attack10Btn"));
  v.Answer("RequestInvadingDebrisAttack", {{"result", ""}, {"awards", Json::array({Award(11, 10)})}});
  v.tc.Advance(0.45);
  EXPECT_EQ(v.Screen().BusySlots(), 3);
  // The second volley is sent and paid as usual; only its throw is skipped. Its award still
  // arrives, which is why two are flying further down.
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/Attack10Btn"));
  v.Answer("RequestInvadingDebrisAttack", {{"result", ""}, {"awards", Json::array({Award(11, 10)})}});
  EXPECT_EQ(v.Screen().BusySlots(), 3);
  v.tc.Advance(2);
  EXPECT_EQ(v.Screen().BusySlots(), 0);
  EXPECT_EQ(v.Screen().Flying(), 2);

  // One throw bringing 20 more of the same gold and one new item: the last goes to the strip at once.
  Json many = Json::array();
  for (int k = 0; k < 20; ++k) many.push_back(Award(11, 1));
  many.push_back(Award(10, 5));
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/AttackBtn"));
  v.Answer("RequestInvadingDebrisAttack", {{"result", ""}, {"awards", many}});
  v.tc.Advance(1);
  // Two were flying and twenty more gold would make 22, so the count stops at 20.
  EXPECT_EQ(v.Screen().Flying(), 20);
  EXPECT_EQ(v.Screen().StripOrder(), (std::vector<std::size_t>{0, 1}));
  // Awards that don't fly still count: 500 + 10 + 10 + 20 = 540 of item 11, with the new item as a
  // second place after it.
  EXPECT_EQ(Pairs(v.State().bossInfo->atkAwards),
            (std::vector<std::pair<int64_t, int64_t>>{{11, 540}, {10, 5}}));
}

TEST(InvasionBattle, TheRankingShowsVacantPlacesAndTheOwnPlace) {
  Invasion v;
  v.Refresh(Info(v.now));
  v.Open(Info(v.now));
  v.EnterBattle();
  Json ranks = Json::array();
  for (int k = 1; k <= 10; ++k) {
    // A vacant place comes with uid 0 and an empty name, and its value is the number of kills
    // needed to take it, not a score.
    const bool vacant = k == 9 || k == 10;
    ranks.push_back({{"uid", k == 6 ? kMe : (vacant ? 0 : 100 + k)},
                     {"name", vacant ? "" : (k == 6 ? "青鸞" : "<b>玩家" + std::to_string(k))},
                     {"value", vacant ? 100 : 200 - k},
                     {"rank", k},
                     {"awards", Json::array({Award(10, 1000 - k)})}});
  }
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/RankBtn"));
  v.Answer("RequestInvadingRanksInfo", {{"result", ""}, {"ranks", ranks}});
  ASSERT_TRUE(v.tc.IsShown("Intruder/RankPop"));
  EXPECT_EQ(v.tc.Text("Intruder/RankPop/Mine"), "我的排名: 6");
  EXPECT_EQ(v.tc.Text("Intruder/RankPop/Rows/9/Value"), "(需擊殺100次)");
  EXPECT_TRUE(v.tc.IsShown("Intruder/RankPop/Rows/9/Tip"));
  EXPECT_EQ(v.tc.Text("Intruder/RankPop/Rows/1/Value"), "擊殺199次");
  EXPECT_FALSE(v.tc.IsShown("Intruder/RankPop/Rows/1/Tip"));
  // The name contains markup and must not reach the label as it was sent.
  EXPECT_NE(v.tc.Text("Intruder/RankPop/Rows/1/Name"), "<b>玩家1");
  // Index 5 is rank 6, the row with the player's own uid.
  EXPECT_TRUE(v.State().RankInfo->at(5).isMe);
  // Three places in ten rows, none the player's.
  ranks.erase(ranks.begin() + 3, ranks.end());
  // The window has to be closed before the button on the page below can open it again.
  ASSERT_TRUE(v.tc.Tap("Intruder/RankPop/Bg"));
  ASSERT_TRUE(v.tc.Tap("Intruder/Battle/RankBtn"));
  v.Answer("RequestInvadingRanksInfo", {{"result", ""}, {"ranks", ranks}});
  EXPECT_TRUE(v.tc.IsShown("Intruder/RankPop/Rows/3"));
  EXPECT_FALSE(v.tc.IsShown("Intruder/RankPop/Rows/4"));
  EXPECT_EQ(v.tc.Text("Intruder/RankPop/Mine"), "我的排名: 未上榜");
}

TEST(InvasionBattle, TheLordShowsItsOwnModelOrTheFallbackHerosAndTheMonsterIsBossOne) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    testsupport::TestOptions options;
    // The lord's row is replaced by one whose asset has no model, which forces the fallback to
    // hero60120.
    if (missing)
      options.dataFiles.push_back(testsupport::ShippedTableWith(
          "Heroes.json",
          {{"90020",
            {{"key", 90020}, {"name", "青銅領主"}, {"quality", 3}, {"type", 1}, {"asset", "lord_none"}}}}));
    Invasion v(30000, options);
    v.Refresh(Info(v.now));
    v.Open(Info(v.now));
    const host::Node* lord = v.tc.Under("Intruder").Node("Lord");
    ASSERT_NE(lord, nullptr);
    // Exactly one model hangs under the node in both cases, so the fallback stands in place of the
    // lord and not beside it.
    ASSERT_EQ(lord->childCount(), 1u);
    EXPECT_EQ(lord->children()[0]->name, missing ? "hero60120" : "hero90020");
    EXPECT_EQ(v.tc.Under("Intruder").Node("Monster")->childCount(), 1u);
  }
}

// ---- Replies that cannot be trusted ----

TEST(InvasionBadInput, EachBadReplyWritesOneLineAndChangesNothing) {
  // `spoil` damages one part of a good reply, and `field` is the name the error line has to
  // mention.
  struct Case {
    const char* message;
    std::function<void(Json&)> spoil;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"RequestInvadingInfo", [](Json& r) { r["loginList"] = Json::object(); }, "loginList"},
      {"RequestInvadingInfo", [](Json& r) { r["loginList"][1]["status"] = "x"; }, "status"},
      {"RequestInvadingInfo", [](Json& r) { r["maxDebris"] = -1; }, "maxDebris"},
      {"RequestInvadingInfo", [](Json& r) { r["lastFlushDebris"] = "soon"; }, "lastFlushDebris"},
      {"RequestInvadingInfo", [](Json& r) { r.erase("result"); }, "result"},
      {"RequestInvadingDebrisAttackInfo",
       [](Json& r) { r["killList"] = Json::array({Json::array({nullptr})}); }, "killList"},
      {"RequestInvadingDebrisAttackInfo", [](Json& r) { r["blood"] = 501; }, "blood"},
      {"RequestInvadingChargeAwardInfo", [](Json& r) { r["chargesList"][1]["cost"] = "30"; }, "cost"},
      {"RequestInvadingDebrisAttack",
       [](Json& r) {
         r["awards"] = Json{{"x", 3}};
       },
       "awards"},
      {"RequestInvadingRanksInfo", [](Json& r) { r["ranks"].push_back(7); }, "ranks"},
  };
  // One client serves all the cases, so a reply that did change the state would also disturb the
  // cases after it.
  Invasion v;
  v.Refresh(Info(v.now));
  v.Open(Info(v.now));
  v.EnterBattle(Boss(500));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.field);
    const std::string name = c.message;
    Json body;
    if (name == "RequestInvadingInfo" || name == "RequestInvadingDebrisAttackInfo" ||
        name == "RequestInvadingChargeAwardInfo") {
      // The change of day starts the refresh over. The monster and the tiers are asked for once
      // the state has arrived, so their cases need a good state reply first.
      v.tc.host->hub.Broadcast(client::kNextDay);
      v.tc.Frame();
      if (name != "RequestInvadingInfo") v.Answer("RequestInvadingInfo", Info(v.now));
      body = name == "RequestInvadingInfo"               ? Info(v.now)
             : name == "RequestInvadingDebrisAttackInfo" ? Boss()
                                                         : Tiers();
    } else if (name == "RequestInvadingDebrisAttack") {
      ASSERT_TRUE(v.tc.Tap("Intruder/Battle/AttackBtn"));
      body = {{"result", ""}, {"awards", Json::array()}};
    } else {
      ASSERT_TRUE(v.tc.Tap("Intruder/Battle/RankBtn"));
      body = {{"result", ""},
              {"ranks", Json::array({{{"uid", 1}, {"name", "甲"}, {"value", 9}, {"rank", 1}}})}};
    }
    c.spoil(body);
    // `auto` without a reference makes a copy here. A reference would follow the state and compare
    // it with itself.
    const auto before = v.State();
    // The log is not cleared between cases, so the lines from before the bad reply are skipped by
    // their number.
    const std::size_t lines = v.tc.host->log.Entries().size();
    v.Answer(name, body);
    // The other half of the refresh is still unanswered. It gets a good reply with the values
    // already held, so the comparison below shows the effect of the bad one alone.
    if (name == "RequestInvadingDebrisAttackInfo") v.Answer("RequestInvadingChargeAwardInfo", Tiers());
    if (name == "RequestInvadingChargeAwardInfo") v.Answer("RequestInvadingDebrisAttackInfo", Boss(500));
    std::vector<std::string> errors;
    const auto& entries = v.tc.host->log.Entries();
    for (std::size_t i = lines; i < entries.size(); ++i)
      if (entries[i].level == host::LogLevel::Error) errors.push_back(entries[i].text);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    const IntruderInfo& after = v.State();
    // For the bad attack reply this means that no fragment is spent: the cost is taken only with a
    // reply that can be read.
    EXPECT_EQ(after.iceInfo.ices, before.iceInfo.ices);
    EXPECT_EQ(after.iceInfo.iceLimit, before.iceInfo.iceLimit);
    EXPECT_EQ(after.signsInfo.size(), before.signsInfo.size());
    EXPECT_EQ(after.bossInfo->curHp, before.bossInfo->curHp);
    EXPECT_EQ(after.bossInfo->atkAwards, before.bossInfo->atkAwards);
    EXPECT_EQ(after.chargesInfo->size(), before.chargesInfo->size());
    EXPECT_EQ(after.RankInfo.has_value(), before.RankInfo.has_value());
    EXPECT_TRUE(v.ButtonShown());
    // The ranking window may be left open by its case and would cover the page for the next one.
    if (v.tc.IsShown("Intruder/RankPop")) {
      ASSERT_TRUE(v.tc.Tap("Intruder/RankPop/Bg"));
    }
  }
}

}  // namespace
