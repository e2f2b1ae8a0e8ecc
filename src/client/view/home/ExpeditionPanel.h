// The expedition hub: the eight modes played away from the idle stage, each locked until its lord level,
// with its red dot; and the fold of their eight keys into "Expedition".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/RedPointFeeder.h"
#include "host/scene/Widgets.h"

namespace client {

class ExpeditionPanel : public Screen {
public:
  explicit ExpeditionPanel(Client& c);

  // Opens the hub at the top of its list (unless the tutorial's next step asks for another place).
  void Create();
  // The list's place as the hub sets it: 1 the top, 0 the bottom.
  double VerticalPosition() const;

  void Awake(host::Node& root) override;
  void OnEnable() override;

  // Set by `Create`; cleared when the hub is next shown.
  bool scrollToTop = false;

  // The eight modes' dots folded into "Expedition".
  const RedPointFold& Modes() const { return modes_; }

private:
  struct Entry {
    std::string_view key;
    host::NodeRef node, m, unopened, des;
  };
  void OnTapEntry(std::size_t index);
  void Unlock(Entry& e);

  RedPointFold modes_;
  std::array<Entry, 8> entries_{};
  std::size_t entryCount_ = 0;
  host::NodeRef grid_;
  CurrencyBar bar_;
};

}  // namespace client
