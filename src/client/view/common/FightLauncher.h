// A mode's fight reply on its way to the battle player: the re-read of a changed target list, the
// battle's names and the mode's extra fields, the mode's events, then the player with the mode's battle
// type, exit callback and background; or, for a fight without playback, the mode's own step.
//
// Usage (the battle player's opener is handed in; view/common names no feature):
//
//   FightLauncher launcher_{client, [this](host::Json r, BattleType t, std::function<void()> exit,
//                                          std::optional<int> bg) {
//     return PlayerPanelCreate(client, std::move(r), t, std::move(exit), bg);   // view/battle/Open.h
//   }};
//   ...in the fight reply:
//   launcher_.Launch(reply.body, {.type = BattleType::ArenaBattle,
//                                 .names = BattleNames{ownName, peerName, ownName, peerName},
//                                 .extras = {{"rankBefore", ownRank}},
//                                 .reread = [this] { RequestState(); },   // ModeScreen's
//                                 .fought = [this](const host::Json& r) { /* progress events */ },
//                                 .onExit = [] {}});
//
// Steps, in order: a numeric `win` of -1 runs `reread` and nothing else (the server's target list had
// changed; nothing was fought); a `win` that is present and not a number is refused with an error line.
// A reply with no battle (`data` absent, null or "") goes to `withoutPlayback` when the mode has one.
// Otherwise the extras are set on the reply, `data` is named by AddNamesToBattleData when `names` is
// given, `fought` runs, and the battle player opens; a battle it cannot play is refused there with its
// toast "戰斗服務器維護中！" and the exit callback never runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/define.h"
#include "host/core/JsonFwd.h"

namespace client {

class Client;

// The four names AddNamesToBattleData gives a battle: the sides and their lords.
struct BattleNames {
  std::string left, right;
  std::optional<std::string> leftLord, rightLord;
};

// The battle player's opener (PlayerPanelCreate): reply, battle type, exit callback, background 1 to 5.
using BattleOpener = std::function<bool(host::Json reply, BattleType type, std::function<void()> onExit,
                                        std::optional<int> background)>;

struct FightPlan {
  BattleType type = BattleType::NormalBattle;
  std::optional<BattleNames> names;                     // none: the battle plays as it came
  std::vector<std::pair<std::string, int64_t>> extras;  // fields the mode adds to the reply (rankBefore)
  std::function<void()> reread;                         // `win` -1
  std::function<void(const host::Json& reply)> fought;  // the fight took place: before the player opens
  // A reply without a battle applied at once (awards shown floating); none: the player refuses it.
  std::function<void(const host::Json& reply)> withoutPlayback;
  std::function<void()> onExit;
  std::optional<int> background;  // none: the player picks one
};

enum class FightOutcome {
  Reread,           // `win` -1
  Opened,           // the battle player plays it
  Refused,          // the battle player refused it (its toast)
  WithoutPlayback,  // the mode's own step ran
  Unreadable,       // `win` not a number: an error line, nothing else
};

class FightLauncher {
public:
  FightLauncher(Client& c, BattleOpener open) : client_(c), open_(std::move(open)) {}

  FightOutcome Launch(host::Json reply, const FightPlan& plan);

private:
  Client& client_;
  BattleOpener open_;
};

}  // namespace client
