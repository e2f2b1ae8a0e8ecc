// What the overlay's layer groups share: the context they work in and the pictures loaded once for all
// of them (the node helpers every screen uses are in view/common/NodeHelpers.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/view/common/NodeHelpers.h"
#include "client/view/common/TabStrip.h"
#include "host/Forward.h"
#include "host/Services.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class AuxExPanel;
class Client;
struct FramePictures;

// The pictures and row prefabs the pages share, loaded once by the build step.
struct AuxShared {
  TabStrip::Looks rowTabs, innerTabs;          // the shared tab looks, labels as laid out
  std::array<host::Sprite, 6> itemFrames;      // whole items of quality 1 to 6
  std::array<host::Sprite, 6> fragmentFrames;  // fragments of quality 1 to 6
  std::array<host::Sprite, 3> stars;           // gold, back, red
  std::array<host::Sprite, 9> revealBackgrounds;
  host::Sprite powerUp, powerDown;
  host::Sprite emptyFrame, godWord, holyWord;
  host::Prefab sellItem, awardsItem, powerTipItem;
  host::NodeRef guiCamera;
};

// Where a layer group works: the client, the host's services, the overlay module's lifetime (late
// tweens and timers end with it), the facade for the operations of other groups, and the shared pictures.
struct AuxContext {
  Client& client;
  host::Services& host;
  const host::Lifetime& life;
  AuxExPanel& overlay;
  AuxShared shared;
};

inline constexpr std::string_view kAuxBundle = "auxex";
inline constexpr std::string_view kShareBg = "sharebg";
inline constexpr std::string_view kShareButton = "sharebutton";
inline constexpr std::string_view kUiAuxBundle = "ui_auxex";

// The overlay's frame pictures as the display wrappers take them.
FramePictures Frames(const AuxShared& shared);
// The quality ground behind a picture belongs to the ids above 40000 and below 50000 only.
inline bool HasQualityGround(int64_t id) { return id > 40000 && id < 50000; }

// The twelve frame pictures the overlay loaded, as its display wrappers take them.
struct FramePictures;
FramePictures Frames(const AuxShared& shared);

// The parts of a text joined by `sep` ("a|b" gives a and b); none for an empty text.
std::vector<std::string> SplitText(std::string_view text, char sep);

}  // namespace client
