// The line-up screen's line-up, gear and wing changes and the change tip (FormationChanges), and what
// they keep.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Forward.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct FormationChangesState {
  // The change tip's hiding timer; a newer tip (or a fresh open) replaces it.
  std::unique_ptr<host::Lifetime> tipLife;
};

class FormationPanel;
struct HeroBean;

// The line-up, gear and wing changes and the change tip.
class FormationChanges : public FormationChangesState {
public:
  explicit FormationChanges(FormationPanel& panel);
  ~FormationChanges();
  FormationChanges(const FormationChanges&) = delete;
  FormationChanges& operator=(const FormationChanges&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  // A line-up change ("RequestHeroAdjust") modes 0, 2 and 3; ignored while one is pending.
  void RequestChangeHero(int64_t mode, int64_t src, int64_t dst = 0);
  // A gear change ("RequestEquip") modes 0 and 1; ignored while one is pending.
  void RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst);
  // Puts a bag wing on the selected hero ("RequestWingInstall").
  void RequestWingInstall(int64_t eid);
  // The change tip: the title, the lines from the first on (at most eight), hidden again after 2 s.
  void ShowChangeTip(const std::string& title, const std::vector<std::string>& lines);
  void ApplyHeroChange(int64_t mode, int64_t src, int64_t dst, int64_t use,
                       const std::optional<std::array<int64_t, 4>>& eids);
  void ApplyEquipChange(int64_t mode, int64_t index, int64_t src, int64_t dst,
                        const std::array<int64_t, 4>& masters);
  void ShowChangedHeroModel(const HeroBean& hero, int64_t position);
  void ReturnToAssists();

private:
  friend class FormationPanel;

  FormationPanel& p_;
  // The change tip's texts.
  struct OwnNodes {
    host::Ref<host::Text> battleHeroTitle;
    std::array<host::Ref<host::Text>, 8> battleHeroLines;
  } own_;
};

}  // namespace client
