// The idle stage screen's event and mode buttons and the scene red points.
#include "client/view/stage/SceneButtons.h"

namespace client {

void SceneButtons::Bind(host::Binder&) {}
void SceneButtons::OnEnable() {}
void SceneButtons::Start() {}
void SceneButtons::OnDisable() {}
void SceneButtons::OnDestroy() {}
void SceneButtons::OnLordLevelUp(int64_t) {}
void SceneButtons::SetButtonActive(std::string_view, bool, int64_t) {}

}  // namespace client
