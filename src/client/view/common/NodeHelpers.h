// The small node helpers every screen uses: taps of the platform's back and tab kinds, showing and
// filling nodes that may be gone, and scrolling a page back to its top.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host/Forward.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

// Back and close controls, and tabs, carry the platform's kind of tap for them.
inline void TapBack(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Back);
}
inline void TapTab(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Tab);
}

// Each does nothing once its node is gone, so a late handler never reaches a destroyed panel.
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
inline void SetSprite(const host::Ref<host::Image>& image, host::Sprite sprite) {
  if (host::Image* i = image.get()) i->sprite = std::move(sprite);
}

// Back to the top of a scrolled page: the content goes back to where it starts.
void ScrollToTop(const host::NodeRef& scroll);

}  // namespace client
