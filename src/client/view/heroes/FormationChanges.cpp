// The line-up screen's changes: heroes into the battle positions and the assist slots, gear on and off a
// battle hero, a wing onto one; each applied only once the server agreed, and told by the change tip.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Equip.h"
#include "client/protocols/HeroAdjust.h"
#include "client/protocols/WingInstall.h"
#include "client/records/AttrTables.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/home/Open.h"
#include "host/core/Log.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

constexpr double kTipSeconds = 2.0;
constexpr std::string_view kBondOpen = "<color=#F2F308FF>";

std::string BondLine(const std::string& name) {
  return "緣分 " + std::string(kBondOpen) + name + "</color> 激活";
}

// The bond rows active on the hero, by bond number; none without a computed line-up.
std::array<const BondRow*, 8> ActiveBonds(const HeroBean* hero) {
  if (!hero || !hero->attribute || !hero->attribute->gkInfo) return {};
  return *hero->attribute->gkInfo;
}

bool CostNames(const BondCost& cost, int64_t id) {
  if (cost.kind == BondCost::Kind::Invalid) return false;
  for (double v : cost.ids)
    if (static_cast<int64_t>(v) == id) return true;
  return false;
}

}  // namespace

FormationChanges::FormationChanges(FormationPanel& panel) : p_(panel) {}
FormationChanges::~FormationChanges() = default;

void FormationChanges::Bind(host::Binder& b) {
  FormationNodes& n = p_.nodes_;
  n.battleHero = b.Require("Tips/BattleHero");
  own_.battleHeroTitle = b.Require<host::Text>("Tips/BattleHero/Title");
  for (std::size_t i = 0; i < own_.battleHeroLines.size(); ++i)
    own_.battleHeroLines[i] = b.Require<host::Text>("Tips/BattleHero/Lines/" + std::to_string(i + 1));
}

// At most eight lines; a change with more (a piece waking masters and many bonds) shows its first eight.
void FormationChanges::ShowChangeTip(const std::string& title, const std::vector<std::string>& lines) {
  FormationNodes& n = p_.nodes_;
  SetText(own_.battleHeroTitle, title);
  for (std::size_t i = 0; i < own_.battleHeroLines.size(); ++i) {
    const bool used = i < lines.size();
    if (host::Text* t = own_.battleHeroLines[i].get()) {
      t->text = used ? lines[i] : "";
      t->node().SetActive(used);
    }
  }
  SetShown(n.battleHero, true);
  tipLife = std::make_unique<host::Lifetime>();
  p_.host.tween.DelayedCall(kTipSeconds, [this] { SetShown(p_.nodes_.battleHero, false); },
                            {.owner = tipLife.get()});
}

// ---- "RequestHeroAdjust" ----

void FormationChanges::RequestChangeHero(int64_t mode, int64_t src, int64_t dst) {
  // What the reply applies to is fixed now: a list opened meanwhile does not redirect it.
  const int64_t use = p_.heroListMode;
  p_.isChangeHero.Send(p_.client.Get<Network>(),
                       protocol::RequestHeroAdjust{.mode = mode, .src = src, .dst = dst},
                       [this, mode, src, dst, use](const protocol::HeroAdjustReply& reply) {
                         if (!reply.result.empty()) {
                           p_.client.overlay().Toast(reply.result);
                           return;
                         }
                         ApplyHeroChange(mode, src, dst, use, reply.eids);
                       });
}

void FormationChanges::ApplyHeroChange(int64_t mode, int64_t src, int64_t dst, int64_t use,
                                       const std::optional<std::array<int64_t, 4>>& eids) {
  GameUser& user = p_.client.Get<GameUser>();
  if (mode == 0) {
    const HeroBean* there = user.GetBattleHeroByPos(dst);
    // A new hero in an empty position comes with its starter gear; without its ids nothing is applied.
    if ((!there || there->IsEmpty()) && !eids) {
      p_.host.log.LogError("上陣新英雄錯誤 ，裝備eid為nil");
      return;
    }
  }
  p_.assists_.ShowFormationPage();
  if (mode == 0) {
    user.PackHeroToBattle(src, dst, eids);
    const HeroBean* hero = user.GetBattleHeroByPos(dst);
    if (!hero || hero->IsEmpty() || hero->hid != src) return;
    p_.assists_.SetSelect(use == 2 ? std::optional<int64_t>(static_cast<int64_t>(p_.battleHeros.size()))
                                   : std::nullopt);
    ShowChangedHeroModel(*hero, dst);
    if (p_.curTab.value_or("") != "覺醒") {
      std::vector<std::string> lines;
      for (const BondRow* bond : ActiveBonds(hero))
        if (bond) lines.push_back(BondLine(bond->name));
      SomeAidTools tools(p_.client);
      ShowChangeTip("英雄 " + tools.PaintHeroName(hero->id, hero->grade, hero->gift) + " 上陣", lines);
    }
    NewbieExPanelOnClickMaskThrough(p_.client);
  } else if (mode == 3) {
    user.BattleUnloadAssist(src);
    ReturnToAssists();
  } else if (mode == 2) {
    user.PackHeroToAssist(src, dst);
    ReturnToAssists();
    const HeroBean* assist = user.GetBattleAssist(src);
    if (!assist) return;
    SomeAidTools tools(p_.client);
    std::vector<std::string> lines;
    // The strip's order, the bonds as the change rebuilt them (the strip's copies predate it).
    for (const HeroBean& shown : p_.battleHeros) {
      const HeroBean* battle = shown.hid ? user.GetBattleHero(*shown.hid) : nullptr;
      if (!battle) continue;
      for (const BondRow* bond : ActiveBonds(battle))
        if (bond && CostNames(bond->cost, assist->id))
          lines.push_back("英雄 " + tools.PaintHeroName(battle->id, battle->grade, battle->gift) + " 緣分" +
                          std::string(kBondOpen) + bond->name + "</color> 激活");
    }
    auto row = p_.client.Get<Parser>().GetHero(assist->id);
    ShowChangeTip("援軍 " + (row ? row->String("name").value_or("") : std::string()) + " 上陣", lines);
  }
}

// An assist change is made from the assists page, whose strip item stays selected: the page comes back
// (the formation page alone would show the hero page under the assists item).
void FormationChanges::ReturnToAssists() {
  if (p_.scrIndex == -1 && p_.IsShownNow() && !Shown(p_.nodes_.assists)) {
    p_.assists_.ShowAssistsPage(true);  // which refreshes it
    return;
  }
  p_.assists_.FlushAssistsPage();
}

// ---- "RequestEquip" ----

void FormationChanges::RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst) {
  const std::array<int64_t, 4> masters =
      p_.curHeroInfo.attribute ? p_.curHeroInfo.attribute->strMaster : std::array<int64_t, 4>{};
  p_.isEquipChange.Send(p_.client.Get<Network>(),
                        protocol::RequestEquip{.mode = mode, .index = index, .src = src, .dst = dst},
                        [this, mode, index, src, dst, masters](const protocol::EquipReply& reply) {
                          if (!reply.result.empty()) {
                            p_.client.overlay().Toast(reply.result);
                            return;
                          }
                          ApplyEquipChange(mode, index, src, dst, masters);
                        });
}

void FormationChanges::ApplyEquipChange(int64_t mode, int64_t index, int64_t src, int64_t dst,
                                        const std::array<int64_t, 4>& masters) {
  GameUser& user = p_.client.Get<GameUser>();
  SomeAidTools tools(p_.client);
  if (mode == 0) {
    const std::array<const BondRow*, 8> before = ActiveBonds(user.GetBattleHeroByPos(index));
    user.BattleHeroWearEquip(src, index);
    // The copies follow the change before the message ends and its dots are computed from them.
    p_.equipCase_.RenewShownCopies();
    const HeroBean* hero = user.GetBattleHeroByPos(index);
    if (!hero || dst < 1 || dst > 6) return;
    const EquipBean& piece = hero->equips[static_cast<std::size_t>(dst - 1)];
    std::vector<std::string> lines;
    const std::array<int64_t, 4> now = hero->attribute ? hero->attribute->strMaster : masters;
    static constexpr std::array<const char*, 4> kMasters{"裝備強化大師", "裝備精煉大師", "寶物強化大師",
                                                         "寶物精煉大師"};
    // Equipment can only raise the equipment masters, a treasure only the treasure ones.
    const std::size_t first = dst <= 4 ? 0 : 2;
    for (std::size_t m = first; m < first + 2; ++m)
      if (now[m] > masters[m])
        lines.push_back("<color=#FFA300FF>" + std::string(kMasters[m]) + " <color=#00FF21FF>" +
                        std::to_string(now[m]) + "</color>級</color> 激活");
    const std::array<const BondRow*, 8> after = ActiveBonds(hero);
    for (std::size_t n = 0; n < after.size(); ++n)
      if (after[n] && !before[n]) lines.push_back(BondLine(after[n]->name));
    ShowChangeTip("裝備 " + tools.PaintItemName(piece.id, piece.grade) + " 成功", lines);
  } else if (mode == 1) {
    const HeroBean* hero = user.GetBattleHeroByPos(index);
    EquipBean piece;
    if (hero && src >= 1 && src <= 6) piece = hero->equips[static_cast<std::size_t>(src - 1)];
    user.BattleHeroUnloadEquip(index, src);
    p_.equipCase_.RenewShownCopies();
    AuxExPanelHideEquipDetails(p_.client);
    ShowChangeTip("卸下 " + tools.PaintItemName(piece.id, piece.grade) + " 成功", {});
  }
  p_.assists_.ShowFormationPage();
  p_.FlushTabs();
}

// The newcomer's model in its strip slot's showcase and in its battle cell of the assists page.
void FormationChanges::ShowChangedHeroModel(const HeroBean& hero, int64_t position) {
  for (std::size_t i = 0; i < p_.battleHeros.size() && i < p_.nodes_.showcases.size(); ++i)
    if (p_.battleHeros[i].hid == hero.hid)
      if (host::Node* holder = p_.nodes_.showcases[i].get()) p_.showcase_.ShowHeroPrefab(hero, *holder, 1500);
  if (position >= 1 && position <= 6)
    if (host::Node* cell = p_.nodes_.cells[static_cast<std::size_t>(position - 1)].showcase.get())
      p_.showcase_.ShowHeroPrefab(hero, *cell, 700);
}

// ---- "RequestWingInstall" ----

void FormationChanges::RequestWingInstall(int64_t eid) {
  if (p_.isRequestWingInstall.Busy()) return;
  std::optional<int64_t> index;
  if (!p_.curHeroInfo.IsEmpty())
    for (int64_t pos = 1; pos <= 6 && !index; ++pos)
      if (const HeroBean* h = p_.client.Get<GameUser>().GetBattleHeroByPos(pos);
          h && h->hid == p_.curHeroInfo.hid)
        index = pos;
  // Never a guess: a wing meant for a hero who left the line-up goes to nobody.
  if (!index) {
    p_.host.log.LogError("RequestWingInstall: the selected hero is not in the line-up, wing " +
                         std::to_string(eid));
    return;
  }
  p_.isRequestWingInstall.Send(
      p_.client.Get<Network>(), protocol::RequestWingInstall{.index = *index, .eid = eid},
      [this, pos = *index, eid](const protocol::WingInstallReply& reply) {
        if (!reply.result.empty()) {
          p_.client.overlay().Toast(reply.result);
          return;
        }
        p_.client.Get<GameUser>().BattleHeroInstallWing(pos, eid);
        p_.equipCase_.RenewShownCopies();
        SetShown(p_.nodes_.wingList, false);
        p_.client.overlay().Toast("翅膀裝備成功");
        p_.FlushTabs();
        p_.showcase_.RecycleWing();
        if (const HeroBean* worn = p_.client.Get<GameUser>().GetBattleHeroByPos(pos))
          if (host::Node* holder = p_.nodes_.showCaseWing.get(); holder && worn->wing.id != 0)
            p_.showcase_.CreateHeroWing(worn->wing.id, *holder, 1500, 3);
      });
}

}  // namespace client
