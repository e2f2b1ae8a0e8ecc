// The game manager: the host's boot callback, the panels it may build, the end of the run, receipt checks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "client/Module.h"

namespace client {

class GameManager : public Module {
public:
  explicit GameManager(Client& c) : Module(c) {}

  // The panels the host may build, in this order.
  static const std::array<std::string_view, 60>& PanelNames();

  void Awake();
  void Start() {}
  // Boots the client: frame rate, timers, tables, word filter, resident bundles, overlay, login screen.
  void OnInitOK();
  void OnDisable();
  void OnDestroy();
  void OnMessage(std::string_view first, std::string_view second);
  // Hands a store receipt to the server for checking; the credit arrives later as a push.
  void Validate(std::string_view receipt);

  // Set when the boot stopped before the login screen: why, and the data file at fault, if one is.
  struct BootFailure {
    std::string reason;
    std::string file;
  };
  const std::optional<BootFailure>& BootFailed() const { return bootFailed_; }

  // The host's loading screen, removed once the login screen exists.
  static constexpr std::string_view kLoadingPanelPath = "Canvas/Windows/LoadingPanel";
  static constexpr int kFrameRate = 30;

private:
  void StopBoot(std::string reason, std::string file = {});
  std::optional<BootFailure> bootFailed_;
};

}  // namespace client
