// The always-present overlay panel: toasts, mask, dialogs, pages and the bottom tab bar. This is the
// facade of its operations; each group of layers is a helper class of this folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/view/Screen.h"
#include "client/view/aux/AuxExitCompare.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/aux/AuxReveal.h"
#include "client/view/common/SellBag.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

struct HeroBean;
struct EquipBean;
class PlayerView;
class HeroView;
class View;

class AuxExPanel : public Screen, public Overlay {
public:
  // Loading the module already listens to the red dots and the power changes.
  explicit AuxExPanel(Client& c);
  ~AuxExPanel() override;

  // Asks for the overlay panel; `ready` runs once when it exists.
  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDestroy() override;

  // ---- Toast, blocking mask and reconnect box ----
  // One line of text shown briefly; a new toast replaces the running one.
  void Toast(std::string_view text) override;
  // The blocking mask: mode 0 plain, 1 with the connecting line, 2 with the reconnect box.
  void ToggleFlower(bool show, int mode = 0) override;
  void OnReconnectBtn();
  void OnLogout();

  // ---- Bottom tab bar, red dots, the tutorial's reset ----
  // Opens the screen behind the tapped tab, chosen by the tab's name (AuxBottomBar::Tabs()).
  void OnBottomTabClick(host::Node& tab);
  void ShowBottomBtn() override;
  void HideBottomBtn() override;
  // Shows or hides one tab's dot; a key of no tab, or no `on`, changes nothing.
  void OnSetRedPoint(std::string_view key, std::optional<bool> on);
  // Closes every page and dialog that could cover a guided control, without sending their answers.
  void OnInvokeNewbieGuide();

  // ---- Floating numbers, power-change tip, marquee ----
  void ShowFloatNum(host::Vec3 position, int64_t change);
  void ShowPowerChangeTip(int64_t total, int64_t change);
  void HidePowerChangeTip();
  void ShowFloatNotify(const std::vector<std::string>& texts);
  void PlayMessage();
  void HideFloatNotify();
  void GradualNum(host::Ref<host::Text> widget, int64_t change, int64_t target, double duration,
                  std::function<void()> done);

  // ---- Bulletin, help page, exit dialog, comparison panel ----
  void ShowBulletin(std::string_view text);
  void HideBulletin();
  // An absent rules text shows the title over an empty page.
  void ShowHelpPage(std::string_view title, std::optional<std::string_view> rules = std::nullopt);
  void HideHelpPage();
  void ShowExitDialog() override;
  void HideExitDialog();
  // The exit dialog's confirm: the publisher SDK ends the game.
  void OnGameQuit();
  void ShowGoldGem(const std::vector<GoldGemRow>& rows);
  void ShowTempGo(bool show);

  // ---- Item information popup ----
  void ShowItemDetails(int64_t id);
  void ShowPropPop(int64_t id);
  void HideItemDetails();

  // ---- Hero information popup, where-to-get popup ----
  void OnOpenHeroInfo(int64_t heroId, int64_t tab, std::optional<int64_t> quality = std::nullopt,
                      std::optional<int64_t> lookId = std::nullopt);
  void OnHeroInfoTabClick(host::Node& tab);
  void OnGetHero();
  void OnCloseHeroInfo();
  void OnOpenHeroGet(int64_t id);
  void OnCloseHeroGet();
  // A get-way row's button, on the hero popup's chip tab or on the where-to-get popup.
  void OnGetHeroFragment(host::Node& button);

  // ---- Equipment and treasure fragment popups ----
  void OnOpenEquipFragInfo(int64_t id, std::optional<int64_t> tab = std::nullopt);
  void OnOpenTreasureFragInfo(int64_t id, std::optional<int64_t> tab = std::nullopt);
  void OnEquipFragInfoTabClick(host::Node& tab);
  void OnTreasureFragInfoTabClick(host::Node& tab);
  void OnGetEquipFrag(host::Node& button);
  void OnGetTreasureFrag(host::Node& button);
  void OnGetEquip();
  void OnGetTreasure();
  void OnCloseEquipFragInfo();
  void OnCloseTreasureFragInfo();

  // ---- Dialogs that answer by event ----
  // Each opening gives the number its one answer carries ("Close_Tip01_Panel", "BuyProp_Click",
  // "BatchUseBtnClick", "Select_Click"); 0 when the opening was refused. The events of the same names
  // open them as well.
  DialogOpening OnOpenTip01Panel(const OpenTip01Panel& ask);
  void OnClickTip01Btn(host::Node& button);
  DialogOpening OnOpenBuyPropPanel(const OpenBuyPropPanel& ask);
  void OnBuyPropBtn(host::Node& button);
  DialogOpening OnOpenBatchUsePanel(std::optional<int64_t> itemId);
  void OnBatchUseBtn(host::Node& button);
  // The select-award page over views or a raw award list; with a count item the player also picks how
  // many (at most the item's owned count, never below 1). Answered once by "Select_Click".
  DialogOpening ShowSelectPage(const std::vector<std::shared_ptr<View>>& awards,
                               std::optional<int64_t> countItemId = std::nullopt);
  DialogOpening ShowSelectPage(const host::Json& awards, std::optional<int64_t> countItemId = std::nullopt);
  // A tap on the award cell at that place in the list (from 0).
  void SetSelect(std::size_t cell);
  void SelectSetNum(host::Node& button);
  void SelectScrChanged(host::Node& list, double position);
  void OnSelectAwardConfirm();
  void HideSelectPage();

  // ---- Award pages ----
  // The floating strip: views, or a reply's raw award list ({id, count, hid} entries, merged by id).
  void OnOpenFloatAwards(const host::Json& awards);
  void OnOpenFloatAwards(const std::vector<std::shared_ptr<View>>& awards);
  void StartFloatAward();
  // The show-awards page, from views or a raw award list; a text not given keeps the last opening's.
  void ShowPropPage(const host::Json& awards, std::optional<std::string> title = std::nullopt,
                    std::optional<std::string> text1 = std::nullopt,
                    std::optional<std::string> text2 = std::nullopt);
  void ShowPropPage(const std::vector<std::shared_ptr<View>>& awards,
                    std::optional<std::string> title = std::nullopt,
                    std::optional<std::string> text1 = std::nullopt,
                    std::optional<std::string> text2 = std::nullopt);
  // The page's backdrop: closes it once its rows are revealed.
  void HidePropPage();

  // ---- Sell page, extension page ----
  // Opens the sell page for the bag screen of the tag ("英雄碎片", "裝備碎片" or "符文碎片"), over the
  // stacks it offers; no stacks or another tag opens nothing.
  void ShowSellPage(std::string_view tag, const std::optional<std::vector<SellInfo>>& infos);
  void FlushSellPage();
  void FlushSellBottom();
  // The stacks chosen on the open sell page; nothing while none is open.
  const client::SellSelection* SellChoice() const;
  // Hides the sell page; a sale that was open hands control back to the bag screen that opened it.
  void HideSellPage();
  // The open sale's hand-back to its bag screen (showing that screen's own list again); set by the
  // sell page's opener, dropped when the page closes.
  std::function<void()> sellHandBack;
  void RequestSell();
  void ShowSellPop();
  void HideSellPop();
  void ConfirmSelect();
  void ShowExtensionPage(std::string_view text);
  void HideExtensionPage();

  // ---- Quick line-up popup ----
  void OnOpenBattleFormation();
  void OnCloseBattleFormation();
  void OnBeginDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnEndDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnBattleFormationAddBtn();
  // A hero's portrait from "headpic"; nothing, with its error line, when the picture is missing.
  host::Sprite GetHeroHead(int64_t heroId);

  // ---- Hero details, equipment details, reveal, promotion, other player's line-up ----
  // `section`: one of the section titles of the page ("緣分" ...), scrolled to the top of the view.
  void ShowHeroDetails(const HeroBean& hero, bool withButtons = false,
                       std::optional<std::string_view> section = std::nullopt);
  void SetPowerByHero(const HeroBean& hero);
  void SetNameByHero(const HeroBean& hero);
  void HideHeroDetails();
  void ShowEquipDetails(const EquipBean& piece, bool withButtons = false,
                        std::optional<int64_t> position = std::nullopt,
                        std::optional<int64_t> slot = std::nullopt);
  void HideEquipDetails();
  void ShowGetNewHero(const std::vector<RevealHero>& heroes, std::optional<int64_t> kind = std::nullopt,
                      int64_t priceFlag = 0);
  void ShowGetHeroPop(const RevealHero& hero);
  void ShowNewHeroCase();
  void HideGetNewHero();
  void HideGetHeroPop();
  void ShowPromoteHero(const RevealHero& hero);
  void HidePromoteHero();
  void ShowRoleInfoPage(const std::shared_ptr<PlayerView>& player, bool shortEquipNames = false,
                        std::optional<bool> heroNameArg = std::nullopt);
  void SetRoleHero(int slot);
  void FlushRolePage(HeroView& hero);
  void HideRoleInfoPage();
  void OnRoleIconClick(host::Node& picture);
  void OnLordIconClick();

  // ---- Hero and wing models of the showcase pages ----
  ShowcaseState& showcase();
  // A new model of the hero on a showcase node (replacing the one there), with its wing.
  void ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  void ShowHeroPrefab(host::Json& entry, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  // Releases the hero bundles the showcase pages loaded; each page calls it when it closes.
  void UnloadUnusedAssets();
  // A hero model's prefab and bundle by a quality, neither placed nor cached.
  std::optional<LoadedModel> GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality = std::nullopt);
  AuxModels& Models();

  // The eighteen get-way rows, by their object names, in the order of the numbers in an item's `where`.
  static const std::array<std::string_view, 18>& GetWayRows();

private:
  struct Parts;
  // Each group of layers is a helper of its own (view/aux/Aux*.h) that binds its subtree.
  std::unique_ptr<Parts> parts_;
};

}  // namespace client
