// The guild hall: the record, the approval page, the members with the actions of each position, and a
// member's heroes.
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanel::BindHall(host::Binder& /*b*/) {}

void GroupPanel::ShowHallInfo() {}
void GroupPanel::ShowHallCheckPage() {}
void GroupPanel::SetCheckItem(host::Node& /*cell*/, std::size_t /*index*/) {}
void GroupPanel::SwitchApproval() {}
void GroupPanel::RequestChangeApproval() {}
void GroupPanel::RequestGroupApproveMode(int64_t /*mode*/) {}
void GroupPanel::RequestGroupApprove(int64_t /*roleId*/, int64_t /*mode*/) {}
void GroupPanel::HideHallCheckPage() {}
void GroupPanel::ShowHallMemberPage() {}
void GroupPanel::InitMemberInfo() {}
void GroupPanel::SetMemberItem(host::Node& /*cell*/, std::size_t /*index*/) {}
void GroupPanel::ShowHandleTip(int64_t /*mode*/, const protocol::GuildMember& /*row*/) {}
void GroupPanel::HideHandleTip() {}
void GroupPanel::RequestHandleMember(int64_t /*mode*/, int64_t /*roleId*/) {}
void GroupPanel::RequestGroupModify(int64_t /*mode*/, int64_t /*roleId*/) {}
void GroupPanel::RequestGroupKick(int64_t /*roleId*/) {}
void GroupPanel::RequestGroupImpeach() {}
std::string GroupPanel::JudgeOnLine(int64_t /*last*/) const { return {}; }
void GroupPanel::HideHallMemberPage() {}
void GroupPanel::ShowMemberHeroInfoPage(const protocol::GuildMember& /*member*/) {}
void GroupPanel::SelectMemberHero(std::optional<int64_t> /*slot*/) {}
void GroupPanel::MoveScrToSeen(host::Node& /*cell*/) {}
void GroupPanel::FlushMemberInfo(int64_t /*slot*/) {}
std::string GroupPanel::PaintHeroName(int64_t /*heroId*/) const { return {}; }
void GroupPanel::HideMemberHeroInfoPage() {}

}  // namespace client
