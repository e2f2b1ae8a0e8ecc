// The idle stage soak: the mid-game account, idle pushes and tabs away and back.
#include "support/IdleSoak.h"

#include <malloc.h>

#include "client/data/Parser.h"
#include "client/view/home/MainPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/services/HostTween.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"

namespace testsupport {

namespace {

std::size_t CountNodes(const host::Node& n) {
  std::size_t count = 1;
  for (const auto& c : n.children()) count += CountNodes(*c);
  return count;
}

}  // namespace

IdleSoak::IdleSoak() : tc_(std::make_unique<TestClient>()) {
  TestClient& tc = *tc_;
  LogOn(tc, "midgame");
  tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
  tc.Advance(3.5);  // the login screen goes
  // Three reports with a battle and one without, as the server sends them round.
  auto fight = LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  const std::string report = fight ? (*fight)["data"].get<std::string>() : std::string();
  reports_[0] = reports_[1] = reports_[3] = report;
  tc.host->hub.ListenEmpty("Scene_Battle_End", life_, [this] { ++battleEnds_; });
  tc.server->sent.clear();
  tc.host->log.Clear();
}

void IdleSoak::Step() {
  TestClient& tc = *tc_;
  tc.Frame();
  elapsed_ += 1.0 / 30;
  // The peer records nothing it would keep for hours.
  if (tc.server->sent.size() > 64) tc.server->sent.clear();
  if (elapsed_ >= nextPush_) {
    nextPush_ += 30;
    // The log is kept to a ring of the last push's lines, and the analytics stand-in keeps no record.
    tc.host->log.Clear();
    tc.host->sdk.ClearCalls();
    const std::size_t k = pushes_++ % 4;
    host::Json body = {{"gold", 405},
                       {"exp", 66},
                       {"rewards", host::Json::array({{{"hid", 0}, {"id", 50}, {"count", 1}}})},
                       {"data", reports_[k]}};
    if (k == 1) body["rewards"].push_back({{"hid", 0}, {"id", 10}, {"count", 5}});
    tc.server->Send("NotifySceneEvent", body);
  }
  if (elapsed_ >= nextTab_) {
    nextTab_ += away_ ? 590 : 10;  // ten seconds on the home menu, then back until the next ten minutes
    auto& scene = tc.Get<client::ScenePanel>();
    if (!away_) {
      scene.ClosePanel();
      tc.Get<client::MainPanel>().Create();
      ++unloads_;
    } else {
      tc.Get<client::MainPanel>().ClosePanel();
      scene.Create();
    }
    away_ = !away_;
  }
}

void IdleSoak::RunUntil(double seconds) {
  while (elapsed_ < seconds) Step();
}

SoakCounts IdleSoak::SampleAtNextBattleEnd() {
  const std::size_t ends = battleEnds_;
  const double limit = elapsed_ + 600;
  while (battleEnds_ == ends && elapsed_ < limit) Step();
  return Count();
}

SoakCounts IdleSoak::Count() {
  host::Host& h = *tc_->host;
  SoakCounts c;
  c.nodes = CountNodes(h.scene.Root());
  c.timers = h.timers.Running();
  c.listeners = h.hub.TotalListeners();
  c.coroutines = h.coroutines.Running();
  c.tweens = h.tween.Count();
  if (const host::Node* pos = h.scene.Resolve("Scene/bloodPos")) c.floats = pos->childCount();
  c.heap = mallinfo2().uordblks;
  c.at = elapsed_;
  return c;
}

}  // namespace testsupport
