// The quest progress a step raises, heard as lines a test compares: "daily <key> <count>", "campaign <key>
// <count>", "carnival <kind> <value>", in the order raised.
#pragma once

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"

namespace testsupport {

inline void ListenProgress(host::EventHub& hub, host::Lifetime& life, std::vector<std::string>& lines) {
  hub.Listen<client::UpdateDailyTaskProgress>(life, [&lines](const client::UpdateDailyTaskProgress& e) {
    lines.push_back("daily " + std::to_string(e.key.value_or(0)) + " " + std::to_string(e.count.value_or(1)));
  });
  hub.Listen<client::UpdateCampaignProgress>(life, [&lines](const client::UpdateCampaignProgress& e) {
    lines.push_back("campaign " + std::to_string(e.key) + " " + std::to_string(e.count));
  });
  hub.Listen<client::UpdateCarnivalProgress>(life, [&lines](const client::UpdateCarnivalProgress& e) {
    lines.push_back("carnival " + std::to_string(e.kind) + " " + std::to_string(e.value));
  });
}

}  // namespace testsupport
