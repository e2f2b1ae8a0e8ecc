// The server-opening race: six rankings (battle power, stages, lord level, expedition stars, recharge,
// gem spending), each open for a fixed number of race days, shown as tabs with every rank's rewards from
// `Openrace`, the player's own entry with the rewards of the band after the top twenty, the player's
// rank and value, and the time left.
//
// Each opening asks "RequestOpenRanks" under one guard (freed by the reply or a disconnect) and opens the
// panel when a board is live: its reply list holds entries and the race day is before the board's end day
// (7, 7, 5, 5, 3, 3). The race day is the login reply's `races` plus the UTC+8 midnights passed since that
// reply, so the time line, the live boards and the stage's race button follow midnight: from day 7 the
// button hides (heard from the screen's first build on) and the screen answers "開服競賽活動維護中". A list
// reads at most its first 20 entries. A reply with a list the decoder refused opens nothing (one line).
//
// The boards live from the reply until the screen hides; hiding stops the tick and the currency bar,
// drops the boards and empties the row list (the award glows go back to the pool).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct OpenRanksReply;
}

class CompetitionPanel : public PlainScreen {
public:
  static constexpr int kBoards = 6;
  static constexpr int64_t kTopEntries = 20;
  static constexpr int64_t kRaceDays = 7;
  static constexpr std::string_view kNoBoard = "開服競賽活動維護中";

  struct Entry {
    std::string name;
    std::string value;  // as the row shows it
    std::vector<Reward> awards;
  };
  struct Board {
    int64_t count = 0;         // entries shown, the own one included
    int64_t day = -1;          // the board's last race day; -1 not live
    int64_t rank = 0;          // the player's rank from 1; 0 not ranked
    std::string str;           // the row label
    std::string val;           // the player's own value as shown
    std::vector<Entry> views;  // the top entries, then the own entry
  };

  explicit CompetitionPanel(Client& c);
  ~CompetitionPanel() override;

  // Asks for the rankings and opens the screen when a board is live.
  void Create();
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Selects board 1 to 6 (its tab); another number writes "not find the tab , tab:".
  void SelectBoard(int board);

  // The race day now: `races` of the login reply plus the UTC+8 midnights since that reply.
  int64_t RaceDay() const;
  // The last race day of board 1 to 6 plus one: 7 − 2 × (ceil(board / 2) − 1).
  static int64_t EndDay(int board);

  const std::array<Board, kBoards>& boards() const { return boards_; }
  int selected() const { return selected_; }
  bool Pending() const { return opening_.Busy(); }

private:
  void OnRanks(const protocol::OpenRanksReply& r);
  void ShowBoards();
  void FlushTime();
  void FillBoard();
  void SetCompetitionItem(host::Node& cell, int index);
  void OnDayChange();

  CurrencyBar bar_;
  EffectPool glows_;
  RewardSlots slots_, slotsPurple_;  // every glow from quality 4; from quality 3 on board 3
  RequestGuard opening_;
  std::array<Board, kBoards> boards_{};
  int selected_ = 0;
  int64_t bandLast_ = 0;
  bool dayHeard_ = false;
  host::Lifetime dayLife_;

  std::optional<TabStrip> tabs_;
  std::array<host::NodeRef, kBoards> tabNodes_;
  host::NodeRef list_;
  host::Ref<host::Text> own_, rank_, time_;
  host::Prefab cell_;
  host::Sprite plainBg_, brightBg_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
