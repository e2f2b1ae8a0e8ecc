// The local login centre.
#include "localserver/LoginCentre.h"

#include <array>
#include <chrono>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

namespace localserver {

namespace {

// The failure codes of the centre's replies (docs/protocol.md).
enum Err : int {
  kOk = 0,
  kMissingField = 1,
  kUnknownAccount = 2,
  kWrongPassword = 3,
  kBanned = 4,
  kAccountTaken = 5,
  kChannelRefused = 6,
};

// Each request with the query fields it must carry, in the order the client sends them.
struct Path {
  std::string_view name;
  std::array<std::string_view, 5> fields;
};
constexpr std::array<Path, 5> kPaths{{
    {"register", {"account", "password", "idfa", "version", "bundle"}},
    {"logon", {"account", "password", "idfa", "version", "bundle"}},
    {"logonMV", {"uid", "sign", "idfa", "version", "bundle"}},
    {"logonQ", {"uid", "token", "version", "bundle", "ccode"}},
    {"LogonHaiWai", {"un", "token", "appid", "version", "bundle"}},
}};

host::Json Failure(int err, std::string text) {
  return host::Json{{"err", err}, {"result", std::move(text)}};
}

}  // namespace

struct LoginCentre::Impl {
  const ServerData& data;
  std::string gameAddress;
  Logger& log;
  LogOns* logOns;
  httplib::Server server;
  std::thread thread;
  // Accounts registered while the server runs, by name, with their account numbers.
  std::mutex mutex;
  std::map<std::string, std::pair<std::string, int64_t>> registered;
  int64_t nextNumber;

  Impl(const ServerData& d, std::string g, Logger& l, LogOns* o)
      : data(d), gameAddress(std::move(g)), log(l), logOns(o), nextNumber(d.FirstFreeAccountNumber()) {
    // One request per connection: a client's idle keep-alive connection would otherwise hold up Stop.
    server.set_keep_alive_max_count(1);
    // Request paths end with the request's name; the centre's address may carry a prefix before it.
    server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      const auto slash = request.path.rfind('/');
      const std::string name = request.path.substr(slash == std::string::npos ? 0 : slash + 1);
      for (const auto& path : kPaths) {
        if (name != path.name) continue;
        // The query holds passwords and tokens: only the request's name and the outcome are logged.
        const host::Json reply = Answer(path, request);
        log.Line("centre: " + name + " answered with err " + host::DumpJson(reply["err"]));
        response.set_content(host::DumpJson(reply), "application/json");
        return;
      }
      if (const std::string* page = data.Page(name)) {
        log.Line("centre: page " + name + " served");
        response.set_content(*page, "text/plain; charset=utf-8");
        return;
      }
      log.Line("centre: nothing under " + name);
      response.status = 404;
    });
  }

  host::Json Answer(const Path& path, const httplib::Request& request) {
    for (std::string_view field : path.fields) {
      if (request.get_param_value_count(std::string(field)) != 1)
        return Failure(kMissingField, "請求缺少參數: " + std::string(field));
    }
    auto param = [&](std::string_view key) { return request.get_param_value(std::string(key)); };
    std::optional<CentreAccount> account;
    if (path.name == "register") {
      const std::string name = param("account");
      std::lock_guard<std::mutex> lock(mutex);
      if (data.FindAccount(name) || registered.count(name)) return Failure(kAccountTaken, "賬號已存在");
      registered[name] = {param("password"), nextNumber++};
      account = CentreAccount{name, "", registered[name].second, false, {}, 0, ""};
    } else if (path.name == "logon") {
      const std::string name = param("account");
      if (const CentreAccount* known = data.FindAccount(name)) {
        if (known->password != param("password")) return Failure(kWrongPassword, "密碼錯誤");
        account = *known;
      } else {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = registered.find(name);
        if (it == registered.end()) return Failure(kUnknownAccount, "賬號不存在");
        if (it->second.first != param("password")) return Failure(kWrongPassword, "密碼錯誤");
        account = CentreAccount{name, "", it->second.second, false, {}, 0, ""};
      }
    } else {
      // A channel user: the channel's user field and its proof must match a user the centre knows.
      const std::string_view userField = path.fields[0];
      const std::string_view proofField = path.fields[1];
      const CentreAccount* user = data.FindChannelUser(path.name, param(userField), param(proofField));
      if (!user) return Failure(kChannelRefused, "渠道驗證失敗，請重新登錄");
      account = *user;
    }
    if (account->banned) return Failure(kBanned, "賬號已被封停");
    if (logOns) logOns->Record(request.remote_addr, account->number, account->name);
    host::Json reply = data.CentreServers(gameAddress);
    reply["err"] = kOk;
    reply["result"] = "";
    host::Json relates = host::Json::array();
    for (const auto& server : account->relates) relates.push_back(host::Json{{"server", server}});
    reply["relates"] = std::move(relates);
    reply["last"] = account->last;
    return reply;
  }
};

LoginCentre::LoginCentre(const ServerData& data, std::string gameAddress, Logger& log, LogOns* logOns)
    : impl_(std::make_unique<Impl>(data, std::move(gameAddress), log, logOns)) {}

LoginCentre::~LoginCentre() { Stop(); }

int LoginCentre::Start(int port) {
  int bound = 0;
  if (port == 0)
    bound = impl_->server.bind_to_any_port("127.0.0.1");
  else if (impl_->server.bind_to_port("127.0.0.1", port))
    bound = port;
  if (bound <= 0) return 0;
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // A stop that came before the server runs would be lost and leave Stop waiting for ever.
  for (int waited = 0; !impl_->server.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void LoginCentre::Stop() {
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace localserver
