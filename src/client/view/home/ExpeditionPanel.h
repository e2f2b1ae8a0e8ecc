// The expedition hub: the eight modes played away from the idle stage, each locked until its lord level,
// with its red dot; and the fold of their eight keys into "Expedition".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "client/view/Screen.h"
#include "host/scene/Widgets.h"

namespace client {

class ExpeditionPanel : public Screen {
public:
  explicit ExpeditionPanel(Client& c);

  // Opens the hub at the top of its list (unless the tutorial's next step asks for another place).
  void Create();
  // The fold: a mode's dot changed.
  void FlushRedPoint(std::string_view key, std::optional<bool> on);
  // The list's place as the hub sets it: 1 the top, 0 the bottom.
  double VerticalPosition() const;

  void Awake(host::Node& root) override;
  void OnEnable() override;

  // Set by `Create`; cleared when the hub is next shown.
  bool scrollToTop = false;

  struct Mode {
    std::string_view key;
    bool flag = false;
    host::NodeRef go;  // the dot, once the panel is built
  };
  const std::array<Mode, 8>& Modes() const { return modes_; }
  bool ExpeditionRed() const { return aggregate_; }

private:
  struct Entry {
    std::string_view key;
    host::NodeRef node, m, unopened, des;
  };
  void OnTapEntry(std::size_t index);
  void Unlock(Entry& e);
  void FillBar();
  void OnChangeItem(int64_t id, int64_t delta);

  std::array<Mode, 8> modes_;
  bool aggregate_ = false;
  std::array<Entry, 8> entries_{};
  std::size_t entryCount_ = 0;
  host::NodeRef grid_;
  host::Ref<host::Text> power_, energy_, gold_, gem_;
};

}  // namespace client
