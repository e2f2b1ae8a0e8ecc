// The mid-game account left on the idle stage screen for hours of simulated time, as a player who keeps
// the game open: an idle push every 30 seconds (three of four with a battle) and, every ten minutes, a
// tab to the home menu and back. What the client holds is counted right after an idle battle's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Lifetime.h"
#include "support/TestClient.h"

namespace testsupport {

struct SoakCounts {
  std::size_t nodes = 0, timers = 0, listeners = 0, coroutines = 0, tweens = 0, floats = 0;
  std::size_t heap = 0;  // bytes in use (mallinfo2)
  double at = 0;         // simulated seconds since the soak started
};

class IdleSoak {
public:
  IdleSoak();

  // Frames of 1/30 s until `seconds` of simulated time have passed since the start.
  void RunUntil(double seconds);
  // Frames until the next "Scene_Battle_End" while the screen shows (at most ten minutes), then counts.
  SoakCounts SampleAtNextBattleEnd();
  SoakCounts Count();

  double simulated() const { return elapsed_; }
  std::size_t pushes() const { return pushes_; }
  std::size_t unloads() const { return unloads_; }
  TestClient& client() { return *tc_; }

private:
  void Step();

  std::unique_ptr<TestClient> tc_;
  std::string reports_[4];
  host::Lifetime life_;
  double elapsed_ = 0, nextPush_ = 30, nextTab_ = 600;
  std::size_t pushes_ = 0, unloads_ = 0, battleEnds_ = 0;
  bool away_ = false;  // the home menu shows
};

}  // namespace testsupport
