// Decoding the daily quests' replies.
#include "client/protocols/DailyTasks.h"
#include "host/core/Json.h"

#include <set>
#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Text.h"

namespace client::protocol {

namespace {

// The `daily` object's fields; nothing, with the reason in `why`, when one is refused.
std::optional<DailyWire> DailyOf(const host::Json* daily, std::string& why) {
  // Stores the reason and returns the empty optional, so that each check below can refuse in a
  // single return statement.
  auto fail = [&why](std::string reason) -> std::optional<DailyWire> {
    why = std::move(reason);
    return std::nullopt;
  };
  if (!daily || !daily->is_object()) return fail("'daily' missing or not an object");
  DailyWire w;
  // Runs ahead of the reads so that a number beyond the count range is reported as that, and not
  // as a missing field.
  if (auto bad = CountBeyondRange(*daily, {"score", "scoreAwardProgress"})) return fail("daily: " + *bad);
  auto score = host::GetInt(*daily, "score");
  if (!score || *score < 0) return fail("'daily.score' missing or not a whole number of at least 0");
  auto boxes = host::GetInt(*daily, "scoreAwardProgress");
  // There are four boxes, so 4 means that all of them are opened and 5 is refused.
  if (!boxes || *boxes < 0 || *boxes > 4) return fail("'daily.scoreAwardProgress' missing or not 0 to 4");
  const host::Json* list = host::GetArray(*daily, "tasks");
  if (!list) return fail("'daily.tasks' missing or not a list");
  w.score = *score;
  w.scoreAwardProgress = *boxes;
  // Three checks together prove that each key 1 to 12 occurs exactly once: the range of `tid`,
  // this set against repeats, and the size test after the loop. Keys 1 to 11 with a second 11 stop
  // at the insert; keys 1 to 11 alone pass the loop and stop at the size.
  std::set<int64_t> seen;
  for (const host::Json& row : *list) {
    DailyTaskWire task;
    if (auto bad = CountBeyondRange(row, {"tid", "progress", "limit", "status"}))
      return fail("daily.tasks: " + *bad);
    auto tid = host::GetInt(row, "tid");
    if (!tid || *tid < 1 || *tid > kDailyTaskCount) return fail("'daily.tasks' has a 'tid' outside 1 to 12");
    if (!seen.insert(*tid).second)
      return fail("'daily.tasks' has the 'tid' " + host::FormatNumber(*tid) + " twice");
    // Each wire name is paired with the address of its field in `task`, so one loop reads all
    // three and the fault can name both the task and the field.
    for (auto [field, into] : {std::pair{"progress", &task.progress}, std::pair{"limit", &task.limit},
                               std::pair{"status", &task.status}}) {
      auto v = host::GetInt(row, field);
      if (!v)
        return fail("'daily.tasks' task " + host::FormatNumber(*tid) + ": '" + field +
                    "' missing or not a whole number");
      *into = *v;
    }
    task.tid = *tid;
    w.tasks.push_back(task);
  }
  if (w.tasks.size() != static_cast<std::size_t>(kDailyTaskCount))
    return fail("'daily.tasks' holds " + host::FormatNumber(static_cast<int64_t>(w.tasks.size())) +
                " tasks, not 12");
  return w;
}

}  // namespace

Decoded<DailyTasksReply> DailyTasksReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailyTasksReply>::Fail("the reply is not an object");
  DailyTasksReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<DailyTasksReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  // A refusal counts as a decoded message and leaves `daily` empty, so callers must look at
  // `result` before they use `daily`.
  if (!r.result.empty()) return Decoded<DailyTasksReply>::Ok(std::move(r));
  std::string why;
  r.daily = DailyOf(host::Field(reply, "daily"), why);
  if (!r.daily) return Decoded<DailyTasksReply>::Fail(why);
  return Decoded<DailyTasksReply>::Ok(std::move(r));
}

// Only a reply that is no object fails here. Every other problem goes into `fault` with the decode
// still Ok, so callers must test `fault` as well as `result` before crediting anything.
Decoded<DailyAwardReply> DailyAwardReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailyAwardReply>::Fail("the reply is not an object");
  DailyAwardReply r;
  auto result = ResultText(reply, Success);
  if (!result) {
    r.fault = "result is neither text nor null";
    return Decoded<DailyAwardReply>::Ok(std::move(r));
  }
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<DailyAwardReply>::Ok(std::move(r));
  // Tested before `awards` is copied, so a bad entry leaves the list empty.
  if (auto bad = AwardListFault(reply, "awards")) {
    r.fault = *bad + "; nothing credited";
    return Decoded<DailyAwardReply>::Ok(std::move(r));
  }
  if (const host::Json* awards = host::Field(reply, "awards"); !host::isNull(awards)) {
    if (awards->is_array())
      r.awards = *awards;
    else
      r.fault = "'awards' is not a list";
  }
  // Read even when `awards` was refused. With good awards and a score of -1, `awards` is already
  // filled when `fault` is set, so a filled list alone does not mean that it may be credited.
  if (const host::Json* score = host::Field(reply, "score"); !host::isNull(score)) {
    auto v = AsCount(score);
    if (v && *v >= 0)
      r.score = *v;
    else if (BeyondCountRange(score))
      r.fault = "'score' lies outside " + std::string(kCountRange);
    else
      r.fault = "'score' is not a whole number of at least 0";
  }
  return Decoded<DailyAwardReply>::Ok(std::move(r));
}

}  // namespace client::protocol
