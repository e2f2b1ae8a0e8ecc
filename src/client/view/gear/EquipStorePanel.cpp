// The equipment bag.
#include "client/view/gear/EquipStorePanel.h"

#include <algorithm>
#include <array>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/GearPieces.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "client/view/gear/GearList.h"
#include "client/view/home/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// These names also serve as node paths: Awake builds the dot's path as "ListPage/" + kChipsTab +
// "/Red", so a changed string must match a renamed node in the prefab.
constexpr std::string_view kEquipsTab = "裝備";
constexpr std::string_view kChipsTab = "裝備碎片";
constexpr int64_t kGem = 10, kGold = 11;
// Slots run from 1 to 4. A bag piece whose configured position falls outside that range gets no
// row.
constexpr int64_t kWornSlots = 4;

// The four bands the dot scans, each up to its first id without an Items row, with the count it needs.
const std::vector<ChipBand> kBands{
    {14011, 14991, 60},
    {13011, 13991, 40},
    {12011, 12991, 32},
    {11011, 11991, 20},
};

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Reads a config list that may be short or absent: an index past the end gives 0, so a row without
// growth numbers adds nothing instead of reading out of range.
int64_t At(const std::vector<int64_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }
// The band of chips the dot counts (a whole item, id % 10 == 0, is not a chip).
bool IsEquipChip(int64_t id) { return id > 10000 && id < 20000 && id % 10 != 0; }
}  // namespace

// The members talk back through callbacks: the menu through OpenEntry, the fragment bag through
// OnCombined, the growth page through ShowListForGrowth. chips_ takes chipsPage_ by reference and
// the red point's check reads dot_, so the header must keep declaring chipsPage_ before chips_ and
// dot_ before redPoint_, as members are built in declaration order.
EquipStorePanel::EquipStorePanel(Client& c)
    : Screen(c, "EquipStore"),
      dot_(kBands),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(c)),
      capacity_(c, CapacityButton::Kind::Equip,
                [&c](std::string_view text) { AuxExPanelShowExtensionPage(c, text); }),
      chipsPage_([this] { DrawChips(); }),
      chips_(
          c, FragmentKindId::EquipFragment, chipsPage_,
          [this](const protocol::CompositionReply& r, const FragmentBag::Combined& sent) {
            OnCombined(r, sent);
          },
          [&c](const std::shared_ptr<View>& award) { AuxExPanelOnOpenFloatAwards(c, {award}); }),
      menu_([this](std::string_view entry) { OpenEntry(entry); }),
      growth_(c, whileEnabled(),
              {.showList = [this](bool shown) { ShowListForGrowth(shown); },
               .close = [this] { ClosePanel(); },
               .openPanel = [this] { CreatePanel(); }}),
      redPoint_(c.host, "EquipStore", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  // From the module's load on, whether or not the screen was ever opened, and past its destruction.
  host.hub.Listen<ChangeItem>(life, [this](const ChangeItem& e) { JudgeEquipChipsRedPoint(e.id); });
  // Item changes outside the fragment band are filtered out first: 12011 passes, while 12010 is a
  // whole item and does not. The callback touches the dot's node just while the fragment tab is
  // showing; OnEnable sets it anew at the next opening.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return IsEquipChip(e.id); }).Then([this](bool on) {
    if (isOpen() && tabs_ && tabs_->IsCurrent(kChipsTab)) SetShown(chipsDot_, on);
  });
}

void EquipStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept beyond this call because cells get their tap handlers later, whenever a list fills a row.
  behaviour_ = &b.behaviour();
  top_ = b.Require("Top");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  listPage_ = b.Require("ListPage");
  list_ = b.Require("ListPage/List");
  b.Require<host::ScrollView>("ListPage/List");
  sellBtn_ = b.Tap("ListPage/SellBtn", [this](host::Node&) { ShowSellPage(); });
  capacity_.Bind(b, "ListPage/CapacityBtn", "ListPage/CapacityBtn/Text");
  guide_ = b.Require("ListPage/Guide");
  guideText_ = b.Require<host::Text>("ListPage/Guide/Text");
  b.Tap("ListPage/Guide/SceneBtn", [this](host::Node&) { ScenePanelCreate(client); });
  b.Tap("ListPage/Guide/FireraidBtn", [this](host::Node&) { FireraidPanelCreate(client); });
  TapBack(b, "ListPage/BackBtn", [this](host::Node&) { ClosePanel(); });
  menu_.Bind(b, "ListPage/FloatMenu");
  chipsDot_ = b.Require("ListPage/" + std::string(kChipsTab) + "/Red");
  growth_.Attach(root, b);

  // Built here and not in the constructor, so InitList, DrawChips and OnDisable test tabs_ first:
  // they can be reached before the screen has been awakened.
  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  tabs_->AddButtons(b, "ListPage/",
                    {{kEquipsTab,
                      [this] {
                        // The sell button belongs to fragments and the capacity button to
                        // equipment, so each tab sets both; setting just one would leave the other
                        // tab's button on screen.
                        SetShown(sellBtn_, false);
                        SetShown(capacity_.Button(), true);
                        FlushEquipList();
                      }},
                     {kChipsTab,
                      [this] {
                        SetShown(sellBtn_, true);
                        SetShown(capacity_.Button(), false);
                        FlushEquipChipsList(false);
                      }}},
                    [this](const std::string& tab) { InitList(tab); });
  // Both tabs fill their lists from this one prefab, which holds an "Equip" and a "Chip" part. It
  // is loaded before its bundle is unloaded and kept in equipItem_ for later refills.
  equipItem_ = host.resources.LoadAssetFromBundle("equipstore", "EquipItem");
  host.resources.UnloadAssetBundle("equipstore");
  InitRedPoint();
}

void EquipStorePanel::OnEnable() {
  FlushTop();
  SetShown(chipsDot_, FlushRedPoint());
  // Asked for a piece, the growth page shows it; else the list.
  if (!growth_.page().HasPending()) ShowList();
  growth_.OnEnable();
  // Promotions of worn and of bag pieces share one effect. These listeners are tied to
  // whileEnabled(), so they are registered again at each showing, unlike the item listener of the
  // constructor, which is tied to life.
  host.hub.Listen<PromoteBattleEquip>(whileEnabled(), [this](const PromoteBattleEquip&) { PlayPromoteFx(); });
  host.hub.Listen<PromotePackEquip>(whileEnabled(), [this](const PromotePackEquip&) { PlayPromoteFx(); });
  host.hub.Listen<VipLevelUp>(whileEnabled(), [this](const VipLevelUp&) { FlushEquipLimit(); });
  host.hub.Listen<client::HideEquipDetailsEvent>(
      whileEnabled(), [this](const client::HideEquipDetailsEvent&) { HideEquipDetailsEvent(); });
  // Gold and gems redraw through the currency bar, the growth tab through the growth page's own
  // "Change_Item" listener.
}

// With the tabs reset, no tab is current, so the next InitList selects one and fills it. menuRow_
// goes too, since it is an index into equips_, which is collected anew then.
void EquipStorePanel::OnDisable() {
  growth_.OnDisable();
  if (tabs_) tabs_->Reset();
  menu_.Hide();
  menuRow_.reset();
}

void EquipStorePanel::FlushTop() { bar_.OnEnable(whileEnabled()); }

void EquipStorePanel::ShowBarAndList(bool shown) {
  SetShown(top_, shown);
  SetShown(listPage_, shown);
}

// Without a tab argument InitList lands on the equipment tab, so coming back from the growth page
// shows equipment even if fragments were open before.
void EquipStorePanel::ShowList() {
  growth_.HidePage();
  ShowBarAndList(true);
  InitList();
}

// Unlike ShowBarAndList(false), hiding the list for the growth page leaves the currency bar
// visible. The menu is closed first because its row belongs to the list being hidden.
void EquipStorePanel::ShowListForGrowth(bool shown) {
  if (shown) return ShowList();
  menu_.Hide();
  menuRow_.reset();
  // The list's tab is none while the growth page shows.
  if (tabs_) tabs_->Reset();
  SetShown(listPage_, false);
  SetShown(top_, true);
}

void EquipStorePanel::InitList(std::optional<std::string_view> tab) {
  if (!tabs_) return;
  menu_.Hide();
  menuRow_.reset();
  // No tab: the equipment tab, filled again even when it is already current.
  if (!tab && tabs_->IsCurrent(kEquipsTab)) return tabs_->Refresh();
  // A named tab goes through Select, and so does a missing one while fragments are current:
  // InitList() then switches to equipment.
  tabs_->Select(tab.value_or(kEquipsTab));
}

// The client:: prefix is needed: inside the class the bare name would find this method, not the
// free function. The result depends on quality, so fill in CollectEquips sets row.quality before
// asking for the weight.
int64_t EquipStorePanel::GetEquipWeight(const EquipRow& row) const {
  return client::GetEquipWeight(row.quality, row.level, row.grade, row.wake);
}

// Rebuilds equips_ from the user's data, worn pieces first and then the bag. Rows are copies,
// wearer included, so they show the state at collection time, and indexes held from before the
// rebuild may point to another piece.
void EquipStorePanel::CollectEquips() {
  gear::PieceKinds kinds(client.Get<Parser>());
  const auto fill = [&](const EquipBean& e) {
    EquipRow row;
    row.id = e.id, row.eid = e.eid, row.level = e.level, row.grade = e.grade;
    row.gradeexp = e.gradeexp, row.wake = e.wake;
    row.quality = kinds.Of(e.id).quality;
    row.weight = GetEquipWeight(row);
    return row;
  };
  equips_ = gear::WornThenPacked<EquipRow>(
      client.Get<GameUser>(), 1, kWornSlots,
      [&](const EquipBean& e, const HeroBean& hero, std::size_t place, int64_t slot) {
        EquipRow row = fill(e);
        row.equipPos = slot;
        row.hero = hero;
        // Place counts from 0 and the battle position from 1: place 0 becomes heroPos 1.
        row.heroPos = static_cast<int64_t>(place) + 1;
        return row;
      },
      [&](const EquipBean& e) -> std::optional<EquipRow> {
        const int64_t position = kinds.Of(e.id).position;
        if (position < 1 || position > kWornSlots) return std::nullopt;  // treasures and unknown pieces
        EquipRow row = fill(e);
        row.equipPos = position;
        return row;
      });
}

void EquipStorePanel::ShowGuide(bool shown, std::string_view text) {
  SetShown(guide_, shown);
  if (shown) SetText(guideText_, text);
}

void EquipStorePanel::FlushEquipList() {
  CollectEquips();
  // Comes after CollectEquips because the capacity line counts equips_, and before the list check
  // so that the line is updated even when the list node is gone.
  FlushEquipLimit();
  host::Node* list = list_.get();
  if (!list) return;
  if (equips_.empty()) {
    // Every cell goes: the list restarts empty.
    host.scene.StartScrollView(*list, equipItem_, {}, 0);
    ShowGuide(true, "當前您沒有任何裝備，可以前往下面玩法獲取哦！");
    return;
  }
  ShowGuide(false, "");
  host.scene.StartScrollView(
      *list, equipItem_, [this](host::Node& cell, int index) { SetEquipItem(cell, index); },
      static_cast<int>(equips_.size()));
}

// Turns a row back into a full piece for the details page. A row has no wexp or fee: for a worn
// piece they come from the wearer's copy, where equipPos 1 is equips[0]; a bag piece is replaced
// whole by the user's current record. If that record is not found, the row's values stand and
// those two keep their defaults.
EquipBean EquipStorePanel::PieceOf(const EquipRow& row) const {
  EquipBean e;
  e.id = row.id, e.eid = row.eid, e.level = row.level, e.grade = row.grade;
  e.gradeexp = row.gradeexp, e.wake = row.wake;
  if (row.Worn()) {
    const EquipBean& live = row.hero->equips[static_cast<std::size_t>(row.equipPos - 1)];
    e.wexp = live.wexp, e.fee = live.fee;
  } else if (row.eid) {
    if (const EquipBean* live = client.Get<GameUser>().GetPackEquip(*row.eid)) e = *live;
  }
  return e;
}

void EquipStorePanel::SetEquipItem(host::Node& cell, int index) {
  // The menu closes whenever the list fills a row, scrolling too.
  if (menu_.isFloating()) ShowFloatTips(false);
  if (index < 0 || static_cast<std::size_t>(index) >= equips_.size()) return;
  const EquipRow& row = equips_[static_cast<std::size_t>(index)];
  SomeAidTools tools{client};
  ShowCellPart(cell, "Equip", true);
  ShowCellPart(cell, "Chip", false);
  SetCellSprite(cell, "Equip/Icon", client.Get<Resource>().GetSprite(row.id));
  SetCellSprite(cell, "Equip/Icon/Frame",
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(row.id).frame));
  SetCellText(cell, "Equip/Icon/Level", Num(row.level) + "級");
  const auto equipment = client.Get<Parser>().Equipment().Find(row.id);
  if (!equipment) {
    error(host.log, "裝備對應配置表讀取失敗：" + Num(row.id));
    return;
  }
  const std::vector<int64_t> base = equipment->Get("base").Ints().value_or(std::vector<int64_t>{});
  const std::vector<int64_t> str = equipment->Get("str").Ints().value_or(std::vector<int64_t>{});
  const std::vector<int64_t> refine = equipment->Get("refine").Ints().value_or(std::vector<int64_t>{});
  // The first list entry is the attribute, the second its amount, and growth starts at level 2.
  // With base {1, 100}, str {1, 10} and level 5 the line shows 100 + 10 * 4 = 140; refine {1, 20}
  // at grade 2 adds 40, giving 180.
  int64_t first = At(base, 1) + At(str, 1) * (row.level - 1);
  // The refine gain joins the first line only when it grows the same attribute.
  if (refine.size() >= 2 && !base.empty() && refine[0] == base[0]) first += refine[1] * row.grade;
  SetCellText(cell, "Equip/Line1", AttrText::List(At(base, 0), static_cast<double>(first)).Text());
  const bool refined = row.grade > 0;
  SetCellText(cell, "Equip/Grade", refined ? "精煉" + Num(row.grade) + "階" : "");
  // The second line needs a second attribute and amount in refine, so four numbers, and at least
  // grade 1. With refine[3] = 5 and grade 3 it shows 15.
  ShowCellPart(cell, "Equip/Line2", refined && refine.size() >= 4);
  if (refined && refine.size() >= 4)
    SetCellText(cell, "Equip/Line2",
                AttrText::List(refine[2], static_cast<double>(refine[3] * row.grade)).Text());
  SetCellText(cell, "Equip/Wake", row.wake > 0 ? "覺醒" + Num(row.wake) + "星" : "");
  SetCellText(cell, "Equip/Name",
              "[" + std::string(EquipPosName(row.equipPos)) + "] " + tools.PaintItemName(row.id, row.grade));
  std::string wearer;
  if (row.Worn()) {
    const auto hero = client.Get<Parser>().Heroes().Find(row.hero->id);
    wearer = (hero ? hero->String("name").value_or("") : "") + "裝備中";
  }
  SetCellText(cell, "Equip/Wearer", wearer);
  host::Node* arrow = cell.Find("Equip/Arrow");
  if (arrow) arrow->localEulerAngles = {};
  if (behaviour_) {
    // The tap handler holds copies, not the row: equips_ may be rebuilt before the tap, which
    // would leave a reference into it dangling.
    const EquipBean piece = PieceOf(row);
    const bool worn = row.Worn();
    const int64_t heroPos = row.heroPos, slot = row.equipPos;
    if (host::Node* icon = cell.Find("Equip/Icon"))
      behaviour_->BindTap(*icon, [this, piece, worn, heroPos, slot](host::Node&) {
        ShowBarAndList(false);
        if (worn)
          AuxExPanelShowEquipDetails(client, piece, false, heroPos, slot);
        else
          AuxExPanelShowEquipDetails(client, piece, false);
      });
    // This handler keeps the index and ShowFloatTips looks the row up at tap time, checking the
    // range again. The menu's height is measured from the page's centre: a cell centred at 500 on
    // a page centred at 360 gives 140.
    behaviour_->BindTap(cell, [this, index](host::Node& tapped) {
      const host::Vec2 at = host::CanvasCentre(tapped);
      const host::Vec2 page = listPage_ ? host::CanvasCentre(*listPage_.get()) : host::Vec2{};
      ShowFloatTips(true, index, at.y - page.y);
    });
  }
  SomeAidTools{client}.GrayAndCancelClick(&cell, false, true);
}

// Hiding ignores the other arguments. Showing needs a valid index and a piece with an eid, because
// OpenEntry later addresses the piece by it; otherwise the menu stays as it was.
void EquipStorePanel::ShowFloatTips(bool show, std::optional<int> index, double y) {
  if (!show) {
    menu_.Hide();
    menuRow_.reset();
    return;
  }
  if (!index || *index < 0 || static_cast<std::size_t>(*index) >= equips_.size()) return;
  const EquipRow& row = equips_[static_cast<std::size_t>(*index)];
  if (!row.eid) {
    error(host.log, "查看的裝備不存在 eid 為 nil ");
    return;
  }
  // Stays empty when the list, its scroll view, the row's cell or the arrow node cannot be found;
  // the menu is shown all the same.
  host::NodeRef arrow;
  if (host::Node* list = list_.get())
    if (auto* sv = list->Get<host::ScrollView>())
      if (host::Node* cell = sv->CellFor(*index))
        if (host::Node* a = cell->Find("Equip/Arrow")) arrow = host::NodeRef(*a);
  const FloatMenu::Piece facts{row.level, row.grade, row.wake, row.quality, row.Worn()};
  menuRow_ = *index;
  menu_.Show(FloatMenu::Entries(facts, client.Get<GameUser>().GetLordLevel()), y, arrow);
}

// Runs when a menu entry is chosen and finds the piece through menuRow_, which ShowFloatTips set.
// A worn piece is addressed by battle position, slot and eid, a bag piece by eid alone.
void EquipStorePanel::OpenEntry(std::string_view entry) {
  if (!menuRow_ || static_cast<std::size_t>(*menuRow_) >= equips_.size()) return;
  const EquipRow& row = equips_[static_cast<std::size_t>(*menuRow_)];
  if (!row.eid) return;
  ShowGrow(row.Worn() ? gear::PieceAddress::Worn(row.heroPos, row.equipPos, *row.eid)
                      : gear::PieceAddress::InBag(*row.eid),
           entry);
}

// The count is that of the last collection, while the limit is read fresh, which is enough after a
// VIP level up: the limit may move but the pieces do not.
void EquipStorePanel::FlushEquipLimit() {
  capacity_.Flush(static_cast<int64_t>(equips_.size()), client.Get<GameUser>().GetEquipLimit());
}

// False is the full fill when the tab is selected; true is the redraw after item changes, for
// which changedChips_ tells which rows to update.
void EquipStorePanel::FlushEquipChipsList(bool refresh) {
  chips_.Show({list_, &equipItem_, [this](host::Node& cell, int index) { SetEquipChipItem(cell, index); },
               guide_, guideText_, "當前您沒有任何裝備碎片，可以前往下面玩法獲取哦！"},
              refresh, &changedChips_);
}

void EquipStorePanel::SetEquipChipItem(host::Node& cell, int index) {
  const auto& rows = chips_.Rows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  const SellInfo& row = rows[static_cast<std::size_t>(index)];
  ItemView& view = *row.view;
  // The mirror of SetEquipItem: cells share one prefab, so the equipment part has to be hidden
  // explicitly.
  ShowCellPart(cell, "Equip", false);
  ShowCellPart(cell, "Chip", true);
  SetCellSprite(cell, "Chip/Icon", view.GetPic());
  SetCellSprite(cell, "Chip/Icon/Frame", view.GetFrame());
  ShowCellPart(cell, "Chip/Icon/Mask", view.IsChip());
  SetCellText(cell, "Chip/Name", view.GetName());
  const bool ready = FragmentBag::Ready(row);
  SetCellText(cell, "Chip/Count", FragmentBag::CountLine(row));
  // Exactly one of the two buttons shows: combine when the stack is ready, otherwise the way to
  // get more. A tap on the icon opens the latter page in both cases.
  ShowCellPart(cell, "Chip/CombineBtn", ready);
  ShowCellPart(cell, "Chip/GetBtn", !ready);
  SomeAidTools{client}.GrayAndCancelClick(&cell, false, false);
  if (!behaviour_) return;
  const int64_t id = view.id, limit = row.limit;
  if (host::Node* combine = cell.Find("Chip/CombineBtn"))
    behaviour_->BindTap(*combine, [this, id, limit](host::Node&) { RequestCombineChips(id, limit); });
  for (std::string_view path : {"Chip/GetBtn", "Chip/Icon"})
    if (host::Node* get = cell.Find(path))
      behaviour_->BindTap(*get, [this, id](host::Node&) { AuxExPanelOnOpenHeroGet(client, id); });
}

// An id of 0 is logged and dropped here, before the fragment bag is asked to combine.
void EquipStorePanel::RequestCombineChips(int64_t chipId, int64_t limit) {
  if (chipId == 0) {
    error(host.log, "碎片合成 id is nil ");
    return;
  }
  chips_.Combine(chipId, limit);
}

// A fragment's id is its piece's id plus 1: after sending 12011 the reply must name 12010. Both id
// and hid must be present before a piece is added, and the info page is then opened with the
// fragment's id again, 12010 + 1.
void EquipStorePanel::OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent) {
  // The fragments are gone; the piece comes only when the reply names this fragment's piece.
  if (!reply.id || *reply.id != sent.id - 1) {
    error(host.log, "RequestComposition: 'item.id' is " +
                        (reply.id ? Num(*reply.id) : std::string("absent")) + ", not the piece " +
                        Num(sent.id - 1) + ": no piece added");
    return;
  }
  if (!reply.hid) {
    error(host.log, "RequestComposition: 'item.hid' is absent: no piece added");
    return;
  }
  client.Get<GameUser>().AddNewEquip(*reply.hid, *reply.id);
  AuxExPanelOnOpenEquipFragInfo(client, *reply.id + 1, 1);
}

// Hides the bar and the list under the sell page; ShowOwnList brings them back through
// HideEquipDetailsEvent.
void EquipStorePanel::ShowSellPage() {
  ShowBarAndList(false);
  AuxExPanelShowSellPage(client, chips_.Kind().tag, chips_.SellList());
}

void EquipStorePanel::RequestSell(const SellSelection& selection) { chips_.Sell(selection); }

// Makes the existing list visible again without refilling it, so the current tab stays as it was.
void EquipStorePanel::HideEquipDetailsEvent() { ShowBarAndList(true); }

// Works from config and the user's items alone, touching no node, so the red point can ask for it
// before the screen has been opened.
bool EquipStorePanel::FlushRedPoint() const {
  return dot_.Lit(client.Get<Parser>().Items(), client.Get<GameUser>().GetPackItems());
}

// Also called by InitRedPoint with a fixed fragment id. The id is recorded before Changed(),
// because that call may lead to DrawChips, which reads the recorded ids.
void EquipStorePanel::JudgeEquipChipsRedPoint(int64_t itemId) {
  if (!IsEquipChip(itemId)) return;
  changedChips_.push_back(itemId);
  // During a combine or a sale the list is drawn once, after the whole change.
  chipsPage_.Changed();
}

void EquipStorePanel::DrawChips() {
  if (!isOpen() || !tabs_ || !tabs_->IsCurrent(kChipsTab)) {
    changedChips_.clear();  // the tab's next showing collects them all
    return;
  }
  FlushEquipChipsList(true);
  // Uses the red point's last judged value instead of scanning the bands again; before a first
  // judgement the dot is off.
  SetShown(chipsDot_, redPoint_.Last().value_or(false));
}

// Promotions within kFxThrottle of the last played effect are dropped, not queued: of events at 0,
// 0.4 and 1.2 seconds, the first and third play. The delayed reset is owned by life and not by the
// enabled span, so hiding the screen does not leave isFxPlay_ stuck at true.
void EquipStorePanel::PlayPromoteFx() {
  if (isFxPlay_) return;
  isFxPlay_ = true;
  growth_.PlayShowcaseFx();
  host.tween.DelayedCall(kFxThrottle, [this] { isFxPlay_ = false; }, {.owner = &life});
}

}  // namespace client
