// The pooled cells of a self-filled list.
#include "client/view/common/CellPool.h"

#include <string>
#include <utility>

#include "host/scene/Scene.h"

namespace client {

CellPool::CellPool(host::SceneTree& scene, host::Prefab cell, Hooks hooks)
    : scene_(&scene), cell_(std::move(cell)), hooks_(std::move(hooks)) {}

// Takes a pooled cell first and makes a new one only when the pool is missing or empty; null means
// that neither was possible.
host::Node* CellPool::Take(host::Node& container) {
  host::Node* cell = nullptr;
  if (host::Node* pool = pool_.get(); pool && pool->childCount() > 0) {
    // The last given back is the first taken again, as the other pools do.
    cell = pool->GetChild(pool->childCount() - 1);
    cell->SetParent(container);
  } else if (scene_ && cell_) {
    cell = scene_->Instantiate(cell_, &container);
    if (!cell) return nullptr;
    ++made_;
    // Runs for new cells only, so a cell that comes back from the pool does not get its handlers
    // bound a second time.
    if (hooks_.bindOnce) hooks_.bindOnce(*cell);
  } else {
    return nullptr;
  }
  cell->SetActive(true);
  return cell;
}

// Brings the container to `n` cells, then renames and clears all of them, since reused cells still
// hold their old content. Going from 5 to 3 gives back the first two and names the rest "0" to
// "2". The result is shorter than `n` when cells run out.
std::vector<host::Node*> CellPool::RebuildChildren(host::Node& container, int n) {
  if (n < 0) n = 0;
  while (static_cast<int>(container.childCount()) > n) HideItem(*container.GetChild(0));
  // Without the break a failed `Take` would repeat for ever, as the count would not grow.
  while (static_cast<int>(container.childCount()) < n)
    if (!Take(container)) break;
  std::vector<host::Node*> cells;
  cells.reserve(container.childCount());
  for (const auto& child : container.children()) {
    // Named by place, as the virtual lists name theirs, so a path finds the row.
    child->name = std::to_string(cells.size());
    child->SetActive(true);
    if (hooks_.clear) hooks_.clear(*child);
    cells.push_back(child.get());
  }
  return cells;
}

host::Node* CellPool::AddItem(host::Node& container) {
  host::Node* cell = Take(container);
  if (!cell) return nullptr;
  cell->name = std::to_string(container.childCount() - 1);
  if (hooks_.clear) hooks_.clear(*cell);
  return cell;
}

// Without a pool node the cell is destroyed, so callers must not use it after this call.
void CellPool::HideItem(host::Node& cell) {
  host::Node* pool = pool_.get();
  if (!pool) {
    cell.Destroy();
    return;
  }
  cell.SetActive(false);
  cell.SetParent(*pool);
}

// Ends because each call takes a child out of the container; the pool must therefore be a
// different node.
void CellPool::HideAll(host::Node& container) {
  while (container.childCount() > 0) HideItem(*container.GetChild(container.childCount() - 1));
}

// A pooled cell still has a parent, so it gives its place in the pool and not -1.
int CellPool::IndexOf(const host::Node& cell) {
  return cell.parent() ? static_cast<int>(cell.GetSiblingIndex()) : -1;
}

int CellPool::Pooled() const {
  const host::Node* pool = pool_.get();
  return pool ? static_cast<int>(pool->childCount()) : 0;
}

}  // namespace client
