// A network service with no transport: every connect fails and every page read comes back empty.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "host/core/Log.h"
#include "host/net/HostNetwork.h"

namespace host {

// Answers each connect and page read with a closure queued in pending_, which Poll later runs in
// order, so no handler is called from inside SendConnect or HttpRead.
class OfflineNetwork final : public HostNetwork {
public:
  explicit OfflineNetwork(LogSink& log) : log_(log) {}

  void SendConnect(std::string_view) override {
    log_.LogWarning("network: this build has no game-server transport");
    pending_.push_back([this] { DeliverSocket("50102", ""); });
  }
  void SendMessage(std::string_view name, std::string_view) override {
    log_.Log("network: not connected, dropped " + std::string(name));
  }
  bool IsConnected() const override { return false; }
  void CloseConnect() override {}
  void HttpRead(std::string, HttpHandler handler) override {
    pending_.push_back([handler = std::move(handler)] { handler(std::nullopt); });
  }
  void Poll() override {
    // The queue is moved out first, so a handler that connects or reads again queues for the next
    // Poll instead of changing the deque being walked.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& f : due) f();
  }

private:
  LogSink& log_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace host
