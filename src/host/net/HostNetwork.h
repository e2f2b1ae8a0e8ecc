// The host's network service: the game-server session and web page reads. No game knowledge.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/Coroutine.h"

namespace host {

class HostNetwork {
public:
  using SocketHandler = std::function<void(std::string_view name, std::string_view text)>;
  using ClosedHandler = std::function<void()>;
  using HttpHandler = std::function<void(std::optional<std::string> page)>;

  virtual ~HostNetwork() = default;

  // Connects to "host:port"; the outcome arrives later as a connection event ("50101", "50102", "50103").
  virtual void SendConnect(std::string_view address) = 0;
  // Sends one named message; while down it is dropped with a log line, never an error.
  virtual void SendMessage(std::string_view name, std::string_view text) = 0;
  virtual bool IsConnected() const = 0;
  // Closes the session or attempt that is open; exactly one "50103" follows on a later frame.
  virtual void CloseConnect() = 0;
  // Fetches a page; the handler runs exactly once, on the frame thread, with nothing on failure.
  virtual void HttpRead(std::string url, HttpHandler handler) = 0;
  // The same read for a coroutine: `auto page = co_await WaitForWeb{network.Fetch(url)};`.
  std::shared_ptr<const WebResult> Fetch(std::string url) {
    auto result = std::make_shared<WebResult>();
    HttpRead(std::move(url), [result](std::optional<std::string> page) {
      result->page = std::move(page);
      result->done = true;
    });
    return result;
  }
  // Once per frame: delivers what arrived, in order, through the handlers below.
  virtual void Poll() = 0;

  void SetHandlers(SocketHandler onSocket, ClosedHandler onClosed) {
    onSocket_ = std::move(onSocket);
    onClosed_ = std::move(onClosed);
  }

protected:
  void DeliverSocket(std::string_view name, std::string_view text) {
    if (onSocket_) onSocket_(name, text);
  }
  void DeliverClosed() {
    if (onClosed_) onClosed_();
  }

private:
  SocketHandler onSocket_;
  ClosedHandler onClosed_;
};

}  // namespace host
