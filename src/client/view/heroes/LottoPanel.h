// The summon screen: its three tabs (summon, item shop, VIP gift bags), the summon state loaded at its
// build, the three tier pages and their draws, the free-draw countdowns, the lucky pick, the previews
// and suggested line-ups, and the "Lotto" dot of the bottom bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Summon.h"
#include "client/view/Screen.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/ObjectPool.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Lifetime.h"
#include "host/scene/Widgets.h"

namespace client {

// ---- Hooks for the item shop ("道具") and the gift bags ("禮包") ----
// Both tabs share the list "Content/Prop" and the popup "Content/Pop"; their owner builds them and plugs
// each in with `LottoPanel::SetListPage` from its own load (before the panel is built). Until a page is
// plugged in, its tab shows the list empty and its load sends nothing.
struct LottoListPage {
  // At the panel's build, under "Content": binds the page's nodes and loads its prefabs.
  std::function<void(host::Binder& content)> bind;
  // The page's share of the screen's load: sends its request and calls `settled` once the reply has been
  // handled, whatever it held. False: nothing went out (the load does not wait for it).
  std::function<bool(std::function<void()> settled)> load;
  // The tab became current, the gems changed while it is, or a day change reloaded it.
  std::function<void()> fill;
  // "Vip_Level_Up" (always heard): the page updates its rows; the screen then refills the open tab and
  // recomputes its dot.
  std::function<void(int64_t oldVip, int64_t newVip)> vipLevelUp;
  // The page's flag in the screen's dot (the gift tab's: a reached bag still unbought); none: off.
  std::function<bool()> red;
  // The screen hid: the page forgets what it held for the showing (the tapped row).
  std::function<void()> hidden;
};

class LottoPanel : public Screen {
public:
  static constexpr int64_t kSmallPeriod = 600, kMiddlePeriod = 86400;  // LottoFreePeriod
  static constexpr int64_t kLuckyMax = 300;                            // LottoLuckyMax
  static constexpr double kLoadTimeout = 10;

  explicit LottoPanel(Client& c);
  ~LottoPanel() override;

  // ---- Opening ----
  void Create() { CreateExtend(1); }
  // 1 "招募", 2 "道具", 3 "禮包"; ignored while a tab is current.
  void CreateExtend(int flag);
  // The tutorial's first summon: a middle single draw priced -1.
  void RequestGetFirstHero();

  // The two list tabs' owner plugs them in here (see `LottoListPage`).
  void SetListPage(std::string_view tab, LottoListPage page);
  // The item shop and the gift bags, plugged in at load.
  void PlugListPages();

  // ---- Host lifecycle ----
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- The shell ----
  void InitInfos(std::function<void()> done = {});
  void ShowPage();
  void FlushTop();
  void FlushTabs(std::optional<std::string_view> name = std::nullopt);
  void FlushLotto();
  void FlushTickEvent();
  void NextDayEvent();
  void ComputeDiff();
  void InitReds();
  bool JudgeRedPoint();
  void FlushRedPoint();

  // ---- The tier pages and draws ----
  void ShowSmallPage(bool tapped);
  void HideSmallPage();
  void ShowMiddlePage(bool tapped);
  void FlushMiddleButtons();
  void HideMiddlePage();
  void ShowAdvancedPage();
  void FlushAdvButtons();
  void HideAdvancedPage();
  void ShowAdvPop(const std::vector<protocol::SummonAward>& awards, int64_t gained);
  void HideAdvPop();
  void ShowLuckyHero();
  void RequestSmall(int64_t mode);
  void RequestMiddle(int64_t mode, int64_t cost);
  void RequestAdvanced(int64_t mode);
  void SelectClickEvent(const SelectClick& e);
  void ShowHero(const std::vector<protocol::SummonAward>& awards, std::optional<int64_t> kind,
                int64_t priceFlag = 0);
  void HideHero();
  void GetHeroAgainEvent(int64_t kind, int64_t cost);
  void ShowConvertHeroPage();
  void CollectSelHeroes();

  // ---- Previews and suggestions ----
  void CollectPreViewHeroes();
  void ShowSmallPreView();
  void ShowMiddlePreview();
  void ShowSuggestFormation();
  void HideFormationPage();
  void FlushFormaitonTabs(std::optional<std::string_view> name = std::nullopt);
  void ResetHeroView();
  void ShowHeroPrefab(int64_t heroId, host::Node& holder);
  void HideHeroPrefab(host::Node& holder);
  host::Node* ShowHeroName(int64_t heroId, host::Node& parent, host::Vec3 position);
  void HideHeroName(host::Node& tag);

  // ---- State ----
  std::optional<std::string> curTab;
  // The kind of the last reveal this screen opened: 1 primary, 2 middle, none for the lucky pick.
  std::optional<int64_t> lottoFlag = 0;
  std::vector<int64_t> selHeroes;  // the lucky pick's candidates
  struct PreviewEntry {
    int64_t id = 0, quality = 0, sect = 0;
    std::string headpic;
  };
  // heroes[camp 0..3][band 0..3]
  std::array<std::array<std::vector<PreviewEntry>, 4>, 4> heroes;
  struct Parade {
    std::size_t index = 0;
    std::vector<int64_t> heroes;
  };
  Parade preViewSmall, preViewMiddle;
  std::optional<std::string> curForTab;
  int64_t preViewFlag = 0;

  const protocol::SummonInfo& summonInfo() const { return info_; }
  bool isInfoReady() const { return infoReady_; }
  bool isSummon() const;
  bool lottoRed() const { return lottoRed_; }
  int modelLoads() const { return modelLoads_; }
  // The tier free rules of the tier buttons.
  bool SmallFree() const;
  bool MiddleFree() const;

private:
  struct Tier {
    host::NodeRef button, red, free, charge, half;
    host::Ref<host::Text> freeText, chargeText, time;
    host::Ref<host::Image> icon;
  };
  struct RedFlag {
    bool status = false;
    host::NodeRef go;
  };
  struct Page {
    host::NodeRef node, free, charge, once, ten, freeBtn, half;
    host::Ref<host::Text> freeText, tickets, gems, guarantee, time, onceText, tenText;
    host::Ref<host::Image> onceIcon, tenIcon;
    host::NodeRef mask, showcase;
  };
  void BindTier(host::Binder& b, std::size_t index, std::string_view path);
  void BindPage(host::Binder& b, Page& page, std::string_view path);
  void BindTabs(host::Binder& b);
  void BindLottoTab(host::Binder& b);
  void BindSmallPage(host::Binder& b);
  void BindMiddlePage(host::Binder& b);
  void BindAdvancedPage(host::Binder& b);
  void BindFormationPage(host::Binder& b);
  void MakeCells();
  void ListenAlways();
  void SettleOne(std::uint64_t load);
  void EndLoad(std::uint64_t load, bool complete);
  void Progress(int64_t key, int64_t n);
  void SetFace(Tier& t, bool free);
  void SetFace(Page& p, bool free);
  void ChangeItemEvent(int64_t id, int64_t delta);
  void ParadeStep(Parade& parade, Page& page);
  void StartParade(bool small);
  void StopParade(bool small);
  void ResetUIView(const host::NodeRef& mask);
  void DestroyStage();
  void FlushPreViewHeroes(std::size_t camp);
  void FlushSuggestHeroes(std::size_t camp);
  void FillCell(host::Node& cell, int64_t heroId);
  std::optional<int64_t> HeroAt(const host::Node& cell) const;
  int64_t MidnightLeft();
  void GreyTiers(bool grey);

  protocol::SummonInfo info_;
  bool infoReady_ = false, isShown_ = false, lottoRed_ = false, firstLoadFailed_ = false;
  DialogOpening selectOpening_ = 0;
  std::optional<int64_t> nextMidnight_;
  int portraitTick_ = 1;
  int modelLoads_ = 0;
  std::uint64_t loadSeq_ = 0;
  int loadsDue_ = 0;
  std::function<void()> loadDone_;
  std::map<std::string, LottoListPage, std::less<>> listPages_;
  std::array<RedFlag, 4> reds_{};  // small, middle, advanced, vip

  // One draw as it was sent: the mode, the middle cost fixed at the button (-1 the guided first summon),
  // whether the free draw was due, and what the reply brought.
  struct DrawContext {
    int64_t mode = 0;
    int64_t cost = 0;
    bool freeDraw = false;
    std::vector<protocol::SummonAward> awards;
    int64_t luckyGained = 0;
    bool unread = false;  // a success that could not be applied: nothing changed, nothing to show
  };
  using DrawStep = GrowthStep<protocol::RequestSummon, DrawContext>;
  typename DrawStep::Rules DrawRules();
  void ApplyDraw(const protocol::SummonReply& r, DrawContext& ctx, Deductions& pay);
  void ApplyAdvancedDraw(const protocol::SummonReply& r, DrawContext& ctx, Deductions& pay);
  bool Draw(DrawContext ctx, std::optional<int64_t> hero = std::nullopt);
  void ReportRedHero(const std::vector<protocol::SummonAward>& awards);
  std::unique_ptr<PageRedraw> drawPage_;
  std::unique_ptr<DrawStep> draw_;
  CurrencyBar bar_;
  std::unique_ptr<TabStrip> tabs_, campTabs_;
  host::NodeRef bg_, tabRow_, content_, lottoTab_, prop_;
  std::array<Tier, 3> tiers_;
  host::Ref<host::Text> item1_, item2_;
  Page small_, middle_, adv_;
  host::NodeRef advFull_, advLuckyFx_, advGetFx_, advPop_, advPopBg_, advSingle_, advMulti_;
  host::Ref<host::Slider> luckyBar_;
  host::Ref<host::Text> luckyText_, advPopNumber_;
  host::Ref<host::Image> portrait_;
  std::array<host::Ref<host::Text>, 10> prizes_;
  std::vector<host::Sprite> featuredPortraits_;
  TabStrip::Looks tabLooks_;
  host::Prefab heroViewPrefab_, heroName_;
  CellPool cells_;  // the preview and suggestion cells
  // The preview page.
  host::NodeRef formPage_, preViewList_, suggestList_, golden_, green_, cellPool_, scr_;
  host::Ref<host::Text> formTitle_;
  std::array<host::NodeRef, 4> preViewConts_;
  std::array<host::NodeRef, 3> suggestConts_;
  std::array<host::NodeRef, 4> campTabNodes_;
  host::NodeRef namePool_;
  // The hero stage: made by the first tap-opened page, gone when the screen hides.
  host::NodeRef heroView_, heroPoolTr_;
  std::unique_ptr<ModelPool<int64_t>> models_;
  std::unique_ptr<RedPointFeeder> dot_;
  host::Lifetime alwaysOn_;  // the listeners heard from load until the panel is destroyed
  host::Lifetime pageLife_;
  host::Lifetime
      loadLife_;  // the running load's end on a disconnect  // the parade and tweens of the open page
};

}  // namespace client
