// The game-server session over a real loopback socket: connection events, round trips, closes and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "host/core/Log.h"
#include "host/net/Framing.h"
#include "host/net/SocketNetwork.h"

namespace {

// The server side: accepts one connection at a time and speaks the same framing, polled like the client.
class Peer {
public:
  // Port 0 gives each test a free port of its own. Non-blocking accepts let Poll return when no
  // client is waiting.
  Peer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    acceptor_.non_blocking(true);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

  // One turn of the server: accept if there is no client, write what is queued, then read until
  // the socket is empty. Partial frames stay in the decoder until a later turn.
  void Poll() {
    asio::error_code ec;
    // While a client is held, a further connection waits in the listen queue and is accepted after
    // socket_ has been reset.
    if (!socket_) {
      asio::ip::tcp::socket s(io_);
      acceptor_.accept(s, ec);
      if (ec) return;
      s.non_blocking(true);
      socket_ = std::make_unique<asio::ip::tcp::socket>(std::move(s));
      ++accepted;
    }
    Flush();
    if (!socket_) return;
    char buf[4096];
    for (;;) {
      const std::size_t n = socket_->read_some(asio::buffer(buf), ec);
      if (ec == asio::error::would_block) break;
      // End of stream or an error both count as the client closing. Dropping the socket makes the
      // next Poll accept again.
      if (ec) {
        clientClosed = true;
        socket_.reset();
        return;
      }
      decoder_.Feed(std::string_view(buf, n));
      host::FrameView f;
      while (decoder_.Next(f) == host::DecodeStatus::Frame) received.emplace_back(f.name, f.text);
    }
  }
  // Queued and written from Poll, so a large write cannot block the one thread both sides share.
  void SendRaw(const std::string& bytes) {
    // The ASSERT macros return from the current function only, and they need it to be void. A
    // caller goes on after a failure here.
    ASSERT_TRUE(socket_);
    unsent_ += bytes;
    Flush();
  }
  void Send(std::string_view name, std::string_view text) {
    std::string f;
    ASSERT_TRUE(host::EncodeFrame(name, text, f));
    SendRaw(f);
  }
  // Closes once everything queued has been written, as a server that says goodbye does.
  void Close() {
    if (socket_) {
      // Blocking mode makes asio::write push out the whole queue before the close. Nothing polls
      // the client meanwhile, so the queue must fit into what the sockets can hold.
      socket_->non_blocking(false);
      asio::error_code ec;
      asio::write(*socket_, asio::buffer(unsent_), ec);
      socket_->close();
    }
    unsent_.clear();
    // With no socket held, the next Poll is ready for a new connection.
    socket_.reset();
  }
  bool HasClient() const { return socket_ != nullptr; }
  // A port that nobody listens on: this one, once the peer is gone.
  std::string ClosedAddress() {
    // Taken before the close, because a closed acceptor has no port to report.
    const std::string a = Address();
    acceptor_.close();
    return a;
  }

  std::vector<std::pair<std::string, std::string>> received;
  int accepted = 0;
  bool clientClosed = false;

private:
  // Writes until the queue is empty or the kernel takes no more; the remainder waits for the next
  // Poll. An error discards the queue but keeps the socket, so that the read in Poll is what
  // notices the lost client.
  void Flush() {
    while (socket_ && !unsent_.empty()) {
      asio::error_code ec;
      const std::size_t n = socket_->write_some(asio::buffer(unsent_), ec);
      if (ec == asio::error::would_block) return;
      if (ec) {
        unsent_.clear();
        return;
      }
      // A write may take only part of the queue, so just the bytes that went out are removed.
      unsent_.erase(0, n);
    }
  }

  // First of the asio members, so it is destroyed last, after the acceptor and the socket that
  // depend on it.
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::string unsent_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
  host::FrameDecoder decoder_;
};

// Client and server live on one thread and advance only when polled. Whatever the client reports
// is written into events as plain strings, so a test can compare the whole sequence at once.
class NetSocket : public ::testing::Test {
protected:
  NetSocket() { Attach(); }

  void Attach() {
    // Builds the session from the current options, so tests that change an option call Attach
    // again. The old session is destroyed once the new one exists.
    net = std::make_unique<host::SocketNetwork>(log, options);
    net->SetHandlers(
        [this](std::string_view name, std::string_view text) {
          // An event without text is stored by name alone, such as "50101"; one with text is
          // joined by a space, such as "First 1". It is stored before the hook runs, so an event
          // whose hook throws or closes the session is still listed.
          events.push_back(text.empty() ? std::string(name) : std::string(name) + " " + std::string(text));
          if (onEvent) onEvent(name);
        },
        [this] { events.push_back("closed"); });
  }

  // Polls both sides until the condition holds; the bound only keeps a broken build from hanging.
  bool PumpUntil(const std::function<bool()>& done) {
    // The condition is checked before the clock, so one that already holds returns true without a
    // single poll.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      peer.Poll();
      net->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Looks at the last event only. If one Poll delivers several, the earlier ones are missed, so
  // wait for the event that ends the sequence.
  bool PumpUntilEvent(std::string_view e) {
    return PumpUntil([&] { return !events.empty() && events.back() == e; });
  }
  // Polls a number of frames more, for what must not happen.
  void PumpFrames(int n) {
    for (int i = 0; i < n; ++i) {
      peer.Poll();
      net->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Leaves both ends ready. To be used when the last event is not already "50101", or the first
  // wait would end at once.
  void Connect() {
    net->SendConnect(peer.Address());
    ASSERT_TRUE(PumpUntilEvent("50101"));
    // The kernel can complete a connection before the peer accepts it, so the client may report
    // success first. Send and SendRaw need the peer's socket to be there.
    ASSERT_TRUE(PumpUntil([&] { return peer.HasClient(); }));
  }
  // Compares whole strings, so an event that carries text is counted only when the text is given
  // too.
  std::size_t Count(std::string_view e) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), e));
  }

  // The log, the options and the peer are declared before the session and so outlive it.
  host::LogSink log;
  host::SocketOptions options;
  Peer peer;
  std::unique_ptr<host::SocketNetwork> net;
  std::vector<std::string> events;
  // Optional hook, run inside net->Poll() for events that come through the message handler;
  // "closed" does not pass through it.
  std::function<void(std::string_view)> onEvent;
};

TEST_F(NetSocket, ConnectReportsConnectedOnce) {
  EXPECT_FALSE(net->IsConnected());
  net->SendConnect(peer.Address());
  // The state changes within the call, while the event waits for a Poll.
  EXPECT_TRUE(net->IsConnecting());
  EXPECT_TRUE(events.empty()) << "events come from Poll, never from the call";
  ASSERT_TRUE(PumpUntilEvent("50101"));
  EXPECT_TRUE(net->IsConnected());
  // A few more turns, to catch a second report of the same connection.
  PumpFrames(5);
  EXPECT_EQ(events, std::vector<std::string>{"50101"});
}

TEST_F(NetSocket, MessagesGoBothWaysInOrder) {
  Connect();
  net->SendMessage("RequestLogin", R"({"zone":1,"seq":1})");
  net->SendMessage("RequestHeroList", R"({"seq":2})");
  ASSERT_TRUE(PumpUntil([&] { return peer.received.size() == 2; }));
  EXPECT_EQ(peer.received[0], (std::pair<std::string, std::string>{"RequestLogin", R"({"zone":1,"seq":1})"}));
  EXPECT_EQ(peer.received[1].first, "RequestHeroList");

  peer.Send("RequestLogin", R"({"seq":1,"result":""})");
  peer.Send("NotifyUserInfo", R"({"energy":30})");
  // Three events: the connection itself at index 0 and the two messages after it.
  ASSERT_TRUE(PumpUntil([&] { return events.size() == 3; }));
  EXPECT_EQ(events[1], R"(RequestLogin {"seq":1,"result":""})");
  EXPECT_EQ(events[2], R"(NotifyUserInfo {"energy":30})");
}

TEST_F(NetSocket, PeerClosingIsFoundClosedThenDisconnected) {
  Connect();
  peer.Send("ErrorInfo", R"({"msg":"bye"})");
  // The message and the end of the stream may reach the client together. The message still has to
  // be delivered before the close is reported.
  peer.Close();
  ASSERT_TRUE(PumpUntilEvent("50103"));
  EXPECT_EQ(events, (std::vector<std::string>{"50101", R"(ErrorInfo {"msg":"bye"})", "closed", "50103"}));
  EXPECT_FALSE(net->IsConnected());
  PumpFrames(5);
  EXPECT_EQ(Count("50103"), 1u);
}

TEST_F(NetSocket, CloseConnectGivesExactlyOneLaterDisconnect) {
  Connect();
  net->CloseConnect();
  // The second call finds the session already closed and must not add another disconnect.
  net->CloseConnect();
  EXPECT_FALSE(net->IsConnected());
  EXPECT_EQ(Count("50103"), 0u) << "the disconnect comes on a later frame";
  // A single Poll is enough, even though the peer has not yet seen the close.
  net->Poll();
  EXPECT_EQ(Count("50103"), 1u);
  ASSERT_TRUE(PumpUntil([&] { return peer.clientClosed; }));
  PumpFrames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "50103"}))
      << "no found-closed for a close we asked for";
}

TEST_F(NetSocket, CloseConnectInsideAHandlerDropsTheRestOfThatSession) {
  Connect();
  // The hook closes the session while its first message is being handed over. Bytes of "Second"
  // may already be buffered, and they must be discarded along with the peer's own close.
  onEvent = [&](std::string_view name) {
    if (name == "First") net->CloseConnect();
  };
  peer.Send("First", "1");
  peer.Send("Second", "2");
  peer.Close();
  ASSERT_TRUE(PumpUntilEvent("50103"));
  PumpFrames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "First 1", "50103"}));
}

TEST_F(NetSocket, CloseConnectWithNothingOpenDoesNothing) {
  net->CloseConnect();
  PumpFrames(3);
  EXPECT_TRUE(events.empty());
}

TEST_F(NetSocket, SendWhileDownIsDroppedWithALogLine) {
  // Three states refuse a message: before any connection, while connecting, and after a close. The
  // message is dropped and not queued, which the empty list at the end confirms after the
  // connection has come up in between.
  net->SendMessage("RequestBag", "{}");
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "not connected, dropped RequestBag"));
  net->SendConnect(peer.Address());
  net->SendMessage("RequestWhileConnecting", "{}");
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "dropped RequestWhileConnecting"));
  ASSERT_TRUE(PumpUntilEvent("50101"));
  net->CloseConnect();
  net->SendMessage("RequestAfterClose", "{}");
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "dropped RequestAfterClose"));
  PumpFrames(10);
  EXPECT_TRUE(peer.received.empty());
}

TEST_F(NetSocket, RefusedConnectTakesTheClosedPath) {
  const std::string address = peer.ClosedAddress();
  net->SendConnect(address);
  ASSERT_TRUE(PumpUntilEvent("50103"));
  // No "50101" comes before these, so a "50103" does not prove that there was a connection.
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "50103"}));
  EXPECT_FALSE(net->IsConnected());
  EXPECT_FALSE(net->IsConnecting());
}

TEST_F(NetSocket, RefusedConnectRaisesTheExceptionWhenAskedTo) {
  // With this option, the same refusal puts "50102" ahead of the close events, which otherwise
  // stay as they are.
  options.exceptionOnConnectFailure = true;
  Attach();
  net->SendConnect(peer.ClosedAddress());
  ASSERT_TRUE(PumpUntilEvent("50103"));
  EXPECT_EQ(events, (std::vector<std::string>{"50102", "closed", "50103"}));
}

TEST_F(NetSocket, MalformedAddressesRaiseTheExceptionThenTheClosedPath) {
  // Ports run from 1 to 65535, so 0 and 65536 lie just outside. The other entries lack a host or a
  // port, or have extra characters, a scheme, a bare IPv6 address or a space in the host.
  for (const char* address : {"", "127.0.0.1", "127.0.0.1:", ":4000", "127.0.0.1:0", "127.0.0.1:65536",
                              "127.0.0.1:80x", "http://127.0.0.1:80", "::1:80", "[::1]", "host name:80"}) {
    SCOPED_TRACE(address);
    events.clear();
    net->SendConnect(address);
    EXPECT_TRUE(events.empty());
    // No network wait is involved: one Poll after the call delivers the full sequence.
    net->Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"50102", "closed", "50103"}));
  }
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "not a server address"));
  // An address from outside is logged escaped and cut: it cannot forge lines or fill the log.
  net->SendConnect("evil\n[error] forged\x1b[2J" + std::string(100000, 'a') + ":80");
  net->Poll();
  for (const auto& e : log.Entries()) {
    EXPECT_EQ(e.text.find('\n'), std::string::npos);
    EXPECT_EQ(e.text.find('\x1b'), std::string::npos);
    EXPECT_LT(e.text.size(), 1024u);
  }
}

TEST_F(NetSocket, ABadFrameClosesTheConnectionWithAnErrorLine) {
  Connect();
  peer.Send("Good", "{}");
  // The first four bytes give the length 0x7f000000, about 2.1 billion, followed by the name
  // length 1 and the name X. The list of characters keeps the NUL bytes that a plain literal would
  // end at.
  const std::string oversize = {'\x7f', '\x00', '\x00', '\x00', '\x01', 'X'};
  peer.SendRaw(oversize);
  ASSERT_TRUE(PumpUntilEvent("50103"));
  // The good frame ahead of the fault is still delivered, then the session takes the same path as
  // a close by the peer.
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "Good {}", "closed", "50103"}));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "over the limit"));
  // The client must also close its own end of the socket, and not just report the loss.
  ASSERT_TRUE(PumpUntil([&] { return peer.clientClosed; }));
}

TEST_F(NetSocket, AFrameNamedLikeAConnectionEventIsDropped) {
  Connect();
  // Handlers receive connection events and messages through the same call and tell them apart by
  // name. Without this filter a server could make a live session look disconnected.
  for (const char* code : {"50101", "50102", "50103", "50104", "50105", "50106"}) peer.Send(code, "");
  peer.Send("After", "1");
  ASSERT_TRUE(PumpUntilEvent("After 1"));
  // Dropping the frames does not end the session: the message behind them arrives.
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "After 1"}));
  EXPECT_TRUE(net->IsConnected());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "named like a connection event"));
}

TEST_F(NetSocket, AFloodOfSmallFramesIsHandedOverInBoundedBatchesInOrder) {
  Connect();
  constexpr int kFrames = 3000;
  // Each frame takes 7 to 10 bytes, 28,890 in total. The client is not polled until the peer has
  // written and closed, so the sum has to stay small enough for the sockets to hold.
  for (int i = 0; i < kFrames; ++i) peer.Send("N", std::to_string(i));
  peer.Close();
  // The largest number of events that a single net->Poll() added. PumpUntil cannot measure this,
  // hence the separate loop.
  std::size_t most = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((events.empty() || events.back() != "50103") && std::chrono::steady_clock::now() < limit) {
    peer.Poll();
    const std::size_t before = events.size();
    net->Poll();
    most = std::max(most, events.size() - before);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(events.size(), kFrames + 3u);  // "50101", the frames, "closed", "50103"
  // A lost, doubled or reordered frame shows at the first index that differs, and the assertion
  // stops there.
  for (int i = 0; i < kFrames; ++i)
    ASSERT_EQ(events[static_cast<std::size_t>(i) + 1], "N " + std::to_string(i));
  EXPECT_EQ(events[kFrames + 1], "closed");
  EXPECT_LE(most, options.maxMessagesPerPoll + 2);  // a batch, and the close events after the last one
}

TEST_F(NetSocket, AThrowingHandlerIsLoggedAndTheNextMessagesStillArrive) {
  Connect();
  // The exception is thrown inside net->Poll(). If it got out, it would leave PumpUntil and
  // "After" would not be seen.
  onEvent = [](std::string_view name) {
    if (name == "Boom") throw std::runtime_error("handler failed");
  };
  peer.Send("Boom", "1");
  peer.Send("After", "2");
  ASSERT_TRUE(PumpUntilEvent("After 2"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "handler failed"));
}

TEST_F(NetSocket, ReconnectAfterADropAndConnectOverAnOpenSession) {
  Connect();
  peer.Close();
  ASSERT_TRUE(PumpUntilEvent("50103"));
  // The last event is now "50103", so Connect really waits for the second connection.
  Connect();
  EXPECT_EQ(peer.accepted, 2);
  // A connect while connected ends the old session first, so every "50101" has its "50103".
  net->SendConnect(peer.Address());
  // Lets go of the replaced session at once, so the peer's next Poll can accept the new connection
  // waiting in the listen queue.
  peer.Close();
  ASSERT_TRUE(PumpUntil([&] { return Count("50101") == 3 && peer.HasClient(); }));
  // The first session was lost and reports "closed"; the second was replaced by the client's own
  // call and gives just "50103".
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "closed", "50103", "50101", "50103", "50101"}));
  net->SendMessage("RequestPing", "{}");
  ASSERT_TRUE(PumpUntil([&] { return !peer.received.empty(); }));
  EXPECT_EQ(peer.received.back().first, "RequestPing");
}

TEST_F(NetSocket, AMessageTheFramingCannotCarryIsRefusedAndTheSessionGoesOn) {
  Connect();
  // The text alone fills the limit. The name length byte and the 11 characters of the name put the
  // body 12 bytes over it.
  net->SendMessage("RequestHuge", std::string(host::kMaxFrameBody, 'x'));
  net->SendMessage("", "{}");
  net->SendMessage("RequestAfter", "{}");
  ASSERT_TRUE(PumpUntil([&] { return !peer.received.empty(); }));
  // The two refused messages left no bytes on the wire, or the peer could not have decoded the
  // third.
  EXPECT_EQ(peer.received.size(), 1u);
  EXPECT_EQ(peer.received[0].first, "RequestAfter");
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "cannot send RequestHuge"));
  EXPECT_TRUE(net->IsConnected());
}

TEST_F(NetSocket, AServerThatStopsReadingHasTheSessionClosed) {
  // 1 MiB. Attach follows, so that the session is built with this limit.
  options.maxUnsent = 1u << 20;
  Attach();
  Connect();
  // The peer is no longer polled: what the client sends piles up in the kernel, then in the client.
  const std::string chunk(1u << 20, 'x');
  // Each message carries 1 MiB of text. The loop ends when the session gives up, and 256 rounds
  // bound it if it does not.
  for (int i = 0; i < 256 && net->IsConnected(); ++i) net->SendMessage("RequestFlood", chunk);
  EXPECT_FALSE(net->IsConnected());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "stopped reading"));
  // SendMessage has already changed the state, but the events still wait for a Poll, as for other
  // closes.
  net->Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "closed", "50103"}));
}

TEST_F(NetSocket, ALargeReplyArrivesWhole) {
  Connect();
  const std::string big = "\"" + std::string(3u << 20, 'h') + "\"";
  // About 3 MiB. What the kernel does not take stays in the peer's queue and goes out as the
  // client's polls make room.
  peer.Send("RequestLogin", big);
  ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1].size(), std::string("RequestLogin ").size() + big.size());
}

TEST_F(NetSocket, DestroyingWhileConnectingOrConnectedIsQuiet) {
  net->SendConnect(peer.Address());
  // Destroyed with the attempt still under way, so no event of this first connection may reach the
  // list.
  net.reset();
  Attach();
  Connect();
  net->SendMessage("RequestPing", "{}");
  net.reset();
  // The one entry is from the second session. Destroying a connected session reports neither
  // "closed" nor a disconnect.
  EXPECT_EQ(events, std::vector<std::string>{"50101"});
}

}  // namespace
