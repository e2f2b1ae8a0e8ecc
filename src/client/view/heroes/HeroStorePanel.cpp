// The hero bag.
#include "client/view/heroes/HeroStorePanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Fills one scroll list with either the player's heroes or the hero chips, depending on the tab.
// The hero side copies line-up, assists and pack into heroes_, sorted by weight, and draws its
// cells by index from there; the chip side leaves rows, combining and selling to chips_ and
// redraws through chipsPage_. Both sides use the same cell prefab, so each filler also switches
// off the parts of the other. Item changes are listened to for the screen's whole life, but
// drawing is limited to the time it is visible.
constexpr std::string_view kHeroesTab = "英雄";
constexpr std::string_view kChipsTab = "英雄碎片";
constexpr int64_t kGem = 10, kGold = 11;
constexpr int64_t kMaxGift = 26;

// The five bands the dot scans, each up to its first id without an Items row; the band gives the count.
const std::vector<ChipBand> kBands{
    {50211, 59991, 10}, {60011, 69991, 40}, {70011, 79991, 80}, {80011, 80991, 150}, {81001, 89991, 180},
};

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The band of chips the dot counts (a whole item, id % 10 == 0, is not a chip).
bool IsHeroChip(int64_t id) { return id > 50000 && id < 100000 && id % 10 != 0; }
}  // namespace

HeroStorePanel::HeroStorePanel(Client& c)
    : Screen(c, "HeroStore"),
      dot_(kBands),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(c)),
      capacity_(c, CapacityButton::Kind::Hero,
                [&c](std::string_view text) { AuxExPanelShowExtensionPage(c, text); }),
      chipsPage_([this] { DrawChips(); }),
      chips_(
          c, FragmentKindId::HeroChip, chipsPage_,
          [this](const protocol::CompositionReply& r, const FragmentBag::Combined& sent) {
            OnCombined(r, sent);
          },
          [&c](const std::shared_ptr<View>& award) { AuxExPanelOnOpenFloatAwards(c, {award}); }),
      redPoint_(c.host, "HeroStore", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  // From the module's load on, whether or not the screen was ever opened, and past its destruction.
  host.hub.Listen<ChangeItem>(life, [this](const ChangeItem& e) { JudgeHeroChipsRedPoint(e.id); });
  // The dot is judged again when a hero chip changes, but its node is touched only while the
  // screen shows the chips tab; OnEnable sets it for a new showing.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return IsHeroChip(e.id); }).Then([this](bool on) {
    if (visible_ && tabs_ && tabs_->IsCurrent(kChipsTab)) SetShown(chipsDot_, on);
  });
}

void HeroStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  top_ = b.Require("Top");
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  sellBtn_ = b.Tap("SellBtn", [this](host::Node&) { ShowSellPage(); });
  capacity_.Bind(b, "CapacityBtn", "CapacityBtn/Text");
  guide_ = b.Require("Guide");
  b.Tap("Guide/SceneBtn", [this](host::Node&) { ScenePanelCreate(client); });
  b.Tap("Guide/StoreBtn", [this](host::Node&) { SoulStoreExPanelCreate(client); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  chipsDot_ = b.Require(std::string(kChipsTab) + "/Red");

  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  // The capacity button belongs to the heroes tab alone, so each tab's callback sets it before
  // drawing its list.
  tabs_->AddButtons(b, "",
                    {{kHeroesTab,
                      [this] {
                        SetShown(capacity_.Button(), true);
                        FlushHeroList();
                      }},
                     {kChipsTab,
                      [this] {
                        SetShown(capacity_.Button(), false);
                        FlushHeroChipsList(false);
                      }}},
                    [this](const std::string& tab) { FlushTabs(tab); });
  inLineUp_ = host.resources.LoadSpriteFromBundle("ui_herostore", "文字_上陣");
  assist_ = host.resources.LoadSpriteFromBundle("ui_herostore", "文字_援軍");
  // The prefab and the two badge sprites are loaded once and kept for all later cells; the prefab
  // has to be taken before its bundle is unloaded on the next line.
  heroItem_ = host.resources.LoadAssetFromBundle("herostore", "HeroItem");
  host.resources.UnloadAssetBundle("herostore");
  InitRedPoint();
}

void HeroStorePanel::OnEnable() {
  // Set before anything is drawn, because DrawChips refuses to work while it is false.
  visible_ = true;
  ShowList();
  SetShown(chipsDot_, FlushRedPoint());
  host.hub.Listen<client::HideHeroDetailsEvent>(
      whileEnabled(), [this](const client::HideHeroDetailsEvent&) { HideHeroDetailsEvent(); });
}

void HeroStorePanel::OnDisable() {
  // From here on chip changes no longer redraw the list, although the listeners of the constructor
  // stay active.
  visible_ = false;
  // Every opening starts again on the heroes tab.
  if (tabs_) tabs_->Reset();
}

void HeroStorePanel::ShowList() {
  ShowBarAndList(true);
  FlushTop();
  // Dropping the current tab first means that the heroes tab is selected anew, even if it was the
  // open one.
  if (tabs_) tabs_->Reset();
  FlushTabs(kHeroesTab);
}

void HeroStorePanel::ShowBarAndList(bool shown) {
  SetShown(top_, shown);
  SetShown(list_, shown);
}

void HeroStorePanel::FlushTop() { bar_.OnEnable(whileEnabled()); }

void HeroStorePanel::FlushTabs(std::optional<std::string_view> name) {
  if (tabs_) tabs_->SelectOr(name, kHeroesTab);
}

int64_t HeroStorePanel::GetHeroWeight(const HeroBean& hero, int64_t status) const {
  const auto row = client.Get<Parser>().Heroes().Find(hero.id);
  int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  // An awakened orange hero of a waking kind counts as red.
  if (quality == 4 && row && row->Int("wake").value_or(0) == 1 && hero.gift >= kMaxGift) quality = 5;
  // The steps make status outrank quality, and quality outrank level and grade. A line-up hero (3)
  // of quality 5, level 100 and grade 3 weighs 300000 + 50000 + 200 + 30 = 350230. This order
  // holds as long as level * 2 + grade * 10 stays below 10000.
  return status * 100000 + quality * 10000 + hero.level * 2 + hero.grade * 10;
}

std::string HeroStorePanel::GetHeroType(int64_t type) const {
  static constexpr std::array<std::string_view, 4> kTypes{"物攻型", "法攻型", "防御型", "輔助型"};
  // Types count from 1, so type 1 is the first name. Any other value, including the 0 passed for a
  // hero without a row, is logged and gives an empty text.
  if (type >= 1 && type <= 4) return std::string(kTypes[static_cast<std::size_t>(type - 1)]);
  error(host.log, "無法獲得英雄類型：" + Num(type));
  return "";
}

void HeroStorePanel::CollectAllHeroes() {
  heroes_.clear();
  const GameUser& user = client.Get<GameUser>();
  // The status does double duty: it leads the sort weight, and SetHeroItem picks the badge by it.
  // 3 is the line-up, 2 the assists and 1 the pack.
  const auto add = [this](const HeroBean& hero, int64_t status) {
    if (hero.IsEmpty()) return;
    heroes_.push_back({status, hero, GetHeroWeight(hero, status)});
  };
  if (const auto* battle = user.GetBattleHeros())
    for (const HeroBean& hero : *battle) add(hero, 3);
  if (const auto* assists = user.GetBattleAssists())
    for (const HeroBean& hero : *assists) add(hero, 2);
  if (const auto* pack = user.GetPackHeros())
    for (const auto& [hid, hero] : *pack) add(hero, 1);
  // Equal weights keep the order they were collected in, the same on every run.
  std::stable_sort(heroes_.begin(), heroes_.end(),
                   [](const HeroEntry& a, const HeroEntry& b) { return a.weight > b.weight; });
}

void HeroStorePanel::FlushHeroList() {
  // Collecting comes first, since both the capacity line and the number of cells are taken from
  // heroes_.
  CollectAllHeroes();
  FlushHeroLimit();
  SetShown(guide_, false);
  SetShown(sellBtn_, false);
  if (host::Node* list = list_.get())
    host.scene.StartScrollView(
        *list, heroItem_, [this](host::Node& cell, int index) { SetHeroItem(cell, index); },
        static_cast<int>(heroes_.size()));
}

void HeroStorePanel::SetHeroItem(host::Node& cell, int index) {
  // The index comes from the scroll view, so it is checked against the present list before use.
  if (index < 0 || static_cast<std::size_t>(index) >= heroes_.size()) return;
  const HeroEntry& entry = heroes_[static_cast<std::size_t>(index)];
  const HeroBean& hero = entry.info;
  SomeAidTools tools{client};
  const auto row = client.Get<Parser>().Heroes().Find(hero.id);
  // A cell may have shown a chip before. The chip parts are switched off and the hero parts on
  // each time, or leftovers of the other tab would stay visible.
  for (std::string_view part : {"Count", "CombineBtn", "GetBtn", "Mask"}) ShowCellPart(cell, part, false);
  for (std::string_view part : {"Type", "Level", "Fate"}) ShowCellPart(cell, part, true);
  SetCellSprite(
      cell, "Head",
      host.resources.LoadSpriteFromBundle("headpic", row ? row->String("headpic").value_or("") : ""));
  const FrameOfItem frame = tools.GetFrameByItem(hero.id, hero.gift);
  SetCellSprite(cell, "Head/Frame", host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  SetCellText(cell, "Name", tools.PaintHeroName(hero.id, hero.grade, hero.gift));
  // Quality-6 names carry no grade, so the grade shows beside them.
  const bool gradeApart = row && row->Int("quality").value_or(0) == 6 && hero.grade != 0;
  ShowCellPart(cell, "Grade", gradeApart);
  if (gradeApart) SetCellText(cell, "Grade", "+" + Num(hero.grade));
  SetCellText(cell, "Type", GetHeroType(row ? row->Int("type").value_or(0) : 0));
  SetCellText(cell, "Level", "等級: " + Num(hero.level));
  SetCellText(cell, "Fate", "境界: " + Num(hero.fate));
  // Pack heroes (1) get no badge; the two lines below choose the picture for 3 and 2.
  ShowCellPart(cell, "Badge", entry.battleStatus >= 2);
  if (entry.battleStatus == 3) SetCellSprite(cell, "Badge", inLineUp_);
  if (entry.battleStatus == 2) SetCellSprite(cell, "Badge", assist_);
  if (host::Node* head = cell.Find("Head"); head && behaviour_) {
    // The row's hero is looked up again by its instance id when tapped.
    const std::optional<int64_t> hid = hero.hid;
    behaviour_->BindTap(*head, [this, hid](host::Node&) {
      // heroes_ may have been collected again since the cell was drawn, so an index or pointer
      // could mean another hero. If the instance id is no longer found, the tap does nothing.
      for (const HeroEntry& e : heroes_)
        if (e.info.hid == hid) {
          // Bar and list stay hidden behind the details until HideHeroDetailsEvent brings them
          // back.
          ShowBarAndList(false);
          AuxExPanelShowHeroDetails(client, e.info);
          return;
        }
    });
  }
}

void HeroStorePanel::FlushHeroLimit() {
  // The count covers line-up and assists as well as the pack, because heroes_ holds all three; it
  // is only right after CollectAllHeroes.
  capacity_.Flush(static_cast<int64_t>(heroes_.size()), client.Get<GameUser>().GetHeroLimit());
}

void HeroStorePanel::FlushHeroChipsList(bool refresh) {
  SetShown(sellBtn_, true);
  // Opening the tab passes false for refresh, a redraw after a change passes true.
  chips_.Show({list_,
               &heroItem_,
               [this](host::Node& cell, int index) { SetHeroChipsItem(cell, index); },
               guide_,
               {},
               {}},
              refresh);
}

void HeroStorePanel::SetHeroChipsItem(host::Node& cell, int index) {
  const auto& rows = chips_.Rows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  const SellInfo& row = rows[static_cast<std::size_t>(index)];
  ItemView& view = *row.view;
  // The counterpart of the switching in SetHeroItem: here the hero parts go off, and the two
  // buttons are set further down.
  for (std::string_view part : {"Type", "Level", "Fate", "Badge", "Grade"}) ShowCellPart(cell, part, false);
  ShowCellPart(cell, "Count", true);
  ShowCellPart(cell, "Mask", view.IsChip());
  SetCellSprite(cell, "Head", view.GetPic());
  SetCellSprite(cell, "Head/Frame", view.GetFrame());
  SetCellText(cell, "Name", view.GetName());
  // Exactly one of the two buttons shows: combine when the chips suffice, otherwise the way to get
  // more.
  const bool ready = FragmentBag::Ready(row);
  SetCellText(cell, "Count", FragmentBag::CountLine(row));
  ShowCellPart(cell, "CombineBtn", ready);
  ShowCellPart(cell, "GetBtn", !ready);
  if (!behaviour_) return;
  // Id and limit are copied for the handlers, since the row they come from may have been replaced
  // by the time of a tap.
  const int64_t id = view.id, limit = row.limit;
  if (host::Node* combine = cell.Find("CombineBtn"))
    behaviour_->BindTap(*combine, [this, id, limit](host::Node&) { RequestCombineChips(id, limit); });
  if (host::Node* get = cell.Find("GetBtn"))
    behaviour_->BindTap(*get, [this, id](host::Node&) { AuxExPanelOnOpenHeroGet(client, id); });
  // A chip's hero id is one less than its own: chip 50211 opens hero 50210.
  if (host::Node* head = cell.Find("Head"))
    behaviour_->BindTap(*head, [this, id](host::Node&) { AuxExPanelOnOpenHeroInfo(client, id - 1, 1); });
}

// The reply arrives in OnCombined, through the callback given to chips_ in the constructor.
void HeroStorePanel::RequestCombineChips(int64_t chipId, int64_t limit) { chips_.Combine(chipId, limit); }

void HeroStorePanel::OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent) {
  // Both the hero id and the instance id are needed to add the hero; if one is absent, the reply
  // is logged and neither hero nor popup follows.
  if (!reply.id || !reply.hid) {
    error(host.log, "the reply RequestComposition has no whole 'item.id' or 'item.hid': no hero added");
    return;
  }
  const int64_t heroId = *reply.id;
  // The hero joins the player's data before the popup opens, so whatever the popup leads to
  // already finds it there.
  client.Get<GameUser>().AddNewHero(*reply.hid, heroId);
  AuxExPanelShowGetNewHero(client, {heroId});
  const auto row = client.Get<Parser>().Heroes().Find(heroId);
  // Only a hero of quality 5 is reported as an event. The id sent is the row's "key", or the hero
  // id without one, and the reason names the chip that was combined.
  if (row && row->Int("quality").value_or(0) == 5) {
    host::Json info{{"id", row->Int("key").value_or(heroId)},
                    {"name", row->String("name").value_or("")},
                    {"reason", "紅色英雄碎片(" + Num(sent.id) + ")合成"}};
    host.sdk.OnTDCustomEvent("紅色英雄獲得", host::DumpJson(info));
  }
}

void HeroStorePanel::ShowSellPage() {
  ShowBarAndList(false);
  AuxExPanelShowSellPage(client, chips_.Kind().tag, chips_.SellList());
}

void HeroStorePanel::RequestSell(const SellSelection& selection) { chips_.Sell(selection); }

// Shows bar and list again without choosing a tab, so the player returns to the tab left behind;
// ShowList would go back to the heroes.
void HeroStorePanel::HideHeroDetailsEvent() { ShowBarAndList(true); }

bool HeroStorePanel::FlushRedPoint() const {
  return dot_.Lit(client.Get<Parser>().Items(), client.Get<GameUser>().GetPackItems());
}

void HeroStorePanel::JudgeHeroChipsRedPoint(int64_t itemId) {
  // Whole items are filtered out here: 50210 ends in 0 and is ignored, while 50211 passes and
  // marks the page as changed.
  if (!IsHeroChip(itemId)) return;
  // During a combine or a sale the list is drawn once, after the whole change.
  chipsPage_.Changed();
}

void HeroStorePanel::DrawChips() {
  // A change can arrive while the screen is closed or on the heroes tab. Nothing is drawn then, as
  // the chips tab builds its list when it is opened.
  if (!visible_ || !tabs_ || !tabs_->IsCurrent(kChipsTab)) return;
  FlushHeroChipsList(true);
  // Takes the last judged value instead of scanning the bag again, and no judgement yet counts as
  // unlit. When the value changes, the handler set in the constructor updates the dot.
  SetShown(chipsDot_, redPoint_.Last().value_or(false));
}

}  // namespace client
