// A small configuration world for the attribute engine's tests: tables as JSON that a test fills row by
// row, and the line-up record built over them from a wire object.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/data/TableRows.h"
#include "client/records/HeroAttr.h"
#include "client/records/HeroBean.h"
#include "client/records/HerosBean.h"
#include "client/records/RecordRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace attrtest {

using host::Json;

class AttrWorld final : public client::RowSource, public client::CountSource, public client::LordLevelSource {
public:
  AttrWorld() : tables_(*this, log) {
    // Defaults every test may replace: one plain hero, a lord, fate 1 with no bonus.
    Hero(1001, Json::object());
    Hero(1002, {{"sect", 2}});
    Hero(90010, {{"sect", 0}});
    Set("StateUp", 1, {{"bonusatt", Json::array()}});
  }

  // A `Heroes` row with zero gains per level for every grade, and a `HeroSkills` row without bonds.
  void Hero(int64_t id, Json fields) {
    Json row = {{"key", id}, {"name", "hero" + std::to_string(id)}, {"wake", 0}, {"type", 1},
                {"sect", 1}, {"growfight", {1000, 100, 50, 50}}};
    row["attup"] = Json::array();
    for (int g = 0; g < 8; ++g) row["attup"].push_back({0, 0, 0, 0});
    row.update(fields);
    Set("Heroes", id, row);
    Json skills = {{"key", id}, {"breakeff", Json::array()}};
    for (int n = 1; n <= 8; ++n) skills["gk" + std::to_string(n) + "cost"] = Json::array();
    Set("HeroSkills", id, skills);
  }
  void Set(const std::string& table, int64_t key, Json row) {
    Json& r = json_[table][std::to_string(key)];
    if (r.is_object()) {
      r.update(row);
    } else {
      r = std::move(row);
    }
  }

  // The rows, by the table's file field name; a row without its own `key` gets the one it is under.
  std::optional<Json> Row(client::RowTable table, int64_t key, bool quiet) const override {
    static constexpr std::array<const char*, client::kRowTableCount> kNames{
#define CARD_ROW_NAME(Type, Name, Table, Accessor, Miss) #Table,
        CARD_ROW_TABLES(CARD_ROW_NAME)
#undef CARD_ROW_NAME
    };
    const std::string name = kNames[static_cast<std::size_t>(table)];
    const Json* row = Find(name, key);
    if (!row && !quiet) log.LogError("Get" + name + " error,id:" + std::to_string(key));
    if (!row) return std::nullopt;
    Json copy = *row;
    if (copy.is_object() && !copy.contains("key")) copy["key"] = key;
    return copy;
  }
  int64_t MaxKey(client::RowTable) const override { return 0; }
  const client::RecordRows& Tables() const { return tables_; }

  double Count(int64_t) const override { return 0; }
  int64_t GetLordLevel() const override { return lordLevel; }

  client::AttrContext Attr() { return {counting_, log}; }
  client::HerosBean Lineup(const Json& wire) {
    return client::HerosBean::New(wire, {counting_, counting_, *this, *this, log, {}});
  }
  // A bag hero: its own sources and the finals only.
  client::HeroBean Bag(const Json& wire) {
    client::HeroBean h = client::HeroBean::New(&wire, log);
    client::RebuildSelf(h, nullptr, true, Attr());
    return h;
  }

  mutable host::LogSink log;
  int64_t lordLevel = 1;
  // `Heroes` rows asked for by hero id: one per rebuild of that hero.
  mutable std::map<int64_t, int> heroLookups;

private:
  const Json* Find(const std::string& table, int64_t key) const {
    const Json* t = host::Field(json_, table);
    return t ? host::Field(*t, std::to_string(key)) : nullptr;
  }
  // Counts the rebuilds: every rebuild reads its hero's row first.
  class Counting final : public client::RecordRows {
  public:
    Counting(const client::RecordRows& t, std::map<int64_t, int>& n) : t_(t), n_(n) {}
#define CARD_ROW_PASS(Type, Name, Table, Accessor, Miss) \
  const client::Type* Name(int64_t k) const override {   \
    Seen(client::RowTable::Name, k);                     \
    return t_.Name(k);                                   \
  }
    CARD_ROW_TABLES(CARD_ROW_PASS)
#undef CARD_ROW_PASS
    int64_t ArtpartMaxStupKey() const override { return t_.ArtpartMaxStupKey(); }
    int64_t ArtpartMaxStrKey() const override { return t_.ArtpartMaxStrKey(); }
    int64_t ArtadvancedMaxKey() const override { return t_.ArtadvancedMaxKey(); }
    std::size_t ArtifactNum() const override { return t_.ArtifactNum(); }

  private:
    void Seen(client::RowTable table, int64_t key) const {
      if (table == client::RowTable::Hero) ++n_[key];
    }
    const client::RecordRows& t_;
    std::map<int64_t, int>& n_;
  };
  Json json_ = Json::object();
  client::TableRows tables_;
  Counting counting_{tables_, heroLookups};
};

// A wire hero; `fields` replaces the defaults.
inline Json WireHero(int64_t hid, int64_t id, Json fields = Json::object()) {
  Json h = {{"hid", hid},     {"id", id},      {"level", 1},
            {"grade", 0},     {"fate", 1},     {"fateexp", 0},
            {"gift", 1},      {"fateCost", 0}, {"giftrunes", {0, 0, 0, 0}},
            {"wing", nullptr}};
  h["equips"] = Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
  h.update(fields);
  return h;
}

inline Json Piece(int64_t eid, int64_t id, int64_t level = 1, int64_t grade = 0, int64_t wake = 0) {
  return {{"id", id},      {"eid", eid},   {"level", level}, {"grade", grade},
          {"gradeexp", 0}, {"wake", wake}, {"wexp", 0},      {"fee", 0}};
}

// A line-up wire object with the given battle heroes (null for empty positions) and assists.
inline Json WireLineup(Json heros, Json assists = Json::array(), Json fields = Json::object()) {
  while (heros.size() < 6) heros.push_back(nullptr);
  while (assists.size() < 6) assists.push_back(nullptr);
  Json w = {{"id", 1},
            {"chain", 0},
            {"chainattr", 0},
            {"lineups", {0, 0, 0, 0, 0, 0}},
            {"skin", 0},
            {"ins", 0},
            {"skins", Json::object()},
            {"heros", heros},
            {"assists", assists},
            {"artifacts", Json::object()},
            {"relics", Json::object()},
            {"relicid", 0}};
  w.update(fields);
  return w;
}

}  // namespace attrtest
