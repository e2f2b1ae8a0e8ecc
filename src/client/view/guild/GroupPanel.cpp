// The guild screen's state and entry, the background re-read, and the guild list with the founding.
#include "client/view/guild/GroupPanel.h"

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/PushHandlers.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

GroupPanel::GroupPanel(Client& c) : PlainScreen(c, "Group", {.gate = "Guild"}) {
  // Heard for the whole run, whether the panel exists or not.
  host.hub.ListenEmpty(kNextDay, life, [this] { NextDayEvent(); });
  host.hub.Listen<GroupTextNotifyEvent>(life,
                                        [this](const GroupTextNotifyEvent& e) { GroupNotifyEvent(e.text); });
}

GroupPanel::~GroupPanel() = default;

void GroupPanel::Create() { CreateExtend(kHall); }

void GroupPanel::CreateExtend(int64_t flag) {
  if (!PassGate()) return;
  if (flag != kHall && flag != kStore) {
    error(host.log, "Create GroupPanel error,flag is unvalid,flag:" + host::FormatNumber(flag));
    return;
  }
  openFlag = flag;
  openPending = true;
  CreatePanel();
}

void GroupPanel::Awake(host::Node& root) {
  root_ = host::NodeRef(root);
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindHall(b);
  BindModels(b);
  BindFeed(b);
  BindNotices(b);
}

host::Sprite GroupPanel::Emblem(int64_t icon) const {
  if (icon < 0 || icon >= static_cast<int64_t>(emblems_.size())) return {};
  return emblems_[static_cast<std::size_t>(icon)];
}

void GroupPanel::OnEnable() {
  PlainScreen::OnEnable();
  screenShown = true;
  if (!openPending) return;
  openPending = false;
  RequestCurState();
}

void GroupPanel::OnDisable() {
  screenShown = false;
  PlainScreen::OnDisable();
}

void GroupPanel::OnDestroy() { root_ = {}; }

void GroupPanel::RequestCurState() {}
void GroupPanel::InitInfos(std::function<void()> /*callback*/) {}
void GroupPanel::FlushTop() {}
void GroupPanel::ChangeItemEvent(int64_t /*itemId*/, int64_t /*delta*/) {}
void GroupPanel::HideAllPop() {}
void GroupPanel::ClosePanel() { Screen::ClosePanel(); }
void GroupPanel::TickEvent() {}
void GroupPanel::NextDayEvent() {}

void GroupPanel::ShowRecommendGroups() {}
void GroupPanel::JoinTickEvent() {}
void GroupPanel::SetGroupItem(host::Node& /*cell*/, std::size_t /*index*/) {}
void GroupPanel::RequestJoin(int64_t /*gid*/) {}
void GroupPanel::SearchGroup() {}
void GroupPanel::RequestGroupFindName(const std::string& /*name*/) {}
void GroupPanel::RequestGroupFindId(int64_t /*id*/) {}
void GroupPanel::ShowCreateGroupPage() {}
void GroupPanel::SelectIcon(host::Node& /*cell*/) {}
void GroupPanel::HideCreateGroupPage() {}
void GroupPanel::RequestCreateGroup() {}

void GroupPanel::ShowMainPage(Page /*page*/) {}
void GroupPanel::ResetNoGuild() {}
void GroupPanel::RefreshOpenPage(bool /*all*/) {}

}  // namespace client
