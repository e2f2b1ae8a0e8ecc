// Typed readers for the configuration shapes.
#include "client/records/ConfigShapes.h"

#include "host/core/Json.h"

namespace client {

namespace {

// Reads lists of numbers from configuration JSON into typed vectors and tallies the values that do
// not fit. Each reader first passes its value through ListOrNothing, then converts element by
// element, keeping complete entries and skipping the rest. The tally is optional and is added to,
// never cleared, so a caller can pass one counter through several reads.
void Count(std::size_t* bad, std::size_t n = 1) {
  if (bad) *bad += n;
}

// Absent and null are an empty list; any other non-list counts as one malformed value.
const host::Json* ListOrNothing(const host::Json* value, std::size_t* bad) {
  if (host::isNull(value)) return nullptr;
  if (!value->is_array()) {
    Count(bad);
    return nullptr;
  }
  return value;
}

}  // namespace

// Steps through whole pairs only: five elements give pairs at 0 and 2, and the element at 4 is
// neither read nor counted. A pair with one unreadable half counts as one malformed value.
PairList ReadPairList(const host::Json* value, std::size_t* bad) {
  PairList out;
  const host::Json* list = ListOrNothing(value, bad);
  if (!list) return out;
  out.reserve(list->size() / 2);
  for (std::size_t i = 0; i + 1 < list->size(); i += 2) {
    auto id = host::AsInt(&(*list)[i]);
    auto v = host::AsNumber(&(*list)[i + 1]);
    if (id && v)
      out.push_back({*id, *v});
    else
      Count(bad);
  }
  return out;
}

// An entry needs both a whole-number id and a numeric value. Elements after the second are not
// looked at.
EntryList ReadEntryList(const host::Json* value, std::size_t* bad) {
  EntryList out;
  const host::Json* list = ListOrNothing(value, bad);
  if (!list) return out;
  out.reserve(list->size());
  for (const host::Json& e : *list) {
    auto id = host::AsInt(host::Element(e, 0));
    auto v = host::AsNumber(host::Element(e, 1));
    if (id && v)
      out.push_back({*id, *v});
    else
      Count(bad);
  }
  return out;
}

// All three parts must be readable, since an entry kept without its threshold would read as
// applying from 0.
GatedList ReadGatedList(const host::Json* value, std::size_t* bad) {
  GatedList out;
  const host::Json* list = ListOrNothing(value, bad);
  if (!list) return out;
  out.reserve(list->size());
  for (const host::Json& e : *list) {
    auto gate = host::AsInt(host::Element(e, 0));
    auto id = host::AsInt(host::Element(e, 1));
    auto v = host::AsNumber(host::Element(e, 2));
    if (gate && id && v)
      out.push_back({*gate, *id, *v});
    else
      Count(bad);
  }
  return out;
}

// Skipped elements close up, so a position in the result may differ from the position in the row.
std::vector<int64_t> ReadIdList(const host::Json* value, std::size_t* bad) {
  std::vector<int64_t> out;
  const host::Json* list = ListOrNothing(value, bad);
  if (!list) return out;
  out.reserve(list->size());
  for (const host::Json& e : *list) {
    if (auto id = host::AsInt(&e))
      out.push_back(*id);
    else
      Count(bad);
  }
  return out;
}

std::vector<PairList> ReadPairLists(const host::Json* value, std::size_t* bad) {
  std::vector<PairList> out;
  const host::Json* list = ListOrNothing(value, bad);
  if (!list) return out;
  // A null or malformed inner value still adds an empty list, so result n belongs to element n of
  // the row. Inner errors go to the same counter.
  for (const host::Json& e : *list) out.push_back(ReadPairList(&e, bad));
  return out;
}

}  // namespace client
