// Fuzzes the limited-time event hub on a logged-in client inside its period, the hub shown: each line of
// an input is a step, its first byte the kind: an answer to the pending state read (the rest of the line
// as its text), a gem change or a day change that reads the state again, a tap (a tab, a claim, a
// purchase's dialog answer, a spin, a roll, a milestone, a page arrow), an answer to the pending action
// (a claim, a purchase, a spin or a roll), a drop, a login, or frames. After the last step every request
// still pending is answered with a refusal until none is left and the clock runs ten seconds. Then no
// guard of the hub may be held, the wheel and the dice must be idle, and the stage button's dot must be
// what the rule gives over the stored blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzClient.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"

namespace {

// 2027-02-02 10:00 UTC+8, inside the period the seeds name.
constexpr int64_t kNow = 1801533600;

// Keeps the `seq` of each request the client sends, by name, until it is answered.
class RecordingNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override { connected = true; }
  void SendMessage(std::string_view name, std::string_view text) override {
    auto body = host::ParseJson(text);
    if (!body || !body->is_object()) return;
    if (const auto seq = host::GetInt(*body, "seq")) pending[*seq] = std::string(name);
  }
  bool IsConnected() const override { return connected; }
  void CloseConnect() override { connected = false; }
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}

  // The oldest pending request of the name, if any.
  std::optional<int64_t> Oldest(std::string_view name) const {
    for (const auto& [seq, n] : pending)
      if (n == name) return seq;
    return std::nullopt;
  }

  bool connected = true;
  std::map<int64_t, std::string> pending;
};

RecordingNetwork* g_net = nullptr;

harness::BootedClient& TheWorld() {
  return fuzzclient::BootedOn("cardclient-fuzz-eventhub", g_net,
                              [](harness::BootedClient& w) { w.LogIn("eventer"); });
}

void Fail(const char* why) {
  std::fprintf(stderr, "fuzz_eventhub: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& user = w.game->Get<client::GameUser>();
  auto& hub = w.game->Get<client::TigerActivityPanel>();
  client::adjusttime(*w.game, kNow);
  bool online = g_net->connected;
  if (!hub.IsShown()) {
    hub.Create();
    fuzzclient::Frames(w, 2);
  }

  const auto answer = [&](std::string_view name, std::string_view rest) {
    const auto seq = g_net->Oldest(name);
    if (!online || !seq) return;
    g_net->pending.erase(*seq);
    std::optional<host::Json> body = host::ParseJson(rest);
    if (body && body->is_object()) {
      (*body)["seq"] = *seq;
      network.OnSocket(name, host::DumpJson(*body));
    } else {
      network.OnSocket(name, "{\"seq\":" + std::to_string(*seq) +
                                 ",\"result\":" + host::DumpJson(host::Json(std::string(rest))) + "}");
    }
    fuzzclient::Frames(w, 1);
  };
  const auto logIn = [&] {
    g_net->pending.clear();
    network.OnSocket("50101", "");
    host::Json login = testsupport::AccountLoginReply("eventer", kNow);
    login["seq"] = network.Seq - 1;
    network.OnSocket("RequestLogin", host::DumpJson(login));
    fuzzclient::Frames(w, 2);
    online = true;
  };
  constexpr std::string_view kActions[] = {"RequestTigerGet", "RequestTigerBuy", "RequestTigerSpin",
                                           "RequestTigerRider"};

  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view rest) {
    const unsigned pick = kind / 8;
    switch (kind % 8) {
      case 0:
        answer("RequestTigerInfo", rest);
        break;
      case 1:
        if (pick % 3 == 0)
          w.host->hub.Broadcast(client::kNextDay);
        else
          user.AddItem(10, pick % 3 == 1 ? 1 : -1);
        fuzzclient::Frames(w, 1);
        break;
      case 2: {
        // The control by the kind, the row or tab by the line's first byte.
        const unsigned char which = rest.empty() ? 0 : static_cast<unsigned char>(rest.front());
        const int at = static_cast<int>(which % 4);
        switch (pick % 16) {
          case 0:
            hub.SetSelect(client::TigerActivityPanel::kTabs[which % 10]);
            break;
          case 1:
            hub.logonsGet(at);
            break;
          case 2:
            hub.OnSingleClick(at);
            break;
          case 3:
            hub.RequestChage(at);
            break;
          case 4:
            hub.RequestFee(at);
            break;
          case 5:
            hub.OnCumClick(at);
            break;
          case 6:
            hub.OnSpendClick(at);
            break;
          case 7:
            hub.OnSaleClick(at);
            break;
          case 8:
            hub.OnClickPaydail();
            break;
          case 9:
            hub.OnClickOneLudo();
            break;
          case 10:
            hub.OnClickTenLudo();
            break;
          case 11:
            hub.LudoLeftGet();
            break;
          case 12:
            hub.LudoRightGet();
            break;
          case 13:
            hub.FlipOver(which % 2 == 0);
            break;
          default:
            hub.OnSaleClick(at);
            break;
        }
        fuzzclient::Frames(w, 1);
        break;
      }
      case 3:
        answer(kActions[pick % 4], rest);
        break;
      case 4:
        if (online) {
          network.OnSocket("50103", "");
          g_net->pending.clear();
          online = false;
        }
        break;
      case 5:
        if (!online) logIn();
        break;
      case 6:
        fuzzclient::Frames(w, static_cast<int>(pick % 40) + 1);
        break;
      default:
        if (!hub.IsShown()) {
          hub.Create();
          fuzzclient::Frames(w, 2);
        } else {
          hub.ClosePanel();
        }
        break;
    }
  });

  // Everything pending is refused, as often as the client asks again; the reads a login starts a
  // moment later (its red points) are refused the same way once they are out.
  if (!online) logIn();
  for (int pass = 0; pass < 3; ++pass) {
    for (int round = 0; round < 8 && !g_net->pending.empty(); ++round) {
      const auto pending = g_net->pending;
      for (const auto& [seq, name] : pending) {
        g_net->pending.erase(seq);
        network.OnSocket(name, "{\"seq\":" + std::to_string(seq) + ",\"result\":\"拒絕\"}");
      }
      fuzzclient::Frames(w, 3);
    }
    for (int i = 0; i < 300; ++i) w.Frame();
  }
  for (const auto& [seq, name] : g_net->pending)
    if (name.rfind("RequestTiger", 0) == 0) Fail("the hub still asks after every request was refused");
  if (hub.AnyGuardBusy()) Fail("a guard of the hub is still held");
  if (!hub.WheelIdle() || !hub.LudoIdle()) Fail("the wheel or the dice did not come to rest");
  const auto flags = hub.ComputeFlags();
  const bool on = std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
  if (hub.Dot().Last().value_or(false) != on) Fail("the button's dot is not the rule over the stored blocks");
  return 0;
}
