// The line-up screen (for now its opener, its panel, and what the overlay's detail pages call of it).
#pragma once

#include <cstdint>

#include "client/logic/RequestGuard.h"
#include "client/view/common/PlainScreen.h"

namespace client {

struct EquipBean;

class FormationPanel : public PlainScreen {
public:
  explicit FormationPanel(Client& c);

  // Opens reset (first page, first battle position, lists scrolled back) rather than as it was left.
  void Create() {
    openReset = true;
    PlainScreen::Create();
  }
  // Set by `Create`; the screen clears it once it has opened reset.
  bool openReset = false;

  // A line-up change ("RequestHeroAdjust"); ignored while one is pending. Mode 3 takes off the assist in
  // slot `src`.
  void RequestChangeHero(int64_t mode, int64_t src, int64_t dst);
  // A gear change ("RequestEquip"); ignored while one is pending. Mode 1 takes the piece in slot `src` off
  // the hero at battle position `index`.
  void RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst);
  // Not built yet: the screen's pages (1 the hero list, 2 the equipment list, else the line-up page); the
  // page asked for is kept.
  void ShowListPage(int64_t page) { listPage = page; }
  int64_t listPage = 0;
  // The assist slot last picked on the assists page.
  int64_t battleAssistPos = 1;

  // The red dots of a piece's growth lines.
  bool GetEquipStr(const EquipBean& piece) const;
  bool GetEquipGrade(const EquipBean& piece) const;
  bool GetTreStr(const EquipBean& piece) const;
  bool GetTreGrade(const EquipBean& piece) const;
  bool GetBestEquip(const EquipBean& piece) const;
  bool GetBestTre(const EquipBean& piece) const { return GetBestEquip(piece); }

  // The tutorial's actions on the line-up screen; not built yet, so each only writes its line.
  void NewbieClick();
  void OnLevelUpClick(int64_t levels);
  void OnGradeUpClick();

private:
  RequestGuard hero_, equip_;
};

}  // namespace client
