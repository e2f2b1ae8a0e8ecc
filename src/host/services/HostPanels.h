// The host's panel service: binds panel names to screen modules, builds panels from their layouts, shows,
// hides and destroys them, and calls the screens' lifecycle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/PanelScript.h"

namespace host {

class LogSink;
class SceneTree;
class HostResources;
class HostPanels;

class HostPanels {
public:
  // Stacking layers (host/Forward.h).
  static constexpr StackLayer kNormalLayer = StackLayer::Screen;
  static constexpr StackLayer kOverlayLayer = StackLayer::Overlay;
  static constexpr StackLayer kTutorialLayer = StackLayer::Tutorial;

  HostPanels(LogSink& log, SceneTree& scene, HostResources& resources);
  ~HostPanels();
  HostPanels(const HostPanels&) = delete;
  HostPanels& operator=(const HostPanels&) = delete;

  // Binds a panel name to its screen module; its layout is the asset "<panelName>" of `bundle`.
  // Binding a name again replaces the earlier binding (its panel is torn down without calls).
  void Bind(std::string panelName, std::string bundle, PanelScript* script,
            StackLayer stackLayer = kNormalLayer);
  // Tears down the panel of that name without calls and forgets the binding.
  void Unbind(std::string_view panelName);

  // Create or show. Not built: builds it under Canvas/Windows (Awake), then shows it (OnEnable). Built and
  // hidden: shows it again (OnEnable; no second Awake or Start). Shown: brings it to the top of its layer.
  // In preload mode the panel is built but not shown. The continuation runs on a later Poll with the root,
  // if the panel still exists. A layout fault (missing or rejected layout, a missing node reported by
  // Awake) writes an error line naming the panel and each node, builds nothing, and drops the continuation.
  void CreatePanel(std::string_view panelName, std::function<void(Node&)> continuation = {});
  // Builds the panel inactive (Awake only, no OnEnable, no Start) when not built; the continuation runs on a
  // later Poll as for CreatePanel. A built panel is left as it is.
  void PreloadPanel(std::string_view panelName, std::function<void(Node&)> continuation = {}, int flags = 0);
  // Preload mode: while on, CreatePanel builds panels that are not built yet without showing them, and
  // leaves built, hidden panels hidden (their continuations still run). Off by default.
  void SetPreload(bool on) { preload_ = on; }
  bool IsPreload() const { return preload_; }
  // Hides the panel; OnDisable has run when this returns. Nothing for a panel that is not shown.
  void ClosePanel(std::string_view panelName);
  // Destroys the panel (OnDisable when shown, then OnDestroy); the next CreatePanel builds it afresh.
  void DestroyPanel(std::string_view panelName);

  // Once per frame: the continuations asked for before this call, then Start of each panel first shown
  // before this call.
  void Poll();

  bool IsShown(std::string_view panelName) const;
  bool IsBuilt(std::string_view panelName) const;
  // The panel root; nothing when not built.
  Node* Root(std::string_view panelName) const;

  // Every bound panel, in binding order (a table-driven test builds each of them).
  struct Binding {
    std::string name;
    std::string bundle;
    PanelScript* script = nullptr;
    StackLayer stackLayer = kNormalLayer;
  };
  std::vector<Binding> Bound() const;
  const Binding* FindBinding(std::string_view panelName) const;

  // The names of the panels built, in the order they were built (a rebuild appears again).
  const std::vector<std::string>& CreationOrder() const { return creationOrder_; }

private:
  struct Record;
  Record* Find(std::string_view panelName) const;
  // Builds the panel inactive; false on a layout fault.
  bool Build(Record& r);
  void Show(Record& r);
  void OnEvent(Record& r, PanelBehaviour::Event e);
  void TearDown(Record& r);
  void Queue(Record& r, std::function<void(Node&)> continuation);
  void Forget(PanelScript* script);
  friend class PanelScript;

  LogSink& log_;
  SceneTree& scene_;
  HostResources& resources_;
  std::vector<std::unique_ptr<Record>> records_;
  struct Continuation {
    std::string panel;
    NodeRef root;
    std::function<void(Node&)> fn;
  };
  std::vector<Continuation> continuations_;
  std::vector<std::string> creationOrder_;
  bool preload_ = false;
};

}  // namespace host
