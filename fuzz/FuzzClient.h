// What the fuzz targets that drive a whole client share: the run's one booted client, set up once before
// the first input, the two ways of putting an account in it, the line-up screen shown on a hero, and the
// steps of an input that holds several replies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/heroes/FormationPanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace fuzzclient {

// The run's one client, booted in its own temp folder; `setup` runs on it once, before the first input.
// Each call site is its own client (its lambda its own type).
template <class Setup>
harness::BootedClient& Booted(const char* folder, Setup setup) {
  static harness::BootedClient world(folder);
  static const bool ready = (setup(world), true);
  (void)ready;
  return world;
}

inline harness::BootedClient& Booted(const char* folder) {
  return Booted(folder, [](harness::BootedClient&) {});
}

// The same on a network of the target's own type, which `net` points at for the run.
template <class Net, class Setup>
harness::BootedClient& BootedOn(const char* folder, Net*& net, Setup setup) {
  static harness::BootedClient world(folder, [&net] {
    auto own = std::make_unique<Net>();
    net = own.get();
    return own;
  }());
  static const bool ready = (setup(world), true);
  (void)ready;
  return world;
}

inline void Frames(harness::BootedClient& w, int n) {
  for (int i = 0; i < n; ++i) w.Frame();
}

// The account's state taken straight from its login reply, the connection up; no login reply goes through
// the client (for that, `BootedClient::LogIn`).
inline void Online(harness::BootedClient& w, const std::string& account) {
  w.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply(account));
  w.game->Get<client::Network>().OnSocket("50101", "");
}

// The line-up screen built and shown, on the hero at `select` of the strip.
inline client::FormationPanel& ShowLineup(harness::BootedClient& w, int64_t select) {
  auto& panel = w.game->Get<client::FormationPanel>();
  panel.Create();
  Frames(w, 10);
  panel.SetSelect(select);
  return panel;
}

// The input's next step up to '\n' (the whole rest when there is none), taken off the input.
inline std::string_view NextLine(std::string_view& in) {
  const auto end = in.find('\n');
  const std::string_view step = in.substr(0, end);
  in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
  return step;
}

// A fuzz input as steps, one a line: each step's first byte says what it is, the rest of the line is its
// text (a line with nothing on it is skipped).
template <class Step>
void ForEachStep(const uint8_t* data, std::size_t size, Step&& step) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  while (!in.empty()) {
    std::string_view line = NextLine(in);
    if (line.empty()) continue;
    const auto kind = static_cast<unsigned char>(line.front());
    line.remove_prefix(1);
    step(kind, line);
  }
}

}  // namespace fuzzclient
