// The idle stage screen's daily quests: the quest book, the popup "task", its claims and boxes, and the
// progress that other screens report.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/RequestGuard.h"
#include "client/records/DailyBookStruct.h"
#include "host/Forward.h"
#include "host/core/JsonFwd.h"
#include "host/core/Lifetime.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class ScenePanel;
struct UpdateDailyTaskProgress;
namespace protocol {
struct DailyAwardReply;
struct DailyTasksReply;
}  // namespace protocol

class SceneTasks {
public:
  // Listens to "Init_Red_Point" and to the quests' progress from the module's load on.
  SceneTasks(ScenePanel& scene, Client& c);

  void Bind(host::Binder& b);
  void OnEnable();
  // Sends the first "RequestDailyTasks".
  void Start();
  void OnDisable();
  // Drops the quest book and the layout's references; the two listeners stop.
  void OnDestroy();

  // The quest button: asks for the day's list and opens the popup on the reply.
  void OnTaskBtn();
  // A row's claim (`claim` true, "btn01") or go button ("btn02"); the row is named by its task key.
  void OnDailyItemBtn(int64_t tid, bool claim);
  // Box 1..4 of the points bar.
  void OnDailyBoxClick(int64_t box);
  void OnCloseTaskPanel();
  // Announces the quest dot as "Init_Scene_Red_Point"("Dailytask", red).
  void UpdateTaskRedStatus();
  void OnListenUpdateDailyTaskProgress(const UpdateDailyTaskProgress& e);
  // "Init_Red_Point": announces the dot once the quest book exists.
  void OnInitRedPoint();

  const std::optional<DailyBookStruct>& book() const { return book_; }

private:
  void Listen();
  void TakeBook(const protocol::DailyTasksReply& reply);
  void DrawScore();
  void DrawBoxes();
  void DrawRows();
  void DrawRow(const DailyTaskStruct& task, std::size_t position);
  // A claim's reply: its refusal toasted, or its awards collected and their gems reported; false when
  // nothing was credited.
  bool Credit(const protocol::DailyAwardReply& reply, const std::string& gemReason);
  // The gems among awards, for the analytics.
  static int64_t GemsOf(const host::Json& awards);

  ScenePanel& scene_;
  Client& client_;
  // The module-load listeners; ended by OnDestroy and renewed by the next Bind.
  host::Lifetime listening_;
  bool listened_ = false;
  // Replies are kept to the showing that asked.
  host::Lifetime showing_;
  // The claims' replies end with the helper.
  host::Lifetime life_;
  std::optional<DailyBookStruct> book_;
  RequestGuard claim_, box_;
  // "Init_Red_Point" came before the first list: the dot is announced when the list arrives.
  bool waitingForBook_ = false;

  host::NodeRef task_;
  host::Ref<host::Slider> slider_;
  host::Ref<host::Text> score_;
  host::NodeRef list_, content_;
  std::array<host::Ref<host::SkeletalAnimator>, 4> boxes_;
  struct Row {
    host::NodeRef root;
    host::Ref<host::Text> title, des, progress, claimText;
    host::Ref<host::Image> pic;
    host::NodeRef claim, go;
  };
  std::array<Row, kDailyTaskCount> rows_;
};

}  // namespace client
