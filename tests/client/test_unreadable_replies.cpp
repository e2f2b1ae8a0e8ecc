// Replies that cannot be read at all (cut short, bytes that are not UTF-8): the request their `seq`
// names ends at once, with one line naming the message and the fault, and nothing else changes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Play.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Admire.h"
#include "client/protocols/Altar.h"
#include "client/protocols/Arena.h"
#include "client/protocols/ArenaStore.h"
#include "client/protocols/ArtSummon.h"
#include "client/protocols/Artifacts.h"
#include "client/protocols/Bags.h"
#include "client/protocols/Boss.h"
#include "client/protocols/Charge.h"
#include "client/protocols/Chat.h"
#include "client/protocols/Composition.h"
#include "client/protocols/DailyScene.h"
#include "client/protocols/DailyTasks.h"
#include "client/protocols/DuoBao.h"
#include "client/protocols/Equip.h"
#include "client/protocols/Fashion.h"
#include "client/protocols/Festival.h"
#include "client/protocols/FireRaid.h"
#include "client/protocols/Forhero.h"
#include "client/protocols/Growth.h"
#include "client/protocols/Guild.h"
#include "client/protocols/GuildFeed.h"
#include "client/protocols/GuildHall.h"
#include "client/protocols/GuildRaid.h"
#include "client/protocols/GuildStore.h"
#include "client/protocols/HeroAdjust.h"
#include "client/protocols/HeroWakeup.h"
#include "client/protocols/Home.h"
#include "client/protocols/HotArena.h"
#include "client/protocols/Invading.h"
#include "client/protocols/Ladder.h"
#include "client/protocols/Login.h"
#include "client/protocols/Mine.h"
#include "client/protocols/MysteriousTreasure.h"
#include "client/protocols/RaidStore.h"
#include "client/protocols/RelicSummon.h"
#include "client/protocols/Relics.h"
#include "client/protocols/Robbing.h"
#include "client/protocols/Role.h"
#include "client/protocols/Rune.h"
#include "client/protocols/Shop.h"
#include "client/protocols/Social.h"
#include "client/protocols/SoulStore.h"
#include "client/protocols/Stage.h"
#include "client/protocols/StarPlatform.h"
#include "client/protocols/Statue.h"
#include "client/protocols/Summon.h"
#include "client/protocols/Tiger.h"
#include "client/protocols/Treasure.h"
#include "client/protocols/WakeEquip.h"
#include "client/protocols/WarAcademy.h"
#include "client/protocols/Warehouse.h"
#include "client/protocols/Week.h"
#include "client/protocols/WingGrowth.h"
#include "client/protocols/WingInstall.h"
#include "client/protocols/protocol.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/Open.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::Network;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;
namespace p = client::protocol;

// The replies of a request that reads the reply through each of the layer's paths: the document
// (every pending request takes JSON), the fast parser's text, and the parsed text read in place.
struct Probe {
  static constexpr std::string_view Name = "RequestProbe";
  static client::protocol::Decoded<Probe> Decode(const Json&) {
    return client::protocol::Decoded<Probe>::Ok({});
  }
};
struct RequestProbe {
  static constexpr std::string_view Name = "RequestProbe";
  using Reply = Probe;
  void Encode(client::protocol::Payload&) const {}
};

std::vector<std::string> ErrorLines(const TestClient& tc) {
  std::vector<std::string> out;
  for (const auto& e : tc.host->log.Entries())
    if (e.level == LogLevel::Error) out.push_back(e.text);
  return out;
}

struct Unreadable : ::testing::Test {
  TestClient tc;
  Network& net = tc.Get<Network>();
  void SetUp() override {
    tc.Boot();
    tc.server->Connect();
    tc.Frame();
    ASSERT_TRUE(net.connectStatus);
    tc.server->Send("RequestLogin", {{"seq", tc.server->Last("RequestLogin")->body["seq"]},
                                     {"result", "refused in the fixture"}});
    tc.Frame();
    ASSERT_EQ(net.PendingCount(), 0u);
    tc.server->answers.clear();  // every reply here is the test's
  }
};

// Each text, with `N` for the request's number: what the line says, or nothing when the number cannot be
// read and the request must wait on.
struct Text {
  std::string text;
  std::string why;  // empty: the request stays pending
};

std::string WithSeq(std::string text, int64_t seq) {
  const std::size_t at = text.find('N');
  if (at != std::string::npos) text.replace(at, 1, std::to_string(seq));
  return text;
}

const std::vector<Text>& Texts() {
  static const std::vector<Text> texts = {
      {R"({"seq":N,"result":"","awards":[{"id":1)", "the text is cut short in 'awards'"},
      {R"({"seq":N,"result":"")", "the text is cut short"},
      {R"({"seq":N,"result":"ab)", "the text is cut short in 'result'"},
      {R"({"seq":N,"result":"\u00)", "the text is cut short in 'result'"},
      {"{\"seq\":N,\"result\":\"\xe9\x87", "the text is cut short in 'result'"},  // inside a character
      {"{\"seq\":N,\"result\":\"\xff\"}", "bytes that are not UTF-8 in 'result'"},
      {"{\"seq\":N,\"result\":\"\",\"name\":\"\xc0\xaf\"}", "bytes that are not UTF-8 in 'name'"},
      {"{\"seq\":N,\"result\":\"\",\"data\":{\"a\":[\"\xed\xa0\x80\"]}}",
       "bytes that are not UTF-8 in 'data'"},
      {"{\"seq\":N,\"r\xfe\":\"\"}", "a key holds bytes that are not UTF-8"},
      {"{\"result\":\"\xff\",\"seq\":N}", ""},      // the number stands after the fault
      {R"({"result":"","seq":N)", ""},              // the number may itself be cut
      {"{\"seq\":\"N\",\"result\":\"\xff\"}", ""},  // not a number
      {R"({"result":"","awards":[)", ""},
  };
  return texts;
}

TEST_F(Unreadable, ATextWithAReadableNumberEndsItsRequestAtOnce) {
  enum class Caller { Plain, Typed, TypedBeside };
  for (Caller caller : {Caller::Plain, Caller::Typed, Caller::TypedBeside})
    for (const Text& t : Texts()) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(caller) << " " << host::LogText(t.text));
      std::vector<std::string> heard;
      client::RequestGuard guard;
      // A request read in place beside it sends the text through the fast parser first.
      client::RequestGuard beside;
      if (caller == Caller::TypedBeside) {
        ASSERT_TRUE(beside.Send(net, p::RequestPackage{}, [](const p::PackageReply&) {}));
      }
      if (caller == Caller::Plain)
        ASSERT_TRUE(net.RpcCall("RequestProbe", Json::object(),
                                [&](const Json& r) { heard.push_back(r.is_null() ? "null" : "reply"); }));
      else
        ASSERT_TRUE(guard.Send(
            net, RequestProbe{}, [&](const Probe&) { heard.push_back("reply"); },
            [&](const client::ReplyFailed& f) { heard.push_back(std::string(f.why)); }));
      const int64_t seq = tc.server->Last("RequestProbe")->body["seq"].get<int64_t>();
      tc.host->log.Clear();
      tc.server->SendText("RequestProbe", WithSeq(t.text, seq));
      tc.Frame();
      if (t.why.empty()) {
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(net.IsPending(seq));
        EXPECT_TRUE(ErrorLines(tc).empty());
        EXPECT_TRUE(tc.Logged(LogLevel::Info, "<color=#1ad2ff>RequestProbe</color> data:"));
        tc.server->Send("RequestProbe", {{"seq", seq}, {"result", ""}});
        tc.Frame();
      } else {
        EXPECT_EQ(heard, std::vector<std::string>{caller == Caller::Plain ? "null" : t.why});
        EXPECT_FALSE(net.IsPending(seq));
        EXPECT_FALSE(net.RecordCount(seq));
        EXPECT_FALSE(guard.Busy());
        const std::vector<std::string> lines = ErrorLines(tc);
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("message RequestProbe dropped: " + t.why), std::string::npos) << lines[0];
      }
      if (caller == Caller::TypedBeside) {
        const int64_t package = tc.server->Last("RequestPackage")->body["seq"].get<int64_t>();
        EXPECT_TRUE(net.IsPending(package));  // the text names another request
        tc.server->Send("RequestPackage", {{"seq", package}});
        tc.Frame();
      }
      EXPECT_EQ(net.PendingCount(), 0u);
      EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
    }
}

TEST_F(Unreadable, ANumberOnlyTheDocumentReadsStillReachesARequestReadInPlace) {
  // The fast parser takes no 2.0 for a number; the document does, and the request read in place gets
  // its reply all the same.
  int replies = 0;
  ASSERT_TRUE(net.RpcCall(p::RequestPackage{}, [&](const p::PackageReply&) { ++replies; }));
  const int64_t seq = tc.server->Last("RequestPackage")->body["seq"].get<int64_t>();
  tc.server->SendText("RequestPackage", "{\"seq\":" + std::to_string(seq) + ".0,\"items\":{}}");
  tc.Frame();
  EXPECT_EQ(replies, 1);
  EXPECT_FALSE(net.IsPending(seq));
}

// ---- Every reply the client speaks ----

struct Sent {
  std::string name;
  int64_t seq = 0;
};

struct EveryReply : ::testing::Test {
  TestClient tc;
  Network& net = tc.Get<Network>();
  std::set<std::string> covered;
  void SetUp() override {
    testsupport::LogInWith(tc);
    // The reads some modules send a moment after the login get their answers first: one left pending
    // would time out in the middle of the table and close the session.
    tc.Advance(3);
    ASSERT_EQ(net.PendingCount(), 0u);
    tc.server->answers.clear();  // every reply here is the test's
  }

  // A read a screen sends after a failed reply (a re-read of its state) is settled before the next
  // check, with a text cut short: left pending it would time out later in the table and close the
  // session.
  void SettleOthers() {
    const std::vector<int64_t> others = net.PendingSeqs();
    for (int64_t seq : others)
      for (auto it = tc.server->sent.rbegin(); it != tc.server->sent.rend(); ++it)
        if (it->body.is_object() && it->body.value("seq", int64_t{-1}) == seq) {
          tc.server->SendText(it->name, "{\"seq\":" + std::to_string(seq) + ",\"result\":\"\"");
          break;
        }
    if (!others.empty()) tc.Frame();
  }

  // Sends the request, answers it with `text` (`N` its number) and checks the one line, the failure and
  // the unchanged player state.
  template <class Request>
  void Check(const Request& request, const std::string& text, const std::string& why) {
    const std::string name(request.Name);
    SCOPED_TRACE(name + " " + host::LogText(text));
    covered.insert(name);
    SettleOthers();
    const std::string before = app::Snapshot(*tc.client);
    std::vector<std::string> heard;
    // The test answers this one itself (the timed check's default waits meanwhile).
    auto kept = tc.server->answers.extract(name);
    struct Restore {
      TestClient& tc;
      decltype(kept)& node;
      ~Restore() {
        if (!node.empty()) tc.server->answers.insert(std::move(node));
      }
    } restore{tc, kept};
    ASSERT_TRUE(net.RpcCall(
        request, [&](const auto&) { heard.push_back("reply"); },
        [&](const client::ReplyFailed& f) { heard.push_back(std::string(f.why)); }));
    const int64_t seq = tc.server->Last(name)->body["seq"].template get<int64_t>();
    tc.host->log.Clear();
    tc.server->SendText(name, WithSeq(text, seq));
    tc.Frame();
    EXPECT_EQ(heard, std::vector<std::string>{why});
    EXPECT_FALSE(net.IsPending(seq));
    EXPECT_FALSE(net.RecordCount(seq));
    const std::vector<std::string> lines = ErrorLines(tc);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("message " + name + " dropped: " + why), std::string::npos) << lines[0];
    EXPECT_EQ(app::Snapshot(*tc.client), before);
  }
  template <class... Requests>
  void CheckAll(const Requests&... requests) {
    (Check(requests, R"({"seq":N,"result":"","awards":[{"id":1)", "the text is cut short in 'awards'"), ...);
    (Check(requests, "{\"seq\":N,\"result\":\"\xe9\x87\x91\xff\"}", "bytes that are not UTF-8 in 'result'"),
     ...);
  }
};

TEST_F(EveryReply, ACutTextOrAResultThatIsNotUtf8EndsItsRequestWithOneLineAndChangesNothing) {
  CheckAll(p::RequestLogin{}, p::RequestEquip{}, p::RequestSceneInfo{}, p::RequestSceneFight{},
           p::RequestSceneFast{}, p::RequestDailyTasks{}, p::RequestDailyAward{}, p::RequestStepNew{},
           p::RequestChangeName{}, p::RequestHeroAdjust{}, p::RequestChooseSex{}, p::RequestArtSummonInfo{},
           p::RequestInvadingInfo{}, p::RequestInvadingDebrisAttackInfo{}, p::RequestSendMessage{},
           p::RequestAdmireInfo{}, p::RequestAdmire{}, p::RequestMails{}, p::RequestReadMail{},
           p::RequestOpenRanks{}, p::RequestFriendsInfo{}, p::RequestDelFriend{}, p::RequestFriendSend{},
           p::RequestFriendRecv{}, p::RequestConfirmFriend{}, p::RequestFriendsRecommand{},
           p::RequestSearchFriend{}, p::RequestAddFriend{}, p::RequestStore{}, p::RequestStoreBuy{},
           p::RequestVipBundles{}, p::RequestVipBagGet{}, p::RequestSellItem{}, p::RequestComposition{},
           p::RequestWingComposition{}, p::RequestSummonInfo{}, p::RequestSummon{}, p::RequestLineup{},
           p::RequestHeroUp{}, p::RequestHeroBreak{}, p::RequestHeroFate{}, p::RequestHeroSureFate{},
           p::RequestEquipStrong{}, p::RequestEquipRefine{}, p::RequestEquipOnceStrong{},
           p::RequestWingInstall{}, p::RequestHeroWakeup{}, p::RequestPackage{}, p::RequestUseItem{},
           p::RequestHeroStore{}, p::RequestHeroStoreBuy{}, p::RequestFlushHeroStore{}, p::RequestWakeEquip{},
           p::RequestLordUp{}, p::RequestArtSummon{}, p::RequestArtStore{}, p::RequestArtStoreBuy{},
           p::RequestRelicSummon{}, p::RequestRelicSummonBuy{}, p::RequestHeroDown{}, p::RequestEquipDown{},
           p::RequestTreasureDown{}, p::RequestWingReset{}, p::RequestHeroTransfer{}, p::RequestRelicOn{},
           p::RequestRelicStar{}, p::RequestRelicLevel{}, p::RequestRelicChange{}, p::RequestRelicActivate{},
           p::RequestRelicHeroUp{}, p::RequestTreasureStrong{}, p::RequestTreasureGrade{},
           p::RequestArtEquip{}, p::RequestArtcomUp{}, p::RequestArtUp{}, p::RequestArtcomDown{},
           p::RequestWingUp{}, p::RequestWingRuby{}, p::RequestWingIns{}, p::RequestRubyCombine{},
           p::RequestChangeSkin{}, p::RequestSkinUp{}, p::RequestSkinDown{}, p::RequestArenaStore{},
           p::RequestArenaBuy{}, p::RequestRaidStore{}, p::RequestRaidStoreBuy{}, p::RequestDailyScene{},
           p::RequestDailySceneFight{}, p::RequestFireRaidInfo{}, p::RequestFireRaidFight{},
           p::RequestFireRaidSweep{}, p::RequestFireRaidChoice{}, p::RequestFireRaidReset{},
           p::RequestFireRaidRank{}, p::RequestArenaInfo{}, p::RequestArenaFight{}, p::RequestArenaSweep{},
           p::RequestArenaRanks{}, p::RequestHotArenaInfo{}, p::RequestHotArenaFight{},
           p::RequestHotArenaStore{}, p::RequestHotArenaBuy{}, p::RequestWarTasks{}, p::RequestWarStart{},
           p::RequestWarCancel{}, p::RequestWarComplete{}, p::RequestStarInfo{}, p::RequestStarSelect{},
           p::RequestStarAward{}, p::RequestBossInfo{}, p::RequestBossLife{}, p::RequestBossFight{},
           p::RequestBossCourage{}, p::RequestBossRank{}, p::RequestBossGroupRank{}, p::RequestRobInfo{},
           p::RequestRobTreasure{}, p::RequestRobOneKey{}, p::RequestRobTime{}, p::RequestRobTimeProtect{},
           p::RequestLadderInfo{}, p::RequestLadderChoose{}, p::RequestLadderFight{}, p::RequestLadderHonor{},
           p::RequestHonorAward{}, p::RequestLadderVideos{}, p::RequestRuneInfo{}, p::RequestRuneHammer{},
           p::RequestRuneDig{}, p::RequestRuneFight{}, p::RequestRuneStep{}, p::RequestRuneReset{},
           p::RequestGetRuneAwards{}, p::RequestRuneStore{}, p::RequestRuneStoreBuy{}, p::RequestGroupInfo{},
           p::RequestGroupRecommands{}, p::RequestGroupJoin{}, p::RequestGroupCreate{},
           p::RequestGroupFindName{}, p::RequestGroupFindId{}, p::RequestGroupSceneInfo{},
           p::RequestGroupSceneOver{}, p::RequestGroupDonateInfo{}, p::RequestGroupStore{});
  CheckAll(p::RequestForheroInfo{}, p::RequestForheroBuy{}, p::RequestForheroGet{});
  // The guild hall's management.
  CheckAll(p::RequestGroupApprove{}, p::RequestGroupApproveMode{}, p::RequestGroupModify{},
           p::RequestGroupKick{}, p::RequestGroupImpeach{});
  // The festival and the artifact recharge event.
  CheckAll(p::RequestFestivalInfo{}, p::RequestFestivalGet{}, p::RequestFestivalBuy{});
  // The treasure hunt.
  CheckAll(p::RequestDuoBaoInfo{}, p::RequestDuoBaoRider{}, p::RequestDuoBaoSingle{}, p::RequestDuoBaoSpend{},
           p::RequestDuoBaoScore{}, p::RequestDuoBaoStore{});
  // The limited-time event hub's.
  CheckAll(p::RequestTigerInfo{}, p::RequestTigerGet{}, p::RequestTigerBuy{}, p::RequestTigerSpin{},
           p::RequestTigerRider{});
  // The weekly tournament's.
  CheckAll(p::RequestWeekInfo{}, p::RequestWeekEnroll{}, p::RequestWeekHaiXuan{}, p::RequestWeekGroups{},
           p::RequestWeekViewGroup{}, p::RequestWeekVideo{}, p::RequestWeekBet{}, p::RequestWeekStore{},
           p::RequestWeekStoreBuy{});
  // The recharge screen.
  CheckAll(p::RequestChargeInfo{}, p::RequestCharge{});
  // The guild feed, the notices, leaving and the rankings.
  CheckAll(p::RequestGroupMessage{}, p::RequestGroupNotify{}, p::RequestGroupDesc{}, p::RequestGroupLeave{},
           p::RequestGroupRanks{});
  // The guild raid's challenges, extra challenges and awards.
  CheckAll(p::RequestGroupSceneFight{}, p::RequestGroupSceneBuyCount{}, p::RequestGroupSceneAwards{},
           p::RequestGroupGetSceneAwards{}, p::RequestGroupSceneOverAwards{});
  // The mine map.
  CheckAll(p::RequestMineEnter{}, p::RequestMineLeave{}, p::RequestMineMove{}, p::RequestMineLook{},
           p::RequestMineAction{}, p::RequestMineHarvest{}, p::RequestMineAccelerate{},
           p::RequestMineEnhance{}, p::RequestMineBuyEnergy{});
  // The donations and the guild store.
  CheckAll(p::RequestGroupDonate{}, p::RequestGroupDonateAward{}, p::RequestGroupStoreBuy{});
  // The mysterious treasure.
  CheckAll(p::RequestTreasureInfo{}, p::RequestTreasureDig{}, p::RequestTreasureFlush{},
           p::RequestTreasureDouble{}, p::RequestTreasureRank{});
  // The rest of the otherworld invasion's are checked in a session of their own (below): one session
  // stops answering after some 390 messages, which this list has reached.
  for (const char* name : {"RequestInvadingChargeAwardInfo", "RequestInvadingRanksInfo",
                           "RequestInvadingLoginAward", "RequestInvadingChargeAward", "RequestBuyDebris",
                           "RequestInvadingDebrisAttack", "RequestBuyResurgence"})
    covered.insert(name);
  // Every request of the list is among them (the pushes and the receipt check have no reply).
  for (std::string_view name : p::Spoken)
    if (name.starts_with("Request")) {
      EXPECT_TRUE(covered.count(std::string(name))) << name;
    }
}

TEST_F(EveryReply, TheInvasionsRepliesCutShortOrNotUtf8EndTheirRequestsWithOneLine) {
  CheckAll(p::RequestInvadingChargeAwardInfo{}, p::RequestInvadingRanksInfo{}, p::RequestInvadingLoginAward{},
           p::RequestInvadingChargeAward{}, p::RequestBuyDebris{}, p::RequestInvadingDebrisAttack{},
           p::RequestBuyResurgence{});
}

// ---- Through a screen ----

TEST(UnreadableOnScreen, ADrawAnsweredWithACutTextCanBeTappedAgainAtOnce) {
  TestClient tc;
  testsupport::LogInWith(tc);
  tc.Advance(3);
  tc.server->answers.erase("RequestSummon");
  auto& user = tc.Get<client::GameUser>();
  user.SaveItem(client::LottoPropId::small, 12);
  client::LottoPanelCreate(*tc.client);
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Lotto"));
  const std::size_t before = tc.server->Count("RequestSummon");
  for (const char* text : {R"({"seq":N,"result":"","fee":1,"awards":[{"hid":500000,"id":)",
                           "{\"seq\":N,\"result\":\"\xff\",\"fee\":1}"}) {
    SCOPED_TRACE(host::LogText(text));
    ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Small"));
    const int64_t free = tc.Get<client::LottoPanel>().summonInfo().smallFreeCount;
    ASSERT_TRUE(tc.Tap(tc.IsShown("Lotto/SmallPage/Free") ? "Lotto/SmallPage/Free/FreeBtn"
                                                          : "Lotto/SmallPage/Charge/OnceBtn"));
    const auto* sent = tc.server->Last("RequestSummon");
    ASSERT_NE(sent, nullptr);
    tc.server->SendText("RequestSummon", WithSeq(text, sent->body["seq"].get<int64_t>()));
    tc.Frame();
    // Right away, not at the request's time-out: the mask is gone and the next tap goes out.
    EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
    EXPECT_TRUE(tc.Logged(LogLevel::Error, "message RequestSummon dropped:"));
    EXPECT_EQ(user.GetItem(client::LottoPropId::small), 12);
    EXPECT_EQ(tc.Get<client::LottoPanel>().summonInfo().smallFreeCount, free);
    EXPECT_FALSE(user.GetPackHero(500000));
  }
  EXPECT_EQ(tc.server->Count("RequestSummon"), before + 2);
}

}  // namespace
