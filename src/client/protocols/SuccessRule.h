// When a reply's `result` says the request succeeded: one rule per reply type, named beside its Decode.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/core/JsonFwd.h"

namespace client::protocol {

struct SuccessRule {
  enum class Kind {
    EmptyOnly,          // `result` is the empty text
    EmptyOrNull,        // ... or the JSON null
    EmptyNullOrAbsent,  // ... or no `result` at all
    Field,              // the named field is present and not null, whatever `result` says
    FieldVerdict,       // the named field, in place of `result`, is the empty text, null or absent
  };
  Kind kind = Kind::EmptyNullOrAbsent;
  std::string_view field;  // for Kind::Field and Kind::FieldVerdict

  static constexpr SuccessRule EmptyOnly() { return {Kind::EmptyOnly, {}}; }
  static constexpr SuccessRule EmptyOrNull() { return {Kind::EmptyOrNull, {}}; }
  static constexpr SuccessRule EmptyNullOrAbsent() { return {Kind::EmptyNullOrAbsent, {}}; }
  static constexpr SuccessRule Named(std::string_view field) { return {Kind::Field, field}; }
  static constexpr SuccessRule VerdictIn(std::string_view field) { return {Kind::FieldVerdict, field}; }
};

// The verdict on a reply: success, or a failure whose `toast` is the `result` text when it is a
// non-empty text. A failure without a toast is a `result` of the wrong kind (or a missing one), which
// the decoder names in its error line.
struct ResultCheck {
  bool ok = false;
  std::optional<std::string> toast;
  explicit operator bool() const { return ok; }
};

ResultCheck ResultOk(const host::Json& reply, SuccessRule rule);
// The same as the text a decoder keeps: "" on success, the refusal's text, or nothing when the
// `result` is of the wrong kind (or missing where the rule needs it).
std::optional<std::string> ResultText(const host::Json& reply, SuccessRule rule);
// The `result` of a reply by its type's rule (`Reply::Success`) into `r.result`; the fault when it is of
// the wrong kind.
template <class Reply>
std::optional<std::string> ReadResultInto(const host::Json& reply, Reply& r) {
  auto result = ResultText(reply, Reply::Success);
  if (!result) return "'result' is neither text nor null";
  r.result = std::move(*result);
  return std::nullopt;
}

// What a reply that carries only its verdict says: decoded, with the reason to show (empty on success),
// or not, with the fault to name in the error line.
struct VerdictReading {
  bool decoded = false;
  std::string text;
};
VerdictReading JudgeVerdict(const host::Json& reply, SuccessRule rule);

}  // namespace client::protocol
