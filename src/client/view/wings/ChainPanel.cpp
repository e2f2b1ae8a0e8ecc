// The war-god statue.
#include "client/view/wings/ChainPanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/home/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Draws a ladder of 23 statues with five nodes each and lights the next node for war signets.
// Progress() reads and limits the player's position, Row() fetches a statue's table row, and
// FlushChainInfo turns both into the view of the statue in curIndex_. A tap runs from
// RequestLevelUp through lightUp_ to OnLit, which collects the awards, moves the player state on
// and starts a timeline that redraws and shows the rewards later. isUp_ blocks further taps until
// that timeline frees it. A curIndex_ of 0 means nothing is selected, as after OnDisable.
constexpr int64_t kStatues = GameConst::maxChain;  // 23
constexpr const char* kMaxText = "戰神像已達最大等級";
constexpr const char* kPromoteText = "領主品質提升至";
constexpr double kBubbleGrow = 0.5, kBubbleStay = 2.0;

std::string Num(int64_t n) { return host::FormatNumber(n); }
std::string Value(double v) { return host::FormatNumber(v); }

// The texts of the attributes a statue node raises, by id.
const std::pair<int64_t, const char*> kAttrTexts[] = {
    {60, "全體生命值"}, {61, "全體攻擊力"}, {62, "全體防御值"}, {63, "全體暴擊率"}, {64, "全體命中率"},
    {65, "全體閃避率"}, {66, "全體抗暴率"}, {68, "全體攻擊力"}, {69, "全體生命值"}, {70, "全體防御值"},
    {71, "全體傷害"},   {75, "全體物防"},   {76, "全體法防"},
};

// The lord's new quality by a fifth node's `quality`; the blank before the word is the game's.
const char* QualityWord(int64_t quality) {
  // A quality outside 3 to 5 gives an empty word, so the promotion text would then end without
  // naming a quality. The callers ask for a word when the row's quality is not 0; a 0 means that
  // the fifth node gives an item instead.
  switch (quality) {
    case 3:
      return "<color=#e274ff> 紫色</color>";
    case 4:
      return "<color=#ffeb3e> 橙色</color>";
    case 5:
      return "<color=#ff3f4a> 紅色</color>";
    default:
      return "";
  }
}
}  // namespace

// lightUp_ receives page_ and isUp_, so the class must go on declaring those two before it:
// members are constructed in the order of their declaration, whatever the order of this list.
ChainPanel::ChainPanel(Client& c)
    : Screen(c, "Chain"),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(c)),
      costLine_{.red = "#FF0000FF",
                .form = CostLine::Form::HeldOfNeed,
                .gap = " ",
                .heldTail = "",
                .slash = " /",
                .number = {}},
      // The statue view redraws on the lighting's own timeline, not when the signets are taken.
      page_([] {}),
      isUp_(whileEnabled()),
      lightUp_(c, page_, isUp_,
               {.checks = {{[this] { return Progress().first <= kStatues; }, ""},
                           {[this] {
                              // The count of lit nodes is also the index of the next price: with
                              // two nodes lit, cost[2] pays for the third. The index holds because
                              // Progress() keeps the count between 0 and 4 and Row() returns no
                              // row with fewer than five costs.
                              const auto [chain, lit] = Progress();
                              const ChainRow* row = Row(chain);
                              return row && CostLine::Affordable(client.Get<GameUser>().GetItem(kSignet),
                                                                 row->cost[static_cast<std::size_t>(lit)]);
                            },
                            ""}},
                .build = [this]() -> std::optional<GrowthStep<protocol::RequestLordUp, Lighting>::Send> {
                  // Row() is dereferenced here without a null test, so this step depends on the
                  // check above having found the row for the same progress.
                  const auto [chain, lit] = Progress();
                  const int64_t cost = Row(chain)->cost[static_cast<std::size_t>(lit)];
                  return GrowthStep<protocol::RequestLordUp, Lighting>::Send{
                      {protocol::RequestLordUp{}}, Lighting{chain, lit, cost}, {{kSignet, cost}}};
                },
                .apply = [this](const protocol::LordUpReply& r, Lighting&, std::size_t,
                                Deductions&) { OnLit(r); }}),
      timeline_(c, whileEnabled(), [this] { return IsShown(); }),
      redPoint_(c.host, "Chain", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  // The dot is the module's from its load on, whether the screen was ever built; besides the signets it
  // follows the next node after a lighting and the lord's level.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return e.id == kSignet; })
      .OnEmpty(kInitRedPoint)
      .On<client::ChainLevelUpEvent>()
      .On<LordLevelUp>();
}

void ChainPanel::Create() {
  if (client.Get<LevelLimit>().Judge("Chain")) CreatePanel();
}

void ChainPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept because the list's cells get their taps in SetChainItem, after this function's binder is
  // gone.
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  centre_ = b.Require<host::Image>("Statue/Centre");
  name_ = b.Require<host::Text>("Statue/Centre/Name");
  centreFx_ = b.Require("Statue/Centre/Fx");
  for (int i = 0; i < kNodes; ++i) {
    const std::string at = "Statue/Node" + std::to_string(i + 1);
    NodeView& n = nodes_[static_cast<std::size_t>(i)];
    n.icon = b.Require<host::Image>(at + "/Icon");
    n.line = b.Require(at + "/Line");
    n.fx = b.Require(at + "/Fx");
    n.bubble = b.Require(at + "/Bubble");
    n.text = b.Require<host::Text>(at + "/Bubble/Text");
    // ShowBubble counts nodes from 1 while nodes_ counts from 0, hence the shift. The index is
    // captured by value since the loop variable does not outlive the loop.
    b.Tap(at + "/Icon", [this, i](host::Node&) { ShowBubble(i + 1); });
  }
  trail_ = b.Require("Statue/Node5/Trail");
  done_ = b.Require("Statue/Done");
  locked_ = b.Require("Statue/Locked");
  lighting_ = b.Require("Statue/Lighting");
  des_ = b.Require<host::Text>("Statue/Lighting/Des");
  cost_ = b.Require<host::Text>("Statue/Lighting/Cost");
  lightBtn_ = b.Tap("Statue/Lighting/LightBtn", [this](host::Node&) { RequestLevelUp(); });
  attrPage_ = b.Require("AttrPage");
  const char* sums[] = {"AttrPage/Atk", "AttrPage/Hp", "AttrPage/Pd", "AttrPage/Md"};
  for (std::size_t i = 0; i < sums_.size(); ++i) sums_[i] = b.Require<host::Text>(sums[i]);
  b.Tap("AttrBtn", [this](host::Node&) { ShowAttrPage(); });
  b.Tap("AttrPage/Bg", [this](host::Node&) { HideAttrPage(); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });

  // The pictures once per build; the cell prefab's bundle goes once it is read.
  const Parser& parser = client.Get<Parser>();
  // One entry more than there are statues lets a statue's number serve as its index. Entries whose
  // row is absent stay empty sprites.
  icons_.assign(static_cast<std::size_t>(kStatues + 1), host::Sprite{});
  // A build that ships no statue rows has no icons to find: no line for each.
  const bool rows = parser.Table(TableId::Chain).Size() > 0;
  for (int64_t s = 1; rows && s <= kStatues; ++s)
    if (auto row = parser.GetChain(Num(s)))
      icons_[static_cast<std::size_t>(s)] =
          host.resources.LoadSpriteFromBundle("ui_chain", "戰神像圖標_" + row->String("name").value_or(""));
  // Six pictures, because a statue can have 0 to 5 nodes lit; ShowNodes indexes them by that
  // count.
  centres_.clear();
  for (int i = 0; i <= kNodes; ++i)
    centres_.push_back(host.resources.LoadSpriteFromBundle("ui_chain", "圖標_戰神像" + std::to_string(i)));
  item_ = host.resources.LoadAssetFromBundle("chain", "ChainItem");
  host.resources.UnloadAssetBundle("chain");
}

void ChainPanel::OnEnable() {
  bar_.OnEnable(whileEnabled());
  FlushTop();
  // Before a login there is no statue to show (a panel built on its own).
  if (client.Get<GameUser>().HasState()) {
    // The selection comes before the list: InitScr scrolls to curIndex_, and each cell compares
    // itself with it to decide whether it carries the selection mark.
    SetSelect(Progress().first);
    InitScr();
  }
  // Inside the class the plain name means the member function ChainLevelUpEvent, so the event type
  // has to be qualified.
  host.hub.Listen<client::ChainLevelUpEvent>(
      whileEnabled(), [this](const client::ChainLevelUpEvent&) { ChainLevelUpEvent(); });
  NewbieExPanelOnClickMaskThrough(client);
}

void ChainPanel::OnDisable() {
  // Clearing the selection does two jobs. SetSelect ignores the statue already selected, so
  // without this the next OnEnable would draw nothing for the same statue; and the timeline's
  // redraw steps do nothing while the index is 0.
  curIndex_ = 0;
  curItem_ = {};
  isUp_.EndHold();
  // The awards and the promotion of a lighting still under way show now; its redraws go with the screen.
  timeline_.Cancel();
  HideAttrPage();
}

void ChainPanel::FlushTop() { bar_.Fill(); }

// Gives the current statue, 1 to 24, and the nodes lit on it, 0 to 4. Statue 24 stands for a
// finished ladder and has no row, so callers test for it or turn it back into 23. A fifth lit node
// never appears in the result: a completed statue reads as the next one with 0 lit. Without a
// player state the answer is statue 1 with nothing lit.
std::pair<int64_t, int64_t> ChainPanel::Progress() const {
  const GameUser& user = client.Get<GameUser>();
  if (!user.HasState()) return {1, 0};
  const auto [chain, lit] = user.GetChainInfo();
  int64_t c = std::clamp<int64_t>(chain, 1, kStatues + 1);
  int64_t a = std::clamp<int64_t>(lit, 0, kNodes - 1);
  // Past the last statue there are no nodes to count, so 24 with 2 lit becomes 24 with 0.
  if (c == kStatues + 1) a = 0;
  // A `chain` of 0 is what a login without statue progress reads as (an absent field): statue 1, no line.
  const bool fresh = chain == 0 && lit == 0;
  // This runs on many redraws and dot checks, so a bad value is logged again only when it differs
  // from the one logged last. For example, 30 and 7 is read as 24 and 0, and 3 and 9 as 3 and 4,
  // with one line for each while it lasts.
  if (!fresh && (c != chain || a != lit) && reported_ != std::pair{chain, lit}) {
    reported_ = std::pair{chain, lit};
    error(host.log, "RequestLogin: heros.chain " + Num(chain) + ", heros.chainattr " + Num(lit) +
                        " lie outside the statues; read as " + Num(c) + ", " + Num(a));
  }
  return {c, a};
}

const ChainRow* ChainPanel::Row(int64_t statue) const {
  const ChainRow* row = client.Get<Parser>().Records().Rows().Chain(statue);
  if (!row) return nullptr;
  // A row is refused as a whole when a field is missing or it has fewer than five costs, which
  // lets callers index cost by 0 to 4 without a test of their own. The rewards are not covered by
  // this, so their readers check size and presence themselves.
  if (!row->lacks.empty() || row->cost.size() < static_cast<std::size_t>(kNodes)) {
    std::string fields;
    for (const auto& f : row->lacks) fields += " " + f;
    host.log.LogError("GetChain error,id:" + Num(statue) + " lacks" + fields);
    return nullptr;
  }
  return row;
}

void ChainPanel::InitScr() {
  // The list is built anew instead of being patched, so names, locks and the selection mark all
  // follow the current progress and curIndex_.
  host::Node* list = list_.get();
  if (!list) return;
  host.scene.StartScrollView(
      *list, item_, [this](host::Node& cell, int index) { SetChainItem(cell, index); },
      static_cast<int>(kStatues));
  SomeAidTools{client}.JumpToDataIndex(list, curIndex_, 0.8, 1);
}

void ChainPanel::SetChainItem(host::Node& cell, int index) {
  // Cells count from 0 and statues from 1: index 22 is statue 23.
  const int64_t s = index + 1;
  if (s < 1 || s > kStatues) return;
  if (s < static_cast<int64_t>(icons_.size()))
    SetCellSprite(cell, "Icon", icons_[static_cast<std::size_t>(s)]);
  // Read from the table directly and not through Row(), so a statue whose row lacks other fields
  // still shows its name and drawing the list logs no line for it.
  const ChainRow* row = client.Get<Parser>().Records().Rows().Chain(s);
  SetCellText(cell, "Name", row ? row->name : "");
  const bool selected = s == curIndex_;
  ShowCellPart(cell, "Select", selected);
  // Remembered so that a later tap can take the mark off this cell and ChainLevelUpEvent can play
  // the effect on it.
  if (selected) curItem_ = host::NodeRef(cell);
  if (host::Node* icon = cell.Find("Icon")) {
    SomeAidTools{client}.GrayAndCancelClick(icon, s > Progress().first, true);
    if (behaviour_)
      behaviour_->BindTap(*icon, [this, s](host::Node& tapped) {
        // The old mark goes off before the new one goes on. When the selected cell itself is
        // tapped, it is hidden and shown again and SetSelect draws nothing.
        if (host::Node* before = curItem_.get()) ShowCellPart(*before, "Select", false);
        SetSelect(s);
        if (host::Node* c = tapped.parent()) {
          curItem_ = host::NodeRef(*c);
          ShowCellPart(*c, "Select", true);
        }
      });
  }
}

void ChainPanel::SetSelect(int64_t n) {
  // A finished ladder has no statue 24 to show, so the last real one stands in for it.
  if (n == kStatues + 1) n = kStatues;
  if (n == curIndex_) return;
  curIndex_ = n;
  FlushChainInfo();
}

void ChainPanel::FlushChainInfo() {
  if (curIndex_ == 0) {
    host.log.LogError("當前索引為 nil ");
    return;
  }
  const int64_t s = curIndex_;
  const ChainRow* row = Row(s);
  if (!row) return;
  auto [chain, lit] = Progress();
  // Progress() reports a finished ladder as 24 with 0 lit. Reading it as 23 with all five lit
  // makes the last statue count as the current one, so that the lighting part stays visible and
  // can carry the maximum text.
  if (chain == kStatues + 1) chain = kStatues, lit = kNodes;
  // Kept beyond this call for the fifth bubble, whose callback must know whether to bring the
  // trail back.
  quality_ = row->quality;
  SetShown(done_, s < chain);
  SetShown(locked_, s > chain);
  SetShown(lighting_, s == chain);
  SomeAidTools tools{client};
  if (s == chain) {
    const int64_t held = client.Get<GameUser>().GetItem(kSignet);
    // A count of five can come only from the adjustment above, since Progress() itself stops at
    // four; statue 23 still being lit therefore goes to the other branch.
    if (chain >= kStatues && lit == kNodes) {
      SetText(des_, kMaxText);
      tools.GrayAndCancelClick(lightBtn_.get(), true, false);
      SetText(cost_, costLine_.Text(held, 0));
    } else {
      std::string gives;
      // Nodes 1 to 4 raise an attribute and take their text from reward. With four lit, the next
      // is the fifth, which promotes the lord or gives the item in the row's fifth.
      if (lit < kNodes - 1) {
        const auto& pair = row->reward.size() > static_cast<std::size_t>(lit)
                               ? row->reward[static_cast<std::size_t>(lit)]
                               : std::optional<AttrPair>{};
        gives = GetAttrDesById(pair ? std::optional<int64_t>(pair->id) : std::nullopt) + "+" +
                (pair ? Value(pair->value) : "");
      } else {
        gives = row->quality != 0 ? std::string(kPromoteText) + QualityWord(row->quality)
                                  : GetItemDesByAttr(row->fifth);
      }
      SetText(des_, "點亮后: " + gives);
      const int64_t cost = row->cost[static_cast<std::size_t>(lit)];
      SetText(cost_, costLine_.Text(held, cost));
      const bool pays = CostLine::Affordable(held, cost);
      tools.GrayAndCancelClick(lightBtn_.get(), !pays, pays);
    }
  }
  // A passed statue shows all its nodes and a later one none. With statue 5 current and two nodes
  // lit, statue 4 shows 5, statue 5 shows 2 and statue 6 shows 0.
  const int64_t shownLit = s < chain ? kNodes : s == chain ? lit : 0;
  ShowNodes(*row, shownLit, shownLit);
}

void ChainPanel::ShowNodes(const ChainRow& row, int64_t lit, int64_t centre) {
  SomeAidTools tools{client};
  // The same picture serves all five nodes; whether a node is lit shows in its line and its
  // greying.
  const host::Sprite icon = curIndex_ < static_cast<int64_t>(icons_.size())
                                ? icons_[static_cast<std::size_t>(curIndex_)]
                                : host::Sprite{};
  for (int i = 0; i < kNodes; ++i) {
    NodeView& n = nodes_[static_cast<std::size_t>(i)];
    SetSprite(n.icon, icon);
    const bool on = i < lit;
    SetShown(n.line, on);
    if (host::Image* img = n.icon.get()) tools.GrayAndCancelClick(&img->node(), !on, true);
    std::string text;
    if (i < kNodes - 1) {
      // A reward that is missing or empty leaves the pair unset: GetAttrDesById logs it and the
      // bubble keeps a bare plus sign.
      const auto& pair = row.reward.size() > static_cast<std::size_t>(i)
                             ? row.reward[static_cast<std::size_t>(i)]
                             : std::nullopt;
      text = GetAttrDesById(pair ? std::optional<int64_t>(pair->id) : std::nullopt) + "\n+" +
             (pair ? Value(pair->value) : "");
    } else {
      text = row.quality != 0 ? std::string(kPromoteText) + QualityWord(row.quality)
                              : GetItemDesByAttr(row.fifth);
    }
    SetText(n.text, text);
  }
  ShowTrail(row.quality != 0);
  if (centre >= 0 && centre < static_cast<int64_t>(centres_.size()))
    SetSprite(centre_, centres_[static_cast<std::size_t>(centre)]);
  SetText(name_, row.name);
}

void ChainPanel::ShowTrail(bool shown) { SetShown(trail_, shown); }

// Takes nodes 1 to 5. The first four bubbles grow for half a second, stay two seconds and then
// vanish at once, as the closing tween lasts 0. The fifth has no closing tween.
void ChainPanel::ShowBubble(int node) {
  if (node < 1 || node > kNodes) return;
  host::Node* bubble = nodes_[static_cast<std::size_t>(node - 1)].bubble.get();
  if (!bubble) return;
  // Ends what an earlier tap left running, so that its pending collapse cannot cut the new showing
  // short.
  host.tween.Kill(*bubble);
  if (node < kNodes) {
    host.tween.ScaleTo(*bubble, {1, 1, 1}, kBubbleGrow,
                       {.onComplete =
                            [this, ref = host::NodeRef(*bubble)] {
                              if (host::Node* b = ref.get())
                                host.tween.ScaleTo(*b, {0, 0, 1}, 0, {.delay = kBubbleStay, .owner = &life});
                            },
                        .owner = &life});
    return;
  }
  // The fifth bubble grows from nothing and stays; the trail waits behind it while it grows.
  bubble->localScale = {0, 0, 1};
  // Hidden before the growth begins; the callback restores it only for a statue whose fifth node
  // promotes the lord.
  ShowTrail(false);
  host.tween.ScaleTo(*bubble, {1, 1, 1}, kBubbleGrow,
                     {.onComplete = [this] { ShowTrail(quality_ != 0); }, .owner = &whileEnabled()});
}

void ChainPanel::PlayFx(const host::NodeRef& fx) {
  if (host::Node* n = fx.get()) {
    // Switching the node off first makes an effect still active from an earlier lighting start
    // again.
    n->SetActive(false);
    n->SetActive(true);
  }
}

std::string ChainPanel::GetAttrDesById(std::optional<int64_t> id) {
  if (!id) {
    host.log.LogError("錯誤的id類型：nil");
    return "";
  }
  // A linear search is enough for this short table. An unknown id is logged and gives an empty
  // text, so the caller still shows the value after the plus sign.
  for (const auto& [key, text] : kAttrTexts)
    if (key == *id) return text;
  host.log.LogError("無效的id：" + Num(*id));
  return "";
}

std::string ChainPanel::GetItemDesByAttr(const std::optional<AttrPair>& pair) {
  if (!pair) {
    host.log.LogError("錯誤的id ：nil");
    return "";
  }
  // An item that the table does not hold gives an empty text and a line; one without a name still
  // shows its count.
  const auto item = client.Get<Parser>().Items().Find(pair->id);
  if (!item) {
    host.log.LogError("錯誤的id ：" + Num(pair->id));
    return "";
  }
  return "獲得" + item->String("good").value_or("") + "*" + Value(pair->value);
}

std::array<double, 4> ChainPanel::ComputeAddition() const {
  std::array<double, 4> sums{};
  const auto [chain, lit] = Progress();
  // Counts attribute nodes alone, four to a statue, as the fifth raises no attribute. Statue 3
  // with two lit gives 2 * 4 + 2 = 10: all of statues 1 and 2 and two nodes of statue 3. A
  // finished ladder gives 23 * 4 = 92.
  const int64_t n = (chain - 1) * 4 + lit;
  int64_t walked = 0;
  for (int64_t s = 1; s <= kStatues && walked < n; ++s) {
    const ChainRow* row = client.Get<Parser>().Records().Rows().Chain(s);
    for (int64_t k = 0; k < 4 && walked < n; ++k, ++walked) {
      // A missing reward is skipped but still counted in walked, because continue runs the loop's
      // increments. Otherwise the walk would run on into nodes that are not lit yet.
      if (!row || static_cast<std::size_t>(k) >= row->reward.size() ||
          !row->reward[static_cast<std::size_t>(k)])
        continue;
      const AttrPair& p = *row->reward[static_cast<std::size_t>(k)];
      // The order of the sums must match the labels bound in Awake: attack, life, physical
      // defence, magic defence. Rewards with other ids are left out of the page.
      switch (p.id) {
        case 61:
          sums[0] += p.value;
          break;
        case 60:
          sums[1] += p.value;
          break;
        case 75:
          sums[2] += p.value;
          break;
        case 76:
          sums[3] += p.value;
          break;
        default:
          break;
      }
    }
  }
  return sums;
}

void ChainPanel::ShowAttrPage() {
  const auto sums = ComputeAddition();
  for (std::size_t i = 0; i < sums.size(); ++i) SetText(sums_[i], "+" + Value(sums[i]));
  SetShown(attrPage_, true);
}

void ChainPanel::HideAttrPage() { SetShown(attrPage_, false); }

void ChainPanel::RequestLevelUp() {
  // Covers the time after a reply, while its timeline still holds the guard.
  if (isUp()) return;
  if (Progress().first >= kStatues + 1) {
    host.log.LogError("promote chain level error,chain level was already max");
    return;
  }
  lightUp_.Tap();
}

// The order matters: the awards go into the bag and the guard is held before the player state
// moves on, and the timeline starts last because it needs the new count of lit nodes.
void ChainPanel::OnLit(const protocol::LordUpReply& reply) {
  GameUser& user = client.Get<GameUser>();
  // Faults are logged and the rest of the reply is still used.
  for (const auto& fault : reply.faults)
    error(host.log, "the reply RequestLordUp: " + fault + "; it is read as nothing");
  auto pending = std::make_shared<Pending>();
  pending->awards = AwardsView::Factor(client, &reply.award.get(), false);
  AwardsView::IntoBag(pending->awards);
  if (reply.newid != 0) {
    pending->promote = true;
    const HeroBean* lord = user.GetLord();
    // The id is only compared for the log: a lord with id 120 should become 130. Another nonzero
    // id still counts as a promotion.
    if (lord && reply.newid != lord->id + 10)
      error(host.log, "the reply RequestLordUp: newid " + Num(reply.newid) + " is not the lord " +
                          Num(lord->id) + " + 10; the lord rises by 10");
  }
  // The timeline holds the button; a lighting whose connection went frees it while the timeline plays on.
  isUp_.Hold(host);
  user.ChainLevelUp(pending->promote);
  // Read after ChainLevelUp, so the count already includes the new node; 0 means that the fifth
  // was lit and the statue is complete.
  PlayTimeline(user.GetChainInfo().second, std::move(pending));
  NewbieExPanelOnClickMaskThrough(client);
}

void ChainPanel::ChainLevelUpEvent() {
  const auto [chain, lit] = Progress();
  if (host::Node* item = curItem_.get())
    if (host::Node* fx = item->Find("Fx")) PlayFx(host::NodeRef(*fx));
  // The progress has already moved on when this runs. A count of 0 means the fifth node was just
  // lit; otherwise a count of 3 means the third, at index 2.
  if (lit == 0)
    PlayFx(nodes_[kNodes - 1].fx);
  else
    PlayFx(nodes_[static_cast<std::size_t>(lit - 1)].fx);
}

void ChainPanel::ShowPending(Pending& pending) {
  // Taking the awards out while showing them leaves the list empty, so a second call shows
  // nothing. The promotion flag is cleared the same way.
  if (!pending.awards.empty()) AuxExPanelOnOpenFloatAwards(client, std::exchange(pending.awards, {}));
  if (std::exchange(pending.promote, false))
    if (const HeroBean* lord = client.Get<GameUser>().GetLord()) AuxExPanelShowPromoteHero(client, *lord);
}

// Each step carries its own delay, so the order of pushing is not the order of playing. After a
// completed statue the effect comes at 0.9 s, the promotion at 1.8, the next statue at 1.9 and the
// awards at 2.0. The steps and the end callback share one Pending, and whichever shows a part
// first empties it.
void ChainPanel::PlayTimeline(int64_t litAfter, std::shared_ptr<Pending> pending) {
  std::vector<AnimStep> steps;
  if (pending->promote)
    steps.push_back({"ChainPromote", kPromoteDelay, 0, 1, [this, pending](int) {
                       if (std::exchange(pending->promote, false))
                         if (const HeroBean* lord = client.Get<GameUser>().GetLord())
                           AuxExPanelShowPromoteHero(client, *lord);
                     }});
  if (!pending->awards.empty())
    steps.push_back({"ChainAwards", kAwardsDelay, 0, 1, [this, pending](int) {
                       AuxExPanelOnOpenFloatAwards(client, std::exchange(pending->awards, {}));
                     }});
  if (litAfter == 0) {
    // A statue completed: the centre lights, then the statue now current is shown.
    steps.push_back({"ChainCentreFx", kEffectDelay, 0, 1, [this](int) { PlayFx(centreFx_); }});
    steps.push_back({"ChainNextStatue", kNextStatueDelay, 0, 1, [this](int) {
                       // An index of 0 means that the selection was cleared and there is no statue
                       // to draw; the guard below is freed all the same.
                       if (curIndex_ != 0) {
                         // Drawn even when it stays selected: the last statue turns to its all-complete
                         // state.
                         curIndex_ = std::min(Progress().first, kStatues);
                         FlushChainInfo();
                         InitScr();
                       }
                       isUp_.EndHold();
                     }});
  } else {
    steps.push_back({"ChainRedraw", kEffectDelay, 0, 1, [this](int) {
                       if (curIndex_ != 0) FlushChainInfo();
                     }});
    // The button is free at 1.5 s, after the redraw at 0.9 has put the new price on it.
    steps.push_back({"ChainUpDone", kNodeDoneDelay, 0, 1, [this](int) { isUp_.EndHold(); }});
  }
  // The end shows whatever the steps have not shown yet and frees the guard even if the step that
  // normally does so never ran. EndHold is therefore called twice in a full run.
  timeline_.Play(std::move(steps), [this, pending] {
    ShowPending(*pending);
    isUp_.EndHold();
  });
}

bool ChainPanel::FlushRedPoint() const {
  const auto [chain, lit] = Progress();
  // Leaves before Row() is asked for statue 24, which would find no statue to price.
  if (chain > kStatues) return false;
  const auto level = LevelLimit::Find("Chain");
  if (!level || client.Get<GameUser>().GetLordLevel() < *level) return false;
  const ChainRow* row = Row(chain);
  // Holding exactly the price is enough for the dot. A row that Row() refuses gives no dot.
  return row && row->cost[static_cast<std::size_t>(lit)] <= client.Get<GameUser>().GetItem(kSignet);
}

}  // namespace client
