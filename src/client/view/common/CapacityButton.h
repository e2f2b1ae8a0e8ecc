// A bag's capacity button: the count over the limit, greyed at the top VIP level, and a tap that tells
// what the next VIP level would raise the limit to (heroes: 200 + `heroadd`; equipment: 50 + `equadd`).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

class CapacityButton {
public:
  enum class Kind { Hero, Equip };
  static constexpr int64_t kMaxVip = 15;

  // `showExtension` is the overlay's extension box, which the kit cannot name.
  CapacityButton(Client& c, Kind kind, std::function<void(std::string_view text)> showExtension);

  // The button (a tap on it runs `OnTap`) and its count text.
  void Bind(host::Binder& b, std::string_view button, std::string_view text);
  // "數量: count / limit"; greyed and deaf to taps at the top VIP level.
  void Flush(int64_t count, int64_t limit);
  // Opens the extension box for the next VIP level (nothing at the top level).
  void OnTap();

  const host::NodeRef& Button() const { return button_; }

  static std::string CountText(int64_t count, int64_t limit);
  // The extension box's text at this VIP level; nothing at the top level or without the next row.
  std::optional<std::string> ExtensionText(int64_t vip) const;

private:
  Client& client_;
  Kind kind_;
  std::function<void(std::string_view)> showExtension_;
  host::NodeRef button_;
  host::Ref<host::Text> text_;
};

}  // namespace client
