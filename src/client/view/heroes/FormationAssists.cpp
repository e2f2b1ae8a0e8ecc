// The line-up screen's selection of a strip item, its page switching, and the assists page: six assist
// slots, the battle heroes' bond counts and their bond descriptions.
#include <string>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/AttrTables.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/home/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// The large pair is for the wing of the selected hero beside the tabs, the small pair for the
// wings inside the assists page's battle cells.
constexpr double kBigScale = 1500, kSmallScale = 700;
constexpr int kBigWingOrder = 3, kSmallWingOrder = 2;
// The two captions of the page's button. SwitchAssistsPage compares the shown caption with the
// first one to learn which view is up, so the captions carry state and must stay different from
// each other.
constexpr std::string_view kBondsShown = "緣分效果", kBondsBack = "返回";

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

FormationAssists::FormationAssists(FormationPanel& panel) : p_(panel) {}
FormationAssists::~FormationAssists() = default;

void FormationAssists::Bind(host::Binder& b) {
  FormationNodes& n = p_.nodes_;
  const std::string page = "FormationPage/Assists";
  // Node names count from 1 and the arrays from 0, so heads[0] is bound to "Head/1". The heads and
  // cells go into the panel's shared nodes, the rest into own_.
  for (std::size_t i = 0; i < n.heads.size(); ++i) {
    const std::string path = page + "/Head/" + std::to_string(i + 1);
    FormationAssistHead& h = n.heads[i];
    h.node = b.Require(path);
    h.frame = b.Require(path + "/Frame");
    h.add = b.Require(path + "/Add");
    h.lock = b.Require(path + "/Lock");
    h.red = b.Require(path + "/Red");
    h.text = b.Require<host::Text>(path + "/Text");
    h.icon = b.Tap(path + "/Icon", [this, i](host::Node&) {
      const int64_t slot = static_cast<int64_t>(i) + 1;
      // The first assist slot uses Team row 6: slot 1 reads row 1 + 5. FlushAssistsPage reads the
      // same rows as i + 6, so both offsets have to change together.
      const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetTeam(slot + 5);
      const std::optional<int64_t> level = row ? row->Int("level") : std::nullopt;
      // A slot whose level cannot be read counts as locked, and a tap on it does nothing.
      if (!level || p_.client.Get<GameUser>().GetLordLevel() < *level) return;
      // Set before the list or the details open, and counted from 1.
      p_.battleAssistPos = slot;
      const std::vector<HeroBean>* assists = p_.client.Get<GameUser>().GetBattleAssists();
      // The line-up is read at the tap, not at binding. It may be shorter than the slots, and an
      // entry without `hid` stands for an empty slot.
      const HeroBean* hero = assists && i < assists->size() && (*assists)[i].hid ? &(*assists)[i] : nullptr;
      OnChangeAssistsClick(hero ? 1 : 2, hero);
    });
  }
  for (std::size_t i = 0; i < n.cells.size(); ++i) {
    const std::string path = page + "/Hero/" + std::to_string(i + 1);
    FormationAssistCell& c = n.cells[i];
    c.node = b.Require(path);
    c.name = b.Require<host::Text>(path + "/Name");
    c.showcase = b.Require(path + "/Showcase");
    c.showcaseWing = b.Require(path + "/ShowcaseWing");
    // The count labels hang under "Count" and not under their hero's cell, so hiding a cell does
    // not hide its label.
    c.count = b.Require<host::Text>(page + "/Count/" + std::to_string(i + 1));
  }
  own_.heroCells = b.Require(page + "/Hero");
  own_.counts = b.Require(page + "/Count");
  n.des = b.Require(page + "/Des");
  own_.desContent = b.Require(page + "/Des/Viewport/Content");
  own_.total = b.Require<host::Text>(page + "/Total");
  own_.assistsBtn = b.Tap(page + "/Btn", [this](host::Node&) { SwitchAssistsPage(); });
  own_.assistsBtnText = b.Require<host::Text>(page + "/Btn/Text");
}

// ---- selecting and switching pages ----

void FormationAssists::SetSelect(std::optional<int64_t> index) {
  if (index) {
    // Selecting the same item again ends here. A caller that wants a redraw passes no index, which
    // skips this test.
    if (*index == p_.scrIndex) return;
    // The arrows never leave the strip.
    if (*index != -1 && (*index < 1 || *index > static_cast<int64_t>(p_.battleHeros.size()))) return;
    p_.scrIndex = *index;
  } else if (p_.scrIndex == 0) {
    p_.scrIndex = 1;
  }
  host::Node* target = nullptr;
  if (p_.scrIndex > 0) {
    // After a re-read the strip may be shorter than the old index: with 4 heroes left, index 6
    // becomes 4. An empty strip gives 0, and the next line leaves.
    if (p_.scrIndex > static_cast<int64_t>(p_.battleHeros.size()))
      p_.scrIndex = static_cast<int64_t>(p_.battleHeros.size());
    if (p_.scrIndex < 1) return;
    ShowAssistsPage(false);
    // A copy, not a pointer into the line-up: later changes of the hero show only after the copy
    // is read again, as RefreshStripCopies does.
    p_.curHeroInfo = p_.battleHeros[static_cast<std::size_t>(p_.scrIndex - 1)];
    if (p_.scrIndex == 1) {
      target = p_.nodes_.role.node.get();
    } else {
      // Place 1 is the role node, so the other items start at place 2, which is heroItems[0].
      target = p_.nodes_.heroItems[static_cast<std::size_t>(p_.scrIndex - 2)].node.get();
      if (target) p_.MoveScrToSeen(*target);
    }
    p_.redPoints_.FlushTabsRedPoint(p_.curHeroInfo);
    p_.FlushTabs();
  } else {
    ShowAssistsPage(true);
    target = p_.nodes_.assistItem.node.get();
    if (target) p_.MoveScrToSeen(*target);
  }
  // One marker node serves the whole strip. It is hung under the selected item, and its position
  // is cleared because it now counts from the new parent.
  if (host::Node* kuang = p_.nodes_.kuang.get(); kuang && target) {
    kuang->SetParent(*target);
    kuang->localPosition = {};
  }
  // Selecting the assists page ends here, so the selected hero's wing is not drawn over it.
  if (index == -1) return;
  // The old wing goes back before the new one is made; a hero with wing id 0 is left without one.
  p_.showcase_.RecycleWing();
  if (p_.curHeroInfo.wing.id != 0)
    if (host::Node* holder = p_.nodes_.showCaseWing.get())
      p_.showcase_.CreateHeroWing(p_.curHeroInfo.wing.id, *holder, kBigScale, kBigWingOrder);
}

void FormationAssists::ShowFormationPage() {
  // Only switches nodes on and off. The tab's contents are not redrawn here, which is why
  // ShowListPage calls FlushTabs afterwards.
  SetShown(p_.nodes_.formationPage, true);
  SetShown(p_.nodes_.top, true);
  SetShown(p_.nodes_.list, false);
  SetShown(p_.nodes_.body, true);
  SetShown(p_.nodes_.assists, false);
}

void FormationAssists::ShowListPage(int64_t page) {
  if (page == 1 || page == 2) {
    SetShown(p_.nodes_.formationPage, false);
    SetShown(p_.nodes_.top, false);
    SetShown(p_.nodes_.list, true);
    SetShown(p_.nodes_.heroList, page == 1);
    SetShown(p_.nodes_.equipList, page == 2);
    if (page == 1) {
      p_.lists_.FlushHeroList(1);
    } else {
      p_.lists_.FlushEquipList(1);
    }
    return;
  }
  ShowFormationPage();
  p_.FlushTabs();
}

void FormationAssists::ShowAssistsPage(bool show) {
  // A page already in the wanted state is left as it is, without a refresh. To redraw a page that
  // is already shown, call FlushAssistsPage itself.
  if (Shown(p_.nodes_.assists) == show) return;
  SetShown(p_.nodes_.assists, show);
  SetShown(p_.nodes_.body, !show);
  if (show) FlushAssistsPage();
}

void FormationAssists::OnSwitchClick() {
  // The mode tells what the list was opened for: 1 and 2 come from the two buttons, 3 and 4 from a
  // filled or an empty assist slot. It is set before the page is drawn, and ShowHeroDetails reads
  // it later.
  p_.heroListMode = 1;
  ShowListPage(1);
}

void FormationAssists::OnHeroFightingClick() {
  p_.heroListMode = 2;
  ShowListPage(1);
}

void FormationAssists::OnChangeAssistsClick(int64_t kind, const HeroBean* hero) {
  // Kind 1 with a null hero falls through to the hero list, so the pointer is only followed when
  // it is set.
  if (kind == 1 && hero) {
    p_.heroListMode = 3;
    ShowHeroDetails(*hero, true);
    return;
  }
  p_.heroListMode = 4;
  ShowListPage(1);
}

void FormationAssists::OnShowFashionClick() {
  NewbieExPanelOnClickMaskThrough(p_.client);
  FashionPanelCreate(p_.client);
}

void FormationAssists::ShowAdjustPage() { AuxExPanelOnOpenBattleFormation(p_.client); }

void FormationAssists::ShowHeroDetails(const HeroBean& hero, bool withButtons,
                                       std::optional<std::string_view> section) {
  // In modes 1, 2 and 4 the hero list is the page in front and gives way to the details. Mode 3
  // comes straight from an assist head, so there the formation page is hidden.
  if (p_.heroListMode == 1 || p_.heroListMode == 2 || p_.heroListMode == 4) {
    SetShown(p_.nodes_.list, false);
  } else {
    SetShown(p_.nodes_.top, false);
    SetShown(p_.nodes_.formationPage, false);
  }
  AuxExPanelShowHeroDetails(p_.client, hero, withButtons, section);
}

// ---- the assists page ----

std::optional<int64_t> FormationAssists::GetLuckyNum(const HeroBean& hero) {
  if (!hero.hid) {
    error(p_.host.log, "獲得緣分錯誤，英雄hid為nil");
    return std::nullopt;
  }
  int64_t count = 0;
  if (hero.attribute && hero.attribute->gkInfo)
    for (const BondRow* bond : *hero.attribute->gkInfo)
      if (bond && !bond->name.empty()) ++count;
  return count;
}

void FormationAssists::FlushAssistsPage() {
  // The wings of the previous page go back first, because the cells below create their own.
  p_.showcase_.RecycleWing();
  GameUser& user = p_.client.Get<GameUser>();
  const Parser& parser = p_.client.Get<Parser>();
  SomeAidTools tools(p_.client);
  const int64_t lordLevel = user.GetLordLevel();
  const host::Sprite empty = p_.host.resources.LoadSpriteFromBundle("sharebg", "底板_13");
  const std::vector<HeroBean>* assists = user.GetBattleAssists();
  for (std::size_t i = 0; i < p_.nodes_.heads.size(); ++i) {
    const FormationAssistHead& h = p_.nodes_.heads[i];
    // While the Team table is empty the heads are drawn locked and without text, and no error line
    // is written. Only a filled table that lacks the row or its level is reported.
    const bool read = parser.Table(TableId::Team).Size() > 0;
    const std::optional<ConfigRow> team = read ? parser.GetTeam(static_cast<int64_t>(i) + 6) : std::nullopt;
    const std::optional<int64_t> level = team ? team->Int("level") : std::nullopt;
    if (!level && read)
      error(p_.host.log, "FormationPanel: Team row " + Num(static_cast<int64_t>(i) + 6) + " has no level");
    // Read once into a plain number: g++ 12 takes an optional read later for one that may be unset.
    const int64_t needed = level.value_or(0);
    // `level` has to stay in this test: a missing level makes `needed` 0, which any lord level of
    // 0 or more would pass.
    const bool open = level && lordLevel >= needed;
    const HeroBean* hero = assists && i < assists->size() && (*assists)[i].hid ? &(*assists)[i] : nullptr;
    if (open && hero) {
      const std::optional<ConfigRow> row = parser.GetHero(hero->id);
      const std::string pic = row ? row->String("headpic").value_or("") : "";
      SetNodeSprite(h.icon,
                    pic.empty() ? host::Sprite() : p_.host.resources.LoadSpriteFromBundle("headpic", pic));
      const FrameOfItem frame = tools.GetFrameByItem(hero->id, hero->gift);
      SetNodeSprite(h.frame, p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
      SetShown(h.frame, true);
      SetText(h.text, tools.PaintHeroName(hero->id, hero->grade, hero->gift));
      SetShown(h.add, false);
      SetShown(h.lock, false);
    } else {
      SetNodeSprite(h.icon, empty);
      SetShown(h.frame, false);
      SetShown(h.add, open);
      SetShown(h.lock, !open);
      // An open empty slot and a slot with an unread level get no text; a level of 30 that the
      // lord has not reached gives "30 級開啟".
      SetText(h.text, open || !level ? "" : Num(needed) + " 級開啟");
    }
  }

  int64_t total = 0;
  const std::vector<HeroBean>* line = user.GetBattleHeros();
  for (std::size_t i = 0; i < p_.nodes_.cells.size(); ++i) {
    const FormationAssistCell& c = p_.nodes_.cells[i];
    const HeroBean* hero = line && i < line->size() && (*line)[i].hid ? &(*line)[i] : nullptr;
    SetShown(c.node, hero != nullptr);
    // The label is switched by its own node because it lies outside the cell.
    if (host::Text* count = c.count.get()) count->node().SetActive(hero != nullptr);
    if (!hero) continue;
    SetText(c.name, tools.PaintHeroName(hero->id, hero->grade, hero->gift));
    const int64_t n = GetLuckyNum(*hero).value_or(0);
    total += n;
    SetText(c.count, "X " + Num(n));
    if (hero->wing.id != 0)
      if (host::Node* holder = c.showcaseWing.get())
        p_.showcase_.CreateHeroWing(hero->wing.id, *holder, kSmallScale, kSmallWingOrder);
  }

  // One description entry per battle hero in position order; entries are reused on later refreshes.
  host::Node* content = own_.desContent.get();
  // Counts used entries, not positions, so gaps in the line-up leave no blank entry: heroes at
  // positions 1 and 3 use children 0 and 1.
  std::size_t entry = 0;
  if (content && line) {
    for (const HeroBean& hero : *line) {
      if (!hero.hid) continue;
      host::Node* item = content->GetChild(entry);
      if (!item) {
        item = p_.host.scene.Instantiate(p_.cellPrefabs.yuanJunItem, content);
        if (!item) break;
        item->name = Num(static_cast<int64_t>(entry));
      }
      // A reused entry may have been hidden by an earlier refresh with fewer heroes.
      item->SetActive(true);
      ++entry;
      if (host::Node* name = item->FindChild("Name"))
        if (auto* t = name->Get<host::Text>()) t->text = tools.PaintHeroName(hero.id, hero.grade, hero.gift);
      std::string text;
      const std::optional<ConfigRow> skills = parser.GetHeroSkill(hero.id);
      for (int k = 1; k <= 8 && skills; ++k) {
        const std::string bond = skills->String("gk" + std::to_string(k) + "name").value_or("");
        // An empty name is skipped and does not end the loop, so a hero with gk1 and gk3 gets
        // both.
        if (bond.empty()) continue;
        // A bond is lit when the hero's own gkInfo holds an entry of the same name; the names are
        // the only link between the two.
        bool active = false;
        if (hero.attribute && hero.attribute->gkInfo)
          for (const BondRow* info : *hero.attribute->gkInfo)
            if (info && info->name == bond) active = true;
        text += std::string(active ? "<color=#FF6E00FF>[" : "<color=#976700FF>[") + bond + "]\n" +
                skills->String("gk" + std::to_string(k) + "des").value_or("") + "</color>\n";
      }
      if (text.empty()) text = "\n<color=#976700FF>英雄沒有緣分</color>\n";
      if (host::Node* body = item->FindChild("Text"))
        if (auto* t = body->Get<host::Text>()) t->text = text;
    }
  }
  if (content)
    for (std::size_t i = entry; i < content->childCount(); ++i) content->GetChild(i)->SetActive(false);
  // Entries beyond the last used one were just hidden, so the list starts again at its top with
  // only the current heroes.
  ScrollToTop(p_.nodes_.des);

  SetText(own_.total, "當前激活緣分總數: " + Num(total));
  // Caption and nodes go back to the cells' view together; SwitchAssistsPage would turn the wrong
  // way if they disagreed.
  SetText(own_.assistsBtnText, kBondsShown);
  SetShown(own_.heroCells, true);
  SetShown(own_.counts, true);
  SetShown(p_.nodes_.des, false);
}

void FormationAssists::SwitchAssistsPage() {
  const host::Text* label = own_.assistsBtnText.get();
  // Without a label the cells are taken to be showing, so the tap turns to the descriptions.
  const bool toBonds = !label || label->text == kBondsShown;
  SetShown(own_.heroCells, !toBonds);
  SetShown(own_.counts, !toBonds);
  SetShown(p_.nodes_.des, toBonds);
  SetText(own_.assistsBtnText, toBonds ? kBondsBack : kBondsShown);
}

}  // namespace client
