// The overlay panel: the facade of its operations, its build step and the listeners it keeps.
#include "client/view/aux/AuxExPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/AuxAwards.h"
#include "client/view/aux/AuxBattleFormation.h"
#include "client/view/aux/AuxBottomBar.h"
#include "client/view/aux/AuxBulletin.h"
#include "client/view/aux/AuxDialogs.h"
#include "client/view/aux/AuxEquipDetails.h"
#include "client/view/aux/AuxFragPopups.h"
#include "client/view/aux/AuxHeroDetails.h"
#include "client/view/aux/AuxHeroPopups.h"
#include "client/view/aux/AuxItemPopups.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/aux/AuxNotices.h"
#include "client/view/aux/AuxReveal.h"
#include "client/view/aux/AuxRoleLineup.h"
#include "client/view/aux/AuxSellPage.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {}  // namespace

// The arrays are filled by Awake, so the frames are of use only after it has run.
FramePictures Frames(const AuxShared& shared) { return {shared.itemFrames, shared.fragmentFrames}; }

// Holds one object for each feature group, and the panel's methods below mostly hand their call to
// one of them. The groups share ctx by reference, so a Parts object must stay at one address: the
// panel keeps it behind parts_ and does not copy or move it.
struct AuxExPanel::Parts {
  explicit Parts(AuxContext c) : ctx(std::move(c)) {}
  // Has to stay the first member. Members are built in the order they are declared, and the
  // initializers below bind to ctx; a group placed above it would get a reference to a context
  // that is not built yet. Destruction runs the other way, so ctx also outlives the groups.
  AuxContext ctx;
  AuxNotices notices{ctx};
  AuxBottomBar bar{ctx};
  AuxBulletin bulletin{ctx};
  AuxExitCompare exit{ctx};
  AuxItemPopups item{ctx};
  AuxHeroPopups hero{ctx};
  AuxFragPopups frag{ctx};
  AuxDialogs dialogs{ctx};
  AuxAwards awards{ctx};
  AuxSellPage sell{ctx};
  AuxBattleFormation formation{ctx};
  // Takes the client alone, not ctx, so it has no access to the shared pictures or to the panel.
  AuxModels models{ctx.client};
  AuxHeroDetails heroDetails{ctx};
  AuxEquipDetails equipDetails{ctx};
  AuxReveal reveal{ctx};
  AuxRoleLineup role{ctx};
};

// Hands out a reference, not a copy: what a caller writes reaches the state the models group
// keeps. The reference must not be used after the panel is gone.
ShowcaseState& AuxExPanel::showcase() { return parts_->models.State(); }
void AuxExPanel::ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                                std::optional<int64_t> wingId) {
  parts_->models.ShowHeroPrefab(hero, node, scale, wingId);
}
void AuxExPanel::ShowHeroPrefab(host::Json& entry, host::Node& node, double scale,
                                std::optional<int64_t> wingId) {
  parts_->models.ShowHeroPrefab(entry, node, scale, wingId);
}
void AuxExPanel::UnloadUnusedAssets() { parts_->models.UnloadUnusedAssets(); }
std::optional<LoadedModel> AuxExPanel::GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality) {
  return parts_->models.GetHeroPrefab(heroId, quality);
}
AuxModels& AuxExPanel::Models() { return parts_->models; }

// The Screen base is built first, so client, host and life are ready to go into the context. The
// panel itself goes in as *this while parts_ is not yet set, so a group may store that reference
// in its constructor but must not call the panel through it. The shared pictures start out empty
// and are filled by Awake.
AuxExPanel::AuxExPanel(Client& c)
    : Screen(c, "AuxEx", StackLayer::Overlay),
      parts_(std::make_unique<Parts>(AuxContext{client, host, life, *this, {}})) {
  // Both arrive only after login, but from then on whatever screen is open.
  host.hub.Listen<RedPointTrigger>(life, [this](const RedPointTrigger& e) { OnSetRedPoint(e.key, e.on); });
  // Registered once under life, not under whileEnabled() as in OnEnable, so a power change is
  // still reported while the panel is disabled.
  host.hub.Listen<TotalPowerChange>(
      life, [this](const TotalPowerChange& e) { ShowPowerChangeTip(e.total, e.change); });
}

// Defined here because parts_ can only delete a Parts where that type is complete, and it is
// complete only in this source file.
AuxExPanel::~AuxExPanel() = default;

// Works in three steps whose order matters: the groups bind their nodes, the shared pictures are
// loaded, and the overlay's bundle is released last. Since binding comes first, a group's Bind
// must not read the shared pictures; they are there only for what runs after Awake.
void AuxExPanel::Awake(host::Node& root) {
  Parts& p = *parts_;
  // A reference into ctx, so the pictures stored through it below are the ones the groups see. A
  // copy would leave theirs empty.
  AuxShared& s = p.ctx.shared;
  // The root fills the screen; every group binds its own layers below it through its panel behaviour.
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  // Each group in Parts is bound here except models, which has no nodes of its own to find: its
  // callers pass the node to draw on. A new group with nodes needs its line here, before the
  // bundle is released.
  p.notices.Bind(b);
  p.item.Bind(b);
  p.hero.Bind(b);
  p.formation.Bind(b);
  p.dialogs.Bind(b);
  p.awards.Bind(b);
  p.frag.Bind(b);
  p.sell.Bind(b);
  p.heroDetails.Bind(b);
  p.equipDetails.Bind(b);
  p.reveal.Bind(b);
  p.role.Bind(b);
  p.bulletin.Bind(b);
  p.bar.Bind(b);
  p.exit.Bind(b);

  // The pictures every group shares: tab buttons, frames, the line-up page's empty frame and grade words.
  s.rowTabs = TabStrip::SharedLooks(host.resources, TabStrip::Shared::Row, TabStrip::Names::AsLaidOut);
  s.innerTabs = TabStrip::SharedLooks(host.resources, TabStrip::Shared::Inner, TabStrip::Names::AsLaidOut);
  // The place of a name in kItemFramePictures becomes the place of its picture in itemFrames, so
  // reordering the names changes the frame that an index gives. The name list sets the loop's
  // length, so itemFrames must hold at least as many entries.
  for (std::size_t i = 0; i < kItemFramePictures.size(); ++i)
    s.itemFrames[i] = host.resources.LoadSpriteFromBundle(kShareBg, kItemFramePictures[i]);
  // Filled by the same rule as the item frames: index i of the names is index i of the pictures.
  for (std::size_t i = 0; i < kFragmentFramePictures.size(); ++i)
    s.fragmentFrames[i] = host.resources.LoadSpriteFromBundle(kShareBg, kFragmentFramePictures[i]);
  // This name and the two below are the sprites' keys inside the bundle, not text for the player,
  // so they must not be translated.
  s.emptyFrame = host.resources.LoadSpriteFromBundle(kShareBg, "底板_13");
  s.godWord = host.resources.LoadSpriteFromBundle(kShareBg, "文字_神");
  s.holyWord = host.resources.LoadSpriteFromBundle(kShareBg, "文字_圣");
  // The interface camera, through which a dragged head follows the finger.
  s.guiCamera = host::NodeRef(host.scene.GuiCamera());

  // The prefabs taken from the overlay's bundle stay usable after it is released.
  host.resources.UnloadAssetBundle(kAuxBundle);
}

// Runs at each enabling: first it resets the groups that may have been left open, then it starts
// listening for requests from other screens. The reset comes first so that it cannot undo a
// request which has just arrived.
void AuxExPanel::OnEnable() {
  Parts& p = *parts_;
  p.formation.Close();
  p.dialogs.OnEnable();
  p.frag.OnEnable();
  p.reveal.OnEnable();
  // The listeners below are added again at each enabling, so they are tied to this lifetime and
  // not to life, under which they could pile up and answer one event several times.
  const host::Lifetime& owner = whileEnabled();
  auto& hub = host.hub;
  hub.Listen<OpenBattleFormation>(owner, [this](const OpenBattleFormation&) { OnOpenBattleFormation(); });
  // The opening number that OnOpenTip01Panel returns is dropped here, as it is for the buy-count
  // and use-count requests below. A screen that must tell its own answer from another's has to
  // call the panel's method directly and keep the number.
  hub.Listen<OpenTip01Panel>(owner, [this](const OpenTip01Panel& e) { OnOpenTip01Panel(e); });
  hub.Listen<OpenHeroInfoPanel>(
      owner, [this](const OpenHeroInfoPanel& e) { OnOpenHeroInfo(e.heroId, e.tab, e.quality, e.lookId); });
  hub.Listen<OpenHeroGetPanel>(owner, [this](const OpenHeroGetPanel& e) { OnOpenHeroGet(e.id); });
  hub.Listen<OpenBuyPropPanel>(owner, [this](const OpenBuyPropPanel& e) { OnOpenBuyPropPanel(e); });
  // The raw entries pass through AwardsView::Factor first and are not handed to the page as they
  // arrived.
  hub.Listen<OpenFloatAwardsPanel>(owner, [this](const OpenFloatAwardsPanel& e) {
    OnOpenFloatAwards(AwardsView::Factor(client, e.awards, true));
  });
  hub.Listen<OpenBatchUsePanel>(owner, [this](const OpenBatchUsePanel& e) { OnOpenBatchUsePanel(e.itemId); });
  hub.Listen<OpenEquipFragInfoPanel>(
      owner, [this](const OpenEquipFragInfoPanel& e) { OnOpenEquipFragInfo(e.id, e.tab); });
  // Despite the event's name, this leads to the treasure fragment popup, not to the item
  // information popup.
  hub.Listen<OpenItemFragInfoPanel>(
      owner, [this](const OpenItemFragInfoPanel& e) { OnOpenTreasureFragInfo(e.id, e.tab); });
  // The event does not close anything here: it moves the reveal on by way of ShowNewHeroCase.
  hub.Listen<CloseHeroInfoPanel>(owner, [this](const CloseHeroInfoPanel&) { ShowNewHeroCase(); });
  hub.Listen<InvokeNewbieGuide>(owner, [this](const InvokeNewbieGuide&) { OnInvokeNewbieGuide(); });
}

// Takes off the two listeners that the constructor registered under life, since their handlers
// reach into parts_. Those from OnEnable belong to whileEnabled() and are not touched here.
void AuxExPanel::OnDestroy() {
  host.hub.Remove(RedPointTrigger::Name, life);
  host.hub.Remove(TotalPowerChange::Name, life);
  parts_->bar.Forget();
}

// ---- Toast, mask, reconnect box ----
void AuxExPanel::Toast(std::string_view text) { parts_->notices.Toast(text); }
void AuxExPanel::ToggleFlower(bool show, int mode) { parts_->notices.ToggleFlower(show, mode); }
void AuxExPanel::OnReconnectBtn() { parts_->notices.OnReconnectBtn(); }
void AuxExPanel::OnLogout() { parts_->notices.OnLogout(); }

// ---- Bottom tab bar, red dots, the tutorial's reset ----
void AuxExPanel::OnBottomTabClick(host::Node& tab) { parts_->bar.OnBottomTabClick(tab); }
void AuxExPanel::ShowBottomBtn() { parts_->bar.Show(true); }
void AuxExPanel::HideBottomBtn() { parts_->bar.Show(false); }
// An unset `on` is a third case beside true and false, and is passed through as it is for the bar
// to settle.
void AuxExPanel::OnSetRedPoint(std::string_view key, std::optional<bool> on) {
  parts_->bar.OnSetRedPoint(key, on);
}

// Closes what could cover the control the tutorial points at. The notices, the bottom bar and the
// exit group are left as they are, and of the bulletin group only the help page is closed. A new
// page that can cover the screen needs its own line here.
void AuxExPanel::OnInvokeNewbieGuide() {
  Parts& p = *parts_;
  p.formation.Close();
  p.item.HideItemDetails();
  p.reveal.CloseForGuide();
  p.equipDetails.CloseForGuide();
  p.heroDetails.CloseForGuide();
  p.role.CloseForGuide();
  p.dialogs.CloseForGuide();
  p.hero.CloseAll();
  p.frag.CloseAll();
  // Goes through the panel's method and not through p.sell, so that a waiting sellHandBack runs
  // too. That callback runs at this point, while the pages closed below may still be open.
  HideSellPage();
  p.sell.HideExtensionPage();
  p.awards.ClosePropPage();
  p.bulletin.HideHelpPage();
}

// ---- Floating numbers, power-change tip, marquee ----
void AuxExPanel::ShowFloatNum(host::Vec3 position, int64_t change) {
  parts_->notices.ShowFloatNum(position, change);
}
// Also the handler for TotalPowerChange, so it can be reached without any screen asking for it,
// even while the panel is disabled.
void AuxExPanel::ShowPowerChangeTip(int64_t total, int64_t change) {
  parts_->notices.ShowPowerChangeTip(total, change);
}
void AuxExPanel::HidePowerChangeTip() { parts_->notices.HidePowerChangeTip(); }
void AuxExPanel::ShowFloatNotify(const std::vector<std::string>& texts) {
  parts_->notices.ShowFloatNotify(texts);
}
void AuxExPanel::PlayMessage() { parts_->notices.PlayMessage(); }
void AuxExPanel::HideFloatNotify() { parts_->notices.HideFloatNotify(); }
// `done` may be called after this method has returned, so whatever it captures has to live until
// the counting ends.
void AuxExPanel::GradualNum(host::Ref<host::Text> widget, int64_t change, int64_t target, double duration,
                            std::function<void()> done) {
  parts_->notices.GradualNum(std::move(widget), change, target, duration, std::move(done));
}

// ---- Bulletin, help page, exit dialog, comparison panel ----
void AuxExPanel::ShowBulletin(std::string_view text) { parts_->bulletin.ShowBulletin(text); }
void AuxExPanel::HideBulletin() { parts_->bulletin.HideBulletin(); }
// Unset `rules` and an empty text are different arguments. Both texts are views, so the caller's
// strings must last at least for the call.
void AuxExPanel::ShowHelpPage(std::string_view title, std::optional<std::string_view> rules) {
  parts_->bulletin.ShowHelpPage(title, rules);
}
void AuxExPanel::HideHelpPage() { parts_->bulletin.HideHelpPage(); }
void AuxExPanel::ShowExitDialog() { parts_->exit.ShowExitDialog(); }
void AuxExPanel::HideExitDialog() { parts_->exit.HideExitDialog(); }
void AuxExPanel::OnGameQuit() { parts_->exit.OnGameQuit(); }
void AuxExPanel::ShowGoldGem(const std::vector<GoldGemRow>& rows) { parts_->exit.ShowGoldGem(rows); }
void AuxExPanel::ShowTempGo(bool show) { parts_->exit.ShowTempGo(show); }

// ---- Item information popup ----
void AuxExPanel::ShowItemDetails(int64_t id) { parts_->item.ShowItemDetails(id); }
void AuxExPanel::ShowPropPop(int64_t id) { parts_->item.ShowPropPop(id); }
void AuxExPanel::HideItemDetails() { parts_->item.HideItemDetails(); }

// ---- Hero information popup, where-to-get popup ----
void AuxExPanel::OnOpenHeroInfo(int64_t heroId, int64_t tab, std::optional<int64_t> quality,
                                std::optional<int64_t> lookId) {
  parts_->hero.OnOpenHeroInfo(heroId, tab, quality, lookId);
}
void AuxExPanel::OnHeroInfoTabClick(host::Node& tab) { parts_->hero.OnHeroInfoTabClick(tab); }
void AuxExPanel::OnGetHero() { parts_->hero.OnGetHero(); }
void AuxExPanel::OnCloseHeroInfo() { parts_->hero.OnCloseHeroInfo(); }
void AuxExPanel::OnOpenHeroGet(int64_t id) { parts_->hero.OnOpenHeroGet(id); }
void AuxExPanel::OnCloseHeroGet() { parts_->hero.OnCloseHeroGet(); }
void AuxExPanel::OnGetHeroFragment(host::Node& button) { parts_->hero.OnGetHeroFragment(button); }

// ---- Equipment and treasure fragment popups ----
void AuxExPanel::OnOpenEquipFragInfo(int64_t id, std::optional<int64_t> tab) {
  parts_->frag.OnOpenEquipFragInfo(id, tab);
}
void AuxExPanel::OnOpenTreasureFragInfo(int64_t id, std::optional<int64_t> tab) {
  parts_->frag.OnOpenTreasureFragInfo(id, tab);
}
void AuxExPanel::OnEquipFragInfoTabClick(host::Node& tab) { parts_->frag.OnEquipFragInfoTabClick(tab); }
void AuxExPanel::OnTreasureFragInfoTabClick(host::Node& tab) { parts_->frag.OnTreasureFragInfoTabClick(tab); }
void AuxExPanel::OnGetEquipFrag(host::Node& button) { parts_->frag.OnGetEquipFrag(button); }
void AuxExPanel::OnGetTreasureFrag(host::Node& button) { parts_->frag.OnGetTreasureFrag(button); }
void AuxExPanel::OnGetEquip() { parts_->frag.OnGetEquip(); }
void AuxExPanel::OnGetTreasure() { parts_->frag.OnGetTreasure(); }
void AuxExPanel::OnCloseEquipFragInfo() { parts_->frag.OnCloseEquipFragInfo(); }
void AuxExPanel::OnCloseTreasureFragInfo() { parts_->frag.OnCloseTreasureFragInfo(); }

// ---- Dialogs that answer by event ----
DialogOpening AuxExPanel::OnOpenTip01Panel(const OpenTip01Panel& ask) {
  // The asker keeps this number and compares it with `opening` in CloseTip01Panel. If it was given
  // 7 and an answer comes with 8, that answer belongs to another opening and is to be ignored; 0
  // means that no answer will come.
  return parts_->dialogs.OnOpenTip01Panel(ask);
}
void AuxExPanel::OnClickTip01Btn(host::Node& button) { parts_->dialogs.OnClickTip01Btn(button); }
DialogOpening AuxExPanel::OnOpenBuyPropPanel(const OpenBuyPropPanel& ask) {
  return parts_->dialogs.OnOpenBuyPropPanel(ask);
}
void AuxExPanel::OnBuyPropBtn(host::Node& button) { parts_->dialogs.OnBuyPropBtn(button); }
DialogOpening AuxExPanel::OnOpenBatchUsePanel(std::optional<int64_t> itemId) {
  return parts_->dialogs.OnOpenBatchUsePanel(itemId);
}
void AuxExPanel::OnBatchUseBtn(host::Node& button) { parts_->dialogs.OnBatchUseBtn(button); }
// The choice comes back later as SelectClick with the same opening number. Unlike the answers of
// the two count dialogs, that event has no `confirmed` field with which to report a cancel.
DialogOpening AuxExPanel::ShowSelectPage(const std::vector<std::shared_ptr<View>>& awards,
                                         std::optional<int64_t> countItemId) {
  return parts_->dialogs.ShowSelectPage(awards, countItemId);
}
DialogOpening AuxExPanel::ShowSelectPage(const host::Json& awards, std::optional<int64_t> countItemId) {
  return parts_->dialogs.ShowSelectPage(awards, countItemId);
}
void AuxExPanel::SetSelect(std::size_t cell) { parts_->dialogs.SetSelect(cell); }
void AuxExPanel::SelectSetNum(host::Node& button) { parts_->dialogs.SelectSetNum(button); }
void AuxExPanel::SelectScrChanged(host::Node& list, double position) {
  parts_->dialogs.SelectScrChanged(list, position);
}
void AuxExPanel::OnSelectAwardConfirm() { parts_->dialogs.OnSelectAwardConfirm(); }
void AuxExPanel::HideSelectPage() { parts_->dialogs.HideSelectPage(); }

// ---- Award pages ----
void AuxExPanel::OnOpenFloatAwards(const host::Json& awards) { parts_->awards.OnOpenFloatAwards(awards); }
void AuxExPanel::OnOpenFloatAwards(const std::vector<std::shared_ptr<View>>& awards) {
  parts_->awards.OnOpenFloatAwards(awards);
}
void AuxExPanel::ShowPropPage(const host::Json& awards, std::optional<std::string> title,
                              std::optional<std::string> text1, std::optional<std::string> text2) {
  parts_->awards.ShowPropPage(awards, std::move(title), std::move(text1), std::move(text2));
}
void AuxExPanel::ShowPropPage(const std::vector<std::shared_ptr<View>>& awards,
                              std::optional<std::string> title, std::optional<std::string> text1,
                              std::optional<std::string> text2) {
  parts_->awards.ShowPropPage(awards, std::move(title), std::move(text1), std::move(text2));
}
void AuxExPanel::StartFloatAward() { parts_->awards.StartFloatAward(); }
// The tutorial's reset closes the same page through ClosePropPage instead, so a change to how the
// page closes has to hold for both ways.
void AuxExPanel::HidePropPage() { parts_->awards.HidePropPage(); }

// ---- Sell page, extension page ----
void AuxExPanel::HideSellPage() {
  parts_->sell.HideSellPage();
  // The callback is taken out of sellHandBack before it runs, so it runs at most once: with one
  // set, two calls in a row run it on the first and do nothing on the second. It may also call
  // HideSellPage again without looping, or set a new hand-back that is not wiped afterwards. With
  // none set, the page just closes.
  if (auto handBack = std::exchange(sellHandBack, nullptr)) handBack();
}
// Leaves sellHandBack alone: one set before or after this call waits for the next HideSellPage,
// whichever way that comes.
void AuxExPanel::ShowSellPage(std::string_view tag, const std::optional<std::vector<SellInfo>>& infos) {
  parts_->sell.ShowSellPage(tag, infos);
}
void AuxExPanel::FlushSellPage() { parts_->sell.FlushSellPage(); }
void AuxExPanel::FlushSellBottom() { parts_->sell.FlushSellBottom(); }
// A borrowed, read-only pointer to what the sell group holds. The caller must not delete it, and
// should ask again instead of keeping it.
const SellSelection* AuxExPanel::SellChoice() const { return parts_->sell.Selection(); }
void AuxExPanel::RequestSell() { parts_->sell.RequestSell(); }
void AuxExPanel::ShowSellPop() { parts_->sell.ShowSellPop(); }
void AuxExPanel::HideSellPop() { parts_->sell.HideSellPop(); }
void AuxExPanel::ConfirmSelect() { parts_->sell.ConfirmSelect(); }
void AuxExPanel::ShowExtensionPage(std::string_view text) { parts_->sell.ShowExtensionPage(text); }
void AuxExPanel::HideExtensionPage() { parts_->sell.HideExtensionPage(); }

// ---- Quick line-up popup ----
void AuxExPanel::OnOpenBattleFormation() { parts_->formation.OnOpenBattleFormation(); }
void AuxExPanel::OnCloseBattleFormation() { parts_->formation.Close(); }
// The three drag methods share the formation group's state and expect the order begin, drag, end.
// They depend on Awake having stored the interface camera.
void AuxExPanel::OnBeginDragHeroHead(host::Node& head, const host::PointerData& data) {
  parts_->formation.OnBeginDragHeroHead(head, data);
}
void AuxExPanel::OnDragHeroHead(host::Node& head, const host::PointerData& data) {
  parts_->formation.OnDragHeroHead(head, data);
}
void AuxExPanel::OnEndDragHeroHead(host::Node& head, const host::PointerData& data) {
  parts_->formation.OnEndDragHeroHead(head, data);
}
void AuxExPanel::OnBattleFormationAddBtn() { parts_->formation.OnBattleFormationAddBtn(); }
host::Sprite AuxExPanel::GetHeroHead(int64_t heroId) { return parts_->formation.GetHeroHead(heroId); }

// ---- Hero details, equipment details, reveal, promotion, other player's line-up ----
void AuxExPanel::ShowHeroDetails(const HeroBean& hero, bool withButtons,
                                 std::optional<std::string_view> section) {
  parts_->heroDetails.ShowHeroDetails(hero, withButtons, section);
}
void AuxExPanel::SetPowerByHero(const HeroBean& hero) { parts_->heroDetails.SetPowerByHero(hero); }
void AuxExPanel::SetNameByHero(const HeroBean& hero) { parts_->heroDetails.SetNameByHero(hero); }
void AuxExPanel::HideHeroDetails() { parts_->heroDetails.HideHeroDetails(); }
// `position` and `slot` are a starting point, since the page may correct them. The place it
// settled on is read from the group's Position() and Slot(), not from the values passed in.
void AuxExPanel::ShowEquipDetails(const EquipBean& piece, bool withButtons, std::optional<int64_t> position,
                                  std::optional<int64_t> slot) {
  parts_->equipDetails.ShowEquipDetails(piece, withButtons, position, slot);
}
void AuxExPanel::HideEquipDetails() { parts_->equipDetails.HideEquipDetails(); }
void AuxExPanel::ShowGetNewHero(const std::vector<RevealHero>& heroes, std::optional<int64_t> kind,
                                int64_t priceFlag) {
  parts_->reveal.ShowGetNewHero(heroes, kind, priceFlag);
}
void AuxExPanel::ShowGetHeroPop(const RevealHero& hero) { parts_->reveal.ShowGetHeroPop(hero); }
// Besides direct calls, each CloseHeroInfoPanel event ends up here while the panel is enabled,
// whichever screen raised it, so a call does not prove that a reveal is running.
void AuxExPanel::ShowNewHeroCase() { parts_->reveal.ShowNewHeroCase(); }
void AuxExPanel::HideGetNewHero() { parts_->reveal.HideGetNewHero(); }
void AuxExPanel::HideGetHeroPop() { parts_->reveal.HideGetHeroPop(); }
void AuxExPanel::ShowPromoteHero(const RevealHero& hero) { parts_->reveal.ShowPromoteHero(hero); }
void AuxExPanel::HidePromoteHero() { parts_->reveal.HidePromoteHero(); }
// `heroNameArg` has three states, unset, true and false, and is passed on as given; turning it
// into a plain bool would lose the unset case.
void AuxExPanel::ShowRoleInfoPage(const std::shared_ptr<PlayerView>& player, bool shortEquipNames,
                                  std::optional<bool> heroNameArg) {
  parts_->role.ShowRoleInfoPage(player, shortEquipNames, heroNameArg);
}
// Only the slot is passed, so the player must already have been given through ShowRoleInfoPage.
void AuxExPanel::SetRoleHero(int slot) { parts_->role.SetRoleHero(slot); }
void AuxExPanel::FlushRolePage(HeroView& hero) { parts_->role.FlushRolePage(hero); }
void AuxExPanel::HideRoleInfoPage() { parts_->role.HideRoleInfoPage(); }
void AuxExPanel::OnRoleIconClick(host::Node& picture) { parts_->role.OnRoleIconClick(picture); }
void AuxExPanel::OnLordIconClick() { parts_->role.OnLordIconClick(); }

}  // namespace client
