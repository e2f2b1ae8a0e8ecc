// The scene tree: the nodes every panel lives in, virtual lists, greying, and input as a player gives it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace host {

class LogSink;
class DispatchEnd;

// The scene, as it stands after start-up:
//   Canvas                  the interface root
//   Canvas/UICamera         the interface camera, tagged "GuiCamera"
//   Canvas/Windows          where HostPanels puts every panel, in drawing order
//   Canvas/Windows/LoadingPanel   the host's loading screen (draws and blocks nothing; the client removes it)
//
// Drawing order: the depth-first order of the tree (a parent below its children, later siblings above
// earlier ones). HostPanels keeps the panels under Windows sorted by stacking layer and, within a layer,
// by the order they were shown. An active node flagged `blocking` (a modal mask, a full-screen dialog
// backdrop) that takes taps and is not scaled to 0 covers every node drawn below it except its own
// subtree: such nodes take no taps. Headless, every blocker covers the whole screen.
class SceneTree {
public:
  explicit SceneTree(LogSink& log);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& Root() const { return *root_; }
  Node& Canvas() const;
  Node& Windows() const;

  // Finding: a path from the scene root ("Canvas/Windows/LoadingPanel"), the first node with a tag.
  Node* Find(std::string_view path) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  Node* GuiCamera() const { return FindWithTag("GuiCamera"); }

  // Destroys a node with its subtree (see Node::Destroy); false when the path names nothing.
  void Destroy(Node& node) { node.Destroy(); }
  bool Destroy(std::string_view path);
  // A copy of `original` (a scene node or a prefab) under `parent` (the scene root when none).
  Node& Instantiate(const Node& original, Node* parent = nullptr);
  // Nothing, with an error line, for an empty prefab.
  Node* Instantiate(const Prefab& prefab, Node* parent = nullptr);

  // ---- Virtual lists (HostUtil's StartScrollView, FreshScrollView, JumpToDataIndex) ----
  using CellFill = std::function<void(Node& cell, int index)>;
  // Fills the ScrollView node `list` with `count` entries: viewCount + 1 cells (all of them when the list
  // has no viewCount) are copied from `cellAsset` under the list's content, each named by the data index
  // it shows, and `fill` runs for each cell in view. Earlier cells of the list are destroyed. The list
  // starts at its top. False (with an error line) when `list` has no ScrollView.
  bool StartScrollView(Node& list, const Node& cellAsset, CellFill fill, int count);
  bool StartScrollView(Node& list, const Prefab& cellAsset, CellFill fill, int count);
  // Refills every cell in view after the data changed; `count` >= 0 also sets a new number of entries.
  bool FreshScrollView(Node& list, int count = -1);
  // Scrolls so that entry `index` is the first in view (as far as the list goes); cells that leave the
  // view are reused for the entries that enter it, and only those are filled.
  bool JumpToDataIndex(Node& list, int index);
  // The platform's form of the same call: a packed cell (entry × 1000 + two alignment codes of 0 to 9),
  // a value passed on, and the anchor of the cell in the view. The entry is scrolled to as above; the
  // call is kept, so a test reads what the list was handed.
  struct PackedJump {
    int packed = 0;
    double fifth = 0, x = 0, y = 0;
  };
  bool JumpToDataIndex(Node& list, int packed, double fifth, double x, double y);
  const std::optional<PackedJump>& LastPackedJump() const { return lastPackedJump_; }
  // Greying and taking taps are separate: `grey` sets the look, `takesTaps` whether taps reach the node.
  // `last` true applies both to the whole subtree, false to the node alone.
  void GrayAndCancelClick(Node& node, bool grey, bool takesTaps, bool last = true);

  // ---- Input, as a player gives it ----
  // Each input below is one burst: what its handlers marked is done as it returns.
  void SetDispatchEnd(DispatchEnd* end) { dispatch_ = end; }
  // Paths are "<PanelName>/<path inside the panel>" resolved from the panel root under Windows
  // ("Login/AccountPage/LogOnBtn"); a path whose first name is no panel is read from the scene root.
  Node* Resolve(std::string_view path) const;
  // Whether a player could touch the node now: active in hierarchy, not scaled to 0, taking taps, its
  // widget interactable, not covered by a blocking node. `why` gets the reason when not.
  bool Reachable(const Node& node, std::string* why = nullptr) const;
  // A tap: pointer down, pointer up, then the toggle flips and the tap handler runs. False, and nothing
  // happens, when the control is missing or not reachable, or when nothing on it takes a tap.
  // Under a guide's cut-out mask (CutoutMask.h) a tap outside the hole goes to the mask's node and one in
  // the hole with pass-through off to its `onNotThrough`; both are refusals naming the mask.
  bool Tap(std::string_view path);
  // A tap at a point in canvas coordinates: the topmost guide mask answers it as above (a tap through
  // the hole reaches the control whose centre lies in the hole); without one, the topmost reachable
  // control whose rectangle (centre and size) holds the point takes it. False when nothing is there.
  bool TapAt(Vec2 point);
  // The topmost control drawn below `maskOwner` (a node with a CutoutMask) whose centre lies in its hole
  // and that a tap through the hole would reach; nothing when there is none.
  Node* ControlInHole(const Node& maskOwner) const;
  // The halves of a press (a long press is PointerDown, time passing, PointerUp).
  bool PointerDown(std::string_view path);
  bool PointerUp(std::string_view path);
  // Replaces the text of an input field as typed (InputField::Enter).
  bool Type(std::string_view path, std::string_view text);
  // Begin drag, drag and end drag on `from`, the finger lifting over `to`. The end receives the node under
  // the finger at release, hit-tested after the drag's handlers ran: `to` when it is shown, takes taps
  // and draws a picture or text, else its nearest such ancestor; the blocker covering that node when
  // covered; nothing when `to` is empty or missing or nothing there catches hits. The dragged node and
  // its subtree are never under the finger (they move with it).
  bool Drag(std::string_view from, std::string_view to);
  // Scrolls a scroll view to a normalized position (0 start, 1 end), or a virtual list to an entry.
  bool Scroll(std::string_view path, double normalizedPosition);
  bool ScrollToIndex(std::string_view path, int index);
  // Moves a slider as a finger would (onValueChanged runs when the value changes).
  bool Slide(std::string_view path, double value);
  // What a player reads at the node: its text, an input field's shown text, or else the first text
  // below it. Nothing when the node is missing or has no text.
  std::optional<std::string> ReadText(std::string_view path) const;
  // Active in hierarchy and not scaled to 0.
  bool IsShown(std::string_view path) const;
  // Why the last input call above gave false.
  const std::string& LastInputFailure() const { return lastFailure_; }

private:
  ScrollView* ListOf(Node& list, const char* op);
  // Puts the cells on the window [first, first + cells) and fills those that show a new entry, or all
  // of them when `refillAll`.
  void Layout(ScrollView& sv, bool refillAll);
  void ApplyScroll(Node& list, ScrollView& sv, int first);
  // What the finger lands on at `at` during a drag of `dragged` (see Drag).
  Node* HitAt(Node& at, const Node& dragged) const;
  // The active blocker drawn after `node`'s subtree, if any.
  Node* CoveringBlocker(const Node& node) const;
  bool Fail(std::string_view path, std::string why);
  bool MaskedTap(Node& target, Node& blocker, std::string_view path);
  Node* Target(std::string_view path, const char* action);

  LogSink& log_;
  DispatchEnd* dispatch_ = nullptr;
  std::shared_ptr<Node> root_;
  std::optional<PackedJump> lastPackedJump_;
  std::string lastFailure_;
};

}  // namespace host
