// A small configuration world for the attribute engine's tests: tables as JSON that a test fills row by
// row, and the line-up record built over them from a wire object.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/records/AttrRows.h"
#include "client/records/HeroAttr.h"
#include "client/records/HeroBean.h"
#include "client/records/HerosBean.h"
#include "client/records/RecordRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace attrtest {

using host::Json;

class AttrWorld final : public client::AttrRowSource,
                        public client::RecordRows,
                        public client::CountSource,
                        public client::LordLevelSource {
public:
  AttrWorld() : tables_(*this) {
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

  // The engine's rows.
  std::optional<Json> Row(client::AttrTable table, int64_t key, bool silent) const override {
    static constexpr std::array<const char*, client::kAttrTableCount> kNames{
        "Heroes", "HeroSkills", "Gift",     "StateUp",  "Equipment", "Resonance", "Mask",   "LineUp",
        "Wings",  "Wingcast",   "Wingsatt", "Winggrow", "Gematt",    "Chain",     "Wingins"};
    const std::string name = kNames[static_cast<std::size_t>(table)];
    const Json* row = Find(name, key);
    if (!row && !silent) log.LogError("Get" + name + " error,id:" + std::to_string(key));
    return row ? std::optional<Json>(*row) : std::nullopt;
  }
  const client::AttrTables& Tables() const { return tables_; }

  // The records' rows: only what the engine tests need (the equipment slot of a worn piece).
  const client::ArtifactRow* Artifact(int64_t) const override { return nullptr; }
  const client::ArtpartRow* Artpart(int64_t) const override { return nullptr; }
  const client::ArtpartstupRow* Artpartstup(int64_t) const override { return nullptr; }
  const client::ArtpartstrRow* Artpartstr(int64_t) const override { return nullptr; }
  const client::ArtadvancedRow* Artadvanced(int64_t) const override { return nullptr; }
  int64_t ArtpartMaxStupKey() const override { return 0; }
  int64_t ArtpartMaxStrKey() const override { return 0; }
  int64_t ArtadvancedMaxKey() const override { return 0; }
  const client::HolyRow* Holy(int64_t) const override { return nullptr; }
  const client::HolyexpRow* Holyexp(int64_t) const override { return nullptr; }
  const client::LegendheroRow* Legendhero(int64_t) const override { return nullptr; }
  const client::MaskSuitRow* MaskSuit(int64_t) const override { return nullptr; }
  const client::EquipmentRow* Equipment(int64_t key) const override {
    auto& slot = equipment_[key];
    if (!slot)
      if (const Json* row = Find("Equipment", key))
        if (auto r = client::DecodeEquipmentRow(*row, log)) slot = std::make_unique<client::EquipmentRow>(*r);
    return slot.get();
  }
  double Count(int64_t) const override { return 0; }
  int64_t GetLordLevel() const override { return lordLevel; }

  client::AttrContext Attr() { return {counting_, log}; }
  client::HerosBean Lineup(const Json& wire) {
    return client::HerosBean::New(wire, {counting_, *this, *this, *this, log, {}});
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
  class Counting final : public client::AttrTables {
  public:
    Counting(const client::AttrTables& t, std::map<int64_t, int>& n) : t_(t), n_(n) {}
    const client::HeroAttrRow* Hero(int64_t id) const override {
      ++n_[id];
      return t_.Hero(id);
    }
    const client::HeroSkillAttrRow* HeroSkill(int64_t id) const override { return t_.HeroSkill(id); }
    const client::GiftRow* Gift(int64_t k) const override { return t_.Gift(k); }
    const client::StateUpRow* StateUp(int64_t k) const override { return t_.StateUp(k); }
    const client::GearAttrRow* Equipment(int64_t k) const override { return t_.Equipment(k); }
    const client::ResonanceRow* Resonance(int64_t k) const override { return t_.Resonance(k); }
    const client::MaskAttrRow* Mask(int64_t k) const override { return t_.Mask(k); }
    const client::LineUpRow* LineUp(int64_t k) const override { return t_.LineUp(k); }
    const client::WingsRow* Wings(int64_t k) const override { return t_.Wings(k); }
    const client::WingcastRow* Wingcast(int64_t k) const override { return t_.Wingcast(k); }
    const client::WingsattRow* Wingsatt(int64_t k) const override { return t_.Wingsatt(k); }
    const client::WinggrowRow* Winggrow(int64_t k) const override { return t_.Winggrow(k); }
    const client::GemattRow* Gematt(int64_t k) const override { return t_.Gematt(k); }
    const client::ChainRow* Chain(int64_t k) const override { return t_.Chain(k); }
    const client::WinginsRow* Wingins(int64_t k) const override { return t_.Wingins(k); }

  private:
    const client::AttrTables& t_;
    std::map<int64_t, int>& n_;
  };
  Json json_ = Json::object();
  client::CachedAttrTables tables_;
  Counting counting_{tables_, heroLookups};
  mutable std::map<int64_t, std::unique_ptr<client::EquipmentRow>> equipment_;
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
