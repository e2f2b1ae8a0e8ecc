// Building the log line of an order.
#include "client/view/battle/BattleLog.h"

#include <map>
#include <vector>

#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "host/core/Log.h"

namespace client {

// An id without a hero row gives nothing instead of a quality of zero, so a caller can tell the
// two apart.
std::optional<int64_t> ParserBattleRows::HeroQuality(int64_t heroId) const {
  if (auto row = parser_.Rows().GetHero(heroId)) return row->quality;
  return std::nullopt;
}

// Reads the "hero" column of the relic's row; a missing row and a missing column both end as
// nothing.
std::optional<int64_t> ParserBattleRows::HolyHero(int64_t relicId) const {
  if (auto row = parser_.GetHoly(relicId)) return row->Int("hero");
  return std::nullopt;
}

namespace {

// Colours a name by the quality given, with no table row behind it (the legendary heroes have none).
class NoRows final : public ConfigRows {
public:
  // Every lookup answers nothing, so GetHeroName has only the name and quality passed to it to
  // work with.
  std::optional<HeroRow> GetHero(int64_t) const override { return std::nullopt; }
  std::optional<ItemRow> GetItem(int64_t) const override { return std::nullopt; }
  std::optional<MaskRow> GetMask(int64_t) const override { return std::nullopt; }
};

// The units that share one effect kind, collected so that the kind yields a single phrase. The
// vector is needed because the map would list the names alphabetically.
struct Phrase {
  std::vector<std::string> names;  // in order of first appearance
  std::map<std::string, int64_t> values;
};

std::string Red(const std::string& text) { return "<color=#F95555FF>" + text + "</color>"; }

// The phrase of a kind, or nothing when it adds none.
std::optional<std::string> PhraseOf(int kind, int order, const std::string& names, int64_t sum) {
  // For anger (1002) and morale (1009) the sign of the sum picks the wording, and a sum of zero
  // adds no phrase.
  const std::string s = std::to_string(sum);
  switch (kind) {
    case 1000:
      return "," + names + Red("受到灼燒傷害" + s);
    case 1001:
      return "," + names + Red("受到中毒傷害" + s);
    case 1002:
      if (sum > 0) return "," + names + Red("怒氣提高" + s);
      if (sum < 0) return "," + names + Red("怒氣降低" + s);
      return std::nullopt;
    case 1003:
      return "," + names + Red("受到生命最低攻擊" + s);
    case 1004:
    // These three kinds read the same in the log: a green healing phrase with the summed amount.
    case 1006:
    case 1018:
      return "," + names + "<color=#30FF00FF>回血" + s + "</color>";
    case 1005:
      return "," + names + "受到攻擊傷害" + s;
    case 1007:
      return "," + names + "躲避了攻擊";
    case 1008:
      // Extra damage, like the counterattack of 1015, is worded only from the second order on; in
      // order 1 the entry adds nothing to the line.
      if (order > 1) return "," + names + Red("受到額外傷害" + s);
      return std::nullopt;
    case 1009:
      if (sum > 0) return "," + names + Red("士氣高漲");
      if (sum < 0) return "," + names + Red("士氣低落" + s);
      return std::nullopt;
    case 1010:
      return "," + names + Red("受到霹靂閃電傷害" + s);
    case 1011:
      return "," + names + Red("英雄復活");
    case 1012:
      return "," + names + Red("受到死神凝視傷害" + s);
    case 1013:
      return "," + names + Red("受到流星火雨傷害" + s);
    case 1014:
      return "," + names + Red("受到連鎖閃電傷害" + s);
    case 1015:
      if (order > 1) return "," + names + Red("受到反擊傷害" + s);
      return std::nullopt;
    default:  // 1016, 1017, 1019
      return std::nullopt;
  }
}

}  // namespace

// Writes the actor's part first, then one phrase per effect kind. Nothing comes back if the actor
// or its kind cannot be resolved, so the caller broadcasts no report for that order.
std::optional<std::string> BuildOrderLine(const Parser& parser, host::LogSink& log, BattleRecord& report,
                                          const ActionRecord& action, int order) {
  const auto who = action.GetAttackerSideAndIndexByOrder(order, log);
  const auto kind = action.GetAttackerType(order, log);
  if (!who || !kind) return std::nullopt;
  const auto actor = report.GetAttacker(who->side, who->index, log);
  if (!actor) return std::nullopt;
  const ParserBattleRows rows(parser);
  const ConfigRows& names = parser.Rows();
  std::string line;
  if (*kind == 1) {
    // Only the first order uses the action's attack mode; later orders count as mode 1, as they do
    // in RunningBattle.
    const int mode = order == 1 ? action.attackMode : 1;
    if (mode == 0 || !actor->hero) return std::nullopt;
    const auto look = actor->hero->GetAssetIdAndQuality(log, rows);
    if (!look) return std::nullopt;
    std::string skill;
    // The skill name sits in the column for the mode, such as "attack2" for mode 2; a missing row
    // or column leaves the name empty but still writes the line.
    if (auto row = parser.GetHeroSkill(look->modelId))
      skill = row->String("attack" + std::to_string(mode)).value_or("");
    line = GetHeroName(log, names, look->modelId, EscapeRichText(actor->hero->name), look->quality) +
           "發動技能<color=#CA875AFF>" + skill + "</color>";
  } else if (*kind == 3) {
    if (!actor->legend || !actor->legend->id) return std::nullopt;
    auto row = parser.GetLegendHero(*actor->legend->id);
    const std::string name = row ? row->String("name").value_or("") : "";
    // Legends pass a fixed quality of 4 together with NoRows, so no hero row can influence the
    // colour.
    const std::string coloured = GetHeroName(log, NoRows(), *actor->legend->id, name, 4);
    if (action.skillMode != 0)
      line = coloured + "觸發了<color=#CA875AFF>" + (row ? row->String("skiname").value_or("") : "") +
             "</color>";
    else
      line = coloured + "出手";
  } else {
    return std::nullopt;  // relics and artifacts write no line
  }

  std::map<int, Phrase> phrases;  // by ascending kind
  for (const EffectRecord& e : action.GetEffsByOrder(order, log)) {
    if (e.eff < 1000 || e.eff > 1019) continue;
    FightRole* unit = report.Unit(e.side, e.index);
    if (!unit || !unit->oldid) continue;
    const auto look = unit->GetAssetIdAndQuality(log, rows);
    // Escaping comes before the brackets are added, so the player's text cannot bring markup into
    // the line while the brackets stay literal.
    std::string bracketed = EscapeRichText(unit->name);
    bracketed.insert(bracketed.begin(), '[');
    bracketed.push_back(']');
    const std::string name =
        GetHeroName(log, names, *unit->oldid, bracketed, look ? look->quality : std::nullopt);
    Phrase& p = phrases[e.eff];
    if (!p.values.count(name)) p.names.push_back(name);
    // An anger entry carries the new total, so the change is the difference from the unit's
    // current anger: 80 against 50 gives 30. This works only while the entry has not yet been
    // applied.
    p.values[name] = e.eff == 1002 ? e.val - unit->anger : e.val;
  }
  for (const auto& [k, p] : phrases) {
    std::string joined;
    int64_t sum = 0;
    for (const std::string& n : p.names) {
      joined += n;
      sum += p.values.at(n);
    }
    // Names are joined and their values summed: two differently named units burned for 120 and 80
    // share one phrase ending in 200.
    if (auto phrase = PhraseOf(k, order, joined, sum)) line += *phrase;
  }
  return line;
}

}  // namespace client
