// The world boss.
#include "client/view/pve/BossPanel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/ModeRules.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/ScreenRelays.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Boss.h"
#include "client/protocols/Counts.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace boss {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The level's `Boss` row, or row 1 after `line` and the level.
std::optional<ConfigRow> RowOf(Client& c, int64_t level, std::string_view line) {
  // The result is still empty when row 1 is missing as well, so both callers test it before
  // reading a column.
  Parser& parser = c.Get<Parser>();
  if (auto row = parser.GetBoss(level)) return row;
  c.host.log.LogError(std::string(line) + Num(level));
  return parser.GetBoss(1);
}

}  // namespace

// Joins the reply with the level's config row. Without a row the boss keeps number 1 and the first
// name, but its maximum health is 0, so whatever life the reply carries ends as 0 and the boss
// shows as dead.
BossStruct BossStruct::New(Client& c, const protocol::BossInfoReply& reply) {
  BossStruct b;
  b.lv = reply.level;
  const auto row = RowOf(c, reply.level, "Initialize Boss failed,invalid level:");
  b.id = row ? row->Int("chief").value_or(1) : 1;
  // Names exist for bosses 1 to 4. Another number borrows the first name while `id` keeps the odd
  // value, which the model lookup then uses.
  b.name = std::string(b.id >= 1 && b.id <= 4 ? kNames[b.id - 1] : kNames[0]);
  // The full health is six times the row's figure: a row with 1000 gives 6000. The reply's life,
  // the bar and the percentage are all measured against this product.
  b.maxHp = row ? row->Int("hp").value_or(0) * 6 : 0;
  b.buffCost = row ? row->Int("upcost").value_or(0) : 0;
  if (row) {
    // The column is a flat list of pairs, item then amount. The bound `i + 1` drops an unpaired
    // last value: with five values the loop reads 0-1 and 2-3 and leaves the fifth. Pairs that
    // yield no view are skipped, so positions in `killAwards` may not match the pairs.
    const ConfigValue awards = row->Get("reward3");
    for (std::size_t i = 0; i + 1 < awards.Size(); i += 2)
      if (ViewPtr v =
              AwardView::Factor(c, awards.At(i).Int().value_or(0), awards.At(i + 1).Int().value_or(0)))
        b.killAwards.push_back(std::move(v));
  }
  // The name is escaped because the label takes rich text, and a player's name could otherwise be
  // read as markup. DrawHp shows this line once the boss is dead.
  b.killer = reply.killer ? "擊殺者：" + EscapeRichText(*reply.killer) : "";
  // Logged here because SetHP clamps silently; after the call the out-of-range value could no
  // longer be told from a real 0 or a full bar.
  if (reply.life < 0 || reply.life > b.maxHp)
    error(c.host.log, "RequestBossInfo: 'dto.life' " + Num(reply.life) + " lies outside 0 to " +
                          Num(b.maxHp) + ", clamped");
  // Must come after `maxHp` is set, since SetHP clamps against it; with the default still there
  // the life would be cut to the wrong bound.
  b.SetHP(reply.life);
  return b;
}

std::string BossStruct::GetName() const { return Num(lv) + "級  " + name; }

double BossStruct::GetHpPercent() const {
  // The test keeps a boss without a config row from dividing by zero; it reads as 0, which the
  // callers treat as dead.
  return maxHp > 0 ? static_cast<double>(hp) / static_cast<double>(maxHp) : 0;
}

// The inner `max` keeps the upper bound from falling below 0, since std::clamp is undefined when
// its bounds are reversed. A blow larger than the remaining health therefore ends at 0.
void BossStruct::SetHP(int64_t value) { hp = std::clamp<int64_t>(value, 0, std::max<int64_t>(maxHp, 0)); }

// Builds the player's side of the same reply. The boosts depend on the config row, so without one
// the figures are kept and the boost list stays empty.
BossUserStruct BossUserStruct::New(Client& c, const protocol::BossInfoReply& reply) {
  BossUserStruct u;
  u.highestVal = reply.topharm;
  u.accumulateVal = reply.harm;
  u.fightTimes = reply.left;
  u.rank = reply.rank;
  u.groupRank = reply.grank;
  u.nextAttack = reply.next;
  const auto row = RowOf(c, reply.level, "Initialize User failed,invalid boss level:");
  if (!row) return u;
  // Each boost is stored as its id and a signed value, where the sign is the state: negative is on
  // offer, positive is bought. With 68 offered at 5 the entry starts as -5, and a `courage` entry
  // of 68 with 5 turns it into 5. The list keeps the row's order, which is also the order of the
  // cells on screen.
  const ConfigValue offered = row->Get("upatt");
  for (std::size_t i = 0; i + 1 < offered.Size(); i += 2) {
    const int64_t id = offered.At(i).Int().value_or(0);
    int64_t value = -offered.At(i + 1).Int().value_or(0);
    for (const auto& [cid, cval] : reply.courage)
      if (cid == id) value = cval;
    u.buffs.emplace_back(id, value);
  }
  return u;
}

// Marks a boost as bought by storing the server's value, and returns its place counted from 1, the
// numbering of the cells and of GetBuff. An id that is not on offer changes nothing and gives no
// place.
std::optional<int> BossUserStruct::AddBuff(host::LogSink& log, int64_t id, int64_t value) {
  for (std::size_t i = 0; i < buffs.size(); ++i)
    if (buffs[i].first == id) {
      buffs[i].second = value;
      return static_cast<int>(i) + 1;
    }
  log.LogError("Add Buff failed,not find id:" + Num(id));
  return std::nullopt;
}

// Places count from 1. One outside the list is logged and answers 0, which callers read as not
// bought because they test for a value above 0.
int64_t BossUserStruct::GetBuff(host::LogSink& log, int pos) const {
  if (pos < 1 || static_cast<std::size_t>(pos) > buffs.size()) {
    log.LogError("invalid pos to get buff value,pos:" + Num(pos));
    return 0;
  }
  return buffs[static_cast<std::size_t>(pos) - 1].second;
}

// Flips bought values back to negative instead of erasing them, so the magnitude stays for the tip
// and the boost is on offer again: 5 becomes -5, and -5 is left alone.
void BossUserStruct::ClearBuff() {
  for (auto& [id, value] : buffs)
    if (value > 0) value = -value;
}

bool BossUserStruct::AllBought() const {
  // An empty list also counts as fully bought, so OnInspireBtn then answers with the limit toast
  // and sends no request.
  return std::all_of(buffs.begin(), buffs.end(), [](const auto& b) { return b.second > 0; });
}

std::string BossUserStruct::GetRankDescription(int kind) const {
  // Kind 1 is the player's own place and any other kind the guild's. Zero or less means unranked.
  const int64_t place = kind == 1 ? rank : groupRank;
  return place > 0 ? Num(place) : "未上榜";
}

std::string HpText(int64_t hp, int64_t maxHp) {
  // Also keeps the division below from meeting a maximum of 0.
  if (hp <= 0 || maxHp <= 0) return "0%";
  // Hundredths of a percent, cut off (never raised).
  const auto basis = static_cast<int64_t>(static_cast<__int128>(hp) * 10000 / maxHp);
  // Trailing zeros are left out: 1234 hundredths give "12.34%", 1230 give "12.3%", 1205 give
  // "12.05%" and 1200 give "12%". A living boss with less than one hundredth of a percent left
  // reads "0%", so this text must not be used to decide whether it is dead.
  std::string text = Num(basis / 100);
  if (const int64_t frac = basis % 100) {
    text += "." + std::string(1, static_cast<char>('0' + frac / 10));
    if (frac % 10) text += static_cast<char>('0' + frac % 10);
  }
  return text + "%";
}

// The result indexes `kStatus`: 0 before the boss appears, 1 until the fight starts, 2 during the
// fight, 3 afterwards. The end second still belongs to the fight, and Countdown draws its borders
// the same way; the two must change together.
int PhaseAt(const Moments& m, int64_t now) {
  if (now < m.appear) return 0;
  if (now < m.start) return 1;
  if (now <= m.end) return 2;
  return 3;
}

// `d` is the seconds left until the boss appears, negative once it has. Each window is 60 seconds
// wide to match the 60-second step of the caller, so steps a minute apart land in each window
// once. `after` is the wait to the window's exact moment: at d = -1150 the second window gives 50,
// which puts the notice 1200 seconds after the appearance.
std::optional<MarqueeNotice> MarqueeAt(int64_t d) {
  if (d >= 0 && d < 60)
    return MarqueeNotice{d, "首領戰還剩<color=#ff3f4a>30</color>分鐘開啟，首領已經出現，請做好準備！"};
  if (d >= -1200 && d < -1140)
    return MarqueeNotice{d + 1200, "首領戰還剩<color=#ff3f4a>10</color>分鐘開啟，請做好準備！"};
  if (d >= -1740 && d < -1680)
    return MarqueeNotice{d + 1740, "首領戰還剩<color=#ff3f4a>1</color>分鐘開啟，請做好準備！"};
  // The lower border is inclusive, so a step exactly 1800 seconds after the appearance still
  // announces, with no wait. The final flag tells MarqueeStep to end the schedule.
  if (d >= -1800 && d < -1740)
    return MarqueeNotice{d + 1800, "<color=#ff3f4a>首領戰已經開啟，趕緊前往擊殺獲得豐厚獎勵！</color>", true};
  return std::nullopt;
}

// Boosts are held in different units by attribute. Ids 63 to 66, 71 and 72 are tenths of a
// percent, so 125 stands for 12.5 percent; ids 68 to 70 are whole percents; other ids, 67 among
// them, are shown as plain numbers. The magnitude is expected without its sign.
std::string TipFigure(int64_t attr, int64_t magnitude) {
  if ((attr >= 63 && attr <= 66) || attr == 71 || attr == 72)
    return host::FormatNumber(static_cast<double>(magnitude) / 10) + "%";
  if (attr >= 68 && attr <= 70) return Num(magnitude) + "%";
  return Num(magnitude);
}

}  // namespace boss

namespace {

using boss::BossStruct;
using boss::BossUserStruct;

// In the order of PhaseAt's results, so the phase is used directly as the index.
constexpr std::string_view kStatus[] = {"首領刷新剩余時間", "首領戰開啟剩余時間", "首領戰結束剩余時間",
                                        "首領戰今日已結束"};
// Timers are found by these names across the client. The first three belong to the shown screen
// and are listed in the constructor; the attack effect's is owned by `life`, and the two marquee
// timers by `marquee_`.
constexpr std::string_view kCountdown = "Boss_Countdown", kCold = "Boss_AttackCold", kPoll = "Boss_FlushHP",
                           kFx = "Boss_Attack_Fx", kCalculate = "Calculate_Marquee",
                           kInvoke = "Invoke_Marquee";
constexpr std::string_view kTipColour = "<color=#20ff2d>";

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

BossPanel::BossPanel(Client& c)
    : ModeScreen(c, "Boss",
                 {.gate = "BossBattle",
                  .bar = {{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true,
                           CurrencyFormat::Plain},
                          {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                          {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true,
                           CurrencyFormat::Plain}},
                  .barActions = TopBarActions(c),
                  .timers = {std::string(kCountdown), std::string(kCold), std::string(kPoll)}}),
      model_(c, {.scale = 200, .particleScale = 1.875, .mirror = false},
             {.source = [](const ShowcaseKey& k) -> std::optional<ModelSource> {
                // The showcase key's `hero` carries the boss number here, so boss 2 is the object
                // "Boss2" of the bundle "bosses".
                return ModelSource{"bosses", "Boss" + Num(k.hero)};
              },
              .name = [](const ShowcaseKey& k) { return "Boss" + Num(k.hero); },
              .fallback = {1, false}}) {
  // The marquee schedule lives from the module's load, whether or not the screen is ever opened.
  host.hub.ListenEmpty(kInitRedPoint, marquee_, [this] { ScheduleMarquee(); });
  // The moments hold one day's times, so a new day has to compute them again. ScheduleMarquee
  // stops the running step timer before it starts one, so both events may arrive without doubling
  // the notices.
  host.hub.ListenEmpty(kNextDay, marquee_, [this] { ScheduleMarquee(); });
}

BossPanel::~BossPanel() = default;

// Asks for the state before the panel exists, so a refusal opens nothing. If the panel is already
// up when the reply comes, it is refreshed in place; otherwise the reply is parked in `fetched_`
// and the panel is created, which saves a second request.
void BossPanel::Create() {
  if (!PassGate()) return;
  opening_.Send(client.Get<Network>(), protocol::RequestBossInfo{}, [this](const protocol::BossInfoReply& r) {
    if (Refused(r.result)) return;
    if (IsShown()) {
      Load(r);
      FillBar();
      return;
    }
    fetched_.emplace(BossStruct::New(client, r), BossUserStruct::New(client, r));
    CreatePanel();
  });
}

void BossPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  b.Tap("RulesBtn", [this](host::Node&) { OnHelpBtn(); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("RankBtn", [this](host::Node&) { OnRankBtn(); });
  fight_ = b.Tap("FightBtn", [this](host::Node&) { OnFightBtn(); });
  fightText_ = b.Require<host::Text>("FightBtn/Text");
  status_ = b.Require<host::Text>("Status");
  countdown_ = b.Require<host::Text>("Countdown");
  cold_ = b.Require<host::Text>("Cold");
  rank_ = b.Require<host::Text>("Figures/Rank");
  groupRank_ = b.Require<host::Text>("Figures/GroupRank");
  highest_ = b.Require<host::Text>("Figures/Highest");
  total_ = b.Require<host::Text>("Figures/Total");
  name_ = b.Require<host::Text>("BossArea/Name");
  hpText_ = b.Require<host::Text>("BossArea/Hp");
  hpBar_ = b.Require<host::Image>("BossArea/HpBar");
  killer_ = b.Require<host::Text>("BossArea/Killer");
  killed_ = b.Require("BossArea/Killed");
  showcase_ = b.Require("BossArea/Showcase");
  fx_ = b.Require("BossArea/Fx");
  model_.Bind(b.Require("BossArea/Pool"));
  // Names in the prefab count from 1 and the arrays from 0, here and in the boost cells below.
  for (int i = 1; i <= 2; ++i) {
    const std::string at = "KillAwards/Award" + std::to_string(i);
    AwardCell& cell = killCells_[static_cast<std::size_t>(i - 1)];
    cell.root = b.Require(at);
    cell.frame = b.Require<host::Image>(at + "/Frame");
    // The item id travels in the icon node's name: FillAward writes it and the tap reads it back,
    // so these nodes cannot be looked up by name after filling. A name that is no number parses as
    // 0.
    cell.icon = b.Tap(at + "/Icon", [this](host::Node& icon) {
      AuxExPanelShowItemDetails(client, std::strtoll(icon.name.c_str(), nullptr, 10));
    });
    cell.picture = b.Require<host::Image>(at + "/Icon");
    cell.mask = b.Require(at + "/Mask");
    cell.count = b.Require<host::Text>(at + "/Count");
  }
  inspire_ = b.Tap("Inspire/InspireBtn", [this](host::Node&) { OnInspireBtn(); });
  cost_ = b.Require<host::Text>("Inspire/Cost");
  for (int i = 1; i <= kInspireCells; ++i) {
    const std::string at = "Inspire/Cells/Cell" + std::to_string(i);
    // The cells answer press and release, not a tap: the tip is up while the finger is down.
    // Buying goes through the one button above.
    cells_[static_cast<std::size_t>(i - 1)] =
        b.PointerDown(at, [this, i](host::Node&, const host::PointerData&) { ShowTip(i); });
    b.PointerUp(at, [this](host::Node&, const host::PointerData&) { HideTip(); });
  }
  effect_ = b.Require("Inspire/Effect");
  tip_ = b.Require("Inspire/Tip");
  tipText_ = b.Require<host::Text>("Inspire/Tip/Text");
  popup_ = b.Require("RankPopup");
  b.Tap("RankPopup/Bg", [this](host::Node&) { OnClosePopup(); });
  header_ = b.Require<host::Text>("RankPopup/Header");
  ownPlace_ = b.Require<host::Text>("RankPopup/Own/Place");
  ownHarm_ = b.Require<host::Text>("RankPopup/Own/Harm");
  list_ = b.Require("RankPopup/List/Viewport/Content");
  tabs_.emplace(host.log, TabStrip::SharedLooks(host.resources, TabStrip::Shared::Inner),
                "BossPanel.OnTab error, no tab ");
  for (int kind = 1; kind <= 2; ++kind) {
    const std::string_view name = kind == 1 ? kPlayerTab : kGuildTab;
    const std::string at = "RankPopup/Tabs/" + std::string(name);
    TapTab(b, at, [this, kind](host::Node&) { OnTab(kind); });
    // The strip runs `show` when it switches tabs; ShowList relies on this and fills the list
    // itself when no switch took place.
    tabs_->Add(
        {.name = std::string(name), .button = b.Require(at), .show = [this, kind] { FillList(kind); }});
  }
  ownRow_ = host.resources.LoadSpriteFromBundle("sharebg", "底板_11");
  otherRow_ = host.resources.LoadSpriteFromBundle("sharebg", "底板_10");
  floatHp_ = host.resources.LoadAssetFromBundle("boss", "FloatHP");
  attackFx_ = host.resources.LoadAssetFromBundle("boss", "Attack");
  // Rows are reused between fills, so taps are bound once per cell and read the item id from the
  // icon's name at the time of the tap. The texts are blanked on clearing so that no row carries
  // an earlier player's figures.
  rows_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("boss", "BossRankRow"),
                   {.bindOnce =
                        [this](host::Node& cell) {
                          host::Binder rb(cell, &life);
                          for (const char* award : {"Award1/Icon", "Award2/Icon"})
                            rb.Tap(award, [this](host::Node& icon) {
                              AuxExPanelShowItemDetails(client, std::strtoll(icon.name.c_str(), nullptr, 10));
                            });
                        },
                    .clear =
                        [](host::Node& cell) {
                          for (const char* text : {"Name", "Guild", "Harm", "Award1/Count", "Award2/Count"})
                            SetCellText(cell, text, "");
                        }});
  rows_.BindPool(b.Require("RankPopup/RowPool"));
  // Has to follow the last load from this bundle. The loaded prefabs stay in members, and
  // PlayAttack instantiates them later.
  host.resources.UnloadAssetBundle("boss");
}

void BossPanel::OnDestroy() {
  // The marquee's listeners and timers end with the panel.
  marquee_.Renew();
  ModeScreen::OnDestroy();
}

// ---- Showing ----

void BossPanel::OnShow() {
  // Clears what an earlier showing may have left: an open popup or tip, and rank lists that would
  // be out of date.
  SetShown(popup_, false);
  SetShown(tip_, false);
  players_.reset();
  guilds_.reset();
  if (tabs_) tabs_->Reset();
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    // Listens for gains, which may make the price affordable. The purchase in OnInspireBtn redraws
    // the bar itself after paying.
    if (e.id == CurrencyBar::kGem && e.delta > 0) DrawInspire();
  });
}

void BossPanel::RequestState() {
  // The state parked by Create is used once and then dropped, so a later call asks the server
  // instead of drawing old figures.
  if (fetched_) {
    boss_ = std::move(fetched_->first);
    user_ = std::move(fetched_->second);
    fetched_.reset();
    Refresh();
    return;
  }
  ReRead();
}

void BossPanel::OnHide() {
  // Empty `boss_` and `user_` mark the screen as without state; timer steps, taps and late replies
  // test them before doing anything.
  boss_.reset();
  user_.reset();
  players_.reset();
  guilds_.reset();
}

void BossPanel::ReRead() {
  AskState(protocol::RequestBossInfo{}, [this](const protocol::BossInfoReply& r) { Load(r); });
}

void BossPanel::Load(const protocol::BossInfoReply& reply) {
  boss_ = BossStruct::New(client, reply);
  user_ = BossUserStruct::New(client, reply);
  Refresh();
}

void BossPanel::Refresh() {
  if (!boss_ || !user_) return;
  // DrawStatus goes first because it fills `moments_` if needed and sets `phase_`, which
  // DrawInspire and the timer conditions below read.
  DrawStatus();
  DrawKillAwards();
  DrawInspire();
  DrawBoss();
  StartTimer(kCountdown, 1, &BossPanel::Countdown);
  const int64_t now = nowtime(client);
  // Outside the fight neither the cooldown nor the polling runs. Countdown starts them itself when
  // the fight begins while the screen is open.
  if (phase_ == 2 && boss_->IsAlive() && user_->fightTimes > 0 && user_->nextAttack > now)
    StartTimer(kCold, 1, &BossPanel::Cooldown);
  if (phase_ == 2 && boss_->hp > 0) StartTimer(kPoll, boss::kPollPeriod, &BossPanel::Poll);
}

// The second argument greys the button and the third lets it take clicks, so here the two are
// opposites. The boost cells pass them differently: greyed yet still pressable.
void BossPanel::SetFight(bool on) { SomeAidTools{client}.GrayAndCancelClick(fight_.get(), !on, on); }
void BossPanel::SetInspire(bool on) { SomeAidTools{client}.GrayAndCancelClick(inspire_.get(), !on, on); }

void BossPanel::DrawRankLines() {
  if (!user_) return;
  SetText(rank_, user_->GetRankDescription(1));
  SetText(groupRank_, user_->GetRankDescription(2));
}

void BossPanel::DrawStatus() {
  if (!boss_ || !user_) return;
  // The screen may open before either marquee event has come, so the day's moments are computed
  // here on first need.
  if (!momentsKnown_) ComputeMoments();
  SomeAidTools tools{client};
  DrawRankLines();
  SetText(highest_, tools.ConvertNum(static_cast<double>(user_->highestVal)));
  SetText(total_, tools.ConvertNum(static_cast<double>(user_->accumulateVal)));
  const int64_t now = nowtime(client);
  phase_ = boss::PhaseAt(moments_, now);
  SetText(status_, kStatus[phase_]);
  // The clock counts to the next border: to the appearance, then the start, then the end. In phase
  // 3 the target goes unused and the line is blank.
  const int64_t target = phase_ == 0 ? moments_.appear : phase_ == 1 ? moments_.start : moments_.end;
  SetText(countdown_, phase_ == 3 ? "" : ConvertTime(static_cast<double>(target - now)));
  SetText(fightText_, "挑戰（剩余:" + Num(user_->fightTimes) + "次）");
  // Without a living boss or a remaining attempt the wait would lead to nothing, so the cooldown
  // line stays blank and the button grey even after the wait is over.
  const bool left = boss_->IsAlive() && user_->fightTimes > 0;
  if (phase_ != 2) {
    SetText(cold_, "");
    SetFight(false);
  } else if (user_->nextAttack <= now && left) {
    SetText(cold_, "");
    SetFight(true);
  } else {
    SetFight(false);
    SetText(cold_, left ? ConvertTime(static_cast<double>(user_->nextAttack - now)) + "后可挑戰" : "");
  }
}

void BossPanel::DrawHp() {
  if (!boss_) return;
  const bool alive = boss_->hp > 0;
  if (hpBar_) hpBar_->fillAmount = alive ? boss_->GetHpPercent() : 0;
  SetText(hpText_, boss::HpText(boss_->hp, boss_->maxHp));
  SetText(killer_, alive ? "" : boss_->killer);
  SetShown(killed_, !alive);
}

// Fills one award cell, shared by the kill awards and the rank rows. An empty view leaves the cell
// as it is unless `shrinkEmpty` is set, when it is scaled to nothing; rank rows need that because
// a reused cell may still show another award.
void BossPanel::FillAward(const AwardCell& cell, const ViewPtr& view, bool shrinkEmpty) {
  if (!view) {
    if (shrinkEmpty && cell.root) cell.root->localScale = {0, 0, 0};
    return;
  }
  // Undoes the shrinking from an earlier use of the same cell.
  if (cell.root) cell.root->localScale = {1, 1, 1};
  SetText(cell.count, view->GetCount());
  SetSprite(cell.frame, view->GetFrame());
  SetSprite(cell.picture, view->GetPic());
  SetShown(cell.mask, view->IsChip());
  if (cell.icon) cell.icon->name = Num(view->id);
}

void BossPanel::DrawKillAwards() {
  // Stops at the shorter of cells and awards, so further awards are not drawn. There is no test
  // for `boss_` here, nor in DrawBoss: both rely on Refresh having made it.
  for (std::size_t i = 0; i < killCells_.size() && i < boss_->killAwards.size(); ++i)
    FillAward(killCells_[i], boss_->killAwards[i], false);
}

void BossPanel::DrawInspire() {
  if (!boss_ || !user_) return;
  const int64_t gems = client.Get<GameUser>().GetGem();
  SetText(cost_, costLine_.Text(gems, boss_->buffCost));
  // Boosts can be bought before the fight opens, hence any phase below 3. An attempt must remain,
  // since a boost is spent by the attack that follows it.
  SetInspire(CostLine::Affordable(gems, boss_->buffCost) && phase_ < 3 && user_->fightTimes > 0);
  SomeAidTools tools{client};
  for (int i = 1; i <= kInspireCells; ++i) {
    const bool bought = user_->GetBuff(host.log, i) > 0;
    // A bought cell is lit and the others grey, but each keeps taking presses so that its tip can
    // be read before buying.
    tools.GrayAndCancelClick(cells_[static_cast<std::size_t>(i - 1)].get(), !bought, true);
  }
}

void BossPanel::DrawBoss() {
  DrawHp();
  SetText(name_, boss_->GetName());
  host::Node* holder = showcase_.get();
  if (!holder) return;
  if (!model_.ShowLook({boss_->id, false}, *holder))
    host.log.LogError("load boss asset failed , abName : bosses , id :Boss" + Num(boss_->id));
}

// ---- Timers ----

void BossPanel::StartTimer(std::string_view name, double period, void (BossPanel::*step)()) {
  // Refresh may call this repeatedly, so starting a running timer has to be harmless. Restarting
  // it each time would push its next step back.
  TimerManager& timers = client.Get<TimerManager>();
  // One of the name held and running goes on unchanged.
  if (timers.InUse(name) && timers.GetTime(name) > 0) return;
  // A timer of the name that ran out or was stopped is forgotten at once, so this start is not lost.
  timers.StopTimer(name);
  if (auto t = timers.NewTimer(
          name, period, -1, [this, step] { (this->*step)(); }, &whileEnabled()))
    t->Start();
}

void BossPanel::Countdown() {
  if (!boss_ || !user_) return;
  const int64_t now = nowtime(client);
  if (now < moments_.appear) {
    // Across the day change: the new day's boss is not up yet.
    if (phase_ != 0) {
      // DrawStatus sets `phase_` to 0, so this runs once. The new `moments_` come from
      // ScheduleMarquee on the day change, which is why this timer keeps running after the fight
      // has ended.
      DrawStatus();
      DrawInspire();
    }
    SetText(countdown_, ConvertTime(static_cast<double>(moments_.appear - now)));
  } else if (now < moments_.start) {
    if (phase_ != 1) {
      // Set by hand before asking: the reply takes a while, and with the old phase each one-second
      // step until then would ask again.
      phase_ = 1;
      SetText(status_, kStatus[1]);
      ReRead();
    }
    SetText(countdown_, ConvertTime(static_cast<double>(moments_.start - now)));
  } else if (now <= moments_.end) {
    if (phase_ != 2) {
      // Refresh may have run before the fight opened and so started neither timer; the entry into
      // phase 2 has to start them. DrawStatus sets the phase, which keeps this to one pass.
      DrawStatus();
      DrawInspire();
      if (user_->nextAttack > now && user_->fightTimes > 0 && boss_->IsAlive())
        StartTimer(kCold, 1, &BossPanel::Cooldown);
      if (boss_->hp > 0) StartTimer(kPoll, boss::kPollPeriod, &BossPanel::Poll);
    }
    SetText(countdown_, ConvertTime(static_cast<double>(moments_.end - now)));
  } else if (phase_ != 3) {
    // Closes the fight without asking the server. Both buttons go grey, and the cooldown and
    // polling stop, while the countdown stays for the next day.
    phase_ = 3;
    SetText(status_, kStatus[3]);
    SetText(countdown_, "");
    SetText(cold_, "");
    SetFight(false);
    SetInspire(false);
    TimerManager& timers = client.Get<TimerManager>();
    timers.StopTimer(kCold);
    timers.StopTimer(kPoll);
  }
}

void BossPanel::Cooldown() {
  if (!boss_ || !user_) return;
  const int64_t now = nowtime(client);
  // Ends either when the wait is over or when polling has found the boss dead, whichever comes
  // first.
  if (user_->nextAttack <= now || !boss_->IsAlive()) {
    client.Get<TimerManager>().StopTimer(kCold);
    SetText(cold_, "");
    // A boss killed by another player during the cooldown keeps the button greyed.
    if (user_->nextAttack <= now && user_->fightTimes > 0 && boss_->IsAlive() && phase_ == 2) SetFight(true);
    return;
  }
  SetText(cold_, ConvertTime(static_cast<double>(user_->nextAttack - now)) + "后可挑戰");
}

void BossPanel::Poll() {
  if (!boss_) return;
  if (boss_->hp <= 0) {
    client.Get<TimerManager>().StopTimer(kPoll);
    return;
  }
  // The number of this showing is kept with the request, so a reply that arrives after the screen
  // was closed and opened again is not applied to the newer state.
  const uint64_t showing = Showing();
  Guard("life").Send(client.Get<Network>(), protocol::RequestBossLife{},
                     [this, showing](const protocol::BossLifeReply& r) {
                       if (showing != Showing() || !IsShown() || !boss_ || !r.ok) return;
                       // Nothing to redraw, and an unchanged value need not pass the range check
                       // again.
                       if (r.life == boss_->hp) return;
                       if (r.life < 0 || r.life > boss_->maxHp)
                         error(host.log, "RequestBossLife: 'life' " + Num(r.life) + " lies outside 0 to " +
                                             Num(boss_->maxHp) + ", clamped");
                       boss_->SetHP(r.life);
                       const double share = boss_->GetHpPercent();
                       // The life reply carries no killer, so the whole state is read again to get
                       // the name for the "killed" line. The next polling step sees 0 health and
                       // stops the timer.
                       if (share <= 0) {
                         ReRead();
                         return;
                       }
                       // Close to death the polling interval is changed to `kNearEndPoll` for the
                       // steps that follow.
                       if (share <= boss::kNearEnd)
                         client.Get<TimerManager>().SetTime(kPoll, boss::kNearEndPoll);
                       DrawHp();
                     });
}

// ---- The attack ----

void BossPanel::OnFightBtn() {
  if (!boss_ || !user_ || phase_ != 2) return;
  const uint64_t showing = Showing();
  Guard("fight").Send(client.Get<Network>(), protocol::RequestBossFight{},
                      [this, showing](const protocol::BossFightReply& r) {
                        if (Refused(r.result)) return;
                        // The awards are the player's even when the screen has gone.
                        const auto views = AwardsView::Factor(client, &r.awards.get());
                        AwardsView::IntoBag(views);
                        AuxExPanelOnOpenFloatAwards(client, views);
                        if (showing != Showing() || !IsShown() || !boss_ || !user_) return;
                        // Played before the kill test so that the final blow shows its number and
                        // effect too.
                        PlayAttack(r.harm);
                        // A kill changes more than can be worked out here, the killer's name among
                        // it, so the server's state replaces the local one.
                        if (r.kill) {
                          ReRead();
                          return;
                        }
                        BossUserStruct& u = *user_;
                        // From here the reply's harm is applied to the local copy instead of
                        // asking again. With a best of 500 and a total of 900, a blow of 300
                        // leaves the best at 500 and makes the total 1200.
                        u.highestVal = std::max(u.highestVal, r.harm);
                        protocol::AddCountTo(u.accumulateVal, r.harm);
                        u.fightTimes = std::max<int64_t>(u.fightTimes - 1, 0);
                        // Must be set before DrawStatus, which reads it to grey the button, and
                        // before the cooldown timer, whose first step would otherwise end it.
                        u.nextAttack = nowtime(client) + boss::kCooldown;
                        boss_->SetHP(boss_->hp - r.harm);
                        DrawHp();
                        // Boosts hold for one attack. Clearing them before DrawInspire turns the
                        // cells grey again.
                        u.ClearBuff();
                        DrawInspire();
                        DrawStatus();
                        if (u.fightTimes > 0) StartTimer(kCold, 1, &BossPanel::Cooldown);
                      });
}

void BossPanel::PlayAttack(int64_t harm) {
  host::Node* area = fx_.get();
  if (!area) return;
  if (floatHp_) {
    if (host::Node* number = host.scene.Instantiate(floatHp_, area)) {
      number->localPosition = {};
      if (auto* text = number->Get<host::Text>()) text->text = "-" + Num(harm);
      // The tween finishes later, when the node may already be gone with the panel, so the
      // callback goes through a reference that can come back empty.
      const host::NodeRef ref(*number);
      host.tween.MoveTo(*number, {0, 70, 0}, 1.6,
                        {.onComplete =
                             [this, ref] {
                               if (host::Node* n = ref.get()) host.scene.Destroy(*n);
                             },
                         .owner = &life});
    }
  }
  if (host::Node* holder = showcase_.get()) {
    // The boss flinches: a short punch of the showcase.
    holder->localScale = {1, 1, 1};
    const host::NodeRef ref(*holder);
    host.tween.ScaleTo(*holder, {1.1, 1.1, 1}, 0.1,
                       {.onComplete =
                            [this, ref] {
                              if (host::Node* n = ref.get())
                                host.tween.ScaleTo(*n, {1, 1, 1}, 0.1, {.owner = &life});
                            },
                        .owner = &life});
  }
  if (attackFx_) {
    if (host::Node* fx = host.scene.Instantiate(attackFx_, area)) {
      fx->localScale = {110, 110, 110};
      fx->localPosition = {0, 30, 0};
      const host::NodeRef ref(*fx);
      TimerManager& timers = client.Get<TimerManager>();
      timers.StopTimer(kFx);
      if (auto t = timers.NewTimer(
              kFx, 1, 1,
              [this, ref] {
                if (host::Node* n = ref.get()) host.scene.Destroy(*n);
              },
              &life))
        t->Start();
    }
  }
}

// ---- The inspire bar ----

void BossPanel::OnInspireBtn() {
  if (!boss_ || !user_) return;
  // Answered locally, so no request goes out and no gems are taken when nothing is left to buy.
  if (user_->AllBought()) {
    client.overlay().Toast(kLimitReached);
    return;
  }
  // Taken now because `boss_` may be replaced or dropped before the reply; the gems removed then
  // match the price at the time of the tap.
  const int64_t cost = boss_->buffCost;
  const uint64_t showing = Showing();
  Guard("courage").Send(client.Get<Network>(), protocol::RequestBossCourage{},
                        [this, cost, showing](const protocol::BossCourageReply& r) {
                          if (Refused(r.result)) return;
                          const bool here = showing == Showing() && IsShown() && user_;
                          const std::optional<int> pos =
                              here ? user_->AddBuff(host.log, r.key, r.val) : std::nullopt;
                          // The server has taken the price, whatever the screen can still show of it.
                          client.Get<GameUser>().AddGem(-cost);
                          // The payment above has to happen before this return, or a player who
                          // left the screen would keep too high a gem count on the client.
                          if (!here) return;
                          // The place counts from 1. A boost without a cell of its own is still
                          // recorded and paid for, but gets no effect.
                          if (pos && *pos <= kInspireCells)
                            if (host::Node* cell = cells_[static_cast<std::size_t>(*pos - 1)].get())
                              if (host::Node* fx = effect_.get()) {
                                fx->localPosition = cell->localPosition;
                                // Switching it off and on restarts the effect when it is still
                                // active from an earlier purchase.
                                fx->SetActive(false);
                                fx->SetActive(true);
                              }
                          DrawInspire();
                        });
}

void BossPanel::ShowTip(int cell) {
  if (!user_) return;
  const int64_t value = user_->GetBuff(host.log, cell);
  // GetBuff has already logged a place outside the list; this return keeps the next line from
  // reading beyond it.
  if (cell < 1 || static_cast<std::size_t>(cell) > user_->buffs.size()) return;
  const int64_t id = user_->buffs[static_cast<std::size_t>(cell) - 1].first;
  const BattleAttr* attr = BattleAttrs::Find(id);
  if (!attr) {
    host.log.LogError("show tip pop failed , invalid id:" + Num(id));
    return;
  }
  // The sign marks bought or not and is not part of the figure, so it is removed: -5 and 5 give
  // the same tip.
  SetText(tipText_, std::string(attr->text) + std::string(kTipColour) +
                        boss::TipFigure(id, std::llabs(value)) + "</color>");
  host::Node* tip = tip_.get();
  host::Node* at = cells_[static_cast<std::size_t>(cell - 1)].get();
  if (!tip || !at) return;
  // Measured after the text is set, since the height depends on it. Half of it is added to the
  // offset so that a longer tip grows upwards, away from the cell: a height of 40 puts the centre
  // 100 above the cell.
  const double height = tipText_ ? tipText_->preferredHeight() : 0;
  tip->localPosition = {at->localPosition.x, at->localPosition.y + 80 + height / 2, 0};
  tip->SetActive(true);
}

void BossPanel::HideTip() { SetShown(tip_, false); }

// ---- The rank popup ----

void BossPanel::OnRankBtn() {
  if (!user_) return;
  AskList(1);
}

void BossPanel::OnTab(int kind) {
  // Taps count while the popup is open. Opening goes through OnRankBtn, which starts with the
  // players.
  if (!user_ || !Shown(popup_)) return;
  AskList(kind);
}

void BossPanel::AskList(int kind) {
  // A list is fetched once per opening of the popup; switching between tabs shows the held copy,
  // and OnClosePopup drops both.
  if ((kind == 1 ? players_ : guilds_).has_value()) {
    ShowList(kind);
    return;
  }
  const uint64_t showing = Showing();
  Network& net = client.Get<Network>();
  if (kind == 1) {
    Guard("rank").Send(net, protocol::RequestBossRank{}, [this, showing](const protocol::BossRankReply& r) {
      if (showing != Showing() || !IsShown() || !user_) return;
      if (Refused(r.result)) return;
      // Building goes before showing, because it also corrects the player's own place, which
      // FillList uses for the header line and the highlighted row.
      players_ = BuildList(1, r.roles);
      ShowList(1);
    });
    return;
  }
  Guard("rank").Send(net, protocol::RequestBossGroupRank{},
                     [this, showing](const protocol::BossGroupRankReply& r) {
                       if (showing != Showing() || !IsShown() || !user_) return;
                       // A refused guild list closes the popup, which also drops the held player
                       // list, so the next opening asks afresh.
                       if (Refused(r.result)) {
                         OnClosePopup();
                         return;
                       }
                       guilds_ = BuildList(2, r.guilds);
                       ShowList(2);
                     });
}

std::vector<BossPanel::RankEntry> BossPanel::BuildList(int kind,
                                                       const std::vector<protocol::BossRankRow>& rows) {
  Parser& parser = client.Get<Parser>();
  // The tiers' worst places, tier 1 first, up to the first key without a row.
  std::vector<int64_t> worst;
  // Tier keys must run from 1 without a gap: tiers after a missing key are not seen.
  for (int64_t key = 1;; ++key) {
    const auto row = parser.GetBossRank(key);
    if (!row) break;
    worst.push_back(row->Int("rank").value_or(0));
  }
  GameUser& user = client.Get<GameUser>();
  const int64_t own = kind == 1 ? user.role.id : user.gid;
  SomeAidTools tools{client};
  std::vector<RankEntry> list;
  list.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The place is the position in the reply, so the server's order is the ranking.
    const int64_t place = static_cast<int64_t>(i) + 1;
    const protocol::BossRankRow& row = rows[i];
    RankEntry e;
    e.id = row.id;
    e.name = EscapeRichText(row.name);
    e.groupName = row.guild.empty() ? "" : "（" + EscapeRichText(row.guild) + "）";
    e.harm = tools.ConvertNum(static_cast<double>(row.harm));
    // A place without a tier, or a tier without a row, leaves the entry without awards; FillList
    // then shrinks its award cells.
    if (const auto tier = TierOf(worst, place))
      if (const auto tierRow = parser.GetBossRank(*tier)) {
        const ConfigValue awards = tierRow->Get(kind == 1 ? "reward1" : "reward2");
        for (std::size_t k = 0; k + 1 < awards.Size(); k += 2)
          if (ViewPtr v = AwardView::Factor(client, awards.At(k).Int().value_or(0),
                                            awards.At(k + 1).Int().value_or(0)))
            e.awards.push_back(std::move(v));
      }
    // The test above 0 keeps an unset id, such as that of a player without a guild, from matching
    // a row.
    if (own > 0 && row.id == own) {
      int64_t& field = kind == 1 ? user_->rank : user_->groupRank;
      if (field != place) {
        // The list is newer than the place read with the boss state, so it wins. The flag makes
        // ShowList redraw the two lines behind the popup.
        field = place;
        ownPlaceChanged_ = true;
      }
    }
    list.push_back(std::move(e));
  }
  return list;
}

void BossPanel::ShowList(int kind) {
  if (!tabs_) return;
  // A switch fills the list through the tab's `show`; when the tab was already selected nothing
  // would, so it is filled here. Filling in both cases would build the rows twice.
  if (tabs_->Select(kind == 1 ? kPlayerTab : kGuildTab) != TabStrip::Outcome::Switched) FillList(kind);
  if (!Shown(popup_)) {
    SetShown(popup_, true);
    if (ownPlaceChanged_) {
      ownPlaceChanged_ = false;
      DrawRankLines();
    }
  }
}

void BossPanel::FillList(int kind) {
  const auto& held = kind == 1 ? players_ : guilds_;
  if (!held || !user_) return;
  SetText(header_, kind == 1 ? "玩家" : "公會");
  SetText(ownPlace_, user_->GetRankDescription(kind));
  SetText(ownHarm_, SomeAidTools{client}.ConvertNum(static_cast<double>(user_->accumulateVal)));
  host::Node* list = list_.get();
  if (!list) return;
  const int cap = std::min(kind == 1 ? kPlayerRows : kGuildRows, kRowCells);
  // Never more rows than entries, which is what lets the loop below index the held list by cell.
  const int n = std::min(static_cast<int>(held->size()), cap);
  const std::vector<host::Node*> cells = rows_.RebuildChildren(*list, n);
  const int64_t own = kind == 1 ? user_->rank : user_->groupRank;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    host::Node& cell = *cells[i];
    const RankEntry& e = (*held)[i];
    SetCellText(cell, "Name", e.name);
    SetCellText(cell, "Guild", e.groupName);
    SetCellText(cell, "Harm", e.harm);
    // An unranked player has place 0 or less, which matches no row, since rows count from 1.
    SetCellSprite(cell, "Bg", static_cast<int64_t>(i) + 1 == own ? ownRow_ : otherRow_);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string at = "Award" + std::to_string(k + 1);
      host::Node* award = cell.FindChild(at);
      if (!award) continue;
      AwardCell c;
      c.root = host::NodeRef(*award);
      if (host::Node* icon = award->FindChild("Icon")) {
        c.icon = host::NodeRef(*icon);
        c.picture = host::Ref<host::Image>(*icon);
      }
      if (host::Node* frame = award->FindChild("Frame")) c.frame = host::Ref<host::Image>(*frame);
      if (host::Node* mask = award->FindChild("Mask")) c.mask = host::NodeRef(*mask);
      if (host::Node* count = award->FindChild("Count")) c.count = host::Ref<host::Text>(*count);
      // A row has two award cells whatever the tier gives; a cell beyond the entry's awards
      // receives an empty view and is shrunk.
      FillAward(c, k < e.awards.size() ? e.awards[k] : nullptr, true);
    }
  }
}

void BossPanel::OnClosePopup() {
  if (!Shown(popup_)) return;
  SetShown(popup_, false);
  // Dropped so that the next opening fetches current rankings.
  players_.reset();
  guilds_.reset();
  if (tabs_) tabs_->Reset();
}

void BossPanel::OnHelpBtn() {
  const auto rules = client.Get<Parser>().GetRules(1);
  const std::optional<std::string> text = rules ? rules->String("boss") : std::nullopt;
  // The view points into `text`, which therefore has to stay alive until the call returns. A
  // missing row or column is passed on as no text.
  AuxExPanelShowHelpPage(client, "幫助", text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// ---- The marquee ----

void BossPanel::ComputeMoments() {
  // Keeps today's date and replaces the clock with 19:30:00; the appearance, start and end are
  // derived from that one time. The date is the one current at the call, so the result holds for a
  // single day.
  DateTable today = getnow(client);
  today.hour = 19;
  today.min = 30;
  today.sec = 0;
  moments_ = boss::Moments::From(nowtime(client, today));
  momentsKnown_ = true;
}

void BossPanel::ScheduleMarquee() {
  ComputeMoments();
  // Past the start there is nothing left to announce today. The start second itself goes through,
  // as the last window of MarqueeAt still includes it.
  if (nowtime(client) > moments_.start) return;
  TimerManager& timers = client.Get<TimerManager>();
  timers.StopTimer(kCalculate);
  if (auto t = timers.NewTimer(
          kCalculate, 60, -1, [this] { MarqueeStep(); }, &marquee_))
    t->Start();
  // Runs one step at once, so that a login inside a window is served: 50 seconds before the
  // appearance, the first notice is set to come in 50 seconds.
  MarqueeStep();
}

void BossPanel::MarqueeStep() {
  const auto notice = boss::MarqueeAt(moments_.appear - nowtime(client));
  if (!notice) return;
  TimerManager& timers = client.Get<TimerManager>();
  // The notice before has had its moment: its timer may only wait to be forgotten.
  timers.StopTimer(kInvoke);
  // Copied into a string of its own because the timer's callback runs after this function has
  // returned.
  const std::string text(notice->text);
  if (auto t = timers.NewTimer(
          kInvoke, static_cast<double>(notice->after), 1,
          [this, text] { client.relays().ShowFloatNotify({text}); }, &marquee_))
    t->Start();
  // The last notice is already waiting on its own timer, so the minute steps can end here; the
  // next day's event starts them again.
  if (notice->last) timers.StopTimer(kCalculate);
}

}  // namespace client
