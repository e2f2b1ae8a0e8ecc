// A screen module's side of its panel: the lifecycle calls the panel service makes.
#pragma once

#include "host/Forward.h"

namespace host {

// A screen module's side of its panel. Every method defaults to nothing. A script that is destroyed
// unbinds itself: its panel is torn down without further calls.
class PanelScript {
public:
  PanelScript() = default;
  PanelScript(const PanelScript&) = delete;
  PanelScript& operator=(const PanelScript&) = delete;
  virtual ~PanelScript();

  // Once per build, with the panel root (inactive), before it is first shown. Resolve the nodes the
  // screen needs here with a Binder: a missing one fails the build.
  virtual void Awake(Node& root) { (void)root; }
  // Once per build, on the first frame (Poll) after the panel was first really shown.
  virtual void Start() {}
  // Each time the panel becomes shown or hidden (closed, destroyed while shown).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Right after OnDisable, for a base class of scripts that ends what lived while the panel was shown.
  virtual void OnHidden() {}
  // When the panel is destroyed (by DestroyPanel, or by destroying its root node).
  virtual void OnDestroy() {}

private:
  friend class HostPanels;
  HostPanels* panels_ = nullptr;
};

}  // namespace host
