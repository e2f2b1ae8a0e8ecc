// The shared shape of a battle mode's screen, and the registry the battle player hides and shows again.
#include "client/view/common/ModeScreen.h"

#include <algorithm>

#include "client/common/Overlay.h"
#include "client/logic/TimerManager.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

// Runs the shared life of a mode screen and keeps the registry that hides and reshows such
// screens. Each enable counts a new showing, fills a bound bar and requests the state; each
// disable undoes this, with the base call last. The constructor registers the screen and the
// destructor removes it, because the registry holds plain pointers. HideShown hands out names
// instead, which ShowAgain looks up afresh.
ModeScreen::ModeScreen(Client& c, std::string_view panelName, ModeScreenOptions options)
    : PlainScreen(c, panelName, {.gate = options.gate, .hidesBottomBar = options.hidesBottomBar}),
      options_(std::move(options)),
      bar_(c, options_.bar, options_.barActions) {
  // The gate's text lives in the options; PlainScreen keeps its own copy.
  options_.gate = {};
  client.Get<ModeScreens>().Register(*this);
}

ModeScreen::~ModeScreen() {
  // The registry module can already be gone when a screen is destroyed.
  if (client.Has<ModeScreens>()) client.Get<ModeScreens>().Unregister(*this);
}

void ModeScreen::BindBar(host::Binder& b, std::string_view gemButton, std::string_view goldButton) {
  bar_.Bind(b, gemButton, goldButton);
  barBound_ = true;
}

void ModeScreen::BindTop(host::Binder& b) {
  b.root().sizeDelta = {};
  b.root().anchoredPosition = {};
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "Top/Back", [this](host::Node&) { ClosePanel(); });
}

void ModeScreen::OnEnable() {
  PlainScreen::OnEnable();
  // Counted before RequestState because AskState captures the number: a reply requested in showing
  // 1 that arrives in showing 2 finds 1 != 2 and is dropped.
  ++showing_;
  OnShow();
  if (barBound_) bar_.OnEnable(whileEnabled());
  RequestState();
}

void ModeScreen::OnDisable() {
  OnHide();
  TimerManager& timers = client.Get<TimerManager>();
  for (const std::string& name : options_.timers) timers.StopTimer(name);
  PlainScreen::OnDisable();
}

RequestGuard& ModeScreen::Guard(std::string_view name) {
  auto it = guards_.find(name);
  // Map entries do not move, so a reference returned earlier stays good while other guards are
  // added.
  if (it == guards_.end()) it = guards_.emplace(std::string(name), RequestGuard(whileEnabled())).first;
  return it->second;
}

bool ModeScreen::ActionBusy() const {
  // The state guard is not in this map, so a pending state request does not count.
  return std::any_of(guards_.begin(), guards_.end(), [](const auto& g) { return g.second.Busy(); });
}

bool ModeScreen::Refused(std::string_view result) {
  if (result.empty()) return false;
  host.log.LogError("result:" + std::string(result));
  client.overlay().Toast(result);
  return true;
}

// ---- the registry ----

void ModeScreens::Register(ModeScreen& screen) {
  if (std::find(screens_.begin(), screens_.end(), &screen) == screens_.end()) screens_.push_back(&screen);
}

void ModeScreens::Unregister(ModeScreen& screen) { std::erase(screens_, &screen); }

ModeScreen* ModeScreens::Find(std::string_view panelName) const {
  for (ModeScreen* s : screens_)
    if (s->PanelName() == panelName) return s;
  return nullptr;
}

std::vector<ModeScreen*> ModeScreens::Shown() const {
  std::vector<ModeScreen*> shown;
  for (ModeScreen* s : screens_)
    if (s->IsShown()) shown.push_back(s);
  // Panels of one layer stack as siblings: the later sibling draws over the earlier.
  std::stable_sort(shown.begin(), shown.end(), [](const ModeScreen* a, const ModeScreen* b) {
    const host::Node* ra = a->Root();
    const host::Node* rb = b->Root();
    // A screen without a root counts as index 0; equal indices keep registration order because the
    // sort is stable.
    return (ra ? ra->GetSiblingIndex() : 0) < (rb ? rb->GetSiblingIndex() : 0);
  });
  return shown;
}

std::vector<std::string> ModeScreens::HideShown() {
  std::vector<std::string> names;
  for (ModeScreen* s : Shown()) names.push_back(s->PanelName());
  // Each screen is found again by name before it closes, so one that an earlier close unregistered
  // is skipped, not reached through a stale pointer.
  for (const std::string& name : names)
    if (ModeScreen* s = Find(name)) s->ClosePanel();
  return names;
}

void ModeScreens::ShowAgain(const std::vector<std::string>& panelNames) {
  for (const std::string& name : panelNames)
    if (ModeScreen* s = Find(name)) s->CreatePanel();
}

}  // namespace client
