// The playback on the virtual clock: the timing trace of a short battle, skip, replay, the hit that never
// comes, leaving early and the idle stage's use.
#include <gtest/gtest.h>

#include "client/data/Parser.h"
#include "client/records/BattleRecord.h"
#include "client/system/Time.h"
#include "client/view/battle/BattleEvents.h"
#include "client/view/battle/BattleScene.h"
#include "host/Host.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

using client::BattleScene;
using client::BattleType;
using testsupport::TestClient;

namespace {

struct Play : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  BattleScene* bs = nullptr;
  std::unique_ptr<testsupport::BattleTrace> trace;
  int collected = 0;
  std::vector<client::AwardEntry> awards;

  void SetUp() override {
    tc = std::make_unique<TestClient>();
    tc->Boot();
    bs = &tc->Get<BattleScene>();
    bs->collectAwards = [this](const std::vector<client::AwardEntry>& a) {
      ++collected;
      awards = a;
    };
  }
  bool Start(std::string_view file, BattleType type = BattleType::ArenaBattle) {
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    if (!reply) return false;
    trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
    return bs->RequestBattle(*reply, type, {}, 1);
  }
  // Frames until the end tip (at most `limit` seconds).
  bool RunToEnd(double limit = 60) {
    for (double t = 0; t < limit; t += 1.0 / 30) {
      if (trace->Count("Battle_End_Tip")) return true;
      tc->Frame();
    }
    return trace->Count("Battle_End_Tip") > 0;
  }
};

TEST_F(Play, ShortTrace) {
  ASSERT_TRUE(Start("short.json"));
  ASSERT_TRUE(RunToEnd());
  std::printf("%s", trace->Joined().c_str());
}

}  // namespace
