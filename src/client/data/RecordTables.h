// The configuration rows the player-state records read, decoded from the tables once, at first use, and
// kept for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "client/records/RecordRows.h"

namespace host {
class LogSink;
}

namespace client {

class Parser;
class ConfigRow;

class RecordTables final : public RecordRows {
public:
  RecordTables(const Parser& parser, host::LogSink& sink) : parser_(parser), sink_(sink) {}

  const ArtifactRow* Artifact(int64_t key) const override;
  const ArtpartRow* Artpart(int64_t key) const override;
  const ArtpartstupRow* Artpartstup(int64_t key) const override;
  const ArtpartstrRow* Artpartstr(int64_t key) const override;
  const ArtadvancedRow* Artadvanced(int64_t key) const override;
  int64_t ArtpartMaxStupKey() const override;
  int64_t ArtpartMaxStrKey() const override;
  int64_t ArtadvancedMaxKey() const override;
  const HolyRow* Holy(int64_t key) const override;
  const HolyexpRow* Holyexp(int64_t level) const override;
  const LegendheroRow* Legendhero(int64_t key) const override;
  const MaskSuitRow* MaskSuit(int64_t key) const override;
  const EquipmentRow* Equipment(int64_t key) const override;

private:
  // Decoded rows by key; a row that did not decode is kept as null so it is reported once.
  template <class Row>
  using Cache = std::unordered_map<int64_t, std::unique_ptr<const Row>>;
  template <class Row, class Decode>
  const Row* Lookup(Cache<Row>& cache, int64_t key, const std::optional<ConfigRow>& found,
                    Decode decode) const;

  const Parser& parser_;
  host::LogSink& sink_;
  mutable Cache<ArtifactRow> artifact_;
  mutable Cache<ArtpartRow> artpart_;
  mutable Cache<ArtpartstupRow> artpartstup_;
  mutable Cache<ArtpartstrRow> artpartstr_;
  mutable Cache<ArtadvancedRow> artadvanced_;
  mutable Cache<HolyRow> holy_;
  mutable Cache<HolyexpRow> holyexp_;
  mutable Cache<LegendheroRow> legendhero_;
  mutable Cache<MaskSuitRow> maskSuit_;
  mutable Cache<EquipmentRow> equipment_;
};

}  // namespace client
