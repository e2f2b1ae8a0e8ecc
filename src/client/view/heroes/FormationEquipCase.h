// What the line-up screen's equipment tab and masters window keep.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class TabStrip;
class PageRedraw;
struct FormationOnceStrong;

// One gear slot of the equipment tab.
struct FormationEquipSlotNodes {
  host::NodeRef slot, icon, frame, red, get, fx;
  host::Ref<host::Text> name, level;
  host::NodeRef particle;  // the quality particle it carries, if any
};

// One piece row of the masters window.
struct FormationMasterRowNodes {
  host::NodeRef row, icon, frame, bar;
  host::Ref<host::Text> name, value;
  host::NodeRef particle;
};

// A bonus block of the masters window (the current level's or the next one's).
struct FormationMasterBlockNodes {
  host::NodeRef block;
  host::Ref<host::Text> title;
  std::array<host::Ref<host::Text>, 4> lines;
};

// What a tap on a gear slot does, as the slot stands now.
enum class EquipSlotTap { Details, Robbing, Shop, List };

struct FormationEquipCaseState {
  FormationEquipCaseState();
  ~FormationEquipCaseState();
  FormationEquipCaseState(const FormationEquipCaseState&) = delete;
  FormationEquipCaseState& operator=(const FormationEquipCaseState&) = delete;

  // The tab.
  std::array<FormationEquipSlotNodes, 6> slots;
  std::array<host::Ref<host::Text>, 4> stats;  // hp, atk, pd, md
  std::vector<host::Ref<host::Text>> bonds;    // one per bond line of the layout
  host::NodeRef wingIcon, wingFrame;
  host::Ref<host::Text> wingName;
  // The masters window.
  host::Ref<host::Text> masterLevel;
  std::array<host::Ref<host::Text>, 2> tips;
  FormationMasterBlockNodes current, next;
  std::array<FormationMasterRowNodes, 4> rows;
  std::array<host::NodeRef, 4> masterTabs;  // in the order of the four tabs
  std::unique_ptr<TabStrip> masterStrip;

  // The one-tap strengthening: its page (the tab, drawn once per run) and its step over `strUp`.
  std::unique_ptr<PageRedraw> page;
  std::unique_ptr<FormationOnceStrong> onceStrong;
};

}  // namespace client
