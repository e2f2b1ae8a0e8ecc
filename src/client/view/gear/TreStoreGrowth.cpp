// The treasure growth page's two tabs: strengthening by feeding, and refining.
#include <algorithm>
#include <iterator>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/TreStorePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {
constexpr int64_t kGold = 11;
std::string Num(int64_t n) { return host::FormatNumber(n); }
int64_t At(const std::vector<int64_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }
// The quality columns of the strengthening table, qualities 2 to 5.
std::optional<std::string_view> QualityColumn(int64_t quality) {
  switch (quality) {
    case 2:
      return "bl";
    case 3:
      return "pu";
    case 4:
      return "or";
    case 5:
      return "re";
    default:
      return std::nullopt;
  }
}

// The growth page's form: "生命:" and "+120"; an id outside the table its bare number and bare value.
AttrLine TreGrowth(int64_t id, double value) {
  const AttrTextRow* row = AttrText::Find(id);
  if (!row || !row->inLists) return {host::FormatNumber(id), host::FormatNumber(value)};
  AttrLine line = AttrText::Growth(id, value);
  if (line.label.size() >= 2 && line.label.substr(line.label.size() - 2) == " +")
    line.label.resize(line.label.size() - 2);
  line.value = "+" + line.value;
  return line;
}
}  // namespace

TrePreview JudgeTotalExp(int64_t level, int64_t gradeexp, const TreSlots& slots,
                         const std::function<std::optional<int64_t>(int64_t level)>& need) {
  TrePreview out;
  if (level >= GameConst::maxTreStrong) {
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i]) out.emptied.push_back(i);
    return out;
  }
  int64_t total = 0;
  for (const auto& s : slots)
    if (s) total += s->exp;
  const auto first = need(level);
  if (!first) {
    out.left = total;
    return out;
  }
  int64_t remaining = *first - gradeexp, used = 0;
  while (remaining < total) {
    total -= remaining;
    used += remaining;
    ++out.gained;
    if (level + out.gained >= GameConst::maxTreStrong) {
      // What lies beyond the cap is dropped, slot by slot.
      int64_t sum = 0;
      bool reached = false;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        if (reached) {
          out.emptied.push_back(i);
          continue;
        }
        sum += slots[i]->exp;
        reached = sum >= used;
      }
      break;
    }
    const auto next = need(level + out.gained);
    if (!next) break;
    remaining = *next;
  }
  out.left = total;
  return out;
}

int64_t TreStorePanel::GetWeight(int64_t position, int64_t exp) { return position == 0 ? exp - 100000 : exp; }

std::optional<int64_t> TreStorePanel::GetStrExpByInfo(const EquipBean& piece) const {
  const auto column = QualityColumn(Quality(piece.id));
  if (!column) {
    error(host.log, "錯誤的寶物品質" + Num(piece.id));
    return std::nullopt;
  }
  const auto row = client.Get<Parser>().GetTrestrCost(piece.level);
  const auto need = row ? row->Int(*column) : std::nullopt;
  if (!need) {
    error(host.log, "獲取寶物強化費用錯誤 " + Num(piece.level));
    return std::nullopt;
  }
  return need;
}

std::vector<TreCandidate> TreStorePanel::CollectExpTre() const {
  // The units come in weight order already (item 22 at -2, then item 23 at -1): only the pieces are
  // sorted, then both merged.
  std::vector<TreCandidate> units, pieces;
  const GameUser& user = client.Get<GameUser>();
  const int64_t low = std::max<int64_t>(user.GetItem(kExpLow), 0);
  const int64_t high = std::max<int64_t>(user.GetItem(kExpHigh), 0);
  units.reserve(static_cast<std::size_t>(low + high));
  const int64_t lowQuality = Quality(kExpLow), highQuality = Quality(kExpHigh);
  for (int64_t n = 1; n <= low; ++n) units.push_back({kExpLow, -n, lowQuality, -2, kLowExp});
  for (int64_t n = 1; n <= high; ++n)
    units.push_back({kExpHigh, -(n + kHighUnit), highQuality, -1, kHighExp});
  const EquipBean* grown = page_.Piece();
  const Parser& parser = client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips()) {
    for (const auto& [key, e] : *bag) {
      if (!e.eid || (grown && grown->eid == e.eid)) continue;
      if (e.level != 1 || e.grade != 0 || e.gradeexp != 0) continue;
      const auto row = parser.Equipment().Find(e.id);
      if (!row) continue;
      const int64_t position = row->Int("position").value_or(0);
      if (position >= 1 && position <= 4) continue;
      const int64_t exp = row->Int("exp").value_or(0);
      pieces.push_back({e.id, *e.eid, Quality(e.id), GetWeight(position, exp), exp});
    }
  }
  const auto lighter = [](const TreCandidate& a, const TreCandidate& b) { return a.weight < b.weight; };
  std::stable_sort(pieces.begin(), pieces.end(), lighter);
  std::vector<TreCandidate> out;
  out.reserve(units.size() + pieces.size());
  std::merge(pieces.begin(), pieces.end(), units.begin(), units.end(), std::back_inserter(out), lighter);
  return out;
}

void TreStorePanel::FlushStrongPage(bool animate) {
  const EquipBean* piece = page_.Piece();
  if (!piece) {
    for (const Slot& s : slotNodes_) {
      SetShown(s.item, false);
      SetShown(s.add, true);
    }
    GreyForNoTarget();
    return;
  }
  const int64_t level = piece->level, gradeexp = piece->gradeexp;
  const auto needOf = [this, piece](int64_t lv) -> std::optional<int64_t> {
    EquipBean at = *piece;
    at.level = lv;
    return GetStrExpByInfo(at);
  };
  const TrePreview preview = JudgeTotalExp(level, gradeexp, slots_, needOf);
  for (std::size_t i : preview.emptied) slots_[i].reset();
  PaintFeedSlots();

  const bool capped = level >= GameConst::maxTreStrong;
  // Read once into plain figures: no row (or the cap) is `hasNeed` false.
  const std::optional<int64_t> needRow = capped ? std::nullopt : GetStrExpByInfo(*piece);
  const bool hasNeed = needRow.has_value();
  const int64_t needExp = needRow.value_or(0);
  if (host::Slider* bar = bar_strong_.get()) {
    if (capped || !hasNeed) {
      bar->SetValue(1);
    } else {
      const double fraction = std::min(1.0, static_cast<double>(gradeexp) / static_cast<double>(needExp));
      if (animate) {
        bar->SetValue(0);
        host.tween.SliderTo(bar->node(), fraction, 0.5, {.owner = &whileEnabled()});
      } else {
        bar->SetValue(fraction);
      }
    }
  }
  SetText(barText_, capped ? "MAX" : Num(gradeexp) + " / " + Num(needExp));
  SetText(level_, "等級 " + Num(level) + "級");
  PaintStrongLines(*piece, preview.gained);

  const bool anyFed = std::any_of(slots_.begin(), slots_.end(), [](const auto& s) { return s.has_value(); });
  SetShown(levelGainNode_, preview.gained > 0);
  if (preview.gained > 0) {
    SetText(levelGain_, "+" + Num(preview.gained));
    SetShown(previewNode_, true);
    if (host::Slider* p = preview_.get()) p->SetValue(1);
  } else {
    SetShown(previewNode_, anyFed && hasNeed);
    if (host::Slider* p = preview_.get(); p && needExp > 0)
      p->SetValue(std::min(1.0, static_cast<double>(preview.left + gradeexp) / static_cast<double>(needExp)));
  }
  // At the cap, or without the level's row, nothing can be fed.
  const bool blocked = capped || !hasNeed;
  SomeAidTools tools{client};
  for (const auto& b : {autoBtn_, strongBtn_}) tools.GrayAndCancelClick(b.get(), blocked, !blocked);
}

void TreStorePanel::PaintFeedSlots() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& node = slotNodes_[i];
    host::Node* holder = node.effect.get();
    const auto& slot = slots_[i];
    if (holder) {
      // An effect already there stays when it is of the slot's quality.
      const std::string want = slot && slot->quality >= 3 && slot->quality <= 5 ? Num(slot->quality) : "";
      host::Node* kept = nullptr;
      for (std::size_t k = holder->childCount(); k-- > 0;) {
        host::Node* child = holder->GetChild(k);
        if (!kept && !want.empty() && child->name == want)
          kept = child;
        else
          effects_.HideParticle(*child);
      }
      if (!kept && !want.empty()) effects_.GetParticle(slot->quality, *holder);
    }
    SetShown(node.item, slot.has_value());
    SetShown(node.add, !slot);
    if (slot) {
      SetSprite(node.image, client.Get<Resource>().GetSprite(slot->id, true));
      SetShown(node.image.get() ? host::NodeRef(node.image->node()) : host::NodeRef{}, true);
    }
  }
}

void TreStorePanel::PaintStrongLines(const EquipBean& piece, int64_t gained) {
  // Each attribute at the piece's level, and what the fed levels add to it.
  const auto row = client.Get<Parser>().Equipment().Find(piece.id);
  const std::vector<int64_t> base =
      row ? row->Get("base").Ints().value_or(std::vector<int64_t>{}) : std::vector<int64_t>{};
  const std::vector<int64_t> str =
      row ? row->Get("str").Ints().value_or(std::vector<int64_t>{}) : std::vector<int64_t>{};
  for (std::size_t i = 0; i < strLines_.size(); ++i) {
    const Line& line = strLines_[i];
    if (2 * i + 1 >= base.size()) {
      SetText(line.label, "");
      SetText(line.value, "");
      SetShown(line.gainNode, false);
      continue;
    }
    const int64_t s = At(str, 2 * i + 1);
    const AttrLine cur = TreGrowth(base[2 * i], static_cast<double>(base[2 * i + 1] + s * (piece.level - 1)));
    SetText(line.label, cur.label);
    SetText(line.value, cur.value);
    SetShown(line.gainNode, gained > 0);
    if (gained > 0) SetText(line.gain, TreGrowth(base[2 * i], static_cast<double>(s * gained)).value);
  }
}

void TreStorePanel::OnAutoAddExpClick() {
  if (isTreUp() || !page_.Piece()) return;
  expTre_ = CollectExpTre();
  slots_ = {};
  std::size_t n = 0;
  for (const TreCandidate& c : expTre_) {
    if (n >= slots_.size() || c.weight >= 0) break;
    slots_[n++] = c;
  }
  FlushStrongPage();
}

void TreStorePanel::RemoveSlot(std::size_t slot) {
  if (slot >= slots_.size()) return;
  slots_[slot].reset();
  FlushStrongPage();
}

void TreStorePanel::OnAddSlot() {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  if (piece->level >= GameConst::maxTreStrong) return Toast("寶物強化等級已達到最大");
  if (isTreUp()) return;
  ShowSelectPage();
}

void TreStorePanel::ShowSelectPage() {
  SetShown(selectPage_, true);
  SetShown(top_, false);
  SetShown(listPage_, false);
  SetShown(growPage_, false);
  expTre_ = CollectExpTre();
  chosen_.clear();
  for (const auto& s : slots_)
    if (s) chosen_.insert(s->eid);
  FlushTotalExp();
  if (host::Node* list = selectList_.get())
    host.scene.StartScrollView(
        *list, selectItem_, [this](host::Node& cell, int index) { SetSelectItem(cell, index); },
        static_cast<int>(expTre_.size()));
}

void TreStorePanel::SetSelectItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= expTre_.size()) return;
  const TreCandidate& c = expTre_[static_cast<std::size_t>(index)];
  SomeAidTools tools{client};
  SetCellSprite(cell, "Frame",
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(c.id).frame));
  SetCellSprite(cell, "Icon", client.Get<Resource>().GetSprite(c.id));
  SetCellText(cell, "Name", tools.PaintItemName(c.id));
  SetCellText(cell, "Level", "等級: 1級");
  SetCellText(cell, "Grade", "精煉: 0級");
  SetCellText(cell, "Exp", "經驗: " + Num(c.exp));
  ShowCellPart(cell, "Tick", chosen_.count(c.eid) > 0);
  if (behaviour_)
    behaviour_->BindTap(cell, [this, index](host::Node&) { OnSelectRow(static_cast<std::size_t>(index)); });
}

void TreStorePanel::OnSelectRow(std::size_t index) {
  if (index >= expTre_.size()) return;
  const int64_t eid = expTre_[index].eid;
  if (chosen_.count(eid)) {
    chosen_.erase(eid);
  } else if (chosen_.size() >= slots_.size()) {
    return Toast("選擇寶物不能超過5個");
  } else {
    chosen_.insert(eid);
  }
  FlushTotalExp();
  if (host::Node* list = selectList_.get()) host.scene.FreshScrollView(*list);
}

void TreStorePanel::FlushTotalExp() {
  const EquipBean* piece = page_.Piece();
  const int64_t need = piece ? GetStrExpByInfo(*piece).value_or(0) : 0;
  SetText(need_, Num(piece && need > 0 ? need - piece->gradeexp : 0));
  int64_t sum = 0;
  for (const TreCandidate& c : expTre_)
    if (chosen_.count(c.eid)) sum += c.exp;
  SetText(chosenExp_, Num(sum));
}

void TreStorePanel::ConfirmSelect() {
  // The chosen set fills the slots in candidate order.
  slots_ = {};
  std::size_t n = 0;
  for (const TreCandidate& c : expTre_)
    if (n < slots_.size() && chosen_.count(c.eid)) slots_[n++] = c;
  HideSelectPage();
  FlushStrongPage();
}

void TreStorePanel::HideSelectPage() {
  SetShown(selectPage_, false);
  SetShown(top_, true);
  SetShown(growPage_, true);
}

void TreStorePanel::RequestTreStrong() {
  if (isTreUp()) return;
  const auto& target = page_.target();
  if (!target || !page_.Piece()) return;
  StrongRun run{*target, {}, {}};
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) continue;
    run.strongs.push_back(slots_[i]->eid > 0 ? slots_[i]->eid : -slots_[i]->id);
    run.filled.push_back(i);
  }
  if (run.strongs.empty()) return Toast("請添加寶物經驗");
  protocol::RequestTreasureStrong request{
      .index = target->index, .equip = target->equip, .strongs = run.strongs};
  strong_.Start({{request}, std::move(run), {}});
}

void TreStorePanel::OnStrong(const protocol::TreasureStrongReply& r, StrongRun& run) {
  GameUser& user = client.Get<GameUser>();
  // The feed leaves as the server took it, one unit a call.
  for (int64_t s : run.strongs) {
    if (s == -kExpLow || s == -kExpHigh)
      user.AddItem(-s, -1);
    else
      user.RemovePackEquip(s);
  }
  host.hub.Broadcast(UpdateDailyTaskProgress{6, 1});
  EquipBean* piece = gear::ResolveForChange(user, run.target);
  std::string fault = r.fault;
  if (fault.empty() && !piece) fault = "the treasure is no longer where it was";
  if (fault.empty() && *r.level < piece->level) fault = "level is below the treasure's";
  bool levelled = false;
  if (!fault.empty()) {
    error(host.log, "the reply RequestTreasureUp: " + fault + "; level and exp not applied");
  } else {
    const int64_t gained = *r.level - piece->level;
    levelled = gained > 0;
    piece->gradeexp = *r.exp;
    if (run.target.isPack)
      user.StrongEquip(run.target.eid, gained);
    else
      user.BattleHeroEquipLevelUp(run.target.index, run.target.equip, gained);
  }
  // The after-effect: the slots' effects and fades, the bar, the showcase; the section again at the end.
  for (std::size_t i : run.filled) {
    Slot& slot = slotNodes_[i];
    PlayFx(slot.fx);
    if (host::Image* image = slot.image.get()) image->node().SetActive(false);
    if (host::Image* icon = slot.icon.get())
      host.tween.FadeTo(icon->node(), 0, kStrongHold,
                        {.onComplete =
                             [ref = slot.image, icon = slot.icon] {
                               if (host::Image* image = ref.get()) image->node().SetActive(true);
                               if (host::Image* i = icon.get()) i->color.a = 255;
                             },
                         .owner = &whileEnabled()});
  }
  if (host::Slider* bar = bar_strong_.get()) {
    const EquipBean* now = gear::Resolve(user, run.target);
    const auto need = now ? GetStrExpByInfo(*now) : std::nullopt;
    if (levelled)
      host.tween.SliderTo(bar->node(), 1, 0.5, {.delay = 1.5, .owner = &whileEnabled()});
    else if (now && need && *need > 0)
      host.tween.SliderTo(bar->node(),
                          std::min(1.0, static_cast<double>(now->gradeexp) / static_cast<double>(*need)), 1.0,
                          {.owner = &whileEnabled()});
  }
  PlayFx(strongFx_);
  guard_.HoldFor(host, kStrongHold, [this, levelled] {
    if (!slotsLive_) return;
    slots_ = {};
    if (IsShown() && curTab() && *curTab() == kStrong) FlushStrongPage(levelled);
  });
}

// ---- Refining ----

std::vector<AttrLine> TreStorePanel::JudgeAttrByGrade(const ConfigRow& row, int64_t grade) const {
  std::vector<AttrLine> out;
  for (const auto& [id, value] : AttrText::Pairs(row.Get("refine")))
    out.push_back(TreGrowth(id, value * static_cast<double>(grade)));
  return out;
}

void TreStorePanel::FlushGradePage() {
  SomeAidTools tools{client};
  const EquipBean* piece = page_.Piece();
  if (!piece) return GreyForNoTarget();
  const Parser& parser = client.Get<Parser>();
  const auto row = parser.Equipment().Find(piece->id);
  if (!row) {
    error(host.log, "not find treasure data by id :" + Num(piece->id));
    return;
  }
  SetShown(skillBtn_, row->Get("bonus").Size() > 0);
  const auto fillLines = [](const std::array<Line, 2>& lines, const std::vector<AttrLine>& attrs) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SetText(lines[i].label, i < attrs.size() ? attrs[i].label : "");
      SetText(lines[i].value, i < attrs.size() ? attrs[i].value : "");
    }
  };
  fillLines(curLines_, JudgeAttrByGrade(*row, piece->grade));
  bool affordable = piece->grade < GameConst::maxTreGrade;
  baseEquips_.reset();
  if (affordable) {
    fillLines(nextLines_, JudgeAttrByGrade(*row, piece->grade + 1));
    const auto cost = parser.GetTrereCost(piece->grade);
    if (!cost) {
      affordable = false;
      SetShown(copies_.node, false);
    } else {
      const GameUser& user = client.Get<GameUser>();
      const int64_t cost1 = cost->Int("cost1").value_or(0), cost2 = cost->Int("cost2").value_or(0);
      const int64_t cost3 = cost->Int("cost3").value_or(0);
      const std::string red(kShort);
      const CostLine gold{.red = red, .form = CostLine::Form::Need, .number = [&tools](int64_t n) {
                            return tools.ConvertNum(static_cast<double>(n));
                          }};
      SetText(goldText_, gold.Text(user.GetGold(), cost2));
      affordable = affordable && CostLine::Affordable(user.GetGold(), cost2);
      const int64_t stones = user.GetItem(kStone);
      const CostLine stoneLine{.red = red, .form = CostLine::Form::HeldOfNeed, .gap = ""};
      SetText(stone_.count, CostLine::Affordable(stones, cost1) ? Num(stones) + " / " + Num(cost1)
                                                                : stoneLine.Text(stones, cost1));
      // A long count keeps to the right of its box, a short one sits in its middle.
      if (host::Text* count = stone_.count.get())
        host.util.SetTextAlignment(count->node(), count->preferredWidth() >= 150 ? 5 : 4);
      affordable = affordable && CostLine::Affordable(stones, cost1);
      SetText(stone_.name, SomeAidTools(client).PaintItemName(kStone));
      SetSprite(stone_.frame,
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(kStone).frame));
      SetSprite(stone_.icon, client.Get<Resource>().GetSprite(kStone));
      if (cost3 <= 0) {
        SetShown(copies_.node, false);
      } else {
        std::vector<int64_t> copies;
        for (const EquipBean* e : user.GetPackEquipsById(piece->id))
          if (e && e->eid && e->eid != piece->eid && e->level == 1 && e->grade == 0 && e->gradeexp == 0)
            copies.push_back(*e->eid);
        const int64_t count = static_cast<int64_t>(copies.size());
        copies.resize(std::min<std::size_t>(copies.size(), static_cast<std::size_t>(cost3)));
        baseEquips_ = copies;
        const CostLine copyLine{.red = red, .form = CostLine::Form::HeldOfNeed, .gap = " "};
        SetText(copies_.count, CostLine::Affordable(count, cost3) ? Num(count) + " / " + Num(cost3)
                                                                  : copyLine.Text(count, cost3));
        affordable = affordable && CostLine::Affordable(count, cost3);
        SetText(copies_.name, row->String("name").value_or(""));
        SetSprite(copies_.frame,
                  host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(piece->id).frame));
        SetSprite(copies_.icon, client.Get<Resource>().GetSprite(piece->id));
        SetShown(copies_.node, true);
      }
    }
    SetShown(nextNode_, true);
    SetShown(goldNode_, true);
    SetShown(stone_.node, true);
    SetShown(tipNode_, false);
  } else {
    for (const auto& n : {nextNode_, goldNode_, stone_.node, copies_.node}) SetShown(n, false);
    SetShown(tipNode_, true);
  }
  tools.GrayAndCancelClick(refineBtn_.get(), !affordable, affordable);
}

void TreStorePanel::RequestTreGrade() {
  if (isTreUp()) return;
  const auto& target = page_.target();
  const EquipBean* piece = page_.Piece();
  if (!target || !piece) return;
  const auto cost = client.Get<Parser>().GetTrereCost(piece->grade);
  if (!cost) return;
  GradeRun run{*target, piece->grade, baseEquips_.value_or(std::vector<int64_t>{})};
  protocol::RequestTreasureGrade request{
      .index = target->index, .equip = target->equip, .strongs = baseEquips_};
  // The price shown leaves once, after the success.
  const Deductions pay{{kStone, cost->Int("cost1").value_or(0)}, {kGold, cost->Int("cost2").value_or(0)}};
  grade_.Start({{request}, std::move(run), pay});
}

void TreStorePanel::OnGraded(GradeRun& run) {
  GameUser& user = client.Get<GameUser>();
  PlayFx(stone_.fx);
  if (!run.copies.empty()) {
    user.RemovePackEquipsByEid(run.copies);
    PlayFx(copies_.fx);
  }
  if (!gear::Resolve(user, run.target)) {
    error(host.log, "the reply RequestTreasureUp: the treasure is no longer where it was; grade not applied");
  } else if (run.target.isPack) {
    user.GradeEquip(run.target.eid);
  } else {
    user.BattleHeroEquipGradeUp(run.target.index, run.target.equip);
  }
  PlayFx(refineFx_);
  std::size_t lines = 0;
  if (const EquipBean* piece = gear::Resolve(user, run.target))
    if (const auto row = client.Get<Parser>().Equipment().Find(piece->id))
      lines = AttrText::Pairs(row->Get("refine")).size();
  for (std::size_t i = 0; i < curLines_.size() && i < lines; ++i) PlayFx(curLines_[i].fx);
  guard_.HoldFor(host, kGradeHold, [this] {
    if (IsShown() && curTab() && *curTab() == kRefine) {
      FlushGradePage();
      page_.ShowCase();
    }
  });
}

void TreStorePanel::ShowGradePop() {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const auto row = client.Get<Parser>().Equipment().Find(piece->id);
  if (!row) return;
  popInfo_.clear();
  const ConfigValue bonus = row->Get("bonus");
  for (std::size_t i = 0; i < bonus.Size(); ++i) {
    const auto entry = bonus.At(i).Ints().value_or(std::vector<int64_t>{});
    if (entry.size() < 3) continue;
    popInfo_.push_back({entry[0], entry[1], entry[2], entry[0] <= piece->grade});
  }
  if (popInfo_.empty()) return;
  SetShown(pop_, true);
  SetText(popGrade_, "當前精煉階數:" + Num(piece->grade) + "階");
  if (host::Node* list = popList_.get())
    host.scene.StartScrollView(
        *list, popItem_, [this](host::Node& cell, int index) { SetPopItem(cell, index); },
        static_cast<int>(popInfo_.size()));
}

void TreStorePanel::HideGradePop() { SetShown(pop_, false); }

std::optional<std::string> TreStorePanel::BonusText(std::size_t n, int64_t grade, int64_t attr, int64_t value,
                                                    bool unlocked) const {
  const auto tenth = [](int64_t v) { return host::FormatNumber(static_cast<double>(v) / 10.0); };
  std::string body;
  switch (attr) {
    case 40:
      body = "生命+" + Num(value);
      break;
    case 41:
      body = "攻擊+" + Num(value);
      break;
    case 55:
      body = "物防+" + Num(value);
      break;
    case 54:
      body = "法防+" + Num(value);
      break;
    case 47:
      body = "初始怒氣+" + Num(value);
      break;
    case 43:
      body = "暴擊+" + tenth(value) + "%";
      break;
    case 44:
      body = "命中+" + tenth(value) + "%";
      break;
    case 45:
      body = "閃避+" + tenth(value) + "%";
      break;
    case 46:
      body = "抗暴+" + tenth(value) + "%";
      break;
    case 48:
      body = "攻擊+" + Num(value) + "%";
      break;
    case 49:
      body = "生命+" + Num(value) + "%";
      break;
    case 58:
      body = "物防+" + Num(value) + "%";
      break;
    case 57:
      body = "法防+" + Num(value) + "%";
      break;
    case 56:
      body = "雙倍傷害機率+" + Num(value) + "% ";
      break;
    case 50:
      body = "防御百分比+" + Num(value) + "% ";
      break;
    case 21:
      body = Num(value / 1000) + "%機率反彈物理百分比傷害+" + Num(value % 1000) + "%";
      break;
    case 22:
      body = Num(value / 1000) + "%機率反彈法術百分比傷害+" + Num(value % 1000) + "%";
      break;
    case 23:
      body = Num(value / 1000) + "%機率生命，攻擊，物防，法防+" + Num(value % 1000) + "%";
      break;
    case 24:
      body = Num(value / 1000) + "%機率被攻擊時生命增加+" + Num(value % 1000) + "%";
      break;
    default:
      error(host.log, "invalid argument , id : " + Num(attr));
      return std::nullopt;
  }
  const std::string text =
      "[技能" + Num(static_cast<int64_t>(n)) + "]\u3000" + body + "(精煉至" + Num(grade) + "開啟)";
  return (unlocked ? "<color=#00FF95FF>" : "<color=#FF945FFF>") + text + "</color>";
}

void TreStorePanel::SetPopItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= popInfo_.size()) return;
  const PopLine& line = popInfo_[static_cast<std::size_t>(index)];
  if (auto text =
          BonusText(static_cast<std::size_t>(index) + 1, line.grade, line.attr, line.value, line.unlocked))
    SetCellText(cell, "Text", *text);
}

}  // namespace client
