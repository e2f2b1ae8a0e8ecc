// The guild screen's hero models, pooled by hero id under the screen.
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanel::BindModels(host::Binder& /*b*/) {}

void GroupPanel::ShowHeroPrefab(int64_t /*heroId*/, host::Node& /*showcase*/, double /*scale*/) {}
void GroupPanel::LoadHeroPrefab(int64_t /*heroId*/, host::Node& /*showcase*/, double /*scale*/) {}
host::Node* GroupPanel::GetHeroPrefab(int64_t /*heroId*/) const { return nullptr; }
void GroupPanel::HideHeroPrefab(host::Node& /*model*/) {}

}  // namespace client
