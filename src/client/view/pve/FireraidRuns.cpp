// The expedition tower's quicker roads and information popups: the one-key three-star sweep and its
// result, the one-key expedition, the ranking by stars and the section's chest list.
#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/pve/FireraidPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Clears sections of the tower without a fight per scene, and fills the ranking and chest popups.
// The sweep and the expedition send the same request: the sweep shows one result, while the
// expedition goes round from sweep to state read to choice, each request sent from the reply
// before it, until a step ends the run. The run number in expedition_ ties a reply to its run, so
// a late one cannot drive a newer run. Awards are credited to GameUser before the check that the
// screen is still shown; the result popup and the award page come after it.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The critical mark of a scene's gold against its three-star gold.
std::string_view CriticalMark(int64_t gold, int64_t base) {
  // The base is tested first, since a remainder by zero is undefined. An exact double or triple
  // gets a mark: with a base of 500, gold of 1000 gives the first mark, 1500 the second, and 750
  // or 2500 none.
  if (base <= 0 || gold % base != 0) return "";
  switch (gold / base) {
    case 2:
      return "<color=#e274ff>暴擊</color>";
    case 3:
      return "<color=#ff3f4a>大暴擊</color>";
    default:
      return "";
  }
}

}  // namespace

// ---- the one-key three-star sweep ----

void FireraidPanel::OnThreeStarsBtn() {
  const FireRaidData* s = State();
  if (!s || s->Ended()) return;
  const GameUser& user = client.Get<GameUser>();
  // Either threshold is enough: VIP 5 at level 10 passes, and so does level 40 at VIP 0.
  if (user.GetVipLevel() < kThreeStarsVip && user.GetLordLevel() < kThreeStarsLevel) {
    client.overlay().Toast("戰隊等級40級或者會員5開啟一鍵3星");
    return;
  }
  // Copied because s points into fireRaidData_, which another state reply can replace before this
  // one comes; ShowSweep needs the scene the sweep began at.
  const FireRaidData before = *s;
  Guard("sweep").Send(
      client.Get<Network>(), protocol::RequestFireRaidSweep{},
      [this, before](const protocol::FireRaidSweepReply& r) {
        if (Refused(r.result)) return;
        host.sdk.OnTDCompleteTask(FillPattern("遠征一鍵三星挑戰_關卡(%s)", {Num(before.scene)}));
        host.hub.Broadcast(UpdateDailyTaskProgress{5, 3});
        GameUser& user = client.Get<GameUser>();
        user.CollectAwards(AwardBeans::New(&r.awards.get()));
        user.CollectAwards(AwardBeans::New(&r.rewards.get()));
        // A hide costs the player this popup and not the awards. The held state is still the one
        // from before the sweep; closing the popup reads the new one.
        if (IsShown()) ShowSweep(r, before);
      });
}

void FireraidPanel::ShowSweep(const protocol::FireRaidSweepReply& r, const FireRaidData& before) {
  SetShown(threeStars_, true);
  // A sweep of one or two scenes leaves rows unused, so all are hidden before the needed ones are
  // shown.
  for (SweepRow& row : sweepRows_) SetShown(row.node, false);
  const Parser& parser = client.Get<Parser>();
  const int64_t first = before.FirstScene(), last = first + FireRaidData::kSectionScenes - 1;
  const std::vector<AwardBean> awards = AwardBeans::New(&r.awards.get()).list;
  // Each scene is expected to give two awards in a row; five awards make two pairs and the odd one
  // is left out.
  const int64_t pairs = static_cast<int64_t>(awards.size() / 2);
  for (int64_t j = 1; j <= pairs && j <= static_cast<int64_t>(sweepRows_.size()); ++j) {
    // The pairs belong to the last scenes of the section, as a sweep may begin in its middle. With
    // first = 4 and two pairs, j = 1 gives 4 + 2 + 1 - 2 = 5 and j = 2 gives 6; three pairs give
    // 4, 5 and 6.
    const int64_t scene = first + 2 + j - pairs;
    const AwardBean& a = awards[static_cast<std::size_t>(2 * (j - 1))];
    const AwardBean& b = awards[static_cast<std::size_t>(2 * (j - 1) + 1)];
    // The gold first, whichever place it has in its pair.
    const bool goldFirst = a.id == GameConst::n_gold || b.id != GameConst::n_gold;
    // The two swap when b alone is gold. With no gold in the pair the order stays, and the row
    // gets no mark.
    const AwardBean& gold = goldFirst ? a : b;
    const AwardBean& second = goldFirst ? b : a;
    int64_t base = 0;
    // The table has three rows to a scene, one per difficulty, so scene 5 at the third is row 4 ×
    // 3 + 3 = 15. A missing row or a short list leaves base at 0, for which CriticalMark gives no
    // mark.
    if (auto row = parser.GetFireRaid((scene - 1) * 3 + 3)) {
      const std::vector<int64_t> k = row->Array("krewards").At(2).Ints().value_or(std::vector<int64_t>{});
      if (k.size() >= 2) base = k[1];
    }
    const std::string_view mark = gold.id == GameConst::n_gold ? CriticalMark(gold.count, base) : "";
    SweepRow& row = sweepRows_[static_cast<std::size_t>(j - 1)];
    SetShown(row.node, true);
    SetText(row.scene, FillPattern("第%d關", {Num(scene)}));
    SetText(row.gold, Num(gold.count));
    SetText(row.second, Num(second.count));
    SetText(row.mark1, mark);
    SetText(row.mark2, mark);
  }
  // Adds three stars for each scene from the one the sweep began at: in section 4 to 6, begun at
  // scene 5, that is (6 - 5 + 1) × 3 = 6 on top of StarsBefore.
  const int64_t stars = before.StarsBefore() + (last - before.scene + 1) * 3;
  SetText(sweepSummary_, FillPattern("恭喜你在%d-%d關中共獲得%d星", {Num(first), Num(last), Num(stars)}));
  FillAwardCells(sweepGrid_.get(), AwardBeans::New(&r.rewards.get()).list);
}

void FireraidPanel::OnCloseThreeStars() {
  // The popup is hidden from the callback, so it stays up until the state has been read again.
  ReadAgain([this] { SetShown(threeStars_, false); });
}

// ---- the one-key expedition ----

void FireraidPanel::OnAllChallengeBtn() {
  // A second tap while a request is out must not reach the assignment below, which would replace
  // the running expedition and its totals.
  if (Guard("expedition").Busy()) return;
  if (client.Get<GameUser>().GetVipLevel() < kExpeditionVip) {
    client.overlay().Toast("會員等級4開啟一鍵遠征");
    return;
  }
  const FireRaidData* s = State();
  if (!s) {
    host.log.LogError("OnChallengeBtn error,fireRaidData is nil");
    return;
  }
  if (s->Ended()) {
    host.log.LogError("OnChallengeBtn error,重置狀態下不能選擇一鍵遠征");
    return;
  }
  // The number goes up with each start, so replies of a run that has ended do not match this one.
  expedition_ = Expedition{.run = ++expeditionRuns_};
  ExpeditionFight(expedition_->run);
}

bool FireraidPanel::ExpeditionOn(uint64_t run) const { return expedition_ && expedition_->run == run; }

// Credits the player first and adds to the run's totals second, so a reply that outlives its run
// is still paid out. An award without an id is left out of the totals, which are keyed by id.
void FireraidPanel::Gain(const host::Json& list, uint64_t run) {
  const AwardBeans beans = AwardBeans::New(&list);
  client.Get<GameUser>().CollectAwards(beans);
  if (!ExpeditionOn(run)) return;
  for (const AwardBean& a : beans.list)
    if (a.id) protocol::AddCountTo(expedition_->totals[*a.id], a.count);
}

// Sweeps from where the run stands, then hands over to ExpeditionRead. The next request goes out
// while this reply is being handled, so the guard has to accept a new Send at that point.
void FireraidPanel::ExpeditionFight(uint64_t run) {
  const bool sent = Guard("expedition")
                        .Send(
                            client.Get<Network>(), protocol::RequestFireRaidSweep{},
                            [this, run](const protocol::FireRaidSweepReply& r) {
                              if (!r.result.empty()) {
                                if (!ExpeditionOn(run)) return;
                                // Read before ExpeditionFinish, which empties expedition_. It
                                // tells a refusal after a choice, where the screen is drawn again,
                                // from one at the first sweep, where the player is asked to go on
                                // by hand.
                                const bool progressed = expedition_->progressed;
                                ExpeditionFinish(run);
                                if (!IsShown()) return;
                                if (progressed) {
                                  FlushFireRaidShow();
                                  SetShown(buff_, false);
                                } else {
                                  client.overlay().Toast("請手動繼續挑戰");
                                }
                                return;
                              }
                              // What the server granted is the player's whether or not the run goes on.
                              Gain(r.awards, run);
                              Gain(r.rewards, run);
                              if (ExpeditionOn(run)) ExpeditionRead(run);
                            },
                            [this, run](const ReplyFailed&) { ExpeditionFinish(run); });
  // A request that was not sent brings no reply to end the run, so it ends here.
  if (!sent) ExpeditionFinish(run);
}

void FireraidPanel::ExpeditionRead(uint64_t run) {
  // A hide during the sweep ends the run here: its awards are already credited, and no stars are
  // spent unseen.
  if (!IsShown()) return ExpeditionFinish(run);
  const bool sent = Guard("expedition")
                        .Send(
                            client.Get<Network>(), protocol::RequestFireRaidInfo{},
                            [this, run](const protocol::FireRaidInfoReply& r) {
                              if (!ExpeditionOn(run)) return;
                              if (!r.result.empty()) {
                                ExpeditionFinish(run);
                                if (IsShown()) client.overlay().Toast(r.result);
                                return;
                              }
                              if (!TakeState(r)) return ExpeditionFinish(run);
                              const FireRaidData& s = *fireRaidData_;
                              // The run ended, or a choice the expedition cannot take: the screen shows where
                              // the run stands.
                              const bool choosable =
                                  s.choise.size() >= 3 && s.leftStar >= (kExpeditionOffer + 1) * kOfferStars;
                              // The offer costs (2 + 1) × 3 = 9 stars, so 8 left end the run and 9
                              // go on. The screen is drawn before ExpeditionFinish, so the award
                              // page opens after the figures are up to date.
                              if (s.Ended() || !choosable) {
                                FlushFireRaidShow();
                                return ExpeditionFinish(run);
                              }
                              // Set before the choice is answered; a choice that fails ends the
                              // run, so the flag is not read in that case.
                              expedition_->progressed = true;
                              ExpeditionChoose(run);
                            },
                            [this, run](const ReplyFailed&) { ExpeditionFinish(run); });
  if (!sent) ExpeditionFinish(run);
}

void FireraidPanel::ExpeditionChoose(uint64_t run) {
  const bool sent = Guard("expedition")
                        .Send(
                            client.Get<Network>(), protocol::RequestFireRaidChoice{.index = kExpeditionOffer},
                            [this, run](const protocol::FireRaidChoiceReply& r) {
                              if (!ExpeditionOn(run)) return;
                              if (!r.result.empty()) {
                                ExpeditionFinish(run);
                                host.log.LogError("choice result:" + r.result);
                                if (IsShown()) client.overlay().Toast("發生錯誤，請退出界面重新進入");
                                return;
                              }
                              if (!IsShown()) return ExpeditionFinish(run);
                              // Closes the loop: the next section is swept without another state
                              // read in between.
                              ExpeditionFight(run);
                            },
                            [this, run](const ReplyFailed&) { ExpeditionFinish(run); });
  if (!sent) ExpeditionFinish(run);
}

void FireraidPanel::ExpeditionFinish(uint64_t run) {
  // Makes the call harmless when repeated or when it comes from an older run, so each failing step
  // can call it without asking first.
  if (!ExpeditionOn(run)) return;
  const Expedition done = std::move(*expedition_);
  // Emptied before the page opens, so ExpeditionRunning is already false by then.
  expedition_.reset();
  host::Json awards = host::Json::array();
  for (const auto& [id, count] : done.totals)
    if (count > 0) awards.push_back({{"hid", 0}, {"id", id}, {"count", count}});
  // On a hidden screen the totals are dropped without loss, since Gain credited each award as it
  // came.
  if (!awards.empty() && IsShown()) AuxExPanelShowPropPage(client, awards);
}

// ---- the ranking ----

void FireraidPanel::OnRankBtn() {
  Guard("rank").Send(client.Get<Network>(), protocol::RequestFireRaidRank{},
                     [this](const protocol::FireRaidRankReply& r) {
                       if (Refused(r.result) || !IsShown()) return;
                       FillRank(r);
                     });
}

void FireraidPanel::FillRank(const protocol::FireRaidRankReply& r) {
  SetShown(rank_, true);
  std::vector<protocol::FireRaidRankRow> rows = r.ranks;
  if (!rows.empty()) {
    // The player's own row comes last in the reply and is taken off before the list is built.
    // Ranks count from 0, so rank 0 shows as 1.
    const protocol::FireRaidRankRow own = rows.back();
    rows.pop_back();
    if (own.id == client.Get<GameUser>().role.id) {
      SetText(ownRank_, Num(own.rank + 1));
      SetText(ownName_, EscapeRichText(own.name));
      SetText(ownStar_, Num(own.star));
    } else {
      host.log.LogError("OnRankBtn error,最后一條非自身數據");
    }
  }
  host::Node* list = rankList_.get();
  if (!list) return;
  const std::vector<host::Node*> cells = rankCells_.RebuildChildren(*list, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < cells.size() && i < rows.size(); ++i) {
    SetCellText(*cells[i], "Rank", Num(rows[i].rank + 1));
    SetCellText(*cells[i], "Name", EscapeRichText(rows[i].name));
    SetCellText(*cells[i], "Star", Num(rows[i].star));
  }
}

// ---- the section's chests ----

void FireraidPanel::OnAwardBtn() {
  const FireRaidData* s = State();
  if (!s) return;
  SetShown(award_, true);
  ScrollToTop(awardScroll_);
  SetText(awardLeftStar_, Num(s->leftStar));
  const Parser& parser = client.Get<Parser>();
  // A section covers nine rows, three scenes at three difficulties, and its last one is read:
  // section 2 reads row 18. A stage of 6 there shows as 4~6.
  auto row = parser.GetFireRaid(s->Section() * 9);
  const int64_t stage = row ? row->Int("stage").value_or(0) : 0;
  SetText(awardRange_, Num(stage - 2) + "~" + Num(stage));
  const ConfigValue lists = row ? row->Array("crewards") : ConfigValue{};
  for (std::size_t j = 0; j < awardRows_.size(); ++j) {
    host::Node* container = awardRows_[j].get();
    if (!container) continue;
    // A row without its list shows no cell; a list names its items by pairs of id and count.
    std::vector<std::pair<int64_t, int64_t>> pairs;
    // A list of 7, 10, 8, 2 gives the pairs (7, 10) and (8, 2); the bound i + 1 drops an id left
    // without a count.
    if (j < lists.Size())
      if (auto flat = lists.At(j).Ints())
        for (std::size_t i = 0; i + 1 < flat->size(); i += 2) pairs.emplace_back((*flat)[i], (*flat)[i + 1]);
    const std::vector<host::Node*> cells =
        chestListCells_.RebuildChildren(*container, static_cast<int>(pairs.size()));
    for (std::size_t i = 0; i < cells.size() && i < pairs.size(); ++i) {
      host::Node& cell = *cells[i];
      const auto [id, count] = pairs[i];
      cell.name = Num(id);
      SetCellText(cell, "Count", Num(count));
      auto item = ItemStruct::New(client, id);
      // The count is already written, so an id without an item still shows how many, and the rest
      // of the cell is skipped.
      if (!item) continue;
      if (auto key = item->GetFrame())
        if (const auto frame = frames_.OfKey(*key)) SetCellSprite(cell, "Frame", *frame);
      SetCellSprite(cell, "Pic", item->GetPic());
      ShowCellPart(cell, "Mask", item->IsFragment());
    }
  }
}

}  // namespace client
