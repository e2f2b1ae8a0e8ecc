// A row of tabs chosen by name: one table maps each name to its page and its refresh, the current tab
// and the others wear the shared two looks, and a tab can be locked behind a rule.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Widgets.h"

namespace client {

class TabStrip {
public:
  // How a tab looks, current or not: the tab's picture, and the colour its "Text" child wraps the
  // tab's name in ("#683319FF"); an empty colour leaves the text as it is.
  struct Look {
    host::Sprite picture;
    std::string textColour;
  };
  // A tab that cannot be chosen now. A lock with a fallback turns the strip to that tab silently;
  // one without runs `refuse` (the toast) and keeps the current tab and page.
  struct Lock {
    std::function<bool()> locked{};
    std::function<void()> refuse{};
    std::optional<std::string> fallback{};
  };
  struct Tab {
    std::string name;
    host::NodeRef button;        // the tab control; its image wears the look
    host::NodeRef page;          // shown while the tab is current; may be empty
    std::function<void()> show;  // refreshes the page once the tab is current
    std::optional<Lock> lock;
  };
  enum class Outcome { Switched, AlreadyCurrent, Refused, Unknown };

  // The shared looks, pictures of the "sharebutton" bundle: `Row` for a screen's own tabs ("按鈕_07"
  // current, "按鈕_08" the others), `Inner` for tabs inside a page or a window ("按鈕_12", "按鈕_11"),
  // `Scrolled` for tabs in a scrolled list ("按鈕_09", "按鈕_04").
  enum class Shared { Row, Inner, Scrolled };
  // Whether the strip writes each tab's name into its "Text" child, in "#FBECC3FF" on the current tab
  // and "#683319FF" on the others, or leaves the label as the layout has it.
  enum class Names { Painted, AsLaidOut };
  struct Looks {
    Look current, other;
  };
  static Looks SharedLooks(host::HostResources& res, Shared shared, Names names = Names::Painted);

  // `unknownLine` is written, with the name behind it, for a name that is no tab of the strip.
  TabStrip(host::LogSink& log, host::HostResources& res, std::string unknownLine, Shared shared = Shared::Row,
           Names names = Names::Painted);
  TabStrip(host::LogSink& log, Looks looks, std::string unknownLine);
  TabStrip(host::LogSink& log, Look current, Look other, std::string unknownLine);

  void Add(Tab tab);
  // Chooses a tab by name: a tap on the current tab does nothing; a locked tab is refused (or falls
  // back); otherwise the old tab takes the other look, its page hides, and the new tab becomes
  // current, its page shown and refreshed.
  Outcome Select(std::string_view name);
  // Runs the current tab's refresh again (nothing when no tab is current).
  void Refresh();
  // No tab current; every tab in the other look and every page hidden.
  void Reset();
  // The same, but the named tab wears the current look while none counts as current (a screen that draws
  // its first tab before its state tells which one opens); an unknown name is drawn as none.
  void Reset(std::string_view drawnCurrent);

  const std::optional<std::string>& current() const { return current_; }
  bool IsCurrent(std::string_view name) const { return current_ && *current_ == name; }
  // With a name, `Select`; without, the current tab's refresh again, or `fallback` chosen when none is
  // current (a list's "show what is current").
  void SelectOr(std::optional<std::string_view> name, std::string_view fallback);

  // A tab of a screen's own row whose button is the node `prefix + name`, tapped through `tapped`.
  struct Button {
    std::string_view name;
    std::function<void()> show;
  };
  // Adds each as a tab with no page of its own; the tap goes to `tapped(name)`, which chooses it.
  void AddButtons(host::Binder& b, std::string_view prefix, std::initializer_list<Button> buttons,
                  std::function<void(const std::string&)> tapped);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
  const Tab* Find(std::string_view name) const;
  void Paint(const Tab& tab, bool current) const;

  host::LogSink& log_;
  Look currentLook_, otherLook_;
  std::string unknownLine_;
  std::vector<Tab> tabs_;
  std::optional<std::string> current_;
};

}  // namespace client
