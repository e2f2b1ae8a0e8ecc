// The settings popup: sound on and off, logging out in the channel's way, and clearing the cache.
#pragma once

#include <optional>

#include "client/view/Screen.h"
#include "host/scene/Widgets.h"

namespace client {

class SettingExPanel : public Screen {
public:
  explicit SettingExPanel(Client& c) : Screen(c, "SettingEx") {}

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;

  void FlushPage();
  void OnToggleMusicClick();
  // Also the login screen's server-page logout on every build but the publisher's.
  void OnLogOutClick();
  void OnClearCacheClick() { ShowTip(1); }
  // Mode 1 asks whether to clear; mode 2 says the cache is cleared and asks how to go on.
  void ShowTip(int mode);
  void OnClearConfirmClick();
  void OnClearCancelClick();
  void HidePanel() { ClosePanel(); }

  // The sound state as the host reported it when the popup was enabled, flipped by each toggle.
  bool status = false;
  // The confirmation box's mode: 1 or 2; 0 before it was first shown.
  int mode = 0;

private:
  void ClearCache();

  host::Ref<host::Text> musicText_, tipText_, confirmText_, cancelText_;
  host::NodeRef tipBox_;
  // Looked up on the first clearing and kept.
  std::optional<bool> directoryService_;
};

}  // namespace client
