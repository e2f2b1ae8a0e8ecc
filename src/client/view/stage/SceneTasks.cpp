// The idle stage screen's daily quests.
#include "client/view/stage/SceneTasks.h"

namespace client {

void SceneTasks::Bind(host::Binder&) {}
void SceneTasks::OnEnable() {}
void SceneTasks::Start() {}
void SceneTasks::OnDisable() {}
void SceneTasks::OnDestroy() {}
void SceneTasks::OnNetworkDisconnect() {}

}  // namespace client
