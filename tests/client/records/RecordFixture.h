// Rows and bag counts that a records test writes itself, and a log to read the records' lines from.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "client/records/RecordRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace recordtest {

class FakeRows : public client::RecordRows {
public:
  std::map<int64_t, client::ArtifactRow> artifact;
  std::map<int64_t, client::ArtpartRow> artpart;
  std::map<int64_t, client::ArtpartstupRow> artpartstup;
  std::map<int64_t, client::ArtpartstrRow> artpartstr;
  std::map<int64_t, client::ArtadvancedRow> artadvanced;
  std::map<int64_t, client::HolyRow> holy;
  std::map<int64_t, client::HolyexpRow> holyexp;
  std::map<int64_t, client::LegendheroRow> legendhero;
  std::map<int64_t, client::MaskSuitRow> maskSuit;
  std::map<int64_t, client::EquipmentRow> equipment;

  const client::ArtifactRow* Artifact(int64_t k) const override { return Find(artifact, k); }
  const client::ArtpartRow* Artpart(int64_t k) const override { return Find(artpart, k); }
  const client::ArtpartstupRow* Artpartstup(int64_t k) const override { return Find(artpartstup, k); }
  const client::ArtpartstrRow* Artpartstr(int64_t k) const override { return Find(artpartstr, k); }
  const client::ArtadvancedRow* Artadvanced(int64_t k) const override { return Find(artadvanced, k); }
  int64_t ArtpartMaxStupKey() const override { return Max(artpartstup); }
  int64_t ArtpartMaxStrKey() const override { return Max(artpartstr); }
  int64_t ArtadvancedMaxKey() const override { return Max(artadvanced); }
  const client::HolyRow* Holy(int64_t k) const override { return Find(holy, k); }
  const client::HolyexpRow* Holyexp(int64_t k) const override { return Find(holyexp, k); }
  const client::LegendheroRow* Legendhero(int64_t k) const override { return Find(legendhero, k); }
  const client::MaskSuitRow* MaskSuit(int64_t k) const override { return Find(maskSuit, k); }
  const client::EquipmentRow* Equipment(int64_t k) const override { return Find(equipment, k); }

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
