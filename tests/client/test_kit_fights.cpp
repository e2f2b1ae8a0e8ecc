// A mode's fight reply on its way to the battle player: re-read, refused, played back without a
// battle, or named, extended and opened, with the mode's events before the player opens.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/view/battle/Open.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/common/FightLauncher.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using client::BattleType;
using client::FightOutcome;
using client::FightPlan;
using host::Json;

// The sample short battle as a server sends it: its `data` a text, not yet named.
Json ShortBattle() {
  // The starting point for the cases that edit the reply; `awards` and `rewards` become empty
  // arrays whatever the sample carries, so the outcome turns on `win` and `data` alone.
  Json reply = testsupport::RawBattleReply("short.json");
  reply["awards"] = Json::array();
  reply["rewards"] = Json::array();
  return reply;
}

TEST(FightLauncher, AReplyIsReReadRefusedAppliedAtOnceOrNamedAndOpened) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    // When false, the plan's callback stays unset. That alone separates the two outcomes for a
    // reply without `data`: applied at once with the callback, refused with a toast without it.
    bool withoutPlayback;  // the mode applies a reply without a battle itself
    FightOutcome outcome;
    // Filled by the plan's callbacks and by the opener below, so {"fought", "opened"} also proves
    // that the mode's events come before the player.
    std::vector<std::string> steps;  // what ran, in order
    const char* toast;
  };
  // `win` is judged before `data`: the first two cases keep the sample's battle intact, yet
  // neither "fought" nor "opened" runs. A missing `win` is no error and still opens. An `err`
  // inside `data` is refused even though the mode could apply a reply without a battle.
  const Case cases[] = {
      {"a changed target list",
       [](Json& r) { r["win"] = -1; },
       true,
       FightOutcome::Reread,
       {"reread"},
       nullptr},
      {"a win in text", [](Json& r) { r["win"] = "1"; }, true, FightOutcome::Unreadable, {}, nullptr},
      {"a won battle",
       [](Json& r) { r["win"] = 1; },
       false,
       FightOutcome::Opened,
       {"fought", "opened"},
       nullptr},
      {"a lost battle, no win field",
       [](Json& r) { r.erase("win"); },
       false,
       FightOutcome::Opened,
       {"fought", "opened"},
       nullptr},
      {"no battle, applied at once",
       [](Json& r) { r["data"] = ""; },
       true,
       FightOutcome::WithoutPlayback,
       {"without playback"},
       nullptr},
      {"no battle, null",
       [](Json& r) { r["data"] = nullptr; },
       true,
       FightOutcome::WithoutPlayback,
       {"without playback"},
       nullptr},
      {"no battle and no step of the mode's",
       [](Json& r) { r.erase("data"); },
       false,
       FightOutcome::Refused,
       {"fought"},
       "戰斗服務器維護中！"},
      {"the server's battle error",
       [](Json& r) { r["data"] = "{\"err\":\"戰斗發生錯誤\"}"; },
       true,
       FightOutcome::Refused,
       {"fought"},
       "戰斗服務器維護中！"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testsupport::TestClient tc;
    testsupport::LogInWith(tc);
    client::Client& c = *tc.client;
    std::vector<std::string> steps;
    std::optional<Json> handed;
    std::optional<BattleType> type;
    std::optional<int> background;
    int exits = 0;
    // The launcher opens the player through the function it is given. This one notes the
    // arguments, then forwards them to the real panel, so both the hand-over and the panel's own
    // state can be checked.
    client::FightLauncher launcher(
        c, [&](Json r, BattleType t, std::function<void()> exit, std::optional<int> bg) {
          // The copy has to be taken here, because `r` is moved into the panel a few lines down.
          handed = r;
          type = t;
          background = bg;
          const bool opened = client::PlayerPanelCreate(c, std::move(r), t, std::move(exit), bg);
          if (opened) steps.push_back("opened");
          return opened;
        });
    Json reply = ShortBattle();
    k.edit(reply);
    // The callbacks capture this iteration's locals by reference, so the plan must not be used
    // beyond the iteration.
    FightPlan plan{.type = BattleType::ArenaBattle,
                   .names = client::BattleNames{"青山", "蒼狼", "青山", "蒼狼"},
                   .extras = {{"rankBefore", 7}},
                   .reread = [&] { steps.push_back("reread"); },
                   .fought =
                       [&](const Json& r) {
                         steps.push_back("fought");
                         // A missing key reads as -1, so extras merged too late fail the
                         // comparison.
                         EXPECT_EQ(r.value("rankBefore", -1), 7) << "the extras are on before the events";
                       },
                   .onExit = [&] { ++exits; },
                   .background = 3};
    if (k.withoutPlayback) plan.withoutPlayback = [&](const Json&) { steps.push_back("without playback"); };
    // Login may log lines of its own; clearing here leaves only what Launch writes for the check
    // on the `win` error.
    tc.host->log.Clear();
    EXPECT_EQ(launcher.Launch(reply, plan), k.outcome);
    EXPECT_EQ(steps, k.steps);
    if (k.toast) {
      EXPECT_EQ(tc.LastToast(), k.toast);
    }
    // Compared as two booleans, so the check works both ways: the error must appear for the
    // unreadable reply and must be absent in the other cases.
    EXPECT_EQ(tc.Logged(host::LogLevel::Error, "win is not a number"), k.outcome == FightOutcome::Unreadable);
    EXPECT_EQ(c.Get<client::PlayerPanel>().IsInBattle(), k.outcome == FightOutcome::Opened);
    // The checks below dereference `handed`, which is empty unless the opener ran.
    if (k.outcome != FightOutcome::Opened) continue;
    // What the player was handed: the mode's type and background, the extras, the named battle.
    EXPECT_EQ(type, BattleType::ArenaBattle);
    EXPECT_EQ(background, 3);
    EXPECT_EQ(handed->value("rankBefore", -1), 7);
    // Naming leaves `data` a text, so it has to be parsed again before the names inside can be
    // read.
    const Json battle = host::ParseJson((*handed)["data"].get<std::string>()).value();
    EXPECT_EQ(battle["attacker"], "青山");
    EXPECT_EQ(battle["defenser"], "蒼狼");
    EXPECT_EQ(battle["left"][0]["name"], "青山") << "the left lord";
    EXPECT_EQ(exits, 0) << "the exit callback waits for the player to leave";
  }
}

}  // namespace
