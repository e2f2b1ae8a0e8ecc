// The growth page of a gear bag.
#include "client/view/gear/GrowthPage.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/RecordKeys.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/Host.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"

namespace client::gear {

namespace {
// Holds the address of the piece being grown and resolves it to a record in the player state at
// each use. An opener's request waits in pending_ from CreateExtend until the screen is enabled,
// and OnEnable hands it over for ShowGrow. GetRequestArg turns the asked address into target_,
// which Piece and ShowCase then read. Bind must come before the page is shown, and OnDisable
// clears the request and the target together.
std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

const EquipBean* Resolve(const GameUser& user, const PieceAddress& target) {
  if (target.isPack) {
    // A bag address must have exactly the form InBag builds: index 0 and the instance id in both
    // equip and eid.
    if (target.index != 0 || target.equip != target.eid || !user.GetPackEquips()) return nullptr;
    const auto& bag = *user.GetPackEquips();
    const auto it = bag.find(IdKey(target.eid));
    return it == bag.end() ? nullptr : &it->second;
  }
  if (target.index < 1 || target.index > 6 || target.equip < 1 || target.equip > 6) return nullptr;
  const HeroBean* hero = user.GetBattleHeroByPos(target.index);
  if (!hero || !hero->hid) return nullptr;
  const EquipBean& piece = hero->equips[static_cast<std::size_t>(target.equip - 1)];
  return piece.eid == target.eid ? &piece : nullptr;
}

EquipBean* ResolveForChange(GameUser& user, const PieceAddress& target) {
  // The records live in the player state's own (non-const) storage; the getters only hand them out
  // read-only.
  return const_cast<EquipBean*>(Resolve(user, target));
}

GrowthPage::GrowthPage(Client& c, SlotFilter slots, Hooks hooks)
    : client_(c), slots_(slots), hooks_(std::move(hooks)) {}
GrowthPage::GrowthPage(Client& c, SlotFilter slots, Hooks hooks, Lines lines)
    : client_(c), slots_(slots), hooks_(std::move(hooks)), lines_(std::move(lines)) {}

void GrowthPage::Bind(host::Binder& page, EffectPool& effects) {
  effects_ = &effects;
  page_ = page.Self();
  icon_ = page.Require<host::Image>("Showcase/Icon");
  name_ = page.Require<host::Text>("Showcase/Name");
  effectHolder_ = page.Require("Showcase/Effect");
  SetShown(page_, false);
}

void GrowthPage::CreateExtend(std::optional<PieceAddress> target, std::optional<std::string> tab) {
  // A call lacking either value leaves an earlier request in place and still opens the panel.
  if (target && tab) pending_.emplace(*target, std::move(*tab));
  if (hooks_.openPanel) hooks_.openPanel();
}

std::optional<std::pair<PieceAddress, std::string>> GrowthPage::OnEnable() {
  open_ = true;
  // The request is copied out and not cleared, because Back tests pending_ to choose between
  // closing and returning to the list.
  return pending_;
}

void GrowthPage::OnDisable() {
  open_ = false;
  pending_.reset();
  target_.reset();
  SetShown(page_, false);
  if (effects_) effects_->Park({effectHolder_});
}

std::optional<bool> GrowthPage::ShowGrow(const PieceAddress& asked) {
  if (hooks_.showList) hooks_.showList(false);
  SetShown(page_, true);
  return GetRequestArg(asked);
}

std::optional<bool> GrowthPage::GetRequestArg(const PieceAddress& asked) {
  host::LogSink& log = client_.host.log;
  // Dropped before any check, so that each failing return below leaves no piece held.
  target_.reset();
  if (asked.eid == 0) {
    log.LogError(lines_.noInfo);
    return std::nullopt;
  }
  GameUser& user = client_.Get<GameUser>();
  // The address given is taken when it still holds the piece; else the piece is looked for.
  std::optional<PieceAddress> found;
  // An address made by Of has index 0 and isPack false, so Resolve rejects it and the bag and then
  // the heroes are searched by eid.
  if (Resolve(user, asked) && (asked.isPack || asked.equip != 0)) found = asked;
  if (!found && user.GetPackEquips() && user.GetPackEquips()->count(IdKey(asked.eid)))
    found = PieceAddress::InBag(asked.eid);
  // The break below leaves only the slot loop; the !found condition here ends the walk over the
  // heroes.
  for (int64_t pos = 1; !found && pos <= 6; ++pos) {
    const HeroBean* hero = user.GetBattleHeroByPos(pos);
    if (!hero || !hero->hid) continue;
    for (int64_t slot = 1; slot <= 6; ++slot)
      if (hero->equips[static_cast<std::size_t>(slot - 1)].eid == asked.eid) {
        found = PieceAddress::Worn(pos, slot, asked.eid);
        break;
      }
  }
  if (!found) {
    log.LogError(lines_.notFound + (lines_.notFoundNamesEid ? Num(asked.eid) : ""));
    return std::nullopt;
  }
  const EquipBean* piece = Resolve(user, *found);
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  const int64_t position = row ? row->Int("position").value_or(0) : 0;
  // A kind without an Equipment row counts as position 0, which the default range 1 to 4 refuses,
  // as it does a treasure at position 5. The line written names the kind's id, not the instance.
  if (!slots_.Holds(position)) {
    log.LogError(lines_.wrongPosition + Num(piece->id));
    return std::nullopt;
  }
  target_ = found;
  return !found->isPack;
}

const EquipBean* GrowthPage::Piece() const {
  // Null also when target_ is set but its piece has since moved or gone, so callers test the
  // result and not the target.
  return target_ ? Resolve(client_.Get<GameUser>(), *target_) : nullptr;
}

void GrowthPage::Back() {
  // pending_ lasts until OnDisable, so within one showing the button keeps closing the screen,
  // even after Retarget.
  if (pending_) {
    if (hooks_.close) hooks_.close();
    return;
  }
  HidePage();
  if (hooks_.showList) hooks_.showList(true);
}

void GrowthPage::HidePage() {
  SetShown(page_, false);
  target_.reset();
}

void GrowthPage::ShowCase() {
  const EquipBean* piece = Piece();
  // Parked before the null test, so that an earlier piece's effect goes away even when there is no
  // piece to show now.
  if (effects_) effects_->Park({effectHolder_});
  if (!piece) {
    SetText(name_, "");
    SetSprite(icon_, {});
    return;
  }
  const auto item = client_.Get<Parser>().GetItem(piece->id);
  const int64_t quality = item ? item->Int("quality").value_or(0) : 0;
  if (effects_ && quality >= 3 && quality <= 5)
    if (host::Node* holder = effectHolder_.get()) effects_->GetParticle(quality, *holder);
  SetText(name_, SomeAidTools(client_).PaintItemName(piece->id, piece->grade));
  SetSprite(icon_, client_.Get<Resource>().GetSprite(piece->id, true));
}

}  // namespace client::gear
