// The equipment bag's growth page: the hero scroller and the three tabs, strengthening (one step or a
// chain of five), refining with the four stones, and awakening with fragments and spare pieces.
//
// Its three tabs are GrowthSteps over the one guard isEquipUp; the strengthening chain stops itself through
// proceed. The bag's shell holds the EquipGrowth and leaves it each duty once: the address, the pending
// piece and the back rule are gear::GrowthPage's, the redraw on gold (strengthening) or a stone (refining)
// is the page's own "Change_Item" listener, and the promotion effect is the bag's "Promote_Battle_Equip" and
// "Promote_Pack_Equip" listener (at most one a second, isFxPlay) calling EquipGrowth::PlayShowcaseFx. The
// page's layout is the "GrowPage" prefab of bundle "equipstore", put under the panel root.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Growth.h"
#include "client/protocols/WakeEquip.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/TabStrip.h"
#include "client/view/gear/GrowthPage.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
}

namespace client {

class Client;
class ConfigRow;

// One awakening material kind of the tab: a fragment stack, or the bag's whole pieces of one id.
struct EquipMat {
  int64_t pick = 0;
  int64_t id = 0;
  std::vector<int64_t> eids;  // whole pieces only, least grown first
  int64_t count = 0;
  int64_t quality = 0;

  static EquipMat New(int64_t id, std::vector<int64_t> eids, int64_t count, int64_t quality);
  bool IsChip() const { return id % 10 != 0; }
  int64_t GetExp() const;
  std::string GetCount() const;
  void AddPick() { pick = std::min(pick + 1, count); }
};

class EquipGrowth {
public:
  static constexpr std::string_view kStrong = "強化";
  static constexpr std::string_view kRefine = "精煉";
  static constexpr std::string_view kAwake = "覺醒";
  static constexpr std::array<int64_t, 4> kStones{30, 31, 32, 33};
  static constexpr std::size_t kStrRows = 3, kRefineRows = 4, kMatCells = 8, kPopCells = 8;
  // How long an awakening line's effect plays after a level is gained.
  static constexpr double kWakeLineFxSeconds = 1.0;

  // `whileEnabled`: the screen's; `hooks`: the list page and the screen's close and open.
  EquipGrowth(Client& c, const host::Lifetime& whileEnabled, gear::GrowthPage::Hooks hooks);
  ~EquipGrowth();

  // Instantiates the page's prefab ("GrowPage" of bundle "equipstore") under the panel root and binds it.
  void Attach(host::Node& root, host::Binder& b);
  void OnEnable();
  void OnDisable();

  // ---- Entering ----
  void CreateExtend(std::optional<gear::PieceAddress> target, std::optional<std::string> tab) {
    page_.CreateExtend(target, std::move(tab));
  }
  void ShowGrow(const gear::PieceAddress& target, std::string_view tab);
  std::optional<bool> GetRequestArg(const gear::PieceAddress& target) { return page_.GetRequestArg(target); }
  bool isOpen() const { return page_.isOpen(); }
  // The list page shows: no tab, no piece.
  void HidePage();

  // ---- Hero scroller ----
  void InitHeroScr();
  void SelectEquip(int64_t cell);
  void SwitchHero(int64_t direction);
  bool FindHero(int64_t position, int64_t direction);

  // ---- Tabs ----
  void InitGrow(std::optional<std::string_view> tab = std::nullopt);
  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }

  // ---- Strengthening ----
  void FlushStrongPage();
  std::optional<int64_t> ComputeStrCost(int64_t level) const;
  // The chain: `attempt` from 1, `total` 1 or 5 (the tutorial starts it so, without the busy test).
  void RequestEquipLevelUp(int64_t attempt, int64_t total);
  void ShowCritTip(std::string_view text);
  void HideCritTip();

  // ---- Refining ----
  void FlushGradePage(bool animate = false);
  std::vector<AttrLine> JudgeAttrByGrade(const ConfigRow& row, int64_t grade) const;
  void ShowGradeTips(bool show, std::optional<int64_t> stone = std::nullopt);
  void RequestEquipGradeUp(int64_t stone);
  void ShowGradePop();
  void SetPopItem(host::Node& cell, std::size_t index);
  void HideGradePop();
  // The confirm tip's tick holds for the whole process.
  static bool& closeTip();

  // ---- Awakening ----
  void FlushAwakePage(bool animate = false);
  void CollectEquipAwakeMat();
  void OnAwakePointDown(std::size_t cell);
  void OnAwakePointUp();
  void UpdateAwakeExp();
  void OnUnpickClick(std::size_t cell);
  void OnAwakeClick();
  void RequestEquipAwakeUp(std::vector<protocol::WakeMaterial> mats);
  void ShowAwakePop();
  void HideAwakePop();
  void OnAwakePopMatClick(std::size_t cell);
  const std::vector<EquipMat>& awakeMats() const { return awakeMats_; }

  // The showcase's promotion effect: strengthening on "強化", refining on the other tabs. The bag's
  // "Promote_Battle_Equip" and "Promote_Pack_Equip" listener calls it, at most once a second.
  void PlayShowcaseFx();

  // The shared busy flag of the three tabs.
  bool isEquipUp() const { return isEquipUp_.Busy(); }
  const gear::GrowthPage& page() const { return page_; }

private:
  struct Chain {
    gear::PieceAddress target;
    int64_t level = 0;  // the piece's level when the chain began
    int64_t cap = 0;
    int64_t gained = 0, crits = 0, spent = 0;
    std::optional<int64_t> fee;
    std::size_t attempts = 0;
  };
  struct Refine {
    gear::PieceAddress target;
    int64_t stone = 0;
  };
  struct Awake {
    gear::PieceAddress target;
    std::vector<protocol::WakeMaterial> mats;
  };
  struct Row {
    host::Ref<host::Text> label, value;
  };
  struct MatCell {
    host::NodeRef cell, mask, unpick;
    host::Ref<host::Image> icon, frame;
    host::Ref<host::Text> count;
  };

  void AttachRefine(host::Binder& g);
  void AttachAwake(host::Binder& g);
  void OnRefined(const protocol::EquipRefineReply& r, Refine& ctx, Deductions& pay);
  void OnAwakened(const protocol::WakeEquipReply& r, Awake& ctx, Deductions& pay);
  // The press ends without picking (the page hides).
  void OnAwakePointUpQuietly();
  // The current column's lines play their effect, the first `lines` of them.
  void PlayWakeLineFx(std::size_t lines);
  bool AwakeGate() const;
  void RefreshGate();
  int64_t Quality(int64_t id) const;
  int64_t Cap() const;
  void RefreshAfterMove();
  void ChainFinished(const Chain& chain, const GrowthOutcome& outcome);
  void ApplyLevels(const Chain& chain);
  std::optional<int64_t> RefineNeed(int64_t grade) const;
  std::optional<int64_t> AwakeNeed(const EquipBean& piece) const;
  double AwakePreview(int64_t total) const;
  void Redraw();
  // A progress bar and its "have / need" text; no need is the cap: the bar full and `full` written.
  void FillBar(const host::Ref<host::Slider>& bar, const host::Ref<host::Text>& text, int64_t have,
               std::optional<int64_t> need, std::string_view full, bool animate);
  void Toast(std::string_view text);

  inline static const std::optional<std::string> kNoTab;

  Client& client_;
  const host::Lifetime& whileEnabled_;
  host::Lifetime life_;  // the module's own: the hold timer ends with it
  EffectPool effects_;
  gear::GrowthPage page_;
  PageRedraw redraw_;
  RequestGuard isEquipUp_;
  GrowthStep<protocol::RequestEquipStrong, Chain> strong_;
  GrowthStep<protocol::RequestEquipRefine, Refine> refine_;
  GrowthStep<protocol::RequestWakeEquip, Awake> awake_;
  std::optional<TabStrip> tabs_;

  // Scroller.
  host::NodeRef heroScr_, awakeTab_, strongFx_, refineFx_;
  host::Ref<host::Image> headIcon_, headFrame_;
  std::array<host::Ref<host::Image>, 4> slotIcons_, slotFrames_;
  std::array<host::NodeRef, 4> slotSelected_;
  host::Sprite board_;
  // Strengthening.
  std::array<Row, kStrRows> strCur_, strNext_;
  host::Ref<host::Text> strLevel_, strNextLevel_, oneCost_, critTip_;
  host::NodeRef oneBtn_, fiveBtn_, critLine_;
  bool critShown_ = false;
  // Refining.
  std::array<Row, kRefineRows> refCur_, refNext_;
  host::NodeRef refNextCol_, bonusBtn_, tip_, tick_, gradePop_;
  host::Ref<host::Text> gradeText_, refBarText_, tipText_, popHeader_;
  std::string tipWording_;  // the layout's wording around the stone's name
  host::Ref<host::Slider> refBar_;
  std::array<host::Ref<host::Image>, 4> stoneIcons_, stoneFrames_;
  std::array<host::Ref<host::Text>, 4> stoneCounts_;
  host::NodeRef popList_;
  CellPool popRows_;
  std::optional<int64_t> tipStone_;
  // Awakening.
  std::array<host::Ref<host::Text>, 2> wakeCur_, wakeNext_;
  std::array<host::NodeRef, 2> wakeCurFx_;
  std::array<host::NodeRef, 10> starsLow_, starsHigh_;
  host::Ref<host::Slider> wakeBar_, wakePreview_;
  host::Ref<host::Text> wakeBarText_, expLabel_;
  std::array<MatCell, kMatCells> mats_;
  std::array<MatCell, kPopCells> popMats_;
  std::array<int64_t, kPopCells> popIds_{};
  host::NodeRef awakePop_;
  std::vector<EquipMat> awakeMats_;
  bool pressing_ = false, longPress_ = false;
  int pressIndex_ = -1;
};

}  // namespace client
