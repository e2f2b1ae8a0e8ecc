// The artifact screen: the wheel of artifacts, the selected artifact's stage with its parts, activation,
// the totals and rules pages, and the red point "Artifact"; the part popup with strengthening and star
// tries (ArtifactParts.cpp), the advance popup and the decomposition page (ArtifactAdvance.cpp).
//
// Its five requests are GrowthSteps over the one guard handling (bound to the screen's while-enabled
// lifetime, so a hide frees it); each captures the artifact and part at the tap and its payment (the row
// shown: copies, moldstone and gold; the tries' agate, ten times the one-try cost for ten; the advance's
// non-zero amounts; the chosen copies), and applies to those ids after a hide too. Part activation has a
// guard per part, so two taps never spend two copies. A try's reply is judged before it is applied: star
// from the old total up to two points a try above it, and for ten tries stars of 1s and 2s adding up to the
// gain; otherwise one error line and no points, the agate taken as the server took it. The "Change_Item"
// listener and the red point "Artifact" (RedPointFeeder, EveryCall) are the module's: the panel's
// destruction removes neither; "ArtCall_Red_Point_Trigger" (ArtCallRedPointTrigger of common/ScreenEvents.h)
// hands the summon's free flag in, kept from lord level 80 only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Artifacts.h"
#include "client/view/Screen.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StarRow.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Coroutine.h"
#include "host/scene/Animation.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class ArtifactBean;
class ArtifactComBean;
struct ArtpartstrRow;
struct ArtadvancedRow;
struct ArtpartstupRow;

class ArtifactPanel : public Screen {
public:
  explicit ArtifactPanel(Client& c);

  static constexpr double kRotRadius = 720;
  static constexpr double kTabStep = 16;          // degrees between two tabs
  static constexpr double kDragSquared = 25;      // a release farther than 5 units from its press drags
  static constexpr double kTabHitSquared = 3025;  // within 55 units of a tab's centre
  static constexpr std::size_t kAttrRows = 12, kPartCells = 6, kTrySteps = 8, kStars = 6;

  // Opens the screen from lord level 80; below it the gate's toast and nothing opens.
  void Create();
  void Awake(host::Node& root) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- The shell ----
  void InitTab();
  void ShowSelectTab(int64_t artId);
  void OnTabsScrollMove(double position);
  void OnTabsScrollPressDown(host::Vec2 position);
  void OnTabsScrollPressUp(host::Vec2 position);
  // The artifact whose tab lies within 55 units of a screen position, in the wheel's child order.
  std::optional<int64_t> TryGetClickTab(host::Vec2 screenPosition) const;
  void FlushTabsTip();
  void FlushArtAndPartsStatusTip();
  void FlushArtAttrShow();
  void FlushOnlyArtAttrShow(std::optional<int64_t> artId);
  void OnArtActivate();
  void OnAttrBtn();
  void OnRuleBtn();
  void OnCallBtn();
  void OnPackItemChange(int64_t id, int64_t count);
  // Whether a change of the count of `id` can have changed a flag the screen and its dot show.
  bool StatusMayChange(int64_t id) const;
  // Recomputes and announces "Artifact"; a flag given from lord level 80 sets the summon's dot.
  void OnHandleMainRedPoint(std::optional<bool> freeSummon = std::nullopt);

  // ---- Parts ----
  void OnArtPartActivate(int64_t partId);
  void OnArtPartClick(int64_t partId);
  void OnSelectPartInfo(int64_t partId);
  void OnPartInfoTab(std::optional<std::string_view> tab);
  void FlushPartStrongShow();
  void FlushArtPartTopInfo();
  void FlushPartStarShow();
  void OnPartStrongBtn();
  void OnPartStarUpBtn(std::string_view buttonName);
  void OnClosePartInfoPanel();
  void OnClosePartStarTenResult();
  // Calls `step` with `from` at once, then every frame with the value rising towards `to`, wrapping at
  // `period`, until `duration` has passed or the screen hides.
  void TweenNum(double from, double to, std::optional<double> period, std::optional<double> duration,
                std::function<void(double)> step);

  // ---- Advance and decomposition ----
  void OnMainSkillBtn();
  void FlushArtProgressUp(std::optional<int64_t> artId);
  void OnArtifactUp();
  void OnResloveBtn();
  void SetResolveItem(host::Node& row, int index);
  void OnArtpartAddBtn(std::size_t entry);
  void OnArtpartMinusBtn(std::size_t entry);
  void OnOkResolveBtn();
  void OnCloseResolvePanel();
  void OnShopBtn();
  // The essence the chosen copies are expected to yield, and how many copies are chosen.
  std::pair<double, int64_t> CalculateArtifactBest() const;

  struct ResolveEntry {
    int64_t select = 0;
    int64_t id = 0;
    std::optional<std::size_t> tr;  // the tray slot showing it
  };

  // What tests and other screens may read.
  bool open() const { return open_; }
  bool handling() const { return handling_.Busy(); }
  bool callBtnFlag() const { return callBtnFlag_; }
  std::optional<int64_t> lastTab() const { return lastTab_; }
  std::optional<int64_t> curViewPartId() const { return curViewPartId_; }
  std::optional<int64_t> curViewPartTab() const { return curViewPartTab_; }
  const std::vector<ResolveEntry>& artcoms() const { return artcoms_; }
  const std::vector<int64_t>& artifactIds() const { return ids_; }
  const RedPointFeeder& redPoint() const { return redPoint_; }
  double WheelAngle() const;

private:
  // What a request applies to, captured at the tap.
  struct PartCtx {
    int64_t artId = 0, partId = 0, mode = 0;
    int64_t cost = 0;  // agate of the tries
    int64_t oldTotal = 0, oldPoint = 0, oldStep = 0, oldStar = 0, oldLevel = 0;
  };
  struct ArtCtx {
    int64_t artId = 0;
  };
  struct DownCtx {
    std::vector<std::pair<int64_t, int64_t>> coms;
  };
  struct PartCell {
    host::NodeRef node;
    host::Ref<host::Image> frame, pic, badge;
    host::Ref<host::Text> level;
    host::NodeRef add, arrow, actFx, hintFx;
  };
  struct ListCell {
    host::NodeRef node, select, badgeNode;
    host::Ref<host::Image> badge, pic;
    host::Ref<host::Text> level;
    StarRow stars;
  };
  struct CostCell {
    host::NodeRef node;
    host::Ref<host::Image> pic, frame, bg;
    host::Ref<host::Text> count;
  };
  struct ValueRow {
    host::NodeRef node;
    host::Ref<host::Text> label, value, next;
  };
  struct IconCell {
    host::NodeRef node;
    host::Ref<host::Image> pic, frame;
    host::Ref<host::Text> name;
  };

  void BindShell(host::Binder& b);
  void BindParts(host::Binder& b);
  void BindAdvance(host::Binder& b);
  void MakeSteps();
  void MakeActivateStep();
  void MakeStrongStep();
  void MakeStarStep();
  void MakeAdvanceStep();
  void MakeResolveStep();
  void RefusedLogged(std::string_view toast);
  // Draws what the growth steps changed, while the screen is shown.
  void Redraw();
  const ArtifactBean* Selected() const;
  const ArtifactBean* Artifact(int64_t artId) const;
  const ArtifactComBean* Part(int64_t artId, int64_t partId) const;
  std::optional<int64_t> ArtifactOfPart(int64_t partId) const;
  int64_t Held(int64_t item) const;
  int64_t Quality(int64_t itemId) const;
  void ShowTabState(int64_t artId);
  void ShowColourStage(bool justActivated);
  void ShowPartCell(const ArtifactComBean& part, std::size_t k, std::size_t n);
  void FillCostCell(CostCell& cell, int64_t item, int64_t amount);
  std::vector<int64_t> StrongCost(const ArtifactComBean& part) const;
  const ArtpartstupRow* StupRow(int64_t key) const;
  int64_t TryCost(const ArtifactComBean& part) const;
  std::vector<std::pair<int64_t, int64_t>> AdvanceCost(const ArtifactBean& art) const;
  bool AtStarCap(const ArtifactComBean& part) const;
  void ApplyStar(const protocol::ArtcomUpReply& reply, const PartCtx& ctx);
  void AnimateStar(bool tenResult);
  void ShowStrongSuccess(int64_t artId, int64_t partId, int64_t level);
  void OnActivated(int64_t artId);
  void OnPartActivated(int64_t artId, int64_t partId);
  void OnAdvanced(int64_t artId);
  void OnResolved(const protocol::ArtcomDownReply& reply, const DownCtx& ctx);
  void ShowResolveCounts();
  void ShowTraySlot(std::size_t slot, const ResolveEntry& entry);
  host::Coroutine RunTweenNum(double from, double to, double period, double duration,
                              std::function<void(double)> step);
  std::string AttrShort(int64_t id, double value, std::string_view pattern) const;

  bool open_ = false;
  bool built_ = false;
  bool callBtnFlag_ = false;
  double rotMin_ = 0, rotMax_ = 0;
  std::optional<double> lastRot_;
  std::optional<host::Vec2> pressPos_;
  std::optional<int64_t> lastTab_;
  std::optional<int64_t> curViewPartId_;
  std::optional<int64_t> curViewPartTab_;
  std::vector<ResolveEntry> artcoms_;
  std::vector<std::size_t> trayOrder_;  // entries holding a tray slot, slot 1 first
  double partStarUpFrom_ = 0, partStarUpTo_ = 0;
  int64_t partStarUpStepFrom_ = 0, partStarUpStepTo_ = 0;
  int64_t lastGain_ = 0;
  bool starChanged_ = false;
  std::vector<int64_t> ids_;

  RequestGuard handling_;
  std::map<int64_t, RequestGuard> partActivating_;  // one per part: two taps never spend two copies
  PageRedraw page_;
  std::optional<GrowthStep<protocol::RequestArtEquip, ArtCtx>> activate_;
  std::optional<GrowthStep<protocol::RequestArtcomUp, PartCtx>> strong_, star_;
  std::optional<GrowthStep<protocol::RequestArtUp, ArtCtx>> advance_;
  std::optional<GrowthStep<protocol::RequestArtcomDown, DownCtx>> resolve_;
  bool statusStale_ = false;  // counts changed while the screen was closed
  RedPointFeeder redPoint_;
  host::Lifetime moduleLife_;

  // ---- Nodes ----
  host::PanelBehaviour* behaviour_ = nullptr;
  host::Ref<host::Image> bg_;
  host::NodeRef wheel_, main_, strip_;
  host::Ref<host::Text> name_;
  host::NodeRef colourStage_, greyStage_, activateBtn_, idleFx_, activateFx_, advHint_, mount_;
  host::Ref<host::SkeletalAnimator> anim_;
  host::Ref<host::Image> greyPic_, skillIcon_;
  host::Ref<host::Text> skillName_, desc_;
  host::NodeRef skillBtn_, callRed_;
  std::vector<host::Ref<host::Text>> attrRows_;
  std::vector<PartCell> partCells_;
  host::NodeRef layouts_;
  host::NodeRef totalPage_;
  std::vector<host::Ref<host::Text>> totalRows_;
  host::NodeRef acquire_;
  host::Ref<host::Text> acquireTitle_;
  std::vector<IconCell> acquireIcons_;
  std::map<int64_t, host::Sprite> skillSp_;
  host::Sprite starLight_, starBlack_;
  host::Prefab artpartPrefab_;

  // The part popup.
  host::NodeRef partInfo_, strongPage_, starPage_;
  host::Ref<host::Text> partTitle_;
  std::vector<ListCell> listCells_;
  std::optional<TabStrip> partTabs_;
  std::vector<ValueRow> strongRows_;
  std::vector<IconCell> heroIcons_;
  std::vector<host::Ref<host::Text>> extraRows_;
  host::NodeRef strongCosts_;
  std::vector<CostCell> strongCostCells_;
  host::NodeRef resultTip_, proResult_;
  host::Ref<host::Image> resultTipPic_;
  host::Ref<host::Text> proResultText_;
  std::vector<IconCell> proHeroes_;
  host::Ref<host::Text> starName_, starRate_, starTotal_, starNext_, cost01_, cost10_;
  host::Ref<host::Image> starPic_, fill_;
  StarRow starStars_;
  std::vector<host::NodeRef> stepArrows_;
  StarRow steps_;
  host::NodeRef tries_, critTip_, oneResult_, tenResult_;
  host::Ref<host::Image> oneLeftPic_, oneRightPic_;
  StarRow oneLeftStars_, oneRightStars_;
  std::vector<ValueRow> oneRows_;
  std::vector<ValueRow> tenRows_;
  host::NodeRef tenBtn_;
  host::Lifetime tipLife_;

  // The advance popup.
  host::NodeRef artAttr_, advBonus_, advFx_, upBtn_;
  host::Ref<host::Image> advPic_, advSkillIcon_;
  host::Ref<host::Text> advTitle_, advSkillName_, advTip_;
  std::vector<ValueRow> advRows_;
  std::vector<host::Ref<host::Text>> bonusRows_;
  std::vector<CostCell> advCostCells_;

  // The decomposition page.
  host::NodeRef resolvePage_, resolveList_, tray_, fly_, resolveFx_;
  host::Ref<host::Text> essence_, gain_, resolveTip_;
  std::vector<CostCell> traySlots_;
  std::map<const host::Node*, int> resolveRows_;  // the list's row objects and the data row each shows
};

}  // namespace client
