// The rune dungeon.
#include "client/view/pve/RunescenePanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/protocols/Rune.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/pve/RunediscountshopPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace rune {

// Runs a floor of the rune dungeon from one snapshot of the server's state: boxes are hit with
// hammers until the key turns up, then the next floor is entered or the last one claimed. Load
// replaces the snapshot and redraws everything from it, while a hit changes it in place and plays
// an animation before its outcome is shown. Choosing a pack, resetting and changing destiny end by
// asking for the state again; stepping to a new floor does so once its awards are closed. Replies
// credit the bag before they look at the screen, which may be hidden by then. The red dot is kept
// separately and works without the screen.
std::string_view FactionName(int64_t faction) {
  static constexpr std::array<std::string_view, 4> kNames{"青龍", "白虎", "朱雀", "玄武"};
  return faction >= 1 && faction <= 4 ? kNames[static_cast<std::size_t>(faction - 1)] : std::string_view{};
}

// The price starts at the base for the second reset of the day and doubles with each one after it;
// `count` is what remains of the allowance `fuwenre`. With an allowance of 5, a count of 5 costs
// 0, 4 costs the base, 3 twice the base and 2 four times.
int64_t ResetPrice(int64_t fuwenre, int64_t count) {
  if (count >= fuwenre) return 0;
  const int64_t doublings = fuwenre - 1 - count;
  // The cap also keeps the shift below the width of the integer, for instance when a negative
  // count makes the difference large.
  if (doublings >= 40) return protocol::kMaxCount;  // far past any day's resets: held within the range
  return kResetBase << doublings;
}

// Copies the reply and derives the faction order from it. Scores of 30, 50, 50 and 10 sort to
// factions 2, 3, 1, 4, so a player in group 3 gets rank 2 and score 50.
RuneData RuneData::New(const protocol::RuneInfoReply& r) {
  RuneData d;
  d.hammer = r.hammer;
  d.isFree = r.isFree;
  d.count = r.count;
  d.revert = r.revert;
  d.level = r.level;
  d.best = AwardBeans::New(&r.best.get()).list;
  d.group = r.group;
  d.lastRank = r.rank;
  d.objects = r.objects;
  // Each score is paired with its faction number before sorting, since the sort loses the original
  // positions.
  for (std::size_t i = 0; i < d.scores.size(); ++i) d.scores[i] = {static_cast<int64_t>(i) + 1, r.scores[i]};
  // Equal scores keep the order of the factions' numbers.
  std::stable_sort(d.scores.begin(), d.scores.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // A group that matches no faction leaves rank and score at their defaults.
  for (std::size_t i = 0; i < d.scores.size(); ++i)
    if (d.scores[i].first == d.group) {
      d.rank = static_cast<int64_t>(i) + 1;
      d.score = d.scores[i].second;
    }
  return d;
}

bool RuneData::AnyInState(int64_t state) const {
  return std::find(objects.begin(), objects.end(), state) != objects.end();
}
// The key is remembered as a box state, so it stays found as long as the list of boxes holds it.
bool RuneData::KeyFound() const { return AnyInState(Key); }
// A cracked box still has to be hit again, so it counts as unopened. An empty list counts as all
// opened.
bool RuneData::AllOpened() const { return !AnyInState(Closed) && !AnyInState(Cracked); }

}  // namespace rune

namespace {

using rune::RuneData;

constexpr std::string_view kDig = "dig";
constexpr std::string_view kResetTag = "reset_panel", kNextTag = "next_floor", kDestinyTag = "change_destiny";
constexpr double kOutcomeDelay = 0.2;
// Every part ShowBox has to hide before it shows one. "Fx" is among them so that the hit effect
// disappears when the box is redrawn.
constexpr std::array<std::string_view, 7> kBoxParts{"Model", "Award", "Discount", "Guardian",
                                                    "Key",   "Best",  "Fx"};

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The mark a box state shows; none for a closed or cracked box.
std::string_view MarkOf(int64_t state) {
  switch (state) {
    case rune::Award:
      return "Award";
    case rune::Discount:
      return "Discount";
    case rune::Guardian:
      return "Guardian";
    case rune::Key:
      return "Key";
    case rune::Best1:
    case rune::Best2:
      return "Best";
    default:
      return {};
  }
}

// The outcomes a hit may report. The range test relies on the states from Award to Best2 being
// consecutive; Cracked is named apart from them.
bool KnownEffect(int64_t e) { return (e >= rune::Award && e <= rune::Best2) || e == rune::Cracked; }

// Adds up the gem entries alone: 20 gems, 5 of another item and 30 gems give 50. The result serves
// the analytics reports, not the bag.
int64_t GemsOf(const AwardBeans& awards) {
  int64_t gems = 0;
  for (const AwardBean& a : awards.list)
    if (a.id == GameConst::n_gem) protocol::AddCountTo(gems, a.count);
  return gems;
}

}  // namespace

RunescenePanel::RunescenePanel(Client& c)
    : ModeScreen(c, "Runescene",
                 {.gate = "Runescene",
                  .bar = {{.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false},
                          {.item = CurrencyBar::kGold, .path = "Top/Gold", .floats = true},
                          {.item = CurrencyBar::kGem, .path = "Top/Gem", .floats = true}},
                  .barActions = TopBarActions(c),
                  .timers = {"Runescene_Dig", "Runescene_Outcome"}}),
      dot_(c.host, "Runescene", Announce::OnChange, RedPointSink::Trigger(), [this] { return dotFlag_; }),
      dotRead_(life),
      show_(c, whileEnabled(), [this] { return IsShown(); }),
      launcher_(c, PlayerPanelOpener(c)) {
  // The dot's triggers, from the module's load.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { InitInfos(); });
  host.hub.ListenEmpty(kNextDay, life, [this] { InitInfos(); });
  // Asks just once, at the level-up that crosses the limit, even when one event covers several
  // levels.
  host.hub.Listen<LordLevelUp>(life, [this](const LordLevelUp& e) {
    if (e.oldLevel < LevelLimit::Runescene && e.newLevel >= LevelLimit::Runescene) InitInfos();
  });
  host.hub.Listen<VipLevelUp>(life, [this](const VipLevelUp& e) {
    if (client.Get<GameUser>().GetLordLevel() < LevelLimit::Runescene) return;
    // A VIP level with a larger reset allowance raises the dot directly, without asking for the
    // state; a dot already up is left as it is.
    if (Fuwenre(e.newLevel) > Fuwenre(e.oldLevel) && !dotFlag_) {
      dotFlag_ = true;
      dot_.Mark();
    }
  });
}

RunescenePanel::~RunescenePanel() = default;

// ---- Building ----

// An award cell's parts under `at`: the node, frame, icon, mask and count (the name where a cell has one).
RunescenePanel::AwardCell RunescenePanel::BindAward(host::Binder& b, std::string_view at) {
  const std::string p(at);
  return AwardCell{.node = b.Require(p),
                   .frame = b.Require<host::Image>(p + "/Frame"),
                   .icon = b.Require<host::Image>(p + "/Icon"),
                   .mask = b.Require(p + "/Mask"),
                   .count = b.Require<host::Text>(p + "/Count"),
                   .name = {}};
}

// Binds the fixed nodes first and makes the box pool last. Nothing is filled here, because the
// state arrives only after the screen is shown.
void RunescenePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  host::PanelBehaviour* behaviour = &b.behaviour();
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("HelpBtn", [this](host::Node&) {
    const auto rules = client.Get<Parser>().GetRules(1);
    const std::optional<std::string> text = rules ? rules->String("futower") : std::nullopt;
    AuxExPanelShowHelpPage(client, kTitle, text ? std::optional<std::string_view>(*text) : std::nullopt);
  });
  b.Tap("DiscountBtn", [this](host::Node&) { client.Get<RunediscountshopPanel>().Create(); });
  b.Tap("RankBtn", [this](host::Node&) { OnRankBtn(); });
  resetBtn_ = b.Tap("ResetBtn", [this](host::Node&) { OnResetBtn(); });
  resetText_ = b.Require<host::Text>("ResetBtn/Text");
  resetPrice_ = b.Require("ResetBtn/Price");
  resetAmount_ = b.Require<host::Text>("ResetBtn/Price/Amount");
  resetCount_ = b.Require<host::Text>("ResetCount");
  nextBtn_ = b.Tap("NextBtn", [this](host::Node&) { OnNextFloorBtn(); });
  nextText_ = b.Require<host::Text>("NextBtn/Text");
  revert_ = b.Require<host::Text>("Revert");
  title_ = b.Require<host::Text>("Title");
  hammer_ = b.Require<host::Text>("Hammer");
  for (std::size_t k = 0; k < best_.size(); ++k) {
    const std::string at = "Best/Cell" + std::to_string(k + 1);
    // The handler takes places from 1 while the array counts from 0, hence k + 1.
    b.Tap(at, [this, k](host::Node&) { OnBestCell(k + 1); });
    best_[k] = BindAward(b, at);
  }
  floorList_ = b.Require("Floors");
  b.Require<host::ScrollView>("Floors");
  for (std::size_t f = 0; f < floors_.size(); ++f) {
    const std::string at = "Floors/Viewport/Content/Floor" + std::to_string(f + 1);
    FloorCell& cell = floors_[f];
    cell.pic = b.Require(at + "/Pic");
    cell.lock = b.Require(at + "/Lock");
    cell.name = b.Require<host::Text>(at + "/Name");
    cell.head = b.Require(at + "/Head");
    cell.headFrame = b.Require<host::Image>(at + "/Head");
    cell.headIcon = b.Require<host::Image>(at + "/Head/Icon");
  }
  BindPopups(b);
  BindRanking(b, behaviour);
  MakeBoxes(b, behaviour);
}

void RunescenePanel::BindPopups(host::Binder& b) {
  // The pack selection has no close control of its own: the back button stays above it.
  packs_ = b.Require("Packs");
  for (int64_t k = 1; k <= 3; ++k)
    b.Tap("Packs/Pack" + std::to_string(k), [this, k](host::Node&) { OnSelectHammer(k); });
  discount_ = b.Require("Discount");
  b.Tap("Discount/Bg", [this](host::Node&) { OnDiscountShade(); });
  discountCell_ = BindAward(b, "Discount/Goods");
  discountCell_.name = b.Require<host::Text>("Discount/Goods/Name");
  discountPrice_ = b.Require<host::Text>("Discount/Price");
  discountOriginal_ = b.Require<host::Text>("Discount/Original");
  marker_ = b.Require("Marker");
  floorAwards_ = b.Require("FloorAwards");
  b.Tap("FloorAwards/Bg", [this](host::Node&) { OnFloorAwardsShade(); });
  floorScore_ = b.Require<host::Text>("FloorAwards/Score");
  floorGroupScore_ = b.Require<host::Text>("FloorAwards/GroupScore");
  // Each of these cells also has a received mark and a tip, of which ShowFloorAwards uses the
  // fourth cell's.
  for (std::size_t i = 0; i < floorAwardCells_.size(); ++i) {
    const std::string at = "FloorAwards/Award" + std::to_string(i + 1);
    floorAwardCells_[i] = BindAward(b, at);
    floorAwardCells_[i].name = b.Require<host::Text>(at + "/Name");
    floorReceived_[i] = b.Require(at + "/Received");
    floorTip_[i] = b.Require(at + "/Tip");
  }
}

void RunescenePanel::BindRanking(host::Binder& b, host::PanelBehaviour* behaviour) {
  ranking_ = b.Require("Ranking");
  b.Tap("Ranking/Bg", [this](host::Node&) { SetShown(ranking_, false); });
  week_ = b.Require("Ranking/Week");
  weekFaction_ = b.Require<host::Text>("Ranking/Week/Faction");
  weekRank_ = b.Require<host::Text>("Ranking/Week/Rank");
  claim_ = b.Require("Ranking/Claim");
  b.Tap("Ranking/Claim/ClaimBtn", [this](host::Node&) { OnRankAcceptBtn(); });
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string w = "Ranking/Week/Award" + std::to_string(k + 1);
    const std::string c = "Ranking/Claim/Award" + std::to_string(k + 1);
    weekAwards_[k] = BindAward(b, w);
    claimAwards_[k] = BindAward(b, c);
  }
  for (std::size_t i = 0; i < rankRows_.size(); ++i) {
    const std::string at = "Ranking/Rows/Row" + std::to_string(i + 1);
    rankRows_[i].score = b.Require<host::Text>(at + "/Score");
    rankRows_[i].name = b.Require<host::Text>(at + "/Name");
    for (std::size_t k = 0; k < 2; ++k)
      rankRows_[i].awards[k] = BindAward(b, at + "/Award" + std::to_string(k + 1));
  }
  // The award cells show their item's details.
  for (AwardCell* cell :
       {&weekAwards_[0], &weekAwards_[1], &claimAwards_[0], &claimAwards_[1], &rankRows_[0].awards[0],
        &rankRows_[0].awards[1], &rankRows_[1].awards[0], &rankRows_[1].awards[1], &rankRows_[2].awards[0],
        &rankRows_[2].awards[1], &rankRows_[3].awards[0], &rankRows_[3].awards[1]})
    if (host::Node* n = cell->node.get())
      behaviour->BindTap(*n, [this, n](host::Node&) {
        if (auto it = cellIds_.find(n); it != cellIds_.end() && it->second > 0)
          AuxExPanelShowItemDetails(client, it->second);
      });

  // The map is keyed by node addresses, so ids from an earlier build must not stay behind for
  // nodes that no longer exist.
  cellIds_.clear();
}

void RunescenePanel::MakeBoxes(host::Binder& b, host::PanelBehaviour* behaviour) {
  // The boxes: a cell per box, each with its own box model, made once and kept.
  grid_ = b.Require("Grid");
  // Loaded before the pool, because making a cell puts a copy of this model under its "Model"
  // node.
  boxModel_ = host.resources.LoadAssetFromBundle("runebox", "RuneBox");
  cells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("runescene", "RunesceneBox"),
                    {.bindOnce =
                         [this, behaviour](host::Node& made) {
                           host::Node* self = &made;
                           behaviour->BindTap(made, [this, self](host::Node&) {
                             // The box number is read from the cell's index at the time of the
                             // tap: index 0 is box 1, the numbering the dig request uses.
                             OnBeatBox(static_cast<int64_t>(CellPool::IndexOf(*self)) + 1);
                           });
                           if (host::Node* holder = made.Find("Model"); holder && boxModel_)
                             host.scene.Instantiate(boxModel_, holder);
                         },
                     .clear = [](host::Node&) {}});
  cells_.BindPool(b.Require("Pool"));
  // The twelve frames, once per build.
  frames_ = FramePictures::Load(host.resources);
  host.resources.UnloadAssetBundle("runescene");
}

// ---- Showing ----

void RunescenePanel::OnShow() {
  // Bound to the showing, so a hidden screen neither answers dialogs nor follows VIP changes. The
  // run-long VIP listener for the dot is a separate one.
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnAnswer(e); });
  host.hub.Listen<VipLevelUp>(whileEnabled(),
                              [this](const VipLevelUp& e) { OnVipLevelUp(e.oldLevel, e.newLevel); });
  // Popups left open by an earlier showing are closed before the new state arrives.
  for (const host::NodeRef* n : {&ranking_, &packs_, &floorAwards_, &discount_, &marker_})
    SetShown(*n, false);
}

void RunescenePanel::RequestState() {
  AskState(protocol::RequestRuneInfo{}, [this](const protocol::RuneInfoReply& r) { Load(r); });
}

// The common end of operations that change the state on the server. A hidden screen skips it,
// since its next showing asks anyway.
void RunescenePanel::ReadAgain() {
  if (IsShown()) RequestState();
}

void RunescenePanel::OnHide() {
  // A pending outcome ends now: its awards are collected, nothing else of it happens.
  hiding_ = true;
  show_.Cancel();
  hiding_ = false;
  // Dropped only after the cancel, so the state is still there while the pending hit finishes.
  data_.reset();
  lastBox_.reset();
  // With no question remembered, a dialog answer that comes later is ignored.
  asked_.reset();
  dotAfterPack_ = false;
}

// The cast is needed because Guard is not a const method; the query itself changes nothing of the
// hit.
bool RunescenePanel::IsDigging() const { return const_cast<RunescenePanel*>(this)->Guard(kDig).Busy(); }

// The single place where the snapshot is replaced. Local changes made since the last read, such as
// spent hammers or found best awards, give way to the server's values here.
void RunescenePanel::Load(const protocol::RuneInfoReply& reply) {
  data_ = RuneData::New(reply);
  // Set by a pack purchase: its follow-up read also refreshes the dot, which saves a second
  // request. The flag is cleared first so that later reads leave the dot alone.
  if (dotAfterPack_) {
    dotAfterPack_ = false;
    FlushRedPoint(data_->count);
  }
  // A negative hammer count means no pack has been chosen yet, so the selection opens and the
  // boxes are not drawn. Zero is different: the pack is used up and the floor is drawn as usual.
  if (data_->hammer < 0) {
    SetShown(packs_, true);
    return;
  }
  SetShown(packs_, false);
  FlushRuneScene();
}

// Redraws the whole floor from the snapshot. The Fill helpers read `data_` without testing it, so
// the test here covers them.
void RunescenePanel::FlushRuneScene() {
  if (!data_) return;
  const RuneData& d = *data_;
  SetText(title_, FillPattern("陣營:%s 排名:%d 積分:%d",
                              {std::string(rune::FactionName(d.group)), Num(d.rank), Num(d.score)}));
  if (host::Node* grid = grid_.get()) {
    const std::vector<host::Node*> cells = cells_.RebuildChildren(*grid, static_cast<int>(d.objects.size()));
    for (std::size_t i = 0; i < cells.size(); ++i) ShowBox(*cells[i], d.objects[i]);
  }
  SetText(hammer_, Num(d.hammer));
  FillResetLabels();
  FillNextFloor();
  FillBest();
  FillFloors();
}

// Three cases in this order: no resets left, a free one, a priced one. The first must win even if
// the free flag is set.
void RunescenePanel::FillResetLabels() {
  const RuneData& d = *data_;
  SetText(resetCount_, FillPattern("剩余重置次數:%d", {Num(d.count)}));
  if (d.count <= 0) {
    SetText(resetText_, "重置次數已用完");
    SetShown(resetPrice_, false);
  } else if (d.isFree == 1) {
    SetText(resetText_, "本次免費");
    SetShown(resetPrice_, false);
  } else {
    SetText(resetText_, "重置");
    SetShown(resetPrice_, true);
    // With an allowance of 3 and 2 left the label shows the base price; with 1 left it shows twice
    // that.
    SetText(resetAmount_, Num(rune::ResetPrice(Fuwenre(client.Get<GameUser>().GetVipLevel()), d.count)));
  }
}

// One button serves three operations: changing destiny, entering the next floor and claiming the
// last one. OnNextFloorBtn tests them in the same order, so label and action agree.
void RunescenePanel::FillNextFloor() {
  const RuneData& d = *data_;
  SomeAidTools tools{client};
  // A floor that can no longer yield its key takes precedence over both other labels, and the
  // button stays live.
  if (IsNeedChangeDestiny(&d)) {
    OnOpenChangeDestiny();
    return;
  }
  SetText(revert_, "");
  const bool key = d.KeyFound();
  bool live = false;
  if (d.level >= rune::kFloors) {
    SetText(nextText_, "領取獎勵");
    // A level above the last floor means the claim has been made, so the label remains but the
    // button is dead even with the key found.
    live = d.level == rune::kFloors && key;
  } else {
    SetText(nextText_, "進入下一層");
    live = key;
  }
  tools.GrayAndCancelClick(nextBtn_.get(), !live, live);
}

// The sign of a best award's count tells whether it was found: -3 is drawn as 3 in colour, 3 is
// drawn as 3 in grey.
void RunescenePanel::FillBest() {
  const RuneData& d = *data_;
  SomeAidTools tools{client};
  for (std::size_t k = 0; k < best_.size(); ++k) {
    const bool has = k < d.best.size() && d.best[k].id;
    SetShown(best_[k].node, has);
    if (!has) continue;
    const AwardBean& a = d.best[k];
    FillAward(best_[k], *a.id, a.count < 0 ? -a.count : a.count);
    // Grey until found; it takes taps either way.
    tools.GrayAndCancelClick(best_[k].node.get(), a.count >= 0, true);
  }
}

void RunescenePanel::FillFloors() {
  const RuneData& d = *data_;
  SomeAidTools tools{client};
  // After the final claim the level is one past the last floor; the clamp keeps the marker on the
  // last one.
  const int64_t cur = std::min(d.level, rune::kFloors);
  const auto hero = HeroStruct::New(client, client.Get<GameUser>().role.icon);
  for (int64_t f = 1; f <= rune::kFloors; ++f) {
    const FloorCell& cell = floors_[static_cast<std::size_t>(f - 1)];
    const bool after = f > cur;
    tools.GrayAndCancelClick(cell.pic.get(), after, true);
    SetShown(cell.lock, after);
    SetText(cell.name, after ? FillPattern("<color=red>%d層</color>", {Num(f)}) : Num(f) + "層");
    SetShown(cell.head, f == cur);
    if (f == cur && hero) {
      SetSprite(cell.headIcon, hero->GetPic());
      if (const auto key = hero->GetFrame())
        if (const auto frame = frames_.OfKey(*key)) SetSprite(cell.headFrame, *frame);
    }
  }
  // Scrolls to the current floor: floor 1 gives 0, floor 4 gives a third and floor 10 gives 1.
  if (auto* scroll = floorList_.get() ? floorList_.get()->Get<host::ScrollView>() : nullptr)
    scroll->SetNormalizedPosition(static_cast<double>(cur - 1) / 9.0);
}

// Fills any award cell and records its item under the cell's node, which the taps in the ranking
// read back. A frame picture that is not found leaves the former frame in place.
void RunescenePanel::FillAward(const AwardCell& cell, int64_t id, int64_t count) {
  const AwardLook& look = client.Get<GameUser>().Look();
  AwardBean a;
  a.id = id;
  a.count = count;
  if (host::Node* n = cell.node.get()) cellIds_[n] = id;
  SetText(cell.count, Num(count));
  SetSprite(cell.icon, a.GetPic(look, host.log));
  SetShown(cell.mask, a.IsFragment(look));
  if (const auto frame = frames_.OfKey(a.GetFrame(look))) SetSprite(cell.frame, *frame);
  SetText(cell.name, a.GetName(look, host.log));
}

// Hides all parts first, because a pooled cell may still show another box's mark. A box that needs
// more hits shows its model, an opened one just its mark.
void RunescenePanel::ShowBox(host::Node& cell, int64_t state) {
  for (std::string_view part : kBoxParts) ShowCellPart(cell, part, false);
  if (state == rune::Closed || state == rune::Cracked) {
    ShowCellPart(cell, "Model", true);
    PlayBox(cell, state == rune::Closed ? "idle_1" : "idle_2", false);
    return;
  }
  if (const std::string_view mark = MarkOf(state); !mark.empty()) ShowCellPart(cell, mark, true);
}

void RunescenePanel::PlayBox(host::Node& cell, std::string_view clip, bool loop) {
  host::Node* holder = cell.Find("Model");
  // The animator sits below the "Model" node, on the copy made with the cell. A cell without one
  // is passed over.
  if (auto* anim = holder ? holder->GetInChildren<host::SkeletalAnimator>() : nullptr) anim->Play(clip, loop);
}

// True when the floor cannot go on: no key found, and either no hammers left or nothing left to
// open. With the key found it is false even at zero hammers, since the next floor is open.
bool RunescenePanel::IsNeedChangeDestiny(const RuneData* info) const {
  if (!info) {
    host.log.LogError("IsNeedChangeDestiny error,data is nil");
    return false;
  }
  if (info->KeyFound()) return false;
  if (info->hammer == 0) return true;
  return info->AllOpened();
}

// ---- Hammer packs ----

void RunescenePanel::OnSelectHammer(int64_t pack) {
  if (pack < 1 || pack > 3) return;
  GameUser& user = client.Get<GameUser>();
  const bool enough = pack == 1 ? user.GetGold() >= rune::kPackGold
                                : user.GetGem() >= rune::kPackGems[static_cast<std::size_t>(pack - 1)];
  if (!enough) {
    client.overlay().Toast("沒有足夠的金幣或者鉆石");
    return;
  }
  Guard("hammer").Send(client.Get<Network>(), protocol::RequestRuneHammer{.mode = pack},
                       [this, pack](const protocol::RuneHammerReply& r) {
                         if (!r.result.empty()) {
                           client.overlay().Toast(r.result);
                           return;
                         }
                         GameUser& u = client.Get<GameUser>();
                         if (pack == 1) {
                           u.AddGold(-rune::kPackGold);
                         } else if (r.gem > 0) {
                           // Clamped to what is held: a reply of 300 gems against a balance of 250
                           // takes 250, so the balance does not go below zero.
                           u.AddGem(-std::min(r.gem, u.GetGem()));
                           host.sdk.OnTDPurchase(
                               FillPattern("符文副本購買錘子數量(%s個)花費", {pack == 2 ? "10" : "15"}), 1,
                               static_cast<double>(r.gem));
                         }
                         // The payment above applies even if the screen was hidden meanwhile; what
                         // follows concerns the display alone.
                         if (!IsShown()) return;
                         SetShown(packs_, false);
                         // Must be set before the read, whose reply consumes it in Load.
                         dotAfterPack_ = true;
                         ReadAgain();
                       });
}

// ---- Hitting a box ----

void RunescenePanel::OnBeatBox(int64_t box) {
  if (!data_ || box < 1 || box > static_cast<int64_t>(data_->objects.size())) return;
  const int64_t state = data_->objects[static_cast<std::size_t>(box - 1)];
  if (state != rune::Closed && state != rune::Cracked) return;
  if (data_->level > rune::kFloors) {
    client.overlay().Toast("通關已完成，寶箱不可打開");
    return;
  }
  if (data_->hammer <= 0) {
    client.overlay().Toast("錘子數量不足,可重置，改命或進入下一層");
    return;
  }
  RequestGuard& dig = Guard(kDig);
  if (dig.Busy()) {
    host.log.Log("isDigging is true");
    return;
  }
  // Floor and showing are taken now, because by the time of the reply the snapshot may be gone or
  // belong to another showing.
  const int64_t floor = data_->level;
  const uint64_t showing = Showing();
  if (dig.Send(
          client.Get<Network>(), protocol::RequestRuneDig{.index = box},
          [this, box, floor, showing](const protocol::RuneDigReply& r) { OnDig(box, floor, showing, r); }))
    lastBox_ = box;
}

// Applies a hit in two stages: the snapshot and hammer count change at once, the outcome follows
// when the animation has ended. A refusal or an unknown effect leaves both untouched.
void RunescenePanel::OnDig(int64_t box, int64_t floor, uint64_t showing, const protocol::RuneDigReply& r) {
  if (!r.result.empty()) {
    host.log.LogError("proto.result:" + r.result);
    client.overlay().Toast(r.result);
    return;
  }
  if (!KnownEffect(r.effect)) {
    host.log.LogError("error,effect:" + Num(r.effect));
    return;
  }
  // A reply from an earlier showing must not write into the new snapshot, even if the box number
  // fits it.
  const bool live =
      showing == Showing() && IsShown() && data_ && box <= static_cast<int64_t>(data_->objects.size());
  if (!live) {
    // The screen hid before the reply: the awards still go to the bag.
    ShowOutcome(box, floor, r.effect, r.awards, false);
    return;
  }
  // Written before the animation, so that the check for a change of destiny after the outcome
  // already sees this box and the spent hammer.
  data_->objects[static_cast<std::size_t>(box - 1)] = r.effect;
  data_->hammer -= 1;
  OnHammerCost();
  host::Node* grid = grid_.get();
  host::Node* cell = grid && static_cast<std::size_t>(box) <= grid->childCount()
                         ? grid->GetChild(static_cast<std::size_t>(box - 1))
                         : nullptr;
  // Stays 0 when the cell, its animator or the clip is missing, and the later steps then start
  // without waiting for a clip.
  double length = 0;
  if (cell) {
    ShowCellPart(*cell, "Fx", true);
    if (host::Node* fx = cell->Find("Fx"))
      if (auto* p = fx->Get<host::ParticlePlayer>()) p->Play();
    host::Node* holder = cell->Find("Model");
    if (auto* anim = holder ? holder->GetInChildren<host::SkeletalAnimator>() : nullptr) {
      if (auto clip = anim->clips.find("attack_1"); clip != anim->clips.end()) length = clip->second.length;
      anim->Play("attack_1", false);
    }
  }
  // The guard holds until the outcome shows; a box without a model shows it at once.
  Guard(kDig).Hold(host);
  const int64_t effect = r.effect;
  // Copies, because the callbacks below run after the reply itself is gone.
  const host::Json awards = r.awards;
  host::NodeRef cellRef = cell ? host::NodeRef(*cell) : host::NodeRef();
  std::vector<AnimStep> steps;
  // With a clip length of 0.8 this step runs at 0.8 and the next at 1.0; without a clip they run
  // at 0 and 0.2. Here the box settles into its looping idle.
  steps.push_back({.name = "Runescene_Dig",
                   .delay = length,
                   .period = 0,
                   .ticks = 1,
                   .run = [this, cellRef, effect](int) {
                     if (host::Node* c = cellRef.get())
                       PlayBox(*c, effect == rune::Cracked ? "idle_2" : "idle_3", true);
                   }});
  // Does no work of its own: it only keeps the animation going a little longer, so the finish
  // callback comes after the box has settled.
  steps.push_back(
      {.name = "Runescene_Outcome", .delay = length + kOutcomeDelay, .period = 0, .ticks = 1, .run = [](int) {
       }});
  show_.Play(std::move(steps), [this, box, floor, effect, awards] {
    // The guard is freed on both ways out, the normal finish and the cancel in OnHide. Without
    // this no further box could be hit.
    Guard(kDig).EndHold();
    // Whether the screen is live is judged afresh, as it may have been hidden since the reply.
    ShowOutcome(box, floor, effect, awards, !hiding_ && IsShown() && data_.has_value());
  });
}

// Carries out what the box contained. Without a live screen only the award and best cases have an
// effect, since they credit the bag; the others merely display something or start a fight.
void RunescenePanel::ShowOutcome(int64_t box, int64_t floor, int64_t effect, const host::Json& awards,
                                 bool live) {
  const AwardBeans beans = AwardBeans::New(&awards);
  // A cracked box keeps its model and its looping idle, so it is not redrawn.
  if (live && effect != rune::Cracked) {
    host::Node* grid = grid_.get();
    if (grid && static_cast<std::size_t>(box) <= grid->childCount())
      ShowBox(*grid->GetChild(static_cast<std::size_t>(box - 1)), effect);
  }
  switch (effect) {
    case rune::Award:
      CollectShown(beans, "在符文副本第%s層打開第%s個寶箱獲得物品圖標獎勵", floor, box, live);
      break;
    case rune::Best1:
    case rune::Best2:
      CollectShown(beans, "在符文副本第%s層打開第%s個寶箱獲得最佳獎勵", floor, box, live);
      // Turns the state's number into the best cell's place, which OnGetBest counts from 1.
      if (live) OnGetBest(effect - 4);
      break;
    case rune::Discount: {
      if (!live || beans.list.empty() || !beans.list.front().id) break;
      const AwardBean& goods = beans.list.front();
      int64_t price = 0;
      // The reply names the goods but not their price, which comes from the floor's `salegood`
      // list: the first element of an entry is the item, the third the price. For item 500 an
      // entry of 500, 1, 60 gives 60; with no matching entry the price stays 0.
      if (const auto row = client.Get<Parser>().GetFuwenRaid(floor)) {
        const ConfigValue sale = row->Get("salegood");
        for (std::size_t i = 0; i < sale.Size(); ++i)
          if (sale.At(i).At(0).Int() == goods.id) {
            price = sale.At(i).At(2).Int().value_or(0);
            break;
          }
      }
      ShowDiscount(*goods.id, goods.count, price);
      break;
    }
    case rune::Guardian:
      if (live) Fight(box, floor);
      break;
    case rune::Key:
      if (!live) break;
      OnGetKey();
      client.overlay().Toast("恭喜成功獲得一把通關鑰匙");
      break;
    case rune::Cracked:
      if (live) client.overlay().Toast("繼續加油~~~");
      break;
    default:
      break;
  }
  // Checked after every live outcome: a last hammer that did not bring the key, for example, turns
  // the next-floor button into the change of destiny.
  if (live && data_ && IsNeedChangeDestiny(&*data_)) OnOpenChangeDestiny();
}

// The bag is credited whether or not the screen is live; floating the awards needs it live. Gems
// are reported with the floor and box they came from.
void RunescenePanel::CollectShown(const AwardBeans& awards, std::string_view label, int64_t floor,
                                  int64_t box, bool live) {
  client.Get<GameUser>().CollectAwards(awards);
  if (live) host.hub.Broadcast(OpenFloatAwardsPanel{awards.list});
  if (const int64_t gems = GemsOf(awards); gems > 0)
    host.sdk.OnTDReward(static_cast<double>(gems), FillPattern(label, {Num(floor), Num(box)}));
}

// Runs under its own guard, as the one for digging is already free by now. Gems are reported for a
// win only, and the battle is started from the same reply.
void RunescenePanel::Fight(int64_t box, int64_t floor) {
  Guard("fight").Send(client.Get<Network>(), protocol::RequestRuneFight{},
                      [this, box, floor](const protocol::RuneFightReply& r) {
                        if (Refused(r.result)) return;
                        // No fight starts while the screen is hidden.
                        if (!IsShown()) return;
                        if (r.win == 1)
                          if (const int64_t gems = GemsOf(AwardBeans::New(&r.awards.get())); gems > 0)
                            host.sdk.OnTDReward(static_cast<double>(gems),
                                                FillPattern("在符文副本第%s層打開第%s個寶箱挑戰怪物獲得",
                                                            {Num(floor), Num(box)}));
                        const std::string lord = client.Get<GameUser>().GetLordName();
                        launcher_.Launch(r.reply, {.type = BattleType::NormalBattle,
                                                   .names = BattleNames{lord, "守衛者", lord, "守衛者"},
                                                   .onExit = [] {}});
                      });
}

void RunescenePanel::ShowDiscount(int64_t id, int64_t count, int64_t price) {
  FillAward(discountCell_, id, count);
  SetText(discountPrice_, Num(price));
  // The crossed price is derived, not read: a price of 60 is listed against 180.
  SetText(discountOriginal_, Num(price * 3));
  SetShown(discount_, true);
}

// Closing the offer moves the marker to the box it came from. Box numbers start at 1 and children
// at 0, hence the subtraction.
void RunescenePanel::OnDiscountShade() {
  SetShown(discount_, false);
  host::Node* grid = grid_.get();
  host::Node* marker = marker_.get();
  if (!marker || !grid || !lastBox_ || static_cast<std::size_t>(*lastBox_) > grid->childCount()) return;
  // The position is copied unconverted, so the marker lands on the box only while its parent and
  // the grid share the same origin and scale.
  marker->localPosition = grid->GetChild(static_cast<std::size_t>(*lastBox_ - 1))->localPosition;
  marker->SetActive(true);
}

void RunescenePanel::OnHammerCost() {
  if (data_) SetText(hammer_, Num(data_->hammer));
}

// Only enables the button: its label for the next floor or the claim was already set by
// FillNextFloor.
void RunescenePanel::OnGetKey() {
  if (!data_ || data_->level > rune::kFloors) return;
  SomeAidTools{client}.GrayAndCancelClick(nextBtn_.get(), false, true);
}

void RunescenePanel::OnGetBest(int64_t k) {
  if (k < 1 || k > static_cast<int64_t>(best_.size())) return;
  SomeAidTools{client}.GrayAndCancelClick(best_[static_cast<std::size_t>(k - 1)].node.get(), false, true);
  if (data_ && k <= static_cast<int64_t>(data_->best.size())) {
    AwardBean& a = data_->best[static_cast<std::size_t>(k - 1)];
    // Marks the award as found by turning its count negative, the form the server's list uses. The
    // test keeps a second call from turning it back.
    if (a.count > 0) a.count = -a.count;
  }
}

// Turns the next-floor button into the change of destiny. It is enabled even with none left,
// because the tap then explains how to get more.
void RunescenePanel::OnOpenChangeDestiny() {
  SetText(nextText_, "改命");
  SomeAidTools{client}.GrayAndCancelClick(nextBtn_.get(), false, true);
  if (data_) SetText(revert_, "剩余改命次數:" + Num(data_->revert));
}

void RunescenePanel::OnBestCell(std::size_t k) {
  if (!data_ || k < 1 || k > data_->best.size() || !data_->best[k - 1].id) return;
  AuxExPanelShowItemDetails(client, *data_->best[k - 1].id);
}

// ---- Floors, change of destiny, resets ----

void RunescenePanel::Ask(std::string_view tag, std::string_view text) {
  const DialogOpening opening = AuxExPanelOnOpenTip01Panel(
      client, OpenTip01Panel{"系統提示", std::string(text), DialogUserdata{std::string(tag)}});
  if (opening != 0) asked_ = std::make_pair(std::string(tag), opening);
}

// Does not test for the key: the button is kept dead by FillNextFloor until the key is found. The
// last floor is claimed without a question, the other two operations ask first.
void RunescenePanel::OnNextFloorBtn() {
  if (!data_) return;
  const RuneData& d = *data_;
  if (IsNeedChangeDestiny(&d)) {
    if (d.revert <= 0) {
      client.overlay().Toast("提升VIP等級增加可改命次數");
      return;
    }
    Ask(kDestinyTag,
        d.hammer > 0 ? "還有錘子可繼續砸寶箱，未使用的錘子不累加，您確定要改命嗎？" : "您確定要改命嗎？");
    return;
  }
  if (d.level == rune::kFloors) {
    Step(true);
    return;
  }
  Ask(kNextTag, d.hammer > 0 && d.AllOpened()
                    ? "還有錘子可繼續砸寶箱，未使用的錘子不累加到下一層，您確定要進入下一層嗎？"
                    : "您確定要進入下一層嗎？");
}

void RunescenePanel::OnResetBtn() {
  if (!data_) return;
  if (data_->count <= 0) {
    client.overlay().Toast("提升VIP等級增加可重置次數");
    return;
  }
  Ask(kResetTag, data_->hammer > 0 && data_->AnyInState(rune::Closed)
                     ? "還有錘子可繼續砸寶箱，您確定要重置嗎？"
                     : "您確定要重置嗎?");
}

void RunescenePanel::OnAnswer(const CloseTip01Panel& e) {
  const auto* tag = std::get_if<std::string>(&e.userdata);
  // The closing event is broadcast to all listeners, so both tag and opening must match. The
  // opening also rules out an earlier dialog with the same tag.
  if (!tag || !asked_ || asked_->first != *tag || asked_->second != e.opening) return;
  // Forgotten before the answer is looked at, so a refusal clears the question too and no answer
  // is acted on twice.
  asked_.reset();
  if (!e.okPressed || !data_) return;
  if (*tag == kNextTag) {
    Step(false);
  } else if (*tag == kResetTag) {
    // Kept from before the reset for the report, since the snapshot may be replaced or dropped by
    // the time of the reply.
    const int64_t level = std::min(data_->level, rune::kFloors), hammer = data_->hammer;
    Guard("reset").Send(client.Get<Network>(), protocol::RequestRuneReset{.mode = 0},
                        [this, level, hammer](const protocol::RuneResetReply& r) {
                          if (Refused(r.result)) return;
                          host::Json event = {{"level", level}, {"hammer", hammer}, {"gem", r.gem}};
                          host.sdk.OnTDCustomEvent(std::string(TDEventID::RuneSceneReset),
                                                   host::DumpJson(event));
                          GameUser& u = client.Get<GameUser>();
                          if (r.gem > 0) u.AddGem(-std::min(r.gem, u.GetGem()));
                          host.sdk.OnTDPurchase("符文副本重置花費", 1, static_cast<double>(r.gem));
                          ReadAgain();
                        });
  } else if (*tag == kDestinyTag) {
    // Shares the guard of the ordinary reset, so the two cannot be under way together; only the
    // mode tells them apart. No gems are taken here.
    Guard("reset").Send(client.Get<Network>(), protocol::RequestRuneReset{.mode = 1},
                        [this](const protocol::RuneResetReply& r) {
                          if (Refused(r.result)) return;
                          ReadAgain();
                        });
  }
}

// Needs a snapshot, which both callers have tested. `claim` marks the last floor, where there is
// no next one to enter.
void RunescenePanel::Step(bool claim) {
  // The floor being left: reports and the award preview refer to it and not to the one entered.
  const int64_t floor = data_->level;
  Guard("step").Send(
      client.Get<Network>(), protocol::RequestRuneStep{},
      [this, claim, floor](const protocol::RuneStepReply& r) {
        if (Refused(r.result)) return;
        const AwardBeans awards = AwardBeans::New(&r.awards.get());
        client.Get<GameUser>().CollectAwards(awards);
        if (const int64_t gems = GemsOf(awards); gems > 0)
          host.sdk.OnTDReward(
              static_cast<double>(gems),
              FillPattern(claim ? "符文副本領取層級(%s)通關獎勵" : "領取層級(%s)通關獎勵", {Num(floor)}));
        if (!IsShown() || !data_) return;
        ShowFloorAwards(awards, r.score, r.groupScore, floor);
        if (claim) {
          // One past the last floor stands for a finished dungeon: boxes refuse hits, the button
          // stays dead and closing the awards reads nothing again.
          data_->level = rune::kFloors + 1;
          SomeAidTools{client}.GrayAndCancelClick(nextBtn_.get(), true, false);
        }
      });
}

void RunescenePanel::ShowFloorAwards(const AwardBeans& awards, int64_t score, int64_t groupScore,
                                     int64_t floor) {
  SetShown(floorAwards_, true);
  SetText(floorScore_, Num(score));
  SetText(floorGroupScore_, Num(groupScore));
  const int64_t vip = client.Get<GameUser>().GetVipLevel();
  const std::size_t n = awards.list.size();
  // Three awards are expected below VIP 6 and four from there on. A mismatch is only logged, and
  // the awards are drawn as they came.
  if ((vip < 6 && n == 4) || (vip >= 6 && n == 3))
    host.log.LogError("ShowFloorAwards error,vip:" + Num(vip) + " len:" + Num(static_cast<int64_t>(n)));
  for (std::size_t i = 0; i < floorAwardCells_.size(); ++i) {
    const bool has = i < n && awards.list[i].id;
    // The fourth cell is shown in either case, with the award itself or with its preview.
    SetShown(floorAwardCells_[i].node, has || i == 3);
    SetShown(floorReceived_[i], false);
    SetShown(floorTip_[i], false);
    if (has) FillAward(floorAwardCells_[i], *awards.list[i].id, awards.list[i].count);
  }
  if (n >= 4) {
    SetShown(floorReceived_[3], true);
  } else if (const auto row = client.Get<Parser>().GetFuwenRaid(std::min(floor, rune::kFloors))) {
    // The fourth cell previews what VIP 6 adds.
    const ConfigValue clear = row->Get("clear");
    // The fourth award's item and count stand at places 6 and 7 of the floor's `clear` list. A
    // missing or zero item leaves the cell's former content but still shows the tip.
    const int64_t id = clear.At(6).Int().value_or(0), count = clear.At(7).Int().value_or(0);
    if (id > 0) FillAward(floorAwardCells_[3], id, count);
    SetShown(floorTip_[3], true);
  }
}

// The new floor is read only now, so the board does not change behind the awards. The level is
// still the old one here: 3 leads to a read, the last floor or beyond does not.
void RunescenePanel::OnFloorAwardsShade() {
  SetShown(floorAwards_, false);
  if (!data_ || data_->level >= rune::kFloors) return;
  ReadAgain();
}

// Adds the difference between the two allowances and not the new total, so used resets stay used:
// going from 3 to 5 with 1 left gives 3.
void RunescenePanel::OnVipLevelUp(int64_t oldLevel, int64_t newLevel) {
  if (!data_) {
    host.log.LogError("RunescenePanel.OnVipLevelUp error,runeData is nil");
    return;
  }
  if (const int64_t more = Fuwenre(newLevel) - Fuwenre(oldLevel); more > 0) {
    data_->count += more;
    SetText(resetCount_, FillPattern("剩余重置次數:%d", {Num(data_->count)}));
  }
  if (const int64_t more = Fuwenag(newLevel) - Fuwenag(oldLevel); more > 0) {
    data_->revert += more;
    if (!data_->objects.empty() && std::all_of(data_->objects.begin(), data_->objects.end(),
                                               [](int64_t s) { return s == rune::Cracked; }))
      SetText(revert_, "剩余改命次數:" + Num(data_->revert));
  }
}

// ---- The faction ranking ----

void RunescenePanel::OnRankBtn() {
  if (!data_) return;
  SetShown(ranking_, true);
  FillRanking();
}

// Draws the popup from the snapshot and the current floor's `rankreward`, so the rewards shown
// depend on the floor reached.
void RunescenePanel::FillRanking() {
  const RuneData& d = *data_;
  const auto row = client.Get<Parser>().GetFuwenRaid(std::min(d.level, rune::kFloors));
  const auto fill = [this, &row](const AwardCell& cell, int64_t rank, std::size_t k) {
    const ConfigValue entry =
        row ? row->Get("rankreward").At(static_cast<std::size_t>(rank - 1)) : ConfigValue();
    // An entry lists item and count in turn: 101, 5, 102, 8 gives 5 of item 101 in the first cell
    // and 8 of item 102 in the second. A cell without an item is hidden.
    const int64_t id = entry.At(2 * k).Int().value_or(0), count = entry.At(2 * k + 1).Int().value_or(0);
    SetShown(cell.node, id > 0);
    if (id > 0) FillAward(cell, id, count);
  };
  SetText(weekFaction_, "本周陣營：" + std::string(rune::FactionName(d.group)));
  SetText(weekRank_, "陣營排行：" + Num(d.rank));
  for (std::size_t k = 0; k < 2; ++k) fill(weekAwards_[k], d.rank, k);
  for (std::size_t i = 0; i < rankRows_.size(); ++i) {
    // The scores are already sorted, so row 1 is the leading faction and its reward is that of
    // rank 1.
    SetText(rankRows_[i].score, Num(d.scores[i].second));
    SetText(rankRows_[i].name, rune::FactionName(d.scores[i].first));
    for (std::size_t k = 0; k < 2; ++k) fill(rankRows_[i].awards[k], static_cast<int64_t>(i) + 1, k);
  }
  // A nonzero `lastRank` is a reward still to be claimed, and its view takes the place of this
  // week's standing.
  const bool claim = d.lastRank != 0;
  SetShown(week_, !claim);
  SetShown(claim_, claim);
  if (claim)
    for (std::size_t k = 0; k < 2; ++k) fill(claimAwards_[k], d.lastRank, k);
}

// The awards go to the bag even if the screen was hidden meanwhile. Setting the rank to 0
// afterwards brings back the weekly view and blocks another claim.
void RunescenePanel::OnRankAcceptBtn() {
  if (!data_ || data_->lastRank == 0) return;
  Guard("claim").Send(client.Get<Network>(), protocol::RequestGetRuneAwards{},
                      [this](const protocol::GetRuneAwardsReply& r) {
                        if (!r.result.empty()) {
                          client.overlay().Toast(r.result);
                          return;
                        }
                        client.Get<GameUser>().CollectAwards(AwardBeans::New(&r.awards.get()));
                        if (!IsShown() || !data_) return;
                        data_->lastRank = 0;
                        SetShown(week_, true);
                        SetShown(claim_, false);
                      });
}

// ---- The dot ----

int64_t RunescenePanel::Fuwenre(int64_t vip) const {
  const auto row = client.Get<Parser>().GetVip(vip);
  return row ? row->Int("fuwenre").value_or(0) : 0;
}

int64_t RunescenePanel::Fuwenag(int64_t vip) const {
  const auto row = client.Get<Parser>().GetVip(vip);
  return row ? row->Int("fuwenag").value_or(0) : 0;
}

// Asks for the state for the dot's sake alone, leaving the screen's snapshot untouched. A refused
// reply leaves the dot as it was.
void RunescenePanel::InitInfos() {
  if (client.Get<GameUser>().GetLordLevel() < LevelLimit::Runescene) return;
  dotRead_.Send(client.Get<Network>(), protocol::RequestRuneInfo{}, [this](const protocol::RuneInfoReply& r) {
    if (r.result.empty()) FlushRedPoint(r.count);
  });
}

// The dot is lit while none of the day's resets has been used: with an allowance of 3, a count of
// 3 lights it and 2 puts it out. A count of 0 never lights it, even if the allowance is 0 as well.
void RunescenePanel::FlushRedPoint(int64_t count) {
  const GameUser& user = client.Get<GameUser>();
  dotFlag_ =
      user.GetLordLevel() >= LevelLimit::Runescene && count > 0 && count == Fuwenre(user.GetVipLevel());
  dot_.Mark();
}

}  // namespace client
