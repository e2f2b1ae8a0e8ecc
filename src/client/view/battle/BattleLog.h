// The battle log: the line of an order that shows an attack, naming its actor and what the hit does.
#pragma once

#include <optional>
#include <string>

#include "client/records/BattleRecord.h"

namespace host {
class LogSink;
}

namespace client {

class Parser;

// What the battle records read of the tables, answered by the configuration.
class ParserBattleRows final : public BattleRows {
public:
  explicit ParserBattleRows(const Parser& parser) : parser_(parser) {}
  std::optional<int64_t> HeroQuality(int64_t heroId) const override;
  std::optional<int64_t> HolyHero(int64_t relicId) const override;

private:
  const Parser& parser_;
};

// The line of `order` of `action`, built before its hit; nothing for a hero in mode 0, a relic and an
// artifact. Player names (units) are escaped before they enter the line.
std::optional<std::string> BuildOrderLine(const Parser& parser, host::LogSink& log, BattleRecord& report,
                                          const ActionRecord& action, int order);

}  // namespace client
