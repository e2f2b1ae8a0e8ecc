// The playback on the virtual clock: the timing trace of a short battle, skip, replay, the hit that never
// comes, leaving early and the idle stage's use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/Network.h"
#include "client/records/BattleRecord.h"
#include "client/system/Time.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/stage/ScenePanel.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "support/BattleMode.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

using client::BattleScene;
using client::BattleType;
using testsupport::TestClient;

namespace {

// Plays battles in BattleScene through a TestClient whose clock moves only when a test steps
// frames, and checks them against the events a BattleTrace records. SetUp builds the client, logs
// in and hooks the award collection; Start loads a reply and requests the battle; RunToEnd steps
// frames until the end tip arrives. Start has to come before RunToEnd because it creates the trace
// that RunToEnd polls. The scene pointer belongs to the current client, so a test that wants a
// fresh client calls SetUp again, which fetches the pointer anew.
struct Play : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  BattleScene* bs = nullptr;
  std::unique_ptr<testsupport::BattleTrace> trace;
  int collected = 0;
  std::vector<client::AwardEntry> awards;

  // Some tests call this again in their middle to get a second client, so the counters are reset
  // here and do not rely on their initialisers.
  void SetUp() override {
    collected = 0;
    awards.clear();
    tc = std::make_unique<TestClient>();
    testsupport::LogInWith(*tc);
    bs = &tc->Get<BattleScene>();
    // The count and the list are kept apart: the count tells whether and how often leaving
    // collected, the list holds what the latest call brought.
    bs->collectAwards = [this](const std::vector<client::AwardEntry>& a) {
      ++collected;
      awards = a;
    };
  }
  bool Start(std::string_view file, BattleType type = BattleType::ArenaBattle) {
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    if (!reply) return false;
    // The trace must exist before the request, since RequestBattle already raises events:
    // Battle_Init is expected at time 0 before a single frame has run.
    trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
    return bs->RequestBattle(*reply, type, {}, 1);
  }
  // Frames until the end tip (at most `limit` seconds).
  bool RunToEnd(double limit = 60, double frame = 1.0 / 30) {
    // The check comes before the frame, so no frame runs once the tip is in. With the defaults
    // that is about 1800 frames, after which a battle that hangs fails the test instead of
    // blocking it.
    for (double t = 0; t < limit; t += frame) {
      if (trace->Count("Battle_End_Tip")) return true;
      tc->Frame(frame);
    }
    // Catches a tip raised by the very last frame, which the loop did not look at again.
    return trace->Count("Battle_End_Tip") > 0;
  }
};

// The arena reply of the short battle as the mode hands it over.
std::optional<host::Json> ArenaReply(TestClient& tc, std::string_view file = "short.json") {
  auto reply = testsupport::LoadBattleReply(file, tc.Get<client::Parser>(), tc.host->log);
  // An empty reply goes back to the caller, which asserts on it; the lines below dereference it.
  if (!reply) return reply;
  (*reply)["awards"] =
      host::ParseJson(R"([{"hid":0,"id":17,"count":25},{"hid":0,"id":11,"count":1200}])").value();
  (*reply)["rewards"] = host::ParseJson(R"([{"hid":0,"id":5001,"count":1}])").value();
  (*reply)["rank"] = 2;
  (*reply)["rankBefore"] = 6;
  return reply;
}

TEST_F(Play, ShortBattleKeepsItsTimesOnTheScaledClock) {
  ASSERT_TRUE(Start("short.json"));
  EXPECT_EQ(trace->TimeOf("Battle_Init"), 0);
  EXPECT_EQ(trace->TimeOf("Battle_Start_Tip", "true"), 0);
  EXPECT_EQ(tc->host->audio.LastMusic(), "戰斗背景音樂");
  ASSERT_TRUE(RunToEnd());
  // An event can only fall on a frame, so it may come up to 1/30 s late; the small extra absorbs
  // rounding in the summed times.
  const double frame = 1.0 / 30 + 1e-6;
  EXPECT_NEAR(trace->TimeOf("Battle_Start_Tip", "false"), 1.5, frame);
  EXPECT_NEAR(trace->TimeOf("Battle_Round", "1"), 1.5 + 0.5 / 1.5, frame);
  // Action 1: a melee run to the middle lane; action 2: the close-up of 趙雲.
  EXPECT_NEAR(trace->TimeOf("Battle_Start_Blood_UI_Move", "0 0.1 2 1"), 1.5 + 0.5 / 1.5, frame);
  const double show = trace->TimeOf("Battle_Skill_Show", "2 1");
  EXPECT_NEAR(trace->TimeOf("Battle_SkillName_Set", "2 常山之志") - show, 0.9 / 1.5, frame);
  EXPECT_NEAR(trace->TimeOf("Open_Role_UI") - trace->TimeOf("Set_Hero_Anger", "2 1 0"), 0.85 / 1.5,
              2 * frame);
  // Four waits add up to 2.3, which is 1.533 s on the real clock. Delays to the next frame can
  // pile up over such a chain, hence the allowance of three frames.
  EXPECT_NEAR(trace->TimeOf("Set_Hero_Anger", "2 1 0") - show, (0.9 + 0.6 + 0.5 + 0.3) / 1.5, 3 * frame);
  // Action 3 plays four orders, the third by 岳山 (a counter).
  std::vector<std::string> lines;
  for (const auto& l : trace->lines())
    if (l.find("Battle_Report") != std::string::npos) lines.push_back(l);
  // Asserted, not just expected, because the checks below index into the list.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_NE(lines[2].find("蒼狼</color>發動"), std::string::npos);
  EXPECT_NE(lines[4].find("岳山</color>發動"), std::string::npos);
  EXPECT_NE(lines[5].find("蒼狼</color>發動"), std::string::npos);
  // Action 5's hit effect plays once, on the struck side's centre.
  EXPECT_EQ(bs->Node("leftcenter")->childCount(), 1u);
  // Action 9 (skill mode 13) runs to the middle lane.
  EXPECT_GE(trace->TimeOf("Battle_Start_Blood_UI_Move", "0 0.1 2 1"), 0);
  const double end = trace->TimeOf("Battle_End_Tip");
  // The lower bound is 1.5 + 28.9 / 1.5 = 20.77 s less one frame. Together with the upper bound of
  // 22.5 it leaves under two seconds for frame delays over the whole battle.
  EXPECT_GE(end, 1.5 + 28.9 / 1.5 - frame);
  EXPECT_LT(end, 22.5);
  EXPECT_EQ(tc->host->time.timeScale, 1);
  const auto& calls = tc->host->audio.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Once:戰斗勝利音效"), 1);
  EXPECT_EQ(trace->Count("Battle_Total_Blood"), 11u);  // mode 0 writes no line
  // The end tip has to be the last line: an event trailing behind it would show up here.
  EXPECT_NE(trace->lines().back().find("Battle_End_Tip 2"), std::string::npos);
}

// The whole trace of short.json against its golden file (written by tools/battleplay, checked by hand).
TEST_F(Play, ShortTraceMatchesItsGoldenFile) {
  ASSERT_TRUE(Start("short.json"));
  ASSERT_TRUE(RunToEnd());
  std::ifstream in(testsupport::BattleDataFolder() + "/short.trace");
  // A golden file that cannot be opened fails here, before it could pass for an empty list.
  ASSERT_TRUE(in);
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  // Colour tags are stripped from the recorded lines only, so the golden file has to be stored
  // without them.
  const std::regex tags("<[^>]*>");
  std::vector<std::string> lines;
  for (const auto& l : trace->lines()) lines.push_back(std::regex_replace(l, tags, ""));
  EXPECT_EQ(lines, golden);
}

TEST_F(Play, OneSeedGivesOneTrace) {
  ASSERT_TRUE(Start("short.json"));
  ASSERT_TRUE(RunToEnd());
  // This has to be a copy, because the second Start replaces the trace it was read from.
  const auto first = trace->lines();
  // A new client for the second run means that no state of the first one can influence it.
  SetUp();
  ASSERT_TRUE(Start("short.json"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(trace->lines(), first);
}

TEST_F(Play, SkipEndsAfterTheOrderAndReplayPlaysTheCleanRunAgain) {
  ASSERT_TRUE(Start("short.json"));
  // Read before any frame runs, since the battle brings this total down to 0 and the replay has to
  // restore it.
  const int64_t startLife = bs->Report()->LivingTotal(2);
  ASSERT_TRUE(RunToEnd());
  const auto clean = trace->lines();
  EXPECT_EQ(bs->Report()->LivingTotal(2), 0);

  trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
  bs->OnOKReplayBattle();
  EXPECT_EQ(bs->Report()->LivingTotal(2), startLife);  // every fighter back at its start life
  // Eight seconds is well inside the battle, whose end tip comes after more than 20, so the skip
  // really cuts it short.
  tc->Advance(8);
  const std::size_t entries = trace->Count("Battle_Total_Blood");
  bs->SkipBattle();
  // Two frames are enough for the end to arrive after a skip; the ten seconds further down then
  // show that it comes once and that nothing plays on behind it.
  tc->Frame();
  tc->Frame();
  EXPECT_EQ(trace->Count("Battle_End_Tip"), 1u);
  tc->Advance(10);
  EXPECT_EQ(trace->Count("Battle_Total_Blood"), entries);  // no later entry applied
  EXPECT_EQ(trace->Count("Battle_End_Tip"), 1u);

  trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
  bs->OnOKReplayBattle();
  ASSERT_TRUE(RunToEnd());
  // The skipped run in between must leave no mark: the next replay gives the same lines as the
  // first, unskipped run.
  EXPECT_EQ(trace->lines(), clean);
  // The battle has ended three times by now, but collecting belongs to leaving, and nobody left.
  EXPECT_EQ(collected, 0);
}

TEST_F(Play, LeavingCollectsTheAwardsOnceUnlessAConnectionCame) {
  for (bool reconnect : {false, true}) {
    // Each pass needs its own client, so that neither the award count nor the broadcast connection
    // carries over into the next.
    SetUp();
    auto reply = ArenaReply(*tc);
    ASSERT_TRUE(reply);
    ASSERT_TRUE(bs->RequestBattle(*reply, BattleType::ArenaBattle));
    tc->Advance(5);
    if (reconnect) tc->host->hub.Broadcast(client::NetworkConnect{});
    // The raised scale proves that the battle is still playing, so the exit below interrupts it
    // and must put the clock back itself.
    EXPECT_EQ(tc->host->time.timeScale, 1.5);
    bs->OnOKExitBattle();
    EXPECT_EQ(tc->host->time.timeScale, 1);
    EXPECT_EQ(collected, reconnect ? 0 : 1);
    if (!reconnect) {
      ASSERT_EQ(awards.size(), 2u);
      EXPECT_EQ(awards[1].count, 1200);
    }
    // Attached only after the exit, so any line it holds within the next ten seconds comes from
    // something that outlived the battle.
    testsupport::BattleTrace after(*tc->host);
    tc->Advance(10);
    EXPECT_TRUE(after.lines().empty());
    EXPECT_EQ(collected, reconnect ? 0 : 1);
    EXPECT_EQ(tc->host->coroutines.Running(), 0u);
  }
}

TEST_F(Play, InterruptedAtAnyFrameLeavesNothingBehind) {
  // One client serves every run: the stage is loaded again after each unload.
  auto reply = ArenaReply(*tc);
  ASSERT_TRUE(reply);
  int runs = 0;
  // From n = 0, which leaves before any frame, up to 675, in 136 runs that stop the battle at
  // different stages.
  for (int n = 0; n < 680; n += 5) {
    ASSERT_TRUE(bs->RequestBattle(*reply, BattleType::ArenaBattle));
    ++runs;
    for (int i = 0; i < n; ++i) tc->Frame();
    bs->OnOKExitBattle();
    // Ten seconds in long frames give a leftover wait time to fire before the checks look for it.
    for (int i = 0; i < 20; ++i) tc->Frame(0.5);
    // The client is not renewed between runs, so the count grows by one per run; a missed or
    // doubled collection shows at the n where it happened.
    EXPECT_EQ(collected, runs) << n;
    EXPECT_EQ(tc->host->time.timeScale, 1) << n;
    EXPECT_EQ(tc->host->coroutines.Running(), 0u) << n;
    EXPECT_EQ(tc->host->log.Count(host::LogLevel::Error), 0u) << n;
  }
}

TEST_F(Play, AMissingOrDoubledHitEventStillEndsTheBattle) {
  for (auto how : {testsupport::HitEvents::Drop, testsupport::HitEvents::Double}) {
    SetUp();
    ASSERT_TRUE(Start("short.json"));
    testsupport::OverrideHitEvents(*bs, how);
    // The longer limit leaves room for waits that run on because the hit they expect never
    // arrives.
    ASSERT_TRUE(RunToEnd(90));
    // The same 11 as in an undisturbed run: a dropped hit loses no entry and a doubled one applies
    // none twice.
    EXPECT_EQ(trace->Count("Battle_Total_Blood"), 11u);
    // Compared with a bool so that both directions are checked: the error must be logged for Drop
    // and must be absent for Double.
    EXPECT_EQ(tc->Logged(host::LogLevel::Error, "RunningBattle error, no hit came"),
              how == testsupport::HitEvents::Drop);
  }
}

TEST_F(Play, LongBattleEndsWithTheRecordsOfItsWalk) {
  auto reply = testsupport::LoadBattleReply("long.json", tc->Get<client::Parser>(), tc->host->log);
  ASSERT_TRUE(reply);
  client::ParserBattleRows rows(tc->Get<client::Parser>());
  auto walked = client::BattleRecord::New(*reply, rows, tc->host->log);
  ASSERT_TRUE(walked);
  // Walking applies the battle to this record without showing it, which gives the final state that
  // the played battle is measured against below.
  auto walk = testsupport::WalkReport(*walked, tc->Get<client::Parser>(), tc->host->log);
  ASSERT_TRUE(Start("long.json"));
  ASSERT_TRUE(RunToEnd(2000, 0.25));  // long frames: the waits count scaled time alike
  for (int side = 1; side <= 2; ++side)
    for (int i = 0; i < 6; ++i) {
      const auto& a = *bs->Report()->Unit(side, i);
      const auto& b = *walked->Unit(side, i);
      EXPECT_EQ(a.life, b.life) << side << " " << i;
      // A fallen unit's id becomes zero, so comparing ids also checks that both runs lost the same
      // units.
      EXPECT_EQ(a.id, b.id) << side << " " << i;
    }
  EXPECT_EQ(trace->Count("Battle_Report"), walk.lines.size());
}

// After action 6 of short.json, 50010 (right slot 2) kills left slot 3, then strikes it and left slot 2
// with a skill whose bullets fly and whose hit plays on each struck figure.
TEST_F(Play, AStruckEntryOnAFallenUnitGetsNoBulletNoHitAndOneLine) {
  auto reply = testsupport::LoadBattleReply("short.json", tc->Get<client::Parser>(), tc->host->log);
  ASSERT_TRUE(reply);
  // The battle data is JSON held as text inside the reply, so it is parsed, changed and written
  // back as text.
  auto data = host::ParseJson((*reply)["data"].get<std::string>()).value();
  auto& actions = data["actions"];
  const host::Json kill = host::ParseJson(R"({"side":2,"index":1,"round":2,"anger":0,"attackMode":1,
      "skillMode":0,"effs":[{"side":1,"index":2,"eff":1005,"val":-5800,"crit":false}]})")
                              .value();
  const host::Json strike = host::ParseJson(R"({"side":2,"index":1,"round":2,"anger":0,"attackMode":2,
      "skillMode":0,"effs":[{"side":1,"index":2,"eff":1005,"val":-100,"crit":false},
                            {"side":1,"index":1,"eff":1005,"val":-100,"crit":false}]})")
                                .value();
  // Inserted behind the first six actions, these become actions 7 and 8. The counter therefore
  // reads 8 during the strike, which is what the loop below waits for.
  actions.insert(actions.begin() + 6, {kill, strike});
  (*reply)["data"] = host::DumpJson(data);
  trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
  ASSERT_TRUE(bs->RequestBattle(*reply, BattleType::ArenaBattle, {}, 1));

  auto hitOn = [&](int slot) {
    const BattleScene::Figure* f = bs->HeroFigure(1, slot);
    return f && f->tr && f->tr->FindChild("eff_hit_2") != nullptr;
  };
  // -1 marks that the counts were not taken yet; the first frame of action 8 fills them in as the
  // baseline.
  int fallenPoses = -1, livingPoses = -1;
  std::size_t bullets = 0;
  for (int i = 0; i < 3000 && bs->actionCounter() <= 8 && !trace->Count("Battle_End_Tip"); ++i) {
    tc->Frame();
    if (bs->actionCounter() != 8) continue;
    // Figures are addressed by slot from 1 and report units by index from 0, so slot 3 here is the
    // unit with index 2 in the entries above.
    const BattleScene::Figure* fallen = bs->HeroFigure(1, 3);
    const BattleScene::Figure* living = bs->HeroFigure(1, 2);
    ASSERT_TRUE(fallen && fallen->m && living && living->m);
    if (fallenPoses < 0) {
      ASSERT_FALSE(bs->Report()->Unit(1, 2)->id);  // fallen by the action before
      EXPECT_TRUE(fallen->tr->activeSelf());       // yet its figure is only faded
      fallenPoses = fallen->m->plays();
      livingPoses = living->m->plays();
    }
    std::size_t flying = 0;
    for (const auto& c : bs->Node("right")->children()) flying += c->name == "eff_bullet_2";
    // Bullets come and go, so the highest number seen in one frame is kept. Two entries are
    // struck, and a peak of 1 means the fallen unit drew none.
    bullets = std::max(bullets, flying);
    EXPECT_FALSE(hitOn(3));
  }
  // Proves that the loop ended because the strike was over, and not through the frame limit or an
  // early end.
  ASSERT_GT(bs->actionCounter(), 8);
  EXPECT_EQ(bullets, 1u);
  EXPECT_TRUE(hitOn(2));
  EXPECT_FALSE(hitOn(3));
  EXPECT_EQ(bs->HeroFigure(1, 3)->m->plays(), fallenPoses);
  EXPECT_GT(bs->HeroFigure(1, 2)->m->plays(), livingPoses);
  EXPECT_EQ(tc->host->log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "error,受攻擊者已經陣亡,actionIndex:8,side:1,index:2"));
}

TEST_F(Play, IdleBattleSlidesInPlaysAndHandsTheStageBack) {
  std::vector<int64_t> walkers;
  host::Lifetime life;
  // Listening has to start before EnterFromScene, because the heroes are expected right after that
  // call without a frame in between.
  tc->host->hub.Listen<client::InitSceneHerosEvent>(
      life, [&](const client::InitSceneHerosEvent& e) { walkers.assign(e.heroes.begin(), e.heroes.end()); });
  // The idle stage screen gives the stage up, so the test holds it alone.
  tc->Get<client::ScenePanel>().ClosePanel();
  bs->EnterFromScene();
  ASSERT_TRUE(bs->active());
  ASSERT_EQ(walkers.size(), 6u);
  // An id of 0 stands for an empty place, so only the other ids should have a figure in the scene.
  const auto placed = static_cast<std::size_t>(
      std::count_if(walkers.begin(), walkers.end(), [](int64_t id) { return id != 0; }));
  EXPECT_GT(placed, 0u);
  EXPECT_EQ(bs->Node("scenetr")->childCount(), placed);
  auto reply = testsupport::LoadBattleReply("short.json", tc->Get<client::Parser>(), tc->host->log);
  ASSERT_TRUE(reply);
  auto data = host::ParseJson((*reply)["data"].get<std::string>()).value();
  data["relics"] = host::ParseJson("[-42010, 0]").value();
  (*reply)["data"] = host::DumpJson(data);
  int ended = 0;
  trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
  ASSERT_TRUE(bs->RequestBattle(*reply, BattleType::SceneBattle, [&] { ++ended; }));
  EXPECT_EQ(bs->Node("right")->localPosition.x, 0.5);
  // The two steps, to 3.9 and then 4.1 seconds, bracket the moment the battle starts: nothing
  // before the slide-in is done, exactly one start after it.
  tc->Advance(3.9);
  EXPECT_EQ(trace->Count("Battle_Init"), 0u);
  tc->Advance(0.2);
  EXPECT_EQ(trace->Count("Battle_Init"), 1u);
  // Neither the negative nor the zero relic entry may put anything on the stage.
  EXPECT_EQ(bs->Node("leftbottom")->childCount(), 0u);
  EXPECT_EQ(bs->Node("leftup")->childCount(), 0u);
  for (int i = 0; i < 3000 && !trace->Count("Scene_Battle_End"); ++i) tc->Frame();
  EXPECT_EQ(trace->Count("Scene_Battle_End"), 1u);
  // An idle battle reports its end through its own event, so the tip that leads to a result page
  // must not appear.
  EXPECT_EQ(trace->Count("Battle_End_Tip"), 0u);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(bs->Node("scenetr")->activeSelf());
  bs->ExitFromScene();
  // Giving the stage back this way collects nothing, unlike OnOKExitBattle.
  EXPECT_EQ(collected, 0);
  EXPECT_FALSE(bs->active());
}

}  // namespace
