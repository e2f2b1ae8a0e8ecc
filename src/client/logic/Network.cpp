// The request and reply layer.
#include "client/logic/Network.h"

#include <algorithm>
#include <array>
#include <memory>

#include <simdjson.h>

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/logic/Watch.h"
#include "client/protocols/Login.h"
#include "client/protocols/protocol.h"
#include "client/system/Time.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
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

void Network::OnSocket(std::string_view name, std::string_view text) {
  if (host.hub.Broadcast(name, ServerMessage{name, text})) return;
  if (!seqText_.empty() && FastReply(name, text)) return;
  if (!host::JsonDepthWithin(text)) {
    host.log.LogError("message " + host::LogText(name) + " dropped: nested deeper than " +
                      std::to_string(host::kMaxJsonDepth) + " levels (" + std::to_string(text.size()) +
                      " bytes)");
    return;
  }
  auto reply = host::ParseJson(text);
  if (!reply || !reply->is_object()) {
    host.log.Log(ReceivedLine(name, text));
    return;
  }
  // A reply that nobody waits for gets the one error line of OnReceive, which names it, and no other.
  const auto seq = host::GetInt(*reply, "seq");
  if (seq && SeqFunc.count(*seq)) {
    host::Json shown = *reply;
    host.log.Log("<color=#1ad2ff>" + host::LogText(name) +
                 "</color> data:" + (StripSecrets(shown) ? host::LogJson(shown) : host::LogText(text)));
  }
  OnReceive(*reply, name);
}

void Network::RpcCall(std::string_view name, host::Json payload, Callback callback) {
  if (!connectStatus) {
    host.log.LogError("網絡未連接,無法發送協議");
    return;
  }
  // A caller's payload that is not an object still travels as an envelope with its number.
  if (!payload.is_object()) {
    host.log.LogError("RpcCall " + std::string(name) + ": the payload is not an object (" +
                      host::LogJson(payload) + "); sent as an empty one");
    payload = host::Json::object();
  }
  const int64_t seq = Seq;
  payload["seq"] = seq;
  SeqFunc[seq] = std::move(callback);
  Overlay& overlay = client.overlay();
  const bool login = name == protocol::RequestLogin::Name;
  if (login || IsRpcRecordEmpty()) overlay.ToggleFlower(true);
  host.network->SendMessage(name, host::DumpJson(payload));
  if (!login)
    AddOneRpcRecord(RecordKey(seq), 0);
  else
    WatchLogin(seq);
  Seq += 1;
}

void Network::RpcCallDecoded(std::string_view name, host::Json payload, std::string_view replyName,
                             Decoder done) {
  RpcCall(name, std::move(payload),
          [this, reply = std::string(replyName), done = std::move(done)](const host::Json& r) {
            const std::string why = done(r);
            if (!why.empty()) error(host.log, "the reply " + reply + " does not decode: " + why);
          });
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
  if (seq) seqText_.erase(*seq);
  auto it = seq ? SeqFunc.find(*seq) : SeqFunc.end();
  if (it == SeqFunc.end()) {
    const host::Json* s = host::Field(reply, "seq");
    host.log.LogError("========================== seq func not find ==============================:" +
                      (s ? host::LogText(host::DumpJson(*s), 64) : std::string("nil")) +
                      (name.empty() ? std::string() : " (" + host::LogText(name, 64) + ")"));
    if (seq) SeqFunc.erase(*seq);
    return;
  }
  // The callback may send further requests, which take new numbers: keep it apart until it returns.
  Callback callback = Settle(*seq);
  if (callback) callback(reply);
  SeqFunc.erase(*seq);
}

Network::Callback Network::Settle(int64_t seq) {
  const std::string key = RecordKey(seq);
  RemoveOneRpcRecord(key);
  if (IsRpcRecordEmpty()) client.overlay().ToggleFlower(false);
  client.Get<TimerManager>().StopTimer(key);
  loginWatches_.erase(seq);
  auto it = SeqFunc.find(seq);
  return it == SeqFunc.end() ? Callback() : std::move(it->second);
}

void Network::RpcCallText(std::string_view name, host::Json payload, std::string_view replyName,
                          ReplyDecoder done) {
  const int64_t seq = Seq;
  auto decoder = std::make_shared<ReplyDecoder>(std::move(done));
  std::string reply(replyName);
  // The document path (a text that may hold a secret) hands the decoder the text written again.
  RpcCall(name, std::move(payload), [this, reply, decoder](const host::Json& r) {
    const std::string why = (*decoder)(host::DumpJson(r), nullptr);
    if (!why.empty()) error(host.log, "the reply " + reply + " does not decode: " + why);
  });
  if (Seq != seq) seqText_[seq] = {std::move(reply), std::move(decoder)};
}

namespace {

// A text that may carry a password, token or receipt is logged by the document path, which strips them.
bool MayHoldSecrets(std::string_view text) {
  static constexpr std::string_view kKeys[] = {"passw", "pwd", "token", "receipt"};
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = lower(text[i]);
    if (c != 'p' && c != 't' && c != 'r') continue;
    for (std::string_view k : kKeys) {
      if (c != k[0] || text.size() - i < k.size()) continue;
      std::size_t j = 1;
      while (j < k.size() && lower(text[i + j]) == k[j]) ++j;
      if (j == k.size()) return true;
    }
  }
  return false;
}

}  // namespace

bool Network::FastReply(std::string_view name, std::string_view text) {
  if (!host::JsonDepthWithin(text)) return false;
  // A reply arriving inside a callback of another parses with its own parser and copy.
  simdjson::ondemand::parser local;
  std::string localText;
  const bool shared = !parsing_;
  if (shared && !parser_) parser_ = std::make_unique<simdjson::ondemand::parser>();
  simdjson::ondemand::parser& parser = shared ? *parser_ : local;
  std::string& buffer = shared ? padded_ : localText;
  const std::size_t padded = text.size() + simdjson::SIMDJSON_PADDING;
  if (buffer.size() < padded) buffer.resize(padded);
  std::copy(text.begin(), text.end(), buffer.begin());
  struct InUse {
    bool& flag;
    bool was;
    ~InUse() { flag = was; }
  } inUse{parsing_, parsing_};
  parsing_ = true;
  simdjson::ondemand::document doc;
  int64_t seq = 0;
  if (parser.iterate(simdjson::padded_string_view(buffer.data(), text.size(), buffer.size())).get(doc) ||
      doc.find_field_unordered("seq").get_int64().get(seq))
    return false;
  auto it = seqText_.find(seq);
  if (it == seqText_.end()) return false;
  if (!SeqFunc.count(seq)) {
    seqText_.erase(it);
    return false;
  }
  if (MayHoldSecrets(text)) return false;
  host.log.Log(ReceivedLine(name, text));
  auto [replyName, decoder] = std::move(it->second);
  seqText_.erase(it);
  Settle(seq);
  SeqFunc.erase(seq);
  doc.rewind();
  const std::string why = (*decoder)(text, &doc);
  if (!why.empty()) error(host.log, "the reply " + replyName + " does not decode: " + why);
  return true;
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
  SeqFunc.clear();
  seqText_.clear();
  client.Get<TimerManager>().StopTimer("Network_Connect_Timer");
  // A login watch of the connection before would count on and close this one.
  StopLoginWatches();
  if (!client.Get<GameUser>().isLogin) host.hub.Broadcast(LoginConnectStatus{true});
  client.overlay().ToggleFlower(false);
  const ServerEntry* server = client.entry().ChosenServer();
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
  const ServerEntry* server = client.entry().ChosenServer();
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
  SeqFunc.clear();
  seqText_.clear();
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
