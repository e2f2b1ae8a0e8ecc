// The lord level-up popup.
#include "client/view/home/LordUpExPanel.h"

#include <optional>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/home/NewbieExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

// Reacts to a LordLevelUp event with a popup filled from the Syslevel table. Create stores the two
// levels before it builds the panel, Awake ties each table row to its cell in the grid, and
// OnEnable then shows the cells picked for the new level. The listener is registered in the
// constructor, so the event is heard before the popup has ever been opened. Closing it hands
// control on to NewbieExPanel.
LordUpExPanel::LordUpExPanel(Client& c) : Screen(c, "LordUpEx") {
  host.hub.Listen<LordLevelUp>(listening_, [this](const LordLevelUp& e) { Create(e.oldLevel, e.newLevel); });
}

void LordUpExPanel::Create(int64_t oldLevel, int64_t newLevel) {
  if (PlayerPanelIsInBattle(client) || client.Get<NewbieExPanel>().IsOpenning()) return;
  oldLevel_ = oldLevel;
  newLevel_ = newLevel;
  showing = true;
  CreatePanel();
}

// showing is cleared before the tutorial's Create runs, so IsShowing already answers false to
// anything called from there.
void LordUpExPanel::ClosePanel() {
  Screen::ClosePanel();
  showing = false;
  client.Get<NewbieExPanel>().Create();
}

void LordUpExPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  b.Tap("meng", [this](host::Node&) { ClosePanel(); });
  left_ = b.Require<host::Text>("bg/level/left");
  right_ = b.Require<host::Text>("bg/level/right");
  grid_ = b.Require("bg/grid");
  cells_.clear();
  client.Get<Parser>().GetAllSyslevel().ForEach([&](const ConfigRow& row) {
    const auto key = row.Int("key");
    const auto sys = row.String("sys");
    if (!key || !sys) {
      error(host.log, "LordUpExPanel: a Syslevel row lacks its key or sys; it is skipped");
      return;
    }
    host::Node* cell = grid_ ? grid_->FindChild(*sys) : nullptr;
    if (!cell) {
      // A row without its cell shows nothing; the layout test names it.
      error(host.log, "LordUpExPanel: no cell bg/grid/" + *sys + " for the level " + std::to_string(*key));
      return;
    }
    host::Binder c = b.Under("bg/grid/" + *sys);
    SetText(c.Require<host::Text>("title"), *sys);
    SetText(c.Require<host::Text>("des"), row.String("desc").value_or(""));
    Cell entry{host::NodeRef(*cell), c.Require("open"), c.Require<host::Text>("level")};
    SetText(entry.level, host::FormatNumber(*key) + "級開啟");
    // Keyed by level: if two rows share a key, the later one replaces the earlier, whose cell then
    // stays hidden.
    cells_[*key] = entry;
  });
  host.resources.UnloadAssetBundle("lordupex");
}

void LordUpExPanel::OnEnable() {
  SetText(left_, host::FormatNumber(oldLevel_));
  SetText(right_, host::FormatNumber(newLevel_));
  // Hides every cell first, so cells shown for an earlier level-up don't stay visible beside the
  // new ones.
  if (host::Node* g = grid_.get())
    for (const auto& child : g->children()) child->SetActive(false);
  const auto next = client.Get<Parser>().GetNextThreeSyslevel(newLevel_);
  if (!next) return;
  for (int64_t key : *next) {
    auto it = cells_.find(key);
    if (it == cells_.end()) continue;
    SetShown(it->second.node, true);
    // A row at exactly the new level shows its "open" mark, a later one its level text. At level
    // 12, row 12 is marked open and row 15 reads "15級開啟".
    const bool opens = key == newLevel_;
    SetShown(it->second.open, opens);
    if (host::Text* t = it->second.level.get()) t->node().SetActive(!opens);
  }
}

void LordUpExPanel::OnDisable() {
  showing = false;
  oldLevel_ = newLevel_ = 0;
}

void LordUpExPanel::OnDestroy() { listening_.Renew(); }

}  // namespace client
