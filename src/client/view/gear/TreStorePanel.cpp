// The treasure bag: the shell, the list and its float menu, the growth page's tabs.
#include "client/view/gear/TreStorePanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/gear/GearList.h"
#include "client/view/home/Open.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Runs the treasure bag screen: it binds the nodes once, lists the worn, bag and exp treasures,
// and leads from a row's float menu to the growth page. Control starts in OnEnable, which goes to
// ShowList or, with a pending target, straight to ShowGrow. CollectTres fills the rows that RowAt
// serves to the cells, the menu and OpenEntry, which keep an index and look the row up again.
// ShowGrow sets the page's treasure and selects a tab, whose callback draws the section. Both tabs
// share one request guard and one redraw, and RedrawTab holds back while the guard is holding.
// OnDisable drops the state of the showing, so Awake's bindings are all that the next OnEnable
// builds on.
constexpr int64_t kGem = 10, kGold = 11;
std::string Num(int64_t n) { return host::FormatNumber(n); }
// A position past the end reads as 0, so a growth list shorter than its base list simply adds
// nothing per level.
int64_t At(const std::vector<int64_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }
}  // namespace

// The steps take `redraw_` and `guard_` by reference and the page works with callbacks into this
// panel, so the member order in the class matters: both are declared before `strong_` and `grade_`
// and are therefore built first.
TreStorePanel::TreStorePanel(Client& c)
    : Screen(c, "TreStore"),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(c)),
      menu_({kStrong, kRefine, kRaid}, [this](std::string_view entry) { OpenEntry(entry); }),
      // The feed slots' effects are made at half size.
      effects_(c, life, {.cleanUpTimer = "TreStoreEffects", .scale = 0.5}),
      page_(c, gear::SlotFilter{5, 6},
            {.showList = [this](bool shown) { ShowListForGrowth(shown); },
             .close = [this] { ClosePanel(); },
             .openPanel = [this] { CreatePanel(); }},
            {.noInfo = "裝備信息為 nil",
             .wrongPosition = "寶物錯誤的position ",
             .notFound = "裝備強化請求參數異常equip:nil isPack:nil",
             .notFoundNamesEid = false}),
      redraw_([this] { RedrawTab(); }),
      strong_(c, redraw_, guard_,
              {.apply = [this](const protocol::TreasureStrongReply& r, StrongRun& run, std::size_t,
                               Deductions&) { OnStrong(r, run); }}),
      grade_(c, redraw_, guard_,
             {.apply = [this](const protocol::TreasureGradeReply&, GradeRun& run, std::size_t, Deductions&) {
               OnGraded(run);
             }}) {}

TreStorePanel::~TreStorePanel() = default;

void TreStorePanel::Toast(std::string_view text) { client.overlay().Toast(text); }

int64_t TreStorePanel::Quality(int64_t id) const { return client.Get<Parser>().ItemQuality(id); }

void TreStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  top_ = b.Require("Top");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");

  listPage_ = b.Require("ListPage");
  list_ = b.Require("ListPage/List");
  b.Require<host::ScrollView>("ListPage/List");
  guide_ = b.Require("ListPage/Guide");
  b.Tap("ListPage/Guide/Btn", [this](host::Node&) { TreasureraidPanelCreate(client); });
  TapBack(b, "ListPage/BackBtn", [this](host::Node&) { ClosePanel(); });
  menu_.Bind(b, "ListPage/FloatMenu");

  growPage_ = b.Require("GrowPage");
  host::Binder g = b.Under("GrowPage");
  page_.Bind(g, effects_);
  effects_.Bind(g.Require("Showcase/Pool"));
  strongFx_ = g.Require("Showcase/StrongFx");
  refineFx_ = g.Require("Showcase/RefineFx");
  TapBack(g, "BackBtn", [this](host::Node&) { page_.Back(); });
  // The strip exists only from here on. Until then curTab() answers with the empty kNoTab and
  // ReSetTab does nothing.
  tabs_.emplace(host.log, host.resources, "tab未找到 tab:");
  const std::pair<std::string_view, std::string_view> pages[] = {{kStrong, "StrongPage"},
                                                                 {kRefine, "RefinePage"}};
  for (const auto& [name, pagePath] : pages) {
    // The handlers below outlive this loop and the local `pages` array, so each one captures its
    // own copy of the name.
    const std::string tab(name);
    const std::string path = "Tabs/" + tab;
    host::NodeRef button = g.Require(path);
    // A tab tap goes through ShowGrow with the current target instead of selecting directly, so
    // the target is looked up again on each change of tab. Without a target the tap does nothing.
    TapTab(g, path, [this, tab](host::Node&) {
      if (page_.target()) ShowGrow(*page_.target(), tab);
    });
    tabs_->Add({tab, button, g.Require(pagePath), [this, tab] {
                  if (tab == kStrong) {
                    // Opening the strengthening tab starts with empty feed slots. They are cleared
                    // before the flush so that it does not paint the feed of an earlier visit.
                    slots_ = {};
                    FlushStrongPage();
                  } else {
                    FlushGradePage();
                  }
                }});
  }

  BindStrongPage(g);
  BindRefinePage(g);

  // The select page.
  selectPage_ = b.Require("SelectPage");
  selectList_ = b.Require("SelectPage/List");
  need_ = b.Require<host::Text>("SelectPage/Need");
  chosenExp_ = b.Require<host::Text>("SelectPage/Chosen");
  TapBack(b, "SelectPage/BackBtn", [this](host::Node&) { HideSelectPage(); });
  b.Tap("SelectPage/OkBtn", [this](host::Node&) { ConfirmSelect(); });

  treItem_ = host.resources.LoadAssetFromBundle("trestore", "TreItem");
  selectItem_ = host.resources.LoadAssetFromBundle("trestore", "TreSelectItem");
  popItem_ = host.resources.LoadAssetFromBundle("trestore", "TrePopItem");
  // The bundle is released only after the third load. The prefabs stay in members, from which the
  // later list fills take them.
  host.resources.UnloadAssetBundle("trestore");
}

// Strengthening.
void TreStorePanel::BindStrongPage(host::Binder& g) {
  // Slots count from 0 in code and from 1 in the node names: `i` = 0 binds "StrongPage/Slots/1".
  // Remove carries its slot index, while every Add button opens the same action without one.
  for (std::size_t i = 0; i < slotNodes_.size(); ++i) {
    const std::string s = "StrongPage/Slots/" + std::to_string(i + 1);
    Slot& slot = slotNodes_[i];
    slot.add = g.Tap(s + "/Add", [this](host::Node&) { OnAddSlot(); });
    slot.item = g.Require(s + "/Item");
    slot.icon = g.Require<host::Image>(s + "/Item");
    slot.image = g.Require<host::Image>(s + "/Item/Image");
    slot.effect = g.Require(s + "/Item/Effect");
    slot.fx = g.Require(s + "/Item/Fx");
    slot.remove = g.Tap(s + "/Item/Remove", [this, i](host::Node&) { RemoveSlot(i); });
  }
  bar_strong_ = g.Require<host::Slider>("StrongPage/Bar");
  barText_ = g.Require<host::Text>("StrongPage/Bar/Text");
  previewNode_ = g.Require("StrongPage/Preview");
  preview_ = g.Require<host::Slider>("StrongPage/Preview");
  level_ = g.Require<host::Text>("StrongPage/Level");
  levelGainNode_ = g.Require("StrongPage/LevelGain");
  levelGain_ = g.Require<host::Text>("StrongPage/LevelGain");
  for (std::size_t i = 0; i < strLines_.size(); ++i) {
    const std::string a = "StrongPage/Attr" + std::to_string(i + 1);
    // The fields are label, value, gain, gain node and effect. "Gain" is bound both as text, to
    // write it, and as node, to show or hide it; these lines have no effect node.
    strLines_[i] = {g.Require<host::Text>(a + "/Label"),
                    g.Require<host::Text>(a + "/Value"),
                    g.Require<host::Text>(a + "/Gain"),
                    g.Require(a + "/Gain"),
                    {}};
  }
  autoBtn_ = g.Tap("StrongPage/AutoBtn", [this](host::Node&) { OnAutoAddExpClick(); });
  strongBtn_ = g.Tap("StrongPage/StrongBtn", [this](host::Node&) { RequestTreStrong(); });
}

// Refining.
void TreStorePanel::BindRefinePage(host::Binder& g) {
  // One index serves both arrays, which have the same size. The current lines bind an effect but
  // no gain, and the next-grade lines only a label and a value.
  for (std::size_t i = 0; i < curLines_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    curLines_[i] = {g.Require<host::Text>("RefinePage/Cur/Attr" + n + "/Label"),
                    g.Require<host::Text>("RefinePage/Cur/Attr" + n + "/Value"),
                    {},
                    {},
                    g.Require("RefinePage/Cur/Attr" + n + "/Fx")};
    nextLines_[i] = {g.Require<host::Text>("RefinePage/Next/Attr" + n + "/Label"),
                     g.Require<host::Text>("RefinePage/Next/Attr" + n + "/Value"),
                     {},
                     {},
                     {}};
  }
  nextNode_ = g.Require("RefinePage/Next");
  // The capture by reference is sound only because the helper is used inside this method. The tap
  // callback is moved into the stored handler, which lives on afterwards.
  const auto bindCost = [&](Cost& cost, const std::string& path, std::function<void()> tap) {
    cost.node = g.Require(path);
    cost.icon = g.Require<host::Image>(path + "/Icon");
    g.Tap(path + "/Icon", [tap = std::move(tap)](host::Node&) { tap(); });
    cost.frame = g.Require<host::Image>(path + "/Frame");
    cost.name = g.Require<host::Text>(path + "/Name");
    cost.count = g.Require<host::Text>(path + "/Count");
    cost.fx = g.Require(path + "/Fx");
  };
  bindCost(stone_, "RefinePage/Stone", [this] { AuxExPanelOnOpenHeroGet(client, kStone); });
  // The stone's id is fixed, but the copies are of the treasure on the page, so its piece is
  // fetched at the tap and not at binding. With no piece the tap does nothing.
  bindCost(copies_, "RefinePage/Copies", [this] {
    if (const EquipBean* piece = page_.Piece()) AuxExPanelOnOpenHeroGet(client, piece->id);
  });
  goldNode_ = g.Require("RefinePage/Gold");
  goldText_ = g.Require<host::Text>("RefinePage/Gold/Text");
  tipNode_ = g.Require("RefinePage/Tip");
  skillBtn_ = g.Tap("RefinePage/SkillBtn", [this](host::Node&) { ShowGradePop(); });
  refineBtn_ = g.Tap("RefinePage/RefineBtn", [this](host::Node&) { RequestTreGrade(); });
  pop_ = g.Require("RefinePage/Pop");
  popGrade_ = g.Require<host::Text>("RefinePage/Pop/Grade");
  popList_ = g.Require("RefinePage/Pop/List");
  TapBack(g, "RefinePage/Pop/Bg", [this](host::Node&) { HideGradePop(); });
}

// StopCleanUp comes first because the last OnDisable may have left a clean-up scheduled, which
// should not run under a screen that is open again.
void TreStorePanel::OnEnable() {
  effects_.StopCleanUp();
  slotsLive_ = true;
  FlushTop();
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    // Gold gained while the refine tab shows may make its costs payable.
    if (e.id == kGold && e.delta > 0 && curTab() && *curTab() == kRefine) redraw_.Changed();
  });
  // Tapping a row's icon hides the bar and the list behind the equipment details; this event
  // brings both back when the details close.
  host.hub.Listen<client::HideEquipDetailsEvent>(
      whileEnabled(), [this](const client::HideEquipDetailsEvent&) { ShowBarAndList(true); });
  // A pending target and tab, left by CreateExtend, open the growth page at once. Otherwise the
  // screen starts on the list.
  if (auto pending = page_.OnEnable())
    ShowGrow(pending->first, pending->second);
  else
    ShowList();
}

// Drops what belongs to one showing. The request guard is left alone on purpose: a request or
// after-effect still running keeps both tabs busy across a hide.
void TreStorePanel::OnDisable() {
  HideGradePop();
  lastEid_ = 0;
  page_.OnDisable();
  ReSetTab();
  menu_.Hide();
  menuRow_.reset();
  treasure_.clear();
  expHigh_ = expLow_ = {};
  // The next showing must start the scroll view afresh instead of refreshing the cells of this
  // one.
  listStarted_ = false;
  baseEquips_.reset();
  chosen_.clear();
  // The effects under the slot icons are parked before the slots are emptied and the clean-up is
  // scheduled.
  std::vector<host::NodeRef> holders;
  for (const Slot& s : slotNodes_) holders.push_back(s.effect);
  effects_.Park(holders);
  slots_ = {};
  slotsLive_ = false;
  effects_.ScheduleCleanUp();
}

void TreStorePanel::FlushTop() { bar_.OnEnable(whileEnabled()); }

void TreStorePanel::ShowBarAndList(bool shown) {
  SetShown(top_, shown);
  SetShown(listPage_, shown);
}

// ShowGrow returns at once when the asked tab is already current. Resetting on the way back to the
// list is what lets the same tab open for another treasure.
void TreStorePanel::ReSetTab() {
  if (tabs_) tabs_->Reset();
}

void TreStorePanel::ShowList() {
  ReSetTab();
  page_.HidePage();
  SetShown(selectPage_, false);
  ShowBarAndList(true);
  ShowFloatTips(false);
  FlushList();
}

// The growth page's way to switch the list. Showing it is a full ShowList with fresh rows; hiding
// it also hides the select page but keeps the currency bar, which both pages use.
void TreStorePanel::ShowListForGrowth(bool shown) {
  if (shown) return ShowList();
  ShowFloatTips(false);
  SetShown(listPage_, false);
  SetShown(selectPage_, false);
  SetShown(top_, true);
}

// Rebuilds the rows from the user's current data, so indexes taken before a call may name other
// rows after it.
void TreStorePanel::CollectTres() {
  const GameUser& user = client.Get<GameUser>();
  gear::PieceKinds kinds(client.Get<Parser>());
  const auto fill = [&](const EquipBean& e) {
    TreRow row;
    row.id = e.id, row.eid = e.eid, row.level = e.level, row.grade = e.grade, row.gradeexp = e.gradeexp;
    row.quality = kinds.Of(e.id).quality;
    // Quality dominates: quality 5 at level 1 and grade 0 weighs 10002, while quality 4 at level
    // 30 and grade 3 weighs 8000 + 60 + 15 = 8075.
    row.weight = row.quality * 2000 + row.level * 2 + row.grade * 5;
    return row;
  };
  treasure_ = gear::WornThenPacked<TreRow>(
      user, 5, 6,
      [&](const EquipBean& e, const HeroBean& hero, std::size_t place, int64_t slot) {
        TreRow row = fill(e);
        row.equipPos = slot;
        row.heroId = hero.id;
        // Places count from 0 and battle positions from 1. The shift is needed because Worn()
        // takes 0 as not worn.
        row.heroPos = static_cast<int64_t>(place) + 1;
        return row;
      },
      [&](const EquipBean& e) -> std::optional<TreRow> {
        const int64_t position = kinds.Of(e.id).position;
        // Bag pieces at position 4 or below are no treasures for this list. Since the rest have a
        // position above 4, none of them can pass for an exp row, which IsExp() knows by
        // `equipPos` 0.
        if (position <= 4) return std::nullopt;
        TreRow row = fill(e);
        row.equipPos = position;
        return row;
      });
  // The exp units follow as counts: a bag of thousands makes its rows only for the cells in view.
  expHigh_ = {std::max<int64_t>(user.GetItem(kExpHigh), 0), kinds.Of(kExpHigh).quality};
  // A count below zero is taken as none. RowCount casts the sum to an unsigned size, where a
  // negative total would turn into a huge number of rows.
  expLow_ = {std::max<int64_t>(user.GetItem(kExpLow), 0), kinds.Of(kExpLow).quality};
}

std::size_t TreStorePanel::RowCount() const {
  return treasure_.size() + static_cast<std::size_t>(expHigh_.count + expLow_.count);
}

// Maps a display index to a row without storing the exp units. With 3 treasures, 2 units of item
// 23 and 4 of item 22, index 3 gives eid -100001, index 5 gives n = 3 - 2 = 1 and eid -1, and
// index 9 gives n = 5, past the last unit, so nothing.
std::optional<TreStorePanel::TreRow> TreStorePanel::RowAt(std::size_t index) const {
  if (index < treasure_.size()) return treasure_[index];
  // Units are numbered from 1, so the made-up eid is always negative and never 0.
  int64_t n = static_cast<int64_t>(index - treasure_.size()) + 1;
  TreRow row;
  if (n <= expHigh_.count) {
    row.id = kExpHigh, row.eid = -(n + kHighUnit), row.quality = expHigh_.quality;
    return row;
  }
  n -= expHigh_.count;
  if (n > expLow_.count) return std::nullopt;
  row.id = kExpLow, row.eid = -n, row.quality = expLow_.quality;
  return row;
}

void TreStorePanel::FlushList() {
  // The rows are collected even when the list node is gone, since RowAt and the menu read them
  // too.
  CollectTres();
  host::Node* list = list_.get();
  if (!list) return;
  if (RowCount() == 0) {
    host.scene.StartScrollView(*list, treItem_, {}, 0);
    // The empty list was started without a cell callback. Clearing the flag sends the next
    // non-empty fill through StartScrollView, which supplies one, instead of through a mere
    // refresh.
    listStarted_ = false;
    SetShown(guide_, true);
    return;
  }
  SetShown(guide_, false);
  // A list already filled on this showing keeps its cells and refills the ones in view.
  if (listStarted_) {
    host.scene.FreshScrollView(*list, static_cast<int>(RowCount()));
    return;
  }
  host.scene.StartScrollView(
      *list, treItem_, [this](host::Node& cell, int index) { SetTreItem(cell, index); },
      static_cast<int>(RowCount()));
  listStarted_ = true;
}

// Fills one cell for a row. Cells are reused while scrolling, so texts are written even when
// blank, the arrow is turned back and the taps are bound again; anything skipped here could show
// the previous row's state.
void TreStorePanel::SetTreItem(host::Node& cell, int index) {
  // Scrolling closes the menu.
  if (menu_.isFloating()) ShowFloatTips(false);
  // A negative index is refused before the cast, which would make it a huge unsigned number.
  const auto found = index < 0 ? std::nullopt : RowAt(static_cast<std::size_t>(index));
  if (!found) return;
  const TreRow& row = *found;
  SomeAidTools tools{client};
  const std::string slotName = row.IsExp() ? "[經驗] " : "[" + std::string(EquipPosName(row.equipPos)) + "]";
  SetCellText(cell, "Name", slotName + tools.PaintItemName(row.id, row.grade));
  SetCellSprite(cell, "Icon", client.Get<Resource>().GetSprite(row.id));
  SetCellSprite(cell, "Icon/Frame",
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(row.id).frame));
  SetCellText(cell, "Icon/Level", Num(row.level) + "級");
  SetCellText(cell, "Grade", row.grade > 0 ? "精煉" + Num(row.grade) + "階" : "");
  std::string wearer;
  // A hero missing from the table leaves the name blank, but the line still says that the treasure
  // is worn.
  if (row.Worn()) {
    const auto hero = client.Get<Parser>().Heroes().Find(row.heroId);
    wearer = (hero ? hero->String("name").value_or("") : "") + "裝備中";
  }
  SetCellText(cell, "Wearer", wearer);
  SetCellText(cell, "Line1", "");
  SetCellText(cell, "Line2", "");
  if (host::Node* arrow = cell.Find("Arrow")) arrow->localEulerAngles = {};
  if (!behaviour_) return;
  host::Node* icon = cell.Find("Icon");
  if (row.IsExp()) {
    if (icon)
      behaviour_->BindTap(*icon, [this, id = row.id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  } else {
    const auto equipment = client.Get<Parser>().Equipment().Find(row.id);
    if (!equipment) {
      error(host.log, "寶物對應配置表讀取失敗：" + Num(row.id));
      // Without a config row the cell gets empty handlers, so that a tap does not act for the row
      // the cell showed before.
      if (icon) behaviour_->BindTap(*icon, [](host::Node&) {});
      behaviour_->BindTap(cell, [](host::Node&) {});
      return;
    }
    const std::vector<int64_t> base = equipment->Get("base").Ints().value_or(std::vector<int64_t>{});
    const std::vector<int64_t> str = equipment->Get("str").Ints().value_or(std::vector<int64_t>{});
    // Both lists hold attribute id and value in turn, and at most two pairs are shown. With base
    // {1, 100}, str {1, 20} and level 3 the value is 100 + 20 * 2 = 140; level 1 shows the plain
    // base. An id without a value after it is ignored.
    for (std::size_t i = 0; i < 2 && 2 * i + 1 < base.size(); ++i) {
      const int64_t value = base[2 * i + 1] + At(str, 2 * i + 1) * (row.level - 1);
      SetCellText(cell, i == 0 ? "Line1" : "Line2",
                  AttrText::List(base[2 * i], static_cast<double>(value)).Text());
    }
    // The details get a copy made from the row, because `found` and everything referring to it end
    // with this method while the handler stays on the icon.
    EquipBean piece;
    piece.id = row.id, piece.eid = row.eid, piece.level = row.level, piece.grade = row.grade;
    piece.gradeexp = row.gradeexp;
    if (icon)
      behaviour_->BindTap(
          *icon, [this, piece, worn = row.Worn(), pos = row.heroPos, slot = row.equipPos](host::Node&) {
            ShowBarAndList(false);
            if (worn)
              AuxExPanelShowEquipDetails(client, piece, false, pos, slot);
            else
              AuxExPanelShowEquipDetails(client, piece, false);
          });
  }
  // The tap keeps the index, not the row, so the menu works on whatever row stands there at the
  // tap. The height passed on is the cell's centre relative to the centre of the list page.
  behaviour_->BindTap(cell, [this, index](host::Node& tapped) {
    const host::Vec2 at = host::CanvasCentre(tapped);
    const host::Vec2 page = listPage_ ? host::CanvasCentre(*listPage_.get()) : host::Vec2{};
    ShowFloatTips(true, index, at.y - page.y);
  });
}

// The entries must stay in the order given to `menu_` in the constructor: strengthen, refine,
// raid. Both level limits are inclusive. Below the equipment limit the two growth entries carry
// the needed level as their tip.
std::array<FloatMenu::Entry, 3> TreStorePanel::MenuEntries(const TreRow& row, int64_t lordLevel) {
  std::array<FloatMenu::Entry, 3> out;
  const bool raid = lordLevel >= LevelLimit::Treasureraid;
  if (lordLevel < LevelLimit::Equip) {
    const std::string tip = "戰隊等級達到" + Num(LevelLimit::Equip) + "開啟";
    out[0] = {true, tip, false};
    out[1] = {true, tip, false};
  } else {
    // The caps stop neither entry: the page shows the cap itself.
    out[0] = {true, row.level >= GameConst::maxTreStrong ? "強化等級已達上限" : "", true};
    out[1] = {true, row.grade >= GameConst::maxTreGrade ? "精練等級已達上限" : "", true};
  }
  out[2] = {raid, "", raid};
  return out;
}

// Hiding also forgets the row, so OpenEntry cannot act on an old index. A show for an index
// without a row returns early and leaves the menu as it was.
void TreStorePanel::ShowFloatTips(bool show, std::optional<int> index, double y) {
  if (!show) {
    menu_.Hide();
    menuRow_.reset();
    return;
  }
  const auto found = !index || *index < 0 ? std::nullopt : RowAt(static_cast<std::size_t>(*index));
  if (!found) return;
  const TreRow& row = *found;
  // Only a missing eid is refused. Exp rows have a negative one and get the menu as well;
  // OpenEntry turns them down with a toast.
  if (!row.eid) {
    error(host.log, "查看的裝備不存在 eid 為 nil ");
    return;
  }
  // The arrow stays an empty reference if the list, its scroll view, the cell or the child is
  // missing, and the menu is shown all the same.
  host::NodeRef arrow;
  if (host::Node* list = list_.get())
    if (auto* sv = list->Get<host::ScrollView>())
      if (host::Node* cell = sv->CellFor(*index))
        if (host::Node* a = cell->Find("Arrow")) arrow = host::NodeRef(*a);
  menuRow_ = *index;
  menu_.Show(MenuEntries(row, client.Get<GameUser>().GetLordLevel()), y, arrow);
}

void TreStorePanel::OpenEntry(std::string_view entry) {
  // The raid entry needs no treasure, so it is handled before the row is looked up.
  if (entry == kRaid) return TreasureraidPanelCreate(client);
  const auto found = !menuRow_ || *menuRow_ < 0 ? std::nullopt : RowAt(static_cast<std::size_t>(*menuRow_));
  if (!found) return;
  const TreRow& row = *found;
  if (!row.eid) return;
  if (row.IsExp()) return Toast(entry == kStrong ? "寶物經驗不可強化" : "寶物經驗不可精煉");
  // A worn treasure is addressed by battle position, slot and eid, a bag treasure by its eid
  // alone.
  const gear::PieceAddress target = row.Worn() ? gear::PieceAddress::Worn(row.heroPos, row.equipPos, *row.eid)
                                               : gear::PieceAddress::InBag(*row.eid);
  ShowGrow(target, entry);
}

void TreStorePanel::ShowGrow(const gear::PieceAddress& target, std::string_view tab) {
  // Only the tab is compared, not the treasure. This ends taps on the tab already open; a choice
  // from the list arrives after ShowList has reset the tabs.
  if (curTab() && *curTab() == tab) return;
  // The bonus popup stays open across the tabs and the list; it closes for another treasure.
  const int64_t before = page_.target() ? page_.target()->eid : lastEid_;
  ReSetTab();
  // The previous eid had to be read before this call hands the page its new target.
  const std::optional<bool> found = page_.ShowGrow(target);
  if (target.eid != before) HideGradePop();
  lastEid_ = target.eid;
  page_.ShowCase();
  if (!tabs_) return;
  // An unknown tab name is logged and leaves the page open with no tab selected.
  if (!tabs_->Has(tab)) {
    error(host.log, "tab未找到 tab:" + std::string(tab));
    return;
  }
  tabs_->Select(tab);
  // Select runs the tab's flush, so the greying follows it and has the last word on the buttons.
  // The test asks whether a result is present, not for its value: a result of `false` still counts
  // as found.
  if (!found) GreyForNoTarget();
}

void TreStorePanel::GreyForNoTarget() {
  SomeAidTools tools{client};
  for (const auto& b : {autoBtn_, strongBtn_, refineBtn_}) tools.GrayAndCancelClick(b.get(), true, false);
}

void TreStorePanel::RedrawTab() {
  // The after-effect fills the section itself once it has played.
  if (guard_.Holding() || !curTab()) return;
  // Only two tabs are ever added, so any current tab other than strengthening is refining.
  if (*curTab() == kStrong)
    FlushStrongPage();
  else
    FlushGradePage();
}

void TreStorePanel::PlayFx(const host::NodeRef& fx) {
  host::Node* node = fx.get();
  if (!node) return;
  // Switching off first restarts an effect that is still active, for which SetActive(true) alone
  // would change nothing. A node without a particle player is just shown again.
  node->SetActive(false);
  node->SetActive(true);
  if (auto* particle = node->Get<host::ParticlePlayer>()) particle->Play();
}

}  // namespace client
