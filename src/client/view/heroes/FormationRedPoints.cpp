// The line-up screen's red dots: the tests of each growth tab, gear slot, strip item and assist slot, the
// "Formation" flag they make, and the gear tests the overlay's equipment details page shares.
#include <array>
#include <optional>
#include <string>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/FormationPanel.h"

namespace client {

namespace {
int64_t QualityOf(const Parser& parser, int64_t id) {
  auto row = parser.GetItem(id);
  return row ? row->Int("quality").value_or(0) : 0;
}
int64_t PositionOf(const Parser& parser, int64_t id) {
  auto row = parser.GetEquipment(id);
  return row ? row->Int("position").value_or(0) : 0;
}
// An untouched bag copy: level 1, grade 0, no refine progress.
bool Untouched(const EquipBean& e) { return e.level <= 1 && e.grade == 0 && e.gradeexp == 0; }
}  // namespace

// Not built yet: the dots and the "Formation" flag come with their rules.
void FormationPanel::LoadRedPoints() {}
void FormationPanel::InitRedPoint() {}
bool FormationPanel::JudgeLevelUpRedPoint(const HeroBean&) { return false; }
bool FormationPanel::JudgeGradeUpRedPoint(const HeroBean&) { return false; }
bool FormationPanel::JudgeEquipRedPoint(const HeroBean&, bool) { return false; }
bool FormationPanel::JudgeFateRedPoint(const HeroBean&) { return false; }
bool FormationPanel::JudgeGiftRedPoint(const HeroBean&) { return false; }
bool FormationPanel::JudgePowerRedPoint(const HeroBean&) { return false; }
bool FormationPanel::FlushFahsionRedPoint() { return false; }
bool FormationPanel::FlushTabsRedPoint(const HeroBean&) { return false; }
std::optional<int64_t> FormationPanel::FlushScrRedPoint(bool) { return std::nullopt; }
bool FormationPanel::FlushAdjustRedPoint() { return false; }
bool FormationPanel::FlushTotalRedPoint() { return false; }

bool FormationPanel::GetEquipStr(const EquipBean& piece) const {
  const GameUser& user = client.Get<GameUser>();
  if (piece.level >= GameConst::maxEquStrong || piece.level >= 2 * user.GetLordLevel()) return false;
  const Parser& parser = client.Get<Parser>();
  auto row = parser.GetEqustrCost(piece.level);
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
  auto row = client.Get<Parser>().GetTrereCost(piece.grade);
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

}  // namespace client
