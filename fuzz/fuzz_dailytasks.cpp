// Fuzzes the idle stage screen's handling of the day's quest list: each input is the text of a
// "RequestDailyTasks" reply, answered to the quest button of a logged-in client that keeps its state from
// one input to the next; an object input also reports the quest progress it names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/Network.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Scene.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-dailytasks",
                            [](harness::BootedClient& w) { w.LogIn("midgame"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& scene = w.host->scene;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (scene.IsShown("Scene/ui/task")) (void)scene.Tap("Scene/ui/task/meng");
  (void)scene.Tap("Scene/ui/taskbtn");
  const int64_t seq = network.Seq - 1;
  std::optional<host::Json> reply = host::ParseJson(text);
  if (reply && reply->is_object()) {
    (*reply)["seq"] = seq;
    network.OnSocket("RequestDailyTasks", host::DumpJson(*reply));
    // The progress event carries whole numbers; a key or count of another kind reaches it as none.
    if (host::Field(*reply, "key"))
      w.host->hub.Broadcast(
          client::UpdateDailyTaskProgress{host::GetInt(*reply, "key"), host::GetInt(*reply, "count")});
  } else {
    network.OnSocket("RequestDailyTasks", text);
  }
  w.Frame();
  // Whatever the list, the rows and boxes take their taps.
  for (const char* path :
       {"Scene/ui/task/sv/Viewport/Content/1/btn01", "Scene/ui/task/sv/Viewport/Content/1/btn02",
        "Scene/ui/task/Slider/box01", "Scene/ui/task/Slider/box04"})
    (void)scene.Tap(path);
  w.Frame();
  return 0;
}
