#include "support/BattleMode.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/Network.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/login/LoginPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Log.h"
#include "support/Accounts.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace testsupport {

bool AnswerFromPeer(TestClient& tc, std::string_view request) {
  const auto* sent = tc.server->Last(request);
  if (!sent) return false;
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/replies/" + std::string(request) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  host::Json reply = host::ParseJson(text.str()).value_or(host::Json::object());
  reply["seq"] = sent->body["seq"];
  if (!reply.contains("result")) reply["result"] = "";
  tc.server->Send(std::string(request), reply);
  tc.Frame();
  return true;
}

::testing::AssertionResult BootRefused(TestClient& tc, std::initializer_list<std::string_view> unanswered) {
  tc.Boot();
  for (std::string_view name : unanswered) tc.server->answers.erase(std::string(name));
  return RefuseLogin(tc);
}

::testing::AssertionResult RefuseLogin(TestClient& tc) {
  tc.server->Connect();
  tc.Frame();
  if (!tc.Get<client::Network>().connectStatus)
    return ::testing::AssertionFailure() << "the connect did not land";
  const auto* login = tc.server->Last("RequestLogin");
  if (!login) return ::testing::AssertionFailure() << "the connect sent no RequestLogin";
  tc.server->Send("RequestLogin", {{"seq", login->body["seq"]}, {"result", "refused in the fixture"}});
  tc.Frame();
  if (const auto pending = tc.Get<client::Network>().PendingCount(); pending != 0)
    return ::testing::AssertionFailure() << pending << " requests still pending after the refusal";
  return ::testing::AssertionSuccess();
}

void LogInWith(TestClient& tc, const std::string& account) { LogInWith(tc, account, {}); }

void LogOn(TestClient& tc, const std::string& account, const std::function<void(host::Json&)>& edit) {
  tc.Boot();
  auto& login = tc.Get<client::LoginPanel>();
  login.curServer = {.id = 4, .name = "雲夢澤", .status = "火爆", .host = "127.0.0.1:9000"};
  login.hasCurServer = true;
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  host::Json reply = AccountLoginReply(account);
  if (edit) edit(reply);
  if (auto* last = tc.server->Last("RequestLogin")) reply["seq"] = last->body["seq"];
  tc.server->Send("RequestLogin", reply);
  tc.Advance(0.5);
}

void LogInWith(TestClient& tc, const std::string& account, const std::function<void(host::Json&)>& edit) {
  LogOn(tc, account, edit);
  // The stage screen's first requests get the local peer's answers, as a live server would give.
  AnswerFromPeer(tc, "RequestDailyTasks");
  tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
  // The report's exp may have raised the lord a level: its popup closes, as the player would close it.
  if (auto& popup = tc.Get<client::LordUpExPanel>(); popup.IsShowing()) popup.ClosePanel();
  tc.Get<client::NewbieExPanel>().createCalls = 0;
  tc.Advance(1);
  // The treasure hunt's feeder reads its state 0.5 to 2 seconds after the login's red points: its
  // answer is in before the test goes on, so its request mask covers none of the test's taps. The wait
  // is whole seconds, so the clock stands at the same point of its second as before.
  if (tc.server->Count("RequestDuoBaoInfo") == 0) {
    int frames = 0, sentAt = -1;
    while (frames < 90 && (sentAt < 0 || frames == sentAt || frames % 30 != 0)) {
      tc.Frame();
      ++frames;
      if (sentAt < 0 && tc.server->Count("RequestDuoBaoInfo") > 0) sentAt = frames;
    }
  }
  tc.host->log.Clear();
}

bool Fight(TestClient& tc, const BattleMode& mode, host::Json reply, int& exits) {
  struct Flags {
    bool answered = false, opened = false;
  };
  auto flags = std::make_shared<Flags>();
  tc.Get<client::Network>().RpcCall(
      mode.request, host::Json::object(), [&tc, mode, flags, &exits](const host::Json& r) {
        flags->answered = true;
        if (host::GetNumber(r, "win").value_or(0) == -1) return;  // the mode's own refusal: nothing opens
        host::Json named = r;
        const auto& parser = tc.Get<client::Parser>();
        if (const host::Json* data = host::GetObject(r, "data")) {
          auto text = client::AddNamesToBattleData(tc.host->log, parser.Rows(), data, mode.left, mode.right,
                                                   mode.left, mode.right);
          named["data"] = text.value_or("");
        }
        if (mode.addFields) mode.addFields(named);
        flags->opened = tc.Get<client::PlayerPanel>().Create(named, mode.type, [&exits] { ++exits; });
      });
  tc.Frame();
  auto* sent = tc.server->Last(mode.request);
  if (!sent) return false;
  reply["seq"] = sent->body["seq"];
  tc.server->Send(mode.request, reply);
  for (int i = 0; i < 5 && !flags->answered; ++i) tc.Frame();
  return flags->opened;
}

}  // namespace testsupport
