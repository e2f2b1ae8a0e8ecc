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

constexpr double kBigScale = 1500, kSmallScale = 700;
constexpr int kBigWingOrder = 3, kSmallWingOrder = 2;
constexpr std::string_view kBondsShown = "緣分效果", kBondsBack = "返回";

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

void FormationPanel::AwakeAssists(host::Binder& b) {
  FormationNodes& n = nodes_;
  const std::string page = "FormationPage/Assists";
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
      const std::optional<ConfigRow> row = client.Get<Parser>().GetTeam(slot + 5);
      const std::optional<int64_t> level = row ? row->Int("level") : std::nullopt;
      if (!level || client.Get<GameUser>().GetLordLevel() < *level) return;
      battleAssistPos = slot;
      const std::vector<HeroBean>* assists = client.Get<GameUser>().GetBattleAssists();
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
    c.count = b.Require<host::Text>(page + "/Count/" + std::to_string(i + 1));
  }
  n.heroCells = b.Require(page + "/Hero");
  n.counts = b.Require(page + "/Count");
  n.des = b.Require(page + "/Des");
  n.desContent = b.Require(page + "/Des/Viewport/Content");
  n.total = b.Require<host::Text>(page + "/Total");
  n.assistsBtn = b.Tap(page + "/Btn", [this](host::Node&) { SwitchAssistsPage(); });
  n.assistsBtnText = b.Require<host::Text>(page + "/Btn/Text");
}

// ---- selecting and switching pages ----

void FormationPanel::SetSelect(std::optional<int64_t> index) {
  if (index) {
    if (*index == scrIndex) return;
    // The arrows never leave the strip.
    if (*index != -1 && (*index < 1 || *index > static_cast<int64_t>(battleHeros.size()))) return;
    scrIndex = *index;
  } else if (scrIndex == 0) {
    scrIndex = 1;
  }
  host::Node* target = nullptr;
  if (scrIndex > 0) {
    if (scrIndex > static_cast<int64_t>(battleHeros.size()))
      scrIndex = static_cast<int64_t>(battleHeros.size());
    if (scrIndex < 1) return;
    ShowAssistsPage(false);
    curHeroInfo = battleHeros[static_cast<std::size_t>(scrIndex - 1)];
    if (scrIndex == 1) {
      target = nodes_.role.node.get();
    } else {
      target = nodes_.heroItems[static_cast<std::size_t>(scrIndex - 2)].node.get();
      if (target) MoveScrToSeen(*target);
    }
    FlushTabsRedPoint(curHeroInfo);
    FlushTabs();
  } else {
    ShowAssistsPage(true);
    target = nodes_.assistItem.node.get();
    if (target) MoveScrToSeen(*target);
  }
  if (host::Node* kuang = nodes_.kuang.get(); kuang && target) {
    kuang->SetParent(*target);
    kuang->localPosition = {};
  }
  if (index == -1) return;
  RecycleWing();
  if (curHeroInfo.wing.id != 0)
    if (host::Node* holder = nodes_.showCaseWing.get())
      CreateHeroWing(curHeroInfo.wing.id, *holder, kBigScale, kBigWingOrder);
}

void FormationPanel::ShowFormationPage() {
  SetShown(nodes_.formationPage, true);
  SetShown(nodes_.top, true);
  SetShown(nodes_.list, false);
  SetShown(nodes_.body, true);
  SetShown(nodes_.assists, false);
}

void FormationPanel::ShowListPage(int64_t page) {
  if (page == 1 || page == 2) {
    SetShown(nodes_.formationPage, false);
    SetShown(nodes_.top, false);
    SetShown(nodes_.list, true);
    SetShown(nodes_.heroList, page == 1);
    SetShown(nodes_.equipList, page == 2);
    if (page == 1) {
      FlushHeroList(1);
    } else {
      FlushEquipList(1);
    }
    return;
  }
  ShowFormationPage();
  FlushTabs();
}

void FormationPanel::ShowAssistsPage(bool show) {
  if (Shown(nodes_.assists) == show) return;
  SetShown(nodes_.assists, show);
  SetShown(nodes_.body, !show);
  if (show) FlushAssistsPage();
}

void FormationPanel::OnSwitchClick() {
  heroListMode = 1;
  ShowListPage(1);
}

void FormationPanel::OnHeroFightingClick() {
  heroListMode = 2;
  ShowListPage(1);
}

void FormationPanel::OnChangeAssistsClick(int64_t kind, const HeroBean* hero) {
  if (kind == 1 && hero) {
    heroListMode = 3;
    ShowHeroDetails(*hero, true);
    return;
  }
  heroListMode = 4;
  ShowListPage(1);
}

void FormationPanel::OnShowFashionClick() {
  NewbieExPanelOnClickMaskThrough(client);
  FashionPanelCreate(client);
}

void FormationPanel::ShowAdjustPage() { AuxExPanelOnOpenBattleFormation(client); }

void FormationPanel::ShowHeroDetails(const HeroBean& hero, bool withButtons,
                                     std::optional<std::string_view> section) {
  if (heroListMode == 1 || heroListMode == 2 || heroListMode == 4) {
    SetShown(nodes_.list, false);
  } else {
    SetShown(nodes_.top, false);
    SetShown(nodes_.formationPage, false);
  }
  AuxExPanelShowHeroDetails(client, hero, withButtons, section);
}

// ---- the assists page ----

std::optional<int64_t> FormationPanel::GetLuckyNum(const HeroBean& hero) {
  if (!hero.hid) {
    error(host.log, "獲得緣分錯誤，英雄hid為nil");
    return std::nullopt;
  }
  int64_t count = 0;
  if (hero.attribute && hero.attribute->gkInfo)
    for (const BondRow* bond : *hero.attribute->gkInfo)
      if (bond && !bond->name.empty()) ++count;
  return count;
}

void FormationPanel::FlushAssistsPage() {
  RecycleWing();
  GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools(client);
  const int64_t lordLevel = user.GetLordLevel();
  const host::Sprite empty = host.resources.LoadSpriteFromBundle("sharebg", "底板_13");
  const std::vector<HeroBean>* assists = user.GetBattleAssists();
  for (std::size_t i = 0; i < nodes_.heads.size(); ++i) {
    const FormationAssistHead& h = nodes_.heads[i];
    const bool read = parser.Table(TableId::Team).Size() > 0;
    const std::optional<ConfigRow> team = read ? parser.GetTeam(static_cast<int64_t>(i) + 6) : std::nullopt;
    const std::optional<int64_t> level = team ? team->Int("level") : std::nullopt;
    if (!level && read)
      error(host.log, "FormationPanel: Team row " + Num(static_cast<int64_t>(i) + 6) + " has no level");
    // Read once into a plain number: g++ 12 takes an optional read later for one that may be unset.
    const int64_t needed = level.value_or(0);
    const bool open = level && lordLevel >= needed;
    const HeroBean* hero = assists && i < assists->size() && (*assists)[i].hid ? &(*assists)[i] : nullptr;
    if (open && hero) {
      const std::optional<ConfigRow> row = parser.GetHero(hero->id);
      const std::string pic = row ? row->String("headpic").value_or("") : "";
      SetNodeSprite(h.icon,
                    pic.empty() ? host::Sprite() : host.resources.LoadSpriteFromBundle("headpic", pic));
      const FrameOfItem frame = tools.GetFrameByItem(hero->id, hero->gift);
      SetNodeSprite(h.frame, host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
      SetShown(h.frame, true);
      SetText(h.text, tools.PaintHeroName(hero->id, hero->grade, hero->gift));
      SetShown(h.add, false);
      SetShown(h.lock, false);
    } else {
      SetNodeSprite(h.icon, empty);
      SetShown(h.frame, false);
      SetShown(h.add, open);
      SetShown(h.lock, !open);
      SetText(h.text, open || !level ? "" : Num(needed) + " 級開啟");
    }
  }

  int64_t total = 0;
  const std::vector<HeroBean>* line = user.GetBattleHeros();
  for (std::size_t i = 0; i < nodes_.cells.size(); ++i) {
    const FormationAssistCell& c = nodes_.cells[i];
    const HeroBean* hero = line && i < line->size() && (*line)[i].hid ? &(*line)[i] : nullptr;
    SetShown(c.node, hero != nullptr);
    if (host::Text* count = c.count.get()) count->node().SetActive(hero != nullptr);
    if (!hero) continue;
    SetText(c.name, tools.PaintHeroName(hero->id, hero->grade, hero->gift));
    const int64_t n = GetLuckyNum(*hero).value_or(0);
    total += n;
    SetText(c.count, "X " + Num(n));
    if (hero->wing.id != 0)
      if (host::Node* holder = c.showcaseWing.get())
        CreateHeroWing(hero->wing.id, *holder, kSmallScale, kSmallWingOrder);
  }

  // One description entry per battle hero in position order; entries are reused on later refreshes.
  host::Node* content = nodes_.desContent.get();
  std::size_t entry = 0;
  if (content && line) {
    for (const HeroBean& hero : *line) {
      if (!hero.hid) continue;
      host::Node* item = content->GetChild(entry);
      if (!item) {
        item = host.scene.Instantiate(cellPrefabs.yuanJunItem, content);
        if (!item) break;
        item->name = Num(static_cast<int64_t>(entry));
      }
      item->SetActive(true);
      ++entry;
      if (host::Node* name = item->FindChild("Name"))
        if (auto* t = name->Get<host::Text>()) t->text = tools.PaintHeroName(hero.id, hero.grade, hero.gift);
      std::string text;
      const std::optional<ConfigRow> skills = parser.GetHeroSkill(hero.id);
      for (int k = 1; k <= 8 && skills; ++k) {
        const std::string bond = skills->String("gk" + std::to_string(k) + "name").value_or("");
        if (bond.empty()) continue;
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
  ScrollToTop(nodes_.des);

  SetText(nodes_.total, "當前激活緣分總數: " + Num(total));
  SetText(nodes_.assistsBtnText, kBondsShown);
  SetShown(nodes_.heroCells, true);
  SetShown(nodes_.counts, true);
  SetShown(nodes_.des, false);
}

void FormationPanel::SwitchAssistsPage() {
  const host::Text* label = nodes_.assistsBtnText.get();
  const bool toBonds = !label || label->text == kBondsShown;
  SetShown(nodes_.heroCells, !toBonds);
  SetShown(nodes_.counts, !toBonds);
  SetShown(nodes_.des, toBonds);
  SetText(nodes_.assistsBtnText, toBonds ? kBondsBack : kBondsShown);
}

// The module's red-dot rules outlive the panel; only what the panel itself holds goes with it.
void FormationPanel::OnDestroy() {
  nodes_ = {};
  tabs_.reset();
  prefabsRun_.reset();
  isShown_ = false;
}

}  // namespace client
