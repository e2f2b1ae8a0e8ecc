// The guild's activity feed: the fetched and pushed lines and the page that lays out only what is in view.
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanel::BindFeed(host::Binder& /*b*/) {}

void GroupPanel::GroupNotifyEvent(const host::Json& /*lines*/) {}
void GroupPanel::ShowHallStatusPage() {}
void GroupPanel::RequestGroupMessages(std::function<void()> /*callback*/) {}
void GroupPanel::FlushHallStatusPage() {}
void GroupPanel::HideHallStatusPage() {}
host::Node* GroupPanel::GetStatusItem() { return nullptr; }
void GroupPanel::RecycleStatusItem(host::Node& /*item*/) {}
void GroupPanel::SetStatusItem(host::Node& /*item*/, std::size_t /*index*/) {}
void GroupPanel::StatusScrValueChanged() {}

}  // namespace client
