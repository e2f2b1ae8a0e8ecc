// The far side of the network for tests: records what the client sent and injects what the server says.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Json.h"
#include "host/net/HostNetwork.h"

namespace testsupport {

class FakeServer final : public host::HostNetwork {
public:
  struct Sent {
    std::string name;
    std::string text;
    host::Json body;  // the parsed text (null when it was not JSON)
  };

  // What the client did.
  std::vector<std::string> connects;  // addresses asked for
  std::vector<Sent> sent;
  std::vector<std::string> httpRequests;
  int closes = 0;

  // Whether a connect is answered with "50101" on the next frame (else the test answers it).
  bool acceptConnects = true;
  // Whether a connect is refused: found closed, then "50103", on the next frame, as the real transport
  // reports a refused connect. Beats `acceptConnects`.
  bool refuseConnects = false;
  // Pages served to HttpRead by exact URL; a URL not here goes to `web` when set, else gets nothing.
  std::map<std::string, std::string> pages;
  std::function<std::optional<std::string>(const std::string& url)> web;
  // With `holdHttp`, reads wait until the test answers them, in whatever order it likes.
  bool holdHttp = false;
  // Answers the first held read whose URL starts with `prefix` (on the next frame); false when none.
  bool AnswerHttp(std::string_view prefix, std::optional<std::string> page);
  std::size_t HeldHttp() const { return held_.size(); }

  // Requests the server answers by itself, by name: the reply (with the request's `seq`) comes on the next
  // frame. A test that answers one itself takes its name out first.
  std::map<std::string, host::Json> answers;
  // A canned answer's last touch as it goes, by name: the player's own figures the client holds then.
  std::map<std::string, std::function<void(host::Json& reply)>> fill;

  // The server side: each is delivered on the client's next frame, in order.
  void Connect();
  // The server drops the connection: found closed, then "50103", as the real transport reports it.
  void Drop();
  // A connect left unanswered runs out of the transport's time: found closed, then "50103".
  void TimeOutConnect();
  void Send(std::string name, const host::Json& body);
  void SendText(std::string name, std::string text);

  // The last message of that name the client sent, if any.
  const Sent* Last(std::string_view name) const;
  std::size_t Count(std::string_view name) const;

  void SendConnect(std::string_view address) override;
  void SendMessage(std::string_view name, std::string_view text) override;
  bool IsConnected() const override { return connected_; }
  void CloseConnect() override;
  void HttpRead(std::string url, HttpHandler handler) override;
  void Poll() override;

private:
  bool connected_ = false;
  bool connecting_ = false;
  std::deque<std::function<void()>> queue_;
  std::vector<std::pair<std::string, HttpHandler>> held_;
};

}  // namespace testsupport
