// The overlay's entries for other screens.
#include "client/view/aux/Open.h"

#include <utility>

#include "client/Client.h"
#include "client/records/HeroBean.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/heroes/Open.h"

namespace client {

// Lets other screens call the overlay through free functions, without including its class. The
// forwarding entries look the panel up from the client at each call and keep no state of their
// own. Most pass their arguments on as they are; the reveal and promotion entries first build the
// RevealHero values the panel takes. The last two functions bundle calls into structs for shared
// helpers, and their callbacks hold the client by reference.
void AuxExPanelShowFloatNum(Client& c, host::Vec3 position, int64_t change) {
  c.Get<AuxExPanel>().ShowFloatNum(position, change);
}
void AuxExPanelShowBulletin(Client& c, std::string_view text) { c.Get<AuxExPanel>().ShowBulletin(text); }
DialogOpening AuxExPanelOnOpenTip01Panel(Client& c, const OpenTip01Panel& ask) {
  return c.Get<AuxExPanel>().OnOpenTip01Panel(ask);
}
void AuxExPanelShowItemDetails(Client& c, int64_t id) { c.Get<AuxExPanel>().ShowItemDetails(id); }
void AuxExPanelOnOpenFloatAwards(Client& c, const std::vector<std::shared_ptr<View>>& awards) {
  c.Get<AuxExPanel>().OnOpenFloatAwards(awards);
}
void AuxExPanelShowHelpPage(Client& c, std::string_view title, std::optional<std::string_view> rules) {
  c.Get<AuxExPanel>().ShowHelpPage(title, rules);
}
void AuxExPanelHideEquipDetails(Client& c) { c.Get<AuxExPanel>().HideEquipDetails(); }
void AuxExPanelOnOpenHeroInfo(Client& c, int64_t heroId, int64_t tab, std::optional<int64_t> quality) {
  c.Get<AuxExPanel>().OnOpenHeroInfo(heroId, tab, quality);
}
void AuxExPanelOnOpenHeroGet(Client& c, int64_t id) { c.Get<AuxExPanel>().OnOpenHeroGet(id); }
void AuxExPanelShowPromoteHero(Client& c, const HeroBean& hero) {
  // Only the id and the awakening level go on. They are put into a value of their own, so later
  // changes to the bean do not reach it.
  c.Get<AuxExPanel>().ShowPromoteHero(RevealHero{hero.id, hero.gift});
}
void AuxExPanelOnOpenBattleFormation(Client& c) { c.Get<AuxExPanel>().OnOpenBattleFormation(); }
void AuxExPanelShowRoleInfoPage(Client& c, const std::shared_ptr<PlayerView>& player, bool plainEquipNames) {
  // No choice is passed for the hero names, so the panel's default applies; plainEquipNames
  // affects the gear alone.
  c.Get<AuxExPanel>().ShowRoleInfoPage(player, plainEquipNames);
}
void AuxExPanelShowHeroDetails(Client& c, const HeroBean& hero, bool withButtons,
                               std::optional<std::string_view> section) {
  c.Get<AuxExPanel>().ShowHeroDetails(hero, withButtons, section);
}
void AuxExPanelShowEquipDetails(Client& c, const EquipBean& piece, bool withButtons) {
  c.Get<AuxExPanel>().ShowEquipDetails(piece, withButtons);
}
void AuxExPanelShowEquipDetails(Client& c, const EquipBean& piece, bool withButtons, int64_t position,
                                int64_t slot) {
  c.Get<AuxExPanel>().ShowEquipDetails(piece, withButtons, position, slot);
}
void AuxExPanelShowPropPage(Client& c, const host::Json& awards, std::optional<std::string> title,
                            std::optional<std::string> text1, std::optional<std::string> text2) {
  // The texts are this function's own copies, so moving them avoids copying again. An absent text
  // stays absent and is not turned into an empty one, which matters because absent means keeping
  // the last opening's text.
  c.Get<AuxExPanel>().ShowPropPage(awards, std::move(title), std::move(text1), std::move(text2));
}
void AuxExPanelShowPropPage(Client& c, const std::vector<std::shared_ptr<View>>& awards,
                            std::optional<std::string> title, std::optional<std::string> text1,
                            std::optional<std::string> text2) {
  c.Get<AuxExPanel>().ShowPropPage(awards, std::move(title), std::move(text1), std::move(text2));
}
DialogOpening AuxExPanelOnOpenBuyPropPanel(Client& c, const OpenBuyPropPanel& ask) {
  return c.Get<AuxExPanel>().OnOpenBuyPropPanel(ask);
}
void AuxExPanelShowExtensionPage(Client& c, std::string_view text) {
  c.Get<AuxExPanel>().ShowExtensionPage(text);
}
void AuxExPanelShowSellPage(Client& c, std::string_view tag, const std::vector<SellInfo>& rows) {
  // A vector given here counts as a present list even when it is empty, so it is not taken for the
  // absent list that the sell page refuses.
  c.Get<AuxExPanel>().ShowSellPage(tag, rows);
}
void AuxExPanelShowGetNewHero(Client& c, const std::vector<int64_t>& heroIds) {
  std::vector<RevealHero> heroes;
  // Bare ids carry no awakening level, so it is left absent rather than set to 0. Order and
  // repeats are kept: ids 5, 9, 5 give three entries.
  for (int64_t id : heroIds) heroes.push_back(RevealHero{id, std::nullopt});
  c.Get<AuxExPanel>().ShowGetNewHero(heroes);
}
void AuxExPanelOnOpenFloatAwards(Client& c, const host::Json& awards) {
  c.Get<AuxExPanel>().OnOpenFloatAwards(awards);
}
// Builds the heroes as the shorter overload does, but also passes on the summon kind and price
// flag. An absent kind stays absent, which means no offer to summon again.
void AuxExPanelShowGetNewHero(Client& c, const std::vector<int64_t>& heroIds, std::optional<int64_t> kind,
                              int64_t priceFlag) {
  std::vector<RevealHero> heroes;
  for (int64_t id : heroIds) heroes.push_back({id, std::nullopt});
  c.Get<AuxExPanel>().ShowGetNewHero(heroes, kind, priceFlag);
}
DialogOpening AuxExPanelShowSelectPage(Client& c, const host::Json& awards) {
  return c.Get<AuxExPanel>().ShowSelectPage(awards);
}
DialogOpening AuxExPanelOnOpenBatchUsePanel(Client& c, int64_t itemId) {
  return c.Get<AuxExPanel>().OnOpenBatchUsePanel(itemId);
}
DialogOpening AuxExPanelShowSelectPage(Client& c, const host::Json& awards, int64_t countItemId) {
  return c.Get<AuxExPanel>().ShowSelectPage(awards, countItemId);
}
void AuxExPanelOnOpenEquipFragInfo(Client& c, int64_t id, int64_t tab) {
  c.Get<AuxExPanel>().OnOpenEquipFragInfo(id, tab);
}
void AuxExPanelOnOpenTreasureFragInfo(Client& c, int64_t id, int64_t tab) {
  c.Get<AuxExPanel>().OnOpenTreasureFragInfo(id, tab);
}

// The callbacks run later and hold the client by reference, so the client has to outlive the
// returned struct. The row lookup goes to the item shop's entry, while the two dialogs go through
// the overlay entries above. The dialog callbacks return the opening, so the caller can match the
// answer to its number.
EnergyTopUpCalls EnergyTopUpOpeners(Client& c) {
  return {.getPropById = [&c](int64_t id) { return LottoPanelGetPropById(c, id); },
          .openBuy = [&c](const OpenBuyPropPanel& ask) { return AuxExPanelOnOpenBuyPropPanel(c, ask); },
          .openBatchUse = [&c](int64_t id) { return AuxExPanelOnOpenBatchUsePanel(c, id); }};
}

// The same lifetime rule holds here: the callback refers to the client and finds the panel only
// when a picture is tapped.
RewardSlotsCalls RewardSlotsOpeners(Client& c) {
  return {.showDetails = [&c](int64_t id) { AuxExPanelShowItemDetails(c, id); }};
}

}  // namespace client
