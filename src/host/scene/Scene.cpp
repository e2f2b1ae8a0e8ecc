// The scene tree: its fixed nodes, finding, copying, greying and virtual lists.
#include "host/scene/Scene.h"

#include <algorithm>
#include <cmath>

#include "host/core/Log.h"

namespace host {

// Builds the fixed nodes of the scene and offers lookup, copying, greying and virtual lists on top
// of the node tree. A virtual list keeps a small pool of cells and moves them over its entries.
// StartScrollView sets the template, fill function and count, and must come before FreshScrollView
// and JumpToDataIndex. All three pass the checks of ListOf and end in Layout, which sizes the
// pool, assigns entries to cells and then runs the callbacks.
SceneTree::SceneTree(LogSink& log) : log_(log), root_(Node::CreateSceneRoot()) {
  Node& canvas = Canvas();
  Node& camera = canvas.AddChild("UICamera");
  camera.tag = "GuiCamera";
  camera.Add<Camera>();
  Windows().AddChild("LoadingPanel");
}

// Teardown runs no callbacks: the services the components report to may already be gone.
SceneTree::~SceneTree() = default;

// Creates the node when it is missing, so callers always get a valid reference, even though the
// method is const.
Node& SceneTree::Canvas() const {
  if (Node* c = root_->FindChild("Canvas")) return *c;
  return root_->AddChild("Canvas");
}

Node& SceneTree::Windows() const {
  Node& canvas = Canvas();
  if (Node* w = canvas.FindChild("Windows")) return *w;
  return canvas.AddChild("Windows");
}

// Node::Find would answer an empty path with the root itself; giving nothing here also keeps
// Destroy("") from destroying the root.
Node* SceneTree::Find(std::string_view path) const { return path.empty() ? nullptr : root_->Find(path); }

Node* SceneTree::FindWithTag(std::string_view tag) const {
  Node* found = nullptr;
  // Visit cannot stop early, so the test on found keeps the first match in depth-first order.
  root_->Visit([&](Node& n) {
    if (!found && n.tag == tag && &n != root_.get()) found = &n;
  });
  return found;
}

std::vector<Node*> SceneTree::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  root_->Visit([&](Node& n) {
    if (n.tag == tag && &n != root_.get()) out.push_back(&n);
  });
  return out;
}

bool SceneTree::Destroy(std::string_view path) {
  Node* n = Find(path);
  if (!n) return false;
  n->Destroy();
  return true;
}

Node& SceneTree::Instantiate(const Node& original, Node* parent) {
  // Adopt without an index puts the copy last among the children, and a null parent means the
  // scene root.
  return (parent ? *parent : *root_).Adopt(original.Clone());
}

Node* SceneTree::Instantiate(const Prefab& prefab, Node* parent) {
  if (!prefab) {
    log_.LogError("SceneTree: Instantiate of an empty prefab");
    return nullptr;
  }
  return &Instantiate(*prefab, parent);
}

void SceneTree::GrayAndCancelClick(Node& node, bool grey, bool takesTaps, bool last) {
  auto apply = [&](Node& n) {
    n.grey = grey;
    n.takesTaps = takesTaps;
  };
  // With last set the whole subtree gets both flags, otherwise this node alone.
  if (last)
    node.Visit(apply);
  else
    apply(node);
}

// ---- Virtual lists ----

namespace {
// One cell more than the view holds, but never more than there are entries: viewCount 5 gives 6
// cells for 20 entries and 3 cells for 3. Without a positive viewCount every entry gets a cell.
int PoolSize(const ScrollView& sv, int count) {
  return sv.viewCount > 0 ? std::min(count, sv.viewCount + 1) : count;
}
// The highest entry that may stand first: 15 for 20 entries and viewCount 5. It is 0 when
// everything fits or there is no viewCount.
int MaxFirst(const ScrollView& sv, int count) {
  return sv.viewCount > 0 ? std::max(0, count - sv.viewCount) : 0;
}
}  // namespace

ScrollView* SceneTree::ListOf(Node& list, const char* op) {
  auto* sv = list.Get<ScrollView>();
  if (!sv) {
    log_.LogError(std::string(op) + ": " + list.Path() + " has no scrollView");
    return nullptr;
  }
  // Layout is still working through its jobs while filling_ is set, so a nested call on the same
  // list is refused.
  if (sv->filling_) {
    log_.LogError(std::string(op) + ": " + list.Path() + " was asked from its own fill function; ignored");
    return nullptr;
  }
  if (!sv->Content()) {
    log_.LogError(std::string(op) + ": " + list.Path() + " has no content node '" + sv->contentPath + "'");
    return nullptr;
  }
  return sv;
}

bool SceneTree::StartScrollView(Node& list, const Node& cellAsset, CellFill fill, int count) {
  ScrollView* sv = ListOf(list, "StartScrollView");
  if (!sv) return false;
  auto keep = list.shared_from_this();
  for (auto& c : sv->cells_)
    if (Node* n = c.node.get()) n->Destroy();
  sv->cells_.clear();
  // The list keeps its own copy, so later changes to cellAsset do not affect new cells.
  sv->template_ = cellAsset.Clone();
  sv->fill_ = std::move(fill);
  sv->count_ = std::max(0, count);
  sv->first_ = 0;
  sv->position_ = 0;
  sv->started_ = true;
  Layout(*sv, true);
  return true;
}

bool SceneTree::StartScrollView(Node& list, const Prefab& cellAsset, CellFill fill, int count) {
  if (!cellAsset) {
    log_.LogError("StartScrollView: " + list.Path() + ": the cell asset is empty");
    return false;
  }
  return StartScrollView(list, *cellAsset, std::move(fill), count);
}

bool SceneTree::FreshScrollView(Node& list, int count) {
  ScrollView* sv = ListOf(list, "FreshScrollView");
  if (!sv) return false;
  if (!sv->started_) {
    log_.LogError("FreshScrollView: " + list.Path() + " was never started (StartScrollView)");
    return false;
  }
  auto keep = list.shared_from_this();
  // A negative count keeps the present one. first_ stays unless Layout has to clamp it: going from
  // 20 entries to 10 with viewCount 5 moves it from 15 to 5.
  if (count >= 0) sv->count_ = count;
  Layout(*sv, true);
  return true;
}

bool SceneTree::JumpToDataIndex(Node& list, int index) {
  ScrollView* sv = ListOf(list, "JumpToDataIndex");
  if (!sv) return false;
  if (!sv->started_) {
    log_.LogError("JumpToDataIndex: " + list.Path() + " was never started (StartScrollView)");
    return false;
  }
  ApplyScroll(list, *sv, index);
  return true;
}

bool SceneTree::JumpToDataIndex(Node& list, int packed, double fifth, double x, double y) {
  // Recorded before the list is checked, so a refused jump is remembered too.
  lastPackedJump_ = PackedJump{packed, fifth, x, y};
  // Integer division drops the last three digits: 12007 jumps to entry 12.
  return JumpToDataIndex(list, packed / 1000);
}

void SceneTree::ApplyScroll(Node& list, ScrollView& sv, int first) {
  auto keep = list.shared_from_this();
  const int maxFirst = MaxFirst(sv, sv.count_);
  sv.first_ = std::clamp(first, 0, maxFirst);
  // Runs from 0 to 1: entry 3 of a maxFirst of 15 gives 0.2. The test avoids dividing by zero when
  // nothing can scroll.
  sv.position_ = maxFirst > 0 ? static_cast<double>(sv.first_) / maxFirst : 0;
  Layout(sv, false);
  // Callbacks run by Layout may have destroyed the list; keep holds the node so that this can
  // still be asked.
  if (!list.destroyed()) list.bindings().scrollChanged(list, sv.position_);
}

void SceneTree::Layout(ScrollView& sv, bool refillAll) {
  Node& list = sv.node();
  Node* content = sv.Content();
  if (!content || !sv.template_) return;
  // Cells someone else destroyed are replaced.
  std::erase_if(sv.cells_, [](const ScrollView::Cell& c) { return !c.node.get(); });
  const int pool = PoolSize(sv, sv.count_);
  // Cells are left sorted by entry with hidden ones last, so taking from the back removes hidden
  // cells first.
  while (static_cast<int>(sv.cells_.size()) > pool) {
    if (Node* n = sv.cells_.back().node.get()) n->Destroy();
    sv.cells_.pop_back();
  }
  while (static_cast<int>(sv.cells_.size()) < pool) {
    auto copy = sv.template_->Clone();
    copy->SetActive(true);
    Node& cell = content->Adopt(std::move(copy));
    // Index -1 marks a cell that shows no entry yet, so no cellChanged is reported for its first
    // fill.
    sv.cells_.push_back({NodeRef(cell), -1});
  }
  sv.first_ = std::clamp(sv.first_, 0, MaxFirst(sv, sv.count_));

  // Entries of the window; cells that still show one of them keep it (unless all are refilled).
  std::vector<int> wanted;
  // With 20 entries, viewCount 5 and first_ 15 this gives 15 to 19 and then -1, which hides the
  // spare cell.
  for (int i = sv.first_; i < sv.first_ + pool; ++i) wanted.push_back(i < sv.count_ ? i : -1);
  std::vector<bool> kept(sv.cells_.size(), false);
  std::vector<bool> covered(wanted.size(), false);
  // Moving first_ from 0 to 3 with 6 cells keeps those showing 3, 4 and 5; the cells of 0, 1 and 2
  // are reused for 6, 7 and 8.
  if (!refillAll)
    for (std::size_t c = 0; c < sv.cells_.size(); ++c) {
      const int idx = sv.cells_[c].index;
      if (idx < 0) continue;
      for (std::size_t w = 0; w < wanted.size(); ++w)
        if (!covered[w] && wanted[w] == idx) {
          covered[w] = kept[c] = true;
          break;
        }
    }
  // Holds a weak handle rather than a position in cells_, because the sort below reorders them and
  // a callback may destroy a cell.
  struct Job {
    NodeRef cell;
    int previous;
    int index;
  };
  std::vector<Job> jobs;
  std::size_t next = 0;
  // There are as many cells as wanted entries and each kept cell covers exactly one, so the search
  // for a free cell cannot run past the end.
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    if (covered[w]) continue;
    while (kept[next]) ++next;
    jobs.push_back({sv.cells_[next].node, sv.cells_[next].index, wanted[w]});
    sv.cells_[next].index = wanted[w];
    kept[next] = true;
  }

  // Cells in the order of their entries, hidden ones last.
  std::stable_sort(sv.cells_.begin(), sv.cells_.end(),
                   [](const ScrollView::Cell& a, const ScrollView::Cell& b) {
                     const int ka = a.index < 0 ? INT32_MAX : a.index, kb = b.index < 0 ? INT32_MAX : b.index;
                     return ka < kb;
                   });
  // The cells start at the lowest sibling index one of them already has, so other children of the
  // content ahead of them stay ahead.
  std::size_t base = SIZE_MAX;
  for (const auto& c : sv.cells_)
    if (Node* n = c.node.get()) base = std::min(base, n->GetSiblingIndex());
  for (std::size_t k = 0; k < sv.cells_.size(); ++k)
    if (Node* n = sv.cells_[k].node.get()) n->SetSiblingIndex(base + k);

  auto keepList = list.shared_from_this();
  sv.filling_ = true;
  for (auto& job : jobs) {
    Node* cell = job.cell.get();
    if (!cell || list.destroyed()) continue;
    // Reported before the rename and refill, while the cell still shows its previous entry; a full
    // refill reports it even when the entry stays the same.
    if (job.previous >= 0) list.bindings().cellChanged(*cell);
    if (job.index < 0) {
      cell->SetActive(false);
      continue;
    }
    cell->name = std::to_string(job.index);
    cell->SetActive(true);
    ++sv.fillCalls_;
    if (sv.fill_) {
      // Calling a copy keeps the running function alive whatever happens to fill_ meanwhile.
      auto fill = sv.fill_;
      fill(*cell, job.index);
    }
  }
  sv.filling_ = false;
}

}  // namespace host
