// The guild screen's state and entry, the background re-read, and the guild list with the founding.
#include "client/view/guild/GroupPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/WordsFilter.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Counts.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "host/Services.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Timers are started and stopped by these names. The group tick goes on while the screen is
// hidden, since the dot depends on it; the join tick ends when the screen hides.
constexpr std::string_view kGroupTick = "GroupTick";
constexpr std::string_view kJoinTick = "JoinTick";
// Used twice: as the price the founding button tests, and as the amount taken from the local gems
// after a successful founding.
constexpr int64_t kFoundingGems = 50000;
constexpr int64_t kFoundingVip = 8;
// The shortest gap, in seconds, between two re-reads the tick starts while a passed time has not
// moved on.
constexpr int64_t kTickRereadSeconds = 60;

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

// Reads the whole text as one number, or gives nothing. Blanks around it and one sign are allowed,
// as are hex, fractions and exponents: " 12 " is 12, "0x1F" is 31, "-1.5e2" is -150, while "12a"
// and an empty text are no numbers. The search, the founding and the emblem cells all rely on it.
std::optional<double> ParseGroupNumber(std::string_view text) {
  const auto blank = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const auto digit = [&text](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  // Hex is handled apart and may carry a sign: "-0x10" gives -16. The bare prefix "0x" is refused,
  // and so is any other character among the digits.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    i += 2;
    if (i >= text.size()) return std::nullopt;
    // Summed as a double, so a very long hex text loses precision instead of overflowing an
    // integer.
    double value = 0;
    for (; i < text.size(); ++i) {
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which the bytes of non-ASCII text can be where char is signed.
      const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      if (ch >= '0' && ch <= '9')
        value = value * 16 + (ch - '0');
      else if (ch >= 'a' && ch <= 'f')
        value = value * 16 + (ch - 'a' + 10);
      else
        return std::nullopt;
    }
    return negative ? -value : value;
  }
  const std::size_t start = i;
  // One digit on either side of the point is enough: "5." and ".5" pass, "." alone does not.
  bool digits = false;
  while (digit(i)) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
    if (!digit(e)) return std::nullopt;
    while (digit(e)) ++e;
    i = e;
  }
  // Whatever is left over makes the text a name: "12 34" stops at the inner blank and is refused.
  if (i != text.size()) return std::nullopt;
  // Parsing starts behind the sign, which is applied below. The copy gives strtod the terminated
  // string it needs. A huge exponent such as "1e999" yields infinity, still a number here; the
  // callers that need a range test it themselves.
  const double value = std::strtod(std::string(text.substr(start)).c_str(), nullptr);
  return negative ? -value : value;
}

// The guild dot is worked out from guildDots through the lambda, so code that changes those flags
// has to call FlushGroupDot afterwards. The listeners in the body are bound to life rather than to
// the screen being shown.
GroupPanel::GroupPanel(Client& c)
    : PlainScreen(c, "Group", {.gate = "Guild"}),
      coalescer_(c.host),
      dot_(c.host, "Group", Announce::OnChange, RedPointSink::Trigger(),
           [this] { return guildDots.Group(); }),
      bar_(c,
           {{.item = CurrencyBar::kGold, .path = "Top/Gold"}, {.item = CurrencyBar::kGem, .path = "Top/Gem"}},
           {.openGem = [&c] { ChargeExPanelCreate(c); }}) {
  dot_.Then([this](bool on) { groupDotRaised = on; });
  // Heard for the whole run, whether the panel exists or not.
  host.hub.ListenEmpty(kNextDay, life, [this] { NextDayEvent(); });
  host.hub.Listen<GroupTextNotifyEvent>(life,
                                        [this](const GroupTextNotifyEvent& e) { GroupNotifyEvent(e.text); });
}

GroupPanel::~GroupPanel() = default;

// ---- Opening and the lifecycle ----

void GroupPanel::Create() { CreateExtend(kHall); }

// Opens the screen on the hall or the store. The flag is kept in openFlag, because the choice is
// made later, when RequestCurState has its reply.
void GroupPanel::CreateExtend(int64_t flag) {
  if (!PassGate()) return;
  if (flag != kHall && flag != kStore) {
    error(host.log, "Create GroupPanel error,flag is unvalid,flag:" + Num(flag));
    return;
  }
  openFlag = flag;
  // Marks an opening still to be run: OnEnable sees it and calls Open once the panel is there.
  // When the screen already shows, OnEnable will not come, hence the direct call below.
  openPending = true;
  // Asked again while the screen shows (a get-way row over it): the opening runs now.
  if (IsShown()) return Open();
  CreatePanel();
}

void GroupPanel::Open() {
  openPending = false;
  // The mask covers the screen until the reply has decided which page to show. It is lifted when
  // guild info arrives, or after the reply for the guild list.
  SetShown(mask_, true);
  FlushTop();
  RequestCurState();
}

// Binds the nodes, loads prefabs and pictures, hides the pages and starts the first background
// read. The pages stay hidden until ShowMainPage picks one, so the order in which replies arrive
// cannot flash a wrong page.
void GroupPanel::Awake(host::Node& root) {
  root_ = host::NodeRef(root);
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "Top/ChargeBtn");
  vipText_ = b.Require<host::Text>("Top/Vip");
  powerText_ = b.Require<host::Text>("Top/Power");
  mask_ = b.Require("Mask");
  modelPool_ = b.Require("ModelPool");

  listPage_ = b.Require("ListPage");
  hallPage_ = b.Require("HallPage");
  dungeonPage_ = b.Require("DungeonPage");
  preAwardsPage_ = b.Require("PreAwardsPage");
  worshipPage_ = b.Require("WorshipPage");
  storePage_ = b.Require("StorePage");
  stageList_ = b.Require("DungeonPage/Stages");
  preciousPage_ = b.Require("DungeonPage/Precious");
  resetTime_ = b.Require<host::Text>("DungeonPage/ResetTime");
  refreshTime_ = b.Require<host::Text>("DungeonPage/RefreshTime");
  preCountdown_ = b.Require<host::Text>("PreAwardsPage/Countdown");
  storeTimeText_ = b.Require<host::Text>("StorePage/Time");

  // The guild list and the founding.
  searchInput_ = b.Require<host::InputField>("ListPage/SearchInput");
  b.Tap("ListPage/SearchBtn", [this](host::Node&) { SearchGroup(); });
  b.Tap("ListPage/CreateBtn", [this](host::Node&) { ShowCreateGroupPage(); });
  TapBack(b, "ListPage/BackBtn", [this](host::Node&) { ClosePanel(); });
  coolDown_ = b.Require<host::Text>("ListPage/CoolDown");
  groupList_ = b.Require("ListPage/List");
  createPage_ = b.Require("CreatePage");
  b.Tap(
      "CreatePage/Bg", [this](host::Node&) { HideCreateGroupPage(); }, host::ClickKind::Back);
  b.Tap("CreatePage/Window/CancelBtn", [this](host::Node&) { HideCreateGroupPage(); });
  createBtn_ = b.Tap("CreatePage/Window/CreateBtn", [this](host::Node&) { RequestCreateGroup(); });
  createName_ = b.Require<host::InputField>("CreatePage/Window/NameInput");
  iconStrip_ = b.Require("CreatePage/Window/Icons");
  iconSelect_ = b.Require("CreatePage/Window/Select");
  // The four emblem cells are named "0" to "3"; SelectIcon reads the chosen emblem back from that
  // name.
  for (int i = 0; i < 4; ++i)
    b.Tap("CreatePage/Window/Icons/Viewport/Content/" + Num(i),
          [this](host::Node& cell) { SelectIcon(cell); });

  // The popups of the other pages, which HideAllPop closes.
  checkPage_ = b.Require("CheckPage");
  memberPage_ = b.Require("MemberPage");
  handleTip_ = b.Require("MemberPage/HandleTip");
  heroInfoPage_ = b.Require("MemberPage/HeroInfoPage");
  statusPage_ = b.Require("StatusPage");
  rewritePage_ = b.Require("RewritePage");
  quitPage_ = b.Require("QuitPage");
  rankPage_ = b.Require("RankPage");
  boxPop_ = b.Require("BoxPop");
  awardsPop_ = b.Require("DungeonAwardsPop");
  recordPop_ = b.Require("RecordPop");
  challengePop_ = b.Require("ChallengePop");
  extensionPop_ = b.Require("ExtensionPop");

  BindHall(b);
  BindModels(b);
  BindFeed(b);
  BindNotices(b);
  raid_.Bind(b);

  // The row prefabs, then the bundle goes; the pictures.
  auto& res = host.resources;
  // Each prefab is paired with the address of the member that keeps it, so a new row type needs
  // one more pair here and must be added before the bundle is unloaded below.
  for (auto [name, prefab] : {std::pair{"GroupItem", &groupItem_},
                              {"MemberCheckItem", &memberCheckItem_},
                              {"MemberItem", &memberItem_},
                              {"RankItem", &rankItem_},
                              {"DungeonItem", &dungeonItem_},
                              {"PassAwardsItem", &passAwardsItem_},
                              {"RecordItem", &recordItem_},
                              {"BoxItem", &boxItem_},
                              {"Store1Item", &store1Item_},
                              {"Store2Item", &store2Item_},
                              {"StatusItem", &statusItem_}})
    *prefab = res.LoadAssetFromBundle("group", name);
  res.UnloadAssetBundle("group");
  // Camps count from 1. The empty first name keeps place 0 unused, so a camp number indexes the
  // array directly.
  for (std::size_t camp = 1; camp <= 4; ++camp) {
    static constexpr std::array<std::string_view, 5> kCampPictures{"", "公會圖標_熱血", "公會圖標_三國",
                                                                   "公會圖標_武俠", "公會圖標_刀劍"};
    campPictures_[camp] = res.LoadSpriteFromBundle("ui_group", kCampPictures[camp]);
  }
  // File numbers start at 1 and emblem ids at 0: emblem 0 loads the picture ending in 01.
  for (std::size_t i = 0; i < emblems_.size(); ++i)
    emblems_[i] = res.LoadSpriteFromBundle("ui_group", "公會標志_0" + Num(static_cast<int64_t>(i) + 1));
  storeTabOn_ = res.LoadSpriteFromBundle("sharebutton", "按鈕_07");
  storeTabOff_ = res.LoadSpriteFromBundle("sharebutton", "按鈕_08");
  rankTabOn_ = res.LoadSpriteFromBundle("sharebutton", "按鈕_12");
  rankTabOff_ = res.LoadSpriteFromBundle("sharebutton", "按鈕_11");
  // The donation and store pages bind theirs once the store's tab looks are loaded.
  worship_.Bind(b);
  store_.Bind(b);

  for (const host::NodeRef& node : {mask_, listPage_, hallPage_, dungeonPage_, preAwardsPage_, worshipPage_,
                                    storePage_, createPage_, modelPool_})
    SetShown(node, false);
  // This read fills the dots even if the panel is never opened on a page.
  InitInfos();
}

// An id outside the loaded emblems, negative ones included, gives an empty sprite rather than
// reading past the array; the ids come from server replies.
host::Sprite GroupPanel::Emblem(int64_t icon) const {
  if (icon < 0 || icon >= static_cast<int64_t>(emblems_.size())) return {};
  return emblems_[static_cast<std::size_t>(icon)];
}

void GroupPanel::OnEnable() {
  PlainScreen::OnEnable();
  // Bound to whileEnabled, so these listeners end when the screen hides and do not pile up with
  // each showing.
  host.hub.Listen<ChangeItem>(whileEnabled(),
                              [this](const ChangeItem& e) { ChangeItemEvent(e.id, e.delta); });
  // "BuyProp_Click" is heard by the store's count purchases (GroupStore), from their first offer on.
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { HideAllPop(); });
  bar_.OnEnable(whileEnabled());
  // Set before Open, since replies and background callbacks look at this flag to decide whether
  // there is a screen to draw on.
  screenShown = true;
  if (openPending) Open();
}

void GroupPanel::OnDisable() {
  screenShown = false;
  // The member hero view forgets its member; the models cached under the screen go.
  shownMember.reset();
  shownSlot = 0;
  // ShowHeroPrefab looks for a kept model first; with the pool emptied, the next showing loads its
  // models afresh.
  if (host::Node* pool = modelPool_.get()) DestroyAllChildren(*pool);
  modelLoads = 0;
  // The group tick is left running on purpose of the dot: TickEvent checks screenShown itself. The
  // join cooldown needs no timer while hidden, because opening the list reads the wait anew.
  client.Get<TimerManager>().StopTimer(kJoinTick);
  worship_.StopTicker();
  PlainScreen::OnDisable();
}

// The listeners of the whole run stay with the module: a panel built again must not add them twice.
void GroupPanel::OnDestroy() {
  // Other methods test these two before use: ShowCreateGroupPage looks for root_, SetGroupItem for
  // behaviour_. Clearing them keeps a late call from reaching the destroyed nodes.
  root_ = {};
  behaviour_ = nullptr;
}

void GroupPanel::ClosePanel() { Screen::ClosePanel(); }

// Keeps one main page visible and remembers it in lastPage, which the tick and the refreshes use
// to choose what to redraw. Pages should be switched through here, or those would work on the
// wrong page.
void GroupPanel::ShowMainPage(Page page) {
  const auto node = [this](Page p) -> host::NodeRef {
    switch (p) {
      case Page::List:
        return listPage_;
      case Page::Hall:
        return hallPage_;
      case Page::Dungeon:
        return dungeonPage_;
      case Page::Worship:
        return worshipPage_;
      case Page::Store:
        return storePage_;
      case Page::None:
        break;
    }
    return {};
  };
  // The donation page has a ticker of its own, which must end when another page takes over.
  if (lastPage == Page::Worship && page != Page::Worship) worship_.StopTicker();
  // Showing the same page again does not hide it first.
  if (lastPage != page) SetShown(node(lastPage), false);
  SetShown(node(page), true);
  lastPage = page;
}

// ---- The state read ----

void GroupPanel::RequestCurState() {
  // Decides the page from the reply in three ways: a refusal toasts, no guild leads to the guild
  // list, and a guild opens the hall or the store by openFlag.
  isCurState.Send(client.Get<Network>(), protocol::RequestGroupInfo{},
                  [this](const protocol::GroupInfoReply& r) {
                    if (!r.result.empty()) {
                      client.overlay().Toast(r.result);
                      // A refusal that mentions maintenance also closes the screen, provided it
                      // still shows when the reply arrives.
                      if (r.result.find("維護") != std::string::npos && screenShown) ClosePanel();
                      return;
                    }
                    // The mask stays up here; the reply to SendRecommands lifts it.
                    if (!r.info) {
                      SendRecommands();
                      ResetNoGuild();
                      return;
                    }
                    SetShown(mask_, false);
                    groupInfo = *r.info;
                    if (openFlag == kHall)
                      ShowHallInfo();
                    else
                      store_.ShowStorePage();
                  });
}

// Puts the background state back to that of a player without a guild. Clearing nextMidnight
// matters because ReadChains keeps a value already set, so an old midnight would carry over into
// the next guild.
void GroupPanel::ResetNoGuild() {
  client.Get<TimerManager>().StopTimer(kGroupTick);
  nextMidnight.reset();
  guildDots = GuildDots{};
  worship_.StopTicker();
  FlushGroupDot();
}

void GroupPanel::FlushGroupDot() { dot_.Mark(); }

// Takes today's 00:00:00 and adds one day of 86400 seconds. At 15:00 the result lies nine hours
// ahead; at exactly midnight it is the following midnight, not the present moment.
int64_t GroupPanel::ComingMidnight() const {
  DateTable today = getnow(client);
  today.hour = 0;
  today.min = 0;
  today.sec = 0;
  return nowtime(client, today) + 86400;
}

// ---- The background re-read ----

void GroupPanel::InitInfos(std::function<void()> callback) {
  // Callbacks wait here until a read takes them, and run once that read has everything. If the
  // read is refused or finds no guild, they are dropped unrun, which is why a join still awaiting
  // approval leaves the list alone.
  if (callback) pendingCallbacks_.push_back(std::move(callback));
  coalescer_.Trigger([this](RequestCoalescer::Finished finished) { ReRead(std::move(finished)); });
}

void GroupPanel::ReRead(RequestCoalescer::Finished finished) {
  // The queue is emptied as the read starts; a callback added from now on belongs to a later read.
  std::vector<std::function<void()>> callbacks = std::exchange(pendingCallbacks_, {});
  // The number of this run goes along, so that ReadChains can tell when a newer one has replaced
  // it.
  const uint64_t run = coalescer_.Current();
  // Each way out has to call finished, or the coalescer would go on taking this read as running:
  // refusal, no guild, a failed reply, a call that was not sent, and the end of ReadChains.
  const bool sent = client.Get<Network>().RpcCall(
      protocol::RequestGroupInfo{},
      [this, run, callbacks, finished](const protocol::GroupInfoReply& r) mutable {
        if (!r.result.empty()) return finished();
        if (!r.info) {
          ResetNoGuild();
          return finished();
        }
        groupInfo = *r.info;
        guildDots.approve = ApproveDot(*groupInfo, client.Get<GameUser>().role.id);
        host.coroutines.Start(life, ReadChains(run, std::move(callbacks), std::move(finished)));
      },
      [finished](const ReplyFailed&) { finished(); });
  if (!sent) finished();
}

// The raid's two replies, the donations' and the store's, answered in any order; the tick, the midnight
// and the dot once all three chains have ended. A chain whose reply is lost ends with the wait.
host::Coroutine GroupPanel::ReadChains(uint64_t run, std::vector<std::function<void()>> callbacks,
                                       RequestCoalescer::Finished finished) {
  // Counts the chains still open. It is shared because the reply handlers hold it too and may run
  // after this coroutine has returned. Every chain must lower it exactly once, on success,
  // refusal, failure or an unsent call; a missed one would keep the loop below waiting.
  auto open = std::make_shared<int>(3);
  const auto end = [open] { --*open; };
  Network& net = client.Get<Network>();
  const RecordRows& rows = client.Get<Parser>().Records().Rows();
  if (!net.RpcCall(
          protocol::RequestGroupSceneInfo{},
          [this, end, &net](const protocol::GroupSceneInfoReply& r) {
            // A refusal carries no state: the raid keeps what it had.
            if (!r.result.empty()) return end();
            sceneInfo = r.scene;
            // Highest damage first; the stable sort keeps the server's order among equal damage.
            std::stable_sort(sceneInfo.roles.begin(), sceneInfo.roles.end(),
                             [](const protocol::GuildDamage& a, const protocol::GuildDamage& b) {
                               return a.harm > b.harm;
                             });
            SetSceneDots(guildDots, sceneInfo);
            FoldDungeon(guildDots);
            // Asked inside the first reply because PassAwardsDot needs the fresh sceneInfo. The
            // raid chain therefore ends after its second reply, and the dungeon flags are folded
            // again with the new pass award.
            if (!net.RpcCall(
                    protocol::RequestGroupSceneOver{},
                    [this, end](const protocol::GroupSceneOverReply& o) {
                      guildDots.passAwards = PassAwardsDot(sceneInfo, o.status);
                      FoldDungeon(guildDots);
                      end();
                    },
                    [end](const ReplyFailed&) { end(); }))
              end();
          },
          [end](const ReplyFailed&) { end(); }))
    end();
  if (!net.RpcCall(
          protocol::RequestGroupDonateInfo{},
          [this, end, &rows](const protocol::GroupDonateInfoReply& r) {
            // A refused donation read leaves the donation dot as it was.
            if (r.result.empty()) guildDots.worship = WorshipDot(r, rows);
            end();
          },
          [end](const ReplyFailed&) { end(); }))
    end();
  if (!net.RpcCall(
          protocol::RequestGroupStore{},
          [this, end, &rows](const protocol::GroupStoreReply& r) {
            storeGoods = CollectAllGoods(r, rows);
            storeTime = r.time;
            // The store dots depend on the guild level, taken as 0 without guild info, on the
            // player, and on whether the discount was already seen.
            SetStoreDots(guildDots, storeGoods, groupInfo ? groupInfo->level : 0, client.Get<GameUser>(),
                         discountSeen);
            end();
          },
          [end](const ReplyFailed&) { end(); }))
    end();
  while (*open > 0) {
    // A run that is no longer live leaves without calling its callbacks or finished; the newer run
    // has taken over.
    if (!coalescer_.Live(run)) co_return;
    co_await host::WaitFrames{1};
  }
  // Started after the chains, so that the first tick finds the raid and store times this read has
  // brought. ResetNoGuild stops it by name.
  if (auto timer = client.Get<TimerManager>().NewTimer(
          kGroupTick, 1, -1, [this] { TickEvent(); }, &life))
    timer->Start();
  // A midnight already known is kept; NextDayEvent moves it on when the day changes.
  if (!nextMidnight) nextMidnight = ComingMidnight();
  FlushGroupDot();
  // Run after all the state is in place, since the callbacks redraw pages from it. Finished comes
  // last and closes the run.
  for (auto& callback : callbacks) callback();
  finished();
}

// ---- The tick, the day change and the open page ----

void GroupPanel::TickEvent() {
  const int64_t now = nowtime(client);
  // The two times differ in kind: sceneInfo.time is a moment compared with the clock, while
  // storeTime is a remainder that this tick lowers by one each second.
  const int64_t flushLeft = sceneInfo.time - now;
  storeTime -= 1;
  if (flushLeft <= 0 || storeTime <= 0) {
    // The store's period is over, so a discount in the next goods counts as unseen and can raise
    // the dot again.
    if (storeTime <= 0) discountSeen = false;
    // One re-read when a time has passed; another only once a reply moved it on, or a minute later.
    if (!tickRereadAt_ || now - *tickRereadAt_ >= kTickRereadSeconds) {
      // With a first request at second 100, the ticks from 101 to 159 ask nothing, and 160 asks
      // again if the time still has not moved on.
      tickRereadAt_ = now;
      InitInfos([this] {
        if (screenShown) RefreshOpenPage(false);
      });
    }
    return;
  }
  // Both times lie ahead again, so the next one to pass is answered at once, without waiting out
  // the minute.
  tickRereadAt_.reset();
  if (!screenShown) return;
  FillRaidLines(now);
  store_.TickLine();
}

void GroupPanel::FillRaidLines(int64_t now) {
  // Without a known midnight the remainder is 0.
  const int64_t resetLeft = nextMidnight.value_or(now) - now;
  const int64_t flushLeft = sceneInfo.time - now;
  if (lastPage == Page::Dungeon && Shown(stageList_)) {
    // The reset moves on by one stage when all four progress values, at places 1 to 4, stand at
    // 100. In scene 3 the line names stage 4 if all are beaten, and stage 3 if any is not.
    bool allBeaten = true;
    for (std::size_t i = 1; i <= 4; ++i) allBeaten = allBeaten && sceneInfo.progress[i] == 100;
    const int64_t stage = allBeaten ? sceneInfo.scene + 1 : sceneInfo.scene;
    SetText(resetTime_, ConvertTime(static_cast<double>(resetLeft)) + "后重置到第" + Num(stage) + "關");
    SetText(refreshTime_, ConvertTime(static_cast<double>(flushLeft)));
  } else if (Shown(preAwardsPage_)) {
    SetText(preCountdown_, ConvertTime(static_cast<double>(resetLeft)));
    SetText(refreshTime_, ConvertTime(static_cast<double>(flushLeft)));
  }
}

void GroupPanel::NextDayEvent() {
  InitInfos([this] {
    // Has to be set here: ReadChains keeps the midnight it finds, which by now has passed.
    nextMidnight = ComingMidnight();
    if (screenShown) RefreshOpenPage(true);
  });
}

// The tick passes false and redraws just the raid and the store, whose times have run out. A new
// day passes true and redraws the hall and the donation page as well.
void GroupPanel::RefreshOpenPage(bool all) {
  switch (lastPage) {
    case Page::Hall:
      if (all) ShowHallInfo();
      break;
    case Page::Dungeon:
      raid_.Refresh();
      break;
    case Page::Worship:
      if (all) worship_.ShowWorshipPage();
      break;
    case Page::Store:
      store_.RefreshList();
      break;
    case Page::List:
    case Page::None:
      break;
  }
}

// ---- The top bar and the popups ----

void GroupPanel::FlushTop() {
  bar_.Fill();
  const GameUser& user = client.Get<GameUser>();
  SetText(vipText_, Num(user.GetVipLevel()));
  SetText(powerText_, ConvertNum(static_cast<double>(user.GetTotalBattlePower())));
}

void GroupPanel::ChangeItemEvent(int64_t itemId, int64_t delta) {
  // The figures are the bar's own; gems gained while the store shows refresh its goods.
  store_.ChangeItemEvent(itemId, delta);
}

// Closes popups through their own Hide methods where they have one, since some reset more than
// visibility; the ranking, for one, clears its tab index. The hero info and the handle tip lie
// inside the member page and go before it.
void GroupPanel::HideAllPop() {
  if (Shown(createPage_)) HideCreateGroupPage();
  if (Shown(rankPage_)) HideHallRankPage();
  if (Shown(rewritePage_)) HideRewritePage();
  if (Shown(checkPage_)) HideHallCheckPage();
  if (Shown(heroInfoPage_)) HideMemberHeroInfoPage();
  if (Shown(handleTip_)) HideHandleTip();
  if (Shown(memberPage_)) HideHallMemberPage();
  if (Shown(statusPage_)) HideHallStatusPage();
  if (Shown(quitPage_)) HideHallQuitPage();
  raid_.HidePops();
  // The donation box, the stage-clear awards, the records, the challenge and the extra challenge:
  // their pages are not built yet, so closing is hiding.
  for (const host::NodeRef& pop : {boxPop_, awardsPop_, recordPop_, challengePop_, extensionPop_})
    SetShown(pop, false);
}

// ---- The guild list ----

void GroupPanel::SendRecommands() {
  isRecommend.Send(client.Get<Network>(), protocol::RequestGroupRecommands{},
                   [this](const protocol::GroupRecommandsReply& r) {
                     if (r.result.empty()) {
                       groups.clear();
                       // Guilds without a lord are left out of the list.
                       for (const protocol::GuildSummary& g : r.groups)
                         if (g.lord) groups.push_back(g);
                       // Higher levels first, then more members: level 5 with 10 members stands
                       // before level 4 with 30, and full ties keep the server's order.
                       std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
                         return a.level != b.level ? a.level > b.level : a.count > b.count;
                       });
                       // Set before the list is shown, because ShowRecommendGroups decides from it
                       // whether joining is open.
                       wait = r.wait;
                       ShowRecommendGroups();
                     } else {
                       client.overlay().Toast(r.result);
                     }
                     // Also done after a refusal: the list page opens with whatever groups holds,
                     // and the player can use its back button instead of facing the mask.
                     SetShown(mask_, false);
                     ShowMainPage(Page::List);
                   });
}

// Draws the list from groups and wait, whether they come from the recommendations or from a
// search. A search replaces groups alone, so a running cooldown stays in force.
void GroupPanel::ShowRecommendGroups() {
  ShowMainPage(Page::List);
  if (host::InputField* input = searchInput_.get()) input->text.clear();
  if (wait > 0) {
    joinState = false;
    if (auto timer = client.Get<TimerManager>().NewTimer(
            kJoinTick, 1, -1, [this] { JoinTickEvent(); }, &life))
      timer->Start();
    SetText(coolDown_, "申請冷卻時間: " + ConvertTime(static_cast<double>(wait)));
  } else {
    joinState = true;
    SetText(coolDown_, "");
  }
  if (host::Node* list = groupList_.get())
    host.scene.StartScrollView(
        *list, groupItem_,
        [this](host::Node& cell, int index) { SetGroupItem(cell, static_cast<std::size_t>(index)); },
        static_cast<int>(groups.size()));
}

// Lowers the cooldown by one each second. From 1 it drops to 0, which opens joining, clears the
// line and stops the timer.
void GroupPanel::JoinTickEvent() {
  wait -= 1;
  if (wait > 0) {
    joinState = false;
    SetText(coolDown_, "申請冷卻時間: " + ConvertTime(static_cast<double>(wait)));
    return;
  }
  joinState = true;
  SetText(coolDown_, "");
  client.Get<TimerManager>().StopTimer(kJoinTick);
}

void GroupPanel::SetGroupItem(host::Node& cell, std::size_t index) {
  if (index >= groups.size()) return;
  const protocol::GuildSummary& g = groups[index];
  const GuildRow* row = client.Get<Parser>().Records().Rows().Guild(g.level);
  // A level without a row gives limit 0; the guild then counts as full and shows no apply button.
  const int64_t limit = row ? row->num : 0;
  SetCellSprite(cell, "Emblem", Emblem(g.icon));
  SetCellText(cell, "Level", Num(g.level) + "級");
  SetCellText(cell, "Name", EscapeRichText(g.name) + "（S" + Num(g.zone) + "）");
  SetCellText(cell, "Lord", "會長: " + EscapeRichText(g.lord.value_or("")));
  SetCellText(cell, "Count", "成員: " + Num(g.count) + "/" + Num(limit));
  SetCellText(cell, "Desc", EscapeRichText(g.desc));
  const bool open = g.count < limit;
  ShowCellPart(cell, "ApplyBtn", open);
  ShowCellPart(cell, "Full", !open);
  // The guild id is captured by value, since a search can replace groups while the cell and its
  // tap are still there.
  if (host::Node* apply = cell.FindChild("ApplyBtn"); apply && behaviour_)
    behaviour_->BindTap(*apply, [this, gid = g.gid](host::Node&) { RequestJoin(gid); });
}

void GroupPanel::RequestJoin(int64_t gid) {
  if (!joinState) {
    client.overlay().Toast("申請未冷卻");
    return;
  }
  isJoin.Send(client.Get<Network>(), protocol::RequestGroupJoin{.gid = gid},
              [this](const protocol::GroupJoinReply& r) {
                if (!r.result.empty()) {
                  client.overlay().Toast(r.result);
                  return;
                }
                // A member now sees the hall; an application that waits for approval leaves the list as it
                // is.
                InitInfos([this] { RequestCurState(); });
              });
}

void GroupPanel::SearchGroup() {
  const host::InputField* input = searchInput_.get();
  const std::string text = input ? input->text : std::string();
  if (text.empty()) {
    client.overlay().Toast("請輸入公會名字或ID");
    return;
  }
  // A number is searched as an id and anything else as a name: "12" asks for id 12, "0x10" for id
  // 16, "12a" for a name. "1.5" and "0" are numbers but no ids, and end in the toast below.
  const std::optional<double> number = ParseGroupNumber(text);
  if (!number) {
    RequestGroupFindName(text);
    return;
  }
  // A number that is no guild id finds nothing, and asks nobody.
  if (!(*number >= 1 && *number <= static_cast<double>(protocol::kMaxCount)) ||
      std::floor(*number) != *number) {
    client.overlay().Toast("沒有找到對應的公會");
    return;
  }
  // The checks above make the number whole and within 1 to kMaxCount, so the cast drops nothing.
  RequestGroupFindId(static_cast<int64_t>(*number));
}

namespace {

// A template because the two searches have different reply types with the same group field. When
// nothing is found the list on screen stays; a hit becomes its single row.
template <class Reply>
void ShowFound(GroupPanel& panel, Overlay& overlay, const Reply& r) {
  if (!r.group) {
    overlay.Toast("沒有找到對應的公會");
    return;
  }
  panel.groups = {*r.group};
  panel.ShowRecommendGroups();
}

}  // namespace

void GroupPanel::RequestGroupFindName(const std::string& name) {
  isSearch.Send(client.Get<Network>(), protocol::RequestGroupFindName{.name = name},
                [this](const protocol::GroupFindNameReply& r) { ShowFound(*this, client.overlay(), r); });
}

void GroupPanel::RequestGroupFindId(int64_t id) {
  isSearch.Send(client.Get<Network>(), protocol::RequestGroupFindId{.target = id},
                [this](const protocol::GroupFindIdReply& r) { ShowFound(*this, client.overlay(), r); });
}

// ---- The founding ----

void GroupPanel::ShowCreateGroupPage() {
  // Each opening starts over: empty name, strip at its start and the first emblem chosen, so no
  // earlier choice is left in selectedIcon.
  if (host::InputField* input = createName_.get()) input->text.clear();
  if (host::Node* strip = iconStrip_.get())
    if (auto* sv = strip->Get<host::ScrollView>()) sv->SetNormalizedPosition(0);
  if (host::Node* first = root_ ? root_->Find("CreatePage/Window/Icons/Viewport/Content/0") : nullptr)
    SelectIcon(*first);
  SetShown(createPage_, true);
  const GameUser& user = client.Get<GameUser>();
  // Both conditions must hold, and the exact amounts are enough: 50000 gems at VIP 8 enable the
  // button, while 49999 gems gray it and cancel its click.
  const bool able = user.GetGem() >= kFoundingGems && user.GetVipLevel() >= kFoundingVip;
  if (host::Node* button = createBtn_.get()) GrayAndCancelClick(host.scene, *button, !able, able);
}

void GroupPanel::SelectIcon(host::Node& cell) {
  int64_t place = 0;
  // The cell's name is its emblem number. A name that is no number, or one outside 0 to 3, falls
  // back to emblem 0.
  if (const auto n = ParseGroupNumber(cell.name); n && *n >= 0 && *n <= 3) place = static_cast<int64_t>(*n);
  selectedIcon = place;
  // The selection frame moves onto the emblem.
  if (host::Node* frame = iconSelect_.get()) {
    // The parent changes first; the zeroed positions then count from the new cell, and the frame
    // does not keep its offset from the old one.
    frame->SetParent(cell);
    frame->localPosition = {};
    frame->anchoredPosition = {};
  }
}

void GroupPanel::HideCreateGroupPage() { SetShown(createPage_, false); }

void GroupPanel::RequestCreateGroup() {
  const host::InputField* input = createName_.get();
  const std::string name = Trim(input ? input->text : std::string());
  Overlay& overlay = client.overlay();
  if (name.empty()) {
    overlay.Toast("請給公會起個名字");
    return;
  }
  // Names that read as numbers are refused because SearchGroup would take them for ids, so such a
  // guild could not be found by name. This covers more than plain digits: "0x1F" and "1e5" are
  // refused too.
  if (ParseGroupNumber(name)) {
    overlay.Toast("公會名不能為全數字");
    return;
  }
  // A second tap while a founding is on its way is ignored without a toast.
  if (isCreate.Busy()) return;
  if (auto word = client.Get<WordsFilter>().Check(name)) {
    overlay.Toast("公會名包含敏感詞 <color=red>" + EscapeRichText(*word) + "</color>");
    return;
  }
  isCreate.Send(client.Get<Network>(),
                protocol::RequestGroupCreate{.name = name, .icon = selectedIcon, .approval = 0},
                [this, name](const protocol::GroupCreateReply& r) {
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  // The local gems are lowered only once the server has accepted; a refusal
                  // returns above with them untouched.
                  client.Get<GameUser>().AddGem(-kFoundingGems);
                  HideCreateGroupPage();
                  // This read now finds the new guild, and so leads from the list to the hall or
                  // the store.
                  RequestCurState();
                  host.sdk.OnTDPurchase("創建公會(" + name + ")", 1, static_cast<double>(kFoundingGems));
                });
}

}  // namespace client
