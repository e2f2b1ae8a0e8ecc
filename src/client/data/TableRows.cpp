// The typed rows: one cache per table of the list, each row decoded from its JSON on first lookup.
#include "client/data/TableRows.h"

#include <algorithm>
#include <type_traits>

#include "client/data/Parser.h"
#include "client/records/AttrRows.h"
#include "host/core/Json.h"

namespace client {

// Serves typed configuration rows by key, turning each row's JSON into a struct on first request
// and handing out pointers to the kept copy. The accessors generated from the table list go
// through `Lookup`, which tries the page index or the hash map and then asks the `RowSource`.
// `ParserRows` is that source over the `Parser` tables, and it also owns the `TableRows` that
// calls back into it.
template <class RowT, class Decode>
const RowT* TableRows::Lookup(Cache<RowT>& cache, RowTable table, int64_t key, Decode decode,
                              RowMiss miss) const {
  using C = Cache<RowT>;
  using State = typename C::State;
  const bool quiet = miss == RowMiss::Quiet;
  typename C::Page* page = nullptr;
  if (C::Paged(key)) {
    // Key 2500 lands in page 2, slot 452 (2500 - 2 * 1024).
    auto& slot = cache.pages[key / C::kPage];
    if (!slot) slot = std::make_unique<typename C::Page>();
    page = slot.get();
    const State s = page->state[key % C::kPage];
    if (s == State::Found) return page->rows[key % C::kPage];
    // A known miss is asked again so that its line is written at every lookup, as without the cache; a
    // row that is there but did not decode writes nothing more.
    if (s == State::Missing) {
      // The result is dropped: the call is made only for the line the accessor writes.
      if (!quiet) source_.Row(table, key, false);
      return nullptr;
    }
  } else if (auto it = cache.rows.find(key); it != cache.rows.end()) {
    // Outside the paged range a stored null plays the part of `State::Missing`.
    if (!it->second && !quiet) source_.Row(table, key, false);
    return it->second.get();
  }
  auto json = source_.Row(table, key, quiet);
  std::unique_ptr<const RowT> row;
  // A row whose JSON is not an object leaves `row` null and is cached as a miss.
  if (json && json->is_object()) {
    // Decoders come in two forms: one takes the sink and may give nothing, the other takes only
    // the JSON and always yields a row.
    if constexpr (std::is_invocable_v<Decode, const host::Json&, host::LogSink&>) {
      if (auto decoded = decode(*json, sink_)) row = std::make_unique<const RowT>(std::move(*decoded));
    } else {
      row = std::make_unique<const RowT>(decode(*json));
    }
  }
  // Nulls are stored too, so a miss is remembered. Each row has its own heap allocation, so
  // pointers already handed out, and those in the pages, survive a rehash of the map.
  const RowT* found = cache.rows.insert_or_assign(key, std::move(row)).first->second.get();
  if (page) {
    page->rows[key % C::kPage] = found;
    page->state[key % C::kPage] = found ? State::Found : State::Missing;
  }
  return found;
}

// One lookup per line of the list: the table's cache, its decoder and its miss policy.
#define CARD_RECORD_ROW(Type, Name, Table, Accessor, Miss)                    \
  const Type* TableRows::Name(int64_t key) const {                            \
    return Lookup(Name##_, RowTable::Name, key, Decode##Type, RowMiss::Miss); \
  }
CARD_ROW_TABLES(CARD_RECORD_ROW)
#undef CARD_RECORD_ROW

int64_t TableRows::MaxKey(RowTable table) const {
  auto& max = maxKeys_[static_cast<std::size_t>(table)];
  // The optional tells "not computed yet" from a real maximum of 0.
  if (!max) max = source_.MaxKey(table);
  return *max;
}

std::size_t TableRows::ArtifactNum() const {
  if (!artifactNum_) artifactNum_ = source_.Count(RowTable::Artifact);
  return *artifactNum_;
}

namespace {

// Indexed by `RowTable`; both come from the same list, so their order always agrees.
constexpr std::array<TableId, kRowTableCount> kTableOf{
#define CARD_ROW_TABLE(Type, Name, Table, Accessor, Miss) TableId::Table,
    CARD_ROW_TABLES(CARD_ROW_TABLE)
#undef CARD_ROW_TABLE
};

}  // namespace

std::optional<host::Json> ParserRows::Row(RowTable table, int64_t key, bool quiet) const {
  Parser::Found row;
  if (quiet) {
    // Reading the table directly bypasses the accessor and its error line.
    row = parser_.Table(kTableOf[static_cast<std::size_t>(table)]).Find(key);
  } else {
    switch (table) {
#define CARD_ROW_FETCH(Type, Name, Table, Accessor, Miss) \
  case RowTable::Name:                                    \
    row = parser_.Accessor(key);                          \
    break;
      CARD_ROW_TABLES(CARD_ROW_FETCH)
#undef CARD_ROW_FETCH
    }
  }
  if (!row) return std::nullopt;
  return row->ToJson();
}

int64_t ParserRows::MaxKey(RowTable table) const {
  // Starting at 0 means negative keys never win; keys 3, 12 and 7 give 12.
  int64_t best = 0;
  parser_.Table(kTableOf[static_cast<std::size_t>(table)]).ForEach([&](const ConfigRow& row) {
    if (auto key = row.Int("key")) best = std::max(best, *key);
  });
  return best;
}

std::size_t ParserRows::Count(RowTable table) const {
  return parser_.Table(kTableOf[static_cast<std::size_t>(table)]).Size();
}

std::vector<int64_t> ParserRows::ArtifactKeys() const {
  std::vector<int64_t> keys;
  parser_.GetArtifacts().ForEach([&](const ConfigRow& row) {
    // Uses the row's key text, not its `key` field as `MaxKey` does; text that is no number is
    // skipped.
    if (auto n = ConfigKey(row.Key()).Number()) keys.push_back(static_cast<int64_t>(*n));
  });
  return keys;
}

}  // namespace client
