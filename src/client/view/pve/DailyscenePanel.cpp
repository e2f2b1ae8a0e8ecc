// The daily dungeons.
#include "client/view/pve/DailyscenePanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/DailyScene.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace dailyscene {

// Runs the screen of the daily dungeons: the weekday decides the order of the groups and how many
// tabs are open, and the killed rows sent by the server decide which groups are done. RequestState
// brings those rows to Load, which feeds the dot and selects the first tab; ShowTab draws the
// selection, and the popup sends one row to be fought. The dot keeps its own rows and weekday,
// because the screen drops its copy when hidden. LayOutTabs has to set the order before a tab is
// filled or selected.
DayTabs TabsOfDay(int weekday) {
  switch (weekday) {
    case 1:
    case 3:
    case 5:
      // The open groups come first, so the first three tabs are the playable ones. On weekday 3
      // tab 2 is group 3, while tab 4 is group 2, closed and labelled with its opening days.
      return {{1, 3, 5, 2, 4, 6}, 3, "周2,4,6,7"};
    case 2:
    case 4:
    case 6:
      return {{2, 4, 6, 1, 3, 5}, 3, "周1,3,5,7"};
    default:
      // Weekday 0, Sunday, opens all the groups in plain order, so no closed label is needed.
      return {{1, 2, 3, 4, 5, 6}, kGroups, ""};
  }
}

// One cleared difficulty finishes the whole group, because its rows follow one another from
// FirstRow and a single hit is enough.
bool GroupCleared(int group, const std::set<int64_t>& cleared) {
  for (int k = 0; k < kDifficulties; ++k)
    if (cleared.count(FirstRow(group) + k)) return true;
  return false;
}

bool OpenGroupLeft(int weekday, const std::set<int64_t>& cleared) {
  const DayTabs day = TabsOfDay(weekday);
  // Looks at the open groups only: on weekday 1, with groups 1, 3 and 5 cleared, the answer is
  // false although 2, 4 and 6 are not cleared.
  for (int i = 0; i < day.open; ++i)
    if (!GroupCleared(day.groups[static_cast<std::size_t>(i)], cleared)) return true;
  return false;
}

}  // namespace dailyscene

namespace {

using dailyscene::kDifficulties;
using dailyscene::kGroups;

constexpr std::string_view kTitle = "日常副本";
constexpr std::string_view kPower = "推薦戰力\n";
constexpr std::string_view kLocked = "戰隊等級達到\n%d級開啟";

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The weekday of the UTC+8 server date: 0 Sunday to 6 Saturday.
int WeekdayNow(Client& c) { return static_cast<int>(getnow(c).wday) - 1; }

}  // namespace

DailyscenePanel::DailyscenePanel(Client& c)
    : ModeScreen(c, "Dailyscene",
                 {.gate = "Dailyscene",
                  .bar = {{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", false,
                           std::nullopt, false},
                          {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                          {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
                  .barActions = TopBarActions(c)}),
      dot_(host, "Dailyscene", Announce::OnChange, RedPointSink::Trigger(), [this] { return DotOn(); }),
      models_(c, {.scale = 1, .particleScale = 1.875}),
      launcher_(c, PlayerPanelOpener(c)) {
  // The dot reads the lord's level besides the cleared rows; every reply of the request marks it too.
  dot_.On<LordLevelUp>();
  // These listeners are registered in the constructor, so the dot can be fed without the screen
  // ever being opened.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { InitInfos(); });
  host.hub.ListenEmpty(kNextDay, life, [this] { OnNextDay(); });
  host.hub.Listen<LordLevelUp>(life, [this](const LordLevelUp& e) { JudgeLevelUp(e.oldLevel, e.newLevel); });
}

DailyscenePanel::~DailyscenePanel() = default;

void DailyscenePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  tabList_ = b.Require("Tabs");
  // The tabs wear no looks of their own: the selected one shows its mark.
  tabs_.emplace(host.log, TabStrip::Look{}, TabStrip::Look{}, "DailyscenePanel.OnTabClick error, no tab ");
  // Tabs are numbered by position from 1, not by group; the order of the day maps one to the
  // other. The strip's names are these numbers as text, and OnTabClick selects by the same text.
  for (int i = 1; i <= kGroups; ++i) {
    const std::string at = "Tabs/Viewport/Content/Tab" + std::to_string(i);
    TabNodes& t = tabNodes_[static_cast<std::size_t>(i - 1)];
    TapTab(b, at, [this, i](host::Node&) { OnTabClick(i); });
    t.button = b.Require(at);
    t.name = b.Require<host::Text>(at + "/Name");
    t.select = b.Require(at + "/Select");
    t.frame = b.Require(at + "/Frame");
    t.frameImage = b.Require<host::Image>(at + "/Frame");
    t.icon = b.Require<host::Image>(at + "/Frame/Icon");
    t.closed = b.Require(at + "/Closed");
    t.closedText = b.Require<host::Text>(at + "/Closed/Text");
    // The selection mark is the tab's page: shown while the tab is the selected one.
    tabs_->Add(
        {.name = std::to_string(i), .button = t.button, .page = t.select, .show = [this, i] { ShowTab(i); }});
  }
  status_ = b.Require<host::Text>("Status");
  // Kept so that ShowTab can grey the button out for a cleared or closed group.
  challenge_ = b.Tap("ChallengeBtn", [this](host::Node&) { OnChallengeBtn(); });
  b.Tap("RulesBtn", [this](host::Node&) { OnDetailBtn(); });
  TapBack(b, "BackBtn", [this](host::Node&) { OnClosePanel(); });
  popup_ = b.Require("Challenge");
  b.Tap("Challenge/Bg", [this](host::Node&) { OnCloseChallengePanel(); });
  for (int k = 1; k <= kDifficulties; ++k) {
    const std::string at = "Challenge/Lines/Line" + std::to_string(k);
    // One line per difficulty, and k is captured as the offset into the rows of whichever group is
    // selected when the button is tapped.
    LineNodes& l = lines_[static_cast<std::size_t>(k - 1)];
    l.text = b.Require<host::Text>(at + "/Text");
    l.frame = b.Require<host::Image>(at + "/Award/Frame");
    l.icon = b.Require<host::Image>(at + "/Award/Icon");
    l.mask = b.Require(at + "/Award/Mask");
    l.count = b.Require<host::Text>(at + "/Award/Count");
    l.button = b.Tap(at + "/Btn", [this, k](host::Node&) { OnChallengeItemBtn(k); });
  }
  holder_ = b.Require("Model");
  models_.Bind(b.Require("Pool"));
  // The twelve frames, once per build.
  frames_ = FramePictures::Load(host.resources);
  host.resources.UnloadAssetBundle("Dailyscene");
}

// ---- Showing ----

void DailyscenePanel::OnShow() {
  SetShown(popup_, false);
  ScrollToTop(tabList_);
  // The tabs depend only on the date and the config, so they are laid out before the reply comes.
  // Selecting one has to wait for the cleared rows.
  LayOutTabs();
}

void DailyscenePanel::RequestState() {
  // The reply goes through Load, which serves both the first showing and the change of day.
  AskState(protocol::RequestDailyScene{}, [this](const protocol::DailySceneReply& r) { Load(r); });
}

void DailyscenePanel::OnHide() {
  weekday_.reset();
  // With the order and the cleared rows gone, OnTabClick and the challenge button do nothing until
  // the next showing has set them again.
  order_.reset();
  selected_.reset();
  cleared_.reset();
  if (tabs_) tabs_->Reset();
  // The models stay pooled under the panel; the showcase keeps no bundle open.
}

void DailyscenePanel::LayOutTabs() {
  // Read once per layout and kept, so the tabs don't change order under the player; a new day
  // comes in through OnNextDay.
  weekday_ = WeekdayNow(client);
  order_ = dailyscene::TabsOfDay(*weekday_);
  // A selected position belongs to the old order and could name another group in the new one, so
  // the selection is dropped with it.
  selected_.reset();
  if (tabs_) tabs_->Reset();
  for (int i = 1; i <= kGroups; ++i) FillTab(i);
}

void DailyscenePanel::FillTab(int index) {
  const TabNodes& t = tabNodes_[static_cast<std::size_t>(index - 1)];
  // Reads order_ without a check, so it may be called only after LayOutTabs has set it.
  const int group = order_->groups[static_cast<std::size_t>(index - 1)];
  Parser& parser = client.Get<Parser>();
  // The first difficulty's row stands for the group and supplies its name and its hero.
  const auto row = parser.GetDailyRaid(dailyscene::FirstRow(group));
  SetText(t.name, row ? row->String("name").value_or("") : "");
  const bool open = TabOpen(index);
  SetShown(t.closed, !open);
  SetText(t.closedText, open ? "" : order_->closedText);
  SetShown(t.frame, open);
  // A closed tab hides its frame and needs no picture, so it ends here with its name and label
  // written.
  if (!open || !row) return;
  const auto hero = HeroStruct::New(client, row->Int("hero").value_or(0));
  if (!hero) return;
  SetSprite(t.icon, hero->GetPic());
  if (const auto key = hero->GetFrame())
    if (const auto frame = frames_.OfKey(*key)) SetSprite(t.frameImage, *frame);
}

// Open tabs are the leading ones: with open at 3, tab 3 is open and tab 4 is not. Without an order
// no tab is.
bool DailyscenePanel::TabOpen(int index) const { return order_ && index <= order_->open; }

void DailyscenePanel::Load(const protocol::DailySceneReply& reply) {
  cleared_ = std::set<int64_t>(reply.killed.begin(), reply.killed.end());
  // The same reply feeds the dot, so opening the screen also brings the dot up to date.
  FeedDot(reply.killed);
  selected_.reset();
  // Any earlier selection is dropped first, so tab 1 is selected afresh against the rows just
  // stored.
  if (tabs_) tabs_->Reset();
  OnTabClick(1);
}

std::optional<int> DailyscenePanel::SelectedGroup() const {
  if (!selected_ || !order_) return std::nullopt;
  // Turns the position into a group: on weekday 2 the second tab gives group 4.
  return order_->groups[static_cast<std::size_t>(*selected_ - 1)];
}

// ---- Tabs ----

void DailyscenePanel::OnTabClick(int index) {
  // Before the cleared rows of this showing have come there is nothing to show.
  if (!cleared_ || !order_ || index < 1 || index > kGroups) return;
  if (tabs_) tabs_->Select(std::to_string(index));
}

void DailyscenePanel::ShowTab(int index) {
  // Must be set first, since SelectedGroup reads it on the next line. Both dereferences below rely
  // on OnTabClick having checked the order and the cleared rows.
  selected_ = index;
  const int group = *SelectedGroup();
  const bool cleared = dailyscene::GroupCleared(group, *cleared_);
  SetText(status_, cleared ? kStatusCleared : kStatusOpen);
  // A closed tab can be selected and its guardian looked at, but not fought.
  const bool fightable = !cleared && TabOpen(index);
  SomeAidTools{client}.GrayAndCancelClick(challenge_.get(), !fightable, fightable);
  ShowGuardian(group);
}

void DailyscenePanel::ShowGuardian(int group) {
  host::Node* holder = holder_.get();
  if (!holder) return;
  const auto row = client.Get<Parser>().GetDailyRaid(dailyscene::FirstRow(group));
  const int64_t hero = row ? row->Int("hero").value_or(0) : 0;
  // A missing row asks for hero 0. If no model can be shown the holder is hidden, so the previous
  // group's guardian doesn't stay on view.
  if (!models_.Show(hero, std::nullopt, *holder)) models_.Hide(*holder);
}

// ---- The difficulty popup and the fight ----

void DailyscenePanel::OnChallengeBtn() {
  const auto group = SelectedGroup();
  // Without a selection there is no group whose rows could be listed, so the popup stays closed.
  if (!group || !cleared_) return;
  Parser& parser = client.Get<Parser>();
  const int64_t lord = client.Get<GameUser>().role.level;
  SomeAidTools tools{client};
  for (int k = 1; k <= kDifficulties; ++k) {
    const LineNodes& l = lines_[static_cast<std::size_t>(k - 1)];
    const auto row = parser.GetDailyRaid(dailyscene::FirstRow(*group) + k - 1);
    const int64_t level = row ? row->Int("level").value_or(0) : 0;
    // A difficulty without a row counts as not reached. The level itself suffices: a row of level
    // 40 is open to a lord of 40 and locked at 39.
    const bool reached = row && level <= lord;
    SetText(l.text, reached ? std::string(kPower) + tools.ConvertNum(row->Number("fightscore").value_or(0))
                            : FillPattern(kLocked, {Num(level)}));
    // A locked line keeps its text, which names the level needed, and loses only its button.
    SetShown(l.button, reached);
    // The difficulty's first award.
    const int64_t id = row ? row->Get("goods").At(0).Int().value_or(0) : 0;
    // The goods field is read as id and then count, so entries 0 and 1 make up the first award.
    // Missing values become 0.
    const int64_t count = row ? row->Get("goods").At(1).Int().value_or(0) : 0;
    SetText(l.count, Num(count));
    const auto item = ItemStruct::New(client, id);
    SetSprite(l.icon, item ? item->GetPic() : host::Sprite{});
    SetShown(l.mask, item && item->IsFragment());
    std::optional<host::Sprite> frame;
    if (const auto key = item ? item->GetFrame() : std::nullopt) frame = frames_.OfKey(*key);
    // An empty sprite is set when there is no frame, so the line doesn't keep the frame of the
    // group shown before.
    SetSprite(l.frame, frame.value_or(host::Sprite{}));
  }
  SetShown(popup_, true);
}

void DailyscenePanel::OnCloseChallengePanel() { SetShown(popup_, false); }

void DailyscenePanel::OnChallengeItemBtn(int line) {
  const auto group = SelectedGroup();
  if (!group || line < 1 || line > kDifficulties) return;
  const int64_t key = dailyscene::FirstRow(*group) + line - 1;
  const auto row = client.Get<Parser>().GetDailyRaid(key);
  // The name is looked up before sending and copied into the handler, because the selection may
  // have changed by the time the reply comes. It stays empty without a row or hero.
  std::string guardian;
  if (row)
    if (const auto hero = client.Get<Parser>().GetHero(row->Int("hero").value_or(0)))
      guardian = hero->String("name").value_or("");
  Guard("fight").Send(client.Get<Network>(), protocol::RequestDailySceneFight{.index = key},
                      [this, guardian](const protocol::DailySceneFightReply& r) {
                        if (Refused(r.result)) return;
                        const std::string lord = client.Get<GameUser>().GetLordName();
                        launcher_.Launch(r.reply, {.type = BattleType::DailysceneBattle,
                                                   .names = BattleNames{lord, guardian, lord, guardian},
                                                   .fought =
                                                       [this](const host::Json&) {
                                                         // Progress is reported from the fought callback and
                                                         // not when the server accepts the request, so a
                                                         // refused fight reports nothing.
                                                         host.hub.Broadcast(UpdateDailyTaskProgress{11, 1});
                                                       },
                                                   .onExit = [] {}});
                      });
}

void DailyscenePanel::OnDetailBtn() {
  const auto rules = client.Get<Parser>().GetRules(1);
  // The text is copied out of the rules row first, so the view passed on below refers to a string
  // that lives through the call.
  const std::optional<std::string> text = rules ? rules->String("daily") : std::nullopt;
  AuxExPanelShowHelpPage(client, kTitle, text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// ---- The dot ----

void DailyscenePanel::InitInfos() {
  // Below the gate level no request is sent. JudgeLevelUp asks later, when the lord reaches it.
  if (client.Get<GameUser>().GetLordLevel() >= LevelLimit::Dailyscene) AskForDot();
}

void DailyscenePanel::JudgeLevelUp(int64_t oldLevel, int64_t newLevel) {
  // True only for the level-up that crosses the limit, including one that jumps past it, so later
  // level-ups send no further request.
  if (oldLevel < LevelLimit::Dailyscene && newLevel >= LevelLimit::Dailyscene) AskForDot();
}

void DailyscenePanel::AskForDot() {
  client.Get<Network>().RpcCall(protocol::RequestDailyScene{}, [this](const protocol::DailySceneReply& r) {
    // A refused reply leaves the dot's last rows and weekday in place.
    if (r.result.empty()) FeedDot(r.killed);
  });
}

void DailyscenePanel::FeedDot(const std::vector<int64_t>& killed) {
  dotCleared_ = std::set<int64_t>(killed.begin(), killed.end());
  // Stored together with the rows, so the dot judges them by the day they were received on and not
  // by whatever day it is when DotOn runs.
  dotWeekday_ = WeekdayNow(client);
  dot_.Mark();
}

bool DailyscenePanel::DotOn() const {
  // The first test also guards the dereference below: until a reply has come the dot is off.
  return dotCleared_ && client.Get<GameUser>().GetLordLevel() >= LevelLimit::Dailyscene &&
         dailyscene::OpenGroupLeft(dotWeekday_, *dotCleared_);
}

void DailyscenePanel::OnNextDay() {
  // Shown, the screen is laid out again for the new day and its request feeds the dot as well.
  if (!IsShown()) {
    InitInfos();
    return;
  }
  SetShown(popup_, false);
  LayOutTabs();
  // Yesterday's cleared rows must go before the request: while they are absent OnTabClick ignores
  // taps, so no tab is judged by old rows before Load brings the new ones.
  cleared_.reset();
  RequestState();
}

}  // namespace client
