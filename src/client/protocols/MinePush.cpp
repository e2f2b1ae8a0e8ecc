#include "client/protocols/MinePush.h"

#include <array>
#include <string>

#include "host/core/Json.h"
#include "host/core/Text.h"
#include "host/minegame/HexGrid.h"

namespace client::protocol {

namespace {

// Reads the fields of one entry; the first field of the wrong shape marks the entry as left out.
class EntryReader {
public:
  EntryReader(const host::Json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

  bool ok() const { return fault_.empty(); }
  const std::string& fault() const { return fault_; }

  // A whole number; absent or null reads as `def`.
  int64_t Int(std::string_view field, int64_t def = 0) {
    const host::Json* v = host::Field(entry_, field);
    if (host::isNull(v)) return def;
    std::optional<int64_t> n = v->is_number() ? host::AsInt(v) : std::nullopt;
    if (!n) Fault(field, "is no whole number");
    return n.value_or(def);
  }
  // A whole number of at least `min`.
  int64_t AtLeast(std::string_view field, int64_t min) {
    const int64_t n = Int(field, min);
    if (ok() && n < min) Fault(field, "is below " + std::to_string(min));
    return n;
  }
  // A grid node; it must be there.
  int64_t Node(std::string_view field) {
    const host::Json* v = host::Field(entry_, field);
    std::optional<double> n = v && v->is_number() ? host::AsNumber(v) : std::nullopt;
    std::optional<int64_t> node = n ? host::HexGrid::FromWire(*n) : std::nullopt;
    if (!node) Fault(field, "is no node");
    return node.value_or(-1);
  }
  // A text; absent or null reads as "".
  std::string Name(std::string_view field) {
    const host::Json* v = host::Field(entry_, field);
    if (host::isNull(v)) return {};
    if (!v->is_string()) {
      Fault(field, "is not a text");
      return {};
    }
    return v->get<std::string>();
  }
  std::vector<int64_t> Ints(std::string_view field) {
    std::vector<int64_t> out;
    const host::Json* v = host::Field(entry_, field);
    if (host::isNull(v)) return out;
    if (!v->is_array()) {
      Fault(field, "is not a list");
      return out;
    }
    for (const host::Json& e : *v) {
      std::optional<int64_t> n = e.is_number() ? host::AsInt(&e) : std::nullopt;
      if (!n) {
        Fault(field, "holds something that is no whole number");
        return {};
      }
      out.push_back(*n);
    }
    return out;
  }
  void Fault(std::string_view field, const std::string& what) {
    if (fault_.empty()) fault_ = where_ + "." + std::string(field) + " " + what;
  }

private:
  const host::Json& entry_;
  std::string where_;
  std::string fault_;
};

// One list of a group, entry by entry, within the cap of its kind over the whole push.
template <class T, class Read>
void ReadList(const host::Json& group, std::string_view field, const std::string& where, std::size_t& count,
              std::size_t& over, std::vector<T>& out, std::vector<std::string>& skipped, Read read) {
  const host::Json* list = host::Field(group, field);
  if (host::isNull(list)) return;
  const std::string at = where + "." + std::string(field);
  if (!list->is_array()) {
    skipped.push_back(at + " is not a list");
    return;
  }
  for (std::size_t k = 0; k < list->size(); ++k) {
    if (count >= kMineMaxEntries) {
      ++over;
      continue;
    }
    const std::string here = at + "[" + std::to_string(k) + "]";
    const host::Json& e = (*list)[k];
    if (!e.is_object()) {
      skipped.push_back(here + " is not an object");
      continue;
    }
    EntryReader r(e, here);
    T entry = read(r);
    if (!r.ok()) {
      skipped.push_back(r.fault());
      continue;
    }
    ++count;
    out.push_back(std::move(entry));
  }
}

}  // namespace

Decoded<MineInfoBody> MineInfoBody::Decode(const host::Json& body) {
  if (!body.is_object()) return Decoded<MineInfoBody>::Fail("not an object");
  const host::Json* protos = host::Field(body, "protos");
  const host::Json* ps = host::Field(body, "ps");
  if (!host::isNull(protos) && !protos->is_array())
    return Decoded<MineInfoBody>::Fail("protos is not a list");
  if (!host::isNull(ps) && !ps->is_array()) return Decoded<MineInfoBody>::Fail("ps is not a list");
  MineInfoBody out;
  std::array<std::size_t, 4> counts{}, over{};
  if (!host::isNull(protos)) {
    for (std::size_t g = 0; g < protos->size(); ++g) {
      const std::string where = "protos[" + std::to_string(g) + "]";
      if (g >= kMineMaxGroups) {
        out.skipped.push_back("protos holds " + std::to_string(protos->size()) + " groups; those past " +
                              std::to_string(kMineMaxGroups) + " are left out");
        break;
      }
      const host::Json& group = (*protos)[g];
      if (!group.is_object()) {
        out.skipped.push_back(where + " is not an object");
        continue;
      }
      MineGroupEntry e;
      ReadList(group, "treasures", where, counts[0], over[0], e.treasures, out.skipped, [](EntryReader& r) {
        MineTreasureEntry t;
        t.pos = r.Node("pos");
        t.chest = r.Int("chest");
        t.level = r.Int("level");
        return t;
      });
      ReadList(group, "monsters", where, counts[1], over[1], e.monsters, out.skipped, [](EntryReader& r) {
        MineMonsterEntry m;
        m.pos = r.Node("pos");
        m.hero = r.Int("hero");
        m.level = r.Int("level");
        return m;
      });
      ReadList(group, "merchants", where, counts[2], over[2], e.merchants, out.skipped, [](EntryReader& r) {
        MineMerchantEntry m;
        m.pos = r.Node("pos");
        m.key = r.Int("key");
        return m;
      });
      ReadList(group, "mines", where, counts[3], over[3], e.mines, out.skipped, [](EntryReader& r) {
        MineSpotEntry m;
        m.pos = r.Node("pos");
        m.key = r.Int("key");
        m.occupyTime = r.AtLeast("occupyTime", 0);
        m.uid = r.Int("uid");
        m.name = r.Name("name");
        m.skin = r.Int("skin");
        m.level = r.Int("level");
        m.power = r.Int("power");
        m.enhance = r.AtLeast("enhance", 0);
        m.used = r.AtLeast("used", 0);
        m.goods = r.Ints("goods");
        return m;
      });
      out.protos.push_back(std::move(e));
    }
  }
  static constexpr std::array<const char*, 4> kKinds{"treasures", "monsters", "merchants", "mines"};
  for (std::size_t k = 0; k < kKinds.size(); ++k)
    if (over[k])
      out.skipped.push_back(std::to_string(over[k]) + " " + kKinds[k] + " past the first " +
                            std::to_string(kMineMaxEntries) + " are left out");
  if (!host::isNull(ps)) {
    for (std::size_t k = 0; k < ps->size(); ++k) {
      if (out.ps.size() >= kMineMaxFigures) {
        out.skipped.push_back("ps holds " + std::to_string(ps->size()) + " figures; those past " +
                              std::to_string(kMineMaxFigures) + " are left out");
        break;
      }
      const std::string here = "ps[" + std::to_string(k) + "]";
      const host::Json& e = (*ps)[k];
      if (!e.is_object()) {
        out.skipped.push_back(here + " is not an object");
        continue;
      }
      EntryReader r(e, here);
      MineFigureEntry f;
      f.id = r.Int("id", 0);
      if (r.ok() && f.id <= 0) r.Fault("id", "is missing or not a role id");
      f.behave = r.Int("behave", 0);
      // A figure that leaves needs no node.
      f.pos = f.behave == -1 && host::isNull(host::Field(e, "pos")) ? -1 : r.Node("pos");
      const host::Json* info = host::Field(e, "info");
      if (!host::isNull(info)) {
        if (!info->is_object()) {
          r.Fault("info", "is not an object");
        } else {
          EntryReader i(*info, here + ".info");
          f.info.skin = i.Int("skin");
          f.info.name = i.Name("name");
          f.info.guild = i.Name("guild");
          f.info.level = i.Int("level");
          f.info.power = i.Int("power");
          f.info.grade = i.Int("grade");
          if (!i.ok()) r.Fault("info", "has " + i.fault());
        }
      }
      if (!r.ok()) {
        out.skipped.push_back(r.fault());
        continue;
      }
      out.ps.push_back(std::move(f));
    }
  }
  return Decoded<MineInfoBody>::Ok(std::move(out));
}

Decoded<MineFinishBody> MineFinishBody::Decode(const host::Json& body) {
  using D = Decoded<MineFinishBody>;
  if (!body.is_object()) return D::Fail("not an object");
  EntryReader r(body, "NotifyMineFinish");
  MineFinishBody out;
  out.key = r.Int("key");
  const std::vector<int64_t> awards = r.Ints("awards");
  if (!r.ok()) return D::Fail(r.fault());
  if (awards.size() % 2 != 0) return D::Fail("awards is no list of item id and count pairs");
  for (std::size_t k = 0; k + 1 < awards.size(); k += 2) out.awards.emplace_back(awards[k], awards[k + 1]);
  if (!host::isNull(host::Field(body, "rebirth"))) out.rebirth = r.Node("rebirth");
  const host::Json* info = host::Field(body, "info");
  if (!host::isNull(info)) {
    if (!info->is_object()) return D::Fail("info is not an object");
    EntryReader i(*info, "info");
    MineTaker taker{i.Name("name"), i.Int("grade")};
    if (!i.ok()) return D::Fail(i.fault());
    out.info = std::move(taker);
  }
  if (!r.ok()) return D::Fail(r.fault());
  return D::Ok(std::move(out));
}

}  // namespace client::protocol
