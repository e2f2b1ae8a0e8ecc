// The expedition tower: its state, the section's scenes, the single fight and its chest, the buffs, the
// reset and the dot (the sweeps, the ranking and the chest list are in FireraidRuns.cpp).
#include "client/view/pve/FireraidPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/pve/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

// Everything the panel draws comes from one state reply. TakeState updates the dot from it, keeps
// it only while the screen is shown, and FlushFireRaidShow then redraws texts, scene cells and
// offers from the kept copy. Tap handlers look at that state again and return when it does not
// allow the action. Taking a buff and resetting ask for the state again once accepted, while a
// fight goes to the battle launcher and its chest is credited on exit. The dot's listeners and
// reads are tied to the panel's life, so they work without the screen being shown.
static_assert(FireRaidData::kScenes == GameConst::maxScene);

namespace {

constexpr std::string_view kBuffLine = "%s<color=#C98D03FF>%s</color>";
// Must hold no underscore: OnResetAnswer recognises its dialog by comparing the text before the
// first '_' of the tag with this.
constexpr std::string_view kResetTag = "BuyReset";

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The row of a scene at a difficulty (1 to 3).
int64_t RowKey(int64_t scene, int64_t hard) { return (scene - 1) * 3 + hard; }

// The whole numbers of `krewards`' entry for difficulty `hard`: [gold id, gold, second id, second].
std::vector<int64_t> KRewards(const ConfigRow& row, int64_t hard) {
  // Each row carries a list per difficulty and is read at its own, so difficulty 1 takes entry 0.
  // `hard` must be at least 1, since 0 would wrap to a huge index. An unreadable entry gives an
  // empty list, so callers check the size before taking an amount.
  return row.Array("krewards").At(static_cast<std::size_t>(hard - 1)).Ints().value_or(std::vector<int64_t>{});
}

}  // namespace

// redPoint_ reads redPointFlag_ through the callback, so code that changes the flag sets it first
// and calls Mark afterwards. dotRead_ is a sender of its own, apart from the requests the showing
// makes.
FireraidPanel::FireraidPanel(Client& c)
    : ModeScreen(
          c, "Fireraid",
          {.gate = "Fireraid",
           .bar = {{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", false, {}, false},
                   {GameConst::n_energy, "Top/Energy", CurrencyFormat::ConvertNum, "", true},
                   {GameConst::n_gold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                   {GameConst::n_gem, "Top/Gem", CurrencyFormat::ConvertNum, "", true},
                   {GameConst::n_prestige, "Top/Prestige", CurrencyFormat::Prefix, "聲望:", false,
                    CurrencyFormat::PrefixShort}},
           .barActions = TopBarActions(c)}),
      launcher_(c, PlayerPanelOpener(c)),
      models_(c),
      redPoint_(c.host, "Fireraid", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return redPointFlag_; }),
      dotRead_(life) {
  // The dot is the module's from its load on: a day change reads the state again, reaching the tower's
  // level reads it, a VIP rise that adds a reset lights it.
  host.hub.ListenEmpty(kNextDay, life, [this] { InitInfos(); });
  host.hub.Listen<LordLevelUp>(life, [this](const LordLevelUp& e) { JudgeLevelUp(e.oldLevel, e.newLevel); });
  host.hub.Listen<VipLevelUp>(life, [this](const VipLevelUp& e) { JudgeVipLevelUp(e.oldLevel, e.newLevel); });
}

// ---- the panel ----

void FireraidPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  BindSection(b);
  BindDifficulty(b);
  BindBuffs(b);
  BindSweeps(b);
  BindRankAndAwards(b);
  MakeCells(b);
  // The dot's first read is the showing's own: the state request that follows at once computes it.
}

void FireraidPanel::BindSection(host::Binder& b) {
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("ShopBtn", [this](host::Node&) { GodlyshopPanelCreate(client); });
  b.Tap("AwardBtn", [this](host::Node&) { OnAwardBtn(); });
  b.Tap("RankBtn", [this](host::Node&) { OnRankBtn(); });
  condition_ = b.Require<host::Text>("Info/Condition");
  peek_ = b.Require<host::Text>("Info/Peek");
  stars_ = b.Require<host::Text>("Info/Stars");
  leftStar_ = b.Require<host::Text>("Info/LeftStar");
  summary_ = b.Require<host::Text>("Buffs/Summary");
  more_ = b.Tap("Buffs/MoreBtn", [this](host::Node&) { OnMoreBtn(); });
  scenes_ = b.Require("Scenes");
  // The guardians' models wait here between sections; each bundle goes as soon as its model is read.
  models_.Bind(b.Require("ModelPool"));
  // Nodes and OnChallengeBtn count cells from 1, cells_ from 0. `k` is captured by value, so each
  // button keeps its own number after the loop ends.
  for (int k = 1; k <= 3; ++k) {
    const std::string at = "Scenes/role0" + std::to_string(k);
    Cell& cell = cells_[static_cast<std::size_t>(k - 1)];
    cell.node = b.Require(at);
    cell.holder = b.Require(at + "/Holder");
    cell.label = b.Require<host::Text>(at + "/Label");
    cell.button = b.Tap(at + "/ChallengeBtn", [this, k](host::Node&) { OnChallengeBtn(k); });
    cell.won = b.Require(at + "/Won");
    cell.stars = b.Require(at + "/Stars");
    cell.row = StarRow(cell.stars, StarRow::Looks{.lit = {}, .dark = {}, .litChild = "Lit"});
  }
  threeStarsBtn_ = b.Tap("ThreeStarsBtn", [this](host::Node&) { OnThreeStarsBtn(); });
  allChallengeBtn_ = b.Tap("AllChallengeBtn", [this](host::Node&) { OnAllChallengeBtn(); });
  resetBtn_ = b.Tap("ResetBtn", [this](host::Node&) { OnResetBtn(); });
  // tipNode_ and tip_ are the same node: one handle shows or hides it, the other writes its text.
  // Tip2 is the alternative with a price, and ShowTip shows exactly one of the two.
  tipNode_ = b.Require("Tip");
  tip_ = b.Require<host::Text>("Tip");
  tip2_ = b.Require("Tip2");
  tip2Price_ = b.Require<host::Text>("Tip2/Price");
  resetView_ = b.Require("ResetView");
  resetText_ = b.Require<host::Text>("ResetView/Text");
}

void FireraidPanel::BindDifficulty(host::Binder& b) {
  difficulty_ = b.Require("Difficulty");
  b.Tap("Difficulty/Bg", [this](host::Node&) { SetShown(difficulty_, false); });
  diffTitle_ = b.Require<host::Text>("Difficulty/Title");
  diffCondition_ = b.Require<host::Text>("Difficulty/Condition");
  for (int d = 1; d <= 3; ++d) {
    const std::string at = "Difficulty/Hard" + std::to_string(d);
    Hard& h = hards_[static_cast<std::size_t>(d - 1)];
    h.gold = b.Require<host::Text>(at + "/Gold");
    h.second = b.Require<host::Text>(at + "/Second");
    h.power = b.Require<host::Text>(at + "/Power");
    b.Tap(at + "/FightBtn", [this, d](host::Node&) { OnFightBtn(d); });
  }
  b.Tap("Difficulty/FormationBtn", [this](host::Node&) { host.hub.Broadcast(OpenBattleFormation{}); });
}

void FireraidPanel::BindBuffs(host::Binder& b) {
  buff_ = b.Require("Buff");
  buffPopupList_ = b.Require("Buff/List");
  buffLeftStar_ = b.Require<host::Text>("Buff/LeftStar");
  // Offers count from 0 here and in OnChoiceBtn, which sends the index to the server unchanged;
  // only the node names count from 1.
  for (int i = 0; i < 3; ++i) {
    const std::string at = "Buff/Offer" + std::to_string(i + 1);
    Offer& o = offers_[static_cast<std::size_t>(i)];
    o.node = b.Tap(at, [this, i](host::Node&) { OnChoiceBtn(i); });
    o.check = b.Require(at + "/Check");
    o.text = b.Require<host::Text>(at + "/Text");
    o.glyph = b.Require<host::Text>(at + "/Glyph");
  }
  buffList_ = b.Require("BuffList");
  buffListList_ = b.Require("BuffList/List");
  b.Tap("BuffList/Bg", [this](host::Node&) { SetShown(buffList_, false); });
  chest_ = b.Require("Chest");
  chestGrid_ = b.Require("Chest/Grid");
  b.Tap("Chest/ConfirmBtn", [this](host::Node&) { SetShown(chest_, false); });
}

void FireraidPanel::BindSweeps(host::Binder& b) {
  threeStars_ = b.Require("ThreeStars");
  for (int j = 1; j <= 3; ++j) {
    const std::string at = "ThreeStars/Row" + std::to_string(j);
    SweepRow& row = sweepRows_[static_cast<std::size_t>(j - 1)];
    row.node = b.Require(at);
    row.scene = b.Require<host::Text>(at + "/Scene");
    row.gold = b.Require<host::Text>(at + "/Gold");
    row.second = b.Require<host::Text>(at + "/Second");
    row.mark1 = b.Require<host::Text>(at + "/Mark1");
    row.mark2 = b.Require<host::Text>(at + "/Mark2");
  }
  sweepSummary_ = b.Require<host::Text>("ThreeStars/Summary");
  sweepGrid_ = b.Require("ThreeStars/Grid");
  b.Tap("ThreeStars/CloseBtn", [this](host::Node&) { OnCloseThreeStars(); });
}

void FireraidPanel::BindRankAndAwards(host::Binder& b) {
  rank_ = b.Require("Rank");
  b.Tap("Rank/Bg", [this](host::Node&) { SetShown(rank_, false); });
  ownRank_ = b.Require<host::Text>("Rank/Own/Rank");
  ownName_ = b.Require<host::Text>("Rank/Own/Name");
  ownStar_ = b.Require<host::Text>("Rank/Own/Star");
  rankList_ = b.Require("Rank/List");

  award_ = b.Require("Award");
  b.Tap("Award/Bg", [this](host::Node&) { SetShown(award_, false); });
  awardLeftStar_ = b.Require<host::Text>("Award/LeftStar");
  awardRange_ = b.Require<host::Text>("Award/Range");
  awardScroll_ = b.Require("Award/List");
  for (int j = 1; j <= 3; ++j)
    awardRows_[static_cast<std::size_t>(j - 1)] =
        b.Require("Award/List/Viewport/Content/Row" + std::to_string(j));
}

void FireraidPanel::MakeCells(host::Binder& b) {
  // The twelve frames once per build; the cells' prefabs once, then their bundle goes.
  frames_ = FramePictures::Load(host.resources);
  // All prefabs have to be loaded before the bundle is unloaded at the end of this method, so a
  // new cell kind belongs above that call.
  buffCells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("fireraid", "FireraidBuffItem"), {});
  rankCells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("fireraid", "FireraidRankItem"), {});
  const host::Prefab awardItem = host.resources.LoadAssetFromBundle("fireraid", "FireraidAwardItem");
  // Blanks the parts that differ from award to award, so a cell does not carry the count, name or
  // fragment mask of another one. Both award pools use it.
  const auto clearAward = [](host::Node& cell) {
    SetCellText(cell, "Count", "");
    SetCellText(cell, "Name", "");
    ShowCellPart(cell, "Mask", false);
  };
  // Two pools share the one prefab because only the chest list's cells react to a tap; the cells
  // of the won chest stay plain.
  awardCells_ = CellPool(host.scene, awardItem, {.bindOnce = {}, .clear = clearAward});
  // The chest list's cells are named by their item id; a tap on the frame opens that item's details.
  host::PanelBehaviour& behaviour = b.behaviour();
  chestListCells_ = CellPool(host.scene, awardItem,
                             {.bindOnce =
                                  [this, &behaviour](host::Node& cell) {
                                    host::Node* frame = cell.Find("Frame");
                                    if (!frame) return;
                                    // The item id is read from the cell's name at the moment of
                                    // the tap, not when the tap is bound. The binding is made once
                                    // per cell, so a cell renamed for another award opens the
                                    // current item. A name that is not a positive number does
                                    // nothing.
                                    behaviour.BindTap(
                                        *frame,
                                        [this, at = host::NodeRef(cell)](host::Node&) {
                                          if (const host::Node* c = at.get())
                                            if (auto id = host::ParseInt(c->name); id && *id > 0)
                                              AuxExPanelShowItemDetails(client, *id);
                                        },
                                        host::ClickKind::Default, &life);
                                  },
                              .clear = clearAward});
  host.resources.UnloadAssetBundle("fireraid");
}

// ---- showing ----

void FireraidPanel::OnShow() {
  for (const host::NodeRef* popup : {&difficulty_, &award_, &rank_, &threeStars_, &buffList_, &chest_})
    SetShown(*popup, false);
  // The buff popup follows the state's offers; until the state comes there are none.
  SetShown(buff_, false);
  // A confirmation asked in an earlier showing no longer counts: OnResetAnswer ignores answers
  // while this is empty.
  resetAsked_.reset();
  // Registered at each showing and bound to whileEnabled(). Bound to `life` instead, the listeners
  // would pile up with every showing and one answer would be handled several times.
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnResetAnswer(e); });
  // Rewrites the remaining count without asking the server. It uses the level in the event, so it
  // does not matter whether GameUser already holds the new one. With 3 resets a day at the new
  // level and 1 used, the line shows 2.
  host.hub.Listen<VipLevelUp>(whileEnabled(), [this](const VipLevelUp& e) {
    const FireRaidData* s = State();
    if (!s) return;
    SetShown(tip2_, false);
    SetShown(tipNode_, true);
    SetText(tip_, FillPattern("剩余可重置%d次", {Num(ResetsADay(e.newLevel) - s->left)}));
  });
}

void FireraidPanel::RequestState() {
  // TakeState returns false when the reply finds the screen hidden, and then nothing is drawn.
  AskState(protocol::RequestFireRaidInfo{}, [this](const protocol::FireRaidInfoReply& r) {
    if (TakeState(r)) FlushFireRaidShow();
  });
}

void FireraidPanel::OnHide() {
  // The next showing starts without a state, so no tap can act on an old section before the new
  // reply comes.
  fireRaidData_.reset();
  resetAsked_.reset();
}

bool FireraidPanel::TakeState(const protocol::FireRaidInfoReply& reply) {
  FireRaidData state = FireRaidData::New(reply);
  // Comes before the shown check on purpose: a reply that arrives after the screen was closed
  // still corrects the dot, though its state is not kept.
  FlushRedPoint(state);
  if (!IsShown()) return false;
  fireRaidData_ = std::move(state);
  // Every state read while the screen is shown reports the record to the carnival.
  host.hub.Broadcast(UpdateCarnivalProgress{10, fireRaidData_->peek});
  return true;
}

void FireraidPanel::ReadAgain(std::function<void()> after) {
  // A hidden screen reads its state when it is shown again.
  if (!IsShown()) return;
  // `after` runs only when the reply was accepted, the screen is still shown and the new state has
  // been drawn, so it can override what the redraw set. It may be empty, as it is after a reset.
  Guard("read").Send(client.Get<Network>(), protocol::RequestFireRaidInfo{},
                     [this, after = std::move(after)](const protocol::FireRaidInfoReply& r) {
                       if (Refused(r.result)) return;
                       if (!TakeState(r)) return;
                       FlushFireRaidShow();
                       if (after) after();
                     });
}

// The resets a VIP level allows per day, from the `edre` column. A missing row or value counts as
// 0, which the callers treat as used up.
int64_t FireraidPanel::ResetsADay(int64_t vip) const {
  auto row = client.Get<Parser>().GetVip(vip);
  return row ? row->Int("edre").value_or(0) : 0;
}

// ---- the refresh ----

std::string_view FireraidPanel::ConditionText(int64_t condition) {
  static constexpr std::array<std::string_view, 10> kTexts{
      "敵人全滅",           "在6回合內獲勝", "我方總血量高于50%", "我方死亡不超過2人", "我方總血量高于70%",
      "我方死亡不超過一人", "在5回合內獲勝", "我方全體存活",      "在4回合內獲勝",     "我方總血量高于80%"};
  // Conditions count from 1, so 3 reads kTexts[2]. A missing condition arrives here as 0 and gives
  // an empty text, like any number past the table.
  if (condition < 1 || condition > static_cast<int64_t>(kTexts.size())) return "";
  return kTexts[static_cast<std::size_t>(condition - 1)];
}

// Turns the buffs held, keyed by number strings, into display lines. A key that is no number or
// has no text is logged and left out, so the result can be shorter than `buffs` and must not be
// matched to it by position.
std::vector<AttrBuff> FireraidPanel::GetBuffsDes(host::LogSink& log, const IdMap<int64_t>& buffs) {
  std::vector<AttrBuff> lines;
  for (const auto& [key, value] : buffs) {
    const auto id = host::ParseInt(key);
    std::optional<AttrBuff> line = id ? AttrText::Buff(*id, static_cast<double>(value)) : std::nullopt;
    if (!line) {
      log.LogError("GetBuffsDes error,k:" + key + " type:string v:" + Num(value));
      continue;
    }
    lines.push_back(std::move(*line));
  }
  return lines;
}

// Unlike GetBuffsDes, this hands the failure back instead of dropping the line, because the
// position of an offer is the index sent to the server.
std::optional<AttrBuff> FireraidPanel::OfferDes(host::LogSink& log, const protocol::FireRaidChoice& offer) {
  std::optional<AttrBuff> line = AttrText::Buff(offer.key, static_cast<double>(offer.value));
  if (!line) log.LogError("GetBuffsDes error,k:" + Num(offer.key) + " type:number v:" + Num(offer.value));
  return line;
}

void FireraidPanel::FlushFireRaidShow() {
  const FireRaidData* s = State();
  if (!s || !Root()) return;
  const Parser& parser = client.Get<Parser>();
  // The condition shown is that of the scene's highest difficulty: scene 5 reads row (5 - 1) * 3 +
  // 3 = 15.
  auto row = parser.GetFireRaid(RowKey(s->scene, 3));
  SetText(condition_, row ? ConditionText(row->Int("condition").value_or(0)) : "");
  SetText(peek_, Num(s->peek));
  SetText(stars_, Num(s->stars));
  SetText(leftStar_, Num(s->leftStar));

  const std::vector<AttrBuff> lines = GetBuffsDes(host.log, s->buffs);
  std::string summary;
  // Only the first two buffs fit the summary, joined by a line break; the button to the full list
  // appears from the third on.
  for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
    summary += (i ? "\n" : "") + FillPattern(kBuffLine, {lines[i].label, lines[i].value});
  SetText(summary_, summary);
  SetShown(more_, lines.size() >= 3);

  const int64_t edre = ResetsADay(client.Get<GameUser>().GetVipLevel());
  // Ended swaps the whole lower part: the reset button and its text replace the scenes and the two
  // sweep buttons.
  const bool ended = s->Ended();
  SetShown(resetBtn_, ended);
  SetShown(resetView_, ended);
  SetShown(threeStarsBtn_, !ended);
  SetShown(allChallengeBtn_, !ended);
  SetShown(scenes_, !ended);
  ShowTip(*s, edre);
  // Past the last scene there is no current cell to draw, so the summary text is the last step.
  if (ended) {
    SetText(resetText_, FillPattern("好厲害，你擊敗了%d關，重置后可繼續挑戰！", {Num(s->Beaten())}));
    return;
  }
  ShowCells(*s);
  ShowBuffPopup(*s, lines);
}

// Despite its name, `left` counts the resets already used today, so the remainder is edre - left.
// For an ended run with edre 3: 0 used shows the free reset, 1 or 2 used shows the price, 3 used
// shows that the day's resets are spent. Before the end only the remainder or the used-up text
// appears, never a price.
void FireraidPanel::ShowTip(const FireRaidData& s, int64_t edre) {
  const bool usedUp = s.left >= edre;
  bool priced = false;
  if (s.Ended()) {
    if (s.left == 0)
      SetText(tip_, "可免費重置1次");
    else if (usedUp)
      SetText(tip_, "今日重置次數已用完");
    else
      priced = true;
  } else {
    SetText(tip_,
            usedUp ? std::string("今日重置次數已用完") : FillPattern("剩余可重置%d次", {Num(edre - s.left)}));
  }
  SetShown(tipNode_, !priced);
  SetShown(tip2_, priced);
  if (priced) SetText(tip2Price_, Num(s.ResetPrice()));
}

// Lays out the three scenes of the current section. If the section starts at 4 and scene 5 is
// next, cell 4 shows as won with its stars, cell 5 gets the challenge button and cell 6 shows
// neither.
void FireraidPanel::ShowCells(const FireRaidData& s) {
  const Parser& parser = client.Get<Parser>();
  const int64_t first = s.FirstScene();
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    Cell& cell = cells_[k];
    const int64_t n = first + static_cast<int64_t>(k);
    SetText(cell.label, "第" + Num(n) + "關");
    if (host::Node* holder = cell.holder.get()) {
      // The guardian is taken from the difficulty 3 row, the same one GuardianName uses, so the
      // model and the name in battle agree.
      const auto row = parser.GetFireRaid(RowKey(n, 3));
      const int64_t chief = row ? row->Int("chief").value_or(0) : 0;
      ShowcasePlacement placement;
      placement.particleScale = kParticleScales[k];
      // Without a guardian the holder is cleared, or the model of the previous section would stay
      // standing there.
      if (chief > 0)
        models_.Show(chief, std::nullopt, *holder, placement);
      else
        models_.Hide(*holder);
    }
    const bool won = n < s.scene, current = n == s.scene;
    SetShown(cell.button, current);
    SetShown(cell.won, won);
    SetShown(cell.stars, won);
    // The star list may be shorter than the number of won cells; a missing entry is drawn as no
    // stars instead of being read past the end.
    if (won) cell.row.ShowAll(k < s.starlist.size() ? s.starlist[k] : 0);
  }
}

void FireraidPanel::FillBuffCells(host::Node* list, const std::vector<AttrBuff>& lines) {
  if (!list) return;
  const std::vector<host::Node*> cells = buffCells_.RebuildChildren(*list, static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < cells.size() && i < lines.size(); ++i) {
    SetCellText(*cells[i], "Label", lines[i].label);
    SetCellText(*cells[i], "Value", lines[i].value);
  }
}

void FireraidPanel::ShowBuffPopup(const FireRaidData& s, const std::vector<AttrBuff>& lines) {
  // The popup follows the state: offers still to be chosen open it with every redraw, and none
  // close it. `lines` are the buffs already held, shown above the new offers.
  SetShown(buff_, !s.choise.empty());
  if (s.choise.empty()) return;
  FillBuffCells(buffPopupList_.get(), lines);
  SetText(buffLeftStar_, Num(s.leftStar));
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    Offer& o = offers_[i];
    SetShown(o.check, false);
    // With fewer offers than places, the surplus places are hidden and the loop goes on, so offers
    // left from an earlier state do not remain.
    SetShown(o.node, i < s.choise.size());
    if (i >= s.choise.size()) continue;
    // An offer the client cannot name keeps its place but takes no tap: its stars would buy the unknown.
    const std::optional<AttrBuff> des = OfferDes(host.log, s.choise[i]);
    SetText(o.text, des ? des->label + des->value : "");
    SetText(o.glyph, des ? des->glyph : "");
    if (host::Node* n = o.node.get()) {
      // Both are set in both directions, so a place greyed for an earlier offer takes taps again
      // once it holds one that can be named.
      n->grey = !des;
      n->takesTaps = des.has_value();
    }
  }
}

void FireraidPanel::OnMoreBtn() {
  const FireRaidData* s = State();
  if (!s) return;
  SetShown(buffList_, true);
  // Built from the state at the tap, with all buffs and not just the two of the summary.
  FillBuffCells(buffListList_.get(), GetBuffsDes(host.log, s->buffs));
}

// ---- a scene and its fight ----

void FireraidPanel::OnChallengeBtn(int cell) {
  const FireRaidData* s = State();
  // Only the cell of the next scene opens the popup; a tap meant for any other cell, or one after
  // the run has ended, is dropped.
  if (!s || s->Ended() || s->FirstOpenCell() != cell) return;
  const Parser& parser = client.Get<Parser>();
  SetShown(difficulty_, true);
  SetText(diffTitle_, "第" + Num(s->scene) + "關");
  auto top = parser.GetFireRaid(RowKey(s->scene, 3));
  SetText(diffCondition_,
          "通關條件:" + std::string(top ? ConditionText(top->Int("condition").value_or(0)) : ""));
  for (int64_t d = 1; d <= 3; ++d) {
    Hard& h = hards_[static_cast<std::size_t>(d - 1)];
    auto row = parser.GetFireRaid(RowKey(s->scene, d));
    // Amounts sit at the odd places, so the gold needs at least two numbers and the second reward
    // four. A list such as [id, 500, id, 20] shows 500 and 20, while a shorter one leaves its text
    // blank.
    const std::vector<int64_t> k = row ? KRewards(*row, d) : std::vector<int64_t>{};
    SetText(h.gold, k.size() >= 2 ? Num(k[1]) : "");
    SetText(h.second, k.size() >= 4 ? Num(k[3]) : "");
    SetText(h.power, row ? ConvertNum(static_cast<double>(row->Int("fightscore").value_or(0))) : "");
  }
}

std::string FireraidPanel::GuardianName(int64_t scene) const {
  const Parser& parser = client.Get<Parser>();
  auto row = parser.GetFireRaid(RowKey(scene, 3));
  if (!row) return "";
  auto hero = parser.GetHero(row->Int("chief").value_or(0));
  return hero ? hero->String("name").value_or("") : "";
}

void FireraidPanel::OnFightBtn(int64_t hard) {
  const FireRaidData* s = State();
  if (!s || s->Ended()) return;
  // Copied before sending: by the time the reply comes, the state may have been replaced or
  // dropped, yet the names, background and chest must belong to the scene that was fought.
  const int64_t scene = s->scene;
  Guard("fight").Send(client.Get<Network>(), protocol::RequestFireRaidFight{.hard = hard},
                      [this, scene, hard](const protocol::FireRaidFightReply& r) {
                        if (Refused(r.result)) return;
                        OnFought(r, scene, hard);
                      });
}

void FireraidPanel::OnFought(const protocol::FireRaidFightReply& r, int64_t scene, int64_t hard) {
  const std::string task = FillPattern("遠征單次挑戰_關卡(%s)_難度(%s)", {Num(scene), Num(hard)});
  // The outcome is already in the reply, so the task is begun and at once completed or failed
  // here, before the battle is played. The daily task below counts a fight whether won or lost.
  host.sdk.OnTDBeginTask(task);
  if (r.win == 1)
    host.sdk.OnTDCompleteTask(task);
  else
    host.sdk.OnTDFailedTask(task, "關卡挑戰失敗");
  host.hub.Broadcast(UpdateDailyTaskProgress{5, 1});
  const std::string lord = client.Get<GameUser>().GetLordName();
  const std::string guardian = GuardianName(scene);
  // Read out of the reply now and copied into the exit callback, because the reply is only
  // borrowed for this call. Nothing is credited until the battle is left.
  const std::vector<AwardBean> chest = AwardBeans::New(&r.rewards.get()).list;
  launcher_.Launch(r.reply, {.type = BattleType::ExpeditionBattle,
                             .names = BattleNames{lord, guardian, lord, guardian},
                             .onExit = [this, chest, scene] { CollectChest(chest, scene); },
                             .background = static_cast<int>(FireRaidData::BackgroundOf(scene))});
}

void FireraidPanel::CollectChest(const std::vector<AwardBean>& chest, int64_t scene) {
  GameUser& user = client.Get<GameUser>();
  int64_t gems = 0;
  for (const AwardBean& a : chest) {
    // Crediting comes before the shown check below, so the awards arrive even if the screen was
    // closed meanwhile; only the chest popup is skipped then. Gems are summed into a single
    // report: awards of 20 and 30 gems are reported once as 50.
    user.CollectAward(a);
    if (a.id == GameConst::n_gem) gems += a.count;
  }
  if (gems > 0)
    host.sdk.OnTDReward(static_cast<double>(gems),
                        FillPattern("遠征挑戰獲得的寶箱獎勵(關卡:%s)", {Num(scene)}));
  if (chest.empty() || !IsShown()) return;
  SetShown(chest_, true);
  FillAwardCells(chestGrid_.get(), chest);
}

void FireraidPanel::FillAwardCells(host::Node* grid, const std::vector<AwardBean>& awards) {
  if (!grid) return;
  const AwardLook& look = client.Get<GameUser>().Look();
  const std::vector<host::Node*> cells = awardCells_.RebuildChildren(*grid, static_cast<int>(awards.size()));
  for (std::size_t i = 0; i < cells.size() && i < awards.size(); ++i) {
    host::Node& cell = *cells[i];
    const AwardBean& a = awards[i];
    SetCellText(cell, "Count", Num(a.count));
    // A frame key without a picture leaves the cell's frame as it is.
    if (const auto frame = frames_.OfKey(a.GetFrame(look))) SetCellSprite(cell, "Frame", *frame);
    SetCellSprite(cell, "Pic", a.GetPic(look, host.log));
    ShowCellPart(cell, "Mask", a.IsFragment(look));
  }
}

// ---- buffs and the reset ----

void FireraidPanel::OnChoiceBtn(int64_t index) {
  const FireRaidData* s = State();
  if (!s || index < 0 || index >= static_cast<int64_t>(s->choise.size())) return;
  for (std::size_t i = 0; i < offers_.size(); ++i)
    SetShown(offers_[i].check, static_cast<int64_t>(i) == index);
  // The price rises with the position: the first offer costs kOfferStars, the third three times
  // that. It is paid from the unspent stars (leftStar), not from the total. The check mark has
  // already moved by then, so a refused tap still shows what was picked.
  if ((index + 1) * kOfferStars > s->leftStar) {
    client.overlay().Toast("可用星數不足");
    return;
  }
  Guard("choice").Send(client.Get<Network>(), protocol::RequestFireRaidChoice{.index = index},
                       [this](const protocol::FireRaidChoiceReply& r) {
                         if (Refused(r.result)) return;
                         // Passed as the follow-up so that it runs after the redraw, which sets
                         // the popup's visibility from the new state; hiding it earlier could be
                         // undone there.
                         ReadAgain([this] { SetShown(buff_, false); });
                       });
}

void FireraidPanel::OnResetBtn() {
  const FireRaidData* s = State();
  if (!s || !s->Ended()) return;
  // A VIP level that allows fewer resets than were used today (a lower level than this morning's) is
  // used up too.
  if (s->left >= ResetsADay(client.Get<GameUser>().GetVipLevel())) {
    client.overlay().Toast("提升Vip等級增加可重置次數");
    return;
  }
  // The price is only quoted in the dialog and its tag; what is finally deducted is the amount in
  // the server's reply.
  const int64_t price = s->ResetPrice();
  const std::string text = s->left == 0
                               ? std::string("你確定要回到第一層從頭開始嗎？")
                               : FillPattern("是否花費%d鉆石\n購買一次燃燒遠征重置次數?", {Num(price)});
  const std::string tag =
      FillPattern("%s_%d_%d", {std::string(kResetTag), Num(GameConst::n_gem), Num(price)});
  const DialogOpening opening =
      AuxExPanelOnOpenTip01Panel(client, OpenTip01Panel{"系統提示", text, DialogUserdata{tag}});
  // Remembers which dialog was opened, so that the answer can be matched to it. An opening of 0 is
  // not recorded, and no answer is accepted on its account.
  if (opening != 0) resetAsked_ = opening;
}

void FireraidPanel::OnResetAnswer(const CloseTip01Panel& e) {
  // The close event is shared by other dialogs, so the tag is tested first. For
  // BuyReset_<id>_<price> the part before the first underscore is compared; a tag without one is
  // compared whole.
  const auto* tag = std::get_if<std::string>(&e.userdata);
  if (!tag || tag->substr(0, tag->find('_')) != kResetTag) return;
  // The tag alone is not enough, since two reset dialogs carry the same prefix. The opening number
  // ties the answer to the dialog this showing asked for last.
  if (!resetAsked_ || *resetAsked_ != e.opening) return;
  // Cleared before the button is looked at, so a cancel uses up the question too and a repeated
  // close event cannot send a second reset.
  resetAsked_.reset();
  if (!e.okPressed) return;
  Guard("reset").Send(client.Get<Network>(), protocol::RequestFireRaidReset{},
                      [this](const protocol::FireRaidResetReply& r) {
                        if (Refused(r.result)) return;
                        // A free reset comes back with 0 gems; then neither the balance nor the
                        // purchase report is touched.
                        if (r.gem != 0) {
                          client.Get<GameUser>().AddGem(-r.gem);
                          host.sdk.OnTDPurchase("燃燒遠征重置花費", 1, static_cast<double>(r.gem));
                        }
                        // Today's free reset is used now, whether or not the state is read again here.
                        redPointFlag_ = false;
                        redPoint_.Mark();
                        ReadAgain({});
                      });
}

// ---- the dot ----

void FireraidPanel::FlushRedPoint(const FireRaidData& state) {
  // On while the lord has reached the gate and no reset has been used today, which means the free
  // one is still there.
  redPointFlag_ = client.Get<GameUser>().GetLordLevel() >= kGate && state.left < 1;
  redPoint_.Mark();
}

void FireraidPanel::InitInfos() {
  if (client.Get<GameUser>().GetLordLevel() < kGate) return;
  // Feeds the dot alone: the reply is not kept as the screen's state and draws nothing. A refused
  // read leaves the dot as it was, without a message.
  dotRead_.Send(client.Get<Network>(), protocol::RequestFireRaidInfo{},
                [this](const protocol::FireRaidInfoReply& r) {
                  if (!r.result.empty()) return;
                  FlushRedPoint(FireRaidData::New(r));
                });
}

void FireraidPanel::JudgeLevelUp(int64_t oldLevel, int64_t newLevel) {
  // Tests the crossing, not equality, so a rise of several levels past the gate still asks, and
  // later levels do not ask again.
  if (oldLevel < kGate && newLevel >= kGate) InitInfos();
}

void FireraidPanel::JudgeVipLevelUp(int64_t oldLevel, int64_t newLevel) {
  if (client.Get<GameUser>().GetLordLevel() < kGate) return;
  // A rise between levels with the same number of resets changes nothing. From 2 resets to 3 the
  // dot lights at once, without a request; when it is already on, no further mark is sent.
  if (ResetsADay(newLevel) > ResetsADay(oldLevel) && !redPointFlag_) {
    redPointFlag_ = true;
    redPoint_.Mark();
  }
}

}  // namespace client
