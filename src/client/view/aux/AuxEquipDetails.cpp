// The equipment and treasure details page.
#include "client/view/aux/AuxEquipDetails.h"

#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/pve/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Shows one piece of equipment or treasure with its growth, awakening, divine skills and suit, and
// leads on to the screens that change it. ShowEquipDetails checks the piece and its wearer and
// keeps them in piece_, position_ and slot_; FillPage then fills the sections from the config
// rows. The button handlers are bound once and read those same fields when tapped.
// HideEquipDetails closes the page: it tells the other screens, drops the listener and parks the
// suit effects for a later show.
std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

namespace {
// The colour marks lines already in force: divine skills the piece's grade has reached and suit
// bonuses the wearer's pieces have reached.
constexpr std::string_view kUnlocked = "<color=#EC7B43FF>";
constexpr std::string_view kUnlockedEnd = "</color>";

// Two ready texts for one line of a section; an empty optional of it leaves that line blank.
struct Shown2 {
  std::string name, value;
};

// An attribute of the strengthen and refine sections: its name and "+" value; nothing for an id they
// do not show.
std::optional<Shown2> GrowthAttr(int64_t id, double v, bool refine) {
  // The id decides which of three forms is used: a value of 125 reads "+125" as a plain number,
  // "+12.5%" when it is stored in tenths of a percent, or "+125%" when it is stored in whole
  // percents.
  const std::string plain = "+" + host::FormatNumber(v);
  const std::string tenth = "+" + host::FormatNumber(v / 10) + "%";
  const std::string percent = "+" + host::FormatNumber(v) + "%";
  switch (id) {
    case 40:
      return Shown2{"生命", plain};
    case 41:
      return Shown2{"攻擊", plain};
    case 54:
      return Shown2{"法防", plain};
    case 55:
      return Shown2{"物防", plain};
    case 43:
      return Shown2{"暴擊", tenth};
    case 44:
      return Shown2{"命中", tenth};
    case 45:
      return Shown2{"閃避", tenth};
    case 46:
      return Shown2{"抗暴", tenth};
    default:
      break;
  }
  // The whole-percent ids count for refining only, so id 48 in a strengthen list gives no line.
  if (!refine) return std::nullopt;
  switch (id) {
    case 48:
      return Shown2{"攻擊", percent};
    case 49:
      return Shown2{"生命", percent};
    case 57:
      return Shown2{"法防", percent};
    case 58:
      return Shown2{"物防", percent};
    default:
      return std::nullopt;
  }
}

// Unlike GrowthAttr, the plus sign is part of the name here and the value carries none. Flat
// values go through ConvertNum, and id 50 is known only to this table.
std::optional<Shown2> AwakeAttr(int64_t id, double v) {
  const std::string tenth = host::FormatNumber(v / 10) + "%";
  const std::string percent = host::FormatNumber(v) + "%";
  switch (id) {
    case 40:
      return Shown2{"生命: +", ConvertNum(v)};
    case 41:
      return Shown2{"攻擊: +", ConvertNum(v)};
    case 54:
      return Shown2{"法防: +", ConvertNum(v)};
    case 55:
      return Shown2{"物防: +", ConvertNum(v)};
    case 43:
      return Shown2{"暴擊: +", tenth};
    case 44:
      return Shown2{"命中: +", tenth};
    case 45:
      return Shown2{"閃避: +", tenth};
    case 46:
      return Shown2{"抗暴: +", tenth};
    case 48:
      return Shown2{"攻擊: +", percent};
    case 49:
      return Shown2{"生命: +", percent};
    case 57:
      return Shown2{"法防: +", percent};
    case 58:
      return Shown2{"物防: +", percent};
    case 50:
      return Shown2{"防御: +", percent};
    default:
      return std::nullopt;
  }
}

// The nine divine-skill kinds: the name and the effect text around the value; the last three split the
// value into a chance (thousands) and an amount (the rest).
struct DivineKind {
  int64_t kind;
  std::string_view name, before, middle, after;
  // When false, the whole value stands between before and after, and middle is not used.
  bool split;
};
constexpr std::array<DivineKind, 9> kDivineKinds{{
    {40, "無盡附身", "生命+", "", "", false},
    {41, "無盡鋒芒", "攻擊+", "", "", false},
    {55, "無盡守護", "物防+", "", "", false},
    {54, "無盡庇護", "法防+", "", "", false},
    {47, "無盡狂怒", "初始怒氣+", "", "", false},
    {56, "致命一擊", "每次攻擊時，有", "", "%幾率造成雙倍傷害", false},
    {21, "物理反傷", "每次受到物理攻擊時，有", "%機率反彈", "%傷害", true},
    {22, "法術反傷", "每次受到法術攻擊時，有", "%機率反彈", "%傷害", true},
    {24, "生命之光", "每次受到攻擊時，有", "%幾率恢復自身", "%的生命", true},
}};

// A divine skill's line; nothing for an unknown kind.
std::optional<std::string> DivineLine(int64_t kind, int64_t v, int64_t grade) {
  for (const DivineKind& k : kDivineKinds) {
    if (k.kind != kind) continue;
    // For kind 21 a value of 30015 splits into a chance of 30 and an amount of 15. The amount has
    // to stay below 1000, or it would carry over into the chance.
    const std::string effect = k.split ? std::string(k.before) + host::FormatNumber(v / 1000) +
                                             std::string(k.middle) + host::FormatNumber(v % 1000) +
                                             std::string(k.after)
                                       : std::string(k.before) + host::FormatNumber(v) + std::string(k.after);
    // The unlock grade is written into the line itself, so the text is the same before and after
    // unlocking; FillDivine adds just the colour.
    return "[" + std::string(k.name) + "]\u3000" + effect + "(精煉至" + host::FormatNumber(grade) + "階開啟)";
  }
  return std::nullopt;
}

}  // namespace

// Must run before the first show, since the filling methods write through the references gathered
// here. The node paths have to match the page's layout exactly.
void AuxEquipDetails::Bind(host::Binder& b) {
  host::Binder e = b.Under("EquipDetails");
  page_ = e.Self();
  picture_ = e.Require<host::Image>("Top/Picture");
  // Quality 3 sits at index 0, the same offset FillPage uses when it picks the effect to show.
  for (int q = 3; q <= 5; ++q)
    topEffects_[static_cast<std::size_t>(q - 3)] = e.Require("Top/Effects/Q" + host::FormatNumber(q));
  name_ = e.Require<host::Text>("Top/Name");
  list_ = e.Require("List");
  strengthen_ = e.Require("List/Content/Strengthen");
  strTitle_ = e.Require<host::Text>("List/Content/Strengthen/Title");
  strLevel_ = e.Require<host::Text>("List/Content/Strengthen/Level");
  // Each section's lines: a name and a value text.
  auto lines = [&e](std::string_view section, auto& out) {
    // The size of the array passed in sets how many line nodes the section must have; the nodes
    // are numbered from 1, the array from 0.
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::string line =
          "List/Content/" + std::string(section) + "/Line" + host::FormatNumber(static_cast<int64_t>(i + 1));
      out[i] = {e.Require<host::Text>(line + "/Name"), e.Require<host::Text>(line + "/Value")};
    }
  };
  lines("Strengthen", strLines_);
  refine_ = e.Require("List/Content/Refine");
  refineLevel_ = e.Require<host::Text>("List/Content/Refine/Level");
  lines("Refine", refineLines_);
  awake_ = e.Require("List/Content/Awake");
  AuxShared& s = ctx_.shared;
  // The order matters, as the sprites are picked by index below: 0 is the unlit mark, 1 the
  // background of each star and 2 the lit mark. They are stored in the shared state, not in this
  // page.
  static constexpr std::array<std::string_view, 3> kStars{"圖標_小星星", "圖標_小星星底", "圖標_小星星 1"};
  for (std::size_t i = 0; i < kStars.size(); ++i)
    s.stars[i] = ctx_.host.resources.LoadSpriteFromBundle(kShareButton, kStars[i]);
  std::vector<host::NodeRef> marks;
  for (int i = 0; i < 10; ++i) {
    const std::string star = "List/Content/Awake/Stars/Star" + host::FormatNumber(i + 1);
    if (host::Image* back = e.Require<host::Image>(star).get()) back->sprite = s.stars[1];
    e.Require<host::Image>(star + "/Mark");
    marks.push_back(e.Require(star + "/Mark"));
  }
  // A gold star for each level to the tenth, then one turned red for each level past it.
  stars_ = StarRow(std::move(marks), {.lit = s.stars[2], .dark = s.stars[0], .litChild = {}});
  lines("Awake", awakeLines_);
  divine_ = e.Require("List/Content/Divine");
  for (int i = 0; i < 10; ++i)
    divineLines_[static_cast<std::size_t>(i)] =
        e.Require<host::Text>("List/Content/Divine/Line" + host::FormatNumber(i + 1));
  suit_ = e.Require("List/Content/Suit");
  suitTitle_ = e.Require<host::Text>("List/Content/Suit/Title");
  for (int i = 0; i < 4; ++i) {
    const std::string cell = "List/Content/Suit/Cells/Cell" + host::FormatNumber(i + 1);
    SuitCell& c = suitCells_[static_cast<std::size_t>(i)];
    c.cell = e.Require(cell);
    c.frame = e.Require<host::Image>(cell + "/Frame");
    c.picture = e.Require<host::Image>(cell + "/Picture");
    c.name = e.Require<host::Text>(cell + "/Name");
  }
  for (int i = 0; i < 3; ++i)
    suitDes_[static_cast<std::size_t>(i)] =
        e.Require<host::Text>("List/Content/Suit/Des" + host::FormatNumber(i + 1));
  // The buttons act on the piece shown now, so one binding serves every show.
  for (std::size_t k = 0; k < suitCells_.size(); ++k)
    e.Tap("List/Content/Suit/Cells/Cell" + host::FormatNumber(static_cast<int64_t>(k + 1)),
          [this, k](host::Node&) {
            // The index is copied into the handler because the loop variable is gone by the time
            // of a tap. FillSuit resets the ids to 0, which makes a tap on a cell without a suit
            // piece do nothing.
            if (suitIds_[k] != 0) ctx_.overlay.OnOpenHeroGet(suitIds_[k]);
          });
  e.Tap("List/Content/Strengthen/StrBtn", [this](host::Node&) { Grow("Equip", "強化"); });
  e.Tap("List/Content/Refine/RefineBtn", [this](host::Node&) { Grow("Equip", "精煉"); });
  e.Tap("List/Content/Awake/AwakeBtn", [this](host::Node&) { Grow("EquipAwake", "覺醒"); });
  strDot_ = e.Require("List/Content/Strengthen/StrBtn/RedPoint");
  refineDot_ = e.Require("List/Content/Refine/RefineBtn/RedPoint");
  buttonBar_ = e.Require("ButtonBar");
  e.Tap("ButtonBar/TakeOffBtn", [this](host::Node&) {
    // A piece shown without a wearer has no position, so no request is sent for it. The handler
    // itself leaves the page open.
    if (position_ && slot_) FormationPanelRequestChangeEquip(ctx_.client, 1, *position_, *slot_, 0);
  });
  e.Tap("ButtonBar/ChangeBtn", [this](host::Node&) {
    // The page closes first, so its hide event has gone out before the list page is asked for.
    HideEquipDetails();
    FormationPanelShowListPage(ctx_.client, 2);
  });
  changeDot_ = e.Require("ButtonBar/ChangeBtn/RedPoint");
  TapBack(e, "BackBtn", [this](host::Node&) { HideEquipDetails(); });
  e.Tap("StoreBtn", [this](host::Node&) { OnStoreBtn(); });
  effects_.Bind(e.Require("EffectPool"));
}

void AuxEquipDetails::CloseForGuide() {
  // The check keeps a closed page from broadcasting a hide event for something that was not shown.
  if (Shown(page_)) HideEquipDetails();
}

// A call refused by one of the checks leaves piece_, position_ and slot_ as they were; they are
// replaced together once the wearer is settled.
void AuxEquipDetails::ShowEquipDetails(const EquipBean& piece, bool withButtons,
                                       std::optional<int64_t> position, std::optional<int64_t> slot) {
  // Renewed before listening, so a second show without a hide in between does not leave two
  // listeners behind.
  showLife_.Renew();
  ctx_.host.hub.Listen<GoGetHero>(showLife_, [this](const GoGetHero&) { HideEquipDetails(); });
  // A clean-up still counting down from the last close would otherwise destroy the pooled effects
  // this show can reuse.
  effects_.StopCleanUp();
  if (!piece.eid) {
    ctx_.host.log.LogError("展示裝備出錯，eid為nil ");
    return;
  }
  GameUser& user = ctx_.client.Get<GameUser>();
  if (position) {
    const HeroBean* hero = user.GetBattleHeroByPos(*position);
    if (!hero || hero->IsEmpty()) {
      ctx_.host.log.LogError("展示裝備錯誤，未找到裝備它的英雄：" + host::FormatNumber(*position));
      return;
    }
    // Slots count from 1 to 6 while equips counts from 0. A missing slot becomes 0, fails the
    // range test before any indexing, and so leads to the search below.
    const int64_t s = slot.value_or(0);
    const bool holds = s >= 1 && s <= 6 && hero->equips[static_cast<std::size_t>(s - 1)].eid == piece.eid;
    if (!holds) {
      ctx_.host.log.LogError("展示的裝備不能和位置參數相對應(hero:" + host::FormatNumber(*position) +
                             " equip:" + host::FormatNumber(s) + ") ，正在糾正位置參數...");
      // Searches all battle heroes for the piece by its eid, and the first match ends both loops.
      // Found on the second hero at gear index 3, it gives position 2 and slot 4. The given
      // position is replaced too, so the piece may turn out to be on another hero than the caller
      // named.
      std::optional<std::pair<int64_t, int64_t>> found;
      if (const auto* heroes = user.GetBattleHeros())
        for (std::size_t p = 0; p < heroes->size() && !found; ++p)
          for (std::size_t k = 0; k < HeroBean::kGear && !found; ++k)
            if (!(*heroes)[p].IsEmpty() && (*heroes)[p].equips[k].eid == piece.eid)
              found = std::pair<int64_t, int64_t>(static_cast<int64_t>(p + 1), static_cast<int64_t>(k + 1));
      if (!found) {
        ctx_.host.log.LogError("展示裝備錯誤，傳入的裝備無法找到對應的位置");
        return;
      }
      position = found->first;
      slot = found->second;
    }
  }
  piece_ = piece;
  withButtons_ = withButtons;
  position_ = position;
  // A slot means nothing without a position, so it is dropped when no position was given; Grow and
  // the take-off button want both.
  slot_ = position ? slot : std::nullopt;
  FillPage();
}

// Fills the page for `piece_`; false when it stopped before showing anything.
bool AuxEquipDetails::FillPage() {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools(client);
  const EquipBean& piece = piece_;
  const auto item = parser.GetItem(piece.id);
  // Without an item row the quality is 0, which matches none of the top effects; quality 6 has
  // none here either.
  const int64_t quality = item ? item->Int("quality").value_or(0) : 0;
  if (host::Image* p = picture_.get()) p->sprite = client.Get<Resource>().GetSprite(piece.id, true);
  for (int q = 3; q <= 5; ++q) SetShown(topEffects_[static_cast<std::size_t>(q - 3)], quality == q);
  SetText(name_, tools.PaintItemName(piece.id, piece.grade));
  const auto row = parser.GetEquipment(piece.id);
  // All sections below read this row, so the filling ends before the page is made visible.
  if (!row) {
    ctx_.host.log.LogError("裝備對應配置表讀取失敗：" + host::FormatNumber(piece.id));
    return false;
  }
  const int64_t pos = row->Int("position").value_or(0);
  // Positions 5 and 6 are treasures and the others equipment. This one flag chooses the title, the
  // level caps, the red-point checks and whether awakening and suit can appear.
  const bool treasure = pos == 5 || pos == 6;
  SetText(strTitle_, treasure ? "寶物強化" : "裝備強化");
  // A piece of no suit (an empty or absent list, or only ids of 0) shows no suit section.
  const ConfigValue suit = row->Get("suit");
  bool suited = false;
  // One id other than 0 among the cells is enough to count as a suit.
  for (std::size_t k = 0; k < suitCells_.size(); ++k) suited = suited || suit.At(k).Int().value_or(0) != 0;
  const bool showSuit = !treasure && suited;
  SetShown(suit_, showSuit);
  SetShown(page_, true);
  ScrollToTop(list_);

  FillStrengthen(piece, *row, treasure);
  FillRefine(piece, *row, treasure);
  FillAwakening(piece, *row, treasure);
  FillDivine(piece, *row);
  FillSuit(piece, *row, showSuit);

  // Buttons and dots.
  SetShown(buttonBar_, withButtons_);
  SetShown(strDot_,
           treasure ? FormationPanelGetTreStr(client, piece) : FormationPanelGetEquipStr(client, piece));
  SetShown(refineDot_,
           treasure ? FormationPanelGetTreGrade(client, piece) : FormationPanelGetEquipGrade(client, piece));
  // The hint for a better piece belongs to the change button, so it stays off when the button bar
  // is hidden.
  SetShown(changeDot_, withButtons_ && (treasure ? FormationPanelGetBestTre(client, piece)
                                                 : FormationPanelGetBestEquip(client, piece)));
  return true;
}

// Strengthen: equipment one line (the last pair stays), a treasure one per pair.
void AuxEquipDetails::FillStrengthen(const EquipBean& piece, const ConfigRow& row, bool treasure) {
  GameUser& user = ctx_.client.Get<GameUser>();
  // Cleared first because the loop below writes only lines it has an attribute for; otherwise
  // texts of the last piece would remain.
  for (Line& l : strLines_) SetText(l.name, ""), SetText(l.value, "");
  const auto base = AttrText::Pairs(row.Get("base"));
  const auto str = AttrText::Pairs(row.Get("str"));
  for (std::size_t i = 0; i < str.size(); ++i) {
    // Base and growth are matched by their place in the lists, not by attribute id, so both lists
    // must keep the same order. A growth pair without a base starts from 0.
    const double b = i < base.size() ? base[i].second : 0;
    // Level 1 shows the bare base: with base 100 and growth 20, level 5 gives 100 + 20 * 4 = 180.
    const double v = b + str[i].second * static_cast<double>(piece.level - 1);
    // Equipment writes every pair to the first line, so the last known one stays. A treasure uses
    // two lines, and pairs from the third on overwrite the second.
    const std::size_t line = treasure ? std::min<std::size_t>(i, 1) : 0;
    if (auto shown = GrowthAttr(str[i].first, v, false)) {
      SetText(strLines_[line].name, shown->name);
      SetText(strLines_[line].value, shown->value);
    }
  }
  // The cap of equipment follows the player's lord level, so at lord level 30 it reads 60; a
  // treasure has a fixed cap.
  SetText(strLevel_, host::FormatNumber(piece.level) + " / " +
                         host::FormatNumber(treasure ? GameConst::maxTreStrong : 2 * user.GetLordLevel()));
}

// Refine: one line per pair.
void AuxEquipDetails::FillRefine(const EquipBean& piece, const ConfigRow& row, bool treasure) {
  const auto refine = AttrText::Pairs(row.Get("refine"));
  // Walks the lines rather than the pairs, so lines left over are blanked and pairs beyond the
  // last line are not shown.
  for (std::size_t i = 0; i < refineLines_.size(); ++i) {
    std::optional<Shown2> shown;
    // The bonus is the grade times the pair's value: grade 3 with 50 gives 150, and grade 0 shows
    // a zero bonus rather than a blank line.
    if (i < refine.size())
      shown = GrowthAttr(refine[i].first, static_cast<double>(piece.grade) * refine[i].second, true);
    SetText(refineLines_[i].name, shown ? shown->name : "");
    SetText(refineLines_[i].value, shown ? shown->value : "");
  }
  SetText(refineLevel_, host::FormatNumber(piece.grade) + " / " +
                            host::FormatNumber(treasure ? GameConst::maxTreGrade : GameConst::maxEquGrade));
}

// Awakening: ten stars, red from the eleventh level on.
void AuxEquipDetails::FillAwakening(const EquipBean& piece, const ConfigRow& row, bool treasure) {
  const ConfigValue wakenadd = row.Get("wakenadd");
  // Treasures never show this section, nor does equipment whose row has no awakening table.
  const bool awakes = !treasure && wakenadd.Size() > 0;
  SetShown(awake_, awakes);
  if (awakes) {
    // The second number counts the levels past the tenth: 2 at level 12, and zero or less up to
    // level 10.
    stars_.Show(piece.wake, piece.wake - 10);
    std::vector<std::pair<int64_t, double>> lines;
    // A piece not yet awakened shows the first attribute of the first level with a value of 0, so
    // the player sees what awakening would raise.
    if (piece.wake <= 0) {
      const auto first = AttrText::Pairs(wakenadd.At(0));
      if (!first.empty()) lines.emplace_back(first.front().first, 0);
    } else {
      // The table counts from 0, so level 3 reads entry 2. The branch above keeps 0 and negative
      // levels away from this index.
      lines = AttrText::Pairs(wakenadd.At(static_cast<std::size_t>(piece.wake - 1)));
    }
    for (std::size_t i = 0; i < awakeLines_.size(); ++i) {
      std::optional<Shown2> shown;
      if (i < lines.size()) shown = AwakeAttr(lines[i].first, lines[i].second);
      SetText(awakeLines_[i].name, shown ? shown->name : "");
      SetText(awakeLines_[i].value, shown ? shown->value : "");
    }
  }
}

// Divine skills; an unknown kind ends the filling here, the lines after it stay empty.
void AuxEquipDetails::FillDivine(const EquipBean& piece, const ConfigRow& row) {
  const ConfigValue bonus2 = row.Get("bonus2");
  SetShown(divine_, bonus2.Size() > 0);
  for (auto& line : divineLines_) SetText(line, "");
  // Skills beyond the number of lines on the page are not shown.
  for (std::size_t i = 0; i < bonus2.Size() && i < divineLines_.size(); ++i) {
    const ConfigValue skill = bonus2.At(i);
    // Each skill is a list in fixed order: the grade that unlocks it, its kind and its value. A
    // missing entry reads as 0.
    const int64_t unlock = skill.At(0).Int().value_or(0);
    const int64_t kind = skill.At(1).Int().value_or(0);
    const int64_t value = skill.At(2).Int().value_or(0);
    auto text = DivineLine(kind, value, unlock);
    if (!text) {
      // The choice: the unknown kind's line is skipped and the page goes on.
      ctx_.host.log.LogError("unvalid argument , id : " + host::FormatNumber(kind));
      continue;
    }
    // The line keeps the skill's own index, so a skipped kind leaves a gap instead of moving later
    // skills up. A skill unlocked at grade 4 is plain at grade 3 and coloured from grade 4 on.
    SetText(divineLines_[i],
            unlock <= piece.grade ? std::string(kUnlocked) + *text + std::string(kUnlockedEnd) : *text);
  }
}

// Suit, equipment only.
void AuxEquipDetails::FillSuit(const EquipBean& piece, const ConfigRow& row, bool showSuit) {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools(client);
  GameUser& user = client.Get<GameUser>();
  const ConfigValue suit = row.Get("suit");
  std::vector<host::NodeRef> cells;
  for (SuitCell& c : suitCells_) cells.push_back(c.cell);
  // Done even when no suit will be shown: effects of the last filling still hang under the cells
  // and would pile up with the new ones.
  effects_.Park(cells);
  // Cleared with the effects, so a tap cannot open a piece of the suit shown before.
  suitIds_.fill(0);
  if (showSuit) {
    SetText(suitTitle_, row.String("suitname").value_or(""));
    // Stays null for a piece that nobody wears, which switches off the worn count and the greying
    // below.
    const HeroBean* wearer = position_ ? user.GetBattleHeroByPos(*position_) : nullptr;
    // Taken once from the shown piece, so all the suit's cells bear the same frame whatever their
    // own quality.
    const FrameOfItem frame = tools.GetFrameByItem(piece.id);
    const host::Sprite frameSprite = ctx_.host.resources.LoadSpriteFromBundle(kShareBg, frame.frame);
    int worn = 0;
    for (std::size_t k = 0; k < suitCells_.size(); ++k) {
      SuitCell& c = suitCells_[k];
      const int64_t id = suit.At(k).Int().value_or(0);
      // Without a wearer nothing counts as missing: the cells keep their colour, but worn stays 0
      // and no bonus line is lit.
      bool missing = false;
      if (wearer) {
        // The cell index is also the gear index, so the suit list must name its pieces in slot
        // order. The eid test keeps an empty slot from counting as worn.
        const EquipBean& there = wearer->equips[k];
        missing = !(there.eid && there.id == id);
        if (!missing) ++worn;
      }
      if (host::Image* p = c.picture.get()) p->sprite = client.Get<Resource>().GetSprite(id);
      if (host::Image* f = c.frame.get()) f->sprite = frameSprite;
      SetText(c.name, tools.PaintItemName(id));
      suitIds_[k] = id;
      tools.GrayAndCancelClick(c.cell.get(), missing, true, true);
      if (host::Node* cell = c.cell.get()) {
        if (!missing) {
          const auto suitItem = parser.GetItem(id);
          const int64_t q = suitItem ? suitItem->Int("quality").value_or(0) : 0;
          if (q >= 3) effects_.GetParticle(q, *cell);
        }
      }
    }
    // One part for each bonus line; when the text has fewer parts, the lines left over are
    // blanked.
    const auto des = SplitText(row.String("suitdes").value_or(""), '|');
    // The first bonus needs two pieces and each further piece adds one: three worn pieces light
    // the first two lines, a single piece lights none.
    const int lit = worn == 2 ? 1 : worn == 3 ? 2 : worn == 4 ? 3 : 0;
    for (std::size_t i = 0; i < suitDes_.size(); ++i) {
      const std::string text = i < des.size() ? des[i] : "";
      SetText(suitDes_[i],
              static_cast<int>(i) < lit ? std::string(kUnlocked) + text + std::string(kUnlockedEnd) : text);
    }
  }
}

// Leaves this page for the growth page of the shown piece, opened at the given tab. When the level
// gate refuses, nothing else happens and the details stay open.
void AuxEquipDetails::Grow(std::string_view gate, std::string_view tab) {
  Client& client = ctx_.client;
  if (!client.Get<LevelLimit>().Judge(gate)) return;
  // The piece goes by its address: the growth page looks its record up again at every use.
  const int64_t eid = piece_.eid.value_or(0);
  // The worn form needs both position and slot; a piece without a wearer is addressed by its eid
  // alone.
  const gear::PieceAddress piece =
      position_ && slot_ ? gear::PieceAddress::Worn(*position_, *slot_, eid) : gear::PieceAddress::Of(eid);
  // Looked up again from the config because the flag is not kept from the filling; a missing row
  // counts as equipment.
  const bool treasure = [&] {
    auto row = client.Get<Parser>().GetEquipment(piece_.id);
    const int64_t pos = row ? row->Int("position").value_or(0) : 0;
    return pos == 5 || pos == 6;
  }();
  // Address and kind are settled before this call, so whatever listeners of the hide event do to
  // the page's fields cannot change which piece is passed on.
  HideEquipDetails();
  if (treasure) {
    // A store panel that is already open is only switched to the growth page; otherwise it is
    // created with that page. The equipment branch below works the same way.
    if (TreStorePanelIsOpen(client))
      TreStorePanelShowGrow(client, piece, tab);
    else
      TreStorePanelCreateExtend(client, piece, tab);
  } else {
    if (EquipStorePanelIsOpen(client))
      EquipStorePanelShowGrow(client, piece, tab);
    else
      EquipStorePanelCreateExtend(client, piece, tab);
  }
}

void AuxEquipDetails::HideEquipDetails() {
  // Before the page goes, so that the screen below restores itself while it still covers it.
  ctx_.host.hub.Broadcast(HideEquipDetailsEvent{});
  // Ends the listening begun in ShowEquipDetails, so a closed page no longer answers GoGetHero.
  showLife_.Renew();
  SetShown(page_, false);
  std::vector<host::NodeRef> cells;
  for (SuitCell& c : suitCells_) cells.push_back(c.cell);
  // The countdown starts only when an effect was really moved back. Reopening before it runs out
  // stops it, and the parked effects are used again.
  if (effects_.Park(cells)) effects_.ScheduleCleanUp();
}

void AuxEquipDetails::OnStoreBtn() {
  // Closes the details before the shop is created, so the hide event reaches the screens below
  // first.
  HideEquipDetails();
  GodlyshopPanelCreate(ctx_.client);
}

}  // namespace client
