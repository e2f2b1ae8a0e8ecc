// The day's quest book: twelve tasks with their counts and states, the day's points and the boxes opened,
// as the server last sent them and as the client's own progress reports moved them on since.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/DailyTasks.h"

namespace host {
class LogSink;
}

namespace client {

inline constexpr int64_t kDailyTaskCount = protocol::kDailyTaskCount;

enum class DailyTaskStatus : int64_t { InProgress = 0, Claimable = 1, Claimed = 2 };

struct DailyTaskStruct {
  int64_t tid = 0;
  int64_t progress = 0;
  int64_t limit = 0;
  int64_t status = 0;
  std::string pic;  // icon sprite of the bundle "shareguideicon"

  bool Is(DailyTaskStatus s) const { return status == static_cast<int64_t>(s); }
  // The icon of a task key; empty outside 1..12.
  static std::string_view IconOf(int64_t tid);
};

class DailyBookStruct {
public:
  // From the decoded `daily` object of a reply, whose decode has checked its fields.
  static DailyBookStruct New(const protocol::DailyWire& daily);

  bool GetRedStatus() const { return red; }
  // Marks the claimable task at `position` (from 1) of the display order claimed and moves it last;
  // false, with its error line, when there is none there or it is not claimable.
  bool FinishOneTask(int64_t position, host::LogSink& sink);
  // Adds `count` to the task of `key`; a task in progress that reaches its limit becomes claimable. True
  // when that turned the book's dot on (it was off).
  bool UpdateTaskProgress(int64_t key, int64_t count, host::LogSink& sink);

  // The position (from 1) of a task key in the display order; nothing when the key is not shown.
  std::optional<int64_t> PositionOf(int64_t tid) const;
  const DailyTaskStruct* Task(int64_t tid) const;

  int64_t score = 0;
  int64_t scoreAwardProgress = 0;
  // In the order of the reply.
  std::vector<DailyTaskStruct> tasks;
  // Display order, as task keys: claimable, then in progress, then claimed, each in reply order.
  std::vector<int64_t> sortTasks;
  bool red = false;

private:
  DailyTaskStruct* Find(int64_t tid);
  void Recount();
};

}  // namespace client
