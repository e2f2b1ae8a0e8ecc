// The wing bag.
#include "client/view/wings/WingPackPanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// These names are also the keys of the tabs: AddButtons registers them, and Select and IsCurrent
// are called with them, so each use has to go through the constant.
constexpr std::string_view kWingsTab = "神翼";
constexpr std::string_view kChipsTab = "神翼碎片";
constexpr std::string_view kSkillsTab = "神翼技能";
// Item ids of the two currencies in the top bar.
constexpr int64_t kGem = 10, kGold = 11;

// Besides texts, this builds lookup keys: WingHeld finds a pack wing by it and FlushWingDesList a
// description row. A change of format, such as digit grouping, would break those lookups.
std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

// Both chip members call back into this panel: chipsPage_ redraws through DrawChips, and chips_
// hands the reply to a combine to OnCombined.
WingPackPanel::WingPackPanel(Client& c)
    : Screen(c, "WingPack"),
      bar_(c,
           {{kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
            {kGem, "Top/Gem", CurrencyFormat::Plain, "", true},
            // The power as it was at the opening: the bag changes nothing that moves it.
            {.item = CurrencyBar::kPower,
             .path = "Top/Power",
             .format = CurrencyFormat::Plain,
             .redraws = false}},
           TopBarActions(c)),
      chipsPage_([this] { DrawChips(); }),
      chips_(c, FragmentKindId::WingChip, chipsPage_,
             [this](const protocol::CompositionReply& r, const FragmentBag::Combined& sent) {
               OnCombined(r, sent);
             },
             {}) {}

// The quality is the index into the threshold list. Outside the list the answer is 0, which
// GetingChipsWeight reads as "cannot be combined": with thresholds {0, 0, 10}, quality 2 needs 10
// chips and quality 3 gives 0.
int64_t WingPackPanel::ChipsNeeded(int64_t quality) {
  const auto& threshold = FragmentKindOf(FragmentKindId::WingChip).threshold;
  return quality >= 0 && quality < static_cast<int64_t>(threshold.size())
             ? threshold[static_cast<std::size_t>(quality)]
             : 0;
}

void WingPackPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept because cells are filled long after this call, and their taps are bound through it.
  behaviour_ = &b.behaviour();
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  skills_ = b.Require("Skills");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });

  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  tabs_->AddButtons(b, "",
                    {{kWingsTab, [this] { FlushWingList(); }},
                     {kChipsTab, [this] { FlushWingChipsList(); }},
                     {kSkillsTab, [this] { ShowSkillPage(true); }}},
                    [this](const std::string& tab) { InitList(tab); });
  // One cell prefab serves both the wings and the chips list; the cell setters choose which half
  // of it is visible.
  item_ = host.resources.LoadAssetFromBundle("wingpack", "WingPackItem");
  // A chip count that changes while the chips tab is shown redraws it, once per combine.
  host.hub.Listen<ChangeItem>(life, [this](const ChangeItem& e) {
    if (FragmentKindOf(FragmentKindId::WingChip).isFragment(e.id)) chipsPage_.Changed();
  });
}

void WingPackPanel::OnEnable() {
  // Set before the tab is selected, since DrawChips does nothing while it is false.
  visible_ = true;
  bar_.OnEnable(whileEnabled());
  InitList();
}

// The item listener is tied to life and not to the enabled time, so counts may still change while
// the bag is closed; this flag stops the redraw they would cause.
void WingPackPanel::OnDisable() { visible_ = false; }

// Called without a name on opening and with one from the tab bar. Before Awake has made the tabs
// it does nothing.
void WingPackPanel::InitList(std::optional<std::string_view> name) {
  if (!tabs_) return;
  if (!name) {
    // Every opening shows the wings tab with a freshly built list.
    ResetListTab();
    tabs_->Select(kWingsTab);
    return;
  }
  tabs_->Select(*name);
}

void WingPackPanel::ResetListTab() {
  if (tabs_) tabs_->Reset();
}

// The wings and chips tabs share list_, so the two nodes are switched as opposites and one of them
// is always the hidden one.
void WingPackPanel::ShowSkillPage(bool shown) {
  SetShown(skills_, shown);
  SetShown(list_, !shown);
}

int64_t WingPackPanel::GetWingWeight(const WingBean& wing) const {
  // Quality leads, unless the rest adds up to more than 2000. Quality 4 at level 120 with 3 stars
  // and cast 6 weighs 8000 + 120 + 120 + 30 = 8270. The fly level does not count.
  return client.Get<Parser>().ItemQuality(wing.id) * 2000 + wing.level + wing.grade * 40 + wing.cast * 5;
}

int64_t WingPackPanel::GetingChipsWeight(int64_t id, int64_t num) const {
  const int64_t quality = client.Get<Parser>().ItemQuality(id);
  const int64_t needed = ChipsNeeded(quality);
  // The bonus puts chips that can be combined first: quality 3 with 12 of 10 chips weighs 130012,
  // ahead of quality 5 with 4 of 50 at 50004. A needed count of 0 never earns it.
  return quality * 10000 + num + (needed > 0 && num >= needed ? 100000 : 0);
}

void WingPackPanel::FlushWingList() {
  ShowSkillPage(false);
  packWingRows_.clear();
  if (const auto* wings = client.Get<GameUser>().GetPackWings())
    for (const auto& [key, wing] : *wings) {
      // The instance id is the tie-breaker of the sort and part of each row, so a wing without one
      // is left out.
      if (!wing.eid) continue;
      // Rows are copies with the weight worked out once, so the sort looks up no qualities. The
      // cells read these copies, and a later change to a wing shows only after the next flush.
      packWingRows_.push_back({wing.id, *wing.eid, wing.level, wing.grade, wing.grow, wing.cast, wing.rubies,
                               GetWingWeight(wing)});
    }
  // Equal weights by instance id, the same order on every opening.
  std::sort(packWingRows_.begin(), packWingRows_.end(), [](const PackWingRow& a, const PackWingRow& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.eid < b.eid;
  });
  if (host::Node* list = list_.get())
    host.scene.StartScrollView(
        *list, item_, [this](host::Node& cell, int index) { SetWingItem(cell, index); },
        static_cast<int>(packWingRows_.size()));
}

void WingPackPanel::SetWingItem(host::Node& cell, int index) {
  // The index comes from the scroll view, while the rows may have been rebuilt since; one outside
  // them leaves the cell as it is.
  if (index < 0 || static_cast<std::size_t>(index) >= packWingRows_.size()) return;
  const PackWingRow& row = packWingRows_[static_cast<std::size_t>(index)];
  // Both halves are set each time, because the same prefab also draws chips.
  ShowCellPart(cell, "Wing", true);
  ShowCellPart(cell, "Chip", false);
  SomeAidTools tools{client};
  // The call passes cast before grow, the reverse of the order in which FlushWingList fills a row.
  if (auto view = WingView::New(client, row.id, row.eid, row.level, row.grade, row.cast, row.grow)) {
    SetCellSprite(cell, "Wing/Pic", view->GetPic());
    SetCellSprite(cell, "Wing/Pic/Frame", view->GetFrame());
  }
  SetCellText(cell, "Wing/Level", Num(row.level) + "級");
  SetCellText(cell, "Wing/Name", tools.PaintItemName(row.id, row.grade));
  SetCellText(cell, "Wing/Grow", "飛升等級:" + Num(row.grow));
  SetCellText(cell, "Wing/Grade", "星級:" + Num(row.grade));
  SetCellText(cell, "Wing/Cast", "神鑄等級:" + Num(row.cast));
  // Slots holding 0 are empty: rubies of 5, 0 and 7 count as 2.
  const auto gems = std::count_if(row.rubies.begin(), row.rubies.end(), [](int64_t g) { return g != 0; });
  SetCellText(cell, "Wing/Gems", "寶石數量:" + Num(static_cast<int64_t>(gems)));
  if (host::Node* pic = cell.Find("Wing/Pic"); pic && behaviour_) {
    // The id is copied for the tap: row refers into packWingRows_, which the next flush clears.
    const int64_t id = row.id;
    behaviour_->BindTap(*pic, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  }
}

void WingPackPanel::FlushWingChipsList() {
  ShowSkillPage(false);
  // The closing false marks a fresh showing of the tab; DrawChips makes the same call with true to
  // redraw in place.
  chips_.Show({list_, &item_, [this](host::Node& cell, int index) { SetwingChip(cell, index); }, {}, {}, {}},
              false);
}

void WingPackPanel::SetwingChip(host::Node& cell, int index) {
  const auto& rows = chips_.Rows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  const SellInfo& row = rows[static_cast<std::size_t>(index)];
  ItemView& view = *row.view;
  ShowCellPart(cell, "Wing", false);
  ShowCellPart(cell, "Chip", true);
  SetCellSprite(cell, "Chip/Pic", view.GetPic());
  SetCellSprite(cell, "Chip/Pic/Frame", view.GetFrame());
  SetCellText(cell, "Chip/Name", SomeAidTools{client}.PaintItemName(view.id));
  // Plain copies again, so that the taps do not hold on to a row or view that a redraw may
  // replace.
  const int64_t id = view.id, needed = row.limit;
  if (host::Node* pic = cell.Find("Chip/Pic"); pic && behaviour_)
    behaviour_->BindTap(*pic, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  host::Node* combine = cell.Find("Chip/CombineBtn");
  // A quality that makes no wing: its count alone, and nothing to combine.
  if (needed <= 0) {
    SetCellText(cell, "Chip/Count", "數量: " + Num(view.count));
    if (combine) combine->SetActive(false);
    return;
  }
  const bool ready = FragmentBag::Ready(row);
  SetCellText(cell, "Chip/Count", FragmentBag::CountLine(row));
  if (!combine) return;
  // Undoes the hiding above, in case this cell was last drawn for a chip that makes no wing.
  combine->SetActive(true);
  SomeAidTools{client}.GrayAndCancelClick(combine, !ready, ready);
  if (behaviour_)
    behaviour_->BindTap(*combine, [this, id, needed](host::Node&) { RequestCombineChips(id, needed); });
}

// Without a chip id there is nothing to ask for, so the call is logged and dropped; otherwise the
// bag sends the combine.
void WingPackPanel::RequestCombineChips(std::optional<int64_t> chipId, int64_t needed) {
  if (!chipId) {
    error(host.log, "碎片合成 id is nil ");
    return;
  }
  chips_.Combine(*chipId, needed);
}

// A wing is either in the pack, found by its id as text, or worn by a battle hero. The heroes are
// walked because a worn wing has to count as held too. A hero whose wing has no instance id
// matches nothing.
bool WingPackPanel::WingHeld(int64_t eid) const {
  const GameUser& user = client.Get<GameUser>();
  if (const auto* wings = user.GetPackWings(); wings && wings->count(Num(eid))) return true;
  if (const auto* battle = user.GetBattleHeros())
    for (const HeroBean& hero : *battle)
      if (hero.wing.eid == eid) return true;
  return false;
}

void WingPackPanel::OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent) {
  // The server took the chips whatever it sent back; a wing comes only from a reply that names a new one.
  const char* fault = nullptr;
  // The order matters: the later tests dereference both ids, which is sound only once this one has
  // found them present. The first fault found is the one logged.
  if (!reply.id || !reply.hid)
    fault = "has no 'item.id' or 'item.hid'";
  else if (!client.Get<Parser>().Table(TableId::Wings).Find(*reply.id))
    fault = "'item.id' is no wing";
  else if (WingHeld(*reply.hid))
    fault = "'item.hid' is a wing already held";
  if (fault) {
    error(host.log, std::string("the reply RequestComposition ") + fault + ": no wing added for the chips " +
                        Num(sent.id));
    return;
  }
  // Reached only with a known wing id and a new instance id, so no held wing is added a second
  // time. The success toast is tied to this path.
  client.Get<GameUser>().AddNewWing(*reply.id, *reply.hid);
  client.overlay().Toast("合成成功");
}

void WingPackPanel::DrawChips() {
  // The redraw may be asked for while the bag is closed or another tab is open. Drawing then would
  // fill the shared list with chips under the wrong tab.
  if (!visible_ || !tabs_ || !tabs_->IsCurrent(kChipsTab)) return;
  // In place: the list keeps where it was scrolled to.
  chips_.Show({list_, &item_, [this](host::Node& cell, int index) { SetwingChip(cell, index); }, {}, {}, {}},
              true);
}

void WingPackPanel::FlushWingDesList() {
  host::Node* page = skills_.get();
  if (!page) return;
  const Parser& parser = client.Get<Parser>();
  // A build that ships no skill rows at all has no skill page yet: blank cells, no line for each.
  if (parser.Table(TableId::Winddes).Size() == 0) return;
  SomeAidTools tools{client};
  // The page's children are matched to rows by position, counting from 1: child 0 takes row "1",
  // child 1 row "2". Reordering the children therefore changes which skill each one shows.
  for (std::size_t i = 0; i < page->childCount(); ++i) {
    host::Node* cell = page->GetChild(i);
    if (!cell) continue;
    const auto row = parser.GetWingDes(Num(static_cast<int64_t>(i + 1)));
    if (!row) continue;  // its line was written
    const int64_t key = row->Int("key").value_or(0);
    // Without a view only the two pictures are skipped; the name and the description are still
    // written.
    if (auto view = ItemView::New(client, key)) {
      SetCellSprite(*cell, "Pic", view->GetPic());
      SetCellSprite(*cell, "Pic/Frame", view->GetFrame());
    }
    SetCellText(*cell, "Name", tools.PaintItemName(key));
    SetCellText(*cell, "Des", row->String("des").value_or(""));
  }
}

}  // namespace client
