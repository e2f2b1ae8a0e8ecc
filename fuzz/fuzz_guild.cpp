// Fuzzes the guild screen's background re-read and its feed: each line of an input is one step on the
// member account's client, which keeps its state from one input to the next. The first byte of a step
// picks it: a re-read started, one of the re-read's five replies (the text after the byte, answered to
// one of the last requests sent), feed lines pushed, or a reply lost (the wait runs out); from 0xF0 on, a
// donation, a box, a store purchase or the donation info asked and answered. Afterwards the guild's dot is
// the one its flags give.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/Network.h"
#include "client/view/guild/GroupPanel.h"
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

constexpr const char* kReplies[] = {"RequestGroupInfo", "RequestGroupSceneInfo", "RequestGroupSceneOver",
                                    "RequestGroupDonateInfo", "RequestGroupStore"};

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
    switch (pick % 8) {
      case 0:
        panel.InitInfos();
        break;
      case 6: {
        // Feed lines: the text as the push's `text` list when it reads as one, else as one line.
        std::optional<host::Json> lines = host::ParseJson(text);
        panel.GroupNotifyEvent(lines ? *lines : host::Json::array({std::string(text)}));
        break;
      }
      case 7:
        fuzzclient::Frames(w, 330);  // eleven seconds: a lost reply's wait runs out
        break;
      default: {
        const int64_t back = (pick / 8) % 4 + 1;
        network.OnSocket(kReplies[pick % 8 - 1], WithSeq(text, network.Seq - back));
      }
    }
    w.Frame();
  }
  fuzzclient::Frames(w, 3);
  // The dot raised is the rule over the flags the replies left.
  panel.FlushGroupDot();
  w.Frame();
  if (panel.groupDotRaised != panel.guildDots.Group()) __builtin_trap();
  return 0;
}
