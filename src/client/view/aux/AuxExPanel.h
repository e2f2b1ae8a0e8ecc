// The always-present overlay panel: toasts, mask, dialogs, pages and the bottom tab bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/Screen.h"
#include "client/view/aux/AuxEvents.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

// One line of the comparison panel: a value as the client holds it and as the server sent it.
struct GoldGemRow {
  std::string name;
  std::string client;
  std::string server;
};

class AuxExPanel : public Screen {
public:
  // Loading the module already listens to the red dots and the power changes.
  explicit AuxExPanel(Client& c);

  // Asks for the overlay panel; `ready` runs once when it exists.
  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- Toast, blocking mask and reconnect box ----
  // One line of text shown briefly; a new toast replaces the running one.
  void Toast(std::string_view text);
  // The blocking mask: mode 0 plain, 1 with the connecting line, 2 with the reconnect box.
  void ToggleFlower(bool show, int mode = 0);
  void OnReconnectBtn();
  static constexpr std::string_view kConnectTimer = "Network_Connect_Timer";
  void OnLogout();

  // ---- Bottom tab bar, red dots, the tutorial's reset ----
  // Opens the screen behind the tapped tab, chosen by the tab's name.
  void OnBottomTabClick(host::Node& tab);
  void ShowBottomBtn();
  void HideBottomBtn();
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

  // ---- Bulletin, help page, exit dialog, comparison panel ----
  void ShowBulletin(std::string_view text);
  void HideBulletin();
  // An absent rules text shows the title over an empty page.
  void ShowHelpPage(std::string_view title, std::optional<std::string_view> rules = std::nullopt);
  void HideHelpPage();
  void ShowExitDialog();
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
  void OnOpenTip01Panel(const OpenTip01Panel& ask);
  void OnClickTip01Btn(host::Node& button);
  void OnOpenBuyPropPanel(const OpenBuyPropPanel& ask);
  void OnBuyPropBtn(host::Node& button);
  void OnOpenBatchUsePanel(std::optional<int64_t> itemId);
  void OnBatchUseBtn(host::Node& button);
  void SelectSetNum(host::Node& button);
  void SelectScrChanged(host::Node& list, double position);
  void OnSelectAwardConfirm();
  void HideSelectPage();

  // ---- Award pages ----
  void OnOpenFloatAwards(const host::Json& awards);
  void StartFloatAward();
  void HidePropPage();

  // ---- Sell page, extension page ----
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

  // ---- Hero details, equipment details, reveal, promotion, other player's line-up ----
  void HideHeroDetails();
  void HideEquipDetails();
  void ShowNewHeroCase();
  void HideGetNewHero();
  void HideGetHeroPop();
  void HidePromoteHero();
  void HideRoleInfoPage();
  void OnRoleIconClick(host::Node& picture);
  void OnLordIconClick();

  // The eighteen get-way rows, by their object names, in the order of the numbers in an item's `where`.
  static const std::array<std::string_view, 18>& GetWayRows();

private:
  // The layers, in the order the build step finds them.
  struct Layers {
    host::NodeRef mask, connecting, reconnectBox;
    host::NodeRef toast;
    host::Ref<host::Text> toastText;
    host::NodeRef heroInfo, heroInfoFragmentList, heroInfoHeroList, heroInfoBondList;
    host::NodeRef heroGet, heroGetList;
    host::NodeRef battleFormation, battleFormationGrid, adjustBtn, adjustRedPoint;
    host::NodeRef tip01, buyProp, floatAwards, batchUse;
    host::NodeRef equipFragInfo, equipFragList, equipShenList;
    host::NodeRef treasureFragInfo, treasureFragList, treasureShenList;
    host::NodeRef floatNums;
    host::NodeRef heroDetails, itemDetails;
    host::NodeRef sellPage, sellPop, sellBlueTick, sellPurpleTick;
    host::NodeRef extension;
    host::NodeRef equipDetails;
    host::NodeRef showAwards, selectAwards;
    host::NodeRef helpPage, helpScroll;
    host::Ref<host::Text> helpTitle, helpText;
    host::NodeRef bottomBar;
    host::NodeRef getNewHero, newHeroSingle, newHeroMultiple, newHeroPop;
    host::NodeRef bulletin, bulletinScroll;
    host::Ref<host::Text> bulletinText;
    host::NodeRef powerTip, powerTipPool;
    host::NodeRef promoteHero, promoteAnim, promoteShowcase;
    std::array<host::NodeRef, 3> promoteParticles;
    host::NodeRef roleInfo;
    host::NodeRef marquee;
    host::Ref<host::Text> marqueeText;
    host::NodeRef exitDialog;
    host::NodeRef tempGo, tempGoList, tempGoToggle;
    host::Ref<host::Text> tempGoToggleText;
  };
  // The pictures and row prefabs the pages share, loaded once by the build step.
  struct Shared {
    std::array<host::Sprite, 4> tabPictures;     // 按鈕_07, 按鈕_08, 按鈕_11, 按鈕_12
    std::array<host::Sprite, 6> itemFrames;      // whole items of quality 1 to 6
    std::array<host::Sprite, 6> fragmentFrames;  // fragments of quality 1 to 6
    std::array<host::Sprite, 3> stars;           // gold, back, red
    std::array<host::Sprite, 9> revealBackgrounds;
    host::Sprite powerUp, powerDown;
    host::Sprite emptyFrame, godWord, holyWord;
    host::Prefab sellItem, awardsItem, powerTipItem;
    host::NodeRef guiCamera;
  };

  void BindGetWayRows(host::Binder& b, const std::string& rowsPath, std::function<void(host::Node&)> onGet);
  void BindFragPopup(host::Binder& b, std::string_view name, std::function<void(host::Node&)> onTab,
                     std::function<void(host::Node&)> onGetRow, std::function<void()> onGet,
                     std::function<void()> onClose);
  void ListenWhileEnabled();
  void OnAdjustBtn();
  void OnExtensionBtn();
  void OnEquipStoreBtn();
  void OnGetNewHeroSummonBack();
  void OnTempGoToggle();

  host::NodeRef root_;
  Layers layers_;
  Shared shared_;
  // key ("Main", "Formation", ...) -> that tab's red dot; built with the panel, forgotten with it.
  std::map<std::string, host::NodeRef, std::less<>> tabDots_;
  bool toastRunning_ = false;
  bool tempGoBound_ = false;
  bool tempGoSlidIn_ = false;
  // Ends the listeners that only live while the panel is enabled.
  host::Lifetime enabledLife_;
};

}  // namespace client
