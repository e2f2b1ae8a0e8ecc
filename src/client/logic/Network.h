// The request and reply layer between the screens and the game server: sequence numbers, callbacks,
// the blocking mask, time-outs, and the routing of pushes and connection events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/Module.h"
#include "client/logic/ReplyFailed.h"
#include "client/logic/Watch.h"
#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "host/core/Coroutine.h"
#include "host/core/JsonFwd.h"

namespace client {

// A server message as the hub carries it: pushes and connection events are broadcast under their name.
struct ServerMessage {
  std::string_view name;
  std::string_view text;
};

// Raised on every connect and every disconnect.
struct NetworkConnect {
  static constexpr std::string_view Name = "Network_Connect";
};
struct NetworkDisconnect {
  static constexpr std::string_view Name = "Network_Disconnect";
};

// Raised once a login reply has been applied (the first of the run and every one after a reconnect):
// what waited for the role to be back on the server goes out from here.
struct LoginApplied {
  static constexpr std::string_view Name = "Login_Applied";
};

// Raised while no role is logged in: the connection to the chosen server was made (true) or found
// closed (false). The login screen follows it with its logout button.
struct LoginConnectStatus {
  static constexpr std::string_view Name = "Login_Connect_Status";
  bool connected = false;
};

namespace protocol {
class ReplyDocument;  // protocols/ReplyDocument.h, for the decoders that read the parsed text in place
struct LoginReply;
}  // namespace protocol

// A reply as it reaches a pending request's handler, in the form the handler asked for; `failure` set
// when it could not be read at all.
struct ReplyInput {
  std::string_view text;
  protocol::ReplyDocument* doc = nullptr;  // the parsed text, rewound (handlers that want it)
  const host::Json* json = nullptr;        // the document (handlers that want it)
  std::string_view failure{};
};

// A pending request's handler, kept inside its entry (no allocation for the closures requests use):
// it answers what was wrong with the reply, or nothing.
class ReplyHandler {
public:
  enum class Wants : unsigned char { Json, Text, Document };

  ReplyHandler() = default;
  template <class F>
  ReplyHandler(Wants wants, F f) : wants_(wants) {
    using Stored = std::decay_t<F>;
    if constexpr (sizeof(Stored) <= kInline && alignof(Stored) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Stored>) {
      new (buf_) Stored(std::move(f));
      ops_ = &kOps<Stored>;
    } else {
      // A closure too large for the entry lives on the heap.
      struct Boxed {
        std::unique_ptr<Stored> fn;
        std::string operator()(const ReplyInput& in) { return (*fn)(in); }
      };
      new (buf_) Boxed{std::make_unique<Stored>(std::move(f))};
      ops_ = &kOps<Boxed>;
    }
  }
  ReplyHandler(ReplyHandler&& o) noexcept : wants_(o.wants_), ops_(o.ops_) {
    if (ops_) ops_->move(o.buf_, buf_);
    o.ops_ = nullptr;
  }
  ReplyHandler& operator=(ReplyHandler&& o) noexcept {
    if (this != &o) {
      Reset();
      wants_ = o.wants_;
      ops_ = o.ops_;
      if (ops_) ops_->move(o.buf_, buf_);
      o.ops_ = nullptr;
    }
    return *this;
  }
  ReplyHandler(const ReplyHandler&) = delete;
  ReplyHandler& operator=(const ReplyHandler&) = delete;
  ~ReplyHandler() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  Wants wants() const { return wants_; }
  std::string operator()(const ReplyInput& in) { return ops_->call(buf_, in); }

private:
  static constexpr std::size_t kInline = 176;
  struct Ops {
    std::string (*call)(void* self, const ReplyInput& in);
    void (*move)(void* from, void* to);
    void (*destroy)(void* self);
  };
  template <class S>
  static constexpr Ops kOps{
      [](void* self, const ReplyInput& in) -> std::string { return (*static_cast<S*>(self))(in); },
      [](void* from, void* to) {
        new (to) S(std::move(*static_cast<S*>(from)));
        static_cast<S*>(from)->~S();
      },
      [](void* self) { static_cast<S*>(self)->~S(); }};
  void Reset() {
    if (ops_) ops_->destroy(buf_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buf_[kInline];
  Wants wants_ = Wants::Json;
  const Ops* ops_ = nullptr;
};

class Network : public Module {
public:
  // The plain form's callback: the reply's document; JSON null when the reply could not be read.
  using Callback = std::function<void(const host::Json& reply)>;

  explicit Network(Client& c);
  ~Network() override;

  // Called by the host once, before the first connection.
  void Start();
  void Unload();
  // Every message and connection event from the host.
  void OnSocket(std::string_view name, std::string_view text);
  // The plain form, for tests and tools: sends `payload` under `name`; the callback runs once with the
  // reply, if one comes. False when nothing was sent (the connection is down).
  bool RpcCall(std::string_view name, host::Json payload, Callback callback);
  // The form every screen uses: `done` gets the reply decoded as `Request::Reply`; a reply that does
  // not decode (or cannot be read) writes one error line naming it and then reaches `failed`. False
  // when nothing was sent (the connection is down): neither will run.
  template <class Request, class Done, class Failed = IgnoreReplyFailure>
  requires requires { typename Request::Reply; }
  bool RpcCall(const Request& request, Done done, Failed failed = {}) {
    using Reply = typename Request::Reply;
    constexpr ReplyHandler::Wants wants = WantsOf<Reply>();
    if (!BeginRequest()) return false;
    protocol::Payload payload(sendBuffer_);
    request.Encode(payload);
    // A request named at run time (the opener screens') names its reply too.
    std::string_view replyName = request.Name;
    if constexpr (requires { Reply::Name; }) replyName = Reply::Name;
    return SendPending(request.Name, replyName,
                       ReplyHandler(wants,
                                    [done = std::move(done), failed = std::move(failed)](
                                        const ReplyInput& in) mutable -> std::string {
                                      if (!in.failure.empty()) {
                                        failed(ReplyFailed{in.failure});
                                        return {};
                                      }
                                      const protocol::Decoded<Reply> decoded = DecodeAs<Reply, wants>(in);
                                      if (!decoded) return decoded.error();
                                      done(*decoded);
                                      return {};
                                    }));
  }
  // Listens for the push `T` while `owner` lives: `fn` gets it decoded once. A push that does not decode
  // writes one error line naming it and reaches no handler.
  template <class T, class Fn>
  void ListenPush(const host::Lifetime& owner, Fn fn) {
    // A push that decodes straight from its text builds no document.
    if constexpr (requires(std::string_view text) { T::DecodeText(text); }) {
      ListenText(T::Name, owner, [fn = std::move(fn)](std::string_view text) -> std::string {
        auto decoded = T::DecodeText(text);
        if (!decoded) return decoded.error();
        fn(*decoded);
        return {};
      });
    } else {
      ListenDecoded(T::Name, owner, [fn = std::move(fn)](const host::Json& body) -> std::string {
        auto decoded = T::Decode(body);
        if (!decoded) return decoded.error();
        fn(*decoded);
        return {};
      });
    }
  }
  // `name` is the message's, for the error line of a reply nobody waits for.
  void OnReceive(const host::Json& reply, std::string_view name = {});
  // Once a second: counts how long each pending request has waited.
  void OnGlobalTimerStep();

  void AddOneRpcRecord(std::string_view key, int count);
  void RemoveOneRpcRecord(std::string_view key);
  bool IsRpcRecordEmpty() const;

  // Connection events.
  void OnConnect();
  void OnException();
  void OnDisconnect();
  void OnConnectClosedStatus();
  // The reply to the login request of a connect; the first accepted one of a run enters the game.
  void OnLoginReply(const protocol::LoginReply& reply);
  host::Coroutine InvokeGame();
  // The random generator's seed after a login: six reversed epoch digits, then the role id's digits,
  // hashed (the text can spell more than 64 bits).
  static uint64_t LoginSeed(int64_t now, int64_t roleId);

  int64_t Seq = 1;
  // Requests waiting for their reply.
  bool IsPending(int64_t seq) const;
  std::size_t PendingCount() const { return pending_.size(); }
  std::vector<int64_t> PendingSeqs() const;
  // Grows at every connect and disconnect (see RequestGuard).
  uint64_t Session() const { return session_; }
  bool connectStatus = false;
  int showConnectingTime = 2;
  int connectOverTime = 10;

  // The ticks of a watch over a pending connection or login (see logic/Watch.h).
  WatchTicks Ticks() const { return {showConnectingTime, connectOverTime}; }

  static std::string RecordKey(int64_t seq) { return "RpcCall_" + std::to_string(seq); }
  // The whole seconds a pending request has waited; nothing when it has no record.
  std::optional<int> RecordCount(int64_t seq) const;

private:
  template <class Reply>
  static constexpr ReplyHandler::Wants WantsOf() {
    if constexpr (requires(protocol::ReplyDocument & doc) { Reply::DecodeDocument(doc); })
      return ReplyHandler::Wants::Document;
    else if constexpr (requires(std::string_view text) { Reply::DecodeText(text); })
      return ReplyHandler::Wants::Text;
    else
      return ReplyHandler::Wants::Json;
  }
  template <class Reply, ReplyHandler::Wants W>
  static protocol::Decoded<Reply> DecodeAs(const ReplyInput& in) {
    if constexpr (W == ReplyHandler::Wants::Document)
      return Reply::DecodeDocument(*in.doc);
    else if constexpr (W == ReplyHandler::Wants::Text)
      return Reply::DecodeText(in.text);
    else
      return Reply::Decode(*in.json);
  }
  // Runs a typed handler on the JSON of a message: it answers what was wrong, or nothing.
  using Decoder = std::function<std::string(const host::Json& body)>;
  void ListenDecoded(std::string_view name, const host::Lifetime& owner, Decoder handler);
  using TextDecoder = std::function<std::string(std::string_view text)>;
  void ListenText(std::string_view name, const host::Lifetime& owner, TextDecoder handler);

  // A request about to be written into `sendBuffer_`: false, with its line, while disconnected.
  bool BeginRequest();
  // Sends the payload written into `sendBuffer_` with its number and keeps its handler.
  bool SendPending(std::string_view name, std::string_view replyName, ReplyHandler handler);
  struct Pending {
    int64_t seq = 0;
    std::string_view replyName;  // the reply type's own name, for its error line
    ReplyHandler handler;
  };
  Pending* FindPending(int64_t seq);
  // The pending request's handler with its entry gone, after the bookkeeping of a matched reply (its
  // record, the mask, its watches).
  ReplyHandler Settle(int64_t seq, std::string_view* replyName = nullptr);
  // Hands a settled handler the reply; a reply it cannot decode gets its line, then the failure.
  void Deliver(ReplyHandler& handler, std::string_view replyName, const ReplyInput& in);
  // A reply when every pending request takes the document: matched from it.
  void DocumentReply(std::string_view name, std::string_view text);
  // A text no pending request claims (or none is pending): the lines of an unmatched reply.
  void Unmatched(std::string_view name, std::string_view text);
  // A text the parser refused: the pending request its readable `seq` names fails at once, with one
  // line naming the message and the fault; any other such text is only logged.
  void Unreadable(std::string_view name, std::string_view text);
  // Pending requests in the order they were sent; few at a time, so a scan finds them.
  std::vector<Pending> pending_;
  std::string sendBuffer_;
  // The fast path's parser and padded copy of the text, kept across replies; `parsing_` marks them in
  // use, so that a reply arriving inside a callback parses with its own.
  struct Parser;
  std::unique_ptr<Parser> parser_;
  bool parsing_ = false;
  // Counts connects and disconnects: a guard set in an earlier session reads clear.
  uint64_t session_ = 0;

  void ClearRecords() { records_.reset(); }
  void WatchLogin(int64_t seq);
  void StopLoginWatches();
  // `login`: the login watch ran out (rather than a request's record).
  void TimedOut(bool login);
  void ReportLogin();

  // Pending requests by sequence number (the key text is "RpcCall_" and the number), visited in
  // ascending order; absent until the first record and after each connect or disconnect.
  std::optional<std::map<int64_t, int>> records_;
  // Login watches still running: a connect, a disconnect and the closed report end them, so that an
  // old watch can neither close the next connection nor cover the reconnect box.
  std::set<int64_t> loginWatches_;
};

}  // namespace client
