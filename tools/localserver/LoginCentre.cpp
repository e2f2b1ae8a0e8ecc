// The local login centre.
#include "localserver/LoginCentre.h"

#include <array>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace localserver {

namespace {

// The login-centre requests the client sends; each is answered with the server list.
constexpr std::array<std::string_view, 5> kCentreRequests = {"register", "logon", "logonMV", "logonQ", "LogonHaiWai"};

}  // namespace

struct LoginCentre::Impl {
  const ServerData& data;
  std::string gameAddress;
  Logger& log;
  httplib::Server server;
  std::thread thread;

  Impl(const ServerData& d, std::string g, Logger& l) : data(d), gameAddress(std::move(g)), log(l) {
    // One request per connection: a client's idle keep-alive connection would otherwise hold up Stop.
    server.set_keep_alive_max_count(1);
    // Request paths end with the request's name; the centre's address may carry a prefix before it.
    server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      const auto slash = request.path.rfind('/');
      const std::string name = request.path.substr(slash == std::string::npos ? 0 : slash + 1);
      for (auto known : kCentreRequests) {
        if (name == known) {
          // The query holds passwords and tokens: only the request's name is logged.
          log.Line("centre: " + name + " answered");
          response.set_content(data.CentreReply(gameAddress), "application/json");
          return;
        }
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
};

LoginCentre::LoginCentre(const ServerData& data, std::string gameAddress, Logger& log)
    : impl_(std::make_unique<Impl>(data, std::move(gameAddress), log)) {}

LoginCentre::~LoginCentre() { Stop(); }

int LoginCentre::Start(int port) {
  int bound = 0;
  if (port == 0) bound = impl_->server.bind_to_any_port("127.0.0.1");
  else if (impl_->server.bind_to_port("127.0.0.1", port)) bound = port;
  if (bound <= 0) return 0;
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  return bound;
}

void LoginCentre::Stop() {
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace localserver
