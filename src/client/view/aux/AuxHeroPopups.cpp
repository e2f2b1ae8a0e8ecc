// The hero information popup, the where-to-get popup and the get-way table.
#include "client/view/aux/AuxHeroPopups.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxItemPopups.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/guild/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/mine/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// The places that give things, by row number (from 1): the row object's name (which names its icon) and
// the opener of the place's screen.
struct GetWay {
  // One name serves three purposes: the row's node in the popups, the suffix of its icon, and the
  // key by which RowOf recognises a tapped row.
  std::string_view row;
  // A plain function pointer, so the lambdas in the table cannot capture anything; the client
  // comes in as the argument.
  void (*open)(Client&);
};

// The order is part of the data format, because the config's "where" lists refer to places by
// position from 1: 1 is Godlyshop, 9 GuildStore and 18 Intruder. Add new places at the end, as a
// reordering would send existing config entries to other screens. Two rows may share a screen, as
// Scene and SceneBoss do.
constexpr std::array<GetWay, kGetWayCount> kGetWays{{
    {"Godlyshop", [](Client& c) { GodlyshopPanelCreate(c); }},
    {"Honorshop", [](Client& c) { HonorshopPanelCreate(c); }},
    {"Scene", [](Client& c) { ScenePanelCreate(c); }},
    {"Treasureraid", [](Client& c) { TreasureraidPanelCreate(c); }},
    {"SoulStoreEx", [](Client& c) { SoulStoreExPanelCreate(c); }},
    {"Horoscope", [](Client& c) { HoroscopePanelCreate(c); }},
    {"SceneBoss", [](Client& c) { ScenePanelCreate(c); }},
    {"MysteriousTre", [](Client& c) { MysteriousTrePanelCreate(c); }},
    {"GuildStore", [](Client& c) { GroupPanelCreateExtend(c, kGroupStorePage); }},
    {"Lotto", [](Client& c) { LottoPanelCreate(c); }},
    {"Runescene", [](Client& c) { RunescenePanelCreate(c); }},
    {"Recycle", [](Client& c) { RecyclePanelCreate(c); }},
    {"Battle", [](Client& c) { BattlePanelCreate(c, true); }},
    {"Desposer", [](Client& c) { DesposerPanelCreate(c); }},
    {"Artcall", [](Client& c) { ArtcallPanelCreate(c); }},
    {"ArtifactshopEx", [](Client& c) { ArtifactshopExPanelCreate(c); }},
    {"CrossArena", [](Client& c) { CrossArenaPanelCreate(c); }},
    {"Intruder", [](Client& c) { IntruderPanelCreate(c); }},
}};

constexpr std::string_view kGuideIcons = "shareguideicon";
// A tab's number is its index here plus 1, and the same name is used for its node under Tabs and
// its page under Pages.
constexpr std::array<std::string_view, 4> kHeroTabs{"fragment", "hero", "attack", "bond"};
constexpr std::string_view kIdeographicSpace = "\u3000";
// Numbers counted from 1 into kHeroTabs: 1 is "fragment" and 3 is "attack". They have to move
// along if the tab order changes.
constexpr int64_t kChipTab = 1, kComboTab = 3;
// The popup's model is smaller than the showcase pages' models, and so are its particles.
constexpr double kInfoModelParticleScale = 1.5625;

std::string Str(const ConfigValue& row, std::string_view field) { return row.String(field).value_or(""); }

// The ids a bond cost names: a single id, or a list of them.
std::vector<int64_t> CostIds(const ConfigValue& cost) {
  // A single 0 means that the bond names nothing. So 0 gives an empty list, 5 gives {5}, and a
  // list of ids is returned as it is.
  if (auto one = cost.Int()) return *one == 0 ? std::vector<int64_t>{} : std::vector<int64_t>{*one};
  return cost.Ints().value_or(std::vector<int64_t>{});
}

// Pieces of `text` between the separators, empty pieces dropped.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further separator find returns npos, and min turns that into the end of the text,
    // so the last piece needs no special case. "a||b" gives "a" and "b": the middle piece has end
    // equal to start and is dropped.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

}  // namespace

// Built once, on the first call, from kGetWays, so the names are kept in a single table. Callers
// get a reference to static storage that stays valid.
const std::array<std::string_view, 18>& AuxExPanel::GetWayRows() {
  static const std::array<std::string_view, kGetWayCount> kRows = [] {
    std::array<std::string_view, kGetWayCount> rows;
    for (std::size_t i = 0; i < kGetWayCount; ++i) rows[i] = kGetWays[i].row;
    return rows;
  }();
  return kRows;
}

// Row numbers count from 1. Zero and numbers past the table are ignored without a message.
void OpenGetWay(Client& client, std::size_t row) {
  if (row >= 1 && row <= kGetWayCount) kGetWays[row - 1].open(client);
}

// ---- Get-way rows ----

void GetWayList::Bind(host::Binder& b, std::string_view path, const host::PanelBehaviour::TapFn& onGet) {
  // The buttons share one handler. Nothing about the row is passed to it: OnGetHeroFragment works
  // the row out from the button's parent through RowOf.
  for (std::size_t i = 0; i < kGetWayCount; ++i) {
    const std::string row = std::string(path) + "/" + std::string(kGetWays[i].row);
    rows_[i] = b.Require(row);
    icons_[i] = b.Require<host::Image>(row + "/Icon");
    b.Tap(row + "/GetBtn", onGet);
  }
}

void GetWayList::HideAll() {
  for (const host::NodeRef& r : rows_) SetShown(r, false);
}

void GetWayList::Fill(AuxContext& ctx, const ConfigValue& where) {
  // The rows are fixed nodes reused for each item, so those of the previous item must be hidden
  // before the listed ones are shown.
  HideAll();
  for (std::size_t i = 0; i < where.Size(); ++i) {
    const std::optional<int64_t> n = where.At(i).Int();
    // An entry that is not an integer, or lies outside the table, is logged and skipped; the
    // remaining entries are still shown.
    if (!n || *n < 1 || *n > static_cast<int64_t>(kGetWayCount)) {
      error(ctx.host.log, "get-way row out of range: " + where.At(i).ToJson().dump());
      continue;
    }
    // From the config's count, starting at 1, to the array index: entry 9 becomes index 8,
    // GuildStore, with the icon "圖標_GuildStore".
    const auto k = static_cast<std::size_t>(*n - 1);
    SetSprite(icons_[k],
              ctx.host.resources.LoadSpriteFromBundle(kGuideIcons, "圖標_" + std::string(kGetWays[k].row)));
    SetShown(rows_[k], true);
  }
}

// The button must sit directly under its row node, as Bind lays it out. The result counts from 1,
// ready for OpenGetWay, and a button under some other node gives no value.
std::optional<std::size_t> GetWayList::RowOf(const host::Node& button) {
  const host::Node* row = button.parent();
  if (!row) return std::nullopt;
  for (std::size_t i = 0; i < kGetWayCount; ++i)
    if (row->name == kGetWays[i].row) return i + 1;
  return std::nullopt;
}

// ---- Binding ----

void AuxHeroPopups::Bind(host::Binder& b) {
  // Both popups are hidden as soon as they are found, so they stay closed until an open call
  // whatever state the scene was saved in.
  host::Binder info = b.Under("HeroInfo");
  heroInfo_ = info.Self();
  SetShown(heroInfo_, false);
  TapBack(info, "Backdrop", [this](host::Node&) { OnCloseHeroInfo(); });
  // Tabs and pages share an index. OnHeroInfoTabClick turns the tab's node name back into this
  // position, so the nodes must keep the names in kHeroTabs.
  for (std::size_t i = 0; i < kHeroTabs.size(); ++i) {
    const std::string tab(kHeroTabs[i]);
    tabs_[i] = info.Require("Tabs/" + tab);
    tabImages_[i] = info.Require<host::Image>("Tabs/" + tab);
    TapTab(info, "Tabs/" + tab, [this](host::Node& t) { OnHeroInfoTabClick(t); });
    pages_[i] = info.Require("Pages/" + tab);
  }
  fragmentList_ = info.Require("Pages/fragment/List");
  heroList_ = info.Require("Pages/hero/List");
  bondList_ = info.Require("Pages/bond/List");

  host::Binder chip = info.Under("Pages/fragment/List/Content");
  chipType_ = chip.Require<host::Text>("Type");
  chipName_ = chip.Require<host::Text>("Name");
  chipCount_ = chip.Require<host::Text>("Count");
  chipDescription_ = chip.Require<host::Text>("Description");
  chipFrame_ = chip.Require<host::Image>("Icon/Frame");
  chipMask_ = chip.Require("Icon/Mask");
  chipPicture_ = chip.Require<host::Image>("Icon/Picture");
  // The chip page and the where-to-get popup each own a set of way rows, but they share the
  // handler that jumps to a screen.
  chipWays_.Bind(chip, "GetWays", [this](host::Node& n) { OnGetHeroFragment(n); });

  host::Binder hero = info.Under("Pages/hero");
  modelHolder_ = hero.Require("ModelHolder");
  getHeroBtn_ = hero.Tap("GetBtn", [this](host::Node&) { OnGetHero(); });
  typeIcon_ = hero.Require<host::Image>("List/Content/Title/TypeIcon");
  heroName_ = hero.Require<host::Text>("List/Content/Title/Name");
  campIcon_ = hero.Require("List/Content/Title/CampIcon");
  campImage_ = hero.Require<host::Image>("List/Content/Title/CampIcon");
  for (std::size_t i = 0; i < skills_.size(); ++i)
    skills_[i] = hero.Require<host::Text>("List/Content/Skills/Skill" +
                                          host::FormatNumber(static_cast<int64_t>(i + 1)));
  bonds_ = hero.Require("List/Content/Bonds");
  bondsText_ = hero.Require<host::Text>("List/Content/Bonds");
  breaksText_ = hero.Require<host::Text>("List/Content/Breaks");

  host::Binder combo = info.Under("Pages/attack");
  comboDescription_ = combo.Require<host::Text>("Description");
  combos_ = combo.Require("Combos");
  for (std::size_t i = 0; i < comboRows_.size(); ++i) {
    const std::string row = "Combos/Combo" + host::FormatNumber(static_cast<int64_t>(i + 1));
    comboRows_[i] = combo.Require(row);
    // These nodes are not stored: FillCombinationTab looks them up by name under each row. The
    // paths listed here are the ones it depends on.
    for (const char* head : {"/Head1", "/Head2", "/Head3"}) combo.Require(row + head);
    combo.Require(row + "/Plus");
  }

  host::Binder bond = info.Under("Pages/bond");
  bondType_ = bond.Require<host::Text>("Top/Type");
  bondName_ = bond.Require<host::Text>("Top/Name");
  bondPortrait_ = bond.Require<host::Image>("Top/Portrait");
  bondFrame_ = bond.Require<host::Image>("Top/Frame");
  for (std::size_t i = 0; i < bondNames_.size(); ++i)
    bondNames_[i] =
        bond.Require<host::Text>("Top/Names/Name" + host::FormatNumber(static_cast<int64_t>(i + 1)));
  bondContent_ = bond.Require("List/Content");
  bond.Require("List/Content/Row");

  host::Binder get = b.Under("HeroGet");
  heroGet_ = get.Self();
  SetShown(heroGet_, false);
  TapBack(get, "Backdrop", [this](host::Node&) { OnCloseHeroGet(); });
  heroGetList_ = get.Require("List");
  card_.Bind(get);
  getWays_.Bind(get, "List/Content/GetWays", [this](host::Node& n) { OnGetHeroFragment(n); });
}

// Hides both popups without a broadcast and without destroying the loaded models, unlike
// OnCloseHeroInfo.
void AuxHeroPopups::CloseAll() {
  SetShown(heroInfo_, false);
  SetShown(heroGet_, false);
}

// ---- Get-way jumps ----

void AuxHeroPopups::OnGetHeroFragment(host::Node& button) {
  const std::optional<std::size_t> row = GetWayList::RowOf(button);
  // A button that belongs to no known row ends the call here, before a popup is closed.
  if (!row) return;
  AuxExPanel& overlay = ctx_.overlay;
  // The popups are closed and GoGetHero is broadcast before the target screen opens, so the new
  // screen does not come up beneath a popup and listeners hear of the jump first.
  overlay.OnCloseTreasureFragInfo();
  overlay.OnCloseEquipFragInfo();
  // Hidden only: the hero popup keeps its models and tells nobody.
  HideHeroInfo();
  HideHeroGet();
  ctx_.host.hub.Broadcast(GoGetHero{});
  OpenGetWay(ctx_.client, *row);
}

// ---- The where-to-get popup ----

void AuxHeroPopups::OnOpenHeroGet(int64_t id) {
  Client& client = ctx_.client;
  GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  SetShown(heroGet_, true);
  // The id may belong to a lord, a hero or an item. Whatever is neither lord nor hero is treated
  // as an item below, with its own count, icon and ways.
  const bool lord = user.IsLord(id);
  const bool hero = lord || user.IsHero(id);
  std::optional<ConfigRow> waysRow;
  bool showRows = true;
  if (hero) {
    const auto wrapper = OverlayHeroStruct::New(client, Frames(ctx_.shared), id);
    SetText(card_.count, "數量：" + host::FormatNumber(user.GetHeroNum(id)));
    SetText(card_.name, wrapper ? wrapper->GetName() : "");
    SetSprite(card_.picture, wrapper ? wrapper->GetPic() : host::Sprite());
    SetSprite(card_.frame, wrapper ? wrapper->GetFrame() : host::Sprite());
    SetShown(card_.mask, false);
    SetShown(card_.background, false);
    // Lords, heroes of quality 1 and ids without a hero record have no places to show. The rows
    // are then hidden rather than filled.
    showRows = wrapper && !lord && wrapper->info.Int("quality") != 1;
    // A hero's places are listed on its chip, whose item id is the hero's id plus 1, the same
    // relation FillChipTab uses: hero 100 would have chip 101.
    if (showRows) waysRow = parser.Items().Find(id + 1);
  } else {
    const auto wrapper = OverlayItemStruct::New(client, Frames(ctx_.shared), id);
    SetText(card_.count, "數量：" + host::FormatNumber(user.GetItemNum(id)));
    SetText(card_.name, wrapper ? wrapper->GetName() : "");
    card_.ShowIcon(ctx_, id, wrapper && wrapper->IsFragment());
    // An item lists its places on its own row. Without a record waysRow stays empty and the rows
    // are hidden.
    if (wrapper) waysRow = wrapper->info;
  }
  ScrollToTop(heroGetList_);
  if (showRows && waysRow)
    getWays_.Fill(ctx_, waysRow->Array("where"));
  else
    getWays_.HideAll();
}

// ---- The hero information popup ----

bool AuxHeroPopups::TabAllowed(int64_t heroId, std::size_t tab) const {
  // The tab number counts from 1. The chip tab needs a hero row with a quality other than 1 and an
  // id outside the lord range; the combo tab needs a skill row that names a third attack. The
  // other tabs are open to each hero.
  const Parser& parser = ctx_.client.Get<Parser>();
  if (tab == kChipTab) {
    const auto hero = parser.Heroes().Find(heroId);
    return hero && hero->Int("quality") != 1 && !ids::InLordRange(heroId);
  }
  if (tab == kComboTab) {
    const auto skills = parser.Table(TableId::HeroSkills).Find(heroId);
    return skills && !Str(*skills, "attack3").empty();
  }
  return true;
}

void AuxHeroPopups::OnOpenHeroInfo(int64_t heroId, int64_t tab, std::optional<int64_t> quality,
                                   std::optional<int64_t> lookId) {
  const Parser& parser = ctx_.client.Get<Parser>();
  // A hero without a skill row or a hero row is ignored without a message, and a popup already
  // open keeps its content.
  if (!parser.GetHeroSkill(heroId) || !parser.GetHero(heroId)) return;
  const std::string id = host::FormatNumber(heroId);
  // Checked before anything is shown or stored, so a request for a tab this hero does not have
  // leaves the popup as it was. The combo tab is handled the same way.
  if (tab == kChipTab && !TabAllowed(heroId, kChipTab)) {
    error(ctx_.host.log, "OnOpenHeroInfo error,英雄不存在碎片項,heroId:" + id);
    return;
  }
  if (tab == kComboTab && !TabAllowed(heroId, kComboTab)) {
    error(ctx_.host.log, "OnOpenHeroInfo error,英雄不存在合擊項,heroId:" + id);
    return;
  }
  SetShown(heroInfo_, true);
  // Must be stored before the tab click at the end, because OnHeroInfoTabClick checks its tab
  // against this id. The get button reads it too.
  shownHeroId_ = heroId;
  SetShown(getHeroBtn_, !ids::InLordRange(heroId));
  // Greyed tabs still take taps; the switch ignores them.
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (host::Node* t = tabs_[i].get()) t->grey = !TabAllowed(heroId, i + 1);
  // Pages of tabs that are not allowed are left unfilled; the tab click refuses them, so their old
  // content stays out of sight.
  if (TabAllowed(heroId, kChipTab)) FillChipTab(heroId);
  FillHeroTab(heroId, quality, lookId);
  if (TabAllowed(heroId, kComboTab)) FillCombinationTab(heroId);
  FillBondTab(heroId);
  // Goes through the click handler so that opening and tapping obey the same check. A tab number
  // outside 1 to 4 keeps the page that was selected last.
  if (tab >= 1 && tab <= static_cast<int64_t>(tabs_.size()))
    if (host::Node* t = tabs_[static_cast<std::size_t>(tab - 1)].get()) OnHeroInfoTabClick(*t);
}

void AuxHeroPopups::OnHeroInfoTabClick(host::Node& tab) {
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < kHeroTabs.size(); ++i)
    if (tab.name == kHeroTabs[i]) chosen = i + 1;
  // A node whose name matches no tab leaves chosen at 0. Greyed tabs end here as well, since they
  // still deliver taps.
  if (chosen == 0 || !TabAllowed(shownHeroId_, chosen)) return;
  SelectTab(chosen);
}

void AuxHeroPopups::SelectTab(std::size_t tab) {
  const AuxShared& s = ctx_.shared;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    SetShown(pages_[i], i + 1 == tab);
    SetSprite(tabImages_[i], i + 1 == tab ? s.rowTabs.current.picture : s.rowTabs.other.picture);
  }
  // All three lists go back to the top on each switch, including those on hidden pages, so a page
  // does not reappear half scrolled.
  ScrollToTop(fragmentList_);
  ScrollToTop(heroList_);
  ScrollToTop(bondList_);
}

void AuxHeroPopups::FillChipTab(int64_t heroId) {
  Client& client = ctx_.client;
  const int64_t chipId = heroId + 1;
  const auto hero = OverlayHeroStruct::New(client, Frames(ctx_.shared), heroId);
  const auto chip = OverlayItemStruct::New(client, Frames(ctx_.shared), chipId);
  // Both records are needed: the hero gives the type and the number of chips to combine, the chip
  // gives the rest. If one is missing, no text is written, but the way rows of an earlier hero are
  // still hidden.
  if (!hero || !chip) {
    chipWays_.HideAll();
    return;
  }
  SetText(chipType_, hero->GetTypeDes());
  SetText(chipName_, chip->GetName());
  // Shows the owned count against the count needed to combine, as in "數量:12/60".
  SetText(chipCount_, "數量:" + host::FormatNumber(client.Get<GameUser>().GetItem(chipId)) + "/" +
                          host::FormatNumber(hero->GetCombineCount()));
  SetText(chipDescription_, chip->GetDescription());
  SetSprite(chipPicture_, chip->GetPic());
  SetSprite(chipFrame_, chip->GetFrame());
  SetShown(chipMask_, chip->IsFragment());
  chipWays_.Fill(ctx_, chip->info.Array("where"));
}

void AuxHeroPopups::FillHeroTab(int64_t heroId, std::optional<int64_t> quality,
                                std::optional<int64_t> lookId) {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  const auto hero = parser.GetHero(heroId);
  if (!hero) return;
  const int64_t own = hero->Int("quality").value_or(0);
  const int64_t shown = quality.value_or(own);
  // Awakened means asked for at a higher quality than the hero's own: own 5 with 6 requested is
  // awakened, while no requested quality falls back to 5 and is not. It selects the second
  // breakthrough texts here and the second asset in ShowModel.
  const bool awakened = shown > own;
  ShowModel(heroId, quality, lookId);

  if (const auto wrapper = OverlayHeroStruct::New(client, Frames(ctx_.shared), heroId)) {
    SetSprite(typeIcon_, wrapper->GetTypePic());
    SetText(heroName_, wrapper->GetName(shown));
    // A lord belongs to no camp.
    const host::Sprite camp = wrapper->GetGroupPic();
    SetShown(campIcon_, static_cast<bool>(camp));
    SetSprite(campImage_, camp);
  }

  // Skills come from the look's hero if one is given, so a lord in an outfit shows the outfit's
  // skills. Bonds and breakthroughs further down are read from heroId itself.
  const auto look = parser.GetHeroSkill(lookId.value_or(heroId));
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string n = host::FormatNumber(static_cast<int64_t>(k + 1));
    const bool has = look && !Str(*look, "attack" + n).empty();
    if (host::Node* t = skills_[k].node()) t->SetActive(has);
    // has is true only when look holds a row, which is what makes the dereference valid.
    if (has) SetText(skills_[k], Str(*look, "attack" + n + "des"));
  }
  const bool special = look && !Str(*look, "skillzname").empty();
  if (host::Node* t = skills_[4].node()) t->SetActive(special);
  if (special) SetText(skills_[4], Str(*look, "skillz"));

  const auto skills = parser.GetHeroSkill(heroId);
  if (!skills) return;
  // The first bond's description decides whether the block is shown at all. The lines themselves
  // are collected by name, so a bond without a name is left out and the later ones move up.
  const bool bonds = !Str(*skills, "gk1des").empty();
  SetShown(bonds_, bonds);
  std::vector<std::string> lines;
  for (int n = 1; n <= 8; ++n) {
    const std::string gk = "gk" + host::FormatNumber(n);
    const std::string name = Str(*skills, gk + "name");
    if (!name.empty())
      lines.push_back("[" + name + "]" + std::string(kIdeographicSpace) + Str(*skills, gk + "des"));
  }
  SetText(bondsText_, bonds ? JoinLines(lines) : "");
  lines.clear();
  const std::vector<std::string> breaks =
      SplitNonEmpty(Str(*skills, awakened ? "breakdes2" : "breakdes"), '|');
  // Numbered by position among the non-empty pieces, starting at 1: "a|b" gives "[突破+1]" with a
  // and "[突破+2]" with b.
  for (std::size_t i = 0; i < breaks.size(); ++i)
    lines.push_back("[突破+" + host::FormatNumber(static_cast<int64_t>(i + 1)) + "]" +
                    std::string(kIdeographicSpace) + breaks[i]);
  SetText(breaksText_, JoinLines(lines));
}

namespace {
// A part of the model turned to face the page, drawn above the popup.
void SetUpModelPart(host::Node* part) {
  // Accepts null so that callers can pass the result of FindChild directly, as is done for the
  // optional part under "back".
  if (!part) return;
  part->localEulerAngles = {};
  // Added to the existing order rather than set, so the particles keep their own offset while
  // rising above the popup.
  if (auto* particles = part->Get<host::ParticlePlayer>()) particles->sortingOrder += kParticleSortingAdd;
  if (auto* skeleton = part->Get<host::SkeletalAnimator>()) skeleton->flipX = true;
}
}  // namespace

void AuxHeroPopups::ShowModel(int64_t heroId, std::optional<int64_t> quality, std::optional<int64_t> lookId) {
  host::Node* holder = modelHolder_.get();
  const auto hero = ctx_.client.Get<Parser>().Heroes().Find(heroId);
  if (!holder || !hero) return;
  const int64_t own = hero->Int("quality").value_or(0);
  const bool awakened = quality.value_or(own) > own;
  // The asset name doubles as the cache key: it is compared with the names of the holder's
  // children below and given to a new instance further down.
  const std::string name = hero->String(awakened ? "asset2" : "asset").value_or("");
  // The models loaded before stay, one per name; only the one of this look shows.
  host::Node* shown = nullptr;
  for (const auto& child : holder->children()) {
    // The !shown test lets just the first child of that name become active, so two children with
    // equal names would not be drawn together.
    const bool match = !shown && child->name == name;
    child->SetActive(match);
    if (match) shown = child.get();
  }
  if (shown) return;
  const std::optional<LoadedModel> model = lookId ? ctx_.overlay.GetHeroPrefab(*lookId)
                                                  : ctx_.overlay.GetHeroPrefab(heroId, quality.value_or(own));
  // When loading fails, the earlier models have already been switched off, so the holder shows
  // nothing rather than another hero.
  if (!model) return;
  host::Node* instance = ctx_.host.scene.Instantiate(model->asset, holder);
  // The bundle is not kept: the instance holds what it needs.
  ctx_.host.resources.UnloadAssetBundle(model->ab);
  // Tested after the bundle is released, so a failed instantiation does not leave the bundle
  // loaded.
  if (!instance) return;
  // The name must be set to the asset name, or the search at the top would miss this instance and
  // load the model again at the next showing.
  instance->name = name;
  instance->localScale = {1, 1, 1};
  instance->localPosition = {};
  if (auto* scaler = instance->Get<host::ParticleScaler>()) scaler->scale *= kInfoModelParticleScale;
  if (host::Node* m = instance->FindChild("m")) {
    // Turns and raises the part first. The skeleton's sorting order is then set to a fixed value,
    // in contrast to the particles, whose order is shifted.
    SetUpModelPart(m);
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) {
      skeleton->Play("idle_1", true);
      skeleton->sortingOrder = kHeroSortingOrder;
    }
  }
  // Some models carry a second part named "back", which may hold its own "m". Both get the same
  // turn, but the idle animation is started on the front part alone.
  if (host::Node* back = instance->FindChild("back")) {
    SetUpModelPart(back);
    SetUpModelPart(back->FindChild("m"));
  }
  // Done once the instance is complete, so that its nested parts end up on the interface layer as
  // well.
  instance->SetLayerRecursively(kInterfaceLayer);
}

// A tap on a head or a row asks for the where-to-get popup of its id. Bound again at every refill.
void AuxHeroPopups::BindGetPanel(host::Node* control, int64_t id) {
  // The tap behaviour sits on the overlay's root. Without it, or without a control, nothing is
  // bound.
  host::Node* root = ctx_.overlay.Root();
  auto* behaviour = root ? root->Get<host::PanelBehaviour>() : nullptr;
  if (!control || !behaviour) return;
  // The id is captured by value, so a row reused for another hero or item has to be bound again to
  // ask for the right one. The tap broadcasts an event instead of calling OnOpenHeroGet directly.
  behaviour->BindTap(
      *control, [this, id](host::Node&) { ctx_.host.hub.Broadcast(OpenHeroGetPanel{id}); },
      host::ClickKind::Default, &ctx_.life);
}

// Each child is looked up by name and skipped if absent, so heads of a simpler build can be filled
// too. Without a hero record the head keeps what it showed.
void AuxHeroPopups::FillHead(host::Node* head, int64_t heroId, bool ownedMark) {
  if (!head) return;
  Client& client = ctx_.client;
  const auto hero = OverlayHeroStruct::New(client, Frames(ctx_.shared), heroId);
  if (!hero) return;
  if (auto* picture = head->Find("Picture")) {
    if (auto* image = picture->Get<host::Image>()) image->sprite = hero->GetPic();
  }
  if (auto* frame = head->Find("Frame")) {
    if (auto* image = frame->Get<host::Image>()) image->sprite = hero->GetFrame();
  }
  if (auto* name = head->Find("Name")) {
    if (auto* text = name->Get<host::Text>()) text->text = hero->GetName();
  }
  // The mark appears when the caller asks for it and the user has the hero. The hero whose page
  // this is passes false; its partners pass true.
  if (host::Node* owned = head->FindChild("Owned"))
    owned->SetActive(ownedMark && client.Get<GameUser>().IsHeroExist(heroId));
}

void AuxHeroPopups::FillCombinationTab(int64_t heroId) {
  const Parser& parser = ctx_.client.Get<Parser>();
  const auto skills = parser.GetHeroSkill(heroId);
  const auto hero = parser.GetHero(heroId);
  if (!skills || !hero) return;
  SetText(comboDescription_, Str(*skills, "attack3des"));
  const ConfigValue cost = skills->Array("cost");
  // cost holds one list of partners per combination. Combinations beyond the rows bound in Bind
  // are not shown.
  const std::size_t combos = std::min<std::size_t>(cost.Size(), comboRows_.size());
  // One row takes 180 and two take 360. With no combination the height still fits the first row,
  // which stays visible.
  if (host::Node* list = combos_.get()) list->sizeDelta.y = combos >= 2 ? 360 : 180;
  // The hero's own head asks for the id in the row's "key" field and falls back to heroId without
  // it, while partners are asked for by the ids in the cost list.
  const int64_t key = hero->Int("key").value_or(heroId);
  for (std::size_t i = 0; i < comboRows_.size(); ++i) {
    host::Node* row = comboRows_[i].get();
    if (!row) continue;
    // The second row shows only for a second combination; the first always does.
    row->SetActive(i == 0 || i < combos);
    // An index past the end of cost yields an empty list, so the row keeps the hero's own head and
    // the partner heads are hidden.
    const std::vector<int64_t> partners = cost.At(i).Ints().value_or(std::vector<int64_t>{});
    host::Node* first = row->FindChild("Head1");
    FillHead(first, heroId, false);
    BindGetPanel(first, key);
    // A row has room for two partners. With one partner Head2 shows while Head3 and the plus sign
    // are hidden, so the sign appears together with the second partner.
    for (std::size_t k = 0; k < 2; ++k) {
      host::Node* head = row->FindChild(k == 0 ? "Head2" : "Head3");
      const bool shown = k < partners.size();
      if (head) head->SetActive(shown);
      if (k == 1)
        if (host::Node* plus = row->FindChild("Plus")) plus->SetActive(shown);
      if (!shown) continue;
      FillHead(head, partners[k], true);
      BindGetPanel(head, partners[k]);
    }
  }
}

void AuxHeroPopups::FillBondTab(int64_t heroId) {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  const auto skills = parser.GetHeroSkill(heroId);
  const auto hero = parser.GetHero(heroId);
  if (!skills || !hero) return;
  if (const auto wrapper = OverlayHeroStruct::New(client, Frames(ctx_.shared), heroId)) {
    SetText(bondType_, wrapper->GetTypeDes());
    SetText(bondName_, wrapper->GetName());
    SetSprite(bondPortrait_, wrapper->GetPic());
    SetSprite(bondFrame_, wrapper->GetFrame());
  }
  // slot moves on just for bonds that have a name, so the names close up without gaps: if gk1 and
  // gk3 are named, they fill the first two labels.
  std::size_t slot = 0;
  for (int n = 1; n <= 6; ++n) {
    const std::string name = Str(*skills, "gk" + host::FormatNumber(n) + "name");
    if (!name.empty() && slot < bondNames_.size()) SetText(bondNames_[slot++], name);
  }
  // The labels left over are blanked, since they may still hold the names of the hero shown
  // before.
  for (; slot < bondNames_.size(); ++slot) SetText(bondNames_[slot], "");

  // Hero partners first, then gear, each in bond order. A lord's bonds all name gear, by their first id.
  struct BondRow {
    int64_t id;
    std::string description;
  };
  // Collected in two lists so that heroes can be listed ahead of gear while each list keeps the
  // bond order.
  std::vector<BondRow> heroes, gear;
  const bool lord = ids::InLordRange(heroId);
  for (int n = 1; n <= 8; ++n) {
    const std::string gk = "gk" + host::FormatNumber(n);
    // A bond that names several ids gives one row per id, each with the same description: gk2
    // costing {5, 7} yields two rows.
    std::vector<int64_t> ids = CostIds(skills->Get(gk + "cost"));
    if (lord && ids.size() > 1) ids.resize(1);
    for (int64_t id : ids) {
      // An id found in the hero table is a partner, and any other id is treated as gear. For a
      // lord the table is not consulted.
      const bool partner = !lord && parser.Heroes().Contains(id);
      (partner ? heroes : gear).push_back({id, Str(*skills, gk + "des")});
    }
  }
  host::Node* content = bondContent_.get();
  if (!content) return;
  // Counts the rows handed out, shared by both passes below so that the gear continues where the
  // heroes end.
  std::size_t used = 0;
  auto fill = [&](const BondRow& r, bool partner) {
    // A row shows a hero partner or a piece of gear: name, description, picture and frame.
    std::string name;
    host::Sprite picture, frame;
    if (partner) {
      const auto h = OverlayHeroStruct::New(client, Frames(ctx_.shared), r.id);
      if (!h) return;
      name = h->GetName();
      picture = h->GetPic();
      frame = h->GetFrame();
    } else {
      const auto i = OverlayItemStruct::New(client, Frames(ctx_.shared), r.id);
      if (!i) return;
      name = i->GetName();
      picture = i->GetPic();
      frame = i->GetFrame();
    }
    // used is raised after the record checks, so an id without a record leaves no blank row.
    // GetChildByIndex is given a position counted from 1: the first row is 1, which is child 0.
    const ChildAt at = GetChildByIndex(ctx_.host.scene, ctx_.host.log, content, static_cast<int64_t>(++used));
    host::Node* row = at.object;
    if (!row) return;
    auto text = [row](const char* child) {
      host::Node* n = row->FindChild(child);
      return n ? n->Get<host::Text>() : nullptr;
    };
    auto image = [row](const char* child) {
      host::Node* n = row->FindChild(child);
      return n ? n->Get<host::Image>() : nullptr;
    };
    if (auto* t = text("Name")) t->text = name;
    if (auto* t = text("Description")) t->text = r.description;
    if (auto* i = image("Portrait")) i->sprite = picture;
    if (auto* i = image("Frame")) i->sprite = frame;
    // The row may have served another id before, so its button is bound to the new one.
    BindGetPanel(row->FindChild("GetBtn"), r.id);
  };
  for (const BondRow& r : heroes) fill(r, true);
  for (const BondRow& r : gear) fill(r, false);
  // Rows 1 to used occupy children 0 to used - 1, so hiding starts at index used. With five
  // children and three rows filled, children 3 and 4 are switched off and kept for later heroes.
  for (std::size_t i = used; i < content->childCount(); ++i)
    if (host::Node* extra = content->GetChild(i)) extra->SetActive(false);
}

// Uses the id stored by the last successful OnOpenHeroInfo, and goes through the same event as a
// tap on a head.
void AuxHeroPopups::OnGetHero() { ctx_.host.hub.Broadcast(OpenHeroGetPanel{shownHeroId_}); }

// The full close: besides hiding the popup it tells listeners and destroys the cached models, so
// the next opening loads its model afresh. Jumping to a get-way screen hides the popup without
// these two steps.
void AuxHeroPopups::OnCloseHeroInfo() {
  SetShown(heroInfo_, false);
  ctx_.host.hub.Broadcast(CloseHeroInfoPanel{});
  if (host::Node* holder = modelHolder_.get()) DestroyAllChildren(*holder);
}

}  // namespace client
