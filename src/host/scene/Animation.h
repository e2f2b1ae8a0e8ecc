// The engine's moving parts of a battle stage: skeletal animators with timed clips, particle players and
// scalers, and the background mover. Animators tick from a list of the running ones, never by walking
// the scene.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Node.h"

namespace host {

class LogSink;
class AnimatorList;

// A clip is asset data: its length in seconds and its events (time, integer value), on scaled time.
struct AnimationEvent {
  double time = 0;
  int value = 0;
};
struct AnimationClip {
  double length = 0;
  std::vector<AnimationEvent> events;  // ascending by time
};

// A skeletal model's animator. Play runs a clip once (the end callback runs at its end) or looping (no
// end). Events reach the listener as the clip passes their time; speed scales the clip's time (0 holds
// the pose). A clip the asset does not declare plays with a warning line and never ends.
class SkeletalAnimator : public ComponentOf<SkeletalAnimator> {
public:
  static constexpr const char* kKind = "skeleton";
  SkeletalAnimator() = default;
  // A copy takes the asset data and the look, not what is playing, nor the listener.
  SkeletalAnimator(const SkeletalAnimator& o);

  std::map<std::string, AnimationClip, std::less<>> clips;
  bool flipX = false;  // mirrored
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  double speed = 1;
  double alpha = 1;  // set, or faded by HostTween::FadeTo
  std::function<void(SkeletalAnimator&, int)> listener;

  void Play(std::string_view clip, bool loop, std::function<void()> onEnd = {});
  void Stop();
  const std::string& clip() const { return clip_; }
  bool loop() const { return loop_; }
  bool playing() const { return playing_; }
  double clipTime() const { return time_; }
  // How many times a clip was started: tests read whether a pose was asked for.
  int plays() const { return plays_; }

  // A bone: the first node of that name below the model's child "root".
  Node* FindBone(std::string_view name) const;
  // A node by its path below the model's child "root" ("texiao01/Fx").
  Node* FindPath(std::string_view path) const;

  // Moves the clip on by `dt` scaled seconds (the animator list calls it).
  void Advance(double dt);

private:
  friend class AnimatorList;
  std::string clip_;
  const AnimationClip* current_ = nullptr;
  bool loop_ = false;
  bool playing_ = false;
  double time_ = 0;
  int plays_ = 0;
  std::function<void()> onEnd_;
  std::weak_ptr<void> list_;  // the running list it is on, if any
};

// A particle effect's player.
class ParticlePlayer : public ComponentOf<ParticlePlayer> {
public:
  static constexpr const char* kKind = "particle";
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  void Play() {
    playing_ = true;
    ++plays_;
  }
  void Stop() { playing_ = false; }
  bool playing() const { return playing_; }
  int plays() const { return plays_; }

private:
  bool playing_ = false;
  int plays_ = 0;
};

// Scales a particle effect with its node.
class ParticleScaler : public ComponentOf<ParticleScaler> {
public:
  static constexpr const char* kKind = "particleScaler";
  double scale = 1;
};

// The scrolling background: two layers, started with three values, stopped, and swapped for a pair.
class BackgroundMover : public ComponentOf<BackgroundMover> {
public:
  static constexpr const char* kKind = "backgroundMover";
  void Start(double a, double b, double c) {
    values = {a, b, c};
    running_ = true;
    ++starts_;
  }
  void Stop() { running_ = false; }
  // The pair shown from now on; the pair shown before is hidden.
  void Swap(Node& top, Node& bottom);
  bool running() const { return running_; }
  int starts() const { return starts_; }
  Node* top() const { return top_.get(); }
  Node* bottom() const { return bottom_.get(); }
  std::array<double, 3> values{};

private:
  bool running_ = false;
  int starts_ = 0;
  NodeRef top_, bottom_;
};

// The list of animators that are playing, held by the scene root: the frame ticks it.
class AnimatorList : public ComponentOf<AnimatorList> {
public:
  explicit AnimatorList(LogSink* log = nullptr);
  AnimatorList(const AnimatorList& o)
      : ComponentOf<AnimatorList>(o), log_(o.log_), state_(std::make_shared<State>()) {}
  // Advances every playing animator whose node is shown in the hierarchy.
  void Tick(double dt);
  std::size_t Running() const;
  LogSink* log() const { return log_; }
  // Adds an animator that started playing.
  void Add(SkeletalAnimator& a);
  // The list of the scene `node` belongs to; null for a node outside a scene.
  static AnimatorList* Of(const Node& node);

private:
  struct State {
    std::vector<Ref<SkeletalAnimator>> running;
  };
  LogSink* log_ = nullptr;
  std::shared_ptr<State> state_;
};

}  // namespace host
