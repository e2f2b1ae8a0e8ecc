// The friends screen.
#include "client/view/home/FriendsPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Runs the friends screen: the friend list with its daily gifts, the incoming applications, and
// the recommended or searched players. `OnEnable` requests all the lists at once, `OnInfo` stores
// them and paints the three pages, and later replies change the stored rows and repaint from them.
// Each player has a request guard per kind of action, and group actions share a Batch that closes
// after the last reply. `OnDisable` works out the outside red dot from the lists and then drops
// them, so late replies must cope with missing lists. The listeners set up in the constructor keep
// that dot going while the screen is hidden.
constexpr int64_t kNoPortrait = 90110;
constexpr std::string_view kDeleteTag = "Delete_Friends";

// A missing node or one without a Text is skipped silently, so cells of different layouts can
// share the drawing code.
void CellText(host::Node& cell, std::string_view path, std::string_view value) {
  if (host::Node* n = cell.Find(path))
    if (auto* t = n->Get<host::Text>()) t->text = std::string(value);
}

// Copies each received row into the base part of a FriendRow; whatever FriendRow adds keeps its
// default value.
std::vector<FriendRow> Rows(const std::vector<protocol::FriendWire>& wire) {
  std::vector<FriendRow> out;
  for (const protocol::FriendWire& w : wire) {
    FriendRow r;
    static_cast<protocol::FriendWire&>(r) = w;
    out.push_back(std::move(r));
  }
  return out;
}

// The search text as an id: all digits and below 2^53, else 0.
int64_t SearchId(std::string_view text) {
  // 2^53 has 16 digits, so longer text is refused at once, and 16 digits cannot overflow the
  // int64_t sum below. "007" gives 7, while "12a" gives 0.
  if (text.empty() || text.size() > 16) return 0;
  int64_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  return v < (int64_t{1} << 53) ? v : 0;
}

}  // namespace

// The listeners here hang on life_, not on the shown screen, so the dot works before the first
// opening. The power figure is the one in the bar marked as not redrawn.
FriendsPanel::FriendsPanel(Client& c)
    : Screen(c, "Friends"),
      bar_(c,
           {{.item = CurrencyBar::kPower, .path = "top/power/num", .redraws = false},
            {.item = 15, .path = "top/energy/num", .floats = true},
            {.item = CurrencyBar::kGold, .path = "top/gold/num", .floats = true},
            {.item = CurrencyBar::kGem, .path = "top/gem/num", .floats = true}},
           TopBarActions(c, [](const host::Text& t) { return t.node().localPosition; })),
      dot_(c.host, "Friends", Announce::EveryCall, RedPointSink::Trigger(), [this] { return dotFlag_; }) {
  host.hub.Listen<RedPointEvent>(life_, [this](const RedPointEvent& e) { OnHandleRedPoint(e.infos); });
  host.hub.ListenEmpty(kInitRedPoint, life_, [this] {
    // The lambda takes the panel as a parameter instead of capturing it. Parameters are copied
    // into the coroutine's frame, whereas a capture would live in the temporary lambda, which is
    // gone by the time the wait ends.
    host.coroutines.Start(life_, [](FriendsPanel* self) -> host::Coroutine {
      co_await host::WaitForSeconds(5);
      // Once the screen has been loaded, its own `OnEnable` does the asking.
      if (self->Root()) co_return;
      self->client.Get<Network>().RpcCall(protocol::RequestFriendsInfo{},
                                          [self](const protocol::FriendsInfoReply& r) {
                                            if (!r.result.empty()) return;
                                            // Looks for the same things as the screen's own dots:
                                            // a gift waiting to be taken, or an application still
                                            // open. The reply can raise the dot but does not lower
                                            // it.
                                            bool on = false;
                                            for (const auto& f : r.friends) on = on || f.recv == 1;
                                            for (const auto& f : r.ready) on = on || f.mode == 0;
                                            if (on) self->Raise(true);
                                          });
    }(this));
  });
}

// The tab is stored before the panel is created, because `OnInfo` reads it when the lists arrive.
void FriendsPanel::Create(int t) {
  tab = t;
  CreatePanel();
}

void FriendsPanel::Awake(host::Node& root) {
  host::Binder b(root);
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "top/gembtn", "top/goldbtn");
  TapBack(b, "top/backbtn", [this](host::Node&) { host.panels.ClosePanel("Friends"); });
  tabBar_ = b.Require("tabs");
  // The tabs wear the shared pictures; their labels stay as laid out.
  tabs_.emplace(host.log, host.resources, "OnTabClick error, tab:", TabStrip::Shared::Row,
                TabStrip::Names::AsLaidOut);
  // Tabs count from 1 everywhere else in the class, while kTabNames counts from 0; hence i + 1
  // here and tab - 1 in `ShowTabContent`.
  for (int i = 0; i < 3; ++i) {
    const std::string name = kTabNames[i];
    tabs_->Add({name, b.Require("tabs/" + name), b.Require("contents/" + name), [this] { ResetPages(); },
                std::nullopt});
    TapTab(b, "tabs/" + name, [this, i](host::Node&) { ShowTabContent(i + 1); });
  }
  friendsRed_ = b.Require("tabs/friends/red");
  applyRed_ = b.Require("tabs/apply/red");
  allAcceptRed_ = b.Require("contents/friends/allaccept/red");
  // The three pages share one inner layout, so a single helper finds the page, its cell list and
  // its friend counter.
  const auto page = [&](std::string_view name) {
    const std::string at = "contents/" + std::string(name);
    return Page{b.Require(at), b.Require(at + "/sv/Viewport/Content"), b.Require(at + "/num/Text")};
  };
  friendPage_ = page("friends");
  applyPage_ = page("apply");
  addPage_ = page("add");
  recvEnergy_ = b.Require<host::Text>("contents/friends/energy/num");
  b.Tap("contents/friends/allgive", [this](host::Node&) { SendAll(); });
  b.Tap("contents/friends/allaccept", [this](host::Node&) { ReceiveAll(); });
  b.Tap("contents/friends/delete", [this](host::Node&) { OnDelete(); });
  b.Tap("contents/friends/refresh", [this](host::Node&) { host.log.LogError("OnRefreshFriends"); });
  b.Require("contents/apply/sv/tip");
  b.Tap("contents/apply/allagree", [this](host::Node&) { ConfirmAll(0); });
  b.Tap("contents/apply/allrefuse", [this](host::Node&) { ConfirmAll(1); });
  refresh_ = b.Tap("contents/add/refresh", [this](host::Node&) { Refresh(); });
  allApply_ = b.Tap("contents/add/allapply", [this](host::Node&) { ApplyAll(); });
  b.Tap("contents/add/search", [this](host::Node&) { Search(); });
  input_ = b.Require<host::InputField>("contents/add/input");
  searchList_ = b.Require("contents/add/search_sv");
  b.Tap("contents/add/search_sv/item/btn", [this](host::Node&) { OnSearchResultItemBtn(); });
  // The dots stay dark until the reply has been painted, whatever state the layout was saved in.
  SetShown(friendsRed_, false);
  SetShown(applyRed_, false);
  SetShown(allAcceptRed_, false);
  host.resources.UnloadAssetBundle("friends");
}

void FriendsPanel::OnEnable() {
  shown_ = true;
  bar_.OnEnable(whileEnabled());
  // Item 15 is the energy shown in the top bar; other items do not touch the count of energy
  // received.
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    if (e.id == 15) GetEnergyChanged();
  });
  // The confirmation dialog answers with an event, and the event may belong to someone else's
  // question. Just the OK that carries this screen's own tag deletes anything.
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) {
    if (e.okPressed && e.userdata == DialogUserdata(std::string(kDeleteTag))) DeleteSelected();
  });
  client.Get<Network>().RpcCall(protocol::RequestFriendsInfo{},
                                [this](const protocol::FriendsInfoReply& r) { OnInfo(r); });
}

// The dot has to be worked out before the lists are reset, since `GetFriendRed` and `GetApplyRed`
// report false for a list that is absent.
void FriendsPanel::OnDisable() {
  shown_ = false;
  const bool state = GetFriendRed() || GetApplyRed();
  dotFlag_ = state;
  Raise(state);
  // A push that arrived while the screen was open may be newer than the lists, so it raises the
  // dot even when they show nothing waiting.
  if (pushFlag_ && !state) {
    pushFlag_ = false;
    Raise(true);
  }
  // The next showing starts on the first tab unless `Create` names another.
  tab = 1;
  friends.reset();
  applies.reset();
  recommands.reset();
  searchResult.reset();
  selection.clear();
  for (auto* guards : {&deleting_, &sending_, &receiving_, &confirming_, &adding_}) guards->clear();
}

// Returns the player's existing guard if there is one, so a request in flight keeps blocking a
// second. The reference stays good when further guards are added, because std::map does not move
// its elements.
RequestGuard& FriendsPanel::Guard(std::map<int64_t, RequestGuard>& guards, int64_t id) {
  // Bound to the shown screen: a hide, like a dropped connection, frees every row's button.
  return guards.try_emplace(id, whileEnabled()).first->second;
}

// The flag is written before the mark, because dot_ reads it back through the lambda given in the
// constructor.
void FriendsPanel::Raise(bool on) {
  // The dot's triggers are the server's pushes and replies that set the flag.
  dotFlag_ = on;
  dot_.Mark();
}

// Faults in single rows are logged and the rest of the reply is still used; a result text rejects
// the reply as a whole.
void FriendsPanel::OnInfo(const protocol::FriendsInfoReply& r) {
  for (const std::string& f : r.faults) error(host.log, f);
  if (!r.result.empty()) return client.overlay().Toast(r.result);
  // A reply landing after the screen was hidden would bring back the lists that `OnDisable` has
  // dropped.
  if (!shown_) return;
  friends = Rows(r.friends);
  applies = Rows(r.ready);
  recommands = Rows(r.recommands);
  FilledFriendPage();
  FilledApplyPage();
  FilledAddPage();
  const int wanted = tab;
  // `ShowTabContent` ignores the tab that is already current. With 0 in place the wanted tab
  // counts as a change and gets painted.
  tab = 0;
  ShowTabContent(wanted);
}

// Accepts 1 to 3. An empty or other value is logged and leaves the current tab alone.
void FriendsPanel::ShowTabContent(std::optional<int> t) {
  if (!t || *t < 1 || *t > 3) return host.log.LogError("OnTabClick error, tab is nil");
  if (*t == tab) return;
  tab = *t;
  // Every tab is painted again: the strip's own current tab may be one the screen has forgotten.
  if (!tabs_) return;
  tabs_->Reset();
  tabs_->Select(kTabNames[tab - 1]);
}

// Returns all three pages to their starting state. It is handed to every tab in `Awake`, so
// selections and search results do not outlive a change of tab.
void FriendsPanel::ResetPages() {
  for (const Page* p : {&friendPage_, &applyPage_, &addPage_})
    if (host::Node* page = p->page.get()) ScrollToTop(host::NodeRef(page->Find("sv")));
  // The selection and the cells' pictures are two records of one thing and have to be cleared
  // together, or a cell would look picked without being in the set.
  selection.clear();
  if (host::Node* list = friendPage_.list.get())
    for (std::size_t i = 0; i < list->childCount(); ++i)
      if (auto* image = list->GetChild(i)->Get<host::Image>())
        image->sprite = host.resources.LoadSpriteFromBundle("sharebg", "底板_10");
  if (host::InputField* in = input_.get()) in->text.clear();
  searchResult.reset();
  // Undoes what `Search` did to the page: the recommendations and their two buttons come back and
  // the result is hidden.
  if (host::Node* page = addPage_.page.get())
    if (host::Node* sv = page->Find("sv")) sv->SetActive(true);
  SetShown(searchList_, false);
  SetShown(refresh_, true);
  SetShown(allApply_, true);
}

// Returns the cell for row i, reusing child i when it exists and otherwise cloning child 0.
// Callers ask for 0, 1, 2 and so on, so each clone lands at its own index: three rows over a
// single child reuse it and add "1" and "2". A list without children has nothing to clone and
// gives null.
host::Node* FriendsPanel::GetItem(const Page& page, std::size_t i) {
  host::Node* list = page.list.get();
  if (!list || list->childCount() == 0) return nullptr;
  if (i < list->childCount()) {
    host::Node* cell = list->GetChild(i);
    cell->SetActive(true);
    return cell;
  }
  host::Node& copy = host.scene.Instantiate(*list->GetChild(0), list);
  copy.localScale = {1, 1, 1};
  copy.name = std::to_string(i);
  copy.SetActive(true);
  return &copy;
}

// `nameAt` is passed in because application cells keep the name under "ao", while the other cells
// have it at the top.
void FriendsPanel::DrawPortrait(host::Node& cell, const FriendRow& f, bool logIconZero, const char* nameAt) {
  int64_t icon = f.icon;
  if (icon == 0) {
    icon = kNoPortrait;
    if (logIconZero) host.log.LogError("FilledFriendItem error,icon is zero,name:" + f.name);
  }
  auto hero = HeroStruct::New(client, icon);
  if (!hero) return;
  if (host::Node* n = cell.Find("headbg/head"))
    if (auto* i = n->Get<host::Image>()) i->sprite = hero->GetPic();
  if (host::Node* n = cell.Find("headbg/kuang"))
    if (auto* i = n->Get<host::Image>())
      if (auto key = hero->GetFrame())
        if (auto pic = FramePictureOfKey(*key))
          i->sprite = host.resources.LoadSpriteFromBundle("sharebg", *pic);
  CellText(cell, nameAt, hero->GetName(EscapeRichText(f.name)));
}

// Label, greying and clickability change together here. Null is accepted so that callers can pass
// the result of `Find` directly.
void FriendsPanel::MarkButton(host::Node* btn, std::string_view label, bool active) {
  if (!btn) return;
  CellText(*btn, "Text", label);
  GrayAndCancelClick(host.scene, *btn, !active, active);
}

// Below a million the figure is written in full. Up to a hundred million it is cut down to whole 萬
// (ten thousands): 1,234,567 becomes 123萬.
std::string FriendsPanel::ConvertPower(int64_t p) {
  if (p < 1000000) return host::FormatNumber(p);
  if (p < 100000000) return host::FormatNumber(p / 10000) + "萬";
  // Two decimals of 億, rounded: counted in hundredths so that no float prints the figure.
  const int64_t hundredths = (p + 500000) / 1000000;
  // 105,000,000 gives 105 hundredths, so 1 and 5; the added zero makes it 1.05億 and not 1.5億.
  const int64_t cents = hundredths % 100;
  return host::FormatNumber(hundredths / 100) + "." + (cents < 10 ? "0" : "") + host::FormatNumber(cents) +
         "億";
}

// A negative time marks a player who is online. Otherwise the age in seconds falls into a band
// that is named after its lower edge: 250 seconds reads as 1 minute, 7,000 as 30 minutes. Beyond
// one day whole days are counted, so 172,799 seconds is still 1 day.
std::string FriendsPanel::GetTimeDes(int64_t logTime) {
  if (logTime < 0) return "在線中";
  const int64_t d = nowtime(client) - logTime;
  if (d <= 60) return "剛剛";
  if (d <= 300) return "1分鐘之前";
  if (d <= 1800) return "5分鐘之前";
  if (d <= 7200) return "30分鐘之前";
  if (d <= 86400) return "2小時之前";
  return host::FormatNumber(d / 86400) + "天之前";
}

void FriendsPanel::FilledFriendItem(host::Node& cell, const FriendRow& f, bool logIconZero) {
  DrawPortrait(cell, f, logIconZero, "name");
  CellText(cell, "lv", "Lv " + host::FormatNumber(f.level));
  CellText(cell, "power/num", ConvertPower(f.power));
  CellText(cell, "vip/num", host::FormatNumber(f.vip));
  CellText(cell, "time", GetTimeDes(f.logTime));
}

// Repaints every row in place, row i into child i. `OnSelect` and `DeleteSelected` depend on that
// match between cells and rows.
void FriendsPanel::FilledFriendPage() {
  if (!friends) return;
  std::size_t i = 0;
  for (; i < friends->size(); ++i) {
    host::Node* cell = GetItem(friendPage_, i);
    if (!cell) break;
    const FriendRow& f = (*friends)[i];
    FilledFriendItem(*cell, f, true);
    MarkButton(cell->Find("btn"), f.send == 1 ? "已贈送" : "贈送", f.send != 1);
    if (host::Node* add = cell->Find("add")) {
      // recv runs from 0, nothing to take, through 1, a gift waiting, to 2, gift taken. The mark
      // is grey at 0, lit at 1 and gone at 2.
      add->SetActive(f.recv != 2);
      GrayAndCancelClick(host.scene, *add, f.recv == 0, false);
    }
    if (behaviour_) {
      // Selecting works by position, because the highlight belongs to a cell. The gift button
      // below captures the id instead, which still names the right player if rows have moved
      // before the reply.
      behaviour_->BindTap(*cell, [this, i](host::Node&) { OnSelect(i); });
      if (host::Node* btn = cell->Find("btn")) {
        const int64_t id = f.id;
        behaviour_->BindTap(*btn, [this, id](host::Node&) { SendOne(id); });
      }
    }
  }
  // Cells left over from a longer list are hidden rather than destroyed; `GetItem` switches them
  // on again when rows need them.
  if (host::Node* list = friendPage_.list.get())
    for (std::size_t k = i; k < list->childCount(); ++k) list->GetChild(k)->SetActive(false);
  FriendPageRed();
  FriendsNumChanged();
  GetEnergyChanged();
}

// Paints both buttons as live whatever has been answered. That suits a fresh list; after an answer
// `Confirm` has to follow up with `MarkAnswered`.
void FriendsPanel::FilledApplyPage() {
  if (!applies) return;
  std::size_t i = 0;
  for (; i < applies->size(); ++i) {
    host::Node* cell = GetItem(applyPage_, i);
    if (!cell) break;
    const FriendRow& f = (*applies)[i];
    DrawPortrait(*cell, f, true, "ao/name");
    CellText(*cell, "ao/power/num", ConvertPower(f.power));
    CellText(*cell, "ao/lv", "Lv " + host::FormatNumber(f.level));
    CellText(*cell, "ao/vip/num", host::FormatNumber(f.vip));
    CellText(*cell, "ao/time", GetTimeDes(f.logTime));
    MarkButton(cell->Find("agree"), "同意", true);
    MarkButton(cell->Find("refuse"), "拒絕", true);
    // The id is copied because `f` refers into a list that may be replaced before the button is
    // tapped.
    const int64_t id = f.id;
    if (behaviour_) {
      if (host::Node* n = cell->Find("agree"))
        behaviour_->BindTap(*n, [this, id](host::Node&) { Confirm(id, 0, true); });
      if (host::Node* n = cell->Find("refuse"))
        behaviour_->BindTap(*n, [this, id](host::Node&) { Confirm(id, 1, true); });
    }
  }
  ApplyPageRed();
  if (host::Node* page = applyPage_.page.get())
    if (host::Node* tip = page->Find("sv/tip")) tip->SetActive(applies->empty());
  if (host::Node* list = applyPage_.list.get())
    for (std::size_t k = i; k < list->childCount(); ++k) list->GetChild(k)->SetActive(false);
}

void FriendsPanel::FilledAddPage() {
  if (!recommands) return;
  std::size_t i = 0;
  for (; i < recommands->size(); ++i) {
    host::Node* cell = GetItem(addPage_, i);
    if (!cell) break;
    const FriendRow& f = (*recommands)[i];
    FilledFriendItem(*cell, f, false);
    host::Node* btn = cell->Find("btn");
    // Mode 1 is already a friend and mode 2 has been applied to; any other value leaves the button
    // open for an application.
    if (f.mode == 1)
      MarkButton(btn, "已添加", false);
    else if (f.mode == 2)
      MarkButton(btn, "已申請", false);
    else
      MarkButton(btn, "申請", true);
    const int64_t id = f.id;
    if (btn && behaviour_) behaviour_->BindTap(*btn, [this, id](host::Node&) { Apply(id); });
  }
  if (host::Node* list = addPage_.list.get())
    for (std::size_t k = i; k < list->childCount(); ++k) list->GetChild(k)->SetActive(false);
}

// True while at least one friend's gift is waiting to be taken. Before the lists have arrived it
// logs an error and answers false.
bool FriendsPanel::GetFriendRed() {
  if (!friends) {
    error(host.log, "GetFriendRed error,friendsData is nil");
    return false;
  }
  return std::any_of(friends->begin(), friends->end(), [](const FriendRow& f) { return f.recv == 1; });
}

bool FriendsPanel::GetApplyRed() {
  if (!applies) {
    error(host.log, "GetApplyRed error,applyData is nil");
    return false;
  }
  // An application counts as open when it is neither refused nor agreed; `Confirm` changes one of
  // these two fields.
  return std::any_of(applies->begin(), applies->end(),
                     [](const FriendRow& f) { return f.refuse == 0 && f.mode == 0; });
}

void FriendsPanel::FriendPageRed() {
  const bool on = GetFriendRed();
  SetShown(friendsRed_, on);
  SetShown(allAcceptRed_, on);
}

void FriendsPanel::ApplyPageRed() { SetShown(applyRed_, GetApplyRed()); }

// The same count stands on all three pages, so each is written; a list that has not arrived counts
// as 0.
void FriendsPanel::FriendsNumChanged() {
  const std::string text = host::FormatNumber(static_cast<int64_t>(friends ? friends->size() : 0)) + "/30";
  for (const Page* p : {&friendPage_, &applyPage_, &addPage_})
    if (host::Node* n = p->num.get())
      if (auto* t = n->Get<host::Text>()) t->text = text;
}

// Each gift taken is worth 2 energy, the amount `ReceiveAll` credits: three taken gifts show
// "6/30".
void FriendsPanel::GetEnergyChanged() {
  if (!friends) return host.log.LogError("OnGetEnergyChanged error,friendsData is nil");
  const auto got =
      std::count_if(friends->begin(), friends->end(), [](const FriendRow& f) { return f.recv == 2; });
  SetText(recvEnergy_, host::FormatNumber(static_cast<int64_t>(2 * got)) + "/30");
}

// Toggles the row's position in the selection and swaps the cell's picture to match.
void FriendsPanel::OnSelect(std::size_t i) {
  host::Node* list = friendPage_.list.get();
  if (!list || i >= list->childCount()) return;
  const bool on = !selection.count(i);
  if (on)
    selection.insert(i);
  else
    selection.erase(i);
  if (auto* image = list->GetChild(i)->Get<host::Image>())
    image->sprite = host.resources.LoadSpriteFromBundle("sharebg", on ? "底板_11" : "底板_10");
}

// Deletes nothing by itself. It opens the dialog with kDeleteTag, and the deletion follows when
// the closing event brings the tag back.
void FriendsPanel::OnDelete() {
  if (selection.empty()) return client.overlay().Toast("請選擇將要刪除的好友");
  AuxExPanelOnOpenTip01Panel(client,
                             OpenTip01Panel{"刪除提示", "是否確認刪除好友？？？", std::string(kDeleteTag)});
}

// Called after the requests have been counted, so 0 means that none went out and no reply will
// come to end the batch.
void FriendsPanel::WaitBatch(std::shared_ptr<Batch> batch, std::function<void()> done) {
  // Replies settle the batch; a dropped connection brings none, and the batch ends with no closing step.
  batch->session = client.Get<Network>().Session();
  if (batch->left == 0) done();
}

// Sends one request per selected friend and removes the agreed ones together after the last reply,
// so positions do not shift while replies are still coming in.
void FriendsPanel::DeleteSelected() {
  if (!friends || selection.empty()) return;
  auto batch = std::make_shared<Batch>();
  auto deleted = std::make_shared<std::vector<int64_t>>();
  std::vector<int64_t> ids;
  // Positions become ids here, because the list may have changed by the time a reply arrives. A
  // position past the end is dropped.
  for (std::size_t i : selection)
    if (i < friends->size()) ids.push_back((*friends)[i].id);
  selection.clear();
  if (host::Node* list = friendPage_.list.get())
    for (std::size_t i = 0; i < list->childCount(); ++i)
      if (auto* image = list->GetChild(i)->Get<host::Image>())
        image->sprite = host.resources.LoadSpriteFromBundle("sharebg", "底板_10");
  const auto finish = [this, deleted] {
    if (deleted->empty() || !friends) return;
    host::Node* list = friendPage_.list.get();
    // Goes from back to front, so an erase does not move the rows still to be checked. The cell
    // goes to the end of the list so that the others stay matched: deleting B and D from A B C D
    // leaves the rows A C and the cells A C D B.
    for (std::size_t i = friends->size(); i-- > 0;) {
      if (std::find(deleted->begin(), deleted->end(), (*friends)[i].id) == deleted->end()) continue;
      friends->erase(friends->begin() + static_cast<std::ptrdiff_t>(i));
      if (list && i < list->childCount()) {
        host::Node* cell = list->GetChild(i);
        cell->SetAsLastSibling();
        cell->SetActive(false);
      }
    }
    FilledFriendPage();
  };
  Network& net = client.Get<Network>();
  // A reply that cannot be read deletes nothing but still counts towards the batch's end.
  const auto settle = [this, batch, finish] {
    // The count drops for each settled request, while the closing step also requires the session
    // the batch was sent in.
    if (--batch->left == 0 && batch->session == client.Get<Network>().Session()) finish();
  };
  for (int64_t id : ids) {
    RequestGuard& guard = Guard(deleting_, id);
    const bool sent = guard.Send(
        net, protocol::RequestDelFriend{id},
        [this, deleted, id, settle](const auto& r) {
          if (r.result.empty())
            deleted->push_back(id);
          else
            client.overlay().Toast(r.result);
          settle();
        },
        [settle](const ReplyFailed&) { settle(); });
    // A guard that is still busy sends nothing and brings no reply for this batch, so it must not
    // be counted.
    if (sent) ++batch->left;
  }
  WaitBatch(batch, [] {});
}

void FriendsPanel::SendOne(int64_t id) {
  Guard(sending_, id).Send(client.Get<Network>(), protocol::RequestFriendSend{id}, [this, id](const auto& r) {
    if (!r.result.empty()) {
      host.log.LogError("result:" + r.result);
      return client.overlay().Toast(r.result);
    }
    host.hub.Broadcast(UpdateDailyTaskProgress{4, 1});
    // The lookup gives null if the screen was hidden meanwhile; the gift still counts for the
    // daily task above.
    if (FriendRow* f = FindIn(friends, id)) f->send = 1;
    FilledFriendPage();
  });
}

// Gives to each friend not yet served and repaints once, after the last reply, instead of once per
// friend.
void FriendsPanel::SendAll() {
  if (!friends) return;
  std::vector<int64_t> ids;
  for (const FriendRow& f : *friends)
    if (f.send == 0 && !Guard(sending_, f.id).Busy()) ids.push_back(f.id);
  if (ids.empty()) return client.overlay().Toast("已經全部贈送");
  auto batch = std::make_shared<Batch>();
  batch->session = client.Get<Network>().Session();
  const auto n = static_cast<int64_t>(ids.size());
  // The daily quest counts every gift sent, whatever its reply, readable or not.
  const auto settle = [this, batch, n] {
    if (--batch->left == 0 && batch->session == client.Get<Network>().Session()) {
      FilledFriendPage();
      host.hub.Broadcast(UpdateDailyTaskProgress{4, n});
      GetEnergyChanged();
    }
  };
  for (int64_t id : ids) {
    RequestGuard& guard = Guard(sending_, id);
    const bool sent = guard.Send(
        client.Get<Network>(), protocol::RequestFriendSend{id},
        [this, id, settle](const auto& r) {
          if (!r.result.empty()) {
            host.log.LogError("result:" + r.result);
            // A refusal is shown for that friend alone, and the batch goes on to its end.
            client.overlay().Toast(r.result);
          } else if (FriendRow* f = FindIn(friends, id)) {
            f->send = 1;
          }
          settle();
        },
        [settle](const ReplyFailed&) { settle(); });
    if (sent) ++batch->left;
  }
}

// Follows the pattern of `SendAll` with its own set of guards, so giving to a friend and taking
// from the same friend do not block each other.
void FriendsPanel::ReceiveAll() {
  if (!friends) return;
  std::vector<int64_t> ids;
  for (const FriendRow& f : *friends)
    if (f.recv == 1 && !Guard(receiving_, f.id).Busy()) ids.push_back(f.id);
  if (ids.empty()) return client.overlay().Toast("已全部領取完畢");
  auto batch = std::make_shared<Batch>();
  batch->session = client.Get<Network>().Session();
  const auto settle = [this, batch] {
    if (--batch->left == 0 && batch->session == client.Get<Network>().Session()) FilledFriendPage();
  };
  for (int64_t id : ids) {
    RequestGuard& guard = Guard(receiving_, id);
    const bool sent = guard.Send(
        client.Get<Network>(), protocol::RequestFriendRecv{id},
        [this, id, settle](const auto& r) {
          if (!r.result.empty()) {
            host.log.LogError("result:" + r.result);
            client.overlay().Toast(r.result);
          } else if (FriendRow* f = FindIn(friends, id)) {
            // Moving recv to 2 puts out the friend's share of the red dot and adds the gift to the
            // energy received, both at the repaint that ends the batch.
            f->recv = 2;
            client.Get<GameUser>().AddEnergy(2);
          }
          settle();
        },
        [settle](const ReplyFailed&) { settle(); });
    if (sent) ++batch->left;
  }
}

// Returns a pointer into the vector, valid until that list grows or is replaced; null when the
// list is absent or lacks the id.
FriendRow* FriendsPanel::FindIn(std::optional<std::vector<FriendRow>>& list, int64_t id) {
  if (!list) return nullptr;
  for (FriendRow& f : *list)
    if (f.id == id) return &f;
  return nullptr;
}

// Answers an application: flag 0 agrees and 1 refuses. The row stays in the list with its answer
// marked, and an agreement is also carried over to the friend list, the recommendations and the
// search result.
void FriendsPanel::Confirm(int64_t id, int64_t flag, bool single) {
  // One guard for the player's application cell and the search result: the same answer goes once.
  RequestGuard& guard = Guard(confirming_, id);
  guard.Send(client.Get<Network>(), protocol::RequestConfirmFriend{flag, id},
             [this, id, flag, single](const auto& r) {
               if (!r.result.empty()) {
                 host.log.LogError("result:" + r.result);
                 return client.overlay().Toast(r.result);
               }
               // Either may be missing: the player can be known from the application list, from
               // the search, or from both. The pointer into applies survives `ShowRelation`, which
               // adds to friends alone.
               FriendRow* a = FindIn(applies, id);
               const bool found = searchResult && searchResult->id == id;
               if (flag == 1) {
                 if (a) a->refuse = 1;
               } else {
                 if (a) a->mode = 1;
                 if (found) {
                   searchResult->mode = 1;
                   if (host::Node* list = searchList_.get())
                     MarkButton(list->Find("item/btn"), "已添加", false);
                 }
                 // mode was set to 1 just above, so `ShowRelation` takes its friend branch for
                 // either source.
                 if (a)
                   ShowRelation(*a);
                 else if (found)
                   ShowRelation(*searchResult);
               }
               // The order matters: the fill paints all buttons live, and `MarkAnswered` then
               // greys those of the answered rows.
               FilledApplyPage();
               MarkAnswered();
               if (!single) return;
               ApplyPageRed();
             });
}

// Greys both buttons of each answered row and changes the label of the one that was chosen. Open
// rows are left as the fill painted them.
void FriendsPanel::MarkAnswered() {
  host::Node* list = applyPage_.list.get();
  if (!list) return;
  for (std::size_t i = 0; applies && i < applies->size() && i < list->childCount(); ++i) {
    const FriendRow& f = (*applies)[i];
    host::Node* cell = list->GetChild(i);
    if (f.refuse == 1) {
      MarkButton(cell->Find("agree"), "同意", false);
      MarkButton(cell->Find("refuse"), "已拒絕", false);
    } else if (f.mode == 1) {
      MarkButton(cell->Find("agree"), "已同意", false);
      MarkButton(cell->Find("refuse"), "拒絕", false);
    }
  }
}

void FriendsPanel::ConfirmAll(int64_t flag) {
  if (!applies) return;
  // Ids are gathered first, so the loop that sends does not run over the list that the replies
  // modify.
  std::vector<int64_t> ids;
  for (const FriendRow& f : *applies)
    if (f.refuse != 1 && f.mode != 1) ids.push_back(f.id);
  if (ids.empty()) return client.overlay().Toast("所有申請已全部處理");
  // No batch here: each reply marks and repaints its own application, so some can succeed while
  // others are refused.
  for (int64_t id : ids) Confirm(id, flag, false);
}

// Spreads a new relation to the other pages: mode 1 adds the player to the friends and marks the
// recommendation, mode 2 marks the recommendation alone.
void FriendsPanel::ShowRelation(const FriendRow& row) {
  if (row.mode == 1) {
    // The check keeps a player who is already listed from appearing twice and being counted twice.
    if (friends && !FindIn(friends, row.id)) {
      FriendRow copy = row;
      copy.refuse = 0;
      friends->push_back(copy);
    }
    if (FriendRow* r = FindIn(recommands, row.id)) r->mode = 1;
    FilledFriendPage();
    FilledAddPage();
  } else if (row.mode == 2) {
    if (FriendRow* r = FindIn(recommands, row.id)) r->mode = 2;
    FilledAddPage();
  } else {
    error(host.log, "ShowRelation: no relation to show for mode " + std::to_string(row.mode));
  }
}

// Sends an application, and on success marks the player as applied to wherever the page shows
// them, in the recommendations and in the search result.
void FriendsPanel::Apply(int64_t id) {
  Guard(adding_, id).Send(client.Get<Network>(), protocol::RequestAddFriend{id}, [this, id](const auto& r) {
    if (!r.result.empty()) {
      host.log.LogError("result:" + r.result);
      return client.overlay().Toast(r.result);
    }
    if (host::InputField* in = input_.get()) in->text.clear();
    if (FriendRow* f = FindIn(recommands, id)) f->mode = 2;
    if (searchResult && searchResult->id == id) {
      searchResult->mode = 2;
      if (host::Node* list = searchList_.get()) MarkButton(list->Find("item/btn"), "已申請", false);
    }
    FilledAddPage();
  });
}

void FriendsPanel::ApplyAll() {
  if (!recommands) return;
  std::vector<int64_t> ids;
  // Skips friends and players already applied to, so a second press with nothing left gives the
  // notice instead of requests.
  for (const FriendRow& f : *recommands)
    if (f.mode != 1 && f.mode != 2) ids.push_back(f.id);
  if (ids.empty()) return client.overlay().Toast("已全部申請");
  for (int64_t id : ids) Apply(id);
}

void FriendsPanel::Refresh() {
  client.Get<Network>().RpcCall(protocol::RequestFriendsRecommand{}, [this](const auto& r) {
    for (const std::string& f : r.faults) error(host.log, f);
    if (!r.result.empty()) return client.overlay().Toast(r.result);
    // With the screen hidden the lists have been dropped, and this reply must not fill one of them
    // again.
    if (!shown_) return;
    recommands = Rows(r.recommands);
    FilledAddPage();
    if (host::Node* page = addPage_.page.get()) ScrollToTop(host::NodeRef(page->Find("sv")));
  });
}

// Sends the text as typed together with its reading as an id: "12345" goes as 12345 and "12345",
// while a name goes with id 0.
void FriendsPanel::Search() {
  const host::InputField* in = input_.get();
  const std::string text = in ? in->text : "";
  if (text.empty()) return client.overlay().Toast("請輸入玩家名稱或者ID");
  client.Get<Network>().RpcCall(protocol::RequestSearchFriend{SearchId(text), text}, [this](const auto& r) {
    for (const std::string& f : r.faults) error(host.log, f);
    if (!r.result.empty()) return client.overlay().Toast(r.result);
    // When nobody was found the page stays as it was, with the recommendations still in view.
    if (!shown_ || !r.found) return;
    FriendRow row;
    static_cast<protocol::FriendWire&>(row) = *r.found;
    // Kept because the button on the result has a fixed handler, which takes the player and the
    // mode from here.
    searchResult = row;
    if (host::Node* page = addPage_.page.get())
      if (host::Node* sv = page->Find("sv")) sv->SetActive(false);
    SetShown(searchList_, true);
    SetShown(refresh_, false);
    SetShown(allApply_, false);
    host::Node* list = searchList_.get();
    host::Node* cell = list ? list->Find("item") : nullptr;
    if (!cell) return;
    DrawPortrait(*cell, row, true, "name");
    CellText(*cell, "lv", "Lv " + host::FormatNumber(row.level));
    CellText(*cell, "vip/num", host::FormatNumber(row.vip));
    CellText(*cell, "time", GetTimeDes(row.logTime));
    host::Node* btn = cell->Find("btn");
    switch (row.mode) {
      // Here mode 0 offers to accept the player's own application, and the button leads to
      // `Confirm`. In the recommended list the same value offers to apply.
      case 0:
        MarkButton(btn, "同意", true);
        break;
      case 1:
        MarkButton(btn, "已添加", false);
        break;
      case 2:
        MarkButton(btn, "已申請", false);
        break;
      default:
        MarkButton(btn, "申請", true);
    }
  });
}

// Chooses by the stored mode, which the replies of `Confirm` and `Apply` update, so a later tap
// follows the new relation and not the one first found.
void FriendsPanel::OnSearchResultItemBtn() {
  if (!searchResult) return;
  const int64_t id = searchResult->id;
  switch (searchResult->mode) {
    case 0:
      // An agreement as from the application's own cell: that cell, the dot and the result all follow.
      return Confirm(id, 0, true);
    // The button is greyed for these two modes, so a tap that still arrives is logged and sends
    // nothing.
    case 1:
    case 2:
      return host.log.LogError("OnSearchResultItemBtn error,mode:" + std::to_string(searchResult->mode));
    default:
      Apply(id);
  }
}

// Runs whether or not the screen is shown, and pushes without either of the two keys are ignored.
void FriendsPanel::OnHandleRedPoint(const host::Json& infos) {
  if (!infos.is_object()) return error(host.log, "Red_Point: 'infos' is not an object");
  if (!infos.contains("100") && !infos.contains("101")) return;
  if (shown_) {
    // While the screen is open the push is just remembered; `OnDisable` decides what it means for
    // the dot.
    pushFlag_ = true;
    return;
  }
  // A dot that is already lit is not announced again.
  if (!dotFlag_) Raise(true);
}

}  // namespace client
