// The outfit screen's strengthen and recast pages, the details popup, and the outfit dot's rule.
#include <array>
#include <string>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/wings/FashionPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Fills the strengthen and recast pages and the details popup for the selected outfit, and decides
// the outfit dot for the worn one. Prices come from the cost row of the current level, in the
// columns that ColumnOf picks by quality. Each page first resets its offer to -1 and records the
// outfit's key only when the action is possible, so an early return leaves nothing on offer.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// One quality's price: the item that pays, and the names of the gold and count columns in a cost
// row.
struct Column {
  int64_t item;
  const char* gold;
  const char* count;
};
// The strengthening price columns of qualities 3 to 6.
constexpr std::array<Column, 4> kColumns{{
    {GameConst::n_fashionElite, "gold1", "cost1"},
    {GameConst::n_fashionElite, "gold2", "cost2"},
    {GameConst::n_advFashionElite, "gold3", "cost3"},
    {GameConst::n_nuuElite, "gold4", "cost4"},
}};
const Column* ColumnOf(int64_t quality) {
  // Quality 3 is entry 0 and quality 6 entry 3. Anything else gives null, which callers must test.
  return quality >= 3 && quality <= 6 ? &kColumns[static_cast<std::size_t>(quality - 3)] : nullptr;
}
constexpr const char* kRed = "#FF0000FF";
}  // namespace

std::optional<FashionPanel::Price> FashionPanel::PriceOf(int64_t quality, const ConfigRow& cost) const {
  const Column* column = ColumnOf(quality);
  if (!column) return std::nullopt;
  // Quality 5 reads gold3 and cost3 and pays with n_advFashionElite. A column absent from the row
  // counts as a price of 0, so an empty result means a bad quality and not a missing number.
  return Price{cost.Int(column->gold).value_or(0), column->item, cost.Int(column->count).value_or(0)};
}

bool FashionPanel::JudgeFahsionRedPoint() const {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Fashion) return false;
  const int64_t skin = user.GetCurSkinId();
  if (skin == 0) return false;
  const SkinEntry* worn = user.GetSkin(skin);
  // A worn outfit without an entry of its own is judged as level 1.
  const int64_t level = worn ? worn->level : 1;
  // At the cap there is no next price to look up.
  if (level >= GameConst::maxFashionStrong) return false;
  const Parser& parser = client.Get<Parser>();
  const auto mask = parser.GetMask(skin);
  if (!mask) return false;
  const int64_t quality = mask->Int("quality").value_or(0);
  const Column* column = ColumnOf(quality);
  if (!column) {
    error(host.log, "Judge Fashion RedPoint error , quality is invalid:" + Num(quality));
    return false;
  }
  const auto cost = parser.GetMaskCost(level);
  if (!cost) return false;
  // The two tests differ at the exact price: holding just enough of the item passes, while the
  // gold must exceed its price. With a price of 1000, a player with 1000 gold sees no dot.
  return user.GetItem(column->item) >= cost->Int(column->count).value_or(0) &&
         user.GetGold() > cost->Int(column->gold).value_or(0);
}

void FashionPanel::FlushStrongPage() {
  // Withdrawn before anything can return, so an offer made for the outfit shown earlier cannot
  // survive a failed redraw.
  offeredFor_ = -1;
  const Cloth* c = Selected();
  if (!c || c->isDefault) return;
  SetShown(n_.details, false);
  const std::optional<int64_t> level = OwnedLevel(c->key);
  const Parser& parser = client.Get<Parser>();
  const auto mask = parser.GetMask(c->key);
  if (!level || !mask) return;
  const int64_t L = *level;
  const ConfigValue stratt = mask->Array("stratt");
  SetText(n_.now[0], Num(L) + "級");
  SetText(n_.next[0], Num(L + 1) + "級");
  for (std::size_t k = 0; k < 4; ++k) {
    // The bonus grows by one step a level and is 0 at level 1. With a step of 20, level 5 shows 4
    // * 20 = 80 now and 5 * 20 = 100 next. Slot 0 holds the level, so the four attributes begin at
    // slot 1.
    const double step = stratt.At(k).Number().value_or(0);
    SetText(n_.now[k + 1], host::FormatNumber(step * static_cast<double>(L - 1)));
    SetText(n_.next[k + 1], host::FormatNumber(step * static_cast<double>(L)));
  }
  SomeAidTools tools{client};
  bool offered = false;
  // Emptied first because the cap, a missing cost row and a bad quality all skip the price below;
  // the previous outfit's numbers would otherwise remain.
  SetText(n_.gold, "");
  SetText(n_.essenceCount, "");
  SetText(n_.essenceName, "");
  if (L >= GameConst::maxFashionStrong) {
    SetText(n_.des, "時裝強化已達最大等級");
  } else {
    // The first bonus not reached yet; with every one reached, the last of them.
    const ConfigValue bonus = mask->Array("bonus");
    std::optional<std::size_t> shown;
    for (std::size_t i = 0; i < bonus.Size(); ++i)
      if (bonus.At(i).At(0).Int().value_or(0) > L) {
        shown = i;
        break;
      }
    if (!shown && bonus.Size() > 0) shown = bonus.Size() - 1;
    if (shown) {
      const ConfigValue row = bonus.At(*shown);
      SetText(n_.des, GetAttrDes(row.At(0).Int().value_or(0), row.At(1).Int().value_or(0),
                                 row.At(2).Number().value_or(0)));
    } else {
      SetText(n_.des, "");
    }
    // The row of level L prices the step from L to L + 1.
    const auto cost = parser.GetMaskCost(L);
    std::optional<Price> price;
    if (cost) {
      price = PriceOf(c->quality, *cost);
      if (!price) error(host.log, "時裝錯誤的品質:" + Num(c->quality));
    }
    if (price) {
      const GameUser& user = client.Get<GameUser>();
      const int64_t gold = user.GetGold(), held = user.GetItem(price->item);
      SetText(n_.gold, CostLine{.red = kRed, .form = CostLine::Form::Need}.Text(gold, price->gold));
      SetText(n_.essenceCount,
              CostLine{.red = kRed, .form = CostLine::Form::WholeShort}.Text(held, price->count));
      if (auto item = parser.GetItem(price->item)) {
        SetText(n_.essenceName, item->String("good").value_or(""));
        SetSprite(n_.essenceFrame, GetFrameByQuality(item->Int("quality").value_or(0)));
      }
      SetSprite(n_.essencePic, client.Get<Resource>().GetSprite(price->item));
      offered = CostLine::Affordable(gold, price->gold) && CostLine::Affordable(held, price->count);
      // Keeps the prices as shown, together with the item. They are not cleared when nothing is
      // offered, so offeredFor_ has to be checked before they are used.
      if (offered) offered_ = Offered{price->gold, price->item, price->count};
    }
  }
  offeredFor_ = offered ? c->key : -1;
  tools.GrayAndCancelClick(n_.strongBtn.get(), !offered, offered);
}

void FashionPanel::ShowStrDetails() {
  const Cloth* c = Selected();
  if (!c || c->isDefault) return;
  const std::optional<int64_t> level = OwnedLevel(c->key);
  const auto mask = client.Get<Parser>().GetMask(c->key);
  if (!level || !mask) return;
  const ConfigValue bonus = mask->Array("bonus");
  // The popup has a fixed set of lines; those beyond the outfit's bonuses are written empty, which
  // removes text left by another outfit.
  for (std::size_t i = 0; i < n_.detailLines.size(); ++i) {
    const ConfigValue row = bonus.At(i);
    const int64_t at = row.At(0).Int().value_or(0);
    const std::string text =
        row.Exists() ? GetAttrDes(at, row.At(1).Int().value_or(0), row.At(2).Number().value_or(0)) : "";
    // A bonus is drawn as reached from its own level on: at level 10 the bonus of level 10 already
    // has the reached colour.
    SetText(n_.detailLines[i],
            "<color=" + std::string(*level >= at ? "#18CC72FF" : "#683319FF") + ">" + text + "</color>");
  }
  SetText(n_.detailLevel, "當前強化等級 " + Num(*level) + "級");
  SetShown(n_.details, true);
}

void FashionPanel::HideStrDetails() { SetShown(n_.details, false); }

void FashionPanel::FlushRecastPage() {
  recastFor_ = -1;
  const Cloth* c = Selected();
  if (!c || c->isDefault) return;
  const std::optional<int64_t> level = OwnedLevel(c->key);
  if (!level) return;
  // Recasting is offered for an owned outfit that is not being worn and has been raised above its
  // starting level of 1. The two hints are opposites, so exactly one is shown.
  const bool offered = !c->wear && *level != 1;
  recastFor_ = offered ? c->key : -1;
  SetShown(n_.hint1, !offered);
  SetShown(n_.hint2, offered);
  if (offered) SetText(n_.hint2Level, Num(*level));
  SomeAidTools{client}.GrayAndCancelClick(n_.recastBtn.get(), !offered, offered);
}

}  // namespace client
