// Panels: registration, build from layout, stacking under Canvas/Windows, and the screens' lifecycle.
#include "host/services/HostPanels.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace host {

// Keeps one heap-held record per bound panel name and takes each panel from binding to a layout
// copy to an active node in its stacking place. CreatePanel and PreloadPanel share Build, which
// attaches a PanelBehaviour whose events come back through OnEvent to the bound script. An Enable
// event only marks a Start as pending; Poll later runs the queued continuations and then the
// pending Starts. TearDown cuts the event listener before destroying a root, so the script hears
// nothing, while DestroyPanel leaves it connected.
struct HostPanels::Record {
  Binding binding;
  NodeRef root;
  bool started = false;
  bool startPending = false;
  bool building = false;
};

PanelScript::~PanelScript() {
  if (panels_) panels_->Forget(this);
}

HostPanels::HostPanels(LogSink& log, SceneTree& scene, HostResources& resources)
    : log_(log), scene_(scene), resources_(resources) {}

HostPanels::~HostPanels() {
  for (auto& r : records_) {
    // Torn down first, so no script is called while the service goes away; the script's back
    // pointer is then cleared, and its own destructor skips Forget.
    TearDown(*r);
    if (r->binding.script) r->binding.script->panels_ = nullptr;
  }
}

HostPanels::Record* HostPanels::Find(std::string_view panelName) const {
  for (const auto& r : records_)
    if (r->binding.name == panelName) return r.get();
  return nullptr;
}

void HostPanels::Bind(std::string panelName, std::string bundle, PanelScript* script, StackLayer stackLayer) {
  Record* r = Find(panelName);
  if (r) {
    log_.LogWarning("HostPanels: panel '" + panelName + "' bound again; the earlier binding is replaced");
    // The record itself is reused, so its old root must go before the new binding overwrites the
    // fields.
    TearDown(*r);
  } else {
    records_.push_back(std::make_unique<Record>());
    r = records_.back().get();
  }
  r->binding = Binding{std::move(panelName), std::move(bundle), script, stackLayer};
  r->started = r->startPending = false;
  if (script) script->panels_ = this;
}

void HostPanels::Unbind(std::string_view panelName) {
  auto it = std::find_if(records_.begin(), records_.end(),
                         [&](const auto& r) { return r->binding.name == panelName; });
  if (it == records_.end()) return;
  // The root's listener holds a raw pointer to this record, so the teardown has to come before the
  // erase.
  TearDown(**it);
  records_.erase(it);
}

void HostPanels::Forget(PanelScript* script) {
  for (auto& r : records_)
    if (r->binding.script == script) TearDown(*r);
  // One script may serve several names; all its records are torn down before the erase removes
  // them together.
  std::erase_if(records_, [&](const auto& r) { return r->binding.script == script; });
}

void HostPanels::TearDown(Record& r) {
  Node* root = r.root.get();
  // Cleared before Destroy, so lookups made while the node is going already see an unbuilt panel.
  r.root.reset();
  r.started = r.startPending = false;
  if (!root) return;
  if (auto* pb = root->Get<PanelBehaviour>()) pb->listener_ = nullptr;
  root->Destroy();
}

bool HostPanels::Build(Record& r) {
  const std::string& name = r.binding.name;
  Prefab layout = resources_.LoadLayout(r.binding.bundle, name);
  if (!layout) {
    log_.LogError("HostPanels: panel '" + name + "' not built: no usable layout '" + name + "' in bundle '" +
                  r.binding.bundle + "'");
    return false;
  }
  // The resource service caches the prefab and hands the same one out again, so the name, state
  // and behaviour go onto a copy.
  auto fresh = layout->Clone();
  fresh->name = name;
  // Made inactive before it joins the tree, so the script's Awake starts on a hidden panel and
  // OnEnable waits for Show.
  fresh->SetActive(false);
  auto& pb = fresh->Add<PanelBehaviour>();
  pb.panelName_ = name;
  pb.stackLayer_ = r.binding.stackLayer;
  // A raw pointer holds here because records live behind unique_ptr: their addresses survive
  // growth of the vector.
  Record* rec = &r;
  pb.listener_ = [this, rec](PanelBehaviour::Event e) { OnEvent(*rec, e); };

  Node& windows = scene_.Windows();
  Node& root = windows.Adopt(std::move(fresh));
  r.root = NodeRef(root);
  r.started = r.startPending = false;
  creationOrder_.push_back(name);

  auto keep = root.shared_from_this();  // Awake may destroy it
  // While this is set, CreatePanel only queues, PreloadPanel does not build, and IsBuilt answers
  // false although Root already returns the node.
  r.building = true;
  if (r.binding.script) r.binding.script->Awake(root);
  r.building = false;

  if (root.destroyed() || !r.root) {
    log_.LogError("HostPanels: panel '" + name + "' not built: its root was destroyed while it was built");
    r.root.reset();
    return false;
  }
  // Faults are gathered into one line: a panel "Shop" lacking "Title" adds " [Shop/Title]". The
  // teardown that follows is silent, so a script whose Awake ran gets no OnDestroy for this
  // attempt.
  if (!pb.faults().empty()) {
    std::string line = "HostPanels: panel '" + name + "' not built: layout '" + name + "' of bundle '" +
                       r.binding.bundle + "' lacks what the screen requires:";
    for (const auto& f : pb.faults()) line += " [" + name + "/" + f + "]";
    log_.LogError(line);
    TearDown(r);
    return false;
  }
  return true;
}

void HostPanels::Show(Record& r) {
  Node* root = r.root.get();
  if (!root) return;
  // To the top of its stacking layer: after every panel of the same or a lower layer.
  Node& windows = scene_.Windows();
  if (root->parent() != &windows) root->SetParent(windows);
  // A child without a PanelBehaviour counts as the normal layer.
  auto layerOf = [](const Node& n) {
    const auto* pb = n.Get<PanelBehaviour>();
    return pb ? pb->stackLayer() : kNormalLayer;
  };
  // Below the first panel of a higher layer. (A panel built but never shown, such as a preloaded one, may
  // stand anywhere; counting past it would lift this one above the overlay.)
  std::size_t at = windows.childCount();
  for (std::size_t i = 0; i < windows.childCount(); ++i) {
    Node* c = windows.GetChild(i);
    if (c != root && layerOf(*c) > r.binding.stackLayer) {
      at = i;
      break;
    }
  }
  // With children A, B and an overlay O, showing A finds O at 2; A stands at 0, so the slot
  // becomes 1 and the order B, A, O. With no higher layer the child count shrinks the same way to
  // the last index.
  if (root->GetSiblingIndex() < at) --at;  // its own place is taken out before it is put back
  root->SetSiblingIndex(at);
  // Activated last, so OnEnable runs with the panel already in its place.
  root->SetActive(true);
}

void HostPanels::OnEvent(Record& r, PanelBehaviour::Event e) {
  PanelScript* script = r.binding.script;
  switch (e) {
    case PanelBehaviour::Event::Enable:
      // Start is not called from here; the mark is picked up by Poll. Once started, later showings
      // leave the mark alone.
      if (!r.started) r.startPending = true;
      if (script) script->OnEnable();
      break;
    case PanelBehaviour::Event::Disable:
      if (script) {
        script->OnDisable();
        script->OnHidden();
      }
      break;
    case PanelBehaviour::Event::Destroy:
      // State is cleared before OnDestroy, so a script that calls CreatePanel from there gets a
      // fresh build.
      r.root.reset();
      r.started = r.startPending = false;
      if (script) script->OnDestroy();
      break;
  }
}

void HostPanels::Queue(Record& r, std::function<void(Node&)> continuation) {
  // The reference pins this very root: if the panel is destroyed and rebuilt before Poll, the
  // continuation is dropped rather than given the new root. An empty function is not queued.
  if (continuation) continuations_.push_back({r.binding.name, r.root, std::move(continuation)});
}

void HostPanels::CreatePanel(std::string_view panelName, std::function<void(Node&)> continuation) {
  Record* r = Find(panelName);
  if (!r) {
    log_.LogError("HostPanels: CreatePanel: no panel is bound to the name '" + std::string(panelName) + "'");
    return;
  }
  // The root is already set at this point, so without this return Show could activate the panel
  // before its Awake has finished.
  if (r->building) {  // asked for again while its own Awake runs
    Queue(*r, std::move(continuation));
    return;
  }
  if (!r->root && !Build(*r)) return;
  if (!preload_) Show(*r);
  Queue(*r, std::move(continuation));
}

void HostPanels::PreloadPanel(std::string_view panelName, std::function<void(Node&)> continuation,
                              int /*flags*/) {
  Record* r = Find(panelName);
  if (!r) {
    log_.LogError("HostPanels: PreloadPanel: no panel is bound to the name '" + std::string(panelName) + "'");
    return;
  }
  if (!r->building && !r->root && !Build(*r)) return;
  Queue(*r, std::move(continuation));
}

void HostPanels::ClosePanel(std::string_view panelName) {
  Record* r = Find(panelName);
  if (!r) {
    log_.LogWarning("HostPanels: ClosePanel: no panel is bound to the name '" + std::string(panelName) + "'");
    return;
  }
  if (Node* root = r->root.get()) root->SetActive(false);
}

void HostPanels::DestroyPanel(std::string_view panelName) {
  Record* r = Find(panelName);
  if (!r) {
    log_.LogWarning("HostPanels: DestroyPanel: no panel is bound to the name '" + std::string(panelName) +
                    "'");
    return;
  }
  // The listener stays connected and the record stays bound, so the script gets its closing calls
  // and the name can be created again.
  if (Node* root = r->root.get()) root->Destroy();
}

void HostPanels::Poll() {
  // Both lists are taken first: what these calls ask for waits for the next frame.
  auto batch = std::move(continuations_);
  continuations_.clear();
  // Names are kept instead of record pointers, because a continuation or a Start may unbind panels
  // and free their records.
  std::vector<std::string> starting;
  for (const auto& r : records_)
    if (r->startPending) starting.push_back(r->binding.name);

  for (auto& c : batch) {
    if (Node* root = c.root.get())
      c.fn(*root);
    else
      log_.LogWarning("HostPanels: panel '" + c.panel + "' is gone; its continuation is dropped");
  }
  for (const auto& name : starting) {
    Record* r = Find(name);
    // Looked up and checked again, since the calls above may have unbound or destroyed the panel.
    if (!r || !r->startPending || r->started) continue;
    r->startPending = false;
    Node* root = r->root.get();
    if (!root || !root->activeInHierarchy()) continue;  // hidden again: Start waits for its next showing
    // Set before the call, so hiding and showing the panel inside Start does not queue a second
    // one.
    r->started = true;
    if (r->binding.script) r->binding.script->Start();
  }
}

bool HostPanels::IsShown(std::string_view panelName) const {
  const Record* r = Find(panelName);
  const Node* root = r ? r->root.get() : nullptr;
  // A panel that is active itself but sits under an inactive parent counts as not shown.
  return root && root->activeInHierarchy();
}

bool HostPanels::IsBuilt(std::string_view panelName) const {
  const Record* r = Find(panelName);
  return r && r->root.get() && !r->building;
}

Node* HostPanels::Root(std::string_view panelName) const {
  const Record* r = Find(panelName);
  return r ? r->root.get() : nullptr;
}

std::vector<HostPanels::Binding> HostPanels::Bound() const {
  std::vector<Binding> out;
  for (const auto& r : records_) out.push_back(r->binding);
  return out;
}

const HostPanels::Binding* HostPanels::FindBinding(std::string_view panelName) const {
  const Record* r = Find(panelName);
  // Points into the record: Unbind or the script's destruction ends its life, and binding the name
  // again changes its contents in place.
  return r ? &r->binding : nullptr;
}

}  // namespace host
