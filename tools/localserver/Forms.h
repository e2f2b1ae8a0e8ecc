// The forms a reply or push body may name in place of a value (the clock, fresh ids, fields copied from the
// request or the role), the peer's clock they read, and the shape of reply files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/Json.h"

namespace localserver {

// The peer's clock: it starts at a set moment (or the system's time) and runs on from there.
class PeerClock {
public:
  // Milliseconds of real time passed since some fixed moment; tests give their own.
  using Elapsed = std::function<int64_t()>;

  // From the system's time when `startSeconds` is not given.
  explicit PeerClock(std::optional<int64_t> startSeconds = std::nullopt, Elapsed elapsed = {});
  int64_t NowMs() const;
  int64_t Now() const { return NowMs() / 1000; }

private:
  Elapsed elapsed_;
  int64_t startMs_ = 0;
  int64_t elapsedAtStart_ = 0;
};

// "YYYY-MM-DD HH:MM" read in UTC+8, as epoch seconds; nothing when it is not a real date and time.
std::optional<int64_t> ParseClock(std::string_view text);

// What the forms of one body read when it is sent.
struct FormInputs {
  const PeerClock& clock;
  int64_t& nextId;            // "$NEXTID" takes it, then it grows by one
  const host::Json* request;  // "$REQ.<field>"; none outside a request's reply and its pushes
  const host::Json* role;     // "$ROLE.<field>"; none before the session's login
};

// The body with every form replaced by its value. A field the request or role lacks gives null.
host::Json ResolveForms(const host::Json& body, FormInputs& in);

// Checks every text of a body that names a form ("$" then a letter): it must be one the peer knows, and
// "$REQ." needs a request to copy from. `where` names the file and field for the error.
bool CheckForms(const host::Json& body, bool hasRequest, const std::string& where, std::string& error);

// Checks a reply file (or a node of one) and the bodies in it: a `{"by", "cases", "default"}` choice,
// an `"in_turn"` list, a reply; each may carry `"then"`, the pushes that follow it.
bool CheckReplyNode(const host::Json& node, const std::string& where, std::string& error);

// The text a request field is matched by: a text as it is, anything else as its JSON.
std::string MatchKey(const host::Json* value);

}  // namespace localserver
