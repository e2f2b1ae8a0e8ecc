// The battle player screen. For now: whether a battle is being played, and the mark that a reconnect
// happened during it, so that the report's awards are left to the login reply.
#pragma once

#include "client/Module.h"

namespace client {

class PlayerPanel : public Module {
public:
  explicit PlayerPanel(Client& c);

  // True from `Create` until the battle player's panel is disabled.
  bool IsInBattle() const { return inBattle_; }
  // Opens the battle player on a battle. Not built yet: the playback itself; only the battle state is kept.
  void Create();
  // The battle player's panel was disabled: the battle is over.
  void OnDisable();
  // A connect happened while the battle played: the login reply already holds its awards.
  bool Reconnected() const { return reconnected_; }

private:
  bool inBattle_ = false;
  bool reconnected_ = false;
};

}  // namespace client
