// The small node helpers every screen uses: taps of the platform's back and tab kinds, showing and
// filling nodes (or parts of list cells) that may be gone, and scrolling a page back to its top.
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

// The same for a part of a list cell, found by its path under the cell: a row prefab that lacks the
// part (an older layout, a kind that has no such part) is drawn without it.
inline void SetCellText(host::Node& cell, std::string_view path, std::string_view value) {
  if (host::Node* n = cell.Find(path))
    if (auto* t = n->Get<host::Text>()) t->text = std::string(value);
}
inline void SetCellSprite(host::Node& cell, std::string_view path, host::Sprite sprite) {
  if (host::Node* n = cell.Find(path))
    if (auto* image = n->Get<host::Image>()) image->sprite = std::move(sprite);
}
inline void ShowCellPart(host::Node& cell, std::string_view path, bool shown) {
  if (host::Node* n = cell.Find(path)) n->SetActive(shown);
}
// The cell's text or picture at `path`, or nothing where the cell lacks it.
inline host::Text* TextAt(host::Node& cell, std::string_view path) {
  host::Node* n = cell.Find(path);
  return n ? n->Get<host::Text>() : nullptr;
}
inline host::Image* ImageAt(host::Node& cell, std::string_view path) {
  host::Node* n = cell.Find(path);
  return n ? n->Get<host::Image>() : nullptr;
}

// Back to the top of a scrolled page: the content goes back to where it starts.
void ScrollToTop(const host::NodeRef& scroll);

}  // namespace client
