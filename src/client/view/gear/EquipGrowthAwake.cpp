// The equipment growth page's awakening tab: the materials picked by tap or hold, the exp preview, the
// request and the popup of usable materials.
#include <algorithm>
#include <map>
#include <tuple>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/records/RecordKeys.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/gear/EquipGrowth.h"
#include "host/Host.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Fills the awakening page from the piece page_ resolves, lets the player pick materials against
// an exp preview, and sends the picks. FlushAwakePage rebuilds awakeMats_ through
// CollectEquipAwakeMat, which drops earlier picks; a cell's index is also its index in that list.
// Press, release and hold timer share pressing_, longPress_ and pressIndex_ and pick through
// UpdateAwakeExp. OnAwakeClick turns the picks into request entries, RequestEquipAwakeUp sends
// them, and OnAwakened spends them, raises the piece and redraws once the bar has run. With no
// usable material the button opens a popup of the kinds that would fit.
std::string Num(int64_t n) { return host::FormatNumber(n); }
constexpr std::string_view kHoldTimer = "AwakePointDown";

// One `wakenadd` entry: one or two (id, value) pairs; anything else is no entry.
std::optional<std::vector<std::pair<int64_t, double>>> WakeEntry(const ConfigValue& entry) {
  // Only sizes 2 and 4 pass, so `At(i + 1)` below stays inside the entry. One unreadable number
  // rejects the whole entry instead of leaving a single pair behind.
  const std::size_t n = entry.Size();
  if (!entry.IsArray() || (n != 2 && n != 4)) return std::nullopt;
  std::vector<std::pair<int64_t, double>> pairs;
  for (std::size_t i = 0; i < n; i += 2) {
    const auto id = entry.At(i).Int();
    const auto v = entry.At(i + 1).Number();
    if (!id || !v) return std::nullopt;
    pairs.emplace_back(*id, *v);
  }
  return pairs;
}
}  // namespace

// A new kind starts with pick 0, so each rebuild of the list also forgets what was picked. For
// whole pieces the caller passes the number of `eids` as `count`, which keeps AddPick from going
// past the ids at hand.
EquipMat EquipMat::New(int64_t id, std::vector<int64_t> eids, int64_t count, int64_t quality) {
  return EquipMat{0, id, std::move(eids), count, quality};
}

// Exp of the picked units, not of the whole stack. If EquipCombine gives 20 for the quality and
// one unit is worth 5, two picked whole pieces give 20 * 5 * 2 = 200, while two fragments give 10.
// A quality missing from the table yields 0.
int64_t EquipMat::GetExp() const {
  const int64_t each = EquipAwakeExp.ByQuality(quality).value_or(0);
  const int64_t unit = IsChip() ? 1 : EquipCombine.ByQuality(quality).value_or(0);
  return unit * each * pick;
}

std::string EquipMat::GetCount() const {
  const std::string owned = ConvertNum(static_cast<double>(count));
  return pick == 0 ? owned : Num(pick) + " / " + owned;
}

void EquipGrowth::AttachAwake(host::Binder& g) {
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    wakeCur_[i] = g.Require<host::Text>("AwakePage/Cur/Line" + n);
    wakeNext_[i] = g.Require<host::Text>("AwakePage/Next/Line" + n);
    wakeCurFx_[i] = g.Require("AwakePage/Cur/Line" + n + "/Effect");
    SetShown(wakeCurFx_[i], false);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const std::string star = "AwakePage/Stars/" + std::to_string(i + 1);
    starsLow_[i] = g.Require(star + "/Low");
    starsHigh_[i] = g.Require(star + "/High");
  }
  wakeBar_ = g.Require<host::Slider>("AwakePage/Bar");
  wakePreview_ = g.Require<host::Slider>("AwakePage/Preview");
  wakeBarText_ = g.Require<host::Text>("AwakePage/BarText");
  expLabel_ = g.Require<host::Text>("AwakePage/ExpLabel");
  const auto bindCell = [&](MatCell& m, const std::string& cell) {
    m.cell = g.Require(cell);
    m.mask = g.Require(cell + "/Mask");
    m.icon = g.Require<host::Image>(cell + "/Icon");
    m.frame = g.Require<host::Image>(cell + "/Frame");
  };
  for (std::size_t i = 0; i < kMatCells; ++i) {
    const std::string cell = "AwakePage/Mats/" + std::to_string(i);
    bindCell(mats_[i], cell);
    mats_[i].count = g.Require<host::Text>(cell + "/Count");
    // The handlers capture the cell's index, not a material, because awakeMats_ is rebuilt on a
    // redraw; the index is checked against the list as it stands when the handler runs.
    mats_[i].unpick = g.Tap(cell + "/UnpickBtn", [this, i](host::Node&) { OnUnpickClick(i); });
    g.PointerDown(cell + "/Icon", [this, i](host::Node&, const host::PointerData&) { OnAwakePointDown(i); });
    // Release carries no index: it ends the one press that OnAwakePointDown recorded, whichever
    // icon reports it.
    g.PointerUp(cell + "/Icon", [this](host::Node&, const host::PointerData&) { OnAwakePointUp(); });
  }
  g.Tap("AwakePage/AwakeBtn", [this](host::Node&) { OnAwakeClick(); });
  awakePop_ = g.Require("AwakePage/Pop");
  for (std::size_t i = 0; i < kPopCells; ++i) {
    const std::string cell = "AwakePage/Pop/Cells/" + std::to_string(i);
    bindCell(popMats_[i], cell);
    g.Tap(cell + "/Icon", [this, i](host::Node&) { OnAwakePopMatClick(i); });
  }
  TapBack(g, "AwakePage/Pop/Bg", [this](host::Node&) { HideAwakePop(); });
  SetShown(awakePop_, false);
}

// The cost of the next level sits at index `wake`: a piece at level 0 reads entry 0, one at level
// 4 reads entry 4. No value means no further level, and the button, the bars and the picking all
// rely on that.
std::optional<int64_t> EquipGrowth::AwakeNeed(const EquipBean& piece) const {
  if (piece.wake >= GameConst::maxEquAwake) return std::nullopt;
  const auto row = client_.Get<Parser>().Equipment().Find(piece.id);
  const auto need = row ? row->Get("wakencost").At(static_cast<std::size_t>(piece.wake)).Int() : std::nullopt;
  // A missing or zero need counts as the cap.
  return need && *need > 0 ? need : std::nullopt;
}

// Share of the next level reached if `total` exp were added: with wexp 30, total 50 and a need of
// 100 it is 0.8. It can exceed 1, so callers clamp it for the slider. Without a piece or a need it
// reports a full bar.
double EquipGrowth::AwakePreview(int64_t total) const {
  const EquipBean* piece = page_.Piece();
  const auto need = piece ? AwakeNeed(*piece) : std::nullopt;
  if (!need) return 1;
  return static_cast<double>(piece->wexp + total) / static_cast<double>(*need);
}

void EquipGrowth::FlushAwakePage(bool animate) {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  if (!row) {
    client_.host.log.LogError("裝備覺醒數據錯誤,裝備id無法找到：" + Num(piece->id));
    return;
  }
  const ConfigValue wakenadd = row->Get("wakenadd");
  // `level` counts from 1 and the table from 0, hence the minus one. Both lines are written even
  // without an entry, which clears the text of the piece drawn before. Only an entry that exists
  // but is malformed is logged; an absent one just leaves the lines blank.
  const auto column = [&](std::array<host::Ref<host::Text>, 2>& lines, std::optional<int64_t> level,
                          bool zero) {
    std::optional<std::vector<std::pair<int64_t, double>>> entry;
    if (level) {
      entry = WakeEntry(wakenadd.At(static_cast<std::size_t>(*level - 1)));
      if (!entry && wakenadd.At(static_cast<std::size_t>(*level - 1)).Exists())
        client_.host.log.LogError("Equipment " + Num(piece->id) + ": wakenadd entry " + Num(*level) +
                                  " is not one or two pairs");
    }
    for (std::size_t i = 0; i < 2; ++i) {
      std::string text;
      if (entry && i < entry->size())
        text = AttrText::GetDesByAttr((*entry)[i].first, zero ? 0 : (*entry)[i].second);
      SetText(lines[i], text);
    }
  };
  // A piece at level 0 has no entry of its own, so it borrows level 1's attributes with their
  // values set to 0. At level 3 the current column reads index 2 and the next column index 3.
  column(wakeCur_, piece->wake == 0 ? std::optional<int64_t>(1) : piece->wake, piece->wake == 0);
  column(wakeNext_,
         piece->wake >= GameConst::maxEquAwake ? std::nullopt : std::optional<int64_t>(piece->wake + 1),
         false);
  for (int64_t i = 0; i < 10; ++i) {
    // Two layers over the same ten stars: level 7 lights seven low ones, level 13 lights all ten
    // low ones and the first three high ones.
    SetShown(starsLow_[static_cast<std::size_t>(i)], i < std::min<int64_t>(piece->wake, 10));
    SetShown(starsHigh_[static_cast<std::size_t>(i)], i < piece->wake - 10);
  }
  const auto need = AwakeNeed(*piece);
  FillBar(wakeBar_, wakeBarText_, piece->wexp, need, "MAX", animate);
  // At the cap the preview is full too.
  if (host::Slider* p = wakePreview_.get()) p->SetValue(need ? 0 : 1);
  // Has to run before the cells are drawn, since they read awakeMats_. Kinds beyond kMatCells stay
  // in the list but get no cell, so they cannot be picked.
  CollectEquipAwakeMat();
  host::HostResources& res = client_.host.resources;
  for (std::size_t i = 0; i < kMatCells; ++i) {
    MatCell& cell = mats_[i];
    const bool shown = i < awakeMats_.size();
    SetShown(cell.cell, shown);
    if (!shown) continue;
    const EquipMat& m = awakeMats_[i];
    SetShown(cell.mask, m.IsChip());
    SetSprite(cell.icon, client_.Get<Resource>().GetSprite(m.id));
    static constexpr std::array<std::string_view, 3> kColours{"紫色", "金色", "紅色"};
    // Qualities 3, 4 and 5 map to indices 0, 1 and 2; for another quality the cell keeps the frame
    // it had.
    if (m.quality >= 3 && m.quality <= 5)
      SetSprite(cell.frame,
                res.LoadSpriteFromBundle("sharebg",
                                         std::string(m.IsChip() ? "碎片框_" : "物品框_") +
                                             std::string(kColours[static_cast<std::size_t>(m.quality - 3)])));
    else
      client_.host.log.LogError("EquipMat Get Frame Error,quality:" + Num(m.quality));
    SetText(cell.count, m.GetCount());
    SetShown(cell.unpick, m.pick != 0);
  }
  SetShown(expLabel_.get() ? host::NodeRef(expLabel_->node()) : host::NodeRef(), false);
  SetShown(wakePreview_.get() ? host::NodeRef(wakePreview_->node()) : host::NodeRef(), false);
}

void EquipGrowth::CollectEquipAwakeMat() {
  awakeMats_.clear();
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const Parser& parser = client_.Get<Parser>();
  const auto row = parser.Equipment().Find(piece->id);
  if (!row) return;
  const int64_t position = row->Int("position").value_or(0);
  const int64_t own = Quality(piece->id);
  // Below level 5 the tab takes materials one quality under the piece, from level 5 on the piece's
  // own: a piece of quality 4 uses 3 at level 4 and 4 at level 5. ShowAwakePop repeats this rule
  // and has to change with it.
  const int64_t quality = piece->wake < 5 ? own - 1 : own;
  const auto positionOf = [&](int64_t whole) {
    const auto r = parser.Equipment().Find(whole);
    return r ? r->Int("position").value_or(0) : 0;
  };
  GameUser& user = client_.Get<GameUser>();
  if (const auto* items = user.GetPackItems())
    for (const auto& [key, count] : *items) {
      const auto id = host::ParseInt(key);
      // A fragment's id does not end in 0, and its position is looked up on the id one below:
      // 12341 is matched through piece 12340. A key that does not parse as a number is skipped.
      if (!id || *id <= 10000 || *id >= 20000 || *id % 10 == 0 || count <= 0) continue;
      if (Quality(*id) != quality || positionOf(*id - 1) != position) continue;
      awakeMats_.push_back(EquipMat::New(*id, {}, count, quality));
    }
  // Whole pieces by id, least grown first; a worn piece is never in the bag.
  std::map<int64_t, std::vector<const EquipBean*>> groups;
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, p] : *bag) {
      // Pieces without an eid are left out, since the sort below dereferences it and the request
      // names pieces by it.
      if (p.id <= 10000 || p.id >= 20000 || !p.eid) continue;
      if (Quality(p.id) != quality || positionOf(p.id) != position) continue;
      groups[p.id].push_back(&p);
    }
  for (auto& [id, pieces] : groups) {
    std::sort(pieces.begin(), pieces.end(), [](const EquipBean* a, const EquipBean* b) {
      // OnAwakeClick takes ids from the front, so this order gives up the most developed pieces
      // last. The eid as final key makes the order the same on every rebuild.
      return std::tie(a->level, a->grade, a->wake, a->wexp, *a->eid) <
             std::tie(b->level, b->grade, b->wake, b->wexp, *b->eid);
    });
    std::vector<int64_t> eids;
    for (const EquipBean* p : pieces) eids.push_back(*p->eid);
    // Counted before the call, because `eids` is moved away in it.
    const auto n = static_cast<int64_t>(eids.size());
    awakeMats_.push_back(EquipMat::New(id, std::move(eids), n, quality));
  }
  std::stable_sort(awakeMats_.begin(), awakeMats_.end(), [](const EquipMat& a, const EquipMat& b) {
    // With ids between 10000 and 20000, the added 10000 puts kinds ending in 0 after every
    // fragment: 12341 keeps its value, while 12340 sorts as 22340.
    return a.id + (a.IsChip() ? 0 : 10000) < b.id + (b.IsChip() ? 0 : 10000);
  });
}

// One press is followed at a time: while pressing_ is set, a second finger on another cell is
// ignored. Nothing is picked yet; the release or the hold timer does that.
void EquipGrowth::OnAwakePointDown(std::size_t cell) {
  if (pressing_ || cell >= awakeMats_.size()) return;
  pressing_ = true;
  pressIndex_ = static_cast<int>(cell);
  client_.host.tween.DelayedCall(0.5,
                                 [this] {
                                   if (!pressing_ || pressIndex_ < 0) return;
                                   longPress_ = true;
                                   // From here UpdateAwakeExp runs at intervals of 0.1, trying one
                                   // more pick each time, until OnAwakePointUpQuietly stops the
                                   // timer by its name.
                                   if (auto t = client_.Get<TimerManager>().NewTimer(
                                           kHoldTimer, 0.1, -1, [this] { UpdateAwakeExp(); }, &life_))
                                     t->Start();
                                 },
                                 {.owner = &whileEnabled_});
}

void EquipGrowth::OnAwakePointUp() {
  // A tap picks once here, before the state is cleared, because UpdateAwakeExp needs pressIndex_.
  // After a hold the timer has done the picking, so the release adds nothing.
  if (pressing_ && !longPress_) UpdateAwakeExp();
  OnAwakePointUpQuietly();
}

// The fields are reset together: pressing_ left set would block every later press, and longPress_
// left set would make the next tap pick nothing.
void EquipGrowth::OnAwakePointUpQuietly() {
  pressing_ = false;
  client_.Get<TimerManager>().StopTimer(kHoldTimer);
  pressIndex_ = -1;
  longPress_ = false;
}

void EquipGrowth::UpdateAwakeExp() {
  const EquipBean* piece = page_.Piece();
  if (!piece || !AwakeNeed(*piece) || pressIndex_ < 0) return;
  host::Slider* preview = wakePreview_.get();
  // A visible preview at 1 already pays for the next level, so further picks are refused. The last
  // pick may overshoot: with a need of 100 and 90 reached, a material worth 30 is still accepted,
  // the one after it is not.
  if (preview && Shown(host::NodeRef(preview->node())) && preview->value() >= 1) {
    Toast("當前可覺醒");
    return;
  }
  const auto index = static_cast<std::size_t>(pressIndex_);
  if (index >= awakeMats_.size()) return;
  EquipMat& m = awakeMats_[index];
  const bool first = m.pick == 0;
  m.AddPick();
  int64_t total = 0;
  // Summed anew over all kinds instead of added step by step, so a pick that AddPick held at
  // `count` changes nothing.
  for (const EquipMat& mat : awakeMats_) total += mat.GetExp();
  if (host::Text* label = expLabel_.get()) label->node().SetActive(true);
  SetText(expLabel_, "+" + Num(total));
  if (preview) {
    preview->node().SetActive(true);
    preview->SetValue(std::min(1.0, AwakePreview(total)));
  }
  if (index < kMatCells) {
    SetText(mats_[index].count, m.GetCount());
    if (first) SetShown(mats_[index].unpick, m.pick != 0);
  }
}

// Takes back all picks of the kind at once. If no exp remains, label and preview are hidden;
// otherwise the preview drops to the share of what is still picked, which can allow picking again.
void EquipGrowth::OnUnpickClick(std::size_t cell) {
  if (cell >= awakeMats_.size() || cell >= kMatCells) return;
  EquipMat& m = awakeMats_[cell];
  SetShown(mats_[cell].unpick, false);
  m.pick = 0;
  SetText(mats_[cell].count, m.GetCount());
  int64_t total = 0;
  for (const EquipMat& mat : awakeMats_) total += mat.GetExp();
  host::Slider* preview = wakePreview_.get();
  if (total == 0) {
    if (host::Text* label = expLabel_.get()) label->node().SetActive(false);
    if (preview) {
      preview->SetValue(0);
      preview->node().SetActive(false);
    }
    return;
  }
  const EquipBean* piece = page_.Piece();
  if (!piece || piece->wake >= GameConst::maxEquAwake) return;
  SetText(expLabel_, "+" + Num(total));
  if (preview) preview->SetValue(std::min(1.0, AwakePreview(total)));
}

void EquipGrowth::OnAwakeClick() {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  // A level without its need in the table counts as the top.
  if (!AwakeNeed(*piece)) return Toast("裝備覺醒已達上限");
  // An empty list means the bag holds nothing usable, so the popup shows what would be. A filled
  // list without picks gets the toast below instead.
  if (awakeMats_.empty()) return ShowAwakePop();
  std::vector<protocol::WakeMaterial> entries;
  for (const EquipMat& m : awakeMats_) {
    if (m.pick <= 0) continue;
    // A fragment kind becomes one entry with its amount, whole pieces one entry each with count 0:
    // three picks of 12341 give {12341, 3}, pieces with eids 7 and 9 give {7, 0} and {9, 0}.
    // OnAwakened relies on that 0 to tell the two apart.
    if (m.IsChip()) {
      entries.push_back({m.id, m.pick});
      continue;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.pick) && i < m.eids.size(); ++i)
      entries.push_back({m.eids[i], 0});
  }
  if (entries.empty()) return Toast("請添加覺醒材料");
  RequestEquipAwakeUp(std::move(entries));
}

void EquipGrowth::RequestEquipAwakeUp(std::vector<protocol::WakeMaterial> mats) {
  const auto& t = page_.target();
  if (!t || t->isPack || !page_.Piece()) return;
  // Hero and slot go out one lower than the address holds them: index 2 and equip 3 are sent as 1
  // and 2. `mats` is copied here and moved on the next line, so the context keeps the list that
  // OnAwakened settles.
  protocol::RequestWakeEquip request{.hero = t->index - 1, .equip = t->equip - 1, .mats = mats};
  awake_.Start({{std::move(request)}, Awake{*t, std::move(mats)}, {}, GrowthOrder::OneAfterAnother});
}

void EquipGrowth::OnAwakened(const protocol::WakeEquipReply& r, Awake& ctx, Deductions& pay) {
  GameUser& user = client_.Get<GameUser>();
  // The materials are spent whatever the level says.
  for (const protocol::WakeMaterial& m : ctx.mats) {
    if (m.count == 0)
      user.RemovePackEquip(m.eid);
    else
      pay.push_back({m.eid, m.count});
  }
  const EquipBean* piece = gear::Resolve(user, ctx.target);
  if (!piece) {
    client_.host.log.LogError("RequestWakeEquip: the piece awakened is gone, eid:" + Num(ctx.target.eid));
    return;
  }
  // A reply that would lower the piece, pass the top level or carry negative exp leaves the piece
  // untouched. An equal level is valid: only the exp has changed.
  if (r.level < piece->wake || r.level > GameConst::maxEquAwake || r.exp < 0) {
    client_.host.log.LogError("RequestWakeEquip: level " + Num(r.level) + " or exp " + Num(r.exp) +
                              " does not fit the piece at " + Num(piece->wake));
    return;
  }
  // Worked out before BattleHeroEquipAwakeUp raises the piece, which takes the levels as a
  // difference: from 3 to 4 it is 1.
  const int64_t gained = r.level - piece->wake;
  const double previewed = wakePreview_.get() ? wakePreview_->value() : 0;
  user.BattleHeroEquipAwakeUp(ctx.target.index, ctx.target.equip, gained, r.exp);
  if (gained > 0)
    if (const auto row = client_.Get<Parser>().GetEquipment(piece->id))
      if (const auto entry = WakeEntry(row->Get("wakenadd").At(static_cast<std::size_t>(r.level - 1))))
        PlayWakeLineFx(entry->size());
  // With a level gained the bar first fills to the end; otherwise it stops at the previewed share.
  // The redraw, which also clears the picks, waits for the bar and is dropped if another tab is
  // current by then.
  if (host::Slider* bar = wakeBar_.get())
    client_.host.tween.SliderTo(bar->node(), gained > 0 ? 1 : previewed, 0.4,
                                {.onComplete =
                                     [this, gained] {
                                       if (curTab() && *curTab() == kAwake) FlushAwakePage(gained > 0);
                                     },
                                 .owner = &whileEnabled_});
}

// `lines` is the number of pairs in the new level's entry, so a level with one attribute leaves
// the second line's effect off.
void EquipGrowth::PlayWakeLineFx(std::size_t lines) {
  for (std::size_t i = 0; i < wakeCurFx_.size() && i < lines; ++i) {
    const host::NodeRef fx = wakeCurFx_[i];
    host::Node* node = fx.get();
    if (!node) continue;
    // Played again from its start when a second level comes before the first one's effect ended.
    node->SetActive(false);
    node->SetActive(true);
    if (auto* particle = node->Get<host::ParticlePlayer>()) particle->Play();
    client_.host.tween.DelayedCall(kWakeLineFxSeconds, [fx] { SetShown(fx, false); },
                                   {.owner = &whileEnabled_, .link = node});
  }
}

void EquipGrowth::ShowAwakePop() {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const Parser& parser = client_.Get<Parser>();
  const auto own = parser.Equipment().Find(piece->id);
  if (!own) return;
  const int64_t position = own->Int("position").value_or(0);
  const int64_t quality = piece->wake < 5 ? Quality(piece->id) - 1 : Quality(piece->id);
  std::vector<int64_t> ids;
  parser.Equipment().ForEach([&](const ConfigRow& row) {
    const auto id = host::ParseInt(row.Key());
    if (!id || *id <= 10000 || *id >= 20000) return;
    if (row.Int("position").value_or(0) != position || Quality(*id) != quality) return;
    // Each matching piece adds itself and its fragment, whose id is one higher: 12340 also lists
    // 12341. The ids come from the table, not the bag, so kinds the player owns none of appear
    // too.
    ids.push_back(*id);
    ids.push_back(*id + 1);
  });
  // The same order as the tab's own cells, fragments first. Sorting comes before the cut to
  // kPopCells, so a longer list loses its whole pieces before its fragments.
  std::sort(ids.begin(), ids.end(),
            [](int64_t a, int64_t b) { return a + (a % 10 ? 0 : 10000) < b + (b % 10 ? 0 : 10000); });
  host::HostResources& res = client_.host.resources;
  for (std::size_t i = 0; i < kPopCells; ++i) {
    MatCell& cell = popMats_[i];
    const bool shown = i < ids.size();
    SetShown(cell.cell, shown);
    // 0 marks an unused cell, which OnAwakePopMatClick refuses; writing it also wipes the id of an
    // earlier opening.
    popIds_[i] = shown ? ids[i] : 0;
    if (!shown) continue;
    const bool chip = ids[i] % 10 != 0;
    SetShown(cell.mask, chip);
    SetSprite(cell.icon, client_.Get<Resource>().GetSprite(ids[i]));
    static constexpr std::array<std::string_view, 3> kColours{"紫色", "金色", "紅色"};
    if (quality >= 3 && quality <= 5)
      SetSprite(cell.frame, res.LoadSpriteFromBundle(
                                "sharebg", std::string(chip ? "碎片框_" : "物品框_") +
                                               std::string(kColours[static_cast<std::size_t>(quality - 3)])));
  }
  SetShown(awakePop_, true);
}

void EquipGrowth::HideAwakePop() { SetShown(awakePop_, false); }

void EquipGrowth::OnAwakePopMatClick(std::size_t cell) {
  if (cell >= kPopCells || popIds_[cell] == 0) return;
  const int64_t id = popIds_[cell];
  AuxExPanelOnOpenEquipFragInfo(client_, id, id % 10 == 0 ? 1 : 0);
}

}  // namespace client
