// The guild hall: the record, the approval page, the members with the actions of each position, and a
// member's heroes.
#include "client/view/guild/GroupPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/GuildHall.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/guild/GuildPositions.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

using guild::Position;
using guild::PositionOf;

// BindHall also builds the paths of the strip's cells with this, so 1 to 5 have to come out as
// bare digits.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// A player's name with his server: "name（S7）".
std::string WithServer(std::string name, int64_t id) { return name + "（S" + Num(id % 1000) + "）"; }

// The lord among a member's heroes: the first id above 90000; 0 for none.
int64_t LordOf(const std::vector<int64_t>& heros) {
  // The first match in list order wins, and 90000 itself does not count: {305, 90012, 90020} gives
  // 90012. Applicants need this search because only the members' hero lists are reordered by
  // InitMemberInfo.
  for (int64_t h : heros)
    if (h > 90000) return h;
  return 0;
}

// The member page's cells: which button stands for which action.
struct RowButton {
  const char* path;
  int64_t mode;  // of ShowHandleTip; 0 the look button, -1 the quit button
};
// SetMemberItem walks this table twice, once to hide the buttons and once to bind them. Modes 1 to
// 4 have to match the cases of ShowHandleTip and the branches of RequestHandleMember.
constexpr RowButton kRowButtons[] = {{"LookBtn", 0}, {"PromoteBtn", 1}, {"DemoteBtn", 2},
                                     {"KickBtn", 3}, {"ImpeachBtn", 4}, {"QuitBtn", -1}};
// The text parts blanked before a member cell is filled. A part written by SetMemberItem but left
// out here could keep the text of the member the cell showed before.
constexpr const char* kMemberTexts[] = {"Name", "Level", "Power", "Today",
                                        "Vip",  "Total", "Last",  "Position"};
constexpr const char* kCheckTexts[] = {"Name", "Level", "Power", "Vip"};

// The strip of the member hero view: slots 2 to 6 are its cells "1" to "5".
constexpr int64_t kSlots = 6;
// How far a cell may stand to either side of the strip's centre before StripTarget moves the
// content.
constexpr double kSeenReach = 150;
constexpr double kHeroScale = 1500;

}  // namespace

// Looks up the nodes of the hall, the approval page and the member page once and keeps them in
// `hall_`, which the other methods here fill and show. The handlers capture `this` and mostly just
// call one method, so the rules about who may do what sit in those methods.
void GroupPanel::BindHall(host::Binder& b) {
  hall_.name = b.Require<host::Text>("HallPage/Name");
  hall_.level = b.Require<host::Text>("HallPage/Level");
  hall_.leader = b.Require<host::Text>("HallPage/Leader");
  hall_.id = b.Require<host::Text>("HallPage/Id");
  hall_.count = b.Require<host::Text>("HallPage/Count");
  hall_.exp = b.Require<host::Text>("HallPage/Exp");
  hall_.expBar = b.Require<host::Image>("HallPage/ExpBar");
  hall_.notify = b.Require<host::Text>("HallPage/Notify");
  hall_.desc = b.Require<host::Text>("HallPage/Desc");
  hall_.notifyEdit = b.Tap("HallPage/NotifyEditBtn", [this](host::Node&) { ShowRewritePage(1); });
  hall_.descEdit = b.Tap("HallPage/DescEditBtn", [this](host::Node&) { ShowRewritePage(2); });
  hall_.managerTabs = b.Require("HallPage/ManagerTabs");
  hall_.memberTabs = b.Require("HallPage/MemberTabs");
  hall_.dungeonDot = b.Require("HallPage/DungeonBtn/Dot");
  hall_.worshipDot = b.Require("HallPage/WorshipBtn/Dot");
  hall_.storeDot = b.Require("HallPage/StoreBtn/Dot");
  hall_.approveDot = b.Require("HallPage/ManagerTabs/CheckTab/Dot");
  TapBack(b, "HallPage/BackBtn", [this](host::Node&) { ClosePanel(); });
  TapTab(b, "HallPage/ManagerTabs/CheckTab", [this](host::Node&) { ShowHallCheckPage(); });
  TapTab(b, "HallPage/ManagerTabs/CampTab", [this](host::Node&) { client.overlay().Toast("敬請期待"); });
  for (const char* tabs : {"HallPage/ManagerTabs/", "HallPage/MemberTabs/"}) {
    const std::string at(tabs);
    TapTab(b, at + "MemberTab", [this](host::Node&) { ShowHallMemberPage(); });
    TapTab(b, at + "StatusTab", [this](host::Node&) { ShowHallStatusPage(); });
    TapTab(b, at + "QuitTab", [this](host::Node&) { ShowHallQuitPage(); });
  }

  // The approval page.
  hall_.check = b.Require("CheckPage");
  hall_.checkCount = b.Require<host::Text>("CheckPage/Window/Count");
  hall_.checkList = b.Require("CheckPage/Window/List");
  hall_.approvalSwitch = b.Require<host::Toggle>("CheckPage/Window/Switch");
  // The handler is tied to `life`. Opening the page sets the toggle without notifying, so this
  // runs for changes made on the page.
  if (host::Toggle* t = hall_.approvalSwitch.get())
    t->onValueChanged.Set([this](bool) { SwitchApproval(); }, &life);
  b.Tap("CheckPage/Window/ConfirmBtn", [this](host::Node&) { RequestChangeApproval(); });
  TapBack(b, "CheckPage/Bg", [this](host::Node&) { HideHallCheckPage(); });
  // The member page, its confirmation and the member hero view.
  hall_.members = b.Require("MemberPage");
  hall_.memberCount = b.Require<host::Text>("MemberPage/Window/Count");
  hall_.memberList = b.Require("MemberPage/Window/List");
  TapBack(b, "MemberPage/Bg", [this](host::Node&) { HideHallMemberPage(); });
  hall_.tip = b.Require("MemberPage/HandleTip");
  hall_.tipText = b.Require<host::Text>("MemberPage/HandleTip/Window/Text");
  TapBack(b, "MemberPage/HandleTip/Bg", [this](host::Node&) { HideHandleTip(); });
  TapBack(b, "MemberPage/HandleTip/Window/CancelBtn", [this](host::Node&) { HideHandleTip(); });
  // The target is the row ShowHandleTip stored, not the cell tapped, so a list refilled while the
  // question is open cannot change whom the answer is about.
  b.Tap("MemberPage/HandleTip/Window/OkBtn", [this](host::Node&) {
    if (handleRow) RequestHandleMember(handleMode, handleRow->id);
  });

  // Paths bound through `v` are relative to the hero view, unlike the full paths used with `b`.
  host::Binder v = b.Under("MemberPage/HeroInfoPage");
  hall_.heroView = v.Self();
  TapBack(v, "Bg", [this](host::Node&) { HideMemberHeroInfoPage(); });
  hall_.showcase = v.Require("Window/Showcase");
  hall_.heroName = v.Require<host::Text>("Window/HeroName");
  hall_.camp = v.Require<host::Image>("Window/Camp");
  hall_.campNode = v.Require("Window/Camp");
  hall_.heroClass = v.Require<host::Image>("Window/Class");
  hall_.strip = v.Require<host::ScrollView>("Window/Strip");
  hall_.stripNode = v.Require("Window/Strip");
  hall_.stripContent = v.Require("Window/Strip/Viewport/Content");
  hall_.select = v.Require("Window/Select");
  // The lord's cell stands outside the scrolling strip, which is why SelectMemberHero places the
  // frame for slot 1 in another way.
  hall_.slots[0] = v.Tap("Window/Lord/Btn", [this](host::Node&) { SelectMemberHero(1); });
  hall_.slotCells[0] = v.Require("Window/Lord");
  // Cell k is slot k + 1 and sits at index k of both arrays: cell "1" is slot 2 at index 1. The
  // slot is captured by value because `k` changes with each turn.
  for (int64_t k = 1; k < kSlots; ++k) {
    const std::string cell = "Window/Strip/Viewport/Content/" + Num(k);
    hall_.slotCells[static_cast<std::size_t>(k)] = v.Require(cell);
    hall_.slots[static_cast<std::size_t>(k)] =
        v.Tap(cell + "/Btn", [this, slot = k + 1](host::Node&) { SelectMemberHero(slot); });
  }
  hall_.frameEmpty = host.resources.LoadSpriteFromBundle("sharebg", "底板_13");
}

// ---- The hall ----

const GuildRow* GroupPanel::GuildLevelRow() const {
  // Null without guild info or without a table row for the guild's level; callers have to test it.
  return groupInfo ? client.Get<Parser>().Records().Rows().Guild(groupInfo->level) : nullptr;
}

// Without guild info or a table row the guild counts as not full, and the decision is left to the
// server's reply.
bool GroupPanel::MembersFull() const {
  const GuildRow* row = GuildLevelRow();
  return groupInfo && row && static_cast<int64_t>(groupInfo->roles.size()) >= row->num;
}

// Has to run again whenever `groupInfo` is replaced, since the player's position may have changed.
// `mine` is emptied first, so a player who is no longer on the list does not keep his old rights.
void GroupPanel::FindMine() {
  mine.reset();
  if (!groupInfo) return;
  const int64_t own = client.Get<GameUser>().role.id;
  for (const protocol::GuildMember& m : groupInfo->roles)
    if (m.id == own) mine = m;
}

// Fills the hall from the `groupInfo` already held and sends nothing. The page is switched even
// when there is no info yet; its texts then stay as they were.
void GroupPanel::ShowHallInfo() {
  ShowMainPage(Page::Hall);
  if (!groupInfo) return;
  const protocol::GuildInfo& g = *groupInfo;
  // Points into `groupInfo->roles`, so it is good only while that list is neither replaced nor
  // sorted.
  const protocol::GuildMember* leader = nullptr;
  for (const protocol::GuildMember& m : g.roles)
    if (m.gm == guild::kLeaderGm) leader = &m;
  FindMine();
  const GuildRow* row = GuildLevelRow();
  SetText(hall_.name, EscapeRichText(g.name));
  SetText(hall_.level, Num(g.level));
  SetText(hall_.leader, leader ? EscapeRichText(leader->name) : "");
  SetText(hall_.id, Num(g.gid));
  SetText(hall_.count, Num(static_cast<int64_t>(g.roles.size())) + "/" + Num(row ? row->num : 0));
  // At the top level the bar is full and there is nothing to divide by.
  const int64_t need = row ? row->exp : 0;
  SetText(hall_.exp, Num(g.exp) + "/" + (need > 0 ? Num(need) : "Max"));
  // The quotient is clamped because the experience may pass what the level needs: 250 of 1000
  // fills 0.25 of the bar, 1200 of 1000 fills it whole. A missing table row gives a need of 0 and
  // also shows a full bar.
  if (host::Image* bar = hall_.expBar.get())
    bar->fillAmount =
        need > 0 ? std::clamp(static_cast<double>(g.exp) / static_cast<double>(need), 0.0, 1.0) : 1.0;
  SetText(hall_.notify, EscapeRichText(g.notify));
  SetText(hall_.desc, EscapeRichText(g.desc));
  // A player not found among the members gets 0, which leads to the members' tabs and no edit
  // buttons.
  const int64_t gm = mine ? mine->gm : 0;
  // The two tab rows exclude each other; both tests have to split at the same value, or a position
  // would see both rows or none.
  SetShown(hall_.managerTabs, gm > 7);
  SetShown(hall_.memberTabs, gm <= 7);
  SetShown(hall_.notifyEdit, gm == guild::kLeaderGm);
  SetShown(hall_.descEdit, gm == guild::kLeaderGm);
  // The dungeon dot is derived from its three award flags here, so a change to one of them shows
  // on the button only after this has run.
  guildDots.dungeon = guildDots.passAwards || guildDots.fightingAwards || guildDots.teamAwards;
  SetShown(hall_.dungeonDot, guildDots.dungeon);
  SetShown(hall_.worshipDot, guildDots.worship);
  SetShown(hall_.storeDot, guildDots.store);
  SetShown(hall_.approveDot, guildDots.approve);
}

// Common entry for the guild info replies of the approval and member pages. On false the caller
// must stop: `groupInfo` still holds the earlier state and the player has been told why. On true
// the whole info is replaced, with the members in the order of the reply until InitMemberInfo
// sorts them.
bool GroupPanel::TakeGroupInfo(const protocol::GroupInfoReply& r) {
  if (!r.result.empty()) {
    client.overlay().Toast(r.result);
    return false;
  }
  // No refusal text and no info either means the player is in no guild any more, so his current
  // state is asked for again.
  if (!r.info) {
    client.overlay().Toast("你已經被踢出了公會");
    RequestCurState();
    return false;
  }
  groupInfo = r.info;
  return true;
}

// ---- The approval page ----

void GroupPanel::ShowHallCheckPage() {
  // The page opens from the reply, not from the tap, so the applicants and the player's own
  // position are both fresh.
  isCheckInfo.Send(
      client.Get<Network>(), protocol::RequestGroupInfo{}, [this](const protocol::GroupInfoReply& r) {
        if (!TakeGroupInfo(r)) return;
        FindMine();
        // The position is judged on the info just received: a vice leader demoted since the hall
        // was drawn still sees the tab but is stopped here.
        if (!mine || mine->gm < guild::kViceGm) {
          client.overlay().Toast("權限不足");
          RequestCurState();
          return;
        }
        const protocol::GuildInfo& g = *groupInfo;
        SetShown(hall_.check, true);
        if (host::Node* list = hall_.checkList.get())
          host.scene.StartScrollView(
              *list, memberCheckItem_,
              [this](host::Node& cell, int i) { SetCheckItem(cell, static_cast<std::size_t>(i)); },
              static_cast<int>(g.pres.size()));
        const GuildRow* row = GuildLevelRow();
        SetText(hall_.checkCount, Num(static_cast<int64_t>(g.pres.size())) + "/" + Num(row ? row->num : 0));
        // The switch is on for any approval value but 1. It is set without notifying, as this is
        // the stored state and not a change by the player.
        if (host::Toggle* t = hall_.approvalSwitch.get()) t->SetIsOnWithoutNotify(g.approval != 1);
        // The dot follows the list just read, so it goes out once the last applicant is dealt
        // with; FlushGroupDot then runs with the new value.
        guildDots.approve = !g.pres.empty();
        SetShown(hall_.approveDot, guildDots.approve);
        FlushGroupDot();
      });
}

// Called by the scroll view with an index from 0. The cell is blanked before the index is tested,
// so a list that has shrunk since leaves an empty cell and not an old applicant.
void GroupPanel::SetCheckItem(host::Node& cell, std::size_t index) {
  for (const char* part : kCheckTexts) SetCellText(cell, part, "");
  SetCellSprite(cell, "Icon", {});
  SetCellSprite(cell, "Frame", {});
  if (!groupInfo || index >= groupInfo->pres.size()) return;
  const protocol::GuildApplicant& a = groupInfo->pres[index];
  // Mode 1 admits and 2 refuses. The handler copies the applicant's id rather than holding a
  // reference, because each answer reads the info again and replaces the list `a` points into.
  for (auto [part, mode] : {std::pair{"AdmitBtn", int64_t{1}}, {"RefuseBtn", int64_t{2}}})
    if (host::Node* button = cell.Find(part); button && behaviour_)
      behaviour_->BindTap(*button, [this, id = a.id, m = mode](host::Node&) {
        // Tested at the tap and not when the cell is filled, so it uses the latest member count.
        // Refusing stays possible in a full guild.
        if (m == 1 && MembersFull()) {
          client.overlay().Toast("公會成員上限已滿");
          return;
        }
        RequestGroupApprove(id, m);
      });
  SomeAidTools tools{client};
  // The name is escaped before the server is added, so the suffix is not escaped with it. An id of
  // 1234007 shows as S7, from 1234007 % 1000.
  SetCellText(cell, "Name", WithServer(EscapeRichText(a.name), a.id));
  SetCellText(cell, "Level", "等級: " + Num(a.level));
  SetCellText(cell, "Power", "戰斗力: " + tools.ConvertNum(static_cast<double>(a.power)));
  SetCellText(cell, "Vip", "VIP: " + Num(a.vip));
  const int64_t lord = LordOf(a.heros);
  SetCellSprite(cell, "Frame", FramePic(lord));
  // An icon of 0 means none was chosen, and the lord's head stands in. The frame is always the
  // lord's, whichever head is shown.
  SetCellSprite(cell, "Icon", HeadPic(a.icon == 0 ? lord : a.icon));
}

void GroupPanel::SwitchApproval() {
  // The tick flips on the page only; the confirm button sends.
}

void GroupPanel::RequestChangeApproval() {
  // Mirrors the opening of the page: on is 0, off is 1. With a stored approval of 1 the switch
  // opens off; ticking it gives 0, which differs and is sent, while confirming it untouched gives
  // 1 and sends nothing.
  const host::Toggle* t = hall_.approvalSwitch.get();
  const int64_t mode = t && t->isOn() ? 0 : 1;
  HideHallCheckPage();
  if (groupInfo && mode != groupInfo->approval) RequestGroupApproveMode(mode);
}

void GroupPanel::RequestGroupApproveMode(int64_t mode) {
  isApproveMode.Send(client.Get<Network>(), protocol::RequestGroupApproveMode{.mode = mode},
                     [this, mode](const protocol::GroupApproveModeReply& r) {
                       if (r.result.empty()) {
                         // The stored value changes only once the server has agreed, so after a
                         // refusal the page opens with the old setting. `groupInfo` is tested
                         // again because it may have gone while the request was under way.
                         if (groupInfo) groupInfo->approval = mode;
                         return;
                       }
                       client.overlay().Toast(r.result);
                       RequestCurState();
                     });
}

void GroupPanel::RequestGroupApprove(int64_t roleId, int64_t mode) {
  isApprove.Send(client.Get<Network>(), protocol::RequestGroupApprove{.target = roleId, .mode = mode},
                 [this](const protocol::GroupApproveReply& r) {
                   if (!r.result.empty()) client.overlay().Toast(r.result);
                   // Read again after a refusal too: the applicant may have been dealt with by
                   // someone else, and the list shown would be out of date.
                   ShowHallCheckPage();
                 });
}

void GroupPanel::HideHallCheckPage() { SetShown(hall_.check, false); }

// ---- The member page ----

void GroupPanel::ShowHallMemberPage() {
  isMemberInfo.Send(client.Get<Network>(), protocol::RequestGroupInfo{},
                    [this](const protocol::GroupInfoReply& r) {
                      // The order matters: InitMemberInfo sorts the list and sets `viceMaster` and
                      // `mine`, and the cells filled by FillMembers read all three.
                      if (!TakeGroupInfo(r)) return;
                      InitMemberInfo();
                      SetShown(hall_.members, true);
                      FillMembers();
                    });
}

// Draws what is held without asking the server. The cells address `roles` by index, so after the
// list is sorted or replaced this has to run again to bring cells and members together.
void GroupPanel::FillMembers() {
  if (!groupInfo) return;
  if (host::Node* list = hall_.memberList.get())
    host.scene.StartScrollView(
        *list, memberItem_,
        [this](host::Node& cell, int i) { SetMemberItem(cell, static_cast<std::size_t>(i)); },
        static_cast<int>(groupInfo->roles.size()));
  const GuildRow* row = GuildLevelRow();
  SetText(hall_.memberCount,
          Num(static_cast<int64_t>(groupInfo->roles.size())) + "/" + Num(row ? row->num : 0));
}

// Prepares a freshly read member list for display. GroupNotifyEvent also calls it after its
// re-read, since the new info comes unsorted and with the heroes in the order of the reply.
void GroupPanel::InitMemberInfo() {
  if (!groupInfo) return;
  std::vector<protocol::GuildMember>& roles = groupInfo->roles;
  int vices = 0;
  for (protocol::GuildMember& m : roles) {
    if (m.gm == guild::kViceGm) ++vices;
    // Swaps the lord to the front, where the member cells and the hero view look for him. {305,
    // 412, 90012} becomes {90012, 412, 305}: the hero that stood first takes the lord's old place.
    // Without a lord the list is left alone.
    auto lord = std::find_if(m.heros.begin(), m.heros.end(), [](int64_t h) { return h > 90000; });
    if (lord != m.heros.end()) std::iter_swap(m.heros.begin(), lord);
  }
  // True while there is room for another vice leader; ShowHandleTip and the row's buttons depend
  // on it.
  viceMaster = vices < guild::kMaxVices;
  // Leader, vice leaders, members; within a position by role id, so the order is the same on every read.
  std::stable_sort(roles.begin(), roles.end(),
                   [](const protocol::GuildMember& a, const protocol::GuildMember& b) {
                     const auto pa = PositionOf(a.gm), pb = PositionOf(b.gm);
                     return pa != pb ? pa < pb : a.id < b.id;
                   });
  FindMine();
}

// Fills one member cell. Cells are reused, so texts, pictures and buttons are all reset before
// anything can return early.
void GroupPanel::SetMemberItem(host::Node& cell, std::size_t index) {
  // Cleared first: a row the quality check stops shows nothing of the member the cell showed before.
  for (const char* part : kMemberTexts) SetCellText(cell, part, "");
  SetCellSprite(cell, "Icon", {});
  SetCellSprite(cell, "Frame", {});
  for (const RowButton& button : kRowButtons) ShowCellPart(cell, button.path, false);
  if (!groupInfo || index >= groupInfo->roles.size()) return;
  const protocol::GuildMember& m = groupInfo->roles[index];
  // Relies on InitMemberInfo having put the lord first. A member without heroes gives 0, and a
  // hero without a table row counts as quality 0.
  const int64_t lord = m.heros.empty() ? 0 : m.heros.front();
  const std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(lord);
  const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  // The quality colours the name, so a quality without a colour stops the row: it stays blank,
  // without buttons, and the error names the hero.
  if (!QualityColourTag(quality)) {
    host.log.LogError("英雄錯誤的品質 id:" + Num(lord) + " qua:" + Num(quality));
    return;
  }
  SomeAidTools tools{client};
  SetCellText(cell, "Name", WithServer(PaintQuality(quality, EscapeRichText(m.name)), m.id));
  SetCellText(cell, "Level", "等級: " + Num(m.level) + "級");
  SetCellText(cell, "Power", "戰斗力: " + tools.ConvertNum(static_cast<double>(m.power)));
  SetCellText(cell, "Today", "今日貢獻: " + tools.ConvertNum(static_cast<double>(m.cb)));
  SetCellText(cell, "Vip", "VIP: " + Num(m.vip));
  SetCellText(cell, "Total", "累計貢獻: " + tools.ConvertNum(static_cast<double>(m.cbs)));
  // An icon above 90000 is a lord and is replaced by the member's present one: with icon 90012 and
  // lord 90020 the head of 90020 is shown. Smaller ids are shown as they are.
  SetCellSprite(cell, "Icon", HeadPic(m.icon > 90000 ? lord : m.icon));
  SetCellSprite(cell, "Frame", FramePic(lord));
  for (const RowButton& button : kRowButtons)
    if (host::Node* node = cell.Find(button.path); node && behaviour_)
      behaviour_->BindTap(*node, [this, row = m, mode = button.mode](host::Node&) {
        if (mode == 0)
          ShowMemberHeroInfoPage(row);
        else if (mode < 0)
          ShowHallQuitPage();
        else
          ShowHandleTip(mode, row);
      });
  const bool own = mine && mine->id == m.id;
  // The buttons depend on the viewer's position, the row's position, whether the row is his own
  // and whether a vice leader's place is free. A viewer not found on the list is treated as gm 0.
  const guild::MemberRowLook look =
      guild::RowLook(PositionOf(mine ? mine->gm : 0), PositionOf(m.gm), own, viceMaster);
  ShowCellPart(cell, "LookBtn", look.look);
  ShowCellPart(cell, "PromoteBtn", look.promote);
  ShowCellPart(cell, "DemoteBtn", look.demote);
  ShowCellPart(cell, "KickBtn", look.kick);
  ShowCellPart(cell, "ImpeachBtn", look.impeach);
  ShowCellPart(cell, "QuitBtn", look.quit);
  SetCellText(cell, "Position", look.label);
  SetCellText(cell, "Last", look.lastLogin ? JudgeOnLine(m.last) : "");
}

// Asks before a member action. Nothing is stored or shown until the mode is known to be valid, so
// an early return leaves the earlier question and its target untouched.
void GroupPanel::ShowHandleTip(int64_t mode, const protocol::GuildMember& row) {
  const std::string name = PaintQuality(4, EscapeRichText(row.name));
  std::string text;
  switch (mode) {
    case 1:
      // Tested before asking, so the player does not confirm a promotion that has no free place.
      if (!viceMaster) {
        client.overlay().Toast("副會長名額已滿");
        return;
      }
      text = "是否將" + name + "提升為副會長？";
      break;
    case 2:
      text = "是否將" + name + "降為普通成員？";
      break;
    case 3:
      text = "是否將" + name + "踢出？";
      break;
    case 4:
      text = "是否彈劾會長？";
      break;
    default:
      host.log.LogError("成員操作錯誤 mode 未定義：" + Num(mode));
      return;
  }
  // Mode and member are stored together, and the OK button sends exactly this pair.
  handleMode = mode;
  handleRow = row;
  SetText(hall_.tipText, text);
  SetShown(hall_.tip, true);
}

void GroupPanel::HideHandleTip() { SetShown(hall_.tip, false); }

// Closes the question first, so the same answer cannot be tapped again while the request is on its
// way.
void GroupPanel::RequestHandleMember(int64_t mode, int64_t roleId) {
  HideHandleTip();
  if (mode == 1 || mode == 2)
    RequestGroupModify(mode, roleId);
  else if (mode == 3)
    RequestGroupKick(roleId);
  else if (mode == 4)
    RequestGroupImpeach();
}

// Promotes with mode 1 and demotes with 2. Success opens the member page again, which reads the
// list anew instead of editing the one held; a refusal asks for the player's state, as his own
// position may have changed.
void GroupPanel::RequestGroupModify(int64_t mode, int64_t roleId) {
  isModify.Send(client.Get<Network>(), protocol::RequestGroupModify{.target = roleId, .mode = mode},
                [this](const protocol::GroupModifyReply& r) {
                  if (r.result.empty()) {
                    ShowHallMemberPage();
                    return;
                  }
                  client.overlay().Toast(r.result);
                  RequestCurState();
                });
}

void GroupPanel::RequestGroupKick(int64_t roleId) {
  isKick.Send(client.Get<Network>(), protocol::RequestGroupKick{.target = roleId},
              [this](const protocol::GroupKickReply& r) {
                // A refused kick only shows the reason; neither the list nor the player's state is
                // read again.
                if (r.result.empty())
                  ShowHallMemberPage();
                else
                  client.overlay().Toast(r.result);
              });
}

void GroupPanel::RequestGroupImpeach() {
  isImpeach.Send(client.Get<Network>(), protocol::RequestGroupImpeach{},
                 [this](const protocol::GroupImpeachReply& r) {
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   // The player's own position has changed, so the list is read again and `mine`
                   // and the row buttons follow the new one.
                   ShowHallMemberPage();
                   client.overlay().Toast("彈劾成功,你升級為會長");
                 });
}

std::string GroupPanel::JudgeOnLine(int64_t last) const {
  // `last` is a moment and LastLoginText takes the time gone by, so it is taken from the game's
  // clock first.
  return guild::LastLoginText(nowtime(client) - last);
}

// The question and the hero view lie inside this page and are closed with it, or they would be
// showing again at the next opening. Closing the hero view also resets the chosen slot.
void GroupPanel::HideHallMemberPage() {
  HideHandleTip();
  HideMemberHeroInfoPage();
  SetShown(hall_.members, false);
}

// ---- The member hero view ----

void GroupPanel::ShowMemberHeroInfoPage(const protocol::GuildMember& member) {
  // A copy is kept: the slots are tapped later, when the list the member came from may have been
  // replaced.
  shownMember = member;
  SetShown(hall_.heroView, true);
  // The strip is put back to its start before a slot is chosen, since the frame's place is worked
  // out from the content's position.
  if (host::ScrollView* strip = hall_.strip.get()) strip->SetNormalizedPosition(0);
  if (host::Node* content = hall_.stripContent.get()) content->anchoredPosition.x = 0;
  const int64_t lord = member.heros.empty() ? 0 : member.heros.front();
  for (int64_t slot = 1; slot <= kSlots; ++slot) {
    host::Node* cell = hall_.slotCells[static_cast<std::size_t>(slot - 1)].get();
    host::Node* button = hall_.slots[static_cast<std::size_t>(slot - 1)].get();
    if (!cell) continue;
    const std::size_t at = static_cast<std::size_t>(slot - 1);
    // Slot n shows hero n - 1 of the list, so slot 2 is the second hero; slots past the end get 0.
    // With three heroes, slots 1 to 3 are filled and 4 to 6 are empty.
    const int64_t hero = slot == 1 ? lord : at < member.heros.size() ? member.heros[at] : 0;
    // The lord's slot counts as present even without a hero, so its button stays usable; the empty
    // slots get the blank frame and cannot be tapped.
    const bool present = slot == 1 || hero != 0;
    SetCellSprite(*cell, "Icon", present ? HeadPic(slot == 1 ? member.icon : hero) : host::Sprite{});
    SetCellSprite(*cell, "Frame", present ? FramePic(hero) : hall_.frameEmpty);
    if (button)
      if (auto* b = button->Get<host::Button>()) b->interactable = present;
  }
  // Without a slot this picks the lord, but only while none is chosen; hence the reset when the
  // view is hidden.
  SelectMemberHero();
}

void GroupPanel::SelectMemberHero(std::optional<int64_t> slot) {
  if (!slot) {
    if (shownSlot == 0) SelectMemberHero(1);
    return;
  }
  // A second tap on the chosen slot does nothing, so the model is not shown again. Slots outside 1
  // to 6 are dropped before they are used as an index.
  if (*slot == shownSlot || *slot < 1 || *slot > kSlots) return;
  shownSlot = *slot;
  host::Node* cell = hall_.slotCells[static_cast<std::size_t>(*slot - 1)].get();
  host::Node* select = hall_.select.get();
  if (cell && select) {
    if (*slot == 1) {
      select->anchoredPosition = cell->anchoredPosition;
    } else {
      // The frame goes where the cell stands once the strip has moved it into view.
      const double content = StripTarget(*cell);
      // The target was taken before this call because the strip needs 0.1 to arrive; the content's
      // position read now would put the frame where the cell is leaving. With the strip at 20, a
      // target of -100 and the cell at 250, the frame goes to 170.
      MoveScrToSeen(*cell);
      const host::Node* strip = hall_.stripNode.get();
      select->anchoredPosition = {
          (strip ? strip->anchoredPosition.x : 0) + content + cell->anchoredPosition.x,
          strip ? strip->anchoredPosition.y : 0};
    }
  }
  FlushMemberInfo(*slot);
}

// Where the content has to stand for the cell to be in reach; it moves nothing itself. The frame
// and the movement both use it, so they agree on the end position.
double GroupPanel::StripTarget(const host::Node& cell) const {
  const host::Node* content = hall_.stripContent.get();
  if (!content) return 0;
  // The cell measured from the centre of the strip's visible area, where the content's origin starts.
  const double x = content->anchoredPosition.x + cell.anchoredPosition.x;
  // Moves just far enough to bring the cell to the edge of the reach. With the content at 0 and a
  // cell at 250, x is 250 and the result 0 + 150 - 250 = -100, which puts the cell at 150.
  if (x > kSeenReach) return content->anchoredPosition.x + kSeenReach - x;
  // The same to the left: content at -100 and a cell at -80 give x = -180 and the result -100 -
  // 150 + 180 = -70, which puts the cell at -150.
  if (x < -kSeenReach) return content->anchoredPosition.x - kSeenReach - x;
  return content->anchoredPosition.x;
}

void GroupPanel::MoveScrToSeen(host::Node& cell) {
  host::Node* content = hall_.stripContent.get();
  if (!content) return;
  const double target = StripTarget(cell);
  // A cell already in reach gets the present position back unchanged, so the exact comparison
  // holds and no movement is started.
  if (target == content->anchoredPosition.x) return;
  host.tween.MoveAnchoredTo(*content, {target, content->anchoredPosition.y}, 0.1, {.owner = &whileEnabled()});
}

void GroupPanel::FlushMemberInfo(int64_t slot) {
  if (!shownMember || slot < 1 || slot > kSlots) return;
  const protocol::GuildMember& m = *shownMember;
  const std::size_t at = static_cast<std::size_t>(slot - 1);
  const int64_t lord = m.heros.empty() ? 0 : m.heros.front();
  const int64_t hero = slot == 1 ? lord : at < m.heros.size() ? m.heros[at] : 0;
  // A member without heroes has no lord either; the view then keeps what it showed, as there is
  // nothing to look up.
  if (hero == 0) return;
  // For the lord the model follows the member's icon, while the name and class below come from the
  // lord's own id, so the two may belong to different ids.
  if (host::Node* showcase = hall_.showcase.get())
    ShowHeroPrefab(slot == 1 ? m.icon : hero, *showcase, kHeroScale);
  SomeAidTools tools{client};
  // The lord has no camp picture: it is hidden for slot 1 and shown again for the others.
  SetShown(hall_.campNode, slot != 1);
  if (slot != 1) SetSprite(hall_.camp, tools.GetGroupImgByHero(hero));
  SetText(hall_.heroName, PaintHeroName(hero));
  SetSprite(hall_.heroClass, tools.GetTypeImgByHero(hero));
}

// The name comes from the hero table and not from a player, so it is not escaped. An unknown hero
// or a quality without a colour gives an empty name and an error in the log.
std::string GroupPanel::PaintHeroName(int64_t heroId) const {
  const std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(heroId);
  if (!row) {
    host.log.LogError("error,not find valid data by id :" + Num(heroId));
    return "";
  }
  const int64_t quality = row->Int("quality").value_or(0);
  const std::string name = row->String("name").value_or("");
  // Quality 6 is shown unpainted and has to be let through before the colour test.
  if (quality == 6) return name;
  if (!QualityColourTag(quality)) {
    host.log.LogError("英雄錯誤的品質 quality:" + Num(quality));
    return "";
  }
  return PaintQuality(quality, name);
}

void GroupPanel::HideMemberHeroInfoPage() {
  SetShown(hall_.heroView, false);
  // With the slot at 0 the next opening chooses the lord afresh; otherwise the repeat test in
  // SelectMemberHero would leave the next member's hero unshown.
  shownSlot = 0;
  if (host::Node* showcase = hall_.showcase.get()) models_.HideAll(*showcase);
}

// An id without a table row gives an empty sprite, so callers may pass 0 for a missing hero.
host::Sprite GroupPanel::HeadPic(int64_t heroId) const {
  const std::optional<ConfigRow> row = client.Get<Parser>().Heroes().Find(heroId);
  if (!row) return {};
  return host.resources.LoadSpriteFromBundle("headpic", row->String("headpic").value_or(""));
}

host::Sprite GroupPanel::FramePic(int64_t heroId) const {
  // The id is looked up first, so an unknown hero gets no frame at all and GetFrameByItem is asked
  // only about heroes in the table.
  if (!client.Get<Parser>().Heroes().Find(heroId)) return {};
  const FrameOfItem frame = SomeAidTools{client}.GetFrameByItem(heroId);
  return frame.frame.empty() ? host::Sprite{} : host.resources.LoadSpriteFromBundle("sharebg", frame.frame);
}

}  // namespace client
