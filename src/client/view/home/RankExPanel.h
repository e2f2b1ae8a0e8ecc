// The leaderboards: lord level, stage progress and battle power, each with the player's own place,
// fetched once per opening.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Social.h"
#include "client/view/Screen.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Widgets.h"

namespace client {

// One board, rebuilt from each reply and dropped when the screen hides.
struct RankBoard {
  int64_t count = 0;                                       // ranked entries
  int64_t rank = 0;                                        // the player's place from 1; 0 or less: none
  std::string val;                                         // the player's own value as shown
  std::string str;                                         // the entry prefix
  std::vector<std::pair<std::string, std::string>> views;  // name, value as shown
};

class RankExPanel : public Screen {
public:
  explicit RankExPanel(Client& c);

  // Fetches the rankings and opens the screen on them; a second call while the fetch is pending does
  // nothing.
  void Create();

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Boards 1 levels, 2 scenes, 3 powers.
  const std::optional<RankBoard>& Board(int tab) const { return boards_[static_cast<std::size_t>(tab - 1)]; }
  bool Busy() const { return fetch_.Busy(); }

private:
  void OnRanks(const protocol::OpenRanksReply& r);
  void ShowBoard(int tab);
  void Draw(int tab);

  RequestGuard fetch_;
  std::array<std::optional<RankBoard>, 3> boards_;
  std::optional<TabStrip> tabs_;
  std::vector<std::string> tabNames_;
  std::vector<host::NodeRef> rows_;
  host::NodeRef scroll_;
  host::Ref<host::Text> myPower_, myRank_;
};

}  // namespace client
