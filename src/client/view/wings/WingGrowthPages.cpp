// The wing screen's level, star, fly and god-cast pages: what each draws for the selected wing, its
// button's checks, and what a success applies and takes, from the rows the page showed.
#include <algorithm>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/wings/WingPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
using protocol::RequestWingUp;
// Gold's item id, as Held takes it and as the deductions name it.
constexpr int64_t kGold = 11;

// Formats a number for text with no scaling or colour; amounts that may turn red go through
// p_.red_.Paint as well.
std::string Plain(double n) { return host::FormatNumber(n); }
// The god-cast factor of a wing's god-cast level: named from level 10 on, 1 below.
double CastFactor(const WingTables& t, int64_t cast) {
  // att4 is a percentage, the same one the god-cast tip prints: a row with att4 of 20 gives 1.2. A
  // level of 10 or more whose row is absent falls back to 1, so the values are drawn unscaled
  // instead of as zero.
  if (cast < 10) return 1;
  const WingcastRow* row = t.Wingcast(cast);
  return row ? 1 + row->att4 / 100 : 1;
}
// A wing row may list fewer basic values than the page has lines; a missing one counts as 0.
double Basic(const WingsRow& w, std::size_t i) { return i < w.basic.size() ? w.basic[i].value : 0; }
}  // namespace

// ======== The level page and the star page ========

WingLevelPage::WingLevelPage(WingPanel& panel)
    : p_(panel),
      levelUp_(panel.client, panel.page_, panel.upGuard_,
               {.checks = {{[this] { return BuildLevel(1).has_value(); }, ""}},
                .build = [this] { return BuildLevel(1); },
                .apply = [this](const protocol::WingUpReply&, LevelSend& s, std::size_t,
                                Deductions& pay) { ApplyLevel(s, 1, pay); }}),
      levelUp5_(panel.client, panel.page_, panel.upGuard_,
                {.checks = {{[this] { return BuildLevel(5).has_value(); }, ""}},
                 .build = [this] { return BuildLevel(5); },
                 .apply = [this](const protocol::WingUpReply&, LevelSend& s, std::size_t,
                                 Deductions& pay) { ApplyLevel(s, 5, pay); }}),
      starUp_(panel.client, panel.page_, panel.upGuard_,
              {.checks =
                   {// Full stars: nothing to send and no entry past the list to read.
                    {[this] {
                       // The checks below dereference the hero and the row and index both lists by
                       // grade with no test of their own, so they rely on this one having passed.
                       // Taking the shorter list keeps both reads in range: with six limits and
                       // five costs, grade 4 may go on and grade 5 is refused.
                       const WingsRow* w = p_.WingRow();
                       const HeroBean* h = p_.nowHero();
                       return w && h && h->wing.grade >= 0 &&
                              h->wing.grade < static_cast<int64_t>(std::min(w->limit.size(), w->cost.size()));
                     },
                     ""},
                    {[this] {
                       const HeroBean* h = p_.nowHero();
                       // The entry at the current grade belongs to the next star: a wing with no
                       // star is measured against limit[0].
                       return h->wing.level >= p_.WingRow()->limit[static_cast<std::size_t>(h->wing.grade)];
                     },
                     "升星條件未達到，請先升級神翼"},
                    {[this] {
                       const HeroBean* h = p_.nowHero();
                       // The price of a star is counted in spare copies of the same wing, not in
                       // an item, which is why it is compared with SpareCount and not with Held.
                       return static_cast<int64_t>(SpareCount(h->wing.id)) >=
                              p_.WingRow()->cost[static_cast<std::size_t>(h->wing.grade)];
                     },
                     ""}},
               .build = [this]() -> std::optional<GrowthStep<RequestWingUp, WingTarget>::Send> {
                 const auto at = p_.Target();
                 if (!at) return std::nullopt;
                 // The deductions stay empty because the price is wings from the pack; apply
                 // removes those itself.
                 return GrowthStep<RequestWingUp, WingTarget>::Send{
                     {RequestWingUp{.mode = RequestWingUp::Star, .index = at->index, .count = 1}}, *at, {}};
               },
               .apply =
                   [this](const protocol::WingUpReply&, WingTarget& at, std::size_t, Deductions&) {
                     // The target was fixed when the request was built. If it no longer matches
                     // when the reply comes, no star is added, no copy removed and no effect
                     // played.
                     if (!p_.AtTarget(at)) return;
                     const WingsRow* w = p_.Tables().Wings(at.wingId);
                     p_.client.Get<GameUser>().BattleWingStarUp(at.index, 1);
                     // The copies the new star takes, whichever they are: all spare copies are alike.
                     const auto g = static_cast<std::size_t>(at.grade);
                     // at.grade is the grade held at sending, so this reads the price of the star
                     // just gained even though the star was applied above: a wing sent at grade 2
                     // pays cost[2]. Reading the hero's grade here instead could land on the next
                     // star's price. An absent row or a grade past the list takes nothing.
                     int64_t take = w && g < w->cost.size() ? w->cost[g] : 0;
                     // SpareCopies returns its own vector of ids, so removing wings from the pack
                     // does not disturb this loop.
                     for (int64_t eid : SpareCopies(at.wingId)) {
                       // The count is tested before it drops: with take at 2, two copies go and
                       // the third pass breaks. Fewer copies than the price simply ends the loop.
                       if (take-- <= 0) break;
                       p_.client.Get<GameUser>().RemovePackWing(eid);
                     }
                     p_.PlayEffect(starEffect_);
                   }}) {}

// Looks up the nodes of both the level page and the star page, so it has to run before either
// Flush method has anything to draw into.
void WingLevelPage::Bind(host::Binder& b) {
  host::Binder up = b.Under("Pages/升級");
  page_ = up.Self();
  stones_ = up.Require<host::Text>("Stone/Count");
  up.Tap("Stone", [this](host::Node&) { AuxExPanelShowItemDetails(p_.client, GameConst::n_wingUpStone); });
  level_ = up.Require<host::Text>("Level");
  // This order is shared: index 0 is life, 1 attack and 2 defence here, in the v array of FlushUp
  // and in the wing row's basic list. Changing one means changing all three.
  const char* lines[] = {"Life", "Attack", "Defence"};
  for (std::size_t i = 0; i < 3; ++i) {
    now_[i] = up.Require<host::Text>(std::string("Now/") + lines[i]);
    nextValues_[i] = up.Require<host::Text>(std::string("Next/") + lines[i]);
  }
  // next_ and cost_ are whole groups, shown below the level cap and swapped for max_ at it.
  next_ = up.Require("Next");
  cost_ = up.Require("Cost");
  stone1_ = up.Require<host::Text>("Cost/Stone1");
  gold1_ = up.Require<host::Text>("Cost/Gold1");
  stone5_ = up.Require<host::Text>("Cost/Stone5");
  gold5_ = up.Require<host::Text>("Cost/Gold5");
  max_ = up.Require("Max");
  effect_ = up.Require("Effect");
  upBtn_ = up.Tap("UpBtn", [this](host::Node&) { OnClickUpBtn(); });
  up5Btn_ = up.Tap("Up5Btn", [this](host::Node&) { OnClickUpBtn5(); });
  up.Tap("UnloadBtn", [this](host::Node&) { p_.UnloadWing(); });

  host::Binder star = b.Under("Pages/升星");
  starPic_ = star.Require<host::Image>("Pic");
  starFrame_ = star.Require<host::Image>("Pic/Frame");
  starName_ = star.Require<host::Text>("Name");
  condition_ = star.Require<host::Text>("Condition");
  count_ = star.Require<host::Text>("Count");
  nowDes_ = star.Require<host::Text>("NowDes");
  nextDes_ = star.Require<host::Text>("NextDes");
  starEffect_ = star.Require("Effect");
  starBtn_ = star.Tap("StarBtn", [this](host::Node&) { OnClickUpstarBtn(); });
  auto& res = p_.host.resources;
  const StarRow::Looks looks{res.LoadSpriteFromBundle("sharebutton", "圖標_小星星"),
                             res.LoadSpriteFromBundle("sharebutton", "圖標_小星星底"), ""};
  nowStars_ = StarRow(star.Require("NowStars"), looks);
  nextStars_ = StarRow(star.Require("NextStars"), looks);
}

// Collects the instance ids of pack wings that may be spent on a star: the same wing id, level 0,
// god-cast 0 and no gem in any slot. A wing without an instance id is passed over, since
// RemovePackWing needs one. The result is empty when there is no pack.
std::vector<int64_t> WingLevelPage::SpareCopies(int64_t wingId) const {
  std::vector<int64_t> out;
  if (const auto* wings = p_.client.Get<GameUser>().GetPackWings())
    for (const auto& [key, w] : *wings)
      if (w.eid && w.id == wingId && w.level == 0 && w.cast == 0 &&
          std::all_of(w.rubies.begin(), w.rubies.end(), [](int64_t g) { return g == 0; }))
        out.push_back(*w.eid);
  // Sorting makes the choice independent of the pack's own order, and the star step takes from the
  // front: of copies 7, 3 and 9 at a price of two, 3 and 7 go.
  std::sort(out.begin(), out.end());
  return out;
}

// Works out a level step of one or five from the current wing, or returns nothing when any part of
// it cannot be met. The buttons' checks call it only to see whether a value comes back and build
// calls it again for the request, so both follow one set of rules.
std::optional<GrowthStep<RequestWingUp, WingLevelPage::LevelSend>::Send> WingLevelPage::BuildLevel(
    int64_t count) {
  const auto at = p_.Target();
  const WingsRow* w = at ? p_.WingRow() : nullptr;
  if (!w) return std::nullopt;
  const int64_t level = at->level;
  // The whole step must fit under the cap: five levels are allowed from maxWingUp - 5 but not from
  // maxWingUp - 4. FlushUp enables the five-level button by the same bound.
  if (level < 0 || level + count > GameConst::maxWingUp) return std::nullopt;
  const WingTables t = p_.Tables();
  LevelSend s{*at, {}};
  double stones = 0, gold = 0;
  // The row of a level holds the price of reaching it, so the walk starts one above the current
  // level: from level 7 a step of five reads rows 8 to 12.
  for (int64_t l = level + 1; l <= level + count; ++l) {
    const auto cols = t.Wingsatt(l, w->quality);
    // One absent row refuses the whole step, so no request goes out with part of its price
    // unknown.
    if (!cols) return std::nullopt;
    s.rows.push_back(*cols);
    stones += cols->stones;
    gold += cols->gold;
  }
  // The totals are compared, not each row, because several rows draw on the same stones and gold.
  if (static_cast<double>(p_.Held(GameConst::n_wingUpStone)) < stones ||
      static_cast<double>(p_.Held(kGold)) < gold)
    return std::nullopt;
  Deductions pay;
  // Each level adds its own pair of entries, stones and then gold, in level order: a step of one
  // makes two entries, a step of five makes ten.
  for (const WingLevelColumns& c : s.rows) {
    pay.push_back({GameConst::n_wingUpStone, static_cast<int64_t>(c.stones)});
    pay.push_back({kGold, static_cast<int64_t>(c.gold)});
  }
  // s is moved into the result here, so the deductions had to be made from s.rows before this
  // point.
  return GrowthStep<RequestWingUp, LevelSend>::Send{
      {RequestWingUp{.mode = RequestWingUp::Level, .index = at->index, .count = count}},
      std::move(s),
      std::move(pay)};
}

// The reply's contents are not read: the level rises by the count that was sent. The deductions
// are left as BuildLevel made them.
void WingLevelPage::ApplyLevel(const LevelSend& s, int64_t count, Deductions&) {
  if (!p_.AtTarget(s.at)) return;
  p_.client.Get<GameUser>().BattleHeroWingLevelUp(s.at.index, count);
  p_.PlayEffect(effect_);
}

void WingLevelPage::FlushUp() {
  const HeroBean* hero = p_.nowHero();
  const WingsRow* w = hero ? p_.WingRow() : nullptr;
  // Written before the early return, so the stone count is current even when there is no hero or
  // wing row to draw.
  SetText(stones_, Plain(static_cast<double>(p_.Held(GameConst::n_wingUpStone))));
  if (!hero || !w) return;
  const WingBean& wing = hero->wing;
  const int64_t level = wing.level;
  SetText(level_, "當前等級：" + Plain(static_cast<double>(level)));
  const WingTables t = p_.Tables();
  const double factor = CastFactor(t, wing.cast);
  // Each line is the level row's value times f, plus the wing's basic value, which f does not
  // touch: life 200 in the row, a factor of 1.2 and a basic 50 show 290.
  const auto values = [&](int64_t at, double f, const std::array<host::Ref<host::Text>, 3>& out) {
    // Level 0 has no row of its own, so blank columns stand in and only the basic values remain. A
    // row missing at a higher level also counts as zeros.
    const auto cols =
        at > 0 ? t.Wingsatt(at, w->quality) : std::optional<WingLevelColumns>(WingLevelColumns{});
    const double v[] = {cols ? cols->life : 0, cols ? cols->attack : 0, cols ? cols->defence : 0};
    for (std::size_t i = 0; i < 3; ++i) SetText(out[i], p_.Num(v[i] * f + Basic(*w, i)));
  };
  // At the cap there is no next row to price, so this branch turns both buttons off itself and
  // returns before any cost is read.
  if (level >= GameConst::maxWingUp) {
    // Asks for the cap's row and not the wing's level, so a level above the cap still finds one.
    values(GameConst::maxWingUp, factor, now_);
    p_.Enable(upBtn_, false);
    p_.Enable(up5Btn_, false);
    SetShown(max_, true);
    SetShown(next_, false);
    SetShown(cost_, false);
    return;
  }
  SetShown(max_, false);
  SetShown(next_, true);
  SetShown(cost_, true);
  const int64_t stones = p_.Held(GameConst::n_wingUpStone), gold = p_.Held(kGold);
  // The five-level sums, over the rows up to the cap.
  double stones5 = 0, gold5 = 0;
  bool rows5 = true;
  // Near the cap the sum covers only the levels left: two below it, two rows. The price is still
  // drawn then, while the Enable call further down keeps the five-level button off.
  for (int64_t l = level + 1; l <= std::min<int64_t>(level + 5, GameConst::maxWingUp); ++l) {
    const auto cols = t.Wingsatt(l, w->quality);
    if (!cols) {
      // A gap in the table ends the sum early; rows5 then keeps the button off whatever the
      // partial sum says.
      rows5 = false;
      break;
    }
    stones5 += cols->stones;
    gold5 += cols->gold;
  }
  const bool ok5 = rows5 && static_cast<double>(stones) >= stones5 && static_cast<double>(gold) >= gold5;
  // Painted by its own shortage, stones here and gold on the next line, so the player sees which
  // of the two is lacking.
  SetText(stone5_, p_.red_.Paint(p_.Num(stones5), static_cast<double>(stones) < stones5));
  SetText(gold5_, p_.red_.Paint(p_.Num(gold5), static_cast<double>(gold) < gold5));
  // Two separate conditions: the means for the rows summed, and room for all five levels. The
  // first alone could hold close to the cap, where fewer rows are summed.
  p_.Enable(up5Btn_, ok5 && level <= GameConst::maxWingUp - 5);
  const auto one = t.Wingsatt(level + 1, w->quality);
  const double s1 = one ? one->stones : 0, g1 = one ? one->gold : 0;
  SetText(stone1_, p_.red_.Paint(p_.Num(s1), static_cast<double>(stones) < s1));
  SetText(gold1_, p_.red_.Paint(p_.Num(g1), static_cast<double>(gold) < g1));
  // An absent next row gives prices of 0, which any holding would meet, so the row itself is
  // tested too.
  p_.Enable(upBtn_, one && static_cast<double>(stones) >= s1 && static_cast<double>(gold) >= g1);
  if (level <= 0) {
    // At level 0 the left column shows the basic values alone and the right one adds the first row
    // to them.
    values(0, 1, now_);
    values(1, 1, nextValues_);
  } else {
    values(level, factor, now_);
    values(level + 1, factor, nextValues_);
  }
}

void WingLevelPage::FlushUpstar() {
  const HeroBean* hero = p_.nowHero();
  const WingsRow* w = hero ? p_.WingRow() : nullptr;
  if (!hero || !w) return;
  const WingBean& wing = hero->wing;
  // A star needs both a limit and a price, so the shorter list sets how many stars the wing has.
  // The first check of starUp_ uses the same bound.
  const int64_t n = static_cast<int64_t>(std::min(w->limit.size(), w->cost.size()));
  // Clamping keeps a grade outside the lists from reaching the indexing further down.
  const int64_t g = std::clamp<int64_t>(wing.grade, 0, n);
  nowStars_.Show(n, g);
  nextStars_.Show(n, g + 1);
  Resource& res = p_.client.Get<Resource>();
  SetSprite(starPic_, res.GetSprite(wing.id));
  SetSprite(starFrame_, res.GetFrame(wing.id));
  const auto item = p_.client.Get<Parser>().Items().Find(wing.id);
  SetText(starName_, item ? item->String("good").value_or("") : "");
  const int64_t target = std::min(g + 1, n);
  // Index of the star being worked towards, kept inside the lists. Grade 2 of 6 gives target 3 and
  // index 2, the entry the checks read for grade 2. At grade 6 the target stays 6 and index 5, so
  // a full wing still shows its last condition. The inner max keeps the subtraction from going
  // below zero when n is 0.
  const std::size_t ti = static_cast<std::size_t>(std::max<int64_t>(target, 1) - 1);
  if (n > 0) {
    SetText(condition_, "條件：神翼升級等級達到" + Plain(static_cast<double>(w->limit[ti])) + "可升星");
    const int64_t spares = static_cast<int64_t>(SpareCount(wing.id));
    const int64_t need = w->cost[ti];
    // g < n keeps the button off at full stars, where the index has stayed on the last entry and
    // the copies alone might suffice. The level condition is not part of this: starUp_ tests it
    // and carries the message for it.
    const bool enough = spares >= need && g < n;
    SetText(count_, p_.red_.Paint(Plain(static_cast<double>(spares)), spares < need) + "/" +
                        Plain(static_cast<double>(need)));
    p_.Enable(starBtn_, enough);
  } else {
    p_.Enable(starBtn_, false);
  }
  // Descriptions are numbered from 1 and six are read: des(1) is the first entry. Numbers outside
  // 1 to 6 give an empty text instead of reading past the list.
  const auto des = [&](int64_t k) { return k >= 1 && k <= 6 ? w->des[static_cast<std::size_t>(k - 1)] : ""; };
  if (g == 0) {
    SetText(nowDes_, "暫無加成");
    SetText(nextDes_, des(1));
  } else if (g >= 6 || g >= n) {
    // Reached either at the sixth star, where the descriptions end, or when the wing's own star
    // count is used up, which may come sooner.
    SetText(nowDes_, des(g));
    SetText(nextDes_, "星級已升滿");
  } else {
    SetText(nowDes_, des(g));
    SetText(nextDes_, des(g + 1));
  }
}

// ======== The fly page and the god-cast page ========

WingFlyPage::WingFlyPage(WingPanel& panel)
    : p_(panel),
      flyUp_(panel.client, panel.page_, panel.upGuard_, FlyRules()),
      castUp_(panel.client, panel.page_, panel.upGuard_, CastRules()) {}

// The fly step: two costs of the next grow row, and the wing level it asks.
WingFlyPage::FlyStep::Rules WingFlyPage::FlyRules() {
  return {.checks = {{[this] {
                        // The row is looked up only below the cap, so at the cap r is null and the
                        // step is refused without a message.
                        const HeroBean* h = p_.nowHero();
                        const WinggrowRow* r = h && h->wing.grow < GameConst::maxWingFly
                                                   ? p_.Tables().Winggrow(h->wing.grow + 1)
                                                   : nullptr;
                        // cost is a flat list of item and amount pairs: {501, 30, 11, 5000} would
                        // ask 30 of item 501 and 5000 of item 11. The size test has to come first,
                        // since the four reads after it are unchecked.
                        return r && r->cost.size() >= 4 &&
                               static_cast<double>(p_.Held(static_cast<int64_t>(r->cost[0]))) >= r->cost[1] &&
                               static_cast<double>(p_.Held(static_cast<int64_t>(r->cost[2]))) >= r->cost[3];
                      },
                      ""},
                     {[this] {
                        const HeroBean* h = p_.nowHero();
                        // Dereferences the next row directly, which holds only because the check
                        // above has found it.
                        return h->wing.level >= p_.Tables().Winggrow(h->wing.grow + 1)->winglimit;
                      },
                      "飛升條件未達到，請先提升神翼等級"}},
          .build = [this]() -> std::optional<FlyStep::Send> {
            const auto at = p_.Target();
            // Uses the grow level captured in the target, so the row and the index in the request
            // belong to the same wing. The four cost entries are read without a size test, relying
            // on the first check.
            const WinggrowRow* r = at ? p_.Tables().Winggrow(at->grow + 1) : nullptr;
            if (!r) return std::nullopt;
            Deductions cost{{static_cast<int64_t>(r->cost[0]), static_cast<int64_t>(r->cost[1])},
                            {static_cast<int64_t>(r->cost[2]), static_cast<int64_t>(r->cost[3])}};
            // The same cost list goes in twice: with the target in FlySend, and as the deductions
            // of the step.
            return FlyStep::Send{{RequestWingUp{.mode = RequestWingUp::Fly, .index = at->index, .count = 1}},
                                 FlySend{*at, cost},
                                 cost};
          },
          .apply =
              [this](const protocol::WingUpReply&, FlySend& s, std::size_t, Deductions&) {
                // As on the star page, a target that no longer matches leaves the wing and the
                // effect alone.
                if (!p_.AtTarget(s.at)) return;
                p_.client.Get<GameUser>().BattleWingGrowUp(s.at.index, 1);
                p_.PlayEffect(flyEffect_);
              }};
}

// The god-cast step: god-cast stones of the next cast row, and the wing level it asks.
WingFlyPage::FlyStep::Rules WingFlyPage::CastRules() {
  return {.checks = {{[this] {
                        const HeroBean* h = p_.nowHero();
                        // Null at the cap, which the return below turns into a refusal. This price
                        // is one amount of one fixed item, so there is no pair list to measure as
                        // there is for the fly step.
                        const WingcastRow* r = h && h->wing.cast < GameConst::maxWingGod
                                                   ? p_.Tables().Wingcast(h->wing.cast + 1)
                                                   : nullptr;
                        return r && p_.Held(GameConst::n_wingGodCast) >= r->cost;
                      },
                      ""},
                     {[this] {
                        const HeroBean* h = p_.nowHero();
                        // Relies on the check above having found this row.
                        return h->wing.level >= p_.Tables().Wingcast(h->wing.cast + 1)->limit;
                      },
                      "神鑄條件未達到，請先提升神翼等級"}},
          .build = [this]() -> std::optional<FlyStep::Send> {
            const auto at = p_.Target();
            const WingcastRow* r = at ? p_.Tables().Wingcast(at->cast + 1) : nullptr;
            if (!r) return std::nullopt;
            // A single entry, priced from the row after the cast level captured in the target.
            Deductions cost{{GameConst::n_wingGodCast, r->cost}};
            return FlyStep::Send{
                {RequestWingUp{.mode = RequestWingUp::GodCast, .index = at->index, .count = 1}},
                FlySend{*at, cost},
                cost};
          },
          .apply =
              [this](const protocol::WingUpReply&, FlySend& s, std::size_t, Deductions&) {
                // Guards the raise and the effect together, so neither happens for a wing that was
                // not the one sent.
                if (!p_.AtTarget(s.at)) return;
                p_.client.Get<GameUser>().BattleWingCastUp(s.at.index, 1);
                p_.PlayEffect(castEffect_);
              }};
}

void WingFlyPage::Bind(host::Binder& b) {
  host::Binder fly = b.Under("Pages/飛升");
  flyStones_ = fly.Require<host::Text>("Stone/Count");
  fly.Tap("Stone", [this](host::Node&) { AuxExPanelShowItemDetails(p_.client, GameConst::n_wingFlyStone); });
  flyLevel_ = fly.Require<host::Text>("Level");
  for (std::size_t i = 0; i < 3; ++i) {
    // The nodes are numbered from 1, the arrays from 0. These lines carry a name text as well as a
    // value because the attributes come from the table instead of being fixed.
    const std::string n = std::to_string(i + 1);
    flyNowName_[i] = fly.Require<host::Text>("Now/" + n + "/Name");
    flyNowValue_[i] = fly.Require<host::Text>("Now/" + n + "/Value");
    flyNextName_[i] = fly.Require<host::Text>("Next/" + n + "/Name");
    flyNextValue_[i] = fly.Require<host::Text>("Next/" + n + "/Value");
  }
  flyNext_ = fly.Require("Next");
  flyCost_ = fly.Require("Cost");
  flyStoneCost_ = fly.Require<host::Text>("Cost/Stone");
  flyGoldCost_ = fly.Require<host::Text>("Cost/Gold");
  flyCondition_ = fly.Require<host::Text>("Condition");
  flyMax_ = fly.Require("Max");
  flyEffect_ = fly.Require("Effect");
  flyBtn_ = fly.Tap("FlyBtn", [this](host::Node&) { OnClickFlyUpBtn(); });

  host::Binder cast = b.Under("Pages/神鑄");
  castStones_ = cast.Require<host::Text>("Stone/Count");
  cast.Tap("Stone", [this](host::Node&) { AuxExPanelShowItemDetails(p_.client, GameConst::n_wingGodCast); });
  // Slot 0 is the level's name, so the three attributes sit one place later than on the level
  // page: FlushGodCast writes attribute i to slot i + 1.
  const char* lines[] = {"Level", "Life", "Attack", "Defence"};
  for (std::size_t i = 0; i < 4; ++i) {
    castNow_[i] = cast.Require<host::Text>(std::string("Now/") + lines[i]);
    castNextTexts_[i] = cast.Require<host::Text>(std::string("Next/") + lines[i]);
  }
  castNext_ = cast.Require("Next");
  castCost_ = cast.Require("Cost");
  castStoneCost_ = cast.Require<host::Text>("Cost/Stone");
  castCondition_ = cast.Require<host::Text>("Condition");
  castMax_ = cast.Require("Max");
  castTip_ = cast.Require<host::Text>("Tip");
  castEffect_ = cast.Require("Effect");
  castBtn_ = cast.Tap("CastBtn", [this](host::Node&) { OnClickGodCaseBtn(); });
}

void WingFlyPage::FlushFlyUp() {
  const HeroBean* hero = p_.nowHero();
  if (!hero) return;
  const WingBean& wing = hero->wing;
  const WingTables t = p_.Tables();
  const int64_t f = wing.grow;
  host::LogSink& log = p_.host.log;
  SetText(flyStones_, Plain(static_cast<double>(p_.Held(GameConst::n_wingFlyStone))));
  // Both columns take their labels from row 1 at every fly level, while the numbers are placed by
  // position. Each grow row therefore has to list its attributes in row 1's order for label and
  // number to agree.
  const WinggrowRow* first = t.Winggrow(1);
  for (std::size_t i = 0; i < 3; ++i) {
    const bool has = first && i < first->skyatt.size();
    const std::string label = has ? BattleAttrs::GetShortAttr(log, first->skyatt[i].id) + ":" : "";
    SetText(flyNowName_[i], label);
    SetText(flyNextName_[i], label);
  }
  SetText(flyLevel_, "飛升等級：" + Plain(static_cast<double>(f)));
  // Fills a column from one row. No row at all reads as "0"; a row with fewer attributes than
  // lines leaves the rest blank, which suits the blank labels given above to attributes row 1
  // lacks.
  const auto values = [&](const WinggrowRow* row, const std::array<host::Ref<host::Text>, 3>& out) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (!row || i >= row->skyatt.size()) {
        SetText(out[i], row ? "" : "0");
        continue;
      }
      SetText(out[i], BattleAttrs::GetAttrNumShow(log, row->skyatt[i].id, row->skyatt[i].value).value_or(""));
    }
  };
  // The cap is handled before the next row is looked up: only the left column is filled, from the
  // cap's own row, and the groups for the next level are hidden.
  if (f >= GameConst::maxWingFly) {
    SetShown(flyNext_, false);
    SetShown(flyCost_, false);
    SetShown(flyMax_, true);
    values(t.Winggrow(GameConst::maxWingFly), flyNowValue_);
    return;
  }
  SetShown(flyMax_, false);
  SetShown(flyNext_, true);
  SetShown(flyCost_, true);
  const WinggrowRow* r = t.Winggrow(f + 1);
  // The size test guards the reads of cost[0] to cost[3] below; the first check of FlyRules asks
  // the same of the row.
  if (!r || r->cost.size() < 4) {
    p_.Enable(flyBtn_, false);
    return;
  }
  const bool stonesOk = static_cast<double>(p_.Held(static_cast<int64_t>(r->cost[0]))) >= r->cost[1];
  const bool goldOk = static_cast<double>(p_.Held(static_cast<int64_t>(r->cost[2]))) >= r->cost[3];
  SetText(flyStoneCost_, p_.red_.Paint(Plain(r->cost[1]), !stonesOk));
  SetText(flyGoldCost_, p_.red_.Paint(Plain(r->cost[3]), !goldOk));
  // Only the two costs decide the button. The wing level is left to the second check of FlyRules,
  // which has a message to explain it.
  p_.Enable(flyBtn_, stonesOk && goldOk);
  SetText(flyCondition_, "飛升到下一等級需要升級等級達到" + Plain(static_cast<double>(r->winglimit)));
  if (f <= 0) {
    // There is no row for fly level 0, so zeros are written directly.
    for (auto& v : flyNowValue_) SetText(v, "0");
  } else {
    values(t.Winggrow(f), flyNowValue_);
  }
  values(r, flyNextValue_);
}

void WingFlyPage::FlushGodCast() {
  const HeroBean* hero = p_.nowHero();
  if (!hero) return;
  const WingBean& wing = hero->wing;
  const WingTables t = p_.Tables();
  const int64_t c = wing.cast;
  // Draws one row into a column, scaled by that row's own att4. The right column thus already
  // includes the next level's percentage: att1 of 200 with att4 of 20 shows 240. With no row the
  // level name is empty and the numbers come from 0.
  const auto shown = [&](const WingcastRow* row, const std::array<host::Ref<host::Text>, 4>& out) {
    SetText(out[0], row ? row->level : "");
    const double f = row ? 1 + row->att4 / 100 : 1;
    const double v[] = {row ? row->att1 : 0, row ? row->att2 : 0, row ? row->att3 : 0};
    for (std::size_t i = 0; i < 3; ++i) SetText(out[i + 1], p_.Num(v[i] * f));
  };
  // Null at cast level 0, so code below that needs it tests it or runs only at higher levels.
  // Levels above the cap use the cap's row.
  const WingcastRow* current = c >= 1 ? t.Wingcast(std::min<int64_t>(c, GameConst::maxWingGod)) : nullptr;
  // The tip appears from level 10, the same level at which CastFactor starts to count. It is
  // switched on every draw, so it goes away again for a wing below that.
  if (host::Text* tip = castTip_.get()) tip->node().SetActive(c >= 10 && current);
  if (c >= 10 && current) SetText(castTip_, "增加" + Plain(current->att4) + "%神翼的升級屬性和神鑄屬性");
  SetText(castStones_, Plain(static_cast<double>(p_.Held(GameConst::n_wingGodCast))));
  if (c >= GameConst::maxWingGod) {
    shown(current, castNow_);
    SetShown(castMax_, true);
    SetShown(castCost_, false);
    SetShown(castNext_, false);
    return;
  }
  SetShown(castMax_, false);
  SetShown(castCost_, true);
  SetShown(castNext_, true);
  const WingcastRow* r = t.Wingcast(c + 1);
  // Without a next row there is neither price nor condition to draw, so the button goes off and
  // the rest is skipped.
  if (!r) {
    p_.Enable(castBtn_, false);
    return;
  }
  const bool ok = p_.Held(GameConst::n_wingGodCast) >= r->cost;
  SetText(castStoneCost_, p_.red_.Paint(Plain(static_cast<double>(r->cost)), !ok));
  // As on the fly page, the wing level is not weighed here; CastRules holds that condition and its
  // message.
  p_.Enable(castBtn_, ok);
  SetText(castCondition_, "神鑄條件：需要神翼等級達到" + Plain(static_cast<double>(r->limit)));
  if (c <= 0) {
    // Cast level 0 has no row, so its name and zeros are fixed texts, and the right column prints
    // the first row's values as they stand in the table.
    SetText(castNow_[0], "0品0級");
    for (std::size_t i = 1; i < 4; ++i) SetText(castNow_[i], "0");
    SetText(castNextTexts_[0], r->level);
    SetText(castNextTexts_[1], Plain(r->att1));
    SetText(castNextTexts_[2], Plain(r->att2));
    SetText(castNextTexts_[3], Plain(r->att3));
  } else {
    shown(current, castNow_);
    shown(r, castNextTexts_);
  }
}

}  // namespace client
