// Skeletal clips on scaled time, the running list, the background mover.
#include "host/scene/Animation.h"

#include "host/core/Log.h"

#include <algorithm>

namespace host {

SkeletalAnimator::SkeletalAnimator(const SkeletalAnimator& o)
    : ComponentOf<SkeletalAnimator>(o),
      clips(o.clips),
      flipX(o.flipX),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      speed(o.speed),
      alpha(o.alpha) {}

void SkeletalAnimator::Play(std::string_view clip, bool loop, std::function<void()> onEnd) {
  clip_ = std::string(clip);
  auto it = clips.find(clip);
  current_ = it == clips.end() ? nullptr : &it->second;
  loop_ = loop;
  playing_ = true;
  time_ = 0;
  ++plays_;
  onEnd_ = std::move(onEnd);
  AnimatorList* list = AnimatorList::Of(node());
  if (!current_ && list && list->log())
    list->log()->LogWarning("SkeletalAnimator: " + node().Path() + " has no clip '" + clip_ +
                            "'; it never ends");
  if (list) list->Add(*this);
}

void SkeletalAnimator::Stop() {
  playing_ = false;
  onEnd_ = nullptr;
}

Node* SkeletalAnimator::FindBone(std::string_view name) const {
  Node* root = node().FindChild("root");
  if (!root) return nullptr;
  Node* found = nullptr;
  root->Visit([&](Node& n) {
    if (!found && n.name == name) found = &n;
  });
  return found;
}

Node* SkeletalAnimator::FindPath(std::string_view path) const {
  Node* root = node().FindChild("root");
  return root ? root->Find(path) : nullptr;
}

void SkeletalAnimator::Advance(double dt) {
  if (!playing_ || !current_ || dt <= 0 || speed <= 0) return;
  const Ref<SkeletalAnimator> self(node());
  const AnimationClip* clip = current_;
  const int startedAt = plays_;
  double from = time_;
  double to = time_ + dt * speed;
  // A listener may play another clip or destroy the model: stop at once when it did.
  auto still = [&] { return self.get() && plays_ == startedAt && playing_; };
  while (true) {
    const double end = clip->length > 0 ? std::min(to, clip->length) : to;
    for (const AnimationEvent& e : clip->events) {
      if (e.time > from && e.time <= end + 1e-9) {
        // Frame times are sums of fractions: an event a hair ahead counts as reached, and the clip's time
        // moves up to it so that it is not passed again.
        if (e.time > to) to = e.time;
        if (listener) {
          auto call = listener;
          call(*this, e.value);
        }
        if (!still()) return;
      }
    }
    if (clip->length <= 0 || to < clip->length - 1e-9) {
      time_ = to;
      return;
    }
    if (!loop_) {
      time_ = clip->length;
      playing_ = false;
      auto done = std::move(onEnd_);
      onEnd_ = nullptr;
      if (done) done();
      return;
    }
    from = 0;
    to -= clip->length;
    // An event at time 0 of a looping clip fires as the loop comes round.
    for (const AnimationEvent& e : clip->events)
      if (e.time <= 0 && listener) {
        auto call = listener;
        call(*this, e.value);
        if (!still()) return;
      }
  }
}

void BackgroundMover::Swap(Node& top, Node& bottom) {
  for (Node* old : {top_.get(), bottom_.get()})
    if (old && old != &top && old != &bottom) old->SetActive(false);
  top_ = NodeRef(top);
  bottom_ = NodeRef(bottom);
  top.SetActive(true);
  bottom.SetActive(true);
}

AnimatorList::AnimatorList(LogSink* log) : log_(log), state_(std::make_shared<State>()) {}

void AnimatorList::Add(SkeletalAnimator& a) {
  if (auto held = a.list_.lock(); held == state_) return;
  a.list_ = state_;
  state_->running.emplace_back(a.node());
}

AnimatorList* AnimatorList::Of(const Node& node) {
  const Node* n = &node;
  while (n->parent()) n = n->parent();
  return n->Get<AnimatorList>();
}

std::size_t AnimatorList::Running() const { return state_->running.size(); }

void AnimatorList::Tick(double dt) {
  auto state = state_;
  // Animators started during this tick move from the next one.
  const std::size_t count = state->running.size();
  for (std::size_t i = 0; i < count && i < state->running.size(); ++i) {
    SkeletalAnimator* a = state->running[i].get();
    if (!a || !a->playing() || !a->node().activeInHierarchy()) continue;
    a->Advance(dt);
  }
  std::erase_if(state->running, [&](const Ref<SkeletalAnimator>& r) {
    SkeletalAnimator* a = r.get();
    if (a && a->playing()) return false;
    if (a) a->list_.reset();
    return true;
  });
}

}  // namespace host
