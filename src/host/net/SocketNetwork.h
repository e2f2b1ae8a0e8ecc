// The real network service: the game-server session over TCP with our framing, and page reads over HTTP(S).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "host/net/Framing.h"
#include "host/net/HostNetwork.h"
#include "host/net/HttpClient.h"

namespace host {

class LogSink;

struct SocketOptions {
  // A connect that has not completed by then counts as failed; the operating system's own limit is
  // minutes, far longer than a player waits.
  double connectTimeoutSeconds = 15;
  std::size_t maxFrameBody = kMaxFrameBody;
  // Bytes read in one Poll at most, so a flood cannot stall a frame; the rest waits for the next.
  std::size_t maxReadPerPoll = 1u << 20;
  // Messages handed to the client in one Poll at most: many small frames cost a frame as much as a few
  // large ones. The rest keep their order and go out with the next Poll; reading waits while as many
  // are queued.
  std::size_t maxMessagesPerPoll = 256;
  // Bytes waiting to go out at most; a peer that stops reading for that long has the session closed.
  std::size_t maxUnsent = 16u << 20;
  // Whether a failed connect (refused, unreachable, time-out, unknown host) also raises "50102" before
  // the closed path. Off: the client treats "50102" as fatal, and a server that is down must leave the
  // player able to try again.
  bool exceptionOnConnectFailure = false;
  HttpOptions http;
};

// Connection events, delivered through DeliverSocket with an empty text, and the closed handler:
//   connected                          -> "50101"
//   connection found closed (peer closed, read or write error, bad frame, unsent data over the limit)
//                                      -> closed handler, then "50103"
//   connect failed (refused, unreachable, time-out, unknown host)
//                                      -> closed handler, then "50103"
//   malformed address                  -> "50102", closed handler, then "50103"
//   CloseConnect while a session or attempt is open
//                                      -> "50103" alone, on a later Poll; nothing else of that session
//   SendConnect while a session is open -> the old one ends as by CloseConnect ("50103" if "50101" was
//                                         delivered for it), then the new attempt's events
// Messages received before a close are delivered before its events. Everything is delivered from Poll.
class SocketNetwork final : public HostNetwork {
public:
  explicit SocketNetwork(LogSink& log, SocketOptions options = {});
  ~SocketNetwork() override;
  SocketNetwork(const SocketNetwork&) = delete;
  SocketNetwork& operator=(const SocketNetwork&) = delete;

  void SendConnect(std::string_view address) override;
  void SendMessage(std::string_view name, std::string_view text) override;
  bool IsConnected() const override;
  void CloseConnect() override;
  void HttpRead(std::string url, HttpHandler handler) override;
  void Poll() override;

  // True while a connect is under way (resolving or connecting).
  bool IsConnecting() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  HttpClient http_;
};

}  // namespace host
