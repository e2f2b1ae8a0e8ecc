// Role creation, played by taps after a new account's first login.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/login/LoginPanel.h"
#include "client/view/login/RoleselectPanel.h"
#include "host/core/EventHub.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// The login reply of an account that has no role yet, which is what leads to role creation.
Json Newbie() { return testsupport::AccountLoginReply("newbie"); }

// Setup plays a first login up to the creation screen. Enter then sends a request and Reply
// answers the latest one, so a test calls them in that order, and again in that order for another
// try.
struct Roleselect : ::testing::Test {
  TestClient tc;
  // Initialised from the client, so it must stay declared after it.
  client::GameUser& user = tc.Get<client::GameUser>();

  void SetUp() override {
    tc.Boot();
    auto& login = tc.Get<client::LoginPanel>();
    // The chosen server is set directly on the login panel instead of being picked by taps.
    login.curServer = {.id = 1, .name = "龍城", .status = "火爆", .host = "127.0.0.1:9000"};
    login.hasCurServer = true;
    // A version that reads as a number, so the key-data reports are sent. The refusal test
    // replaces it with "beta" to see them left out.
    tc.Get<client::GameVersion>().version = "1.2";
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    Json reply = Newbie();
    // The canned reply has to carry the sequence number of the request just sent, so the frame
    // above must run first for that request to exist.
    reply["seq"] = tc.server->Last("RequestLogin")->body["seq"];
    tc.server->Send("RequestLogin", reply);
    tc.Advance(0.5);
    ASSERT_TRUE(tc.IsShown("Roleselect"));
    // Drops the calls made during login, so the report counts in the tests start from role
    // creation.
    tc.host->sdk.ClearCalls();
  }
  // Types a name and confirms; the toast shows from the next frame.
  void Enter(std::string_view name) {
    // A failed ASSERT here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(tc.Type("Roleselect/NameInput", name));
    ASSERT_TRUE(tc.Tap("Roleselect/EnterBtn"));
    tc.Frame();
  }
  void Reply(Json reply) {
    // Takes the number from the newest request, so a reply after a second try answers that try. A
    // request must already have gone out.
    reply["seq"] = tc.server->Last("RequestChooseSex")->body["seq"];
    tc.server->Send("RequestChooseSex", reply);
    tc.Frame();
  }
  // The hero a successful reply carries as "hb". Its id is the part the tests follow, since it
  // becomes the player's icon.
  Json Lord(int64_t id) const {
    return {{"hid", 1},
            {"id", id},
            {"level", 1},
            {"grade", 0},
            {"fate", 1},
            {"gift", 1},
            {"giftrunes", {0, 0, 0, 0}},
            {"equips", Json::array()},
            {"wing", nullptr}};
  }
};

TEST_F(Roleselect, NamesThatCannotBeSentToastAndSendNothing) {
  struct Case {
    std::string name;
    std::string toast;
  };
  // The limit on digits lies between the last two names: eight in a row are refused, seven are
  // sent. The sendable name comes last, so the single request counted below can only be its own.
  const Case cases[] = {
      {"", "請輸入角色名稱"},
      {"俠客12345678", "角色名含有敏感詞 <color=red>大量數字序列</color>"},
      {"俠客1234567", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.name);
    if (!c.toast.empty()) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
  }
  // Only the seven-digit name went out.
  EXPECT_EQ(tc.server->Count("RequestChooseSex"), 1u);
  EXPECT_EQ(tc.server->Last("RequestChooseSex")->body["name"], "俠客1234567");
}

TEST_F(Roleselect, ARandomNameJoinsTwoPartsWithDe) {
  // The name is random, so it is drawn twenty times to make a one-sided result likely to show.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(tc.Tap("Roleselect/RandomBtn"));
    const std::string name = tc.Text("Roleselect/NameInput");
    const auto at = name.find("的");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, 0u) << name;
    // "的" takes three bytes in UTF-8, so this requires at least one byte after it, as the line
    // above requires one before it.
    EXPECT_LT(at + 3, name.size()) << name;
  }
}

TEST_F(Roleselect, TheGirlSlidesTheStageAndTappingTheChosenFigureDoesNothing) {
  auto* stage = tc.host->scene.Resolve("Roleselect/Figures");
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(tc.Tap("Roleselect/BoyBtn"));  // already chosen: no slide
  // The boy is chosen from the start. The tap lands, but it must not start a tween.
  EXPECT_FALSE(tc.host->tween.IsTweening(*stage));
  ASSERT_TRUE(tc.Tap("Roleselect/GirlBtn"));
  EXPECT_TRUE(tc.IsShown("Roleselect/GirlBtn/Selected"));
  EXPECT_FALSE(tc.IsShown("Roleselect/BoyBtn/Selected"));
  tc.Advance(0.25);
  // Compared exactly, so the slide has to be finished within the quarter second.
  EXPECT_EQ(stage->localPosition.x, -700);
}

TEST_F(Roleselect, ASuccessReportsStoresTheLordAndOpensTheStageOnce) {
  ASSERT_TRUE(tc.Tap("Roleselect/GirlBtn"));
  // The spaces are deliberate: the name must reach the server and the stored role unchanged,
  // neither trimmed nor joined.
  Enter(" 小 明 ");
  (void)tc.Tap("Roleselect/EnterBtn");  // pending (under the request layer's mask): nothing more is sent
  EXPECT_EQ(tc.server->Count("RequestChooseSex"), 1u);
  Json asked = tc.server->Last("RequestChooseSex")->body;
  asked.erase("seq");  // the screens preloaded after the login reply send theirs first
  EXPECT_EQ(asked, Json({{"sex", 1}, {"name", " 小 明 "}}));

  int lordChanges = 0;
  host::Lifetime owner;
  // Counts how often the new lord is announced. It has to be one, both after the reply and after
  // the late second tap.
  tc.host->hub.Listen<client::ChangeBattleHero>(owner, [&](const auto&) { ++lordChanges; });
  Reply({{"result", ""}, {"hb", Lord(90110)}});
  EXPECT_EQ(lordChanges, 1);
  EXPECT_EQ(user.GetIcon(), 90110);
  EXPECT_EQ(user.GetLordName(), " 小 明 ");
  EXPECT_EQ(user.role.sex, 1);
  ASSERT_NE(user.heros->GetLord(), nullptr);
  EXPECT_EQ(user.heros->GetLord()->id, 90110);
  std::vector<std::pair<std::string, Json>> reports;
  // Keeps just the two report calls, in the order made, each with the one argument that tells its
  // calls apart: the tenth for the role report, the first for the key data.
  for (const auto& call : tc.host->sdk.Calls())
    if (call.name == "SubmitLoginGameRole" || call.name == "SetKeyDataLogin")
      reports.emplace_back(call.name, call.name == "SubmitLoginGameRole" ? call.args[9] : call.args[0]);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, Json>>{{"SubmitLoginGameRole", 2},
                                                                {"SubmitLoginGameRole", 1},
                                                                {"SetKeyDataLogin", 2},
                                                                {"SetKeyDataLogin", 0}}));
  // The girl is 1 in the request and in the stored role, but 2 in this report, so the code is
  // converted on the way out.
  EXPECT_EQ(tc.host->sdk.LastCall("SetKeyDataLogin")->args[6], 2);  // the sex code
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Scene"));
  // A second tap after the success sends nothing and changes nothing (the stage screen's first request
  // and the tutorial's first step now cover the screen, so the tap may not even land).
  (void)tc.Tap("Roleselect/EnterBtn");
  EXPECT_EQ(tc.server->Count("RequestChooseSex"), 1u);
  EXPECT_EQ(lordChanges, 1);
}

TEST_F(Roleselect, ARefusalToastsAndTheScreenStaysForAnotherTry) {
  // Set before the first try, because the reports go out once a try succeeds.
  tc.Get<client::GameVersion>().version = "beta";
  Enter("青山");
  Reply({{"result", "名字已存在"}});
  EXPECT_EQ(tc.LastToast(), "名字已存在");
  // A refusal stores nothing: the icon is still zero and the screen accepts another name.
  EXPECT_EQ(user.GetIcon(), 0);
  Enter("青山二");
  EXPECT_EQ(tc.server->Count("RequestChooseSex"), 2u);
  Reply({{"result", ""}, {"hb", Lord(90010)}});
  EXPECT_EQ(user.GetIcon(), 90010);
  // A version that is no number gets the role reports but no key-data reports.
  EXPECT_EQ(tc.host->sdk.CallCount("SubmitLoginGameRole"), 2u);
  EXPECT_EQ(tc.host->sdk.CallCount("SetKeyDataLogin"), 0u);
}

// A reply that cannot be read must not leave the new player stuck on the first screen.
TEST_F(Roleselect, AReplyThatDoesNotDecodeToastsAndTheEnterButtonWorksAgain) {
  // Three ways to be unreadable: the hero is missing, the result is a number, or the result is
  // null and the hero a string. An empty result alone must not pass for success.
  const std::vector<Json> unreadable = {Json{{"result", ""}}, Json{{"result", 7}, {"hb", Lord(90010)}},
                                        Json{{"result", nullptr}, {"hb", "lord"}}};
  std::size_t sent = 0;
  for (const Json& reply : unreadable) {
    SCOPED_TRACE(reply.dump());
    Enter("青山");
    // The count grows by one on each round, which shows that the bad reply before it released the
    // button. A panel still busy would send nothing.
    ASSERT_EQ(tc.server->Count("RequestChooseSex"), ++sent);
    Reply(reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the reply RequestChooseSex does not decode"));
    EXPECT_EQ(tc.LastToast(), client::RoleselectPanel::kCreateFailed);
    EXPECT_FALSE(tc.Get<client::RoleselectPanel>().Busy());
    EXPECT_EQ(tc.Get<client::GameUser>().GetIcon(), 0);
  }
  // After three bad replies a readable one still creates the role, so no failed try leaves
  // anything behind that blocks it.
  Enter("青山");
  EXPECT_EQ(tc.server->Count("RequestChooseSex"), ++sent);
  Reply({{"result", ""}, {"hb", Lord(90010)}});
  EXPECT_EQ(tc.Get<client::GameUser>().GetIcon(), 90010);
}

TEST_F(Roleselect, ADisconnectWhilePendingFreesTheButton) {
  Enter("青山");
  // The connection goes while the request is unanswered, so no reply will come to clear the busy
  // state. The disconnect itself has to do it, within one frame.
  tc.server->Drop();
  tc.Frame();
  EXPECT_FALSE(tc.Get<client::RoleselectPanel>().Busy());
}

}  // namespace
