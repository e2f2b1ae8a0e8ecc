// The one registry of typed configuration rows: every table of `CARD_ROW_TABLES` decoded once, at first
// use, and kept, for the records and the attribute engine alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "client/records/RecordRows.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class Parser;

// The typed tables, in the order of the list.
enum class RowTable : uint8_t {
#define CARD_ROW_ENUM(Type, Name, Table, Accessor, Miss) Name,
  CARD_ROW_TABLES(CARD_ROW_ENUM)
#undef CARD_ROW_ENUM
};
#define CARD_ROW_COUNT(Type, Name, Table, Accessor, Miss) +1
inline constexpr std::size_t kRowTableCount = 0 CARD_ROW_TABLES(CARD_ROW_COUNT);
#undef CARD_ROW_COUNT

// Where the rows come from as JSON: the configuration tables, or a test's own. `Row` gives a copy of the
// row or nothing; a miss writes the table's line unless `quiet`.
class RowSource {
public:
  virtual ~RowSource() = default;
  virtual std::optional<host::Json> Row(RowTable table, int64_t key, bool quiet) const = 0;
  // The greatest whole-number `key` of the table (0 for an empty one).
  virtual int64_t MaxKey(RowTable table) const = 0;
  // The number of rows of the table.
  virtual std::size_t Count(RowTable) const { return 0; }
};

class TableRows final : public RecordRows {
public:
  TableRows(const RowSource& source, host::LogSink& sink) : source_(source), sink_(sink) {}

#define CARD_ROW_DECLARE(Type, Name, Table, Accessor, Miss) const Type* Name(int64_t key) const override;
  CARD_ROW_TABLES(CARD_ROW_DECLARE)
#undef CARD_ROW_DECLARE
  int64_t ArtpartMaxStupKey() const override { return MaxKey(RowTable::Artpartstup); }
  int64_t ArtpartMaxStrKey() const override { return MaxKey(RowTable::Artpartstr); }
  int64_t ArtadvancedMaxKey() const override { return MaxKey(RowTable::Artadvanced); }
  std::size_t ArtifactNum() const override;

private:
  // Rows by key. Keys below 131072 (levels, stages, item and hero ids) are also indexed in pages of 1024
  // made on first use, so a lookup is two indexes rather than a hash search.
  template <class RowT>
  struct Cache {
    static constexpr int64_t kPage = 1024;
    static constexpr int64_t kPages = 128;
    enum class State : uint8_t { Unknown, Found, Missing };
    struct Page {
      std::array<const RowT*, kPage> rows{};
      std::array<State, kPage> state{};
    };
    std::unordered_map<int64_t, std::unique_ptr<const RowT>> rows;  // owns every decoded row
    std::array<std::unique_ptr<Page>, kPages> pages;
    static bool Paged(int64_t key) { return key >= 0 && key < kPage * kPages; }
  };
  template <class RowT, class Decode>
  const RowT* Lookup(Cache<RowT>& cache, RowTable table, int64_t key, Decode decode, RowMiss miss) const;
  int64_t MaxKey(RowTable table) const;

  const RowSource& source_;
  host::LogSink& sink_;
#define CARD_ROW_CACHE(Type, Name, Table, Accessor, Miss) mutable Cache<Type> Name##_;
  CARD_ROW_TABLES(CARD_ROW_CACHE)
#undef CARD_ROW_CACHE
  mutable std::array<std::optional<int64_t>, kRowTableCount> maxKeys_{};
  mutable std::optional<std::size_t> artifactNum_;
};

// The registry over the configuration tables: a miss writes the accessor's own line. The tables it reads
// are never replaced after the boot (the review tables replace none of them before the first lookup).
class ParserRows final : public RowSource {
public:
  ParserRows(const Parser& parser, host::LogSink& sink) : parser_(parser), rows_(*this, sink) {}

  const TableRows& Rows() const { return rows_; }
  std::optional<host::Json> Row(RowTable table, int64_t key, bool quiet) const override;
  int64_t MaxKey(RowTable table) const override;
  std::size_t Count(RowTable table) const override;
  // The keys of the `Artifact` table in ascending order.
  std::vector<int64_t> ArtifactKeys() const;

private:
  const Parser& parser_;
  TableRows rows_;
};

}  // namespace client
