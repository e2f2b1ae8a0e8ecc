// The arena.
#include "client/view/pvp/ArenaPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/ModeRules.h"
#include "client/common/Overlay.h"
#include "client/common/RandomName.h"
#include "client/common/ScreenEvents.h"
#include "client/common/WordsFilter.h"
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
#include "client/view/home/Open.h"
#include "client/view/pvp/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

std::vector<CurrencyFigure> Bar() {
  return {{.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false},
          {.item = ArenaPanel::kGold, .path = "Top/Gold", .floats = true},
          {.item = ArenaPanel::kGem, .path = "Top/Gem", .floats = true},
          {.item = ArenaPanel::kEnergy, .path = "Top/Energy", .floats = true},
          // The stored honour shows every digit; a change writes it short, without a float.
          {.item = ArenaPanel::kHonor,
           .path = "Bottom/Honor",
           .format = CurrencyFormat::Plain,
           .changed = CurrencyFormat::ConvertNum}};
}

// The gems (item 10) among an award list.
int64_t GemsOf(const host::Json& awards) {
  // Several gem entries add up and an entry without a count adds 0: ids 10, 11, 10 with counts 5,
  // 100, 3 give 8. Anything but an array gives 0, so callers can pass a reply's awards without
  // checking them first.
  int64_t sum = 0;
  if (!awards.is_array()) return 0;
  for (const host::Json& a : awards)
    if (host::GetInt(a, "id") == ArenaPanel::kGem) sum += host::GetInt(a, "count").value_or(0);
  return sum;
}

}  // namespace

// The helpers get callbacks instead of values, so the sweep count's ceiling, the own place and the
// tiers are looked up when a helper needs them, long after this constructor, which runs before any
// node or reply exists.
ArenaPanel::ArenaPanel(Client& c)
    : ModeScreen(c, "Arena", {.gate = "Arena", .bar = Bar(), .barActions = TopBarActions(c)}),
      dot_(c.host, "Arena", Announce::OnChange, RedPointSink::Trigger(), [this] { return ComputeDot(); }),
      energy_(c, whileEnabled(), EnergyTopUpOpeners(c),
              {.energy = kEnergy,
               .drug = kDrug,
               .noneLeft = "道具不足",
               .buyAwards = TopUpAwards::Collect,
               .buyFloats = true,
               .useAwards = TopUpAwards::AddEach,
               .useFloats = false}),
      launcher_(c, PlayerPanelOpener(c)),
      count_({.bounds =
                  [this] {
                    // The upper bound follows the energy held at the call: 7 energy allow at most
                    // 3 fights.
                    return QuantityBounds{0, MostFights(), 0};
                  },
              .changed = [this](int64_t value, int64_t) { SetText(sweepCountText_, Num(value)); }}),
      ranking_(c, life,
               {.tiers = [this]() -> const ArenaTiers& { return Tiers(); },
                .ownPlace = [this]() -> std::optional<int64_t> {
                  // Without a loaded state there is no place to give, and the ranking then leaves
                  // its own and goal blocks as they are.
                  if (!info_) return std::nullopt;
                  return PlaceOfWire(info_->rank);
                },
                .showing = [this]() -> uint64_t { return IsShown() ? Showing() : 0; }}) {
  // The dot works from the module's load, whether or not the screen was ever shown.
  dot_.OnEmpty(kInitRedPoint);
  dot_.On<ChangeItem>([](const ChangeItem& e) { return e.id == kEnergy; });
  // The test is for crossing the limit, not for landing on it: with the limit at 15, a jump from
  // 14 to 16 counts, while 15 to 16 does not.
  dot_.On<LordLevelUp>(
      [](const LordLevelUp& e) { return e.oldLevel < LevelLimit::Arena && e.newLevel >= LevelLimit::Arena; });
}

bool ArenaPanel::ComputeDot() const {
  // Both conditions are needed, and exactly 30 energy is already enough.
  const GameUser& user = client.Get<GameUser>();
  return user.GetLordLevel() >= LevelLimit::Arena && user.GetItem(kEnergy) >= kDotEnergy;
}

const ArenaTiers& ArenaPanel::Tiers() {
  // Read once and kept for the panel's life. tiers_ is never reset, so the returned reference
  // stays good after later calls.
  if (!tiers_) tiers_ = ArenaTiers::Read(client);
  return *tiers_;
}

void ArenaPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept because row cells bind their buttons through it when they are made, which happens after
  // the local binder is gone.
  behaviour_ = &b.behaviour();
  BindTop(b);
  tierHonor_ = b.Require<host::Text>("Top/TierHonor");
  tierGem_ = b.Require<host::Text>("Top/TierGem");
  place_ = b.Require<host::Text>("Bottom/Place");
  b.Tap("Bottom/LineupBtn", [this](host::Node&) { host.hub.Broadcast(OpenBattleFormation{}); });
  b.Tap("Bottom/RankBtn", [this](host::Node&) {
    // The ranking shows the own place: it waits for the state.
    if (info_) ranking_.Open(Guard("ranks"));
  });
  b.Tap("Bottom/HonorBtn", [this](host::Node&) { HonorshopPanelCreate(client); });

  list_ = b.Require("List");
  // The result is dropped on purpose: the call states that the list node must carry a scroll view,
  // which Load looks up again when it needs it.
  b.Require<host::ScrollView>("List");
  listContent_ = b.Require("List/Viewport/Content");
  // The buttons remember their cell, not a position. RowTapped asks for the cell's index at the
  // tap, so a cell reused by a later load acts for the row it shows then.
  rows_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("arena", "ArenaRow"),
                   {[this](host::Node& cell) {
                      for (auto [part, sweep] : {std::pair{"Challenge", false}, {"Sweep", true}})
                        if (host::Node* button = cell.Find(part); button && behaviour_)
                          behaviour_->BindTap(*button,
                                              [this, at = host::NodeRef(cell), isSweep = sweep](host::Node&) {
                                                // The reference is resolved at the tap, and a cell
                                                // that is gone by then is ignored.
                                                if (const host::Node* c = at.get()) RowTapped(*c, isSweep);
                                              });
                    },
                    [](host::Node& cell) {
                      for (const char* part : {"Place", "Name", "Power"}) SetCellText(cell, part, "");
                    }});

  sweep_ = b.Require("Sweep");
  b.Tap(
      "Sweep/Bg", [this](host::Node&) { CloseSweep(); }, host::ClickKind::Back);
  sweepEnergy_ = b.Require<host::Text>("Sweep/Window/Energy");
  sweepCountText_ = b.Require<host::Text>("Sweep/Window/Count");
  b.Tap("Sweep/Window/EnergyBtn", [this](host::Node&) { energy_.Offer(); });
  // Steps made with these buttons reach the count text through the `changed` callback given in the
  // constructor.
  count_.Bind(b, QuantityPicker::Standard("Sweep/Window/Sub10", "Sweep/Window/Sub1", "Sweep/Window/Add1",
                                          "Sweep/Window/Add10"));
  b.Tap("Sweep/Window/OkBtn", [this](host::Node&) { Sweep(); });
  sweepAwards_ = b.Require("Sweep/Window/Awards");
  // Award cells have no buttons, so the first function is left empty; only the texts and the mask
  // are put back.
  awardCells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("arena", "SweepAward"),
                         {{}, [](host::Node& cell) {
                            for (const char* part : {"Name", "Count"}) SetCellText(cell, part, "");
                            ShowCellPart(cell, "Mask", false);
                          }});
  // Each pool keeps only its own kind: a cell pool hands out whatever it holds.
  awardCells_.BindPool(b.Require("Pools/Awards"));
  rows_.BindPool(b.Require("Pools/Rows"));
  // The ranking and line-up popups hang under this same root, so they are bound with the same
  // binder.
  ranking_.Bind(b, b.Require("Pools/Effects"), b.Require("Pools/Models"));

  // The index order is a contract with FillRow, which picks 0, 1 or 2 for the row's background.
  for (auto [i, picture] : {std::pair{0, "底板_11"}, {1, "底板_11_01"}, {2, "底板_10"}})
    rowBgs_[static_cast<std::size_t>(i)] = host.resources.LoadSpriteFromBundle("sharebg", picture);
  // Has to stay after the loads of "ArenaRow" and "SweepAward", which both come out of this
  // bundle.
  host.resources.UnloadAssetBundle("arena");
}

// Drops whatever an earlier showing left open: the sweep popup with its target, and the ranking
// with its list.
void ArenaPanel::OnShow() {
  SetShown(sweep_, false);
  sweepTarget_.reset();
  ranking_.Forget();
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    // The energy figure of the popup is refreshed only while the popup is open. OpenSweep writes
    // it afresh, so a change that comes while it is closed is not lost.
    if (e.id == kEnergy && Shown(sweep_)) ShowSweepEnergy();
  });
  ScrollToTop(list_);
}

void ArenaPanel::RequestState() {
  // Runs again after a launched battle, through the `reread` function in OnChallenged, so Load
  // must cope with replacing a state that is already on screen.
  AskState(protocol::RequestArenaInfo{}, [this](const protocol::ArenaInfoReply& r) { Load(r); });
}

void ArenaPanel::OnHide() {
  // With the state gone, Challenge, OpenSweep, Sweep and the ranking button do nothing until the
  // next reply is loaded.
  info_.reset();
  sweepTarget_.reset();
  ranking_.Forget();
}

void ArenaPanel::Load(const protocol::ArenaInfoReply& reply) {
  // Stored before anything else: ShowTierPay reads info_ without a check, and the place and the
  // list are drawn from it too.
  info_ = ArenaInfo::New(reply);
  GameUser& user = client.Get<GameUser>();
  // The server's own counts: stored without an event.
  user.SaveItem(kHonor, info_->honor);
  user.SaveItem(kEnergy, info_->spirit);
  // The stored energy raises no event: the dot looks at it again from here.
  dot_.Mark();
  ShowTierPay();
  SetText(place_, Num(PlaceOfWire(info_->rank)));
  FillList();
  if (NewbieExPanelIsOpenning(client)) {
    // The panel comes in as a parameter, not as a capture. Parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first wait.
    host.coroutines.Start(whileEnabled(), [](ArenaPanel* self) -> host::Coroutine {
      co_await host::WaitFrames{2};
      // The list is looked up after the wait, since the node may have gone in those two frames.
      if (host::Node* l = self->list_.get())
        if (auto* sv = l->Get<host::ScrollView>()) sv->SetNormalizedPosition(1);
    }(this));
    NewbieExPanelShowStepGuide(client, user.role.newbie);
  }
}

void ArenaPanel::ShowTierPay() {
  // The wire's rank is turned into a place first, because the tiers are defined by places.
  const int64_t place = PlaceOfWire(info_->rank);
  const ArenaTiers& tiers = Tiers();
  const ArenaTiers::Tier* tier = tiers.At(tiers.TierOf(place));
  if (!tier) {
    // For a place without a tier both texts keep what they showed, and the gap goes to the log.
    host.log.LogError("error,arena is nil,rank:" + Num(place));
    return;
  }
  SetText(tierGem_, Num(tier->gems));
  SetText(tierHonor_, Num(tier->honor));
}

void ArenaPanel::CleanName(ArenaPeer& peer) {
  // The name is replaced in the stored peer, not just in the cell. Challenge and Sweep read it
  // from there, so the battle and the reward report use the name the player saw in the list.
  if (client.Get<WordsFilter>().Check(peer.name)) peer.name = RandomRoleName(client);
}

void ArenaPanel::FillList() {
  host::Node* content = listContent_.get();
  if (!content || !info_) return;
  // Cells are filled in the order of the peers. This is what lets a cell's index serve as the
  // position in info_->peers, and as the index sent to the server.
  const std::vector<host::Node*> cells =
      rows_.RebuildChildren(*content, static_cast<int>(info_->peers.size()));
  for (std::size_t i = 0; i < cells.size() && i < info_->peers.size(); ++i)
    FillRow(*cells[i], info_->peers[i]);
}

void ArenaPanel::FillRow(host::Node& cell, ArenaPeer& peer) {
  CleanName(peer);
  const int64_t portrait = peer.icon == 0 ? kDefaultPortrait : peer.icon;
  SetCellText(cell, "Place", Num(PlaceOfWire(peer.rank)));
  // A portrait the configuration does not know gives empty pictures instead of stopping the row.
  const std::optional<HeroStruct> hero = HeroStruct::New(client, portrait);
  SetCellSprite(cell, "Icon", hero ? hero->GetPic() : host::Sprite{});
  SetCellSprite(cell, "Frame", hero ? FramePic(hero->GetFrame()) : host::Sprite{});
  SetCellText(cell, "Name", PlayerName(host.log, client.Get<Parser>().Rows(), portrait, peer.name));
  SetCellText(cell, "Power", SomeAidTools{client}.ConvertNum(static_cast<double>(peer.power)));
  const bool own = peer.id == client.Get<GameUser>().role.id;
  // The own row wins over the top ten: rank 4 gets background 0 when it is the player and 1
  // otherwise. Ranks 0 to 9 count as top, while 10 or a negative rank gets 2.
  const std::size_t bg = own ? 0 : peer.rank >= 0 && peer.rank < static_cast<int64_t>(kTopRows) ? 1 : 2;
  SetCellSprite(cell, "Bg", rowBgs_[bg]);
  ShowCellPart(cell, "Challenge", !own);
  // A larger rank is a worse one. With an own rank of 25, a peer at 30 can be swept and a peer at
  // 12 can only be challenged.
  ShowCellPart(cell, "Sweep", !own && peer.rank >= info_->rank);
}

host::Sprite ArenaPanel::FramePic(std::optional<std::string> key) const {
  const auto picture = key ? FramePictureOfKey(*key) : std::nullopt;
  return picture ? host.resources.LoadSpriteFromBundle("sharebg", *picture) : host::Sprite{};
}

void ArenaPanel::RowTapped(const host::Node& cell, bool sweep) {
  const int at = CellPool::IndexOf(cell);
  // Tested before the cast, which would turn -1 into a huge position.
  if (at < 0) return;
  if (sweep)
    OpenSweep(static_cast<std::size_t>(at));
  else
    Challenge(static_cast<std::size_t>(at));
}

void ArenaPanel::Challenge(std::size_t position) {
  if (!info_ || position >= info_->peers.size()) return;
  GameUser& user = client.Get<GameUser>();
  // Energy is tested before the top-ten gate, so a player short of both gets the energy offer and
  // not the notice. One energy is too little, two pass.
  if (user.GetItem(kEnergy) < kFightEnergy) {
    energy_.Offer();
    return;
  }
  // The gate goes by the row's position, not by the peer's rank. At place 21, position 9 is
  // refused and position 10 goes through; at place 20 every row is open.
  if (position < kTopRows && PlaceOfWire(info_->rank) > kTopGatePlace) {
    client.overlay().Toast("進入二十名以內可挑戰前十名玩家");
    return;
  }
  // Name and rank are copied now: by the time the reply arrives, a hide or a new load may have
  // cleared or replaced info_. The rank is also the one from before the fight, which the battle
  // gets as "rankBefore".
  const std::string peerName = info_->peers[position].name;
  const int64_t ownRank = info_->rank;
  Guard("fight").Send(
      client.Get<Network>(), protocol::RequestArenaFight{.index = static_cast<int64_t>(position)},
      [this, peerName, ownRank](const protocol::ArenaFightReply& r) { OnChallenged(r, peerName, ownRank); });
}

void ArenaPanel::OnChallenged(const protocol::ArenaFightReply& reply, const std::string& peerName,
                              int64_t ownRank) {
  // A refused fight stops here, before any quest event or battle.
  if (Refused(reply.result)) return;
  // Every fight reply counts for the day's arena quest, a changed list too.
  host.hub.Broadcast(UpdateDailyTaskProgress{9, std::nullopt});
  const std::string own = client.Get<GameUser>().role.name;
  launcher_.Launch(reply.reply,
                   {.type = BattleType::ArenaBattle,
                    .names = BattleNames{own, peerName, own, peerName},
                    .extras = {{"rankBefore", ownRank}},
                    .reread =
                        [this] {
                          // The battle may end after the screen was hidden, and then there is
                          // nothing to refresh.
                          if (IsShown()) RequestState();
                        },
                    .fought =
                        [this, peerName, win = reply.win, rank = reply.rank](const host::Json& r) {
                          // Campaign and carnival move on a win only, unlike the daily quest
                          // above, and the carnival also needs a new rank in the reply.
                          if (win == 1) {
                            host.hub.Broadcast(UpdateCampaignProgress{9, 1});
                            if (rank) host.hub.Broadcast(UpdateCarnivalProgress{4, PlaceOfWire(*rank)});
                          }
                          NewbieExPanelOnClickMaskThrough(client);
                          const host::Json* rewards = host::Field(r, "rewards");
                          // Missing rewards count as 0 gems, and a fight without gems is not
                          // reported.
                          if (const int64_t gems = rewards ? GemsOf(*rewards) : 0; gems > 0)
                            host.sdk.OnTDReward(static_cast<double>(gems),
                                                FillPattern("競技場挑戰[%s]獲得的抽獎獎勵", {peerName}));
                        },
                    .onExit = [] {}});
}

// Whole division drops the odd point: 7 energy give 3 fights, 1 gives none.
int64_t ArenaPanel::MostFights() const { return client.Get<GameUser>().GetItem(kEnergy) / kFightEnergy; }

void ArenaPanel::OpenSweep(std::size_t position) {
  // The position may come from a row of an older list, so it is checked against the peers held
  // now.
  if (!info_ || position >= info_->peers.size()) return;
  SetShown(sweep_, true);
  // Clears the awards of the previous sweep, which would otherwise show under the new target.
  if (host::Node* awards = sweepAwards_.get()) awardCells_.HideAll(*awards);
  ShowSweepEnergy();
  // Starts at 5 or at what the energy allows: 40 energy give 5, 7 give 3 and 1 gives 0, which
  // Sweep refuses to send.
  count_.Reset(std::min(kSweepCount, MostFights()));
  SetText(sweepCountText_, Num(count_.Value()));
  sweepTarget_ = position;
}

void ArenaPanel::CloseSweep() {
  SetShown(sweep_, false);
  // Without a target, Sweep sends nothing until a row opens the popup again.
  sweepTarget_.reset();
}

void ArenaPanel::ShowSweepEnergy() {
  SetText(sweepEnergy_,
          SomeAidTools{client}.ConvertNum(static_cast<double>(client.Get<GameUser>().GetItem(kEnergy))));
}

void ArenaPanel::Sweep() {
  // The target is checked again because a load may have brought a shorter list while the popup was
  // open.
  if (!info_ || !sweepTarget_ || *sweepTarget_ >= info_->peers.size()) return;
  // A count of 0 would ask for an ordinary challenge, which the popup does not play: nothing is sent.
  const int64_t count = count_.Value();
  if (count <= 0) return;
  // Name and count travel with the request, so the reply can be booked even if the popup or the
  // screen has closed meanwhile.
  const std::string peerName = info_->peers[*sweepTarget_].name;
  Guard("sweep").Send(
      client.Get<Network>(),
      protocol::RequestArenaSweep{.index = static_cast<int64_t>(*sweepTarget_), .count = count},
      [this, peerName, count](const protocol::ArenaSweepReply& r) { OnSwept(r, peerName, count); });
}

void ArenaPanel::OnSwept(const protocol::ArenaSweepReply& reply, const std::string& peerName, int64_t count) {
  if (Refused(reply.result)) return;
  // A sweep counts with all its fights at once, where a battle played back adds 1 for a win.
  host.hub.Broadcast(UpdateCampaignProgress{9, count});
  host.hub.Broadcast(UpdateDailyTaskProgress{9, count});
  GameUser& user = client.Get<GameUser>();
  // The reply carries the energy left, not the cost, so the difference is added: 20 held and 10 in
  // the reply add -10. It is taken before the awards are collected, so that nothing they bring
  // gets into it.
  if (reply.spirit)
    user.AddEnergy(*reply.spirit - user.GetItem(kEnergy));
  else
    error(host.log,
          "RequestArenaFight: the sweep's 'spirit' is not a whole number of 0 or more; the energy stays");
  user.CollectAwards(AwardBeans::New(&reply.awards.get()));
  if (const int64_t gems = GemsOf(reply.awards); gems > 0)
    host.sdk.OnTDReward(static_cast<double>(gems),
                        FillPattern("競技場一鍵挑戰[%s](%s次)獲得", {peerName, Num(count)}));
  ShowSweepAwards(reply.awards);
  // Comes after the energy was corrected, since the limit is worked out from it. The popup stays
  // open for another sweep: 12 energy less 5 fights leave 2, and the count goes to 1.
  count_.Reset(std::min(kSweepCount, MostFights()));
  SetText(sweepCountText_, Num(count_.Value()));
}

void ArenaPanel::ShowSweepAwards(const host::Json& awards) {
  host::Node* holder = sweepAwards_.get();
  if (!holder) return;
  const std::optional<host::Json> merged = CombineAwards(&awards);
  std::vector<ViewPtr> views;
  // An award without a view is left out, so the cells are counted by the views and not by the
  // awards. Cell i and view i then belong together in the loop below.
  if (merged)
    for (const host::Json& a : *merged)
      if (auto v = AwardView::Factor(client, host::GetInt(a, "id").value_or(0), host::GetInt(a, "count")))
        views.push_back(std::move(v));
  const std::vector<host::Node*> cells = awardCells_.RebuildChildren(*holder, static_cast<int>(views.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    View& v = *views[i];
    SetCellText(*cells[i], "Name", v.GetName());
    SetCellText(*cells[i], "Count", v.GetCount());
    SetCellSprite(*cells[i], "Icon", v.GetPic());
    SetCellSprite(*cells[i], "Frame", v.GetFrame());
    ShowCellPart(*cells[i], "Mask", v.IsChip());
  }
}

}  // namespace client
