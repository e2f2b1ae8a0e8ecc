// What other screens open of the event screens. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace host {
class Text;
struct Vec3;
}  // namespace host

namespace client {

class Client;
struct CurrencyBarActions;  // view/common/CurrencyBar.h

void ArtChargePanelCreate(Client& c);
void CompetitionPanelCreate(Client& c);
void DesposerPanelCreate(Client& c);
void FestivalPanelCreate(Client& c);
void HeroWelfarePanelCreate(Client& c);
void IntruderPanelCreate(Client& c);
void MysteriousTrePanelCreate(Client& c);
void TigerActivityPanelCreate(Client& c);
// The activity screen on a page ("fund", "goldTree", "firstCharge", "carnival" ...); the recharge
// screen on its recharge page, or on another page (2: the membership).
void ActivityPanelCreate(Client& c);
void ActivityPanelCreateExtend(Client& c, std::string_view page);
void ChargeExPanelCreate(Client& c);
void ChargeExPanelCreateExtend(Client& c, int64_t page);
// The gem and gold buttons of a screen's top bar as the screens bind them: gems open the recharge
// screen, gold the gold tree, and a change floats up just right of its figure, or where `at` puts it.
CurrencyBarActions TopBarActions(Client& c);
CurrencyBarActions TopBarActions(Client& c, std::function<host::Vec3(const host::Text&)> at);

}  // namespace client
