// The growth step's plain parts: the checks, the payment and the page's one redraw.
#include "client/view/common/GrowthStep.h"

#include <algorithm>

#include "client/logic/GameUser.h"

namespace client {

std::optional<std::string> FirstRefusal(const std::vector<GrowthCheck>& checks) {
  // A check with no predicate counts as failing, and an empty toast is still a refusal, so callers
  // must test the optional and not the text.
  for (const GrowthCheck& check : checks)
    if (!check.passes || !check.passes()) return check.toast;
  return std::nullopt;
}

Deductions MergeDeductions(const Deductions& pay) {
  Deductions merged;
  for (const Deduction& d : pay) {
    auto it =
        std::find_if(merged.begin(), merged.end(), [&](const Deduction& m) { return m.item == d.item; });
    if (it == merged.end())
      merged.push_back(d);
    else
      it->amount += d.amount;
  }
  // Dropped only after summing, so amounts of 3 and -3 for one item cancel out and leave no entry.
  std::erase_if(merged, [](const Deduction& d) { return d.amount == 0 || d.item == 0; });
  return merged;
}

void TakeDeductions(Client& c, const Deductions& pay) {
  GameUser& user = c.Get<GameUser>();
  // Amounts of 20 and 30 for item 7 become a single AddItem(7, -50).
  for (const Deduction& d : MergeDeductions(pay)) user.AddItem(d.item, -d.amount);
}

void PageRedraw::Changed() {
  if (holds_ > 0) {
    marked_ = true;
    return;
  }
  if (draw_) draw_();
}

PageRedraw::Hold::~Hold() {
  // A moved-from hold has no page and must not lower the count a second time.
  if (!page_) return;
  if (--page_->holds_ > 0 || !page_->marked_) return;
  // Cleared before drawing, or a hold that starts and ends inside the draw would find the old mark
  // and draw again.
  page_->marked_ = false;
  if (page_->draw_) page_->draw_();
}

}  // namespace client
