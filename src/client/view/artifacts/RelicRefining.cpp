// Infusion: the relic page's infusion area and its armed heroes' bars, the spirit-stone and the gem
// infusion with the daily limit and rising price, the flying effect, and the legendary hero's arrival.
#include <algorithm>
#include <cmath>
#include <string>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/services/HostTween.h"

namespace client {

using namespace legend;

namespace {

// Draws the infusion area and carries out an infusion with a spirit stone or with gems.
// CommonRefine and DiamondRefine test the conditions and tap a step built by RefineRules; its
// reply updates GameUser, then ShowFly sends the effect to a track point and ShowAttachFx ends it
// and redraws the page. When the reply brings the relic's legendary hero, Arrival plays a longer
// sequence that ends in ShowExlegendHero. The flags isUpFXOver and isGetLegHero in state_ keep a
// new infusion from starting while either effect runs.
const CostLine kCost{.red = "#ff0000", .form = CostLine::Form::Need, .gap = "", .number = {}};
const CostLine kGoldCost{.red = "#ff0000", .form = CostLine::Form::Need, .gap = "", .number = [](int64_t n) {
                           return ConvertNum(static_cast<double>(n));
                         }};

}  // namespace

// Draws prices, buttons and the heroes' attribute bars. With owned false the price is that of a
// first infusion and the bars stand at 0.
void LegendPanel::DrawRefineArea(bool owned) {
  const int64_t gold = Held(kGold), stones = Held(kSpiritStone), gems = Held(kGem);
  // The gem price depends on the gem infusions counted in relicCount, so it has to be worked out
  // again after each one.
  const int64_t price = InfusionPrice(owned ? client.Get<GameUser>().relicCount : 0);
  SetText(relic_.diamondCost, kCost.Text(stones, 1));
  SetText(relic_.gold, kGoldCost.Text(gold, kRefineGold));
  SetText(relic_.commonCost, kCost.Text(gems, price));
  if (owned) {
    const bool stoneOk = CostLine::Affordable(gold, kRefineGold) && CostLine::Affordable(stones, 1);
    const bool gemOk = CostLine::Affordable(gold, kRefineGold) && CostLine::Affordable(gems, price);
    Grey(relic_.diamondBtn, !stoneOk, stoneOk);
    Grey(relic_.commonBtn, !gemOk, gemOk);
  }
  const HolyRow* row = CurRow();
  if (!row) return;
  const HolyBean* holy = owned ? CurHoly() : nullptr;
  const LegendBean* legend = holy ? CurLegend() : nullptr;
  // Once the relic's legendary hero has reached kArmLevel, the marks of the bars are doubled: a
  // mark of 50 becomes 100, and a value of 30 then fills 0.3 of the bar instead of 0.6.
  const bool doubled = legend && legend->level >= kArmLevel;
  Resource& res = client.Get<Resource>();
  // The heroes' pictures and labels follow the relic only: drawn again when another relic is shown.
  const bool fresh = barsDrawnFor_ != row->key;
  barsDrawnFor_ = row->key;
  for (std::size_t h = 0; h < relic_.heroes.size(); ++h) {
    RelicWidgets::HeroBars& bars = relic_.heroes[h];
    if (h >= row->addhero.size()) continue;
    const int64_t hero = row->addhero[h];
    if (fresh) {
      SetSprite(bars.frame, res.GetFrame(hero));
      SetSprite(bars.icon, res.GetSprite(hero));
    }
    // The row may list attributes for fewer heroes than it names; such a hero gets its picture but
    // no bars.
    const PairList* pairs = h < row->addatt.size() ? &row->addatt[h] : nullptr;
    for (std::size_t j = 0; j < 3; ++j) {
      if (!pairs || j >= pairs->size()) continue;
      const AttrValue& pair = (*pairs)[j];
      if (fresh) SetText(bars.label[j], BattleAttrs::GetShortAttr(host.log, pair.id));
      const double mark = doubled ? pair.value * 2 : pair.value;
      double value = 0;
      // Values are stored by hero and then by attribute, and a missing entry at either level reads
      // as 0. Fractions are cut off, so 12.7 is shown as 12.
      if (holy)
        if (auto hero_it = holy->extraAttrs.find(hero); hero_it != holy->extraAttrs.end())
          if (auto it = hero_it->second.find(pair.id); it != hero_it->second.end())
            value = std::floor(it->second);
      SetText(bars.text[j], host::FormatNumber(value) + "/" + host::FormatNumber(mark));
      // A bar past its mark shows its value, filled.
      if (host::Image* fill = bars.fill[j].get())
        fill->fillAmount = mark > 0 ? std::clamp(value / mark, 0.0, 1.0) : 0;
    }
  }
}

// The gem infusion. Each refusal but the last tells the player why.
void LegendPanel::CommonRefine() {
  const GameUser& user = client.Get<GameUser>();
  const int64_t price = InfusionPrice(user.relicCount);
  if (!CurHoly()) return Toast("請先激活圣物");
  if (Held(kGem) < price) return Toast("鉆石不足無法注靈");
  // The daily limit comes from the player's VIP row: with a limit of 10 the tenth infusion still
  // goes through, at a count of 9, and the next is refused. Without a row or a figure there is no
  // limit here.
  if (auto vip = client.Get<Parser>().GetVip(user.GetVipLevel()))
    if (auto limit = vip->Int("dailyglory"); limit && *limit <= user.relicCount)
      return Toast("今日鉆石注靈已達上限");
  // A tap during the flying effect or a hero's arrival is dropped without a message.
  if (!state_.isUpFXOver || state_.isGetLegHero) return;
  steps_->gem.Tap();
}

// The spirit-stone infusion costs one stone at a fixed price and has no daily limit.
void LegendPanel::DiamondRefine() {
  if (!CurHoly()) return Toast("請先激活圣物");
  if (Held(kSpiritStone) < 1) return Toast("圣靈石不足無法注靈");
  if (!state_.isUpFXOver || state_.isGetLegHero) return;
  steps_->stone.Tap();
}

// Serves both kinds of infusion; mode decides which item is paid, while the gold is the same for
// both.
LegendPanel::Steps::Refine::Rules LegendPanel::Steps::RefineRules(LegendPanel& p, int64_t mode) {
  return {
      .build = [&p, mode]() -> std::optional<Refine::Send> {
        const int64_t id = p.state_.CurId();
        // Worked out when the request is built, and kept in the target beside the mode, because
        // relicCount may have moved on when the reply comes.
        const int64_t price = InfusionPrice(p.client.Get<GameUser>().relicCount);
        Deductions pay;
        if (mode == protocol::RequestRelicActivate::kGem)
          pay.push_back({kGem, price});
        else
          pay.push_back({kSpiritStone, 1});
        pay.push_back({kGold, kRefineGold});
        return Refine::Send{
            {protocol::RequestRelicActivate{id, mode}}, RefineTarget{id, mode, price}, std::move(pay)};
      },
      .apply =
          [&p](const protocol::RelicActivateReply& r, RefineTarget& t, std::size_t, Deductions&) {
            GameUser& user = p.client.Get<GameUser>();
            // Only gem infusions count towards the daily limit and the rising price. This is done
            // before the reply's content is examined, so one without a usable result is counted
            // too.
            if (t.mode == protocol::RequestRelicActivate::kGem) {
              p.host.hub.Broadcast(UpdateLimitActivityProgress{1, 2});
              ++user.relicCount;
            }
            if (!r.fault.empty()) p.host.log.LogError("RequestRelicActivate: " + r.fault);
            if (!r.up) return;  // the costs go; nothing else can be trusted
            const int64_t up = *r.up;
            const bool inRange = up >= 0 && up <= 12;
            // The effects need the screen to be open on the same relic; the data below is updated
            // regardless.
            const bool here = p.state_.isShown && p.state_.CurId() == t.relic;
            if (inRange && here) p.ShowFly(static_cast<int>(up));
            // Only the relic's own legendary hero arrives; another id is the server's mistake.
            const HolyRow* row = p.Rows().Holy(t.relic);
            const bool own = row && row->hero != 0 && r.hero == row->hero;
            if (r.hero != 0 && !own)
              p.host.log.LogError("RequestRelicActivate: 'hero' " + std::to_string(r.hero) +
                                  " is not the legendary hero of relic " + std::to_string(t.relic) +
                                  "; nothing summoned");
            // The hero is granted only with the right id and a point in range; in other cases the
            // infusion is recorded without one.
            if (!own || !inRange) {
              user.RefineHoly(t.relic, up, false);
              return;
            }
            user.RefineHoly(t.relic, up, true);
            // The hero is recorded before the sequence begins, so closing the screen halfway loses
            // only the effect.
            if (here) p.Arrival(t.relic);
          },
  };
}

// Takes a point from 0 to 12, which the caller has to ensure. Points 1 to 12 use track[0] to
// track[11], and 0 stands for the thirteenth, track[12].
void LegendPanel::ShowFly(int up) {
  host::Node* fly = relic_.fly[3].get();
  const int point = up == 0 ? 13 : up;
  host::Node* target = relic_.track[static_cast<std::size_t>(point - 1)].get();
  // Leaving before isUpFXOver is cleared matters: without a flight nothing would set it again, and
  // infusion would stay blocked.
  if (!fly || !target) return;
  state_.trackPoint = point;
  state_.isUpFXOver = false;
  fly->SetActive(true);
  fly->localPosition = {};
  // A flight still under way is ended first, so that two do not move the same node.
  host.tween.Kill(*fly);
  host.tween.MoveTo(*fly, target->localPosition, 0.3,
                    {.onComplete = [this] { ShowAttachFx(); }, .owner = &whileEnabled()});
}

void LegendPanel::ShowAttachFx() {
  if (host::Node* fly = relic_.fly[3].get()) {
    fly->SetActive(false);
    fly->localPosition = {};
  }
  if (state_.trackPoint >= 1 && state_.trackPoint <= 13)
    if (host::Node* t = relic_.track[static_cast<std::size_t>(state_.trackPoint - 1)].get())
      if (auto* fx = t->Get<host::ParticlePlayer>()) fx->Play();
  state_.isUpFXOver = true;
  // During an arrival the redraw is left to the arrival's own sequence, which calls RefreshHoly
  // when the hero's head lights up.
  if (!state_.isGetLegHero) RefreshHoly();
}

// Flies fly[0] at once and lets two timer ticks send the others: nextArrival is 2 and then 3,
// giving fly[1] and fly[2]. The fourth node, fly[3], belongs to ShowFly.
void LegendPanel::Arrival(int64_t relic) {
  // Set before ShowFly's 0.3 second flight can end, so ShowAttachFx already sees it and does not
  // redraw the page too early.
  state_.isGetLegHero = true;
  state_.nextArrival = 2;
  const auto flyTo = [this](std::size_t k) {
    host::Node* fly = relic_.fly[k].get();
    host::Node* target = relic_.flyTarget.get();
    if (!fly || !target) return;
    fly->SetActive(true);
    fly->localPosition = {};
    host.tween.MoveTo(*fly, target->localPosition, 0.5, {.owner = &whileEnabled()});
  };
  flyTo(0);
  arrival_.Play({{.name = "legendActHero",
                  .delay = 0.6,
                  .period = 0.6,
                  .ticks = 2,
                  .run =
                      [this, flyTo](int) {
                        flyTo(static_cast<std::size_t>(state_.nextArrival - 1));
                        state_.nextArrival = state_.nextArrival == 2 ? 3 : 2;
                      }},
                 {.name = "legendActHeroHead",
                  .delay = 1.8,
                  .run =
                      [this](int) {
                        RefreshHoly();
                        if (host::Node* fx = plate_.headFx.get())
                          if (auto* p = fx->Get<host::ParticlePlayer>()) p->Play();
                      }},
                 {.name = "legendActHeroHead2",
                  .delay = 2.85,
                  .run =
                      [this, relic](int) {
                        for (std::size_t k = 0; k < 3; ++k) SetShown(relic_.fly[k], false);
                        state_.isGetLegHero = false;
                        ShowExlegendHero(relic);
                      }}},
                [this] {
                  // However the arrival ends, the screen is left idle; the hero it brought stays.
                  state_.isGetLegHero = false;
                  for (std::size_t k = 0; k < 3; ++k)
                    if (host::Node* fly = relic_.fly[k].get()) {
                      // The movement is stopped before the position is reset, otherwise it would
                      // carry the node away again.
                      host.tween.Kill(*fly);
                      fly->SetActive(false);
                      fly->localPosition = {};
                    }
                });
}

// Opens the showcase for the legendary hero of a relic. If the relic or its hero has no row, the
// old models are cleared but the popup is not opened.
void LegendPanel::ShowExlegendHero(int64_t relic) {
  ClearShowcase();
  const HolyRow* row = Rows().Holy(relic);
  const LegendheroRow* lr = row ? Rows().Legendhero(row->hero) : nullptr;
  if (!lr) return;
  // The skill icons are stored in the order of kRelicIds, so the relic's place there picks the
  // icon; an id not listed takes the first.
  std::size_t index = 0;
  for (std::size_t i = 0; i < kRelicIds.size(); ++i)
    if (kRelicIds[i] == relic) index = i;
  SetShown(showcase_.panel, true);
  SetText(showcase_.skillName, lr->skiname);
  SetText(showcase_.name, lr->name);
  SetSprite(showcase_.skillIcon, state_.skillIcons[index]);
  SetText(showcase_.skill, lr->batdes);
  const int64_t hero = row->hero;
  // Uses a timer name other than ShowGetHoly's, so neither stops the other.
  Once("legendCreatHero", 0.1, [this, hero] {
    if (host::Node* spot = showcase_.spot.get(); spot && models_)
      if (host::Node* m = PopupModel(models_->legend, hero, *spot, 800, 0)) showcaseModels_.emplace_back(*m);
  });
}

}  // namespace client
