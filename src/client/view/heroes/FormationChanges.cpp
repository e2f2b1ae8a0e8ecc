// The line-up screen's line-up, gear and wing changes.
#include <cstddef>
#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Equip.h"
#include "client/protocols/HeroAdjust.h"
#include "client/view/aux/Open.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Log.h"

namespace client {

void FormationPanel::AwakeChanges(host::Binder&) {}

// Each request is one at a time until its reply comes, also one that does not decode.
void FormationPanel::RequestChangeHero(int64_t mode, int64_t src, int64_t dst) {
  isChangeHero.Send(client.Get<Network>(), protocol::RequestHeroAdjust{.mode = mode, .src = src, .dst = dst},
                    [this, mode, src](const protocol::HeroAdjustReply& reply) {
                      if (!reply.result.empty()) {
                        client.overlay().Toast(reply.result);
                        return;
                      }
                      if (mode == 3) client.Get<GameUser>().BattleUnloadAssist(src);
                      ShowFormationPage();
                      if (mode == 3 && IsShownNow()) FlushAssistsPage();
                    });
}

void FormationPanel::RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst) {
  isEquipChange.Send(client.Get<Network>(),
                     protocol::RequestEquip{.mode = mode, .index = index, .src = src, .dst = dst},
                     [this, mode, index, src](const protocol::EquipReply& reply) {
                       Overlay& overlay = client.overlay();
                       if (!reply.result.empty()) {
                         overlay.Toast(reply.result);
                         return;
                       }
                       if (mode != 1) return;
                       GameUser& user = client.Get<GameUser>();
                       const HeroBean* hero = user.GetBattleHeroByPos(index);
                       int64_t id = 0, grade = 0;
                       if (hero && src >= 1 && src <= 6) {
                         id = hero->equips[static_cast<std::size_t>(src - 1)].id;
                         grade = hero->equips[static_cast<std::size_t>(src - 1)].grade;
                       }
                       user.BattleHeroUnloadEquip(index, src);
                       AuxExPanelHideEquipDetails(client);
                       overlay.Toast("卸下 " + SomeAidTools(client).PaintItemName(id, grade) + " 成功");
                       if (IsShownNow()) {
                         ShowFormationPage();
                         FlushTabs();
                       }
                     });
}

// Not built yet: the install request comes with the wing list's rows.
void FormationPanel::RequestWingInstall(int64_t eid) {
  host.log.Log("FormationPanel.RequestWingInstall " + std::to_string(eid));
}

}  // namespace client
