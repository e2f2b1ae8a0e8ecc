// The equipment bag's float menu over a list row: its three growth entries with their tips and gates,
// the row's turned arrow, and the place it opens at, clamped to the list's height. Any row fill and any
// tab change hide it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class FloatMenu {
public:
  static constexpr double kClamp = 360;        // the menu's vertical place stays within ±this
  static constexpr double kTurnedArrow = -90;  // the open row's arrow, in the screen plane
  static constexpr std::array<std::string_view, 3> kEntries{"強化", "精煉", "覺醒"};

  // What the entries read of a piece and its wearer.
  struct Piece {
    int64_t level = 0;
    int64_t grade = 0;
    int64_t wake = 0;
    int64_t quality = 0;
    bool worn = false;
  };
  struct Entry {
    bool shown = true;
    std::string tip;
    bool opens = false;  // a tap opens the growth page on this entry's tab
  };
  // The three entries for a piece at this lord level: below level 19 every tip names 19 and nothing
  // opens; strengthening caps at twice the lord level, refining at 100, and awakening (worn pieces of
  // quality 4 or more, from lord level 80) at 20. An entry at its cap still opens.
  static std::array<Entry, 3> Entries(const Piece& piece, int64_t lordLevel);
  // The vertical place, clamped.
  static double Clamp(double y);

  // `open` runs for an entry that opens, with its name.
  explicit FloatMenu(std::function<void(std::string_view entry)> open);
  // A menu of other entries (the treasure bag's "強化", "精煉", "去挑戰"); an entry without a "Tip"
  // child shows no tip.
  FloatMenu(std::array<std::string_view, 3> names, std::function<void(std::string_view entry)> open);

  // The menu node and, under it, one node per entry named by it, each with a "Tip" text.
  void Bind(host::Binder& b, std::string_view menu);
  // Shows the entries at `y` (clamped) and turns `arrow` (the arrow turned before turns back).
  void Show(const std::array<Entry, 3>& entries, double y, const host::NodeRef& arrow);
  // Hides the menu and forgets the turned arrow; the arrow turns back when its row is filled again.
  void Hide();

  bool isFloating() const { return floating_; }
  const host::NodeRef& rotateBtn() const { return arrow_; }
  const host::NodeRef& Node() const { return menu_; }

private:
  std::array<std::string_view, 3> names_ = kEntries;
  std::function<void(std::string_view)> open_;
  host::NodeRef menu_, arrow_;
  std::array<host::NodeRef, 3> entryNodes_;
  std::array<host::Ref<host::Text>, 3> tips_;
  std::array<Entry, 3> entries_;
  bool floating_ = false;
};

}  // namespace client
