// A row of marks, stars or steps: the first n shown, the rest hidden, and of those the first k lit. A lit
// mark shows the lit picture (or its lit child), the others the dark one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

// How many of n marks are lit for k: k limited to 0..n.
constexpr int64_t LitMarks(int64_t n, int64_t k) { return k < 0 ? 0 : (k > n ? n : k); }

class StarRow {
public:
  // A mark's two looks: pictures swapped on its image (empty: the image is left alone), and a child shown
  // only while lit (empty path: none).
  struct Looks {
    host::Sprite lit, dark;
    std::string litChild;
  };

  StarRow() = default;
  // The marks are the container's children, in order, as they are now.
  StarRow(const host::NodeRef& container, Looks looks);
  StarRow(std::vector<host::NodeRef> marks, Looks looks);

  // Marks 1 to n shown (n limited to the marks there are), the first k of them lit, the rest hidden.
  void Show(int64_t n, int64_t k);
  // Every mark shown, the first k lit.
  void ShowAll(int64_t k) { Show(static_cast<int64_t>(marks_.size()), k); }
  std::size_t Size() const { return marks_.size(); }

private:
  std::vector<host::NodeRef> marks_;
  Looks looks_;
};

}  // namespace client
