// The day's quest book.
#include "client/records/DailyBookStruct.h"

#include <array>
#include <limits>

#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Keeps the day's tasks in two orders: the records in reply order, and a list of task keys in
// display order. New fills both, and the later operations find a record by key and change it in
// place, so the key list never holds a copy that could go stale. The red flag says whether a
// displayed task can be claimed, and it is renewed as tasks are finished or advance.
std::string_view DailyTaskStruct::IconOf(int64_t tid) {
  // The order follows the task keys, with key 1 at index 0. The fixed size rejects a surplus name
  // at compile time, but a missing one would leave an empty icon at the end.
  static constexpr std::array<std::string_view, kDailyTaskCount> kIcons{
      "圖標_普通召喚", "圖標_中級召喚",   "圖標_精煉石", "圖標_活力",     "圖標_燃燒遠征", "圖標_寶物強化",
      "圖標_裝備強化", "圖標_寶物爭奪戰", "圖標_競技場", "圖標_活力藥劑", "圖標_副本掛機", "圖標_神秘寶藏"};
  if (tid < 1 || tid > kDailyTaskCount) return {};
  return kIcons[static_cast<std::size_t>(tid - 1)];
}

DailyBookStruct DailyBookStruct::New(const protocol::DailyWire& daily) {
  DailyBookStruct book;
  book.score = daily.score;
  book.scoreAwardProgress = daily.scoreAwardProgress;
  for (const protocol::DailyTaskWire& w : daily.tasks)
    book.tasks.push_back({w.tid, w.progress, w.limit, w.status, std::string(DailyTaskStruct::IconOf(w.tid))});
  // One pass per state keeps reply order within each group. Keys 1, 2, 3, 4 with states 0, 2, 1, 0
  // are displayed as 3, 1, 4, 2. A task in any other state stays in tasks but is not displayed.
  for (auto status : {DailyTaskStatus::Claimable, DailyTaskStatus::InProgress, DailyTaskStatus::Claimed})
    for (const DailyTaskStruct& t : book.tasks)
      if (t.Is(status)) book.sortTasks.push_back(t.tid);
  book.Recount();
  return book;
}

DailyTaskStruct* DailyBookStruct::Find(int64_t tid) {
  for (DailyTaskStruct& t : tasks)
    if (t.tid == tid) return &t;
  return nullptr;
}

const DailyTaskStruct* DailyBookStruct::Task(int64_t tid) const {
  for (const DailyTaskStruct& t : tasks)
    if (t.tid == tid) return &t;
  return nullptr;
}

std::optional<int64_t> DailyBookStruct::PositionOf(int64_t tid) const {
  for (std::size_t i = 0; i < sortTasks.size(); ++i)
    if (sortTasks[i] == tid) return static_cast<int64_t>(i + 1);
  return std::nullopt;
}

// Starts from off, so claiming the last claimable task clears the flag.
void DailyBookStruct::Recount() {
  red = false;
  for (int64_t tid : sortTasks)
    if (const DailyTaskStruct* t = Task(tid); t && t->Is(DailyTaskStatus::Claimable)) red = true;
}

// The position refers to the display order at the time of the call. A successful claim shifts the
// later tasks up by one, so positions looked up before it no longer hold.
bool DailyBookStruct::FinishOneTask(int64_t position, host::LogSink& sink) {
  DailyTaskStruct* task = position >= 1 && position <= static_cast<int64_t>(sortTasks.size())
                              ? Find(sortTasks[static_cast<std::size_t>(position - 1)])
                              : nullptr;
  if (!task) {
    sink.LogError("FinishOneTask error,task is nil,index:" + host::FormatNumber(position));
    return false;
  }
  if (!task->Is(DailyTaskStatus::Claimable)) {
    sink.LogError("FinishOneTask error,status:" + host::FormatNumber(task->status));
    return false;
  }
  task->status = static_cast<int64_t>(DailyTaskStatus::Claimed);
  // Erasing moves only keys, so the task pointer, which leads into tasks, stays valid for the next
  // line. Finishing position 1 of 3, 1, 4, 2 gives 1, 4, 2, 3.
  sortTasks.erase(sortTasks.begin() + (position - 1));
  sortTasks.push_back(task->tid);
  Recount();
  return true;
}

bool DailyBookStruct::UpdateTaskProgress(int64_t key, int64_t count, host::LogSink& sink) {
  DailyTaskStruct* task = key >= 1 && key <= kDailyTaskCount ? Find(key) : nullptr;
  if (!task) {
    sink.LogError("UpdateTaskProgress error,key:" + host::FormatNumber(key));
    return false;
  }
  // Counts from outside are clamped rather than allowed to overflow.
  if (__builtin_add_overflow(task->progress, count, &task->progress))
    task->progress = count > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  // The count has been added by now whatever the task's state, but only a task in progress can
  // become claimable. With progress 4, limit 5 and count 1, it does.
  if (!task->Is(DailyTaskStatus::InProgress) || task->progress < task->limit) return false;
  task->status = static_cast<int64_t>(DailyTaskStatus::Claimable);
  // The task has become claimable here too; false only says that the flag was already on.
  if (red) return false;
  red = true;
  return true;
}

}  // namespace client
