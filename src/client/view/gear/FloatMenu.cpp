// The equipment bag's float menu.
#include "client/view/gear/FloatMenu.h"

#include <algorithm>

#include "client/common/define.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

// Works out from a piece and the lord level what the three entries show and allow, and drives the
// nodes that present them. Bind has to run first, since it resolves the nodes and ties each tap to
// an entry index. Show then stores the entries that the taps consult and fills the nodes, and Hide
// drops the floating flag so that a late tap does nothing. For example, a level 60 piece at lord
// level 30 gets the cap tip, because 60 >= 30 * 2.
std::array<FloatMenu::Entry, 3> FloatMenu::Entries(const Piece& piece, int64_t lordLevel) {
  std::array<Entry, 3> out;
  if (lordLevel < LevelLimit::Equip) {
    // The awakening entry keeps the visibility it would have once the gate opens.
    const std::string tip = "戰隊等級達到" + host::FormatNumber(LevelLimit::Equip) + "開啟";
    for (Entry& e : out) e = {true, tip, false};
    out[2].shown = false;
    return out;
  }
  out[0] = {true, piece.level >= lordLevel * 2 ? "強化等級已達上限" : "", true};
  out[1] = {true, piece.grade >= GameConst::maxEquGrade ? "精煉等級已達上限" : "", true};
  const bool awakes = piece.worn && piece.quality >= 4;
  if (lordLevel < LevelLimit::EquipAwake || !awakes)
    out[2] = {false, "", false};
  else
    out[2] = {true, piece.wake >= GameConst::maxEquAwake ? "覺醒等級已達上限" : "", true};
  return out;
}

double FloatMenu::Clamp(double y) { return std::clamp(y, -kClamp, kClamp); }

FloatMenu::FloatMenu(std::function<void(std::string_view entry)> open) : open_(std::move(open)) {}
FloatMenu::FloatMenu(std::array<std::string_view, 3> names, std::function<void(std::string_view entry)> open)
    : names_(names), open_(std::move(open)) {}

void FloatMenu::Bind(host::Binder& b, std::string_view menu) {
  menu_ = b.Require(menu);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string path = std::string(menu) + "/" + std::string(names_[i]);
    // The tap reads entries_ when it fires, not when it is bound, so this one binding serves each
    // later Show.
    entryNodes_[i] = b.Tap(path, [this, i](host::Node&) {
      if (floating_ && entries_[i].opens && open_) open_(names_[i]);
    });
    tips_[i] =
        names_ == kEntries ? b.Require<host::Text>(path + "/Tip") : b.Optional<host::Text>(path + "/Tip");
  }
  SetShown(menu_, false);
}

void FloatMenu::Show(const std::array<Entry, 3>& entries, double y, const host::NodeRef& arrow) {
  // A row reopened on its own arrow skips the reset. After Hide there is no old arrow left to turn
  // back here.
  if (host::Node* old = arrow_.get(); old && old != arrow.get()) old->localEulerAngles = {};
  arrow_ = arrow;
  if (host::Node* a = arrow_.get()) a->localEulerAngles = {0, 0, kTurnedArrow};
  entries_ = entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SetShown(entryNodes_[i], entries[i].shown);
    SetText(tips_[i], entries[i].tip);
  }
  if (host::Node* m = menu_.get()) m->anchoredPosition.y = Clamp(y);
  floating_ = true;
  SetShown(menu_, true);
}

void FloatMenu::Hide() {
  arrow_ = {};
  floating_ = false;
  SetShown(menu_, false);
}

}  // namespace client
