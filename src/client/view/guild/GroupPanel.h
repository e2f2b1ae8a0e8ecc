// The guild screen: one panel for every guild page. A player without a guild sees the guild list, where he
// applies to a guild, searches one by name or id and founds one; a member sees the hall with the record,
// the notices, the management pages, the feed and the rankings, and from it the raid, donation and store
// pages. The screen opens behind the level gate "Guild" on the hall (1) or the store (2).
//
// The guild record, the red-point flags, the raid, donation and store state, the feed and the lists live
// for the process. A background re-read (`InitInfos`) reads the guild and its raid, donation and store
// replies, computes the flags and the "Group" dot, and starts the one-second "GroupTick"; the tick, the day
// change, feed pushes and applications start it.
//
// The operations are split by the part of the screen they belong to: the screen's state and the guild
// list here (GroupPanel.cpp), the hall and its management (GroupHall.cpp), the hero models
// (GroupModels.cpp), the feed (GroupFeed.cpp), the notices, quitting and rankings (GroupNotices.cpp); the
// donation and store pages are helper classes of their own (GroupWorship, GroupStore).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Guild.h"
#include "client/protocols/GuildFeed.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/ObjectPool.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RequestCoalescer.h"
#include "client/view/common/TabStrip.h"
#include "client/view/guild/FeedLine.h"
#include "client/view/guild/GroupRaid.h"
#include "client/view/guild/GroupStore.h"
#include "client/view/guild/GroupWorship.h"
#include "client/view/guild/GuildModels.h"
#include "client/view/guild/GuildRedPoints.h"
#include "client/view/guild/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/JsonBox.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

struct GuildRow;

// A text read as a number the way the guild search and the founding's all-digits refusal read it:
// blanks around it, a sign, digits with a fraction and an exponent, or "0x" and hex digits; nothing for
// anything else ("inf", "nan" and hex fractions included).
std::optional<double> ParseGroupNumber(std::string_view text);

class GroupPanel : public PlainScreen {
public:
  static constexpr int64_t kHall = kGroupHallPage;
  static constexpr int64_t kStore = kGroupStorePage;

  explicit GroupPanel(Client& c);
  ~GroupPanel() override;

  // ---- The screen's state and entry ----
  // `CreateExtend(kHall)`.
  void Create();
  // Opens the screen on its hall (1) or its store page (2), behind the gate; another flag is an error line.
  void CreateExtend(int64_t flag);
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Reads the state and shows the guild list, the hall or the store.
  void RequestCurState();
  // The background re-read of the guild, its red points and the tick; `callback` runs after a re-read that
  // found the guild.
  void InitInfos(std::function<void()> callback = {});
  void FlushTop();
  void ChangeItemEvent(int64_t itemId, int64_t delta);
  void HideAllPop();
  void ClosePanel();
  void TickEvent();
  void NextDayEvent();
  // Computes "Group" from `guildDots` and raises it when it differs from `groupDotRaised` (every place
  // that changes a flag calls it).
  void FlushGroupDot();

  // ---- The guild list, the search and the founding ----
  void ShowRecommendGroups();
  void JoinTickEvent();
  void SetGroupItem(host::Node& cell, std::size_t index);
  void RequestJoin(int64_t gid);
  void SearchGroup();
  void RequestGroupFindName(const std::string& name);
  void RequestGroupFindId(int64_t id);
  void ShowCreateGroupPage();
  void SelectIcon(host::Node& cell);
  void HideCreateGroupPage();
  void RequestCreateGroup();

  // ---- The hall, the approval page, the members and their heroes ----
  void ShowHallInfo();
  void ShowHallCheckPage();
  void SetCheckItem(host::Node& cell, std::size_t index);
  void SwitchApproval();
  void RequestChangeApproval();
  void RequestGroupApproveMode(int64_t mode);
  void RequestGroupApprove(int64_t roleId, int64_t mode);
  void HideHallCheckPage();
  void ShowHallMemberPage();
  void InitMemberInfo();
  void SetMemberItem(host::Node& cell, std::size_t index);
  // `mode` 1 promote, 2 demote, 3 kick, 4 impeach.
  void ShowHandleTip(int64_t mode, const protocol::GuildMember& row);
  void HideHandleTip();
  void RequestHandleMember(int64_t mode, int64_t roleId);
  void RequestGroupModify(int64_t mode, int64_t roleId);
  void RequestGroupKick(int64_t roleId);
  void RequestGroupImpeach();
  // The last-login line for a login at server time `last`.
  std::string JudgeOnLine(int64_t last) const;
  void HideHallMemberPage();
  void ShowMemberHeroInfoPage(const protocol::GuildMember& member);
  // Without a slot: the first slot when none is selected.
  void SelectMemberHero(std::optional<int64_t> slot = std::nullopt);
  void MoveScrToSeen(host::Node& cell);
  void FlushMemberInfo(int64_t slot);
  // The hero's name in the colour of its quality; "" (after an error line) for a hero without a row or
  // of an unknown quality.
  std::string PaintHeroName(int64_t heroId) const;
  void HideMemberHeroInfoPage();

  // ---- The hero models ----
  void ShowHeroPrefab(int64_t heroId, host::Node& showcase, double scale);
  void LoadHeroPrefab(int64_t heroId, host::Node& showcase, double scale);
  host::Node* GetHeroPrefab(int64_t heroId) const;
  void HideHeroPrefab(host::Node& model);

  // ---- The feed ----
  // The lines of a "GroupTextNotify" push (a list; anything else does nothing).
  void GroupNotifyEvent(const host::Json& lines);
  void ShowHallStatusPage();
  void RequestGroupMessages(std::function<void()> callback = {});
  void FlushHallStatusPage();
  void HideHallStatusPage();
  host::Node* GetStatusItem();
  void RecycleStatusItem(host::Node& item);
  void SetStatusItem(host::Node& item, std::size_t index);
  void StatusScrValueChanged();

  // ---- The notices, quitting, the help and the rankings ----
  // `mode` 1 the internal notice, 2 the declaration.
  void ShowRewritePage(int64_t mode);
  void RequestRewrite(int64_t mode);
  void RequestGroupNotify(const std::string& text);
  void RequestGroupDesc(const std::string& text);
  void HideRewritePage();
  void ShowHallQuitPage();
  void HideHallQuitPage();
  void RequestQuit();
  void ShowHallHelpPage();
  void ShowHallRankPage();
  // Without a tab: the current one.
  void FlushRankTabs(std::optional<int64_t> tab = std::nullopt);
  void SetRankItem(host::Node& cell, std::size_t index);
  void ResetRankTab();
  void HideHallRankPage();

  // ---- Donations and the store ----
  // The donation page (GroupWorship.cpp) and the store page with the guild's experience and the player's
  // contribution (GroupStore.cpp), each binding its own subtree.
  GroupWorship& worship() { return worship_; }
  GroupStore& store() { return store_; }

  // ---- The state, for the screen's parts and for tests ----
  // The main pages; one is shown at a time.
  enum class Page { None, List, Hall, Dungeon, Worship, Store };

  // The screen.
  int64_t openFlag = kHall;
  bool openPending = false;
  bool screenShown = false;
  Page lastPage = Page::None;
  // The guild and the player's own record in it.
  std::optional<protocol::GuildInfo> groupInfo;
  std::optional<protocol::GuildMember> mine;
  GuildDots guildDots;
  bool groupDotRaised = false;
  // The coming UTC+8 midnight as server epoch seconds; none while the player has no guild.
  std::optional<int64_t> nextMidnight;
  bool discountSeen = false;
  protocol::GuildScene sceneInfo;
  GuildGoodsLists storeGoods;
  int64_t storeTime = 0;

  // The guild list.
  std::vector<protocol::GuildSummary> groups;
  int64_t wait = 0;
  bool joinState = true;
  int64_t selectedIcon = 0;  // the founding page's emblem, 0 to 3

  // The hall and its management.
  bool viceMaster = false;  // fewer than 4 vice leaders
  std::optional<protocol::GuildMember> shownMember;
  int64_t shownSlot = 0;
  int64_t handleMode = 0;
  std::optional<protocol::GuildMember> handleRow;

  // The hero models: loads since the last purge.
  int modelLoads = 0;

  // The feed (oldest first), the donation banner's texts and the lines laid out on the open page.
  std::vector<FeedLine> messages;
  std::vector<std::string> worMsg;
  bool feedLoaded = false;
  std::size_t feedTop = 0, feedBottom = 0;

  // The notices and the rankings.
  int64_t rewriteMode = 0;
  std::vector<protocol::GuildRankRow> ranks;
  int64_t rankTabIndex = 0;

  // One guard per request kind: a tap while it is busy does nothing.
  RequestGuard isCurState, isJoin, isSearch, isCreate;
  RequestGuard isCheckInfo, isMemberInfo, isApprove, isApproveMode, isModify, isKick, isImpeach;
  RequestGuard isGetMsg;
  RequestGuard isNotify, isDesc, isQuit, isRank;

  // The camps' names, camps 1 to 4 at [1] to [4].
  static constexpr std::array<std::string_view, 5> campNames{"", "熱血陣營", "三國陣營", "武俠陣營",
                                                             "刀劍陣營"};

protected:
  // The panel's root and its bindings' behaviour, once built.
  host::NodeRef root_;
  host::PanelBehaviour* behaviour_ = nullptr;
  // The row prefabs of bundle "group", loaded when the panel is built.
  host::Prefab groupItem_, memberCheckItem_, memberItem_, rankItem_, dungeonItem_, passAwardsItem_,
      recordItem_, boxItem_, store1Item_, store2Item_, statusItem_;
  // Bundle "ui_group": the camp pictures (camps 1 to 4 at [1] to [4]) and the emblems (0 to 3).
  std::array<host::Sprite, 5> campPictures_{};
  std::array<host::Sprite, 4> emblems_{};
  // Bundle "sharebutton": the store's tab looks and the rankings' tab looks, selected and not.
  host::Sprite storeTabOn_, storeTabOff_, rankTabOn_, rankTabOff_;
  // The emblem picture of `icon` 0 to 3; empty for another value.
  host::Sprite Emblem(int64_t icon) const;

private:
  // Each part binds its own controls once, when the panel is built.
  void BindHall(host::Binder& b);
  void BindModels(host::Binder& b);
  void BindFeed(host::Binder& b);
  void BindNotices(host::Binder& b);
  // Shows `page` as the main page, hiding the one on show.
  void ShowMainPage(Page page);
  // The no-guild reset: the tick stopped, the midnight forgotten, the flags cleared, "Group" lowered.
  void ResetNoGuild();
  // The open page's refresh after a re-read; `all` false for the tick's raid and store rows only.
  void RefreshOpenPage(bool all);

  // Each part of the screen may add its private helpers and state here, in its own marked block.
  // ---- GroupPanel.cpp ----
  void Open();
  void SendRecommands();
  host::Coroutine ReadChains(uint64_t run, std::vector<std::function<void()>> callbacks,
                             RequestCoalescer::Finished finished);
  void ReRead(RequestCoalescer::Finished finished);
  int64_t ComingMidnight() const;
  void FillRaidLines(int64_t now);
  RequestCoalescer coalescer_;
  std::vector<std::function<void()>> pendingCallbacks_;  // the next re-read's
  std::optional<int64_t> tickRereadAt_;                  // the tick's last re-read while a time had passed
  RedPointFeeder dot_;
  CurrencyBar bar_;
  RequestGuard isRecommend;
  host::NodeRef mask_, listPage_, hallPage_, dungeonPage_, preAwardsPage_, worshipPage_, storePage_;
  host::NodeRef createPage_, checkPage_, memberPage_, heroInfoPage_, handleTip_, statusPage_, rewritePage_,
      quitPage_, rankPage_, boxPop_, awardsPop_, recordPop_, challengePop_, extensionPop_, modelPool_;
  host::NodeRef groupList_, createBtn_, iconStrip_, iconSelect_, stageList_, preciousPage_;
  host::Ref<host::Text> vipText_, powerText_, coolDown_, resetTime_, refreshTime_, preCountdown_,
      storeTimeText_;
  host::Ref<host::InputField> searchInput_, createName_;
  // ---- GroupHall.cpp ----
  // The hall's nodes, the approval and member pages', and the member hero view's.
  struct HallNodes {
    host::NodeRef notifyEdit, descEdit, managerTabs, memberTabs;
    host::Ref<host::Text> name, level, leader, id, count, exp, notify, desc;
    host::Ref<host::Image> expBar;
    host::NodeRef dungeonDot, worshipDot, storeDot, approveDot;
    host::NodeRef check, checkList;
    host::Ref<host::Text> checkCount;
    host::Ref<host::Toggle> approvalSwitch;
    host::NodeRef members, memberList, tip;
    host::Ref<host::Text> memberCount, tipText;
    host::NodeRef heroView, showcase, stripNode, stripContent, select, campNode;
    host::Ref<host::ScrollView> strip;
    host::Ref<host::Text> heroName;
    host::Ref<host::Image> camp, heroClass;
    // Slot 1 the lord, slots 2 to 6 the strip's cells: the cell and its button.
    std::array<host::NodeRef, 6> slotCells, slots;
    host::Sprite frameEmpty;
  };
  HallNodes hall_;
  const GuildRow* GuildLevelRow() const;
  bool MembersFull() const;
  // `mine` found again by the lord's role id.
  void FindMine();
  // A page's fresh read of the guild: a refusal toasted, a guild the player is no longer in toasted and
  // the state read again (false for both), else the guild kept.
  bool TakeGroupInfo(const protocol::GroupInfoReply& r);
  void FillMembers();
  // Where the strip's content goes so that the cell lies within reach of the strip's centre.
  double StripTarget(const host::Node& cell) const;
  host::Sprite HeadPic(int64_t heroId) const;
  host::Sprite FramePic(int64_t heroId) const;
  // ---- GroupModels.cpp ----
  GuildModels models_{client, modelLoads};
  // ---- GroupFeed.cpp ----
  // The feed keeps its newest 500 lines, the donation banner its newest 50 texts.
  static constexpr std::size_t kFeedKept = 500, kBannerKept = 50;
  host::NodeRef statusContent_;
  host::Ref<host::ScrollView> statusScroll_;
  ObjectPool<std::string> statusPool_;
  // The page is open with the first `feedCount_` lines; lines pushed meanwhile show at the next opening.
  bool feedOpen_ = false;
  std::size_t feedCount_ = 0;
  // A line read, its fault written; the raid kill's member name into `member` when asked.
  std::optional<FeedLine> ReadFeedLine(std::string_view text, std::string* member);
  void KeepNewestFeed();
  double FeedContentHeight() const;
  void SetFeedContentHeight(double height);
  // Line `index` (from 1) laid out with an item of the pool; false when no item can be had.
  bool LayFeedLine(std::size_t index);
  void ParkFeedLine(std::size_t index);
  // ---- GroupNotices.cpp ----
  host::NodeRef rankList_;
  host::Ref<host::Text> rewriteTitle_, myRank_;
  host::Ref<host::InputField> rewriteInput_;
  std::optional<TabStrip> rankTabs_;
  // The ranking's reply: the rows, the player's place and the list.
  void ShowRanks(std::vector<protocol::GuildRankRow> rows);

  // The raid: its pages bind and keep their own part (GroupRaid.cpp, GroupRaidAwards.cpp).
public:
  GroupRaid& raid() { return raid_; }

private:
  friend class GroupRaid;
  GroupRaid raid_{*this};
  // ---- end of the raid ----
  // ---- Donations and the store ----
  friend class GroupWorship;
  friend class GroupStore;
  GroupWorship worship_{*this};
  GroupStore store_{*this};
};

}  // namespace client
