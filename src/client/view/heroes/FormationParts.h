// What the line-up screen's pages share: the nodes (the shell and each page bind their own part of them),
// and each page's class with its state, in the page's own header.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "client/view/heroes/FormationCases.h"
#include "client/view/heroes/FormationChanges.h"
#include "client/view/heroes/FormationEquipCase.h"
#include "client/view/heroes/FormationGiftCase.h"
#include "client/view/heroes/FormationLists.h"
#include "client/view/heroes/FormationRedPoints.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

// A strip item: the lord's button, a hero item of the container, or (only `node`, `image` and `red`) the
// assists item.
struct FormationStripItem {
  host::NodeRef node, icon, frame, tip, add, image, red;
  host::Ref<host::Text> text;
};

// The header controls of a tab page; absent ones stay empty.
struct FormationCaseNodes {
  host::NodeRef page, attribute, left, right, switchBtn, fashion, look, arms;
  host::NodeRef switchRed, fashionRed;
};

// An assist head of the assists page.
struct FormationAssistHead {
  host::NodeRef node, icon, frame, add, lock, red;
  host::Ref<host::Text> text;
};

// A battle cell of the assists page.
struct FormationAssistCell {
  host::NodeRef node, showcase, showcaseWing;
  host::Ref<host::Text> name, count;
};

// A node's picture and text, when the node and its widget are there.
inline void SetNodeSprite(const host::NodeRef& node, host::Sprite sprite) {
  if (host::Node* n = node.get())
    if (auto* image = n->Get<host::Image>()) image->sprite = std::move(sprite);
}
inline void SetNodeText(const host::NodeRef& node, std::string_view text) {
  if (host::Node* n = node.get())
    if (auto* t = n->Get<host::Text>()) t->text = std::string(text);
}

// The nodes more than one part of the screen reads; a page's own nodes are the page's.
struct FormationNodes {
  host::NodeRef root;
  // Top bar.
  host::NodeRef top;
  host::Ref<host::Text> topGold, topGem;
  // Pages.
  host::NodeRef list, heroList, equipList, formationPage, body, assists;
  host::NodeRef heroListView, equipListView;
  // Strip.
  host::NodeRef scr, container, kuang, adjust, adjustRed;
  FormationStripItem role;
  std::array<FormationStripItem, 5> heroItems;
  FormationStripItem assistItem;
  // Hero page.
  host::NodeRef bg1, bg2, showcase, showCaseWing;
  std::array<host::NodeRef, 6> showcases;  // by strip index 1..6
  host::NodeRef name;
  host::Ref<host::Text> power;
  host::NodeRef tabs;
  std::array<host::NodeRef, 5> tabButtons, tabReds;  // in tab order
  std::array<FormationCaseNodes, 5> cases;           // in tab order
  host::NodeRef wingSlot;                            // "Case/裝備/Wing"
  std::array<host::NodeRef, 6> equipSlots;           // "Case/裝備/Equips/1..6"
  // Assists page.
  std::array<FormationAssistHead, 6> heads;
  std::array<FormationAssistCell, 6> cells;
  host::NodeRef des;
  // Popups.
  host::NodeRef wingList, strongWindows, battleHero;
};

}  // namespace client
