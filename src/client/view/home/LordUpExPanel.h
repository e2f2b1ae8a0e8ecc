// The lord level-up popup: the old and the new level and the next features that open with the lord's
// level; closing it hands over to the tutorial.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/view/Screen.h"
#include "host/scene/Widgets.h"

namespace client {

class LordUpExPanel : public Screen {
public:
  explicit LordUpExPanel(Client& c);

  // A level-up: shows the popup unless a battle is being watched or the tutorial is open (then the
  // level-up shows nothing at all).
  void Create(int64_t oldLevel, int64_t newLevel);
  bool IsShowing() const { return showing; }
  // The backdrop's tap: the popup hides, then the tutorial may resume.
  void ClosePanel();

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  struct Cell {
    host::NodeRef node, open;
    host::Ref<host::Text> level;
  };
  bool showing = false;
  int64_t oldLevel_ = 0, newLevel_ = 0;
  host::Ref<host::Text> left_, right_;
  host::NodeRef grid_;
  std::map<int64_t, Cell> cells_;  // by the row's level
  // Lives from load until the panel is destroyed.
  host::Lifetime listening_;
};

}  // namespace client
