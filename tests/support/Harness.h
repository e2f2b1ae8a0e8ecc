// A booted client on a virtual clock with a connected peer that swallows what it is sent: the common
// ground of the benchmarks and the fuzz targets, which drive the client without a test framework.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/logic/Network.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "support/Accounts.h"

namespace harness {

class SinkNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override { connected_ = true; }
  void SendMessage(std::string_view, std::string_view) override {}
  bool IsConnected() const override { return connected_; }
  void CloseConnect() override { connected_ = false; }
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}

private:
  bool connected_ = true;
};

struct BootedClient {
  host::VirtualClock clock;
  std::unique_ptr<host::Host> host;
  std::unique_ptr<client::Client> game;

  // `folder` names the data folder under the temp directory; the shipped data fills it. `beforeLaunch`
  // may then change the filled folder (a larger table) before the client reads it.
  explicit BootedClient(std::string_view folder, std::unique_ptr<host::HostNetwork> network = nullptr,
                        const std::function<void(const std::filesystem::path&)>& beforeLaunch = {}) {
    const auto dir = std::filesystem::temp_directory_path() / std::string(folder);
    std::filesystem::create_directories(dir);
    host::HostOptions options;
    options.shippedData = CARD_SOURCE_DATA;
    options.dataFolder = dir.string();
    host = std::make_unique<host::Host>(clock, options,
                                        network ? std::move(network) : std::make_unique<SinkNetwork>());
    if (beforeLaunch) beforeLaunch(dir);
    game = std::make_unique<client::Client>(*host);
    game->Launch();
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Frame() {
    clock.Advance(1.0 / 30);
    host->Frame(1.0 / 30);
  }
  // Connected and logged in through the message entry point with an authored account's login reply,
  // then two seconds of frames, as the first screens settle.
  void LogIn(const std::string& account) {
    auto& network = game->Get<client::Network>();
    network.OnSocket("50101", "");
    host::Json login = testsupport::AccountLoginReply(account);
    login["seq"] = network.Seq - 1;
    network.OnSocket("RequestLogin", host::DumpJson(login));
    for (int i = 0; i < 60; ++i) Frame();
  }
};

}  // namespace harness
