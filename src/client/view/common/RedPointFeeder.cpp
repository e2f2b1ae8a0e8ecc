// Red dot feeders and folds.
#include "client/view/common/RedPointFeeder.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Node.h"

namespace client {

RedPointFeeder::RedPointFeeder(host::Services& host, std::string key, Announce policy, RedPointSink sink,
                               std::function<bool()> compute)
    : host_(host),
      key_(std::move(key)),
      policy_(policy),
      sink_(std::move(sink)),
      compute_(std::move(compute)) {
  host_.dispatch.Add(
      [this] {
        // This runs as deliveries end, marked or not, so an unmarked feeder must drop out here;
        // several marks made before it cost one computation.
        if (marked_) Compute();
      },
      life_);
}

RedPointFeeder& RedPointFeeder::OnEmpty(std::string_view event) {
  host_.hub.ListenEmpty(event, life_, [this] { Mark(); });
  return *this;
}

RedPointFeeder& RedPointFeeder::Then(std::function<void(bool)> shown) {
  shown_ = std::move(shown);
  return *this;
}

void RedPointFeeder::Mark() {
  marked_ = true;
  host_.dispatch.Request();
}

void RedPointFeeder::Compute() {
  // Cleared before `compute_` and the callbacks run, so a mark made by one of them is kept for a
  // later pass.
  marked_ = false;
  ++computations_;
  const bool on = compute_ ? compute_() : false;
  // Before the first computation the dot counts as off: under OnChange a first `false` is not
  // sent, a first `true` is.
  const bool changed = on != last_.value_or(false);
  bool send = false;
  switch (policy_) {
    case Announce::OnChange:
      send = changed;
      break;
    case Announce::FirstAlways:
      // `announced_` turns true only after `last_` was set, so `*last_` is not read while it is
      // empty.
      send = !announced_ || on != *last_;
      break;
    case Announce::EveryCall:
      send = true;
      break;
  }
  // Stored before `shown_` and the sink run, so a `Last()` call from either reads the new value.
  last_ = on;
  if (shown_) shown_(on);
  if (!send) return;
  announced_ = true;
  Send(on);
}

void RedPointFeeder::Send(bool on) {
  switch (sink_.kind) {
    case RedPointSink::Kind::Trigger:
      host_.hub.Broadcast(RedPointTrigger{key_, on});
      break;
    case RedPointSink::Kind::SceneInit:
      host_.hub.Broadcast(InitSceneRedPoint{key_, on});
      break;
    case RedPointSink::Kind::Direct:
      if (sink_.direct) sink_.direct(key_, on);
      break;
  }
}

RedPointFold::RedPointFold(host::Services& host,
                           std::vector<std::pair<std::string_view, std::string_view>> keys, std::string key,
                           Announce policy, bool fromSceneInit, std::string reportAs)
    : host_(host),
      reportAs_(std::move(reportAs)),
      feeder_(host, std::move(key), policy, RedPointSink::Trigger(), [this] { return Any(); }) {
  // Entries keep views, not copies, of the key and path texts, so those texts must outlive the
  // fold.
  for (const auto& [name, dot] : keys) entries_.push_back({name, dot, false, {}});
  // The fold hears its keys from its module's load for the whole run.
  if (fromSceneInit)
    host_.hub.Listen<InitSceneRedPoint>(life_, [this](const InitSceneRedPoint& e) { Set(e.key, e.on); });
  else
    host_.hub.Listen<RedPointTrigger>(life_, [this](const RedPointTrigger& e) { Set(e.key, e.on); });
}

void RedPointFold::Set(std::string_view key, std::optional<bool> on) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  const bool report = !reportAs_.empty();
  // Keys of other dots end here, and so does the fold's own announced key when it listens to the
  // event it announces on, unless that key is in its list.
  if (it == entries_.end()) {
    if (report) host_.log.LogError(reportAs_ + " error,key isn't exist,key:" + host::LogText(key));
    return;
  }
  // An absent value is not taken as off: the flag, the dot and the fold stay as they were.
  if (!on) {
    if (report) host_.log.LogError(reportAs_ + " error,value is nil");
    return;
  }
  it->red = *on;
  if (host::Node* dot = it->go.get()) dot->SetActive(*on);
  // The key's own dot has changed already, but the fold waits for the end of the delivery. If one
  // key goes off and another on within it, `Any()` is still true and OnChange sends nothing.
  feeder_.Mark();
}

void RedPointFold::BindDot(std::string_view key, host::NodeRef dot) {
  for (Entry& e : entries_)
    if (e.key == key) {
      e.go = dot;
      if (host::Node* n = e.go.get()) n->SetActive(e.red);
    }
}

void RedPointFold::ShowDots() {
  for (const Entry& e : entries_)
    if (host::Node* n = e.go.get()) n->SetActive(e.red);
}

void RedPointFold::DropDots() {
  for (Entry& e : entries_) e.go.reset();
}

// An unknown key reads as off, with no error line.
bool RedPointFold::Red(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.key == key) return e.red;
  return false;
}

bool RedPointFold::Any() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.red; });
}

}  // namespace client
