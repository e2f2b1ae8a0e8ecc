// The login centre's requests (addresses with percent-encoded queries) and its reply, decoded without
// throwing, with the checks that keep an address from outside from doing more than it should.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client::protocol::centre {

// A game server of the login centre's list.
struct ServerEntry {
  int64_t id = 0;
  std::string name;
  std::string status;
  std::string host;  // "host:port"
  // False when `host` is not a plain host:port: the server is shown as under maintenance and not entered.
  bool hostOk = true;
};

// One server the account has a role on; `server` is absent when the entry named none.
struct RelateEntry {
  std::optional<int64_t> server;
};

// The reply to every login-centre request.
struct LoginCentreReply {
  bool ok = false;     // `err` is the number 0
  std::string result;  // the failure text, when `err` is not 0
  bool hasResult = false;
  std::vector<ServerEntry> servers;
  std::vector<RelateEntry> relates;
  std::optional<int64_t> last;  // absent, or not a whole number: no last server
  std::string lastText;         // `last` as the reply wrote it ("nil" when absent), for the error line

  // Nothing when the text is not a JSON object holding `err`: the answer is unusable. Entries of the
  // wrong shape are left out, each with a line in `problems`.
  static std::optional<LoginCentreReply> Decode(std::string_view text, std::vector<std::string>& problems);
};

// "host:port" with a host name, an IPv4 address or a bracketed IPv6 address and a port from 1 to
// 65535; no scheme, user, path, query or spaces.
bool IsServerAddress(std::string_view address);

// The login-centre address may be https, or plain http to this machine (the local peer) only.
bool IsCentreAddressAllowed(std::string_view address);

// The query of each request, its fields in the order the centre reads them; every value is
// percent-encoded.
constexpr std::string_view kRegister = "register";
constexpr std::string_view kLogOn = "logon";
constexpr std::string_view kLogOnMarovel = "logonMV";
constexpr std::string_view kLogOnQuick = "logonQ";
constexpr std::string_view kLogOnOverseas = "LogonHaiWai";

std::string AccountQuery(std::string_view account, std::string_view password, std::string_view bundle);
// The SDK's query text goes first as the SDK gave it; nothing the player typed is added to it.
std::string MarovelQuery(std::string_view sdkQuery, std::string_view bundle);
std::string QuickQuery(std::string_view uid, std::string_view token, std::string_view version,
                       std::string_view bundle, std::string_view channelId);
std::string OverseasQuery(std::string_view userName, std::string_view token, std::string_view appId,
                          std::string_view version, std::string_view bundle);
// The centre address, the request's path, then "?" and the query.
std::string Url(std::string_view centreAddress, std::string_view path, std::string_view query);

}  // namespace client::protocol::centre
