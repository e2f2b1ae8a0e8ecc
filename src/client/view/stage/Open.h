// What other screens open and ask of the idle stage screen. Each entry is the screen's own operation,
// named `<Screen><Operation>`.
#pragma once

namespace client {

class Client;

void ScenePanelCreate(Client& c);
// The battle player takes the stage from a shown idle stage screen and gives it back when it is left.
bool ScenePanelIsShown(Client& c);
void ScenePanelClosePanel(Client& c);

}  // namespace client
