// Reading a reply's `result` by its rule.
#include "client/protocols/SuccessRule.h"

#include "host/core/Json.h"

namespace client::protocol {

// Judges a reply by the rule of its type and hands back the verdict with the text to show.
// ResultOk does the judging; ResultText and JudgeVerdict only reshape its answer, and both treat a
// failure without a toast as a malformed reply.
ResultCheck ResultOk(const host::Json& reply, SuccessRule rule) {
  // A verdict kept in a field of its own is read as `result` is read by the third rule.
  const host::Json* result = host::Field(
      reply, rule.kind == SuccessRule::Kind::FieldVerdict ? rule.field : std::string_view("result"));
  ResultCheck out;
  // Gathered before the verdict is known. Under Kind::Field it comes from `result`, although
  // `rule.field` decides.
  if (result && result->is_string() && !result->get_ref<const std::string&>().empty())
    out.toast = result->get<std::string>();
  switch (rule.kind) {
    case SuccessRule::Kind::EmptyOnly:
      out.ok = result && result->is_string() && result->get_ref<const std::string&>().empty();
      break;
    case SuccessRule::Kind::EmptyOrNull:
      out.ok = result &&
               (result->is_null() || (result->is_string() && result->get_ref<const std::string&>().empty()));
      break;
    case SuccessRule::Kind::EmptyNullOrAbsent:
    case SuccessRule::Kind::FieldVerdict:
      out.ok = host::isNull(result) || (result->is_string() && result->get_ref<const std::string&>().empty());
      break;
    case SuccessRule::Kind::Field:
      out.ok = !host::isNull(host::Field(reply, rule.field));
      break;
  }
  // Matters for Kind::Field: with Named("id"), {"id": 7, "result": "x"} succeeds, and "x" must not
  // be shown as a refusal.
  if (out.ok) out.toast.reset();
  return out;
}

std::optional<std::string> ResultText(const host::Json& reply, SuccessRule rule) {
  const ResultCheck check = ResultOk(reply, rule);
  if (!check && !check.toast) return std::nullopt;
  return check.toast.value_or("");
}

// A decoded reading with an empty text is a success, one with a text a refusal.
VerdictReading JudgeVerdict(const host::Json& reply, SuccessRule rule) {
  if (!reply.is_object()) return {false, "the reply is not an object"};
  const ResultCheck check = ResultOk(reply, rule);
  if (!check && !check.toast)
    return {false, rule.kind == SuccessRule::Kind::EmptyOnly ? "result is not text"
                                                             : "result is neither text nor null"};
  return {true, check.toast.value_or("")};
}

}  // namespace client::protocol
