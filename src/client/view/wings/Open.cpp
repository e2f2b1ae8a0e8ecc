// The wing screens: the war-god statue and the outfits: their entries for other screens.
#include "client/view/wings/Open.h"

#include "client/Client.h"
#include "client/view/wings/ChainPanel.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/WingPackPanel.h"
#include "client/view/wings/WingPanel.h"

namespace client {

void ChainPanelCreate(Client& c) { c.Get<ChainPanel>().Create(); }
void FashionPanelCreate(Client& c) { c.Get<FashionPanel>().Create(); }
bool FashionPanelJudgeFahsionRedPoint(Client& c) { return c.Get<FashionPanel>().JudgeFahsionRedPoint(); }
void WingPanelSetInitIndex(Client& c, int64_t index) { c.Get<WingPanel>().setInitIndex(index); }
void WingPanelCreate(Client& c) { c.Get<WingPanel>().Create(); }
void WingPackPanelCreat(Client& c) { c.Get<WingPackPanel>().Creat(); }

}  // namespace client
