// What the overlay's layer groups share: the context they work in, the pictures loaded once for all
// of them, and the small node helpers they all use.
#pragma once

#include <array>
#include <string_view>

#include "host/Forward.h"
#include "host/Services.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class AuxExPanel;
class Client;

// The pictures and row prefabs the pages share, loaded once by the build step.
struct AuxShared {
  std::array<host::Sprite, 4> tabPictures;     // 按鈕_07, 按鈕_08, 按鈕_11, 按鈕_12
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

// Back and close controls, and tabs, carry the platform's kind of tap for them.
inline void TapBack(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Back);
}
inline void TapTab(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Tab);
}

inline void SetShown(const host::NodeRef& node, bool shown) {
  if (host::Node* n = node.get()) n->SetActive(shown);
}
inline bool Shown(const host::NodeRef& node) {
  const host::Node* n = node.get();
  return n && n->activeSelf();
}
inline void SetText(const host::Ref<host::Text>& text, std::string_view value) {
  if (host::Text* t = text.get()) t->text = std::string(value);
}
// The twelve frame pictures the overlay loaded, as its display wrappers take them.
struct FramePictures;
FramePictures Frames(const AuxShared& shared);

// Back to the top of a scrolled page: the content goes back to where it starts.
void ScrollToTop(const host::NodeRef& scroll);

}  // namespace client
