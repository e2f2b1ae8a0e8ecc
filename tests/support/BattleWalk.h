// The sample battle reports (tests/data/battle) and a walk of a report on its records alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/BattleRecord.h"
#include "host/core/Json.h"

namespace host {
class LogSink;
}
namespace client {
class Parser;
}

namespace testsupport {

// The folder of the sample reports.
std::string BattleDataFolder();

// A sample fight reply as the server sends it: its `data` turned into text as it stands, no names added;
// an empty object when the file cannot be read.
host::Json RawBattleReply(std::string_view file);

struct BattleNames {
  std::string attacker = "蒼狼軍";
  std::string defenser = "虎牢關守軍";
  std::string leftLord = "蒼狼";
  std::string rightLord = "董卓";
};

// A sample fight reply as a mode hands it over: its `data` object named (AddNamesToBattleData) and
// turned into text; a `data` that is already text is handed over as it stands. Nothing when the file
// cannot be read.
std::optional<host::Json> LoadBattleReply(std::string_view file, const client::Parser& parser,
                                          host::LogSink& log, const BattleNames& names = {});

struct LifeEvent {
  std::string event;  // "Hero_Blood", "Hero_Dead", "Hero_Reborn"
  int side = 0;
  int slot = 0;
  int64_t life = 0;
};

struct WalkResult {
  std::vector<std::string> lines;  // the log lines, in playing order
  std::vector<LifeEvent> lives;
  int orders = 0;  // orders played
};

// Plays the report's orders on its records as the playback does: an order whose actor is missing or
// not present is skipped; a hero's order 1 sets its anger; the line is built before the entries are
// applied. A death's fade is folded in: its buffs go at once.
WalkResult WalkReport(client::BattleRecord& report, const client::Parser& parser, host::LogSink& log);

}  // namespace testsupport
