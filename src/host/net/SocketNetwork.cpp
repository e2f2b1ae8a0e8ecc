// The real network service: a non-blocking asio socket polled once per frame, and the HTTP client.
#include "host/net/SocketNetwork.h"

#include <array>
#include <chrono>
#include <deque>
#include <exception>
#include <optional>

#include <asio.hpp>

#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/net/ConnectionCodes.h"

namespace host {

namespace {

// Turns asynchronous connects and non-blocking reads into a queue of events that Poll hands to the
// client. Connect starts a timer and a resolve on a Conn, and their handlers run only inside Poll,
// through io.poll(). Send encodes into the Conn's unsent buffer and writes what the socket takes;
// Poll reads, flushes the rest and then delivers. Fail and EndByRequest both release the socket
// through Drop and differ in the events they queue. Events carry a session id, so those of a
// session the client has ended are skipped.
struct Address {
  std::string host;
  std::string port;
};

// "host:port" or "[v6-address]:port", port 1 to 65535.
std::optional<Address> ParseAddress(std::string_view text) {
  Address a;
  std::string_view port;
  // For "[::1]:80" the bracket closes at index 4, which gives host "::1" and port "80".
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      return std::nullopt;
    a.host = std::string(text.substr(1, close - 1));
    port = text.substr(close + 2);
  } else {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    a.host = std::string(text.substr(0, colon));
    // A second colon means an IPv6 address without brackets, such as "::1:80", where host and port
    // cannot be told apart.
    if (a.host.find(':') != std::string::npos) return std::nullopt;
    port = text.substr(colon + 1);
  }
  // At most five digits keeps value at 99999 or less, so the sum below cannot overflow before its
  // range check.
  if (a.host.empty() || port.empty() || port.size() > 5) return std::nullopt;
  for (char c : a.host)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '/' || c == '@') return std::nullopt;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  a.port = std::string(port);
  return a;
}

}  // namespace

struct SocketNetwork::Impl {
  enum class Kind { Message, Connected, Exception, FoundClosed, Disconnected };
  struct Event {
    uint64_t session;  // 0: delivered whatever happened since
    Kind kind;
    std::string name;
    std::string text;
  };
  // Failed lasts until the session's Disconnected event is delivered. conn is already null by
  // then, but live keeps the id so that the queued close events do not count as stale.
  enum class State { Idle, Connecting, Connected, Failed };

  // One session or attempt. Completion handlers hold it, so it outlives a close that they still report.
  struct Conn {
    Conn(asio::io_context& io, uint64_t i, std::size_t maxBody)
        : id(i), socket(io), resolver(io), timer(io), decoder(maxBody) {}
    uint64_t id;
    std::string address;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer timer;
    FrameDecoder decoder;
    // Bytes before unsentPos are already sent. Flush clears the buffer only once all of it is out.
    std::string unsent;
    std::size_t unsentPos = 0;
  };

  LogSink& log;
  SocketOptions options;
  asio::io_context io;
  std::shared_ptr<Conn> conn;  // the live session, if any
  State state = State::Idle;
  uint64_t live = 0;       // id of the live session; 0 when none
  bool announced = false;  // "50101" of the live session has reached the client
  // Starts at 1 because session 0 marks an event that is delivered regardless of the live session.
  uint64_t nextId = 1;
  std::deque<Event> queue;
  std::array<char, 64 * 1024> readBuffer{};

  Impl(LogSink& l, SocketOptions o) : log(l), options(std::move(o)) {}

  ~Impl() { Drop(); }

  void Push(uint64_t session, Kind kind, std::string name = {}, std::string text = {}) {
    queue.push_back(Event{session, kind, std::move(name), std::move(text)});
  }

  // Lets go of the socket; its pending handlers see a session that is no longer live.
  void Drop() {
    if (!conn) return;
    asio::error_code ignored;
    conn->resolver.cancel();
    conn->timer.cancel();
    // Shutdown reports an error on a socket that never connected, as in a dropped attempt. The
    // error-code overload keeps that from throwing, also out of the destructor.
    conn->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    conn->socket.close(ignored);
    conn.reset();
  }

  // The live session is found closed: its close events follow the messages already queued.
  void Fail(const std::string& why, bool error) {
    // A session fails once: later calls find no conn, so the close events are not queued twice.
    if (!conn || state == State::Failed) return;
    const std::string line = "network: " + why;
    if (error)
      log.LogError(line);
    else
      log.LogWarning(line);
    // Read before the state changes, since Failed no longer tells an attempt from an open session.
    const bool attempt = state == State::Connecting;
    Drop();
    state = State::Failed;
    if (attempt && options.exceptionOnConnectFailure) Push(live, Kind::Exception, std::string(kException));
    Push(live, Kind::FoundClosed);
    Push(live, Kind::Disconnected, std::string(kDisconnect));
  }

  // Ends the live session at the client's request: one "50103" and nothing else of it.
  void EndByRequest(bool alwaysReport) {
    const bool report = alwaysReport || announced;
    Drop();
    state = State::Idle;
    // With live at 0, events still queued for the old session become stale. The "50103" below is
    // pushed with session 0 so that it gets through, even if a new connect follows at once.
    live = 0;
    announced = false;
    if (report) Push(0, Kind::Disconnected, std::string(kDisconnect));
  }

  void Connect(std::string_view address) {
    // Also true for a failed session whose close events are still queued; those are then
    // discarded, and "50103" is sent only if "50101" was delivered.
    if (live != 0) {
      log.Log("network: a new connect replaces the current session");
      EndByRequest(false);
    }
    // Even a malformed address takes an id, so that its three events belong to a live session and
    // Poll returns the state to Idle with the last one.
    live = nextId++;
    announced = false;
    const auto parsed = ParseAddress(address);
    if (!parsed) {
      log.LogError("network: not a server address (host:port): \"" + LogText(address, 256) + "\"");
      state = State::Failed;
      Push(live, Kind::Exception, std::string(kException));
      Push(live, Kind::FoundClosed);
      Push(live, Kind::Disconnected, std::string(kDisconnect));
      return;
    }
    conn = std::make_shared<Conn>(io, live, options.maxFrameBody);
    conn->address = std::string(address);
    state = State::Connecting;
    log.Log("network: connecting to " + conn->address);

    // One limit covers resolving and connecting together: the timer is not restarted between the
    // two.
    conn->timer.expires_after(std::chrono::duration_cast<asio::steady_timer::duration>(
        std::chrono::duration<double>(options.connectTimeoutSeconds)));
    conn->timer.async_wait([this, c = conn](const asio::error_code& ec) {
      // A timer that expired just before it was cancelled still arrives without an error, so the
      // session and state are checked as well as ec.
      if (ec || c != conn || state != State::Connecting) return;
      Fail("connecting to " + c->address + " timed out", false);
    });
    conn->resolver.async_resolve(
        parsed->host, parsed->port, asio::ip::tcp::resolver::numeric_service,
        [this, c = conn](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
          // Checked before ec: a resolve cancelled by Drop also ends in an error, which must not
          // be reported against a newer session.
          if (c != conn || state != State::Connecting) return;
          if (ec) return Fail("cannot find " + c->address + ": " + ec.message(), false);
          asio::async_connect(
              c->socket, results, [this, c](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                if (c != conn || state != State::Connecting) return;
                if (ec2) return Fail("cannot connect to " + c->address + ": " + ec2.message(), false);
                OnConnected();
              });
        });
  }

  void OnConnected() {
    asio::error_code ec;
    conn->timer.cancel();
    // Read and Flush loop until the socket would block; on a blocking socket they would hang the
    // frame.
    conn->socket.non_blocking(true, ec);
    if (!ec) conn->socket.set_option(asio::ip::tcp::no_delay(true), ec);
    // The state is still Connecting here, so Fail treats this as a failed connect.
    if (ec) return Fail("cannot set up the socket to " + conn->address + ": " + ec.message(), false);
    state = State::Connected;
    log.Log("network: connected to " + conn->address);
    Push(live, Kind::Connected, std::string(kConnect));
  }

  void Send(std::string_view name, std::string_view text) {
    if (state != State::Connected) {
      log.LogWarning("network: not connected, dropped " + std::string(name));
      return;
    }
    std::string why;
    if (!EncodeFrame(name, text, conn->unsent, &why, options.maxFrameBody)) {
      log.LogError("network: cannot send " + std::string(name.substr(0, 64)) + ": " + why);
      return;
    }
    // Only bytes not yet sent count: 17 MiB in the buffer with 2 MiB already sent is 15 MiB, under
    // the default 16.
    if (conn->unsent.size() - conn->unsentPos > options.maxUnsent)
      return Fail("the server stopped reading; " + std::to_string(conn->unsent.size() - conn->unsentPos) +
                      " bytes unsent, closing the connection",
                  true);
    Flush();
  }

  void Flush() {
    while (state == State::Connected && conn->unsentPos < conn->unsent.size()) {
      asio::error_code ec;
      const std::size_t n = conn->socket.write_some(
          asio::buffer(conn->unsent.data() + conn->unsentPos, conn->unsent.size() - conn->unsentPos), ec);
      // The system's send buffer is full; the remainder stays from unsentPos on and the next Poll
      // tries again.
      if (ec == asio::error::would_block || ec == asio::error::try_again) break;
      if (ec) return Fail("sending to " + conn->address + " failed: " + ec.message(), false);
      conn->unsentPos += n;
    }
    if (conn && conn->unsentPos == conn->unsent.size()) {
      conn->unsent.clear();
      conn->unsentPos = 0;
    }
  }

  void Read() {
    std::size_t total = 0;
    // Both limits are tested between reads, and what one read brings is decoded whole. Poll's own
    // budget holds back messages over the limit.
    while (state == State::Connected && total < options.maxReadPerPoll &&
           queue.size() < options.maxMessagesPerPoll) {
      asio::error_code ec;
      const std::size_t n = conn->socket.read_some(asio::buffer(readBuffer), ec);
      if (ec == asio::error::would_block || ec == asio::error::try_again) return;
      if (ec == asio::error::eof) {
        const std::size_t partial = conn->decoder.Buffered();
        return Fail(partial ? "the server closed the connection inside a frame (" + std::to_string(partial) +
                                  " bytes left over)"
                            : std::string("the server closed the connection"),
                    false);
      }
      if (ec) return Fail("reading from " + conn->address + " failed: " + ec.message(), false);
      total += n;
      conn->decoder.Feed(std::string_view(readBuffer.data(), n));
      FrameView frame;
      DecodeStatus status;
      // One read may complete several frames or none; a partial frame stays in the decoder for the
      // next read.
      while ((status = conn->decoder.Next(frame)) == DecodeStatus::Frame) {
        // A server frame named like a connection event would make the client believe in a connect or
        // disconnect that did not happen.
        if (IsConnectionCode(frame.name)) {
          log.LogError("network: the server sent a frame named like a connection event (" +
                       std::string(frame.name) + "); dropped");
          continue;
        }
        Push(live, Kind::Message, std::string(frame.name), std::string(frame.text));
      }
      if (status == DecodeStatus::Error)
        return Fail("bad frame from the server (" + conn->decoder.Error() + "); closing the connection",
                    true);
    }
  }
};

SocketNetwork::SocketNetwork(LogSink& log, SocketOptions options)
    : impl_(std::make_unique<Impl>(log, options)), http_(log, options.http) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SocketNetwork::~SocketNetwork() = default;

void SocketNetwork::SendConnect(std::string_view address) { impl_->Connect(address); }

void SocketNetwork::SendMessage(std::string_view name, std::string_view text) { impl_->Send(name, text); }

// Turns true before "50101" is delivered, and false on a failure while earlier messages may still
// be waiting.
bool SocketNetwork::IsConnected() const { return impl_->state == Impl::State::Connected; }

bool SocketNetwork::IsConnecting() const { return impl_->state == Impl::State::Connecting; }

void SocketNetwork::CloseConnect() {
  if (impl_->live == 0) {
    impl_->log.Log("network: close asked with no session open");
    return;
  }
  impl_->log.Log("network: closing the connection");
  // Unlike a replacing connect, an explicit close is answered with "50103" even when "50101" never
  // reached the client.
  impl_->EndByRequest(true);
}

void SocketNetwork::HttpRead(std::string url, HttpHandler handler) {
  http_.Get(std::move(url), std::move(handler));
}

void SocketNetwork::Poll() {
  Impl& m = *impl_;
  // Completions of connects and time-outs, then what the socket holds, then what waited to go out.
  m.io.restart();
  // Runs the handlers that are ready, without waiting. Running out of work stops the context, so
  // without the restart above a later connect would never complete.
  m.io.poll();
  if (m.state == Impl::State::Connected && m.queue.size() < m.options.maxMessagesPerPoll) m.Read();
  if (m.state == Impl::State::Connected) m.Flush();

  // Only what is queued now is delivered, up to the budget; what the handlers cause, and what is over
  // the budget, waits for the next Poll in its order.
  std::deque<Impl::Event> due;
  // Handlers may connect or close and so push to m.queue; the swap keeps that apart from the
  // events being walked.
  due.swap(m.queue);
  std::size_t messages = 0;
  while (!due.empty()) {
    // The client may have ended that session meanwhile.
    const bool stale = due.front().session != 0 && due.front().session != m.live;
    if (!stale && due.front().kind == Impl::Kind::Message && messages == m.options.maxMessagesPerPoll) {
      // With the default budget of 256 and 300 messages queued, the 257th stops the loop and 44 go
      // back, ahead of anything the handlers queued meanwhile. Close events behind them wait too.
      m.queue.insert(m.queue.begin(), std::make_move_iterator(due.begin()),
                     std::make_move_iterator(due.end()));
      break;
    }
    Impl::Event e = std::move(due.front());
    due.pop_front();
    if (stale) continue;
    if (e.kind == Impl::Kind::Message) ++messages;
    // The remaining events live only in the local due, so an exception leaving this loop would
    // lose them.
    try {
      switch (e.kind) {
        case Impl::Kind::Message:
          DeliverSocket(e.name, e.text);
          break;
        case Impl::Kind::Connected:
          // Set before delivery, so a handler that reconnects from within "50101" still gets the
          // "50103" of this session.
          m.announced = true;
          DeliverSocket(e.name, "");
          break;
        case Impl::Kind::Exception:
          DeliverSocket(e.name, "");
          break;
        case Impl::Kind::FoundClosed:
          DeliverClosed();
          break;
        case Impl::Kind::Disconnected:
          // Cleared before delivery, so the handler can call SendConnect at once and the new
          // session is not wiped afterwards. A "50103" of session 0 skips this, as a new attempt
          // may already be live.
          if (e.session != 0 && e.session == m.live) {
            // The failed session is over for the client too.
            m.live = 0;
            m.announced = false;
            m.state = Impl::State::Idle;
          }
          DeliverSocket(e.name, "");
          break;
      }
    } catch (const std::exception& ex) {
      m.log.LogError(std::string("network: a handler threw on ") + (e.name.empty() ? "close" : e.name) +
                     ": " + ex.what());
    } catch (...) {
      m.log.LogError("network: a handler threw on " + (e.name.empty() ? std::string("close") : e.name));
    }
  }

  http_.Poll();
}

}  // namespace host
