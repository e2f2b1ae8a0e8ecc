// Tweens: eased interpolation on scaled or real frame time, killed by node, owner or id.
#include "host/services/HostTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/scene/Animation.h"
#include "host/scene/Widgets.h"

namespace host {

// Advances a list of heap-held tweens by frame time and writes eased values into nodes, sliders,
// pictures or setters. The starting methods fill in a Tween and hand it to Add, which gives it an
// id and the shared options; Tick waits out the delay, takes the start value, applies the curve
// and runs the closing callbacks. Killing only marks an entry dead, and the sweep at the end of
// Tick removes it, so positions hold while callbacks run. A tween started from a callback
// therefore first moves in the next Tick.
struct HostTween::Tween {
  enum class Kind { Scale, Move, Anchored, Slider, Number, Call, Alpha };
  Id id = 0;
  Kind kind = Kind::Call;
  NodeRef target;
  // Tells a tween that never had a node from one whose node has gone, as the reference resolves to
  // nothing in both cases.
  bool hasTarget = false;
  LifeToken owner;
  // Only an owned tween has its token checked in Tick.
  bool owned = false;
  // Elapsed time runs from creation and includes the delay.
  double delay = 0, duration = 0, elapsed = 0;
  int ease = 1;
  bool unscaled = false;
  bool started = false;
  bool dead = false;
  // One pair serves every kind: numbers, slider values and alpha use x alone, anchored positions x
  // and y.
  Vec3 from, to;
  std::function<void(double)> setter;
  std::function<void()> call;
  std::function<void()> onComplete;
};

HostTween::HostTween(LogSink& log, SceneTree& scene) : log_(log), scene_(scene) {}
HostTween::~HostTween() = default;

namespace {
// Four parabolas that meet at 1: at t = 2/2.75 the second arc gives 7.5625 * (0.5/2.75)^2 + 0.75 =
// 0.25 + 0.75. The last one also ends on 1 at t = 1.
double Bounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// A fade moves a model's opacity where the node has one, else its picture's.
double AlphaOf(const Node& node) {
  if (const auto* a = node.Get<SkeletalAnimator>()) return a->alpha;
  if (const auto* image = node.Get<Image>()) return image->color.a / 255.0;
  // A node with neither counts as fully opaque.
  return 1;
}
void SetAlpha(Node& node, double alpha) {
  if (auto* a = node.Get<SkeletalAnimator>()) {
    a->alpha = alpha;
  } else if (auto* image = node.Get<Image>()) {
    // The clamp guards the byte conversion: curve 26 dips to about -0.088 at half time, so a fade
    // from 1 to 0 passes 1.088 there. Rounding takes 0.5 to 128.
    image->color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  }
}
}  // namespace

double HostTween::Ease(int code, double t) {
  using std::numbers::pi;
  // The ends are pinned because some curves miss them: code 17 would give 2^-10, about 0.001, at t
  // = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr double s = 1.70158, s2 = s * 1.525;
  constexpr double period = 0.3;
  // Builds a two-sided curve from its first half, mirrored about the middle. For x * x, t = 0.25
  // gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  auto inOut = [t](auto in) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
  switch (code) {
    case 0:
      [[fallthrough]];
    case 6:
      return 1 - (1 - t) * (1 - t);
    case 2:
      return 1 - std::cos(t * pi / 2);
    case 3:
      return std::sin(t * pi / 2);
    case 4:
      return -(std::cos(pi * t) - 1) / 2;
    case 5:
      return t * t;
    case 7:
      return inOut([](double x) { return x * x; });
    case 8:
      return t * t * t;
    case 9:
      return 1 - std::pow(1 - t, 3);
    case 10:
      return inOut([](double x) { return x * x * x; });
    case 11:
      return std::pow(t, 4);
    case 12:
      return 1 - std::pow(1 - t, 4);
    case 13:
      return inOut([](double x) { return std::pow(x, 4); });
    case 14:
      return std::pow(t, 5);
    case 15:
      return 1 - std::pow(1 - t, 5);
    case 16:
      return inOut([](double x) { return std::pow(x, 5); });
    case 17:
      return std::pow(2, 10 * t - 10);
    case 18:
      return 1 - std::pow(2, -10 * t);
    case 19:
      return inOut([](double x) { return std::pow(2, 10 * x - 10); });
    case 20:
      return 1 - std::sqrt(1 - t * t);
    case 21:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case 22:
      return inOut([](double x) { return 1 - std::sqrt(1 - x * x); });
    case 23:
      // With period at 0.3 the last factor is 1; it matters only if that constant is changed.
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * pi / 3) * (0.3 / period));
    case 24:
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * pi / 3) * (0.3 / period)) + 1;
    case 25:
      return inOut([](double x) {
        return x <= 0 ? 0.0 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * (2 * pi / 3));
      });
    case 26:
      // Pulls back before moving forward: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about
      // -0.088.
      return t * t * ((s + 1) * t - s);
    case 27: {
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case 28:
      return inOut([](double x) { return x * x * ((s2 + 1) * x - s2); });
    case 29:
      // The bounce run backwards, so the small hops come first.
      return 1 - Bounce(1 - t);
    case 30:
      return Bounce(t);
    case 31:
      return inOut([](double x) { return 1 - Bounce(1 - x); });
    default:
      return t;  // 1 and every unknown code: constant speed
  }
}

// Does not set the delay: each starting method does that itself, because DelayedCall takes it from
// its own parameter.
HostTween::Id HostTween::Add(std::unique_ptr<Tween> t, Node* target, const TweenOptions& options) {
  t->id = nextId_++;
  if (target) {
    t->target = NodeRef(*target);
    t->hasTarget = true;
  }
  t->owned = options.owner != nullptr;
  if (options.owner) t->owner = options.owner->Token();
  t->ease = options.ease;
  t->unscaled = options.unscaled;
  t->onComplete = options.onComplete;
  // An unknown code is only warned about; the tween is still added.
  if (!KnownEase(options.ease))
    log_.LogWarning("HostTween: unknown ease code " + std::to_string(options.ease) +
                    "; it runs at constant speed");
  // Read before the move below empties the pointer.
  const Id id = t->id;
  tweens_.push_back(std::move(t));
  return id;
}

// No start value is taken here: Tick reads the node's scale once the delay is over. A zero
// duration jumps to the target in the first tick past the delay.
HostTween::Id HostTween::ScaleTo(Node& node, Vec3 target, double duration, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Scale;
  t->to = target;
  t->duration = duration;
  t->delay = options.delay;
  return Add(std::move(t), &node, options);
}

HostTween::Id HostTween::MoveTo(Node& node, Vec3 target, double duration, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Move;
  t->to = target;
  t->duration = duration;
  t->delay = options.delay;
  return Add(std::move(t), &node, options);
}

HostTween::Id HostTween::MoveAnchoredTo(Node& node, Vec2 target, double duration, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Anchored;
  // The third component is filler; Apply reads back only x and y.
  t->to = Vec3{target.x, target.y, 0};
  t->duration = duration;
  t->delay = options.delay;
  return Add(std::move(t), &node, options);
}

HostTween::Id HostTween::SliderTo(Node& sliderNode, double target, double duration, TweenOptions options) {
  // Refused with id 0 and nothing queued, so the completion callback does not run either.
  if (!sliderNode.Get<Slider>()) {
    log_.LogError("HostTween: SliderTo: " + sliderNode.Path() + " has no slider");
    return 0;
  }
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Slider;
  t->to = Vec3{target, 0, 0};
  t->duration = duration;
  t->delay = options.delay;
  return Add(std::move(t), &sliderNode, options);
}

HostTween::Id HostTween::FadeTo(Node& node, double alpha, double duration, TweenOptions options) {
  // The same two components that AlphaOf and SetAlpha look for, so an accepted fade has something
  // to act on when it is queued.
  if (!node.Get<SkeletalAnimator>() && !node.Get<Image>()) {
    log_.LogError("HostTween: FadeTo: " + node.Path() + " has neither a skeletal animator nor a picture");
    return 0;
  }
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Alpha;
  t->to = Vec3{alpha, 0, 0};
  t->duration = duration;
  t->delay = options.delay;
  return Add(std::move(t), &node, options);
}

HostTween::Id HostTween::Number(double from, double to, double duration, std::function<void(double)> setter,
                                TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Number;
  // The start is given by the caller, so Tick leaves it alone even when a linked node exists.
  t->from = Vec3{from, 0, 0};
  t->to = Vec3{to, 0, 0};
  t->duration = duration;
  t->delay = options.delay;
  t->setter = std::move(setter);
  // The link gives the number a node to live by: it ends with that node and can be killed through
  // it. Without a link only the owner, the id or KillAll can stop it early.
  return Add(std::move(t), options.link, options);
}

HostTween::Id HostTween::HoleTo(Node& maskOwner, Rect target, double duration, TweenOptions options) {
  if (!maskOwner.Get<CutoutMask>()) return 0;
  // Replaces any link the caller passed, so destroying or killing by the mask's node also ends
  // this tween.
  options.link = &maskOwner;
  // The hole starts from where it stands when the tween starts moving.
  auto start = std::make_shared<std::optional<Rect>>();
  return Number(
      0, 1, duration,
      [ref = NodeRef(maskOwner), target, start](double k) {
        // The node and its mask are looked up again on each step, so a mask removed midway makes
        // the step do nothing.
        Node* n = ref.get();
        CutoutMask* cut = n ? n->Get<CutoutMask>() : nullptr;
        if (!cut) return;
        if (!*start) *start = cut->hole();
        const Rect& a = **start;
        auto lerp = [k](double p, double q) { return p + (q - p) * k; };
        cut->SetHole(k >= 1 ? target
                            : Rect{lerp(a.x, target.x), lerp(a.y, target.y), lerp(a.width, target.width),
                                   lerp(a.height, target.height)});
      },
      options);
}

HostTween::Id HostTween::DelayedCall(double delay, std::function<void()> fn, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = Tween::Kind::Call;
  // The delay in the options is not used here. Both callbacks run when time is up, first this
  // function and then the options' onComplete.
  t->delay = delay;
  t->duration = 0;
  t->call = std::move(fn);
  return Add(std::move(t), options.link, options);
}

// From k = 1 on, the target itself is written, so the final value carries no rounding from the
// interpolation.
void HostTween::Apply(Tween& t, double k) {
  auto lerp = [k](double a, double b) { return a + (b - a) * k; };
  auto lerp3 = [&](const Vec3& a, const Vec3& b) {
    return Vec3{lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.z, b.z)};
  };
  Node* n = t.target.get();
  switch (t.kind) {
    case Tween::Kind::Scale:
      if (n) n->localScale = k >= 1 ? t.to : lerp3(t.from, t.to);
      break;
    case Tween::Kind::Move:
      if (n) n->localPosition = k >= 1 ? t.to : lerp3(t.from, t.to);
      break;
    case Tween::Kind::Anchored:
      if (n)
        n->anchoredPosition =
            k >= 1 ? Vec2{t.to.x, t.to.y} : Vec2{lerp(t.from.x, t.to.x), lerp(t.from.y, t.to.y)};
      break;
    case Tween::Kind::Slider:
      if (n)
        if (auto* s = n->Get<Slider>()) s->SetValue(k >= 1 ? t.to.x : lerp(t.from.x, t.to.x));
      break;
    case Tween::Kind::Number:
      if (t.setter) {
        auto setter = t.setter;
        setter(k >= 1 ? t.to.x : lerp(t.from.x, t.to.x));
      }
      break;
    case Tween::Kind::Alpha:
      if (n) SetAlpha(*n, k >= 1 ? t.to.x : lerp(t.from.x, t.to.x));
      break;
    case Tween::Kind::Call:
      break;
  }
}

void HostTween::Tick(double deltaTime, double unscaledDeltaTime) {
  // Fixed before the loop, so tweens added by callbacks are not visited with a frame time that
  // passed before they existed.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The reference stays good when a callback adds tweens: the vector may move its pointers, but
    // not the Tween they point to.
    Tween& t = *tweens_[i];
    if (t.dead) continue;
    // Checked before time is added, so a delayed call whose linked node or owner has gone does not
    // fire, and no completion runs.
    if ((t.hasTarget && !t.target.get()) || (t.owned && t.owner.expired())) {
      t.dead = true;  // its node or owner is gone: it stops without a word
      continue;
    }
    t.elapsed += t.unscaled ? unscaledDeltaTime : deltaTime;
    // Frame times are sums of fractions: a deadline within the tolerance is reached in this frame, as
    // it is for frame timers, or every phase would end one frame late.
    if (t.elapsed + kTimeEpsilon < t.delay) continue;
    // The start value is taken after the delay, so tweens can be chained: scale to 2 over 1 s,
    // then a second one queued with delay 1 starts from 2, as the earlier entry is applied first.
    if (!t.started) {
      t.started = true;
      if (Node* n = t.target.get()) {
        switch (t.kind) {
          case Tween::Kind::Scale:
            t.from = n->localScale;
            break;
          case Tween::Kind::Move:
            t.from = n->localPosition;
            break;
          case Tween::Kind::Anchored:
            t.from = Vec3{n->anchoredPosition.x, n->anchoredPosition.y, 0};
            break;
          case Tween::Kind::Slider:
            if (auto* s = n->Get<Slider>()) t.from = Vec3{s->value(), 0, 0};
            break;
          case Tween::Kind::Alpha:
            t.from = Vec3{AlphaOf(*n), 0, 0};
            break;
          default:
            break;
        }
      }
    }
    // May be slightly negative, because the tolerance lets the delay end early; the max below
    // keeps progress at 0. With delay 0.5, duration 1 and elapsed 1.0, run and progress are both
    // 0.5.
    const double run = t.elapsed - t.delay;
    const double p =
        t.duration > 0 && run + kTimeEpsilon < t.duration ? std::max(0.0, run / t.duration) : 1.0;
    Apply(*tweens_[i], p >= 1 ? 1.0 : Ease(t.ease, p));
    // The tween may have been killed by what its value change set off.
    Tween& after = *tweens_[i];
    // A tween killed from inside its own setter ends here without its completion callback.
    if (after.dead || p < 1) continue;
    // Marked before the callbacks, so they already see this tween as finished and may start a new
    // one on the same node.
    after.dead = true;
    // Both are taken out first, so the completion still runs even if the call kills every tween.
    auto call = std::move(after.call);
    auto done = std::move(after.onComplete);
    if (call) call();
    if (done) done();
  }
  // The one place where entries are removed; doing it inside the loop would shift the positions
  // still to be visited.
  std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

void HostTween::Kill(const Node& node) {
  for (auto& t : tweens_)
    if (t->hasTarget && t->target.node() == &node) t->dead = true;
}

void HostTween::Kill(Id id) {
  for (auto& t : tweens_)
    if (t->id == id) t->dead = true;
}

void HostTween::KillAll() {
  // Entries stay in the list until the next Tick sweeps them, which is why the queries below skip
  // dead ones.
  for (auto& t : tweens_) t->dead = true;
}

bool HostTween::IsTweening(const Node& node) const {
  // A tween still waiting out its delay counts as well.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->dead && t->hasTarget && t->target.node() == &node; });
}

bool HostTween::IsRunning(Id id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && t->id == id; });
}

std::size_t HostTween::Count() const {
  // Counts live entries, delayed ones included, so the result can be smaller than the list.
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace host
