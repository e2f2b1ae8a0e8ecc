// The guild raid on the guild screen: the stage list of the 72 stages, the camp page of the current stage
// with its four bosses, the challenge popup and the fight, the damage records, the help, the purchase of
// extra challenges, the raid's red points (GroupRaid.cpp), and its awards: the camps' prize pools and the
// stage-clear awards (GroupRaidAwards.cpp).
//
// The page binds its own part of the "Group" layout (the raid page, the prize-pool page and the four
// popups over them) and keeps the raid's own state; the raid state read (`sceneInfo`), the dot flags and
// the "Group" dot are the screen's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Guild.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/TabStrip.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
}

namespace client {

class GroupPanel;
struct GuildraidRow;

class GroupRaid {
public:
  explicit GroupRaid(GroupPanel& panel);
  void Bind(host::Binder& b);

  // ---- The stage list, the camps and the fight ----
  // With the tapped control (the hall's raid button) the list is built anew and jumps to the current
  // stage; without it (a refresh, the camp page's way back) the cells in view are refilled.
  void ShowDungeonPage(host::Node* tapped = nullptr);
  void SetDungeonItem(host::Node& cell, std::size_t index);
  void ShowPreciousPage();
  void ShowChallengePop(int64_t camp);
  void HideChallengePop();
  void RequestSceneFight(int64_t camp);
  void FightingEvent();
  void ShowDungeonRecordPop();
  void SetRecordItem(host::Node& cell, std::size_t index);
  void HideDungeonRecordPop();
  void ShowDungeonHelp();
  void ShowDungeonExtension();
  void ShowExtensionPop();
  void HideExtensionPop();
  void RequestBuyCount();
  void HideDungeonPage();
  // The raid's dots: all of them from the state; the challenge dot, the stage-clear dot, and the hall's
  // raid dot with the "Group" dot, each passed on only when it changed.
  void FlushDungeonRedPoint();
  void FlushPassAwardsRedPoint();
  void FlushFightingRedPoint();
  void DungeonRedToSend();

  // ---- The prize pools and the stage-clear awards ----
  void ShowPreAwardsPage(int64_t camp);
  void SetPreSelect(int64_t camp);
  void FlushPreTabs(int64_t camp);
  void SetBoxItem(host::Node& cell, std::size_t index);
  void RequestGetPassAwards(int64_t camp);
  void HidePreAwardsPage();
  void ShowDungeonAwardsPop(host::Node* tapped = nullptr);
  void SetAwardsItem(host::Node& cell, std::size_t index);
  void RequestGroupSceneOverAwards(int64_t stage);
  void HideDungeonAwardsPop();

  // The open raid page drawn again after the screen's re-read: the list or the camps, the stage-clear
  // popup over them, or the prize pool of the camp last chosen.
  void Refresh();
  // The popups closed (a tutorial step).
  void HidePops();

  // ---- The state, for the screen and for tests ----
  // A box size of the shown pool: the pool's item, the size, how many boxes of it the pool holds and
  // how many are left.
  struct PoolBox {
    int64_t id = 0;
    int64_t count = 0;
    int64_t limit = 0;
    int64_t num = 0;
  };
  std::vector<PoolBox> passAwards;
  std::optional<int64_t> preTab;
  std::set<int64_t> sceneOver;
  int64_t challengeCamp = 0;  // the camp of the open challenge popup
  RequestGuard isDungeonInfo, isFight, isBuy, isPre, isGet, isOver, isOverAwards;

private:
  const GuildraidRow* Stage() const;
  // The reply's state taken whole, its records by damage.
  void TakeScene(const protocol::GuildScene& scene);
  bool AllBeaten() const;
  void SetChallengeLine();
  // The price of the next extra challenge: 600 gems for the first of the day, 1200 for the second, ...
  int64_t ExtensionPrice() const;
  // The battle's life rewrite: every present unit at full life, the bosses measured against `hp`; award
  // ids written as text given as numbers.
  host::Json RewriteLives(host::Json reply) const;
  // The stage-clear state read: `sceneOver` rebuilt, the popup drawn, the dot; `built` the list anew.
  void ReadSceneOver(bool built);
  void DrawPool();
  void SetTakeButton(int64_t camp);
  // The tab dots, the camp page's pool dot and the hall's, after a pool box was taken.
  void FlushTeamDots();

  GroupPanel& p_;
  FightLauncher launcher_;
  host::Ref<host::Text> title_, challengeLine_, preciousPercent_, preciousLeft_;
  host::Ref<host::Image> preciousBar_;
  host::NodeRef awardsDot_, teamDot_, recordList_, awardsList_, preList_, preSelect_, takeBtn_, extensionOk_;
  host::Ref<host::Text> recordRank_, recordCount_, recordHarm_, awardsTitle_;
  host::Ref<host::Image> challengeIcon_, challengeBar_;
  host::Ref<host::Text> challengePercent_, challengeItems_, challengeTip_, challengeExp_, challengeCount_;
  host::Ref<host::Text> extensionText_, extensionPrice_;
  std::array<host::NodeRef, 5> campShowcase_{}, tabButton_{}, tabDot_{};
  std::array<host::Ref<host::Image>, 5> campIcon_{}, campBar_{};
  std::optional<TabStrip> preTabs_;
  std::optional<CellPool> boxCells_;  // made once the row prefabs are loaded
  bool stagesBuilt_ = false;
  bool awardsBuilt_ = false;
};

}  // namespace client
