// A ranking row's place in pictures.
#include "client/view/common/RankRow.h"

#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"

namespace client {

std::vector<std::string> PlacePictures(int64_t place) {
  if (place < 1) return {};
  static const char* const kPodium[] = {"1st", "2nd", "3rd"};
  if (place <= 3) return {kPodium[place - 1]};
  // From 10 on: the whole part of place / 10, then place modulo 10; the first written as its digits, so a
  // place beyond 99 names no picture that does not exist.
  std::vector<std::string> out;
  for (const char c : std::to_string(place)) out.emplace_back(1, c);
  return out;
}

bool RankRow::ShowPlace(int64_t place) {
  const std::vector<std::string> names = PlacePictures(place);
  const bool fits = !names.empty() && names.size() <= digits_.size();
  for (std::size_t i = 0; i < digits_.size(); ++i) {
    host::Node* n = digits_[i].get();
    if (!n) continue;
    const bool shown = fits && i < names.size();
    n->SetActive(shown);
    if (!shown || !resources_) continue;
    if (auto* image = n->Get<host::Image>())
      image->sprite = resources_->LoadSpriteFromBundle(kBundle, names[i]);
  }
  return fits;
}

}  // namespace client
