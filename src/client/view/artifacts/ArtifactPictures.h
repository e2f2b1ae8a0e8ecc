// The artifact screens' pictures by quality: the background, the wheel tab's frame, the level badge's
// ground and the frame of an activated part (quality 0: the frame of a part not yet activated). One
// provider for the artifact screen and the summon, filled the first time either asks.
#pragma once

#include <array>
#include <cstdint>

#include "client/Module.h"
#include "host/scene/Widgets.h"

namespace client {

class ArtifactPictures : public Module {
public:
  explicit ArtifactPictures(Client& c) : Module(c) {}

  struct Quality {
    host::Sprite bg, tab, flag, part;
  };
  static constexpr int64_t kQualities = 6;

  // `qualitySp`: the record of a quality 0 to 6; any other quality reads as quality 0's (only `part`).
  const Quality& qualitySp(int64_t quality);
  // The part frame of a quality 1 to 6, or the grey frame for anything else.
  host::Sprite PartFrame(int64_t quality) { return qualitySp(quality).part; }
  bool Built() const { return built_; }

private:
  void Build();
  std::array<Quality, kQualities + 1> byQuality_{};
  bool built_ = false;
};

}  // namespace client
