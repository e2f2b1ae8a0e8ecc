// Fuzzes the mail, leaderboard and friends screens' replies: the first byte of an input picks the reply
// ("RequestMails", "RequestOpenRanks", "RequestFriendsInfo") or the mail attachment text, the rest is its
// text, answered through OnSocket to a logged-in client that keeps its state from one input to the next.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/Network.h"
#include "client/view/home/FriendsPanel.h"
#include "client/view/home/MailsExPanel.h"
#include "client/view/home/RankExPanel.h"
#include "host/core/Json.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-social", [](harness::BootedClient& w) { w.LogIn("midgame"); });
}

// The reply text with the `seq` of the request just sent, when it is an object.
std::string WithSeq(std::string_view text, int64_t seq) {
  std::optional<host::Json> reply = host::ParseJson(text);
  if (!reply || !reply->is_object()) return std::string(text);
  (*reply)["seq"] = seq;
  return host::DumpJson(*reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& scene = w.host->scene;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const char* p : {"MailsEx", "RankEx", "Friends"}) w.host->panels.ClosePanel(p);
  w.Frame();
  switch (data[0] % 4) {
    case 0:
      w.game->Get<client::MailsExPanel>().Create();
      w.Frame();
      w.Frame();
      network.OnSocket("RequestMails", WithSeq(text, network.Seq - 1));
      w.Frame();
      for (const char* path : {"MailsEx/List/Viewport/Content/0/Btn", "MailsEx/GetAll", "MailsEx/Infos",
                               "MailsEx/List/Viewport/Content/0/Btn", "MailsEx/Awards"})
        (void)scene.Tap(path);
      break;
    case 1:
      w.game->Get<client::RankExPanel>().Create();
      network.OnSocket("RequestOpenRanks", WithSeq(text, network.Seq - 1));
      w.Frame();
      for (const char* path : {"RankEx/Tab/等級榜", "RankEx/Tab/副本榜", "RankEx/Tab/戰力榜"})
        (void)scene.Tap(path);
      break;
    case 2:
      w.game->Get<client::FriendsPanel>().Create();
      w.Frame();
      w.Frame();
      network.OnSocket("RequestFriendsInfo", WithSeq(text, network.Seq - 1));
      w.Frame();
      for (const char* path :
           {"Friends/contents/friends/allaccept", "Friends/contents/friends/allgive",
            "Friends/contents/friends/sv/Viewport/Content/item", "Friends/tabs/apply",
            "Friends/contents/apply/allagree", "Friends/tabs/add", "Friends/contents/add/allapply"})
        (void)scene.Tap(path);
      break;
    default:
      (void)w.game->Get<client::MailsExPanel>().ParseAttachments(text);
  }
  w.Frame();
  return 0;
}
