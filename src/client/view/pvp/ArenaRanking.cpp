// The arena's ranking popup and line-up view.
#include "client/view/pvp/ArenaRanking.h"

#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/ModeRules.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/Network.h"
#include "client/protocols/Arena.h"
#include "client/records/ItemIds.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The reward rows are read under the keys 1 to 9.
constexpr int64_t kTierRows = 9;
// Passed as the quality for a hero that wears a skin; it picks the frame, the model and the name
// style.
constexpr int64_t kRedQuality = 5;

}  // namespace

// Builds the list so that the tier with key k stands at index k - 1, the rule that At relies on.
ArenaTiers ArenaTiers::Read(Client& c) {
  ArenaTiers out;
  const Parser& parser = c.Get<Parser>();
  for (int64_t key = 1; key <= kTierRows; ++key) {
    const auto row = parser.GetArenaReward(key);
    // Stops at the first missing row instead of skipping it, since a gap would shift every later
    // tier: without row 4, only tiers 1 to 3 exist.
    if (!row) break;
    // The amounts stand at positions 1 and 3 of the list, so {a, 50, b, 300} yields 50 and 300. A
    // list too short for one of them yields 0 for it, and a missing list yields 0 for both.
    const std::vector<int64_t> pay = row->Get("rankreward").Ints().value_or(std::vector<int64_t>{});
    out.tiers.push_back(
        {row->Int("rank").value_or(0), pay.size() > 1 ? pay[1] : 0, pay.size() > 3 ? pay[3] : 0});
  }
  return out;
}

std::optional<int64_t> ArenaTiers::TierOf(int64_t place) const {
  std::vector<int64_t> worst;
  worst.reserve(tiers.size());
  for (const Tier& t : tiers) worst.push_back(t.worst);
  // The namespace has to be written out: inside this class the plain name finds the member and not
  // the shared function.
  return client::TierOf(worst, place);
}

const ArenaTiers::Tier* ArenaTiers::At(std::optional<int64_t> tier) const {
  // Tiers count from 1, so with nine of them 0, 10 and no tier at all give null, and 1 gives
  // tiers[0]. Callers can therefore pass the result of TierOf straight in and test only the
  // pointer, which points into this object's own list.
  if (!tier || *tier < 1 || static_cast<std::size_t>(*tier) > tiers.size()) return nullptr;
  return &tiers[static_cast<std::size_t>(*tier - 1)];
}

ArenaRanking::ArenaRanking(Client& c, const host::Lifetime& life, Context context)
    : client_(c),
      context_(std::move(context)),
      effects_(c, life, {.cleanUpTimer = "Arena_Effects", .scale = 1.2}),
      models_(c, {.scale = 1, .particleScale = 1.875, .mirror = true, .animation = "idle_1", .layer = 5}) {}

// Has to run before any other method that touches the popups; the panel calls it from its Awake.
void ArenaRanking::Bind(host::Binder& b, host::NodeRef effectPool, host::NodeRef modelPool) {
  effects_.Bind(std::move(effectPool));
  models_.Bind(std::move(modelPool));
  ranking_ = b.Require("Ranking");
  b.Tap(
      "Ranking/Bg", [this](host::Node&) { CloseRanking(); }, host::ClickKind::Back);
  for (std::size_t i = 0; i < kRows; ++i) {
    // The rows are fixed nodes named by their index from 0, not pool cells, which is why Fill
    // hides the ones it does not need.
    const std::string path = "Ranking/Window/List/Viewport/Content/" + Num(static_cast<int64_t>(i));
    RankRow& r = rows_[i];
    r.node = b.Require(path);
    r.frame = b.Require<host::Image>(path + "/Frame");
    r.icon = b.Require<host::Image>(path + "/Icon");
    r.level = b.Require<host::Text>(path + "/Level");
    r.name = b.Require<host::Text>(path + "/Name");
    r.honor = b.Require<host::Text>(path + "/Honor");
    r.gems = b.Require<host::Text>(path + "/Gem");
    b.Tap(path + "/ViewBtn", [this, i](host::Node&) { View(i); });
  }
  // Both blocks share one layout and are bound by the same steps. The goal's node matters later,
  // as that block is hidden for a player in the best tier.
  for (auto [texts, path] : {std::pair{&own_, "Ranking/Window/Own"}, {&goal_, "Ranking/Window/Goal"}}) {
    const std::string p(path);
    texts->node = b.Require(p);
    texts->place = b.Require<host::Text>(p + "/Place");
    texts->honor = b.Require<host::Text>(p + "/Honor");
    texts->gems = b.Require<host::Text>(p + "/Gem");
  }

  lineup_ = b.Require("Lineup");
  b.Tap(
      "Lineup/Bg", [this](host::Node&) { CloseLineup(); }, host::ClickKind::Back);
  // The head and the hero cells have the same parts, so Select can mark and ShowPortrait can fill
  // either kind.
  auto bindIcon = [&b](IconCell& cell, const std::string& path) {
    cell.node = b.Require(path);
    cell.select = b.Require(path + "/Select");
    cell.frame = b.Require<host::Image>(path + "/Frame");
    cell.icon = b.Require<host::Image>(path + "/Icon");
    cell.level = b.Require<host::Text>(path + "/Level");
  };
  bindIcon(head_, "Lineup/Window/Head");
  b.Tap("Lineup/Window/Head", [this](host::Node&) { Select(0); });
  heroList_ = b.Require("Lineup/Window/Heroes");
  b.Require<host::ScrollView>("Lineup/Window/Heroes");
  for (std::size_t i = 0; i < kHeroCells; ++i) {
    const std::string path = "Lineup/Window/Heroes/Viewport/Content/" + Num(static_cast<int64_t>(i));
    bindIcon(heroes_[i], path);
    // Index 0 is the head, so hero cell i selects i + 1, which is also its position in the peer's
    // `sort` list.
    b.Tap(path, [this, i](host::Node&) { Select(i + 1); });
  }
  for (std::size_t i = 0; i < kEquipCells; ++i) {
    const std::string path = "Lineup/Window/Equips/" + Num(static_cast<int64_t>(i));
    EquipCell& e = equips_[i];
    e.node = b.Require(path);
    e.fx = b.Require(path + "/Fx");
    e.frame = b.Require<host::Image>(path + "/Frame");
    e.icon = b.Require<host::Image>(path + "/Icon");
    e.name = b.Require<host::Text>(path + "/Name");
    e.level = b.Require<host::Text>(path + "/Level");
  }
  model_ = b.Require("Lineup/Window/Model");
  name_ = b.Require<host::Text>("Lineup/Window/Name");
  type_ = b.Require<host::Image>("Lineup/Window/Type");
  group_ = b.Require<host::Image>("Lineup/Window/Group");
  // Bound a second time as a node, because a hero without a camp picture hides the whole part and
  // not just its image.
  groupNode_ = b.Require("Lineup/Window/Group");
  grade_ = b.Require<host::Image>("Lineup/Window/Grade");
  holy_ = b.Require("Lineup/Window/Holy");
  god_ = b.Require("Lineup/Window/God");
}

host::Sprite ArenaRanking::FrameSprite(std::optional<std::string> key) const {
  const auto picture = key ? FramePictureOfKey(*key) : std::nullopt;
  if (!picture) return {};
  return client_.host.resources.LoadSpriteFromBundle("sharebg", *picture);
}

void ArenaRanking::Open(RequestGuard& guard) {
  // The number of the current showing is remembered and compared when the reply comes. If the
  // screen was hidden, or hidden and shown again, the numbers differ or the new one is 0, and the
  // reply is dropped. The popup itself opens only in Fill.
  const uint64_t showing = context_.showing();
  guard.Send(client_.Get<Network>(), protocol::RequestArenaRanks{},
             [this, showing](const protocol::ArenaRanksReply& reply) {
               // The list lives with the showing that asked for it.
               if (showing == 0 || showing != context_.showing()) return;
               Fill(ArenaPeers(reply.ranks));
             });
}

// The quality changes the frame only; the picture depends on the hero alone.
void ArenaRanking::ShowPortrait(IconCell& cell, int64_t heroId, std::optional<int64_t> quality) {
  const std::optional<HeroStruct> hero = HeroStruct::New(client_, heroId);
  SetSprite(cell.icon, hero ? hero->GetPic() : host::Sprite{});
  SetSprite(cell.frame, hero ? FrameSprite(hero->GetFrame(quality)) : host::Sprite{});
}

void ArenaRanking::Fill(std::vector<ArenaPeer> ranks) {
  // Kept for View, which finds the tapped player by the row's position in this list.
  ranks_ = std::move(ranks);
  // Surplus players are logged and get no row, and the rest of the popup works as usual.
  if (ranks_.size() > kRows)
    error(client_.host.log, "ArenaRanking: " + Num(static_cast<int64_t>(ranks_.size())) +
                                " ranked players, the popup lists the first " + Num(kRows));
  const ArenaTiers& tiers = context_.tiers();
  const ConfigRows& rows = client_.Get<Parser>().Rows();
  for (std::size_t i = 0; i < kRows; ++i) {
    RankRow& r = rows_[i];
    // Rows are reused from one opening to the next, so each is shown or hidden anew; a hidden one
    // keeps its old texts.
    SetShown(r.node, i < ranks_.size());
    if (i >= ranks_.size()) continue;
    const ArenaPeer& p = ranks_[i];
    const int64_t portrait = p.icon == 0 ? kDefaultLord : p.icon;
    const std::optional<HeroStruct> hero = HeroStruct::New(client_, portrait);
    SetSprite(r.icon, hero ? hero->GetPic() : host::Sprite{});
    SetSprite(r.frame, hero ? FrameSprite(hero->GetFrame()) : host::Sprite{});
    SetText(r.level, Num(p.level) + "級");
    SetText(r.name, PlayerName(client_.host.log, rows, portrait, p.name));
    // The tier goes by the row's position, not by the entry's own rank.
    const int64_t position = static_cast<int64_t>(i) + 1;
    if (const ArenaTiers::Tier* tier = tiers.At(tiers.TierOf(position))) {
      SetText(r.honor, Num(tier->honor));
      SetText(r.gems, Num(tier->gems));
    } else {
      client_.host.log.LogError("error,arenaAward is nil,num:" + Num(position));
    }
  }
  // Everything is filled before the popup is shown, so the player does not see the previous list.
  FillOwnAndGoal();
  SetShown(ranking_, true);
}

void ArenaRanking::FillOwnAndGoal() {
  const std::optional<int64_t> place = context_.ownPlace();
  // The place comes from the panel's state and is missing once that is cleared.
  if (!place) return;
  const ArenaTiers& tiers = context_.tiers();
  const std::optional<int64_t> tier = tiers.TierOf(*place);
  SetText(own_.place, Num(*place));
  if (const ArenaTiers::Tier* own = tiers.At(tier)) {
    SetText(own_.honor, Num(own->honor));
    SetText(own_.gems, Num(own->gems));
  } else {
    client_.host.log.LogError("error,arenaAward is nil,rank:" + Num(*place));
  }
  // The best tier has nothing above it to aim for, so the goal block is hidden. A place without a
  // tier does not match the second test and goes on below.
  if (*place == 1 || tier == 1) {
    SetShown(goal_.node, false);
    return;
  }
  // The goal shows the worst place of the better tier, since reaching that place is enough to be
  // paid by it.
  const ArenaTiers::Tier* next = tiers.At(TierBefore(tier));
  if (!next) {
    client_.host.log.LogError("error,key is nil,rank:" + Num(*place));
    return;
  }
  // Needed because an earlier opening may have hidden the block while the player was in the best
  // tier.
  SetShown(goal_.node, true);
  SetText(goal_.place, Num(next->worst));
  SetText(goal_.honor, Num(next->honor));
  SetText(goal_.gems, Num(next->gems));
}

const ArenaPeer* ArenaRanking::Viewed() const {
  // The position is checked at every use, as the list can be emptied or replaced by a shorter one
  // after it was remembered.
  return viewed_ && *viewed_ < ranks_.size() ? &ranks_[*viewed_] : nullptr;
}

void ArenaRanking::View(std::size_t position) {
  if (position >= ranks_.size()) return;
  // Set before Select(0) at the end, which finds the player through Viewed and would do nothing
  // without it.
  viewed_ = position;
  const ArenaPeer& p = ranks_[position];
  SetShown(lineup_, true);
  SetText(head_.level, Num(p.level));
  ShowPortrait(head_, p.icon == 0 ? kDefaultLord : p.icon, std::nullopt);
  // The first entry of the lord-first order belongs to the head; each further one up to the first empty
  // position fills the next hero cell.
  std::size_t shown = 0;
  for (std::size_t k = 0; k < p.sort.size() && shown < kHeroCells; ++k) {
    const ArenaPeerHero& unit = p.sort[k];
    // Stopping at the gap keeps hero cell i equal to `sort` position i + 1, which the cells' taps
    // depend on. Entries lord, A, B, empty, C fill the head, cell 0 with A and cell 1 with B; C is
    // not shown.
    if (!unit.id) break;
    if (k == 0) continue;
    IconCell& cell = heroes_[shown++];
    SetShown(cell.node, true);
    SetText(cell.level, Num(unit.level));
    ShowPortrait(cell, *unit.id, unit.skin != 0 ? std::optional<int64_t>(kRedQuality) : std::nullopt);
  }
  // Cells left from a player with more heroes would otherwise stay visible and could be tapped.
  for (std::size_t k = shown; k < kHeroCells; ++k) SetShown(heroes_[k].node, false);
  ScrollToTop(heroList_);
  Select(0);
}

void ArenaRanking::Select(std::size_t index) {
  const ArenaPeer* p = Viewed();
  if (!p) return;
  selected_ = index;
  // Each marker is set from the index, so the old one goes off without remembering which it was.
  SetShown(head_.select, index == 0);
  for (std::size_t k = 0; k < kHeroCells; ++k) SetShown(heroes_[k].select, index == k + 1);
  // The old model goes before the check below, so a position without a unit does not leave the
  // previous hero standing there.
  if (host::Node* holder = model_.get()) models_.Hide(*holder);
  if (index >= p->sort.size() || !p->sort[index].id) {
    client_.host.log.LogError("error,info is nil,index:" + Num(static_cast<int64_t>(index)));
    return;
  }
  const ArenaPeerHero& unit = p->sort[index];
  const int64_t id = *unit.id;
  const bool lord = ids::IsLord(id);
  // A lord in an outfit shows the outfit's hero; a hero with `skin` shows its red form.
  const int64_t modelId = lord && unit.skin != 0 ? unit.skin : id;
  // `skin` is read in two ways. For a lord it is the id of the model to show, with no quality; for
  // a hero it is only a flag, so the model stays its own id and gets quality 5.
  const bool red = !lord && unit.skin != 0;
  const std::optional<int64_t> quality = red ? std::optional<int64_t>(kRedQuality) : std::nullopt;
  if (host::Node* holder = model_.get()) models_.Show(modelId, quality, *holder);

  const ConfigRows& rows = client_.Get<Parser>().Rows();
  // Grade 3 adds "+3" to the name, and grade 0 adds nothing.
  const std::string grade = unit.grade > 0 ? FillPattern("+%s", {Num(unit.grade)}) : std::string();
  // A lord goes by the player's name, any other hero by its name from the configuration. A hero
  // that is not found there gets an empty name.
  if (lord) {
    SetText(name_, PlayerName(client_.host.log, rows, id, p->name + grade, quality));
  } else {
    const std::optional<HeroStruct> hero = HeroStruct::New(client_, id);
    const std::string plain = hero ? hero->info.String("name").value_or("") : std::string();
    SetText(name_, hero ? hero->GetName(plain + grade, quality) : std::string());
  }
  SomeAidTools tools{client_};
  SetSprite(type_, tools.GetTypeImgByHero(id));
  host::Sprite camp = tools.GetGroupImgByHero(id);
  // The picture is tested before the next line moves it away; after the move its state could not
  // be relied on.
  SetShown(groupNode_, static_cast<bool>(camp));
  SetSprite(group_, std::move(camp));
  SetSprite(grade_, tools.GetGradeImgByHero(unit.grade));
  // The two marks exclude each other: below `holy` neither shows, from `holy` up to just under
  // `god` the first, and from `god` on the second.
  SetShown(holy_, unit.grade >= HeroNameFx::holy && unit.grade < HeroNameFx::god);
  SetShown(god_, unit.grade >= HeroNameFx::god);
  ShowEquips(unit.equips);
}

// Brings the cell to exactly one effect or none, and keeps a matching one running instead of
// starting it again.
void ArenaRanking::ShowEffect(EquipCell& cell, std::optional<int64_t> quality) {
  host::Node* fx = cell.fx.get();
  if (!fx) return;
  // Only qualities 3 to 6 have an effect; no quality, 2 or 7 just clears the cell.
  const bool wanted = quality && *quality >= 3 && *quality <= 6;
  const std::string keep = wanted ? Num(*quality) : std::string();
  bool kept = false;
  // Runs from the last child down, so the positions still to visit stay valid if hiding an effect
  // takes it out of the node. The test comes before the decrement: three children give 2, 1, 0 and
  // the unsigned index is not used after wrapping.
  for (std::size_t i = fx->childCount(); i-- > 0;) {
    host::Node* child = fx->GetChild(i);
    // An effect is recognised by its node name, the quality as text, such as "4". Only the first
    // match is kept, and a second one is hidden like the others.
    if (wanted && !kept && child->name == keep) {
      kept = true;
      continue;
    }
    effects_.HideParticle(*child);
  }
  if (wanted && !kept) effects_.GetParticle(*quality, *fx);
}

void ArenaRanking::ShowEquips(const std::vector<ArenaPeerEquip>& equips) {
  for (std::size_t i = 0; i < kEquipCells; ++i) {
    EquipCell& cell = equips_[i];
    // A list shorter than the cells and a position without an item id are treated alike, as an
    // empty slot.
    const ArenaPeerEquip* slot = i < equips.size() && equips[i].id ? &equips[i] : nullptr;
    const std::optional<ItemStruct> item = slot ? ItemStruct::New(client_, *slot->id) : std::nullopt;
    // An unknown item id ends here too. The cell is blanked part by part, because it may still
    // show the equipment of the unit selected before.
    if (!item) {
      SetSprite(cell.icon, {});
      SetSprite(cell.frame, {});
      SetText(cell.name, "");
      SetText(cell.level, "");
      ShowEffect(cell, std::nullopt);
      continue;
    }
    SetText(cell.level, Num(slot->level));
    SetText(cell.name, item->GetName());
    SetSprite(cell.icon, item->GetPic());
    SetSprite(cell.frame, FrameSprite(item->GetFrame()));
    ShowEffect(cell, item->info.Int("quality"));
  }
}

void ArenaRanking::CloseRanking() {
  // The line-up closes first, so its model and effects are put away with it. ranks_ stays: only
  // Forget empties it.
  CloseLineup();
  SetShown(ranking_, false);
  viewed_.reset();
}

void ArenaRanking::CloseLineup() {
  SetShown(lineup_, false);
  // viewed_ is left alone here; CloseRanking is what drops it.
  selected_.reset();
  if (host::Node* holder = model_.get()) models_.Hide(*holder);
  // Effects are handed back one by one, since hiding the popup's node alone would leave them under
  // the cells.
  for (EquipCell& cell : equips_) ShowEffect(cell, std::nullopt);
}

// The panel calls this on each show and each hide, so a list does not outlive its showing. Closing
// comes first, while the list that the popups refer to still exists.
void ArenaRanking::Forget() {
  CloseRanking();
  ranks_.clear();
}

}  // namespace client
