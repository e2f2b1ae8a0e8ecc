// Fuzzes the otherworld invasion on a logged-in "eventer": each line of an input is a step, its first
// byte the kind: an answer to the pending state, monster, tier or ranking request (the rest of the line
// as the reply's text; an object gets the request's own `seq`), an attack on the battle page and its
// answer, a "NotifyCharge" body (its `tid` from a small pool, so orders repeat), a day change that starts
// a refresh, or a second of the tick. After every credit the event's recharged sum must have grown by
// exactly the credits heard, no tier may have turned claimable below its threshold, and none may have
// gone back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzClient.h"
#include "client/common/Money.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/events/IntruderPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"

namespace {

// Keeps the `seq` of the last request of each name.
class RecordingNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override { connected = true; }
  void SendMessage(std::string_view name, std::string_view text) override {
    auto body = host::ParseJson(text);
    if (body && body->is_object() && body->contains("seq")) seqs[std::string(name)] = (*body)["seq"];
  }
  bool IsConnected() const override { return connected; }
  void CloseConnect() override { connected = false; }
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}

  bool connected = true;
  std::map<std::string, host::Json, std::less<>> seqs;
};

RecordingNetwork* g_net = nullptr;

harness::BootedClient& TheWorld() {
  return fuzzclient::BootedOn("cardclient-fuzz-invasion", g_net,
                              [](harness::BootedClient& w) { w.LogIn("eventer"); });
}

void Fail(const char* why) {
  std::fprintf(stderr, "fuzz_invasion: %s\n", why);
  std::abort();
}

constexpr std::string_view kAnswered[] = {"RequestInvadingInfo", "RequestInvadingDebrisAttackInfo",
                                          "RequestInvadingChargeAwardInfo", "RequestInvadingRanksInfo",
                                          "RequestInvadingDebrisAttack"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::IntruderPanel>();
  host::Lifetime owner;
  int64_t heard = 0;
  // What a credit pays, as the recharge tracker hands it on (it refuses no amount and none beyond the
  // channel).
  w.host->hub.Listen<client::ChangeVipExp>(owner, [&heard](const client::ChangeVipExp& e) {
    if (e.paid > 0 && e.paid <= client::Money::kMostChannel * 100) heard += e.paid;
  });

  const auto answer = [&](std::string_view name, std::string_view rest) {
    auto found = g_net->seqs.find(name);
    std::optional<host::Json> body = host::ParseJson(rest);
    if (body && body->is_object() && found != g_net->seqs.end()) {
      (*body)["seq"] = found->second;
      network.OnSocket(name, host::DumpJson(*body));
    } else {
      network.OnSocket(name, rest);
    }
    fuzzclient::Frames(w, 1);
  };

  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view rest) {
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
        answer(kAnswered[kind % 8], rest);
        break;
      case 4:
        if (panel.IsShown()) panel.OnAttack(kind / 8 % 2 != 0);
        answer("RequestInvadingDebrisAttack", rest);
        break;
      case 5: {
        const auto& info = panel.Info();
        const bool tracked = info && info->chargesInfo;
        const int64_t before = tracked ? info->myCharge.Hundredths() : 0;
        std::vector<int64_t> states;
        if (tracked)
          for (const auto& tier : *info->chargesInfo) states.push_back(tier.state);
        heard = 0;
        std::optional<host::Json> body = host::ParseJson(rest);
        if (body && body->is_object()) {
          (*body)["tid"] = "invasion-" + std::to_string(kind / 8 % 4);
          network.OnSocket("NotifyCharge", host::DumpJson(*body));
        } else {
          network.OnSocket("NotifyCharge", rest);
        }
        fuzzclient::Frames(w, 1);
        const auto& now = panel.Info();
        if (!tracked || !now || !now->chargesInfo || now->chargesInfo->size() != states.size()) break;
        if (now->myCharge.Hundredths() - before != heard) Fail("a credit was counted other than once");
        for (std::size_t i = 0; i < states.size(); ++i) {
          const auto& tier = (*now->chargesInfo)[i];
          if (tier.state != states[i] && !(states[i] == -1 && tier.state == 0))
            Fail("a recharge moved a tier other than from unreached to claimable");
          if (states[i] == -1 && tier.state == 0 && tier.threshold > now->myCharge)
            Fail("a tier turned claimable below its threshold");
        }
        break;
      }
      case 6:
        w.host->hub.Broadcast(client::kNextDay);
        fuzzclient::Frames(w, 1);
        break;
      default:
        if (kind / 8 % 2) {
          panel.Create();
        }
        for (int i = 0; i < 31; ++i) w.Frame();
        break;
    }
  });
  return 0;
}
