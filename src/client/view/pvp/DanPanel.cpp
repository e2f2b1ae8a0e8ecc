// The ladder: its state, the board, the own card, the holder popup and its challenge, the honour timer,
// the help and the side panel.
#include "client/view/pvp/DanPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// The camp number of the state reply, 0 to 3, is the index here. Refusal turns away other values
// before Load reads the name.
constexpr std::array<std::string_view, 4> kCamps{"青龍", "白虎", "朱雀", "玄武"};
constexpr std::array<std::string_view, 5> kColours{"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};
// There are six frames but only five colours, so quality 6 is valid for GetFrame while GetName
// writes the name without a colour.
constexpr std::array<std::string_view, 6> kFrames{"物品框_綠色", "物品框_藍色", "物品框_紫色",
                                                  "物品框_金色", "物品框_紅色", "物品框_幻彩"};
constexpr std::string_view kHighlight = "<color=#00FF95FF>";
constexpr host::Vec2 kSideOpen{250, 28}, kSideClosed{420, 28};

// The quality must lie in 1 to 5, because it indexes kColours unchecked. GetName tests it before
// calling.
std::string Coloured(int64_t quality, std::string_view text) {
  return "<color=" + std::string(kColours[static_cast<std::size_t>(quality - 1)]) + ">" + std::string(text) +
         "</color>";
}

// A text without its colour tags.
std::string Uncoloured(std::string text) {
  // Closing tags are removed first, then each opening tag together with its value up to the next
  // '>'. "<color=#00FF95FF>Gold</color>" becomes "<color=#00FF95FF>Gold" and then "Gold". An
  // opening tag with no '>' after it ends the pass and stays in the text.
  for (std::string_view tag : {std::string_view("</color>"), std::string_view("<color=")}) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
      const std::size_t end = tag == "</color>" ? at + tag.size() : text.find('>', at);
      if (end == std::string::npos) break;
      text.erase(at, end == at + tag.size() ? tag.size() : end - at + 1);
    }
  }
  return text;
}

std::vector<CurrencyFigure> Bar() {
  return {{.item = DanPanel::kEnergy, .path = "Top/Energy", .floats = true},
          {.item = DanPanel::kGold, .path = "Top/Gold", .floats = true},
          {.item = DanPanel::kGem, .path = "Top/Gem", .floats = true},
          {.item = DanPanel::kWarriorCoin, .path = "Top/Coin", .floats = true}};
}

}  // namespace

void DanPanelCreate(Client& c) { c.Get<DanPanel>().Create(); }

// The pair holds the length of the protection and the seconds per weakness step, both counted from
// the moment the slot was taken. With {600, 60} and a slot taken at 1000, time 1300 is still
// protected with 300 seconds remaining, while time 1900 is 300 seconds past the end and gives 5
// steps. A missing pair or a step length of zero or less gives the default result, which also
// keeps the division below from dividing by zero.
LadderWeakness WeaknessOf(std::optional<std::pair<int64_t, int64_t>> seconds, int64_t taken, int64_t now) {
  LadderWeakness w;
  if (!seconds || seconds->second <= 0) return w;
  w.remaining = seconds->first - (now - taken);
  // The last second counts as protected: a remainder of exactly 0 still returns here.
  if (w.remaining >= 0) {
    w.shielded = true;
    return w;
  }
  // The remainder is negative at this point, so its negation is the time since protection ended.
  // Only whole steps count, so 59 seconds at 60 per step is still 0, and the count stops at 10.
  w.steps = std::min<int64_t>(10, -w.remaining / seconds->second);
  w.remaining = 0;
  return w;
}

// ---- DanPlayer ----

int64_t DanPlayer::Quality(Client& c) const {
  // The player's own grade decides when it lies in 1 to 5; otherwise the quality of the hero shown
  // as icon is used. That value may fall outside 1 to 5, so callers check the range themselves.
  if (grade >= 1 && grade <= 5) return grade;
  return c.Get<Parser>().HeroQuality(icon);
}

// The finished name is kept with the holder. Load builds new holders from each accepted reply, so
// the stored name lasts no longer than the data it came from.
const std::string& DanPlayer::GetName(Client& c) {
  if (name_) return *name_;
  const int64_t q = Quality(c);
  const std::string plain = EscapeRichText(name);
  if (q >= 1 && q <= 5) {
    name_ = Coloured(q, plain);
  } else {
    error(c.host.log, "DanPlayer GetName Error：id" + name + " quality:" + Num(q));
    name_ = plain;
  }
  return *name_;
}

// The sprite is loaded once per holder. For an invalid quality an empty sprite is stored as well,
// so the error is logged once and not at every redraw.
const host::Sprite& DanPlayer::GetFrame(Client& c) {
  if (frame_) return *frame_;
  const int64_t q = Quality(c);
  if (q >= 1 && q <= 6) {
    frame_ = c.host.resources.LoadSpriteFromBundle("sharebg", kFrames[static_cast<std::size_t>(q - 1)]);
  } else {
    error(c.host.log, "DanPanel GetFrame error,quality is invalid:" + Num(q));
    frame_ = host::Sprite{};
  }
  return *frame_;
}

const host::Sprite& DanPlayer::GetPic(Client& c) {
  if (pic_) return *pic_;
  // A fashion, when set, replaces the icon for the portrait only. Quality still goes by the icon,
  // so the frame and the name colour do not follow the fashion.
  const int64_t hero = fashion != 0 ? fashion : icon;
  const auto row = c.Get<Parser>().Table(TableId::Heroes).Find(hero);
  if (!row) {
    error(c.host.log, "DanPlayer GetPic Error,icon :" + Num(hero));
    pic_ = host::Sprite{};
  } else {
    pic_ = c.host.resources.LoadSpriteFromBundle("headpic", row->String("headpic").value_or(""));
  }
  return *pic_;
}

std::string DanPlayer::GetPower(Client& c) const {
  return SomeAidTools{c}.ConvertNum(static_cast<double>(power.value_or(0)));
}

// ---- The screen ----

DanPanel::DanPanel(Client& c)
    : ModeScreen(c, "Dan", {.bar = Bar(), .barActions = TopBarActions(c), .refusalCloses = true}),
      dot_(c.host, "Dan", Announce::OnChange, RedPointSink::Trigger(), [this] { return dotOn_; }),
      launcher_(c, PlayerPanelOpener(c)) {
  // The dot is the ladder's own: its replies and grants mark it; nothing computes it at start-up.
  dot_.OnEmpty("Get_Honor");
  // Each report of the dot is passed on to the node on the rewards button, which Awake binds and
  // paints for the first time.
  dot_.Then([this](bool on) { SetShown(rewardDot_, on); });
}

void DanPanel::Create() {
  // The flag is set before the base creates the screen, because OnShow and Load read it to decide
  // whether to reset the layout and reveal the board.
  firstOpen_ = true;
  PlainScreen::Create();
}

void DanPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindTop(b);
  mask_ = b.Require("Top/Mask");
  SetShown(mask_, false);

  board_ = b.Require("Board");
  tab_ = b.Require<host::Text>("Board/Tab");
  b.Tap("Board/HelpBtn", [this](host::Node&) {
    const auto rules = client.Get<Parser>().GetRules(1);
    // The help page opens only when both the rules row and its "toprank" text exist; otherwise the
    // tap does nothing.
    if (auto text = rules ? rules->String("toprank") : std::nullopt)
      AuxExPanelShowHelpPage(client, "天梯賽", *text);
  });
  b.Tap("Board/RecordsBtn", [this](host::Node&) { OpenRecords(); });
  b.Tap("Board/RewardsBtn", [this](host::Node&) { OpenRewards(); });
  rewardDot_ = b.Require("Board/RewardsBtn/Dot");
  // The dot's state lives in dotOn_ and not in the node, so a newly bound node has to be painted
  // from it.
  SetShown(rewardDot_, dotOn_);
  danName_ = b.Require<host::Text>("Board/Header/Dan");
  honorText_ = b.Require<host::Text>("Board/Header/Honor");
  for (std::size_t i = 0; i < 3; ++i) {
    attrLabel_[i] = b.Require<host::Text>("Board/Header/Attr" + Num(static_cast<int64_t>(i + 1)) + "/Label");
    attrValue_[i] = b.Require<host::Text>("Board/Header/Attr" + Num(static_cast<int64_t>(i + 1)) + "/Value");
  }
  attr3_ = b.Require("Board/Header/Attr3");
  powerLabel_ = b.Require<host::Text>("Board/Own/Label");
  powerValue_ = b.Require<host::Text>("Board/Own/Value");
  powerText_ = b.Require<host::Text>("Board/Own/Power");

  list_ = b.Require("Board/List");
  b.Require<host::ScrollView>("Board/List");
  content_ = b.Require("Board/List/Viewport/Content");
  // Dans count from 1 in the scene and in the configuration, while danRows_ counts from 0, hence
  // the d - 1.
  for (int d = 1; d <= kDans; ++d) {
    const std::string at = "Board/List/Viewport/Content/Dan" + Num(d);
    danRows_[static_cast<std::size_t>(d - 1)] = b.Require(at);
    b.Tap(at + "/HelpBtn", [this, d](host::Node&) { OpenDanHelp(d); });
    host::Node* slots = b.Require(at + "/Slots").get();
    for (std::size_t k = 0; slots && k < slots->childCount(); ++k) {
      host::Node* cell = slots->GetChild(k);
      // Slots are numbered from 1 across all dans. If the first dan has 3 slots, the first cell of
      // the second is 3 + 0 + 1 = slot 4. The sum is made at the tap, so binding does not need the
      // configuration.
      behaviour_->BindTap(
          *cell, [this, d, k](host::Node&) { TapSlot(SlotsBefore(d) + static_cast<int64_t>(k) + 1); });
    }
  }
  const std::string card = "Board/List/Viewport/Content/Card";
  prepCard_ = b.Require(card + "/Prep");
  staticCard_ = b.Require(card + "/Static");
  prepLimit_ = b.Require<host::Text>(card + "/Prep/Limit");
  prepGoods_ = b.Require<host::Text>(card + "/Prep/Goods");
  prepName_ = b.Require<host::Text>(card + "/Prep/Name");
  prepServer_ = b.Require<host::Text>(card + "/Prep/Server");
  prepPower_ = b.Require<host::Text>(card + "/Prep/Power");
  prepIcon_ = b.Require<host::Image>(card + "/Prep/Icon");
  prepFrame_ = b.Require<host::Image>(card + "/Prep/Frame");
  b.Tap(card + "/Prep/HelpBtn", [this](host::Node&) { OpenDanHelp(kOutsideRow); });
  // The second card opens the first card's row.
  b.Tap(card + "/Static/HelpBtn", [this](host::Node&) { OpenDanHelp(kOutsideRow); });

  side_ = b.Require("Board/Side");
  sideArrow_ = b.Tap("Board/Side/Arrow", [this](host::Node&) { ToggleSide(); });
  // There is one button more than there are dans. The last one, kDans + 1, leads to the player's
  // own slot, or to the end of the list when the player holds none.
  for (int place = 1; place <= kDans + 1; ++place)
    b.Tap("Board/Side/Btn" + Num(place), [this, place](host::Node&) { ScrollToDan(place); });

  BindPopups(b);
  for (const host::NodeRef& popup : {holder_, help_, rewards_, recordsPop_}) SetShown(popup, false);
  // The board stays hidden until Load has accepted a first state, so the unfilled layout is not
  // seen.
  SetShown(board_, false);

  tipChallenge_ = host.resources.LoadSpriteFromBundle("ui_dan", "文字_可挑戰");
  tipOwn_ = host.resources.LoadSpriteFromBundle("ui_dan", "文字_現任職");
  gloryItem_ = host.resources.LoadAssetFromBundle("dan", "GloryItem");
  recordItem_ = host.resources.LoadAssetFromBundle("dan", "RecordItem");
  // The two item templates are taken from the bundle before it is unloaded, and are kept for the
  // lists that OpenRewards and OpenRecords start later.
  host.resources.UnloadAssetBundle("dan");
}

// The holder popup, the dans' help, the glory rewards and the records.
void DanPanel::BindPopups(host::Binder& b) {
  holder_ = b.Require("Holder");
  b.Tap(
      "Holder/Bg", [this](host::Node&) { CloseHolder(); }, host::ClickKind::Back);
  b.Tap("Holder/Window/CancelBtn", [this](host::Node&) { CloseHolder(); });
  // The button is kept because FillHolder greys it out when the player's rank does not allow a
  // challenge to that dan.
  holderOk_ = b.Tap("Holder/Window/OkBtn", [this](host::Node&) { Challenge(); });
  hName_ = b.Require<host::Text>("Holder/Window/Name");
  hDan_ = b.Require<host::Text>("Holder/Window/Dan");
  hPower_ = b.Require<host::Text>("Holder/Window/Power");
  hWeak_ = b.Require<host::Text>("Holder/Window/Weak");
  hTime_ = b.Require<host::Text>("Holder/Window/Time");
  hLeft_ = b.Require<host::Text>("Holder/Window/Left");
  hIcon_ = b.Require<host::Image>("Holder/Window/Icon");
  hFrame_ = b.Require<host::Image>("Holder/Window/Frame");

  help_ = b.Require("DanHelp");
  helpRows_ = b.Require("DanHelp/Rows");
  b.Tap(
      "DanHelp/Bg", [this](host::Node&) { SetShown(help_, false); }, host::ClickKind::Back);

  rewards_ = b.Require("Rewards");
  rewardList_ = b.Require("Rewards/List");
  b.Tap(
      "Rewards/Bg", [this](host::Node&) { CloseRewards(); }, host::ClickKind::Back);
  recordsPop_ = b.Require("Records");
  recordList_ = b.Require("Records/List");
  b.Tap(
      "Records/Bg", [this](host::Node&) { CloseRecords(); }, host::ClickKind::Back);
}

// The tiers are ready before the first state names the claimed ones. Later calls from TakeHonors
// and OpenRewards then return at once.
void DanPanel::Start() { BuildTiers(); }

void DanPanel::OnShow() {
  // The listeners are added at every showing and tied to whileEnabled(), so they should not be
  // given a longer lifetime: they would pile up from one showing to the next.
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnVipAnswer(e); });
  host.hub.ListenEmpty("Get_Honor", whileEnabled(), [this] { OnGetHonor(); });
  host.hub.ListenEmpty(kGlobalTimerStep, whileEnabled(), [this] { OnStep(); });
  // The daily number of challenges depends on the VIP level, so an open popup has its count
  // written again when the level rises.
  host.hub.Listen<VipLevelUp>(whileEnabled(), [this](const VipLevelUp&) {
    if (holderSlot_) SetText(hLeft_, Num(ChallengesLeft()));
  });
  // Only a first opening closes the side panel and scrolls to the top; a later showing keeps both
  // as the player left them. The flag is not cleared here but in Load, which still needs it to
  // reveal the board.
  if (firstOpen_) {
    sideOpen_ = false;
    if (host::Node* side = side_.get()) side->anchoredPosition = kSideClosed;
    if (host::Node* arrow = sideArrow_.get()) arrow->localScale.x = -1;
    ScrollToTop(list_);
  }
}

void DanPanel::RequestState() {
  // The mask goes up only if AskState reports that it took the request. The handler takes it down
  // before Load, so it also disappears when Load rejects the reply.
  if (AskState(protocol::RequestLadderInfo{}, [this](const protocol::LadderInfoReply& r) {
        SetShown(mask_, false);
        Load(r);
      }))
    SetShown(mask_, true);
}

void DanPanel::OnHide() {
  SetShown(mask_, false);
  SetShown(help_, false);
  CloseHolder();
  CloseRewards();
}

// ---- Configuration ----

const DanPanel::DanRow& DanPanel::Row(int64_t dan) {
  // All rows are read on first use and then left unchanged, so the references handed out stay
  // valid. A row absent from the configuration is still added with its defaults, which keeps the
  // row of dan d at index d - 1.
  if (!rows_) {
    rows_.emplace();
    const Parser& parser = client.Get<Parser>();
    for (int64_t r = 1; r <= kOutsideRow; ++r) {
      DanRow row;
      if (const auto found = parser.GetTopRank(r)) {
        row.name = found->String("name").value_or("");
        // A negative count is raised to 0, since the counts are summed to number the slots and a
        // negative one would shift every dan after it.
        row.num = std::max<int64_t>(0, found->Int("num").value_or(0));
        row.limit = found->Int("limit").value_or(0);
        row.goods = found->Int("goods").value_or(0);
        const ConfigValue add = found->Array("attadd");
        // The attributes are a flat list of id and value: [68, 10, 69, 200] gives (68, 10) and
        // (69, 200). Reading stops at three pairs, the number the header has room for.
        for (std::size_t i = 0; i + 1 < add.Size() && row.attadd.size() < 3; i += 2) {
          const host::Json id = add.At(i).ToJson();
          if (!id.is_number()) {
            error(host.log, std::string("錯誤的id類型：") + id.type_name());
            // A pair with an unusable id takes up no place, so a later valid pair can still be
            // among the three.
            continue;
          }
          row.attadd.emplace_back(add.At(i).Int().value_or(0), add.At(i + 1).Int().value_or(0));
        }
        const auto time = found->Array("time").Ints();
        // Without two values the time stays unset, and WeaknessAt then reports no weakness for
        // this dan.
        if (time && time->size() >= 2) row.time = std::pair{(*time)[0], (*time)[1]};
      }
      rows_->push_back(std::move(row));
    }
  }
  // A number outside 1 to kOutsideRow gets this shared empty row, so callers need no null check.
  static const DanRow none;
  if (dan < 1 || dan > kOutsideRow) return none;
  return (*rows_)[static_cast<std::size_t>(dan - 1)];
}

// Adds up the slots of the dans before this one. With 1, 2 and 3 slots in the first three dans,
// dan 1 gives 0 and dan 3 gives 3.
int64_t DanPanel::SlotsBefore(int64_t dan) {
  int64_t n = 0;
  for (int64_t d = 1; d < dan && d <= kDans; ++d) n += Row(d).num;
  return n;
}

// Passing one dan more than exist makes the sum cover all of them.
int64_t DanPanel::SlotCount() { return SlotsBefore(kDans + 1); }

// Returns the first dan whose running total reaches the slot. With 1, 2 and 3 slots in the first
// dans the totals are 1, 3 and 6, so slot 3 lies in dan 2 and slot 4 in dan 3. The slot has to be
// 1 or more; one past the last dan gives 0.
int64_t DanPanel::DanOfSlot(int64_t slot) {
  int64_t total = 0;
  for (int64_t d = 1; d <= kDans; ++d) {
    total += Row(d).num;
    if (total >= slot) return d;
  }
  return 0;
}

LadderWeakness DanPanel::WeaknessAt(int64_t dan, const DanPlayer& holder) {
  const DanRow& row = Row(dan);
  if (!row.time || row.time->second <= 0) {
    // OnStep comes here again and again while the popup is open, so each dan's missing time is
    // logged once and remembered in the set.
    if (timeReported_.insert(dan).second)
      error(host.log,
            "Toprank " + Num(dan) + ": 'time' lacks its seconds per weakness step; no weakness shown");
    return {};
  }
  return WeaknessOf(row.time, holder.time, nowtime(client));
}

std::string DanPanel::AttrLabel(int64_t id) const {
  switch (id) {
    case 68:
      return "攻擊:";
    case 69:
      return "生命:";
    case 70:
      return "防御:";
    default:
      error(host.log, "無效的id：" + Num(id));
      return "";
  }
}

// What remains is the daily number for the VIP level less the challenges used. A level without a
// row counts as 0, so the result can be zero or negative and callers should compare with <= 0.
int64_t DanPanel::ChallengesLeft() const {
  const GameUser& user = client.Get<GameUser>();
  const auto vip = client.Get<Parser>().GetVip(user.GetVipLevel());
  return (vip ? vip->Int("trtime").value_or(0) : 0) - ladder_.used;
}

host::Node* DanPanel::SlotCell(int64_t slot) {
  const int64_t dan = DanOfSlot(slot);
  if (dan == 0) return nullptr;
  host::Node* row = danRows_[static_cast<std::size_t>(dan - 1)].get();
  host::Node* slots = row ? row->FindChild("Slots") : nullptr;
  // This is the place of the cell inside its dan, counted from 0. With 3 slots in the dans before,
  // slot 5 gives 5 - 3 - 1 = 1, the second cell.
  const int64_t k = slot - SlotsBefore(dan) - 1;
  return slots && k < static_cast<int64_t>(slots->childCount()) ? slots->GetChild(static_cast<std::size_t>(k))
                                                                : nullptr;
}

// ---- The state ----

std::optional<std::string> DanPanel::Refusal(const protocol::LadderInfoReply& r) const {
  // Row and SlotCount may read the configuration on first use and are therefore not const,
  // although the check changes nothing of the ladder's state.
  auto self = const_cast<DanPanel*>(this);
  if (r.slot < 0 || r.slot > 3) return std::string("未找到所選陣營");
  const std::string at = "RequestLadderInfo: ";
  // The group counts from 0, so dan d arrives as d - 1. The value kDans itself is allowed and
  // stands for the row outside the dans.
  if (r.group > kDans) return at + "'info.group' " + Num(r.group) + " lies outside 0 to 6";
  // The place inside the dan is checked only for a group that is a real dan, since the outside row
  // has no slots to compare with.
  if (r.group < kDans && r.gindex >= self->Row(r.group + 1).num)
    return at + "'info.gindex' " + Num(r.gindex) + " lies past the slots of dan " + Num(r.group + 1);
  if (static_cast<int64_t>(r.roles.size()) > self->SlotCount())
    return at + "'info.roles' holds " + Num(static_cast<int64_t>(r.roles.size())) + " holders for " +
           Num(self->SlotCount()) + " slots";
  const auto vip = client.Get<Parser>().GetVip(client.Get<GameUser>().GetVipLevel());
  const int64_t most = vip ? vip->Int("trtime").value_or(0) : 0;
  // Keeping the used count within the day's number means that ChallengesLeft is not negative for a
  // newly loaded state at the current VIP level.
  if (r.used > most)
    return at + "'used' " + Num(r.used) + " lies above the day's " + Num(most) + " challenges";
  const ConfigTable& glory = client.Get<Parser>().GloryRewards();
  for (int64_t key : r.honors)
    if (!glory.Contains(key)) return at + "'honors' names the unknown tier " + Num(key);
  return std::nullopt;
}

void DanPanel::Load(const protocol::LadderInfoReply& r) {
  // A slot of -1 means that no camp has been chosen yet. It must be handled before Refusal, which
  // would reject it as out of range.
  if (r.slot == -1) {
    Choose();
    DotOff();
    return;
  }
  // The whole reply is checked before any of it is stored, so a bad one is logged and leaves the
  // previous state and board untouched.
  if (auto bad = Refusal(r)) {
    error(host.log, *bad);
    return;
  }
  // Group and rank arrive counted from 0 and are stored from 1: group 2 becomes dan 3, and rank 0
  // becomes 1. An index of 0 means that the player holds no slot, until the loop below finds one.
  ladder_ = {.filled = true,
             .camp = r.slot,
             .dan = r.group + 1,
             .danIndex = r.gindex,
             .time = r.next,
             .honor = r.honor,
             .rank = r.rank + 1,
             .index = 0,
             .used = r.used};
  holders_.clear();
  holders_.reserve(r.roles.size());
  const int64_t own = client.Get<GameUser>().role.id;
  for (std::size_t i = 0; i < r.roles.size(); ++i) {
    holders_.emplace_back(r.roles[i]);
    // The player's slot is the place of the first holder with the player's own id. It is taken
    // from the list and not from the reply's gindex, so it always points at an existing holder.
    if (r.roles[i].uid == own && ladder_.index == 0) ladder_.index = static_cast<int64_t>(i + 1);
  }
  if (firstOpen_) {
    // The camp name and the board are set once per creation; later states only refill what is
    // already visible.
    firstOpen_ = false;
    SetText(tab_, kCamps[static_cast<std::size_t>(r.slot)]);
    SetShown(board_, true);
  }
  FillBoard();
  // The claims come after ladder_ is stored, because Recompute compares the tiers' costs with the
  // new honour.
  TakeHonors(r.honors);
}

void DanPanel::Choose() {
  // An accepted choice leads to a new state request, whose reply should then carry a camp and go
  // through Load in full. If the screen has been hidden meanwhile, nothing is asked.
  Guard("choose").Send(client.Get<Network>(), protocol::RequestLadderChoose{.slot = 0},
                       [this](const protocol::LadderChooseReply& r) {
                         if (Refused(r.result)) return;
                         if (IsShown()) RequestState();
                       });
}

// ---- The board ----

void DanPanel::FillHeader() {
  const DanRow& row = Row(ladder_.dan);
  SetText(danName_, row.name);
  SetText(honorText_, Num(ladder_.honor));
  // All three lines are written even when the dan has fewer attributes, so that texts of a
  // previous dan do not remain.
  for (std::size_t i = 0; i < 3; ++i) {
    const bool has = i < row.attadd.size();
    SetText(attrLabel_[i], has ? AttrLabel(row.attadd[i].first) : "");
    SetText(attrValue_[i], has ? AttrValue(row.attadd[i].second) : "");
  }
  SetShown(attr3_, row.attadd.size() >= 3);
}

void DanPanel::FillBoard() {
  FillHeader();
  int64_t slot = 0;
  for (int64_t d = 1; d <= kDans; ++d) {
    const DanRow& row = Row(d);
    host::Node* dan = danRows_[static_cast<std::size_t>(d - 1)].get();
    if (!dan) continue;
    SetCellText(*dan, "Limit", Num(row.limit));
    SetCellText(*dan, "Goods", Num(row.goods));
    host::Node* slots = dan->FindChild("Slots");
    for (int64_t k = 0; k < row.num; ++k) {
      // The number advances before the cell is looked up, so a cell absent from the scene still
      // uses up its slot and the following holders stay in their places.
      ++slot;
      host::Node* cell = slots && k < static_cast<int64_t>(slots->childCount())
                             ? slots->GetChild(static_cast<std::size_t>(k))
                             : nullptr;
      if (!cell) continue;
      // Holders fill the slots from the first one on without gaps: with 4 holders, slots 1 to 4
      // are held and slot 5 is drawn empty.
      const bool held = slot <= static_cast<int64_t>(holders_.size());
      // Every part, the tip included, is first shown or hidden as a group. FillSlot then decides
      // about the tip of a held slot.
      for (const char* part : {"Power", "Name", "Server", "Icon", "Frame", "Tip"})
        ShowCellPart(*cell, part, held);
      if (held) FillSlot(*cell, slot, holders_[static_cast<std::size_t>(slot - 1)]);
    }
  }
  FillOwnLine();
}

void DanPanel::FillSlot(host::Node& cell, int64_t slot, DanPlayer& holder) {
  const int64_t dan = DanOfSlot(slot);
  const DanRow& row = Row(dan);
  // A time of 0 means that weakness does not apply to this holder, so neither the configuration
  // nor the clock is consulted and the full power is shown.
  const LadderWeakness w = holder.time == 0 ? LadderWeakness{} : WeaknessAt(dan, holder);
  SomeAidTools tools{client};
  SetCellText(cell, "Power",
              holder.time == 0 || w.shielded
                  ? holder.GetPower(client)
                  : tools.ConvertNum(static_cast<double>(holder.power.value_or(0)) * w.Factor()));
  SetCellText(cell, "Name", holder.GetName(client));
  SetCellText(cell, "Server", tools.GetServerByUid(holder.uid, true));
  SetCellSprite(cell, "Icon", holder.GetPic(client));
  SetCellSprite(cell, "Frame", holder.GetFrame(client));
  // The own slot is tested first, so it carries its own mark even where the rank would allow a
  // challenge. For other slots the rank must not exceed the dan's limit: with a limit of 50, rank
  // 50 shows the challenge mark and rank 51 shows none. FillHolder and Challenge apply the same
  // rule.
  if (slot == ladder_.index) {
    SetCellSprite(cell, "Tip", tipOwn_);
    ShowCellPart(cell, "Tip", true);
  } else if (row.limit < ladder_.rank) {
    ShowCellPart(cell, "Tip", false);
  } else {
    SetCellSprite(cell, "Tip", tipChallenge_);
    ShowCellPart(cell, "Tip", true);
  }
}

void DanPanel::FillOwnLine() {
  SomeAidTools tools{client};
  // The two cards exclude each other: a holder sees the static one, and anyone else sees the card
  // filled from the live player data.
  const bool holds = ladder_.index > 0 && ladder_.index <= static_cast<int64_t>(holders_.size());
  SetShown(prepCard_, !holds);
  SetShown(staticCard_, holds);
  if (!holds) {
    // Without a slot there is no holder record, so the power comes from the player's current data
    // and the weakness is a fixed 0%.
    SetText(powerText_, tools.ConvertNum(static_cast<double>(client.Get<GameUser>().GetTotalBattlePower())));
    SetText(powerLabel_, "衰弱:");
    SetText(powerValue_, "0%");
    FillPrepCard();
    return;
  }
  DanPlayer& own = holders_[static_cast<std::size_t>(ladder_.index - 1)];
  const LadderWeakness w = own.time == 0 ? LadderWeakness{} : WeaknessAt(DanOfSlot(ladder_.index), own);
  // During protection the full power stands beside the seconds remaining. Afterwards the power is
  // reduced by the weakness factor and the percentage is shown. OnStep repeats this for a holder,
  // which makes the countdown move.
  if (w.shielded) {
    SetText(powerText_, own.GetPower(client));
    SetText(powerLabel_, "衰弱保護:");
    SetText(powerValue_, "剩 " + Num(w.remaining) + " 秒");
  } else {
    SetText(powerText_, tools.ConvertNum(static_cast<double>(own.power.value_or(0)) * w.Factor()));
    SetText(powerLabel_, "衰弱:");
    SetText(powerValue_, Num(w.Percent()) + "%");
  }
}

void DanPanel::FillPrepCard() {
  const DanRow& row = Row(kOutsideRow);
  SetText(prepLimit_, Num(row.limit));
  SetText(prepGoods_, Num(row.goods));
  const GameUser& user = client.Get<GameUser>();
  // The player is put into the same record that a holder arrives in, so the portrait, frame and
  // coloured name come from DanPlayer's own rules and match those on the board.
  protocol::LadderHolderWire self;
  self.uid = user.role.id;
  self.name = user.role.name;
  if (const HeroBean* lord = user.GetLord()) {
    self.icon = lord->id;
    self.grade = lord->grade;
  }
  const int64_t skin = user.GetCurSkinId();
  // Without a skin the fashion is the lord's own icon. With one it is the hero named by the mask
  // row, and if that row names no hero the 0 makes GetPic fall back to the icon.
  if (skin == 0) {
    self.fashion = self.icon;
  } else if (const auto mask = client.Get<Parser>().GetMask(skin)) {
    self.fashion = mask->Int("hero").value_or(0);
  }
  self.power = user.GetTotalBattlePower();
  DanPlayer own(std::move(self));
  SetSprite(prepIcon_, own.GetPic(client));
  SetSprite(prepFrame_, own.GetFrame(client));
  SetText(prepName_, own.GetName(client));
  SetText(prepServer_, SomeAidTools{client}.GetServerByUid(own.uid, true));
  SetText(prepPower_, own.GetPower(client));
}

// ---- The holder popup and the challenge ----

void DanPanel::TapSlot(int64_t slot) {
  // Nothing opens before a state has been loaded, nor for the player's own slot, which cannot be
  // challenged.
  if (!ladder_.filled || slot == ladder_.index) return;
  // A slot with no holder is drawn empty and opens nothing.
  if (slot < 1 || slot > static_cast<int64_t>(holders_.size()) || DanOfSlot(slot) == 0) return;
  // The slot is stored before the fill, because FillHolder returns at once when none is set.
  holderSlot_ = slot;
  FillHolder(true);
  SetShown(holder_, true);
}

// The full fill runs when the popup opens. OnStep passes false, which renews only the power,
// weakness and time and leaves the portrait, names and button alone.
void DanPanel::FillHolder(bool all) {
  if (!holderSlot_) return;
  DanPlayer& holder = holders_[static_cast<std::size_t>(*holderSlot_ - 1)];
  const int64_t dan = DanOfSlot(*holderSlot_);
  const DanRow& row = Row(dan);
  if (all) {
    SetSprite(hIcon_, holder.GetPic(client));
    SetSprite(hFrame_, holder.GetFrame(client));
    SetText(hName_, holder.GetName(client));
    SetText(hDan_, row.name);
    // The two conditions are opposites: above the dan's limit the button is grey, and at or below
    // it the button can be pressed.
    SomeAidTools{client}.GrayAndCancelClick(holderOk_.get(), ladder_.rank > row.limit,
                                            ladder_.rank <= row.limit);
    SetText(hLeft_, Num(ChallengesLeft()));
  }
  if (holder.time == 0) {
    SetText(hPower_, holder.GetPower(client));
    SetText(hWeak_, "0%");
    SetText(hTime_, "--");
    return;
  }
  const LadderWeakness w = WeaknessAt(dan, holder);
  if (w.shielded) {
    SetText(hPower_, holder.GetPower(client));
    SetText(hWeak_, "0%");
    SetText(hTime_, "剩" + Num(w.remaining) + "秒");
  } else {
    SetText(hPower_,
            SomeAidTools{client}.ConvertNum(static_cast<double>(holder.power.value_or(0)) * w.Factor()));
    SetText(hWeak_, Num(w.Percent()) + "%");
    SetText(hTime_, "--");
  }
}

void DanPanel::CloseHolder() {
  SetShown(holder_, false);
  // An empty holderSlot_ is what tells OnStep, the VIP listener and Challenge that no popup is
  // open.
  holderSlot_.reset();
}

void DanPanel::Challenge() {
  if (!holderSlot_) return;
  const int64_t slot = *holderSlot_;
  const int64_t dan = DanOfSlot(slot);
  // The rank is tested again here, so the request does not depend on the button's look alone.
  if (ladder_.rank > Row(dan).limit) return;
  if (ChallengesLeft() <= 0) {
    // The number of this opening is kept so that OnVipAnswer can tell its own question from other
    // tips closed while the screen is showing.
    vipAsked_ = AuxExPanelOnOpenTip01Panel(
        client, OpenTip01Panel{"系統提示", "您的挑戰次數不足，提升會員等級可挑戰更多次數\n是否提升？",
                               DialogUserdata{false}});
    return;
  }
  // The holder is copied, because Load may replace holders_ before the reply or the battle is
  // over.
  const DanPlayer holder = holders_[static_cast<std::size_t>(slot - 1)];
  // The request counts from 0. With 1, 2 and 3 slots in the first dans, slot 5 is sent as group 2,
  // index 1.
  const int64_t index = slot - SlotsBefore(dan) - 1;
  CloseHolder();
  Guard("fight").Send(client.Get<Network>(),
                      protocol::RequestLadderFight{.pid = holder.uid, .group = dan - 1, .index = index},
                      [this, holder, dan](const protocol::LadderFightReply& r) { OnFought(r, holder, dan); });
}

void DanPanel::OnVipAnswer(const CloseTip01Panel& e) {
  const auto* tag = std::get_if<bool>(&e.userdata);
  // Only the answer to this screen's latest question passes: the user data must be the bool false
  // and the opening must match. The number is then cleared, so one question is answered at most
  // once.
  if (!tag || *tag || vipAsked_ == 0 || e.opening != vipAsked_) return;
  vipAsked_ = 0;
  if (e.okPressed) ChargeExPanelCreate(client);
}

void DanPanel::OnFought(const protocol::LadderFightReply& r, const DanPlayer& holder, int64_t holderDan) {
  // A fight can change the places on the ladder, so the state is requested again and not patched
  // locally. A hidden screen skips this.
  const auto reread = [this] {
    if (IsShown()) RequestState();
  };
  if (Refused(r.result)) {
    // A refusal may mean that the board shown is out of date, so the state is read again here too.
    reread();
    return;
  }
  // The reply is copied since it may gain a "danInfo" entry. That comparison is added only for a
  // win that comes with battle data.
  host::Json reply = r.reply;
  if (r.win == 1 && !r.data.empty()) reply["danInfo"] = DanInfo(holderDan);
  const std::string own = client.Get<GameUser>().GetLordName();
  launcher_.Launch(std::move(reply), {.type = BattleType::DanBattle,
                                      .names = BattleNames{own, holder.name, own, holder.name},
                                      .reread = reread,
                                      .withoutPlayback =
                                          [this, reread, win = r.win, awards = r.awards](const host::Json&) {
                                            if (win == 0) {
                                              client.overlay().Toast("挑戰失敗");
                                              return;
                                            }
                                            client.overlay().Toast("挑戰成功");
                                            const std::vector<ViewPtr> views =
                                                AwardsView::Factor(client, &awards.get(), true);
                                            // The awards enter the bag before they are displayed,
                                            // and the state is read again last. A loss has
                                            // returned above with only its message.
                                            AwardsView::IntoBag(views);
                                            AuxExPanelOnOpenFloatAwards(client, views);
                                            reread();
                                          },
                                      .onExit = [] {}});
}

host::Json DanPanel::DanInfo(int64_t holderDan) const {
  auto self = const_cast<DanPanel*>(this);
  const int64_t current = ladder_.dan;
  // A smaller number is a higher dan. From dan 5, beating a holder in dan 3 gives 3, while a
  // player in dan 2 who beats one in dan 4 stays in 2.
  const int64_t better = holderDan < current ? holderDan : current;
  const DanRow& cur = self->Row(current);
  const DanRow& next = self->Row(better);
  host::Json rows = host::Json::array();
  // Each row is a pair of before and after: first the dan names, then one row per attribute of the
  // better dan, and last the goods.
  rows.push_back(host::Json::array({cur.name, next.name}));
  for (std::size_t k = 0; k < next.attadd.size(); ++k) {
    const auto [id, value] = next.attadd[k];
    // Where the current dan has no attribute at this place, the new attribute's label with a value
    // of 0 stands for the state before.
    const std::string before = k < cur.attadd.size()
                                   ? AttrLabel(cur.attadd[k].first) + AttrValue(cur.attadd[k].second)
                                   : AttrLabel(id) + AttrValue(0);
    rows.push_back(host::Json::array({before, AttrLabel(id) + AttrValue(value)}));
  }
  rows.push_back(host::Json::array({"榮耀勛章: " + Num(cur.goods), Num(next.goods)}));
  return rows;
}

// ---- The honour timer ----

void DanPanel::OnStep() {
  // The mask follows the pending request at each step, so it also goes away when a request ends
  // without its reply handler running.
  SetShown(mask_, StatePending());
  if (!ladder_.filled) return;
  AskHonor();
  // Only what time changes: the own holder's power line (the card outside the dans stays as it is).
  if (ladder_.index > 0) FillOwnLine();
  if (holderSlot_) {
    const DanPlayer& holder = holders_[static_cast<std::size_t>(*holderSlot_ - 1)];
    // A holder with a time of 0 shows fixed values, so there is nothing to renew.
    if (holder.time != 0) FillHolder(false);
  }
}

void DanPanel::AskHonor() {
  const int64_t now = nowtime(client);
  // A grant is due only once its time has passed: for a time of 1000 nothing is sent at 1000, but
  // it is at 1001. A time of 0 means no grant is expected, and after a failed request the retry
  // time must be reached first.
  if (ladder_.time == 0 || ladder_.time - now >= 0 || now < honorRetryAt_) return;
  Guard("honor").Send(client.Get<Network>(), protocol::RequestLadderHonor{},
                      [this](const protocol::LadderHonorReply& r) {
                        if (!r.result.empty()) {
                          error(host.log, "result:" + r.result);
                          // OnStep calls this method at every timer step, so without the pause a
                          // failing request would be repeated each time.
                          honorRetryAt_ = nowtime(client) + kHonorRetrySeconds;
                          return;
                        }
                        // Both values are stored before the dot and the broadcast, since HonorDot
                        // and OnGetHonor read the new honour from ladder_.
                        ladder_.honor = r.honor;
                        ladder_.time = r.next;
                        // The dot follows the grant whether or not the screen still hears it.
                        HonorDot();
                        host.hub.Broadcast("Get_Honor");
                        // If the next grant is already past as well, it is asked for at once. The
                        // chain ends as soon as the reply names a time that has not yet passed.
                        if (IsShown()) AskHonor();
                      });
}

// ---- Help and the side panel ----

void DanPanel::OpenDanHelp(int64_t opened) {
  host::Node* rows = helpRows_.get();
  if (!rows) return;
  // The rows come from fixed configuration and are written once. This must happen before painting,
  // which puts its tags around the text already there.
  if (!helpFilled_) {
    helpFilled_ = true;
    for (int64_t r = 1; r <= kOutsideRow; ++r) {
      host::Node* line = rows->FindChild(Num(r));
      if (!line) continue;
      const DanRow& row = Row(r);
      std::string attrs;
      for (const auto& [id, value] : row.attadd)
        attrs += (attrs.empty() ? "" : "       ") + AttrLabel(id) + AttrValue(value);
      SetCellText(*line, "Name", row.name);
      SetCellText(*line, "Goods", "(每10分鐘獲得榮耀勛章" + Num(row.goods) + "點)");
      SetCellText(*line, "Attrs", attrs);
    }
  }
  // Painting puts the highlight around each text, and unpainting strips the colour tags again. The
  // text itself is the only store, so the two have to alternate for a row.
  auto paint = [rows](int64_t r, bool on) {
    host::Node* line = rows->FindChild(Num(r));
    if (!line) return;
    for (const char* part : {"Name", "Goods", "Attrs"})
      if (host::Text* t = TextAt(*line, part))
        t->text = on ? std::string(kHighlight) + t->text + "</color>" : Uncoloured(t->text);
  };
  // The earlier row is cleared first even when it is the one being opened again; otherwise a
  // second pair of tags would be put around the first.
  if (helpRow_) paint(*helpRow_, false);
  paint(opened, true);
  helpRow_ = opened;
  SetShown(help_, true);
}

void DanPanel::ToggleSide() {
  // The flag changes first, because both the target position and the arrow's direction are read
  // from it.
  sideOpen_ = !sideOpen_;
  if (host::Node* side = side_.get())
    host.tween.MoveAnchoredTo(*side, sideOpen_ ? kSideOpen : kSideClosed, 0.5,
                              host::TweenOptions{.owner = &whileEnabled()});
  if (host::Node* arrow = sideArrow_.get()) arrow->localScale.x = sideOpen_ ? 1 : -1;
}

void DanPanel::ScrollToDan(int place) {
  host::Node* content = content_.get();
  if (!content) return;
  // The farthest scroll is the content's height beyond the visible part: a height of kViewHeight +
  // 300 gives 300. Content shorter than the view gives 0, which also keeps the clamp's bounds in
  // order.
  const double most = std::max(0.0, content->sizeDelta.y - kViewHeight);
  // The end of the list is the default, used for the last button when the player holds no slot and
  // whenever a needed node is absent.
  double y = most;
  if (place >= 1 && place <= kDans) {
    if (const host::Node* row = danRows_[static_cast<std::size_t>(place - 1)].get())
      y = -row->anchoredPosition.y;
  } else if (ladder_.index > 0) {
    const host::Node* cell = SlotCell(ladder_.index);
    const host::Node* row = danRows_[static_cast<std::size_t>(DanOfSlot(ladder_.index) - 1)].get();
    const host::Node* slots = row ? row->FindChild("Slots") : nullptr;
    // The cell's position is relative to its parents, so the offsets of row, slots and cell are
    // added up: -400, -50 and -20 give 470, less kOwnSlotDrop.
    if (cell && row && slots)
      y = -(row->anchoredPosition.y + slots->anchoredPosition.y + cell->anchoredPosition.y) - kOwnSlotDrop;
  }
  // The clamp keeps a target near either end from pulling the content past its edge.
  content->anchoredPosition.y = std::clamp(y, 0.0, most);
}

}  // namespace client
