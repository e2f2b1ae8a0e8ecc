// The line-up screen's shell: building, showing and hiding, the strip, the tab bar and its locks, the top
// bar and the events heard while shown.
#include "client/view/heroes/FormationPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/home/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

// Names the bundle that holds the four list cell prefabs; the stage icons and arms icons come from
// "ui_formation" instead.
constexpr std::string_view kBundle = "formation";
// The five stage icons of the first awakening stages.
constexpr std::array<std::string_view, 5> kStageIcons{"圖標_超神_綠", "圖標_超神_藍", "圖標_超神_紫",
                                                      "圖標_超神_黃", "圖標_超神_紅"};
// The strip scrolls an item into view when it lies farther than this from the viewport's centre.
constexpr double kSeenBound = 115;
constexpr double kSeenSeconds = 0.1;

[[maybe_unused]] std::string TabText(std::string_view colour, std::string_view name) {
  return "<color=" + std::string(colour) + ">" + std::string(name) + "</color>";
}

}  // namespace

// The red-dot rules run from load, shown or not (their listeners are the module's).
FormationPanel::FormationPanel(Client& c)
    : Screen(c, "Formation"),
      isLevelUp(whileEnabled()),
      isGradeUp(whileEnabled()),
      isFateUp(whileEnabled()),
      isGiftUp(whileEnabled()),
      strUp(whileEnabled()),
      bar_(c, CurrencyBar::Standard("Top/Gold/Text", "Top/Diamond/Text", "Top/Power/Text"), TopBarActions(c)),
      showcase_(*this),
      assists_(*this),
      changes_(*this),
      lists_(*this),
      redPoints_(*this),
      cases_(*this),
      equipCase_(*this),
      giftCase_(*this) {
  redPoints_.Load();
}

FormationPanel::~FormationPanel() = default;

// Marks the opening as fresh before the panel is built, so that OnEnable takes its full reset
// branch and selects the lord. OnEnable clears the mark at its end, so showing the panel again
// without Create only refreshes it.
void FormationPanel::Create() {
  isFreshOpen_ = true;
  CreatePanel();
}

// Does the same as a tap on an empty, unlocked slot of the strip.
void FormationPanel::NewbieClick() { assists_.OnHeroFightingClick(); }

// ---- building ----

void FormationPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  FormationNodes& n = nodes_;
  // Drops any earlier bindings first, so a reference that the steps below do not set stays empty
  // instead of pointing at a node of a former build.
  n = {};
  n.root = host::NodeRef(root);
  n.top = b.Require("Top");
  n.topGold = b.Require<host::Text>("Top/Gold/Text");
  n.topGem = b.Require<host::Text>("Top/Diamond/Text");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");

  n.list = b.Require("List");
  n.heroList = b.Require("List/Hero");
  n.equipList = b.Require("List/Equip");
  n.formationPage = b.Require("FormationPage");
  n.body = b.Require("FormationPage/Body");
  n.assists = b.Require("FormationPage/Assists");
  BindStrip(b);
  BindTabs(b);

  // The pages, each over its own subtree.
  showcase_.Bind(b);
  assists_.Bind(b);
  changes_.Bind(b);
  lists_.Bind(b);
  cases_.Bind(b);
  equipCase_.Bind(b);
  giftCase_.Bind(b);

  BuildGiftStages();
  cellPrefabs.yuanJunItem = host.resources.LoadAssetFromBundle(kBundle, "YuanJunItem");
  cellPrefabs.packHeroItem = host.resources.LoadAssetFromBundle(kBundle, "PackHeroItem");
  cellPrefabs.packEquipItem = host.resources.LoadAssetFromBundle(kBundle, "PackEquipItem");
  cellPrefabs.wingItem = host.resources.LoadAssetFromBundle(kBundle, "WingItem");
  // Comes after the four loads above; a further cell prefab from this bundle has to be loaded
  // before this line.
  host.resources.UnloadAssetBundle(kBundle);
  // Runs last, once the strip, the tabs and the pages have bound their nodes, the red dots among
  // them.
  redPoints_.InitRedPoint();
}

// Binds the strip and fixes its index scheme, which SetSelect and scrIndex share: the lord's own
// button is 1, the five container slots are 2 to 6, and the assists item is -1.
void FormationPanel::BindStrip(host::Binder& b) {
  FormationNodes& n = nodes_;
  n.scr = b.Require("FormationPage/Scr");
  n.container = b.Require("FormationPage/Scr/Container");
  n.kuang = b.Require("FormationPage/Scr/Kuang");
  n.adjust = b.Tap("FormationPage/Scr/AdjustBtn", [this](host::Node&) {
    NewbieExPanelOnClickMaskThrough(client);
    assists_.ShowAdjustPage();
  });
  n.adjustRed = b.Require("FormationPage/Scr/AdjustBtn/Red");
  // Serves the lord's button and the five slots alike. Icon, image and red dot are required; the
  // other parts are optional, so an item may lack them. It captures the binder by reference and
  // must not be kept beyond this method.
  const auto item = [&b](const std::string& path, FormationStripItem& it) {
    it.node = b.Require(path);
    it.icon = b.Require(path + "/Icon");
    it.frame = b.Optional(path + "/Frame");
    it.text = b.Optional<host::Text>(path + "/Text");
    it.tip = b.Optional(path + "/Tip");
    it.add = b.Optional(path + "/Add");
    it.image = b.Require(path + "/Image");
    it.red = b.Require(path + "/Red");
  };
  item("FormationPage/Scr/RoleBtn", n.role);
  b.Tap("FormationPage/Scr/RoleBtn", [this](host::Node&) { assists_.SetSelect(1); });
  b.Tap("FormationPage/Scr/RoleBtn/Icon", [this](host::Node&) { assists_.SetSelect(1); });
  host::Node* container = n.container.get();
  if (!container) return;
  // The code below dereferences children 0 to 4 as hero slots and child 5 as the assists item
  // without a null check, so any other count has to stop here. The adjust and lord buttons are
  // already bound by then; the slots and the assists item stay unbound.
  if (container->childCount() != 6) {
    error(host.log, "FormationPanel: the strip holds " + std::to_string(container->childCount()) +
                        " items, not five heroes and the assists item");
    return;
  }
  // A slot is known by its place in the container, not by its name: the path is built from
  // whatever name the child carries. Reordering the children therefore changes which hero each one
  // shows.
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string path = "FormationPage/Scr/Container/" + container->GetChild(i)->name;
    item(path, n.heroItems[i]);
    b.Tap(path + "/Icon", [this, i](host::Node&) {
      // Filled: its strip index; empty and unlocked: add a hero (a locked one takes no taps).
      if (i + 1 < battleHeros.size()) {
        // The list is read at tap time, not at binding. With the lord and two heroes it holds 3
        // entries: slot 0 gives 1 < 3 and selects index 2, slot 1 selects index 3, and slot 2
        // gives 3 < 3, which fails and leads to adding a hero.
        assists_.SetSelect(static_cast<int64_t>(i) + 2);
      } else {
        assists_.OnHeroFightingClick();
      }
    });
  }
  const std::string assists = "FormationPage/Scr/Container/" + container->GetChild(5)->name;
  n.assistItem.node = b.Tap(assists, [this](host::Node&) { assists_.SetSelect(-1); });
  n.assistItem.image = b.Require(assists + "/Image");
  n.assistItem.red = b.Require(assists + "/Red");
}

// The position in kTabs is the shared key: tabButtons, tabReds and cases all use it, and the
// red-dot nodes are named by that number. A new or moved tab has to keep all of these in step.
void FormationPanel::BindTabs(host::Binder& b) {
  FormationNodes& n = nodes_;
  n.tabs = b.Require("FormationPage/Body/SubCanvas/Tabs");
  tabs_ = std::make_unique<TabStrip>(host.log, host.resources, "FormationPanel: no tab ");
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const std::string name(kTabs[i]);
    const std::string tabPath = "FormationPage/Body/SubCanvas/Tabs/" + name;
    const std::string casePath = "FormationPage/Body/Case/" + name;
    n.tabButtons[i] = b.Require(tabPath);
    n.tabReds[i] = b.Require("FormationPage/Body/SubCanvas/Reds/" + std::to_string(i));
    // The tap goes through FlushTabs and not straight to the strip, because the level gates and
    // the wake check sit there. The name is captured by value, since the loop's string is gone
    // when the tap comes.
    TapTab(b, tabPath, [this, name](host::Node&) { FlushTabs(name); });
    FormationCaseNodes& c = n.cases[i];
    c.page = b.Require(casePath);
    c.attribute = b.Require(casePath + "/Attribute");
    // The arrows step one index without a bounds check; ApplyCaseHeader keeps them in range by
    // hiding the left one at index 1 and the right one at the last hero.
    c.left = b.Tap(casePath + "/LeftArrowsBtn", [this](host::Node&) { assists_.SetSelect(scrIndex - 1); });
    c.right = b.Tap(casePath + "/RightArrowsBtn", [this](host::Node&) { assists_.SetSelect(scrIndex + 1); });
    // The level, breakthrough and fate tabs carry the switch, outfit and arms buttons.
    if (i == 0 || i == 1 || i == 3) {
      c.switchBtn = b.Tap(casePath + "/SwitchBtn", [this](host::Node&) { assists_.OnSwitchClick(); });
      c.switchRed = b.Require(casePath + "/SwitchBtn/Red");
      c.fashion = b.Tap(casePath + "/FashionBtn", [this](host::Node&) { assists_.OnShowFashionClick(); });
      c.fashionRed = b.Require(casePath + "/FashionBtn/Red");
      // The arms pop-up lasts only while the button is held: pointer down shows it, pointer up
      // hides it.
      c.arms = b.PointerDown(casePath + "/ArmsBtn",
                             [this](host::Node&, const host::PointerData&) { showcase_.ShowArmsPop(); });
      b.PointerUp(casePath + "/ArmsBtn",
                  [this](host::Node&, const host::PointerData&) { showcase_.HideArmsPop(); });
    }
    // The lock is left empty because FlushTabs checks the gates itself before it calls Select, and
    // FlushTabsStatus grays the buttons.
    TabStrip::Tab tab{.name = name, .button = n.tabButtons[i], .page = c.page, .show = {}, .lock = {}};
    tabs_->Add(std::move(tab));
  }
  const std::string level = "FormationPage/Body/Case/升級";
  n.cases[0].look = b.Tap(level + "/LookBtn", [this](host::Node&) {
    const bool awakened = curHeroInfo.gift >= GameConst::maxGift;
    AuxExPanelOnOpenHeroInfo(client, curHeroInfo.id, 2, awakened ? std::optional<int64_t>(5) : std::nullopt);
  });
}

// Collects the awakening stages from the Gift table by walking the keys upward from 1 until one is
// missing, so a gap in the keys ends the walk. The list is cleared first, which makes a repeated
// build give the same result.
void FormationPanel::BuildGiftStages() {
  giftStages.clear();
  const Parser& parser = client.Get<Parser>();
  const ConfigTable& gift = parser.Gift();
  // Before the tables are read (a build ahead of the first boot) there is nothing to build from.
  if (gift.Size() == 0) return;
  for (int64_t key = 1;; ++key) {
    const std::optional<ConfigRow> row = gift.Find(ConfigKey(key));
    if (!row) break;
    const ConfigValue require = row->Array("require");
    // A row without a requirement is passed over but still counts as a key. If only rows 3 and 5
    // had one, the first stage would get rank 3 and the second rank 5.
    if (require.Size() == 0) continue;
    const std::optional<std::vector<int64_t>> req = require.Ints();
    if (!req || req->size() != 2) {
      error(host.log,
            "FormationPanel: Gift row " + std::to_string(key) + " has a require that is not {kind, value}");
      // A malformed row is logged and dropped, so the next good row takes its place in the list
      // and its icon.
      continue;
    }
    GiftStage stage{.req = *req, .rank = key, .icon = {}};
    // The icon follows the number of stages kept so far, not the row's key. A sixth or later stage
    // is still added, with an empty icon.
    if (giftStages.size() < kStageIcons.size())
      stage.icon = host.resources.LoadSpriteFromBundle("ui_formation", kStageIcons[giftStages.size()]);
    giftStages.push_back(std::move(stage));
  }
  // Only reports the shortage; the stages that were found stay in use.
  if (giftStages.size() < kStageIcons.size())
    error(host.log, "FormationPanel: the awakening table holds " + std::to_string(giftStages.size()) +
                        " stages, fewer than five");
}

// ---- showing and hiding ----

void FormationPanel::OnEnable() {
  isShown_ = true;
  // The listeners and the top bar are tied to this lifetime, which is why OnDisable removes none
  // by hand and each showing registers them anew.
  const host::Lifetime& on = whileEnabled();
  bar_.OnEnable(on);
  host.hub.Listen<ChangeItem>(on, [this](const ChangeItem& e) { Flush(e.id, e.delta); });
  host.hub.Listen<client::SwapBattleHero>(on, [this](const client::SwapBattleHero&) { SwapBattleHero(); });
  host.hub.Listen<HideHeroDetailsEvent>(on, [this](const HideHeroDetailsEvent&) { HideHeroDetails(); });
  host.hub.Listen<HideEquipDetailsEvent>(on, [this](const HideEquipDetailsEvent&) { HideEquipDetails(); });

  if (!isFreshOpen_) {
    // A return: selection, tab, pages and lists stay; everything is only refreshed.
    FlushTop();
    // Rebuilds battleHeros before the tabs and showcase are refreshed, as the line-up may have
    // changed while the panel was hidden.
    FlushScr();
    FlushTabsStatus();
    showcase_.InitAllPrefabs();
    redPoints_.FlushTotalRedPoint();
    if (srTab && !srTab->empty()) equipCase_.FlushStrongWindow();
    // The hero list lies under the list node, so both have to be shown before its cells are worth
    // refreshing; the equipment list is tested the same way.
    if (Shown(nodes_.list) && Shown(nodes_.heroList)) {
      SomeAidTools(client).FreshScrollView(nodes_.heroListView.get());
    } else if (Shown(nodes_.list) && Shown(nodes_.equipList)) {
      SomeAidTools(client).FreshScrollView(nodes_.equipListView.get());
    }
    // Without a name this repaints the current tab, or falls back to 升級 if that tab is 覺醒 and the
    // hero can no longer use it.
    FlushTabs();
    return;
  }
  ResetTab();
  // Has to be emptied along with the strip's own state: FlushTabs ignores a request for the tab
  // already held here, so a leftover value would keep that page from being opened again.
  curTab.reset();
  srTab.reset();
  equipPos.reset();
  // Zero stands for no selection yet; SwapBattleHero reselects only when the index is above it.
  scrIndex = 0;
  heroListMode = 0;
  SetShown(nodes_.strongWindows, false);
  SetShown(nodes_.battleHero, false);
  if (host::Node* c = nodes_.container.get()) c->localPosition = {};
  assists_.ShowFormationPage();
  FlushTop();
  // Fills battleHeros and the strip before SetSelect(1) below picks the lord at the front.
  FlushScr();
  FlushTabsStatus();
  showcase_.InitAllPrefabs();
  assists_.SetSelect(1);
  // The answer is a child index in the container, counted from 0, unlike the strip index that
  // SetSelect takes. No value or a negative one leaves the strip where it is.
  const std::optional<int64_t> wanted = redPoints_.FlushScrRedPoint(true);
  redPoints_.FlushAdjustRedPoint();
  if (wanted && *wanted >= 0)
    if (host::Node* c = nodes_.container.get())
      if (host::Node* item = c->GetChild(static_cast<std::size_t>(*wanted))) MoveScrToSeen(*item);
  // Cleared only at the end, so the next OnEnable without a Create takes the refresh branch.
  isFreshOpen_ = false;
}

void FormationPanel::OnDisable() {
  isShown_ = false;
  showcase_.UnloadUnusedAssets(true);
  showcase_.wingPool_.DestroyPooled();
}

// The module's red-dot rules outlive the panel; only what the panel itself holds goes with it.
void FormationPanel::OnDestroy() {
  nodes_ = {};
  showcase_.own_ = {};
  assists_.own_ = {};
  changes_.own_ = {};
  lists_.own_ = {};
  equipCase_.own_ = {};
  giftCase_.own_ = {};
  // With the strip gone, FlushTabs returns at its first line and ResetTab skips it, so a late call
  // does nothing to the tabs.
  tabs_.reset();
  showcase_.prefabsRun_.reset();
  isShown_ = false;
}

// ---- the top bar and the strip ----

void FormationPanel::FlushTop() { bar_.Fill(); }

// Rebuilds the heroes and repaints the strip from the user's line-up. The lord goes to the front
// and the others keep their order, while battleHerosPos records the true place from 1. A line-up
// of A, lord, B gives battleHeros lord, A, B and positions A 1, lord 2, B 3.
void FormationPanel::FlushScr() {
  battleHeros.clear();
  battleHerosPos.clear();
  GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools(client);
  // An unknown hero or an empty picture name gives an empty sprite, without a load under an empty
  // name.
  const auto headOf = [&](int64_t heroId) {
    const std::optional<ConfigRow> row = parser.GetHero(heroId);
    const std::string pic = row ? row->String("headpic").value_or("") : "";
    return pic.empty() ? host::Sprite() : host.resources.LoadSpriteFromBundle("headpic", pic);
  };
  // The portrait id is passed apart from the hero because the lord's picture comes from
  // ModelHeroOf, while the frame depends on the hero's own id and gift.
  const auto paint = [&](const FormationStripItem& it, const HeroBean& hero, int64_t portraitId) {
    SetNodeSprite(it.icon, headOf(portraitId));
    const FrameOfItem frame = tools.GetFrameByItem(hero.id, hero.gift);
    SetNodeSprite(it.frame, host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
    SetShown(it.frame, true);
    SetText(it.text, std::to_string(hero.level));
  };
  std::vector<HeroBean> others;
  if (const std::vector<HeroBean>* line = user.GetBattleHeros()) {
    for (std::size_t pos = 0; pos < line->size() && pos < 6; ++pos) {
      const HeroBean& hero = (*line)[pos];
      // An entry without an instance id is skipped, yet the counter moves on, so the heroes after
      // it keep their true positions.
      if (!hero.hid) continue;
      battleHerosPos[*hero.hid] = static_cast<int64_t>(pos) + 1;
      if (ids::InLordRange(hero.id)) {
        battleHeros.insert(battleHeros.begin(), hero);
        paint(nodes_.role, hero, showcase_.ModelHeroOf(hero));
      } else {
        // Held back until the loop ends, so that the lord comes first wherever it stands in the
        // line-up.
        others.push_back(hero);
      }
    }
  }
  for (HeroBean& hero : others) battleHeros.push_back(std::move(hero));
  // Without a lord at hand (never in a sound line-up) the strip still starts at index 1.
  const std::size_t firstHero = (!battleHeros.empty() && ids::InLordRange(battleHeros.front().id)) ? 1 : 0;
  std::size_t child = 0;
  // Two counters run here: k walks battleHeros, child walks the five slots. With a lord in front,
  // hero 1 lands in slot 0, which matches the tap handler's rule of slot plus 2 for the strip
  // index.
  for (std::size_t k = firstHero; k < battleHeros.size() && child < 5; ++k, ++child) {
    const FormationStripItem& it = nodes_.heroItems[child];
    paint(it, battleHeros[k], battleHeros[k].id);
    SetShown(it.tip, false);
    SetShown(it.add, false);
    // Undoes what PaintEmptyItem may have left behind: a slot that was locked at the last paint
    // has its button switched off.
    if (host::Node* icon = it.icon.get())
      if (auto* button = icon->Get<host::Button>()) button->interactable = true;
  }
  for (; child < 5; ++child) PaintEmptyItem(child);
}

// Paints a slot with no hero as open or locked. Slot n takes its level from Team row n + 1: if row
// 3 asked for level 30, slot 2 would show "30級" and 開啟 to a level 28 lord, without the add mark,
// and would offer the add mark from level 30 on.
void FormationPanel::PaintEmptyItem(std::size_t child) {
  const FormationStripItem& it = nodes_.heroItems[child];
  SetNodeSprite(it.icon, host.resources.LoadSpriteFromBundle("sharebg", "底板_13"));
  SetShown(it.frame, false);
  SetText(it.text, "");
  SetShown(it.tip, true);
  const Parser& parser = client.Get<Parser>();
  // An unread table is not an error: the slot is then painted as locked with no text, and nothing
  // is logged. Only a table that has rows but no level for this slot writes a line.
  const bool read = parser.Table(TableId::Team).Size() > 0;
  const std::optional<ConfigRow> row = read ? parser.GetTeam(static_cast<int64_t>(child) + 1) : std::nullopt;
  const std::optional<int64_t> level = row ? row->Int("level") : std::nullopt;
  if (!level && read)
    error(host.log, "FormationPanel: Team row " + std::to_string(child + 1) + " has no level");
  const bool open = level && client.Get<GameUser>().GetLordLevel() >= *level;
  SetShown(it.add, open);
  SetNodeText(it.tip, open ? "" : (level ? std::to_string(*level) + "級\n開啟" : ""));
  // The tap handler does not look at the level itself; switching the button off here is what keeps
  // a locked slot from opening the hero list.
  if (host::Node* icon = it.icon.get())
    if (auto* button = icon->Get<host::Button>()) button->interactable = open;
}

void FormationPanel::MoveScrToSeen(host::Node& item) {
  host::Node* container = nodes_.container.get();
  host::Node* viewport = nodes_.scr.get();
  if (!container || !viewport) return;
  // The item's place in the viewport: its own place in the container, moved by the container's.
  const double x = item.localPosition.x + container->localPosition.x;
  // Moves just far enough to bring the item to the nearer bound, not to the centre. An item at 200
  // in a container at -20 stands at 180; the move is 115 - 180 = -65, so the container goes to -85
  // and the item ends at 115. At -150 the move is +35.
  double move = 0;
  if (x > kSeenBound) move = kSeenBound - x;
  if (x < -kSeenBound) move = -kSeenBound - x;
  if (move == 0) return;
  host::Vec3 target = container->localPosition;
  target.x += move;
  host.tween.MoveTo(*container, target, kSeenSeconds);
}

// ---- the tab bar ----

bool FormationPanel::TabLocked(std::string_view tab) const {
  // Judges by the lord's level alone; whether the shown hero can awaken is a separate test in
  // FlushTabs.
  const int64_t level = client.Get<GameUser>().GetLordLevel();
  if (tab == "突破") return level < LevelLimit::Breakout;
  if (tab == "裝備") return level < LevelLimit::Equip;
  if (tab == "境界") return level < LevelLimit::Ambit;
  if (tab == "覺醒") return level < LevelLimit::Awake;
  // 升級 has no level limit, which lets FlushTabs use it as the fallback tab.
  return false;
}

// Works in two ways. With a name it is a request to change tab, which the gates may refuse;
// without one it repaints the current tab after the hero or the data changed. Both end in the
// shared part that sets the showcase and fills the page.
void FormationPanel::FlushTabs(std::optional<std::string_view> name) {
  if (!tabs_) return;
  SomeAidTools tools(client);
  if (!name) {
    const std::optional<ConfigRow> row = client.Get<Parser>().GetHero(curHeroInfo.id);
    const bool canWake = row && row->Int("wake").value_or(0) == 1 &&
                         client.Get<GameUser>().GetLordLevel() >= LevelLimit::Awake;
    // FlushTabsStatus sets this button by level only. Here the hero's wake flag counts too, so
    // this call has to come after that one, as it does when OnEnable refreshes the panel.
    tools.GrayAndCancelClick(nodes_.tabButtons[4].get(), !canWake, true);
    if (!curTab || (*curTab == "覺醒" && !canWake)) {
      // The call nests only once, because the named branch never calls back, and 升級 passes since
      // it is not the current tab and has no gate.
      FlushTabs(std::string_view("升級"));
      return;
    }
  } else {
    // Asking for the open tab again does nothing, not even a repaint; a refresh needs the call
    // without a name.
    if (curTab && *curTab == *name) return;
    const std::string tab(*name);
    if (!tabs_->Has(tab)) {
      tabs_->Select(tab);  // writes the unknown name's line
      return;
    }
    static const std::map<std::string, std::string, std::less<>> kGates{
        {"突破", "Breakout"}, {"裝備", "Equip"}, {"境界", "Ambit"}, {"覺醒", "Awake"}};
    if (auto gate = kGates.find(tab); gate != kGates.end()) {
      // A refusal returns before Select, so the current tab, its page and curTab all stay as they
      // were.
      if (!client.Get<LevelLimit>().Judge(gate->second)) return;
      if (tab == "覺醒") {
        const std::optional<ConfigRow> row = client.Get<Parser>().GetHero(curHeroInfo.id);
        if (!row || row->Int("wake").value_or(0) == 0) {
          client.overlay().Toast("該英雄不能覺醒");
          return;
        }
      }
    }
    tabs_->Select(tab);
    curTab = tab;
    for (std::size_t i = 0; i < kTabs.size(); ++i)
      if (kTabs[i] == tab) curCase = nodes_.cases[i].page;
  }
  // Read after both branches, so it reflects the tab just chosen. The awakening page uses its own
  // background and hides the name, showcase and wing that the other four tabs share.
  const bool wake = curTab && *curTab == "覺醒";
  SetShown(nodes_.name, !wake);
  SetShown(nodes_.showcase, !wake);
  SetShown(nodes_.showCaseWing, !wake);
  SetShown(nodes_.bg1, !wake);
  SetShown(nodes_.bg2, wake);
  if (!wake) {
    // The power and name read the live hero: a change made by a reply (a piece, a wing) is in the copy.
    equipCase_.RenewShownCopies();
    showcase_.SetPowerByHero(curHeroInfo);
    showcase_.SetNameByHero(curHeroInfo);
    // Showcases count from 0 and the strip from 1, so index 3 shows showcases[2] and hides the
    // rest.
    for (std::size_t i = 0; i < nodes_.showcases.size(); ++i)
      SetShown(nodes_.showcases[i], static_cast<int64_t>(i) + 1 == scrIndex);
  }
  if (curTab == "升級") cases_.FlushLevelCase();
  if (curTab == "突破") cases_.FlushGradeCase();
  if (curTab == "裝備") equipCase_.FlushEquipCase();
  if (curTab == "境界") giftCase_.FlushFateCase();
  if (curTab == "覺醒") giftCase_.FlushGiftCase();
  // Runs only for a requested change of tab; a plain refresh must not count as a click.
  if (name) NewbieExPanelOnClickMaskThrough(client);
}

void FormationPanel::FlushTabsStatus() {
  SomeAidTools tools(client);
  // Starts at 1 because the first tab, 升級, is never locked.
  for (std::size_t i = 1; i < kTabs.size(); ++i)
    tools.GrayAndCancelClick(nodes_.tabButtons[i].get(), TabLocked(kTabs[i]), true);
}

// Leaves curTab alone; a caller that wants the default tab again has to reset it too, as OnEnable
// does.
void FormationPanel::ResetTab() {
  if (tabs_) tabs_->Reset();
  curCase = {};
}

// Sets the arrows and buttons of one tab's page for the selected hero; the other pages keep their
// state until they are asked for by name.
void FormationPanel::ApplyCaseHeader(std::string_view tab) {
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    if (kTabs[i] != tab) continue;
    const FormationCaseNodes& c = nodes_.cases[i];
    const bool lord = scrIndex == 1;
    // Strip indices start at 1 with the lord, so the last hero's index equals the list's size:
    // four heroes end at index 4.
    const bool last = scrIndex == static_cast<int64_t>(battleHeros.size());
    SetShown(c.left, !lord);
    SetShown(c.right, !last);
    SetShown(c.switchBtn, !lord);
    SetShown(c.fashion, lord);
    SetShown(c.look, !lord);
    // The tabs that bind no arms button leave this reference empty and skip the block.
    if (host::Node* arms = c.arms.get()) {
      // The value -1 hides the button and is forced for the lord. For other heroes 1 shows the
      // open icon, and any other value the locked one.
      const int legend = lord ? -1 : client.Get<GameUser>().QueryLegendHero(curHeroInfo.id).first;
      arms->SetActive(legend != -1);
      if (legend != -1)
        SetNodeSprite(c.arms, host.resources.LoadSpriteFromBundle("ui_formation",
                                                                  legend == 1 ? "圖標_武裝" : "圖標_武裝鎖"));
    }
  }
}

void FormationPanel::IsCreateWing() {
  // A hero without a wing gets the list to choose one from, if the Wing gate allows it; a hero
  // with one goes to the wing panel.
  if (!curHeroInfo.wing.eid) {
    if (!client.Get<LevelLimit>().Judge("Wing")) return;
    SetShown(nodes_.wingList, true);
    lists_.FlushWingList();
    return;
  }
  // The strip index is handed over before the panel is created, so it is already set when that
  // panel is built.
  WingPanelSetInitIndex(client, scrIndex);
  WingPanelCreate(client);
}

// ---- the events heard while shown ----

void FormationPanel::Flush(int64_t itemId, int64_t delta) {
  // Only a gain repaints a page here; a spend or a zero change returns at once.
  if (delta <= 0) return;
  if (itemId == CurrencyBar::kGold) {
    // Each item repaints only the page that is open and uses it. A page that is not open needs
    // nothing, since FlushTabs fills it when it is chosen.
    if (curTab == "升級") {
      cases_.FlushLevelCase();
    } else if (curTab == "突破") {
      cases_.FlushGradeCase();
    }
  } else if (itemId == GameConst::fateStone) {
    if (curTab == "境界") giftCase_.FlushFateCase();
  } else if (itemId == GameConst::giftStone || (itemId >= 21010 && itemId <= 29999)) {
    if (curTab == "覺醒") giftCase_.FlushGiftCase();
  }
}

void FormationPanel::SwapBattleHero() {
  // Comes first because the selection and the showcase below need the new line-up in battleHeros.
  FlushScr();
  if (scrIndex > 0) assists_.SetSelect();
  showcase_.InitAllPrefabs();
}

void FormationPanel::HideHeroDetails() {
  // In these modes the details were opened over the hero list, so closing them brings the list
  // back; in any other mode the top bar and the line-up page return.
  if (heroListMode == 1 || heroListMode == 2 || heroListMode == 4) {
    SetShown(nodes_.list, true);
    SetShown(nodes_.heroList, true);
    return;
  }
  SetShown(nodes_.top, true);
  SetShown(nodes_.formationPage, true);
}

void FormationPanel::HideEquipDetails() {
  // In any other mode this leaves the top bar and the page as they are.
  if (equipListMode != 0) return;
  SetShown(nodes_.top, true);
  SetShown(nodes_.formationPage, true);
}

}  // namespace client
