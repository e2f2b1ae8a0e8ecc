/*
 * Turns battle events into text that tests can search, and alters attack clips so that hits go
 * missing or come twice. The recorder's constructor subscribes to the host's event hub; each
 * handler writes its event's fields as words and passes them to Add, which stamps the time since
 * construction. TimeOf and Count search the entries without their times, while Joined prints them
 * with times. Events sent before the recorder exists are not seen, so create it before the battle
 * opens. The clip override works on fighters already placed, so it has to come after that.
 */
#include "support/BattleTrace.h"

#include <cstdio>

#include "client/common/ScreenEvents.h"
#include "host/Host.h"

namespace testsupport {

namespace {

// Three significant digits keep expected texts short: 0.5 gives "0.5", 0.33333 gives "0.333". From
// 1000 up the form changes, and 1234.5 gives "1.23e+03".
std::string F(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", v);
  return buf;
}

std::string I(int64_t v) { return std::to_string(v); }

}  // namespace

// Each handler captures `this`, so the recorder must stay where it was built. The handlers are
// registered under `life_`, the last member, which is destroyed before the lists they write to.
BattleTrace::BattleTrace(host::Host& host) : host_(host), start_(host.time.unscaledTime) {
  using namespace client;
  auto& hub = host.hub;
  hub.Listen<BattleInitEvent>(life_, [this](const BattleInitEvent&) { Add(BattleInitEvent::Name, ""); });
  hub.Listen<BattleStartTipEvent>(life_, [this](const BattleStartTipEvent& e) {
    Add(BattleStartTipEvent::Name, e.shown ? "true" : "false");
  });
  hub.Listen<BattleRoundEvent>(
      life_, [this](const BattleRoundEvent& e) { Add(BattleRoundEvent::Name, I(e.round)); });
  // These events carry no data, so one handler serves all three. It captures the name by value,
  // since the loop variable is gone when the event arrives.
  for (std::string_view name : {kCloseRoleUI, kOpenRoleUI, kSceneBattleEnd})
    hub.ListenEmpty(name, life_, [this, name] { Add(name, ""); });
  hub.Listen<BattleSkillShowEvent>(life_, [this](const BattleSkillShowEvent& e) {
    Add(BattleSkillShowEvent::Name, I(e.side) + " " + I(e.banner));
  });
  hub.Listen<BattleSkillNameSetEvent>(life_, [this](const BattleSkillNameSetEvent& e) {
    Add(BattleSkillNameSetEvent::Name, I(e.side) + " " + e.name);
  });
  hub.Listen<BloodUIMoveEvent>(life_, [this](const BloodUIMoveEvent& e) {
    // The side comes last here and in the rollback below, while the hero events put side before
    // slot. Expected texts depend on this order.
    Add(BloodUIMoveEvent::Name, I(e.lane) + " " + F(e.seconds) + " " + I(e.slot) + " " + I(e.side));
  });
  hub.Listen<BloodUIRollbackEvent>(life_, [this](const BloodUIRollbackEvent& e) {
    Add(BloodUIRollbackEvent::Name, F(e.seconds) + " " + I(e.slot) + " " + I(e.side));
  });
  hub.Listen<BattleReportEvent>(
      life_, [this](const BattleReportEvent& e) { Add(BattleReportEvent::Name, I(e.side) + " " + e.text); });
  hub.Listen<BattleTotalBloodEvent>(life_, [this](const BattleTotalBloodEvent& e) {
    Add(BattleTotalBloodEvent::Name,
        I(e.left) + " " + I(e.right) + " " + F(e.leftShare) + " " + F(e.rightShare));
  });
  hub.Listen<BattleEndTipEvent>(life_, [this](const BattleEndTipEvent& e) {
    Add(BattleEndTipEvent::Name, I(static_cast<int>(e.type)));
  });
  hub.Listen<SetHeroAngerEvent>(life_, [this](const SetHeroAngerEvent& e) {
    Add(SetHeroAngerEvent::Name, I(e.side) + " " + I(e.slot) + " " + I(e.anger));
  });
  hub.Listen<BattleFloatTipEvent>(life_, [this](const BattleFloatTipEvent& e) {
    Add(BattleFloatTipEvent::Name, I(e.side) + " " + I(e.slot) + " " + e.style + " " + e.text);
  });
  hub.Listen<HeroBloodEvent>(life_, [this](const HeroBloodEvent& e) {
    Add(HeroBloodEvent::Name, I(e.side) + " " + I(e.slot) + " " + F(e.share));
  });
  hub.Listen<HeroDeadEvent>(
      life_, [this](const HeroDeadEvent& e) { Add(HeroDeadEvent::Name, I(e.side) + " " + I(e.slot)); });
  hub.Listen<HeroRebornEvent>(life_, [this](const HeroRebornEvent& e) {
    Add(HeroRebornEvent::Name, I(e.side) + " " + I(e.slot) + " " + F(e.share) + " " + I(e.anger));
  });
}

// `times_` and `events_` grow together, and TimeOf relies on an event and its time sharing an
// index.
void BattleTrace::Add(std::string_view event, const std::string& args) {
  const double t = host_.time.unscaledTime - start_;
  times_.push_back(t);
  std::string flat;  // one line per event: a line break inside a text shows as "\n"
  for (char c : args) flat += c == '\n' ? std::string("\\n") : std::string(1, c);
  events_.push_back(std::string(event) + (flat.empty() ? "" : " " + flat));
  char buf[32];
  // The time is padded to seven characters, so lines align: 12.5 becomes " 12.500 " before the
  // event.
  std::snprintf(buf, sizeof buf, "%7.3f ", t);
  lines_.push_back(buf + events_.back());
}

// Matches by prefix, so trailing arguments can be left out. A last number also matches longer
// ones: "1 1" finds "1 12" as well.
double BattleTrace::TimeOf(std::string_view event, std::string_view args) const {
  const std::string want = std::string(event) + (args.empty() ? "" : " " + std::string(args));
  for (std::size_t i = 0; i < events_.size(); ++i)
    if (events_[i].rfind(want, 0) == 0) return times_[i];
  return -1;
}

// Also by prefix: a name that begins another event's name counts both.
std::size_t BattleTrace::Count(std::string_view event) const {
  std::size_t n = 0;
  for (const auto& e : events_) n += e.rfind(std::string(event), 0) == 0;
  return n;
}

std::string BattleTrace::Joined() const {
  std::string out;
  for (const auto& l : lines_) out += l + "\n";
  return out;
}

}  // namespace testsupport

#include "client/view/battle/BattleScene.h"

namespace testsupport {

// Empty slots and figures without an "attack_1" clip are passed over. Each call edits the events
// as they stand, so a second Double turns two hits into four.
void OverrideHitEvents(client::BattleScene& scene, HitEvents how) {
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= 6; ++slot) {
      auto* f = scene.HeroFigure(side, slot);
      if (!f || !f->m) continue;
      auto it = f->m->clips.find("attack_1");
      if (it == f->m->clips.end()) continue;
      auto& events = it->second.events;
      std::vector<host::AnimationEvent> out;
      for (const auto& e : events) {
        if (e.value == 1 && how == HitEvents::Drop) continue;
        out.push_back(e);
        if (e.value == 1 && how == HitEvents::Double) {
          auto again = e;
          // The repeat comes 0.05 seconds later but no later than the clip's end: in a clip of
          // 1.0, a hit at 0.98 repeats at 1.0, not 1.03.
          again.time = std::min(e.time + 0.05, it->second.length);
          out.push_back(again);
        }
      }
      // Replaced only after the loop, because adding to the list while iterating over it would
      // invalidate the iteration.
      events = out;
    }
}

}  // namespace testsupport
