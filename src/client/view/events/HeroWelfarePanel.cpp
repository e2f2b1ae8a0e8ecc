// The hero welfare offer.
#include "client/view/events/HeroWelfarePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/protocols/Forhero.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Keeps the offer's state for the whole run and draws a page from it while the screen is shown.
// InitInfos builds the two lists and asks the server; Apply turns the reply into row statuses and
// a display order, and Settle then runs the callbacks that waited for it. The page side goes from
// InitPage through FlushTabs and StartList to SetWelfareItem, which reads that state and asks for
// nothing itself. Replies may arrive while the screen is hidden, so they update the state first
// and touch the page only when shown_ is set. A used_ of 0 means not bought, and ready_ stays
// false until a first reply was applied.
constexpr std::string_view kBundle = "herowelfare";
constexpr std::string_view kTab1 = "英雄福利", kTab2 = "天天突破";
constexpr std::string_view kNoGems = "鉆石不足", kBought = "成功購買英雄福利";
constexpr std::string_view kPurchase = "購買英雄福利花費";

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

// The listeners are tied to `life`, not to a showing, so state and dot stay current while the
// screen is closed. slots_ is constructed with glows_, so glows_ has to stay declared before it.
HeroWelfarePanel::HeroWelfarePanel(Client& c)
    : ModeScreen(
          c, "HeroWelfare",
          {.bar = CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), .barActions = TopBarActions(c)}),
      dot_(host, "HeroWelfare", Announce::OnChange, RedPointSink::Trigger(), [this] { return ComputeDot(); }),
      glows_(c, life, {.cleanUpTimer = "HeroWelfareGlows"}),
      slots_(c, glows_, RewardSlotsOpeners(c)) {
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { InitInfos(); });
  host.hub.ListenEmpty(kNextDay, life, [this] { NextDayEvent(); });
  // Other codes of the promotion event are ignored; code 1 alone leads to a new look at the hero
  // levels.
  host.hub.Listen<PromoteBattleHero>(life, [this](const PromoteBattleHero& e) {
    if (e.code == 1) JudgeHeroUp();
  });
}

HeroWelfarePanel::~HeroWelfarePanel() = default;

void HeroWelfarePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  tabs_.emplace(host.log, host.resources, "HeroWelfarePanel.FlushTabs error, no tab ");
  const std::pair<std::string_view, int> kTabs[] = {{kTab1, kLevels}, {kTab2, kLogons}};
  for (const auto& [name, tab] : kTabs) {
    const std::string at = "Tabs/Tab" + std::to_string(tab);
    // The init-capture gives each handler its own copy of the tab number, as the loop variable is
    // gone by the time of a tap.
    TapTab(b, at, [this, t = tab](host::Node&) { FlushTabs(t); });
    tabs_->Add(
        {.name = std::string(name), .button = b.Require(at), .page = {}, .show = [this] { StartList(); }});
  }
  tab2Dot_ = b.Require("Tabs/Tab2/red");
  notBought_ = b.Require("NotBought");
  vipText_ = b.Require<host::Text>("NotBought/Vip");
  bought_ = b.Require("Bought");
  received_ = b.Require<host::Text>("Bought/Received");
  toCome_ = b.Require<host::Text>("Bought/ToCome");
  buyBtn_ = b.Tap("BuyBtn", [this](host::Node&) { RequestForHeroBuy(); });
  buyText_ = b.Require<host::Text>("BuyBtn/Text");
  b.Tap("ChargeBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  list_ = b.Require("List");
  glows_.Bind(b.Require("GlowPool"));
  if (host::Node* list = list_.get()) slots_.ParkOnReuse(*behaviour_, *list);
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  vipPop_ = b.Require("VipPop");
  popText_ = b.Require<host::Text>("VipPop/Text");
  confirmText_ = b.Require<host::Text>("VipPop/ConfirmBtn/Text");
  TapBack(b, "VipPop/Bg", [this](host::Node&) { HideVipPop(); });
  TapBack(b, "VipPop/CancelBtn", [this](host::Node&) { HideVipPop(); });
  b.Tap("VipPop/ConfirmBtn", [this](host::Node&) { OnConfrimClick(); });
  // The prefab has to be taken before the bundle is unloaded on the next line.
  cell_ = host.resources.LoadAssetFromBundle(kBundle, "WelfareItem");
  host.resources.UnloadAssetBundle(kBundle);
}

// Drops what belongs to the built page. The lists, used_ and logon_ stay, so a page built again
// can fill at once. With tabs_ empty FlushTabs returns early, and with behaviour_ null
// SetWelfareItem binds nothing.
void HeroWelfarePanel::OnDestroy() {
  tabs_.reset();
  behaviour_ = nullptr;
}

// ---- Showing ----

void HeroWelfarePanel::OnShow() {
  shown_ = true;
  glows_.StopCleanUp();
  SetShown(vipPop_, false);
  // A new VIP level changes the level text of an offer not yet bought; without a tab number
  // FlushTabs redraws the current tab.
  host.hub.Listen<VipLevelUp>(whileEnabled(), [this](const VipLevelUp&) { FlushTabs(); });
  if (ready_) {
    Fill();
    return;
  }
  host.coroutines.Start(whileEnabled(), WaitingForNetwork());
}

void HeroWelfarePanel::OnHide() {
  shown_ = false;
  // The cells' glows go back to the pool, which is emptied some seconds later unless the screen returns.
  if (host::Node* list = list_.get()) {
    // Parking takes the glows off the cells first, so that the scheduled clean-up finds them in
    // the pool. OnShow stops that clean-up if the screen comes back in time.
    slots_.Park(*list);
    glows_.ScheduleCleanUp();
  }
  if (tabs_) tabs_->Reset();
  // With no current tab, the next showing's FlushTabs() falls back to the hero-level tab,
  // whichever tab was open before.
  curTab_ = kNone;
}

host::Coroutine HeroWelfarePanel::WaitingForNetwork() {
  while (!ready_) co_await host::WaitFrames(1);
  // Checked again after the wait, because Fill must not draw on a screen that has been hidden
  // meanwhile.
  if (shown_) Fill();
}

void HeroWelfarePanel::Fill() {
  FillBar();
  InitPage();
}

// ---- The state ----

void HeroWelfarePanel::BuildLists() {
  // Once the level list has rows, later reads return here; building again would append every row a
  // second time.
  if (!info1_.infos.empty()) return;
  const ConfigTable& table = client.Get<Parser>().Forhero();
  // Rows "1", "2" ... in order, up to the first missing key.
  for (int64_t key = 1;; ++key) {
    const auto row = table.Find(ConfigKey(key));
    if (!row) break;
    for (auto [field, list] :
         {std::pair<std::string_view, WelfareList*>{"level", &info1_}, {"day", &info2_}}) {
      const ConfigValue value = row->Get(field);
      const auto pair = value.Ints();
      // An empty pair is a legal way to say that this key has no row in that list, so it is passed
      // over without an error.
      if (pair && pair->empty()) continue;
      if (!pair || pair->size() != 2) {
        host.log.LogError("Forhero " + Num(key) + ": '" + std::string(field) + "' is " +
                          (value.Exists() ? host::LogJson(value.ToJson()) : std::string("absent")) +
                          ", not [need, stones] or []; the row is left out of its list");
        continue;
      }
      // Positions count the rows kept in a list, not the config keys: the first kept row is
      // position 1 even if its key is higher. A pair [30, 50] becomes need 30 and awards 50.
      list->infos.push_back({.status = WelfareRow::Unreached, .need = (*pair)[0], .awards = (*pair)[1]});
    }
  }
}

// Entries with a hid of 0 are skipped. Without a line-up or without filled entries the result is
// 0.
int64_t HeroWelfarePanel::TopLevel() const {
  int64_t top = 0;
  if (const auto* heros = client.Get<GameUser>().GetBattleHeros())
    for (const HeroBean& h : *heros)
      if (h.hid) top = std::max(top, h.level);
  return top;
}

void HeroWelfarePanel::InitInfos(std::function<void()> then) {
  BuildLists();
  // Queued before the busy check, so a caller that comes during a running read is still served,
  // after the repeated one.
  if (then) waiting_.push_back(std::move(then));
  // A read asked while one is out goes once that one is answered, so a purchase's reload sees its state.
  if (info_.Busy()) {
    again_ = true;
    return;
  }
  info_.Send(
      client.Get<Network>(), protocol::RequestForheroInfo{},
      [this](const protocol::ForheroInfoReply& r) {
        Apply(r);
        Settle();
      },
      [this](const ReplyFailed&) { Settle(); });
}

void HeroWelfarePanel::Settle() {
  // A marked read goes out before any callback runs, so the callbacks see the later answer.
  // However many reads were asked meanwhile, one repeat covers them all.
  if (again_) {
    again_ = false;
    InitInfos();
    return;
  }
  std::vector<std::function<void()>> waiting;
  // The queue is emptied by the swap before the calls, so a callback that calls InitInfos adds to
  // a fresh queue and not to the vector being walked.
  waiting.swap(waiting_);
  for (auto& then : waiting) then();
}

void HeroWelfarePanel::Apply(const protocol::ForheroInfoReply& r) {
  logon_ = r.day;
  used_ = r.used;
  // Before the purchase the statuses are worked out here from hero level and login days: with a
  // top level of 40, rows needing 30 and 40 become claimable and one needing 50 does not. After it
  // the server's statuses count.
  if (used_ == 0) {
    const int64_t top = TopLevel();
    for (WelfareRow& row : info1_.infos)
      if (row.need <= top) row.status = WelfareRow::Claimable;
    for (WelfareRow& row : info2_.infos)
      if (row.need <= logon_) row.status = WelfareRow::Claimable;
  } else {
    // The reply's maps are keyed from 1 and the vectors from 0, so key 3 sets infos[2]. A row
    // without a key in the map keeps its status.
    for (auto [list, map] : {std::pair{&info1_, &r.levels}, std::pair{&info2_, &r.logons}})
      for (std::size_t i = 0; i < list->infos.size(); ++i)
        if (auto found = map->find(static_cast<int64_t>(i) + 1); found != map->end())
          list->infos[i].status = found->second;
  }
  // The order depends on the statuses, so it is made after they are all set.
  for (WelfareList* list : {&info1_, &info2_})
    list->order = ClaimOrder::From(list->infos.size(), [list](std::size_t row) { return list->Open(row); });
  // Set before the dot is marked, as ComputeDot answers false while ready_ is false.
  ready_ = true;
  dot_.Mark();
}

void HeroWelfarePanel::JudgeHeroUp() {
  const int64_t top = TopLevel();
  bool changed = false;
  // Only unreached rows are raised, so a claimed row can't become claimable again through a
  // level-up. Before the lists are built the loop has nothing to do.
  for (WelfareRow& row : info1_.infos)
    if (row.status == WelfareRow::Unreached && row.need <= top) {
      row.status = WelfareRow::Claimable;
      changed = true;
    }
  if (changed && shown_ && curTab_ == kLevels)
    if (host::Node* list = list_.get()) host.scene.FreshScrollView(*list);
  dot_.Mark();
}

void HeroWelfarePanel::NextDayEvent() {
  // The page is redrawn in the callback, once the new day's state has been read, and only if the
  // screen is still open.
  InitInfos([this] {
    if (shown_) InitPage();
  });
}

bool HeroWelfarePanel::ComputeDot() const {
  // used_ starts at 0, which would read as "not bought" and light the dot before the server has
  // said anything.
  if (!ready_) return false;
  if (used_ == 0) return true;
  for (const WelfareList* list : {&info1_, &info2_})
    for (const WelfareRow& row : list->infos)
      if (row.status == WelfareRow::Claimable) return true;
  return false;
}

int64_t HeroWelfarePanel::Received() const {
  int64_t sum = 0;
  for (const WelfareList* list : {&info1_, &info2_})
    for (const WelfareRow& row : list->infos)
      if (row.status >= WelfareRow::Claimed) sum += row.awards;
  return sum;
}

// ---- The page ----

void HeroWelfarePanel::InitPage() {
  SetShown(notBought_, used_ == 0);
  SetShown(bought_, used_ != 0);
  FlushTabs();
}

void HeroWelfarePanel::FlushTabs(std::optional<int> tab) {
  if (!tabs_) return;
  // Tapping the open tab does nothing. A call without a number passes this point and redraws the
  // current tab, which InitPage and the VIP listener rely on.
  if (tab && *tab == curTab_) return;
  if (tab) {
    if (*tab != kLevels && *tab != kLogons) return;
    curTab_ = *tab;
  } else if (curTab_ == kNone) {
    curTab_ = kLevels;
  }
  const std::string_view name = curTab_ == kLevels ? kTab1 : kTab2;
  // The strip is asked about its own current tab, since after a hide it has been reset and must
  // select the tab anew rather than refresh it.
  if (tabs_->IsCurrent(name))
    tabs_->Refresh();
  else
    tabs_->Select(name);
}

// Any tab other than the login one, kNone included, gives the hero-level list.
WelfareList& HeroWelfarePanel::Shown() { return curTab_ == kLogons ? info2_ : info1_; }

void HeroWelfarePanel::StartList() {
  if (host::Node* list = list_.get())
    host.scene.StartScrollView(
        *list, cell_, [this](host::Node& cell, int index) { SetWelfareItem(cell, index); },
        static_cast<int>(Shown().count()));
  FillBlocks();
}

void HeroWelfarePanel::FillBlocks() {
  const bool bought = used_ != 0;
  if (host::Node* buy = buyBtn_.get()) SomeAidTools{client}.GrayAndCancelClick(buy, bought, !bought, true);
  SetText(buyText_, bought ? "已購買" : "購買");
  bool logonOpen = !bought;
  // What is still to come is kStones less the claimed stones: with rows of 100 and 200 claimed,
  // 300 are received and 38325 remain.
  if (bought) {
    const int64_t received = Received();
    SetText(received_, Num(received));
    SetText(toCome_, Num(kStones - received));
    logonOpen = std::any_of(info2_.infos.begin(), info2_.infos.end(),
                            [](const WelfareRow& r) { return r.status == WelfareRow::Claimable; });
  } else {
    SetText(vipText_, "會員" + Num(client.Get<GameUser>().GetVipLevel()));
  }
  SetShown(tab2Dot_, logonOpen);
}

void HeroWelfarePanel::SetWelfareItem(host::Node& cell, int index) {
  const WelfareList& list = Shown();
  if (index < 0 || index >= list.count()) {
    cell.SetActive(false);
    return;
  }
  if (!behaviour_) return;
  cell.SetActive(true);
  const bool logons = curTab_ == kLogons;
  // Cells follow the display order, not the vector. With five rows of which the first two are
  // claimed, cell 0 shows position 3 and cell 3 shows position 1.
  const int64_t position = list.PositionOf(index);
  const WelfareRow& row = list.infos[static_cast<std::size_t>(position - 1)];
  if (host::Node* award = cell.Find("Award"))
    slots_.Fill(*behaviour_, std::vector<host::Node*>{award},
                {Reward{.id = GameConst::gradeStone, .count = row.awards}});
  SetCellText(cell, "Text",
              "突破石X" + Num(row.awards) + "\n" +
                  (logons ? "累計登陸" + Num(row.need) + "天即可領取"
                          : "任一上陣英雄達到" + Num(row.need) + "級即可領取"));
  std::string progress;
  // Progress appears on the login tab after the purchase. For a need of 7 it reads "3/7" on day 3
  // and "7/7" once reached, so the count never runs past the need.
  if (logons && used_ != 0)
    progress = (row.status != WelfareRow::Unreached ? Num(row.need) : Num(logon_)) + "/" + Num(row.need);
  SetCellText(cell, "Progress", progress);
  ShowCellPart(cell, "Claimed", row.status >= WelfareRow::Claimed);
  ShowCellPart(cell, "ClaimBtn", row.status == WelfareRow::Claimable);
  ShowCellPart(cell, "Unreached", row.status == WelfareRow::Unreached);
  // The handler keeps the position, not the cell index, because a claim can change which row a
  // cell shows. Before the purchase, a tap on a claimable row leads to the VIP popup instead of a
  // request.
  if (host::Node* claim = cell.Find("ClaimBtn"))
    behaviour_->BindTap(*claim, [this, position](host::Node&) {
      if (used_ == 0)
        ShowVipPop();
      else
        RequestForheroGet(position);
    });
}

// ---- Purchase and claims ----

void HeroWelfarePanel::RequestForHeroBuy() {
  GameUser& user = client.Get<GameUser>();
  if (user.GetVipLevel() < kVip) {
    ShowVipPop();
    return;
  }
  if (user.GetGem() < kPrice) {
    client.overlay().Toast(kNoGems);
    return;
  }
  Guard("buy").Send(client.Get<Network>(), protocol::RequestForheroBuy{},
                    [this](const protocol::ForheroBuyReply& r) {
                      if (Refused(r.result)) return;
                      client.Get<GameUser>().AddGem(-kPrice);
                      // Set at once so that the page and claims treat the offer as bought; the row
                      // statuses follow with the reload below.
                      used_ = 1;
                      client.overlay().Toast(kBought);
                      host.sdk.OnTDPurchase(std::string(kPurchase), 1, static_cast<double>(kPrice));
                      InitInfos([this] {
                        if (shown_) InitPage();
                      });
                    });
}

void HeroWelfarePanel::RequestForheroGet(int64_t position) {
  // The tab is remembered here, as the player may switch tabs before the reply; the claimed row is
  // then still marked in the right list.
  const int tab = curTab_;
  if (tab != kLevels && tab != kLogons) return;
  if (position < 1 || position > Shown().count()) return;
  // The request counts tabs from 0, so the level tab goes out as mode 0 and the login tab as 1,
  // while the index keeps counting from 1.
  Guard("claim").Send(client.Get<Network>(), protocol::RequestForheroGet{.mode = tab - 1, .index = position},
                      [this, tab, position](const protocol::ForheroGetReply& r) {
                        if (Refused(r.result)) return;
                        const auto views = AwardsView::Factor(client, &r.awards.get());
                        AwardsView::IntoBag(views);
                        AuxExPanelOnOpenFloatAwards(client, views);
                        WelfareList& list = tab == kLevels ? info1_ : info2_;
                        if (position > list.count()) return;
                        // Marked before the order is updated, since the order asks list.Open,
                        // which reads this status.
                        list.infos[static_cast<std::size_t>(position - 1)].status = WelfareRow::Claimed;
                        list.order.Claimed(
                            static_cast<std::size_t>(position - 1),
                            [&list](std::size_t row) { return list.Open(row); },
                            ClaimOrder::NoneOpen::KeepStart);
                        dot_.Mark();
                        if (!shown_) return;
                        FillBlocks();
                        if (curTab_ == tab)
                          if (host::Node* node = list_.get()) host.scene.FreshScrollView(*node);
                      });
}

// ---- The VIP popup ----

void HeroWelfarePanel::ShowVipPop() {
  const int64_t vip = client.Get<GameUser>().GetVipLevel();
  const bool enough = vip >= kVip;
  // The level 8 in this text is written out, so it has to be changed together with kVip.
  SetText(popText_, "購買英雄福利需要達到會員8級，您當前會員" + Num(vip) +
                        (enough ? "級，是否購買？" : "級，是否前往充值？"));
  SetText(confirmText_, enough ? "購買" : "去充值");
  SetShown(vipPop_, true);
}

void HeroWelfarePanel::HideVipPop() { SetShown(vipPop_, false); }

void HeroWelfarePanel::OnConfrimClick() {
  // The popup's choice is kept in its button text: ShowVipPop writes "購買" or another label, and
  // this comparison needs the same literal. RequestForHeroBuy checks the VIP level and gems again.
  const host::Text* confirm = confirmText_.get();
  const bool buy = confirm && confirm->text == "購買";
  HideVipPop();
  if (buy)
    RequestForHeroBuy();
  else
    ChargeExPanelCreate(client);
}

}  // namespace client
