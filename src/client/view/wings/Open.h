// What other screens open of the wing screens: the war-god statue, the outfits and the wing screen. Each
// entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>

namespace client {

class Client;

void ChainPanelCreate(Client& c);
void FashionPanelCreate(Client& c);
// The outfit dot: the worn outfit's next strengthening step is paid for.
bool FashionPanelJudgeFahsionRedPoint(Client& c);
// The wing screen, opened on a line-up strip index.
void WingPanelSetInitIndex(Client& c, int64_t index);
void WingPanelCreate(Client& c);
// The wing bag, under the name the home menu's row calls it by.
void WingPackPanelCreat(Client& c);

}  // namespace client
