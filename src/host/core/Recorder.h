// What the headless services record of their calls for tests: only the newest calls are kept, so that a
// long run does not grow without bound.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace host {

// At most this many calls are kept by each record; a full record drops its older half.
inline constexpr std::size_t kKeepCalls = 256;

template <class T>
void RecordCall(std::vector<T>& record, T call) {
  if (record.size() >= kKeepCalls)
    record.erase(record.begin(), std::prev(record.end(), static_cast<std::ptrdiff_t>(kKeepCalls / 2)));
  record.push_back(std::move(call));
}

}  // namespace host
