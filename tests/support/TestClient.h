// A fresh client on the virtual host, played as a player would: frames, taps, texts, server messages.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/Client.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/services/SdkCall.h"
#include "support/FakeServer.h"

namespace testsupport {

struct TestOptions {
  double deviceEpoch = 1767225600.0;                          // 2026-01-01 00:00:00 UTC
  int utcOffset = 0;                                          // the device's zone, seconds east of UTC
  std::vector<std::pair<std::string, std::string>> settings;  // key=value over the shipped settings
  std::string shippedData;                                    // empty: the repository's data/
  // Files written into the data folder before the host starts (path relative to it, content).
  std::vector<std::pair<std::string, std::string>> dataFiles;
  // The real socket transport instead of the fake server (end-to-end tests against the local server).
  bool realNetwork = false;
};

class TestClient;

// A shipped table of data/configs with rows put in (or replaced), as a designer would add them: the
// entry of `TestOptions::dataFiles` that writes it.
std::pair<std::string, std::string> ShippedTableWith(const std::string& file, const host::Json& rows);

// The driver's actions on paths taken below one node (`tc.Under("AuxEx")`), as a player sees one panel.
class ScopedDriver {
public:
  ScopedDriver(TestClient& tc, std::string prefix) : tc_(tc), prefix_(std::move(prefix)) {}
  ::testing::AssertionResult Tap(std::string_view path) const;
  ::testing::AssertionResult Type(std::string_view path, std::string_view text) const;
  ::testing::AssertionResult Drag(std::string_view from, std::string_view to) const;
  ::testing::AssertionResult Press(std::string_view path) const;
  ::testing::AssertionResult Release(std::string_view path) const;
  std::string Text(std::string_view path) const;
  bool IsShown(std::string_view path) const;
  host::Node* Node(std::string_view path) const;
  ScopedDriver Under(std::string_view path) const { return {tc_, Path(path)}; }
  std::string Path(std::string_view path) const;

private:
  TestClient& tc_;
  std::string prefix_;
};

class TestClient {
public:
  explicit TestClient(TestOptions options = {});
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  // The host's start-up: modules are loaded by the constructor; this runs the entry points and the boot.
  void Launch();
  // Launch, then frames until the login screen is shown (at most two seconds).
  void Boot();

  // Real time passes in frames of 1/30 s (the last one shorter when needed).
  void Advance(double seconds);
  void Frame(double seconds = 1.0 / 30);
  // Frames, each after a short real pause, until `done` holds or `realSeconds` have passed (for what
  // arrives over a real socket). False on time-out.
  bool FrameUntil(const std::function<bool()>& done, double realSeconds = 10);

  // Playing: a failure, naming why, when the control is missing, inactive, takes no taps or is covered
  // (and by which blocking node).
  ::testing::AssertionResult Tap(std::string_view path);
  // A tap at a point in canvas coordinates (docs/layout.md), as a finger lands under a guide's mask.
  ::testing::AssertionResult TapAt(double x, double y);
  ::testing::AssertionResult Type(std::string_view path, std::string_view text);
  ::testing::AssertionResult Drag(std::string_view from, std::string_view to);
  // A finger held down on a control (the hold-to-repeat buttons): it lands as a tap does, and is refused
  // with the reason when the control is missing, inactive, takes no taps, is covered (naming the blocking
  // node) or binds no pointer down, or when it is held already.
  ::testing::AssertionResult Press(std::string_view path);
  // The held finger lifts: refused when the control is not held or no longer shown. A blocker that came
  // over the control while it was held does not stop the lift: the pointer-up goes to the control that
  // was pressed, or a held button would repeat for ever.
  ::testing::AssertionResult Release(std::string_view path);
  // On the mine map: a tap on a node, refused with the reason when no map is shown or a popup covers it;
  // and a drag of the map by (dx, dy) lasting `seconds`, the frames passing as the finger moves.
  ::testing::AssertionResult TapNode(int64_t id);
  ::testing::AssertionResult DragMap(double dx, double dy, double seconds);
  std::string Text(std::string_view path) const;
  bool IsShown(std::string_view path) const;
  // Paths relative to a node: `tc.Under("AuxEx").Tap("Mask/ReconnectBox/ReconnectBtn")`.
  ScopedDriver Under(std::string_view path) { return {*this, std::string(path)}; }
  // The text of the overlay's last toast (it stays on the board after the toast has shrunk away), and
  // whether a toast is on screen now (from the frame after it was asked for).
  std::string LastToast() const;
  bool ToastShown() const;

  template <class M>
  M& Get() {
    return client->Get<M>();
  }

  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  bool Logged(host::LogLevel level, std::string_view fragment) const {
    return host->log.Contains(level, fragment);
  }

  host::VirtualClock clock;
  FakeServer* server = nullptr;  // owned by the host; none with the real transport
  std::unique_ptr<host::Host> host;
  std::unique_ptr<client::Client> client;

private:
  std::filesystem::path dataFolder_;
  std::vector<host::NodeRef> held_;  // the controls pressed and not yet released
};

}  // namespace testsupport
