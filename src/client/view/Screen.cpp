// The base of every screen module.
#include "client/view/Screen.h"

#include <cctype>

#include "client/Client.h"
#include "host/services/HostPanels.h"

namespace client {

namespace {
// Ties a screen object to its host panel by the panel's name: the constructor binds the two, the
// destructor unbinds them, and the other methods reach the panel through that same name.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}
}  // namespace

Screen::Screen(Client& c, std::string_view panelName, StackLayer layer, std::string bundle)
    : Module(c), panelName_(panelName) {
  host.panels.Bind(panelName_, bundle.empty() ? Lower(panelName) : std::move(bundle), this, layer);
}

Screen::~Screen() { host.panels.Unbind(panelName_); }

void Screen::CreatePanel(std::function<void()> ready) {
  // The panel may be ready only after this screen is destroyed; the token is tested first because
  // `ready` may point into the screen.
  host.panels.CreatePanel(panelName_, [ready = std::move(ready), token = life.Token()](host::Node&) {
    if (!token.expired() && ready) ready();
  });
}

void Screen::ClosePanel() { host.panels.ClosePanel(panelName_); }

bool Screen::IsShown() const { return host.panels.IsShown(panelName_); }

host::Node* Screen::Root() const { return host.panels.Root(panelName_); }

}  // namespace client
