// A red dot's feeder: one key, registered at its module's load with the events that make it look again
// (its triggers) and the function that says whether the dot is on, and the policy by which it announces
// the value to its sink. A trigger only marks the dot; it is computed once, from the state the whole
// message or tap left, when that delivery ends (host's DispatchEnd). It lives with its module, so a panel
// that is destroyed and built again keeps it. The fold of several keys into one (the home menu's "Main",
// the stage screen's "Scene") is a feeder too.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "host/Forward.h"
#include "host/Services.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"

namespace client {

// When a computed value is announced: only when it differs from the last one (the last one starts
// off), the first time always and then on a change, or at every computation.
enum class Announce { OnChange, FirstAlways, EveryCall };

// Where the value goes: "Red_Point_Trigger", "Init_Scene_Red_Point", or straight to one dot (the stage
// screen's `SetButtonActive`, handed in by the feature, since the kit names no screen).
struct RedPointSink {
  enum class Kind { Trigger, SceneInit, Direct } kind = Kind::Trigger;
  std::function<void(std::string_view key, bool on)> direct;

  static RedPointSink Trigger() { return {}; }
  static RedPointSink SceneInit() { return {Kind::SceneInit, {}}; }
  static RedPointSink Direct(std::function<void(std::string_view, bool)> fn) {
    return {Kind::Direct, std::move(fn)};
  }
};

class RedPointFeeder {
public:
  RedPointFeeder(host::Services& host, std::string key, Announce policy, RedPointSink sink,
                 std::function<bool()> compute);
  RedPointFeeder(const RedPointFeeder&) = delete;
  RedPointFeeder& operator=(const RedPointFeeder&) = delete;

  // A trigger: such an event (for which `when`, if given, holds) marks the dot; it is computed once the
  // delivery that raised it (a message, a tap, a frame) has ended, however many triggers it raised.
  template <class Event>
  RedPointFeeder& On(std::function<bool(const Event&)> when = {}) {
    host_.hub.Listen<Event>(life_, [this, when = std::move(when)](const Event& e) {
      if (!when || when(e)) Mark();
    });
    return *this;
  }
  // A trigger without a payload ("Init_Red_Point").
  RedPointFeeder& OnEmpty(std::string_view event);
  // After each computation, whether announced or not: the screen's own copy of the dot (a tab's).
  RedPointFeeder& Then(std::function<void(bool)> shown);
  // A trigger that is no event: the module's own reply changed what the dot reads. It only marks too.
  void Mark();

  const std::string& Key() const { return key_; }
  // The last computed value; none before the first.
  std::optional<bool> Last() const { return last_; }
  bool Marked() const { return marked_; }
  // How often the dot was computed.
  std::size_t Computations() const { return computations_; }

private:
  void Compute();
  void Send(bool on);

  host::Services& host_;
  std::string key_;
  Announce policy_;
  RedPointSink sink_;
  std::function<bool()> compute_;
  std::function<void(bool)> shown_;
  std::optional<bool> last_;
  bool announced_ = false;
  bool marked_ = false;
  std::size_t computations_ = 0;
  host::Lifetime life_;
};

// Several keys heard from one of the two dot events, each with its flag and, while the panel is built,
// its dot; the flags fold into one key that a feeder announces (on if any is on).
class RedPointFold {
public:
  struct Entry {
    std::string_view key;
    std::string_view dot;  // the dot's path under the panel that binds it
    bool red = false;
    host::NodeRef go;
  };

  // `key`: the folded key, announced on "Red_Point_Trigger" by `policy`. `fromSceneInit`: the keys come by
  // "Init_Scene_Red_Point", else by "Red_Point_Trigger". `reportAs` names the fold in the error lines of
  // an unknown key and an absent value; without it both pass quietly (other keys share the event).
  RedPointFold(host::Services& host, std::vector<std::pair<std::string_view, std::string_view>> keys,
               std::string key, Announce policy = Announce::OnChange, bool fromSceneInit = false,
               std::string reportAs = {});

  // A key's flag: its dot shows it and the fold is announced.
  void Set(std::string_view key, std::optional<bool> on);
  // The dot of a key, once its panel is built; it shows the flag at once.
  void BindDot(std::string_view key, host::NodeRef dot);
  // Every dot shows its flag.
  void ShowDots();
  // The panel went: the dots go, the flags stay.
  void DropDots();

  bool Red(std::string_view key) const;
  bool Any() const;
  const std::vector<Entry>& Entries() const { return entries_; }
  const RedPointFeeder& Feeder() const { return feeder_; }

private:
  host::Services& host_;
  std::string reportAs_;
  std::vector<Entry> entries_;
  RedPointFeeder feeder_;
  host::Lifetime life_;
};

}  // namespace client
