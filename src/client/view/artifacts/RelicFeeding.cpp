// Relic fragments fed as experience: the popup's six cells, the preview of the levels they would give,
// and the level-up the server decides.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"

namespace client {

using namespace legend;

namespace {
// Lets the player pick how many relic fragments to feed, previews the result and sends it to the
// server. AddHolyExp opens the popup and RefreshExPanel sets it to nothing fed; a tap on a cell
// steps that cell's picker, whose changed rule writes feedCounts and feedExp in state_, and
// CountExpPreview redraws levels, bar, attributes and gold from them. HolyUpLV hands over to the
// feed step, which reads feedCounts again for its checks, its request and its costs. The relic's
// stored level is set when the reply is applied, and the popup is then reset if it is still open.
std::string Figure(int64_t n) { return ConvertNum(static_cast<double>(n)); }
}  // namespace

void LegendPanel::AddHolyExp() {
  if (!CurHoly()) {
    Toast("請先激活圣物");
    return;
  }
  SetShown(feed_.panel, true);
  RefreshExPanel();
}

// Runs on opening and again after a successful feed, so it clears the picks as well as drawing the
// relic's present level, attributes and experience.
void LegendPanel::RefreshExPanel() {
  // The pickers are built on the first call and kept. Each rule captures its own copy of c,
  // because the loop variable is gone by the time a tap calls it, and the upper bound asks Held
  // anew so that it follows the bag.
  if (pickers_.empty())
    for (int c = 0; c < kRelics; ++c)
      pickers_.emplace_back(QuantityPicker::Rules{.bounds =
                                                      [this, c] {
                                                        return QuantityBounds{0, Held(kRelicIds[c] + 1), 0};
                                                      },
                                                  .changed =
                                                      [this, c](int64_t value, int64_t before) {
                                                        // The count is stored first because both FeedText
                                                        // and CountExpPreview read it back from state_.
                                                        state_.feedCounts[c] = value;
                                                        state_.feedLevels = 0;
                                                        // A step that changed nothing adds no experience;
                                                        // only the cell's text is drawn again.
                                                        if (value == before) {
                                                          FeedText(c + 1);
                                                          return;
                                                        }
                                                        // Only the difference is added, so one rule serves
                                                        // both directions: going from 2 to 3 fragments adds
                                                        // kFeedExp once, going from 3 to 2 takes it off
                                                        // again.
                                                        state_.feedExp +=
                                                            static_cast<double>(kFeedExp * (value - before));
                                                        FeedText(c + 1);
                                                        CountExpPreview();
                                                      }});
  Resource& res = client.Get<Resource>();
  for (int c = 0; c < kRelics; ++c) {
    FeedWidgets::Cell& cell = feed_.cells[c];
    // A relic's fragment is the item whose id is the relic's id plus one; the bounds, the cells
    // and the request all use this.
    const int64_t chip = kRelicIds[c] + 1;
    const int64_t held = Held(chip);
    SetShown(cell.sub, false);
    SetSprite(cell.frame, res.GetFrame(chip));
    SetShown(cell.node, held > 0);
    if (held > 0) {
      SetSprite(cell.icon, res.GetSprite(chip));
      SetText(cell.num, Figure(held));
    }
    state_.feedCounts[c] = 0;
    pickers_[c].Reset(0);
  }
  state_.feedLevels = 0;
  const HolyBean* holy = CurHoly();
  const HolyRow* row = CurRow();
  if (!holy || !row) return;
  const int64_t id = state_.CurId();
  SetSprite(feed_.icon, res.GetSprite(id));
  SetSprite(feed_.frame, res.GetFrame(id));
  SetText(feed_.name, row->name);
  // The level is kept within 1 and kMaxLevel before it is used to look up an experience row.
  const int64_t level = std::clamp<int64_t>(holy->level, 1, kMaxLevel);
  SetText(feed_.level, "Lv:" + std::to_string(level));
  for (std::size_t j = 0; j < 3; ++j) {
    if (j >= row->basatt.size()) continue;
    const AttrValue& pair = row->basatt[j];
    auto it = holy->baseAttrs.find(pair.id);
    SetText(feed_.attrLabel[j], BattleAttrs::GetShortAttr(host.log, pair.id) + ":");
    SetText(feed_.attrValue[j],
            BattleAttrs::GetAttrNumShow(host.log, pair.id, it == holy->baseAttrs.end() ? 0 : it->second)
                .value_or(""));
  }
  // At kMaxLevel no row is asked for and need stays 0, which the bar below shows as full instead
  // of dividing by zero. Otherwise 30 experience with a cost of 120 fills it to 0.25.
  const HolyexpRow* exp = level < kMaxLevel ? Rows().Holyexp(level) : nullptr;
  const double need = exp && exp->cost1 > 0 ? exp->cost1 : 0;
  if (host::Image* bar = feed_.bar.get())
    bar->fillAmount = need > 0 ? std::clamp(static_cast<double>(holy->exp) / need, 0.0, 1.0) : 1.0;
  SetText(feed_.barText, host::FormatNumber(static_cast<double>(holy->exp)) + "/" + host::FormatNumber(need));
  // The preview counts from the experience the relic already has, so this start value has to be
  // set again whenever the counts go back to zero.
  state_.feedExp = static_cast<double>(holy->exp);
  SetText(feed_.gold, "0");
}

void LegendPanel::ExpActive() { SetShown(feed_.panel, false); }

// Takes the cell number from 1, as the tap handlers do. With 3 of 10 fragments fed the cell reads
// 3/10 and shows its minus control; with none fed it reads 10.
void LegendPanel::FeedText(int cell) {
  const auto c = static_cast<std::size_t>(cell - 1);
  const int64_t held = Held(kRelicIds[c] + 1);
  const int64_t fed = state_.feedCounts[c];
  SetShown(feed_.cells[c].sub, fed > 0);
  SetText(feed_.cells[c].num, fed > 0 ? Figure(fed) + "/" + Figure(held) : Figure(held));
}

void LegendPanel::AddExpItem(int cell) {
  // Cells count from 1. The pickers exist only once RefreshExPanel has run, so a tap before that
  // is ignored.
  if (cell < 1 || cell > kRelics || pickers_.empty()) return;
  const auto c = static_cast<std::size_t>(cell - 1);
  const int64_t held = Held(kRelicIds[c] + 1);
  SetShown(feed_.cells[c].sub, true);
  state_.feedLevels = 0;
  if (held <= state_.feedCounts[c]) {
    // Every fragment held is fed already: the count stays, the preview too.
    SetText(feed_.cells[c].num, Figure(held) + "/" + Figure(held));
    return;
  }
  // Count, text and preview are not touched here: the picker's changed rule updates them.
  pickers_[c].Step(1);
}

void LegendPanel::SubExpItem(int cell) {
  if (cell < 1 || cell > kRelics || pickers_.empty()) return;
  const auto c = static_cast<std::size_t>(cell - 1);
  state_.feedLevels = 0;
  // Nothing is fed from this cell, so there is nothing to take back and the preview stays as it
  // is.
  if (state_.feedCounts[c] == 0) {
    FeedText(cell);
    return;
  }
  pickers_[c].Step(-1);
}

// Works out from feedExp how far the relic would rise and draws that in the popup; nothing is
// written to the relic itself.
void LegendPanel::CountExpPreview() {
  const HolyBean* holy = CurHoly();
  const HolyRow* row = CurRow();
  if (!holy || !row) return;
  const int64_t level = std::clamp<int64_t>(holy->level, 1, kMaxLevel);
  const RecordRows& rows = Rows();
  // CountExp starts at the present level with the present experience plus the fed one. It gives
  // the levels gained, the experience left over and what the level then reached needs.
  const FeedPreview p = CountExp([&rows](int64_t l) { return rows.Holyexp(l); }, level, state_.feedExp);
  state_.feedLevels = p.levels;
  for (std::size_t j = 0; j < 3 && j < row->basatt.size(); ++j) {
    const AttrValue& pair = row->basatt[j];
    auto it = holy->baseAttrs.find(pair.id);
    std::string text =
        BattleAttrs::GetAttrNumShow(host.log, pair.id, it == holy->baseAttrs.end() ? 0 : it->second)
            .value_or("");
    // The gain is the table's value for one level times the levels gained: a value of 10 over 3
    // levels is appended as a green +30. With no level gained only the present value is shown.
    if (p.levels > 0)
      text += "<color=#00ff00>+" +
              BattleAttrs::GetAttrNumShow(host.log, pair.id, pair.value * static_cast<double>(p.levels))
                  .value_or("") +
              "</color>";
    SetText(feed_.attrValue[j], text);
  }
  if (host::Image* bar = feed_.bar.get())
    bar->fillAmount = p.need > 0 ? std::clamp(p.rest / p.need, 0.0, 1.0) : 1.0;
  SetText(feed_.barText, host::FormatNumber(p.rest) + "/" + host::FormatNumber(p.need));
  SetText(feed_.level, "Lv:" + std::to_string(level + p.levels));
  int64_t sum = 0;
  for (int64_t n : state_.feedCounts) sum += n;
  // Gold is charged for each fragment, whichever relic it belongs to. The same product is checked
  // and paid in FeedRules, so the three have to change together.
  const int64_t cost = kFeedGold * sum;
  const bool can = Held(kGold) >= cost;
  SetText(feed_.gold, std::string(can ? "<color=#ffffff>" : "<color=#ff0000>") +
                          ConvertNum(static_cast<double>(cost)) + "</color>");
  Grey(feed_.gradeBtn, !can, can);
}

void LegendPanel::HolyUpLV() { steps_->feed.Tap(); }

// The rules capture the panel by reference and read its state when they are called, not when they
// are built.
LegendPanel::Steps::Feed::Rules LegendPanel::Steps::FeedRules(LegendPanel& p) {
  const auto sum = [&p] {
    int64_t n = 0;
    for (int64_t c : p.state_.feedCounts) n += c;
    return n;
  };
  const auto capped = [&p] {
    const HolyBean* holy = p.CurHoly();
    // Each star allows 20 levels: at 2 stars level 39 may still be fed and level 40 may not.
    // Without an owned relic the answer is capped as well.
    return !holy || holy->level >= 20 * holy->star;
  };
  return {
      .checks = {{[sum] { return sum() > 0; }, "請添加圣物碎片"},
                 {[&p, capped] {
                    // A capped relic below kMaxLevel passes this test and is caught by the next
                    // one, which asks for a star-up instead of reporting the final limit.
                    const HolyBean* holy = p.CurHoly();
                    return !capped() || (holy && holy->level < kMaxLevel);
                  },
                  "圣物等級已達上限"},
                 {[capped] { return !capped(); }, "圣物等級大于當前等級上限，請升星"},
                 {[&p, sum] { return p.Held(kGold) >= kFeedGold * sum(); }, "金幣不足無法升級"}},
      .build = [&p, sum]() -> std::optional<Feed::Send> {
        const int64_t id = p.state_.CurId();
        protocol::RequestRelicLevel request{id, {}};
        Deductions pay;
        // The request and the costs are filled side by side from the same counts, and cells with
        // nothing fed are left out of both.
        for (int c = 0; c < kRelics; ++c)
          if (const int64_t n = p.state_.feedCounts[c]; n > 0) {
            request.mats.emplace_back(kRelicIds[c] + 1, n);
            pay.push_back({kRelicIds[c] + 1, n});
          }
        pay.push_back({kGold, kFeedGold * sum()});
        return Feed::Send{{std::move(request)}, RelicTarget{id, 0}, std::move(pay)};
      },
      .apply =
          [&p](const protocol::RelicLevelReply& r, RelicTarget& t, std::size_t, Deductions&) {
            // Level and experience are set together or not at all; a reply lacking either is
            // logged and the relic keeps its old values.
            if (!r.level || !r.exp) {
              p.host.log.LogError("RequestRelicUp: " + r.fault + "; the level is not set");
              return;
            }
            p.client.Get<GameUser>().SetHolyLevel(t.relic, *r.level, *r.exp);
          },
      .finished =
          [&p](const RelicTarget&, const GrowthOutcome& o) {
            // With no success, or with the screen hidden, there is nothing to redraw.
            if (o.succeeded == 0 || !p.state_.isShown) return;
            p.GreyCells();
            p.PlayGrowFx();
            // The counts just spent have to be cleared in an open popup; a closed one is reset by
            // AddHolyExp when it opens.
            if (Shown(p.feed_.panel)) p.RefreshExPanel();
            p.RefreshHoly();
          },
  };
}

}  // namespace client
