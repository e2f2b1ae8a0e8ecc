// The guild's notices, quitting, the help and the rankings.
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanel::BindNotices(host::Binder& /*b*/) {}

void GroupPanel::ShowRewritePage(int64_t /*mode*/) {}
void GroupPanel::RequestRewrite(int64_t /*mode*/) {}
void GroupPanel::RequestGroupNotify(const std::string& /*text*/) {}
void GroupPanel::RequestGroupDesc(const std::string& /*text*/) {}
void GroupPanel::HideRewritePage() {}
void GroupPanel::ShowHallQuitPage() {}
void GroupPanel::HideHallQuitPage() {}
void GroupPanel::RequestQuit() {}
void GroupPanel::ShowHallHelpPage() {}
void GroupPanel::ShowHallRankPage() {}
void GroupPanel::FlushRankTabs(std::optional<int64_t> /*tab*/) {}
void GroupPanel::SetRankItem(host::Node& /*cell*/, std::size_t /*index*/) {}
void GroupPanel::ResetRankTab() {}
void GroupPanel::HideHallRankPage() {}

}  // namespace client
