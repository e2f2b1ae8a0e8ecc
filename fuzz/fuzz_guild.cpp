// Fuzzes the guild screen's background re-read, its feed, its raid, its donations and its store: each
// line of an input is one step on the member account's client, which keeps its state from one input to
// the next. The first byte of a step picks it: a re-read started, one of the re-read's five replies or of
// the raid's five (the text after the byte, answered to one of the last requests sent), a raid request
// started (the list read, a fight, an extra challenge, a pool read, a box or a stage-clear claim), feed
// lines pushed, a reply lost (the wait runs out) or the connection dropped and back; from 0xF0 on, a
// donation, a box, a store purchase or the donation info asked and answered. Afterwards, once the
// connection has dropped and come back, no raid request is held, and the guild's dot is the one its flags
// give.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/Network.h"
#include "client/protocols/protocol.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/GroupRaid.h"
#include "host/core/Json.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-guild", [](harness::BootedClient& w) { w.LogIn("member"); });
}

std::string WithSeq(std::string_view text, int64_t seq) {
  std::optional<host::Json> reply = host::ParseJson(text);
  if (!reply || !reply->is_object()) return std::string(text);
  (*reply)["seq"] = seq;
  return host::DumpJson(*reply);
}

constexpr const char* kReplies[] = {"RequestGroupInfo",           "RequestGroupSceneInfo",
                                    "RequestGroupSceneOver",      "RequestGroupDonateInfo",
                                    "RequestGroupStore",          "RequestGroupSceneFight",
                                    "RequestGroupSceneBuyCount",  "RequestGroupSceneAwards",
                                    "RequestGroupGetSceneAwards", "RequestGroupSceneOverAwards"};
constexpr int kReplyCount = static_cast<int>(std::size(kReplies));

// A raid request started as its page would, on camp or stage `n`.
void StartRaid(client::GroupRaid& raid, unsigned n) {
  const auto camp = static_cast<int64_t>(n / 6 % 4 + 1);
  switch (n % 6) {
    case 0:
      raid.ShowDungeonPage();
      break;
    case 1:
      raid.RequestSceneFight(camp);
      break;
    case 2:
      raid.RequestBuyCount();
      break;
    case 3:
      raid.preTab.reset();
      raid.FlushPreTabs(camp);
      break;
    case 4:
      raid.RequestGetPassAwards(camp);
      break;
    default:
      raid.RequestGroupSceneOverAwards(static_cast<int64_t>(n * 5 % 72 + 1));
  }
}

// The donations' and the store's: a step of 0xF0 and above sends one of their requests from its page
// and answers it with the text.
void DonationOrStoreStep(client::Network& network, client::GroupPanel& panel, unsigned char pick,
                         std::string_view text) {
  const char* name = nullptr;
  switch (pick % 4) {
    case 0:
      panel.worship().SetDonateItem(pick / 4 % 3 + 1);
      panel.worship().RequestGroupDonate();
      name = "RequestGroupDonate";
      break;
    case 1:
      panel.worship().RequestGroupDonateAward();
      name = "RequestGroupDonateAward";
      break;
    case 2:
      panel.store().buyInfo = {.key = pick / 8 % 3 + 1, .index = 0};
      panel.store().RequestGroupStoreBuy(pick / 4 % 2, 1);
      name = "RequestGroupStoreBuy";
      break;
    default:
      panel.worship().ShowWorshipPage();
      name = "RequestGroupDonateInfo";
  }
  network.OnSocket(name, WithSeq(text, network.Seq - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::GroupPanel>();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  while (!in.empty()) {
    const std::string_view step = fuzzclient::NextLine(in);
    if (step.empty()) continue;
    const auto pick = static_cast<unsigned char>(step[0]);
    const std::string_view text = step.substr(1);
    if (pick >= 0xF0) {
      DonationOrStoreStep(network, panel, pick, text);
      w.Frame();
      continue;
    }
    // 0 a re-read, 1 to 10 a reply, 11 a raid request, 12 feed lines, 13 a lost reply, 14 a drop.
    switch (pick % 15) {
      case 0:
        panel.InitInfos();
        break;
      case 11:
        StartRaid(panel.raid(), pick / 15);
        break;
      case 12: {
        // Feed lines: the text as the push's `text` list when it reads as one, else as one line.
        std::optional<host::Json> lines = host::ParseJson(text);
        panel.GroupNotifyEvent(lines ? *lines : host::Json::array({std::string(text)}));
        break;
      }
      case 13:
        fuzzclient::Frames(w, 330);  // eleven seconds: a lost reply's wait runs out
        break;
      case 14:
        network.OnSocket(client::protocol::Disconnect, "");  // the connection drops mid-run
        network.OnSocket(client::protocol::Connect, "");
        break;
      default: {
        const int64_t back = (pick / 15) % 4 + 1;
        network.OnSocket(kReplies[(pick % 15 - 1) % kReplyCount], WithSeq(text, network.Seq - back));
      }
    }
    w.Frame();
  }
  // The connection drops and comes back: no raid request is held after it, whatever was owed.
  network.OnSocket(client::protocol::Disconnect, "");
  network.OnSocket(client::protocol::Connect, "");
  fuzzclient::Frames(w, 3);
  client::GroupRaid& raid = panel.raid();
  for (const client::RequestGuard* guard : {&raid.isDungeonInfo, &raid.isFight, &raid.isBuy, &raid.isPre,
                                            &raid.isGet, &raid.isOver, &raid.isOverAwards})
    if (guard->Busy()) __builtin_trap();
  // The dot raised is the rule over the flags the replies left.
  panel.FlushGroupDot();
  w.Frame();
  if (panel.groupDotRaised != panel.guildDots.Group()) __builtin_trap();
  return 0;
}
