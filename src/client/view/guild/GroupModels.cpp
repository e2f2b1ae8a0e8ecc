// The guild screen's hero models, pooled by hero id under the screen.
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanel::BindModels(host::Binder& b) { models_.Bind(b.Require("ModelPool")); }

void GroupPanel::ShowHeroPrefab(int64_t heroId, host::Node& showcase, double scale) {
  if (!models_.ShowKept(heroId, showcase, scale)) LoadHeroPrefab(heroId, showcase, scale);
}

void GroupPanel::LoadHeroPrefab(int64_t heroId, host::Node& showcase, double scale) {
  // A load still on its way when the screen hides ends with it: the pool it was for is emptied then.
  models_.Load(heroId, showcase, scale, whileEnabled());
}

host::Node* GroupPanel::GetHeroPrefab(int64_t heroId) const { return models_.Get(heroId); }

void GroupPanel::HideHeroPrefab(host::Node& model) { models_.Hide(model); }

}  // namespace client
