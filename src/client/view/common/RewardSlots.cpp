/*
 * Turns a raw award list into checked awards and draws them into slot nodes with their taps and
 * pooled glows. Fill goes over the slots twice: first it builds the views and returns unwanted
 * glows to the pool, then it draws and takes the glows still lacking. Both passes ask GlowOf,
 * which depends on the view and the policy alone, so the glow Release keeps is the one Take finds.
 * The bound callbacks hold this object by plain pointer, so it must outlive them.
 */
#include "client/view/common/RewardSlots.h"

#include <cmath>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

namespace {

// A whole number (a float only when it is whole) within the range of counts.
std::optional<int64_t> Whole(const host::Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto u = value->get<uint64_t>();
    // A figure above INT64_MAX would turn negative in the cast below, so it is refused here.
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    // The bound lies just under 2^53, up to which a double holds whole numbers exactly, so the
    // cast neither rounds nor overflows: 5.0 gives 5, while 5.5, NaN and 1e16 give nothing.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// A glow as EffectPool names it (its quality); deep in a cell only an effect asset counts, so a list's
// cell named by its place is never taken for one.
bool IsGlow(const host::Node& n) {
  const auto q = host::ParseNumber(n.name);
  return q && *q >= 3 && *q <= 6;
}
bool IsGlowEffect(const host::Node& n) {
  const auto* source = n.Get<host::AssetSource>();
  return IsGlow(n) && source && source->kind == host::AssetSource::Kind::Effect;
}

}  // namespace

std::vector<Reward> ReadRewards(host::LogSink& log, const host::Json* list, std::string_view what) {
  std::vector<Reward> rewards;
  if (!list || list->is_null()) return rewards;
  if (!list->is_array()) {
    error(log, std::string(what) + ": the awards are no list");
    return rewards;
  }
  // The first entry settles the form of the whole list. A later entry of the other form is refused
  // in the loop and ends the reading.
  const bool objects = !list->empty() && list->front().is_object();
  const std::size_t step = objects ? 1 : 2;
  for (std::size_t i = 0; i < list->size(); i += step) {
    std::optional<int64_t> id, count = 1, hid;
    bool sound = true;
    if (objects) {
      const host::Json& entry = (*list)[i];
      if (!entry.is_object()) {
        sound = false;
      } else {
        id = Whole(host::Field(entry, "id"));
        const host::Json* c = host::Field(entry, "count");
        if (c && !c->is_null()) count = Whole(c);
        const host::Json* h = host::Field(entry, "hid");
        if (h && !h->is_null()) {
          hid = Whole(h);
          // An empty `hid` alone would look the same as an absent one, so a `hid` that is present
          // but not whole is marked here and ends the list.
          sound = hid.has_value();
        }
      }
    } else if (i + 1 >= list->size()) {
      // The last id of an odd flat list has no count: [11, 5, 10] gives the award of 5 of item 11
      // and stops at entry 2.
      sound = false;
    } else {
      id = Whole(&(*list)[i]);
      count = Whole(&(*list)[i + 1]);
    }
    if (!sound || !id || *id <= 0 || !count || *count < 0) {
      // The place is an index into the raw list, so the second award of a flat list is reported as
      // entry 2, that of an object list as entry 1.
      error(log, std::string(what) + ": the awards end at entry " + std::to_string(i) +
                     ", which is no award (" + host::LogJson(*list) + ")");
      break;
    }
    rewards.push_back({*id, *count, hid});
  }
  return rewards;
}

RewardSlots::RewardSlots(Client& c, EffectPool& glows, RewardSlotsCalls calls, RewardSlotsPolicy policy)
    : client_(c), glows_(glows), calls_(std::move(calls)), policy_(std::move(policy)) {}

std::size_t RewardSlots::Fill(host::PanelBehaviour& behaviour, const std::vector<host::Node*>& slots,
                              const std::vector<Reward>& rewards, Tap tap) {
  // Every glow no longer wanted goes back first, so a slot that wants one takes a parked glow before a
  // new one is made.
  std::vector<ViewPtr> views(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // A null slot still uses up its award: with three awards and a null second slot, the first and
    // third are drawn and the answer is 2.
    if (!slots[i]) continue;
    if (i < rewards.size())
      views[i] = AwardView::Factor(client_, rewards[i].id, rewards[i].count, rewards[i].hid);
    // A slot without a view, whether past the awards or because Factor gave none, keeps no glow
    // and is hidden in the second pass.
    Release(*slots[i], views[i] ? GlowOf(*views[i]) : std::nullopt);
  }
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    host::Node* slot = slots[i];
    if (!slot) continue;
    slot->SetActive(views[i] != nullptr);
    if (!views[i]) continue;
    Show(behaviour, *slot, i, rewards[i], *views[i], tap);
    ++drawn;
  }
  return drawn;
}

std::size_t RewardSlots::Fill(host::PanelBehaviour& behaviour, host::Node& container,
                              const std::vector<Reward>& rewards, Tap tap) {
  std::vector<host::Node*> slots;
  for (const auto& child : container.children()) slots.push_back(child.get());
  return Fill(behaviour, slots, rewards, std::move(tap));
}

std::optional<int64_t> RewardSlots::GlowOf(const View& view) const {
  if (policy_.noGlow.count(view.id)) return std::nullopt;
  // A view without its table row counts as quality 0, which is outside the glowing range.
  const int64_t quality = view.info ? view.info->Int("quality").value_or(0) : 0;
  if (quality >= 3 && quality <= 6) {
    // With `glowFrom` 5, quality 4 gets no glow and quality 5 gets glow 5. `lowQualityGlows` does
    // not reach this branch, so it never lifts a 4 to a glow.
    if (quality >= policy_.glowFrom) return quality;
    return std::nullopt;
  }
  if (policy_.lowQualityGlows) return 3;
  return std::nullopt;
}

void RewardSlots::Show(host::PanelBehaviour& behaviour, host::Node& slot, std::size_t index,
                       const Reward& reward, View& view, const Tap& tap) {
  ShowCellPart(slot, "Mask", view.IsChip());
  SetCellSprite(slot, "Icon", view.GetPic());
  SetCellSprite(slot, "Frame", view.GetFrame());
  SetCellText(slot, "Count", policy_.countOfOneEmpty && view.count == 1 ? std::string() : view.GetCount());
  if (policy_.showName) SetCellText(slot, "Name", view.GetName());
  // Take adds a glow but removes none, so the slot must have been through Release first, as Fill
  // does.
  Take(slot, GlowOf(view));
  if (host::Node* icon = slot.FindChild("Icon"))
    behaviour.BindTap(*icon, [this, index, reward, tap](host::Node&) {
      if (tap)
        tap(index, reward);
      else if (calls_.showDetails)
        calls_.showDetails(reward.id);
    });
}

host::Node* RewardSlots::Holder(host::Node& slot) const {
  return policy_.glowAt.empty() ? &slot : slot.Find(policy_.glowAt);
}

void RewardSlots::Release(host::Node& slot, std::optional<int64_t> keep) {
  host::Node* holder = Holder(slot);
  if (!holder) return;
  const std::string name = keep ? std::to_string(*keep) : std::string();
  bool kept = false;
  // Going backward keeps the remaining indices right even when HideParticle takes the child out of
  // the holder.
  for (std::size_t i = holder->childCount(); i-- > 0;) {
    host::Node* child = holder->GetChild(i);
    if (!IsGlow(*child)) continue;
    // One active glow of the wanted quality stays; a duplicate or an inactive one goes back. Take
    // likewise counts only an active one.
    if (keep && !kept && child->name == name && child->activeSelf()) {
      kept = true;
      continue;
    }
    glows_.HideParticle(*child);
  }
}

void RewardSlots::Take(host::Node& slot, std::optional<int64_t> quality) {
  host::Node* holder = Holder(slot);
  if (!holder || !quality) return;
  const std::string name = std::to_string(*quality);
  for (const auto& child : holder->children())
    if (child->name == name && child->activeSelf()) return;
  glows_.GetParticle(*quality, *holder);
}

void RewardSlots::Park(host::Node& cell) {
  std::vector<host::Node*> glows;
  std::vector<host::Node*> walk{&cell};
  while (!walk.empty()) {
    host::Node* n = walk.back();
    walk.pop_back();
    for (const auto& child : n->children()) {
      if (IsGlowEffect(*child))
        glows.push_back(child.get());
      else
        walk.push_back(child.get());
    }
  }
  // The glows are gathered first and hidden after the walk, since hiding one may change the child
  // list being iterated.
  for (host::Node* glow : glows) glows_.HideParticle(*glow);
}

void RewardSlots::ParkOnReuse(host::PanelBehaviour& behaviour, host::Node& list) {
  behaviour.BindCellChanged(list, [this](host::Node& cell) { Park(cell); });
}

}  // namespace client
