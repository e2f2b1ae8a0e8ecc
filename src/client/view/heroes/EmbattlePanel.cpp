// The position-upgrade screen.
#include "client/view/heroes/EmbattlePanel.h"

#include <functional>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Shows the battle positions as rows with their level, bonus and next price, and raises a
// position's level for gold and a material. Awake binds the nodes, then each enabling subscribes
// to the events and opens page 1. Drawing a row and sending its upgrade both take the price from
// ReadCosts, so they agree on it. Positions count from 1 on the screen and in the tables, but from
// 0 in the arrays and in the request. AdjustSteps and JudgeAdjustRedPoint use only the player's
// data and the tables, not the screen's nodes.
constexpr int64_t kGold = 11, kGem = 10;
const CostLine kShort{.red = "#FF4343FF", .form = CostLine::Form::Need};
constexpr std::string_view kShareBg = "sharebg";

std::string RowPath(int64_t pos) { return "Page1/Rows/Row" + std::to_string(pos); }

host::Vec3 PlaceOf(const host::Node& node) {
  const host::Vec2 at = host::CanvasCentre(node);
  return {at.x, at.y, 0};
}

}  // namespace

EmbattlePanel::EmbattlePanel(Client& c)
    : Screen(c, "Embattle"),
      bar_(c,
           {{kGold, "Top/Gold", CurrencyFormat::Plain, "", true},
            {kGem, "Top/Gem", CurrencyFormat::Plain, "", true},
            {CurrencyBar::kPower, "Top/Power", CurrencyFormat::Plain, "", true}},
           TopBarActions(c, [](const host::Text& t) { return PlaceOf(t.node()); })),
      rows_([this] {
        // Skipping the redraw while hidden or on page 2 loses nothing, because OnEnable and the
        // way back from page 2 both go through InitPage(1), which draws the rows afresh.
        if (IsShown() && page_ == 1) FlushPage1();
      }) {
  using Step = GrowthStep<protocol::RequestLineup, Upgrade>;
  Step::Rules rules;
  rules.apply = [this](const protocol::LineupReply&, Upgrade& u, std::size_t, Deductions&) {
    // The level belongs to the position: whoever stands there now is rebuilt with it.
    client.Get<GameUser>().LineUp(u.pos);
  };
  upgrade_ = std::make_unique<Step>(c, rows_, whileEnabled(), std::move(rules));
}

EmbattlePanel::~EmbattlePanel() = default;

// The level gate stands before the screen is built, so a refused player gets no panel.
void EmbattlePanel::Create() {
  if (client.Get<LevelLimit>().Judge("FormationStrong")) CreatePanel();
}

void EmbattlePanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  bar_.Bind(b, "Top/ChargeBtn");
  page1_ = b.Require("Page1");
  page2_ = b.Require("Page2");
  b.Tap("Page1/Header/FormationBtn", [this](host::Node&) { AuxExPanelOnOpenBattleFormation(client); });
  b.Tap("Page1/Header/ChangeBtn", [this](host::Node&) { InitPage(2); });
  b.Tap("Page1/Header/HelpBtn", [this](host::Node&) {
    const auto row = client.Get<Parser>().GetRules(1);
    if (row) AuxExPanelShowHelpPage(client, "陣型", row->String("lps"));
  });
  TapBack(b, "Page1/Header/BackBtn", [this](host::Node&) { Close(); });
  TapBack(b, "Page2/Header/BackBtn", [this](host::Node&) { InitPage(1); });
  for (int64_t pos = 1; pos <= kPositions; ++pos) {
    Row& r = rowNodes_[static_cast<std::size_t>(pos - 1)];
    const std::string path = RowPath(pos);
    // The handler captures `pos` by value, since the loop variable is gone by the time of a tap,
    // and reads the costs only then.
    r.node = b.Tap(path, [this, pos](host::Node&) {
      if (const auto costs = ReadCosts(pos)) ShowEmbattleAttr(costs->attr);
    });
    host::Binder row = b.Under(path);
    r.head = row.Require<host::Image>("Head");
    r.headFrame = row.Require<host::Image>("Head/Frame");
    r.name = row.Require<host::Text>("Name");
    r.pos = row.Require<host::Text>("Pos");
    r.nowLevel = row.Require<host::Text>("Now/Level");
    r.nowDes = row.Require<host::Text>("Now/Des");
    r.nextLevel = row.Require<host::Text>("Next/Level");
    r.nextDes = row.Require<host::Text>("Next/Des");
    r.gold = row.Require<host::Text>("Gold");
    r.material = row.Tap("Material", [this, pos](host::Node&) {
      if (const auto costs = ReadCosts(pos)) AuxExPanelOnOpenHeroGet(client, costs->material);
    });
    // The same node is both the button bound above and the picture of the material.
    r.materialPic = row.Require<host::Image>("Material");
    r.materialFrame = row.Require<host::Image>("Material/Frame");
    r.count = row.Require<host::Text>("Material/Count");
    // The level is read at the tap, not at binding, so a row that has been upgraded asks for its
    // next level. The index counts from 0: row 3 passes 2.
    r.upBtn = row.Tap("UpBtn", [this, pos](host::Node&) { RequestLineUp(pos - 1, LevelOf(pos)); });
  }
  popup_ = b.Require("Page1/AttrPopup");
  popupTitle_ = b.Require<host::Text>("Page1/AttrPopup/Title");
  popupText_ = b.Require<host::Text>("Page1/AttrPopup/Text");
  b.Tap("Page1/AttrPopup/Bg", [this](host::Node&) { HideEmbattleAttr(); });
}

void EmbattlePanel::OnEnable() {
  bar_.OnEnable(whileEnabled());
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  host.hub.Listen<SwapBattleHero>(whileEnabled(), [this](const SwapBattleHero&) { rows_.Changed(); });
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(),
                                     [this](const InvokeNewbieGuide&) { HideEmbattleAttr(); });
  FlushTop();
  InitPage(1);
}

// Nothing to undo by hand: the listeners were registered with `whileEnabled()` as their owner.
void EmbattlePanel::OnDisable() {}

void EmbattlePanel::FlushTop() { bar_.Fill(); }

void EmbattlePanel::InitPage(int page) {
  // Any number but 2 means page 1. The field is set before drawing because the redraw callback and
  // OnChangeItem both consult it.
  page_ = page == 2 ? 2 : 1;
  SetShown(page1_, page_ == 1);
  SetShown(page2_, page_ == 2);
  if (page_ == 1)
    FlushPage1();
  else
    FlushPage2();
}

void EmbattlePanel::OnChangeItem(int64_t id, int64_t delta) {
  // The bar redraws the gold and gems itself; a position material gained while the rows show them
  // may enable a button.
  if (id >= 62 && id <= 67 && delta > 0 && page_ == 1) rows_.Changed();
}

// The gold price grows linearly with the level being reached: with a unit of 1000, leaving level 0
// costs 1000 and leaving level 4 costs 5000.
int64_t EmbattlePanel::Costs::Need(int64_t level) const { return unit * (level + 1); }

// Turns a position's table row into its costs, or nothing when the row is missing or malformed.
// Callers may index cost1 and cost2 only after this has succeeded, because the sizes are checked
// here. `quiet` silences the line about a malformed row.
std::optional<EmbattlePanel::Costs> EmbattlePanel::ReadCosts(int64_t pos, bool quiet) const {
  const auto row = client.Get<Parser>().GetLineUp(pos);
  if (!row) return std::nullopt;
  const auto att = row->Get("lineatt").Ints();
  const auto material = row->Get("cost1").Ints();
  const auto gold = row->Get("cost2").Ints();
  if (!att || att->size() < 2 || !material || material->size() < 2 || !gold || gold->empty()) {
    if (!quiet)
      error(host.log, "EmbattlePanel: the LineUp row " + host::FormatNumber(pos) +
                          " lacks lineatt [id, value], cost1 [item, counts...] or cost2 [gold]");
    return std::nullopt;
  }
  Costs c;
  c.attr = (*att)[0];
  c.value = static_cast<double>((*att)[1]);
  c.material = (*material)[0];
  // The first element is the item and the rest are one count per level, so {62, 5, 10, 20} gives
  // item 62 and a top level of 3.
  c.top = static_cast<int64_t>(material->size()) - 1;
  c.unit = (*gold)[0];
  return c;
}

// A list that is absent or too short reads as level 0, so such a position is drawn as not yet
// upgraded.
int64_t EmbattlePanel::LevelOf(int64_t pos) const {
  const std::vector<int64_t>* levels = client.Get<GameUser>().GetLineups();
  if (!levels || pos < 1 || static_cast<std::size_t>(pos) > levels->size()) return 0;
  return (*levels)[static_cast<std::size_t>(pos - 1)];
}

void EmbattlePanel::FlushPage1() {
  const std::vector<HeroBean>* heroes = client.Get<GameUser>().GetBattleHeros();
  for (int64_t pos = 1; pos <= kPositions; ++pos) {
    Row& row = rowNodes_[static_cast<std::size_t>(pos - 1)];
    const std::size_t i = static_cast<std::size_t>(pos - 1);
    // The hero list may be absent, shorter than the rows or hold empty places; in each case the
    // row is hidden and FlushRow is not called.
    const HeroBean* hero = heroes && i < heroes->size() && !(*heroes)[i].IsEmpty() ? &(*heroes)[i] : nullptr;
    SetShown(row.node, hero != nullptr);
    if (hero) FlushRow(pos, row);
  }
}

void EmbattlePanel::FlushRow(int64_t pos, Row& row) {
  GameUser& user = client.Get<GameUser>();
  // Indexed without a check: FlushPage1 calls this only for a position where a hero stands.
  const HeroBean& hero = (*user.GetBattleHeros())[static_cast<std::size_t>(pos - 1)];
  SomeAidTools tools(client);
  Resource& resource = client.Get<Resource>();
  const Parser& parser = client.Get<Parser>();

  // The lord shows the head of the role's chosen icon.
  const int64_t headId = ids::InLordRange(hero.id) ? user.GetIcon() : hero.id;
  const auto heroRow = parser.GetHero(headId);
  const std::string pic = heroRow ? heroRow->String("headpic").value_or("") : "";
  // A missing picture sets an empty sprite, so the row does not keep the head of the hero drawn
  // there before.
  SetSprite(row.head, pic.empty() ? host::Sprite() : host.resources.LoadSpriteFromBundle("headpic", pic));
  // Name and frame go by the hero's own id; the icon replaces only the head.
  SetText(row.name, tools.PaintHeroName(hero.id, hero.grade, hero.gift));
  const FrameOfItem heroFrame = tools.GetFrameByItem(hero.id, hero.gift);
  SetSprite(row.headFrame, heroFrame.frame.empty()
                               ? host::Sprite()
                               : host.resources.LoadSpriteFromBundle(kShareBg, heroFrame.frame));
  SetText(row.pos, host::FormatNumber(pos));

  const auto costs = ReadCosts(pos);
  if (!costs) {
    // The accessor or the reader wrote its line: nothing to raise here.
    tools.GrayAndCancelClick(row.upBtn.get(), true, false);
    return;
  }
  const int64_t level = LevelOf(pos);
  const int64_t top = costs->top;
  const auto des = [&](int64_t n) { return ComputeEmbatlleDes(costs->attr, costs->value, n); };
  const std::string head = "陣型等級";
  // Three cases. With a top of 3, level 0 shows no bonus beside level 1, level 2 shows 2 beside 3,
  // and level 3 or more shows 3 on both sides with the maximum text.
  if (level <= 0) {
    SetText(row.nowLevel, head + "0");
    SetText(row.nowDes, "無屬性加成");
    SetText(row.nextLevel, head + "1");
    SetText(row.nextDes, des(1));
  } else if (level >= top) {
    SetText(row.nowLevel, head + host::FormatNumber(top));
    SetText(row.nowDes, des(top));
    SetText(row.nextLevel, head + host::FormatNumber(top));
    SetText(row.nextDes, "已達最大級");
  } else {
    SetText(row.nowLevel, head + host::FormatNumber(level));
    SetText(row.nowDes, des(level));
    SetText(row.nextLevel, head + host::FormatNumber(level + 1));
    SetText(row.nextDes, des(level + 1));
  }

  const int64_t owned = user.GetItem(costs->material);
  bool payable = false;
  if (level < top) {
    const int64_t gold = costs->Need(level);
    const auto material = parser.GetLineUp(pos)->Get("cost1").Ints();
    // Element 0 is the item, so the count for the next level sits at level + 1. With {62, 5, 10,
    // 20} at level 2 that is element 3, a count of 20; being below the top keeps the index within
    // the list.
    const int64_t need = (*material)[static_cast<std::size_t>(std::max<int64_t>(level, 0) + 1)];
    const bool goldOk = gold <= user.GetGold();
    const bool materialOk = need <= owned;
    const std::string goldText = ConvertNum(static_cast<double>(gold));
    SetText(row.gold, kShort.Paint(goldText, !goldOk));
    const std::string have = host::FormatNumber(owned);
    // Only the owned amount is marked when short, the needed one stays plain; for gold the price
    // itself is marked.
    SetText(row.count, kShort.Paint(have, !materialOk) + " / " + host::FormatNumber(need));
    payable = goldOk && materialOk;
  } else {
    // At the top there is nothing left to pay, and `payable` stays false, which turns the button
    // off below.
    SetText(row.gold, "0");
    SetText(row.count, host::FormatNumber(owned) + " / 0");
  }
  SetSprite(row.materialPic, resource.GetSprite(costs->material));
  const FrameOfItem frame = tools.GetFrameByItem(costs->material);
  SetSprite(row.materialFrame, frame.frame.empty()
                                   ? host::Sprite()
                                   : host.resources.LoadSpriteFromBundle(kShareBg, frame.frame));
  // The two flags are opposites: a row that can be paid is not greyed and takes clicks, any other
  // is greyed and deaf.
  tools.GrayAndCancelClick(row.upBtn.get(), !payable, payable);
  SetShown(row.node, true);
}

void EmbattlePanel::RequestLineUp(int64_t index, int64_t level) {
  const int64_t pos = index + 1;
  if (pos < 1 || pos > kPositions) return;
  const auto costs = ReadCosts(pos);
  // Besides refusing a finished position, these bounds keep level + 1 a valid index into cost1
  // below.
  if (!costs || level < 0 || level >= costs->top) return;
  GameUser& user = client.Get<GameUser>();
  const auto material = client.Get<Parser>().GetLineUp(pos)->Get("cost1").Ints();
  Upgrade u{pos, level, costs->material, (*material)[static_cast<std::size_t>(level + 1)],
            costs->Need(level)};
  // The button is off unless both are met; a tap that reaches here otherwise sends nothing.
  if (u.gold > user.GetGold() || u.count > user.GetItem(u.material)) return;
  GrowthStep<protocol::RequestLineup, Upgrade>::Send send;
  // The request carries the index from 0, while the context keeps the position from 1, which the
  // `apply` rule passes to LineUp.
  send.requests = {protocol::RequestLineup{index}};
  send.context = u;
  // The very amounts compared with the player's stock above, gold being paid as item 11.
  send.pay = {{kGold, u.gold}, {u.material, u.count}};
  upgrade_->Start(std::move(send));
}

// Attributes 44, 51 and 52 hold tenths of a percent per level: a value of 5 at level 3 gives 15 /
// 10, shown as 1.5%. Attribute 59 is a plain number, so the same input gives +15. An unknown
// attribute logs a line and gives an empty text.
std::string EmbattlePanel::ComputeEmbatlleDes(int64_t attr, double value, int64_t level) {
  const double n = static_cast<double>(level);
  switch (attr) {
    case 44:
      return "命中: +" + host::FormatNumber(n * value / 10) + "%";
    case 51:
      return "傷害: +" + host::FormatNumber(value * n / 10) + "%";
    case 52:
      return "減傷: +" + host::FormatNumber(value * n / 10) + "%";
    case 59:
      return "速度: +" + host::FormatNumber(value * n);
    default:
      error(host.log, "錯誤的陣法屬性:" + host::FormatNumber(attr));
      return {};
  }
}

// Knows the same four attributes as ComputeEmbatlleDes, so a new one needs a case in both. An
// unknown one returns before the popup is touched.
void EmbattlePanel::ShowEmbattleAttr(int64_t attr) {
  std::string_view name, text;
  switch (attr) {
    case 44:
      name = "命中", text = "命中增加";
      break;
    case 51:
      name = "增傷", text = "傷害百分比增加";
      break;
    case 52:
      name = "減傷", text = "減傷百分比增加";
      break;
    case 59:
      name = "速度", text = "速度增加";
      break;
    default:
      error(host.log, "錯誤的陣位屬性:" + host::FormatNumber(attr));
      return;
  }
  SetText(popupTitle_, "<color=#FFE400FF>" + std::string(name) + "</color>(陣位1級開啟)");
  SetText(popupText_, text);
  SetShown(popup_, true);
}

void EmbattlePanel::HideEmbattleAttr() { SetShown(popup_, false); }

// Lists the next upgrade of each position that still has one, whether or not a hero stands there.
// Below the required lord level, or without a level list, the result is empty.
std::vector<AdjustStep> EmbattlePanel::AdjustSteps() const {
  std::vector<AdjustStep> steps;
  GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::FormationStrong) return steps;
  const std::vector<int64_t>* levels = user.GetLineups();
  if (!levels) return steps;
  const Parser& parser = client.Get<Parser>();
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const int64_t level = (*levels)[i];
    // The general cap applies beside the row's own length, which is tested further down.
    if (level >= GameConst::maxLineUp) continue;
    const auto row = parser.GetLineUp(static_cast<int64_t>(i + 1));
    if (!row) continue;
    const auto material = row->Get("cost1").Ints();
    const auto gold = row->Get("cost2").Ints();
    // Going from level L to L + 1 takes element L + 2 of cost1 (counted from 1): index L + 1.
    const std::size_t next = static_cast<std::size_t>(level) + 1;
    // The negative test matters: level -1 would wrap `next` round to 0 and take the item id for a
    // count. Malformed rows are passed over without a log line.
    if (!material || !gold || gold->empty() || level < 0 || next >= material->size()) continue;
    // The gold follows the same rule as Costs::Need: cost1 {62, 5, 10, 20} and a unit of 1000 at
    // level 2 give item 62, count 20, gold 3000.
    steps.push_back({(*material)[0], (*material)[next], (*gold)[0] * (level + 1)});
  }
  return steps;
}

// Each step is judged alone against the full stock, not against what is left after the others, so
// one upgrade within reach is enough. An empty list gives false.
bool AdjustStepsOpen(const std::vector<AdjustStep>& steps, const std::function<int64_t(int64_t)>& count) {
  for (const AdjustStep& s : steps)
    if (s.count <= count(s.item) && count(11) > s.gold) return true;
  return false;
}

bool EmbattlePanel::JudgeAdjustRedPoint() {
  const GameUser& user = client.Get<GameUser>();
  return AdjustStepsOpen(AdjustSteps(), [&user](int64_t id) { return user.GetItem(id); });
}

}  // namespace client
