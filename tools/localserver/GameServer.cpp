// The local game server.
#include "localserver/GameServer.h"

#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/net/ConnectionCodes.h"
#include "host/net/Framing.h"

namespace localserver {

// Accepts loopback connections and turns each into a session that reads frames, answers them
// through the responder and sends the pushes that follow. Bytes go from the decoder to the frame
// handler, which may delay the reply by a timer; replies and pushes then share one outgoing queue.
// Sessions stay alive through the server's set and through the handlers they have pending.
// Sessions take no locks, so the io_context must be run by a single thread. A timer also polls a
// cue file, whose lines become pushes to the connected sessions.
void Logger::Line(std::string_view text) {
  if (!out_) return;
  // Held over the whole line, so that text from two threads cannot mix within it.
  std::lock_guard<std::mutex> lock(mutex_);
  *out_ << "localserver: " << text << '\n' << std::flush;
}

namespace {

asio::steady_timer::duration Seconds(double s) {
  return std::chrono::duration_cast<asio::steady_timer::duration>(std::chrono::duration<double>(s));
}

}  // namespace

// Must be owned by a shared_ptr before Start runs, because each asynchronous handler takes
// shared_from_this() to keep the session alive until it has run.
struct GameServer::Session : std::enable_shared_from_this<Session> {
  Session(GameServer& s, asio::ip::tcp::socket sock, uint64_t i)
      : server(s), socket(std::move(sock)), id(i) {}

  // Stays valid while the session is open, as the server's destructor closes its sessions.
  // Handlers that run later must test `closed` before they touch it.
  GameServer& server;
  asio::ip::tcp::socket socket;
  uint64_t id;
  host::FrameDecoder decoder;
  // Holds one read, not one frame: a frame may span several reads, or one read may hold several
  // frames.
  std::array<char, 16 * 1024> buffer{};
  std::deque<std::string> out;
  bool writing = false;
  bool closed = false;
  // Set by the close-after fault: replies already queued still go out, then the session closes.
  std::string closeWhenFlushed;
  int received = 0;
  // Timers started by After, kept here so that Close can cancel them.
  std::vector<std::shared_ptr<asio::steady_timer>> timers;
  // The account logged on at the centre from this address ("" for none) and the role of its login reply.
  std::string account;
  // A copy taken from the last login reply that had a role object; "$ROLE." forms in pushes read
  // it.
  host::Json role;

  std::string Tag() const { return "session " + std::to_string(id) + ": "; }

  void Start() {
    server.log_.Line(Tag() + "connected");
    FindAccount();
    // Pushes tied to no request start with the connection. No login has been answered yet, so
    // their "$ROLE." forms give null unless a delay carries them past it.
    for (const auto& push : server.data_.Pushes())
      if (push.afterRequest.empty()) SchedulePush(push, nullptr);
    Read();
  }

  void Read() {
    socket.async_read_some(asio::buffer(buffer),
                           [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                             // Close makes a pending read complete too; by then the server may be
                             // gone, so this test comes first.
                             if (self->closed) return;
                             if (ec)
                               return self->Close(ec == asio::error::eof ? "the client closed the connection"
                                                                         : "read failed: " + ec.message());
                             self->decoder.Feed(std::string_view(self->buffer.data(), n));
                             host::FrameView frame;
                             host::DecodeStatus status;
                             // OnFrame can end the session, so both flags are tested again before
                             // the next frame is taken. Frames left in the decoder after that are
                             // dropped.
                             while (!self->closed && self->closeWhenFlushed.empty() &&
                                    (status = self->decoder.Next(frame)) == host::DecodeStatus::Frame)
                               self->OnFrame(std::string(frame.name), std::string(frame.text));
                             if (self->closed || !self->closeWhenFlushed.empty()) return;
                             if (status == host::DecodeStatus::Error) {
                               // What came before the bad frame is answered; then the session ends, as a
                               // stream that lost its framing cannot be trusted to find it again.
                               self->closeWhenFlushed = "bad frame: " + self->decoder.Error();
                               if (!self->writing && self->out.empty()) self->Close(self->closeWhenFlushed);
                               return;
                             }
                             // The next read starts after this chunk is used up, so a single read
                             // at a time writes into `buffer`.
                             self->Read();
                           });
  }

  void OnFrame(const std::string& name, const std::string& text) {
    // Counted before parsing, so messages that get no answer count towards closeAfter as well.
    ++received;
    const Faults& faults = server.faults_;
    // With closeAfter 3, messages 1 and 2 are handled as usual and the third sets
    // closeWhenFlushed. If frames are still queued, the write handler closes the session after the
    // last one; otherwise it closes here. Replies still waiting on a delay are not in the queue,
    // and Send drops them.
    if (faults.closeAfter > 0 && received >= faults.closeAfter) {
      closeWhenFlushed = "closing after message " + std::to_string(received) + " (" + name + "), as asked";
      if (!writing && out.empty()) Close(closeWhenFlushed);
      return;
    }
    const auto request = host::ParseJson(text);
    if (!request || !request->is_object()) {
      server.log_.Line(Tag() + name + " is not a JSON object; not answered");
      return;
    }
    if (faults.neverAnswer.count(name)) {
      server.log_.Line(Tag() + name + " is never answered, as asked");
      return;
    }
    if (!host::Field(*request, "seq")) {
      // Nothing could match a reply to it (the receipt check is sent so): only its pushes follow.
      server.log_.Line(Tag() + name + " carries no seq; no reply");
      SchedulePushesAfter(name, *request);
      if (server.data_.FindReply(name, account))
        Follow(server.responder_.Reply(name, *request, account, role).then, *request);
      return;
    }
    // The log-on at the centre may have come after this connection was made, so the account is
    // looked up again before a reply file is chosen by it.
    if (name == "RequestLogin") FindAccount();
    std::optional<host::Json> player;
    // A stored player state comes before the reply files, which are used when there is none.
    if (name == "RequestLogin") player = PlayerState(*request);
    Answer answer;
    if (player)
      answer.reply = std::move(*player);
    else
      answer = server.responder_.Reply(name, *request, account, role);
    if (!player && !answer.fromFile)
      server.log_.Line(Tag() + "no reply file for " + name + "; answered with an empty reply");
    // Done when the request arrives, even if the reply is delayed, so the copied role matches the
    // reply that will be sent.
    if (name == "RequestLogin") TieToAccount(*request, answer.reply);
    double delay = 0;
    // An exact name wins over "*", even with zero: given "*" 2 and "RequestLogin" 0, the login is
    // answered at once and other requests after two seconds.
    if (auto it = faults.delay.find(name); it != faults.delay.end())
      delay = it->second;
    else if (auto all = faults.delay.find("*"); all != faults.delay.end())
      delay = all->second;
    if (delay <= 0) return Reply(name, *request, answer);
    // The request and answer are copied into the handler because both are locals that end with
    // this call.
    After(delay, [name, request = *request, answer](Session& s) { s.Reply(name, request, answer); });
  }

  // The last log-on at the centre from this session's address.
  std::optional<LogOn> LastLogOn() {
    if (!server.logOns_) return std::nullopt;
    asio::error_code ec;
    // The lookup uses the address without the port, so sessions from one address share its latest
    // log-on. Asking for the endpoint fails once the peer is gone, which counts as no log-on.
    const auto peer = socket.remote_endpoint(ec);
    if (ec) return std::nullopt;
    return server.logOns_->Last(peer.address().to_string());
  }

  void FindAccount() {
    // When no log-on is found, the account found earlier is kept.
    if (const auto logOn = LastLogOn()) account = logOn->name;
  }

  std::optional<host::Json> PlayerState(const host::Json& request) {
    const auto logOn = LastLogOn();
    // Without a log-on or an integer zone there is no player to look up, and the caller falls back
    // to the reply files.
    if (!logOn || !host::GetInt(request, "zone")) return std::nullopt;
    auto player = server.responder_.PlayerReply(logOn->number, request);
    if (player)
      server.log_.Line(Tag() + "RequestLogin answered with the player state of account " +
                       std::to_string(logOn->number));
    return player;
  }

  void TieToAccount(const host::Json& request, host::Json& reply) {
    const auto logOn = LastLogOn();
    const auto zone = host::GetInt(request, "zone");
    if (logOn && zone && host::GetObject(reply, "role")) {
      // Account 12 in zone 3 gets role id 12003. Ids of different accounts stay apart as long as
      // zones are from 0 to 999.
      reply["role"]["id"] = logOn->number * 1000 + *zone;
      server.log_.Line(Tag() + "RequestLogin tied to account " + std::to_string(logOn->number));
    }
    // Runs after the id is rewritten, so later pushes carry the same id as the reply. It also
    // keeps the role of a login that was tied to no account.
    if (const host::Json* r = host::GetObject(reply, "role")) role = *r;
  }

  void Reply(const std::string& name, const host::Json& request, const Answer& answer) {
    // The reply is queued first, so pushes without a delay reach the client after it.
    Send(name, answer.reply);
    SchedulePushesAfter(name, request);
    Follow(answer.then, request);
  }

  // The pushes a reply file writes after its reply, read when each is sent.
  void Follow(const std::vector<FollowingPush>& then, const host::Json& request) {
    for (const auto& push : then) {
      // Copies the push and the request, since the answer they come from may be gone when the
      // timer fires. The role is read from the session at sending time.
      auto send = [push, request](Session& s) {
        s.Send(push.name, s.server.responder_.PushBody(push.body, &request, s.role));
      };
      if (push.afterSeconds <= 0)
        send(*this);
      else
        After(push.afterSeconds, send);
    }
  }

  void SchedulePushesAfter(const std::string& name, const host::Json& request) {
    for (const auto& push : server.data_.Pushes())
      if (push.afterRequest == name) SchedulePush(push, &request);
  }

  // A push's body is read at each sending, so its clock values and ids are those of that moment.
  void SchedulePush(const Push& push, const host::Json* request) {
    std::optional<host::Json> req;
    if (request) req = *request;
    // Repeating pushes go through a timer even for the first sending, so a zero delay does not
    // send within this call.
    if (push.everySeconds > 0) return Repeat(push, 0, push.afterSeconds, req);
    // The push is held by reference and must stay in place in the server's data until the timer
    // fires; the request is copied.
    auto send = [&push, req](Session& s) {
      s.Send(push.name, s.server.responder_.PushBody(push.body, req ? &*req : nullptr, s.role));
    };
    if (push.afterSeconds <= 0) return send(*this);
    After(push.afterSeconds, send);
  }

  // The n-th sending of a repeating push after `wait` seconds, then the next one.
  void Repeat(const Push& push, std::size_t n, double wait, std::optional<host::Json> request) {
    // With a first wait of 5 and an interval of 60, sendings 0, 1 and 2 go out about 5, 65 and 125
    // seconds after the start. This goes on until Close cancels the timer.
    After(wait, [&push, n, request](Session& s) {
      s.Send(push.name, s.server.responder_.PushBody(push.BodyAt(n), request ? &*request : nullptr, s.role));
      s.Repeat(push, n + 1, push.everySeconds, request);
    });
  }

  template <class F>
  void After(double seconds, F fn) {
    auto timer = std::make_shared<asio::steady_timer>(server.io_, Seconds(seconds));
    // Timers that have gone off are dropped, so a repeating push does not pile them up.
    std::erase_if(timers, [](const auto& t) { return t->expiry() <= asio::steady_timer::clock_type::now(); });
    timers.push_back(timer);
    timer->async_wait([self = shared_from_this(), fn](const asio::error_code& ec) {
      // Cancelling gives an error code, but a timer whose handler was already queued still arrives
      // without one; the `closed` test stops that case.
      if (!ec && !self->closed) fn(*self);
    });
  }

  void Send(const std::string& name, const host::Json& body) {
    // Once a close is pending nothing more is queued, so the queue can only shrink and the close
    // is sure to come.
    if (closed || !closeWhenFlushed.empty()) return;
    if (host::IsConnectionCode(name)) {
      // Those names are the client host's own connection events; a server never sends them.
      server.log_.Line(Tag() + "not sending " + name + ": a connection code is never a message");
      return;
    }
    std::string frame;
    std::string why;
    if (!host::EncodeFrame(name, host::DumpJson(body), frame, &why)) {
      server.log_.Line(Tag() + "cannot send " + name + ": " + why);
      return;
    }
    // Adding to the end of a deque leaves references to its elements valid, so the front frame may
    // be in the middle of a write here.
    out.push_back(std::move(frame));
    Write();
  }

  void Write() {
    // One write at a time: overlapping async_write calls could mix the bytes of two frames. The
    // front frame stays in the queue until its write ends, because the socket reads from its
    // memory.
    if (writing || out.empty() || closed) return;
    writing = true;
    asio::async_write(socket, asio::buffer(out.front()),
                      [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                        self->writing = false;
                        if (self->closed) return;
                        if (ec) return self->Close("write failed: " + ec.message());
                        self->out.pop_front();
                        if (self->out.empty() && !self->closeWhenFlushed.empty())
                          return self->Close(self->closeWhenFlushed);
                        self->Write();
                      });
  }

  void Close(const std::string& why) {
    // Several paths can end the same session, such as a failed read and Stop; the later calls do
    // nothing.
    if (closed) return;
    // Set before the cancels and the socket close, so that the handlers they release find the
    // session closed.
    closed = true;
    server.log_.Line(Tag() + why);
    for (auto& t : timers) t->cancel();
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    // Gives up the server's ownership; the session is destroyed when its last pending handler lets
    // go.
    server.sessions_.erase(shared_from_this());
  }
};

// `data` and `log` are kept by reference and must outlive the server. The acceptor stays unopened
// until Listen.
GameServer::GameServer(asio::io_context& io, const ServerData& data, Faults faults, Logger& log,
                       PeerClock clock)
    : io_(io),
      data_(data),
      faults_(std::move(faults)),
      log_(log),
      responder_(data, std::move(clock)),
      acceptor_(io) {}

GameServer::~GameServer() { Stop(); }

bool GameServer::Listen(uint16_t port, std::string& error) {
  asio::error_code ec;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol(), ec);
  // Each step runs only if those before it succeeded, so `ec` keeps the first failure for the
  // message. The option must be set before bind to have effect.
  if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message();
    return false;
  }
  Accept();
  return true;
}

// Gives the port the system chose when Listen was given 0, and 0 when the acceptor is not open.
uint16_t GameServer::Port() const {
  asio::error_code ec;
  const auto endpoint = acceptor_.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

void GameServer::Stop() {
  if (cueTimer_) cueTimer_->cancel();
  asio::error_code ignored;
  acceptor_.close(ignored);
  // Close erases from sessions_, which would break a loop over the set itself, so the loop runs
  // over a copy.
  auto sessions = sessions_;
  for (const auto& s : sessions) s->Close("server stopping");
}

std::size_t GameServer::Sessions() const { return sessions_.size(); }

void GameServer::WatchCues(std::string path) {
  cuePath_ = std::move(path);
  std::error_code ec;
  const auto size = std::filesystem::file_size(cuePath_, ec);
  // A file of 120 bytes is read from byte 120 on. One that does not exist yet starts at 0, so
  // every line is read once it is created.
  cueOffset_ = ec ? 0 : size;
  cueTimer_ = std::make_unique<asio::steady_timer>(io_);
  ReadCues();
}

void GameServer::ReadCues() {
  std::ifstream in(cuePath_, std::ios::binary);
  if (in) {
    in.seekg(static_cast<std::streamoff>(cueOffset_));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cueOffset_ += chunk.size();
    // A poll may catch a line half written; the part without its newline waits here for the rest.
    cuePartial_ += chunk;
    std::size_t end;
    while ((end = cuePartial_.find('\n')) != std::string::npos) {
      std::string line = cuePartial_.substr(0, end);
      cuePartial_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      // Without a space, find gives npos and substr takes the whole line as the name. A payload
      // given after the space replaces the sample.
      const auto space = line.find(' ');
      const std::string name = line.substr(0, space);
      host::Json body = data_.PushSample(name);
      if (space != std::string::npos) {
        auto given = host::ParseJson(line.substr(space + 1));
        if (!given) {
          log_.Line("cue: the payload of " + name + " is not JSON; not sent");
          continue;
        }
        body = std::move(*given);
      } else if (body.is_null()) {
        log_.Line("cue: " + name + " has no sample payload; not sent");
        continue;
      }
      log_.Line("cue: " + name + " to " + std::to_string(sessions_.size()) + " session(s)");
      auto sessions = sessions_;
      for (const auto& session : sessions)
        session->Send(name, responder_.PushBody(body, nullptr, session->role));
    }
  }
  // Polls again in 100 ms, also when the file could not be opened, so it may appear later.
  cueTimer_->expires_after(std::chrono::milliseconds(100));
  // The handler can run after the server is destroyed, so it holds a weak reference to alive_ and
  // checks it before using `this`.
  cueTimer_->async_wait([this, alive = std::weak_ptr<char>(alive_)](const asio::error_code& ec) {
    if (!ec && !alive.expired()) ReadCues();
  });
}

void GameServer::Accept() {
  acceptor_.async_accept(
      [this, alive = std::weak_ptr<char>(alive_)](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (alive.expired()) return;  // the server was destroyed before its io_context
        if (ec) {
          // Stop closes the acceptor, which aborts the pending accept; that is expected and not
          // logged. After other errors accepting goes on while the acceptor is open.
          if (ec != asio::error::operation_aborted) log_.Line("accept failed: " + ec.message());
          if (!acceptor_.is_open()) return;
        } else {
          asio::error_code ignored;
          // Sends small frames at once instead of holding them back to be merged.
          socket.set_option(asio::ip::tcp::no_delay(true), ignored);
          auto session = std::make_shared<Session>(*this, std::move(socket), nextId_++);
          sessions_.insert(session);
          // Separate from the constructor because shared_from_this() works only once the
          // shared_ptr exists.
          session->Start();
        }
        if (acceptor_.is_open()) Accept();
      });
}

}  // namespace localserver
