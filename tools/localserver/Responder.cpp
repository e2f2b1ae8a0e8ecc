// The game server's answers over the peer's run.
#include "localserver/Responder.h"

namespace localserver {

namespace {

// Whether every field of `when` is the request's, compared as "by" compares them: as text.
bool Matches(const host::Json* when, const host::Json& request) {
  if (!when) return true;
  for (const auto& [field, value] : when->items()) {
    const host::Json* given = host::Field(request, field);
    if (!given || MatchKey(given) != MatchKey(&value)) return false;
  }
  return true;
}

void Collect(const host::Json& node, const host::Json& request, std::vector<FollowingPush>& out) {
  const host::Json* then = host::GetArray(node, "then");
  if (!then) return;
  for (const auto& p : *then) {
    if (!Matches(host::GetObject(p, "when"), request)) continue;
    const host::Json* body = host::Field(p, "body");
    out.push_back({host::GetNumber(p, "after_seconds").value_or(0), host::GetString(p, "name").value_or(""),
                   body ? *body : host::Json::object()});
  }
}

}  // namespace

Answer Responder::Reply(std::string_view name, const host::Json& request, const std::string& account,
                        const host::Json& role) {
  Answer answer;
  const host::Json* file = data_.FindReply(name, account);
  answer.fromFile = file != nullptr;
  host::Json chosen = host::Json::object();
  // Down the file's choices to one reply; each level's "then" follows whatever is chosen below it.
  std::string path;
  for (const host::Json* node = file; node;) {
    Collect(*node, request, answer.then);
    if (host::GetString(*node, "by")) {
      const std::string key = MatchKey(host::Field(request, *host::GetString(*node, "by")));
      const host::Json* next = host::Field(*host::GetObject(*node, "cases"), key);
      // Every value without a case shares the default's turns.
      path += next ? ".cases." + key : ".default";
      node = next ? next : host::Field(*node, "default");
    } else if (const host::Json* turns = host::GetArray(*node, "in_turn")) {
      path += ".in_turn";
      // Counted per account and per list over the run; the last entry answers every later request.
      std::size_t& n = turns_[account + '\n' + std::string(name) + '\n' + path];
      const std::size_t at = std::min(n, turns->size() - 1);
      ++n;
      path += "[" + std::to_string(at) + "]";
      node = &(*turns)[at];
    } else {
      chosen = *node;
      chosen.erase("then");
      node = nullptr;
    }
  }
  host::Json reply = Resolve(chosen, &request, role);
  if (const auto* seq = host::Field(request, "seq")) reply["seq"] = *seq;
  if (!reply.contains("result")) reply["result"] = "";
  if (const auto* stamp = host::Field(reply, "timestamp"); stamp && stamp->is_null())
    reply["timestamp"] = Now();
  answer.reply = AsSent(reply);
  return answer;
}

std::optional<host::Json> Responder::PlayerReply(int64_t number, const host::Json& request) {
  auto reply = data_.PlayerReply(number, request, Now());
  if (reply) *reply = Resolve(*reply, &request, host::Json());
  return reply;
}

host::Json Responder::PushBody(const host::Json& body, const host::Json* request, const host::Json& role) {
  return AsSent(Resolve(body, request, role));
}

host::Json Responder::Resolve(const host::Json& body, const host::Json* request, const host::Json& role) {
  FormInputs in{clock_, nextId_, request, role.is_null() ? nullptr : &role};
  return ResolveForms(body, in);
}

}  // namespace localserver
