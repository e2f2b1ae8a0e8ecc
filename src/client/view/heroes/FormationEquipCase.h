// The line-up screen's equipment tab and masters window (FormationEquipCase) and what they keep.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Forward.h"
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

class FormationPanel;
struct EquipBean;

// The equipment tab and the masters window.
class FormationEquipCase : public FormationEquipCaseState {
public:
  explicit FormationEquipCase(FormationPanel& panel);
  ~FormationEquipCase();
  FormationEquipCase(const FormationEquipCase&) = delete;
  FormationEquipCase& operator=(const FormationEquipCase&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  void FlushEquipCase();
  // The screen's copies of the selected hero and the strip, from the live line-up.
  void RenewShownCopies();
  // A gear slot's tap: the worn piece's details page, or the equipment list for the empty slot.
  void OnChangeEquipClick(int64_t slot, const EquipBean* piece = nullptr);
  // What a tap on the slot does as it stands (the get marker shows for robbing and the shop).
  EquipSlotTap SlotTapOf(int64_t slot) const;
  // The bonds page: the selected hero's details at the section "緣分".
  void OnLuckClick();
  // The one-tap strengthening: the three refusals, else the affordable slots of 1 to 4 at once.
  void OnOnceStrongClick();
  // One mode-2 "RequestEquipUp" per slot still holding a piece, all pending at once; true when sent.
  bool RequestOnceStrong(const std::vector<int64_t>& slots);
  // The gold of the piece's next strengthening step; none for a quality without a cost column.
  std::optional<int64_t> NextStrengthCost(const EquipBean& piece) const;
  void ShowStrongWindow();
  // A tab name: that tab (the current one does nothing); none: the current tab read again.
  void FlushStrongWindow(std::optional<std::string_view> tab = std::nullopt);
  void ResetSrTab();
  static std::string GetStrByKeyValue(int64_t key, double value);
  void HideStrongWindow();

private:
  friend class FormationPanel;
  void BindMastersWindow(host::Binder& b);

  FormationPanel& p_;
  // The nodes only this page reads.
  struct OwnNodes {
    host::NodeRef strongTabs;
  } own_;
};

}  // namespace client
