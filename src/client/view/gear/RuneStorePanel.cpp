// The rune bag.
#include "client/view/gear/RuneStorePanel.h"

#include <algorithm>
#include <array>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
constexpr std::string_view kRunesTab = "符文";
constexpr std::string_view kChipsTab = "符文碎片";
constexpr int64_t kGem = 10, kGold = 11;

const std::vector<ChipBand> kBands{
    {21011, 21991, 20},
    {22011, 22991, 30},
    {23011, 23991, 40},
    {24011, 24991, 60},
};

// The upper bound is exclusive and odd ids are refused: 21010 passes, while 21011, the first
// fragment id in the bands above, does not.
bool IsRune(int64_t id) { return id >= 21010 && id < 25000 && id % 2 == 0; }

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The band of chips the dot counts (a whole item, id % 10 == 0, is not a chip).
bool IsRuneChip(int64_t id) { return id > 21000 && id < 30000 && id % 10 != 0; }
}  // namespace

// chips_ is handed chipsPage_, so the header must keep declaring chipsPage_ before it: members are
// built in declaration order, whatever order this list has. The callbacks capture this, which ties
// them to the panel's own lifetime. DrawChips is reached through chipsPage_ rather than called at
// each bag change.
RuneStorePanel::RuneStorePanel(Client& c)
    : Screen(c, "RuneStore"),
      dot_(kBands),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(c)),
      chipsPage_([this] { DrawChips(); }),
      chips_(
          c, FragmentKindId::RuneFragment, chipsPage_,
          [this](const protocol::CompositionReply& r, const FragmentBag::Combined& sent) {
            OnCombined(r, sent);
          },
          [&c](const std::shared_ptr<View>& award) { AuxExPanelOnOpenFloatAwards(c, {award}); }),
      redPoint_(c.host, "RuneStore", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  // Both from the module's load on, whether or not the screen was ever built, and past its destruction.
  host.hub.Listen<ChangeItem>(life, [this](const ChangeItem& e) { JudgeRuneChipsRedPoint(e.id); });
  // InitRedPoint feeds 21011 through the same path as a changed item. It passes IsRuneChip (21011
  // % 10 is 1), so the page is marked changed although no item moved.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { InitRedPoint(); });
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return IsRuneChip(e.id); })
      .OnEmpty(kInitRedPoint)
      .Then([this](bool on) {
        // tabs_ stays empty until Awake, and this can fire before that, so it is tested before
        // use. On the rune tab or while closed the dot node is left alone; the tab callbacks work
        // it out afresh at the next selection.
        if (open_ && tabs_ && tabs_->IsCurrent(kChipsTab)) SetShown(chipsDot_, on);
      });
}

void RuneStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  top_ = b.Require("Top");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  sellBtn_ = b.Tap("SellBtn", [this](host::Node&) { ShowSellPage(); });
  guide_ = b.Require("Guide");
  guideText_ = b.Require<host::Text>("Guide/Text");
  b.Tap("Guide/SceneBtn", [this](host::Node&) { ScenePanelCreate(client); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  chipsDot_ = b.Require(std::string(kChipsTab) + "/Red");
  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  tabs_->AddButtons(b, "",
                    {{kRunesTab,
                      [this] {
                        // Only fragments can be sold from here: the sell page is filled from
                        // chips_, so its button is hidden on the rune tab.
                        SetShown(sellBtn_, false);
                        FlushRuneList();
                        SetShown(chipsDot_, FlushRedPoint());
                      }},
                     {kChipsTab,
                      [this] {
                        SetShown(sellBtn_, true);
                        // false marks a showing from scratch; DrawChips passes true for a refill
                        // after bag changes.
                        FlushRuneChipsList(false);
                        SetShown(chipsDot_, FlushRedPoint());
                      }}},
                    [this](const std::string& tab) { FlushTabs(tab); });
  // The prefab is taken before its bundle is released. Both tabs build their cells from this one
  // prefab, which is why each cell setter switches the "Rune" and "Chip" parts.
  runeItem_ = host.resources.LoadAssetFromBundle("runestore", "RuneItem");
  host.resources.UnloadAssetBundle("runestore");
}

void RuneStorePanel::OnEnable() {
  // Set before any tab is selected, since DrawChips discards changes for as long as this is false.
  open_ = true;
  // The sell page hides these two nodes, so a panel closed while selling would otherwise reopen
  // without them.
  ShowBarAndList(true);
  bar_.OnEnable(whileEnabled());
  // Every opening starts on the rune tab.
  if (tabs_) tabs_->Reset();
  FlushTabs(kRunesTab);
}

void RuneStorePanel::OnDisable() {
  open_ = false;
  if (tabs_) tabs_->Reset();
}

void RuneStorePanel::ShowBarAndList(bool shown) {
  SetShown(top_, shown);
  SetShown(list_, shown);
}

// With no tab given, the rune tab is the fallback. Nothing happens before Awake has built the
// strip.
void RuneStorePanel::FlushTabs(std::optional<std::string_view> tab) {
  if (tabs_) tabs_->SelectOr(tab, kRunesTab);
}

// The text is written only when the guide is shown, so callers that hide it can pass an empty one.
void RuneStorePanel::ShowGuide(bool shown, std::string_view text) {
  SetShown(guide_, shown);
  if (shown) SetText(guideText_, text);
}

// Rebuilds runes_ from the bag, whose keys are ids in text form. Keys that are not numbers, ids
// that are not runes and counts of zero or less are skipped. A null bag leaves the list empty, and
// a rune without a config row is still listed, with quality 0 and no picture name.
void RuneStorePanel::CollectRunes() {
  runes_.clear();
  const auto* items = client.Get<GameUser>().GetPackItems();
  if (!items) return;
  const ConfigTable& table = client.Get<Parser>().Items();
  for (const auto& [key, count] : *items) {
    const auto id = host::ParseInt(key);
    if (!id || !IsRune(*id) || count <= 0) continue;
    const auto row = table.Find(*id);
    runes_.push_back(
        {*id, count, row ? row->Int("quality").value_or(0) : 0, row ? row->String("pic").value_or("") : ""});
  }
  // Highest id first: 24010 comes before 21010.
  std::sort(runes_.begin(), runes_.end(), [](const RuneRow& a, const RuneRow& b) { return a.id > b.id; });
}

// The rows are collected before the list node is checked, so runes() is current even when there is
// nothing to draw on.
void RuneStorePanel::FlushRuneList() {
  CollectRunes();
  host::Node* list = list_.get();
  if (!list) return;
  if (runes_.empty()) {
    // Every cell goes: the list restarts empty.
    host.scene.StartScrollView(*list, runeItem_, {}, 0);
    ShowGuide(true, "當前您沒有任何符文，可以前往下面玩法獲取哦！");
    return;
  }
  ShowGuide(false, "");
  host.scene.StartScrollView(
      *list, runeItem_, [this](host::Node& cell, int index) { SetRuneItem(cell, index); },
      static_cast<int>(runes_.size()));
}

void RuneStorePanel::SetRuneItem(host::Node& cell, int index) {
  // The scroll view was given its count earlier, and CollectRunes can shorten runes_ after that,
  // so an index may no longer have a row.
  if (index < 0 || static_cast<std::size_t>(index) >= runes_.size()) return;
  const RuneRow& rune = runes_[static_cast<std::size_t>(index)];
  SomeAidTools tools{client};
  const auto row = client.Get<Parser>().Items().Find(rune.id);
  ShowCellPart(cell, "Rune", true);
  ShowCellPart(cell, "Chip", false);
  SetCellSprite(cell, "Icon", host.resources.LoadSpriteFromBundle("objects", rune.pic));
  // The mask shows only when the config's "pis" is 1; a missing row or value hides it.
  ShowCellPart(cell, "Icon/Mask", row && row->Int("pis").value_or(0) == 1);
  SetCellSprite(cell, "Icon/Frame",
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(rune.id).frame));
  SetCellText(cell, "Rune/Name", tools.PaintItemName(rune.id));
  SetCellText(cell, "Rune/Description", row ? row->String("description").value_or("") : "");
  SetCellText(cell, "Rune/Count", "數量: " + Num(rune.num));
  if (!behaviour_) return;
  // Copied because rune refers into runes_, which the next CollectRunes clears, while the tap
  // handler lives on.
  const int64_t id = rune.id;
  if (host::Node* icon = cell.Find("Icon"))
    behaviour_->BindTap(*icon, [this, id](host::Node&) { AuxExPanelOnOpenHeroGet(client, id); });
}

void RuneStorePanel::FlushRuneChipsList(bool refresh) {
  chips_.Show({list_, &runeItem_, [this](host::Node& cell, int index) { SetRuneChipsItem(cell, index); },
               guide_, guideText_, "當前您沒有任何符文碎片，可以前往下面玩法獲取哦！"},
              refresh, &changedChips_);
}

void RuneStorePanel::SetRuneChipsItem(host::Node& cell, int index) {
  const auto& rows = chips_.Rows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  const SellInfo& row = rows[static_cast<std::size_t>(index)];
  ItemView& view = *row.view;
  ShowCellPart(cell, "Rune", false);
  ShowCellPart(cell, "Chip", true);
  SetCellSprite(cell, "Icon", view.GetPic());
  ShowCellPart(cell, "Icon/Mask", true);
  SetCellSprite(cell, "Icon/Frame", view.GetFrame());
  SetCellText(cell, "Chip/Name", view.GetName());
  // Exactly one of the two buttons is shown: combine when the row is ready, otherwise the one
  // leading to where the fragment is obtained.
  const bool ready = FragmentBag::Ready(row);
  SetCellText(cell, "Chip/Count", FragmentBag::CountLine(row));
  ShowCellPart(cell, "Chip/CombineBtn", ready);
  ShowCellPart(cell, "Chip/GetBtn", !ready);
  if (!behaviour_) return;
  // Taken by value, so a later tap does not depend on the row still being in chips_.
  const int64_t id = view.id, limit = row.limit;
  if (host::Node* combine = cell.Find("Chip/CombineBtn"))
    behaviour_->BindTap(*combine, [this, id, limit](host::Node&) { RequestCombineChips(id, limit); });
  for (std::string_view path : {"Chip/GetBtn", "Icon"})
    if (host::Node* get = cell.Find(path))
      behaviour_->BindTap(*get, [this, id](host::Node&) { AuxExPanelOnOpenHeroGet(client, id); });
}

// A fragment's rune has the id one below it: combining 21011 must answer 21010. An absent or
// different id is logged and adds nothing to the bag.
void RuneStorePanel::OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent) {
  if (!reply.id || *reply.id != sent.id - 1) {
    error(host.log, "RequestComposition: 'item.id' is " +
                        (reply.id ? Num(*reply.id) : std::string("absent")) + ", not the rune " +
                        Num(sent.id - 1) + ": no rune added");
    return;
  }
  // The rune tab shows it the next time it is filled: no "Change_Item" for the rune.
  client.Get<GameUser>().AddNewRune(*reply.id, 1);
  AuxExPanelShowItemDetails(client, *reply.id);
}

void RuneStorePanel::ShowSellPage() {
  // Hidden while selling; HideSellPage, also reached through ShowOwnList, brings both back.
  ShowBarAndList(false);
  AuxExPanelShowSellPage(client, chips_.Kind().tag, chips_.SellList());
}

void RuneStorePanel::HideSellPage() { ShowBarAndList(true); }

// Computed from the bag on each call and touches no node, so it works before the screen is built.
bool RuneStorePanel::FlushRedPoint() const {
  return dot_.Lit(client.Get<Parser>().Items(), client.Get<GameUser>().GetPackItems());
}

// Notes the id and marks the page, leaving the drawing to DrawChips. 21011 is taken; 21020 is
// dropped as a whole item, and 21000 lies outside the range. The same id may be noted more than
// once.
void RuneStorePanel::JudgeRuneChipsRedPoint(int64_t itemId) {
  if (!IsRuneChip(itemId)) return;
  changedChips_.push_back(itemId);
  chipsPage_.Changed();
}

// Without the fragment tab in view there is nothing to refill, and clearing the ids keeps them
// from piling up while the panel is closed.
void RuneStorePanel::DrawChips() {
  if (!open_ || !tabs_ || !tabs_->IsCurrent(kChipsTab)) {
    changedChips_.clear();  // the tab's next showing collects them all
    return;
  }
  FlushRuneChipsList(true);
  // Uses the feeder's last result instead of recounting; before the first result the dot stays
  // hidden.
  SetShown(chipsDot_, redPoint_.Last().value_or(false));
}

}  // namespace client
