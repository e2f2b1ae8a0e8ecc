// The node helpers that need more than a line.
#include "client/view/common/NodeHelpers.h"

#include "host/scene/Scene.h"

namespace client {

void ScrollToTop(const host::NodeRef& scroll) {
  host::Node* n = scroll.get();
  if (!n) return;
  auto* sv = n->Get<host::ScrollView>();
  if (sv) sv->SetNormalizedPosition(0);
  if (host::Node* content = sv ? sv->Content() : nullptr) {
    content->localPosition = {};
    content->anchoredPosition = {};
  }
}

}  // namespace client
