// Fuzzes the item shop's, the gift bags' and the hero bag's handling of their replies: each input is the
// text of a reply through the message entry point, answered to a request of the kind the input's first
// byte chooses (the shop list or a purchase, the bag list or a claim, a chip combine or a sale), on a
// logged-in client that keeps its state between inputs. A request the input left unanswered is settled
// by a refusal after it, so the next input finds its button free.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/common/SellBag.h"
#include "client/view/common/Views.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/LottoVip.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

// The peer that swallows what it is sent, keeping each message's name and number.
class RecordingNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override {}
  void SendMessage(std::string_view name, std::string_view text) override {
    const std::optional<host::Json> body = host::ParseJson(text);
    const host::Json* seq = body && body->is_object() && body->contains("seq") ? &(*body)["seq"] : nullptr;
    last[std::string(name)] = seq && seq->is_number_integer() ? seq->get<int64_t>() : -1;
  }
  bool IsConnected() const override { return true; }
  void CloseConnect() override {}
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}
  std::map<std::string, int64_t> last;  // the number of the last message of each name
};

RecordingNetwork* thePeer = nullptr;

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-shop", [] {
    auto peer = std::make_unique<RecordingNetwork>();
    thePeer = peer.get();
    return peer;
  }());
  static const bool loggedIn = [] {
    world.LogIn("midgame");
    auto& network = world.game->Get<client::Network>();
    // The summon screen's load, answered as the local peer does.
    const host::Json rows = host::Json::array({{{"key", 1}, {"id", 6001}, {"limit", 1}},
                                               {{"key", 2}, {"id", 90}, {"limit", 0}},
                                               {{"key", 3}, {"id", 91}, {"limit", 0}},
                                               {{"key", 4}, {"id", 5005}, {"limit", 0}}});
    network.OnSocket("RequestStore",
                     host::DumpJson({{"seq", thePeer->last["RequestStore"]}, {"normal", rows}}));
    network.OnSocket("RequestVipBundles", host::DumpJson({{"seq", thePeer->last["RequestVipBundles"]},
                                                          {"bundles", {1, 1, 0, 0}}}));
    world.game->Get<client::HeroStorePanel>().Create();
    for (int i = 0; i < 5; ++i) world.Frame();
    return true;
  }();
  (void)loggedIn;
  return world;
}

// Sends the request the byte chooses; its reply's name, or nothing when the button was busy.
std::optional<std::string> Ask(harness::BootedClient& w, uint8_t which) {
  auto& user = w.game->Get<client::GameUser>();
  auto& shop = w.game->Get<client::LottoShop>();
  auto& vip = w.game->Get<client::LottoVip>();
  auto& bag = w.game->Get<client::HeroStorePanel>();
  user.SaveItem(10, 1000000);
  user.SaveItem(70011, 200);
  user.SaveItem(50211, 30);
  switch (which % 6) {
    case 0:
      return shop.RequestStore({}) ? std::optional<std::string>("RequestStore") : std::nullopt;
    case 1:
      return shop.RequestBuyProp(1 + which / 6 % 8, 1 + which / 48)
                 ? std::optional<std::string>("RequestStoreBuy")
                 : std::nullopt;
    case 2:
      return vip.RequestVipBundles({}) ? std::optional<std::string>("RequestVipBundles") : std::nullopt;
    case 3:
      if (vip.advanced().empty()) return std::nullopt;
      return vip.RequestVipBagGet(1, vip.advanced().front().lv)
                 ? std::optional<std::string>("RequestVipBagGet")
                 : std::nullopt;
    case 4:
      bag.RequestCombineChips(70011, 80);
      return bag.isCombine() ? std::optional<std::string>("RequestComposition") : std::nullopt;
    default: {
      bag.CollectAllHeroChips();
      client::SellSelection selection;
      for (const client::SellInfo& row : bag.sellHeroChips())
        if (row.view) selection[row.view->id] = row.view;
      bag.RequestSell(selection);
      return bag.isSell() ? std::optional<std::string>("RequestSellItem") : std::nullopt;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  const std::optional<std::string> name = Ask(w, data[0]);
  if (!name) return 0;
  const int64_t seq = thePeer->last[*name];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<host::Json> reply = host::ParseJson(text);
  if (reply && reply->is_object()) {
    (*reply)["seq"] = seq;
    network.OnSocket(*name, host::DumpJson(*reply));
  } else {
    network.OnSocket(*name, text);
  }
  network.OnSocket(*name, host::DumpJson(host::Json{{"seq", seq}, {"result", "fuzz"}}));
  w.Frame();
  return 0;
}
