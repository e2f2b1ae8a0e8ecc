// What other screens open and ask of the gear screens: the equipment, treasure, item and rune bags, the
// altar and the hero shop. Each entry is the screen's own operation, named `<Screen><Operation>`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/gear/PieceAddress.h"

namespace client {

class Client;
class SellBag;

void EquipStorePanelCreate(Client& c);
// The growth page of a piece, by its address, on a tab ("強化", "精煉", "覺醒"): shown in the open bag, or
// opening it (its back button then closes the bag).
bool EquipStorePanelIsOpen(Client& c);
void EquipStorePanelShowGrow(Client& c, const gear::PieceAddress& target, std::string_view tab);
void EquipStorePanelCreateExtend(Client& c, const gear::PieceAddress& target, std::string_view tab);
// The strengthening chain on the piece the growth page shows: attempt `attempt` of `total`.
void EquipStorePanelRequestEquipLevelUp(Client& c, int64_t attempt, int64_t total);
// The equipment bag as the overlay's sell page sells from it.
SellBag& EquipStorePanelSellBag(Client& c);

void TreStorePanelCreate(Client& c);
bool TreStorePanelIsOpen(Client& c);
void TreStorePanelShowGrow(Client& c, const gear::PieceAddress& target, std::string_view tab);
void TreStorePanelCreateExtend(Client& c, const gear::PieceAddress& target, std::string_view tab);

void PropStorePanelCreate(Client& c);
void RuneStorePanelCreate(Client& c);
SellBag& RuneStorePanelSellBag(Client& c);
// The altar, on a tab named as its tab row names it ("英雄轉換"); none: its default tab.
void RecyclePanelCreate(Client& c, std::optional<std::string> tab = std::nullopt);
void SoulStoreExPanelCreate(Client& c);

}  // namespace client
