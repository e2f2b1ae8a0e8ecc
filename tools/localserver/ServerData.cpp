// The local server's data folder.
#include "localserver/ServerData.h"

#include "localserver/Forms.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace localserver {

namespace {

// The result is empty when the file can't be opened, while a file with no bytes gives an empty
// string, so the caller can tell the two apart. Binary mode keeps line endings as they are on
// disk.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `error` is written on failure alone and left as it was on success, so callers go by the empty
// result and not by the text.
std::optional<host::Json> ReadJson(const std::filesystem::path& path, std::string& error) {
  const auto text = ReadFile(path);
  if (!text) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  auto value = host::ParseJson(*text);
  if (!value) error = path.string() + " is not valid JSON";
  return value;
}

// A string is replaced when the whole of it equals `from`, at any depth: "$GAME" changes,
// "$GAME/x" stays. Object keys are left alone, since the loop visits values.
void Substitute(host::Json& value, const std::string& from, const std::string& to) {
  if (value.is_string() && value.get_ref<const std::string&>() == from)
    value = to;
  else if (value.is_structured())
    for (auto& child : value) Substitute(child, from, to);
}

// One account of centre.json; `userKey` and `proofKey` name its name and password fields.
std::optional<CentreAccount> ReadAccount(const host::Json& a, std::string_view userKey,
                                         std::string_view proofKey) {
  CentreAccount account;
  const auto name = host::GetString(a, userKey);
  const auto number = host::GetInt(a, "number");
  // The name and a number above 0 are what make an entry usable, and without them the caller fails
  // the whole load. The optional fields further down fall back to false, 0 or empty instead.
  if (!name || name->empty() || !number || *number <= 0) return std::nullopt;
  account.name = *name;
  account.password = host::GetString(a, proofKey).value_or("");
  account.number = *number;
  account.banned = host::GetBool(a, "banned").value_or(false);
  // An entry that gives no integer is dropped without failing the account.
  if (const host::Json* relates = host::GetArray(a, "relates"))
    for (const auto& r : *relates)
      if (const auto id = host::AsInt(&r)) account.relates.push_back(*id);
  account.last = host::GetInt(a, "last").value_or(0);
  account.player = host::GetString(a, "player").value_or("");
  return account;
}

}  // namespace

// Stops at the first problem, so `error` names one file at a time. The order of the steps matters
// where accounts name players: the states in accounts/ have to be read before those names can be
// checked.
std::optional<ServerData> ServerData::Load(const std::filesystem::path& folder, std::string& error) {
  ServerData data;
  // Passing `ec` makes the folder tests answer false for a path that can't be examined, where the
  // plain overloads would throw.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "no data folder at " + folder.string();
    return std::nullopt;
  }

  // centre.json has to exist. The other files and folders below are each looked for first and
  // passed over when absent.
  auto centre = ReadJson(folder / "centre.json", error);
  if (!centre) return std::nullopt;
  if (!centre->is_object()) {
    error = "centre.json must hold an object";
    return std::nullopt;
  }
  // Moved before the lists are looked up, so that the pointers below lead into `data.centre_` and
  // not into an emptied local. The whole object is kept because CentreServers reads its "servers"
  // later.
  data.centre_ = std::move(*centre);
  if (const host::Json* accounts = host::GetArray(data.centre_, "accounts")) {
    for (const auto& a : *accounts) {
      auto account = ReadAccount(a, "account", "password");
      if (!account) {
        error = "centre.json: every account needs an account name and a number above 0";
        return std::nullopt;
      }
      data.accounts_.push_back(std::move(*account));
    }
  }
  // Each key is the path FindChannelUser is asked for. A channel with an empty list gets no entry
  // in `channelUsers_`, and looking a user up there gives null just as for an unknown path.
  if (const host::Json* channels = host::GetObject(data.centre_, "channels")) {
    for (const auto& [path, users] : channels->items()) {
      if (!users.is_array()) {
        error = "centre.json: channels." + path + " must hold a list";
        return std::nullopt;
      }
      for (const auto& u : users) {
        auto user = ReadAccount(u, "user", "proof");
        if (!user) {
          error =
              "centre.json: every user of channels." + path + " needs a user, a proof and a number above 0";
          return std::nullopt;
        }
        data.channelUsers_[path].push_back(std::move(*user));
      }
    }
  }

  // replies/ and, in a folder per account, the replies that account gets in their place.
  auto readReplies = [&](const std::filesystem::path& dir, auto& into) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      // The regular-file test also passes over the account folders inside replies/, which the
      // second loop below reads.
      if (entry.path().extension() != ".json" || !entry.is_regular_file()) continue;
      auto reply = ReadJson(entry.path(), error);
      // Responder::Reply relies on this check: it takes `turns->size() - 1` and dereferences
      // "cases" without looking, so an empty "in_turn" or a "by" without "cases" must be refused
      // here.
      if (!reply || !CheckReplyNode(*reply, entry.path().string(), error)) return false;
      into[entry.path().stem().string()] = std::move(*reply);
    }
    return true;
  };
  const auto replies = folder / "replies";
  if (std::filesystem::is_directory(replies, ec)) {
    if (!readReplies(replies, data.replies_)) return std::nullopt;
    // The folder's name is the account and the file's stem the request:
    // replies/ann/RequestBag.json becomes `accountReplies_["ann"]["RequestBag"]`.
    for (const auto& entry : std::filesystem::directory_iterator(replies, ec))
      if (entry.is_directory() &&
          !readReplies(entry.path(), data.accountReplies_[entry.path().filename().string()]))
        return std::nullopt;
  }

  if (std::filesystem::exists(folder / "settings.json", ec)) {
    auto settings = ReadJson(folder / "settings.json", error);
    if (!settings) return std::nullopt;
    // Settings without a "clock" leave `clockStart_` empty, which is no error. A clock that is
    // there but can't be read stops the load, so a typing slip doesn't quietly start the peer at
    // another time.
    if (const host::Json* clock = host::Field(*settings, "clock")) {
      const auto text = host::AsString(clock);
      data.clockStart_ = text ? ParseClock(*text) : std::nullopt;
      if (!data.clockStart_) {
        error = (folder / "settings.json").string() + ": clock: must read \"YYYY-MM-DD HH:MM\" (UTC+8)";
        return std::nullopt;
      }
    }
  }

  const auto players = folder / "accounts";
  if (std::filesystem::is_directory(players, ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(players, ec)) {
      if (entry.path().extension() != ".json") continue;
      auto state = ReadJson(entry.path(), error);
      if (!state) return std::nullopt;
      if (!state->is_object()) {
        error = entry.path().string() + " must hold an object";
        return std::nullopt;
      }
      // The `true` lets the state use "$REQ." forms, since a login reply has a request to copy
      // from.
      if (!CheckForms(*state, true, entry.path().string(), error)) return std::nullopt;
      data.players_[entry.path().stem().string()] = std::move(*state);
    }
  }
  // An account without a player passes, as it gets the canned reply. This runs once accounts/ has
  // been read in full; any earlier and valid names would be refused.
  auto known = [&](const CentreAccount& a) { return a.player.empty() || data.players_.count(a.player); };
  for (const auto& a : data.accounts_)
    if (!known(a)) {
      error =
          "centre.json: the account " + a.name + " names the player " + a.player + ", which accounts/ lacks";
      return std::nullopt;
    }
  for (const auto& [path, users] : data.channelUsers_)
    for (const auto& u : users)
      if (!known(u)) {
        error = "centre.json: the user " + u.name + " of " + path + " names the player " + u.player +
                ", which accounts/ lacks";
        return std::nullopt;
      }

  if (std::filesystem::exists(folder / "push-samples.json", ec)) {
    auto samples = ReadJson(folder / "push-samples.json", error);
    if (!samples) return std::nullopt;
    if (!samples->is_object()) {
      error = "push-samples.json must hold an object of push name -> payload";
      return std::nullopt;
    }
    for (auto it = samples->begin(); it != samples->end(); ++it) {
      // Samples are sent on cue with no request behind them, so `false` refuses "$REQ." forms
      // here.
      if (!CheckForms(it.value(), false, (folder / "push-samples.json").string() + ": " + it.key(), error))
        return std::nullopt;
      data.samples_[it.key()] = it.value();
    }
  }

  const auto pages = folder / "pages";
  if (std::filesystem::is_directory(pages, ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(pages, ec)) {
      if (!entry.is_regular_file()) continue;
      // Pages are keyed by stem whatever their extension, so notice.html is found as "notice", and
      // stems should be unique because a later file replaces an earlier one. A page that can't be
      // read is skipped without failing the load.
      if (auto text = ReadFile(entry.path())) data.pages_[entry.path().stem().string()] = std::move(*text);
    }
  }

  if (std::filesystem::exists(folder / "pushes.json", ec)) {
    auto pushes = ReadJson(folder / "pushes.json", error);
    if (!pushes) return std::nullopt;
    if (!pushes->is_array()) {
      error = "pushes.json must hold a list";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < pushes->size(); ++i) {
      const host::Json& p = (*pushes)[i];
      Push push;
      const auto name = host::GetString(p, "name");
      const auto after = host::GetNumber(p, "after_seconds");
      if (!name || name->empty() || !after || *after < 0) {
        error = "pushes.json: every entry needs a name and after_seconds of 0 or more";
        return std::nullopt;
      }
      push.name = *name;
      push.afterSeconds = *after;
      // Without a "body" the push carries an empty object, not null.
      if (const auto* body = host::Field(p, "body"))
        push.body = *body;
      else
        push.body = host::Json::object();
      push.afterRequest = host::GetString(p, "after_request").value_or("");
      push.everySeconds = host::GetNumber(p, "every_seconds").value_or(0);
      if (const auto* bodies = host::GetArray(p, "bodies"))
        for (const auto& b : *bodies) push.bodies.push_back(b);
      // A "bodies" that is empty or no list leaves `push.bodies` empty although the field is
      // there. BodyAt would then fall back to `body`, so the entry is refused instead.
      if (push.everySeconds < 0 || (host::Field(p, "bodies") && push.bodies.empty())) {
        error = "pushes.json: every_seconds must be 0 or more and bodies a list with an entry";
        return std::nullopt;
      }
      // A push that follows a request may copy from it; one counted from the connect has none.
      const std::string where = (folder / "pushes.json").string() + ": [" + std::to_string(i) + "]";
      if (!CheckForms(push.body, !push.afterRequest.empty(), where + ".body", error)) return std::nullopt;
      // Each body is checked under its own index, so an error can read "pushes.json:
      // [0].bodies[1]: a: ...".
      for (std::size_t b = 0; b < push.bodies.size(); ++b)
        if (!CheckForms(push.bodies[b], !push.afterRequest.empty(),
                        where + ".bodies[" + std::to_string(b) + "]", error))
          return std::nullopt;
      data.pushes_.push_back(std::move(push));
    }
  }
  return data;
}

// {"data":{"end":5}} becomes {"data":"{\"end\":5}"}. A `data` that is already text passes
// unchanged, so a second call does nothing more. Forms must be resolved first, because inside the
// text "$NOW" is no longer a value of its own. `contains` is tested before the const `[]`, which
// is undefined for a missing key.
host::Json AsSent(const host::Json& body) {
  if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) return body;
  host::Json sent = body;
  sent["data"] = host::DumpJson(body["data"]);
  return sent;
}

// The fallback is per request name, not per folder: an account with its own RequestBag still gets
// the shared RequestMail. The pointer leads into this object's maps, so it is good for as long as
// the ServerData lives.
const host::Json* ServerData::FindReply(std::string_view name, const std::string& account) const {
  if (!account.empty())
    if (const auto own = accountReplies_.find(account); own != accountReplies_.end())
      if (const auto it = own->second.find(name); it != own->second.end()) return &it->second;
  const auto it = replies_.find(name);
  return it == replies_.end() ? nullptr : &it->second;
}

// Works on a copy, so `centre_` keeps its "$GAME" for the next call. Without a "servers" list the
// answer holds an empty one.
host::Json ServerData::CentreServers(const std::string& gameAddress) const {
  host::Json servers = host::Json::array();
  if (const host::Json* list = host::GetArray(centre_, "servers")) servers = *list;
  Substitute(servers, "$GAME", gameAddress);
  return host::Json{{"servers", std::move(servers)}};
}

std::string ServerData::CentreReply(const std::string& gameAddress) const {
  host::Json reply = CentreServers(gameAddress);
  reply["err"] = 0;
  reply["result"] = "";
  reply["relates"] = host::Json::array();
  reply["last"] = 0;
  return host::DumpJson(reply);
}

// Matches on the name alone; neither the password nor `banned` is looked at here. If a name is
// listed twice, the first entry is found.
const CentreAccount* ServerData::FindAccount(const std::string& name) const {
  for (const auto& a : accounts_)
    if (a.name == name) return &a;
  return nullptr;
}

const CentreAccount* ServerData::FindChannelUser(std::string_view path, const std::string& user,
                                                 const std::string& proof) const {
  const auto it = channelUsers_.find(path);
  if (it == channelUsers_.end()) return nullptr;
  for (const auto& u : it->second)
    if (u.name == user && u.password == proof) return &u;
  return nullptr;
}

// With no account above 10000 the result is 10001; with 10001 and 10007 in the data it is 10008.
// It reads loaded data alone and gives the same number at each call, so a caller registering
// several accounts has to count on from it.
int64_t ServerData::FirstFreeAccountNumber() const {
  int64_t top = 10000;
  for (const auto& a : accounts_) top = std::max(top, a.number);
  for (const auto& [path, users] : channelUsers_)
    for (const auto& u : users) top = std::max(top, u.number);
  return top + 1;
}

const std::string* ServerData::Page(const std::string& name) const {
  const auto it = pages_.find(name);
  return it == pages_.end() ? nullptr : &it->second;
}

// Works from the number and not the name, over accounts and then channel users. There is no early
// exit, so the last match counts if a number occurs twice. Forms are still unresolved in the
// result; Responder::PlayerReply resolves them.
std::optional<host::Json> ServerData::PlayerReply(int64_t number, const host::Json& request,
                                                  int64_t now) const {
  const CentreAccount* account = nullptr;
  for (const auto& a : accounts_)
    if (a.number == number) account = &a;
  for (const auto& [path, users] : channelUsers_)
    for (const auto& u : users)
      if (u.number == number) account = &u;
  if (!account || account->player.empty()) return std::nullopt;
  const auto it = players_.find(account->player);
  if (it == players_.end()) return std::nullopt;
  // A copy, so the stored state keeps its forms and its null `timestamp` for the next login.
  host::Json reply = it->second;
  if (const host::Json* seq = host::Field(request, "seq")) reply["seq"] = *seq;
  if (!reply.contains("result")) reply["result"] = "";
  // `contains` comes first because `[]` on a non-const object would insert a null, and a state
  // written without a `timestamp` would then gain one.
  if (reply.contains("timestamp") && reply["timestamp"].is_null()) reply["timestamp"] = now;
  return reply;
}

}  // namespace localserver
