// Loading the sample reports and walking them on their records.
#include "support/BattleWalk.h"

#include <fstream>
#include <sstream>

#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/records/BattleEffects.h"
#include "client/view/battle/BattleLog.h"
#include "host/core/Log.h"

namespace testsupport {

std::string BattleDataFolder() { return std::string(CARD_SOURCE_DATA) + "/../tests/data/battle"; }

// Only `data` changes its form, from an object to its JSON text in the same field.
host::Json RawBattleReply(std::string_view file) {
  std::ifstream in(BattleDataFolder() + "/" + std::string(file), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  host::Json reply = host::ParseJson(text.str()).value_or(host::Json::object());
  reply["data"] = host::DumpJson(reply["data"]);
  return reply;
}

// Text that does not parse, or whose top level is not an object, also gives nothing.
std::optional<host::Json> LoadBattleReply(std::string_view file, const client::Parser& parser,
                                          host::LogSink& log, const BattleNames& names) {
  std::ifstream in(BattleDataFolder() + "/" + std::string(file), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto reply = host::ParseJson(text.str());
  if (!reply || !reply->is_object()) return std::nullopt;
  // `data` points into the reply itself. The new text is complete before it replaces that object,
  // and the pointer must not be read as an object afterwards.
  if (const host::Json* data = host::GetObject(*reply, "data")) {
    auto named = client::AddNamesToBattleData(log, parser.Rows(), data, names.attacker, names.defenser,
                                              names.leftLord, names.rightLord);
    // When the names can't be added, the report is still handed over as text, just without them.
    if (named)
      (*reply)["data"] = *named;
    else
      (*reply)["data"] = host::DumpJson(*data);
  }
  return reply;
}

namespace {

// Notes each change of life during a walk. `report` has to be set before the first effect is
// applied, since Push reads through it.
class Recorder final : public client::EffectListener {
public:
  explicit Recorder(WalkResult& out) : out_(out) {}
  client::BattleRecord* report = nullptr;
  void HeroBlood(int side, int slot, double) override { Push("Hero_Blood", side, slot); }
  void HeroDead(int side, int slot) override { Push("Hero_Dead", side, slot); }
  void HeroReborn(int side, int slot, double, int64_t) override { Push("Hero_Reborn", side, slot); }
  void Died(client::FightRole& unit) override { unit.buffs.clear(); }

private:
  void Push(const char* name, int side, int slot) {
    // Slots count from 1 and Unit's index from 0, so slot 3 reads index 2. The life is the
    // record's value at the moment of the callback, or 0 when there is no such unit.
    const client::FightRole* u = report->Unit(side, slot - 1);
    out_.lives.push_back(LifeEvent{name, side, slot, u ? u->life : 0});
  }
  WalkResult& out_;
};

}  // namespace

// The walk changes the report: lives, buffs and anger stay as the last order left them. Load the
// reply again for a fresh walk.
WalkResult WalkReport(client::BattleRecord& report, const client::Parser& parser, host::LogSink& log) {
  WalkResult result;
  Recorder recorder(result);
  recorder.report = &report;
  int counter = 0;
  for (client::ActionRecord& action : report.actions) {
    // Counts actions from 1, including those whose orders are all skipped.
    ++counter;
    for (int k = 1; k <= action.GetTotalOrders(); ++k) {
      action.order = k;
      if (action.IsOrderSkipped(k)) continue;
      const auto who = action.GetAttackerSideAndIndexByOrder(k, log);
      if (!who) continue;
      const auto actor = report.GetAttacker(who->side, who->index, log);
      if (!actor || !actor->Present()) continue;
      if (!action.GetAttackerType(k, log)) continue;
      // Counted only after every check has passed, but before the line is built. An order that
      // yields no line still counts, so `orders` can exceed the number of lines.
      ++result.orders;
      if (auto line = client::BuildOrderLine(parser, log, report, action, k)) result.lines.push_back(*line);
      // Set before the effects are applied, so that a change of anger among them starts from this
      // value and is not overwritten by it.
      if (k == 1 && actor->hero) actor->hero->anger = action.anger;
      client::ApplyOrderEffects(report, action, k, counter, log, recorder);
    }
  }
  return result;
}

}  // namespace testsupport
