// Fuzzes the relic screen on the relic account: each step of an input is a tap on one of its spending
// buttons or views, a reply to one of its five requests (stamped with the newest request's number when
// it is a JSON object), an end of a strip drag at the position the step names, a feeding preview over
// a level table holding zeros and gaps, or frames.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/RecordRows.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/Open.h"
#include "host/core/Json.h"
#include "host/scene/Widgets.h"

namespace {

constexpr std::string_view kReplies[] = {"RequestRelicOn", "RequestRelicUp", "RequestRelicChange",
                                         "RequestRelicActivate", "RequestRelicHeroUp"};

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-relics", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "relic");
    client::LegendPanelCreate(*w.game);
    fuzzclient::Frames(w, 10);
  });
}

// A level table of the input's making: a row per byte, 0 a gap, otherwise its cost (a high bit: 0).
void Preview(std::string_view step) {
  std::array<client::HolyexpRow, 101> rows{};
  for (std::size_t l = 1; l < rows.size(); ++l) {
    const auto b = l - 1 < step.size() ? static_cast<unsigned char>(step[l - 1]) : 1;
    rows[l] = {static_cast<int64_t>(l), b >= 0x80 ? 0.0 : static_cast<double>(b)};
  }
  const auto row = [&](int64_t l) -> const client::HolyexpRow* {
    if (l < 1 || l > 100 || rows[static_cast<std::size_t>(l)].key == 0) return nullptr;
    const auto b =
        static_cast<std::size_t>(l - 1) < step.size() ? static_cast<unsigned char>(step[l - 1]) : 1;
    return b == 0 ? nullptr : &rows[static_cast<std::size_t>(l)];
  };
  const int64_t level = step.empty() ? 1 : 1 + static_cast<unsigned char>(step[0]) % 100;
  (void)client::legend::CountExp(row, level, static_cast<double>(step.size()) * 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::LegendPanel>();
  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view step) {
    const int arg = step.empty() ? 0 : static_cast<unsigned char>(step[0]);
    switch (kind % 12) {
      case 0: {
        const std::string_view name = kReplies[static_cast<std::size_t>(arg) % std::size(kReplies)];
        if (!step.empty()) step.remove_prefix(1);
        std::optional<host::Json> reply = host::ParseJson(step);
        if (reply && reply->is_object()) {
          (*reply)["seq"] = network.Seq - 1;
          network.OnSocket(name, host::DumpJson(*reply));
        } else {
          network.OnSocket(name, step);
        }
        break;
      }
      case 1:
        panel.LegUpStar();
        break;
      case 2:
        panel.CommonRefine();
        break;
      case 3:
        panel.DiamondRefine();
        break;
      case 4:
        panel.AddHolyExp();
        panel.AddExpItem(1 + arg % 6);
        panel.HolyUpLV();
        break;
      case 5:
        panel.SelectLegend();
        break;
      case 6:
        arg % 3 == 0   ? panel.LegHeroCommonUp()
        : arg % 3 == 1 ? panel.LegHerodiamondUp()
                       : panel.LegHeroAwaken();
        break;
      case 7:
        panel.CutLegend(1 + arg % 6);
        break;
      case 8:
        panel.CutLegendHeroPanel();
        panel.Cutoption(arg % 3);
        break;
      case 9:
        // The strip let go anywhere: its position from the step, then the snap's half second.
        if (host::Node* root = panel.Root())
          if (host::Node* strip = root->Find("Strip"))
            if (auto* view = strip->Get<host::ScrollView>()) view->SetNormalizedPosition((arg % 101) / 100.0);
        panel.OnPointerEndDrag();
        fuzzclient::Frames(w, 20);
        break;
      case 10:
        Preview(step);
        break;
      default:
        fuzzclient::Frames(w, 1 + arg % 90);
        break;
    }
  });
  return 0;
}
