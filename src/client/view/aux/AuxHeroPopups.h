// The overlay's hero popups: the hero information popup and the where-to-get popup.
#pragma once

#include <cstdint>
#include <optional>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxHeroPopups {
public:
  explicit AuxHeroPopups(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void CloseAll();

  void OnOpenHeroInfo(int64_t heroId, int64_t tab, std::optional<int64_t> quality,
                      std::optional<int64_t> lookId);
  void OnHeroInfoTabClick(host::Node& tab);
  void OnGetHero();
  void OnCloseHeroInfo() { SetShown(heroInfo_, false); }
  void OnOpenHeroGet(int64_t id);
  void OnCloseHeroGet() { SetShown(heroGet_, false); }
  void OnGetHeroFragment(host::Node& button);

private:
  [[maybe_unused]] AuxContext& ctx_;
  host::NodeRef heroInfo_, fragmentList_, heroList_, bondList_;
  host::NodeRef heroGet_, heroGetList_;
};

// The eighteen get-way rows' buttons under `rowsPath`, all bound to `onGet`.
void BindGetWayRows(host::Binder& b, std::string_view rowsPath, const host::PanelBehaviour::TapFn& onGet);

}  // namespace client
