// Rows and bag counts that a records test writes itself, and a log to read the records' lines from.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "client/records/RecordRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace recordtest {

// Every table of the list as a map the test fills; a key without an entry has no row.
class FakeRows : public client::RecordRows {
public:
  FakeRows() = default;
  FakeRows(const FakeRows&) = delete;
  FakeRows& operator=(const FakeRows&) = delete;

#define CARD_ROW_FAKE(Type, Name, Table, Accessor, Miss) \
  std::map<int64_t, client::Type> Name##Rows;            \
  const client::Type* Name(int64_t k) const override { return Find(Name##Rows, k); }
  CARD_ROW_TABLES(CARD_ROW_FAKE)
#undef CARD_ROW_FAKE
  int64_t ArtpartMaxStupKey() const override { return Max(ArtpartstupRows); }
  int64_t ArtpartMaxStrKey() const override { return Max(ArtpartstrRows); }
  int64_t ArtadvancedMaxKey() const override { return Max(ArtadvancedRows); }
  std::size_t ArtifactNum() const override { return ArtifactRows.size(); }

  // The records' tables under the names their tests use.
  std::map<int64_t, client::ArtifactRow>& artifact = ArtifactRows;
  std::map<int64_t, client::ArtpartRow>& artpart = ArtpartRows;
  std::map<int64_t, client::ArtpartstupRow>& artpartstup = ArtpartstupRows;
  std::map<int64_t, client::ArtpartstrRow>& artpartstr = ArtpartstrRows;
  std::map<int64_t, client::ArtadvancedRow>& artadvanced = ArtadvancedRows;
  std::map<int64_t, client::HolyRow>& holy = HolyRows;
  std::map<int64_t, client::HolyexpRow>& holyexp = HolyexpRows;
  std::map<int64_t, client::LegendheroRow>& legendhero = LegendheroRows;
  std::map<int64_t, client::MaskSuitRow>& maskSuit = MaskSuitRows;
  std::map<int64_t, client::EquipmentRow>& equipment = EquipmentRows;

private:
  template <class M>
  static const typename M::mapped_type* Find(const M& m, int64_t k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
  }
  template <class M>
  static int64_t Max(const M& m) {
    return m.empty() ? 0 : m.rbegin()->first;
  }
};

class FakeCounts : public client::CountSource {
public:
  std::map<int64_t, double> counts;
  double Count(int64_t id) const override {
    auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
  }
};

inline host::Json J(std::string_view text) { return host::Json::parse(text); }

inline const host::Json* P(const host::Json& j) { return &j; }

inline bool Logged(const host::LogSink& sink, std::string_view fragment) {
  return sink.Contains(host::LogLevel::Error, fragment);
}

}  // namespace recordtest
