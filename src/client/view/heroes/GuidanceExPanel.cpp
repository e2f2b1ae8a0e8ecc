// The hero handbook.
#include "client/view/heroes/GuidanceExPanel.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "client/Client.h"
#include "client/common/ScanIdBand.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Builds the handbook's lists from the hero table and marks in them what the player owns. Awake
// binds the nodes and collects the lists once, while each OnEnable recounts the owned heroes
// before it draws a tab. Both steps share heroes_, sorted maps by camp and quality, and the same
// map order fills the cells and later turns a tapped cell back into its hero id. Rows run opposite
// to qualities: row 1 shows quality 6 and row 6 shows quality 1.
constexpr std::array<std::string_view, GuidanceExPanel::kCamps> kCampTabs{"熱血", "三國", "武俠", "刀劍"};
constexpr int64_t kMaxGift = 26;
constexpr int kRedRow = 2;  // the row of quality 5, where awakening heroes show awakened

// The ranges scanned, and what a missing row does there.
struct HeroBand {
  int64_t first, last;
  AtGap gap;
};
// The ids of a Stop band have to be unbroken in steps of 10: a missing row 50030 would end the
// first band after 50020. The Skip bands may have holes.
constexpr std::array<HeroBand, 6> kBands{{
    {50010, 50200, AtGap::Stop},
    {50210, 59990, AtGap::Stop},
    {60010, 69990, AtGap::Stop},
    {70010, 79990, AtGap::Stop},
    {80010, 80330, AtGap::Skip},
    {81000, 81500, AtGap::Skip},
}};
// Awakening heroes of this range are listed under the red row as well as their own.
constexpr int64_t kWakeFirst = 70010, kWakeLast = 79990;

std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

void GuidanceExPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept for later, as the portraits of the cells are bound only when the pool makes them.
  behaviour_ = &b.behaviour();
  TapBack(b, "Backdrop", [this](host::Node&) { ClosePanel(); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  for (int row = 0; row < kRows; ++row) {
    const std::string path = "Page/Viewport/Content/Row" + std::to_string(row + 1);
    rowTitles_[static_cast<std::size_t>(row)] = b.Require<host::Text>(path + "/Title");
    rowCells_[static_cast<std::size_t>(row)] = b.Require(path + "/Cells");
  }
  progress_ = b.Require<host::Slider>("Progress");
  progressText_ = b.Require<host::Text>("Progress/Text");
  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  for (int camp = 1; camp <= kCamps; ++camp) {
    const std::string tab(kCampTabs[static_cast<std::size_t>(camp - 1)]);
    host::NodeRef button = b.Require("Tabs/" + tab);
    // A tap selects the tab through FlushTabs, and the callback given to Add then draws the camp.
    TapTab(b, "Tabs/" + tab, [this, tab](host::Node&) { FlushTabs(tab); });
    tabs_->Add({tab, button, {}, [this, camp] { FlushPanel(camp); }});
  }
  // A portrait, bound once when its cell is made, opens the hero its cell shows when it is tapped.
  cells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("guidanceex", "GuidanceItem"),
                    {[this](host::Node& cell) {
                       // The handler holds a NodeRef to the cell instead of a raw pointer and
                       // checks it at the tap, so a cell that is gone opens nothing.
                       host::Node* head = cell.Find("Head");
                       if (!head || !behaviour_) return;
                       behaviour_->BindTap(*head, [this, at = host::NodeRef(cell)](host::Node&) {
                         if (const host::Node* c = at.get()) OpenHeroAt(*c);
                       });
                     },
                     [](host::Node& cell) {
                       // Clears what FillCell left on the cell, the grey look and the name, before
                       // another hero uses it.
                       cell.grey = false;
                       if (host::Node* name = cell.FindChild("Name"))
                         if (auto* t = name->Get<host::Text>()) t->text.clear();
                     }});
  cells_.BindPool(b.Require("Pool"));
  host.resources.UnloadAssetBundle("guidanceex");
  CollectAllHeroes();
}

void GuidanceExPanel::List(int64_t id, int camp, int quality) {
  // This test has to come before Index, which maps 0 to the first slot and does not limit large
  // values: quality 7 would reach past the array.
  if (camp < 1 || camp > kCamps || quality < 1 || quality > kQualities) return;
  // emplace leaves an existing entry alone, and the count rises only for a new one. A waking hero
  // whose own quality is already 5 is passed in twice but counted once.
  auto [it, added] = heroes_[Index(camp)][Index(quality)].emplace(id, false);
  if (added) ++listed_[Index(camp)][Index(quality)];
}

void GuidanceExPanel::CollectAllHeroes() {
  // Lists and counts are emptied together, so collecting again does not add to old numbers.
  heroes_ = {};
  listed_ = {};
  const ConfigTable& table = client.Get<Parser>().Heroes();
  for (const HeroBand& band : kBands) {
    const auto ids = ScanIdBand(
        band.first, band.last, 10, [&](int64_t id) { return table.Find(id).has_value(); }, band.gap);
    for (int64_t id : ids) {
      const auto row = table.Find(id);
      const int camp = static_cast<int>(row->Int("sect").value_or(0));
      // A hero without a camp, or whose "pokedex" is not 1, stays out of the handbook.
      // FlushOwnHeroes uses the same test, and the two must match or owned heroes would be looked
      // for where none were listed.
      if (camp == 0 || row->Int("pokedex").value_or(0) != 1) continue;
      const int quality = static_cast<int>(row->Int("quality").value_or(0));
      List(id, camp, quality);
      // Hero 70010 with quality 4 and "wake" 1 would stand in the lists of quality 4 and 5, and so
      // count twice in the camp's total.
      if (id >= kWakeFirst && id <= kWakeLast && row->Int("wake").value_or(0) == 1) List(id, camp, 5);
    }
  }
}

void GuidanceExPanel::FlushOwnHeroes() {
  owned_ = {};
  // The flags are cleared along with the counts, as a flag left from the last showing would keep
  // its hero from being counted now.
  for (auto& camp : heroes_)
    for (auto& quality : camp)
      for (auto& [id, owned] : quality) owned = false;
  const GameUser& user = client.Get<GameUser>();
  const ConfigTable& table = client.Get<Parser>().Heroes();
  const auto count = [&](const HeroBean& hero) {
    const auto row = table.Find(hero.id);
    if (!row) return;
    const int camp = static_cast<int>(row->Int("sect").value_or(0));
    if (camp == 0 || row->Int("pokedex").value_or(0) != 1) return;
    int quality = static_cast<int>(row->Int("quality").value_or(0));
    // An awakened copy marks only the quality 5 entry; the quality 4 entry stays grey unless the
    // player also has a copy below gift 26.
    if (quality == 4 && row->Int("wake").value_or(0) == 1 && hero.gift >= kMaxGift) quality = 5;
    Listed* listed = (camp >= 1 && camp <= kCamps && quality >= 1 && quality <= kQualities)
                         ? &heroes_[Index(camp)][Index(quality)]
                         : nullptr;
    auto it = listed ? listed->find(hero.id) : Listed::iterator{};
    // The null test comes first, because without a list the iterator is a default one and must not
    // be compared.
    if (!listed || it == listed->end()) {
      error(host.log, "錯誤 圖鑒未插入此英雄 id:" + Num(hero.id) + " quality:" + Num(quality));
      return;
    }
    if (it->second) return;  // a second copy
    it->second = true;
    ++owned_[Index(camp)][Index(quality)];
  };
  // The three sources may hold the same hero id, which count takes once. Empty slots are passed
  // over, and from the line-up ids of 90000 and above as well.
  if (const auto* pack = user.GetPackHeros())
    for (const auto& [hid, hero] : *pack) count(hero);
  if (const auto* assists = user.GetBattleAssists())
    for (const HeroBean& hero : *assists)
      if (!hero.IsEmpty()) count(hero);
  if (const auto* battle = user.GetBattleHeros())
    for (const HeroBean& hero : *battle)
      if (!hero.IsEmpty() && hero.id < 90000) count(hero);
}

void GuidanceExPanel::FillCell(host::Node& cell, int64_t id, bool owned, int row) {
  SomeAidTools tools{client};
  const auto hero = client.Get<Parser>().Heroes().Find(id);
  const bool red = row == kRedRow;
  const auto image = [&cell](std::string_view path) -> host::Image* {
    host::Node* n = cell.Find(path);
    return n ? n->Get<host::Image>() : nullptr;
  };
  std::string frame, name;
  if (owned) {
    // In the red row an owned hero is drawn as if at gift 26, so frame and name show the awakened
    // look. Without ownership the frame depends on the row alone: one for row 1, one for row 2 and
    // one shared by the rest.
    frame = tools.GetFrameByItem(id, red ? std::optional<int64_t>(kMaxGift) : std::nullopt).frame;
    name = tools.PaintHeroName(id, 0, red ? kMaxGift : 1);
  } else {
    frame = row == 1 ? "物品框_幻彩" : red ? "物品框_紅色" : "物品框_紫色";
    name = hero ? hero->String("name").value_or("") : "";
  }
  if (host::Image* f = image("Head/Frame")) f->sprite = host.resources.LoadSpriteFromBundle("sharebg", frame);
  if (host::Image* h = image("Head"))
    h->sprite =
        host.resources.LoadSpriteFromBundle("headpic", hero ? hero->String("headpic").value_or("") : "");
  if (host::Node* n = cell.FindChild("Name"))
    if (auto* t = n->Get<host::Text>()) t->text = name;
  // A hero not owned is greyed but still opens its information.
  SomeAidTools{client}.GrayAndCancelClick(&cell, !owned, true, true);
}

void GuidanceExPanel::OpenHeroAt(const host::Node& cell) {
  // The cell stores no id; it is worked out from the current tab, the row container holding the
  // cell and the position in it. Position 2 in row 3 is the third smallest id of quality 4.
  const int at = CellPool::IndexOf(cell);
  const std::optional<std::string>& tab = curTab();
  const auto camp = tab ? std::find(kCampTabs.begin(), kCampTabs.end(), *tab) : kCampTabs.end();
  if (at < 0 || camp == kCampTabs.end()) return;
  for (int row = 1; row <= kRows; ++row) {
    if (rowCells_[Index(row)].get() != cell.parent()) continue;
    const Listed& listed =
        heroes_[static_cast<std::size_t>(camp - kCampTabs.begin())][Index(kQualities + 1 - row)];
    if (static_cast<std::size_t>(at) >= listed.size()) return;
    const int64_t id = std::next(listed.begin(), at)->first;
    AuxExPanelOnOpenHeroInfo(client, id, 2, row == kRedRow ? std::optional<int64_t>(5) : std::nullopt);
    return;
  }
}

void GuidanceExPanel::FlushPanel(int camp) {
  if (camp < 1 || camp > kCamps) return;
  int owned = 0, listed = 0;
  for (int row = 1; row <= kRows; ++row) {
    // With six qualities row 1 gives 6, row 2 gives 5 and row 6 gives 1.
    const int quality = kQualities + 1 - row;
    const Listed& heroes = heroes_[Index(camp)][Index(quality)];
    host::Node* container = rowCells_[Index(row)].get();
    if (!container) continue;
    const auto cells = cells_.RebuildChildren(*container, static_cast<int>(heroes.size()));
    std::size_t i = 0;
    for (const auto& [id, has] : heroes)
      if (i < cells.size()) FillCell(*cells[i++], id, has, row);
    const int o = owned_[Index(camp)][Index(quality)], l = listed_[Index(camp)][Index(quality)];
    SetText(rowTitles_[Index(row)], Num(o) + "/" + Num(l));
    owned += o;
    listed += l;
  }
  // An empty camp shows 0 instead of dividing by zero. The cast keeps the fraction: 12 of 48 gives
  // 0.25, where whole numbers would give 0.
  if (host::Slider* bar = progress_.get())
    bar->SetValueWithoutNotify(listed > 0 ? double(owned) / listed : 0.0);
  SetText(progressText_, Num(owned) + "/" + Num(listed));
}

void GuidanceExPanel::FlushTabs(std::optional<std::string_view> name) {
  if (!tabs_) return;
  if (!name) {
    // Without a name the open tab is drawn again; if none is open, the first camp is chosen.
    if (tabs_->current()) return tabs_->Refresh();
    name = kCampTabs[0];
  }
  tabs_->Select(*name);
}

void GuidanceExPanel::OnEnable() {
  // Ownership is counted first, since selecting the tab draws from these flags and counts.
  FlushOwnHeroes();
  FlushTabs();
  host.hub.Listen<GoGetHero>(whileEnabled(), [this](const GoGetHero&) { ClosePanel(); });
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { ClosePanel(); });
}

void GuidanceExPanel::OnDisable() {
  // The next showing starts on the first camp.
  if (tabs_) tabs_->Reset();
}

}  // namespace client
