// The local server's data folder: canned replies per request name, pushes, the login centre's answer, pages.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Json.h"

namespace localserver {

// A message the game server sends on its own, `afterSeconds` after the session starts or, when
// `afterRequest` is set, after each reply to that request. Its bodies still name their forms.
// With `everySeconds`, it comes again at that interval for as long as the session lasts, going round
// `bodies` when the entry lists several.
struct Push {
  double afterSeconds = 0;
  std::string name;
  host::Json body;
  std::string afterRequest;
  double everySeconds = 0;
  std::vector<host::Json> bodies;
  // The body of the n-th sending, from 0.
  const host::Json& BodyAt(std::size_t n) const { return bodies.empty() ? body : bodies[n % bodies.size()]; }
};

// A message as it goes on the wire: a `data` written as an object in the files is sent as its JSON text,
// as the server sends battle reports.
host::Json AsSent(const host::Json& body);

// An account of the login centre, or a channel's user (then `name` is the channel's user id and
// `password` the proof the channel hands over: its sign or token).
struct CentreAccount {
  std::string name;
  std::string password;
  int64_t number = 0;  // the account number; a role id is the number times 1000 plus the server id
  bool banned = false;
  std::vector<int64_t> relates;  // the servers the account has a role on
  int64_t last = 0;              // the server entered last, 0 for none
  std::string
      player;  // the player state its login replies carry (accounts/<player>.json); empty: the canned reply
};

class ServerData {
public:
  // Reads the folder; nothing, with `error` set, when a file is missing or not what it should be.
  static std::optional<ServerData> Load(const std::filesystem::path& folder, std::string& error);

  // The reply file of a request for a session logged on as `account` (replies/<account>/ read before
  // replies/), as written: its choices are made by the Responder. None when neither folder has one.
  const host::Json* FindReply(std::string_view name, const std::string& account) const;
  // The clock the data folder's settings.json sets ("clock": "YYYY-MM-DD HH:MM", UTC+8), as epoch seconds.
  std::optional<int64_t> ClockStart() const { return clockStart_; }

  // The login centre's answer, with every text "$GAME" replaced by the game server's address: the
  // server list with err 0 and no servers played before.
  std::string CentreReply(const std::string& gameAddress) const;
  // {"servers": [...]} with "$GAME" replaced.
  host::Json CentreServers(const std::string& gameAddress) const;
  const CentreAccount* FindAccount(const std::string& name) const;
  // A user of the channel that `path` serves ("logonMV", "logonQ", "LogonHaiWai") with that proof.
  const CentreAccount* FindChannelUser(std::string_view path, const std::string& user,
                                       const std::string& proof) const;
  // An account number above every number the data gives, for accounts registered while running.
  int64_t FirstFreeAccountNumber() const;
  // A plain page by name (the bulletin), if the folder has it.
  const std::string* Page(const std::string& name) const;

  const std::vector<Push>& Pushes() const { return pushes_; }
  // The sample payload of a push (push-samples.json), for pushes sent on cue; null when it has none.
  host::Json PushSample(const std::string& name) const {
    auto it = samples_.find(name);
    return it == samples_.end() ? host::Json() : it->second;
  }

  // The login reply of an account number that names a player state: that state with `seq` echoed,
  // `result` "" unless the state gives one and a null `timestamp` set to `now`; nothing otherwise.
  std::optional<host::Json> PlayerReply(int64_t number, const host::Json& request, int64_t now) const;

private:
  std::map<std::string, host::Json, std::less<>> replies_;
  std::map<std::string, std::map<std::string, host::Json, std::less<>>> accountReplies_;
  std::optional<int64_t> clockStart_;
  std::map<std::string, host::Json> players_;
  std::map<std::string, std::string> pages_;
  std::map<std::string, host::Json> samples_;
  std::vector<Push> pushes_;
  host::Json centre_;
  std::vector<CentreAccount> accounts_;
  std::map<std::string, std::vector<CentreAccount>, std::less<>> channelUsers_;
};

}  // namespace localserver
