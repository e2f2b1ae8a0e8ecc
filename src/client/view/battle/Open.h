// What other screens open and ask of the battle screens: the battle player and the stage it plays on.
// Each entry is the screen's own operation, named `<Screen><Operation>`.
#pragma once

#include <functional>
#include <optional>

#include "client/common/define.h"
#include "host/core/JsonFwd.h"

namespace client {

class Client;

// Opens the player on a mode's fight reply; false (after its toast) when the reply holds no battle.
bool PlayerPanelCreate(Client& c, host::Json reply, BattleType type, std::function<void()> onExit = {},
                       std::optional<int> background = {});
bool PlayerPanelIsInBattle(Client& c);
// PlayerPanelCreate as the opener a mode's fight launcher is handed (FightLauncher.h's BattleOpener).
std::function<bool(host::Json reply, BattleType type, std::function<void()> onExit,
                   std::optional<int> background)>
PlayerPanelOpener(Client& c);

// The idle stage screen's battle stage: entered and left with the screen, its background, its battles.
void BattleSceneEnterFromScene(Client& c);
void BattleSceneExitFromScene(Client& c);
void BattleSceneSetBackground(Client& c, int n);
bool BattleSceneRequestBattle(Client& c, const host::Json& reply, BattleType type,
                              std::function<void()> onEnd = {}, std::optional<int> background = {});

}  // namespace client
