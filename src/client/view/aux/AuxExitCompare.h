// The overlay's exit dialog and the comparison panel of client and server values.
#pragma once

#include <string>
#include <vector>

#include "client/view/aux/AuxParts.h"

namespace client {

// One line of the comparison panel: a value as the client holds it and as the server sent it.
struct GoldGemRow {
  std::string name;
  std::string client;
  std::string server;
};

class AuxExitCompare {
public:
  explicit AuxExitCompare(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  void ShowExitDialog();
  void HideExitDialog() { SetShown(exitDialog_, false); }
  void OnGameQuit();
  void ShowGoldGem(const std::vector<GoldGemRow>& rows);
  void ShowTempGo(bool show) { SetShown(tempGo_, show); }

private:
  void OnTempGoToggle();

  AuxContext& ctx_;
  host::NodeRef exitDialog_;
  host::NodeRef tempGo_, tempGoList_, tempGoToggle_;
  host::Ref<host::Text> tempGoToggleText_;
  bool tempGoBound_ = false;
  bool tempGoSlidIn_ = false;
};

}  // namespace client
