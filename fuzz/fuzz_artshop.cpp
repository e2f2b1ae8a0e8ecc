// Fuzzes the essence shop's confirm answers and replies: each input is a list of steps, one a line, on a
// logged-in client whose shop stays shown between inputs. A step's first byte chooses a cell tap (the
// next byte the cell), an answer of the confirm box with the rest of the line as its tag (ok or cancel,
// this opening or another), a reply text to every pending request, or a frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"

namespace {

constexpr std::string_view kGoods =
    R"({"result":"","count":1,"gem":0,"store":[{"id":101,"count":5,"limit":0,"used":0,"price":[100,100]},)"
    R"({"id":102,"count":5,"limit":600005,"used":0,"price":[100,200]},{"id":103,"count":1,"limit":0,"used":1,"price":[100,50]}]})";

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-artshop", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "lategame");
    w.game->Get<client::ArtifactshopExPanel>().Create();
    fuzzclient::Frames(w, 5);
  });
}

// Answers every pending request with `text`, its number put in when it is an object.
void AnswerAll(harness::BootedClient& w, std::string_view name, std::string_view text) {
  auto& network = w.game->Get<client::Network>();
  for (const int64_t seq : network.PendingSeqs()) {
    std::optional<host::Json> body = host::ParseJson(text);
    if (body && body->is_object()) {
      (*body)["seq"] = seq;
      network.OnSocket(name, host::DumpJson(*body));
    } else {
      network.OnSocket(name, text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& shop = w.game->Get<client::ArtifactshopExPanel>();
  auto& user = w.game->Get<client::GameUser>();
  user.SaveItem(100, 100000);
  if (!shop.IsShown()) shop.Create();
  AnswerAll(w, "RequestArtStore", kGoods);
  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view rest) {
    switch (kind % 5) {
      case 0:
        shop.OnBuyItem(rest.empty() ? 0 : static_cast<unsigned char>(rest.front()) % 10);
        break;
      case 1:
      case 2: {
        const uint64_t opening = rest.empty() ? 0 : static_cast<unsigned char>(rest.front());
        w.host->hub.Broadcast(
            client::CloseTip01Panel{kind % 5 == 1, client::DialogUserdata(std::string(rest)), opening});
        break;
      }
      case 3:
        AnswerAll(w, rest.size() % 2 ? "RequestArtStoreBuy" : "RequestArtStore", rest);
        break;
      case 4:
        if (rest.size() % 3 == 0) shop.OnFlushShop();
        w.Frame();
        break;
    }
  });
  AnswerAll(w, "RequestArtStore", R"({"result":"fuzz"})");
  AnswerAll(w, "RequestArtStoreBuy", R"({"result":"fuzz"})");
  return 0;
}
