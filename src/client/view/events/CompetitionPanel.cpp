// The server-opening race.
#include "client/view/events/CompetitionPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Money.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Social.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/RankRow.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

constexpr std::string_view kTick = "CompetitionTick";
constexpr int64_t kDay = 86400;

// A board's reply list, `Openrace` column, row label and own line (before and after the value).
struct BoardLook {
  std::optional<protocol::RankList> protocol::OpenRanksReply::*list;
  std::vector<int64_t> OpenraceRow::*column;
  std::string_view tab, label, ownBefore, ownAfter;
};
const BoardLook kBoardLooks[CompetitionPanel::kBoards] = {
    {&protocol::OpenRanksReply::powers, &OpenraceRow::powerrank, "戰斗力", "戰斗力: ", "戰斗力: ", ""},
    {&protocol::OpenRanksReply::scenes, &OpenraceRow::raidrank, "副本", "副本: ", "通關副本: ", "關"},
    {&protocol::OpenRanksReply::levels, &OpenraceRow::levrank, "等級", "等級: ", "等級: ", "級"},
    {&protocol::OpenRanksReply::stars, &OpenraceRow::firrank, "遠征", "星級: ", "遠征: ", "星"},
    {&protocol::OpenRanksReply::charges, &OpenraceRow::recrank, "充值", "充值: ", "充值: ", "元"},
    {&protocol::OpenRanksReply::spends, &OpenraceRow::sperank, "消費", "消費: ", "消費: ", "鉆"},
};
constexpr int kRecharge = 5, kLevels = 3;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// A ranked value as the reply has it: a number in its shortest form, a text as it is.
std::string ValueText(const host::Json& value) {
  if (const auto n = host::AsNumber(&value)) return host::FormatNumber(*n);
  if (const auto s = host::AsString(&value)) return *s;
  return {};
}

std::vector<Reward> RewardsOf(const std::vector<int64_t>& pairs) {
  std::vector<Reward> out;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    out.push_back({.id = pairs[i], .count = pairs[i + 1]});
  return out;
}

int64_t DayIndex(int64_t epoch) {
  const int64_t local = epoch - Time::kZone;
  return local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
}

}  // namespace

CompetitionPanel::CompetitionPanel(Client& c)
    : PlainScreen(c, "Competition"),
      bar_(c,
           {{CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, {}, true},
            {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, {}, true},
            {.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false}},
           TopBarActions(c)),
      glows_(c, life, {.cleanUpTimer = "CompetitionGlows", .scale = 0.7}),
      slots_(c, glows_, RewardSlotsOpeners(c),
             {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .glowFrom = 4}),
      slotsPurple_(c, glows_, RewardSlotsOpeners(c),
                   {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .glowFrom = 3}) {}

CompetitionPanel::~CompetitionPanel() = default;

int64_t CompetitionPanel::EndDay(int board) { return 7 - 2 * ((board + 1) / 2 - 1); }

int64_t CompetitionPanel::RaceDay() const {
  const GameUser& user = client.Get<GameUser>();
  if (user.initTime == 0) return user.races;
  return user.races + std::max<int64_t>(0, DayIndex(nowtime(client)) - DayIndex(user.initTime));
}

// ---- Opening ----

void CompetitionPanel::Create() {
  opening_.Send(client.Get<Network>(), protocol::RequestOpenRanks{},
                [this](const protocol::OpenRanksReply& r) { OnRanks(r); });
}

void CompetitionPanel::OnRanks(const protocol::OpenRanksReply& r) {
  if (!r.result.empty()) {
    client.overlay().Toast(r.result);
    return;
  }
  if (!r.faults.empty()) {
    std::string faults;
    for (const std::string& f : r.faults) faults += (faults.empty() ? "" : "; ") + f;
    client::error(host.log, "CompetitionPanel: the race is not opened, " + faults);
    return;
  }
  const RecordRows& rows = client.Get<Parser>().Records().Rows();
  // The band after the top twenty: its rewards in row 21, its last rank in the table's last row.
  int64_t last = 0;
  while (rows.Openrace(last + 1)) ++last;
  const OpenraceRow* lastRow = last > 0 ? rows.Openrace(last) : nullptr;
  const OpenraceRow* band = rows.Openrace(kTopEntries + 1);
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  const int64_t day = RaceDay();
  std::array<Board, kBoards> boards{};
  bool any = false;
  for (int i = 0; i < kBoards; ++i) {
    const BoardLook& look = kBoardLooks[i];
    const std::optional<protocol::RankList>& list = r.*look.list;
    const int board = i + 1;
    if (!list || day >= EndDay(board)) continue;
    Board& b = boards[static_cast<std::size_t>(i)];
    any = true;
    b.day = EndDay(board) - 1;
    b.rank = list->rank + 1;
    b.str = std::string(look.label);
    const std::size_t top = std::min<std::size_t>(list->views.size(), kTopEntries);
    b.count = static_cast<int64_t>(top) + 1;
    b.val = ValueText(list->value);
    if (board == kRecharge && overseas)
      if (const auto m = Money::Channel(list->value, true)) b.val = m->Text(true);
    for (std::size_t j = 0; j < top; ++j) {
      const protocol::RankEntry& e = list->views[j];
      Entry entry{.name = e.name, .value = ValueText(e.value), .awards = {}};
      if (board == kRecharge && overseas)
        if (const auto m = Money::Channel(e.value, true)) entry.value = m->Text(false);
      if (const OpenraceRow* row = rows.Openrace(static_cast<int64_t>(j) + 1))
        entry.awards = RewardsOf(row->*look.column);
      b.views.push_back(std::move(entry));
    }
    b.views.push_back(
        {.name = {}, .value = b.val, .awards = band ? RewardsOf(band->*look.column) : std::vector<Reward>{}});
    if (board == 1) {
      b.val = ConvertNum(host::AsNumber(&list->value.get()));
      for (std::size_t j = 0; j < top; ++j)
        b.views[j].value = ConvertNum(host::AsNumber(&list->views[j].value.get()));
    }
  }
  if (!any) {
    client.overlay().Toast(kNoBoard);
    return;
  }
  boards_ = std::move(boards);
  bandLast_ = lastRow ? lastRow->rank : 0;
  if (IsShown()) {
    // Asked again while shown: the boards are laid out anew.
    ShowBoards();
    return;
  }
  CreatePanel();
}

// ---- The panel ----

void CompetitionPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  tabs_.emplace(host.log, host.resources, "not find the tab , tab:");
  for (int i = 0; i < kBoards; ++i) {
    const std::string name(kBoardLooks[i].tab);
    const std::string at = "Tabs/" + name;
    tabNodes_[static_cast<std::size_t>(i)] = b.Require(at);
    TapTab(b, at, [this, board = i + 1](host::Node&) { SelectBoard(board); });
    tabs_->Add({.name = name, .button = b.Require(at), .page = {}, .show = [this] { FillBoard(); }});
  }
  own_ = b.Require<host::Text>("Own");
  rank_ = b.Require<host::Text>("Rank");
  time_ = b.Require<host::Text>("Time");
  list_ = b.Require("List");
  glows_.Bind(b.Require("GlowPool"));
  if (host::Node* list = list_.get()) slots_.ParkOnReuse(*behaviour_, *list);
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  plainBg_ = host.resources.LoadSpriteFromBundle(RankRow::kBundle, "底板_10");
  brightBg_ = host.resources.LoadSpriteFromBundle(RankRow::kBundle, "底板_11");
  cell_ = host.resources.LoadAssetFromBundle("competition", "CompetitionItem");
  host.resources.UnloadAssetBundle("competition");
  if (!dayHeard_) {
    dayHeard_ = true;
    host.hub.ListenEmpty(kNextDay, dayLife_, [this] { OnDayChange(); });
  }
}

void CompetitionPanel::OnDestroy() {
  tabs_.reset();
  behaviour_ = nullptr;
}

void CompetitionPanel::OnEnable() {
  PlainScreen::OnEnable();
  bar_.OnEnable(whileEnabled());
  glows_.StopCleanUp();
  if (auto timer = client.Get<TimerManager>().NewTimer(
          kTick, 1, -1, [this] { FlushTime(); }, &whileEnabled()))
    timer->Start();
  ShowBoards();
}

void CompetitionPanel::ShowBoards() {
  // The live tabs side by side, the highest board first, and that board selected.
  selected_ = 0;
  if (tabs_) tabs_->Reset();
  int first = 0, k = 0;
  for (int i = kBoards - 1; i >= 0; --i) {
    host::Node* tab = tabNodes_[static_cast<std::size_t>(i)].get();
    const bool live = boards_[static_cast<std::size_t>(i)].day != -1;
    if (tab) {
      tab->SetActive(live);
      if (live) tab->anchoredPosition = {-300.0 + 120.0 * k, tab->anchoredPosition.y};
    }
    if (!live) continue;
    ++k;
    if (first == 0) first = i + 1;
  }
  if (first != 0) SelectBoard(first);
}

void CompetitionPanel::OnDisable() {
  client.Get<TimerManager>().StopTimer(kTick);
  boards_ = {};
  selected_ = 0;
  if (tabs_) tabs_->Reset();
  if (host::Node* list = list_.get()) {
    slots_.Park(*list);
    host.scene.FreshScrollView(*list, 0);
    glows_.ScheduleCleanUp();
  }
  PlainScreen::OnDisable();
}

void CompetitionPanel::SelectBoard(int board) {
  if (board < 1 || board > kBoards) {
    host.log.LogError("not find the tab , tab:" + Num(board));
    return;
  }
  if (!tabs_ || boards_[static_cast<std::size_t>(board - 1)].day == -1) return;
  selected_ = board;
  tabs_->Select(kBoardLooks[board - 1].tab);
}

void CompetitionPanel::FillBoard() {
  if (selected_ < 1) return;
  const Board& b = boards_[static_cast<std::size_t>(selected_ - 1)];
  const BoardLook& look = kBoardLooks[selected_ - 1];
  if (selected_ == kRecharge && Money::Overseas(client.Get<GameVersion>()))
    SetText(own_, std::string(look.ownBefore) + "$" + b.val);
  else
    SetText(own_, std::string(look.ownBefore) + b.val + std::string(look.ownAfter));
  SetText(rank_, b.rank > 0 ? "我的名次: " + Num(b.rank) + "名" : std::string("我的名次: 未上榜"));
  FlushTime();
  if (host::Node* list = list_.get()) {
    slots_.Park(*list);
    host.scene.StartScrollView(
        *list, cell_, [this](host::Node& cell, int index) { SetCompetitionItem(cell, index); },
        static_cast<int>(b.count));
  }
}

void CompetitionPanel::FlushTime() {
  if (selected_ < 1) return;
  const int64_t left = boards_[static_cast<std::size_t>(selected_ - 1)].day - RaceDay();
  if (left < 0) {
    SetText(time_, "活動已結束");
    return;
  }
  const DateTable now = getnow(client);
  SetText(time_, "剩余時間: " + Num(left) + "天" + Num(23 - now.hour) + "小時" + Num(59 - now.min) + "分鐘" +
                     Num(60 - now.sec) + "秒");
}

void CompetitionPanel::SetCompetitionItem(host::Node& cell, int index) {
  if (selected_ < 1 || !behaviour_) return;
  const Board& b = boards_[static_cast<std::size_t>(selected_ - 1)];
  if (index < 0 || index >= static_cast<int>(b.views.size())) {
    cell.SetActive(false);
    return;
  }
  const int64_t j = index + 1;
  cell.name = Num(j);
  const Entry& e = b.views[static_cast<std::size_t>(index)];
  const bool own = j == b.count;
  std::vector<host::NodeRef> digits;
  for (const char* path : {"Place/Digit1", "Place/Digit2"})
    if (host::Node* n = cell.Find(path)) digits.emplace_back(*n);
  RankRow place(host.resources, std::move(digits));
  bool bright = false;
  if (own) {
    bright = b.rank > kTopEntries && b.rank <= bandLast_;
    place.ShowPlace(0);
    SetCellText(cell, "Value", "");
    SetCellText(cell, "Name", "");
    SetCellText(cell, "Rank", "（21 ~ " + Num(bandLast_) + "）");
  } else {
    bright = j == b.rank;
    place.ShowPlace(j);
    SetCellText(cell, "Value", b.str + e.value);
    SetCellText(cell, "Name", EscapeRichText(e.name));
    SetCellText(cell, "Rank", "");
  }
  SetCellSprite(cell, "Bg", bright ? brightBg_ : plainBg_);
  if (host::Node* awards = cell.Find("Awards"))
    (selected_ == kLevels ? slotsPurple_ : slots_).Fill(*behaviour_, *awards, e.awards);
}

void CompetitionPanel::OnDayChange() {
  if (RaceDay() < kRaceDays) return;
  dayLife_.Renew();
  ScenePanelSetButtonActive(client, "jingsaibtn", false, 0);
}

}  // namespace client
