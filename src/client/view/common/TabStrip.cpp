// The tab row: looks, locks and the one table from names to pages.
#include "client/view/common/TabStrip.h"

#include <memory>
#include <utility>

#include "client/common/functions.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/services/HostResources.h"

namespace client {

// Keeps a row of named tabs with at most one current, and makes buttons and pages follow that
// choice. Tabs come in through `Add` or `AddButtons`; `Select` finds one by name, asks its lock,
// repaints the old and the new button, swaps their pages and runs the new tab's `show`. The
// current tab is held by name and looked up again for a refresh or a switch. Construction paints
// and hides nothing: the nodes stay as they are until `Reset` or `Select` runs.
TabStrip::TabStrip(host::LogSink& log, Look current, Look other, std::string unknownLine)
    : log_(log),
      currentLook_(std::move(current)),
      otherLook_(std::move(other)),
      unknownLine_(std::move(unknownLine)) {}

TabStrip::Looks TabStrip::SharedLooks(host::HostResources& res, Shared shared, Names names) {
  const auto [current, other] = shared == Shared::Row     ? std::pair{"按鈕_07", "按鈕_08"}
                                : shared == Shared::Inner ? std::pair{"按鈕_12", "按鈕_11"}
                                                          : std::pair{"按鈕_09", "按鈕_04"};
  // An empty colour is how `AsLaidOut` reaches `Paint`, which then changes the picture and stops
  // before the label.
  const bool painted = names == Names::Painted;
  return {{res.LoadSpriteFromBundle("sharebutton", current), painted ? "#FBECC3FF" : ""},
          {res.LoadSpriteFromBundle("sharebutton", other), painted ? "#683319FF" : ""}};
}

TabStrip::TabStrip(host::LogSink& log, host::HostResources& res, std::string unknownLine, Shared shared,
                   Names names)
    : TabStrip(log, SharedLooks(res, shared, names), std::move(unknownLine)) {}

TabStrip::TabStrip(host::LogSink& log, Looks looks, std::string unknownLine)
    : TabStrip(log, std::move(looks.current), std::move(looks.other), std::move(unknownLine)) {}

void TabStrip::Add(Tab tab) { tabs_.push_back(std::move(tab)); }

// The first match wins, so a second tab with the same name is not found. The pointer goes into
// `tabs_` and holds only until the next `Add`, which may move the tabs.
const TabStrip::Tab* TabStrip::Find(std::string_view name) const {
  for (const Tab& t : tabs_)
    if (t.name == name) return &t;
  return nullptr;
}

void TabStrip::Paint(const Tab& tab, bool current) const {
  const Look& look = current ? currentLook_ : otherLook_;
  host::Node* button = tab.button.get();
  if (!button) return;
  if (host::Image* image = button->Get<host::Image>()) image->sprite = look.picture;
  if (look.textColour.empty()) return;
  if (host::Node* label = button->FindChild("Text"))
    if (host::Text* text = label->Get<host::Text>())
      text->text = "<color=" + look.textColour + ">" + tab.name + "</color>";
}

TabStrip::Outcome TabStrip::Select(std::string_view name) {
  const Tab* tab = Find(name);
  if (!tab) {
    error(log_, unknownLine_ + std::string(name));
    return Outcome::Unknown;
  }
  // Tested before the lock, so a current tab whose lock has closed meanwhile simply stays current.
  if (current_ && *current_ == name) return Outcome::AlreadyCurrent;
  if (tab->lock && tab->lock->locked && tab->lock->locked()) {
    // A fallback that names the tab itself counts as none: the tab is refused through `refuse`.
    if (tab->lock->fallback && *tab->lock->fallback != name) {
      // A fallback that is itself locked or unknown ends there: no chain of fallbacks.
      const Tab* fallback = Find(*tab->lock->fallback);
      if (!fallback || (fallback->lock && fallback->lock->locked && fallback->lock->locked())) {
        error(log_, unknownLine_ + *tab->lock->fallback);
        return Outcome::Refused;
      }
      return Select(*tab->lock->fallback) == Outcome::Unknown ? Outcome::Unknown : Outcome::Switched;
    }
    if (tab->lock->refuse) tab->lock->refuse();
    return Outcome::Refused;
  }
  if (const Tab* old = current_ ? Find(*current_) : nullptr) {
    Paint(*old, false);
    if (host::Node* page = old->page.get()) page->SetActive(false);
  }
  // Set before `show` runs, so a refresh that asks `current` or `IsCurrent` already gets the new
  // tab.
  current_ = tab->name;
  Paint(*tab, true);
  if (host::Node* page = tab->page.get()) page->SetActive(true);
  if (tab->show) tab->show();
  return Outcome::Switched;
}

void TabStrip::Refresh() {
  if (!current_) return;
  if (const Tab* tab = Find(*current_); tab && tab->show) tab->show();
}

void TabStrip::Reset() {
  current_.reset();
  for (const Tab& t : tabs_) {
    Paint(t, false);
    if (host::Node* page = t.page.get()) page->SetActive(false);
  }
}

void TabStrip::Reset(std::string_view drawnCurrent) {
  Reset();
  // Only the look changes. `current_` stays empty, so a later `Select` of this same tab goes the
  // full way instead of ending in `AlreadyCurrent`.
  if (const Tab* tab = Find(drawnCurrent)) Paint(*tab, true);
}

void TabStrip::SelectOr(std::optional<std::string_view> name, std::string_view fallback) {
  if (name) {
    Select(*name);
  } else if (current_) {
    // `Select` on the current tab would return early without running `show`.
    Refresh();
  } else {
    Select(fallback);
  }
}

void TabStrip::AddButtons(host::Binder& b, std::string_view prefix, std::initializer_list<Button> buttons,
                          std::function<void(const std::string&)> tapped) {
  auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(tapped));
  for (const Button& button : buttons) {
    // An own string, since the tap handler outlives this call and the viewed characters may not.
    // With prefix "tabs/" and name "Bag" the path is "tabs/Bag", while `tapped` gets "Bag".
    std::string name(button.name);
    const std::string path = std::string(prefix) + name;
    host::NodeRef node = b.Require(path);
    TapTab(b, path, [shared, name](host::Node&) { (*shared)(name); });
    Add({name, node, {}, button.show});
  }
}

}  // namespace client
