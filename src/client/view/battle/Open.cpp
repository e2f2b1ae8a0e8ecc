// The battle screens' entries for other screens.
#include "client/view/battle/Open.h"

#include <utility>

#include "client/Client.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "host/core/Json.h"

namespace client {

// Passes other screens' calls on to the battle player and the battle stage, each looked up on the
// client by its type at the moment of the call, so that callers need neither class's header.
bool PlayerPanelCreate(Client& c, host::Json reply, BattleType type, std::function<void()> onExit,
                       std::optional<int> background) {
  return c.Get<PlayerPanel>().Create(std::move(reply), type, std::move(onExit), background);
}
bool PlayerPanelIsInBattle(Client& c) { return c.Get<PlayerPanel>().IsInBattle(); }
// The returned function holds a reference to the client, not a copy, so it must not be called once
// the client is gone. The player is looked up when the function runs, not when it is made.
std::function<bool(host::Json reply, BattleType type, std::function<void()> onExit,
                   std::optional<int> background)>
PlayerPanelOpener(Client& c) {
  return [&c](host::Json reply, BattleType type, std::function<void()> exit, std::optional<int> bg) {
    return PlayerPanelCreate(c, std::move(reply), type, std::move(exit), bg);
  };
}

void BattleSceneEnterFromScene(Client& c) { c.Get<BattleScene>().EnterFromScene(); }
void BattleSceneExitFromScene(Client& c) { c.Get<BattleScene>().ExitFromScene(); }
void BattleSceneSetBackground(Client& c, int n) { c.Get<BattleScene>().SetBackground(n); }
bool BattleSceneRequestBattle(Client& c, const host::Json& reply, BattleType type,
                              std::function<void()> onEnd, std::optional<int> background) {
  return c.Get<BattleScene>().RequestBattle(reply, type, std::move(onEnd), background);
}

}  // namespace client
