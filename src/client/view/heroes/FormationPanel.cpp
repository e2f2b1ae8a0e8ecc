// The line-up screen's operations that the overlay's detail pages use.
#include "client/view/heroes/FormationPanel.h"

#include <array>
#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Equip.h"
#include "client/protocols/HeroAdjust.h"
#include "client/view/aux/Open.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace client {

namespace {
int64_t QualityOf(const Parser& parser, int64_t id) {
  auto row = parser.Table(TableId::Items).Find(id);
  return row ? row->Int("quality").value_or(0) : 0;
}
int64_t PositionOf(const Parser& parser, int64_t id) {
  auto row = parser.Table(TableId::Equipment).Find(id);
  return row ? row->Int("position").value_or(0) : 0;
}
// An untouched bag copy: level 1, grade 0, no refine progress.
bool Untouched(const EquipBean& e) { return e.level <= 1 && e.grade == 0 && e.gradeexp == 0; }
}  // namespace

FormationPanel::FormationPanel(Client& c) : PlainScreen(c, "Formation") {}

bool FormationPanel::GetEquipStr(const EquipBean& piece) const {
  const GameUser& user = client.Get<GameUser>();
  if (piece.level >= GameConst::maxEquStrong || piece.level >= 2 * user.GetLordLevel()) return false;
  const Parser& parser = client.Get<Parser>();
  auto row = parser.Table(TableId::EqustrCost).Find(piece.level);
  if (!row) return false;
  static constexpr std::array<std::string_view, 5> kColumns{"gr", "bl", "pu", "or", "re"};
  const int64_t quality = QualityOf(parser, piece.id);
  if (quality == 6) return true;
  if (quality < 1 || quality > 5) return false;
  return user.GetGold() >= row->Int(kColumns[static_cast<std::size_t>(quality - 1)]).value_or(0);
}

bool FormationPanel::GetEquipGrade(const EquipBean& piece) const {
  if (piece.grade >= GameConst::maxEquGrade) return false;
  const GameUser& user = client.Get<GameUser>();
  for (int64_t stone = 30; stone <= 33; ++stone)
    if (user.GetItem(stone) > 0) return true;
  return false;
}

bool FormationPanel::GetTreStr(const EquipBean& piece) const {
  if (piece.level >= GameConst::maxTreStrong) return false;
  const GameUser& user = client.Get<GameUser>();
  if (user.GetItem(22) > 0 || user.GetItem(23) > 0) return true;
  const Parser& parser = client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (user.IsTreasure(e.id) && QualityOf(parser, e.id) < 3 && Untouched(e)) return true;
  return false;
}

bool FormationPanel::GetTreGrade(const EquipBean& piece) const {
  if (piece.grade >= GameConst::maxTreGrade) return false;
  const GameUser& user = client.Get<GameUser>();
  auto row = client.Get<Parser>().Table(TableId::TrereCost).Find(piece.grade);
  if (!row) return false;
  if (user.GetItem(GameConst::n_treStone) < row->Int("cost1").value_or(0)) return false;
  if (user.GetGold() < row->Int("cost2").value_or(0)) return false;
  int64_t copies = 0;
  for (const EquipBean* e : user.GetPackEquipsById(piece.id))
    if (e && e->eid != piece.eid && Untouched(*e)) ++copies;
  return copies >= row->Int("cost3").value_or(0);
}

bool FormationPanel::GetBestEquip(const EquipBean& piece) const {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const int64_t position = PositionOf(parser, piece.id);
  const int64_t quality = QualityOf(parser, piece.id);
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag) {
      if (PositionOf(parser, e.id) != position) continue;
      const int64_t q = QualityOf(parser, e.id);
      if (q > quality || (q == quality && e.level > piece.level)) return true;
    }
  return false;
}

void FormationPanel::NewbieClick() { host.log.Log("FormationPanel.NewbieClick"); }
void FormationPanel::OnLevelUpClick(int64_t levels) {
  host.log.Log("FormationPanel.OnLevelUpClick " + std::to_string(levels));
}
void FormationPanel::OnGradeUpClick() { host.log.Log("FormationPanel.OnGradeUpClick"); }

}  // namespace client
