// The relic screen's pages and popups, each finding its own subtree of the layout once per build.
#include <string>

#include "client/view/artifacts/LegendPanel.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"

namespace client::legend {

namespace {
// Fills the widget structs of the relic screen with references into a built layout, so the drawing
// code reaches each widget through a field and not by a path. Each Bind here takes a binder,
// narrows it with Under where a subtree has many entries, and assigns every field of its struct,
// so binding again after a rebuild leaves no reference to the earlier layout. Repeated entries are
// named from 1 in the layout but indexed from 0 in the arrays: index 0 gives "1", index 12 gives
// "13". The structs share no state here, so they can be bound in any order.
std::string Num(std::size_t i) { return std::to_string(i + 1); }
}  // namespace

void RelicWidgets::Bind(host::Binder& b) {
  battleBtn = b.Require("BattleBtn");
  battleText = b.Require<host::Text>("BattleBtn/Text");
  stoneBtn = b.Require("StoneBtn");
  stoneNum = b.Require<host::Text>("StoneBtn/Num");
  upStar = b.Require("UpStar");
  upStarIcon = b.Require<host::Image>("UpStar/Icon");
  upStarNum = b.Require<host::Text>("UpStar/Num");
  upStarBtn = b.Require("UpStar/UpStarBtn");
  upStarText = b.Require<host::Text>("UpStar/UpStarBtn/Text");
  growFx = b.Require("GrowFx");
  info = b.Require("HolyInfo");
  // Paths given to this binder are relative to "HolyInfo", which is why names as short as "Level"
  // and "Skill" are enough here.
  host::Binder i = b.Under("HolyInfo");
  level = i.Require<host::Text>("Level");
  expBar = i.Require<host::Image>("Exp");
  maxLabel = i.Require("Max");
  addExpBtn = i.Require("AddExpBtn");
  skillLevel = i.Require<host::Text>("SkillLevel");
  skill = i.Require<host::Text>("Skill");
  // The bound 3 must match the size of both arrays in the header, since indexing a std::array with
  // [] is not range-checked.
  for (std::size_t j = 0; j < 3; ++j) {
    attrLabel[j] = i.Require<host::Text>("Attr" + Num(j) + "/Label");
    attrValue[j] = i.Require<host::Text>("Attr" + Num(j) + "/Value");
  }
  // Narrowed from the info binder and not from the root, so the infusion's widgets sit at
  // "HolyInfo/Refine/...".
  host::Binder r = i.Under("Refine");
  diamondBtn = r.Require("DiamondRefineBtn");
  diamondCost = r.Require<host::Text>("DiamondRefineBtn/Cost");
  commonBtn = r.Require("CommonRefineBtn");
  commonCost = r.Require<host::Text>("CommonRefineBtn/Cost");
  gold = r.Require<host::Text>("Gold");
  for (std::size_t h = 0; h < heroes.size(); ++h) {
    const std::string at = "Heroes/" + Num(h) + "/";
    heroes[h].frame = r.Require<host::Image>(at + "Frame");
    heroes[h].icon = r.Require<host::Image>(at + "Icon");
    for (std::size_t j = 0; j < 3; ++j) {
      // Bars are numbered within their hero: h = 1, j = 2 reads
      // "HolyInfo/Refine/Heroes/2/Bar3/Fill" and its label and text.
      const std::string bar = at + "Bar" + Num(j) + "/";
      heroes[h].label[j] = r.Require<host::Text>(bar + "Label");
      heroes[h].fill[j] = r.Require<host::Image>(bar + "Fill");
      heroes[h].text[j] = r.Require<host::Text>(bar + "Text");
    }
  }
  // LegendState::trackPoint counts from 1 to 13 like the layout's names, so point 13 is track[12].
  for (std::size_t k = 0; k < track.size(); ++k) track[k] = r.Require("Track/" + Num(k));
  for (std::size_t k = 0; k < fly.size(); ++k) fly[k] = r.Require("Fly/" + Num(k));
  flyTarget = r.Require("FlyTarget");
}

// The popup has its own name, level and attribute texts under "ExpPanel/Head", separate from those
// of the relic view, so drawing one set leaves the other unchanged.
void FeedWidgets::Bind(host::Binder& b) {
  panel = b.Require("ExpPanel");
  host::Binder p = b.Under("ExpPanel");
  gradeBtn = p.Require("GradeBtn");
  gold = p.Require<host::Text>("Gold");
  icon = p.Require<host::Image>("Head/Icon");
  frame = p.Require<host::Image>("Head/Frame");
  name = p.Require<host::Text>("Head/Name");
  level = p.Require<host::Text>("Head/Level");
  bar = p.Require<host::Image>("Head/Bar");
  barText = p.Require<host::Text>("Head/BarText");
  for (std::size_t j = 0; j < 3; ++j) {
    attrLabel[j] = p.Require<host::Text>("Head/Attr" + Num(j) + "/Label");
    attrValue[j] = p.Require<host::Text>("Head/Attr" + Num(j) + "/Value");
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // No trailing slash here, unlike the heroes' prefix, because the path itself is bound as the
    // cell's node; the children add their own.
    const std::string at = "Cells/" + Num(c);
    cells[c].node = p.Require(at);
    cells[c].sub = p.Require(at + "/SubBtn");
    cells[c].frame = p.Require<host::Image>(at + "/Frame");
    cells[c].icon = p.Require<host::Image>(at + "/Icon");
    cells[c].num = p.Require<host::Text>(at + "/Num");
  }
}

void ShowcaseWidgets::Bind(host::Binder& b) {
  panel = b.Require("ExHero");
  spot = b.Require("ExHero/Model");
  name = b.Require<host::Text>("ExHero/Name");
  skillName = b.Require<host::Text>("ExHero/SkillName");
  skill = b.Require<host::Text>("ExHero/Skill");
  skillIcon = b.Require<host::Image>("ExHero/SkillIcon");
}

// Covers two separate subtrees: the three pages under "HeroView", and the arms reveal under
// "ExArms", which is looked up from the root binder.
void HeroWidgets::Bind(host::Binder& b) {
  view = b.Require("HeroView");
  host::Binder v = b.Under("HeroView");
  tabs = v.Require("Tabs");
  castPage = v.Require("Cast");
  armsPage = v.Require("Arms");
  awakenPage = v.Require("Awaken");
  // Each page gets its own binder because names repeat between them: "Costs" and "Cap" exist under
  // both "Cast" and "Awaken".
  host::Binder c = v.Under("Cast");
  skillIcon = c.Require<host::Image>("SkillIcon");
  skillName = c.Require<host::Text>("SkillName");
  skillDes = c.Require<host::Text>("SkillDes");
  attack = c.Require<host::Text>("Attack");
  value2 = c.Require<host::Text>("Value2");
  value3 = c.Require<host::Text>("Value3");
  target = c.Require<host::Text>("Target");
  costs = c.Require("Costs");
  goldNum = c.Require<host::Text>("Costs/Gold/Num");
  chipNum = c.Require<host::Text>("Costs/Chip/Num");
  chipIcon = c.Require<host::Image>("Costs/Chip/Icon");
  stoneNum = c.Require<host::Text>("Costs/Stone/Num");
  commonBtn = c.Require("CommonBtn");
  diamondBtn = c.Require("DiamondBtn");
  gemCost = c.Require("GemCost");
  gemNum = c.Require<host::Text>("GemCost/Num");
  // One layout entry is bound twice, here as a node and next as its text, so a rename in the
  // layout has to change both paths.
  commonRateNode = c.Require("CommonRate");
  commonRate = c.Require<host::Text>("CommonRate");
  diamondRate = c.Require("DiamondRate");
  cap = c.Require("Cap");
  host::Binder a = v.Under("Arms");
  armSkill = a.Require<host::Text>("Skill");
  // Slot k = 1 is "HeroView/Arms/Slots/2", with separate nodes for its hero and its relic.
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const std::string at = "Slots/" + Num(k) + "/";
    slots[k].name = a.Require<host::Text>(at + "Name");
    slots[k].type = a.Require<host::Image>(at + "Type");
    slots[k].hero = a.Require(at + "Hero");
    slots[k].holy = a.Require(at + "Holy");
    slots[k].btn = a.Require(at + "Btn");
  }
  host::Binder w = v.Under("Awaken");
  for (std::size_t j = 0; j < 3; ++j) {
    wakeLabel[j] = w.Require<host::Text>("Attr" + Num(j) + "/Label");
    wakeValue[j] = w.Require<host::Text>("Attr" + Num(j) + "/Value");
  }
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const std::string at = "Stages/" + Num(k);
    stages[k].node = w.Require(at);
    stages[k].fx = w.Require(at + "/Fx");
    stages[k].flash = w.Require(at + "/Flash");
    stages[k].bar = w.Require(at + "/Bar");
    // The fill and text are children of the bar, while the two effects are its siblings directly
    // under the stage.
    stages[k].fill = w.Require<host::Image>(at + "/Bar/Fill");
    stages[k].text = w.Require<host::Text>(at + "/Bar/Text");
  }
  wakeCosts = w.Require("Costs");
  wakeCap = w.Require("Cap");
  awakenBtn = w.Require("AwakenBtn");
  wakeChip = w.Require<host::Text>("Costs/Chip/Num");
  wakeStone = w.Require<host::Text>("Costs/Stone/Num");
  wakeScroll = w.Require<host::Text>("Costs/Scroll/Num");
  scrollName = w.Require<host::Text>("Costs/Scroll/Name");
  wakeGold = w.Require<host::Text>("Costs/Gold/Num");
  reveal = b.Require("ExArms");
  for (std::size_t k = 0; k < places.size(); ++k) {
    // These paths start at the root, so the prefix spells out "ExArms": k = 3 gives
    // "ExArms/Places/4/Skill/Icon".
    const std::string at = "ExArms/Places/" + Num(k) + "/";
    places[k].fx = b.Require(at + "Fx");
    places[k].hero = b.Require(at + "Hero");
    places[k].holy = b.Require(at + "Holy");
    places[k].skill = b.Require(at + "Skill");
    places[k].skillIcon = b.Require<host::Image>(at + "Skill/Icon");
    places[k].skillName = b.Require<host::Text>(at + "Skill/Name");
    places[k].skillText = b.Require<host::Text>(at + "Skill/Text");
  }
}

}  // namespace client::legend
