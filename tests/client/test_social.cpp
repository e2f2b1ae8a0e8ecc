// The mail screen, the leaderboards and the friends screen, played through the fake server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/PushHandlers.h"
#include "client/system/Time.h"
#include "client/view/home/FriendsPanel.h"
#include "client/view/home/MailsExPanel.h"
#include "client/view/home/RankExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/HostPanels.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// Base fixture of every test here. It logs a client in against the fake server, then lets a test
// play both sides: panels send requests, the test answers them by name, and the checks read the
// scene's texts, the user's data or the recorded red dots.
struct Social : ::testing::Test {
  TestClient tc;
  client::GameUser& user = tc.Get<client::GameUser>();
  // Red dot triggers in arrival order, as key and state; a trigger without a state is kept as
  // false.
  std::vector<std::pair<std::string, bool>> dots;
  // As the last member it is destroyed first, ahead of `dots`, which the listener tied to it
  // writes into.
  host::Lifetime owner;

  void SetUp() override {
    testsupport::LogInWith(tc);
    user.role.newbie = 1000;
    tc.Advance(6);  // past the dots' checks after login
    // Listening starts only after the advance above, so triggers raised by the login never reach
    // `dots`, and a test can compare the whole list.
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "MailsEx" || e.key == "Friends") dots.emplace_back(e.key, e.on.value_or(false));
    });
  }
  // Answers the last request of that name with `body` (its `seq` added).
  void Answer(const std::string& name, Json body) {
    // The server's record of the request supplies the `seq` that pairs the reply with it, so the
    // request must already have been sent. If it was not, the assertion leaves only this helper
    // and the test itself runs on.
    const auto* last = tc.server->Last(name);
    ASSERT_TRUE(last) << name << " was not sent";
    body["seq"] = last->body["seq"];
    tc.server->Send(name, body);
    // One frame lets the client take in the reply before the caller checks anything.
    tc.Frame();
  }
  std::size_t Sent(const std::string& name) const { return tc.server->Count(name); }
  // Client time in whole seconds. Friends' `logTime` uses it as it is, while mail stamps are in
  // milliseconds and need it times 1000.
  int64_t Now() { return client::nowtime(*tc.client); }
};

// ---- Mail ----

struct Mail : Social {
  // Opens the mail screen with exactly these lists. The canned answer is removed first, so the
  // request stays pending until the reply given here. The two frames come before Answer because
  // the request has to be out by then.
  void Open(Json infos, Json awards) {
    tc.server->answers.erase("RequestMails");
    tc.Get<client::MailsExPanel>().Create();
    tc.Frame();
    tc.Frame();
    Answer("RequestMails", {{"infos", std::move(infos)}, {"awards", std::move(awards)}});
  }
  // `awards` is flat text of id and count in turn: "10,500,11,200000" is 500 of id 10 and 200000
  // of id 11. `ts` is in milliseconds.
  Json AwardMail(std::string title, std::string awards, int64_t ts) {
    return {{"title", title}, {"content", "c"}, {"ts", ts}, {"awards", awards}};
  }
  // `place` counts the shown cells from 0, not the places in the server's list, which count from
  // 1.
  std::string Cell(int place, std::string_view path) {
    return tc.Text("MailsEx/List/Viewport/Content/" + std::to_string(place) + "/" + std::string(path));
  }
};

TEST_F(Mail, AwardMailsShowLastFirstAndAClaimSendsItsPlaceInTheServersList) {
  const int64_t now = Now() * 1000;
  // The server's places are 1 for A, 2 for 無效, 3 for B and 4 for 公告. The last has no awards, so it
  // is not listed among the award mails. The ages sit at the edges of the date texts: 59 s still
  // reads 剛剛, 60 s reads one minute, 86400 s one day.
  Open(Json::array(), Json::array({AwardMail("A", "10,500,11,200000", now - 59000),
                                   AwardMail("無效", "10010,1,99999,3", now - 60000),
                                   AwardMail("B", "17,300", now - 86400000), AwardMail("公告", "", now)}));
  // Only the bad pair is dropped, with a logged line; the mail keeps its valid pair and stays
  // claimable.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Read AwardsMail Error, invalid id:99999 count:3"));
  EXPECT_EQ(tc.Text("MailsEx/GetAll/Text"), "領取全部");
  EXPECT_EQ(tc.Text("MailsEx/Awards/Text"), "<color=#FBECC3FF>獎勵</color>");
  // Listed: A, 無效 (the equipment pair is valid), B; shown B, 無效, A.
  EXPECT_EQ(Cell(0, "Title"), "B");
  EXPECT_EQ(Cell(0, "Date"), "1天前 >");
  EXPECT_EQ(Cell(1, "Title"), "無效");
  EXPECT_EQ(Cell(1, "Date"), "1分鐘前 >");
  EXPECT_EQ(Cell(2, "Date"), "剛剛 >");
  // Shown place 2 is mail A, whose first pair is 10,500.
  EXPECT_EQ(tc.Text("MailsEx/List/Viewport/Content/2/Awards/AwardItem/Count"), "500");
  // The second shown is the second of the server's list.
  ASSERT_TRUE(tc.Tap("MailsEx/List/Viewport/Content/1/Btn"));
  ASSERT_EQ(Sent("RequestReadMail"), 1u);
  // Place 1 on the screen is the server's place 2, counted from 1. Mode 1 goes with award mails;
  // the information mails further down send 0.
  EXPECT_EQ(tc.server->Last("RequestReadMail")->body["index"], 2);
  EXPECT_EQ(tc.server->Last("RequestReadMail")->body["mode"], 1);
  // A second claim while the first is pending sends nothing (the overlay's wait mask covers the taps).
  tc.Get<client::MailsExPanel>().ConfirmReadMail(1);
  EXPECT_EQ(Sent("RequestReadMail"), 1u);
  const int64_t gold = user.GetGold();
  // What is credited comes from the reply, not from the mail's own text: the mail listed id 10010,
  // yet gold rises by the 1000 of id 11 named here.
  Answer("RequestReadMail", {{"awards", Json::array({{{"id", 11}, {"count", 1000}}})}});
  EXPECT_EQ(user.GetGold(), gold + 1000);
  // The claimed mail leaves the list without a new RequestMails: three become two, and A moves up
  // from place 2 to place 1.
  EXPECT_EQ(tc.Get<client::MailsExPanel>().awardsList.size(), 2u);
  EXPECT_EQ(Cell(0, "Title"), "B");
  EXPECT_EQ(Cell(1, "Title"), "A");
}

// Two gem awards of 2^62 each: neither is a count, so the reply is refused where it is read with one line
// naming the field, and nothing is credited nor summed for the analytics.
TEST_F(Mail, AwardCountsPastTheRangeAreNeitherCreditedNorSummed) {
  const int64_t now = Now() * 1000;
  Open(Json::array(), Json::array({AwardMail("A", "10,500", now - 59000)}));
  ASSERT_TRUE(tc.Tap("MailsEx/List/Viewport/Content/0/Btn"));
  const int64_t gems = user.GetGem();
  // Baseline for the analytics calls made so far. Clearing the log next makes the count of one
  // error line cover this reply alone.
  const std::size_t rewards = tc.host->sdk.Calls().size();
  tc.host->log.Clear();
  // 2^62 still fits in int64_t, but two of them make 2^63, one more than the type can hold, so
  // adding them up would overflow.
  const Json big = {{"id", 10}, {"count", int64_t{1} << 62}};
  Answer("RequestReadMail", {{"awards", Json::array({big, big})}});
  EXPECT_EQ(user.GetGem(), gems);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestReadMail"));
  EXPECT_EQ(tc.host->sdk.Calls().size(), rewards) << "no gems to report";
}

// Shown newest first whatever the reply's order; a deletion names the mail's place in the server's list.
TEST_F(Mail, InformationMailsShowNewestFirstAndADeletionNamesTheServersPlace) {
  struct Case {
    std::vector<int64_t> sent;  // the reply's stamps, in its order
    // Places count from 1 and close up after a deletion. For {2000, 3000, 1000} the newest, 3000,
    // is at place 2; once it is gone the list is {2000, 1000}, and the last shown, 1000, is at
    // place 2 as well.
    int64_t first, last;        // the index of the first shown, then of the last shown after that deletion
  };
  for (const Case& c : std::vector<Case>{
           {{1000, 2000, 3000}, 3, 1}, {{2000, 3000, 1000}, 2, 2}, {{3000, 1000, 2000}, 1, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(c.sent));
    Json infos = Json::array();
    for (int64_t ts : c.sent) infos.push_back({{"title", std::to_string(ts)}, {"content", "x"}, {"ts", ts}});
    Open(infos, Json::array());
    // The screen opens on the award page, which is empty here, so its tip shows and the button
    // that claims all only gives a toast. After the switch to the information page the same button
    // deletes.
    EXPECT_EQ(tc.Text("MailsEx/Tip"), "目前沒有新郵件");
    ASSERT_TRUE(tc.Tap("MailsEx/GetAll"));
    EXPECT_EQ(tc.LastToast(), "沒有可領取郵件");
    ASSERT_TRUE(tc.Tap("MailsEx/Infos"));
    EXPECT_EQ(tc.Text("MailsEx/GetAll/Text"), "刪除全部");
    EXPECT_EQ(Cell(0, "Title"), "3000");
    EXPECT_EQ(Cell(1, "Title"), "2000");
    EXPECT_EQ(Cell(2, "Title"), "1000");
    EXPECT_EQ(Cell(2, "Scr/Context"), "x");
    ASSERT_TRUE(tc.Tap("MailsEx/List/Viewport/Content/0/Btn"));
    EXPECT_EQ(tc.server->Last("RequestReadMail")->body["index"], c.first);
    EXPECT_EQ(tc.server->Last("RequestReadMail")->body["mode"], 0);
    // An empty award list is still a success: the mail is removed and the cells shift up, which
    // the next tap relies on.
    Answer("RequestReadMail", {{"awards", Json::array()}});
    EXPECT_EQ(Cell(0, "Title"), "2000");
    ASSERT_TRUE(tc.Tap("MailsEx/List/Viewport/Content/1/Btn"));
    EXPECT_EQ(tc.server->Last("RequestReadMail")->body["index"], c.last);
    Answer("RequestReadMail", {{"awards", Json::array()}});
    // Each case needs a closed panel, so that the next Create asks for the mails anew.
    tc.Get<client::MailsExPanel>().ClosePanel();
    tc.Frame();
  }
}

TEST_F(Mail, TheDotFollowsThePushAndAnnouncesOnlyChanges) {
  // Feeds the dots' event straight into the hub, without going through the server.
  const auto push = [&](Json infos) { tc.host->hub.Broadcast(client::RedPointEvent{std::move(infos)}); };
  push({{"1000", 1}});
  push({{"1000", 1}, {"100", 1}});
  push({{"100", 1}, {"101", 1}});
  push({{"101", 1}});
  // Four pushes but two triggers: the dot goes on once and off once, and a push that leaves its
  // state as it was announces nothing.
  const std::vector<std::pair<std::string, bool>> want = {{"MailsEx", true}, {"MailsEx", false}};
  std::vector<std::pair<std::string, bool>> mail;
  // `dots` also holds the Friends key, which is left out before comparing.
  for (const auto& d : dots)
    if (d.first == "MailsEx") mail.push_back(d);
  EXPECT_EQ(mail, want);
}

// ---- Leaderboards ----

struct Rank : Social {
  // Builds one board in the reply's layout: the ranked rows first, then the player's own record as
  // the last element, with a rank and no name. Ranks count from 0, so 4 is displayed as 5, and -1
  // means not ranked. Row i has the value 1000 - i.
  static Json List(int ranked, int64_t rank, Json own) {
    Json l = Json::array();
    for (int i = 0; i < ranked; ++i)
      l.push_back({{"name", "p" + std::to_string(i + 1)}, {"value", 1000 - i}});
    l.push_back({{"rank", rank}, {"value", std::move(own)}});
    return l;
  }
};

TEST_F(Rank, OpensOnPowerAfterItsReplyAndFillsTheFixedRows) {
  auto& rank = tc.Get<client::RankExPanel>();
  rank.Create();
  // A second Create before the first is answered must not send a second request.
  rank.Create();
  tc.Frame();
  EXPECT_EQ(Sent("RequestOpenRanks"), 1u);
  EXPECT_FALSE(tc.IsShown("RankEx"));
  // A null `result` counts as success here, unlike in the friends' replies, where it cannot be
  // read.
  Answer("RequestOpenRanks", {{"result", nullptr},
                              {"levels", List(21, 4, 66)},
                              {"scenes", List(0, -1, 3)},
                              {"powers", List(3, -1, 100000)}});
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("RankEx"));
  EXPECT_EQ(tc.Text("RankEx/My/Power"), "戰斗力: 10萬");
  EXPECT_EQ(tc.Text("RankEx/My/Rank"), "未上榜");
  // The scenes list holds only the player's own record, so its tab is hidden. The powers list has
  // three ranked rows, so row 4 is hidden too.
  EXPECT_FALSE(tc.IsShown("RankEx/Tab/副本榜"));
  EXPECT_FALSE(tc.IsShown("RankEx/Scroll/Viewport/Content/4"));
  ASSERT_TRUE(tc.Tap("RankEx/Tab/等級榜"));
  EXPECT_EQ(tc.Text("RankEx/My/Power"), "等級: 66級");
  EXPECT_EQ(tc.Text("RankEx/My/Rank"), "5");
  EXPECT_TRUE(tc.IsShown("RankEx/Scroll/Viewport/Content/20"));
  // Rows are named from 1, so row 20 holds i = 19, and 1000 - 19 = 981.
  EXPECT_EQ(tc.Text("RankEx/Scroll/Viewport/Content/20/Power"), "等級: 981");
  const auto* row5 = tc.host->scene.Resolve("RankEx/Scroll/Viewport/Content/5");
  const auto* row4 = tc.host->scene.Resolve("RankEx/Scroll/Viewport/Content/4");
  ASSERT_TRUE(row5 && row4);
  // Neighbouring rows have different background sprites.
  EXPECT_NE(row5->Get<host::Image>()->sprite, row4->Get<host::Image>()->sprite);
}

TEST_F(Rank, ARefusalOrNoListsOpenNothing) {
  // The first reply refuses with a text. The second succeeds but carries an empty list, without
  // even the player's own record, so there is nothing to show.
  for (const Json& reply : {Json{{"result", "維護"}}, Json{{"result", ""}, {"powers", Json::array()}}}) {
    tc.Get<client::RankExPanel>().Create();
    tc.Frame();
    Answer("RequestOpenRanks", reply);
    EXPECT_FALSE(tc.IsShown("RankEx"));
  }
  EXPECT_EQ(tc.LastToast(), "排行榜維護中");
  // The refused first attempt does not block the second from asking again.
  EXPECT_EQ(Sent("RequestOpenRanks"), 2u);
}

// ---- Friends ----

struct Friends : Social {
  // One player as the server sends it; entries in `more` replace the defaults. `logTime` -1 means
  // online, otherwise it is a stamp in seconds. Friends have `mode` 1, applicants 0 and
  // recommended players 3.
  Json Row(int64_t id, std::string name, Json more = Json::object()) {
    Json r = {{"id", id},      {"icon", 60010}, {"level", 30}, {"name", name}, {"vip", 2},
              {"power", 5000}, {"logTime", -1}, {"send", 0},   {"recv", 0},    {"mode", 1}};
    for (auto& [k, v] : more.items()) r[k] = v;
    return r;
  }
  // Lists left out are sent as empty ones, so a test names only the pages it needs. The canned
  // answer goes first, for otherwise the request might be answered before the test's own reply.
  void Open(Json friends, Json ready = Json::array(), Json recommands = Json::array()) {
    tc.server->answers.erase("RequestFriendsInfo");
    tc.Get<client::FriendsPanel>().Create();
    tc.Frame();
    tc.Frame();
    Answer("RequestFriendsInfo", {{"friends", friends}, {"ready", ready}, {"recommands", recommands}});
  }
  // Answers every request of that name sent since `from`, in order, with the bodies given in turn.
  void AnswerAll(const std::string& name, std::size_t from, std::vector<Json> bodies) {
    std::size_t k = 0;
    // `from` is the size of `sent` taken before the tap, so older requests of the same name are
    // not answered twice.
    for (std::size_t i = from; i < tc.server->sent.size(); ++i) {
      if (tc.server->sent[i].name != name) continue;
      // When the bodies run out the last one is repeated, so a single body answers a whole batch.
      // `bodies` must not be empty, since back() needs an element.
      Json b = k < bodies.size() ? bodies[k] : bodies.back();
      ++k;
      b["seq"] = tc.server->sent[i].body["seq"];
      tc.server->Send(name, b);
    }
    // The frame comes after all replies, so a whole batch is settled when the caller checks.
    tc.Frame();
  }
  std::string F(std::size_t i, std::string_view path) {
    return tc.Text("Friends/contents/friends/sv/Viewport/Content/" + CellName(i) + "/" + std::string(path));
  }
  // The first cell is called "item" and the later ones by their index: friend 0 is "item", friend
  // 3 is "3".
  static std::string CellName(std::size_t i) { return i == 0 ? "item" : std::to_string(i); }
};

TEST_F(Friends, TheFriendPageShowsPortraitsPowersAndLoginTimes) {
  const int64_t now = Now();
  // Each row sits at an edge of a text: 60 s reads 剛剛 and 61 s one minute, 999999 is written out
  // and 1000000 becomes 100萬. The second name carries markup that must not reach the label.
  Open(Json::array({Row(1, "無頭像", {{"icon", 0}, {"power", 999999}, {"logTime", now - 60}}),
                    Row(2, "</color><size=80>大", {{"power", 1000000}, {"logTime", now - 61}}),
                    Row(3, "c", {{"power", 123456789}, {"logTime", now - 86401}}),
                    Row(4, "d", {{"icon", 90110}})}));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "FilledFriendItem error,icon is zero,name:無頭像"));
  // No portrait: the one of 90110, as the fourth friend's own.
  auto head = [&](std::size_t i) {
    const host::Node* n = tc.host->scene.Resolve("Friends/contents/friends/sv/Viewport/Content/" +
                                                 CellName(i) + "/headbg/head");
    // A missing cell gives an empty sprite. Two empty ones would compare equal, which is why
    // head(0) is first checked to hold a picture.
    return n ? n->Get<host::Image>()->sprite : host::Sprite();
  };
  EXPECT_TRUE(static_cast<bool>(head(0)));
  EXPECT_EQ(head(0), head(3));
  EXPECT_FALSE(head(0) == head(1));
  EXPECT_EQ(F(0, "power/num"), "999999");
  EXPECT_EQ(F(1, "power/num"), "100萬");
  EXPECT_EQ(F(2, "power/num"), "1.23億");
  EXPECT_EQ(F(0, "time"), "剛剛");
  EXPECT_EQ(F(1, "time"), "1分鐘之前");
  EXPECT_EQ(F(2, "time"), "1天之前");
  EXPECT_EQ(F(3, "time"), "在線中");
  EXPECT_EQ(F(1, "name").find("<size=80>"), std::string::npos);
  EXPECT_EQ(tc.Text("Friends/contents/friends/num/Text"), "4/30");
}

TEST_F(Friends, GiftsReceiveAndSendAllWithOneRefusal) {
  // `recv` 1 is a gift still to be taken and 2 one already taken. Each is worth 2 energy, so the
  // counter starts at 2 for friend 2, and taking the other two adds 4 to give 6.
  Open(Json::array({Row(1, "a", {{"recv", 1}}), Row(2, "b", {{"recv", 2}}), Row(3, "c", {{"recv", 1}})}));
  EXPECT_EQ(tc.Text("Friends/contents/friends/energy/num"), "2/30");
  EXPECT_TRUE(tc.IsShown("Friends/tabs/friends/red"));
  const int64_t energy = user.GetEnergy();
  std::size_t from = tc.server->sent.size();
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/allaccept"));
  EXPECT_EQ(Sent("RequestFriendRecv"), 2u);
  AnswerAll("RequestFriendRecv", from, {{{"result", ""}}});
  EXPECT_EQ(user.GetEnergy(), energy + 4);
  EXPECT_EQ(tc.Text("Friends/contents/friends/energy/num"), "6/30");
  EXPECT_FALSE(tc.IsShown("Friends/tabs/friends/red"));
  // Nothing is left to take, so the same button now only gives a toast.
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/allaccept"));
  EXPECT_EQ(tc.LastToast(), "已全部領取完畢");

  std::vector<std::optional<int64_t>> progress;
  tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
      owner, [&](const client::UpdateDailyTaskProgress& e) { progress.push_back(e.count); });
  from = tc.server->sent.size();
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/allgive"));
  EXPECT_EQ(Sent("RequestFriendSend"), 3u);
  AnswerAll("RequestFriendSend", from,
            {{{"result", ""}}, {{"result", "對方今日體力已滿"}}, {{"result", ""}}});
  EXPECT_EQ(tc.LastToast(), "對方今日體力已滿");
  // The quest event comes once for the whole batch and counts all three requests, the refused one
  // included. Comparing the vector also rules out one event per reply.
  EXPECT_EQ(progress, std::vector<std::optional<int64_t>>{3});
  EXPECT_EQ(F(0, "btn/Text"), "已贈送");
  // The refused friend can still be sent a gift.
  EXPECT_EQ(F(1, "btn/Text"), "贈送");
}

// A row's button sends nothing while its request is pending; a dropped connection, over which no reply
// comes, frees it again.
TEST_F(Friends, ARowsPendingButtonSendsOnceAndADisconnectFreesIt) {
  Open(Json::array({Row(1, "a")}));
  auto& panel = tc.Get<client::FriendsPanel>();
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/sv/Viewport/Content/item/btn"));
  panel.SendOne(1);  // the overlay's wait mask covers the row; the button's own call does nothing either
  EXPECT_EQ(Sent("RequestFriendSend"), 1u);
  // The first request is never answered. Each change of the connection gets a frame, so the client
  // notices the drop before it is connected again.
  tc.server->Drop();
  tc.Frame();
  tc.server->Connect();
  tc.Frame();
  panel.SendOne(1);
  EXPECT_EQ(Sent("RequestFriendSend"), 2u);
  Answer("RequestFriendSend", {{"result", ""}});
  EXPECT_EQ(F(0, "btn/Text"), "已贈送");
}

// A reply whose `result` cannot be read (null, a number, absent) settles its request like a refusal: the
// row's button sends again, and a batch counts it as done.
TEST_F(Friends, RepliesThatCannotBeReadFreeTheirButtonAndEndTheirBatch) {
  // A button under test: the tab to open, its path below Friends/contents and the request it
  // sends.
  struct Button {
    std::string tab, path, request;
  };
  const std::vector<Button> buttons = {
      {"friends", "friends/sv/Viewport/Content/item/btn", "RequestFriendSend"},
      {"apply", "apply/sv/Viewport/Content/item/agree", "RequestConfirmFriend"},
      {"apply", "apply/sv/Viewport/Content/item/refuse", "RequestConfirmFriend"},
      {"add", "add/sv/Viewport/Content/item/btn", "RequestAddFriend"},
  };
  for (const Json& bad : {Json{{"result", nullptr}}, Json{{"result", 5}}, Json::object()}) {
    SCOPED_TRACE(bad.dump());
    Json five = Json::array();
    for (int i = 1; i <= 5; ++i) five.push_back(Row(i, "f" + std::to_string(i)));
    // Agree and refuse are tried on the same applicant, and the five friends leave enough rows for
    // the deletion below.
    Open(five, Json::array({Row(7, "申請", {{"mode", 0}})}), Json::array({Row(9, "推薦", {{"mode", 3}})}));
    for (const Button& b : buttons) {
      SCOPED_TRACE(b.path);
      ASSERT_TRUE(tc.Tap("Friends/tabs/" + b.tab));
      const std::size_t before = Sent(b.request);
      ASSERT_TRUE(tc.Tap("Friends/contents/" + b.path));
      ASSERT_EQ(Sent(b.request), before + 1);
      Answer(b.request, bad);
      ASSERT_TRUE(tc.Tap("Friends/contents/" + b.path));
      EXPECT_EQ(Sent(b.request), before + 2) << "the button is free again";
      // A readable refusal ends the second request and leaves the row unchanged, so the next
      // button on it still works.
      Answer(b.request, {{"result", "稍後再試"}});
    }
    ASSERT_TRUE(tc.Tap("Friends/tabs/friends"));

    // Deleting two of five, one reply unreadable: the other goes, and the count follows.
    ASSERT_TRUE(tc.Tap("Friends/contents/friends/sv/Viewport/Content/1"));
    ASSERT_TRUE(tc.Tap("Friends/contents/friends/sv/Viewport/Content/3"));
    ASSERT_TRUE(tc.Tap("Friends/contents/friends/delete"));
    tc.Frame();
    // Taken once the confirmation is open and before its ok, which is what sends the deletions.
    std::size_t from = tc.server->sent.size();
    ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
    ASSERT_EQ(Sent("RequestDelFriend"), 2u);
    // The first deletion succeeds and the unreadable one does not remove its friend: 5 - 1 = 4.
    AnswerAll("RequestDelFriend", from, {{{"result", ""}}, bad});
    EXPECT_EQ(tc.Get<client::FriendsPanel>().friends->size(), 4u);
    EXPECT_EQ(tc.Text("Friends/contents/friends/num/Text"), "4/30");

    // Send all to the four, one reply unreadable: the daily quest still counts the four sent.
    std::vector<std::optional<int64_t>> progress;
    // Declared after `progress`, so it goes out of scope first in each pass; a listener must not
    // outlive the vector it fills.
    host::Lifetime listening;
    tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
        listening, [&](const client::UpdateDailyTaskProgress& e) { progress.push_back(e.count); });
    from = tc.server->sent.size();
    ASSERT_TRUE(tc.Tap("Friends/contents/friends/allgive"));
    // Three bodies for four requests: the fourth friend gets the last one again. The unreadable
    // reply belongs to the second friend, and the event still counts 4.
    AnswerAll("RequestFriendSend", from, {{{"result", ""}}, bad, {{"result", ""}}});
    EXPECT_EQ(progress, std::vector<std::optional<int64_t>>{4});
    EXPECT_EQ(F(0, "btn/Text"), "已贈送");
    tc.host->panels.ClosePanel("Friends");
    tc.Frame();
    // The checks above expect exact totals, such as two RequestDelFriend, so each pass has to
    // start from an empty record.
    tc.server->sent.clear();
  }
}

TEST_F(Friends, DeletingTwoOfFiveLeavesTheOthersInOrder) {
  Json five = Json::array();
  for (int i = 1; i <= 5; ++i) five.push_back(Row(i, "f" + std::to_string(i)));
  Open(five);
  // With no row selected the button only gives a toast and opens no confirmation.
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/delete"));
  EXPECT_EQ(tc.LastToast(), "請選擇將要刪除的好友");
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/sv/Viewport/Content/1"));
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/sv/Viewport/Content/3"));
  ASSERT_TRUE(tc.Tap("Friends/contents/friends/delete"));
  tc.Frame();
  const std::size_t from = tc.server->sent.size();
  // Confirms by broadcasting the dialog's closing event with its key, in place of tapping ok as
  // the test above does.
  tc.host->hub.Broadcast(client::CloseTip01Panel{true, std::string("Delete_Friends")});
  EXPECT_EQ(Sent("RequestDelFriend"), 2u);
  AnswerAll("RequestDelFriend", from, {{{"result", ""}}});
  const auto& list = *tc.Get<client::FriendsPanel>().friends;
  ASSERT_EQ(list.size(), 3u);
  // Cells 1 and 3 were friends 2 and 4, so 1, 3 and 5 remain and the id at index 1 is 3.
  EXPECT_EQ(list[1].id, 3);
  const host::Node* cells = tc.host->scene.Resolve("Friends/contents/friends/sv/Viewport/Content");
  ASSERT_TRUE(cells);
  // Cells are taken by their position among the children, not by name, so this checks the order on
  // the screen. With three friends left, the fourth cell is inactive.
  EXPECT_NE(tc.Text(cells->GetChild(1)->Path() + "/name").find("f3"), std::string::npos);
  EXPECT_FALSE(cells->GetChild(3)->activeSelf());
  EXPECT_EQ(tc.Text("Friends/contents/friends/num/Text"), "3/30");
}

TEST_F(Friends, AgreeAllAddsTheApplicantsAndSearchSendsTheTextAsAnId) {
  // Player 7 is both an applicant and a recommended player, so agreeing has to update the row on
  // the other page as well.
  Open(Json::array({Row(1, "a")}),
       Json::array({Row(7, "申請甲", {{"mode", 0}}), Row(8, "申請乙", {{"mode", 0}})}),
       Json::array({Row(7, "申請甲", {{"mode", 3}}), Row(9, "推薦", {{"mode", 3}})}));
  ASSERT_TRUE(tc.Tap("Friends/tabs/apply"));
  EXPECT_TRUE(tc.IsShown("Friends/tabs/apply/red"));
  const std::size_t from = tc.server->sent.size();
  ASSERT_TRUE(tc.Tap("Friends/contents/apply/allagree"));
  AnswerAll("RequestConfirmFriend", from, {{{"result", ""}}});
  // One friend and two accepted applicants make three, and the counter on the apply page follows
  // the same list.
  EXPECT_EQ(tc.Get<client::FriendsPanel>().friends->size(), 3u);
  EXPECT_EQ(tc.Text("Friends/contents/apply/num/Text"), "3/30");
  EXPECT_EQ(tc.Text("Friends/contents/apply/sv/Viewport/Content/item/agree/Text"), "已同意");
  EXPECT_FALSE(tc.IsShown("Friends/tabs/apply/red"));
  ASSERT_TRUE(tc.Tap("Friends/tabs/add"));
  EXPECT_EQ(tc.Text("Friends/contents/add/sv/Viewport/Content/item/btn/Text"), "已添加");

  ASSERT_TRUE(tc.Tap("Friends/contents/add/search"));
  EXPECT_EQ(tc.LastToast(), "請輸入玩家名稱或者ID");
  struct Case {
    std::string text;
    int64_t id;
  };
  // The text is sent as the name in each case, and as the id only where it is a usable number.
  // Letters give 0, and so does 9007199254740993, which is 2^53 + 1, the first whole number a
  // double cannot hold.
  for (const Case& c : std::vector<Case>{{"12345678", 12345678}, {"流雲", 0}, {"9007199254740993", 0}}) {
    ASSERT_TRUE(tc.Type("Friends/contents/add/input", c.text));
    ASSERT_TRUE(tc.Tap("Friends/contents/add/search"));
    EXPECT_EQ(tc.server->Last("RequestSearchFriend")->body["id"], c.id) << c.text;
    EXPECT_EQ(tc.server->Last("RequestSearchFriend")->body["name"], c.text);
    Answer("RequestSearchFriend", {{"result", "查無此玩家"}});
    EXPECT_EQ(tc.LastToast(), "查無此玩家");
  }
  // The input still holds the last text, so this search goes out without typing again.
  ASSERT_TRUE(tc.Tap("Friends/contents/add/search"));
  Answer("RequestSearchFriend", {{"result", ""}, {"friend", Row(20, "流雲", {{"mode", 3}})}});
  EXPECT_FALSE(tc.IsShown("Friends/contents/add/refresh"));
  ASSERT_TRUE(tc.Tap("Friends/contents/add/search_sv/item/btn"));
  Answer("RequestAddFriend", {{"result", ""}});
  EXPECT_EQ(tc.Text("Friends/contents/add/search_sv/item/btn/Text"), "已申請");
}

// Agreeing from the search result answers the player's application as its own cell would.
TEST_F(Friends, AgreeingFromTheSearchResultAnswersTheApplication) {
  Open(Json::array({Row(1, "a")}), Json::array({Row(7, "申請甲", {{"mode", 0}})}),
       Json::array({Row(7, "申請甲", {{"mode", 3}})}));
  EXPECT_TRUE(tc.IsShown("Friends/tabs/apply/red"));
  ASSERT_TRUE(tc.Tap("Friends/tabs/add"));
  ASSERT_TRUE(tc.Type("Friends/contents/add/input", "申請甲"));
  ASSERT_TRUE(tc.Tap("Friends/contents/add/search"));
  // `mode` 0 marks the found player as an applicant, so the button offers to agree and sends
  // RequestConfirmFriend rather than RequestAddFriend.
  Answer("RequestSearchFriend", {{"result", ""}, {"friend", Row(7, "申請甲", {{"mode", 0}})}});
  EXPECT_EQ(tc.Text("Friends/contents/add/search_sv/item/btn/Text"), "同意");
  ASSERT_TRUE(tc.Tap("Friends/contents/add/search_sv/item/btn"));
  ASSERT_EQ(Sent("RequestConfirmFriend"), 1u);
  EXPECT_EQ(tc.server->Last("RequestConfirmFriend")->body["flag"], 0);
  EXPECT_EQ(tc.server->Last("RequestConfirmFriend")->body["id"], 7);
  Answer("RequestConfirmFriend", {{"result", ""}});
  EXPECT_EQ(tc.Text("Friends/contents/add/search_sv/item/btn/Text"), "已添加");
  // The applicant joins the one friend already there, giving 2/30, and with no application open
  // the tab's dot goes out.
  EXPECT_EQ(tc.Get<client::FriendsPanel>().friends->size(), 2u);
  EXPECT_EQ(tc.Text("Friends/contents/add/num/Text"), "2/30");
  EXPECT_FALSE(tc.IsShown("Friends/tabs/apply/red"));
  ASSERT_TRUE(tc.Tap("Friends/tabs/apply"));
  EXPECT_EQ(tc.Text("Friends/contents/apply/sv/Viewport/Content/item/agree/Text"), "已同意");
  // Once answered, neither button of the application can be tapped, so the request count stays at
  // one.
  EXPECT_FALSE(tc.Tap("Friends/contents/apply/sv/Viewport/Content/item/agree"));
  EXPECT_FALSE(tc.Tap("Friends/contents/apply/sv/Viewport/Content/item/refuse"));
  EXPECT_EQ(Sent("RequestConfirmFriend"), 1u);
  ASSERT_TRUE(tc.Tap("Friends/tabs/add"));
  EXPECT_EQ(tc.Text("Friends/contents/add/sv/Viewport/Content/item/btn/Text"), "已添加");
}

TEST_F(Friends, TheDotFollowsClosingAndTheLoginCheck) {
  Open(Json::array({Row(1, "a")}));
  // Drops what opening the screen announced, so that only the closing is compared.
  dots.clear();
  tc.host->panels.ClosePanel("Friends");
  tc.Frame();
  EXPECT_EQ(dots, (std::vector<std::pair<std::string, bool>>{{"Friends", false}}));

  TestClient fresh;
  testsupport::LogOn(fresh, "midgame");
  // No panel is opened on this client, so a canned reply answers the login check. It must be in
  // place before the advance, during which the check asks. The gift waiting in it is what raises
  // the dot.
  fresh.server->answers["RequestFriendsInfo"] = {{"friends", Json::array({Row(1, "a", {{"recv", 1}})})},
                                                 {"ready", Json::array()},
                                                 {"recommands", Json::array()}};
  std::vector<bool> raised;
  fresh.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
    if (e.key == "Friends") raised.push_back(e.on.value_or(false));
  });
  fresh.Advance(5.5);  // the stage screen's start raised "Init_Red_Point"
  EXPECT_EQ(raised, std::vector<bool>{true});
}

// ---- Bad input ----

TEST_F(Social, BadRepliesWriteALineAndChangeNothing) {
  // One unreadable reply, the request it answers and a piece of the error line it must produce.
  // The log is not cleared between cases, so a new case needs a piece that no other case's line
  // contains.
  struct Case {
    std::string request;
    Json reply;
    std::string line;
  };
  // The award texts fail in different ways: a count that is no number, a negative count, an id of
  // twenty digits, beyond 64 bits, and "10,1,11", where 11 is left without a count.
  const std::vector<Case> cases = {
      {"RequestMails",
       {{"awards", Json::array({{{"title", "t"}, {"awards", "10,1"}}})}},
       "has no numeric 'ts'"},
      {"RequestMails", {{"awards", Json::array({{{"ts", 1}, {"awards", 5}}})}}, "has no text 'awards'"},
      {"RequestMails",
       {{"awards", Json::array({{{"ts", 1}, {"awards", "10,abc"}}})}},
       "invalid id:10 count:abc"},
      {"RequestMails",
       {{"awards", Json::array({{{"ts", 1}, {"awards", "11,-5"}}})}},
       "invalid id:11 count:-5"},
      {"RequestMails",
       {{"awards", Json::array({{{"ts", 1}, {"awards", "99999999999999999999,1"}}})}},
       "invalid id:99999999999999999999 count:1"},
      {"RequestMails", {{"awards", Json::array({{{"ts", 1}, {"awards", "10,1,11"}}})}}, "odd field: 11"},
      {"RequestReadMail", {{"awards", "x"}}, "'awards' is not a list"},
      {"RequestOpenRanks",
       {{"result", ""}, {"powers", Json::array({{{"name", "a"}}})}},
       "with a whole 'rank'"},
      {"RequestOpenRanks", {{"powers", Json::array({{{"rank", 1}}})}}, "result is neither text nor null"},
      {"RequestFriendsInfo", {{"friends", Json::array({{{"name", "no id"}}})}}, "has no whole 'id'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request + " " + c.line);
    tc.server->answers.erase("RequestMails");
    tc.server->answers.erase("RequestFriendsInfo");
    if (c.request == "RequestMails" || c.request == "RequestReadMail") {
      tc.Get<client::MailsExPanel>().Create();
      tc.Frame();
      tc.Frame();
      if (c.request == "RequestReadMail") {
        // A RequestReadMail case needs a mail to act on: one information mail is loaded, and
        // deleting all then sends the request whose reply is bad.
        Answer("RequestMails", {{"infos", Json::array({{{"title", "i"}, {"ts", 5}}})}});
        ASSERT_TRUE(tc.Tap("MailsEx/Infos"));
        ASSERT_TRUE(tc.Tap("MailsEx/GetAll"));
      }
    } else if (c.request == "RequestOpenRanks") {
      tc.Get<client::RankExPanel>().Create();
    } else {
      tc.Get<client::FriendsPanel>().Create();
      tc.Frame();
    }
    tc.Frame();
    Answer(c.request, c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    if (c.request == "RequestReadMail") {
      // The reply could not be read, so the mail is not taken as deleted.
      EXPECT_EQ(tc.Get<client::MailsExPanel>().infosList.size(), 1u);
    }
    if (c.request == "RequestOpenRanks") {
      EXPECT_FALSE(tc.IsShown("RankEx"));
    }
    // Closes whichever screen the case opened, so that the next Create starts afresh.
    for (const char* p : {"MailsEx", "Friends", "RankEx"}) tc.host->panels.ClosePanel(p);
    tc.Frame();
  }
  // The dots' push is checked on its own, as it answers no request: a list where an object is
  // expected is logged.
  tc.host->hub.Broadcast(client::RedPointEvent{Json::array()});
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Red_Point: 'infos' is not an object"));
}

}  // namespace
