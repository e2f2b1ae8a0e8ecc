/*
 * Keeps the records of everything on the mine map and turns incoming protocol entries into changes
 * to them. Build fills the map from a first body and Merge applies later ones; both return a
 * MineChanges that lists what was made, finished, moved, shown or is to be logged, so nothing is
 * drawn here. Things of one node are keyed by that node, mines by their anchor and figures by user
 * id. Ending a record goes through Finish, which hands its model on before erasing it. Visibility
 * is set when a record is made and brought up to date by RefreshNode.
 */
#include "client/view/mine/MineWorld.h"

#include <string>
#include <string_view>

#include "client/common/RichText.h"
#include "client/records/RecordRows.h"
#include "host/core/Log.h"
#include "host/minegame/HexGrid.h"

namespace client {

// An entry of -1 marks a part of the mine that lies off the map. It is skipped, so asking for node
// -1 never counts as covered.
bool MineSpotStruct::CoversNode(int64_t node) const {
  for (int64_t a : areas)
    if (a != -1 && a == node) return true;
  return false;
}

// One revealed node is enough to show the whole mine. Without a status function nothing counts as
// revealed; the GM's exception is made in MineVisible.
bool MineSpotStruct::IsPartShown(const std::function<int(int64_t)>& status) const {
  for (int64_t a : areas)
    if (a != -1 && status && status(a) != 0) return true;
  return false;
}

// The direction from the mine to p, seen from the first of its nodes that touches p; if two do,
// the earlier one in areas decides. A node inside the mine and one not adjacent both give -1, but
// only the former is logged.
int MineSpotStruct::NeighbourDirection(int64_t p, host::LogSink& log) const {
  if (CoversNode(p)) {
    log.LogError("MineSpotStruct: node " + std::to_string(p) + " lies inside the mine at " +
                 std::to_string(pos));
    return -1;
  }
  for (int64_t a : areas)
    if (int d = host::HexGrid::Direction(a, p); d >= 1 && d <= 6) return d;
  return -1;
}

void MineSpotStruct::CountdownStep() {
  // A free mine does not run down, and the count stops at 0.
  if (IsOccupied() && countdown > 0) --countdown;
}

// Time left to the occupier, or 0 for a free mine or a missing row. With a row time of 3600,
// enhance 600, used 1000 and occupation 200 ago, it is 3600 + 600 - 1000 - 200 = 3000. An overdue
// mine gives 0, not a negative number.
int64_t MineSpotStruct::Countdown(const MineRow* row, int64_t enhance, int64_t used, int64_t occupyTime,
                                  int64_t uid, int64_t now) {
  if (uid == 0 || !row) return 0;
  const int64_t left = row->time + enhance - used - (now - occupyTime);
  return left > 0 ? left : 0;
}

// The four nodes of a mine: the anchor p, its neighbour 1, its neighbour 6, and neighbour 1 of
// that one. MineAnchorOf walks these same steps backwards, so the two must change together.
std::array<int64_t, 4> MineSpotStruct::Areas(int64_t p) {
  using host::HexGrid;
  const int64_t right = HexGrid::Neighbour(p, 6);
  return {HexGrid::IsNode(p) ? p : -1, HexGrid::Neighbour(p, 1), right, HexGrid::Neighbour(right, 1)};
}

// Adds the other's entries behind the existing ones, keeping their order, and leaves the other
// with moved-from elements.
void MineChanges::Append(MineChanges&& o) {
  auto move = [](auto& to, auto& from) {
    for (auto& e : from) to.push_back(std::move(e));
  };
  move(made, o.made);
  move(finished, o.finished);
  move(moved, o.moved);
  move(lines, o.lines);
  move(notes, o.notes);
  move(captures, o.captures);
  move(toasts, o.toasts);
  move(shown, o.shown);
  // Overwritten only when the other has a popup, so an earlier one is not lost to an empty value
  // and the latest wins.
  if (o.ownMinePopup) ownMinePopup = o.ownMinePopup;
}

namespace {

std::string N(int64_t v) { return std::to_string(v); }

// Name and guild pass through EscapeRichText here, as the occupier's name does in MakeMine; the
// other fields are taken as they come.
MinerInfoStruct InfoOf(const protocol::MineFigureInfo& i) {
  return MinerInfoStruct{i.skin, EscapeRichText(i.name), EscapeRichText(i.guild), i.level, i.power, i.grade};
}

// A thing of one node (a chest, a monster, a merchant, a transfer's effect) where none stands yet: its
// record at the node, shown as the mist there says, and announced as made. Null where one stands
// already: the first of a node is kept.
template <class Map>
typename Map::mapped_type* Place(Map& map, MineThing kind, int64_t node, const MineWorldContext& ctx,
                                 MineChanges& out) {
  if (map.count(node)) return nullptr;
  // The subscript creates the record, so the check for an existing one has to come first.
  auto& thing = map[node];
  thing.pos = node;
  thing.isVisible = NotifyMineInfo::Visible(node, ctx);
  // Announced before the caller has filled in its own fields. The entry holds only kind and node,
  // so the record should be read after the Make method returns.
  out.made.push_back({kind, node});
  return &thing;
}

// A roll of 51 faces right and one of 50 left; without a roll function, the figure faces right.
bool FacingRight(const MineWorldContext& ctx) { return ctx.roll ? ctx.roll() > 50 : true; }

// Looks up without inserting, which the subscript operator would do for a missing key.
template <class Map>
typename Map::mapped_type* Find(Map& map, int64_t key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// A repeated entry changes nothing, not even the level: the old chest must be finished before
// another can take its node.
bool NotifyMineInfo::MakeTreasure(const protocol::MineTreasureEntry& e, const MineWorldContext& ctx,
                                  MineChanges& out) {
  TreasureStruct* t = Place(treasures, MineThing::Treasure, e.pos, ctx, out);
  if (!t) return false;
  t->chest = e.chest;
  t->level = e.level;
  return true;
}

bool NotifyMineInfo::MakeMonster(const protocol::MineMonsterEntry& e, const MineWorldContext& ctx,
                                 MineChanges& out) {
  MonsterStruct* m = Place(monsters, MineThing::Monster, e.pos, ctx, out);
  if (!m) return false;
  m->hero = e.hero;
  m->level = e.level;
  // Rolled once, when the record is made, so repeated entries do not turn the monster around.
  m->facingRight = FacingRight(ctx);
  return true;
}

bool NotifyMineInfo::MakeMerchant(const protocol::MineMerchantEntry& e, const MineWorldContext& ctx,
                                  MineChanges& out) {
  MerchantStruct* m = Place(merchants, MineThing::Merchant, e.pos, ctx, out);
  if (!m) return false;
  m->key = e.key;
  m->facingRight = FacingRight(ctx);
  return true;
}

// Unlike Place, this writes over a record at the same node. Callers see to that first: Build skips
// known anchors, and MergeMine finishes the old record so that its model is handed on.
bool NotifyMineInfo::MakeMine(const protocol::MineSpotEntry& e, const MineWorldContext& ctx,
                              MineChanges& out) {
  // A key of 0 or less means there is no mine, which is no error here; a positive key without a
  // row is logged.
  if (e.key <= 0) return false;
  const MineRow* row = ctx.rows.Mine(e.key);
  if (!row) {
    out.lines.push_back("NotifyMineInfo: the mine at " + N(e.pos) + " has no Mine row " + N(e.key) +
                        "; it is gone");
    return false;
  }
  MineSpotStruct& m = mines[e.pos];
  m.pos = e.pos;
  m.key = e.key;
  m.info = row;
  m.occupyTime = e.occupyTime;
  m.uid = e.uid;
  m.name = EscapeRichText(e.name);
  m.skin = e.skin;
  m.level = e.level;
  m.power = e.power;
  m.enhance = e.enhance;
  m.used = e.used;
  m.goods = e.goods;
  m.areas = MineSpotStruct::Areas(e.pos);
  m.countdown = MineSpotStruct::Countdown(row, e.enhance, e.used, e.occupyTime, e.uid, ctx.now);
  // Must follow the assignment of areas, because visibility is worked out from those four nodes.
  m.isVisible = MineVisible(m, ctx);
  out.made.push_back({MineThing::Mine, e.pos});
  return true;
}

// Figures are keyed by user id, so several can stand on one node. Callers make sure that the id is
// new, as an existing record would be overwritten.
bool NotifyMineInfo::MakeMiner(const protocol::MineFigureEntry& e, const MineWorldContext& ctx,
                               MineChanges& out) {
  if (!host::HexGrid::IsNode(e.pos)) {
    out.lines.push_back("NotifyMineInfo: the figure " + N(e.id) + " enters on no node");
    return false;
  }
  MinerStruct& m = miners[e.id];
  m.userId = e.id;
  m.pos = e.pos;
  // Keeps the node of entry; Step and Jump change pos alone.
  m.born = e.pos;
  m.info = InfoOf(e.info);
  m.facingRight = true;
  m.isVisible = Visible(e.pos, ctx);
  out.made.push_back({MineThing::Figure, e.id});
  return true;
}

// A mine entry whose area reaches into another mine (its node off that mine's anchor, or one of its four
// nodes covered by it) is not taken: no node lies in two mines.
bool NotifyMineInfo::OffAnchor(const protocol::MineSpotEntry& e, MineChanges& out) const {
  for (int64_t a : MineSpotStruct::Areas(e.pos)) {
    if (a == -1) continue;
    const int64_t anchor = MineAnchorOf(a);
    // Meeting the mine with this same anchor is an ordinary update, not an overlap.
    if (anchor == -1 || anchor == e.pos) continue;
    out.lines.push_back("NotifyMineInfo: the mine entry at " + N(e.pos) + " reaches into the mine at " +
                        N(anchor) + "; left out");
    return true;
  }
  return false;
}

// Adds to whatever is there without clearing it: things already standing are kept as they are, and
// changes to them are left to Merge.
MineChanges NotifyMineInfo::Build(const protocol::MineInfoBody& body, const MineWorldContext& ctx) {
  MineChanges out;
  for (const std::string& line : body.skipped) out.lines.push_back("NotifyMineInfo: " + line);
  for (const protocol::MineGroupEntry& g : body.protos) {
    for (const auto& e : g.treasures) MakeTreasure(e, ctx, out);
    for (const auto& e : g.monsters) MakeMonster(e, ctx, out);
    for (const auto& e : g.merchants) MakeMerchant(e, ctx, out);
    // Each mine made here counts for the next entry's overlap check, so of two overlapping mines
    // in one body the first is taken.
    for (const auto& e : g.mines)
      if (!mines.count(e.pos) && !OffAnchor(e, out)) MakeMine(e, ctx, out);
  }
  for (const protocol::MineFigureEntry& e : body.ps) {
    // The player's own figure is not put among the others; MergeMine reaches it through ctx.self.
    if (e.id == ctx.selfId || miners.count(e.id)) continue;
    MakeMiner(e, ctx, out);
  }
  return out;
}

// An update is a replacement: the old record is finished and a new one made, so the returned
// changes list the mine under both finished and made.
void NotifyMineInfo::MergeMine(const protocol::MineSpotEntry& e, const MineWorldContext& ctx,
                               MineChanges& out) {
  if (OffAnchor(e, out)) return;
  auto it = mines.find(e.pos);
  if (it == mines.end()) {
    if (e.key <= 0)
      out.lines.push_back("NotifyMineInfo: the mine at " + N(e.pos) + " is gone, and none stood there");
    else
      MakeMine(e, ctx, out);
    return;
  }
  // Copied now because Finish erases the record, after which the iterator must not be used.
  const int64_t oldUid = it->second.uid, oldEnhance = it->second.enhance, oldSkin = it->second.skin;
  const std::string oldName = it->second.name;
  out.notes.push_back("礦石更新,pos:" + N(e.pos) + ",key:" + N(e.key) + ",oldMine.uid:" + N(oldUid) +
                      ",oldMine.enhance:" + N(oldEnhance) + ",newMine.uid:" + N(e.uid) +
                      ",newMine.enhance:" + N(e.enhance));
  Finish(MineThing::Mine, e.pos, out);
  // A key without a row counts as gone too. Returning here also keeps a vanished mine from being
  // treated as one the player has won.
  const bool gone = e.key <= 0 || !ctx.rows.Mine(e.key);
  if (gone) {
    if (oldUid == 0) out.lines.push_back("NotifyMineInfo: the free mine at " + N(e.pos) + " is gone");
    return;
  }
  // True only when the mine passes to the player. The test against 0 matters while selfId is
  // unset: a mine going from uid 5 to 0 would otherwise match selfId 0 and look like the player's.
  if (e.uid != oldUid && ctx.selfId != 0 && e.uid == ctx.selfId) {
    if (ctx.self) ctx.self->SetOccupyingMine(e.pos);
    // Taken from someone, the mine is listed as a capture with the former occupier's skin and
    // name, saved above; taken while free, it asks for the popup instead.
    if (oldUid != 0)
      out.captures.push_back({oldSkin, oldName, e.key});
    else
      out.ownMinePopup = e.pos;
  }
  MakeMine(e, ctx, out);
}

void NotifyMineInfo::MergeMiner(const protocol::MineFigureEntry& e, const MineWorldContext& ctx,
                                MineChanges& out) {
  // The player's own moves are applied from the reply to the move request, so taking them here as
  // well would move the figure twice.
  if (e.id == ctx.selfId) return;
  auto it = miners.find(e.id);
  const std::string who = "NotifyMineInfo: the figure " + N(e.id);
  const bool inView = it != miners.end();
  const auto notInView = [&](std::string_view act) {
    out.lines.push_back(who + " " + std::string(act) + " but is not in view");
  };
  // The code -1 leaves, 0 enters and 7 jumps. Any other value goes to Step as a direction, and
  // Step rejects those outside 1 to 6.
  switch (e.behave) {
    case -1:
      if (inView)
        Finish(MineThing::Figure, e.id, out);
      else
        notInView("leaves");
      return;
    case 0:
      if (inView) {
        // A second entry keeps the existing record with its place and model.
        out.lines.push_back(who + " enters but is in view already");
        return;
      }
      MakeMiner(e, ctx, out);
      return;
    case 7:
      if (inView)
        Jump(it->second, e.pos, ctx, out);
      else
        notInView("jumps");
      return;
    default:
      if (inView)
        Step(it->second, e.behave, out);
      else
        notInView("moves");
  }
}

// Chests, monsters and merchants are only added, as in Build, but mines can also be replaced or
// ended, and figures can move and leave.
MineChanges NotifyMineInfo::Merge(const protocol::MineInfoBody& body, const MineWorldContext& ctx) {
  MineChanges out;
  for (const std::string& line : body.skipped) out.lines.push_back("NotifyMineInfo: " + line);
  for (const protocol::MineGroupEntry& g : body.protos) {
    for (const auto& e : g.treasures) MakeTreasure(e, ctx, out);
    for (const auto& e : g.monsters) MakeMonster(e, ctx, out);
    for (const auto& e : g.merchants) MakeMerchant(e, ctx, out);
    for (const auto& e : g.mines) MergeMine(e, ctx, out);
  }
  // Taken in the body's order, so a figure that leaves and enters again in one body ends up in
  // view.
  for (const protocol::MineFigureEntry& e : body.ps) MergeMiner(e, ctx, out);
  return out;
}

bool NotifyMineInfo::Step(MinerStruct& m, int64_t dir, MineChanges& out) {
  if (dir < 1 || dir > 6) {
    out.lines.push_back("NotifyMineInfo: the figure " + N(m.userId) + " moves in direction " + N(dir));
    out.toasts.push_back("移動方向錯誤！");
    return false;
  }
  // Neighbour gives -1 at the map's edge; the figure then stays where it is and false is returned.
  const int64_t to = host::HexGrid::Neighbour(m.pos, dir);
  if (to == -1) {
    out.lines.push_back("NotifyMineInfo: the figure " + N(m.userId) + " steps off the map from " + N(m.pos));
    return false;
  }
  // Directions 5 and 6 turn the figure right, 2 and 3 left; 1 and 4 keep the way it faced.
  if (dir == 5 || dir == 6) m.facingRight = true;
  if (dir == 2 || dir == 3) m.facingRight = false;
  // Recorded before pos is overwritten, because the entry needs both the old and the new node.
  out.moved.push_back({m.userId, m.pos, to, static_cast<int>(dir)});
  m.pos = to;
  m.moving = true;
  return true;
}

// Unlike Step, a jump works out visibility for the new node, accepts any distance and ends a
// movement in progress.
bool NotifyMineInfo::Jump(MinerStruct& m, int64_t node, const MineWorldContext& ctx, MineChanges& out) {
  if (!host::HexGrid::IsNode(node)) {
    out.lines.push_back("NotifyMineInfo: the figure " + N(m.userId) + " jumps to no node");
    return false;
  }
  // The player's own figure stays visible even on a hidden node.
  const bool visible = m.isPlayer || Visible(node, ctx);
  if (visible != m.isVisible) {
    m.isVisible = visible;
    out.shown.push_back({MineThing::Figure, m.userId});
  }
  // Uses 7 as the direction, the same code as in the move request and the figure entries.
  out.moved.push_back({m.userId, m.pos, node, 7});
  m.pos = node;
  m.moving = false;
  return true;
}

// Ends a record of any kind. For figures, at is the user id; for mines, the anchor; otherwise the
// node. Nothing happens if no such record exists, and callers that care have to check for
// themselves.
void NotifyMineInfo::Finish(MineThing kind, int64_t at, MineChanges& out) {
  auto take = [&](auto& map) {
    auto it = map.find(at);
    if (it == map.end()) return false;
    // The model is moved out before the erase, so whoever handles the changes can still dispose of
    // it.
    MineChanges::Finished f{kind, at, std::move(it->second.model), {}};
    // Compiled only for record types that have a label; for the others it stays empty.
    if constexpr (requires { it->second.label; }) f.label = std::move(it->second.label);
    out.finished.push_back(std::move(f));
    map.erase(it);
    return true;
  };
  switch (kind) {
    case MineThing::Treasure:
      take(treasures);
      break;
    case MineThing::Monster:
      take(monsters);
      break;
    case MineThing::Merchant:
      take(merchants);
      break;
    case MineThing::Mine:
      take(mines);
      break;
    case MineThing::Figure:
      take(miners);
      break;
    case MineThing::Effect:
      take(transmitEffects);
      break;
  }
}

MineChanges NotifyMineInfo::Remove(MineThing kind, int64_t at, const char* what) {
  MineChanges out;
  // Finish reports nothing back, so an unchanged size is how a missing record is noticed and
  // logged.
  const std::size_t before = out.finished.size();
  Finish(kind, at, out);
  if (out.finished.size() == before)
    out.lines.push_back(std::string("NotifyMineInfo: no ") + what + " at " + N(at) + " to remove");
  return out;
}

MineChanges NotifyMineInfo::RemoveTreasure(int64_t node) {
  return Remove(MineThing::Treasure, node, "chest");
}
MineChanges NotifyMineInfo::RemoveMonster(int64_t node) {
  return Remove(MineThing::Monster, node, "monster");
}
MineChanges NotifyMineInfo::RemoveMerchant(int64_t node) {
  return Remove(MineThing::Merchant, node, "merchant");
}
MineChanges NotifyMineInfo::RemoveMine(int64_t node) {
  // Any of the mine's four nodes will do. If no mine covers the node, the node itself is passed
  // on, so the logged line names the one asked for.
  const int64_t anchor = MineAnchorOf(node);
  return Remove(MineThing::Mine, anchor == -1 ? node : anchor, "mine");
}
MineChanges NotifyMineInfo::RemoveMiner(int64_t userId) {
  return Remove(MineThing::Figure, userId, "figure");
}

TreasureStruct* NotifyMineInfo::GetTreasure(int64_t node) { return Find(treasures, node); }
MonsterStruct* NotifyMineInfo::GetMonster(int64_t node) { return Find(monsters, node); }
MerchantStruct* NotifyMineInfo::GetMerchant(int64_t node) { return Find(merchants, node); }
TransmitEffectStruct* NotifyMineInfo::GetTransmitEffect(int64_t node) { return Find(transmitEffects, node); }

// Finds the mine covering a node with at most four lookups instead of a search through all mines.
// The node may be the anchor itself or one of the other three in Areas, so the candidates are
// reached by the opposite steps, 4 for 1 and 3 for 6.
int64_t NotifyMineInfo::MineAnchorOf(int64_t node) const {
  using host::HexGrid;
  if (!HexGrid::IsNode(node)) return -1;
  const int64_t down = HexGrid::Neighbour(node, 4);
  for (int64_t a : {node, HexGrid::Neighbour(node, 3), down, HexGrid::Neighbour(down, 3)}) {
    if (a == -1) continue;
    auto it = mines.find(a);
    // A mine at a candidate is accepted only if its own areas include the node.
    if (it != mines.end() && it->second.CoversNode(node)) return a;
  }
  return -1;
}

// Logs when nothing covers the node; MineAnchorOf answers the same question without logging.
MineSpotStruct* NotifyMineInfo::GetMine(int64_t node, host::LogSink& log) {
  const int64_t anchor = MineAnchorOf(node);
  if (anchor == -1) {
    log.LogError("NotifyMineInfo: no mine covers " + N(node));
    return nullptr;
  }
  return &mines.at(anchor);
}

// While an effect stands on the node another one adds nothing, and a node off the map is ignored;
// both return empty changes.
MineChanges NotifyMineInfo::SpawnTransmitEffect(int64_t node, const MineWorldContext& ctx) {
  MineChanges out;
  if (host::HexGrid::IsNode(node)) Place(transmitEffects, MineThing::Effect, node, ctx, out);
  return out;
}

MineChanges NotifyMineInfo::RefreshNode(int64_t node, const MineWorldContext& ctx) {
  MineChanges out;
  const bool on = ctx.status && ctx.status(node) != 0;
  // Only a real change is listed, so refreshing a node again with the same status returns nothing.
  auto set = [&](auto& rec, MineThing kind, int64_t at) {
    if (rec.isVisible == on) return;
    rec.isVisible = on;
    out.shown.push_back({kind, at});
  };
  // All figures are searched because they are keyed by user id and several may share the node.
  for (auto& [id, m] : miners)
    if (m.pos == node) set(m, MineThing::Figure, id);
  if (auto* t = GetTransmitEffect(node)) set(*t, MineThing::Effect, node);
  // At most one of these four is updated, tried in the same order as a tap on the map; figures and
  // effects are handled apart, since they can share a node with them.
  if (auto* t = GetTreasure(node))
    set(*t, MineThing::Treasure, node);
  else if (auto* m = GetMonster(node))
    set(*m, MineThing::Monster, node);
  else if (auto* d = GetMerchant(node))
    set(*d, MineThing::Merchant, node);
  else if (int64_t a = MineAnchorOf(node); a != -1)
    set(mines.at(a), MineThing::Mine, a);
  return out;
}

MineChanges NotifyMineInfo::DropFarMines(int64_t centre, int64_t viewDis) {
  MineChanges out;
  // Gathered first because Finish erases from the map this loop walks, which would invalidate its
  // iterator.
  std::vector<int64_t> far;
  // Measured from the anchor only. With viewDis 10, a mine at distance 10 stays and one at 11 is
  // dropped.
  for (const auto& [anchor, m] : mines)
    if (host::HexGrid::Distance(anchor, centre) > viewDis) far.push_back(anchor);
  for (int64_t a : far) Finish(MineThing::Mine, a, out);
  return out;
}

// Takes one unit off each occupied mine, so it has to be called once per unit of the row's time to
// keep pace with the value Countdown gave.
void NotifyMineInfo::CountDown() {
  for (auto& [anchor, mine] : mines) mine.CountdownStep();
}
// A GM sees every node; for others a missing status function means hidden.
bool NotifyMineInfo::Visible(int64_t node, const MineWorldContext& ctx) {
  return ctx.gm || (ctx.status && ctx.status(node) != 0);
}
bool NotifyMineInfo::MineVisible(const MineSpotStruct& mine, const MineWorldContext& ctx) {
  return ctx.gm || mine.IsPartShown(ctx.status);
}
// Mines and figures do not count here, only the things that take up a single node.
bool NotifyMineInfo::Blocks(int64_t node) const {
  return HasTreasure(node) || HasMonster(node) || HasMerchant(node);
}
std::size_t NotifyMineInfo::ThingCount() const {
  return treasures.size() + monsters.size() + merchants.size() + mines.size() + miners.size() +
         transmitEffects.size();
}

}  // namespace client
