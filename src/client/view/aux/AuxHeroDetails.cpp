// The hero details page.
#include "client/view/aux/AuxHeroDetails.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {
// The two tags go around text as a pair. Lit colours a whole line, while FillBaseTexts opens the
// colour after the label so that just the value is lit.
constexpr std::string_view kLit = "<color=#CA8900FF>";
constexpr std::string_view kLitEnd = "</color>";
constexpr std::string_view kIdeoSpace = "\u3000";
// The full-width comma takes several bytes, so code that replaces it must use kComma.size() as the
// length, not 1.
constexpr std::string_view kComma = "，";
constexpr double kDetailsModelScale = 1500;

std::string Lit(std::string_view text) {
  return std::string(kLit) + std::string(text) + std::string(kLitEnd);
}

// Missing and null values count as empty, and so do arrays and objects without elements. A scalar
// counts as present even when it is 0 or an empty string.
bool NonEmpty(const ConfigValue& v) {
  return v.Exists() && !v.IsNull() && (v.IsArray() || v.IsObject() ? v.Size() > 0 : true);
}
}  // namespace

// The shown number comes from base + bonus, not from parsing the text. With "造成100%傷害，眩暈", base
// 100 and bonus 20, row 1 gives "造成120%傷害(境界加成：20%)，眩暈" and row 4 gives "造成120%傷害（境界加成: 20%)眩暈". A
// description without digits keeps its wording and just gains the mark.
std::string AuxHeroDetails::FateBonusText(std::string_view des, double base, double bonus, int row) {
  std::string out(des);
  // A plain range test, because bytes of multi-byte characters can be negative as char and
  // std::isdigit does not accept those.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto first = std::find_if(out.begin(), out.end(), digit);
  if (first != out.end()) {
    const auto last = std::find_if_not(first, out.end(), digit);
    out.replace(first, last, host::FormatNumber(base + bonus));
  }
  const std::string b = host::FormatNumber(bonus);
  // Searched after the number is replaced: 95 turning into 105 lengthens the string, and a
  // position found earlier would then be off.
  const std::size_t comma = out.find(kComma);
  if (comma == std::string::npos) {
    out += "(境界加成：" + b + "%)";
  } else if (row <= 3) {
    // Rows up to 3 put the comma back after the mark; for later rows the mark takes the comma's
    // place.
    out.replace(comma, kComma.size(), "(境界加成：" + b + "%)" + std::string(kComma));
  } else {
    out.replace(comma, kComma.size(), "（境界加成: " + b + "%)");
  }
  return out;
}

std::string AuxHeroDetails::RatioText(double ratio) {
  // Cut toward zero, not rounded: 0.123456 shows 12.34 and -0.123456 shows -12.34. The nudge away from
  // zero keeps a ratio such as 0.29, stored a hair below itself, at 29.
  const double scaled = ratio * 10000;
  double cut = std::trunc(scaled + (scaled < 0 ? -1e-7 : 1e-7));
  if (cut == 0) cut = 0;  // no "-0"
  // At this point cut holds hundredths of a percent, so 1234 becomes 12.34 and 500 becomes 5.
  return host::FormatNumber(cut / 100);
}

// Resolves the node references that the show, layout and hide methods work through, so it has to
// run before a hero is shown. The paths are a contract with the page's node tree: renaming a node
// there means changing it here.
void AuxHeroDetails::Bind(host::Binder& b) {
  host::Binder h = b.Under("HeroDetails");
  page_ = h.Self();
  showcase_ = h.Require("Showcase");
  power_ = h.Require<host::Text>("Top/Power");
  typeIcon_ = h.Require<host::Image>("Top/TypeIcon");
  name_ = h.Require<host::Text>("Top/Name");
  gradeLabel_ = h.Require<host::Text>("Top/GradeLabel");
  gradeLabelNode_ = h.Require("Top/GradeLabel");
  campIcon_ = h.Require<host::Image>("Top/CampIcon");
  campNode_ = h.Require("Top/CampIcon");
  gradeWord_ = h.Require<host::Image>("Top/GradeWord");
  gradeWordNode_ = h.Require("Top/GradeWord");
  holyFx_ = h.Require("Top/GradeFx/Holy");
  godFx_ = h.Require("Top/GradeFx/God");
  list_ = h.Require("List");
  content_ = h.Require("List/Content");
  // Same order as kSections in the header. Layout finds a title's index in kSections and uses it
  // to look up the offset of the section bound here, so a reordering on one side alone would
  // scroll to the wrong section.
  static constexpr std::array<std::string_view, 6> kSectionNodes{"Base",  "Skills", "Fate",
                                                                 "Fates", "Breaks", "Story"};
  for (std::size_t i = 0; i < kSectionNodes.size(); ++i)
    sections_[i] = h.Require("List/Content/" + std::string(kSectionNodes[i]));
  // The position in this list is the index FillBaseTexts writes to: 0 is the level, 1 the attack,
  // 12 the grade. Inserting a name in the middle shifts the later texts onto the wrong nodes.
  static constexpr std::array<std::string_view, 14> kBase{
      "Level",   "Atk",     "Hp",     "Pd",        "Md",   "Baoji", "Kangbao",
      "HurtPer", "BearPer", "Shanbi", "Mingzhong", "Sudu", "Grade", "Title"};
  for (std::size_t i = 0; i + 1 < kBase.size(); ++i)
    base_[i] = h.Require<host::Text>("List/Content/Base/" + std::string(kBase[i]));
  for (int i = 0; i < 5; ++i)
    skills_[static_cast<std::size_t>(i)] =
        h.Require<host::Text>("List/Content/Skills/Skill" + host::FormatNumber(i + 1));
  // ComboOf sets partner_ while the skills are filled. Zero means that no partner is missing, and
  // the tap then does nothing.
  partnerTip_ = h.Tap("List/Content/Skills/PartnerTip", [this](host::Node&) {
    if (partner_ != 0) ctx_.overlay.OnOpenHeroGet(partner_);
  });
  fateLevel_ = h.Require<host::Text>("List/Content/Fate/Level");
  for (int i = 0; i < 8; ++i)
    fates_[static_cast<std::size_t>(i)] =
        h.Require<host::Text>("List/Content/Fates/Fate" + host::FormatNumber(i + 1));
  for (int i = 0; i < 16; ++i)
    breaks_[static_cast<std::size_t>(i)] =
        h.Require<host::Text>("List/Content/Breaks/Break" + host::FormatNumber(i + 1));
  story_ = h.Require<host::Text>("List/Content/Story/Text");
  buttonBar_ = h.Require("ButtonBar");
  // The page is closed before the line-up is asked to change, so the hide event goes out ahead of
  // the request. The change button keeps the same order.
  h.Tap("ButtonBar/UnloadBtn", [this](host::Node&) {
    HideHeroDetails();
    FormationPanelRequestChangeHero(ctx_.client, 3, FormationPanelBattleAssistPos(ctx_.client), 0);
  });
  h.Tap("ButtonBar/ChangeBtn", [this](host::Node&) {
    HideHeroDetails();
    FormationPanelShowListPage(ctx_.client, 1);
  });
  TapBack(h, "BackBtn", [this](host::Node&) { HideHeroDetails(); });
}

// The check keeps HideHeroDetails from broadcasting its event, and from unloading assets, when the
// page is not open.
void AuxHeroDetails::CloseForGuide() {
  if (Shown(page_)) HideHeroDetails();
}

// Needs nothing from ShowHeroDetails, so it can refresh the power on its own. A hero without a
// power value shows 0.
void AuxHeroDetails::SetPowerByHero(const HeroBean& hero) {
  SetText(power_, host::FormatNumber(hero.power.value_or(0)));
  if (host::Image* icon = typeIcon_.get()) icon->sprite = SomeAidTools(ctx_.client).GetTypeImgByHero(hero.id);
}

void AuxHeroDetails::SetNameByHero(const HeroBean& hero) {
  SomeAidTools tools(ctx_.client);
  SetText(name_, tools.PaintHeroName(hero.id, hero.grade, hero.gift));
  auto row = ctx_.client.Get<Parser>().GetHero(hero.id);
  // A hero without a config row gets quality 0, which hides the "+N" label below.
  const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  // The label needs quality 6 and a grade other than 0: quality 6 with grade 12 shows "+12", while
  // quality 5 with grade 12 shows no label.
  const bool label = quality == 6 && hero.grade != 0;
  SetShown(gradeLabelNode_, label);
  if (label) SetText(gradeLabel_, "+" + host::FormatNumber(hero.grade));
  // A lord has no camp, so the icon's sprite is cleared and its node hidden.
  const host::Sprite camp = ids::InLordRange(hero.id) ? host::Sprite{} : tools.GetGroupImgByHero(hero.id);
  if (host::Image* c = campIcon_.get()) c->sprite = camp;
  SetShown(campNode_, !ids::InLordRange(hero.id));
  if (host::Image* w = gradeWord_.get()) w->sprite = tools.GetGradeImgByHero(hero.grade);
  // The grade word appears from the holy grade upward. The two effects split that range at the god
  // grade, so at most one of them runs.
  SetShown(gradeWordNode_, hero.grade >= HeroNameFx::holy);
  SetShown(holyFx_, hero.grade >= HeroNameFx::holy && hero.grade < HeroNameFx::god);
  SetShown(godFx_, hero.grade >= HeroNameFx::god);
}

// Control runs from the battle-line test through the model to the texts, and ends in the layout.
// ShowModel comes before FillSkills because it returns the id whose skills are shown. Layout has
// to be last, since it measures the texts the fill steps have written and shown.
void AuxHeroDetails::ShowHeroDetails(const HeroBean& hero, bool withButtons,
                                     std::optional<std::string_view> section) {
  // Without an hid the hero cannot be looked up in the pack or among the assists. The call logs
  // and returns before touching the page, which stays as it was.
  if (!hero.hid) {
    ctx_.host.log.LogError("展示英雄出錯：hid 為 nil");
    return;
  }
  GameUser& user = ctx_.client.Get<GameUser>();
  // A hero found neither in the pack nor among the battle assists counts as standing on the battle
  // line. That flag decides whether skills and fates are lit and whether a combo can be active.
  bool benched = user.GetPackHero(*hero.hid) != nullptr;
  if (const auto* assists = user.GetBattleAssists())
    for (const HeroBean& a : *assists)
      if (a.hid == hero.hid) benched = true;
  const bool battle = !benched;
  SetShown(page_, true);

  // Differs from hero.id when a lord wears an outfit. The skills follow this id; fates,
  // breakthroughs and story stay with the hero's own id.
  const int64_t lookId = ShowModel(hero);
  SetPowerByHero(hero);
  SetNameByHero(hero);
  const HeroAttrSet attr = hero.attribute.value_or(HeroAttrSet{});
  FillBaseTexts(hero, attr);
  FillSkills(hero, lookId, battle);
  SetText(fateLevel_, host::FormatNumber(hero.fate));
  FillFatesAndBreaks(hero, attr, battle);
  const auto heroRow = ctx_.client.Get<Parser>().GetHero(hero.id);
  SetText(story_, heroRow ? heroRow->String("scr").value_or("") : "");

  // Has to be set before Layout, which subtracts the bar's height from the view when the bar is
  // shown.
  SetShown(buttonBar_, withButtons);
  Layout(section);
}

// The lord wearing an outfit shows the outfit's hero: its look and its skills.
int64_t AuxHeroDetails::ShowModel(const HeroBean& hero) {
  GameUser& user = ctx_.client.Get<GameUser>();
  const bool lord = ids::InLordRange(hero.id);
  // The hero's own id stands unless a lord wears an outfit whose mask row names a hero. A skin id
  // of 0 means no outfit, and a missing row or field also falls back to the own id.
  int64_t lookId = hero.id;
  if (lord) {
    if (const int64_t skin = user.GetCurSkinId(); skin != 0)
      if (auto mask = ctx_.client.Get<Parser>().GetMask(skin)) lookId = mask->Int("hero").value_or(hero.id);
  }
  if (host::Node* node = showcase_.get()) {
    // A lord's model is built from the look id with a fixed 1 where other heroes pass their gift.
    ModelHero model = lord ? ModelHero{lookId, 1} : ModelHero{hero.id, hero.gift};
    std::optional<int64_t> wing;
    // The wing's id is handed on when the wing has an eid; otherwise the model is requested
    // without a wing.
    if (hero.wing.eid) wing = hero.wing.id;
    ctx_.overlay.Models().ShowHeroPrefab(model, *node, kDetailsModelScale, wing);
  }
  return lookId;
}

// The indexes follow the name list in Bind. Ratio attributes go through RatioText and get a
// percent sign, while attack, health, the defences and speed are printed as plain numbers.
void AuxHeroDetails::FillBaseTexts(const HeroBean& hero, const HeroAttrSet& attr) {
  GameUser& user = ctx_.client.Get<GameUser>();
  const std::string on(kLit), off(kLitEnd);
  // The hero's level stands against the user's lord level, as in "45 / 60".
  SetText(base_[0], "等級: " + on + host::FormatNumber(hero.level) + " / " +
                        host::FormatNumber(user.GetLordLevel()) + off);
  SetText(base_[1], "攻擊: " + on + host::FormatNumber(hero.atk) + off);
  SetText(base_[2], "生命: " + on + host::FormatNumber(hero.hp) + off);
  SetText(base_[3], "物防: " + on + host::FormatNumber(hero.pd) + off);
  SetText(base_[4], "法防: " + on + host::FormatNumber(hero.md) + off);
  SetText(base_[5], "暴擊 " + on + RatioText(attr.baoji) + "%" + off);
  SetText(base_[6], "抗暴 " + on + RatioText(attr.kangbao) + "%" + off);
  SetText(base_[7], "增傷 " + on + RatioText(attr.hurtPer) + "%" + off);
  SetText(base_[8], "減傷: " + on + RatioText(attr.bearPer) + "%" + off);
  SetText(base_[9], "閃避: " + on + RatioText(attr.shanbi) + "%" + off);
  SetText(base_[10], "命中: " + on + RatioText(attr.mingzhong) + "%" + off);
  SetText(base_[11], "速度 " + on + host::FormatNumber(attr.sudu) + off);
  SetText(base_[12], "突破: " + on + "+" + host::FormatNumber(hero.grade) + off);
}

// Skills, from the outfit hero's row for a lord wearing one.
void AuxHeroDetails::FillSkills(const HeroBean& hero, int64_t lookId, bool battle) {
  GameUser& user = ctx_.client.Get<GameUser>();
  // Without a skill row the field readers below return empty strings and zeros, which hides rows 1
  // to 4.
  const auto skillRow = ctx_.client.Get<Parser>().GetHeroSkill(lookId);
  auto str = [&](std::string_view f) { return skillRow ? skillRow->String(f).value_or("") : std::string(); };
  auto num = [&](std::string_view f) { return skillRow ? skillRow->Number(f).value_or(0) : 0.0; };
  const ConfigValue skillup = skillRow ? skillRow->Get("skillup") : ConfigValue();
  // The bonus is the row's skillup step times the levels above 1. With a step of 5, level 4 and
  // base 100 the bonus is 15, and the description's first number becomes 115. At level 1 the bonus
  // is 0 and the description stays as configured.
  auto fill = [&](int row, std::string_view nameField, std::string_view desField, double base, int64_t level,
                  bool lit) {
    const double bonus =
        skillup.At(static_cast<std::size_t>(row - 1)).Number().value_or(0) * static_cast<double>(level - 1);
    std::string des = str(desField);
    if (bonus > 0) des = FateBonusText(des, base, bonus, row);
    const std::string text =
        "[" + str(nameField) + std::string(kIdeoSpace) + host::FormatNumber(level) + "級]" + des;
    SetText(skills_[static_cast<std::size_t>(row - 1)], lit ? Lit(text) : text);
  };
  const std::string key = skillRow ? std::string(skillRow->Key()) : host::FormatNumber(lookId);
  // A negative base is logged and nothing more: the row is still filled with it.
  auto checkBase = [&](double base, const char* line) {
    if (base < 0) ctx_.host.log.LogError(std::string(line) + key);
  };
  // Rows 1 and 2 hide when their description is empty.
  const double base1 = skillRow ? skillRow->Get("attack1eff").At(0).At(1).Number().value_or(0) : 0;
  const bool row1 = !str("attack1des").empty();
  if (host::Node* n = skills_[0].node()) n->SetActive(row1);
  // Rows 1 and 2 take the hero's fate as their level and are lit while the hero is on the battle
  // line.
  if (row1) fill(1, "attack1", "attack1des", base1, hero.fate, battle);
  const double base2 = num("skill1");
  checkBase(base2, "hero skill1 is minus,id:");
  const bool row2 = !str("attack2des").empty();
  if (host::Node* n = skills_[1].node()) n->SetActive(row2);
  if (row2) fill(2, "attack2", "attack2des", base2, hero.fate, battle);

  // Row 3, the combo skill, with its partners among the battle heroes.
  bool active = false;
  // Level 1 is the neutral level, because fill then computes a bonus of 0.
  int64_t comboLevel = 1;
  const bool hasCombo = !str("attack3").empty();
  // ComboOf sets the partner and shows the tip but does not clear them, and the page is reused
  // from hero to hero. Without this reset the previous hero's missing partner would stay on offer.
  partner_ = 0;
  SetShown(partnerTip_, false);
  if (hasCombo) {
    const ConfigValue groups = skillRow ? skillRow->Get("cost") : ConfigValue();
    const bool ownCombo = skillRow && NonEmpty(skillRow->Get("attack3eff"));
    const Combo combo = ComboOf(hero, groups, ownCombo, battle);
    active = combo.active;
    comboLevel = combo.level;
    // ComboOf may have shown the tip for one incomplete group although another group is complete.
    // An active combo needs no missing partner, so the tip goes away again.
    if (active) SetShown(partnerTip_, false);
    const double base3 = num("skill2");
    checkBase(base3, "hero skill2 is minus ,id:");
    fill(3, "attack3", "attack3des", base3, comboLevel, active);
  }
  if (host::Node* n = skills_[2].node()) n->SetActive(hasCombo);

  // Row 4 follows the combo's level from grade 10 on.
  const bool row4 = !str("attack4").empty();
  if (host::Node* n = skills_[3].node()) n->SetActive(row4);
  if (row4) {
    // With a combo level of 6, a hero below n_grade shows row 4 at level 1 and one at or above it
    // shows level 6. A hero without a combo stays at level 1.
    const int64_t level = hero.grade < GameConst::n_grade ? 1 : (hasCombo ? comboLevel : 1);
    const double base4 = num("skill3");
    checkBase(base4, "hero skill3 is minus,id:");
    fill(4, "attack4", "attack4des", base4, level, active && hero.grade >= GameConst::n_grade);
  }

  // Row 5, the legendary hero's skill.
  const int legend = user.QueryLegendHero(hero.id).first;
  // The first value of the query picks the form: -1 hides the row, 1 shows the skill in its own
  // colour, and 0 shows it plain with a note on the level that triggers it.
  if (host::Node* n = skills_[4].node()) n->SetActive(legend != -1);
  if (legend == 1)
    SetText(skills_[4], "<color=#FEB14EFF>" + str("skillz") + "</color>");
  else if (legend == 0)
    SetText(skills_[4],
            str("skillz") + "【對應傳奇英雄" + host::FormatNumber(GameConst::n_armSkill) + "級可觸發】 ");
}

// Whether the combo is active (every partner of a group on the battle line) and the level it shows; the
// first partner missing from a group is kept for the partner tip.
AuxHeroDetails::Combo AuxHeroDetails::ComboOf(const HeroBean& hero, const ConfigValue& groups, bool ownCombo,
                                              bool battle) {
  GameUser& user = ctx_.client.Get<GameUser>();
  const Parser& parser = ctx_.client.Get<Parser>();
  // The hero id the line-up counts the lord as: the outfit's hero while one is worn.
  auto countedId = [&](const HeroBean& h) -> int64_t {
    if (ids::InLordRange(h.id) && user.GetCurSkinId() != 0)
      if (auto mask = parser.GetMask(user.GetCurSkinId())) return mask->Int("hero").value_or(h.id);
    return h.id;
  };
  const std::vector<HeroBean>* heroes = user.GetBattleHeros();
  // Matches on the counted id, so a lord wearing an outfit stands in for the outfit's hero as a
  // partner. Empty line-up slots are skipped, and without a line-up nobody is found.
  auto onBattle = [&](int64_t id) -> const HeroBean* {
    if (heroes)
      for (const HeroBean& h : *heroes)
        if (!h.IsEmpty() && countedId(h) == id) return &h;
    return nullptr;
  };
  bool active = false;
  int64_t comboLevel = 1;
  if (battle) {
    // The groups are alternatives, and one complete group is enough. Given [[a, b], [c]] with a
    // and c on the line, the first group stops at b and records it, and the second makes the combo
    // active. A later incomplete group overwrites the recorded partner.
    for (std::size_t g = 0; g < groups.Size(); ++g) {
      const ConfigValue group = groups.At(g);
      std::size_t found = 0;
      for (std::size_t p = 0; p < group.Size(); ++p) {
        const int64_t partner = group.At(p).Int().value_or(0);
        if (!onBattle(partner)) {
          partner_ = partner;
          SetShown(partnerTip_, true);
          break;
        }
        ++found;
      }
      // The size test matters: an empty group has found equal to its size and would otherwise
      // activate the combo with no partners.
      if (group.Size() > 0 && found == group.Size()) active = true;
    }
  }
  // A hero with its own combo effect levels the combo by its own fate, even when benched or when
  // the combo is inactive.
  if (ownCombo) {
    comboLevel = hero.fate;
  } else if (battle) {
    // Otherwise the level comes from the partner that holds the effect. The first such partner in
    // a group ends that group's search, and when the combo is active and the partner is on the
    // line, its fate becomes the level. The break leaves just the inner loop, so a later group can
    // replace the level.
    for (std::size_t g = 0; g < groups.Size(); ++g) {
      const ConfigValue group = groups.At(g);
      for (std::size_t p = 0; p < group.Size(); ++p) {
        const int64_t partner = group.At(p).Int().value_or(0);
        auto partnerRow = parser.GetHeroSkill(partner);
        if (!partnerRow || !NonEmpty(partnerRow->Get("attack3eff"))) continue;
        if (!active)
          comboLevel = 1;
        else if (const HeroBean* h = onBattle(partner))
          comboLevel = h->fate;
        break;
      }
    }
  }
  return {active, comboLevel};
}

// Fates and breakthroughs from the hero's own row, whatever the outfit.
void AuxHeroDetails::FillFatesAndBreaks(const HeroBean& hero, const HeroAttrSet& attr, bool battle) {
  const auto ownRow = ctx_.client.Get<Parser>().GetHeroSkill(hero.id);
  for (int i = 1; i <= 8; ++i) {
    host::Ref<host::Text>& line = fates_[static_cast<std::size_t>(i - 1)];
    const std::string gk = "gk" + host::FormatNumber(i);
    const std::string fateName = ownRow ? ownRow->String(gk + "name").value_or("") : "";
    const std::string fateDes = ownRow ? ownRow->String(gk + "des").value_or("") : "";
    if (host::Node* n = line.node()) n->SetActive(!fateName.empty());
    // The bond entry is present when the attributes carry bond data for this fate. On the battle
    // line an entry with a name lights the line and supplies the name; the description still comes
    // from the config row.
    const BondRow* bond = attr.gkInfo ? (*attr.gkInfo)[static_cast<std::size_t>(i - 1)] : nullptr;
    if (battle && bond && !bond->name.empty())
      SetText(line, Lit("[" + bond->name + "]" + std::string(kIdeoSpace) + fateDes));
    else
      SetText(line, "[" + fateName + "]" + std::string(kIdeoSpace) + fateDes);
  }
  // The second set of breakthrough texts applies once the gift reaches maxGift.
  const std::string breakText =
      ownRow ? ownRow->String(hero.gift >= GameConst::maxGift ? "breakdes2" : "breakdes").value_or("") : "";
  const auto texts = SplitText(breakText, '|');
  // The piece at index i - 1 describes breakthrough +i, and a missing or empty piece hides its
  // line. breaks_ holds 16 lines, so maxGrade must not exceed that.
  for (int i = 1; i <= GameConst::maxGrade; ++i) {
    host::Ref<host::Text>& line = breaks_[static_cast<std::size_t>(i - 1)];
    const std::string text =
        static_cast<std::size_t>(i) <= texts.size() ? texts[static_cast<std::size_t>(i - 1)] : "";
    if (host::Node* n = line.node()) n->SetActive(!text.empty());
    const std::string row = "[突破+" + host::FormatNumber(i) + "]" + std::string(kIdeoSpace) + text;
    // Breakthroughs already reached are lit: at grade 3 these are +1 to +3.
    SetText(line, i <= hero.grade ? Lit(row) : row);
  }
}

// Sections stack top to bottom, each as tall as its shown texts; a given section scrolls to the top of the
// view, never past the end of the content.
void AuxHeroDetails::Layout(std::optional<std::string_view> section) {
  double top = 0;
  std::array<double, 6> tops{};
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // Recorded before the null check, so the offsets keep their index even if a section node is
    // absent. Sections 100 and 80 high give tops of 0, 100 and 180.
    tops[i] = top;
    host::Node* s = sections_[i].get();
    if (!s) continue;
    s->anchoredPosition = {0, -top};
    double height = 0;
    for (std::size_t c = 0; c < s->childCount(); ++c) {
      const host::Node* child = s->GetChild(c);
      // Hidden lines take no room, which is why the fill steps must have set each line's active
      // state by now. Direct children without a text component add no height either.
      if (!child->activeSelf()) continue;
      if (const auto* t = child->Get<host::Text>()) height += t->PreferredSize().y;
    }
    top += height;
  }
  host::Node* content = content_.get();
  host::Node* list = list_.get();
  if (!content || !list) return;
  content->sizeDelta = {content->sizeDelta.x, top};
  double view = list->sizeDelta.y;
  if (Shown(buttonBar_))
    if (const host::Node* bar = buttonBar_.get()) view -= bar->sizeDelta.y;
  double scroll = 0;
  if (section) {
    // An unknown title leaves the scroll at 0. A known one is clamped: with content 1000 high, a
    // view of 600 and a section at 700, the scroll is 400. The inner max keeps the upper bound
    // from going below 0 when the content is shorter than the view, as std::clamp requires.
    const auto it = std::find(kSections.begin(), kSections.end(), *section);
    if (it != kSections.end())
      scroll =
          std::clamp(tops[static_cast<std::size_t>(it - kSections.begin())], 0.0, std::max(0.0, top - view));
  }
  // Written on each layout, with or without a section, so the scroll position of the hero shown
  // before does not carry over.
  content->anchoredPosition = {0, scroll};
}

double AuxHeroDetails::Scroll() const {
  const host::Node* content = content_.get();
  return content ? content->anchoredPosition.y : 0;
}

// The models are destroyed before the unload, since assets still used by a live model would not
// count as unused. The event goes out last, when the page is already hidden and emptied.
void AuxHeroDetails::HideHeroDetails() {
  SetShown(page_, false);
  // Takes the last child until none is left, so the loop relies on Destroy lowering the child
  // count at once.
  if (host::Node* n = showcase_.get())
    while (n->childCount() > 0) n->GetChild(n->childCount() - 1)->Destroy();
  ctx_.overlay.Models().UnloadUnusedAssets();
  ctx_.host.hub.Broadcast(HideHeroDetailsEvent{});
}

}  // namespace client
