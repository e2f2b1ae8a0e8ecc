// The position-upgrade screen's red-dot test.
#include "client/view/heroes/EmbattlePanel.h"

#include "client/Client.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"

namespace client {

bool EmbattlePanel::JudgeAdjustRedPoint() {
  GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::FormationStrong) return false;
  const std::vector<int64_t>* levels = user.GetLineups();
  if (!levels) return false;
  const Parser& parser = client.Get<Parser>();
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const int64_t level = (*levels)[i];
    if (level >= GameConst::maxLineUp) continue;
    const auto row = parser.GetLineUp(static_cast<int64_t>(i + 1));
    if (!row) continue;
    const auto material = row->Get("cost1").Ints();
    const auto gold = row->Get("cost2").Ints();
    // Going from level L to L + 1 takes element L + 2 of cost1 (counted from 1): index L + 1.
    const std::size_t next = static_cast<std::size_t>(level) + 1;
    if (!material || !gold || gold->empty() || level < 0 || next >= material->size()) continue;
    if ((*material)[next] <= user.GetItem((*material)[0]) && user.GetGold() > (*gold)[0] * (level + 1))
      return true;
  }
  return false;
}

}  // namespace client
