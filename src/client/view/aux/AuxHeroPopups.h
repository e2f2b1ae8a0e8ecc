// The overlay's hero popups: the hero information popup and the where-to-get popup, and the eighteen
// get-way rows that every popup showing where a thing comes from shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/view/aux/AuxItemPopups.h"
#include "client/view/aux/AuxParts.h"

namespace client {

class ConfigValue;

inline constexpr std::size_t kGetWayCount = 18;

// The get-way rows of one popup, in the fixed order of the table (row n is the n-th).
class GetWayList {
public:
  // Binds the rows under `path` (a "GetWays" node) and their get buttons to `onGet`.
  void Bind(host::Binder& b, std::string_view path, const host::PanelBehaviour::TapFn& onGet);
  // Hides every row, then shows those whose numbers `where` lists, each with its icon. Numbers outside
  // the table are a data fault: an error line each, and no row.
  void Fill(AuxContext& ctx, const ConfigValue& where);
  void HideAll();
  bool IsShown(std::size_t row) const { return row >= 1 && row <= kGetWayCount && Shown(rows_[row - 1]); }

  // The row number (from 1) whose get button this is; nothing for another node.
  static std::optional<std::size_t> RowOf(const host::Node& button);

private:
  std::array<host::NodeRef, kGetWayCount> rows_;
  std::array<host::Ref<host::Image>, kGetWayCount> icons_;
};

// Opens the screen of get-way row `row` (1 to 18); the screen's own opener applies its own checks.
void OpenGetWay(Client& client, std::size_t row);

class AuxHeroPopups {
public:
  explicit AuxHeroPopups(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  // The tutorial's reset: hidden only, the models stay and nobody is told.
  void CloseAll();
  // Hidden by a get-way jump from any popup: no event, the models stay.
  void HideHeroInfo() { SetShown(heroInfo_, false); }
  void HideHeroGet() { SetShown(heroGet_, false); }

  void OnOpenHeroInfo(int64_t heroId, int64_t tab, std::optional<int64_t> quality,
                      std::optional<int64_t> lookId);
  void OnHeroInfoTabClick(host::Node& tab);
  void OnGetHero();
  void OnCloseHeroInfo();
  void OnOpenHeroGet(int64_t id);
  void OnCloseHeroGet() { SetShown(heroGet_, false); }
  void OnGetHeroFragment(host::Node& button);

  int64_t ShownHeroId() const { return shownHeroId_; }

private:
  void FillChipTab(int64_t heroId);
  void FillHeroTab(int64_t heroId, std::optional<int64_t> quality, std::optional<int64_t> lookId);
  void ShowModel(int64_t heroId, std::optional<int64_t> quality, std::optional<int64_t> lookId);
  void FillCombinationTab(int64_t heroId);
  void FillBondTab(int64_t heroId);
  void FillHead(host::Node* head, int64_t heroId, bool ownedMark);
  void BindGetPanel(host::Node* control, int64_t id);
  // Whether a tab (1 to 4) can be chosen for the hero: no chips for a quality-1 hero or a lord, no
  // combination without one.
  bool TabAllowed(int64_t heroId, std::size_t tab) const;
  void SelectTab(std::size_t tab);

  AuxContext& ctx_;
  int64_t shownHeroId_ = 0;

  host::NodeRef heroInfo_;
  std::array<host::NodeRef, 4> tabs_, pages_;
  std::array<host::Ref<host::Image>, 4> tabImages_;
  host::NodeRef fragmentList_, heroList_, bondList_;
  // The chip tab.
  host::Ref<host::Text> chipType_, chipName_, chipCount_, chipDescription_;
  host::Ref<host::Image> chipFrame_, chipPicture_;
  host::NodeRef chipMask_;
  GetWayList chipWays_;
  // The hero tab.
  host::NodeRef modelHolder_, getHeroBtn_, campIcon_, bonds_;
  host::Ref<host::Image> typeIcon_, campImage_;
  host::Ref<host::Text> heroName_, bondsText_, breaksText_;
  std::array<host::Ref<host::Text>, 5> skills_;
  // The combination tab.
  host::Ref<host::Text> comboDescription_;
  host::NodeRef combos_;
  std::array<host::NodeRef, 2> comboRows_;
  // The bond tab.
  host::Ref<host::Text> bondType_, bondName_;
  host::Ref<host::Image> bondPortrait_, bondFrame_;
  std::array<host::Ref<host::Text>, 6> bondNames_;
  host::NodeRef bondContent_;

  // The where-to-get popup.
  host::NodeRef heroGet_, heroGetList_;
  ItemCard card_;
  GetWayList getWays_;
};

}  // namespace client
