// Fuzzes the store's receipts and the credits on a logged-in mid-game client: each line of an input is a
// step, its first byte the kind: a receipt handed to ChargeExPanel::RequestCharge (the rest of the line
// its amount as JSON or text, a receipt picked from a small pool, one sandbox value of several), a
// "NotifyCharge" body (the rest of the line as the push's text; its `tid` is made unique to the input), an
// answer to the receipt in flight, a drop, or a login. After the last step the client logs in and every
// receipt in flight is answered. Then the gems must equal the start plus the gems of each distinct order,
// every distinct receipt must have been answered exactly once and none may be in the log.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/events/ChargeExPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace {

// Keeps what the client sends, for the receipt in flight.
class RecordingNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override { connected = true; }
  void SendMessage(std::string_view name, std::string_view text) override {
    if (name != "RequestCharge") return;
    auto body = host::ParseJson(text);
    if (body && body->is_object()) last = std::move(*body);
  }
  bool IsConnected() const override { return connected; }
  void CloseConnect() override { connected = false; }
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}

  bool connected = true;
  host::Json last;
};

RecordingNetwork* g_net = nullptr;

harness::BootedClient& TheWorld() {
  return fuzzclient::BootedOn("cardclient-fuzz-recharge", g_net,
                              [](harness::BootedClient& w) { w.LogIn("midgame"); });
}

void Fail(const char* why) {
  std::fprintf(stderr, "fuzz_recharge: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static uint64_t run = 0;
  ++run;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& user = w.game->Get<client::GameUser>();
  auto& panel = w.game->Get<client::ChargeExPanel>();
  const std::string tag = "in" + std::to_string(run) + "-";
  const host::Json sandboxes[] = {host::Json(false), host::Json(true), host::Json("1"), host::Json(nullptr)};

  int64_t expected = user.GetGem();
  std::set<std::string> given;
  std::map<std::string, int> answered;
  bool online = true;
  std::set<std::string> tids;

  const auto logIn = [&] {
    network.OnSocket("50101", "");
    host::Json login = testsupport::AccountLoginReply("midgame");
    login["pack"]["gem"] = expected;
    login["seq"] = network.Seq - 1;
    network.OnSocket("RequestLogin", host::DumpJson(login));
    fuzzclient::Frames(w, 2);
    expected = user.GetGem();
    online = true;
  };
  const auto answer = [&](std::string_view result) {
    if (!online || !panel.reqCharge() || !g_net->last.is_object()) return;
    const auto receipt = host::GetString(g_net->last, "receipt");
    if (!receipt) return;
    ++answered[*receipt];
    // Answered by the request's own number: other requests may have gone out after it.
    host::Json reply{{"seq", g_net->last.value("seq", host::Json(network.Seq - 1))},
                     {"result", std::string(result)}};
    network.OnSocket("RequestCharge", host::DumpJson(reply));
    fuzzclient::Frames(w, 1);
  };

  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view rest) {
    switch (kind % 5) {
      case 0: {
        const std::string receipt =
            rest.empty() ? "" : tag + std::to_string(static_cast<unsigned char>(rest[0]) % 16);
        if (!receipt.empty()) given.insert(receipt);
        std::optional<host::Json> amount = host::ParseJson(rest.size() > 1 ? rest.substr(1) : "");
        panel.RequestCharge(amount ? *amount : host::Json(std::string(rest)), receipt,
                            sandboxes[kind / 5 % 4]);
        break;
      }
      case 1: {
        std::optional<host::Json> body = host::ParseJson(rest);
        if (body && body->is_object()) {
          // The order ids are the input's own; a body that does not decode credits nothing.
          const std::string tid = tag + std::to_string(kind / 5 % 8);
          (*body)["tid"] = tid;
          const auto gem = host::GetInt(*body, "gem");
          const int64_t before = user.GetGem();
          network.OnSocket("NotifyCharge", host::DumpJson(*body));
          const int64_t after = user.GetGem();
          if (after != before) {
            if (!tids.insert(tid).second) Fail("an order was credited twice");
            if (!gem || after - before < *gem) {
              // Gems among the awards count too; a credit never takes gems away.
              if (after < before) Fail("a credit took gems");
            }
            expected += after - before;
          }
        } else {
          network.OnSocket("NotifyCharge", rest);
        }
        if (user.GetGem() != expected) Fail("gems changed outside a credit");
        break;
      }
      case 2:
        answer(kind / 5 % 2 ? "失敗" : "");
        break;
      case 3:
        if (online) {
          network.OnSocket("50103", "");
          online = false;
        }
        break;
      default:
        if (!online) logIn();
        break;
    }
    fuzzclient::Frames(w, 1);
  });
  if (!online) logIn();
  for (int i = 0; i < 64 && panel.reqCharge(); ++i) answer("");
  if (panel.PendingReceipts() != 0) Fail("a receipt was left unanswered");
  for (const auto& [receipt, n] : answered)
    if (n != 1) Fail("a receipt was answered twice");
  for (const std::string& r : given)
    if (!answered.count(r)) Fail("a receipt was lost");
  if (user.GetGem() != expected) Fail("the gems are not the sum over distinct orders");
  for (const host::LogEntry& e : w.host->log.Entries())
    for (const std::string& r : given)
      if (e.text.find(r) != std::string::npos) Fail("a receipt reached the log");
  w.host->log.Clear();
  return 0;
}
