// The request and reply layer between the screens and the game server: sequence numbers, callbacks,
// the blocking mask, time-outs, and the routing of pushes and connection events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "client/Module.h"
#include "client/logic/Watch.h"
#include "client/protocols/Login.h"
#include "host/core/Coroutine.h"
#include "host/core/Json.h"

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

// Raised while no role is logged in: the connection to the chosen server was made (true) or found
// closed (false). The login screen follows it with its logout button.
struct LoginConnectStatus {
  static constexpr std::string_view Name = "Login_Connect_Status";
  bool connected = false;
};

class Network : public Module {
public:
  using Callback = std::function<void(const host::Json& reply)>;

  explicit Network(Client& c) : Module(c) {}

  // Called by the host once, before the first connection.
  void Start();
  void Unload();
  // Every message and connection event from the host.
  void OnSocket(std::string_view name, std::string_view text);
  // Sends a request; the callback runs once with the decoded reply, if one comes.
  void RpcCall(std::string_view name, host::Json payload, Callback callback);
  // The typed form: `done` gets the reply decoded as `Request::Reply`; a reply that does not decode
  // writes one error line naming it and reaches no callback.
  template <class Request, class Fn>
  void RpcCall(const Request& request, Fn done) {
    using Reply = typename Request::Reply;
    // A reply that decodes from the parsed text is handed the document its number was read from.
    if constexpr (requires(simdjson::ondemand::document & doc) { Reply::DecodeDocument(doc); }) {
      RpcCallText(
          Request::Name, request.Encode(), Reply::Name,
          [done = std::move(done)](std::string_view text, simdjson::ondemand::document* doc) -> std::string {
            if (doc) return Finish(Reply::DecodeDocument(*doc), done);
            const simdjson::padded_string padded(text);
            simdjson::ondemand::parser parser;
            simdjson::ondemand::document own;
            if (parser.iterate(padded).get(own)) return "the text is not JSON";
            return Finish(Reply::DecodeDocument(own), done);
          });
    } else if constexpr (requires(std::string_view text) { Reply::DecodeText(text); }) {
      // A reply that decodes straight from its text is matched and decoded without a document.
      RpcCallText(
          Request::Name, request.Encode(), Reply::Name,
          [done = std::move(done)](std::string_view text, simdjson::ondemand::document*) -> std::string {
            return Finish(Reply::DecodeText(text), done);
          });
    } else {
      RpcCallDecoded(Request::Name, request.Encode(), Reply::Name,
                     [done = std::move(done)](const host::Json& reply) -> std::string {
                       auto decoded = Reply::Decode(reply);
                       if (!decoded) return decoded.error();
                       done(*decoded);
                       return {};
                     });
    }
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
  std::map<int64_t, Callback> SeqFunc;
  bool connectStatus = false;
  int showConnectingTime = 2;
  int connectOverTime = 10;

  // The ticks of a watch over a pending connection or login (see logic/Watch.h).
  WatchTicks Ticks() const { return {showConnectingTime, connectOverTime}; }

  static std::string RecordKey(int64_t seq) { return "RpcCall_" + std::to_string(seq); }
  // The whole seconds a pending request has waited; nothing when it has no record.
  std::optional<int> RecordCount(int64_t seq) const;

private:
  // Runs a typed handler on the JSON of a message: it answers what was wrong, or nothing.
  using Decoder = std::function<std::string(const host::Json& body)>;
  void RpcCallDecoded(std::string_view name, host::Json payload, std::string_view replyName, Decoder done);
  void ListenDecoded(std::string_view name, const host::Lifetime& owner, Decoder handler);
  using TextDecoder = std::function<std::string(std::string_view text)>;
  void ListenText(std::string_view name, const host::Lifetime& owner, TextDecoder handler);
  // A reply's decoder gets its text and, on the fast path, the document its number was read from.
  using ReplyDecoder = std::function<std::string(std::string_view text, simdjson::ondemand::document* doc)>;
  void RpcCallText(std::string_view name, host::Json payload, std::string_view replyName, ReplyDecoder done);
  template <class Result, class Fn>
  static std::string Finish(const Result& decoded, Fn& done) {
    if (!decoded) return decoded.error();
    done(*decoded);
    return {};
  }
  // The reply to a request of `RpcCallText`, matched from its text; false leaves it to the document path.
  bool FastReply(std::string_view name, std::string_view text);
  // The bookkeeping of a matched reply: its record, the mask, its watches; gives its callback.
  Callback Settle(int64_t seq);
  // The text decoders of pending requests, beside their entries in `SeqFunc`.
  std::map<int64_t, std::pair<std::string, std::shared_ptr<ReplyDecoder>>> seqText_;
  // The fast path's parser and padded copy of the text, kept across replies; `parsing_` marks them in
  // use, so that a reply arriving inside a callback parses with its own.
  std::unique_ptr<simdjson::ondemand::parser> parser_;
  std::string padded_;
  bool parsing_ = false;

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
