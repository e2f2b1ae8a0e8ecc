// The offline report.
#include "client/records/OfflineAwardStruct.h"

#include "client/protocols/Counts.h"
#include "client/records/RecordKeys.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace client {

using protocol::AddCounts;
using protocol::BeyondCountRange;
using protocol::GetCount;
using protocol::kCountRange;

OfflineAwardStruct OfflineAwardStruct::New(const host::Json& wire, host::LogSink& sink) {
  OfflineAwardStruct r;
  if (!wire.is_object()) {
    sink.LogError("OfflineAwardStruct: offawards is not an object; the report is empty");
    return r;
  }
  WireFields w(wire, sink, "OfflineAwardStruct");
  r.period = w.Int("period");
  r.gold = w.Int("gold");
  r.exp = w.Int("exp");
  r.events = w.Int("events");
  r.boss = w.Int("boss");
  r.scene = w.Int("scene");
  const host::Json* awards = w.Field("awards");
  if (!awards || !awards->is_array()) {
    // A missing or null list just means no awards and writes no line; another type is reported.
    // The figures read above are kept either way.
    if (!host::isNull(awards)) w.Fault("awards", "is not a list");
    return r;
  }
  for (const host::Json& entry : *awards) {
    const RecordId id = RecordId::FromJson(host::Field(entry, "id"));
    const auto count = GetCount(entry, "count");
    if (!id.value || !count) {
      // Only chooses the wording of the line; the entry is skipped in both cases.
      const bool beyond = BeyondCountRange(host::Field(entry, "count"));
      sink.LogError("OfflineAwardStruct: an award without a whole id and count is skipped" +
                    (beyond ? ", its count lies outside " + std::string(kCountRange) : std::string()) + ": " +
                    host::DumpJson(entry));
      continue;
    }
    bool merged = false;
    // Entries 7 x 2, 9 x 1, 7 x 3 become 7 x 5, 9 x 1.
    for (auto& a : r.awards)
      if (a.id == *id.value) {
        // When the sum leaves the range, the total so far stays and only this entry is dropped.
        // `merged` is still set, as otherwise the id would be appended a second time.
        if (auto sum = AddCounts(a.count, *count))
          a.count = *sum;
        else
          sink.LogError("OfflineAwardStruct: an award whose sum leaves " + std::string(kCountRange) +
                        " is skipped: " + host::DumpJson(entry));
        merged = true;
        break;
      }
    if (!merged) r.awards.push_back({*id.value, *count});
  }
  return r;
}

}  // namespace client
