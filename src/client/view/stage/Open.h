// What other screens open and ask of the idle stage screen. Each entry is the screen's own operation,
// named `<Screen><Operation>`.
#pragma once

#include <cstdint>
#include <string_view>

namespace client {

class Client;

void ScenePanelCreate(Client& c);
// The battle player takes the stage from a shown idle stage screen and gives it back when it is left.
bool ScenePanelIsShown(Client& c);
void ScenePanelClosePanel(Client& c);
// A button's dot (and a day count) set by another feature; kept until the screen starts when it is not built.
void ScenePanelSetButtonActive(Client& c, std::string_view name, bool on, int64_t days);

}  // namespace client
