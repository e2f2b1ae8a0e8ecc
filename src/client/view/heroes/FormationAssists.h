// The line-up screen's assists page and its page switching.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct HeroBean;
class FormationPanel;

// The assists page and the page switching: the selection, the formation, list and assists pages, the
// assists' heads and battle cells and their bonds.
class FormationAssists {
public:
  explicit FormationAssists(FormationPanel& panel);
  ~FormationAssists();
  FormationAssists(const FormationAssists&) = delete;
  FormationAssists& operator=(const FormationAssists&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  // An index selects it; none re-reads the current one (0 becomes the lord).
  void SetSelect(std::optional<int64_t> index = std::nullopt);
  void ShowFormationPage();
  // 1 the hero list, 2 the equipment list, anything else the formation page with its tab refreshed.
  void ShowListPage(int64_t page);
  void ShowAssistsPage(bool show);
  void OnSwitchClick();
  void OnHeroFightingClick();
  // Kind 1: a filled slot's details; any other: the hero list for the empty slot.
  void OnChangeAssistsClick(int64_t kind, const HeroBean* hero);
  void OnShowFashionClick();
  void ShowAdjustPage();
  void ShowHeroDetails(const HeroBean& hero, bool withButtons,
                       std::optional<std::string_view> section = std::nullopt);
  void FlushAssistsPage();
  void SwitchAssistsPage();
  // The hero's active bonds; none, with its line, for a record without `hid`.
  std::optional<int64_t> GetLuckyNum(const HeroBean& hero);

private:
  friend class FormationPanel;

  FormationPanel& p_;
  // The nodes only the assists page reads.
  struct OwnNodes {
    host::NodeRef heroCells, counts, desContent, assistsBtn;
    host::Ref<host::Text> total, assistsBtnText;
  } own_;
};

}  // namespace client
