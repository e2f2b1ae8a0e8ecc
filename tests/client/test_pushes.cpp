// The server's pushes through the request layer: the handlers' order, the relays, the energy and state
// check of "NotifyUserInfo", credited recharges and the error toast.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/protocols/Pushes.h"
#include "client/system/Time.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/login/LoginPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// Drives the client's push handling end to end. The Pushes fixture logs in against the test
// server, Push sends a named message and runs the frame that handles it, and the tests read the
// effects from the player state, the event hub, the toasts, the error log and the recorded SDK
// calls. InSync builds a state report from the client's own figures, and tests then falsify single
// fields of it. Enter clears the log and the SDK calls last, so that Errors counts from zero. The
// closing test compares two decoders of one push on the same texts.
constexpr int64_t kNow = 1767225600;

Json Account(const std::string& name) { return testsupport::AccountLoginReply(name, kNow); }

// Logged in with the mid-game account, on the idle stage screen with its offline report closed.
struct Pushes : ::testing::Test {
  TestClient tc;
  // The Lifetime handed to Listen in these tests. It is declared after tc and so is destroyed
  // before it. The listeners capture locals of the test body by reference, so no push may be sent
  // once the body has returned.
  host::Lifetime owner;

  void SetUp() override { Enter(true); }
  // Walks through the login: after the connect the client sends RequestLogin, and the account
  // reply answers it. The ASSERT below returns from Enter alone, but a fatal failure during SetUp
  // also keeps the test body from running.
  void Enter(bool closeOffline) {
    tc.Boot();
    auto& login = tc.Get<client::LoginPanel>();
    login.curServer = {.id = 4, .name = "雲夢澤", .status = "火爆", .host = "127.0.0.1:9000"};
    login.hasCurServer = true;
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    Json reply = Account("midgame");
    // RequestLogin must have gone out in the frame above, since the result of Last is dereferenced
    // here. The reply takes over its seq so that it answers that very request.
    reply["seq"] = tc.server->Last("RequestLogin")->body["seq"];
    tc.server->Send("RequestLogin", reply);
    tc.Advance(0.5);
    ASSERT_TRUE(tc.Get<client::ScenePanel>().HasEnterScene());
    if (closeOffline) tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
    tc.Advance(3);
    tc.host->log.Clear();
    tc.host->sdk.ClearCalls();
  }
  void Push(const std::string& name, const Json& body) {
    tc.server->Send(name, body);
    tc.Frame();
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  // The server's view agreeing with the client's, with `items` for the given ids.
  Json InSync(std::vector<int64_t> ids) {
    // An explicit object, so that InSync({}) sends {} and not null. Null items switch the
    // comparison off, and the exp check that uses an empty list would then report nothing.
    Json items = Json::object();
    for (int64_t id : ids) items[std::to_string(id)] = user().GetItem(id);
    // "spirit" is the figure that belongs to GetEnergy, while "energy" is a separate value relayed
    // to the scene. The counts are read at the time of the call, so a report has to be rebuilt
    // after anything that changes the player.
    return {{"spirit", user().GetEnergy()},
            {"energy", 7},
            {"items", items},
            {"gem", user().GetGem()},
            {"gold", user().GetGold()},
            {"exp", user().role.exp},
            {"level", user().role.level}};
  }
  std::size_t Errors() const { return tc.host->log.Count(LogLevel::Error); }
};

TEST_F(Pushes, EveryPushIsRegisteredAtLoadInOrderAndNeverReachesAReplyCallback) {
  for (std::string_view name : client::PushHandlers::kOrder)
    EXPECT_TRUE(tc.host->hub.HasListeners(name)) << name;
  EXPECT_EQ(client::PushHandlers::kOrder[0], "NotifySceneEvent");
  EXPECT_EQ(client::PushHandlers::kOrder[10], "NotifyCharge");
  std::vector<std::string> seen;
  tc.host->hub.Listen<client::GroupTextNotifyEvent>(
      owner, [&](const auto& e) { seen.push_back("Group_Text_Notify " + e.text->dump()); });
  tc.host->hub.Listen<client::RedPointEvent>(
      owner, [&](const auto& e) { seen.push_back("Red_Point " + e.infos->dump()); });
  tc.host->hub.Listen<client::MineInfoEvent>(
      owner, [&](const auto& e) { seen.push_back("Mine_Info " + e.body->dump()); });
  tc.host->hub.Listen<client::MineFinishEvent>(
      owner, [&](const auto& e) { seen.push_back("Mine_Finish " + e.body->dump()); });
  tc.host->hub.Listen<client::TreRobNotify>(
      owner, [&](const auto& e) { seen.push_back("TreRob_Notify " + e.body->dump()); });
  bool called = false;
  // This request stays unanswered. Its seq is put into two of the pushes below, and `called` must
  // still be false at the end: a push that carries the seq of a waiting request does not reach
  // that request's callback.
  tc.Get<client::Network>().RpcCall("RequestHeroUp", Json::object(), [&](const Json&) { called = true; });
  const Json seq = tc.server->Last("RequestHeroUp")->body["seq"];
  Push("GroupTextNotify", {{"text", Json::array({"12:09|赤月加入了公會"})}, {"seq", seq}});
  Push("NotifyRedPoint", {{"infos", {{"mail", 1}}}});
  Push("NotifyMineInfo", {{"cell", 12}});
  Push("NotifyMineFinish", {{"cell", 12}, {"win", true}});
  // A robbed fragment the bag holds: the notice takes it out.
  tc.Get<client::GameUser>().AddItem(20012, 1);
  Push("NotifyRobInfo", {{"item", 20012}});
  EXPECT_EQ(tc.Get<client::GameUser>().GetItem(20012), 0);
  const int64_t gold = tc.Get<client::GameUser>().GetGold();
  Push("NotifySceneEvent", {{"gold", 5}, {"exp", 0}, {"rewards", Json::array()}, {"data", ""}});
  Push("NotifyMessage", {{"data", {{{"flag", 6}, {"name", "青衫客"}, {"msg", "有人一起打世界首領嗎？"}}}}});
  // An empty result shows nothing, which is why no toast is up until the second ErrorInfo brings a
  // text.
  Push("ErrorInfo", {{"result", ""}, {"seq", seq}});
  // The relays arrive in the order of the pushes. The group text and red point events carry only
  // `text` and `infos`, without the seq, while the mine and rob events carry the whole body.
  EXPECT_EQ(seen, (std::vector<std::string>{"Group_Text_Notify [\"12:09|赤月加入了公會\"]",
                                            "Red_Point {\"mail\":1}", "Mine_Info {\"cell\":12}",
                                            "Mine_Finish {\"cell\":12,\"win\":true}",
                                            "TreRob_Notify {\"item\":20012}"}));
  EXPECT_EQ(tc.Get<client::GameUser>().GetGold(), gold + 5);
  // The chat line is a row of the stage screen's strip.
  const host::Node* content = tc.Under("Scene").Node("ui/chatbg/sv/Viewport/Content");
  ASSERT_TRUE(content && content->childCount() == 1);
  EXPECT_EQ(content->GetChild(0)->FindChild("text")->Get<host::Text>()->text, "有人一起打世界首領嗎？");
  EXPECT_EQ(content->GetChild(0)->FindChild("name")->Get<host::Text>()->text, "[青衫客]:");
  EXPECT_FALSE(called);
  EXPECT_FALSE(tc.ToastShown());
  Push("ErrorInfo", {{"result", "體力不足"}});
  EXPECT_EQ(tc.LastToast(), "體力不足");
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(Pushes, APayloadOfTheWrongShapeIsDroppedWithALineNamingThePush) {
  const int64_t energy = user().GetEnergy();
  Push("NotifyUserInfo", {{"spirit", "many"}});
  Push("ErrorInfo", {{"result", 5}});
  Push("NotifyRedPoint", Json::array());
  tc.server->SendText("NotifyUserInfo", "");  // no text: nothing at all
  tc.server->SendText("NotifyCharge", "{not json");
  tc.Frame();
  EXPECT_EQ(user().GetEnergy(), energy);
  EXPECT_TRUE(
      tc.Logged(LogLevel::Error, "the push NotifyUserInfo does not decode: spirit is not a whole number"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "the push ErrorInfo does not decode"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "the push NotifyRedPoint does not decode"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "the push NotifyCharge does not decode"));
  // Five pushes, four lines: three bodies of the wrong shape and one text that is not JSON. The
  // empty text adds none.
  EXPECT_EQ(Errors(), 4u);
}

TEST_F(Pushes, UserInfoSetsTheEnergyAndWithoutItemsComparesNothing) {
  std::vector<std::string> seen;
  tc.host->hub.Listen<client::ChangeItem>(owner, [&](const auto& e) {
    seen.push_back("Change_Item(" + std::to_string(e.id) + "," + std::to_string(e.delta) + ")");
  });
  tc.host->hub.Listen<client::SceneEnergySynchronize>(
      owner, [&](const auto& e) { seen.push_back("Scene_Energy_Synchronize(" + e.energy->dump() + ")"); });
  const int64_t energy = user().GetEnergy();
  // With the items null, a gem and gold of 1 are compared with nothing and log no error. The
  // spirit rises by 4, which is announced as a change of item 15 by 4.
  Push("NotifyUserInfo",
       {{"spirit", energy + 4}, {"energy", 12}, {"items", nullptr}, {"gem", 1}, {"gold", 1}});
  EXPECT_EQ(user().GetEnergy(), energy + 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"Change_Item(15,4)", "Scene_Energy_Synchronize(12)"}));
  EXPECT_EQ(Errors(), 0u);
  seen.clear();
  // The same spirit again is a change of 0, so no Change_Item is heard, but the scene energy is
  // relayed all the same.
  Push("NotifyUserInfo", {{"spirit", energy + 4}, {"energy", 13}});
  EXPECT_EQ(seen, (std::vector<std::string>{"Scene_Energy_Synchronize(13)"}));
}

TEST_F(Pushes, TheStateCheckReportsEachDifferenceAndTheLastToastWins) {
  const int64_t gold = user().GetGold(), gem = user().GetGem();
  Push("NotifyUserInfo", InSync({6001, 21010}));
  EXPECT_EQ(Errors(), 0u);
  EXPECT_FALSE(tc.ToastShown());

  Json off = InSync({6001, 21010});
  // Gold is one too high and item 6001 stands at 9 against the client's 5. Gem and gold share one
  // line and the item has its own, which makes two errors. The item's toast comes last and is the
  // one left showing.
  off["gold"] = gold + 1;
  off["items"]["6001"] = 9;
  Push("NotifyUserInfo", off);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "鉆石或者金幣產生了不同步，client: gem:" + std::to_string(gem) +
                                             ",gold:" + std::to_string(gold) + ", server: gem:" +
                                             std::to_string(gem) + ",gold:" + std::to_string(gold + 1)));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "物品產生了不同步，id:6001,name:"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, ",client:5,server:9"));
  EXPECT_EQ(Errors(), 2u);
  EXPECT_EQ(tc.LastToast(), "背包物品產生了不同步");
  // Only reported: the client keeps its own counts.
  EXPECT_EQ(user().GetGold(), gold);
  EXPECT_EQ(user().GetItem(6001), 5);

  tc.host->log.Clear();
  Json lord = InSync({});
  lord["exp"] = user().role.exp + 10;
  Push("NotifyUserInfo", lord);
  EXPECT_TRUE(
      tc.Logged(LogLevel::Error, "領主經驗產生了不同步,client: level:" + std::to_string(user().role.level) +
                                     ",exp:" + std::to_string(user().role.exp)));
  EXPECT_EQ(tc.LastToast(), "<color=red>領主經驗等級產生了不同步</color>");
}

TEST_F(Pushes, NoStateCheckInBattleOrWhileTheOfflineReportShows) {
  Json off = InSync({6001});
  off["gem"] = 1;
  auto reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  ASSERT_TRUE(reply);
  ASSERT_TRUE(tc.Get<client::PlayerPanel>().Create(*reply, client::BattleType::NormalBattle));
  Push("NotifyUserInfo", off);
  EXPECT_EQ(Errors(), 0u);
  tc.Get<client::PlayerPanel>().ClosePanel();  // leaving adds the battle's awards
  // Built anew because closing the battle credited its awards. The earlier report would now differ
  // in those counts too, while the single error expected below stands for the gem alone.
  off = InSync({6001});
  off["gem"] = 1;
  Push("NotifyUserInfo", off);
  EXPECT_EQ(Errors(), 1u);
}

// The same login and helpers, but the offline report is left open, so a test can compare the
// client before and after closing it.
struct PushesUnderTheOfflineReport : Pushes {
  void SetUp() override { Enter(false); }
};

TEST_F(PushesUnderTheOfflineReport, NoStateCheckWhileItShows) {
  ASSERT_TRUE(tc.Get<client::ScenePanel>().IsOfflineAwardsShowing());
  Json off = InSync({6001});
  off["gem"] = 1;
  off["items"]["6001"] = 99;
  Push("NotifyUserInfo", off);
  EXPECT_EQ(Errors(), 0u);
  tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
  off = InSync({6001});
  off["gem"] = 1;
  Push("NotifyUserInfo", off);
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(Pushes, ARechargeCreditsOnceAndReportsItsAmount) {
  const int64_t gem = user().GetGem();
  std::vector<std::string> seen;
  tc.host->hub.Listen<client::ChangeVipExp>(owner, [&](const auto&) { seen.push_back("Change_VipExp"); });
  // The gems credited are the 600 of the order plus the 60 of award id 10, together 660, and item
  // 6001 goes from 5 to 7. An rmb of 600 is reported to the SDK as 6.
  const Json charge = {{"gem", 600},
                       {"vip", 3},
                       {"vipexp", 900},
                       {"rmb", 600},
                       {"tid", "T-77"},
                       {"product", "gems_600"},
                       {"awards", Json::parse(R"([{"id": 10, "count": 60}, {"id": 6001, "count": 2}])")}};
  Push("NotifyCharge", charge);
  EXPECT_EQ(user().GetGem(), gem + 660);
  EXPECT_EQ(user().GetItem(6001), 7);
  EXPECT_EQ(user().role.vip, 3);
  EXPECT_EQ(user().role.vipexp, 900);
  EXPECT_EQ(seen, std::vector<std::string>{"Change_VipExp"});
  const auto* reward = tc.host->sdk.LastCall("OnTDReward");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->args, Json::array({660, "充值6元獲得鉆石(包括額外收入)"}));
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDChargeRequest")->args, Json::array({"T-77", "6", 6}));
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDChargeSuccess")->args, Json::array({"T-77"}));
  // The same order again credits nothing; its ids never reach the log.
  Push("NotifyCharge", charge);
  EXPECT_EQ(user().GetGem(), gem + 660);
  for (const auto& line : tc.host->log.Entries()) {
    EXPECT_EQ(line.text.find("T-77"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("gems_600"), std::string::npos) << line.text;
  }
  // A missing amount credits nothing.
  Push("NotifyCharge", {{"gem", 600}, {"vip", 3}, {"vipexp", 900}});
  EXPECT_EQ(user().GetGem(), gem + 660);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "the push NotifyCharge does not decode: rmb is missing"));
}

TEST_F(Pushes, ARechargeWithoutOrderIdOrPaymentAndTheKeyDataReports) {
  tc.host->sdk.ClearCalls();
  std::vector<std::string> seen;
  tc.host->hub.Listen<client::ChangeVipExp>(owner, [&](const auto&) { seen.push_back("Change_VipExp"); });
  const int64_t gem = user().GetGem();
  // vip and vipexp repeat the client's own values, so no Change_VipExp is heard. A null tid is
  // accepted, and the charge request is reported even with an rmb of 0.
  Push("NotifyCharge",
       {{"gem", 50}, {"vip", user().role.vip}, {"vipexp", user().role.vipexp}, {"rmb", 0}, {"tid", nullptr}});
  EXPECT_EQ(user().GetGem(), gem + 50);
  EXPECT_TRUE(seen.empty());
  const auto* request = tc.host->sdk.LastCall("OnTDChargeRequest");
  ASSERT_TRUE(request);
  // In place of the missing id stands one made of the role id and the time: role 5 at time 100
  // gives "order_5_100". The time is read after the push, so the clock must not be advanced in
  // between.
  EXPECT_EQ(request->args[0],
            "order_" + std::to_string(user().role.id) + "_" + std::to_string(client::nowtime(*tc.client)));
  // The shipped bridge offers the key-data calls only when its settings say so.
  const bool both = tc.host->sdk.LastCall("SetKeyDataCharge") != nullptr;
  EXPECT_EQ(both, tc.host->sdk.LastCall("SetKeyDataVip") != nullptr);
}

}  // namespace

// The state-check push is read straight from its text; the document reader stays the reference.
TEST(PushDecode, UserInfoFromTheTextAgreesWithTheDocumentReader) {
  using client::protocol::NotifyUserInfo;
  // The texts cover a whole number written as 12.0, a fraction, a missing spirit or level, item
  // keys and counts of the wrong kind, a list in place of an object, and a text cut short. The
  // test fixes that both decoders agree, not which texts they accept.
  for (const char* text :
       {R"({"spirit": 12, "energy": {"now": 3}, "items": null})",
        R"({"spirit": 12.0, "items": {"6001": 5, "11": 2}, "gem": 1, "gold": 2, "exp": 3, "level": 4})",
        R"({"spirit": 12})", R"({"spirit": 1.5})", R"({"energy": 3})",
        R"({"spirit": 12, "items": {"x": 5}, "gem": 1, "gold": 2, "exp": 3, "level": 4})",
        R"({"spirit": 12, "items": {"5": "7"}, "gem": 1, "gold": 2, "exp": 3, "level": 4})",
        R"({"spirit": 12, "items": {"5": 7}, "gem": 1, "gold": 2, "exp": 3})",
        R"({"spirit": 12, "items": [], "gem": 1, "gold": 2, "exp": 3, "level": 4})", R"([1, 2])",
        R"({"spirit": 12,)"}) {
    const auto fromText = NotifyUserInfo::DecodeText(text);
    auto doc = host::ParseJson(text);
    // A text that is no JSON leaves no document to compare with, so DecodeText only has to refuse
    // it.
    if (!doc) {
      EXPECT_FALSE(fromText) << text;
      continue;
    }
    const auto fromDoc = NotifyUserInfo::Decode(*doc);
    // An ASSERT, because both results are dereferenced below and may only be when both hold a
    // value.
    ASSERT_EQ(static_cast<bool>(fromText), static_cast<bool>(fromDoc)) << text;
    if (!fromDoc) continue;
    EXPECT_EQ(fromText->spirit, fromDoc->spirit) << text;
    EXPECT_EQ(fromText->energy, fromDoc->energy) << text;
    EXPECT_EQ(fromText->hasItems, fromDoc->hasItems) << text;
    EXPECT_EQ(fromText->items, fromDoc->items) << text;
    EXPECT_EQ(fromText->level, fromDoc->level) << text;
  }
}
