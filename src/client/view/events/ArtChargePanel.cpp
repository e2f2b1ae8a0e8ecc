// The artifact recharge event.
#include "client/view/events/ArtChargePanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/EventDate.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Festival.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Follows one recharge event from the server's festival reply to the claimed tier. `Create` and
// `Refresh` send the same request and hand the reply to `TakeIn`, which checks all of it before
// replacing the event state; `Create` then opens the panel, while `Refresh` switches the stage
// button. The dot and the panel both read that state, so a change to `has_`, `spend_` or a tier's
// `used` is followed by `dot_.Mark()`, and by `Draw` where the screen is already shown. A tier
// counts as used only after the server has answered the claim.
constexpr std::string_view kNoTiers = "Get ArtCharge Error,invalid field called 'festCums'";
constexpr std::string_view kFallbackModel = "龍之召喚";

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

ArtChargePanel::ArtChargePanel(Client& c)
    : Screen(c, "ArtCharge"),
      dot_(host, "Artifact", Announce::FirstAlways, RedPointSink::SceneInit(),
           [this] { return ComputeDot(); }),
      recharges_(c),
      glows_(c, life, EffectRules{.cleanUpTimer = "ArtChargeFx"}),
      // The tiers' cells carry no glow.
      slots_(c, glows_, RewardSlotsOpeners(c), {.glowFrom = 7}) {
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] { Refresh(); });
  host.hub.ListenEmpty(kNextDay, listening_, [this] { Refresh(); });
  recharges_.Listen(listening_, [this](Money paid) {
    // A credit before any event state changes nothing.
    if (!has_) return;
    // Added locally, without asking the server; the next reply that `TakeIn` accepts overwrites
    // the sum with the server's own figure.
    spend_ = spend_ + paid;
    dot_.Mark();
    if (IsShown()) Draw();
  });
}

ArtChargePanel::~ArtChargePanel() = default;

std::string ArtChargePanel::Amount(Money m) const {
  return m.Text(Money::Overseas(client.Get<GameVersion>()));
}

// Every tier gets an equal share of the bar, however far apart the costs lie. With costs of 100,
// 300 and 600 and 200 spent, one tier is reached and half of the way to the next is done, so the
// fill is (1 + 0.5) / 3 = 0.5. The costs must ascend, because the count stops at the first one
// above the amount.
double ArtChargePanel::BarFill(const std::vector<Money>& costs, Money spend) {
  const std::size_t n = costs.size();
  if (n == 0) return 0;
  std::size_t reached = 0;
  while (reached < n && costs[reached] <= spend) ++reached;
  if (reached == n) return 1;
  // Before the first tier the segment starts at 0, as there is no earlier cost to measure from.
  const int64_t before = reached == 0 ? 0 : costs[reached - 1].Hundredths();
  const int64_t next = costs[reached].Hundredths();
  double part = 0;
  // Guards the division: a segment without width leaves the part at 0.
  if (next > before)
    part = std::clamp(static_cast<double>(spend.Hundredths() - before) / static_cast<double>(next - before),
                      0.0, 1.0);
  return (static_cast<double>(reached) + part) / static_cast<double>(n);
}

// ---- The event ----

bool ArtChargePanel::TakeIn(const protocol::FestivalInfoReply& r) {
  // Refused up front, since the prize choice below reads the last tier with `awards_.back()`,
  // which needs at least one.
  if (r.festCums.empty()) {
    host.log.LogError(std::string(kNoTiers));
    return false;
  }
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  const auto last = EventDate::Of(std::stoll(r.end));
  const auto cum = Money::Channel(r.cum, overseas);
  if (!last || !cum) {
    error(host.log, "the reply RequestFestivalInfo: 'end' is no day of the calendar or 'cum' no amount");
    return false;
  }
  // Tiers are gathered in a local list and the members are written only once every check has
  // passed, so a reply refused halfway leaves the former event whole.
  std::vector<ArtTier> tiers;
  for (std::size_t i = 0; i < r.festCums.size(); ++i) {
    const auto& w = r.festCums[i];
    const auto cost = Money::Channel(w.cost, overseas);
    if (!cost) {
      error(host.log, "the reply RequestFestivalInfo: 'festCums[" + std::to_string(i) +
                          "].cost' is no amount of the channel");
      return false;
    }
    tiers.push_back({*cost, w.used != 0, {w.reward[0], w.reward[1], std::nullopt}});
  }
  has_ = true;
  spend_ = *cum;
  awards_ = std::move(tiers);
  time_ = last->Text() + " 23:59";
  // The prize: the dragon unless the last tier pays a chest whose first box opens with a part between
  // 40410 and 40420.
  target_ = 13;
  if (const auto chest = client.Get<Parser>().Table(TableId::Chest).Find(awards_.back().reward.id)) {
    const auto first = chest->Get("box1").At(0).At(0).Int();
    // Both bounds are exclusive: 40411 to 40419 choose 14, while 40410 and 40420 stay with 13. A
    // missing chest row or an unreadable part also keeps 13.
    if (first && *first > 40410 && *first < 40420) target_ = 14;
  }
  return true;
}

bool ArtChargePanel::ComputeDot() const {
  // The dot is lit while at least one tier is paid for and not yet claimed. The tiers outlive the
  // end of an event, so `has_` has to be asked first.
  if (!has_) return false;
  return std::any_of(awards_.begin(), awards_.end(),
                     [this](const ArtTier& t) { return t.cost <= spend_ && !t.used; });
}

void ArtChargePanel::Create() {
  opening_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  // The token ends with `life`; it is tested before the first use of a member
                  // because the reply can arrive after the panel is gone.
                  if (token.expired()) return;
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  // The flag is tested first, so a reply about another festival never reaches
                  // `TakeIn` and cannot overwrite this event.
                  if (r.flag != protocol::FestivalInfoReply::kArtifact || !TakeIn(r)) return;
                  dot_.Mark();
                  CreatePanel();
                });
}

void ArtChargePanel::Refresh() {
  refresh_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  if (token.expired()) return;
                  if (r.result.empty() && r.flag == protocol::FestivalInfoReply::kArtifact) {
                    if (!TakeIn(r)) return;  // the button stays as it was
                    dot_.Mark();
                    ScenePanelSetButtonActive(client, "shenqibtn", true, 0);
                    if (IsShown()) Draw();
                    return;
                  }
                  // The event is over: its button goes and its dot is turned off.
                  has_ = false;
                  // Marked after `has_` is cleared, so that `ComputeDot` now gives false. A reply
                  // with an error text takes this path as well as one with another flag.
                  dot_.Mark();
                  ScenePanelSetButtonActive(client, "shenqibtn", false, 0);
                });
}

// ---- The panel ----

void ArtChargePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  bar_.emplace(
      client,
      std::vector<CurrencyFigure>{{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
      TopBarActions(client));
  bar_->Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("ChargeBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  b.Tap("PreviewBtn", [this](host::Node&) { OnPreview(); });
  status_ = b.Require<host::Text>("Status");
  recharged_ = b.Require<host::Text>("Recharged");
  gap_ = b.Require<host::Text>("Gap");
  gapTip_ = b.Require("GapTip");
  bar_image_ = b.Require<host::Image>("Bar");
  end_ = b.Require<host::Text>("End");
  final_ = b.Require<host::Text>("Final");
  prizeName_ = b.Require<host::Text>("PrizeName");
  prizeModels_ = b.Require("PreviewBtn/Models");
  battleModels_ = b.Require("ModelPos");
  behaviour_ = &b.behaviour();
  // The lists are filled by appending, so they must be empty before the loop or the indexes would
  // no longer match the tiers.
  cells_.clear();
  labels_.clear();
  for (std::size_t i = 1; i <= kDrawn; ++i) {
    const std::string at = "Tiers/" + Num(static_cast<int64_t>(i));
    cells_.push_back({b.Require(at), b.Require(at + "/Claimed")});
    b.Require(at + "/Icon");
    labels_.push_back(b.Require<host::Text>("Labels/" + Num(static_cast<int64_t>(i))));
  }
}

void ArtChargePanel::OnEnable() {
  if (bar_) bar_->OnEnable(whileEnabled());
  Draw();
}

void ArtChargePanel::OnDisable() { claiming_.Clear(); }

void ArtChargePanel::OnDestroy() {
  // A plain pointer into the panel being destroyed; `Draw` tests it for null before filling the
  // reward slots.
  behaviour_ = nullptr;
  bar_.reset();
  cells_.clear();
  labels_.clear();
}

void ArtChargePanel::Draw() {
  if (!Root()) return;
  // The server may send more tiers than the bar has room for; those beyond `kDrawn` are neither
  // drawn nor counted for the status and the fill.
  const std::size_t n = std::min(awards_.size(), kDrawn);
  std::vector<Money> costs;
  std::vector<Reward> rewards;
  std::vector<host::Node*> slots;
  std::size_t reached = 0;
  for (std::size_t i = 0; i < n; ++i) {
    costs.push_back(awards_[i].cost);
    rewards.push_back(awards_[i].reward);
    // Counts the tiers paid for. Because the costs ascend, this count is also the index of the
    // next tier, which the gap further down relies on.
    if (awards_[i].cost <= spend_) ++reached;
  }
  for (const Cell& c : cells_) slots.push_back(c.root.get());
  if (behaviour_)
    slots_.Fill(*behaviour_, slots, rewards, [this](std::size_t i, const Reward&) { OnTier(i); });
  double width = 0;
  if (host::Image* bar = bar_image_.get()) width = bar->node().sizeDelta.x;
  for (std::size_t i = 0; i < kDrawn && i < cells_.size(); ++i) {
    const bool drawn = i < n;
    if (host::Text* label = labels_[i].get()) {
      label->node().SetActive(drawn);
      if (drawn) {
        label->text = Amount(awards_[i].cost);
        // Puts each label at the end of its segment, measured from the bar's middle: with a width
        // of 500 and five tiers the first lands at 100 - 250 = -150 and the last at 250. The
        // shares are equal, as in `BarFill`, so labels and fill agree.
        label->node().localPosition.x =
            width * static_cast<double>(i + 1) / static_cast<double>(n) - width / 2;
      }
    }
    if (!drawn) continue;
    SetShown(cells_[i].claimed, awards_[i].used);
    // An unreached tier is greyed, yet its picture still takes taps.
    if (host::Node* root = cells_[i].root.get()) root->grey = spend_ < awards_[i].cost;
  }
  if (reached < n) {
    SetText(status_, "(未達成)");
    SetText(recharged_, Amount(spend_));
    // What is still missing for the next tier: with 200 spent and the next cost at 300, it shows
    // 100.
    SetText(gap_, Amount(awards_[reached].cost - spend_));
    SetShown(gapTip_, true);
  } else {
    SetText(status_, "(已達成)");
    SetText(recharged_, "");
    SetText(gap_, "");
    SetShown(gapTip_, false);
  }
  if (host::Image* bar = bar_image_.get()) bar->fillAmount = BarFill(costs, spend_);
  SetText(end_, time_);
  // Without tiers `n - 1` would wrap around, hence the empty text.
  SetText(final_, n > 0 ? Amount(awards_[n - 1].cost) : "");
  ShowPrize();
}

// The holder's children serve as a cache keyed by node name: a model made once stays there and is
// switched on again when its artifact comes back. Exactly one child is shown, and a new one is
// loaded only when no name matches.
void ArtChargePanel::ShowPrize() {
  const Parser& parser = client.Get<Parser>();
  const auto row = parser.Table(TableId::Artifact).Find(target_);
  const std::string name =
      row ? row->String("name").value_or(std::string(kFallbackModel)) : std::string(kFallbackModel);
  SetText(prizeName_, name);
  host::Node* holder = prizeModels_.get();
  if (!holder) return;
  bool found = false;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    host::Node* m = holder->GetChild(i);
    // Once one child has matched, later ones with the same name are hidden too.
    const bool mine = !found && m->name == name;
    found = found || mine;
    m->SetActive(mine);
  }
  if (found) return;
  host::Prefab prefab = host.resources.LoadAssetFromBundle("shareskeleton", name);
  if (!prefab) prefab = host.resources.LoadAssetFromBundle("shareskeleton", kFallbackModel);
  if (host::Node* made = prefab ? host.scene.Instantiate(prefab, holder) : nullptr) {
    // The node takes the wanted name even when the fallback model was loaded, so the next call
    // finds it here instead of loading another.
    made->name = name;
    made->localScale = {120, 120, 120};
    made->localPosition = {};
    made->SetActive(true);
  }
}

void ArtChargePanel::OnPreview() {
  host::Node* holder = battleModels_.get();
  if (!holder) return;
  const std::string name = target_ == 13 ? "leftdrag" : "leftangel";
  host::Node* model = nullptr;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    host::Node* m = holder->GetChild(i);
    // The first child of that name is kept for playing; every other child has its animation
    // stopped and is hidden, so two previews never overlap.
    if (m->name == name && !model) {
      model = m;
      continue;
    }
    if (host::Node* body = m->FindChild("m"))
      if (auto* anim = body->Get<host::SkeletalAnimator>()) anim->Stop();
    m->SetActive(false);
  }
  if (!model) {
    host::Prefab prefab = host.resources.LoadAssetFromBundle("sharebattle", name);
    if (!prefab) prefab = host.resources.LoadAssetFromBundle("sharebattle", kFallbackModel);
    // Comes after both attempts, since the fallback is loaded from the same bundle.
    host.resources.UnloadAssetBundle("sharebattle");
    model = prefab ? host.scene.Instantiate(prefab, holder) : nullptr;
    if (!model) return;
    model->name = name;
    model->localScale = {100, 100, 100};
    model->localPosition = {};
  }
  model->SetActive(true);
  host::Node* body = model->FindChild("m");
  auto* anim = body ? body->Get<host::SkeletalAnimator>() : nullptr;
  // A model without an animated "m" simply stays visible, because only the end of the animation
  // hides it.
  if (!anim) return;
  // The callback holds a `NodeRef` and looks the node up again, as the model may be destroyed
  // before the animation ends.
  anim->Play("idle_1", false, [ref = host::NodeRef(*model)] {
    if (host::Node* m = ref.get()) m->SetActive(false);
  });
  if (name == "leftdrag")
    if (host::Node* fx = anim->FindPath("texiao01/Fx"))
      if (auto* particle = fx->Get<host::ParticlePlayer>()) particle->Play();
}

// ---- Claims ----

void ArtChargePanel::OnTier(std::size_t i) {
  if (i >= awards_.size() || i >= kDrawn) return;
  const ArtTier& t = awards_[i];
  // Only a reached, unclaimed tier goes on to the server; in the other cases the tap shows what
  // the reward is.
  if (t.used || spend_ < t.cost) {
    AuxExPanelShowItemDetails(client, t.reward.id);
    return;
  }
  claiming_.Send(client.Get<Network>(),
                 protocol::RequestFestivalGet{.mode = 3, .index = static_cast<int64_t>(i)},
                 [this, i, token = life.Token()](const protocol::FestivalGetReply& r) {
                   if (token.expired()) return;
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   // The same views serve both steps: the awards are put into the bag, then shown
                   // floating.
                   const std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get());
                   AwardsView::IntoBag(views);
                   AuxExPanelOnOpenFloatAwards(client, views);
                   // The index is tested again because a refresh may have replaced the tiers with
                   // a shorter list while the claim was on its way.
                   if (i < awards_.size()) awards_[i].used = true;
                   dot_.Mark();
                   if (IsShown()) Draw();
                 });
}

}  // namespace client
