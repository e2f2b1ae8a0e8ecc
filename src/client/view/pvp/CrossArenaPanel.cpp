// The cross-server arena.
#include "client/view/pvp/CrossArenaPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/ModeRules.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/pvp/DanPanel.h"
#include "client/view/pvp/WarriorStorePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

std::vector<CurrencyFigure> Bar() {
  return {{.item = CrossArenaPanel::kEnergy, .path = "Top/Energy", .floats = true},
          {.item = CrossArenaPanel::kGold, .path = "Top/Gold", .floats = true},
          {.item = CrossArenaPanel::kGem, .path = "Top/Gem", .floats = true},
          {.item = CrossArenaPanel::kCoin, .path = "Top/Coin", .floats = true}};
}

}  // namespace

CrossArenaPanel::CrossArenaPanel(Client& c)
    : ModeScreen(c, "CrossArena", {.bar = Bar(), .barActions = TopBarActions(c), .refusalCloses = true}),
      dot_(c.host, "CrossArena", Announce::OnChange, RedPointSink::Trigger(),
           [this] { return ComputeDot(); }),
      energy_(c, whileEnabled(), EnergyTopUpOpeners(c),
              {.energy = kEnergy,
               .drug = kDrug,
               .noneLeft = "道具不足",
               .buyAwards = TopUpAwards::IntoBag,
               .buyFloats = true,
               .useAwards = TopUpAwards::IntoBag,
               .useFloats = false}),
      launcher_(c, PlayerPanelOpener(c)),
      count_({.bounds =
                  [this] {
                    // Up as far as the energy pays, never below 1; a count the energy no longer pays
                    // only goes down.
                    const int64_t most = std::max<int64_t>(1, Energy() / kFightEnergy);
                    // With 7 energy the limit is 3 fights, and with 1 energy the division gives 0
                    // and the floor lifts it to 1. If the count already stands at 5 when the
                    // energy falls to 7, the limit stays 5, so the shown count is not cut under
                    // the player.
                    return QuantityBounds{1, std::max(most, count_.Value()), 1};
                  },
              .changed = [this](int64_t, int64_t) { ShowSweepCount(); }}) {
  // Both live from the module's load, whether or not the screen was ever shown.
  dot_.OnEmpty(kInitRedPoint);
  // Energy is the one item ComputeDot reads, so changes of other items are filtered out.
  dot_.On<ChangeItem>([](const ChangeItem& e) { return e.id == kEnergy; });
  // Listens under loaded_ rather than whileEnabled(), because the trigger may come before the
  // screen exists. danDot_ holds the value until then, and the last call of Awake puts it on the
  // freshly bound node.
  host.hub.Listen<RedPointTrigger>(loaded_, [this](const RedPointTrigger& e) {
    if (e.key != "Dan") return;
    // A trigger without a value counts as off.
    danDot_ = e.on.value_or(false);
    ShowLadderDot();
  });
}

bool CrossArenaPanel::ComputeDot() const {
  const GameUser& user = client.Get<GameUser>();
  return user.GetLordLevel() >= LevelLimit::CrossArena && user.GetItem(kEnergy) >= kDotEnergy;
}

int64_t CrossArenaPanel::Energy() const { return client.Get<GameUser>().GetItem(kEnergy); }

// firstOpen_ is set before the panel opens, so that the reply to the opening's request already
// finds it in Load.
void CrossArenaPanel::Create() {
  firstOpen_ = true;
  CreatePanel();
}

// Reads the rows on the first call and keeps them. The list is created before the parser is asked,
// so a missing first row leaves an empty list that is not read again. It does not change
// afterwards, which keeps the pointers TierAt hands out valid as long as the panel lives.
const std::vector<CrossArenaPanel::Tier>& CrossArenaPanel::Tiers() {
  if (tiers_) return *tiers_;
  tiers_.emplace();
  const Parser& parser = client.Get<Parser>();
  for (int64_t key = 1; key <= kTierRows; ++key) {
    const auto row = parser.GetSArenaReward(key);
    // Stopping at the first gap keeps the list dense: the row with key k sits at index k - 1,
    // which TierAt relies on.
    if (!row) break;
    const std::vector<int64_t> pay = row->Get("rankreward").Ints().value_or(std::vector<int64_t>{});
    // A pay list too short for an element pays 0 there: three numbers give a coin amount from the
    // second and 0 gold.
    tiers_->push_back(
        {row->Int("rank").value_or(0), pay.size() > 1 ? pay[1] : 0, pay.size() > 3 ? pay[3] : 0});
  }
  return *tiers_;
}

// Hands the tiers' bounds, in tier order, to the shared helper. The client:: prefix is needed,
// because inside the class the plain name finds this member instead.
std::optional<int64_t> CrossArenaPanel::TierOf(int64_t rank) {
  std::vector<int64_t> worst;
  for (const Tier& t : Tiers()) worst.push_back(t.rank);
  return client::TierOf(worst, rank, BeyondTiers::LastTier);
}

// Turns a tier counted from 1 into an entry: with ten tiers, tier 3 gives index 2 and tier 11
// gives null. No tier gives null as well, and the callers then leave their texts blank.
const CrossArenaPanel::Tier* CrossArenaPanel::TierAt(std::optional<int64_t> tier) {
  const std::vector<Tier>& tiers = Tiers();
  if (!tier || *tier < 1 || static_cast<std::size_t>(*tier) > tiers.size()) return nullptr;
  return &tiers[static_cast<std::size_t>(*tier - 1)];
}

void CrossArenaPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept because the list's cells do not exist yet here; FillCell binds their taps through it
  // later.
  behaviour_ = &b.behaviour();
  BindTop(b);
  rank_ = b.Require<host::Text>("Header/Rank");
  coins_ = b.Require<host::Text>("Header/Coin");
  tierCoin_ = b.Require<host::Text>("Header/TierCoin");
  tierGold_ = b.Require<host::Text>("Header/TierGold");
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");

  b.Tap("Bottom/LadderBtn", [this](host::Node&) { DanPanelCreate(client); });
  danDotNode_ = b.Require("Bottom/LadderBtn/Dot");
  b.Tap("Bottom/FormationBtn", [this](host::Node&) { AuxExPanelOnOpenBattleFormation(client); });
  b.Tap("Bottom/StoreBtn", [this](host::Node&) { WarriorStorePanelCreate(client); });
  b.Tap("Bottom/RankBtn", [this](host::Node&) { OpenRanks(); });

  ranks_ = b.Require("Ranks");
  b.Tap(
      "Ranks/Bg", [this](host::Node&) { CloseRanks(); }, host::ClickKind::Back);
  ownRankText_ = b.Require<host::Text>("Ranks/Window/Own/Rank");
  ownCoin_ = b.Require<host::Text>("Ranks/Window/Own/Coin");
  ownGold_ = b.Require<host::Text>("Ranks/Window/Own/Gold");
  goalRank_ = b.Require<host::Text>("Ranks/Window/Goal/Rank");
  goalCoin_ = b.Require<host::Text>("Ranks/Window/Goal/Coin");
  goalGold_ = b.Require<host::Text>("Ranks/Window/Goal/Gold");
  rankList_ = b.Require("Ranks/Window/List");
  // The popup's rows are fixed nodes named by their position from 0, and OpenRanks finds them by
  // the same names. They are bound once, before any entries have come, so the handler compares its
  // position with the entries at the time of the tap.
  for (std::size_t i = 0; i < kRankRows; ++i) {
    const std::string row = "Ranks/Window/List/Viewport/Content/" + Num(static_cast<int64_t>(i));
    b.Require(row);
    b.Tap(row + "/CheckBtn", [this, i](host::Node&) {
      if (i >= entries_.size()) {
        host.log.LogError("OnRankPlayerClick Error, not find the player ");
        return;
      }
      OpenRole(i);
    });
  }

  sweep_ = b.Require("Sweep");
  b.Tap(
      "Sweep/Bg", [this](host::Node&) { CloseSweep(); }, host::ClickKind::Back);
  sweepEnergy_ = b.Require<host::Text>("Sweep/Window/Energy");
  sweepCount_ = b.Require<host::Text>("Sweep/Window/Count");
  count_.Bind(b, QuantityPicker::Standard("Sweep/Window/Sub10", "Sweep/Window/Sub1", "Sweep/Window/Add1",
                                          "Sweep/Window/Add10"));
  b.Tap("Sweep/Window/UseBtn", [this](host::Node&) {
    // The drug is looked for first, so that an empty stock gives a toast instead of the offer.
    if (client.Get<GameUser>().GetItem(kDrug) >= 1)
      energy_.Offer();
    else
      client.overlay().Toast("道具不足");
  });
  b.Tap("Sweep/Window/OkBtn", [this](host::Node&) { ConfirmSweep(); });
  sweepAwards_ = b.Require("Sweep/Window/Awards");
  // The callback blanks a cell's two texts and its mask but leaves the icon and frame; ShowSweep
  // sets all five parts of the cells it uses.
  awardCells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("crossarena", "SweepAward"),
                         {{}, [](host::Node& cell) {
                            for (const char* part : {"Name", "Count"}) SetCellText(cell, part, "");
                            ShowCellPart(cell, "Mask", false);
                          }});
  awardCells_.BindPool(b.Require("Pools/Awards"));

  challenger_ = host.resources.LoadAssetFromBundle("crossarena", "ChallengerItem");
  otherBg_ = host.resources.LoadSpriteFromBundle("sharebg", "底板_10");
  ownBg_ = host.resources.LoadSpriteFromBundle("sharebg", "底板_11");
  // Must come after both prefabs, "SweepAward" and "ChallengerItem", have been loaded from this
  // bundle.
  host.resources.UnloadAssetBundle("crossarena");
  ShowLadderDot();
}

void CrossArenaPanel::ShowLadderDot() { SetShown(danDotNode_, danDot_); }

void CrossArenaPanel::OnShow() {
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    // Skipped while the popup is closed, since ShowSweep writes the energy anew whenever it opens
    // it.
    if (e.id == kEnergy && Shown(sweep_)) ShowSweepEnergy();
  });
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) {
    CloseRanks();
    CloseSweep();
  });
}

void CrossArenaPanel::RequestState() {
  AskState(protocol::RequestHotArenaInfo{}, [this](const protocol::HotArenaInfoReply& r) { Load(r); });
}

// Nothing is asked while hidden, as the next showing asks for the state by itself.
void CrossArenaPanel::ReadAgain() {
  if (IsShown()) RequestState();
}

void CrossArenaPanel::OnHide() {
  // The cells go back; the next reply starts the list again.
  if (host::Node* list = list_.get(); list && listStarted_)
    host.scene.StartScrollView(*list, challenger_, {}, 0);
  // Makes the next Load start the list with the real fill callback. If the flag stayed set, Load
  // would merely refresh a list that was last started with an empty callback and no cells.
  listStarted_ = false;
}

// The entries and the own rank are stored before the list is touched, because FillCell reads both
// while the cells are filled. They are stored even if the list node is gone, since the popups and
// fights use them too.
void CrossArenaPanel::Load(const protocol::HotArenaInfoReply& reply) {
  if (reply.noPeers) host.log.LogError("跨服競技場排序無數據");
  entries_ = RanksView::Factor(client, reply.peers, RanksRules{.defaultFirstSlot = true});
  // ownRank_ holds the place as shown to the player; Fight converts it back with WireOfPlace
  // before sending.
  ownRank_ = PlaceOfWire(reply.rank);
  SyncCoins(reply);
  ShowTier();
  host::Node* list = list_.get();
  if (!list) return;
  const int count = static_cast<int>(entries_.size());
  // A new opening starts the list even if it is already running, while a later reply, such as the
  // one after a fight, goes to the refresh below.
  if (firstOpen_ || !listStarted_) {
    firstOpen_ = false;
    listStarted_ = host.scene.StartScrollView(
        *list, challenger_, [this](host::Node& cell, int index) { FillCell(cell, index); }, count);
  } else {
    SomeAidTools{client}.FreshScrollView(list, count);
  }
}

// The server's count wins over the bag's: with 120 in the bag and 150 in the reply, the difference
// is logged, 150 is stored and 150 is shown. A reply without a readable count changes nothing in
// the bag, and the bag's number is shown.
void CrossArenaPanel::SyncCoins(const protocol::HotArenaInfoReply& reply) {
  GameUser& user = client.Get<GameUser>();
  if (!reply.yscoin) {
    error(host.log, "the reply RequestHotArenaInfo: " + reply.yscoinFault + "; the warrior coins stay");
    SetText(coins_, SomeAidTools{client}.ConvertNum(static_cast<double>(user.GetItem(kCoin))));
    return;
  }
  if (*reply.yscoin != user.GetItem(kCoin)) {
    host.log.LogError("勇士幣前后臺不一致，進行同步");
    // The server's own count: stored without an event (the bar is filled again after the reply).
    user.SaveItem(kCoin, *reply.yscoin);
  }
  SetText(coins_, SomeAidTools{client}.ConvertNum(static_cast<double>(*reply.yscoin)));
}

// Works from ownRank_, so Load calls it only after setting that.
void CrossArenaPanel::ShowTier() {
  SetText(rank_, Num(ownRank_));
  const Tier* tier = TierAt(TierOf(ownRank_));
  SetText(tierCoin_, tier ? Num(tier->coin) : "");
  SetText(tierGold_, tier ? Num(tier->gold) : "");
}

std::string CrossArenaPanel::NameWithServer(PlayerView& player) {
  return player.GetName(true) + SomeAidTools{client}.GetServerByUid(player.id, true);
}

// The list's cells are reused for other entries, so texts, sprites and the visibility of both
// buttons are set on each fill, also when the result is blank or hidden.
void CrossArenaPanel::FillCell(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
  PlayerView& entry = *entries_[static_cast<std::size_t>(index)];
  SetCellText(cell, "Rank", entry.rank ? Num(*entry.rank) : "");
  SetCellSprite(cell, "Icon", entry.GetPic());
  SetCellSprite(cell, "Frame", entry.GetFrame());
  SetCellText(cell, "Name", NameWithServer(entry));
  SetCellText(cell, "Power", entry.GetPower());
  const bool own = entry.id == client.Get<GameUser>().role.id;
  SetCellSprite(cell, "Bg", own ? ownBg_ : otherBg_);
  ShowCellPart(cell, "Challenge", !own);
  // A larger number is a worse rank: at own rank 35 the entry ranked 36 can be swept and the one
  // ranked 34 cannot. An entry without a rank counts as 0 and gets no sweep button.
  ShowCellPart(cell, "Sweep", !own && entry.rank.value_or(0) > ownRank_);
  if (!behaviour_) return;
  // The handlers capture the position, not the entry, so a tap acts on whatever the latest reply
  // put there. That is why OpenRole, Challenge and OpenSweep check the index again.
  const auto at = static_cast<std::size_t>(index);
  behaviour_->BindTap(cell, [this, at](host::Node&) { OpenRole(at); });
  if (host::Node* b = cell.Find("Challenge"))
    behaviour_->BindTap(*b, [this, at](host::Node&) { Challenge(at); });
  if (host::Node* b = cell.Find("Sweep")) behaviour_->BindTap(*b, [this, at](host::Node&) { OpenSweep(at); });
}

void CrossArenaPanel::OpenRole(std::size_t index) {
  if (index >= entries_.size()) return;
  AuxExPanelShowRoleInfoPage(client, entries_[index], true);
}

// Energy is checked first: three fights need 6, so with 5 the top-up is offered and the fight is
// dropped; the player has to start it again afterwards.
bool CrossArenaPanel::MayFight(std::size_t position, int64_t count) {
  if (Energy() < kFightEnergy * count) {
    energy_.Offer();
    return false;
  }
  // The gate goes by list position, not by the opponent's rank. At own rank 41 position 20 is
  // refused and position 21 allowed; at own rank 40 position 1 is allowed too.
  if (ownRank_ > kTopGateRank && position <= static_cast<std::size_t>(kTopPositions)) {
    client.overlay().Toast("進入四十名以內可挑戰前二十名玩家");
    return false;
  }
  return true;
}

void CrossArenaPanel::Challenge(std::size_t index) {
  if (index >= entries_.size()) return;
  // The list counts from 0 and MayFight from 1. Mode 0 stands for a single challenge.
  if (MayFight(index + 1, 1)) Fight(index, 0);
}

// Serves both kinds of fight: mode 0 is a challenge, and from 1 up it is the number of sweep
// fights, as ConfirmSweep passes it.
void CrossArenaPanel::Fight(std::size_t index, int64_t mode) {
  if (index >= entries_.size()) return;
  const PlayerView& entry = *entries_[index];
  if (!entry.rank) {
    error(host.log,
          "RequestHotArenaFight: the entry at " + Num(static_cast<int64_t>(index)) + " has no rank");
    return;
  }
  // The name and the own rank are copied before sending, because a Load in between may replace the
  // entries and the rank before the reply arrives.
  const std::string peerName = entry.name.value_or("");
  const int64_t rankBefore = WireOfPlace(ownRank_);
  Guard("fight").Send(client.Get<Network>(),
                      protocol::RequestHotArenaFight{.rank = WireOfPlace(*entry.rank), .mode = mode},
                      [this, mode, peerName, rankBefore](const protocol::HotArenaFightReply& r) {
                        OnFought(r, mode, peerName, rankBefore);
                      });
}

// The order of the checks matters: a refusal and a changed ranking (win of -1) both end here with
// a new request for the state, before anything is credited or launched. Only then does the mode
// that was sent decide between sweep and battle.
void CrossArenaPanel::OnFought(const protocol::HotArenaFightReply& reply, int64_t mode,
                               const std::string& peerName, int64_t rankBefore) {
  if (Refused(reply.result)) {
    ReadAgain();
    return;
  }
  if (reply.win == -1) {
    client.overlay().Toast("排名發生變化，正在更新排行榜");
    ReadAgain();
    return;
  }
  if (mode >= 1) {
    OnSwept(reply);
    return;
  }
  const std::string own = client.Get<GameUser>().GetLordName();
  launcher_.Launch(reply.reply, {.type = BattleType::CrossArenaBattle,
                                 .names = BattleNames{own, peerName, own, peerName},
                                 .extras = {{"rankBefore", rankBefore}},
                                 .withoutPlayback = [this](const host::Json& r) { WonWithoutPlayback(r); },
                                 .onExit = [] {}});
}

void CrossArenaPanel::WonWithoutPlayback(const host::Json& reply) {
  const std::optional<int64_t> win = host::GetInt(reply, "win");
  // A missing "win" is treated as a defeat: nothing is credited and the ranking is not asked for
  // again.
  if (win.value_or(0) == 0) {
    client.overlay().Toast("挑戰失敗");
    return;
  }
  client.overlay().Toast("挑戰成功");
  GameUser& user = client.Get<GameUser>();
  // "spirit" is the energy left, not the amount spent, while AddEnergy takes a difference. With 40
  // in the bag and 38 in the reply it adds -2. Without the field the energy stays as it is.
  if (const std::optional<int64_t> spirit = host::GetInt(reply, "spirit"))
    user.AddEnergy(*spirit - user.GetItem(kEnergy));
  const std::vector<ViewPtr> awards = AwardsView::Factor(client, host::Field(reply, "awards"), true);
  AwardsView::IntoBag(awards);
  if (!awards.empty()) AuxExPanelOnOpenFloatAwards(client, awards);
  // A won challenge can move the ranks, so the list is asked for again.
  ReadAgain();
}

// Energy and awards are booked even when the screen is hidden; only the popup depends on it being
// shown. The energy is set first, because ShowSweep works out its start count and energy text from
// it.
void CrossArenaPanel::OnSwept(const protocol::HotArenaFightReply& reply) {
  GameUser& user = client.Get<GameUser>();
  if (reply.spirit)
    user.AddEnergy(*reply.spirit - user.GetItem(kEnergy));
  else
    error(host.log, "the reply RequestHotArenaFight: the sweep's 'spirit' is missing; the energy stays");
  const std::vector<ViewPtr> awards = AwardsView::Factor(client, &reply.awards.get(), true);
  AwardsView::IntoBag(awards);
  if (IsShown()) ShowSweep(&awards);
}

void CrossArenaPanel::OpenSweep(std::size_t index) {
  if (index >= entries_.size()) return;
  // The target is kept after a sweep, so the popup that returns with the awards can be confirmed
  // again for the same position.
  sweepTarget_ = index;
  ShowSweep(nullptr);
}

// A null list means a fresh opening and hides the award cells of an earlier sweep; a given list
// shows what the sweep just brought.
void CrossArenaPanel::ShowSweep(const std::vector<ViewPtr>* awards) {
  SetShown(sweep_, true);
  // Starts at what the energy pays, within 1 and kSweepMost: 7 energy gives 3, 30 gives 15 cut to
  // 5, and 1 gives 0 raised to 1. This cap applies to the starting value; the picker's own limits
  // follow the energy alone.
  count_.Set(std::clamp<int64_t>(Energy() / kFightEnergy, 1, kSweepMost));
  ShowSweepCount();
  ShowSweepEnergy();
  host::Node* holder = sweepAwards_.get();
  if (!holder) return;
  if (!awards) {
    awardCells_.HideAll(*holder);
    return;
  }
  const std::vector<host::Node*> cells =
      awardCells_.RebuildChildren(*holder, static_cast<int>(awards->size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    View& v = *(*awards)[i];
    SetCellText(*cells[i], "Name", v.GetName());
    SetCellText(*cells[i], "Count", v.GetCount());
    SetCellSprite(*cells[i], "Icon", v.GetPic());
    SetCellSprite(*cells[i], "Frame", v.GetFrame());
    ShowCellPart(*cells[i], "Mask", v.IsChip());
  }
}

void CrossArenaPanel::ShowSweepCount() { SetText(sweepCount_, Num(count_.Value())); }

void CrossArenaPanel::ShowSweepEnergy() {
  SetText(sweepEnergy_, SomeAidTools{client}.ConvertNum(static_cast<double>(Energy())));
}

void CrossArenaPanel::ConfirmSweep() {
  // The entries may have been replaced by a shorter list since the popup opened, so the target is
  // checked again.
  if (!sweepTarget_ || *sweepTarget_ >= entries_.size()) return;
  const int64_t count = count_.Value();
  if (count < 1 || !MayFight(*sweepTarget_ + 1, count)) return;
  // Reached only when the fight may go; a failed check leaves the popup open with its count. The
  // popup closes before the request is sent, and OnSwept opens it again with the awards.
  SetShown(sweep_, false);
  Fight(*sweepTarget_, count);
}

void CrossArenaPanel::CloseSweep() { SetShown(sweep_, false); }

// Draws the popup from the last reply's entries and own rank, without a request of its own.
void CrossArenaPanel::OpenRanks() {
  const std::optional<int64_t> own = TierOf(ownRank_);
  const Tier* ownTier = TierAt(own);
  SetText(ownRankText_, Num(ownRank_));
  SetText(ownCoin_, ownTier ? Num(ownTier->coin) : "");
  SetText(ownGold_, ownTier ? Num(ownTier->gold) : "");
  // The goal is the next better tier: a player in tier 3 sees the one before it, and a player in
  // tier 1 sees tier 1 again. Without a tier the goal texts stay blank.
  const Tier* goal = TierAt(own && *own > 1 ? TierBefore(own) : own);
  SetText(goalRank_, goal ? Num(goal->rank) : "");
  SetText(goalCoin_, goal ? Num(goal->coin) : "");
  SetText(goalGold_, goal ? Num(goal->gold) : "");
  host::Node* list = rankList_.get();
  host::Node* content = list ? list->Find("Viewport/Content") : nullptr;
  for (std::size_t i = 0; content && i < kRankRows; ++i) {
    host::Node* row = content->Find(Num(static_cast<int64_t>(i)));
    if (!row) continue;
    // Rows past the last entry are hidden, since an earlier, longer list may have left them shown.
    row->SetActive(i < entries_.size());
    if (i >= entries_.size()) continue;
    PlayerView& entry = *entries_[i];
    const Tier* tier = TierAt(TierOf(entry.rank.value_or(0)));
    SetCellText(*row, "Coin", tier ? Num(tier->coin) : "");
    SetCellText(*row, "Gold", tier ? Num(tier->gold) : "");
    SetCellText(*row, "Level", Num(entry.level) + "級");
    SetCellText(*row, "Name", NameWithServer(entry));
    SetCellSprite(*row, "Icon", entry.GetPic());
    SetCellSprite(*row, "Frame", entry.GetFrame());
  }
  ScrollToTop(rankList_);
  SetShown(ranks_, true);
}

void CrossArenaPanel::CloseRanks() { SetShown(ranks_, false); }

}  // namespace client
