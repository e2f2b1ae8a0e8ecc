// What the game server answers, over the peer's run: the reply a request gets from the data folder (chosen
// by field, in turn, per account), the pushes that follow it, and every body's forms resolved.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Json.h"
#include "localserver/Forms.h"
#include "localserver/ServerData.h"

namespace localserver {

// A push written inside a reply (`"then"`), to go `afterSeconds` after it; its body still names its forms,
// which are read when it is sent.
struct FollowingPush {
  double afterSeconds = 0;
  std::string name;
  host::Json body;
};

struct Answer {
  host::Json reply;
  std::vector<FollowingPush> then;  // only those whose "when" the request matched
  bool fromFile = false;            // false: no reply file, an empty reply
};

// One per game server: the turns of "in_turn" lists (per account) and the ids of "$NEXTID" last the
// peer's run, across sessions.
class Responder {
public:
  Responder(const ServerData& data, PeerClock clock) : data_(data), clock_(std::move(clock)) {}

  // The reply to a request of a session logged on as `account` ("" before any log-on) whose role is
  // `role` (null before its login): replies/<account>/ before replies/; `seq` echoed, `result` "" unless
  // given, a null top-level `timestamp` set to the clock, forms resolved.
  Answer Reply(std::string_view name, const host::Json& request, const std::string& account,
               const host::Json& role);
  // The login reply of an account that names a player state, forms resolved.
  std::optional<host::Json> PlayerReply(int64_t number, const host::Json& request);
  // A push body as it goes on the wire: forms resolved (`request` for "$REQ.", none for pushes that follow
  // no request), a `data` object as its text.
  host::Json PushBody(const host::Json& body, const host::Json* request, const host::Json& role);

  int64_t Now() const { return clock_.Now(); }
  const PeerClock& Clock() const { return clock_; }

private:
  host::Json Resolve(const host::Json& body, const host::Json* request, const host::Json& role);

  const ServerData& data_;
  PeerClock clock_;
  int64_t nextId_ = 300000;
  std::map<std::string, std::size_t> turns_;
};

}  // namespace localserver
