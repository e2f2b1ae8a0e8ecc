// The mysterious treasure.
#include "client/view/events/MysteriousTrePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/MysteriousTreasure.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/RankRow.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr std::string_view kBundle = "mysterioustre", kPictures = "ui_mysterioustre";
// The three lists below share one order, copper, silver, gold, and are read through KindAt: box
// kind 1 takes place 0, kind 3 takes place 2. A kind added to one list has to be added to the
// others at the same place.
constexpr std::string_view kBoxes[] = {"神秘寶藏_銅箱子", "神秘寶藏_銀箱子", "神秘寶藏_金箱子"};
constexpr std::string_view kFragments[] = {"神秘寶藏_銅碎片", "神秘寶藏_銀碎片", "神秘寶藏_金碎片"};
constexpr std::string_view kFound[] = {"恭喜您發現銅寶箱", "恭喜您發現銀寶箱", "恭喜您發現金寶箱"};
constexpr std::string_view kRowBacks[] = {"底板_27", "底板_06"};
constexpr std::string_view kOwnColour = "#00FE30FF";

std::string Num(int64_t n) { return host::FormatNumber(n); }
std::string Times(int64_t n) { return Num(n) + "次"; }

// The place of a box kind 1 to 3 in the picture lists (the decoder keeps the kind in range).
std::size_t KindAt(int64_t box) { return static_cast<std::size_t>(std::clamp<int64_t>(box, 1, 3) - 1); }

// Adds up the gems in an award list, for the analytics reports only; the bag is filled separately
// by IntoBag. Null entries are skipped and a list without gems gives 0, which the callers do not
// report.
int64_t GemsAmong(const std::vector<std::shared_ptr<View>>& views) {
  int64_t gems = 0;
  for (const auto& v : views)
    if (v && v->id == GameConst::n_gem) gems += v->count;
  return gems;
}

// Keeps the order of the views but drops null ones, so the result can be shorter than the input.
std::vector<Reward> RewardsOf(const std::vector<std::shared_ptr<View>>& views) {
  std::vector<Reward> out;
  for (const auto& v : views)
    if (v) out.push_back({.id = v->id, .count = v->count});
  return out;
}

// Reads a flat list of id, count, id, count. An id left without a count at the end is dropped: {5,
// 10, 7} gives one reward, id 5 with count 10.
std::vector<Reward> RewardsOf(const std::vector<int64_t>& pairs) {
  std::vector<Reward> out;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    out.push_back({.id = pairs[i], .count = pairs[i + 1]});
  return out;
}

}  // namespace

MysteriousTrePanel::MysteriousTrePanel(Client& c)
    : ModeScreen(c, "MysteriousTre",
                 {.gate = "MysteriousTre",
                  .bar = {{CurrencyBar::kGold, "Top/Gold", CurrencyFormat::Plain, {}, true},
                          {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::Plain, {}, true},
                          {CurrencyBar::kPower, "Top/Power", CurrencyFormat::Plain, {}, true}},
                  .barActions = TopBarActions(c)}),
      dot_(host, "MysteriousTre", Announce::OnChange, RedPointSink::Trigger(),
           [this] { return ComputeDot(); }),
      glows_(c, life, {.cleanUpTimer = "MysteriousTreGlows"}),
      // The rank rows and the award grid show no glows.
      rankSlots_(c, glows_, RewardSlotsOpeners(c), {.glowFrom = 7}),
      awardSlots_(c, glows_, RewardSlotsOpeners(c), {.glowFrom = 7, .showName = true}) {
  // ComputeDot compares the lord's level with the event's limit, so a level gained can turn the
  // dot on without a new state read.
  dot_.On<LordLevelUp>();
  // These two listeners hang on the panel's own life, not on a showing, so the dot's state is also
  // read while the screen is closed.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { InitRedPoint(); });
  host.hub.ListenEmpty(kNextDay, life, [this] { NextDayEvent(); });
}

MysteriousTrePanel::~MysteriousTrePanel() = default;

void MysteriousTrePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  b.Tap("HelpBtn", [this](host::Node&) {
    // A missing rule row and a missing "treasure" text both end as nullopt for the help page. The
    // text stays in a local because the view passed on points into it.
    const auto rules = client.Get<Parser>().GetRules(1);
    const std::optional<std::string> text = rules ? rules->String("treasure") : std::nullopt;
    AuxExPanelShowHelpPage(client, "神秘寶藏", text ? std::optional<std::string_view>(*text) : std::nullopt);
  });
  b.Tap("RankBtn", [this](host::Node&) { ShowRankPop(); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  rankFigure_ = b.Require<host::Text>("Figures/Rank");
  scoreFigure_ = b.Require<host::Text>("Figures/Score");
  box_ = b.Require<host::Image>("Box");
  fragment_ = b.Require<host::Image>("Fragment");
  digger_ = b.Require("Digger");
  // The tip is bound twice, as a node to show or hide and as a text to fill; DigArea/Count below
  // is handled the same way.
  tip_ = b.Require("Tip");
  tipText_ = b.Require<host::Text>("Tip");

  openArea_ = b.Require("OpenArea");
  openTimes_ = b.Require<host::Text>("OpenArea/Times");
  openPrice_ = b.Require("OpenArea/Price");
  openCost_ = b.Require<host::Text>("OpenArea/Price/Num");
  openBtn_ = b.Tap("OpenArea/OpenBtn", [this](host::Node&) { RequestOpenBox(); });

  digArea_ = b.Require("DigArea");
  digTimes_ = b.Require<host::Text>("DigArea/Times");
  digPrice_ = b.Require("DigArea/Price");
  digCost_ = b.Require<host::Text>("DigArea/Price/Num");
  digCount_ = b.Require("DigArea/Count");
  digCountText_ = b.Require<host::Text>("DigArea/Count");
  b.Tap("DigArea/DigBtn", [this](host::Node&) { RequestFlushBox(); });

  claimArea_ = b.Require("ClaimArea");
  grid_ = b.Require("ClaimArea/Grid");
  // No tap is bound here: the claim tap has to carry the views of one particular opening, so
  // ShowAwardsPage binds it.
  claimBtn_ = b.Require("ClaimArea/ClaimBtn");
  claimTip_ = b.Require("ClaimArea/Tip");
  doubleBtn_ = b.Tap("ClaimArea/DoubleBtn", [this](host::Node&) { RequestGetDoubleAwards(); });
  doubleCost_ = b.Require<host::Text>("ClaimArea/DoubleBtn/Price/Num");

  rankPop_ = b.Require("RankPop");
  b.Tap(
      "RankPop/Bg", [this](host::Node&) { HideRankPop(); }, host::ClickKind::Back);
  popTip_ = b.Require<host::Text>("RankPop/Tip");
  ownText_ = b.Require<host::Text>("RankPop/Own");
  ownRewards1_ = b.Require("RankPop/OwnRewards1");
  ownRewards2_ = b.Require("RankPop/OwnRewards2");
  rankList_ = b.Require("RankPop/List");
  glows_.Bind(b.Require("GlowPool"));

  // Rows "1", "2" ... up to the first missing one.
  brackets_.clear();
  // Place p lands at index p - 1, and BracketOf turns the index back into a place. The keys are
  // used as the last rank of their bracket, so the table has to list them in ascending order.
  const RecordRows& rows = client.Get<Parser>().Records().Rows();
  for (int64_t place = 1;; ++place) {
    const DtrankRow* row = rows.Dtrank(place);
    if (!row) break;
    brackets_.push_back(row->key);
  }
  cell_ = host.resources.LoadAssetFromBundle(kBundle, "MysteriousItem");
  for (std::size_t i = 0; i < 3; ++i) {
    boxes_[i] = host.resources.LoadSpriteFromBundle(kPictures, kBoxes[i]);
    fragments_[i] = host.resources.LoadSpriteFromBundle(kPictures, kFragments[i]);
  }
  for (std::size_t i = 0; i < 2; ++i)
    rowBacks_[i] = host.resources.LoadSpriteFromBundle(RankRow::kBundle, kRowBacks[i]);
  // Comes after the cell prefab has been loaded from this same bundle; another load from kBundle
  // belongs above this line.
  host.resources.UnloadAssetBundle(kBundle);
}

// ShowAwardsPage and FillGroup test this pointer, so a reply that arrives after the nodes are gone
// binds nothing to them.
void MysteriousTrePanel::OnDestroy() { behaviour_ = nullptr; }

// ---- Showing ----

void MysteriousTrePanel::OnShow() {
  // Reply handlers that outlast the screen test this flag before they draw; their changes to the
  // state and the bag are made either way.
  shown_ = true;
  // Calls off the clean-up that OnHide scheduled, since the glows are about to be used again.
  glows_.StopCleanUp();
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) {
    HideRankPop();
    SetShown(tip_, false);
  });
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnTipAnswer(e); });
  // The paid digs depend on the VIP level. The redraw is limited to the box page, because
  // ShowBoxPage would otherwise cut off the award page or the digging animation; after those the
  // level is read afresh anyway.
  host.hub.Listen<VipLevelUp>(whileEnabled(), [this](const VipLevelUp&) {
    if (Shown(openArea_)) ShowBoxPage();
  });
}

// The read made for the opening screen. It goes through AskState rather than InitInfos, so it
// neither joins nor settles the waiting list there.
void MysteriousTrePanel::RequestState() {
  AskState(protocol::RequestTreasureInfo{}, [this](const protocol::TreasureInfoReply& r) {
    Apply(r);
    ShowBoxPage();
  });
}

void MysteriousTrePanel::OnHide() {
  shown_ = false;
  // Everything a page may have left visible is switched off, so the next showing stays blank until
  // its state reply draws the box page.
  ShowAreas(false);
  for (const host::NodeRef* node : {&grid_, &claimArea_, &digger_, &tip_, &rankPop_}) SetShown(*node, false);
  for (const host::Ref<host::Image>* image : {&box_, &fragment_})
    if (host::Image* i = image->get()) i->node().SetActive(false);
  // Forgets the pending dialog, so an answer to it can no longer lead to the recharge screen.
  tipAsked_ = 0;
  if (host::Node* list = rankList_.get()) {
    // The reward slots in the ranking list are parked first, and only then is the clean-up of the
    // glow pool scheduled.
    rankSlots_.Park(*list);
    glows_.ScheduleCleanUp();
  }
}

void MysteriousTrePanel::ShowAreas(bool shown) {
  SetShown(openArea_, shown);
  SetShown(digArea_, shown);
}

// ---- The state ----

void MysteriousTrePanel::InitInfos(std::function<void()> then) {
  // An empty callback is allowed and simply asks for a refresh with nothing to run afterwards.
  if (then) waiting_.push_back(std::move(then));
  // A read asked while one is out is served by that one's reply.
  if (info_.Busy()) return;
  // On success Apply runs before Settle, so the waiting callbacks see the new state. They also run
  // when the read fails, with the old state, so the page flow in HideAwardsPage goes on instead of
  // stopping on an empty screen.
  info_.Send(
      client.Get<Network>(), protocol::RequestTreasureInfo{},
      [this](const protocol::TreasureInfoReply& r) {
        Apply(r);
        Settle();
      },
      [this](const ReplyFailed&) { Settle(); });
}

void MysteriousTrePanel::Settle() {
  // The list is swapped out before it is walked: a callback that calls InitInfos again appends to
  // waiting_, which would otherwise disturb the loop. Such a callback waits for the next settling.
  std::vector<std::function<void()>> waiting;
  waiting.swap(waiting_);
  for (auto& then : waiting) then();
}

// Replaces the counters that were advanced locally since the last read with the server's values.
// The awards of the last opening are left alone.
void MysteriousTrePanel::Apply(const protocol::TreasureInfoReply& r) {
  infos_.box = r.box;
  infos_.digCount = r.digCount;
  infos_.flushCount = r.flushCount;
  infos_.score = r.score;
  infos_.rank = r.rank;
  // Until this first reply the counters mean nothing, and ComputeDot keeps the dot off.
  ready_ = true;
  dot_.Mark();
}

// The day's counters are read again even when the screen is closed, for the dot; only the redraw
// depends on the screen being shown.
void MysteriousTrePanel::NextDayEvent() {
  InitInfos([this] {
    if (shown_) ShowBoxPage();
  });
}

bool MysteriousTrePanel::ComputeDot() const {
  if (!ready_ || client.Get<GameUser>().GetLordLevel() < LevelLimit::MysteriousTre) return false;
  // Paid tries do not light the dot. One free opening or one free dig left is enough.
  return infos_.digCount < kFreeOpens || infos_.flushCount < kFreeDigs;
}

// The price of the current box kind, shown for a paid opening and charged for the double claim. It
// follows infos_.box, so it has to be asked before a dig or a state read changes the box. A
// missing row gives 0.
int64_t MysteriousTrePanel::BoxCost() const {
  const DailytreasureRow* row = client.Get<Parser>().Records().Rows().Dailytreasure(infos_.box);
  return row ? row->cost : 0;
}

// The points of the current box kind, used just for the counting animation on the award page; the
// stored score comes from the server.
int64_t MysteriousTrePanel::BoxScore() const {
  const DailytreasureRow* row = client.Get<Parser>().Records().Rows().Dailytreasure(infos_.box);
  return row ? row->score : 0;
}

// The number of paid digs the present VIP level grants. A missing VIP row or column counts as
// none, which leaves the free digs alone.
int64_t MysteriousTrePanel::Dtnum() const {
  const auto row = client.Get<Parser>().GetVip(client.Get<GameUser>().GetVipLevel());
  return row ? row->Int("dtnum").value_or(0) : 0;
}

// ---- The box page ----

void MysteriousTrePanel::ShowBoxPage() {
  // Draws the whole page from infos_, so it can be called at any moment after a state change. The
  // digging tip is left as it is, so it stays readable once the animation is over.
  ShowAreas(true);
  SetShown(claimArea_, false);
  SetShown(digger_, false);
  if (host::Image* image = box_.get()) {
    image->sprite = boxes_[KindAt(infos_.box)];
    image->node().SetActive(true);
  }
  SomeAidTools tools{client};
  // Opening.
  const int64_t freeOpens = kFreeOpens - infos_.digCount;
  // Once the free openings are used up freeOpens is zero or negative, so the sum is what remains
  // of the paid ones: two paid openings made give -2, and kPaidOpens - 2 are left. While free ones
  // remain this value is not used.
  const int64_t paidOpens = kPaidOpens + freeOpens;
  bool canOpen = true;
  if (freeOpens > 0) {
    SetText(openTimes_, "今日免費次數: " + Times(freeOpens));
    SetShown(openPrice_, false);
  } else if (paidOpens <= 0) {
    SetText(openTimes_, "開啟次數已達上限");
    SetShown(openPrice_, false);
    canOpen = false;
  } else {
    SetShown(openPrice_, true);
    SetText(openCost_, Num(BoxCost()));
    SetText(openTimes_, "剩余開啟次數: " + Times(paidOpens));
  }
  // Called in both cases, so a button grayed at the limit is restored when a new day brings
  // openings back.
  if (host::Node* open = openBtn_.get()) tools.GrayAndCancelClick(open, !canOpen, canOpen, true);
  // Digging.
  const int64_t freeDigs = kFreeDigs - infos_.flushCount;
  // Works like paidOpens above, with the VIP allowance in place of a constant. With an allowance
  // of 5 and three paid digs made, freeDigs is -3 and 2 remain.
  const int64_t paidDigs = Dtnum() + freeDigs;
  // Free digs left and no digs left share a branch because neither has a price or a remaining
  // count to show.
  if (freeDigs > 0 || paidDigs <= 0) {
    SetText(digTimes_, freeDigs > 0 ? "今日免費次數: " + Times(freeDigs) : std::string("挖掘次數已達上限"));
    SetShown(digPrice_, false);
    SetShown(digCount_, false);
  } else {
    const DailytreasureRow* row = client.Get<Parser>().Records().Rows().Dailytreasure(infos_.box);
    // Cannot be negative here, since this branch is reached with no free digs left. The first paid
    // dig reads recost[0]; a dig beyond the end of the price list shows "-".
    const std::size_t nth = static_cast<std::size_t>(infos_.flushCount - kFreeDigs);
    SetShown(digPrice_, true);
    SetText(digCost_, row && nth < row->recost.size() ? Num(row->recost[nth]) : std::string("-"));
    SetShown(digCount_, true);
    SetText(digCountText_, "剩余挖掘次數: " + Times(paidDigs));
    SetText(digTimes_, "當前會員等級" + Num(client.Get<GameUser>().GetVipLevel()) + "級");
  }
  // The state holds ranks from 0, with -1 for unranked, so a stored 0 is shown as 1.
  SetText(rankFigure_, infos_.rank == -1 ? std::string("未上榜") : Num(infos_.rank + 1));
  SetText(scoreFigure_, Num(infos_.score));
}

// ---- Opening and the award page ----

void MysteriousTrePanel::RequestOpenBox() {
  // Shares the guard "open" with the double claim, so an opening and a double claim cannot be out
  // together.
  Guard("open").Send(client.Get<Network>(), protocol::RequestTreasureDig{},
                     [this](const protocol::TreasureDigReply& r) {
                       if (Refused(r.result)) return;
                       GameUser& user = client.Get<GameUser>();
                       // The reply's gem is the amount spent, so it is taken off the local
                       // balance; a free opening reports 0 and leaves no purchase record.
                       if (r.gem > 0) {
                         user.AddGem(-r.gem);
                         host.sdk.OnTDPurchase("神秘寶藏請求開啟寶箱花費", 1, static_cast<double>(r.gem));
                       }
                       // Counted here without a new state read, so the dot marked below already
                       // sees the used opening.
                       infos_.digCount += 1;
                       auto views = AwardsView::Factor(client, &r.awards.get());
                       // The awards enter the bag as soon as the box is opened. The claim button
                       // later only displays them, so closing the screen on the award page loses
                       // nothing.
                       AwardsView::IntoBag(views);
                       if (const int64_t gems = GemsAmong(views); gems > 0)
                         host.sdk.OnTDReward(static_cast<double>(gems), "神秘寶藏開啟寶箱獲得");
                       infos_.awards = views;
                       dot_.Mark();
                       // The opening's effect has no asset in the bundle; the page follows at once.
                       if (shown_) ShowAwardsPage(views);
                     });
}

void MysteriousTrePanel::ShowAwardsPage(const std::vector<std::shared_ptr<View>>& views) {
  // Stops before anything is hidden; without the behaviour neither the grid nor the claim tap
  // could be set up.
  if (!behaviour_) return;
  ShowAreas(false);
  if (host::Image* image = box_.get()) image->node().SetActive(false);
  if (host::Image* image = fragment_.get()) {
    image->sprite = fragments_[KindAt(infos_.box)];
    image->node().SetActive(true);
  }
  SetShown(claimArea_, true);
  SetShown(grid_, true);
  // The double button and the tip exclude each other: a VIP level below kDoubleVip sees the tip in
  // the button's place.
  const bool doubles = client.Get<GameUser>().GetVipLevel() >= kDoubleVip;
  SetShown(doubleBtn_, doubles);
  SetShown(claimTip_, !doubles);
  SetText(doubleCost_, Num(BoxCost()));
  if (host::Node* grid = grid_.get()) {
    std::vector<Reward> first = RewardsOf(views);
    // The grid takes four rewards at most. The claim tap keeps the full list, so with six awards
    // the grid shows four and the floating strip gets six.
    if (first.size() > 4) first.resize(4);
    awardSlots_.Fill(*behaviour_, *grid, first);
  }
  // The score counts up from the last known value: 120 with a box worth 30 runs from 120 to 150 in
  // one second. infos_.score itself is not changed; the read in HideAwardsPage brings the new one.
  const double from = static_cast<double>(infos_.score);
  host.tween.Number(from, from + static_cast<double>(BoxScore()), 1.0,
                    [this](double v) { SetText(scoreFigure_, Num(static_cast<int64_t>(v))); },
                    {.owner = &whileEnabled()});
  // Bound at each award page with its own copy of the views, so the tap shows the awards of this
  // opening.
  if (host::Node* claim = claimBtn_.get())
    behaviour_->BindTap(*claim, [this, views](host::Node&) { HideAwardsPage(views); });
}

// Both ways off the award page end here, the plain claim and the double claim. It shows the
// floating awards, clears the page, then reads the state, because the tip and the box drawn next
// depend on the box kind in it.
void MysteriousTrePanel::HideAwardsPage(const std::vector<std::shared_ptr<View>>& views) {
  if (!views.empty()) AuxExPanelOnOpenFloatAwards(client, views);
  SetShown(claimArea_, false);
  SetShown(grid_, false);
  if (host::Image* image = fragment_.get()) image->node().SetActive(false);
  InitInfos([this] {
    if (shown_) ShowDigAnimPage();
  });
}

void MysteriousTrePanel::RequestGetDoubleAwards() {
  Guard("open").Send(client.Get<Network>(), protocol::RequestTreasureDouble{},
                     [this](const protocol::TreasureDoubleReply& r) {
                       if (Refused(r.result)) return;
                       // Kept before HideAwardsPage, whose state read may bring another box with
                       // another price. The reply's own fields give no cost here, so the table's
                       // price is used.
                       const int64_t cost = BoxCost();
                       client.Get<GameUser>().AddGem(-cost);
                       host.sdk.OnTDPurchase("神秘寶藏雙倍領取花費", 1, static_cast<double>(cost));
                       const auto views = AwardsView::Factor(client, &r.awards.get());
                       // Adds the second copy; the first went into the bag when the box was
                       // opened. The counts must therefore not be doubled at this point.
                       AwardsView::IntoBag(views);
                       if (const int64_t gems = GemsAmong(views); gems > 0)
                         host.sdk.OnTDReward(static_cast<double>(gems), "神秘寶藏雙倍領取獲得");
                       // The strip shows both copies: each award at twice the reply's count.
                       host::Json doubled = r.awards;
                       // Works on a copy of the reply, for display alone: a count of 5 becomes 10
                       // on the strip. Entries that are not objects or have no count stay
                       // unchanged.
                       for (host::Json& e : doubled)
                         if (e.is_object())
                           if (const auto n = host::GetInt(e, "count")) e["count"] = *n * 2;
                       if (shown_) HideAwardsPage(AwardsView::Factor(client, &doubled));
                     });
}

// ---- Digging ----

void MysteriousTrePanel::RequestFlushBox() {
  // The same sum as the remaining digs in ShowBoxPage, tested here because the dig button is not
  // grayed at the limit. The player is then offered a VIP upgrade instead of a request being sent.
  if (kFreeDigs - infos_.flushCount + Dtnum() <= 0) {
    const DialogOpening opening = AuxExPanelOnOpenTip01Panel(
        client,
        OpenTip01Panel{"系統提示", "挖寶次數已用完，是否升級會員獲得更多挖寶次數", DialogUserdata{true}});
    // The number ties the later answer to this dialog. 0 is not stored, as it stands for no dialog
    // pending.
    if (opening != 0) tipAsked_ = opening;
    return;
  }
  // Takes away the message about the previous find, which the box page leaves standing.
  SetShown(tip_, false);
  Guard("flush").Send(client.Get<Network>(), protocol::RequestTreasureFlush{},
                      [this](const protocol::TreasureFlushReply& r) {
                        if (Refused(r.result)) return;
                        if (r.gem > 0) {
                          client.Get<GameUser>().AddGem(-r.gem);
                          host.sdk.OnTDPurchase("神秘寶藏請求繼續挖掘花費", 1, static_cast<double>(r.gem));
                        }
                        // The new kind is stored before the animation starts, since the tip text
                        // and the box picture after it are chosen from it.
                        infos_.box = r.box;
                        infos_.flushCount += 1;
                        dot_.Mark();
                        if (shown_) ShowDigAnimPage();
                      });
}

void MysteriousTrePanel::OnTipAnswer(const CloseTip01Panel& e) {
  // The close event is heard for other dialogs too, so the answer counts only if its opening
  // number matches the one asked here.
  if (tipAsked_ == 0 || e.opening != tipAsked_) return;
  // Cleared before acting, so the same answer cannot open the recharge screen twice.
  tipAsked_ = 0;
  if (e.okPressed) ChargeExPanelCreate(client);
}

// The step between two boxes, entered after a claim and after a dig. It announces the kind in
// infos_.box and hands over to the box page after one second.
void MysteriousTrePanel::ShowDigAnimPage() {
  ShowAreas(false);
  if (host::Image* image = box_.get()) image->node().SetActive(false);
  SetShown(digger_, true);
  if (host::Node* digger = digger_.get())
    if (auto* anim = digger->GetInChildren<host::SkeletalAnimator>()) anim->Play("attack_1", true);
  SetText(tipText_, kFound[KindAt(infos_.box)]);
  SetShown(tip_, true);
  // The owner ties the delayed call to the present showing, so a screen closed within that second
  // is not redrawn by it.
  host.tween.DelayedCall(1.0,
                         [this] {
                           if (IsShown()) ShowBoxPage();
                         },
                         {.owner = &whileEnabled()});
}

// ---- The ranking ----

std::optional<int64_t> MysteriousTrePanel::BracketOf(int64_t rank) const {
  // Finds the first bracket whose last rank reaches the given one. With keys 1, 3 and 10, rank 3
  // gives bracket 2, rank 7 gives bracket 3 and rank 11 gives none.
  for (std::size_t i = 0; i < brackets_.size(); ++i)
    if (brackets_[i] >= rank) return static_cast<int64_t>(i) + 1;
  return std::nullopt;
}

void MysteriousTrePanel::FillGroup(host::Node& group, const std::vector<int64_t>& pairs) {
  // An empty list hides the group, so a reused cell does not keep the rewards of the row it showed
  // before.
  group.SetActive(!pairs.empty());
  if (!pairs.empty() && behaviour_) rankSlots_.Fill(*behaviour_, group, RewardsOf(pairs));
}

void MysteriousTrePanel::ShowRankPop() {
  Guard("rank").Send(
      client.Get<Network>(), protocol::RequestTreasureRank{}, [this](const protocol::TreasureRankReply& r) {
        if (Refused(r.result)) return;
        ranks_.clear();
        // Ranks arrive counted from 0 and are stored from 1, so the brackets, the place digits and
        // the kUnranked test below work on the shifted value.
        for (const protocol::TreasureRankEntry& e : r.ranks)
          ranks_.push_back({.id = e.id, .name = e.name, .rank = e.rank + 1, .score = e.score});
        // The decoder keeps at least the own entry, last.
        myRank_ = ranks_.back();
        // Removed only after it was copied to myRank_, so the list shows the ranking entries
        // without the player's own line at the end.
        ranks_.pop_back();
        if (!shown_) return;
        const RankEntry& own = *myRank_;
        const RecordRows& rows = client.Get<Parser>().Records().Rows();
        if (own.rank >= kUnranked) {
          SetText(ownText_, "本周排行: 未上榜\n本周積分: " + Num(own.score));
          SetShown(ownRewards1_, false);
          SetShown(ownRewards2_, false);
        } else {
          const auto bracket = BracketOf(own.rank);
          const DtrankRow* row = bracket ? rows.Dtrank(*bracket) : nullptr;
          // A rank outside the brackets, or a missing row, leaves both pointers null and hides
          // both groups instead of showing old rewards.
          for (auto [group, pairs] : {std::pair{&ownRewards1_, row ? &row->reward1 : nullptr},
                                      std::pair{&ownRewards2_, row ? &row->reward2 : nullptr}}) {
            if (host::Node* node = group->get()) {
              if (pairs)
                FillGroup(*node, *pairs);
              else
                node->SetActive(false);
            }
          }
          SetText(ownText_, "本周排行: " + Num(own.rank) + "\n本周積分: " + Num(own.score));
          SetText(rankFigure_, Num(own.rank));
          SetText(scoreFigure_, Num(own.score));
        }
        // The points named in the tip come from the fifth bracket row; without that row the text
        // says 0.
        const DtrankRow* fifth = rows.Dtrank(5);
        SetText(popTip_, "前十名達到" + Num(fifth ? fifth->limit : 0) + "積分玩家可獲得特殊獎勵");
        SetShown(rankPop_, true);
        if (host::Node* list = rankList_.get())
          host.scene.StartScrollView(
              *list, cell_, [this](host::Node& cell, int index) { SetMysteriousItem(cell, index); },
              static_cast<int>(ranks_.size()));
      });
}

void MysteriousTrePanel::HideRankPop() { SetShown(rankPop_, false); }

void MysteriousTrePanel::SetMysteriousItem(host::Node& cell, int index) {
  // Cells ask for their data by index while ranks_ can be replaced by a later reply, so an index
  // past the present list hides the cell.
  if (index < 0 || static_cast<std::size_t>(index) >= ranks_.size()) {
    cell.SetActive(false);
    return;
  }
  cell.SetActive(true);
  const RankEntry& entry = ranks_[static_cast<std::size_t>(index)];
  // Escaped before the colour tag is put around it, so markup typed into a player's name is not
  // read as formatting.
  const std::string name = EscapeRichText(entry.name);
  // The player's own row is recognised by id, as names need not be unique, and myRank_ may still
  // be empty.
  const bool own = myRank_ && entry.id == myRank_->id;
  SetCellText(cell, "Name", own ? "<color=" + std::string(kOwnColour) + ">" + name + "</color>" : name);
  SetCellText(cell, "Score", Num(entry.score));
  std::vector<host::NodeRef> digits;
  for (const char* path : {"Place/Digit1", "Place/Digit2", "Place/Digit3"})
    if (host::Node* n = cell.Find(path)) digits.emplace_back(*n);
  RankRow(host.resources, std::move(digits)).ShowPlace(entry.rank);
  host::Node* groups[] = {cell.Find("Rewards1"), cell.Find("Rewards2")};
  const auto bracket = BracketOf(entry.rank);
  const DtrankRow* row = bracket ? client.Get<Parser>().Records().Rows().Dtrank(*bracket) : nullptr;
  // A rank beyond the last bracket has no rewards. The name, score and place are already filled
  // in, so the row stays visible with both groups hidden.
  if (!row) {
    host.log.LogError("error: set mysterious item , rank is invalid :" + Num(entry.rank));
    for (host::Node* g : groups)
      if (g) g->SetActive(false);
    return;
  }
  if (groups[0]) FillGroup(*groups[0], row->reward1);
  if (groups[1]) FillGroup(*groups[1], row->reward2);
  // The two backgrounds alternate down the list; the range check at the top keeps the index from
  // being negative here.
  SetCellSprite(cell, "Bg", rowBacks_[static_cast<std::size_t>(index % 2)]);
}

}  // namespace client
