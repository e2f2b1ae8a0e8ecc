// The overlay's bottom tab bar: five tabs, each opening its screen, each with a red dot.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxBottomBar {
public:
  // One tab: its node name, the key of its red dot, the panel it opens and how it opens it.
  struct Tab {
    std::string_view tab;
    std::string_view dotKey;
    std::string_view panel;
    void (*open)(Client& client);
  };
  static std::span<const Tab> Tabs();

  explicit AuxBottomBar(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void Forget() { dots_.clear(); }

  void OnBottomTabClick(host::Node& tab);
  void Show(bool shown) { SetShown(bar_, shown); }
  void OnSetRedPoint(std::string_view key, std::optional<bool> on);

private:
  AuxContext& ctx_;
  host::NodeRef bar_;
  // dot key ("Main", "Formation", ...) -> that tab's red dot; built with the panel, forgotten with it.
  std::map<std::string, host::NodeRef, std::less<>> dots_;
};

}  // namespace client
