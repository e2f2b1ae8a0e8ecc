// The overlay panel: its build step, its listeners, the bottom tab bar and the simple pages.
#include "client/view/aux/AuxExPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/view/login/LoginPanel.h"
#include "client/logic/Network.h"
#include "client/common/functions.h"
#include "client/view/events/ChargeExPanel.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Text.h"

namespace client {

namespace {

constexpr std::string_view kBundle = "auxex";
constexpr std::string_view kShareBg = "sharebg";
constexpr std::string_view kShareButton = "sharebutton";
constexpr std::string_view kUiBundle = "ui_auxex";

// The bottom bar's dots by key, with the tab that carries each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kTabDots{{
    {"Main", "ZhuYe"},
    {"Formation", "ZhengRong"},
    {"Scene", "GuaJi"},
    {"Expedition", "ZhengZhan"},
    {"Lotto", "ShangDian"},
}};

constexpr std::array<std::string_view, 4> kTabPictures{"按鈕_07", "按鈕_08", "按鈕_11", "按鈕_12"};
constexpr std::array<std::string_view, 6> kItemFrames{"物品框_綠色", "物品框_藍色", "物品框_紫色",
                                                      "物品框_金色", "物品框_紅色", "物品框_幻彩"};
constexpr std::array<std::string_view, 6> kFragmentFrames{"碎片框_綠色", "碎片框_藍色", "碎片框_紫色",
                                                          "碎片框_金色", "碎片框_紅色", "碎片框_幻彩"};
constexpr std::array<std::string_view, 3> kStars{"圖標_小星星", "圖標_小星星底", "圖標_小星星 1"};
constexpr std::array<std::string_view, 9> kRevealBackgrounds{"ui背景_綠",  "ui背景_藍",  "ui背景_紫",
                                                             "ui背景_金",  "ui背景_紅",  "ui背景_紫1",
                                                             "ui背景_金1", "ui背景_紅1", "ui背景_17"};
constexpr std::array<std::string_view, 4> kCountButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn", "AddTenBtn"};
constexpr std::array<std::string_view, 6> kPickerButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn",
                                                         "AddTenBtn", "CancelBtn", "ConfirmBtn"};

constexpr host::Vec2 kTempGoSlidIn{0, 130};
constexpr host::Vec2 kTempGoSlidOut{-360, 130};

// Back and close controls, and tabs, carry the platform's kind of tap for them.
void TapBack(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Back);
}
void TapTab(host::Binder& b, std::string_view path, host::PanelBehaviour::TapFn fn) {
  b.Tap(path, std::move(fn), host::ClickKind::Tab);
}

void SetShown(const host::NodeRef& node, bool shown) {
  if (host::Node* n = node.get()) n->SetActive(shown);
}

bool Shown(const host::NodeRef& node) {
  const host::Node* n = node.get();
  return n && n->activeSelf();
}

void SetText(const host::Ref<host::Text>& text, std::string_view value) {
  if (host::Text* t = text.get()) t->text = std::string(value);
}

// Back to the top of a scrolled page: the content goes back to where it starts.
void ScrollToTop(const host::NodeRef& scroll) {
  host::Node* n = scroll.get();
  if (!n) return;
  auto* sv = n->Get<host::ScrollView>();
  if (sv) sv->SetNormalizedPosition(0);
  if (host::Node* content = sv ? sv->Content() : nullptr) {
    content->localPosition = {};
    content->anchoredPosition = {};
  }
}

}  // namespace

const std::array<std::string_view, 18>& AuxExPanel::GetWayRows() {
  static constexpr std::array<std::string_view, 18> kRows{
      "Godlyshop", "Honorshop",     "Scene",      "Treasureraid",   "SoulStoreEx", "Horoscope",
      "SceneBoss", "MysteriousTre", "GuildStore", "Lotto",          "Runescene",   "Recycle",
      "Battle",    "Desposer",      "Artcall",    "ArtifactshopEx", "CrossArena",  "Intruder"};
  return kRows;
}

AuxExPanel::AuxExPanel(Client& c) : Screen(c, "AuxEx", StackLayer::Overlay) {
  // Both arrive only after login, but from then on whatever screen is open.
  host.hub.Listen<RedPointTrigger>(life, [this](const RedPointTrigger& e) { OnSetRedPoint(e.key, e.on); });
  host.hub.Listen<TotalPowerChange>(
      life, [this](const TotalPowerChange& e) { ShowPowerChangeTip(e.total, e.change); });
}

// ---------------------------------------------------------------------------------------------------
// The build step

void AuxExPanel::BindGetWayRows(host::Binder& b, const std::string& rowsPath,
                                std::function<void(host::Node&)> onGet) {
  for (std::string_view row : GetWayRows()) b.Tap(rowsPath + "/" + std::string(row) + "/GetBtn", onGet);
}

void AuxExPanel::BindFragPopup(host::Binder& b, std::string_view name, std::function<void(host::Node&)> onTab,
                               std::function<void(host::Node&)> onGetRow, std::function<void()> onGet,
                               std::function<void()> onClose) {
  const std::string base(name);
  TapTab(b, base + "/Tabs/frag", onTab);
  TapTab(b, base + "/Tabs/shen", onTab);
  BindGetWayRows(b, base + "/Pages/frag/List/Content/GetWays", std::move(onGetRow));
  TapBack(b, base + "/Backdrop", [onClose](host::Node&) { onClose(); });
  b.Tap(base + "/Pages/shen/GetBtn", [onGet](host::Node&) { onGet(); });
}

void AuxExPanel::Awake(host::Node& root) {
  Layers& l = layers_;
  Shared& s = shared_;
  // The root fills the screen; every binding below goes through its panel behaviour.
  root_ = host::NodeRef(root);
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);

  // The blocking mask with its connecting line and reconnect box.
  l.mask = b.Require("Mask");
  l.connecting = b.Require("Mask/Connecting");
  l.reconnectBox = b.Require("Mask/ReconnectBox");
  b.Tap("Mask/ReconnectBox/ReconnectBtn", [this](host::Node&) { OnReconnectBtn(); });
  b.Tap("Mask/ReconnectBox/LogoutBtn", [this](host::Node&) { OnLogout(); });

  // The toast.
  l.toast = b.Require("Toast");
  l.toastText = b.Require<host::Text>("Toast/Text");

  // The hero information popup and the where-to-get popup.
  l.heroInfo = b.Require("HeroInfo");
  SetShown(l.heroInfo, false);
  TapBack(b, "HeroInfo/Backdrop", [this](host::Node&) { OnCloseHeroInfo(); });
  for (std::string_view tab : {"fragment", "hero", "attack", "bond"})
    TapTab(b, "HeroInfo/Tabs/" + std::string(tab), [this](host::Node& t) { OnHeroInfoTabClick(t); });
  l.heroInfoFragmentList = b.Require("HeroInfo/Pages/fragment/List");
  l.heroInfoHeroList = b.Require("HeroInfo/Pages/hero/List");
  l.heroInfoBondList = b.Require("HeroInfo/Pages/bond/List");
  l.heroGet = b.Require("HeroGet");
  SetShown(l.heroGet, false);
  TapBack(b, "HeroGet/Backdrop", [this](host::Node&) { OnCloseHeroGet(); });
  l.heroGetList = b.Require("HeroGet/List");

  // The quick line-up popup: six slots, each head draggable onto another.
  l.battleFormation = b.Require("BattleFormation");
  l.battleFormationGrid = b.Require("BattleFormation/Grid");
  l.adjustBtn = b.Require("BattleFormation/AdjustBtn");
  l.adjustRedPoint = b.Require("BattleFormation/AdjustBtn/RedPoint");
  TapBack(b, "BattleFormation/Backdrop", [this](host::Node&) { OnCloseBattleFormation(); });
  b.Tap("BattleFormation/AdjustBtn", [this](host::Node&) { OnAdjustBtn(); });
  for (int i = 1; i <= 6; ++i) {
    const std::string slot = "BattleFormation/Grid/Pos" + host::FormatNumber(i) + "/Holder";
    b.BeginDrag(slot + "/herohead",
                [this](host::Node& n, const host::PointerData& d) { OnBeginDragHeroHead(n, d); });
    b.Drag(slot + "/herohead", [this](host::Node& n, const host::PointerData& d) { OnDragHeroHead(n, d); });
    b.EndDrag(slot + "/herohead",
              [this](host::Node& n, const host::PointerData& d) { OnEndDragHeroHead(n, d); });
    b.Tap(slot + "/AddBtn", [this](host::Node&) { OnBattleFormationAddBtn(); });
  }

  // The confirm box, the buy-count and use-count dialogs, the floating award strip.
  l.tip01 = b.Require("Tip01");
  b.Tap("Tip01/ok", [this](host::Node& n) { OnClickTip01Btn(n); });
  b.Tap("Tip01/cancel", [this](host::Node& n) { OnClickTip01Btn(n); });
  l.buyProp = b.Require("BuyProp");
  for (std::string_view btn : kPickerButtons)
    b.Tap("BuyProp/" + std::string(btn), [this](host::Node& n) { OnBuyPropBtn(n); });
  l.batchUse = b.Require("BatchUse");
  for (std::string_view btn : kPickerButtons)
    b.Tap("BatchUse/" + std::string(btn), [this](host::Node& n) { OnBatchUseBtn(n); });
  // Leaving the use-count dialog by its backdrop is no answer at all.
  TapBack(b, "BatchUse/Backdrop", [this](host::Node&) { SetShown(layers_.batchUse, false); });
  l.floatAwards = b.Require("FloatAwards");

  // The equipment and treasure fragment popups; the floating numbers.
  l.equipFragInfo = b.Require("EquipFragInfo");
  BindFragPopup(
      b, "EquipFragInfo", [this](host::Node& t) { OnEquipFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetEquipFrag(n); }, [this] { OnGetEquip(); },
      [this] { OnCloseEquipFragInfo(); });
  l.equipFragList = b.Require("EquipFragInfo/Pages/frag/List");
  l.equipShenList = b.Require("EquipFragInfo/Pages/shen/List");
  l.treasureFragInfo = b.Require("TreasureFragInfo");
  BindFragPopup(
      b, "TreasureFragInfo", [this](host::Node& t) { OnTreasureFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetTreasureFrag(n); }, [this] { OnGetTreasure(); },
      [this] { OnCloseTreasureFragInfo(); });
  l.treasureFragList = b.Require("TreasureFragInfo/Pages/frag/List");
  l.treasureShenList = b.Require("TreasureFragInfo/Pages/shen/List");
  l.floatNums = b.Require("FloatNums");

  // The tab-button and frame pictures.
  for (std::size_t i = 0; i < kTabPictures.size(); ++i)
    s.tabPictures[i] = host.resources.LoadSpriteFromBundle(kShareButton, kTabPictures[i]);
  for (std::size_t i = 0; i < kItemFrames.size(); ++i)
    s.itemFrames[i] = host.resources.LoadSpriteFromBundle(kShareBg, kItemFrames[i]);
  for (std::size_t i = 0; i < kFragmentFrames.size(); ++i)
    s.fragmentFrames[i] = host.resources.LoadSpriteFromBundle(kShareBg, kFragmentFrames[i]);

  // The get buttons of the hero popup's chip list, its whole hero, and the where-to-get rows.
  BindGetWayRows(b, "HeroInfo/Pages/fragment/List/Content/GetWays",
                 [this](host::Node& n) { OnGetHeroFragment(n); });
  b.Tap("HeroInfo/Pages/hero/GetBtn", [this](host::Node&) { OnGetHero(); });
  BindGetWayRows(b, "HeroGet/List/Content/GetWays", [this](host::Node& n) { OnGetHeroFragment(n); });

  // The hero details page and the item information popup.
  l.heroDetails = b.Require("HeroDetails");
  b.Require("HeroDetails/Showcase");
  b.Require("HeroDetails/List");
  b.Require("HeroDetails/ButtonBar");
  TapBack(b, "HeroDetails/BackBtn", [this](host::Node&) { HideHeroDetails(); });
  l.itemDetails = b.Require("ItemDetails");
  TapBack(b, "ItemDetails/Backdrop", [this](host::Node&) { HideItemDetails(); });

  // The sell page with its quality pop; each quality button only flips its own tick.
  l.sellPage = b.Require("SellPage");
  TapBack(b, "SellPage/BackBtn", [this](host::Node&) { HideSellPage(); });
  b.Tap("SellPage/SellBtn", [this](host::Node&) { RequestSell(); });
  b.Tap("SellPage/QualityBtn", [this](host::Node&) { ShowSellPop(); });
  l.sellPop = b.Require("SellPage/Pop");
  b.Tap("SellPage/Pop/ConfirmBtn", [this](host::Node&) { ConfirmSelect(); });
  TapBack(b, "SellPage/Pop/Backdrop", [this](host::Node&) { HideSellPop(); });
  l.sellBlueTick = b.Require("SellPage/Pop/BlueBtn/Tick");
  l.sellPurpleTick = b.Require("SellPage/Pop/PurpleBtn/Tick");
  b.Tap("SellPage/Pop/BlueBtn",
        [this](host::Node&) { SetShown(layers_.sellBlueTick, !Shown(layers_.sellBlueTick)); });
  b.Tap("SellPage/Pop/PurpleBtn",
        [this](host::Node&) { SetShown(layers_.sellPurpleTick, !Shown(layers_.sellPurpleTick)); });
  s.sellItem = host.resources.LoadAssetFromBundle(kBundle, "AuxSellItem");

  // The extension page; the equipment details page with its awakening stars.
  l.extension = b.Require("Extension");
  TapBack(b, "Extension/Backdrop", [this](host::Node&) { HideExtensionPage(); });
  b.Tap("Extension/Btn", [this](host::Node&) { OnExtensionBtn(); });
  l.equipDetails = b.Require("EquipDetails");
  for (std::size_t i = 0; i < kStars.size(); ++i)
    s.stars[i] = host.resources.LoadSpriteFromBundle(kShareButton, kStars[i]);
  for (int i = 1; i <= 10; ++i) {
    const std::string star = "EquipDetails/List/Content/Awake/Stars/Star" + host::FormatNumber(i);
    if (host::Image* back = b.Require<host::Image>(star).get()) back->sprite = s.stars[1];
    if (host::Image* front = b.Require<host::Image>(star + "/Mark").get()) front->sprite = s.stars[0];
  }
  TapBack(b, "EquipDetails/BackBtn", [this](host::Node&) { HideEquipDetails(); });
  b.Tap("EquipDetails/StoreBtn", [this](host::Node&) { OnEquipStoreBtn(); });

  // The show-awards page and the select-award page.
  l.showAwards = b.Require("ShowAwards");
  s.awardsItem = host.resources.LoadAssetFromBundle(kBundle, "AuxAwardsItem");
  TapBack(b, "ShowAwards/Backdrop", [this](host::Node&) { HidePropPage(); });
  l.selectAwards = b.Require("SelectAwards");
  for (std::string_view btn : kCountButtons)
    b.Tap("SelectAwards/Counter/" + std::string(btn), [this](host::Node& n) { SelectSetNum(n); });
  TapBack(b, "SelectAwards/Backdrop", [this](host::Node&) { HideSelectPage(); });
  b.Tap("SelectAwards/ConfirmBtn", [this](host::Node&) { OnSelectAwardConfirm(); });
  b.ScrollChanged("SelectAwards/List", [this](host::Node& n, double pos) { SelectScrChanged(n, pos); });

  // The help page.
  l.helpPage = b.Require("HelpPage");
  l.helpTitle = b.Require<host::Text>("HelpPage/Title");
  l.helpScroll = b.Require("HelpPage/Scroll");
  l.helpText = b.Require<host::Text>("HelpPage/Scroll/Content/Text");
  TapBack(b, "HelpPage/CloseBtn", [this](host::Node&) { HideHelpPage(); });
  TapBack(b, "HelpPage/Backdrop", [this](host::Node&) { HideHelpPage(); });

  // The bottom tab bar; every dot starts hidden, whatever the layout says.
  l.bottomBar = b.Require("BottomBar");
  tabDots_.clear();
  for (const auto& [key, tab] : kTabDots) {
    const std::string path = "BottomBar/" + std::string(tab);
    TapTab(b, path, [this](host::Node& t) { OnBottomTabClick(t); });
    host::NodeRef dot = b.Require(path + "/RedPoint");
    SetShown(dot, false);
    tabDots_[std::string(key)] = dot;
  }

  // The new-hero reveal, shown here and hidden again when the panel is enabled.
  l.getNewHero = b.Require("GetNewHero");
  l.newHeroSingle = b.Require("GetNewHero/Single");
  l.newHeroMultiple = b.Require("GetNewHero/Multiple");
  l.newHeroPop = b.Require("GetNewHero/Pop");
  TapBack(b, "GetNewHero/Single/BackBtn", [this](host::Node&) { HideGetNewHero(); });
  TapBack(b, "GetNewHero/Single/Summon/BackBtn", [this](host::Node&) { OnGetNewHeroSummonBack(); });
  b.Tap("GetNewHero/Pop", [this](host::Node&) { HideGetHeroPop(); });
  SetShown(l.getNewHero, true);
  SetShown(l.newHeroPop, true);
  for (std::size_t i = 0; i < kRevealBackgrounds.size(); ++i)
    s.revealBackgrounds[i] = host.resources.LoadSpriteFromBundle(kUiBundle, kRevealBackgrounds[i]);

  // The interface camera, through which a dragged head follows the finger.
  s.guiCamera = host::NodeRef(host.scene.GuiCamera());

  // The bulletin page.
  l.bulletin = b.Require("Bulletin");
  l.bulletinScroll = b.Require("Bulletin/Scroll");
  l.bulletinText = b.Require<host::Text>("Bulletin/Scroll/Content/Text");
  TapBack(b, "Bulletin/Backdrop", [this](host::Node&) { HideBulletin(); });
  TapBack(b, "Bulletin/CloseBtn", [this](host::Node&) { HideBulletin(); });

  // The power-change tip layer with its pool.
  l.powerTip = b.Require("PowerTip");
  l.powerTipPool = b.Require("PowerTip/Pool");
  s.powerTipItem = host.resources.LoadAssetFromBundle(kBundle, "PowerTipItem");
  s.powerUp = host.resources.LoadSpriteFromBundle(kUiBundle, "戰力提升");
  s.powerDown = host.resources.LoadSpriteFromBundle(kUiBundle, "戰力下降");

  // The promotion page.
  l.promoteHero = b.Require("PromoteHero");
  l.promoteAnim = b.Require("PromoteHero/Anim");
  l.promoteShowcase = b.Require("PromoteHero/Showcase");
  for (int q = 3; q <= 5; ++q)
    l.promoteParticles[static_cast<std::size_t>(q - 3)] =
        b.Require("PromoteHero/Particles/Q" + host::FormatNumber(q));
  TapBack(b, "PromoteHero/Backdrop", [this](host::Node&) { HidePromoteHero(); });

  // The other player's line-up page.
  l.roleInfo = b.Require("RoleInfo");
  TapBack(b, "RoleInfo/Backdrop", [this](host::Node&) { HideRoleInfoPage(); });
  for (int i = 1; i <= 5; ++i)
    b.Tap("RoleInfo/Heroes/Hero" + host::FormatNumber(i) + "/Icon",
          [this](host::Node& n) { OnRoleIconClick(n); });
  b.Tap("RoleInfo/Lord/Icon", [this](host::Node&) { OnLordIconClick(); });

  // The marquee bar.
  l.marquee = b.Require("Marquee");
  l.marqueeText = b.Require<host::Text>("Marquee/Text");

  // The exit dialog.
  l.exitDialog = b.Require("ExitDialog");
  TapBack(b, "ExitDialog/Backdrop", [this](host::Node&) { HideExitDialog(); });
  TapBack(b, "ExitDialog/CancelBtn", [this](host::Node&) { HideExitDialog(); });
  b.Tap("ExitDialog/ConfirmBtn", [this](host::Node&) { OnGameQuit(); });

  // The comparison panel; its toggle is bound on first use.
  l.tempGo = b.Require("TempGo");
  l.tempGoList = b.Require("TempGo/List");
  l.tempGoToggle = b.Require("TempGo/Toggle");
  l.tempGoToggleText = b.Require<host::Text>("TempGo/Toggle/Text");
  tempGoBound_ = false;
  tempGoSlidIn_ = false;

  // The empty frame and the grade words of the line-up page.
  s.emptyFrame = host.resources.LoadSpriteFromBundle(kShareBg, "底板_13");
  s.godWord = host.resources.LoadSpriteFromBundle(kShareBg, "文字_神");
  s.holyWord = host.resources.LoadSpriteFromBundle(kShareBg, "文字_圣");

  // The prefabs taken from the overlay's bundle stay usable after it is released.
  host.resources.UnloadAssetBundle(kBundle);
}

void AuxExPanel::OnEnable() {
  for (const host::NodeRef* layer :
       {&layers_.battleFormation, &layers_.tip01, &layers_.buyProp, &layers_.batchUse, &layers_.equipFragInfo,
        &layers_.getNewHero, &layers_.newHeroPop})
    SetShown(*layer, false);
  ListenWhileEnabled();
}

void AuxExPanel::ListenWhileEnabled() {
  auto& hub = host.hub;
  const host::Lifetime& owner = enabledLife_;
  hub.Listen<OpenBattleFormation>(owner, [this](const OpenBattleFormation&) { OnOpenBattleFormation(); });
  hub.Listen<OpenTip01Panel>(owner, [this](const OpenTip01Panel& e) { OnOpenTip01Panel(e); });
  hub.Listen<OpenHeroInfoPanel>(
      owner, [this](const OpenHeroInfoPanel& e) { OnOpenHeroInfo(e.heroId, e.tab, e.quality, e.lookId); });
  hub.Listen<OpenHeroGetPanel>(owner, [this](const OpenHeroGetPanel& e) { OnOpenHeroGet(e.id); });
  hub.Listen<OpenBuyPropPanel>(owner, [this](const OpenBuyPropPanel& e) { OnOpenBuyPropPanel(e); });
  hub.Listen<OpenFloatAwardsPanel>(owner,
                                   [this](const OpenFloatAwardsPanel& e) { OnOpenFloatAwards(e.awards); });
  hub.Listen<OpenBatchUsePanel>(owner, [this](const OpenBatchUsePanel& e) { OnOpenBatchUsePanel(e.itemId); });
  hub.Listen<OpenEquipFragInfoPanel>(
      owner, [this](const OpenEquipFragInfoPanel& e) { OnOpenEquipFragInfo(e.id, e.tab); });
  hub.Listen<OpenItemFragInfoPanel>(
      owner, [this](const OpenItemFragInfoPanel& e) { OnOpenTreasureFragInfo(e.id, e.tab); });
  hub.Listen<CloseHeroInfoPanel>(owner, [this](const CloseHeroInfoPanel&) { ShowNewHeroCase(); });
  hub.Listen<InvokeNewbieGuide>(owner, [this](const InvokeNewbieGuide&) { OnInvokeNewbieGuide(); });
}

void AuxExPanel::OnDisable() {
  enabledLife_.Renew();
}

void AuxExPanel::OnDestroy() {
  host.hub.Remove(RedPointTrigger::Name, life);
  host.hub.Remove(TotalPowerChange::Name, life);
  tabDots_.clear();
}

// ---------------------------------------------------------------------------------------------------
// Toast, mask, reconnect box

void AuxExPanel::Toast(std::string_view text) {
  // Printed too: a headless run shows what the player is told.
  host.log.Log("toast: " + host::LogText(text));
  host::Node* board = layers_.toast.get();
  host::Text* label = layers_.toastText.get();
  if (!board || !label) return;  // before the overlay exists there is nothing to show it on
  // A new toast replaces the running one at once and grows from where the old one stood.
  if (toastRunning_) host.tween.Kill(*board);
  toastRunning_ = true;
  label->text = std::string(text);
  host.tween.ScaleTo(*board, {1, 1, 1}, 0.4, {.ease = 11, .onComplete = [this] {
    host::Node* b = layers_.toast.get();
    if (!b) return;
    host.tween.ScaleTo(*b, {0, 0, 0}, 0.4, {.delay = 0.8, .ease = 12, .onComplete = [this] {
      toastRunning_ = false;
    }, .owner = &life});
  }, .owner = &life});
}

void AuxExPanel::ToggleFlower(bool show, int mode) {
  SetShown(layers_.mask, show);
  // Hiding leaves the line and the box as they are: the next showing sets them again.
  if (!show) return;
  SetShown(layers_.connecting, mode == 1);
  SetShown(layers_.reconnectBox, mode == 2);
}

void AuxExPanel::OnReconnectBtn() {
  if (!host.util.NetAvailable()) {
    Toast("請檢測網絡是否可用！");
    return;
  }
  host.network->SendConnect(client.Get<LoginPanel>().curServer.host);
  // One attempt counts at a time: a second tap sends its connect but keeps the first attempt's count.
  client.Get<Network>().Watch(kConnectTimer, [this] {
    Toast("連接超時請重試！");
    ToggleFlower(true, 2);
  }, &life);
}

void AuxExPanel::OnLogout() { host.util.ShutDown("test"); }

// ---------------------------------------------------------------------------------------------------
// Bottom tab bar, red dots, the tutorial's reset

void AuxExPanel::OnBottomTabClick(host::Node& tab) {
  const std::string_view name = tab.name;
  if (name == "ZhuYe") {
    client.Get<MainPanel>().Create();
  } else if (name == "ZhengRong") {
    client.Get<FormationPanel>().Create();
  } else if (name == "GuaJi") {
    client.Get<ScenePanel>().Create();
    client.Get<NewbieExPanel>().OnClickMaskThrough();
  } else if (name == "ZhengZhan") {
    client.Get<ExpeditionPanel>().Create();
  } else if (name == "ShangDian") {
    client.Get<LottoPanel>().Create();
  }
}

void AuxExPanel::ShowBottomBtn() {
  SetShown(layers_.bottomBar, true);
}

void AuxExPanel::HideBottomBtn() {
  SetShown(layers_.bottomBar, false);
}

void AuxExPanel::OnSetRedPoint(std::string_view key, std::optional<bool> on) {
  // The event carries the keys of many aggregators; only the five tabs' keys concern the bar.
  auto it = tabDots_.find(key);
  if (it == tabDots_.end() || !on) return;
  SetShown(it->second, *on);
}

void AuxExPanel::OnInvokeNewbieGuide() {
  Layers& l = layers_;
  SetShown(l.battleFormation, false);
  HideItemDetails();
  // Closed without an answer: the asking screen hears nothing.
  SetShown(l.tip01, false);
  if (Shown(l.getNewHero)) HideGetNewHero();
  if (Shown(l.equipDetails)) HideEquipDetails();
  if (Shown(l.selectAwards)) HideSelectPage();
  if (Shown(l.heroDetails)) HideHeroDetails();
  for (const host::NodeRef* popup : {&l.heroInfo, &l.equipFragInfo, &l.treasureFragInfo, &l.heroGet})
    SetShown(*popup, false);
  HideSellPage();
  SetShown(l.buyProp, false);
  HideExtensionPage();
  SetShown(l.showAwards, false);
  SetShown(l.batchUse, false);
  HideHelpPage();
  // Only hidden: its models and effects are kept as they are.
  SetShown(l.roleInfo, false);
}

// ---------------------------------------------------------------------------------------------------
// Floating numbers, power-change tip, marquee

void AuxExPanel::ShowFloatNum(host::Vec3, int64_t) {}

void AuxExPanel::ShowPowerChangeTip(int64_t, int64_t) {}

void AuxExPanel::HidePowerChangeTip() {}

void AuxExPanel::ShowFloatNotify(const std::vector<std::string>&) {}

void AuxExPanel::PlayMessage() {}

void AuxExPanel::HideFloatNotify() {}

// ---------------------------------------------------------------------------------------------------
// Bulletin, help page, exit dialog, comparison panel

void AuxExPanel::ShowBulletin(std::string_view text) {
  SetText(layers_.bulletinText, text);
  ScrollToTop(layers_.bulletinScroll);
  SetShown(layers_.bulletin, true);
}

void AuxExPanel::HideBulletin() {
  SetShown(layers_.bulletin, false);
}

void AuxExPanel::ShowHelpPage(std::string_view title, std::optional<std::string_view> rules) {
  SetText(layers_.helpTitle, title);
  SetText(layers_.helpText, rules.value_or(std::string_view{}));
  ScrollToTop(layers_.helpScroll);
  SetShown(layers_.helpPage, true);
}

void AuxExPanel::HideHelpPage() {
  SetShown(layers_.helpPage, false);
}

void AuxExPanel::ShowExitDialog() {
  host.log.Log("exit dialog shown");
  SetShown(layers_.exitDialog, true);
}

void AuxExPanel::HideExitDialog() {
  SetShown(layers_.exitDialog, false);
}

// The dialog stays as it is: the SDK ends the game from here.
void AuxExPanel::OnGameQuit() {
  host.sdk.DoExit();
}

void AuxExPanel::OnTempGoToggle() {
  Layers& l = layers_;
  if (host::Node* panel = l.tempGo.get())
    panel->anchoredPosition = tempGoSlidIn_ ? kTempGoSlidOut : kTempGoSlidIn;
  SetText(l.tempGoToggleText, tempGoSlidIn_ ? ">>" : "<<");
  tempGoSlidIn_ = !tempGoSlidIn_;
}

void AuxExPanel::ShowGoldGem(const std::vector<GoldGemRow>& rows) {
  Layers& l = layers_;
  host::Node* root = root_.get();
  host::Node* list = l.tempGoList.get();
  host::Node* toggle = l.tempGoToggle.get();
  if (!root || !list || !toggle) return;
  if (!tempGoBound_) {
    toggle->SetActive(true);
    if (auto* behaviour = root->Get<host::PanelBehaviour>())
      behaviour->BindTap(
          *toggle, [this](host::Node&) { OnTempGoToggle(); }, host::ClickKind::Default, &life);
    tempGoBound_ = true;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ChildAt entry = GetChildByIndex(host.scene, host.log, list, static_cast<int64_t>(i) + 1);
    if (!entry.object) return;
    if (auto* text = entry.object->Get<host::Text>())
      text->text = "<color=red>" + rows[i].name + ",C:</color><color=#1ad2ff>" + rows[i].client +
                   "</color>\n<color=red>S:</color><color=#1ad2ff>" + rows[i].server + "</color>";
  }
  for (std::size_t i = rows.size(); i < list->childCount(); ++i)
    if (host::Node* extra = list->GetChild(i)) extra->SetActive(false);
}

void AuxExPanel::ShowTempGo(bool show) {
  SetShown(layers_.tempGo, show);
}

// ---------------------------------------------------------------------------------------------------
// Item information popup

void AuxExPanel::ShowItemDetails(int64_t) {}

void AuxExPanel::ShowPropPop(int64_t) {}

void AuxExPanel::HideItemDetails() {
  SetShown(layers_.itemDetails, false);
}

// ---------------------------------------------------------------------------------------------------
// Hero information popup, where-to-get popup

void AuxExPanel::OnOpenHeroInfo(int64_t, int64_t, std::optional<int64_t>, std::optional<int64_t>) {}

void AuxExPanel::OnHeroInfoTabClick(host::Node&) {}

void AuxExPanel::OnGetHero() {}

void AuxExPanel::OnCloseHeroInfo() {
  SetShown(layers_.heroInfo, false);
}

void AuxExPanel::OnOpenHeroGet(int64_t) {}

void AuxExPanel::OnCloseHeroGet() {
  SetShown(layers_.heroGet, false);
}

void AuxExPanel::OnGetHeroFragment(host::Node&) {}

// ---------------------------------------------------------------------------------------------------
// Equipment and treasure fragment popups

void AuxExPanel::OnOpenEquipFragInfo(int64_t, std::optional<int64_t>) {}

void AuxExPanel::OnOpenTreasureFragInfo(int64_t, std::optional<int64_t>) {}

void AuxExPanel::OnEquipFragInfoTabClick(host::Node&) {}

void AuxExPanel::OnTreasureFragInfoTabClick(host::Node&) {}

void AuxExPanel::OnGetEquipFrag(host::Node&) {}

void AuxExPanel::OnGetTreasureFrag(host::Node&) {}

void AuxExPanel::OnGetEquip() {}

void AuxExPanel::OnGetTreasure() {}

void AuxExPanel::OnCloseEquipFragInfo() {
  SetShown(layers_.equipFragInfo, false);
}

void AuxExPanel::OnCloseTreasureFragInfo() {
  SetShown(layers_.treasureFragInfo, false);
}

// ---------------------------------------------------------------------------------------------------
// Dialogs that answer by event

void AuxExPanel::OnOpenTip01Panel(const OpenTip01Panel&) {}

void AuxExPanel::OnClickTip01Btn(host::Node&) {}

void AuxExPanel::OnOpenBuyPropPanel(const OpenBuyPropPanel&) {}

void AuxExPanel::OnBuyPropBtn(host::Node&) {}

void AuxExPanel::OnOpenBatchUsePanel(std::optional<int64_t>) {}

void AuxExPanel::OnBatchUseBtn(host::Node&) {}

void AuxExPanel::SelectSetNum(host::Node&) {}

void AuxExPanel::SelectScrChanged(host::Node&, double) {}

void AuxExPanel::OnSelectAwardConfirm() {}

void AuxExPanel::HideSelectPage() {
  SetShown(layers_.selectAwards, false);
}

// ---------------------------------------------------------------------------------------------------
// Award pages

void AuxExPanel::OnOpenFloatAwards(const host::Json&) {}

void AuxExPanel::StartFloatAward() {}

void AuxExPanel::HidePropPage() {
  SetShown(layers_.showAwards, false);
}

// ---------------------------------------------------------------------------------------------------
// Sell page, extension page

void AuxExPanel::HideSellPage() {
  SetShown(layers_.sellPage, false);
  if (auto handBack = std::exchange(sellHandBack, nullptr)) handBack();
}

void AuxExPanel::RequestSell() {}

void AuxExPanel::ShowSellPop() {}

void AuxExPanel::HideSellPop() {
  SetShown(layers_.sellPop, false);
}

void AuxExPanel::ConfirmSelect() {}

void AuxExPanel::ShowExtensionPage(std::string_view) {}

void AuxExPanel::HideExtensionPage() {
  SetShown(layers_.extension, false);
}

void AuxExPanel::OnExtensionBtn() {
  HideExtensionPage();
  client.Get<ChargeExPanel>().Create();
}

// ---------------------------------------------------------------------------------------------------
// Quick line-up popup

void AuxExPanel::OnOpenBattleFormation() {}

void AuxExPanel::OnCloseBattleFormation() {
  SetShown(layers_.battleFormation, false);
}

void AuxExPanel::OnBeginDragHeroHead(host::Node&, const host::PointerData&) {}

void AuxExPanel::OnDragHeroHead(host::Node&, const host::PointerData&) {}

void AuxExPanel::OnEndDragHeroHead(host::Node&, const host::PointerData&) {}

void AuxExPanel::OnBattleFormationAddBtn() {}

// The guided tap is reported first; the position-upgrade screen checks the level again itself.
void AuxExPanel::OnAdjustBtn() {
  client.Get<NewbieExPanel>().OnClickMaskThrough();
  SetShown(layers_.battleFormation, false);
  client.Get<EmbattlePanel>().Create();
}

// ---------------------------------------------------------------------------------------------------
// Hero details, equipment details, reveal, promotion, other player's line-up

void AuxExPanel::HideHeroDetails() {
  SetShown(layers_.heroDetails, false);
  host.hub.Broadcast(HideHeroDetailsEvent{});
}

void AuxExPanel::HideEquipDetails() {
  // Before the page goes, so that the screen below restores itself while it still covers it.
  host.hub.Broadcast(HideEquipDetailsEvent{});
  SetShown(layers_.equipDetails, false);
}

void AuxExPanel::OnEquipStoreBtn() {
  HideEquipDetails();
  client.Get<GodlyshopPanel>().Create();
}

void AuxExPanel::ShowNewHeroCase() {}

void AuxExPanel::HideGetNewHero() {
  SetShown(layers_.getNewHero, false);
  host.hub.Broadcast(GetHeroHide{});
}

void AuxExPanel::OnGetNewHeroSummonBack() {
  HideGetNewHero();
  client.Get<NewbieExPanel>().OnClickMaskThrough();
}

void AuxExPanel::HideGetHeroPop() {
  SetShown(layers_.newHeroPop, false);
}

void AuxExPanel::HidePromoteHero() {
  SetShown(layers_.promoteHero, false);
}

void AuxExPanel::HideRoleInfoPage() {
  SetShown(layers_.roleInfo, false);
}

void AuxExPanel::OnRoleIconClick(host::Node&) {}

void AuxExPanel::OnLordIconClick() {}

}  // namespace client
