// What the login handshake asks of the screens as it enters the game, and what the player state asks of
// the idle stage screen. The core reaches those screens only through these.
#pragma once

#include <cstdint>
#include <string>

#include "client/protocols/LoginCentre.h"

namespace client {

// The login screen's side of entering the game.
class GameEntry {
public:
  // The chosen server, once the player has chosen one; null before.
  virtual const protocol::centre::ServerEntry* ChosenServer() const = 0;
  // A server's name from the server list by its id, for the server tag of a role id.
  virtual std::string GetNameByServerId(int64_t id) const = 0;
  // The loading bar in place of the pages, at 0; then moved to a fraction.
  virtual void Any2Progress() = 0;
  virtual void SetProgress(double fraction) = 0;
  // Role creation for a role without a portrait, else the idle stage screen.
  virtual void OpenRoleselect() = 0;
  virtual void OpenScene() = 0;
  // Destroys the login screen's object; the module stays.
  virtual void DestroyLogin() = 0;

protected:
  ~GameEntry() = default;
};

// The idle stage screen's state, as the item facade and the push handlers read it.
class StageState {
public:
  // From the screen's first start after login until it is destroyed.
  virtual bool HasEnterScene() const = 0;
  // While the offline report shows.
  virtual bool IsOfflineAwardsShowing() const = 0;

protected:
  ~StageState() = default;
};

}  // namespace client
