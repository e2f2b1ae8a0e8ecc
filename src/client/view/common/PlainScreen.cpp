// The shared form of a screen that opens its panel behind an optional level gate.
#include "client/view/common/PlainScreen.h"

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"

namespace client {

PlainScreen::PlainScreen(Client& c, std::string_view panelName, PlainScreenOptions options)
    : Screen(c, panelName), gate_(options.gate), hidesBottomBar_(options.hidesBottomBar) {}

bool PlainScreen::PassGate() { return gate_.empty() || client.Get<LevelLimit>().Judge(gate_); }

void PlainScreen::Create() {
  if (PassGate()) CreatePanel();
}

void PlainScreen::OnEnable() {
  if (hidesBottomBar_) client.overlay().HideBottomBtn();
}

void PlainScreen::OnDisable() {
  if (hidesBottomBar_) client.overlay().ShowBottomBtn();
}

}  // namespace client
