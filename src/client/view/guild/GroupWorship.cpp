// The guild's donation page, its box popup and its ticker.
#include "client/view/guild/GroupWorship.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/guild/GroupPanel.h"
#include "host/Services.h"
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

// Runs the guild's donation page: picking and paying a tier, the four progress boxes with their
// popup, and a ticker of donation messages. `ShowWorshipPage` puts the page into a neutral state
// and asks the server for `info`, from which `ShowInfo` draws progress, tiers and boxes. An
// accepted donation or opened box applies its gains and calls `ShowWorshipPage` again, so the page
// is redrawn from a fresh answer and not from local guesses. Refused requests show the server's
// text and have the panel request its state. The ticker runs on a named timer and stops itself
// once the page is left.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The bar's length in the layout's units, over which `ShowInfo` spreads the boxes. It has to match
// the drawn bar, or the boxes won't stand at their thresholds.
constexpr double kBarLength = 590;
constexpr double kTipSeconds = 0.75;
constexpr int kTipEase = 30;

// The ticker's title and background picture by the tier the text names.
struct TickerLook {
  std::string_view title, picture;
};
// The first tier title found in the text decides the look. A text naming none gets a general title
// with the first tier's background. The views returned point at literals, so they stay valid after
// the call.
TickerLook LookOf(std::string_view text) {
  for (const TickerLook look : {TickerLook{"普通捐獻", "裝飾底_15_1"}, TickerLook{"中級捐獻", "裝飾底_15"},
                                TickerLook{"高級捐獻", "裝飾底_14"}})
    if (text.find(look.title) != std::string_view::npos) return look;
  return {"捐獻", "裝飾底_15_1"};
}

}  // namespace

GroupWorship::GroupWorship(GroupPanel& panel) : p_(panel) {}

void GroupWorship::Bind(host::Binder& b) {
  b.Tap("HallPage/WorshipBtn", [this](host::Node&) { ShowWorshipPage(); });
  host::Binder w = b.Under("WorshipPage");
  page_ = w.Self();
  TapBack(w, "BackBtn", [this](host::Node&) { HideWorshipPage(); });
  w.Tap("HelpBtn", [this](host::Node&) { ShowWorshipHelp(); });
  emblem_ = w.Require<host::Image>("Emblem");
  name_ = w.Require<host::Text>("Name");
  exp_ = w.Require<host::Text>("Exp");
  expBar_ = w.Require<host::Image>("ExpBar");
  contribute_ = w.Require<host::Text>("Contribute");
  tip_ = w.Require("Ticker");
  tipBg_ = w.Require<host::Image>("Ticker/Bg");
  tipTitle_ = w.Require<host::Text>("Ticker/Title");
  tipText_ = w.Require<host::Text>("Ticker/Text");
  progress_ = w.Require<host::Text>("Progress");
  progressBar_ = w.Require<host::Image>("ProgressBar");
  confirm_ = w.Tap("ConfirmBtn", [this](host::Node&) { RequestGroupDonate(); });
  warning_ = w.Require("Warning");
  const RecordRows& rows = p_.client.Get<Parser>().Records().Rows();
  // Boxes and tiers are stored under their own numbers from 1, which leaves slot 0 unused and lets
  // the same number index `info.awards` and the record rows.
  for (int64_t i = 1; i <= 4; ++i) boxes_[static_cast<std::size_t>(i)] = w.Require("Boxes/Box" + Num(i));
  for (int64_t tier = 1; tier <= 3; ++tier) {
    const std::string at = "Tiers/Tier" + Num(tier);
    tiers_[static_cast<std::size_t>(tier)] = w.Tap(at, [this, tier](host::Node&) { SetDonateItem(tier); });
    // The price shown is the row's, which is also the one checked and taken.
    const DonateRow* row = rows.Donate(tier);
    // `cost` is an item and an amount, so the amount is shown; a missing or malformed row leaves
    // the price blank.
    SetText(w.Require<host::Text>(at + "/Price"), row && row->cost.size() == 2 ? Num(row->cost[1]) : "");
  }
  // The ticker starts at scale 0, which hides it until the first message grows it.
  if (host::Node* tip = tip_.get()) tip->localScale = {0, 0, 0};

  host::Binder pop = b.Under("BoxPop");
  pop_ = pop.Self();
  TapBack(pop, "Bg", [this](host::Node&) { HideWorshipPop(); });
  openBtn_ = pop.Tap("Window/OpenBtn", [this](host::Node&) { RequestGroupDonateAward(); });
  popName_ = pop.Require<host::Text>("Window/Name");
  popCount_ = pop.Require<host::Text>("Window/Count");
  popText_ = pop.Require<host::Text>("Window/Text");
}

// ---- The page ----

void GroupWorship::ShowWorshipPage() {
  p_.ShowMainPage(GroupPanel::Page::Worship);
  Client& c = p_.client;
  // Without guild info the emblem, name and experience keep what they last showed, while the rest
  // of the page goes on.
  if (p_.groupInfo) {
    const protocol::GuildInfo& g = *p_.groupInfo;
    const GuildRow* row = c.Get<Parser>().Records().Rows().Guild(g.level);
    const int64_t need = row ? row->exp : 0;
    SetSprite(emblem_, p_.Emblem(g.icon));
    // A guild's name is free text, so it is escaped to show any markup in it as plain characters.
    SetText(name_, EscapeRichText(g.name));
    SetText(exp_, Num(g.exp) + "/" + Num(need));
    if (host::Image* bar = expBar_.get())
      bar->fillAmount =
          need > 0 ? std::clamp(static_cast<double>(g.exp) / static_cast<double>(need), 0.0, 1.0) : 1.0;
  }
  SetText(contribute_, "公會貢獻: " + Num(c.Get<GameUser>().GetItem(GameConst::n_contribute)));
  SetText(progress_, "");
  // The confirm button comes back only when a tier is tapped, so each showing of the page needs a
  // new choice before donating.
  SetShown(confirm_, false);
  SetShown(warning_, false);
  for (int64_t tier = 1; tier <= 3; ++tier) {
    host::Node* button = tiers_[static_cast<std::size_t>(tier)].get();
    if (!button) continue;
    ShowCellPart(*button, "Tick", false);
    ShowCellPart(*button, "Done", false);
    // The tiers are enabled for now; `ShowInfo` greys them if the reply says a donation was
    // already made.
    p_.host.scene.GrayAndCancelClick(*button, false, true);
  }
  isDonate.Send(c.Get<Network>(), protocol::RequestGroupDonateInfo{},
                [this](const protocol::GroupDonateInfoReply& r) {
                  if (!r.result.empty()) return ReadFailed(r.result);
                  // Stored before drawing, because `ShowInfo`, `BoxRow` and `BarMaximum` all read
                  // `info`.
                  info = r;
                  ShowInfo();
                });
  StartTicker();
}

// The guild level in `info` picks the column: levels up to 2 use `guild1`, 3 to 5 `guild2`, and
// above that `guild3`. The result points into the record table and is null when the row is missing
// or malformed, so callers must test it.
const std::vector<int64_t>* GroupWorship::BoxRow(int64_t box) const {
  const DonaterewardRow* row = p_.client.Get<Parser>().Records().Rows().Donatereward(box);
  if (!row) return nullptr;
  const std::vector<int64_t>& column = info.level <= 2   ? row->guild1
                                       : info.level <= 5 ? row->guild2
                                                         : row->guild3;
  if (column.size() != 3) {
    error(p_.host.log, "Donatereward key " + Num(box) + ": the box is not a threshold, an item and a count");
    return nullptr;
  }
  return &column;
}

// The level bands are the same as in `BoxRow` and must change with them, or the boxes' thresholds
// would be set against the wrong bar length.
int64_t GroupWorship::BarMaximum() const { return info.level <= 2 ? 150 : info.level <= 5 ? 170 : 190; }

void GroupWorship::ShowInfo() {
  const int64_t maximum = BarMaximum();
  SetText(progress_, Num(info.progress));
  if (host::Image* bar = progressBar_.get())
    bar->fillAmount = std::clamp(static_cast<double>(info.progress) / static_cast<double>(maximum), 0.0, 1.0);
  // A mode above 0 is the tier already donated: all three tiers are greyed and only that one is
  // marked done.
  if (info.mode > 0) {
    SetShown(warning_, true);
    for (int64_t tier = 1; tier <= 3; ++tier)
      if (host::Node* button = tiers_[static_cast<std::size_t>(tier)].get()) {
        p_.host.scene.GrayAndCancelClick(*button, true, false);
        ShowCellPart(*button, "Done", tier == info.mode);
      }
  }
  for (int64_t i = 1; i <= 4; ++i) {
    host::Node* box = boxes_[static_cast<std::size_t>(i)].get();
    if (!box) continue;
    const std::vector<int64_t>* row = BoxRow(i);
    // A box without a usable row is hidden, and one hidden earlier comes back once its row can be
    // read.
    box->SetActive(row != nullptr);
    if (!row) continue;
    const int64_t threshold = (*row)[0];
    const auto at = static_cast<std::size_t>(i);
    // A box counts as opened by its own entry in `info.awards`, and as ready by the progress
    // alone, even while an earlier box is still closed.
    const bool opened = info.awards[at] > 0, ready = info.progress >= threshold;
    SetCellText(*box, "Label", Num(threshold));
    // At guild level 2 the maximum is 150, so a threshold of 75 stands at 0.5 * 590 = 295.
    box->anchoredPosition.x =
        std::clamp(static_cast<double>(threshold) / static_cast<double>(maximum), 0.0, 1.0) * kBarLength;
    if (host::Node* model = box->Find("Model"))
      if (auto* skeleton = model->Get<host::SkeletalAnimator>()) {
        // Opened is tested first, since an opened box has normally reached its threshold too and
        // would otherwise play the looping ready animation.
        if (opened)
          skeleton->Play("idle_2", false);
        else if (ready)
          skeleton->Play("idle_3", true);
        else
          skeleton->Play("idle_1", false);
      }
    // Boxes open in order: each needs the one before it opened, and box 1 has none before it. With
    // the progress past boxes 1 and 2 and neither opened, only box 1 can be opened.
    const bool greyed = !(ready && !opened && (i == 1 || info.awards[at - 1] > 0));
    if (host::Node* button = box->Find("Btn"); button && p_.behaviour_)
      p_.behaviour_->BindTap(*button, [this, i, greyed](host::Node&) { ShowWorshipPop(i, greyed); });
  }
  // The dot is derived from the same `info` as the boxes, and the panel's own dot is renewed after
  // it.
  p_.guildDots.worship = WorshipDot(info, p_.client.Get<Parser>().Records().Rows());
  SetShown(p_.hall_.worshipDot, p_.guildDots.worship);
  p_.FlushGroupDot();
}

void GroupWorship::ReadFailed(const std::string& result) {
  p_.client.overlay().Toast(result);
  p_.RequestCurState();
}

// ---- The ticker ----

void GroupWorship::StartTicker() {
  if (p_.worMsg.empty()) return;
  TimerManager& timers = p_.client.Get<TimerManager>();
  // The page is shown again after each donation and opened box, so a running ticker is left alone
  // and keeps its place in the messages.
  if (timers.InUse(kTicker)) return;
  if (auto timer = timers.NewTimer(
          kTicker, kTickSeconds, -1, [this] { DonateTickEvent(); }, &p_.life))
    timer->Start();
  // Shows a message at once instead of leaving the ticker empty for the first interval.
  DonateTickEvent();
}

void GroupWorship::StopTicker() {
  p_.client.Get<TimerManager>().StopTimer(kTicker);
  // 0 makes the next start begin with the last message again.
  msgIndex = 0;
  if (host::Node* tip = tip_.get()) {
    // The tween has to be ended before the scale is set, or it would go on growing the hidden
    // ticker.
    p_.host.tween.Kill(*tip);
    tip->localScale = {0, 0, 0};
  }
}

void GroupWorship::DonateTickEvent() {
  // The ticker ends itself here, so leaving the page by another way than its back button needs no
  // call to stop it.
  if (!p_.screenShown || p_.lastPage != GroupPanel::Page::Worship) return StopTicker();
  const std::size_t texts = p_.worMsg.size();
  if (texts == 0) return;
  // The index counts from 1 and runs backwards: with 3 messages it goes 0, 3, 2, 1, 3. An index
  // above the size, after the list has shrunk, also starts again from the last.
  msgIndex = msgIndex <= 1 || msgIndex > texts ? texts : msgIndex - 1;
  const std::string& text = p_.worMsg[msgIndex - 1];
  const TickerLook look = LookOf(text);
  SetText(tipTitle_, look.title);
  SetSprite(tipBg_, p_.host.resources.LoadSpriteFromBundle("sharebg", look.picture));
  SetText(tipText_, text);
  if (host::Node* tip = tip_.get()) {
    // A tween still running from the message before is ended first, so that each message grows
    // from nothing.
    p_.host.tween.Kill(*tip);
    tip->localScale = {0, 0, 0};
    p_.host.tween.ScaleTo(*tip, {1, 1, 1}, kTipSeconds, {.ease = kTipEase, .owner = &p_.life});
  }
}

// ---- Donating ----

void GroupWorship::SetDonateItem(int64_t tier) {
  if (tier < 1 || tier > 3) return;
  // Just one tier carries the tick, so the old one loses it before the new one gains it. Tapping
  // the same tier twice leaves it ticked.
  if (donateIndex >= 1 && donateIndex <= 3)
    if (host::Node* old = tiers_[static_cast<std::size_t>(donateIndex)].get())
      ShowCellPart(*old, "Tick", false);
  donateIndex = tier;
  if (host::Node* button = tiers_[static_cast<std::size_t>(tier)].get()) ShowCellPart(*button, "Tick", true);
  SetShown(confirm_, true);
}

void GroupWorship::RequestGroupDonate() {
  if (donateIndex < 1 || donateIndex > 3) return;
  Client& c = p_.client;
  const DonateRow* row = c.Get<Parser>().Records().Rows().Donate(donateIndex);
  // An amount of 0 or less is refused here, since it would pass the check of the holdings below.
  if (!row || row->cost.size() != 2 || row->cost[1] <= 0) {
    error(p_.host.log, "Donate key " + Num(donateIndex) + ": 'cost' is not an item and an amount above 0");
    return;
  }
  const int64_t item = row->cost[0], amount = row->cost[1];
  // Checked before sending, so a player who holds too little gets a message without a request
  // being made.
  if (c.Get<GameUser>().GetItem(item) < amount) {
    c.overlay().Toast("捐獻所需物資不足");
    return;
  }
  // The tier is copied for the reply, because `HideWorshipPage` can set `donateIndex` back to 0
  // while the request is under way.
  const int64_t tier = donateIndex;
  isDonate.Send(
      c.Get<Network>(), protocol::RequestGroupDonate{.mode = tier},
      [this, tier](const protocol::GroupDonateReply& r) {
        if (!r.result.empty()) return ReadFailed(r.result);
        Client& c = p_.client;
        GameUser& user = c.Get<GameUser>();
        const DonateRow* row = c.Get<Parser>().Records().Rows().Donate(tier);
        // With no readable price the reply changes nothing locally; the page is only read again.
        if (!row || row->cost.size() != 2) return ShowWorshipPage();
        const int64_t item = row->cost[0], amount = row->cost[1];
        if (user.GetItem(item) >= amount)
          user.AddItem(item, -amount);
        else
          error(p_.host.log, "the reply RequestGroupDonate: the price is above what is held; nothing taken");
        // Experience is at index 1 and contribution at index 2; index 0 isn't used here. Both are
        // applied before the page is shown again below, so its experience bar and contribution are
        // already current.
        if (row->reward.size() >= 3) {
          p_.store_.AddExp(row->reward[1]);
          p_.store_.AddContribute(row->reward[2]);
        } else {
          error(p_.host.log, "Donate key " + Num(tier) + ": 'reward' holds no experience and contribution");
        }
        ShowWorshipPage();
        // Only donations paid in gems are reported as purchases.
        if (item == GameConst::n_gem)
          p_.host.sdk.OnTDPurchase(
              FillPattern("進行公會捐獻(%s)", {std::string(tierNames[static_cast<std::size_t>(tier)])}), 1,
              static_cast<double>(amount));
      });
}

// ---- The boxes ----

void GroupWorship::ShowWorshipPop(int64_t box, bool greyed) {
  const std::vector<int64_t>* row = BoxRow(box);
  host::Node* pop = pop_.get();
  // Without a usable row the popup stays as it was and `popBox_` isn't changed.
  if (!row || !pop) return;
  Client& c = p_.client;
  SomeAidTools tools{c};
  const int64_t item = (*row)[1];
  const FrameOfItem frame = tools.GetFrameByItem(item);
  SetCellSprite(*pop, "Window/Icon", c.Get<Resource>().GetSprite(item));
  SetCellSprite(*pop, "Window/Frame", p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  ShowCellPart(*pop, "Window/Mask", frame.fragment);
  SetText(popName_, tools.PaintItemName(item));
  SetText(popCount_, Num((*row)[2]));
  SetText(popText_, "到達" + Num((*row)[0]) + "點捐獻進度，即可領取寶箱哦~");
  // The value comes from the moment the box was drawn: grey, the button can't be tapped, and
  // otherwise it sends the award request.
  if (host::Node* open = openBtn_.get()) p_.host.scene.GrayAndCancelClick(*open, greyed, !greyed);
  popBox_ = box;
  pop->SetActive(true);
}

void GroupWorship::HideWorshipPop() {
  SetShown(pop_, false);
  popBox_ = 0;
}

void GroupWorship::RequestGroupDonateAward() {
  Client& c = p_.client;
  // The request names no box, so the choice lies with the server; the opening order kept by
  // `ShowInfo` lets the player ask only when the next box is due.
  isDonateAward.Send(c.Get<Network>(), protocol::RequestGroupDonateAward{},
                     [this](const protocol::GroupDonateAwardReply& r) {
                       if (!r.result.empty()) return ReadFailed(r.result);
                       Client& c = p_.client;
                       const auto views = AwardsView::Factor(c, &r.awards.get());
                       AwardsView::IntoBag(views);
                       // Only the first award decides how the gain is shown: a hero opens the hero
                       // page, anything else floats all the awards. An empty or malformed list
                       // gives 0 and takes the floating way.
                       const int64_t first = r.awards.is_array() && !r.awards.empty()
                                                 ? host::GetInt(r.awards[0], "id").value_or(0)
                                                 : 0;
                       if (first != 0 && c.Get<GameUser>().IsHero(first))
                         AuxExPanelOnOpenHeroInfo(c, first, 2);
                       else
                         AuxExPanelOnOpenFloatAwards(c, views);
                       HideWorshipPop();
                       // The page is read again so that the opened box, the next one in order and
                       // the dot come from the server's new state.
                       ShowWorshipPage();
                     });
}

// ---- Help and back ----

void GroupWorship::ShowWorshipHelp() {
  const auto rules = p_.client.Get<Parser>().GetRules(1);
  const std::optional<std::string> text = rules ? rules->String("guilddonate") : std::nullopt;
  // The view points into `text`, which lives until the call returns; a missing rule passes no text
  // at all.
  AuxExPanelShowHelpPage(p_.client, "公會捐獻", text ? std::optional<std::string_view>(*text) : std::nullopt);
}

void GroupWorship::HideWorshipPage() {
  // Clears the choice so that `RequestGroupDonate` does nothing until a tier is tapped again.
  donateIndex = 0;
  p_.RequestCurState();
  StopTicker();
}

}  // namespace client
