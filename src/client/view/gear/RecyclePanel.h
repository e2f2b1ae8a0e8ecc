// The altar: six tabs that decompose spare heroes into soul chips and spare equipment into prestige,
// convert an untouched orange hero into one of four offered heroes, rebirth a grown hero or treasure for
// its growth costs and break a wing down, each after a preview of what comes back. It feeds the home
// menu's "Recycle" dot (a bag hero of quality 2 or less) from its module's load on.
//
// What a decompose or rebirth gives back is a pure function of the chosen records and an altar::ReturnRows
// source, giving an ordered list of (id, count): HeroDecompose, EquipDecompose (the greedy refining stones
// of RefineStones, each piece's fee taken off its own gold only), HeroRebirth, TreasureRebirth and
// WingDecompose. The screen's source, ParserReturnRows, decodes each cost row once at its first use, so a
// preview of a hero at its caps reads typed rows rather than JSON per step; tests hand in a table of their
// own. The altar keeps instance ids in its slots and looks the records up at each use; every request is a
// GrowthStep over the one guard isReq (the wing reset over its own), held past a success until its
// "Flush_RecyclePanel" (at its time, or at once on a disconnect), and the wing reset credits the returns its
// confirm was tapped on. The conversion's new offer and conversion ask first through the overlay's confirm
// box.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Altar.h"
#include "client/view/Screen.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/WingPool.h"
#include "client/view/gear/AltarReturns.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class RecyclePanel : public Screen {
public:
  static constexpr std::string_view kHeroDown = "英雄分解", kEquipDown = "神裝分解", kConvert = "英雄轉換",
                                    kHeroRebirth = "英雄重生", kTreRebirth = "寶物重生",
                                    kWingDown = "神翼分解";
  static constexpr std::size_t kSlots = 5;
  static constexpr int kModelCap = 15;
  static constexpr int64_t kRebirthGems = 2500, kWingGems = 5000, kConvertGems = 5000, kFlushGems = 1000;
  static constexpr double kFadeSeconds = 2.5, kDecomposeDelay = 2.4, kWingDelay = 2.0;
  // Counted from gift 26 an awakening orange hero shows its alternate model.
  static constexpr int64_t kMaxGift = 26;

  explicit RecyclePanel(Client& c);
  ~RecyclePanel() override;

  // Opens the altar on `tab` (one of the six names); without one on "英雄分解".
  void Create(std::optional<std::string> tab = std::nullopt);
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ClosePanel() { Screen::ClosePanel(); }
  void ShowHelp(std::string_view title, std::string_view text);

  // The shell.
  void FlushTop();
  void FlushTab();
  void ShowNormalPage();
  void ResetTab();
  void ShowTabs(std::optional<std::string_view> tab = std::nullopt);
  void MoveScrToSeen(host::Node& button);
  bool FlushRedPoint() const;
  const RedPointFeeder& Dot() const { return redPoint_; }

  // Hero models by model key ("60010", "60010_2" from gift 26).
  static std::string ModelKey(int64_t id, int64_t gift);
  void ShowHeroPrefab(int64_t id, int64_t gift, host::Node& holder, double scale);
  void HideHeroPrefab(host::Node& instance);
  void UnloadUnusedAssets(bool closing);
  int LoadedModels() const { return models_.Count(); }

  // The pages.
  void FlushHeroResolve();
  void FlushEquipResolve();
  void FlushHeroRebirth();
  void FlushTreRebirth();
  void FlushWingRebirth();
  void FlushHeroSwitch(const std::array<int64_t, 4>* choise = nullptr);
  void HideHeroResolve();
  void HideHeroRebirth();
  void HideHeroSwitch();
  void AutoAdd();
  bool RequestHeroDown();
  bool RequestEquipDown();
  bool RequestHeroRebirth();
  bool RequestTreRebirth();
  bool RequestWingReset();

  // The list page.
  void ShowListPage();
  void HideListPage();
  void CollectResource();
  static bool GetHeroWeight(int64_t qualityA, const HeroBean& a, int64_t qualityB, const HeroBean& b,
                            bool descending);
  int64_t HeroSortQuality(const HeroBean& hero) const;
  int64_t GetWingWeight(const altar::WingChoice& wing) const;
  std::string GetHeroType(int64_t type) const;
  void SetHeroItem(host::Node& row, int index);
  void SetEquipItem(host::Node& row, int index);
  void SetWingItem(host::Node& row, int index);
  void FlushTotalNum();
  void ConfirmSelected();
  void ShowTip(std::string_view text, int64_t id);
  void ConfirmTip();
  void CancelTip();
  void SetIgnore();

  // The confirm popup.
  void ShowPop();
  void HidePop();
  void ConfirmRequest();
  altar::Awards ComputeAwards();

  // The conversion.
  void SelectSwitchHero(int64_t id, int place);
  bool RequestFlushSwitchHeroes();
  bool RequestConverHero(int place);
  bool AskSwitchHeroes(int64_t hid);
  void ShowPreviewSwitchPage(int64_t id);
  void HidePreviewSwitchPage();
  void FlushPreviewTab(std::string_view tab);
  void ResetPreTab();

  // What the tabs hold: instance ids, looked up in the bag at each use.
  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  const std::array<std::optional<int64_t>, kSlots>& slots() const { return slots_; }
  std::optional<int64_t> chosen() const { return chosen_; }
  const std::optional<altar::WingChoice>& chosenWing() const { return wing_; }
  const std::vector<int64_t>& resource() const { return resource_; }
  const std::set<int64_t>& sendWillRes() const { return ticks_; }
  const std::array<int64_t, 4>& candidates() const { return choise_; }
  std::optional<int> pick() const { return pick_; }
  bool isReq() const { return isReq_.Busy(); }
  bool isRequestWingReset() const { return wingGuard_.Busy(); }
  bool ignoreAdd() const { return ignoreAdd_; }
  const altar::Awards& wingAwards() const { return wingAwards_; }
  const std::optional<std::string>& curPreTab() const { return curPreTab_; }

private:
  struct HeroSlot {
    host::NodeRef node, add, heroBtn, showcase, fx;
    host::Ref<host::Text> name;
  };
  struct EquipSlot {
    host::NodeRef node, add, image, secondImage, fx, btn;
    host::Ref<host::Image> icon;
    host::Ref<host::Text> name;
  };
  struct SwitchSlot {
    host::NodeRef icon, heroBtn, showcase, layout, fx;
    host::Ref<host::Text> name;
  };
  struct Card {
    host::Ref<host::Image> icon, frame;
    host::Ref<host::Text> name, hp, atk, pd, md, lv, skill, combine;
    host::NodeRef btm, combineNode;
  };
  struct Pending {  // a rebirth or decompose sent: what its success changes
    std::vector<int64_t> ids;
    std::string tab;
    altar::Awards awards;  // the wing's returns its confirm was tapped on
  };

  void BindPages(host::Binder& b);
  void BindHeroDownPage(host::Binder& b);
  void BindEquipDownPage(host::Binder& b);
  void BindRebirthPages(host::Binder& b);
  void BindConvert(host::Binder& b);
  void BindList(host::Binder& b);
  void SelectFor(std::string_view tab);
  const HeroBean* PackHero(int64_t hid) const;
  const EquipBean* PackEquip(int64_t eid) const;
  bool StillInBag(const altar::WingChoice& wing) const;
  std::vector<int64_t> SlotIds() const;
  void Tick(int64_t id, host::Node* mark);
  void AfterSuccess(double delay, bool* hold);
  // The after-effect of a success holds `guard` for `delay`; its end (or a disconnect) refreshes the tabs.
  void Hold(RequestGuard& guard, double delay);
  void Credit(const host::Json& awards, std::string_view message, const std::string& fault);
  void ReturnShowcase(const host::NodeRef& holder);
  void PlayFx(const host::NodeRef& fx);
  void FadeModel(host::Node& model, double delay, double seconds);
  void DrawCard(Card& card, int64_t id, bool own);
  void PlaceGlow(const host::NodeRef& holder, int64_t quality);
  void DrawRows();
  std::optional<std::array<int64_t, 4>> ChoiseOf(const protocol::HeroTransferReply& r);
  void AskPrice(std::string text, std::function<void()> then);

  inline static const std::optional<std::string> kNoTab;

  std::optional<std::string> openTab_;
  std::optional<TabStrip> tabs_;
  CurrencyBar bar_;
  bool recycleShown_ = false;
  RedPointFeeder redPoint_;
  altar::ParserReturnRows rows_;
  ModelPool<std::string> models_;
  WingPool wings_;
  EffectPool glows_;
  std::optional<CellPool> popCells_;
  PageRedraw page_;

  // The choices.
  std::array<std::optional<int64_t>, kSlots> slots_{};
  std::optional<int64_t> chosen_;
  std::optional<altar::WingChoice> wing_;
  std::set<int64_t> ticks_;
  std::vector<int64_t> resource_;
  std::vector<altar::WingChoice> packWings_;
  std::map<int64_t, int64_t> resourceQuality_;
  altar::Awards wingAwards_;
  altar::Awards shownAwards_;
  bool entering_ = false;
  std::vector<int64_t> previewed_;  // the ids whose returns the popup listed
  std::array<int64_t, 4> choise_{};
  std::optional<int> pick_;
  std::optional<std::string> curPreTab_;
  std::optional<int64_t> curSwitchHero_;

  // The rarity warning: one pending answer.
  std::optional<int64_t> tipFor_;
  bool tipTick_ = false;
  bool noHeroWarning_ = false, noEquipWarning_ = false;

  RequestGuard isReq_, wingGuard_;
  bool ignoreAdd_ = false;
  DialogOpening priceAsk_ = 0;
  std::function<void()> afterPrice_;

  void MakeHeroSteps();
  void MakeEquipSteps();
  void MakeWingStep();
  std::unique_ptr<GrowthStep<protocol::RequestHeroDown, Pending>> heroDown_, heroRebirth_;
  std::unique_ptr<GrowthStep<protocol::RequestEquipDown, Pending>> equipDown_;
  std::unique_ptr<GrowthStep<protocol::RequestTreasureDown, Pending>> treRebirth_;
  std::unique_ptr<GrowthStep<protocol::RequestWingReset, Pending>> wingReset_;

  // Nodes.
  host::NodeRef normal_, list_, listScr_, bottom_, tip_, tipMark_, preview_, pops_, popContent_, popPool_,
      strip_, dot_;
  host::Ref<host::Text> listTitle_, listNum_, tipText_, popTitle_, soulNum_, prestigeNum_;
  std::vector<HeroSlot> heroSlots_;
  std::vector<EquipSlot> equipSlots_;
  std::vector<SwitchSlot> switchSlots_;
  std::map<std::string, host::NodeRef, std::less<>> pages_;
  host::NodeRef equipFx_;
  // Hero rebirth.
  host::NodeRef rhNone_, rhHero_, rhShowcase_, rhFx_;
  host::Ref<host::Text> rhName_, rhLv_, rhGrade_, rhFate_, rhFateValue_, rhGift_;
  // Treasure rebirth.
  host::NodeRef rtNone_, rtTre_, rtPicture_, rtGlow_, rtShade_, rtFx_;
  host::Ref<host::Image> rtImage_;
  host::Ref<host::Text> rtName_, rtLv_, rtGrade_;
  // Wing.
  host::NodeRef rwNone_, rwWing_, rwShowcase_, rwFx_;
  host::Ref<host::Text> rwName_, rwLv_, rwGod_, rwStar_, rwFly_, rwNum_;
  // Conversion.
  host::NodeRef cvAdd_, cvImage_, cvFlush_, cvSwitch_, cvHelp_, cvSelectFx_;
  host::Ref<host::Text> cvName_;
  host::Ref<host::Image> cvIcon_;
  std::optional<TabStrip> preTabs_;  // the preview's tabs; no page of their own
  std::array<Card, 2> cards_;

  host::Prefab heroItem_, equipItem_, wingItem_, popItem_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
