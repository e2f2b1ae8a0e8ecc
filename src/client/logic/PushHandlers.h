// The handlers of the server's pushes, registered once when the module loads, in a fixed order, so the
// request layer tells these names from replies from the first connection on.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "client/Module.h"
#include "host/core/JsonBox.h"

namespace client {

namespace protocol {
struct NotifyUserInfo;
struct NotifyCharge;
}  // namespace protocol

// Events the handlers raise for the screens that own the payload.
struct SceneEnergySynchronize {
  static constexpr std::string_view Name = "Scene_Energy_Synchronize";
  host::JsonBox energy;
};
struct GroupTextNotifyEvent {
  static constexpr std::string_view Name = "Group_Text_Notify";
  host::JsonBox text;
};
struct RedPointEvent {
  static constexpr std::string_view Name = "Red_Point";
  host::JsonBox infos;
};
struct MineInfoEvent {
  static constexpr std::string_view Name = "Mine_Info";
  host::JsonBox body;
};
struct MineFinishEvent {
  static constexpr std::string_view Name = "Mine_Finish";
  host::JsonBox body;
};
struct TreRobNotify {
  static constexpr std::string_view Name = "TreRob_Notify";
  host::JsonBox body;
};

class PushHandlers : public Module {
public:
  explicit PushHandlers(Client& c);

  // The push names in the order they are registered.
  static const std::string_view kOrder[11];

  void NotifyUserInfo(const protocol::NotifyUserInfo& m);
  void NotifyCharge(const protocol::NotifyCharge& m);

private:
  // Order ids already credited in this run: the same order delivered twice credits once.
  std::set<std::string> credited_;
};

}  // namespace client
