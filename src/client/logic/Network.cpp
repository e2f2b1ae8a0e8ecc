// The request and reply layer.
#include "client/logic/Network.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/RequestGuard.h"
#include "client/logic/TimerManager.h"
#include "client/logic/Watch.h"
#include "client/protocols/Login.h"
#include "client/protocols/ReplyDocument.h"
#include "client/protocols/protocol.h"
#include "client/system/Time.h"
#include "host/core/Coroutine.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/net/HostNetwork.h"
#include "host/scene/Node.h"
#include "host/services/HostAudio.h"
#include "host/services/HostPanels.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
constexpr std::string_view kGlobalStep = "global_timer_step";

// "RpcCall_" followed by a sequence number; nothing for any other key.
std::optional<int64_t> SeqOfKey(std::string_view key) {
  constexpr std::string_view prefix = "RpcCall_";
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  return host::ParseInt(key.substr(prefix.size()));
}

// The line of a received message: its name and its text, cut and made printable.
std::string ReceivedLine(std::string_view name, std::string_view text) {
  std::string line;
  line.reserve(name.size() + text.size() + 64);
  line += "<color=#1ad2ff>";
  host::AppendLogText(line, name);
  line += "</color> data:";
  host::AppendLogText(line, text);
  return line;
}

// A text that does not parse cannot be stripped of its secrets: one that may carry one is named by its
// size only.
std::string UnparsedLine(std::string_view name, std::string_view text, bool mayHoldSecrets) {
  if (!mayHoldSecrets) return ReceivedLine(name, text);
  return "<color=#1ad2ff>" + host::LogText(name) + "</color> data: " + std::to_string(text.size()) +
         " bytes that do not parse, not shown since they may hold a password, token or receipt";
}
}  // namespace

void Network::Start() {
  host.network->SetHandlers([this](std::string_view name, std::string_view text) { OnSocket(name, text); },
                            [this] { OnConnectClosedStatus(); });
  host.hub.Listen<ServerMessage>(protocol::Connect, life, [this](const ServerMessage&) { OnConnect(); });
  host.hub.Listen<ServerMessage>(protocol::Exception, life, [this](const ServerMessage&) { OnException(); });
  host.hub.Listen<ServerMessage>(protocol::Disconnect, life,
                                 [this](const ServerMessage&) { OnDisconnect(); });
  host.hub.ListenEmpty(kGlobalStep, life, [this] { OnGlobalTimerStep(); });
}

void Network::Unload() {
  host.hub.Remove(protocol::Connect);
  host.hub.Remove(protocol::Exception);
  host.hub.Remove(protocol::Disconnect);
  host.hub.Remove(kGlobalStep, life);
  host.log.LogWarning("--- 網絡模塊關閉監聽...");
}

struct Network::Parser {
  simdjson::ondemand::parser parser;
  std::string padded;
};

Network::Network(Client& c) : Module(c) {}

uint64_t SessionOf(const Network& net) { return net.Session(); }
Network::~Network() = default;

namespace {

// What one pass over a reply's text tells: whether it nests within the limit, and whether it may carry
// a password, token or receipt (then it is logged from its document, which strips them).
struct TextScan {
  bool depthWithin = true;
  bool mayHoldSecrets = false;
};

// Whether a password, token or receipt key starts at `i`, in any case (every key is letters only, and
// `c | 0x20` is a letter's lower case).
bool SecretAt(std::string_view text, std::size_t i) {
  static constexpr std::string_view kKeys[] = {"passw", "pwd", "token", "receipt"};
  for (std::string_view k : kKeys) {
    if (text.size() - i < k.size()) continue;
    std::size_t j = 0;
    while (j < k.size() && (text[i + j] | 0x20) == k[j]) ++j;
    if (j == k.size()) return true;
  }
  return false;
}

bool MayHoldSecrets(std::string_view text) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, only at their letters p, t and r: a reply is scanned once per message.
  for (const __m128i lower = _mm_set1_epi8(0x20); i + 16 <= text.size(); i += 16) {
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)), lower);
    const __m128i first = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('p')), _mm_cmpeq_epi8(v, _mm_set1_epi8('t'))),
        _mm_cmpeq_epi8(v, _mm_set1_epi8('r')));
    for (auto m = static_cast<unsigned>(_mm_movemask_epi8(first)); m != 0; m &= m - 1)
      if (SecretAt(text, i + static_cast<std::size_t>(__builtin_ctz(m)))) return true;
  }
#endif
  for (; i < text.size(); ++i) {
    const int l = text[i] | 0x20;
    if ((l == 'p' || l == 't' || l == 'r') && SecretAt(text, i)) return true;
  }
  return false;
}

TextScan ScanReply(std::string_view text) {
  TextScan scan;
  std::size_t openers = 0;
  for (const char c : text)
    openers += static_cast<std::size_t>(c == '[') + static_cast<std::size_t>(c == '{');
  scan.mayHoldSecrets = MayHoldSecrets(text);
  // The depth never passes the number of opening brackets: only a text with many is walked again.
  if (openers > host::kMaxJsonDepth) scan.depthWithin = host::JsonDepthWithin(text);
  return scan;
}

// What a text the parser refused still tells: the top-level `seq` when it stands whole before the
// fault, and the fault, named by the top-level field it lies in. The walk is the JSON grammar without
// the checks that refused the text, so that a reply cut short or carrying stray bytes still ends its
// request at once instead of at its time-out.
struct BrokenText {
  std::optional<int64_t> seq;
  std::string why;
};

class BrokenWalk {
public:
  explicit BrokenWalk(std::string_view text) : t_(text) {}

  BrokenText Run() {
    Space();
    if (i_ >= t_.size()) return Done("the text is empty");
    if (t_[i_] != '{') return Done("the text is not a JSON object");
    ++i_;
    Space();
    if (At('}')) return Trailing();
    for (;;) {
      if (i_ >= t_.size()) return CutShort();
      if (!At('"')) return Done(Fault("a key is expected"));
      const std::size_t keyStart = i_ + 1;
      if (!String(true)) return Done(fault_);
      const std::string_view key = t_.substr(keyStart, i_ - 1 - keyStart);
      Space();
      if (i_ >= t_.size()) return CutShort();
      if (!At(':')) return Done(Fault("':' is expected after a key"));
      ++i_;
      Space();
      field_ = key;
      if (key == "seq" && !out_.seq) {
        if (!Integer()) return Done(fault_);
      } else if (!Value(0)) {
        return Done(fault_);
      }
      field_ = {};
      Space();
      if (i_ >= t_.size()) return CutShort();
      if (At(',')) {
        ++i_;
        Space();
        continue;
      }
      if (At('}')) return Trailing();
      return Done(Fault("',' or '}' is expected"));
    }
  }

private:
  bool At(char c) const { return i_ < t_.size() && t_[i_] == c; }
  void Space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  BrokenText Done(std::string why) {
    out_.why = std::move(why);
    return std::move(out_);
  }
  BrokenText CutShort() {
    Cut();
    return Done(fault_);
  }
  BrokenText Trailing() {
    ++i_;
    Space();
    // Nothing the walk finds wrong: the parser's own reason is not known here.
    return Done(i_ < t_.size() ? "the text goes on after its object" : "the text is not JSON");
  }
  // The fault's text, naming the top-level field whose value holds it.
  std::string Fault(std::string_view what) {
    fault_ = std::string(what);
    if (!field_.empty()) fault_ += " in '" + host::LogText(field_, 64) + "'";
    return fault_;
  }
  bool Cut() {
    Fault("the text is cut short");
    return false;
  }
  // From the opening quote to past the closing one.
  bool String(bool key) {
    ++i_;
    while (i_ < t_.size()) {
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c == '\\') {
        if (i_ + 1 >= t_.size()) return Cut();
        const char e = t_[i_ + 1];
        if (e == 'u') {
          if (i_ + 6 > t_.size()) return Cut();
          i_ += 6;
        } else {
          i_ += 2;
        }
        continue;
      }
      if (c < 0x20) {
        Fault(key ? "a key holds a control character" : "a control character in a text");
        return false;
      }
      if (c < 0x80) {
        ++i_;
        continue;
      }
      const std::size_t n = host::Utf8SequenceAt(t_, i_);
      if (n == 0) {
        // A character the end of the text cut in two is a cut, not a stray byte.
        const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (c >= 0xC2 && c <= 0xF4 && i_ + want > t_.size()) return Cut();
        Fault(key ? "a key holds bytes that are not UTF-8" : "bytes that are not UTF-8");
        return false;
      }
      i_ += n;
    }
    return Cut();
  }
  // `seq`: a plain whole number that ends before the text does.
  bool Integer() {
    const std::size_t start = i_;
    if (At('-')) ++i_;
    while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
    if (i_ >= t_.size()) return Cut();
    const char next = t_[i_];
    if (next == ',' || next == '}' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
      out_.seq = host::ParseInt(t_.substr(start, i_ - start));
      return true;
    }
    // Not a whole number: no `seq` to read, but the walk goes on to name the fault.
    i_ = start;
    return Value(0);
  }
  bool Value(int depth) {
    if (i_ >= t_.size()) return Cut();
    const char c = t_[i_];
    if (c == '"') return String(false);
    if (c == '{' || c == '[') {
      // The depth was checked before the walk; this bound only keeps the stack small whatever came.
      if (depth > 300) {
        Fault("nested too deep");
        return false;
      }
      const char close = c == '{' ? '}' : ']';
      ++i_;
      Space();
      if (At(close)) {
        ++i_;
        return true;
      }
      for (;;) {
        if (c == '{') {
          if (i_ >= t_.size()) return Cut();
          if (!At('"')) {
            Fault("a key is expected");
            return false;
          }
          if (!String(true)) return false;
          Space();
          if (i_ >= t_.size()) return Cut();
          if (!At(':')) {
            Fault("':' is expected after a key");
            return false;
          }
          ++i_;
          Space();
        }
        if (!Value(depth + 1)) return false;
        Space();
        if (i_ >= t_.size()) return Cut();
        if (At(',')) {
          ++i_;
          Space();
          continue;
        }
        if (At(close)) {
          ++i_;
          return true;
        }
        Fault("',' or a closing bracket is expected");
        return false;
      }
    }
    // A number or a literal: its characters, ended by what may follow a value.
    const std::size_t start = i_;
    while (i_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' ||
                              t_[i_] == '+' || t_[i_] == '.'))
      ++i_;
    if (i_ == start) {
      Fault("a value is expected");
      return false;
    }
    if (i_ >= t_.size()) return Cut();
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
  std::string_view field_;
  std::string fault_;
  BrokenText out_;
};

std::string UnreadableLine(std::string_view name, std::string_view why, std::size_t size) {
  return "message " + host::LogText(name) + " dropped: " + std::string(why) + " (" + std::to_string(size) +
         " bytes)";
}

std::string DeepLine(std::string_view name, std::size_t size) {
  return "message " + host::LogText(name) + " dropped: nested deeper than " +
         std::to_string(host::kMaxJsonDepth) + " levels (" + std::to_string(size) + " bytes)";
}

}  // namespace

void Network::OnSocket(std::string_view name, std::string_view text) {
  // The message is one burst: what its handlers marked (the red dots) is done once it is fully applied.
  const host::DispatchEnd::Scope burst(host.dispatch);
  if (host.hub.Broadcast(name, ServerMessage{name, text})) return;
  if (pending_.empty()) return Unmatched(name, text);
  // Requests that take the document are matched from it: the fast parser would only add a pass.
  if (std::none_of(pending_.begin(), pending_.end(),
                   [](const Pending& p) { return p.handler.wants() != ReplyHandler::Wants::Json; }))
    return DocumentReply(name, text);
  // The number is read from the parsed text, which the reply's decoder then reads in place. A reply
  // arriving inside a callback of another parses with its own parser and copy.
  std::optional<Parser> local;
  const bool shared = !parsing_;
  if (shared && !parser_) parser_ = std::make_unique<Parser>();
  Parser& p = shared ? *parser_ : local.emplace();
  const std::size_t padded = text.size() + simdjson::SIMDJSON_PADDING;
  if (p.padded.size() < padded) p.padded.resize(padded);
  std::copy(text.begin(), text.end(), p.padded.begin());
  struct InUse {
    bool& flag;
    bool was;
    ~InUse() { flag = was; }
  } inUse{parsing_, parsing_};
  parsing_ = true;
  simdjson::ondemand::document doc;
  int64_t seq = 0;
  // The parser skips nested values without descending, so a text of any depth gives up its number.
  if (p.parser.iterate(simdjson::padded_string_view(p.padded.data(), text.size(), p.padded.size()))
          .get(doc) ||
      doc.find_field_unordered("seq").get_int64().get(seq) || !FindPending(seq))
    return Unmatched(name, text);
  const TextScan scan = ScanReply(text);
  std::string_view replyName;
  if (!scan.depthWithin) {
    host.log.LogError(DeepLine(name, text.size()));
    ReplyHandler handler = Settle(seq, &replyName);
    const std::string why = "nested deeper than " + std::to_string(host::kMaxJsonDepth) + " levels";
    handler(ReplyInput{.text = text, .failure = why});
    return;
  }
  std::optional<host::Json> json;
  if (scan.mayHoldSecrets) {
    json = host::ParseJson(text);
    host::Json shown = json ? *json : host::Json();
    if (!json)
      host.log.Log(UnparsedLine(name, text, true));
    else
      host.log.Log("<color=#1ad2ff>" + host::LogText(name) +
                   "</color> data:" + (StripSecrets(shown) ? host::LogJson(shown) : host::LogText(text)));
  } else {
    host.log.Log(ReceivedLine(name, text));
  }
  ReplyHandler handler = Settle(seq, &replyName);
  ReplyInput in{.text = text};
  switch (handler.wants()) {
    case ReplyHandler::Wants::Document: {
      doc.rewind();
      protocol::ReplyDocument view(doc);
      in.doc = &view;
      return Deliver(handler, replyName, in);
    }
    case ReplyHandler::Wants::Text:
      return Deliver(handler, replyName, in);
    case ReplyHandler::Wants::Json:
      if (!json) json = host::ParseJson(text);
      if (!json) {
        // The fast parser read the number, the document parser refuses the rest (a text cut after
        // `seq`): the same line as any text that cannot be read.
        const std::string why = BrokenWalk(text).Run().why;
        host.log.LogError(UnreadableLine(name, why, text.size()));
        in.failure = why;
        handler(in);
        return;
      }
      if (!json->is_object()) {
        in.failure = "the reply is not an object";
        error(host.log,
              "the reply " + std::string(replyName) + " does not decode: " + std::string(in.failure));
        handler(in);
        return;
      }
      in.json = &*json;
      return Deliver(handler, replyName, in);
  }
}

void Network::DocumentReply(std::string_view name, std::string_view text) {
  const TextScan scan = ScanReply(text);
  if (!scan.depthWithin) {
    // The number of a text too deep to parse is still read, so that its request fails at once.
    simdjson::ondemand::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::ondemand::document doc;
    int64_t seq = 0;
    host.log.LogError(DeepLine(name, text.size()));
    if (parser.iterate(padded).get(doc) || doc.find_field_unordered("seq").get_int64().get(seq) ||
        !FindPending(seq))
      return;
    ReplyHandler handler = Settle(seq);
    const std::string why = "nested deeper than " + std::to_string(host::kMaxJsonDepth) + " levels";
    handler(ReplyInput{.text = text, .failure = why});
    return;
  }
  auto reply = host::ParseJson(text);
  if (!reply || !reply->is_object()) return Unreadable(name, text);
  const auto seq = host::GetInt(*reply, "seq");
  if (seq && FindPending(*seq)) {
    if (scan.mayHoldSecrets) {
      host::Json shown = *reply;
      host.log.Log("<color=#1ad2ff>" + host::LogText(name) +
                   "</color> data:" + (StripSecrets(shown) ? host::LogJson(shown) : host::LogText(text)));
    } else {
      host.log.Log(ReceivedLine(name, text));
    }
    std::string_view replyName;
    ReplyHandler handler = Settle(*seq, &replyName);
    return Deliver(handler, replyName, ReplyInput{.text = text, .json = &*reply});
  }
  // A reply that nobody waits for gets the one error line of OnReceive, which names it, and no other.
  OnReceive(*reply, name);
}

void Network::Unmatched(std::string_view name, std::string_view text) {
  if (!host::JsonDepthWithin(text)) {
    host.log.LogError(DeepLine(name, text.size()));
    return;
  }
  auto reply = host::ParseJson(text);
  if (!reply || !reply->is_object()) return Unreadable(name, text);
  // A reply that nobody waits for gets the one error line of OnReceive, which names it, and no other.
  OnReceive(*reply, name);
}

void Network::Unreadable(std::string_view name, std::string_view text) {
  if (!pending_.empty()) {
    BrokenText broken = BrokenWalk(text).Run();
    if (broken.seq && FindPending(*broken.seq)) {
      host.log.LogError(UnreadableLine(name, broken.why, text.size()));
      ReplyHandler handler = Settle(*broken.seq);
      handler(ReplyInput{.text = text, .failure = broken.why});
      return;
    }
  }
  host.log.Log(UnparsedLine(name, text, ScanReply(text).mayHoldSecrets));
}

void Network::Deliver(ReplyHandler& handler, std::string_view replyName, const ReplyInput& in) {
  if (handler.wants() == ReplyHandler::Wants::Document && !in.doc) {
    // A reply whose number only the document parser read (a `seq` of 2.0) reaches a handler that
    // reads in place: it gets a parse of its own.
    simdjson::ondemand::parser parser;
    const simdjson::padded_string padded(in.text);
    simdjson::ondemand::document doc;
    if (parser.iterate(padded).get(doc)) {
      ReplyInput failed = in;
      failed.failure = "the text is not JSON";
      host.log.LogError(UnreadableLine(replyName, failed.failure, in.text.size()));
      handler(failed);
      return;
    }
    protocol::ReplyDocument view(doc);
    ReplyInput withDoc = in;
    withDoc.doc = &view;
    return Deliver(handler, replyName, withDoc);
  }
  const std::string why = handler(in);
  if (why.empty()) return;
  error(host.log, "the reply " + std::string(replyName) + " does not decode: " + why);
  ReplyInput failed = in;
  failed.failure = why;
  handler(failed);
}

bool Network::BeginRequest() {
  if (!connectStatus) {
    host.log.LogError("網絡未連接,無法發送協議");
    return false;
  }
  sendBuffer_.assign(1, '{');
  return true;
}

bool Network::SendPending(std::string_view name, std::string_view replyName, ReplyHandler handler) {
  const int64_t seq = Seq;
  protocol::Payload(sendBuffer_).Int("seq", seq);
  sendBuffer_ += '}';
  pending_.push_back(Pending{seq, replyName, std::move(handler)});
  Overlay& overlay = client.overlay();
  const bool login = name == protocol::RequestLogin::Name;
  if (login || IsRpcRecordEmpty()) overlay.ToggleFlower(true);
  host.network->SendMessage(name, sendBuffer_);
  if (!login) {
    // The record under the number itself: its key text is made only for the line of a repeat.
    if (!records_) records_.emplace();
    if (auto [at, added] = records_->try_emplace(seq, 0); !added) {
      host.log.LogError("AddOneRpcRecord error,key exist,key:" + RecordKey(seq));
      at->second = 0;
    }
  } else {
    WatchLogin(seq);
  }
  Seq += 1;
  return true;
}

bool Network::RpcCall(std::string_view name, host::Json payload, Callback callback) {
  if (!BeginRequest()) return false;
  // A caller's payload that is not an object still travels as an envelope with its number.
  if (!payload.is_object()) {
    host.log.LogError("RpcCall " + std::string(name) + ": the payload is not an object (" +
                      host::LogJson(payload) + "); sent as an empty one");
    payload = host::Json::object();
  }
  sendBuffer_ = host::DumpJson(payload);
  sendBuffer_.pop_back();  // the number is written after the caller's members
  return SendPending(name, {},
                     ReplyHandler(ReplyHandler::Wants::Json,
                                  [callback = std::move(callback)](const ReplyInput& in) -> std::string {
                                    if (callback) callback(in.json ? *in.json : host::Json());
                                    return {};
                                  }));
}

void Network::ListenDecoded(std::string_view name, const host::Lifetime& owner, Decoder handler) {
  // The host log outlives every module, so a listener whose owner outlives this layer still reports.
  host.hub.Listen<ServerMessage>(
      name, owner,
      [&log = host.log, push = std::string(name), handler = std::move(handler)](const ServerMessage& m) {
        if (m.text.empty()) return;  // a push without text does nothing
        auto body = host::ParseJson(m.text);
        const std::string why = body ? handler(*body) : std::string("the text is not JSON");
        if (!why.empty()) error(log, "the push " + push + " does not decode: " + why);
      });
}

void Network::ListenText(std::string_view name, const host::Lifetime& owner, TextDecoder handler) {
  host.hub.Listen<ServerMessage>(
      name, owner,
      [&log = host.log, push = std::string(name), handler = std::move(handler)](const ServerMessage& m) {
        if (m.text.empty()) return;  // a push without text does nothing
        const std::string why = handler(m.text);
        if (!why.empty()) error(log, "the push " + push + " does not decode: " + why);
      });
}

void Network::WatchLogin(int64_t seq) {
  const bool started = Watch(
      client, RecordKey(seq), Ticks(),
      [this, seq] {
        loginWatches_.erase(seq);
        TimedOut(true);
      },
      &life);
  if (started) loginWatches_.insert(seq);
}

void Network::StopLoginWatches() {
  auto& timers = client.Get<TimerManager>();
  for (int64_t seq : loginWatches_) timers.StopTimer(RecordKey(seq));
  loginWatches_.clear();
}

void Network::TimedOut(bool login) {
  if (host.network->IsConnected()) {
    // The disconnect that follows clears the records and shows the reconnect box.
    host.network->CloseConnect();
  } else if (client.Get<GameUser>().isLogin) {
    if (login) host.log.Log("玩家登陸狀態,彈出重新連接提示框");
    client.overlay().ToggleFlower(true, 2);
  }
}

void Network::OnReceive(const host::Json& reply, std::string_view name) {
  const auto seq = host::GetInt(reply, "seq");
  if (!seq || !FindPending(*seq)) {
    const host::Json* s = host::Field(reply, "seq");
    host.log.LogError("========================== seq func not find ==============================:" +
                      (s ? host::LogText(host::DumpJson(*s), 64) : std::string("nil")) +
                      (name.empty() ? std::string() : " (" + host::LogText(name, 64) + ")"));
    return;
  }
  // The handler may send further requests, which take new numbers: it is kept apart until it returns.
  std::string_view replyName;
  ReplyHandler handler = Settle(*seq, &replyName);
  const std::string text = host::DumpJson(reply);
  Deliver(handler, replyName, ReplyInput{.text = text, .json = &reply});
}

Network::Pending* Network::FindPending(int64_t seq) {
  for (Pending& p : pending_)
    if (p.seq == seq) return &p;
  return nullptr;
}

bool Network::IsPending(int64_t seq) const {
  return std::any_of(pending_.begin(), pending_.end(), [seq](const Pending& p) { return p.seq == seq; });
}

std::vector<int64_t> Network::PendingSeqs() const {
  std::vector<int64_t> out;
  for (const Pending& p : pending_) out.push_back(p.seq);
  return out;
}

ReplyHandler Network::Settle(int64_t seq, std::string_view* replyName) {
  if (records_) records_->erase(seq);
  if (IsRpcRecordEmpty()) client.overlay().ToggleFlower(false);
  // Only a login has a watch under its key.
  if (loginWatches_.erase(seq)) client.Get<TimerManager>().StopTimer(RecordKey(seq));
  ReplyHandler handler;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->seq != seq) continue;
    handler = std::move(it->handler);
    if (replyName) *replyName = it->replyName;
    pending_.erase(it);
    break;
  }
  return handler;
}

void Network::OnGlobalTimerStep() {
  if (!connectStatus || IsRpcRecordEmpty()) return;
  bool connectingDue = false;
  for (auto& [seq, count] : *records_) {
    const int next = count + 1;
    if (next >= connectOverTime) {
      // The count stays below the limit, so the action repeats each second while the record lives.
      TimedOut(false);
      break;
    }
    count = next;
    if (next == showConnectingTime) {
      connectingDue = true;
      break;
    }
  }
  if (connectingDue) client.overlay().ToggleFlower(true, 1);
}

void Network::AddOneRpcRecord(std::string_view key, int count) {
  const auto seq = SeqOfKey(key);
  if (!seq) {
    host.log.LogError("AddOneRpcRecord error,bad key:" + std::string(key));
    return;
  }
  if (!records_) records_.emplace();
  if (records_->count(*seq)) host.log.LogError("AddOneRpcRecord error,key exist,key:" + std::string(key));
  (*records_)[*seq] = count;
}

void Network::RemoveOneRpcRecord(std::string_view key) {
  const auto seq = SeqOfKey(key);
  if (records_ && seq) records_->erase(*seq);
}

bool Network::IsRpcRecordEmpty() const { return !records_ || records_->empty(); }

std::optional<int> Network::RecordCount(int64_t seq) const {
  if (!records_) return std::nullopt;
  auto it = records_->find(seq);
  if (it == records_->end()) return std::nullopt;
  return it->second;
}

void Network::OnConnect() {
  host.log.Log("連接成功,OnConnect...");
  connectStatus = true;
  ClearRecords();
  // No reply to a request of an earlier session can come over this one.
  pending_.clear();
  ++session_;
  client.Get<TimerManager>().StopTimer("Network_Connect_Timer");
  // A login watch of the connection before would count on and close this one.
  StopLoginWatches();
  if (!client.Get<GameUser>().isLogin) host.hub.Broadcast(LoginConnectStatus{true});
  client.overlay().ToggleFlower(false);
  const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
  if (!server) host.log.LogError("OnConnect: no server was chosen; the login is sent with zone 0");
  RpcCall(protocol::RequestLogin{.zone = server ? server->id : 0},
          [this](const protocol::LoginReply& reply) { OnLoginReply(reply); });
  host.hub.Broadcast(NetworkConnect{});
}

void Network::OnLoginReply(const protocol::LoginReply& reply) {
  GameUser& user = client.Get<GameUser>();
  if (reply.Refused()) {
    if (user.isLogin && *reply.result == "角色封停禁止登錄") host.util.ShutDown("test");
    client.overlay().Toast(*reply.result);
    return;
  }
  if (reply.timestamp)
    adjusttime(client, *reply.timestamp);
  else
    host.log.LogError("the login reply has no timestamp; the server clock stays as it was");
  user.Initialize(reply.body);
  host.random.Seed(LoginSeed(nowtime(client), user.role.id));
  if (user.role.icon != 0) ReportLogin();
  if (!user.isLogin) {
    user.isLogin = true;
    host.coroutines.Start(life, InvokeGame());
  }
  host.hub.Broadcast(LoginApplied{});
}

uint64_t Network::LoginSeed(int64_t now, int64_t roleId) {
  std::string epoch = std::to_string(now);
  std::reverse(epoch.begin(), epoch.end());
  const std::string text = epoch.substr(0, 6) + std::to_string(roleId);
  // The text can spell more than 64 bits: it is hashed into the seed (FNV-1a).
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void Network::ReportLogin() {
  GameUser& user = client.Get<GameUser>();
  const RoleStruct& role = user.role;
  const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
  const std::string serverId = std::to_string(server ? server->id : 0);
  const std::string serverName = server ? server->name : "";
  host.sdk.SubmitLoginGameRole(host::Json::array(
      {std::to_string(role.id), role.name, std::to_string(role.level), serverId, serverName,
       std::to_string(user.GetGem()), "", std::to_string(role.vip), std::to_string(role.createDays), 1}));
  host.sdk.SetKeyDataLogin(host::Json::array(
      {0, std::to_string(role.id / 1000), std::to_string(role.id), role.name, serverId, serverName,
       role.sex + 1, role.vip, role.vipexp, role.level, user.GetTotalBattlePower(), user.GetGold(),
       user.GetGem(), nowtime(client) - user.initTime}));
}

host::Coroutine Network::InvokeGame() {
  static constexpr std::array<std::string_view, 4> kPreload{"Activity", "Main", "Lotto", "Formation"};
  // A panel that never finishes building must not hold the player on the loading bar.
  static constexpr double kPreloadLimit = 10;
  GameEntry& entry = client.entry();
  host.panels.SetPreload(true);
  entry.Any2Progress();
  for (std::size_t i = 0; i < kPreload.size(); ++i) {
    const double fraction = static_cast<double>(i + 1) / kPreload.size();
    entry.SetProgress(fraction);
    host.log.Log("InvokeGame: preloading " + std::string(kPreload[i]) + ", bar " +
                 host::FormatNumber(fraction));
    auto done = std::make_shared<bool>(false);
    host.panels.PreloadPanel(
        kPreload[i],
        [done](host::Node& panel) {
          panel.SetActive(false);
          *done = true;
        },
        0);
    double waited = 0;
    while (!*done && waited < kPreloadLimit) {
      co_await host::WaitFrames(1);
      waited += client.Get<Time>().unscaledDeltaTime;
    }
    if (!*done)
      host.log.LogError("InvokeGame: the panel " + std::string(kPreload[i]) + " did not preload; going on");
  }
  host.panels.SetPreload(false);
  if (client.Get<GameUser>().role.icon == 0) {
    entry.OpenRoleselect();
  } else {
    if (host.audio.CanPlayBackSound()) host.audio.Init("主界面背景音樂");
    entry.OpenScene();
  }
  co_await host::WaitForSeconds(3);
  entry.DestroyLogin();
  co_await host::WaitForSeconds(1);
  host.util.ClearMemory();
}

void Network::OnException() { host.util.ShutDown("test"); }

void Network::OnDisconnect() {
  host.log.Log("網絡中斷,OnDisconnect...");
  connectStatus = false;
  ClearRecords();
  // The session is over: its callbacks would only ever run on a reply of the next session, holding
  // screens of this one, and a login watch would put the connecting line over what follows.
  pending_.clear();
  ++session_;
  StopLoginWatches();
  auto& overlay = client.overlay();
  if (client.Get<GameUser>().isLogin) {
    overlay.ToggleFlower(true, 2);
  } else {
    overlay.ToggleFlower(false);
    overlay.Toast("網絡不穩定,無法連接服務器");
  }
  host.hub.Broadcast(NetworkDisconnect{});
}

void Network::OnConnectClosedStatus() {
  client.Get<TimerManager>().StopTimer("Network_Connect_Timer");
  StopLoginWatches();
  if (client.Get<GameUser>().isLogin)
    client.overlay().ToggleFlower(true, 2);
  else {
    client.overlay().ToggleFlower(false);
    host.hub.Broadcast(LoginConnectStatus{false});
  }
}

}  // namespace client
