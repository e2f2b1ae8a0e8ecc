// The summon screen.
#include "client/view/heroes/LottoPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScanIdBand.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/records/AwardBean.h"
#include "client/records/ItemIds.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/LottoVip.h"
#include "client/view/home/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr std::string_view kTabSummon = "招募", kTabShop = "道具", kTabGift = "禮包";
constexpr std::array<std::string_view, 4> kCamps{"熱血", "三國", "武俠", "刀劍"};
// The preview bands: first and last id; ids step by 10 and a band ends at its first gap.
struct Band {
  int64_t first, last;
};
constexpr std::array<Band, 4> kBands{{{70010, 79990}, {60010, 69990}, {50210, 59990}, {50010, 50200}}};
constexpr int64_t kFallbackHero = 60120;
constexpr int kPurgeEvery = 15;
enum RedIndex { kSmall = 0, kMiddle = 1, kAdvanced = 2, kVip = 3 };

}  // namespace

LottoPanel::LottoPanel(Client& c)
    : Screen(c, "Lotto"),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"),
           TopBarActions(c, [](const host::Text& figure) {
             host::Vec3 at = figure.node().localPosition;
             at.x += 0.1;
             return at;
           })) {
  drawPage_ = std::make_unique<PageRedraw>([] {});
  // The stage's walkers: each model read from its bundle "hero<key>", the bundle let go at once; a hero
  // without a row or a model walks as the fallback hero.
  ModelRules<int64_t> rules;
  rules.source = [this](const int64_t& id) -> std::optional<ModelSource> {
    std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(id);
    if (!row) return std::nullopt;
    return ModelSource{"hero" + host::FormatNumber(static_cast<double>(row->Int("key").value_or(id))),
                       row->String("asset").value_or("")};
  };
  rules.fallback = kFallbackHero;
  rules.fallbackMissing = "LottoPanel: the fallback hero's model is missing";
  rules.keepBundles = false;
  models_ = std::make_unique<ModelPool<int64_t>>(host, std::move(rules));
  draw_ = std::make_unique<DrawStep>(c, *drawPage_, DrawRules());
  dot_ = std::make_unique<RedPointFeeder>(host, "Lotto", Announce::OnChange, RedPointSink::Trigger(),
                                          [this] { return JudgeRedPoint(); });
  // Once the summon state is known: the tickets and the VIP rise; the module's own changes (the free
  // moment's timer, the info and draw replies) mark it through FlushRedPoint.
  dot_->On<ChangeItem>([this](const ChangeItem& e) {
        return infoReady_ && (e.id == LottoPropId::small || e.id == LottoPropId::middle);
      })
      .On<VipLevelUp>([this](const VipLevelUp&) { return infoReady_; })
      .Then([this](bool on) { lottoRed_ = on; });
  PlugListPages();
}

// The item shop and the gift bags live in modules of their own (other screens buy the energy drug
// through the shop); both share the "Prop" page, one showing its goods and the other its bags.
void LottoPanel::PlugListPages() {
  struct Lists {
    host::NodeRef goods, bags;
  };
  auto lists = std::make_shared<Lists>();
  auto showList = [lists](bool goods) {
    SetShown(lists->goods, goods);
    SetShown(lists->bags, !goods);
  };
  LottoShop& shop = client.Get<LottoShop>();
  LottoVip& vip = client.Get<LottoVip>();
  vip.flushRedPoint = [this] { FlushRedPoint(); };
  SetListPage(kTabShop,
              {.bind =
                   [&shop, lists](host::Binder& content) {
                     lists->goods = content.Require("Prop/Goods");
                     lists->bags = content.Require("Prop/Bags");
                     shop.Bind(content.Under("Prop"));
                   },
               .load = [&shop](std::function<void()> settled) { return shop.RequestStore(settled); },
               .fill =
                   [&shop, showList] {
                     showList(true);
                     shop.FlushProp();
                   },
               .hidden = [&shop] { shop.OnDisable(); }});
  SetListPage(
      kTabGift,
      {.bind = [&vip](host::Binder& content) { vip.Bind(content.Under("Prop"), content.Under("Pop")); },
       .load = [&vip](std::function<void()> settled) { return vip.RequestVipBundles(settled); },
       .fill =
           [&vip, showList] {
             showList(false);
             vip.FlushProp();
           },
       .red = [&vip] { return vip.JudgeRedPoint(); }});
}

LottoPanel::~LottoPanel() = default;

void LottoPanel::SetListPage(std::string_view tab, LottoListPage page) {
  listPages_[std::string(tab)] = std::move(page);
}

// ---- Opening ----

void LottoPanel::CreateExtend(int flag) {
  if (!curTab) {
    static constexpr std::array<std::string_view, 3> kTabs{kTabSummon, kTabShop, kTabGift};
    if (flag < 1 || flag > 3) {
      host.log.LogError("Create LottoPanel error , the flag is unvalid, flag:" + std::to_string(flag));
      return;
    }
    curTab = std::string(kTabs[static_cast<std::size_t>(flag - 1)]);
  }
  CreatePanel();
}

void LottoPanel::RequestGetFirstHero() { RequestMiddle(2, -1); }

// ---- Building ----

void LottoPanel::BindTier(host::Binder& b, std::size_t index, std::string_view path) {
  Tier& t = tiers_[index];
  const std::string p(path);
  t.button = b.Tap(p, [this, index](host::Node&) {
    if (index == 0) ShowSmallPage(true);
    if (index == 1) ShowMiddlePage(true);
    if (index == 2) ShowAdvancedPage();
  });
  t.red = b.Require(p + "/Red");
  t.free = b.Require(p + "/Free");
  t.freeText = b.Require<host::Text>(p + "/Free/Text");
  t.charge = b.Require(p + "/Charge");
  t.chargeText = b.Require<host::Text>(p + "/Charge/Text");
  if (index > 0) t.time = b.Require<host::Text>(p + "/Charge/Time");
  if (index == 1) {
    t.icon = b.Require<host::Image>(p + "/Charge/Icon");
    t.half = b.Require(p + "/Half");
  }
  reds_[index].go = t.red;
}

void LottoPanel::BindPage(host::Binder& b, Page& page, std::string_view path) {
  const std::string p(path);
  page.node = b.Require(p);
  page.free = b.Require(p + "/Free");
  page.charge = b.Require(p + "/Charge");
  page.freeBtn = b.Require(p + "/Free/FreeBtn");
  page.once = b.Require(p + "/Charge/OnceBtn");
  page.ten = b.Require(p + "/Charge/TenBtn");
}

void LottoPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root, &life);
  bg_ = b.Require("Bg");
  tabRow_ = b.Require("Tabs");
  content_ = b.Require("Content");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");

  BindTabs(b);
  BindLottoTab(b);
  BindSmallPage(b);
  BindMiddlePage(b);
  BindAdvancedPage(b);
  BindFormationPage(b);

  // The list pages plug their nodes in under "Content".
  host::Binder content = b.Under("Content");
  for (auto& [name, page] : listPages_)
    if (page.bind) page.bind(content);

  MakeCells();
  ListenAlways();

  CollectPreViewHeroes();
  CollectSelHeroes();
  InitInfos();
}

// The tab row: the summon tab, the list pages' tabs and the last one that opens the charge screen.
void LottoPanel::BindTabs(host::Binder& b) {
  tabLooks_ = TabStrip::SharedLooks(host.resources, TabStrip::Shared::Row);
  tabs_ = std::make_unique<TabStrip>(host.log, tabLooks_, "標簽未找到：");
  lottoTab_ = b.Require("Content/Lotto");
  prop_ = b.Require("Content/Prop");
  if (host::Node* row = tabRow_.get()) {
    for (std::size_t i = 0; i + 1 < row->childCount(); ++i) {
      const std::string name = row->GetChild(i)->name;
      host::NodeRef button = b.Require("Tabs/" + name);
      TapTab(b, "Tabs/" + name, [this, name](host::Node&) { FlushTabs(name); });
      const bool summon = name == kTabSummon;
      tabs_->Add({name, button, summon ? lottoTab_ : prop_,
                  [this, name, summon] {
                    if (summon) {
                      SetShown(prop_, false);
                      FlushLotto();
                      NewbieExPanelOnClickMaskThrough(client);
                      return;
                    }
                    SetShown(lottoTab_, false);
                    if (auto it = listPages_.find(name); it != listPages_.end() && it->second.fill)
                      it->second.fill();
                  },
                  std::nullopt});
    }
    if (row->childCount() > 0)
      b.Tap("Tabs/" + row->GetChild(row->childCount() - 1)->name,
            [this](host::Node&) { ChargeExPanelCreate(client); });
  }
  reds_[kVip].go = b.Require("Tabs/禮包/Red");
}

// The summon tab: its three tiers, the ticket counts and the shortcuts.
void LottoPanel::BindLottoTab(host::Binder& b) {
  static constexpr std::array<std::string_view, 3> kTierNames{"Small", "Middle", "Advanced"};
  for (std::size_t i = 0; i < 3; ++i) BindTier(b, i, "Content/Lotto/Btns/" + std::string(kTierNames[i]));
  item1_ = b.Require<host::Text>("Content/Lotto/GoodsNum/Item1");
  item2_ = b.Require<host::Text>("Content/Lotto/GoodsNum/Item2");
  b.Tap("Content/Lotto/ConvertBtn", [this](host::Node&) { ShowConvertHeroPage(); });
  b.Tap("Content/Lotto/SuggestBtn", [this](host::Node&) { ShowSuggestFormation(); });
}

// The primary page.
void LottoPanel::BindSmallPage(host::Binder& b) {
  BindPage(b, small_, "SmallPage");
  small_.freeText = b.Require<host::Text>("SmallPage/Free/Text");
  small_.tickets = b.Require<host::Text>("SmallPage/Tickets");
  small_.mask = b.Require("SmallPage/Mask");
  small_.showcase = b.Require("SmallPage/Showcase");
  b.Tap("SmallPage/Free/FreeBtn", [this](host::Node&) { RequestSmall(0); });
  b.Tap("SmallPage/Charge/OnceBtn", [this](host::Node&) { RequestSmall(0); });
  b.Tap("SmallPage/Charge/TenBtn", [this](host::Node&) { RequestSmall(1); });
  b.Tap("SmallPage/PreviewBtn", [this](host::Node&) { ShowSmallPreView(); });
  TapBack(b, "SmallPage/Bg", [this](host::Node&) { HideSmallPage(); });
}

// The middle page.
void LottoPanel::BindMiddlePage(host::Binder& b) {
  BindPage(b, middle_, "MiddlePage");
  middle_.half = b.Require("MiddlePage/Charge/OnceBtn/Half");
  middle_.onceText = b.Require<host::Text>("MiddlePage/Charge/OnceBtn/Text");
  middle_.tenText = b.Require<host::Text>("MiddlePage/Charge/TenBtn/Text");
  middle_.onceIcon = b.Require<host::Image>("MiddlePage/Charge/OnceBtn/Icon");
  middle_.tenIcon = b.Require<host::Image>("MiddlePage/Charge/TenBtn/Icon");
  middle_.tickets = b.Require<host::Text>("MiddlePage/Tickets");
  middle_.gems = b.Require<host::Text>("MiddlePage/Gems");
  middle_.guarantee = b.Require<host::Text>("MiddlePage/Guarantee");
  middle_.mask = b.Require("MiddlePage/Mask");
  middle_.showcase = b.Require("MiddlePage/Showcase");
  b.Tap("MiddlePage/Free/FreeBtn", [this](host::Node&) {
    RequestMiddle(2, 0);
    NewbieExPanelOnClickMaskThrough(client);
  });
  b.Tap("MiddlePage/PreviewBtn", [this](host::Node&) { ShowMiddlePreview(); });
  TapBack(b, "MiddlePage/Bg", [this](host::Node&) { HideMiddlePage(); });
}

// The advanced page and its result popup.
void LottoPanel::BindAdvancedPage(host::Binder& b) {
  BindPage(b, adv_, "AdvancedPage");
  adv_.time = b.Require<host::Text>("AdvancedPage/Time");
  b.Tap("AdvancedPage/Free/FreeBtn", [this](host::Node&) { RequestAdvanced(4); });
  b.Tap("AdvancedPage/Charge/OnceBtn", [this](host::Node&) { RequestAdvanced(4); });
  b.Tap("AdvancedPage/Charge/TenBtn", [this](host::Node&) { RequestAdvanced(5); });
  b.Tap("AdvancedPage/LuckyBtn", [this](host::Node&) { ShowLuckyHero(); });
  TapBack(b, "AdvancedPage/BackBtn", [this](host::Node&) { HideAdvancedPage(); });
  luckyBar_ = b.Require<host::Slider>("AdvancedPage/LuckyBar");
  luckyText_ = b.Require<host::Text>("AdvancedPage/LuckyBar/Text");
  advFull_ = b.Require("AdvancedPage/LuckyBar/Full");
  advLuckyFx_ = b.Require("AdvancedPage/LuckyBtn/Effect");
  advGetFx_ = b.Require("AdvancedPage/GetEffect");
  portrait_ = b.Require<host::Image>("AdvancedPage/Portrait");
  for (std::size_t i = 0; i < prizes_.size(); ++i)
    prizes_[i] = b.Require<host::Text>("AdvancedPage/Prizes/" + std::to_string(i + 1));
  advPop_ = b.Require("AdvancedPage/Pop");
  TapBack(b, "AdvancedPage/Pop/Bg", [this](host::Node&) { HideAdvPop(); });
  advPopBg_ = b.Require("AdvancedPage/Pop/Bg");
  advSingle_ = b.Require("AdvancedPage/Pop/Single");
  advMulti_ = b.Require("AdvancedPage/Pop/Multi");
  advPopNumber_ = b.Require<host::Text>("AdvancedPage/Pop/Number");
}

// The preview page.
void LottoPanel::BindFormationPage(host::Binder& b) {
  formPage_ = b.Require("FormationPage");
  formTitle_ = b.Require<host::Text>("FormationPage/Title");
  golden_ = b.Require("FormationPage/Golden");
  green_ = b.Require("FormationPage/Green");
  scr_ = b.Require("FormationPage/Scr");
  cellPool_ = b.Require("FormationPage/Scr/Container/Pool");
  preViewList_ = b.Require("FormationPage/Scr/Container/PreViewItem");
  suggestList_ = b.Require("FormationPage/Scr/Container/SuggestItem");
  for (std::size_t i = 0; i < 4; ++i)
    preViewConts_[i] =
        b.Require("FormationPage/Scr/Container/PreViewItem/" + std::to_string(i + 1) + "/Cont");
  for (std::size_t i = 0; i < 3; ++i)
    suggestConts_[i] =
        b.Require("FormationPage/Scr/Container/SuggestItem/" + std::to_string(i + 1) + "/Cont");
  TapBack(b, "FormationPage/Bg", [this](host::Node&) { HideFormationPage(); });
  TapBack(b, "FormationPage/BackBtn", [this](host::Node&) { HideFormationPage(); });
  campTabs_ = std::make_unique<TabStrip>(host.log, tabLooks_, "標簽未找到：");
  for (std::size_t i = 0; i < kCamps.size(); ++i) {
    const std::string name(kCamps[i]);
    campTabNodes_[i] = b.Require("FormationPage/Tabs/" + name);
    TapTab(b, "FormationPage/Tabs/" + name, [this, name](host::Node&) { FlushFormaitonTabs(name); });
    campTabs_->Add({name,
                    campTabNodes_[i],
                    {},
                    [this, i] {
                      if (preViewFlag > 0)
                        FlushPreViewHeroes(i);
                      else
                        FlushSuggestHeroes(i);
                    },
                    std::nullopt});
  }
  namePool_ = b.Require("Pool");
}

// The preview and suggestion cells: a portrait tap opens the hero the cell shows at that moment.
void LottoPanel::MakeCells() {
  cells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("lotto", "SubItem"),
                    {[this](host::Node& cell) {
                       host::Node* icon = cell.Find("Icon");
                       host::Node* root = Root();
                       auto* behaviour = root ? root->Get<host::PanelBehaviour>() : nullptr;
                       if (!icon || !behaviour) return;
                       host::NodeRef at(cell);
                       behaviour->BindTap(
                           *icon,
                           [this, at](host::Node&) {
                             if (const host::Node* c = at.get())
                               if (std::optional<int64_t> id = HeroAt(*c))
                                 AuxExPanelOnOpenHeroInfo(client, *id, 2);
                           },
                           host::ClickKind::Default, &life);
                     },
                     [](host::Node& cell) {
                       if (host::Node* text = cell.Find("Text"))
                         if (auto* t = text->Get<host::Text>()) t->text.clear();
                       for (const char* part : {"Icon", "Frame"})
                         if (host::Node* n = cell.Find(part))
                           if (auto* img = n->Get<host::Image>()) img->sprite = {};
                     }});
  cells_.BindPool(cellPool_);
  heroViewPrefab_ = host.resources.LoadAssetFromBundle("lotto", "HeroView");
  heroName_ = host.resources.LoadAssetFromBundle("lotto", "HeroName");
  host.resources.UnloadAssetBundle("lotto");
  featuredPortraits_.clear();
  for (int i = 1; i <= 4; ++i)
    featuredPortraits_.push_back(
        host.resources.LoadSpriteFromBundle("ui_lotto", "立繪_" + std::to_string(i)));
}

// From the build on: the day change and the VIP rise.
void LottoPanel::ListenAlways() {
  alwaysOn_.Renew();
  host.hub.ListenEmpty(kNextDay, alwaysOn_, [this] { NextDayEvent(); });
  host.hub.Listen<VipLevelUp>(alwaysOn_, [this](const VipLevelUp& e) {
    for (auto& [name, page] : listPages_)
      if (page.vipLevelUp) page.vipLevelUp(e.oldLevel, e.newLevel);
    if (isShown_ && curTab && *curTab != kTabSummon) tabs_->Refresh();
  });
}

// ---- Loading ----

void LottoPanel::InitInfos(std::function<void()> done) {
  const std::uint64_t load = ++loadSeq_;
  loadDone_ = std::move(done);
  loadsDue_ = 0;
  Network& net = client.Get<Network>();
  const bool sent = net.RpcCall(
      protocol::RequestSummonInfo{},
      [this, load](const protocol::SummonInfoReply& r) {
        if (r.refusal) {
          client.overlay().Toast(*r.refusal);
          client::error(host.log, "RequestSummonInfo: refused: " + *r.refusal);
        } else if (load == loadSeq_) {
          info_ = r.info;
        }
        SettleOne(load);
      },
      [this, load](const ReplyFailed&) { SettleOne(load); });
  if (sent) ++loadsDue_;
  for (std::string_view tab : {kTabShop, kTabGift}) {
    auto it = listPages_.find(tab);
    if (it == listPages_.end() || !it->second.load) continue;
    if (it->second.load([this, load] { SettleOne(load); })) ++loadsDue_;
  }
  // The load ends after 10 s or a disconnect: a first load then leaves the screen unloaded and is
  // tried again at the next showing; a reload keeps the state it had.
  auto& timers = client.Get<TimerManager>();
  timers.StopTimer("Lotto_Load");
  if (loadsDue_ == 0) {
    EndLoad(load, false);
    return;
  }
  if (auto t = timers.NewTimer(
          "Lotto_Load", kLoadTimeout, 1, [this, load] { EndLoad(load, false); }, &life))
    t->Start();
  loadLife_.Renew();
  host.hub.Listen<NetworkDisconnect>(loadLife_, [this, load](const NetworkDisconnect&) {
    if (load == loadSeq_ && loadsDue_ > 0) EndLoad(load, false);
  });
}

void LottoPanel::SettleOne(std::uint64_t load) {
  if (load != loadSeq_ || loadsDue_ <= 0) return;
  if (--loadsDue_ == 0) EndLoad(load, true);
}

void LottoPanel::EndLoad(std::uint64_t load, bool complete) {
  if (load != loadSeq_) return;
  ++loadSeq_;  // later replies of this load change nothing more of it
  loadsDue_ = 0;
  client.Get<TimerManager>().StopTimer("Lotto_Load");
  if (!complete) {
    if (!infoReady_) {
      firstLoadFailed_ = true;
      GreyTiers(true);
    }
    loadDone_ = {};
    return;
  }
  firstLoadFailed_ = false;
  GreyTiers(false);
  auto& timers = client.Get<TimerManager>();
  if (!timers.InUse("ComputeDiff"))
    if (auto t = timers.NewTimer(
            "ComputeDiff", 1, -1, [this] { ComputeDiff(); }, &alwaysOn_))
      t->Start();
  ComputeDiff();
  FlushRedPoint();
  const bool wasReady = infoReady_;
  infoReady_ = true;
  if (auto done = std::exchange(loadDone_, {})) done();
  if (!wasReady && isShown_)
    ShowPage();
  else if (isShown_ && curTab && *curTab == kTabSummon)
    FlushLotto();
}

void LottoPanel::GreyTiers(bool grey) {
  SomeAidTools tools{client};
  for (Tier& t : tiers_)
    if (host::Node* n = t.button.get()) tools.GrayAndCancelClick(n, grey, !grey);
}

// ---- Showing ----

void LottoPanel::OnEnable() {
  isShown_ = true;
  bar_.OnEnable(whileEnabled());
  client.Get<LottoShop>().OnEnable(whileEnabled());
  host.hub.Listen<ChangeItem>(whileEnabled(),
                              [this](const ChangeItem& e) { ChangeItemEvent(e.id, e.delta); });
  host.hub.Listen<SelectClick>(whileEnabled(), [this](const SelectClick& e) { SelectClickEvent(e); });
  host.hub.Listen<GetHeroHide>(whileEnabled(), [this](const GetHeroHide&) { HideHero(); });
  host.hub.Listen<GetHeroAgain>(
      whileEnabled(), [this](const GetHeroAgain& e) { GetHeroAgainEvent(e.kind, e.cost.value_or(0)); });
  // Before the first load has ended the screen opens with its tier buttons greyed; a first load that
  // failed is tried again now.
  if (!infoReady_) {
    if (firstLoadFailed_ || loadsDue_ == 0) InitInfos();
    GreyTiers(!infoReady_);
  }
  ShowPage();
}

void LottoPanel::ShowPage() {
  InitReds();
  if (!curTab) curTab = std::string(kTabSummon);
  const std::string want = *curTab;
  tabs_->Reset();
  FlushTabs(want);
  auto& timers = client.Get<TimerManager>();
  if (!timers.InUse("Lotto_Tick"))
    if (auto t = timers.NewTimer(
            "Lotto_Tick", 1, -1, [this] { FlushTickEvent(); }, &whileEnabled()))
      t->Start();
  FlushTop();
  SetShown(bg_, true);
  SetShown(tabRow_, true);
  SetShown(content_, true);
}

void LottoPanel::OnDisable() {
  isShown_ = false;
  tabs_->Reset();
  if (campTabs_) campTabs_->Reset();
  if (Shown(small_.node))
    HideSmallPage();
  else if (Shown(middle_.node))
    HideMiddlePage();
  curTab.reset();
  curForTab.reset();
  for (auto& [name, page] : listPages_)
    if (page.hidden) page.hidden();
  DestroyStage();
  modelLoads_ = 0;
  SetShown(adv_.node, false);
  SetShown(formPage_, false);
  client.Get<TimerManager>().StopTimer("Lotto_Tick");
}

void LottoPanel::OnDestroy() {
  alwaysOn_.Renew();
  auto& timers = client.Get<TimerManager>();
  timers.StopTimer("ComputeDiff");
  timers.StopTimer("AdvImgTick");
}

void LottoPanel::FlushTop() { bar_.Fill(); }

void LottoPanel::FlushTabs(std::optional<std::string_view> name) {
  if (!name) {
    if (tabs_->current()) {
      tabs_->Refresh();
      return;
    }
    name = curTab ? std::string_view(*curTab) : kTabSummon;
  }
  if (!tabs_->Has(*name)) {
    // Another name hides the summon tab and shows the list unfilled.
    tabs_->Reset();
    SetShown(lottoTab_, false);
    SetShown(prop_, true);
    host.log.LogError("標簽未找到：" + std::string(*name));
    return;
  }
  if (tabs_->Select(*name) == TabStrip::Outcome::Switched) curTab = std::string(*name);
}

void LottoPanel::ChangeItemEvent(int64_t id, int64_t) {
  if (id != CurrencyBar::kGem || !curTab) return;
  if (*curTab == kTabSummon) {
    FlushLotto();
    if (Shown(middle_.node))
      FlushMiddleButtons();
    else if (Shown(adv_.node))
      FlushAdvButtons();
    return;
  }
  tabs_->Refresh();
}

// ---- Tier buttons and countdowns ----

bool LottoPanel::SmallFree() const {
  return info_.lastSmallFree + kSmallPeriod - nowtime(client) <= 0 && info_.smallFreeCount > 0;
}
bool LottoPanel::MiddleFree() const { return info_.lastMiddleFree + kMiddlePeriod - nowtime(client) <= 0; }

int64_t LottoPanel::MidnightLeft() {
  if (!nextMidnight_) {
    DateTable d = getnow(client);
    d.hour = 24;
    d.min = 0;
    d.sec = 0;
    nextMidnight_ = nowtime(client, d);
  }
  return *nextMidnight_ - nowtime(client);
}

void LottoPanel::SetFace(Tier& t, bool free) {
  SetShown(t.free, free);
  SetShown(t.charge, !free);
}
void LottoPanel::SetFace(Page& p, bool free) {
  SetShown(p.free, free);
  SetShown(p.charge, !free);
}

static std::string SmallPriceText(int64_t freeCount, int64_t left) {
  return freeCount <= 0 ? "免費次數已用完" : ConvertTime(static_cast<double>(left)) + " 后免費";
}
static std::string SmallFreeText(int64_t freeCount) {
  return "本次免費（" + std::to_string(freeCount) + " / 3）";
}

void LottoPanel::FlushLotto() {
  GameUser& user = client.Get<GameUser>();
  const int64_t now = nowtime(client);
  Tier& s = tiers_[0];
  const bool smallFree = SmallFree();
  SetFace(s, smallFree);
  if (smallFree)
    SetText(s.freeText, SmallFreeText(info_.smallFreeCount));
  else
    SetText(s.chargeText, SmallPriceText(info_.smallFreeCount, info_.lastSmallFree + kSmallPeriod - now));

  Tier& m = tiers_[1];
  const bool middleFree = MiddleFree();
  SetFace(m, middleFree);
  if (!middleFree) {
    const bool ticket = user.GetItem(LottoPropId::middle) > 0;
    SetSprite(m.icon,
              host.resources.LoadSpriteFromBundle("shareicon", ticket ? "小圖標_傳奇令" : "小圖標_鉆石"));
    const int64_t price = ticket ? 1 : info_.middleCount == 0 ? LottoPrice::base / 2 : LottoPrice::base;
    SetText(m.chargeText, host::FormatNumber(static_cast<double>(price)));
    SetText(m.time, ConvertTime(static_cast<double>(info_.lastMiddleFree + kMiddlePeriod - now)));
  }
  SetShown(m.half, info_.middleCount == 0);

  Tier& a = tiers_[2];
  const bool advFree = info_.advanceFreeCount > 0;
  SetFace(a, advFree);
  if (!advFree) {
    SetText(a.chargeText, host::FormatNumber(static_cast<double>(LottoPrice::advBase)));
    const int64_t left = MidnightLeft();
    SetShown(a.charge, left > 0);
    SetText(a.time, ConvertTime(static_cast<double>(left)));
  }
  SetText(item1_, host::FormatNumber(static_cast<double>(user.GetItem(LottoPropId::small))));
  SetText(item2_, host::FormatNumber(static_cast<double>(user.GetItem(LottoPropId::middle))));
}

void LottoPanel::FlushTickEvent() {
  const int64_t now = nowtime(client);
  // Primary.
  const bool smallFree = SmallFree();
  Tier& s = tiers_[0];
  if (Shown(s.free) != smallFree) {
    SetFace(s, smallFree);
    if (smallFree) SetText(s.freeText, SmallFreeText(info_.smallFreeCount));
  }
  SetText(s.chargeText, SmallPriceText(info_.smallFreeCount, info_.lastSmallFree + kSmallPeriod - now));
  if (Shown(small_.node)) {
    SetFace(small_, smallFree);
    SetText(small_.freeText, SmallFreeText(info_.smallFreeCount));
  }
  // Middle.
  const bool middleFree = MiddleFree();
  Tier& m = tiers_[1];
  if (Shown(m.free) != middleFree) SetFace(m, middleFree);
  SetText(m.time, ConvertTime(static_cast<double>(info_.lastMiddleFree + kMiddlePeriod - now)));
  if (Shown(middle_.node) && Shown(middle_.free) != middleFree) SetFace(middle_, middleFree);
  // Advanced: at midnight the server grants the free draw.
  const int64_t left = MidnightLeft();
  if (left <= 0) info_.advanceFreeCount = 1;
  const bool advFree = info_.advanceFreeCount > 0;
  Tier& a = tiers_[2];
  if (Shown(a.free) != advFree) SetFace(a, advFree);
  SetText(a.time, ConvertTime(static_cast<double>(left)));
  if (Shown(adv_.node)) {
    if (Shown(adv_.free) != advFree) SetFace(adv_, advFree);
    SetShown(adv_.time.get() ? host::NodeRef(adv_.time.get()->node()) : host::NodeRef{}, !advFree);
    SetText(adv_.time, ConvertTime(static_cast<double>(left)));
  }
}

void LottoPanel::NextDayEvent() {
  DateTable d = getnow(client);
  d.hour = 24;
  d.min = 0;
  d.sec = 0;
  nextMidnight_ = nowtime(client, d);
  InitInfos([this] {
    if (!isShown_ || !curTab) return;
    if (*curTab == kTabSummon) {
      FlushLotto();
      if (Shown(small_.node))
        ShowSmallPage(false);
      else if (Shown(middle_.node))
        ShowMiddlePage(false);
      else if (Shown(adv_.node))
        ShowAdvancedPage();
      return;
    }
    tabs_->Refresh();
  });
}

// The free moment counts once it has passed unhandled since the last draw, not only at exactly 0, so a
// frame that skips the exact second still lights the dot.
void LottoPanel::ComputeDiff() {
  const bool smallFree = SmallFree(), middleFree = MiddleFree();
  if ((smallFree && !reds_[kSmall].status) || (middleFree && !reds_[kMiddle].status)) FlushRedPoint();
}

// ---- Red points ----

void LottoPanel::InitReds() {
  for (RedFlag& r : reds_) SetShown(r.go, r.status);
}

bool LottoPanel::JudgeRedPoint() {
  GameUser& user = client.Get<GameUser>();
  const int64_t level = user.GetLordLevel();
  std::array<bool, 4> want{};
  want[kSmall] = SmallFree() || user.GetItem(LottoPropId::small) > 0;
  want[kMiddle] = level >= LevelLimit::Find("LottoMiddle").value_or(5) &&
                  (MiddleFree() || user.GetItem(LottoPropId::middle) > 0);
  want[kAdvanced] = level >= LevelLimit::Find("LottoAdvanced").value_or(30) && info_.advanceFreeCount > 0;
  if (auto it = listPages_.find(kTabGift); it != listPages_.end() && it->second.red)
    want[kVip] = it->second.red();
  bool any = false;
  for (std::size_t i = 0; i < reds_.size(); ++i) {
    if (reds_[i].status != want[i]) {
      reds_[i].status = want[i];
      if (isShown_) SetShown(reds_[i].go, want[i]);
    }
    any = any || want[i];
  }
  return any;
}

void LottoPanel::FlushRedPoint() { dot_->Mark(); }

// ---- Tier pages ----

void LottoPanel::ShowSmallPage(bool tapped) {
  GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  const bool free = SmallFree();
  SetFace(small_, free);
  if (free) {
    SetText(small_.freeText, SmallFreeText(info_.smallFreeCount));
  } else {
    const int64_t tickets = user.GetItem(LottoPropId::small);
    tools.GrayAndCancelClick(small_.once.get(), tickets < 1, tickets >= 1);
    tools.GrayAndCancelClick(small_.ten.get(), tickets < 10, tickets >= 10);
  }
  SetText(small_.tickets, host::FormatNumber(static_cast<double>(user.GetItem(LottoPropId::small))));
  SetShown(small_.node, true);
  if (tapped) StartParade(true);
}

void LottoPanel::HideSmallPage() {
  SetShown(small_.node, false);
  SetShown(heroView_, false);
  StopParade(true);
  ResetUIView(small_.mask);
}

void LottoPanel::ShowMiddlePage(bool tapped) {
  if (!client.Get<LevelLimit>().Judge("LottoMiddle")) return;
  GameUser& user = client.Get<GameUser>();
  const bool free = MiddleFree();
  SetFace(middle_, free);
  if (!free) {
    const int64_t tickets = user.GetItem(LottoPropId::middle);
    int64_t onceCost = 0, tenCost = 0;
    if (tickets > 0) {
      SomeAidTools tools{client};
      tools.GrayAndCancelClick(middle_.ten.get(), tickets < 10, tickets >= 10);
      tools.GrayAndCancelClick(middle_.once.get(), false, true);
      const host::Sprite icon = host.resources.LoadSpriteFromBundle("shareicon", "小圖標_傳奇令");
      SetSprite(middle_.onceIcon, icon);
      SetSprite(middle_.tenIcon, icon);
      SetText(middle_.onceText, "1");
      SetText(middle_.tenText, "10");
      SetShown(middle_.half, false);
    } else {
      FlushMiddleButtons();
      onceCost = info_.middleCount == 0 ? LottoPrice::base / 2 : LottoPrice::base;
      tenCost = LottoPrice::ten;
    }
    host::Binder b(*middle_.node.get(), &life);
    b.Tap("Charge/OnceBtn", [this, onceCost](host::Node&) { RequestMiddle(2, onceCost); });
    b.Tap("Charge/TenBtn", [this, tenCost](host::Node&) { RequestMiddle(3, tenCost); });
  }
  SetText(middle_.tickets, host::FormatNumber(static_cast<double>(user.GetItem(LottoPropId::middle))));
  SetText(middle_.gems, host::FormatNumber(static_cast<double>(user.GetGem())));
  SetText(middle_.guarantee, std::to_string(10 - ((info_.middleTotal % 10) + 10) % 10));
  SetShown(middle_.node, true);
  if (tapped) StartParade(false);
  NewbieExPanelOnClickMaskThrough(client);
}

void LottoPanel::FlushMiddleButtons() {
  GameUser& user = client.Get<GameUser>();
  if (MiddleFree() || user.GetItem(LottoPropId::middle) > 0) return;
  SomeAidTools tools{client};
  const int64_t gems = user.GetGem();
  const int64_t once = info_.middleCount == 0 ? LottoPrice::base / 2 : LottoPrice::base;
  tools.GrayAndCancelClick(middle_.ten.get(), gems < LottoPrice::ten, gems >= LottoPrice::ten);
  tools.GrayAndCancelClick(middle_.once.get(), gems < once, gems >= once);
  SetShown(middle_.half, info_.middleCount == 0);
  const host::Sprite icon = host.resources.LoadSpriteFromBundle("shareicon", "小圖標_鉆石");
  SetSprite(middle_.onceIcon, icon);
  SetSprite(middle_.tenIcon, icon);
  SetText(middle_.onceText, host::FormatNumber(static_cast<double>(once)));
  SetText(middle_.tenText, host::FormatNumber(static_cast<double>(LottoPrice::ten)));
  SetText(middle_.gems, host::FormatNumber(static_cast<double>(gems)));
}

void LottoPanel::HideMiddlePage() {
  SetShown(middle_.node, false);
  SetShown(heroView_, false);
  StopParade(false);
  ResetUIView(middle_.mask);
}

void LottoPanel::ShowAdvancedPage() {
  if (!client.Get<LevelLimit>().Judge("LottoAdvanced")) return;
  const bool free = info_.advanceFreeCount > 0;
  SetFace(adv_, free);
  host::NodeRef timeNode = adv_.time.get() ? host::NodeRef(adv_.time.get()->node()) : host::NodeRef{};
  SetShown(timeNode, !free);
  if (!free) SetText(adv_.time, tiers_[2].time.get() ? tiers_[2].time.get()->text : std::string());
  if (host::Slider* s = luckyBar_.get()) s->SetValue(static_cast<double>(info_.lucky) / kLuckyMax);
  SetText(luckyText_, std::to_string(info_.lucky) + " / " + std::to_string(kLuckyMax));
  SetShown(advFull_, info_.lucky >= kLuckyMax);
  SetShown(advLuckyFx_, info_.lucky >= kLuckyMax);
  auto& timers = client.Get<TimerManager>();
  if (!timers.InUse("AdvImgTick"))
    if (auto t = timers.NewTimer(
            "AdvImgTick", 2.5, -1,
            [this] {
              ++portraitTick_;
              if (portraitTick_ % 2 == 0) {
                if (portraitTick_ >= 8) portraitTick_ = 0;
                const std::size_t i = static_cast<std::size_t>(portraitTick_ / 2);
                if (i < featuredPortraits_.size()) SetSprite(portrait_, featuredPortraits_[i]);
              }
            },
            &life))
      t->Start();
  SomeAidTools tools{client};
  if (auto row = client.Get<Parser>().GetSummon(info_.advanceIndex + 1)) {
    const ConfigValue sh3 = row->Array("sh3");
    const ConfigValue nine = sh3.At(0), tenth = sh3.At(1);
    for (std::size_t i = 0; i < 9; ++i)
      if (auto id = nine.At(i).Int()) SetText(prizes_[i], tools.PaintItemName(*id));
    if (auto id = tenth.At(0).Int()) SetText(prizes_[9], tools.PaintItemName(*id));
  }
  FlushAdvButtons();
  SetShown(bg_, false);
  SetShown(tabRow_, false);
  SetShown(content_, false);
  SetShown(adv_.node, true);
}

void LottoPanel::FlushAdvButtons() {
  SomeAidTools tools{client};
  const int64_t gems = client.Get<GameUser>().GetGem();
  tools.GrayAndCancelClick(adv_.once.get(), gems < LottoPrice::advBase, gems >= LottoPrice::advBase);
  tools.GrayAndCancelClick(adv_.ten.get(), gems < LottoPrice::advTen, gems >= LottoPrice::advTen);
}

void LottoPanel::HideAdvancedPage() {
  SetShown(bg_, true);
  SetShown(tabRow_, true);
  SetShown(content_, true);
  SetShown(adv_.node, false);
  client.Get<TimerManager>().StopTimer("AdvImgTick");
  if (portraitTick_ % 2 == 0) ++portraitTick_;
}

void LottoPanel::ShowAdvPop(const std::vector<protocol::SummonAward>& awards, int64_t gained) {
  SomeAidTools tools{client};
  if (host::Node* bg = advPopBg_.get()) {
    bg->takesTaps = false;
    host::NodeRef ref(*bg);
    host.tween.DelayedCall(1,
                           [ref] {
                             if (host::Node* n = ref.get()) n->takesTaps = true;
                           },
                           {.owner = &life});
  }
  const bool single = awards.size() == 1;
  SetShown(advSingle_, single);
  SetShown(advMulti_, !single);
  host::Node* layout = single ? advSingle_.get() : advMulti_.get();
  if (layout) {
    for (std::size_t i = 0; i < layout->childCount(); ++i) {
      host::Node& slot = *layout->GetChild(i);
      slot.SetActive(i < awards.size());
      if (i >= awards.size()) continue;
      const protocol::SummonAward& a = awards[i];
      if (host::Node* n = slot.Find("Name"))
        if (auto* t = n->Get<host::Text>()) t->text = tools.PaintItemName(a.id);
      if (host::Node* n = slot.Find("Count"))
        if (auto* t = n->Get<host::Text>()) t->text = host::FormatNumber(static_cast<double>(a.count));
      if (host::Node* n = slot.Find("Frame"))
        if (auto* img = n->Get<host::Image>())
          img->sprite = host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(a.id).frame);
      if (host::Node* n = slot.Find("Icon"))
        if (auto* img = n->Get<host::Image>())
          if (auto row = client.Get<Parser>().Items().Find(a.id))
            img->sprite = host.resources.LoadSpriteFromBundle("headpic", row->String("pic").value_or(""));
    }
  }
  SetText(advPopNumber_, host::FormatNumber(static_cast<double>(gained)));
  SetShown(advPop_, true);
}

void LottoPanel::HideAdvPop() { SetShown(advPop_, false); }

void LottoPanel::ShowLuckyHero() {
  host::Json list = host::Json::array();
  for (int64_t id : selHeroes) list.push_back({{"id", id}, {"count", 1}});
  selectOpening_ = AuxExPanelShowSelectPage(client, list);
}

void LottoPanel::CollectSelHeroes() {
  selHeroes.clear();
  const ConfigTable& table = client.Get<Parser>().Heroes();
  for (int64_t id = 80010; id <= 80330; ++id)
    if (table.Contains(id)) selHeroes.push_back(id);
}

// ---- Draws ----

void LottoPanel::Progress(int64_t key, int64_t n) { host.hub.Broadcast(UpdateDailyTaskProgress{key, n}); }

// Every draw is one growth step under the one summon flag: the tickets and gems move once, after a
// success; the awards enter the bag in the apply, the reveal opens when the run is over.
LottoPanel::DrawStep::Rules LottoPanel::DrawRules() {
  DrawStep::Rules rules;
  rules.apply = [this](const protocol::SummonReply& r, DrawContext& ctx, std::size_t, Deductions& pay) {
    ApplyDraw(r, ctx, pay);
  };
  rules.finished = [this](const DrawContext& ctx, const GrowthOutcome& outcome) {
    if (outcome.succeeded == 0 || ctx.unread) return;
    if (ctx.mode <= 3 && ctx.freeDraw) FlushRedPoint();
    if (ctx.mode >= 4 && ctx.mode <= 5) {
      if (ctx.freeDraw) FlushRedPoint();
      ShowAdvPop(ctx.awards, ctx.luckyGained);
      FlushLotto();
      ShowAdvancedPage();
      return;
    }
    if (ctx.mode == 6) {
      ShowHero(ctx.awards, std::nullopt);
      ShowAdvancedPage();
      ReportRedHero(ctx.awards);
      return;
    }
    FlushLotto();
    if (ctx.mode <= 1) {
      ShowHero(ctx.awards, 1);
      return;
    }
    ShowHero(ctx.awards, 2, info_.middleCount == 0 ? ctx.cost : 1);
  };
  rules.refused = [this](const DrawContext& ctx, std::string_view toast) {
    client.overlay().Toast(toast);
    if (ctx.mode <= 1) {
      HideSmallPage();
      FlushLotto();
    } else if (ctx.mode <= 3) {
      HideMiddlePage();
      FlushTabs();
    }
  };
  return rules;
}

void LottoPanel::ApplyDraw(const protocol::SummonReply& r, DrawContext& ctx, Deductions& pay) {
  // Without `fee` a draw cannot tell the free one from a paid one: taking either would be a guess.
  if (ctx.mode != 6 && !r.fee) {
    client::error(host.log, "RequestSummon: 'fee' is missing or not a whole number; nothing is taken");
    ctx.unread = true;
    return;
  }
  for (const std::string& line : r.faults) client::error(host.log, line);
  GameUser& user = client.Get<GameUser>();
  ctx.awards = r.awards;
  const int64_t n = ctx.mode % 2 == 1 ? 10 : 1;
  switch (ctx.mode) {
    case 0:
    case 1:
      if (*r.fee == 0) {
        --info_.smallFreeCount;
        info_.lastSmallFree = nowtime(client);
        Progress(1, 1);
      } else {
        pay.push_back({LottoPropId::small, n});
        Progress(1, n);
      }
      break;
    case 2:
    case 3:
      if (*r.fee == 0) {
        // The free draw counts once, whether it was asked as one draw or as ten.
        info_.lastMiddleFree = nowtime(client);
        Progress(1, 1);
        Progress(2, 1);
      } else if (ctx.cost == 0) {
        pay.push_back({LottoPropId::middle, n});
      } else if (ctx.cost > 0) {
        pay.push_back({CurrencyBar::kGem, ctx.cost});
        if (ctx.mode == 2) ++info_.middleCount;
        host.sdk.OnTDPurchase("商店中級召喚" + std::to_string(n) + "次", 1, static_cast<double>(ctx.cost));
      } else {
        // The guided first summon is priced -1: the server pays it, the client takes nothing.
        host.log.Log("LottoPanel: the first summon came back paid; nothing is taken");
      }
      if (*r.fee != 0) {
        Progress(1, n);
        Progress(2, n);
      }
      info_.middleTotal += n;
      break;
    case 4:
    case 5:
      ApplyAdvancedDraw(r, ctx, pay);
      return;
    default:  // the lucky pick
      if (!r.awards.empty()) user.AddNewHero(r.awards[0].hid, r.awards[0].id);
      info_.lucky = 0;
      return;
  }
  // The ten heroes of a ten-draw go in together, so the dots that follow the bag compute once.
  std::vector<std::pair<RecordId, RecordId>> drawn;
  for (const protocol::SummonAward& a : r.awards)
    if (ids::IsHero(a.id)) drawn.emplace_back(a.hid, a.id);
  user.AddNewHeros(drawn);
}

// The advanced tier's awards go into the bag as they come, and the reply's lucky points replace the
// count kept.
void LottoPanel::ApplyAdvancedDraw(const protocol::SummonReply& r, DrawContext& ctx, Deductions& pay) {
  GameUser& user = client.Get<GameUser>();
  const int64_t n = ctx.mode % 2 == 1 ? 10 : 1;
  host::Json list = host::Json::array();
  for (const protocol::SummonAward& a : r.awards)
    list.push_back({{"hid", a.hid}, {"id", a.id}, {"count", a.count}});
  user.CollectAwards(AwardBeans::New(&list));
  if (*r.fee == 0) {
    info_.advanceFreeCount = 0;
    Progress(1, 1);
  } else {
    const int64_t price = ctx.mode == 4 ? LottoPrice::advBase : LottoPrice::advTen;
    pay.push_back({CurrencyBar::kGem, price});
    Progress(1, n);
    host.sdk.OnTDPurchase("商店高級召喚" + std::to_string(n) + "次", 1, static_cast<double>(price));
  }
  if (!r.lucky) client::error(host.log, "RequestSummon: lucky is missing or negative; the points are kept");
  const int64_t lucky = r.lucky.value_or(info_.lucky);
  ctx.luckyGained = lucky - info_.lucky;
  info_.lucky = lucky;
}

bool LottoPanel::Draw(DrawContext ctx, std::optional<int64_t> hero) {
  DrawStep::Send send;
  send.requests.push_back(protocol::RequestSummon{.mode = ctx.mode, .hero = hero});
  send.context = std::move(ctx);
  return draw_->Start(std::move(send));
}

void LottoPanel::RequestSmall(int64_t mode) {
  if (draw_->Busy()) return;
  HideSmallPage();
  Draw(DrawContext{mode, 0, SmallFree(), {}, 0});
}

void LottoPanel::RequestMiddle(int64_t mode, int64_t cost) {
  if (draw_->Busy()) return;
  HideMiddlePage();
  Draw(DrawContext{mode, cost, MiddleFree(), {}, 0});
}

void LottoPanel::RequestAdvanced(int64_t mode) {
  Draw(DrawContext{mode, 0, info_.advanceFreeCount > 0, {}, 0});
}

void LottoPanel::SelectClickEvent(const SelectClick& e) {
  if (e.opening == 0 || e.opening != selectOpening_) return;  // another screen's pick
  selectOpening_ = 0;
  if (e.awardId == 0) {
    host.log.LogError("選擇獎勵錯誤 id is nil ");
    return;
  }
  if (info_.lucky < kLuckyMax) {
    client.overlay().Toast("幸運值不足");
    return;
  }
  Draw(DrawContext{6, 0, false, {}, 0}, e.awardId);
}

void LottoPanel::ReportRedHero(const std::vector<protocol::SummonAward>& awards) {
  if (awards.empty() || !ids::IsHero(awards[0].id)) return;
  std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(awards[0].id);
  if (!row || row->Int("quality").value_or(0) != 5) return;
  const host::Json text = {{"reason", "在高級召喚的幸運名將中獲得"},
                           {"id", row->Int("key").value_or(awards[0].id)},
                           {"name", row->String("name").value_or("")}};
  host.sdk.OnTDCustomEvent(std::string(TDEventID::RedHeroGet), text.dump());
}

void LottoPanel::ShowHero(const std::vector<protocol::SummonAward>& awards, std::optional<int64_t> kind,
                          int64_t priceFlag) {
  std::vector<int64_t> ids;
  for (const protocol::SummonAward& a : awards)
    if (client::ids::IsHero(a.id)) ids.push_back(a.id);
  // A draw whose every entry was broken (its line written) reveals nothing; the screen stays as it is.
  if (ids.empty()) return;
  lottoFlag = kind;
  if (kind) {
    SetShown(tabRow_, false);
    SetShown(content_, false);
  } else {
    SetShown(adv_.node, false);
  }
  SetShown(bg_, false);
  AuxExPanelShowGetNewHero(client, ids, kind, priceFlag);
}

void LottoPanel::HideHero() {
  if (lottoFlag) {
    SetShown(tabRow_, true);
    SetShown(content_, true);
  } else {
    SetShown(adv_.node, true);
    if (info_.lucky == 0)
      if (host::Node* n = luckyBar_.get() ? &luckyBar_.get()->node() : nullptr) {
        if (auto* s = n->Get<host::Slider>()) s->SetValue(1);
        host::NodeRef fx = advGetFx_;
        host.tween.SliderTo(*n, 0, 0.5, {.onComplete = [fx] { SetShown(fx, true); }, .owner = &life});
      }
  }
  SetShown(bg_, true);
}

void LottoPanel::GetHeroAgainEvent(int64_t kind, int64_t cost) {
  if (kind == 1) RequestSmall(0);
  if (kind == 2) RequestMiddle(2, cost);
}

void LottoPanel::ShowConvertHeroPage() { RecyclePanelCreate(client, std::string("英雄轉換")); }

}  // namespace client

// ---- Previews, the hero stage and suggestions ----

namespace client {

void LottoPanel::CollectPreViewHeroes() {
  for (auto& camp : heroes)
    for (auto& band : camp) band.clear();
  const ConfigTable& table = client.Get<Parser>().Heroes();
  const bool fill = preViewSmall.heroes.empty() && preViewMiddle.heroes.empty();
  for (std::size_t band = 0; band < kBands.size(); ++band) {
    const auto ids = ScanIdBand(
        kBands[band].first, kBands[band].last, 10, [&](int64_t id) { return table.Contains(id); },
        AtGap::Stop);
    for (int64_t id : ids) {
      const std::optional<ConfigRow> row = table.Find(id);
      const int64_t sect = row->Int("sect").value_or(0);
      if (sect >= 1 && sect <= 4)
        heroes[static_cast<std::size_t>(sect - 1)][band].push_back({row->Int("key").value_or(id),
                                                                    row->Int("quality").value_or(0), sect,
                                                                    row->String("headpic").value_or("")});
      if (!fill) continue;
      if (band > 0) preViewSmall.heroes.push_back(id);
      if (band < 3) preViewMiddle.heroes.push_back(id);
    }
  }
}

void LottoPanel::ResetHeroView() {
  if (!heroView_.get()) {
    host::Node* stage = heroViewPrefab_ ? host.scene.Instantiate(heroViewPrefab_, nullptr) : nullptr;
    if (!stage) {
      client::error(host.log, "LottoPanel: the hero stage HeroView cannot be made");
      return;
    }
    stage->localPosition = {};
    stage->localScale = {1, 1, 1};
    heroView_ = host::NodeRef(*stage);
    if (host::Node* pool = stage->Find("Camera/Pool")) heroPoolTr_ = host::NodeRef(*pool);
    return;
  }
  host::Node* stage = heroView_.get();
  stage->SetActive(true);
  while (stage->childCount() > 1) HideHeroPrefab(*stage->GetChild(1));
}

void LottoPanel::DestroyStage() {
  pageLife_.Renew();
  if (host::Node* stage = heroView_.get()) stage->Destroy();
  heroView_ = {};
  heroPoolTr_ = {};
}

void LottoPanel::StartParade(bool small) {
  ResetHeroView();
  Parade& parade = small ? preViewSmall : preViewMiddle;
  Page& page = small ? small_ : middle_;
  parade.index = 0;
  const char* name = small ? "PreViewSmall" : "PreViewMiddle";
  auto& timers = client.Get<TimerManager>();
  if (timers.InUse(name)) return;
  if (auto t = timers.NewTimer(
          name, 2, -1, [this, &parade, &page] { ParadeStep(parade, page); }, &pageLife_)) {
    t->Start();
    ParadeStep(parade, page);
  }
}

void LottoPanel::StopParade(bool small) {
  client.Get<TimerManager>().StopTimer(small ? "PreViewSmall" : "PreViewMiddle");
}

void LottoPanel::ParadeStep(Parade& parade, Page& page) {
  if (parade.heroes.empty()) return;
  ++parade.index;
  if (parade.index > parade.heroes.size()) parade.index = 1;
  const int64_t heroId = parade.heroes[parade.index - 1];
  host::Node* pool = heroPoolTr_.get();
  host::Node* stage = heroView_.get();
  if (!pool || !stage || pool->childCount() == 0) {
    host.log.LogError("error: not find HeroPool");
    return;
  }
  host::Node& holder = *pool->GetChild(0);
  holder.SetParent(*stage);
  holder.localPosition = {-0.4, 0, 0};
  ShowHeroPrefab(heroId, holder);
  host::NodeRef holderRef(holder);
  host.tween.MoveTo(holder, {0.4, 0, 0}, 6,
                    {.ease = 1,
                     .onComplete =
                         [this, holderRef] {
                           if (host::Node* h = holderRef.get()) HideHeroPrefab(*h);
                         },
                     .owner = &pageLife_});
  if (host::Node* mask = page.mask.get()) {
    if (host::Node* tag = ShowHeroName(heroId, *mask, {-370, 0, 0})) {
      host::NodeRef tagRef(*tag);
      host.tween.MoveTo(*tag, {370, 0, 0}, 6,
                        {.ease = 1,
                         .onComplete =
                             [this, tagRef] {
                               if (host::Node* t = tagRef.get()) HideHeroName(*t);
                             },
                         .owner = &pageLife_});
    }
  }
}

void LottoPanel::ShowHeroPrefab(int64_t heroId, host::Node& holder) {
  host::Node* instance = models_->Instantiate(heroId, holder);
  if (!instance) return;
  instance->localScale = {1, 1, 1};
  instance->localPosition = {};
  if (host::Node* m = instance->Find("m"))
    if (auto* anim = m->Get<host::SkeletalAnimator>()) anim->Play("walk_1", true);
  ChangeLayer(*instance, 0);
  if (++modelLoads_ >= kPurgeEvery) {
    models_->Release();  // asks the host to free memory
    modelLoads_ = 0;
  }
}

void LottoPanel::HideHeroPrefab(host::Node& holder) {
  host.tween.Kill(holder);
  DestroyAllChildren(holder);
  if (host::Node* pool = heroPoolTr_.get()) holder.SetParent(*pool);
}

host::Node* LottoPanel::ShowHeroName(int64_t heroId, host::Node& parent, host::Vec3 position) {
  host::Node* tag = nullptr;
  if (host::Node* pool = namePool_.get(); pool && pool->childCount() > 0) tag = pool->GetChild(0);
  if (!tag && heroName_) tag = host.scene.Instantiate(heroName_, nullptr);
  if (!tag) return nullptr;
  tag->SetParent(parent);
  tag->SetActive(true);
  tag->localPosition = position;
  tag->localScale = {1, 1, 1};
  SomeAidTools tools{client};
  if (host::Node* bg = tag->Find("Bg"))
    if (auto* img = bg->Get<host::Image>()) img->sprite = tools.GetTypeImgByHero(heroId);
  if (host::Node* text = tag->Find("Text"))
    if (auto* t = text->Get<host::Text>()) t->text = tools.PaintHeroName(heroId, 0, 0);
  return tag;
}

void LottoPanel::HideHeroName(host::Node& tag) {
  host.tween.Kill(tag);
  if (host::Node* pool = namePool_.get()) tag.SetParent(*pool);
}

void LottoPanel::ResetUIView(const host::NodeRef& mask) {
  host::Node* m = mask.get();
  if (!m) return;
  while (m->childCount() > 0) HideHeroName(*m->GetChild(0));
}

void LottoPanel::ShowSmallPreView() {
  SetText(formTitle_, "招募預覽");
  SetShown(preViewList_, true);
  SetShown(suggestList_, false);
  SetShown(formPage_, true);
  preViewFlag = 1;
  SetShown(golden_, false);
  SetShown(green_, true);
  campTabs_->Reset();
  curForTab.reset();
  FlushFormaitonTabs(kCamps[0]);
  SetShown(heroView_, false);
}

void LottoPanel::ShowMiddlePreview() {
  SetText(formTitle_, "招募預覽");
  SetShown(preViewList_, true);
  SetShown(suggestList_, false);
  SetShown(formPage_, true);
  preViewFlag = 2;
  SetShown(golden_, true);
  SetShown(green_, false);
  campTabs_->Reset();
  curForTab.reset();
  FlushFormaitonTabs(kCamps[0]);
  SetShown(heroView_, false);
}

void LottoPanel::ShowSuggestFormation() {
  SetShown(suggestList_, true);
  SetShown(preViewList_, false);
  SetShown(formPage_, true);
  preViewFlag = 0;
  campTabs_->Reset();
  curForTab.reset();
  FlushFormaitonTabs(kCamps[0]);
}

void LottoPanel::FlushFormaitonTabs(std::optional<std::string_view> name) {
  if (!name) {
    if (campTabs_->current()) {
      campTabs_->Refresh();
      return;
    }
    name = kCamps[0];
  }
  if (!campTabs_->Has(*name)) {
    host.log.LogError((preViewFlag > 0 ? "標簽未找到：" : "標簽未找到: ") + std::string(*name));
    return;
  }
  if (campTabs_->Select(*name) == TabStrip::Outcome::Switched) curForTab = std::string(*name);
}

void LottoPanel::FlushPreViewHeroes(std::size_t camp) {
  std::size_t from = 0, to = 0;
  if (preViewFlag == 1) {
    from = 1;
    to = 4;
  } else if (preViewFlag == 2) {
    from = 0;
    to = 3;
  } else {
    host.log.LogError("preViewFlag 錯誤：" + std::to_string(preViewFlag));
    return;
  }
  host::Node* list = preViewList_.get();
  for (std::size_t band = 0; band < 4; ++band) {
    host::Node* row = list ? list->GetChild(band) : nullptr;
    const bool filled = band >= from && band < to;
    if (row) row->SetActive(filled);
    host::Node* cont = preViewConts_[band].get();
    if (!cont) continue;
    const auto& entries = heroes[camp][band];
    cells_.RebuildChildren(*cont, filled ? static_cast<int>(entries.size()) : 0);
    if (!filled) continue;
    for (std::size_t i = 0; i < entries.size(); ++i) FillCell(*cont->GetChild(i), entries[i].id);
  }
  ScrollToTop(scr_);
}

void LottoPanel::FlushSuggestHeroes(std::size_t camp) {
  std::optional<ConfigRow> row = client.Get<Parser>().GetRecommend(static_cast<int64_t>(camp + 1));
  for (std::size_t k = 0; k < suggestConts_.size(); ++k) {
    host::Node* cont = suggestConts_[k].get();
    if (!cont) continue;
    const ConfigValue line = row ? row->Array("ep" + std::to_string(k + 1)) : ConfigValue{};
    cells_.RebuildChildren(*cont, static_cast<int>(line.Size()));
    for (std::size_t j = 0; j < line.Size(); ++j)
      if (auto id = line.At(j).Int()) FillCell(*cont->GetChild(j), *id);
  }
}

void LottoPanel::FillCell(host::Node& cell, int64_t heroId) {
  SomeAidTools tools{client};
  const std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(heroId);
  if (host::Node* icon = cell.Find("Icon"))
    if (auto* img = icon->Get<host::Image>())
      img->sprite =
          host.resources.LoadSpriteFromBundle("headpic", row ? row->String("headpic").value_or("") : "");
  if (host::Node* frame = cell.Find("Frame"))
    if (auto* img = frame->Get<host::Image>())
      img->sprite = host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(heroId).frame);
  if (host::Node* text = cell.Find("Text"))
    if (auto* t = text->Get<host::Text>()) t->text = tools.PaintHeroName(heroId, 0, 0);
}

// The hero a preview or suggestion cell shows, found from its place when it is tapped: the band's or the
// line-up's list of the current camp.
std::optional<int64_t> LottoPanel::HeroAt(const host::Node& cell) const {
  const host::Node* container = cell.parent();
  const int at = CellPool::IndexOf(cell);
  if (!container || at < 0 || !curForTab) return std::nullopt;
  const auto camp = std::find(kCamps.begin(), kCamps.end(), *curForTab);
  if (camp == kCamps.end()) return std::nullopt;
  const std::size_t c = static_cast<std::size_t>(camp - kCamps.begin()), i = static_cast<std::size_t>(at);
  for (std::size_t band = 0; band < preViewConts_.size(); ++band)
    if (preViewConts_[band].get() == container)
      return i < heroes[c][band].size() ? std::optional<int64_t>(heroes[c][band][i].id) : std::nullopt;
  for (std::size_t k = 0; k < suggestConts_.size(); ++k)
    if (suggestConts_[k].get() == container) {
      std::optional<ConfigRow> row = client.Get<Parser>().GetRecommend(static_cast<int64_t>(c + 1));
      return row ? row->Array("ep" + std::to_string(k + 1)).At(i).Int() : std::nullopt;
    }
  return std::nullopt;
}

void LottoPanel::HideFormationPage() {
  for (const host::NodeRef& c : preViewConts_)
    if (Shown(preViewList_) && c.get()) cells_.HideAll(*c.get());
  for (const host::NodeRef& c : suggestConts_)
    if (!Shown(preViewList_) && Shown(suggestList_) && c.get()) cells_.HideAll(*c.get());
  campTabs_->Reset();
  curForTab.reset();
  SetShown(formPage_, false);
  SetShown(heroView_, true);
}

}  // namespace client

namespace client {
bool LottoPanel::isSummon() const { return draw_->Busy(); }
}  // namespace client
