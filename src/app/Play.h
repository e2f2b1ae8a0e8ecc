// The cardclient's drivers: play scripts (the test driver's verbs as lines of a text file), the log line
// of each screen as it opens, and the player-state snapshot written when the client stops.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {
class Host;
}
namespace client {
class Client;
}

namespace app {

// One line per screen as it opens, and again whenever what it shows changes (a page replaced by another):
// "screen Login: 登錄 | 註冊賬號 | ..." (its visible texts in tree order).
class ScreenWatch {
public:
  explicit ScreenWatch(host::Host& host) : host_(host) {}
  void Check();
  // The line a panel shows now; empty when it is not shown.
  std::string Line(const std::string& panel) const;

private:
  host::Host& host_;
  std::map<std::string, std::string> shown_;  // panel -> its last line
};

// One step of a play script, as read from its file.
struct PlayStep {
  int line = 0;
  std::string text;  // the line as written, for the failure message
  std::string verb;
  std::vector<std::string> args;
  // Each setting's value that `${key}` put into the arguments, with its `${key}`: a failure line shows
  // the key, never the value.
  std::vector<std::pair<std::string, std::string>> expanded;
};

// Reads a script: one verb per line, "#" starts a comment line, `${key}` takes a setting's value (an
// unknown key is an error). False with `error` naming the line when a line cannot be read, and when
// the script is not a regular file, is larger than 1 MiB or holds a line longer than 4096 bytes.
bool ReadPlay(const std::string& path,
              const std::function<std::optional<std::string>(const std::string&)>& setting,
              std::vector<PlayStep>& steps, std::string& error);

// Runs the steps, calling `frame` for every frame that passes (it paces and advances the host by the
// seconds it is given, and gives false once the run must end: its time is up or the boot stopped).
// False with `error` ("line N: ... failed: why") at the first step that fails or that the run's end
// cut short.
bool RunPlay(host::Host& host, const std::vector<PlayStep>& steps, const std::function<bool(double)>& frame,
             std::string& error);

// The player state as JSON: the lord, the bag's counts, every hero (battle positions, assists, bag) with
// its final attributes and power, and the line-up's total power.
std::string Snapshot(client::Client& client);

}  // namespace app
