// The outfit screen's red-dot rule, which the line-up screen's level tab shows for the lord.
#include "client/view/wings/FashionPanel.h"

#include <array>
#include <string>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "host/core/Log.h"

namespace client {

bool FashionPanel::JudgeFahsionRedPoint() const {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Fashion) return false;
  const int64_t skin = user.GetCurSkinId();
  if (skin == 0) return false;
  const Parser& parser = client.Get<Parser>();
  auto mask = parser.GetMask(skin);
  if (!mask) return false;
  const SkinEntry* worn = user.GetSkin(skin);
  auto cost = parser.GetMaskCost(worn ? worn->level : 1);
  if (!cost) return false;
  struct Step {
    int64_t item;
    const char* count;
    const char* gold;
  };
  // By quality 3 to 6.
  static constexpr std::array<Step, 4> kSteps{{
      {GameConst::n_fashionElite, "cost1", "gold1"},
      {GameConst::n_fashionElite, "cost2", "gold2"},
      {GameConst::n_advFashionElite, "cost3", "gold3"},
      {24, "cost4", "gold4"},
  }};
  const int64_t quality = mask->Int("quality").value_or(0);
  if (quality < 3 || quality > 6) {
    host.log.LogError("JudgeFahsionRedPoint: outfit " + std::to_string(skin) + " has quality " +
                      std::to_string(quality));
    return false;
  }
  const Step& step = kSteps[static_cast<std::size_t>(quality - 3)];
  return user.GetItem(step.item) >= cost->Int(step.count).value_or(0) &&
         user.GetGold() > cost->Int(step.gold).value_or(0);
}

}  // namespace client
