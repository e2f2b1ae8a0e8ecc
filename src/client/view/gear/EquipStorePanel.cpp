// The equipment bag's shell around its growth page.
#include "client/view/gear/EquipStorePanel.h"

#include "host/scene/PanelBehaviour.h"

namespace client {

EquipStorePanel::EquipStorePanel(Client& c)
    : PlainScreen(c, "EquipStore"),
      growth_(c, whileEnabled(),
              {.showList = [](bool) {},  // the list page is still a stand-in
               .close = [this] { ClosePanel(); },
               .openPanel = [this] { Create(); }}) {}

void EquipStorePanel::Awake(host::Node& root) {
  // The list page has no content yet: the panel stays on the stand-in list.
  PlainScreen::Awake(root);
  host::Binder b(root, &life);
  growth_.Attach(root, b);
}

void EquipStorePanel::OnEnable() {
  PlainScreen::OnEnable();
  growth_.OnEnable();
}

void EquipStorePanel::OnDisable() {
  growth_.OnDisable();
  PlainScreen::OnDisable();
}

}  // namespace client
