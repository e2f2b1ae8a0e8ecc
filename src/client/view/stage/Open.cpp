// The idle stage screen's entries for other screens.
#include "client/view/stage/Open.h"

#include "client/Client.h"
#include "client/view/stage/ScenePanel.h"

namespace client {

// Passes each call straight to the client's ScenePanel, so that callers can open, query, close or
// mark the stage screen without including its class.
void ScenePanelCreate(Client& c) { c.Get<ScenePanel>().Create(); }
bool ScenePanelIsShown(Client& c) { return c.Get<ScenePanel>().IsShown(); }
void ScenePanelClosePanel(Client& c) { c.Get<ScenePanel>().ClosePanel(); }
void ScenePanelSetButtonActive(Client& c, std::string_view name, bool on, int64_t days) {
  c.Get<ScenePanel>().SetButtonActive(name, on, days);
}

}  // namespace client
