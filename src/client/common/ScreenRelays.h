// What the push handlers hand on to screens, and the battle state they ask about. The core reaches those
// screens only through this.
#pragma once

#include <string>
#include <vector>

#include "client/protocols/Pushes.h"
#include "host/core/JsonFwd.h"

namespace client {

class ScreenRelays {
public:
  virtual ~ScreenRelays() = default;
  // The idle stage screen: its automatic battle and the world chat lines.
  virtual void OnListenBattle(const host::Json& battle) = 0;
  virtual void FillChatData(const protocol::NotifyMessage& chat) = 0;
  // The overlay's marquee.
  virtual void ShowFloatNotify(const std::vector<std::string>& texts) = 0;
  // The battle player is playing a battle.
  virtual bool IsInBattle() const = 0;
};

}  // namespace client
