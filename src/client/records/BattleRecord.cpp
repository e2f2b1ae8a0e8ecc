// The battle report's records and the split of actions into orders.
#include "client/records/BattleRecord.h"

#include <utility>

#include "client/records/ItemIds.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {

// Turns the JSON reply of a fight into a BattleRecord that a playback can step through and rewind.
// BattleRecord::New decodes the reply's data, exchanges the two sides where the viewer needs it,
// then builds the hero slots, the relics and legends, and one ActionRecord per action. Each
// ActionRecord splits its entries into orders numbered from 1, and its getters look them up by
// that number. GetAttacker and Unit hand out pointers into the record, so changes to a hero's life
// or id show up in Present and LivingTotal until Reset restores the starting values.
std::string Num(int64_t v) { return std::to_string(v); }

void Error(host::LogSink& log, const std::string& line) { log.LogError(line); }

// Decides which entries open an order of their own. ActionRecord::New and GetMoreOrdersByEff both
// use it, so the orders built and the orders announced per entry stay in step.
bool IsExtraOrCounter(int eff) { return eff == 1008 || eff == 1015; }

// A missing list gives an empty result and an element that is not an object is dropped. A missing
// field reads as 0, so an award can come out with an id or count of 0.
std::vector<AwardEntry> Awards(const host::Json& reply, std::string_view key) {
  std::vector<AwardEntry> out;
  const host::Json* list = host::GetArray(reply, key);
  if (!list) return out;
  for (const host::Json& e : *list) {
    if (!e.is_object()) continue;
    out.push_back(AwardEntry{host::GetInt(e, "hid").value_or(0), host::GetInt(e, "id").value_or(0),
                             host::GetInt(e, "count").value_or(0)});
  }
  return out;
}

}  // namespace

// Cuts toward zero rather than rounding: -123456 has the magnitude 123456, which divides to 12 and
// gives "-12萬", while 99999 stays "+99999".
std::string ValDes(int64_t value) {
  if (value == 0) return "0";
  // Negating in unsigned arithmetic keeps the lowest int64_t value defined, as its magnitude does
  // not fit the signed type.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string text =
      magnitude >= 100000 ? std::to_string(magnitude / 10000) + "萬" : std::to_string(magnitude);
  return (value > 0 ? "+" : "-") + text;
}

// ---- FightRole ----

FightRole FightRole::New(const std::optional<protocol::BattleUnit>& unit, int side, int slot) {
  FightRole r;
  r.side = side;
  r.index = slot;
  if (!unit) return r;
  r.empty = false;
  r.maxlife = unit->maxlife;
  // A unit sent without life starts at full life and counts as present.
  r.life = unit->life.value_or(unit->maxlife);
  // A unit sent with life 0 or less gets no id. As oldid is copied from id below, such a slot
  // stays absent through Reset and Revive, though empty is false and its name is kept.
  if (!unit->life || *unit->life > 0) r.id = unit->id;
  r.anger = unit->anger;
  r.skin = unit->skin;
  r.grade = unit->grade;
  r.wuz = unit->wuz;
  r.wing = unit->wing;
  r.name = unit->name;
  r.oldid = r.id;
  r.oldanger = r.anger;
  r.oldlife = r.life;
  return r;
}

// Reads oldid and not id, so the model can still be found after Die has cleared id.
std::optional<int64_t> FightRole::GetSkin(host::LogSink& log) const {
  if (!oldid) {
    Error(log, "FightRole:GetSkin error, 角色不存在");
    return std::nullopt;
  }
  return ids::IsLord(*oldid) && skin != 0 ? skin : *oldid;
}

// Chooses the model by the same rule as GetSkin. For a hero that is not a lord, a nonzero skin
// leaves the model alone and changes the quality instead.
std::optional<FightRole::Look> FightRole::GetAssetIdAndQuality(host::LogSink& log,
                                                               const BattleRows& rows) const {
  if (!oldid) {
    Error(log, "FightRole:GetAssetIdAndQuality error, self.oldid is nil, side:" + Num(side) +
                   " index:" + Num(index) + " name:" + (empty ? std::string("nil") : name));
    return std::nullopt;
  }
  Look look;
  look.modelId = ids::IsLord(*oldid) && skin != 0 ? skin : *oldid;
  // The row's quality may be missing and is passed on as missing, unless the next step replaces it
  // with 5.
  look.quality = rows.HeroQuality(*oldid);
  if (!ids::IsLord(*oldid) && skin != 0) look.quality = 5;
  return look;
}

// A slot that never held a living unit has no starting values to return to and is left alone.
// Buffs have no saved copy because New leaves them empty.
void FightRole::Reset() {
  if (!oldid) return;
  id = oldid;
  anger = oldanger;
  life = oldlife;
  buffs.clear();
}

// ---- ActionRecord ----

ActionRecord ActionRecord::New(protocol::BattleAction a, host::LogSink& log) {
  ActionRecord r;
  r.side = a.side;
  r.index = a.index;
  r.round = a.round;
  r.anger = a.anger;
  r.attackMode = a.attackMode;
  r.skillMode = a.skillMode;
  // The entries leave the action here, so everything below reads them from the record. The plain
  // numbers such as side and index are still valid in the action.
  r.effs = std::move(a.effs);

  // Order 1 holds what comes before the first counter, extra hits included; each extra hit then opens
  // an order of its own and each counter an order of its striker against the actor.
  const bool heroActor = a.index >= 0 && a.index <= 5;
  Order first{{a.side, a.index}, {}, false, false};
  std::size_t i = 0;
  while (i < r.effs.size() && r.effs[i].eff != 1015) ++i;
  // Without a counter, order 1 covers all entries, so a flag is set instead of storing a second
  // copy. GetEffsByOrder resolves the flag to the record's own list, which keeps it right when the
  // record is copied or moved.
  if (i == r.effs.size())
    first.whole = true;
  else
    first.effs.assign(r.effs.begin(), r.effs.begin() + static_cast<std::ptrdiff_t>(i));
  std::size_t opened = 0;
  for (const EffectRecord& e : r.effs) opened += IsExtraOrCounter(e.eff);
  if (opened > 0) r.more_.reserve(opened);
  r.first_ = std::move(first);
  // The check on opened skips this second pass for the common shape of an action with a single
  // order.
  for (std::size_t k = 0; opened > 0 && k < r.effs.size(); ++k) {
    const EffectRecord e = r.effs[k];
    if (!IsExtraOrCounter(e.eff)) continue;
    Order o;
    if (e.eff == 1008) {
      o.actor = {a.side, a.index};
      o.effs.push_back(e);
    } else {
      o.actor = {e.side, e.index};
      // The counter's own entry names the striker, so it is turned round to name the original
      // actor as the one hit. If side 1 index 0 acts and side 2 index 3 counters, the order's
      // actor is {2, 3} and its first entry points at {1, 0}, which is what lets GetSufferers find
      // the target.
      o.effs.push_back(EffectRecord{a.side, a.index, 1015, e.val, false});
      // The counter takes what follows it up to the next counter or the end. Extra hits in that
      // stretch are left out because each has an order of its own.
      for (std::size_t j = k + 1; j < r.effs.size() && r.effs[j].eff != 1015; ++j)
        if (r.effs[j].eff != 1008) o.effs.push_back(r.effs[j]);
    }
    // The order is marked and still stored, so the numbers of later orders and the total do not
    // shift. A playback has to ask IsOrderSkipped before it plays one.
    if (!heroActor) {
      o.skipped = true;
      Error(log, "ActionRecord error, an extra hit or counter in an action that is not a hero's, side:" +
                     Num(a.side) + " index:" + Num(a.index) + " eff:" + Num(e.eff) +
                     ", its order is skipped");
    }
    r.more_.push_back(std::move(o));
  }
  return r;
}

// Gives how many orders one entry adds to the action: 1 for an extra hit or counter, otherwise 0.
int ActionRecord::GetMoreOrdersByEff(std::optional<int> eff, host::LogSink& log) {
  if (!eff) {
    Error(log, "ActionRecord:GetMoreOrdersByEff error, eff is nil");
    return 0;
  }
  return IsExtraOrCounter(*eff) ? 1 : 0;
}

// The index decides only for the first order. Later orders come from extra hits and counters,
// which are taken as a hero's whatever the action's index is.
std::optional<int> ActionRecord::GetAttackerType(std::optional<int> order, host::LogSink& log) const {
  if (!order) {
    Error(log, "ActionRecord:GetAttackerType error, i is nil");
    return std::nullopt;
  }
  if (*order > 1) return 1;
  if (index >= 0 && index <= 5) return 1;
  if (index == -1) return 2;
  if (index == 6) return 3;
  if (index == -2) return 4;
  Error(log, "ActionRecord:GetAttackerType error, type is nil, self.index:" + Num(index) +
                 " self.side:" + Num(side));
  return std::nullopt;
}

std::optional<ActionRecord::Actor> ActionRecord::GetAttackerSideAndIndexByOrder(int order,
                                                                                host::LogSink& log) const {
  if (order < 1 || order > GetTotalOrders()) {
    Error(log, "ActionRecord:GetAttackerSideAndIndexByOrder error, order:" + Num(order));
    return std::nullopt;
  }
  return At(order).actor;
}

// An order out of range is logged and answered as left, so callers get a usable side in any case.
bool ActionRecord::IsLeft(int order, host::LogSink& log) const {
  if (order < 1 || order > GetTotalOrders()) {
    Error(log, "ActionRecord:IsLeft error, i:" + Num(order));
    return true;
  }
  return At(order).actor.side == 1;
}

// The reference points into this record or to a shared empty list, so it must not outlive the
// record or a change to its entries.
const std::vector<EffectRecord>& ActionRecord::GetEffsByOrder(int order, host::LogSink& log) const {
  static const std::vector<EffectRecord> kNone;
  if (order < 1 || order > GetTotalOrders()) {
    Error(log, "ActionRecord:GetEffsByOrder error, order:" + Num(order));
    return kNone;
  }
  const Order& o = At(order);
  return o.whole ? effs : o.effs;
}

// Keeps entries 1005, 1008 and 1015 aimed at the side opposite the order's actor. A target hit
// twice appears twice. The early return on a bad order also keeps the error from being logged a
// second time.
std::vector<EffectRecord> ActionRecord::GetSufferers(int order, host::LogSink& log) const {
  std::vector<EffectRecord> out;
  const auto actor = GetAttackerSideAndIndexByOrder(order, log);
  if (!actor) return out;
  for (const EffectRecord& e : GetEffsByOrder(order, log))
    if (e.side != actor->side && (e.eff == 1005 || e.eff == 1008 || e.eff == 1015)) out.push_back(e);
  return out;
}

// Out of range counts as skipped and is not logged, so this can be asked before the getters that
// do log.
bool ActionRecord::IsOrderSkipped(int order) const {
  return order < 1 || order > GetTotalOrders() || At(order).skipped;
}

// ---- BattleRecord ----

bool BattleRecord::Attacker::Present() const {
  if (hero) return hero->id.has_value();
  if (relic) return relic->id.has_value();
  if (legend) return legend->id.has_value();
  return artifact != nullptr;
}

// Exchanging twice would undo the first exchange, so this must run once per decoded report and
// before sides are given to the slots.
void MapToViewer(protocol::BattleData& data) {
  if (data.yours == 1) return;
  std::swap(data.left, data.right);
  std::swap(data.attacker, data.defenser);
}

std::optional<BattleRecord> BattleRecord::New(const host::Json& reply, const BattleRows& rows,
                                              host::LogSink& log, protocol::BattleDecoder* decoder) {
  const host::Json* data = host::Field(reply, "data");
  // Holds the dumped text when data arrives as an object. It is declared out here because text is
  // only a view and must not outlive the string it points to.
  std::string owned;
  std::string_view text;
  if (data && data->is_string()) {
    text = data->get_ref<const std::string&>();
  } else if (data && data->is_object()) {
    owned = host::DumpJson(*data);
    text = owned;
  }
  std::string why;
  std::vector<std::string> notes;
  std::optional<protocol::BattleData> battle;
  if (text.empty())
    why = "no data";
  else
    battle = protocol::BattleData::Decode(text, why, notes, decoder);
  if (!battle) {
    Error(log, "BattleRecord.New error, the report cannot be read: " + why);
    return std::nullopt;
  }
  // Notes do not stop the report; they are logged and building goes on.
  for (const std::string& n : notes) Error(log, n);
  MapToViewer(*battle);

  BattleRecord r;
  r.win = battle->win;
  r.yours = battle->yours;
  r.attacker = battle->attacker;
  r.defenser = battle->defenser;
  for (int i = 0; i < 6; ++i) {
    // Side 1 and side 2 are given after the exchange, so they follow the viewer's left and right.
    // Slots are numbered from 1, while GetAttacker and Unit take an index from 0.
    r.left[i] = FightRole::New(battle->left[i], 1, i + 1);
    r.right[i] = FightRole::New(battle->right[i], 2, i + 1);
    // Sums maximum life over the slots present at the start, so the total stays fixed while
    // LivingTotal falls during play.
    if (r.left[i].id) r.leftTotalBlood += r.left[i].maxlife;
    if (r.right[i].id) r.rightTotalBlood += r.right[i].maxlife;
  }
  for (int i = 0; i < 2; ++i) {
    // The sign carries a second meaning: 7 gives relic 7 alone, -7 gives relic 7 together with its
    // legendary hero, and 0 gives neither. The legend's id stays unset when the table has no row
    // for the relic.
    const int64_t v = battle->relics[i];
    const int64_t relic = v < 0 ? -v : v;
    r.relics[i].side = i + 1;
    if (relic != 0) r.relics[i].id = relic;
    r.legends[i].side = i + 1;
    if (v < 0) {
      r.legends[i].holy = relic;
      r.legends[i].id = rows.HolyHero(relic);
    }
  }
  r.actions.reserve(battle->actions.size());
  for (protocol::BattleAction& a : battle->actions) r.actions.push_back(ActionRecord::New(std::move(a), log));

  r.awards = Awards(reply, "awards");
  r.rewards = Awards(reply, "rewards");
  // The reply counts ranks from 0, so a rank of 0 is stored as 1. A missing rank stays unset and
  // does not become 1.
  if (auto v = host::GetInt(reply, "rankBefore")) r.rankBefore = *v + 1;
  if (auto v = host::GetInt(reply, "rank")) r.rankAfter = *v + 1;
  if (const host::Json* ratio = host::GetArray(reply, "ratio"); ratio && !ratio->empty())
    r.ratio = host::AsNumber(&(*ratio)[0]);
  r.harm = host::GetNumber(reply, "harm");
  if (const host::Json* dan = host::Field(reply, "danInfo"); dan && !dan->is_null()) r.danInfo = *dan;
  return r;
}

// The pointers lead into this record, so they must not be kept after it is moved or destroyed. A
// result only means that the side and index are known; call Present to learn whether the actor is
// there.
std::optional<BattleRecord::Attacker> BattleRecord::GetAttacker(int side, int index, host::LogSink& log) {
  if (side != 1 && side != 2) {
    Error(log, "BattleRecord:GetAttacker error, side:" + Num(side) + " index:" + Num(index));
    return std::nullopt;
  }
  Attacker a;
  if (index >= 0 && index <= 5)
    a.hero = &(side == 1 ? left : right)[index];
  else if (index == -1)
    a.relic = &relics[side - 1];
  else if (index == 6)
    a.legend = &legends[side - 1];
  else if (index == -2)
    a.artifact = &artifacts_[side - 1];
  else {
    Error(log, "BattleRecord:GetAttacker error, side:" + Num(side) + " index:" + Num(index));
    return std::nullopt;
  }
  return a;
}

FightRole* BattleRecord::Unit(int side, int index) {
  if ((side != 1 && side != 2) || index < 0 || index > 5) return nullptr;
  return &(side == 1 ? left : right)[index];
}

// Any side other than 1 is summed as the right side. Fallen heroes drop out because their id is
// cleared.
int64_t BattleRecord::LivingTotal(int side) const {
  int64_t sum = 0;
  for (const FightRole& f : side == 1 ? left : right)
    if (f.id) sum += f.life;
  return sum;
}

void BattleRecord::Reset() {
  for (FightRole& f : left) f.Reset();
  for (FightRole& f : right) f.Reset();
  // Orders count from 1, so 0 means that none is being played.
  for (ActionRecord& a : actions) a.order = 0;
}

}  // namespace client
