// The attribute engine's rows read from the configuration tables, each decoded once at first use.
#pragma once

#include <cstdint>
#include <vector>

#include "client/records/AttrRows.h"

namespace client {

class Parser;

class ParserAttrRows final : public AttrRowSource {
public:
  explicit ParserAttrRows(const Parser& parser) : parser_(parser), tables_(*this) {}

  std::optional<host::Json> Row(AttrTable table, int64_t key, bool silent) const override;
  const AttrTables& Tables() const { return tables_; }
  // The keys of the `Artifact` table in ascending order.
  std::vector<int64_t> ArtifactKeys() const;
  // After the tables were replaced (store-review mode).
  void Forget() { tables_.Clear(); }

private:
  const Parser& parser_;
  CachedAttrTables tables_;
};

}  // namespace client
