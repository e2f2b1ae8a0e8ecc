// The overlay's bottom tab bar.
#include "client/view/aux/AuxBottomBar.h"

#include <array>

#include "client/Client.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/Open.h"
#include "client/view/stage/Open.h"

namespace client {

std::span<const AuxBottomBar::Tab> AuxBottomBar::Tabs() {
  static constexpr std::array<Tab, 5> kTabs{{
      {"ZhuYe", "Main", "Main", [](Client& c) { MainPanelCreate(c); }},
      {"ZhengRong", "Formation", "Formation", [](Client& c) { FormationPanelCreate(c); }},
      // The idle stage's tab is also a guided control of the tutorial.
      {"GuaJi", "Scene", "Scene",
       [](Client& c) {
         ScenePanelCreate(c);
         NewbieExPanelOnClickMaskThrough(c);
       }},
      {"ZhengZhan", "Expedition", "Expedition", [](Client& c) { ExpeditionPanelCreate(c); }},
      {"ShangDian", "Lotto", "Lotto", [](Client& c) { LottoPanelCreate(c); }},
  }};
  return kTabs;
}

void AuxBottomBar::Bind(host::Binder& b) {
  // Every dot starts hidden, whatever the layout says.
  host::Binder bar = b.Under("BottomBar");
  bar_ = bar.Self();
  dots_.clear();
  for (const Tab& t : Tabs()) {
    TapTab(bar, t.tab, [this](host::Node& n) { OnBottomTabClick(n); });
    host::NodeRef dot = bar.Require(std::string(t.tab) + "/RedPoint");
    SetShown(dot, false);
    dots_[std::string(t.dotKey)] = dot;
  }
}

void AuxBottomBar::OnBottomTabClick(host::Node& tab) {
  for (const Tab& t : Tabs())
    if (tab.name == t.tab) return t.open(ctx_.client);
}

void AuxBottomBar::OnSetRedPoint(std::string_view key, std::optional<bool> on) {
  // The event carries the keys of many aggregators; only the five tabs' keys concern the bar.
  auto it = dots_.find(key);
  if (it == dots_.end() || !on) return;
  SetShown(it->second, *on);
}

}  // namespace client
