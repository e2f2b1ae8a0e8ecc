// The idle stage screen's daily quests.
#include "client/view/stage/SceneTasks.h"

#include <functional>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/protocols/DailyTasks.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Keeps the day's quest book for the stage screen, draws it as a score bar, four boxes and a list
// of task rows, and sends the claims for both. A list reply replaces the whole book through
// TakeBook, while progress events and claim replies change the held book in place. Drawing and the
// red point read only from that book, so the drawing steps return early without one. List replies
// are tied to the current showing of the screen and dropped once it hides. Claim replies hang on a
// separate lifetime that hiding does not end, so their awards are still credited.
constexpr std::string_view kIconBundle = "shareguideicon";
// Points that open box i: 30 × i, of 120.
constexpr int64_t kBoxPoints = 30;
constexpr double kFullScore = 120;

}  // namespace

// Listening starts at construction, before any layout is bound, so red point and progress events
// are already handled while the panel has no nodes.
SceneTasks::SceneTasks(ScenePanel& scene, Client& c) : scene_(scene), client_(c) { Listen(); }

// Runs from both the constructor and Bind. The flag keeps the second call from registering the
// handlers twice, which would count each progress event double.
void SceneTasks::Listen() {
  if (listened_) return;
  listened_ = true;
  host::EventHub& hub = client_.host.hub;
  hub.ListenEmpty("Init_Red_Point", listening_, [this] { OnInitRedPoint(); });
  hub.Listen<UpdateDailyTaskProgress>(
      listening_, [this](const UpdateDailyTaskProgress& e) { OnListenUpdateDailyTaskProgress(e); });
}

void SceneTasks::Bind(host::Binder& b) {
  // A panel built again after a destroy hears the quests again.
  Listen();
  host::Binder ui = b.Under("ui");
  ui.Tap("taskbtn", [this](host::Node&) { OnTaskBtn(); });
  host::Binder task = ui.Under("task");
  task_ = task.Self();
  TapBack(task, "meng", [this](host::Node&) { OnCloseTaskPanel(); });
  slider_ = task.Require<host::Slider>("Slider");
  score_ = task.Require<host::Text>("score");
  // Boxes are numbered from 1 in the layout, the taps and the server request, but from 0 in the
  // array: box 3 is the node "Slider/box03" and sits in boxes_[2].
  for (int64_t i = 1; i <= 4; ++i) {
    const std::string path = "Slider/box0" + std::to_string(i);
    boxes_[static_cast<std::size_t>(i - 1)] = task.Require<host::SkeletalAnimator>(path);
    task.Tap(path, [this, i](host::Node&) { OnDailyBoxClick(i); });
  }
  list_ = task.Require("sv");
  host::Binder content = task.Under("sv/Viewport/Content");
  content_ = content.Self();
  // Each row node is named by its task id, and task tid always uses rows_[tid - 1]. Sorting only
  // moves the node among its siblings, so the tid captured by the two button taps stays right
  // wherever the row is shown.
  for (int64_t tid = 1; tid <= kDailyTaskCount; ++tid) {
    host::Binder row = content.Under(std::to_string(tid));
    Row& r = rows_[static_cast<std::size_t>(tid - 1)];
    r.root = row.Self();
    r.title = row.Require<host::Text>("title");
    r.des = row.Require<host::Text>("des/Text");
    r.progress = row.Require<host::Text>("progress");
    r.pic = row.Require<host::Image>("ao/pic");
    r.claim = row.Tap("btn01", [this, tid](host::Node&) { OnDailyItemBtn(tid, true); });
    r.claimText = row.Require<host::Text>("btn01/Text");
    r.go = row.Tap("btn02", [this, tid](host::Node&) { OnDailyItemBtn(tid, false); });
  }
}

// The popup starts closed at each enabling; only OnTaskBtn opens it, after a good list reply.
void SceneTasks::OnEnable() { SetShown(task_, false); }

// Fetches the list without opening the popup, so a red point request that is waiting for the book
// can be answered.
void SceneTasks::Start() {
  const host::LifeToken showing = showing_.Token();
  client_.Get<Network>().RpcCall(protocol::RequestDailyTasks{},
                                 [this, showing](const protocol::DailyTasksReply& reply) {
                                   if (showing.expired()) return;  // the screen hid meanwhile
                                   TakeBook(reply);
                                 });
}

// Renewing expires the tokens held by list requests in flight, so a late reply cannot open the
// popup on a later showing.
void SceneTasks::OnDisable() { showing_.Renew(); }

// Renewing listening_ drops the hub handlers, and clearing listened_ lets the next Bind register
// them again. Clearing only one of the two would leave the layer deaf or listening twice.
void SceneTasks::OnDestroy() {
  book_.reset();
  listening_.Renew();
  listened_ = false;
  task_.reset();
  for (Row& r : rows_) r = Row{};
}

// A refusal is shown as a toast and keeps the book held before. It also leaves waitingForBook_
// set, so the next good list still announces the red point.
void SceneTasks::TakeBook(const protocol::DailyTasksReply& reply) {
  if (!reply.result.empty()) {
    client_.overlay().Toast(reply.result);
    return;
  }
  // The old book is replaced as a whole, so a task pointer or position taken from it must not be
  // kept across a request.
  book_ = DailyBookStruct::New(*reply.daily);
  if (waitingForBook_) {
    waitingForBook_ = false;
    UpdateTaskRedStatus();
  }
}

// Asks for a fresh list at each tap and opens the popup only in the reply. TakeBook has to run
// first, since the drawing steps read the book it stores.
void SceneTasks::OnTaskBtn() {
  const host::LifeToken showing = showing_.Token();
  client_.Get<Network>().RpcCall(protocol::RequestDailyTasks{},
                                 [this, showing](const protocol::DailyTasksReply& reply) {
                                   if (showing.expired()) return;
                                   TakeBook(reply);
                                   if (!reply.result.empty()) return;
                                   UpdateTaskRedStatus();
                                   SetShown(task_, true);
                                   DrawScore();
                                   DrawBoxes();
                                   ScrollToTop(list_);
                                   DrawRows();
                                 });
}

void SceneTasks::OnCloseTaskPanel() { SetShown(task_, false); }

void SceneTasks::DrawScore() {
  if (!book_) return;
  // A score of 60 gives 60 / 120 = 0.5. The value is set without notifying, so a redraw does not
  // act like a change made by the player.
  if (host::Slider* s = slider_.get())
    s->SetValueWithoutNotify(static_cast<double>(book_->score) / kFullScore);
  SetText(score_, host::FormatNumber(book_->score));
}

void SceneTasks::DrawBoxes() {
  if (!book_) return;
  for (int64_t i = 1; i <= 4; ++i) {
    host::SkeletalAnimator* box = boxes_[static_cast<std::size_t>(i - 1)].get();
    if (!box) continue;
    const int64_t opened = book_->scoreAwardProgress;
    std::string_view clip = "idle_1";
    // Boxes open strictly in order. With one box opened and a score of 95, box 1 shows idle_2, box
    // 2 shows idle_3 because 95 >= 60, and box 3 stays on idle_1 although its 90 points are
    // reached.
    if (i <= opened)
      clip = "idle_2";
    else if (i == opened + 1 && book_->score >= kBoxPoints * i)
      clip = "idle_3";
    // Play is called only when the clip changes or has stopped, so redrawing does not restart a
    // running loop.
    if (box->clip() != clip || !box->playing()) box->Play(clip, true);
  }
}

void SceneTasks::DrawRows() {
  if (!book_) return;
  // All rows are hidden first, so a task absent from the new list does not keep its old row on
  // screen.
  for (Row& r : rows_) SetShown(r.root, false);
  for (std::size_t p = 0; p < book_->sortTasks.size(); ++p)
    if (const DailyTaskStruct* task = book_->Task(book_->sortTasks[p])) DrawRow(*task, p);
}

// The tid picks the row and must lie in 1 to kDailyTaskCount; position is only the place in the
// list.
void SceneTasks::DrawRow(const DailyTaskStruct& task, std::size_t position) {
  Row& r = rows_[static_cast<std::size_t>(task.tid - 1)];
  host::Node* root = r.root.get();
  if (!root) return;
  root->SetActive(true);
  root->SetSiblingIndex(position);
  const Parser& parser = client_.Get<Parser>();
  if (auto row = parser.GetDaily(task.tid)) {
    SetText(r.title, row->String("des").value_or(""));
    // The reward is a pair of item id and count. Missing parts fall back to 0 or an empty name, so
    // an incomplete config row still draws.
    const ConfigValue reward = row->Get("reward");
    const int64_t id = reward.At(0).Int().value_or(0);
    std::string name;
    if (auto item = parser.GetItem(id)) name = item->String("good").value_or("");
    SetText(r.des, "獎勵:" + name + "*" + host::FormatNumber(reward.At(1).Int().value_or(0)) + ",積分*" +
                       host::FormatNumber(row->Int("score").value_or(0)));
  }
  SetText(r.progress, "進度" + host::FormatNumber(task.progress) + "/" + host::FormatNumber(task.limit));
  if (host::Image* pic = r.pic.get())
    pic->sprite = client_.host.resources.LoadSpriteFromBundle(kIconBundle, task.pic);
  const bool inProgress = task.Is(DailyTaskStatus::InProgress);
  SetShown(r.go, inProgress);
  // One button serves both remaining states: active when the reward can be claimed, gray and not
  // clickable once it has been.
  SetShown(r.claim, !inProgress);
  if (inProgress) return;
  const bool claimable = task.Is(DailyTaskStatus::Claimable);
  SetText(r.claimText, claimable ? "領取" : "已領取");
  if (host::Node* claim = r.claim.get())
    GrayAndCancelClick(client_.host.scene, *claim, !claimable, claimable);
}

void SceneTasks::UpdateTaskRedStatus() {
  if (!book_) {
    client_.host.log.LogError("ScenePanel.UpdateTaskRedStatus error,the daily quest book is nil");
    return;
  }
  client_.host.hub.Broadcast(InitSceneRedPoint{"Dailytask", book_->GetRedStatus()});
}

void SceneTasks::OnInitRedPoint() {
  // Announced once the quest book exists: now, or when the first list arrives.
  if (book_)
    UpdateTaskRedStatus();
  else
    waitingForBook_ = true;
}

// Shared by task and box claims. Returns true only when the awards were credited, and callers must
// stop on false, before they change the book or show the award page. A refusal is logged and
// toasted, a fault only logged.
bool SceneTasks::Credit(const protocol::DailyAwardReply& reply, const std::string& gemReason) {
  host::LogSink& log = client_.host.log;
  if (!reply.result.empty()) {
    log.LogError("result:" + host::LogText(reply.result));
    client_.overlay().Toast(reply.result);
    return false;
  }
  if (!reply.fault.empty()) {
    log.LogError("RequestDailyAward: " + reply.fault + "; nothing is credited");
    return false;
  }
  client_.Get<GameUser>().CollectAwards(AwardBeans::New(&reply.awards.get()));
  if (const int64_t gems = GemsOf(reply.awards); gems > 0)
    client_.host.sdk.OnTDReward(static_cast<double>(gems), gemReason);
  return true;
}

// Sums every gem entry, so gems split over two entries of 10 and 5 report 15. An entry without a
// readable count adds 0.
int64_t SceneTasks::GemsOf(const host::Json& awards) {
  int64_t gems = 0;
  if (awards.is_array())
    for (const host::Json& a : awards)
      if (host::GetInt(a, "id") == GameConst::n_gem)
        protocol::AddCountTo(gems, protocol::GetCount(a, "count").value_or(0));
  return gems;
}

void SceneTasks::OnDailyItemBtn(int64_t tid, bool claim) {
  if (!book_) return;
  const DailyTaskStruct* task = book_->Task(tid);
  if (!task) return;
  host::LogSink& log = client_.host.log;
  Overlay& aux = client_.overlay();
  // The claim button needs a claimable task and the go button one in progress. The check uses the
  // book rather than the button, as the status may have changed since the row was drawn.
  const DailyTaskStatus wanted = claim ? DailyTaskStatus::Claimable : DailyTaskStatus::InProgress;
  if (!task->Is(wanted)) {
    log.LogError("ScenePanel.OnDailyItemBtn error,status:" + host::FormatNumber(task->status));
    aux.Toast("狀態錯誤");
    return;
  }
  if (!claim) {
    // Where each task's action is done; each screen applies its own level gate.
    const std::array<std::function<void()>, kDailyTaskCount> kGo{
        [this] { LottoPanelCreate(client_); },      [this] { LottoPanelCreate(client_); },
        [this] { EquipStorePanelCreate(client_); }, [this] { FriendsPanelCreate(client_); },
        [this] { FireraidPanelCreate(client_); },   [this] { TreStorePanelCreate(client_); },
        [this] { EquipStorePanelCreate(client_); }, [this] { TreasureraidPanelCreate(client_); },
        [this] { ArenaPanelCreate(client_); },      [this] { LottoPanelCreateExtend(client_, 2); },
        [this] { DailyscenePanelCreate(client_); }, [this] { TreasureraidPanelCreate(client_); }};
    // The table is ordered by tid, so entry 0 belongs to task 1 and tid 10 opens the extended
    // lotto panel. A change to the task numbering must reorder it.
    kGo[static_cast<std::size_t>(tid - 1)]();
    return;
  }
  claim_.Send(client_.Get<Network>(), protocol::RequestDailyAward{protocol::DailyAwardMode::Task, tid},
              [this, tid, token = life_.Token()](const protocol::DailyAwardReply& reply) {
                if (token.expired()) return;
                if (!Credit(reply, "領取每日任務(領取項:" + host::FormatNumber(tid) + ")")) return;
                host::LogSink& log = client_.host.log;
                // The book may have been dropped while the request ran. The awards are credited
                // and shown either way; only the book and its drawing are skipped.
                if (book_) {
                  book_->score += reply.score;
                  DrawScore();
                  DrawBoxes();
                  // The claim applies to its task wherever it stands now.
                  if (auto position = book_->PositionOf(tid); position) {
                    const DailyTaskStruct* task = book_->Task(tid);
                    // A newer list may already hold this task as claimed, so it is finished only
                    // while still claimable. Its row is then redrawn at the last position.
                    if (task && task->Is(DailyTaskStatus::Claimable) && book_->FinishOneTask(*position, log))
                      DrawRow(*book_->Task(tid), book_->sortTasks.size() - 1);
                  }
                  UpdateTaskRedStatus();
                }
                AuxExPanelShowPropPage(client_, reply.awards, "獲得獎勵");
              });
}

void SceneTasks::OnDailyBoxClick(int64_t box) {
  if (!book_ || box < 1 || box > 4) return;
  const int64_t opened = book_->scoreAwardProgress;
  if (box <= opened) return;
  // A box that is out of turn or short of points shows a preview instead of sending a claim. With
  // one box opened and 50 points, box 2 needs 60 and is previewed.
  if (box > opened + 1 || book_->score < kBoxPoints * box) {
    std::vector<AwardBean> awards;
    if (auto row = client_.Get<Parser>().GetDaily(1)) {
      // The box rewards are read from the config row of task 1, under keys such as "reward60" for
      // box 2. The list alternates id and count, and the i + 1 bound ignores an unpaired last
      // value.
      const ConfigValue list = row->Array("reward" + host::FormatNumber(kBoxPoints * box));
      for (std::size_t i = 0; i + 1 < list.Size(); i += 2)
        awards.push_back(
            AwardBean{.hid = 0, .id = list.At(i).Int(), .count = list.At(i + 1).Int().value_or(0)});
    }
    scene_.ShowBoxAwards(awards, "獎勵預覽");
    return;
  }
  box_.Send(client_.Get<Network>(), protocol::RequestDailyAward{protocol::DailyAwardMode::Box, box},
            [this, box, token = life_.Token()](const protocol::DailyAwardReply& reply) {
              if (token.expired()) return;
              if (!Credit(reply, "每日任務開寶箱(第" + host::FormatNumber(box) + "個)獲得")) return;
              if (book_) {
                book_->scoreAwardProgress = box;
                DrawBoxes();
              }
              AuxExPanelShowPropPage(client_, reply.awards, "物品獎勵", "", "");
            });
}

void SceneTasks::OnListenUpdateDailyTaskProgress(const UpdateDailyTaskProgress& e) {
  host::LogSink& log = client_.host.log;
  const auto key = e.key;
  if (!key) {
    log.LogError("UpdateTaskRedStatus error,key is nil");
    return;
  }
  // An event without a count stands for one step; a zero or negative count is logged and dropped,
  // so progress cannot be moved backwards.
  const int64_t count = e.count.value_or(1);
  if (count < 1) {
    log.LogError("Update_DailyTask_Progress: field 'count' is not a positive whole number: " +
                 std::to_string(count));
    return;
  }
  if (!book_) {
    // The server keeps the counts; the next list brings them.
    log.Log("Update_DailyTask_Progress: no quest book yet, the report is dropped");
    return;
  }
  // The red point is announced again only when the book reports that this progress calls for it.
  if (book_->UpdateTaskProgress(*key, count, log)) UpdateTaskRedStatus();
}

}  // namespace client
