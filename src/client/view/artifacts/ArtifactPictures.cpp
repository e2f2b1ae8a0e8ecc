// The artifact pictures by quality, loaded once from the bundle "ui_artifact".
#include "client/view/artifacts/ArtifactPictures.h"

#include <string>
#include <string_view>

#include "client/Client.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Loads every quality's sprites from one bundle into a table on the first lookup and answers later
// lookups from that table. qualitySp calls Build itself, so callers need no set-up step.
constexpr std::string_view kBundle = "ui_artifact";
constexpr std::array<std::string_view, ArtifactPictures::kQualities> kWords{"綠色", "藍色", "紫色",
                                                                            "橙色", "紅色", "幻彩"};
}  // namespace

void ArtifactPictures::Build() {
  built_ = true;
  byQuality_[0].part = host.resources.LoadSpriteFromBundle(kBundle, "小框_灰色");
  for (std::size_t q = 1; q <= kWords.size(); ++q) {
    // Words count from 0 and qualities from 1, so quality 1 takes kWords[0].
    const std::string word(kWords[q - 1]);
    Quality& p = byQuality_[q];
    p.bg = host.resources.LoadSpriteFromBundle(kBundle, "背景_" + word);
    p.tab = host.resources.LoadSpriteFromBundle(kBundle, "小框_" + word + "_01");
    p.flag = host.resources.LoadSpriteFromBundle(kBundle, "進階底_" + word);
    p.part = host.resources.LoadSpriteFromBundle(kBundle, "小框_" + word);
  }
}

const ArtifactPictures::Quality& ArtifactPictures::qualitySp(int64_t quality) {
  if (!built_) Build();
  // The range test comes before the cast, because a negative quality cast to size_t would become a
  // huge index.
  return byQuality_[quality >= 0 && quality <= kQualities ? static_cast<std::size_t>(quality) : 0];
}

}  // namespace client
