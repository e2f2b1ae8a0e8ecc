// The cells of a list a screen fills itself (not a virtual list): a container made to hold exactly as
// many cells as it has rows, from a pool of cells given back earlier or from copies of one template.
// A cell is bound once, when it is made, and cleared every time before it is filled, so a reused cell
// never shows what it showed for another row.
#pragma once

#include <functional>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"

namespace client {

class CellPool {
public:
  struct Hooks {
    // Runs once for each cell made from the template: the cell's taps, which find their row through
    // `IndexOf` when they run, not through what the cell showed when it was bound.
    std::function<void(host::Node& cell)> bindOnce;
    // Runs on every cell before it is handed out: hides the optional parts, empties the texts.
    std::function<void(host::Node& cell)> clear;
  };

  CellPool() = default;
  CellPool(host::SceneTree& scene, host::Prefab cell, Hooks hooks);
  // The hidden node that keeps the cells given back; without one, given-back cells are destroyed.
  void BindPool(host::NodeRef pool) { pool_ = std::move(pool); }

  // Makes `container` hold exactly n cells, each cleared, and gives them in order. Cells already there
  // stay at their places; missing ones come from the pool, or as copies of the template, at the end;
  // when there are too many, the first ones go back to the pool.
  std::vector<host::Node*> RebuildChildren(host::Node& container, int n);
  // One more cell, cleared, at the end of `container`.
  host::Node* AddItem(host::Node& container);
  // Gives a cell back to the pool.
  void HideItem(host::Node& cell);
  // Every cell of `container` goes back to the pool.
  void HideAll(host::Node& container);

  // The place of a cell among its container's cells.
  static int IndexOf(const host::Node& cell);
  // How many cells were made from the template so far, and how many wait in the pool.
  int Made() const { return made_; }
  int Pooled() const;

private:
  host::Node* Take(host::Node& container);

  host::SceneTree* scene_ = nullptr;
  host::Prefab cell_;
  Hooks hooks_;
  host::NodeRef pool_;
  int made_ = 0;
};

}  // namespace client
