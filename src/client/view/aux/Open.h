// What other screens ask of the overlay beyond the core's port (client.overlay(): the toast, the blocking
// mask, the exit dialog and the bottom bar). Each entry is the overlay's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "host/core/JsonFwd.h"

namespace host {
struct Vec3;
}

namespace client {

class Client;
class View;
class PlayerView;
struct HeroBean;
struct EquipBean;
struct SellInfo;

// A figure's change floating up from where the figure is.
void AuxExPanelShowFloatNum(Client& c, host::Vec3 position, int64_t change);
void AuxExPanelShowBulletin(Client& c, std::string_view text);
// The confirm box; its number tells its answer ("Close_Tip01_Panel"), 0 when the opening was refused.
DialogOpening AuxExPanelOnOpenTip01Panel(Client& c, const OpenTip01Panel& ask);
void AuxExPanelShowItemDetails(Client& c, int64_t id);
// Claimed awards floating up over the screen.
void AuxExPanelOnOpenFloatAwards(Client& c, const std::vector<std::shared_ptr<View>>& awards);
void AuxExPanelShowHelpPage(Client& c, std::string_view title, std::optional<std::string_view> rules);
void AuxExPanelHideEquipDetails(Client& c);
// The hero information popup on a tab, shown at a quality when one is given.
void AuxExPanelOnOpenHeroInfo(Client& c, int64_t heroId, int64_t tab,
                              std::optional<int64_t> quality = std::nullopt);
// The where-to-get popup of an item.
void AuxExPanelOnOpenHeroGet(Client& c, int64_t id);
// The promotion show of a line-up hero: its old look, then its current one.
void AuxExPanelShowPromoteHero(Client& c, const HeroBean& hero);
// The quick line-up popup over the current screen.
void AuxExPanelOnOpenBattleFormation(Client& c);
// The hero details page, with its unload and change buttons when asked, scrolled to a section.
void AuxExPanelShowHeroDetails(Client& c, const HeroBean& hero, bool withButtons = false,
                               std::optional<std::string_view> section = std::nullopt);
// The equipment details page of a piece.
void AuxExPanelShowEquipDetails(Client& c, const EquipBean& piece, bool withButtons = false);
// The same for a piece a battle hero wears, at its line-up position and gear slot (its unload button
// takes it off there).
void AuxExPanelShowEquipDetails(Client& c, const EquipBean& piece, bool withButtons, int64_t position,
                                int64_t slot);
// The show-awards page, from a raw award list or from views; a text not given keeps the last opening's.
void AuxExPanelShowPropPage(Client& c, const host::Json& awards,
                            std::optional<std::string> title = std::nullopt,
                            std::optional<std::string> text1 = std::nullopt,
                            std::optional<std::string> text2 = std::nullopt);
void AuxExPanelShowPropPage(Client& c, const std::vector<std::shared_ptr<View>>& awards,
                            std::optional<std::string> title = std::nullopt,
                            std::optional<std::string> text1 = std::nullopt,
                            std::optional<std::string> text2 = std::nullopt);
// The new-hero reveal of drawn heroes; `kind` 1 primary or 2 middle summon (with its summon-again
// button), none for no second draw; `priceFlag` as the middle summon's again price.
void AuxExPanelShowGetNewHero(Client& c, const std::vector<int64_t>& heroIds, std::optional<int64_t> kind,
                              int64_t priceFlag);
// The pick-one page over a raw award list; its answer ("Select_Click") carries the number given back.
DialogOpening AuxExPanelShowSelectPage(Client& c, const host::Json& awards);

// The buy-count dialog; its number tells its answer ("BuyProp_Click"), 0 when the opening was refused.
DialogOpening AuxExPanelOnOpenBuyPropPanel(Client& c, const OpenBuyPropPanel& ask);
// The extension box, whose button leads to recharge.
void AuxExPanelShowExtensionPage(Client& c, std::string_view text);
void AuxExPanelShowSellPage(Client& c, std::string_view tag, const std::vector<SellInfo>& rows);
// The new-hero reveal of one hero or ten, without a summon-again offer.
void AuxExPanelShowGetNewHero(Client& c, const std::vector<int64_t>& heroIds);
void AuxExPanelOnOpenFloatAwards(Client& c, const host::Json& awards);
// The use-count dialog of an item; its number tells its answer ("BatchUseBtnClick"), 0 when refused.
DialogOpening AuxExPanelOnOpenBatchUsePanel(Client& c, int64_t itemId);
// The pick-one page with a count of up to the owned `countItemId`; answered by "Select_Click".
DialogOpening AuxExPanelShowSelectPage(Client& c, const host::Json& awards, int64_t countItemId);
// The role page of another player: its lord and heroes with their gear (`plainEquipNames`: the gear
// without its grade suffix); a player without heroes or without a lord opens nothing (an error line).
void AuxExPanelShowRoleInfoPage(Client& c, const std::shared_ptr<PlayerView>& player, bool plainEquipNames);
// The equipment and treasure popups of a piece on a tab (1: the whole piece).
void AuxExPanelOnOpenEquipFragInfo(Client& c, int64_t id, int64_t tab);
void AuxExPanelOnOpenTreasureFragInfo(Client& c, int64_t id, int64_t tab);

// The calls a mode's energy top-up is handed (EnergyTopUp.h): the item shop's row of a drug, the buy
// dialog and the batch-use dialog.
struct EnergyTopUpCalls;
EnergyTopUpCalls EnergyTopUpOpeners(Client& c);
// The calls award slots are handed (RewardSlots.h): a tap on an award's picture opens its details.
struct RewardSlotsCalls;
RewardSlotsCalls RewardSlotsOpeners(Client& c);

}  // namespace client
