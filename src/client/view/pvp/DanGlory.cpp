// The ladder's glory rewards (the tier list, its popup, the claims and the "Dan" dot) and the records of
// the challenges made against the player with their replays.
#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/pvp/DanPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// Entry n - 1 belongs to grade n, so grade 1 reads "#20ff2d" and grade 5 reads "#ff3f4a". An index
// must be checked against 1 to 5 first, as ToString does.
constexpr std::array<std::string_view, 5> kColours{"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};

}  // namespace

// The line is built on the first call and kept in line_. Later fills of the cell return the same
// string, so a change to the name, grade or time after that call would not show.
const std::string& Record::ToString(Client& c) {
  if (line_) return *line_;
  const DateTable d = getnow(c, time);
  std::string line = std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day) +
                     " " + std::to_string(d.hour) + ":" + std::to_string(d.min) + ":" +
                     std::to_string(d.sec) + "\n";
  // The name is escaped alone, before the colour tags are put around it, so the tags built below
  // are not escaped with it.
  const std::string plain = EscapeRichText(name);
  // Grades 1 to 5 give a coloured name followed by the server. Grade 6 gives the plain name alone,
  // and any other grade does the same but is logged, because it has no entry in kColours.
  if (grade >= 1 && grade <= 5) {
    line += "<color=" + std::string(kColours[static_cast<std::size_t>(grade - 1)]) + ">" + plain +
            "</color>" + SomeAidTools{c}.GetServerByUid(zone, true);
  } else {
    if (grade != 6) error(c.host.log, "Record ToString Error,quality: " + Num(grade));
    line += plain;
  }
  // The result is told from the player's side: a win of 1 says the challenger beat the player, and
  // every other value says the challenger was driven off.
  line += win == 1 ? "輕松擊敗了你。" : "試圖挑戰你，但是被你打跑了。";
  line_ = std::move(line);
  return *line_;
}

// Keys are read upwards from 1 until one is missing, so a gap in the table ends the list. That
// keeps the tier with key k at index k - 1, which TakeHonors, FillTier and Claim all rely on.
void DanPanel::BuildTiers() {
  if (tiersBuilt_) return;
  tiersBuilt_ = true;
  const ConfigTable& table = client.Get<Parser>().GloryRewards();
  for (int64_t key = 1;; ++key) {
    const auto row = table.Find(Num(key));
    if (!row) break;
    Tier tier{.key = key, .cost = row->Int("cost").value_or(0)};
    const auto pairs = row->Array("rewards").Ints().value_or(std::vector<int64_t>{});
    // The rewards are a flat list read in pairs: {5, 10, 7, 1} becomes (5, 10) and (7, 1). A last
    // value without a partner is dropped.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) tier.rewards.emplace_back(pairs[i], pairs[i + 1]);
    tiers_.push_back(std::move(tier));
  }
}

// The tiers must exist before the claimed keys are applied, or the range check would discard every
// key. Claims are only added here, so a tier once marked stays marked when a later state arrives.
void DanPanel::TakeHonors(const std::vector<int64_t>& honors) {
  BuildTiers();
  for (int64_t key : honors)
    if (key >= 1 && key <= static_cast<int64_t>(tiers_.size()))
      tiers_[static_cast<std::size_t>(key - 1)].claimed = true;
  Recompute(true);
}

// The dot depends on the lowest unclaimed tier alone: it is on when the honour covers that tier's
// cost. With moveStart the list also begins at that tier, or at tier 1 once all are claimed.
void DanPanel::Recompute(bool moveStart) {
  const auto lowest = std::find_if(tiers_.begin(), tiers_.end(), [](const Tier& t) { return !t.claimed; });
  const bool on = lowest != tiers_.end() && lowest->cost <= ladder_.honor;
  if (moveStart) listStart_ = lowest == tiers_.end() ? 1 : lowest->key;
  dotOn_ = on;
  // The dot reads dotOn_ through the function it was given in the constructor, so the flag has to
  // be set before the mark.
  dot_.Mark();
}

void DanPanel::DotOff() {
  if (!dotOn_) return;
  dotOn_ = false;
  dot_.Mark();
}

// Unlike Recompute, this accepts any unclaimed tier within reach and leaves listStart_ alone, so a
// grant of honour does not reorder a list the player is looking at. Both give the same answer as
// long as costs do not fall from one key to the next.
void DanPanel::HonorDot() {
  dotOn_ = std::any_of(tiers_.begin(), tiers_.end(),
                       [this](const Tier& t) { return !t.claimed && t.cost <= ladder_.honor; });
  dot_.Mark();
}

// New honour changes the figure in each cell and may turn a tier claimable, so an open list is
// filled again. A closed one is filled by OpenRewards.
void DanPanel::OnGetHonor() {
  SetText(honorText_, Num(ladder_.honor));
  if (host::Node* list = rewardList_.get(); list && Shown(rewards_)) host.scene.FreshScrollView(*list);
}

std::vector<int64_t> DanPanel::RewardOrder() const {
  std::vector<int64_t> order;
  const int64_t n = static_cast<int64_t>(tiers_.size());
  // This rotates the keys so that listStart_ comes first: with 5 tiers and a start of 3 the order
  // is 3, 4, 5, 1, 2. With no tiers the loop does not run, so there is no division by zero.
  for (int64_t k = 0; k < n; ++k) order.push_back((listStart_ - 1 + k) % n + 1);
  return order;
}

void DanPanel::OpenRewards() {
  BuildTiers();
  SetShown(rewards_, true);
  if (host::Node* list = rewardList_.get())
    host.scene.StartScrollView(
        *list, gloryItem_, [this](host::Node& cell, int index) { FillTier(cell, index); },
        static_cast<int>(tiers_.size()));
}

void DanPanel::CloseRewards() { SetShown(rewards_, false); }

void DanPanel::FillTier(host::Node& cell, int index) {
  // The index is a place in the rotated list and not a tier key. The order is worked out at each
  // fill, so a start moved by Claim takes effect at the next refresh.
  const std::vector<int64_t> order = RewardOrder();
  if (index < 0 || static_cast<std::size_t>(index) >= order.size()) return;
  const int64_t key = order[static_cast<std::size_t>(index)];
  const Tier& tier = tiers_[static_cast<std::size_t>(key - 1)];
  SetCellText(cell, "Text", Num(ladder_.honor) + " / " + Num(tier.cost));
  if (host::Node* rewards = cell.FindChild("Rewards")) {
    for (std::size_t j = 0; j < rewards->childCount(); ++j) {
      host::Node& slot = *rewards->GetChild(j);
      // A slot beyond the tier's rewards gets no view and is hidden below, as is one whose view
      // could not be made.
      const auto view = j < tier.rewards.size()
                            ? ItemView::New(client, tier.rewards[j].first, tier.rewards[j].second)
                            : nullptr;
      slot.SetActive(view != nullptr);
      if (!view) continue;
      ShowCellPart(slot, "Mask", view->IsChip());
      SetCellSprite(slot, "Icon", view->GetPic());
      SetCellSprite(slot, "Frame", view->GetFrame());
      SetCellText(slot, "Count", view->GetCount());
      if (host::Node* icon = slot.FindChild("Icon"); icon && behaviour_)
        behaviour_->BindTap(*icon, [this, id = tier.rewards[j].first](host::Node&) {
          AuxExPanelShowItemDetails(client, id);
        });
    }
  }
  // Exactly one of the three parts below shows: Done when claimed, ClaimBtn when unclaimed and
  // affordable, Undone otherwise.
  const bool reachable = !tier.claimed && ladder_.honor >= tier.cost;
  ShowCellPart(cell, "Done", tier.claimed);
  ShowCellPart(cell, "ClaimBtn", reachable);
  ShowCellPart(cell, "Undone", !tier.claimed && !reachable);
  if (host::Node* claim = cell.FindChild("ClaimBtn"); claim && behaviour_)
    behaviour_->BindTap(*claim, [this, key](host::Node&) { Claim(key); });
}

void DanPanel::Claim(int64_t key) {
  if (key < 1 || key > static_cast<int64_t>(tiers_.size())) return;
  const Tier& tier = tiers_[static_cast<std::size_t>(key - 1)];
  // The tier is tested again at the tap, since the button shows the state at the time the cell was
  // last filled.
  if (tier.claimed || ladder_.honor < tier.cost) return;
  Guard("claim").Send(client.Get<Network>(), protocol::RequestHonorAward{.key = key},
                      [this, key](const protocol::HonorAwardReply& r) {
                        if (Refused(r.result)) return;
                        const std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get());
                        AwardsView::IntoBag(views);
                        AuxExPanelOnOpenFloatAwards(client, views);
                        // The tier is marked before Recompute, which looks for the lowest
                        // unclaimed one. Claiming tier 3 of 5 with 1 and 2 already claimed moves
                        // the start to 4, and the refresh then shows 4, 5, 1, 2, 3.
                        tiers_[static_cast<std::size_t>(key - 1)].claimed = true;
                        Recompute(true);
                        if (host::Node* list = rewardList_.get(); list && Shown(rewards_))
                          host.scene.FreshScrollView(*list);
                      });
}

void DanPanel::OpenRecords() {
  SetShown(recordsPop_, true);
  Guard("records").Send(
      client.Get<Network>(), protocol::RequestLadderVideos{}, [this](const protocol::LadderVideosReply& r) {
        if (Refused(r.result)) return;
        // The old records are dropped only once an accepted reply is here, so a refusal leaves the
        // earlier list in place.
        records_.clear();
        // The reply is walked backwards, which puts the last record sent at the top of the list.
        for (auto it = r.videos.rbegin(); it != r.videos.rend(); ++it) records_.emplace_back(*it);
        if (host::Node* list = recordList_.get())
          host.scene.StartScrollView(
              *list, recordItem_, [this](host::Node& cell, int index) { FillRecord(cell, index); },
              static_cast<int>(records_.size()));
      });
}

void DanPanel::CloseRecords() { SetShown(recordsPop_, false); }

void DanPanel::FillRecord(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return;
  SetCellText(cell, "Text", records_[static_cast<std::size_t>(index)].ToString(client));
  if (host::Node* replay = cell.FindChild("ReplayBtn"); replay && behaviour_)
    behaviour_->BindTap(*replay, [this, index](host::Node&) { Replay(static_cast<std::size_t>(index)); });
}

void DanPanel::Replay(std::size_t index) {
  // The tap carries an index from the time the cell was filled, and a later reply may have
  // replaced the records with a shorter list.
  if (index >= records_.size()) return;
  const Record& record = records_[index];
  const std::string own = client.Get<GameUser>().GetLordName();
  // The challenger fought from the left.
  launcher_.Launch(host::Json{{"data", record.data}},
                   {.type = BattleType::RecordBattle,
                    .names = BattleNames{record.name, own, record.name, own},
                    .onExit = [] {}});
}

}  // namespace client
