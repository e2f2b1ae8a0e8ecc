// Decoding the daily quests' replies.
#include "client/protocols/DailyTasks.h"

namespace client::protocol {

namespace {
// The reply's `result` by its rule: "" on success; nothing when it is of the wrong kind.
std::optional<std::string> ResultOf(const host::Json& reply, SuccessRule rule) {
  const ResultCheck check = ResultOk(reply, rule);
  if (!check && !check.toast) return std::nullopt;
  return check.toast.value_or("");
}
}  // namespace

Decoded<DailyTasksReply> DailyTasksReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailyTasksReply>::Fail("the reply is not an object");
  DailyTasksReply r;
  auto result = ResultOf(reply, Success);
  if (!result) return Decoded<DailyTasksReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<DailyTasksReply>::Ok(std::move(r));
  const host::Json* daily = host::Field(reply, "daily");
  std::string why;
  r.book = DailyBookStruct::New(daily ? *daily : host::Json(), &why);
  if (!r.book) return Decoded<DailyTasksReply>::Fail(why);
  return Decoded<DailyTasksReply>::Ok(std::move(r));
}

Decoded<DailyAwardReply> DailyAwardReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailyAwardReply>::Fail("the reply is not an object");
  DailyAwardReply r;
  auto result = ResultOf(reply, Success);
  if (!result) {
    r.fault = "result is neither text nor null";
    return Decoded<DailyAwardReply>::Ok(std::move(r));
  }
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<DailyAwardReply>::Ok(std::move(r));
  if (const host::Json* awards = host::Field(reply, "awards"); !host::isNull(awards)) {
    if (awards->is_array())
      r.awards = *awards;
    else
      r.fault = "'awards' is not a list";
  }
  if (const host::Json* score = host::Field(reply, "score"); !host::isNull(score)) {
    auto v = host::AsInt(score);
    if (v && *v >= 0)
      r.score = *v;
    else
      r.fault = "'score' is not a whole number of at least 0";
  }
  return Decoded<DailyAwardReply>::Ok(std::move(r));
}

}  // namespace client::protocol
