// The recharge screen and the VIP privileges page.
#include "client/view/events/ChargeExPanel.h"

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
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Shows recharge offers and VIP privileges, and delivers store receipts to the server. The two
// pages draw from the info reply: `Init` asks for it, `Apply` stores it and sets `ready_`, and the
// `Flush` methods for whole pages do nothing before that. Buying only passes a price to `ToPay`;
// the receipt comes back later through the store's callback into `RequestCharge`. Receipts run
// apart from the pages: they are queued, saved, and sent one by one by `Pump`, which needs a
// logged-in role, and each stays queued until the server answers it.
std::string Num(int64_t n) { return host::FormatNumber(n); }

constexpr host::Color kRed{255, 0, 0, 255};
constexpr host::Color kGreen{32, 255, 45, 255};

// Gives the card's place in `kCardNames`, or the number of cards for any other name. Callers use
// that one-past-the-end value to tell packs from cards, so it must be compared with the size
// before indexing.
std::size_t CardIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(protocol::kCardNames); ++i)
    if (protocol::kCardNames[i] == name) return i;
  return std::size(protocol::kCardNames);
}

}  // namespace

// `LoadReceipts` only fills the queue and sends nothing; what it finds goes out with the `Pump`
// after the first login reply.
ChargeExPanel::ChargeExPanel(Client& c) : Screen(c, "ChargeEx"), info_(whileEnabled()) {
  // The store hands its receipts here whether the screen is shown or not.
  host.sdk.onReceipt = [this](const host::Json& amount, const std::string& receipt,
                              const host::Json& sandbox) { RequestCharge(amount, receipt, sandbox); };
  // Receipts go out only once the role is logged in on the session: after each login reply.
  host.hub.Listen<LoginApplied>(life, [this](const LoginApplied&) {
    loggedIn_ = true;
    Pump();
  });
  // Holds new receipts back until the next login reply; they are still accepted and saved
  // meanwhile.
  host.hub.Listen<NetworkDisconnect>(life, [this](const NetworkDisconnect&) { loggedIn_ = false; });
  LoadReceipts();
}

// The callback captures `this`, so the store must not keep it beyond the panel's life.
ChargeExPanel::~ChargeExPanel() { host.sdk.onReceipt = nullptr; }

void ChargeExPanel::CreateExtend(int64_t flag) {
  if (flag != kChargePage && flag != kFeaturePage) {
    host.log.LogError("Create ChargeExPanel error, the flag is unvalid ,flag:" + Num(flag));
    return;
  }
  // Set before the panel opens, because `DrawShownPage` reads it to choose the page.
  flag_ = flag;
  CreatePanel();
}

bool ChargeExPanel::IsOverseas() { return Money::Overseas(client.Get<GameVersion>()); }

// Turns a wire amount into money and logs the one it cannot read. Callers then leave the figure
// blank or start no payment, so a bad price is never taken for zero.
std::optional<Money> ChargeExPanel::PriceOf(const host::Json& channelAmount, std::string_view what) {
  auto price = Money::Channel(channelAmount, IsOverseas());
  if (!price)
    error(host.log, "ChargeExPanel: the price of " + std::string(what) + " (" + host::LogJson(channelAmount) +
                        ") is not an amount the channel can take");
  return price;
}

// ---------------------------------------------------------------------------------------------------
// Building and showing

void ChargeExPanel::BindTop(host::Binder b, Top& top) {
  top.level = b.Require<host::Text>("VipLevel");
  top.nextLine = b.Require("NextLine");
  top.nextLevel = b.Require<host::Text>("NextLine/Level");
  top.need = b.Require<host::Text>("NextLine/Need");
  top.capTip = b.Require("CapTip");
  top.bar = b.Require<host::Image>("Bar");
  top.barLabel = b.Require<host::Text>("BarLabel");
}

void ChargeExPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  b.Tap(
      "Bg", [this](host::Node&) { ClosePanel(); }, host::ClickKind::Back);
  chargePage_ = b.Require("ChargePage");
  featurePage_ = b.Require("FeaturePage");
  BindTop(b.Under("ChargePage/Top"), chargeTop_);
  BindTop(b.Under("FeaturePage/Top"), featureTop_);
  b.Tap("ChargePage/Top/TopBtn", [this](host::Node&) { ShowFeaturePage(); });
  b.Tap("FeaturePage/Top/TopBtn", [this](host::Node&) { ShowChargePage(); });
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const std::string path = "ChargePage/Cards/" + std::string(protocol::kCardNames[i]);
    host::Binder card = b.Under(path);
    cards_[i] = {card.Require<host::Text>("Grant"), card.Require<host::Text>("Extra"),
                 card.Require<host::Text>("Left"), card.Require("BuyBtn")};
    const std::string name(protocol::kCardNames[i]);
    // The year card buys through its button, the month cards anywhere on the card.
    b.Tap(name == "年卡" ? path + "/BuyBtn" : path, [this, name](host::Node&) { ChargeVip(name); });
  }
  list_ = b.Require("ChargePage/List");
  b.Require<host::ScrollView>("ChargePage/List");
  // The neighbour index may fall one step outside the levels; `FlushFeatureArea` wraps it round.
  b.Tap("FeaturePage/Left", [this](host::Node&) { FlushFeatureArea(index_ - 1); });
  b.Tap("FeaturePage/Right", [this](host::Node&) { FlushFeatureArea(index_ + 1); });
  featureTitle_ = b.Require<host::Text>("FeaturePage/FeatureTitle");
  bagTitle_ = b.Require<host::Text>("FeaturePage/BagTitle");
  lines_ = b.Require("FeaturePage/Lines");
  linesContent_ = b.Require("FeaturePage/Lines/Viewport/Content");
  slots_ = b.Require("FeaturePage/Slots");
  fx_ = std::make_unique<EffectPool>(client, life,
                                     EffectRules{.cleanUpTimer = "ChargeExFx", .sortAdd = 215, .scale = 0.9});
  // The reward slots below are built on this pool, so it has to exist first.
  fx_->Bind(b.Require("FeaturePage/FxPool"));
  gifts_ = std::make_unique<RewardSlots>(
      client, *fx_, RewardSlotsOpeners(client),
      RewardSlotsPolicy{.noGlow = {kGold}, .showName = true, .countOfOneEmpty = true, .glowAt = "Fx"});
  chargeItem_ = host.resources.LoadAssetFromBundle("ChargeEx", "ChargeItem");
  featureItem_ = host.resources.LoadAssetFromBundle("ChargeEx", "FeatureItem");
  // Unloaded only after both item prefabs have been taken from the bundle.
  host.resources.UnloadAssetBundle("chargeex");
  vipCount_ = client.Get<Parser>().Vip().Size();
  // The kept lines and the started list belong to the nodes of an earlier build; forgetting them
  // makes the new panel create its own.
  lineItems_.clear();
  listStarted_ = false;
}

void ChargeExPanel::OnEnable() {
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { ClosePanel(); });
  host.hub.Listen<ChangeVipExp>(whileEnabled(), [this](const ChangeVipExp& e) { ChangeVipExpEvent(e); });
  // Both pages stay hidden and undrawn until the reply arrives, so figures from an earlier opening
  // are not shown as current.
  ready_ = false;
  SetShown(chargePage_, false);
  SetShown(featurePage_, false);
  // Counterpart of the clean-up scheduled in `OnDisable`: a quick reopening keeps the pooled
  // effects.
  fx_->StopCleanUp();
  Init([this] { DrawShownPage(); });
}

void ChargeExPanel::OnDisable() {
  // Back to the default, so an opening that names no page starts on the charge page.
  flag_ = kChargePage;
  ready_ = false;
  askAgain_ = false;
  SetShown(chargePage_, false);
  SetShown(featurePage_, false);
  fx_->ScheduleCleanUp();
}

void ChargeExPanel::DrawShownPage() {
  if (flag_ == kFeaturePage) {
    SetShown(chargePage_, false);
    SetShown(featurePage_, true);
    FlushFeaturePage();
  } else {
    SetShown(featurePage_, false);
    SetShown(chargePage_, true);
    FlushChargePage(false);
  }
}

// ---------------------------------------------------------------------------------------------------
// The info reply

void ChargeExPanel::Init(std::function<void()> then) {
  // While an ask is under way `then` is dropped, and any number of further calls lead to a single
  // follow-up, which redraws the charge page.
  if (info_.Busy()) {
    // The reply on its way is followed by one more ask: what changed meanwhile is drawn too.
    askAgain_ = true;
    return;
  }
  const GameUser& user = client.Get<GameUser>();
  // Taken when the request leaves, so that `Apply` can compare the server's figures with what the
  // client believed at that moment.
  const int64_t vip = user.role.vip, exp = user.role.vipexp;
  info_.Send(client.Get<Network>(), protocol::RequestChargeInfo{},
             [this, vip, exp, then = std::move(then)](const protocol::ChargeInfoReply& r) {
               Apply(r, vip, exp);
               // The reply has already been applied here; only the drawing depends on the screen
               // being shown.
               if (!IsShown()) return;
               if (then) then();
               if (askAgain_) {
                 // Cleared before asking again, otherwise the follow-up's own reply would find the
                 // flag set and ask once more.
                 askAgain_ = false;
                 Init([this] { FlushChargePage(true); });
               }
             });
}

void ChargeExPanel::Apply(const protocol::ChargeInfoReply& reply, int64_t vipBefore, int64_t expBefore) {
  // A difference is only logged. The server's level and experience replace the client's below in
  // either case.
  if (reply.vip != vipBefore) host.log.LogError("vip is error:" + Num(vipBefore) + "->" + Num(reply.vip));
  if (reply.vipexp != expBefore)
    host.log.LogError("exp is error:" + Num(expBefore) + "->" + Num(reply.vipexp));
  client.Get<GameUser>().OverwriteVip(reply.vip, reply.vipexp);
  // The packs are rebuilt from each reply, so a pack's index holds only until the next one.
  onceCharges_.clear();
  for (const protocol::ChargeRowWire& row : reply.charges) {
    const std::size_t card = CardIndex(row.name);
    if (card < vipCharges_.size())
      vipCharges_[card] = row;
    else
      onceCharges_.push_back(row);
  }
  ready_ = true;
}

void ChargeExPanel::ChangeVipExpEvent(const ChangeVipExp&) {
  // The event's figures are not used; it only triggers a new ask, and the scroll list is refreshed
  // in place rather than started again.
  Init([this] { FlushChargePage(true); });
}

// ---------------------------------------------------------------------------------------------------
// The charge page

void ChargeExPanel::FillTop(const Top& top) {
  const GameUser& user = client.Get<GameUser>();
  const int64_t level = user.role.vip, exp = user.role.vipexp;
  SetText(top.level, "VIP  " + Num(level));
  const bool capped = level >= kMaxVip;
  SetShown(top.nextLine, !capped);
  SetShown(top.capTip, capped);
  // Below the cap the figures come from the next level's row, at the cap from the last level's
  // own. At level 4 with 300 experience and 500 in row 5, the need is 200, the label "300/500" and
  // the bar 0.6.
  const auto row = client.Get<Parser>().GetVip(capped ? level : level + 1);
  // A plain figure and a flag rather than an optional: GCC's -O3 flow analysis cannot follow the
  // optional's engaged flag through the ternaries below.
  const std::optional<int64_t> read = row ? row->Int("num") : std::nullopt;
  const bool known = read.has_value();
  const int64_t num = read.value_or(0);
  if (!capped) {
    SetText(top.nextLevel, "會員 " + Num(level + 1));
    SetText(top.need, known ? Num(num - exp) : "");
  }
  SetText(top.barLabel, known ? Num(exp) + "/" + Num(num) : "");
  // A missing or zero threshold would break the division, so the bar is empty then; the clamp
  // covers experience beyond the threshold.
  if (host::Image* bar = top.bar.get())
    bar->fillAmount =
        known && num > 0 ? std::clamp(static_cast<double>(exp) / static_cast<double>(num), 0.0, 1.0) : 0.0;
}

// Rounds the time left up to whole days: 1 second gives (1 + 86399) / 86400 = 1 day, and 86401
// seconds give 2. Three days or fewer, that is up to 259200 seconds, are marked red. A time
// already reached gives no tick at all.
std::optional<ChargeExPanel::Tick> ChargeExPanel::ComputeTick(int64_t ts, int64_t now) {
  const int64_t left = ts - now;
  if (left <= 0) return std::nullopt;
  const int64_t days = (left + 86399) / 86400;
  return Tick{"剩余 " + Num(days) + "天", days <= 3};
}

void ChargeExPanel::FillCard(std::string_view name, const Card& card) {
  const std::size_t i = CardIndex(name);
  const std::optional<protocol::ChargeRowWire>& row = vipCharges_[i];
  // The grant text sits directly under the card, so its parent is the card itself, which is what
  // gets hidden or shown.
  host::Node* node = card.grant ? card.grant->node().parent() : nullptr;
  if (!row) {
    // A reply without the card: the card is not offered.
    error(host.log,
          "ChargeExPanel: the charge info has no row " + std::string(name) + "; its card is hidden");
    if (node) node->SetActive(false);
    return;
  }
  if (node) node->SetActive(true);
  // 30 exp a yuan, in whole hundredths until shown.
  const auto price = PriceOf(row->rmb, name);
  // Multiplied while still in hundredths, which avoids rounding: 600 hundredths times 30 is 18000,
  // shown as 180.
  const std::string vipExp = price ? Money::FromHundredths(price->Hundredths() * 30).Text(false) : "";
  if (name == "年卡") {
    SetText(card.grant, Num(row->gem) + "鉆石和" + vipExp + "點會員經驗");
    SetText(card.extra, Num(row->extra) + "鉆石");
  } else {
    SetText(card.grant, Num(row->gem) + "鉆石\n" + vipExp + "點會員經驗");
    SetText(card.extra, Num(row->extra));
  }
  // A row without `ts` counts as 0, long past, so the card appears as not running.
  const auto tick = ComputeTick(row->ts.value_or(0), nowtime(client));
  // The buy button and the remaining days exclude each other: a running card shows its days and no
  // button.
  SetShown(card.buy, !tick);
  SetText(card.left, tick ? tick->text : "");
  if (host::Text* t = card.left.get(); t && tick) t->color = tick->red ? kRed : kGreen;
}

void ChargeExPanel::FlushChargePage(bool keepList) {
  if (!ready_) return;
  FillTop(chargeTop_);
  for (std::size_t i = 0; i < cards_.size(); ++i) FillCard(protocol::kCardNames[i], cards_[i]);
  host::Node* list = list_.get();
  if (!list) return;
  const int count = static_cast<int>(onceCharges_.size());
  // Refreshing needs a list that was started before; a first draw, or one after a failed start,
  // takes the path below even with `keepList`.
  if (keepList && listStarted_) {
    host.scene.FreshScrollView(*list, count);
    return;
  }
  listStarted_ = host.scene.StartScrollView(
      *list, chargeItem_, [this](host::Node& cell, int index) { SetOnceChargeArea(cell, index); }, count);
}

void ChargeExPanel::SetOnceChargeArea(host::Node& cell, int index) {
  // The list asks for cells by index, and that index is tested against the packs of the latest
  // reply.
  if (index < 0 || static_cast<std::size_t>(index) >= onceCharges_.size()) return;
  const protocol::ChargeRowWire& row = onceCharges_[static_cast<std::size_t>(index)];
  SetCellText(cell, "Gem", Num(row.gem));
  // From 10000 on the figure has five digits and gets a smaller font.
  if (host::Text* gem = TextAt(cell, "Gem")) gem->fontSize = row.gem >= 10000 ? 14 : 16;
  SetCellText(cell, "Extra", Num(row.extra));
  // The label is the yuan on every build ("¥6" for 600 hundredths).
  const auto price = PriceOf(row.rmb, row.name);
  SetCellText(cell, "Price", price ? "¥" + price->Text(false) : "");
  ShowCellPart(cell, "Double", row.ratio == 2);
  // Binds the index, not the row: `onceCharges_` is rebuilt by every reply, which would leave a
  // reference to a row dangling. `BuyPack` tests the index again.
  if (behaviour_)
    behaviour_->BindTap(cell, [this, i = static_cast<std::size_t>(index)](host::Node&) { BuyPack(i); });
}

void ChargeExPanel::ChargeVip(std::string_view card) {
  const std::size_t i = CardIndex(card);
  // A card the server has not listed has no price, so the tap does nothing.
  if (i >= vipCharges_.size() || !vipCharges_[i]) return;
  if (const auto price = PriceOf(vipCharges_[i]->rmb, card))
    client.Get<GameUser>().ToPay(static_cast<double>(price->Hundredths()));
}

void ChargeExPanel::BuyPack(std::size_t index) {
  if (index >= onceCharges_.size()) return;
  if (const auto price = PriceOf(onceCharges_[index].rmb, onceCharges_[index].name))
    client.Get<GameUser>().ToPay(static_cast<double>(price->Hundredths()));
}

void ChargeExPanel::ShowFeaturePage() {
  FlushFeaturePage();
  SetShown(chargePage_, false);
  SetShown(featurePage_, true);
}

void ChargeExPanel::ShowChargePage() {
  SetShown(featurePage_, false);
  SetShown(chargePage_, true);
  FlushChargePage(false);
}

// ---------------------------------------------------------------------------------------------------
// The privileges page

void ChargeExPanel::FlushFeaturePage() {
  if (!ready_) return;
  FillTop(featureTop_);
  // The page opens on the player's own level; the arrows move on from there.
  FlushFeatureArea(client.Get<GameUser>().role.vip);
}

// Shows one level's privileges and gift bag, wrapping at both ends: with 16 levels, 16 becomes 0
// and -1 becomes 15. The result is kept in `index_`, from which the arrows step and
// `FlushAwardsArea` reads.
void ChargeExPanel::FlushFeatureArea(int64_t level) {
  const auto count = static_cast<int64_t>(vipCount_);
  if (level == count) level = 0;
  if (level < 0) level = count - 1;
  index_ = level;
  SetText(featureTitle_, "會員" + Num(level) + "特權");
  SetText(bagTitle_, "會員" + Num(level) + "禮包");
  const auto row = client.Get<Parser>().GetVip(level);
  std::vector<std::string> lines;
  if (row) {
    const std::string des = row->String("des").value_or("");
    std::size_t start = 0;
    while (start <= des.size()) {
      // Without a further line break `find` gives `npos`, which `min` cuts to the text's length,
      // so the last line is taken and the loop ends. Empty lines are skipped: "a\n\nb" yields "a"
      // and "b".
      const std::size_t end = std::min(des.find('\n', start), des.size());
      if (end > start) lines.push_back(des.substr(start, end - start));
      start = end + 1;
    }
  }
  host::Node* content = linesContent_.get();
  for (std::size_t i = 0; content && i < lines.size(); ++i) {
    // Line nodes are made only when a level needs more than any before it. They are appended in
    // order, so the new one lands exactly at `i`.
    if (i >= lineItems_.size()) {
      host::Node* item = host.scene.Instantiate(featureItem_, content);
      if (!item) break;
      item->name = Num(static_cast<int64_t>(i));
      lineItems_.emplace_back(*item);
    }
    host::Node* item = lineItems_[i].get();
    if (!item) continue;
    item->SetActive(true);
    std::string text = lines[i];
    // A closing '$' is a mark, not text: it is blanked and the line's marker is shown in its
    // place.
    const bool marked = !text.empty() && text.back() == '$';
    if (marked) text.back() = ' ';
    SetCellText(*item, "Text", text);
    ShowCellPart(*item, "Marker", marked);
  }
  // Nodes left over from a longer level are hidden, not destroyed: after eight lines, a level with
  // five hides the last three.
  for (std::size_t i = lines.size(); i < lineItems_.size(); ++i)
    if (host::Node* item = lineItems_[i].get()) item->SetActive(false);
  ScrollToTop(lines_);
  FlushAwardsArea();
}

void ChargeExPanel::FlushAwardsArea() {
  host::Node* slots = slots_.get();
  if (!slots || !behaviour_ || !gifts_) return;
  // Relies on `index_` having been set by `FlushFeatureArea`. A level without a row hands over an
  // empty JSON value.
  const auto row = client.Get<Parser>().GetVip(index_);
  const host::Json bag = row ? row->Get("vipbag").ToJson() : host::Json();
  gifts_->Fill(*behaviour_, *slots, ReadRewards(host.log, &bag, "Vip.vipbag"));
}

// ---------------------------------------------------------------------------------------------------
// Receipts

void ChargeExPanel::RequestCharge(const host::Json& rmb, const std::string& receipt,
                                  const host::Json& sandbox) {
  // Refused before it is remembered or saved, so such a receipt leaves no trace in `seen_` or the
  // queue.
  if (receipt.empty() || receipt.size() > kMaxReceipt) {
    error(host.log, "ChargeExPanel.RequestCharge: a receipt of " + Num(static_cast<int64_t>(receipt.size())) +
                        " bytes is refused; nothing is sent");
    return;
  }
  // `seen_` keeps a receipt after its answer too, so a store that delivers it twice in one run
  // causes one request only.
  if (seen_.count(receipt)) {
    host.log.Log(
        "ChargeExPanel.RequestCharge: a receipt queued or answered already came again; not sent again");
    return;
  }
  // The host's amount in the channel's unit, sent as hundredths on every build.
  int64_t amount = 0;
  if (const auto price = Money::Channel(rmb, IsOverseas())) {
    amount = price->Hundredths();
  } else {
    error(host.log,
          "ChargeExPanel.RequestCharge: the amount is not a price of at most two decimals from 0 "
          "to 10^7; it is sent as 0");
  }
  const GameUser& user = client.Get<GameUser>();
  // Role 0 stands for a receipt that came before any role was known; `Pump` lets whichever role
  // logs in send it.
  receipts_.push_back({amount, receipt, sandbox, user.HasState() ? user.role.id : 0});
  seen_.insert(receipt);
  // Saved before anything is sent, so a receipt survives the program ending before the answer.
  SaveReceipts();
  host.log.Log("receipt queued (" + Num(static_cast<int64_t>(receipts_.size())) + " pending)");
  // The receipt is already queued at this point; the `Pump` that follows the running reply picks
  // it up.
  if (charge_.Busy()) {
    client.overlay().Toast("正在充值過程中");
    return;
  }
  Pump();
}

// Sends at most one receipt at a time and can be called at any moment, as it returns when busy,
// logged out or without a role.
void ChargeExPanel::Pump() {
  if (charge_.Busy()) return;
  const GameUser& user = client.Get<GameUser>();
  if (!loggedIn_ || !user.HasState()) return;
  const int64_t role = user.role.id;
  // Takes the oldest receipt of this role or of no role. Those of other roles stay queued until
  // their role logs in.
  auto next = std::find_if(receipts_.begin(), receipts_.end(),
                           [role](const Queued& q) { return q.role == 0 || q.role == role; });
  if (next == receipts_.end()) return;
  // Copied, because the queue may grow or shrink before the answer and would invalidate the
  // iterator; the reply finds its entry again by this text.
  const std::string receipt = next->receipt;
  charge_.Send(client.Get<Network>(),
               protocol::RequestCharge{.rmb = next->rmb, .receipt = next->receipt, .sandbox = next->sandbox},
               [this, receipt](const protocol::ChargeReply& r) {
                 // Answered, whatever the verdict: the receipt leaves the queue.
                 auto it = std::find_if(receipts_.begin(), receipts_.end(),
                                        [&](const Queued& q) { return q.receipt == receipt; });
                 if (it != receipts_.end()) receipts_.erase(it);
                 // The shortened queue is saved before the next send, so an answered receipt does
                 // not return at the next start.
                 SaveReceipts();
                 if (!r.result.empty()) client.overlay().Toast(r.result);
                 // Each answer starts the next send, which empties the queue one by one.
                 Pump();
               });
  // Not sent (no connection) or no readable reply: the receipt stays for the next login reply.
}

void ChargeExPanel::SaveReceipts() {
  // An empty queue removes the stored entry instead of writing an empty list.
  if (receipts_.empty()) {
    host.util.DeleteCredential(kReceiptsKey);
    return;
  }
  // The whole queue is written anew each time, under the field names that `LoadReceipts` reads
  // back.
  host::Json all = host::Json::array();
  for (const Queued& q : receipts_)
    all.push_back({{"rmb", q.rmb}, {"receipt", q.receipt}, {"sandbox", q.sandbox}, {"role", q.role}});
  if (!host.util.SaveCredential(kReceiptsKey, host::DumpJson(all)))
    error(host.log, "ChargeExPanel: the receipts still to be answered could not be kept for the next start");
}

void ChargeExPanel::LoadReceipts() {
  const auto text = host.util.LoadCredential(kReceiptsKey);
  if (!text) return;
  const auto all = host::ParseJson(*text);
  // Text that is no JSON array can never be used, so it is deleted and not met again at every
  // start.
  if (!all || !all->is_array()) {
    error(host.log, "ChargeExPanel: the receipts kept from the last run do not read; they are dropped");
    host.util.DeleteCredential(kReceiptsKey);
    return;
  }
  for (const host::Json& q : *all) {
    auto receipt = host::GetString(q, "receipt");
    // A damaged, oversized or repeated entry is skipped by itself; the others still load.
    if (!receipt || receipt->empty() || receipt->size() > kMaxReceipt || seen_.count(*receipt)) continue;
    const host::Json* sandbox = host::Field(q, "sandbox");
    // The amount was saved in hundredths and is taken as it stands, without the channel
    // conversion. A missing amount or role becomes 0, a missing `sandbox` false.
    receipts_.push_back({host::GetInt(q, "rmb").value_or(0), *receipt, sandbox ? *sandbox : host::Json(false),
                         host::GetInt(q, "role").value_or(0)});
    // Remembered as well, so the store handing over the same receipt again after a restart does
    // not queue it twice.
    seen_.insert(*receipt);
  }
  if (!receipts_.empty())
    host.log.Log("receipts kept from the last run (" + Num(static_cast<int64_t>(receipts_.size())) +
                 " pending)");
}

}  // namespace client
