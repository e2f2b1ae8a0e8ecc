// A row of marks with the first ones lit.
#include "client/view/common/StarRow.h"

#include <algorithm>
#include <utility>

namespace client {

// Collects the marks once and restyles them on each Show, which limits both counts first: with
// five marks, Show(7, 3) shows five and lights three. Children added to the container later are
// not picked up.
StarRow::StarRow(const host::NodeRef& container, Looks looks) : looks_(std::move(looks)) {
  if (host::Node* c = container.get())
    for (const auto& child : c->children()) marks_.emplace_back(*child);
}

StarRow::StarRow(std::vector<host::NodeRef> marks, Looks looks)
    : marks_(std::move(marks)), looks_(std::move(looks)) {}

void StarRow::Show(int64_t n, int64_t k) {
  const int64_t shown = std::clamp<int64_t>(n, 0, static_cast<int64_t>(marks_.size()));
  const int64_t lit = LitMarks(shown, k);
  for (int64_t i = 0; i < static_cast<int64_t>(marks_.size()); ++i) {
    host::Node* mark = marks_[i].get();
    if (!mark) continue;
    mark->SetActive(i < shown);
    if (i >= shown) continue;
    const bool on = i < lit;
    // One picture is enough to enable the swap; the other state then gets an empty sprite.
    if (looks_.lit || looks_.dark)
      if (auto* image = mark->Get<host::Image>()) image->sprite = on ? looks_.lit : looks_.dark;
    if (!looks_.litChild.empty())
      if (host::Node* child = mark->Find(looks_.litChild)) child->SetActive(on);
  }
}

}  // namespace client
