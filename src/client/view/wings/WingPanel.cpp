// The wing screen's shell: the strip, the selection, the tabs, the showcase, the top bar, taking the wing
// off, and the wing red point.
#include "client/view/wings/WingPanel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
constexpr double kWingScale = 700;
constexpr int kWingOrder = 5;

// An unlock of 0 means the tab has no level gate. An empty refusal means that a refused tap shows
// no toast.
struct TabRule {
  std::string_view name;
  int64_t unlock;  // the wing level the tab opens at
  std::string_view refusal;
};
// RuleOf compares whole names, so these must stay equal to the entries of kWingTabs; a tab without
// a rule here is only logged by FlushTabs and never shown. The levels 20, 30 and 40 are written
// again as plain numbers in FlushRedPoint, so change both places together or a dot can light on a
// tab that still refuses to open.
constexpr TabRule kTabRules[] = {
    {"升級", 0, ""},
    {"鑲嵌", 0, ""},
    {"飛升", 20, "神翼等級達到20解鎖飛升"},
    {"神鑄", 30, "神翼等級達到30解鎖神鑄"},
    {"升星", 40, "神翼等級達到40解鎖升星"},
};
const TabRule* RuleOf(std::string_view name) {
  for (const TabRule& r : kTabRules)
    if (r.name == name) return &r;
  return nullptr;
}
}  // namespace

// The three page helpers take *this and are declared last in the class, so the pool, page_, the
// guards and red_ are already constructed when the helpers' constructors run.
WingPanel::WingPanel(Client& c)
    : Screen(c, "Wing"),
      bar_(c,
           {{CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
            // Gems open as every digit and turn short after a change.
            {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::Plain, "", true, CurrencyFormat::ConvertNum},
            {CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true}},
           TopBarActions(c)),
      feeder_(c.host, "Wing", Announce::FirstAlways, RedPointSink::Trigger(),
              [this] { return FlushRedPoint(); }),
      wingPool_(c),
      page_([this] { Redraw(); }),
      upGuard_(whileEnabled()),
      installGuard_(whileEnabled()),
      // The pages' short costs.
      red_{.red = "#FF0000FF", .form = CostLine::Form::Need, .gap = {}, .number = {}},
      level_(*this),
      fly_(*this),
      gems_(*this) {
  // The dot follows every item change and the wings from the load on, whether or not the screen was ever
  // built; the shown page is drawn once after it, with the dots just computed.
  feeder_.On<ChangeItem>().On<AddNewWingEvent>().On<RemovePackWingEvent>().On<ChangeBattleWing>().Then(
      [this](bool) {
        // With no selection there is nothing to redraw, and a change raised while Redraw is
        // running must not ask for another draw. The flag set below lets the coming Redraw skip
        // its own dot computation once.
        if (!isShown_ || selectHeroIndex == 0 || drawing_) return;
        dotsFresh_ = true;
        page_.Changed();
      });
}

void WingPanel::Create() {
  if (client.Get<LevelLimit>().Judge("Wing")) CreatePanel();
}

void WingPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const std::string at = "Strip/" + std::to_string(i + 1);
    Cell& cell = cells_[i];
    cell.root = b.Require(at);
    // Cells are numbered from 1 for SelectHero and SetRed but from 0 in cells_, heroDots_ and
    // StripHero. The number is captured by value because the loop variable is gone when the tap
    // comes.
    const int64_t number = static_cast<int64_t>(i + 1);
    b.Tap(at + "/Portrait", [this, number](host::Node&) { SelectHero(number); });
    cell.portrait = b.Require<host::Image>(at + "/Portrait");
    cell.frame = b.Require<host::Image>(at + "/Portrait/Frame");
    cell.level = b.Require<host::Text>(at + "/Level");
    cell.red = b.Require(at + "/Red");
    // The first cell has no "Empty" node to bind, which is why FillStrip touches this field only
    // from index 1 on.
    if (i > 0) cell.empty = b.Require(at + "/Empty");
  }
  select_ = b.Require("Strip/Select");
  wingName_ = b.Require<host::Text>("WingName");
  showcase_ = b.Require("Showcase");
  host::NodeRef pool = b.Require("ModelPool");
  wingPool_.Bind(pool, {showcase_});

  // Until this runs tabs_ holds nothing: FlushTabs returns at once and lastTab gives an empty
  // name.
  tabs_.emplace(host.log, host.resources, "WingPanel: no tab ");
  // The order must follow kWingTabs, because the loop below pairs each name with the draw and the
  // dot of the same index. SetRed lists its five flags in that order too.
  const std::function<void()> draws[] = {[this] { FlushUp(); }, [this] { FlushInlay(); },
                                         [this] { FlushFlyUp(); }, [this] { FlushGodCast(); },
                                         [this] { FlushUpstar(); }};
  for (std::size_t i = 0; i < std::size(kWingTabs); ++i) {
    const std::string name(kWingTabs[i]);
    host::NodeRef button = b.Require("Tabs/" + name);
    tabDots_[i] = b.Require("Tabs/" + name + "/Red");
    TapTab(b, "Tabs/" + name, [this, name](host::Node&) { FlushTabs(name); });
    tabs_->Add({name, button, b.Require("Pages/" + name), draws[i]});
  }
  level_.Bind(b);
  fly_.Bind(b);
  gems_.Bind(b);
  host.resources.UnloadAssetBundle("wing");
}

// The order matters. The strip must be filled before the dots, which are computed per strip hero,
// and the dots must exist before SelectHero shows them through SetRed. The last call turns to the
// level tab whatever tab was open before. If the initIndex cell has no wing, SelectHero does
// nothing and selectHeroIndex stays 0, so later changes redraw no page.
void WingPanel::OnEnable() {
  isShown_ = true;
  selectHeroIndex = 0;
  heroIndex = 0;
  stripHeroes_.clear();
  bar_.OnEnable(whileEnabled());
  FillStrip();
  FlushRedPoint();
  SelectHero(initIndex);
  FlushTabs(kWingTabs[0], 1);
}

void WingPanel::OnDisable() {
  // From here on item and wing changes still recompute the red point, but they no longer ask for a
  // page draw.
  isShown_ = false;
  gems_.CloseGemcomPound();
  wingPool_.DestroyPooled();
}

// Puts the lord in the first cell wherever he stands in the line-up and packs the others behind
// him in battle order: a line-up of A, lord, B gives the cells lord, A, B. It only adds to
// stripHeroes_, so the caller must clear that list first.
void WingPanel::FillStrip() {
  const GameUser& user = client.Get<GameUser>();
  const auto* battle = user.GetBattleHeros();
  if (!battle) return;
  Resource& resource = client.Get<Resource>();
  std::size_t next = 1;  // the next free cell after the lord's, from 0
  std::vector<int64_t> others;
  for (std::size_t p = 0; p < battle->size() && p < 6; ++p) {
    const HeroBean& hero = (*battle)[p];
    if (p > 0) SetShown(cells_[p].empty, hero.IsEmpty());
    if (hero.IsEmpty()) continue;
    std::size_t cell = 0;
    int64_t look = hero.id;
    if (ids::InLordRange(hero.id)) {
      stripHeroes_.insert(stripHeroes_.begin(), *hero.hid);
      // The lord wears the outfit's hero's face while an outfit is worn.
      if (const int64_t skin = user.GetCurSkinId(); skin != 0)
        if (const auto mask = client.Get<Parser>().GetMask(skin)) look = mask->Int("hero").value_or(hero.id);
    } else {
      // Five cells remain after the lord's. A sixth hero who is not the lord gets neither a cell
      // nor an entry in stripHeroes_.
      if (next >= cells_.size()) continue;
      cell = next++;
      others.push_back(*hero.hid);
    }
    SetSprite(cells_[cell].portrait, resource.GetSprite(look));
    SetSprite(cells_[cell].frame, resource.GetFrame(look));
    SetText(cells_[cell].level, Num(static_cast<double>(hero.level)));
  }
  stripHeroes_.insert(stripHeroes_.end(), others.begin(), others.end());
}

// Takes the cell counted from 0. The result is null past the end of the strip and also when the
// hero has left the line-up since the strip was filled.
const HeroBean* WingPanel::StripHero(std::size_t cell) const {
  if (cell >= stripHeroes_.size()) return nullptr;
  const auto* battle = client.Get<GameUser>().GetBattleHeros();
  if (!battle) return nullptr;
  for (const HeroBean& hero : *battle)
    if (hero.hid == stripHeroes_[cell]) return &hero;
  return nullptr;
}

const HeroBean* WingPanel::nowHero() const {
  // Two empty optionals compare equal, so without this return a line-up entry without a hid would
  // pass for the selected hero.
  if (!nowHid_) return nullptr;
  const auto* battle = client.Get<GameUser>().GetBattleHeros();
  if (!battle) return nullptr;
  for (const HeroBean& hero : *battle)
    if (hero.hid == nowHid_) return &hero;
  return nullptr;
}

const std::optional<std::string>& WingPanel::lastTab() const {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::optional<std::string> none;
  return tabs_ ? tabs_->current() : none;
}

// Serves both a tap and every Redraw, so selecting the same cell again repaints name, model, dots
// and page from the current state. A cell without a hero or a wing leaves the previous selection
// as it was.
void WingPanel::SelectHero(int64_t cell) {
  if (cell < 1 || cell > 6) return;
  const HeroBean* hero = StripHero(static_cast<std::size_t>(cell - 1));
  if (!hero || !hero->wing.eid || hero->wing.id == 0) return;
  selectHeroIndex = cell;
  SetRed(cell);
  // Must be set before FlushTabs below, since the unlock check reads the wing's level through
  // nowHero.
  nowHid_ = hero->hid;
  SetText(wingName_, GetItemName(host.log, client.Get<Parser>().Rows(), hero->wing.id));
  ShowWing(hero->wing.id);
  // This is the battle position counted from 1, not the strip cell: with the line-up A, lord, B,
  // selecting cell 1 gives heroIndex 2. Requests are sent with this number. If no position matches
  // it stays 0, and Target then returns nothing.
  heroIndex = 0;
  if (const auto* battle = client.Get<GameUser>().GetBattleHeros())
    for (std::size_t p = 0; p < battle->size(); ++p)
      if ((*battle)[p].id == hero->id) {
        heroIndex = static_cast<int64_t>(p + 1);
        break;
      }
  // Mode 2 redraws the tab even though it is already shown, and falls back to the level tab if
  // this wing has not unlocked it. Moving from a level 45 wing on the star tab to a level 35 wing
  // ends on the level tab.
  FlushTabs(lastTab() ? std::optional<std::string_view>(*lastTab()) : std::nullopt, 2);
  if (host::Node* frame = select_.get())
    if (host::Node* at = cells_[static_cast<std::size_t>(cell - 1)].root.get()) {
      frame->localPosition = at->localPosition;
      frame->SetActive(true);
    }
}

void WingPanel::ShowWing(int64_t wingId) {
  wingPool_.RecycleWing();
  if (host::Node* holder = showcase_.get()) wingPool_.CreateHeroWing(wingId, *holder, kWingScale, kWingOrder);
}

// The tab dots describe the given cell only, while the hero dots are painted for all six. It only
// shows what FlushRedPoint last stored and computes nothing.
void WingPanel::SetRed(int64_t cell) {
  if (cell < 1 || cell > 6) return;
  const WingHeroDots& d = heroDots_[static_cast<std::size_t>(cell - 1)];
  const bool tabs[] = {d.upRed, d.keRed, d.flyRed, d.godRed, d.starRed};
  for (std::size_t i = 0; i < tabDots_.size(); ++i) SetShown(tabDots_[i], tabs[i]);
  for (std::size_t i = 0; i < cells_.size(); ++i) SetShown(cells_[i].red, heroDots_[i].heroRed);
}

bool WingPanel::Unlocked(std::string_view tab, int64_t level) const {
  const TabRule* rule = RuleOf(tab);
  // The level and gems tabs open whatever the level says, a level below 0 too.
  return rule && (rule->unlock == 0 || level >= rule->unlock);
}

void WingPanel::FlushTabs(std::optional<std::string_view> tab, std::optional<int> mode) {
  if (!tabs_) return;
  const std::string name(tab.value_or(kWingTabs[0]));
  const TabRule* rule = RuleOf(name);
  if (!rule) {
    error(host.log, "WingPanel: no tab " + name);
    return;
  }
  // Only a plain tap on the tab already shown is ignored; any mode forces the redraw.
  if (!mode && lastTab() && *lastTab() == name) return;
  const HeroBean* hero = nowHero();
  // Without a selected hero the level counts as 0, so the three tabs with a level gate are
  // refused.
  const int64_t level = hero ? hero->wing.level : 0;
  if (!Unlocked(name, level)) {
    if (mode == 2) {
      // This cannot recurse further, because the level tab has an unlock of 0 and passes the check
      // above.
      FlushTabs(kWingTabs[0], 1);
    } else if (!rule->refusal.empty()) {
      client.overlay().Toast(std::string(rule->refusal));
    }
    return;
  }
  if (lastTab() && *lastTab() == name)
    tabs_->Refresh();
  else
    tabs_->Select(name);
}

void WingPanel::Redraw() {
  // A change the dot follows is drawn once the dot has been computed, at the end of its message.
  if (drawing_ || feeder_.Marked()) return;
  drawing_ = true;
  // The flag is used up by this read, so it spares one computation only. A draw asked for by
  // anything other than the feeder computes the dots itself.
  if (!std::exchange(dotsFresh_, false)) FlushRedPoint();
  if (isShown_ && selectHeroIndex != 0) SelectHero(selectHeroIndex);
  drawing_ = false;
}

WingTables WingPanel::Tables() const { return WingTables(client.Get<Parser>().Records().Rows(), host.log); }

int64_t WingPanel::Held(int64_t item) const { return client.Get<GameUser>().GetItem(item); }

// Stores the flags that SetRed paints and returns the single answer for the feeder. Below the
// wing's lord level it returns early and leaves the stored flags untouched.
bool WingPanel::FlushRedPoint() {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Wing) return false;
  const WingTables t = Tables();
  // Every count read once: the dot runs at each item change, hidden or shown.
  const auto held = [&](int64_t item) { return static_cast<double>(Held(item)); };
  const double gold = held(CurrencyBar::kGold), gem = held(CurrencyBar::kGem);
  const double stones = held(GameConst::n_wingUpStone), flyStones = held(GameConst::n_wingFlyStone);
  const double castStones = held(GameConst::n_wingGodCast), engraveStones = held(GameConst::n_wingEngrave);
  const int64_t ins = user.GetIns();
  std::array<const HeroBean*, 6> heroes{};
  for (std::size_t i = 0; i < stripHeroes_.size() && i < heroes.size(); ++i) heroes[i] = StripHero(i);
  // The gem level sum of the strip's wings: the same for every hero.
  int64_t gemSum = 0;
  for (const HeroBean* h : heroes)
    if (h && h->wing.eid)
      for (int64_t g : h->wing.rubies)
        if (gems::IsGem(g)) gemSum += gems::Level(g);
  // The engraving level belongs to the user and not to one wing, so the next level is checked once
  // and the result copied to every cell with a wing. It needs a row for that level, a large enough
  // gem level sum, and both costs in hand.
  bool keRed = false;
  if (ins < GameConst::maxWingKe)
    if (const WinginsRow* r = t.Wingins(ins + 1))
      keRed = r->limit <= gemSum && static_cast<double>(r->cost1) <= engraveStones &&
              static_cast<double>(r->cost2) <= gem;
  for (std::size_t i = 0; i < stripHeroes_.size() && i < heroDots_.size(); ++i) {
    WingHeroDots& d = heroDots_[i];
    const HeroBean* hero = heroes[i];
    if (!hero || !hero->wing.eid || hero->wing.id == 0) {
      // Clearing the hero's flag is enough here: SelectHero refuses a cell without a wing, so it
      // never passes this cell's tab flags to SetRed.
      d.heroRed = false;
      continue;
    }
    const WingBean& w = hero->wing;
    const WingsRow* W = t.Wings(w.id);
    // Each step is judged by the row it leads to: a level 19 wing is checked against the row for
    // level 20 of its quality. At the maximum, or without a row, the dot stays off.
    d.upRed = false;
    if (W && w.level < GameConst::maxWingUp)
      if (const auto cols = t.Wingsatt(w.level + 1, W->quality))
        d.upRed = cols->stones <= stones && cols->gold <= gold;
    d.keRed = keRed;
    d.flyRed = false;
    // The cost holds two pairs of item and count, so indexes 1 and 3 are the counts, and a row
    // with fewer than four entries lights nothing.
    if (w.grow < GameConst::maxWingFly && w.level >= 20)
      if (const WinggrowRow* r = t.Winggrow(w.grow + 1); r && r->cost.size() >= 4)
        d.flyRed = r->winglimit <= w.level && r->cost[1] <= flyStones && r->cost[3] <= gold;
    d.godRed = false;
    if (w.cast < GameConst::maxWingGod && w.level >= 30)
      if (const WingcastRow* r = t.Wingcast(w.cast + 1))
        d.godRed = r->limit <= w.level && static_cast<double>(r->cost) <= castStones;
    d.starRed = false;
    // Here the current grade is itself the index: a grade 2 wing reads limit[2] and cost[2]. The
    // shorter of the two lists sets the end, so with five limits and four costs grade 3 is the
    // last that can light. The cost is paid in spare copies of the same wing.
    if (W && w.grade >= 0 && w.grade < static_cast<int64_t>(std::min(W->limit.size(), W->cost.size())) &&
        w.level >= 40) {
      const auto g = static_cast<std::size_t>(w.grade);
      d.starRed = W->limit[g] <= w.level && W->cost[g] <= static_cast<int64_t>(level_.SpareCount(w.id));
    }
    d.heroRed = d.upRed || d.keRed || d.flyRed || d.godRed || d.starRed;
  }
  return std::any_of(heroDots_.begin(), heroDots_.end(), [](const WingHeroDots& d) { return d.heroRed; });
}

// Position, hero and wing must all still match. If the hero moved from position 2 to 3, or wears
// another wing by now, the result is null and the mismatch is logged, so a caller must check
// before it changes anything.
const HeroBean* WingPanel::AtTarget(const WingTarget& at) const {
  const HeroBean* hero = client.Get<GameUser>().GetBattleHeroByPos(at.index);
  if (!hero || hero->hid != at.hid || hero->wing.eid != at.eid) {
    error(host.log, "WingPanel: the wing a reply was sent for is no longer at position " +
                        host::FormatNumber(at.index));
    return nullptr;
  }
  return hero;
}

// The growth values are copied, so they stay as they were at the tap even if the wing changes
// before the reply.
std::optional<WingTarget> WingPanel::Target() const {
  const HeroBean* hero = nowHero();
  if (!hero || !hero->hid || !hero->wing.eid || heroIndex < 1) return std::nullopt;
  const WingBean& w = hero->wing;
  return WingTarget{heroIndex, *hero->hid, *w.eid, w.id, w.level, w.grade, w.cast, w.grow};
}

const WingsRow* WingPanel::WingRow() const {
  const HeroBean* hero = nowHero();
  return hero ? Tables().Wings(hero->wing.id) : nullptr;
}

// An eid of 0 takes the wing off; any other value puts on the wing with that id.
void WingPanel::RequestWingInstall(int64_t eid) {
  const HeroBean* hero = nowHero();
  const HeroBean* atPos = client.Get<GameUser>().GetBattleHeroByPos(heroIndex);
  // Only the selected hero's own position: an empty one, or another hero there, sends nothing.
  if (!hero || !atPos || atPos->hid != hero->hid) {
    error(host.log, "WingPanel.RequestWingInstall: position " + host::FormatNumber(heroIndex) +
                        " holds no selected hero");
    return;
  }
  // The reply handler works on these copies because the selection may have moved to another hero
  // by the time it runs.
  const int64_t index = heroIndex;
  const int64_t hid = *hero->hid;
  installGuard_.Send(client.Get<Network>(), protocol::RequestWingInstall{.index = index, .eid = eid},
                     [this, index, hid, eid](const protocol::WingInstallReply& r) {
                       // A reply with text in its result is a refusal: the text is shown, the
                       // user's data stays unchanged and the screen stays open.
                       if (!r.result.empty()) {
                         client.overlay().Toast(r.result);
                         return;
                       }
                       // Looked up again, because the line-up may have changed since the request;
                       // the hero must still hold the same position for the change to be applied.
                       const HeroBean* now = client.Get<GameUser>().GetBattleHeroByPos(index);
                       if (!now || now->hid != hid) {
                         error(host.log, "WingPanel: the hero a take-off was sent for left position " +
                                             host::FormatNumber(index));
                         return;
                       }
                       GameUser& user = client.Get<GameUser>();
                       if (eid == 0) {
                         user.BattleHeroUninstallWing(index);
                         client.overlay().Toast("卸下成功");
                       } else {
                         user.BattleHeroInstallWing(index, eid);
                       }
                       ClosePanel();
                     });
}

void WingPanel::PlayEffect(const host::NodeRef& effect) {
  if (host::Node* n = effect.get()) {
    // Switching off first makes an effect that is still active from an earlier tap go through
    // activation again.
    n->SetActive(false);
    n->SetActive(true);
  }
}

void WingPanel::Enable(const host::NodeRef& button, bool on) {
  SomeAidTools{client}.GrayAndCancelClick(button.get(), !on, on);
}

std::string WingPanel::Num(double n) const { return ConvertNum(n); }

}  // namespace client
