// Decoding the war academy's replies.
#include "client/protocols/WarAcademy.h"
#include "host/core/Json.h"

#include <set>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// The refusal's text: the `result` itself when it is a non-empty text, else its JSON ("null"), or "nil"
// when there is none, so that it is never taken for success.
template <class Reply>
bool Refusal(const host::Json& reply, Reply& r) {
  const ResultCheck check = ResultOk(reply, Reply::Success);
  // A false return leaves `r.result` at its empty default, so the decoders below carry on to the
  // payload and their receivers know success by the empty text.
  if (check) return false;
  const host::Json* given = host::Field(reply, "result");
  r.result = check.toast ? *check.toast : given ? host::DumpJson(*given) : std::string("nil");
  return true;
}

// Returns the fault's text, or nullopt when the field is acceptable. With `at` "tasks[2]", a
// missing required `tid` gives "tasks[2].tid is absent, not a whole number from 0".
std::optional<std::string> WholeField(const host::Json& entry, std::string_view field, const std::string& at,
                                      bool required) {
  const host::Json* value = host::Field(entry, field);
  // Only absence or null is excused for an optional field; a value that is present must still be a
  // whole number from 0.
  if (!required && host::isNull(value)) return std::nullopt;
  const auto n = AsCount(value);
  if (!n || *n < 0)
    return at + "." + std::string(field) + " is " + (value ? host::LogJson(*value) : std::string("absent")) +
           ", not a whole number from 0";
  return std::nullopt;
}

}  // namespace

Decoded<WarTaskWire> DecodeWarTask(const host::Json* entry, const std::string& at) {
  if (!entry || !entry->is_object()) return Decoded<WarTaskWire>::Fail(at + " is not an object");
  for (std::string_view field : {"tid", "task", "mode"})
    if (auto bad = WholeField(*entry, field, at, true)) return Decoded<WarTaskWire>::Fail(*bad);
  if (auto bad = WholeField(*entry, "complete", at, false)) return Decoded<WarTaskWire>::Fail(*bad);
  WarTaskWire t;
  // These dereferences, and that of `expire` below, rely on the WholeField checks having passed
  // first.
  t.tid = *GetCount(*entry, "tid");
  t.task = *GetCount(*entry, "task");
  t.mode = *GetCount(*entry, "mode");
  t.complete = GetCount(*entry, "complete").value_or(0);
  // The split is at 3 with no upper bound, so a higher mode needs `expire` as well. Below 3 it may
  // be absent or null and becomes 0, yet a malformed one still fails the entry.
  if (t.mode >= 3) {
    if (auto bad = WholeField(*entry, "expire", at, true)) return Decoded<WarTaskWire>::Fail(*bad);
    t.expire = *GetCount(*entry, "expire");
  } else {
    if (auto bad = WholeField(*entry, "expire", at, false)) return Decoded<WarTaskWire>::Fail(*bad);
    t.expire = GetCount(*entry, "expire").value_or(0);
  }
  return Decoded<WarTaskWire>::Ok(t);
}

Decoded<WarTasksReply> WarTasksReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<WarTasksReply>::Fail("the reply is not an object");
  WarTasksReply r;
  // A refusal is a decoded reply, not a failure: it returns before the payload is looked at, so a
  // refused reply needs no `tasks`.
  if (Refusal(reply, r)) return Decoded<WarTasksReply>::Ok(std::move(r));
  const host::Json* tasks = host::GetArray(reply, "tasks");
  if (!tasks) return Decoded<WarTasksReply>::Fail("'tasks' missing or not a list");
  std::set<int64_t> ids;
  for (std::size_t i = 0; i < tasks->size(); ++i) {
    const std::string at = "tasks[" + std::to_string(i) + "]";
    auto t = DecodeWarTask(&(*tasks)[i], at);
    // One bad entry fails the whole list; no partial list is handed on.
    if (!t) return Decoded<WarTasksReply>::Fail(t.error());
    // The insert reports false for an id already seen: tids 7, 9, 7 fail with "tasks[2].tid 7 is
    // listed twice".
    if (!ids.insert(t->tid).second)
      return Decoded<WarTasksReply>::Fail(at + ".tid " + std::to_string(t->tid) + " is listed twice");
    r.tasks.push_back(*t);
  }
  return Decoded<WarTasksReply>::Ok(std::move(r));
}

Decoded<WarStartReply> WarStartReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<WarStartReply>::Fail("the reply is not an object");
  WarStartReply r;
  if (Refusal(reply, r)) return Decoded<WarStartReply>::Ok(std::move(r));
  const auto complete = GetCount(reply, "complete");
  // Unlike in a listed mission, `complete` is required here and its absence is not read as 0.
  if (!complete || *complete < 0)
    return Decoded<WarStartReply>::Fail("'complete' missing or not a whole number from 0");
  r.complete = *complete;
  return Decoded<WarStartReply>::Ok(std::move(r));
}

Decoded<WarCancelReply> WarCancelReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<WarCancelReply>::Fail("the reply is not an object");
  WarCancelReply r;
  // The return value is not needed: the reply has no payload, so success and refusal both end in
  // the same Ok and differ only in `r.result`.
  Refusal(reply, r);
  return Decoded<WarCancelReply>::Ok(std::move(r));
}

Decoded<WarCompleteReply> WarCompleteReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<WarCompleteReply>::Fail("the reply is not an object");
  WarCompleteReply r;
  if (Refusal(reply, r)) return Decoded<WarCompleteReply>::Ok(std::move(r));
  const host::Json* task = host::Field(reply, "task");
  // Absent or null leaves `r.task` unset. Otherwise the entry obeys the same rules as a listed
  // mission, with faults placed at "task".
  if (!host::isNull(task)) {
    auto t = DecodeWarTask(task, "task");
    if (!t) return Decoded<WarCompleteReply>::Fail(t.error());
    r.task = *t;
  }
  const host::Json* awards = host::Field(reply, "awards");
  if (!host::isNull(awards) && !awards->is_array())
    return Decoded<WarCompleteReply>::Fail("'awards' is not a list");
  if (auto bad = AwardListFault(reply, "awards")) return Decoded<WarCompleteReply>::Fail(*bad);
  // With no list sent, `r.awards` keeps its default array.
  if (awards && awards->is_array()) r.awards = *awards;
  return Decoded<WarCompleteReply>::Ok(std::move(r));
}

}  // namespace client::protocol
