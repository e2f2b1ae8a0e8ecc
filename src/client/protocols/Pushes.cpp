// Decoding of the server's pushes.
#include "client/protocols/Pushes.h"
#include "host/core/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>

#include "client/protocols/Counts.h"
#include "host/core/Text.h"

namespace client::protocol {

namespace {

// Text, or a number written as text; nothing for absent and null; false for any other kind.
bool IdText(const host::Json* value, std::optional<std::string>& out) {
  // `out` stays as the caller passed it, so an id that was not sent remains distinct from an empty
  // text.
  if (host::isNull(value)) return true;
  if (value->is_string()) {
    out = value->get<std::string>();
    return true;
  }
  if (auto n = host::AsInt(value)) {
    out = std::to_string(*n);
    return true;
  }
  return false;
}

}  // namespace

Decoded<NotifyMessage> NotifyMessage::Decode(const host::Json& body) {
  using D = Decoded<NotifyMessage>;
  if (!body.is_object()) return D::Fail("not an object");
  const host::Json* data = host::Field(body, "data");
  // A missing list fails the push, while an empty one decodes to no lines.
  if (host::isNull(data)) return D::Fail("data is nil");
  if (!data->is_array()) return D::Fail("data is not a list");
  NotifyMessage m;
  m.data.reserve(data->size());
  for (std::size_t k = 0; k < data->size(); ++k) {
    const host::Json& entry = (*data)[k];
    // The lookup is made on objects only; for other kinds `msg` is null and the test below turns
    // the entry away.
    const host::Json* msg = entry.is_object() ? host::Field(entry, "msg") : nullptr;
    if (!entry.is_object() || !msg || !msg->is_string()) {
      // A bad line costs only itself: the rest of the chat still arrives. The note carries the
      // index in the sent list, as in "data[2].msg is not a text", which also covers a missing
      // `msg`.
      m.skipped.push_back("data[" + std::to_string(k) +
                          (entry.is_object() ? "].msg is not a text" : "] is not an object"));
      continue;
    }
    // Added only after the checks, so `data` never holds a half-read line. The reference is used
    // up before the next emplace_back.
    ChatLine& line = m.data.emplace_back();
    line.msg = msg->get<std::string>();
    line.id = host::GetInt(entry, "id").value_or(0);
    line.mode = host::GetInt(entry, "mode").value_or(0);
    line.zone = host::GetInt(entry, "zone").value_or(0);
    line.icon = host::GetInt(entry, "icon").value_or(0);
    line.vip = host::GetInt(entry, "vip").value_or(0);
    // Kept without a fallback, unlike the numbers above, so a line without a flag can be told from
    // one whose flag is 0.
    line.flag = host::GetInt(entry, "flag");
    line.name = host::GetString(entry, "name").value_or("");
    // The wire calls it `union`, a reserved word in C++, hence the other member name.
    line.guild = host::GetString(entry, "union").value_or("");
  }
  return D::Ok(std::move(m));
}

Decoded<NotifyUserInfo> NotifyUserInfo::Decode(const host::Json& body) {
  using D = Decoded<NotifyUserInfo>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyUserInfo m;
  // Runs before the single reads so that a number that is too large is reported as out of range,
  // not as "not a whole number". It covers gem, gold, exp and level even when no items follow.
  if (auto bad = CountBeyondRange(body, {"spirit", "gem", "gold", "exp", "level"})) return D::Fail(*bad);
  auto spirit = host::GetInt(body, "spirit");
  if (!spirit) return D::Fail("spirit is not a whole number");
  m.spirit = *spirit;
  // Taken over whatever its kind, null included; its meaning is left to the reader of `energy`.
  if (const host::Json* energy = host::Field(body, "energy")) m.energy = *energy;
  const host::Json* items = host::Field(body, "items");
  // The short form of the push: without items, gem, gold, exp and level are not required, and
  // `hasItems` is not set.
  if (host::isNull(items)) return D::Ok(std::move(m));
  if (!items->is_object()) return D::Fail("items is not an object");
  m.hasItems = true;
  m.items.reserve(items->size());
  for (auto it = items->begin(); it != items->end(); ++it) {
    auto id = host::ParseInt(it.key());
    // Checked ahead of AsInt for the sake of the message, as with the fields above.
    if (BeyondCountRange(&it.value()))
      return D::Fail("'items." + it.key() + "' lies outside " + std::string(kCountRange));
    auto count = host::AsInt(&it.value());
    // One bad entry fails the whole push, where a bad chat line is merely skipped: the bag is
    // never handed on with an item silently missing.
    if (!id || !count) return D::Fail("items holds an entry that is not an id with a whole count");
    m.items.emplace_back(*id, *count);
  }
  struct Field {
    const char* key;
    int64_t* into;
  };
  // With items present these four become required, and the first that is missing or not whole
  // fails the push.
  for (const Field& f :
       {Field{"gem", &m.gem}, Field{"gold", &m.gold}, Field{"exp", &m.exp}, Field{"level", &m.level}}) {
    auto v = host::GetInt(body, f.key);
    if (!v) return D::Fail(std::string(f.key) + " is not a whole number");
    *f.into = *v;
  }
  return D::Ok(std::move(m));
}

namespace {

namespace od = simdjson::ondemand;

// A whole number, or a float without a fraction, as the document reader takes it; `beyond` says that a
// number was there but lies outside the range of counts.
bool WholeNumber(od::value v, int64_t& out, bool& beyond) {
  beyond = false;
  od::number n;
  // A text, a list or null ends here with `beyond` false, so it is reported as a wrong kind and
  // not as a wrong size.
  if (v.get_number().get(n)) return false;
  if (n.is_int64()) {
    out = n.get_int64();
    // `out` already holds the number at this point, even when it is out of range: callers must go
    // by the return value.
    beyond = !InCountRange(out);
    return !beyond;
  }
  // simdjson reports an unsigned integer only for values too large for int64_t, so no further
  // comparison is needed.
  if (n.is_uint64()) {
    beyond = true;
    return false;
  }
  const double d = n.get_double();
  // Must come before the casts below, since converting a double that int64_t cannot hold is
  // undefined.
  if (!DoubleInCountRange(d)) {
    beyond = !std::isnan(d);
    return false;
  }
  // 3.0 survives the round trip and gives 3; 3.5 comes back as 3 and is refused.
  if (d != static_cast<double>(static_cast<int64_t>(d))) return false;
  out = static_cast<int64_t>(d);
  return true;
}

std::string NotWhole(std::string_view name, bool beyond) {
  return beyond ? "'" + std::string(name) + "' lies outside " + std::string(kCountRange)
                : std::string(name) + " is not a whole number";
}

}  // namespace

Decoded<NotifyUserInfo> NotifyUserInfo::DecodeText(std::string_view text) {
  using D = Decoded<NotifyUserInfo>;
  // simdjson reads a little past the end of its input, so the text is copied into a buffer with
  // spare room. The buffer, parser and document must outlive every value and view taken from them
  // below.
  const simdjson::padded_string padded(text);
  od::parser parser;
  od::document doc;
  // On-demand parsing is lazy: success here does not prove the whole text well formed, which is
  // why each later access has its own error exit.
  if (parser.iterate(padded).get(doc)) return D::Fail("the text is not JSON");
  od::object body;
  if (doc.get_object().get(body)) return D::Fail("not an object");
  NotifyUserInfo m;
  // Members come in any order, so `gem` may precede `items`. These flags record what was read, and
  // the check for missing fields waits until the loop is over.
  bool spirit = false, items = false, gem = false, gold = false, exp = false, level = false;
  for (auto field : body) {
    std::string_view key;
    if (field.unescaped_key().get(key)) return D::Fail("the text is not JSON");
    od::value v;
    if (field.value().get(v)) return D::Fail("the text is not JSON");
    bool beyond = false;
    // Returns the failure text, or an empty one when the number was read; `seen` is set only in
    // the latter case. It reads `v`, the current member's value, which an on-demand parser lets be
    // consumed once.
    auto whole = [&](const char* name, int64_t& into, bool& seen) -> std::string {
      if (!WholeNumber(v, into, beyond)) return NotWhole(name, beyond);
      seen = true;
      return {};
    };
    std::string why;
    if (key == "spirit") {
      why = whole("spirit", m.spirit, spirit);
    } else if (key == "energy") {
      std::string_view raw;
      // Takes the raw JSON of this one member and gives it to the host's parser, so only `energy`
      // is built as a document.
      if (simdjson::to_json_string(v).get(raw)) return D::Fail("the text is not JSON");
      auto energy = host::ParseJson(raw);
      if (!energy) return D::Fail("energy is not JSON");
      m.energy = std::move(*energy);
    } else if (key == "items") {
      bool null = false;
      // A null `items` counts as absent: `items` stays false and the four numbers do not become
      // required.
      if (!v.is_null().get(null) && null) continue;
      od::object list;
      if (v.get_object().get(list)) return D::Fail("items is not an object");
      items = true;
      for (auto entry : list) {
        std::string_view idText;
        od::value count;
        int64_t n = 0;
        if (entry.unescaped_key().get(idText) || entry.value().get(count))
          return D::Fail("items holds an entry that is not an id with a whole count");
        // The count is read before the id is parsed, so an entry with both wrong is reported for
        // its count.
        if (!WholeNumber(count, n, beyond))
          return D::Fail(beyond ? NotWhole("items." + std::string(idText), true)
                                : "items holds an entry that is not an id with a whole count");
        auto id = host::ParseInt(idText);
        if (!id) return D::Fail("items holds an entry that is not an id with a whole count");
        m.items.emplace_back(*id, n);
      }
    } else if (key == "gem") {
      why = whole("gem", m.gem, gem);
    } else if (key == "gold") {
      why = whole("gold", m.gold, gold);
    } else if (key == "exp") {
      why = whole("exp", m.exp, exp);
    } else if (key == "level") {
      why = whole("level", m.level, level);
    }
    // An unknown key leaves `why` empty and is passed over.
    if (!why.empty()) return D::Fail(why);
  }
  // Only a missing `spirit` gets this far; one of the wrong kind has already failed inside the
  // loop.
  if (!spirit) return D::Fail("spirit is not a whole number");
  // Orders by id as a number, then by count, whatever order the text had: 9 comes before 10.
  std::sort(m.items.begin(), m.items.end());
  m.hasItems = items;
  // Without items, any of the four that did arrive stay in `m`, but none is demanded.
  if (items) {
    if (!gem) return D::Fail("gem is not a whole number");
    if (!gold) return D::Fail("gold is not a whole number");
    if (!exp) return D::Fail("exp is not a whole number");
    if (!level) return D::Fail("level is not a whole number");
  }
  return D::Ok(std::move(m));
}

Decoded<NotifyServerMessage> NotifyServerMessage::Decode(const host::Json& body) {
  using D = Decoded<NotifyServerMessage>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyServerMessage m;
  const host::Json* msg = host::Field(body, "msg");
  // No `msg` is a valid push with no lines.
  if (host::isNull(msg)) return D::Ok(std::move(m));
  if (!msg->is_array()) return D::Fail("msg is not a list");
  for (const host::Json& line : *msg) {
    // All or nothing: a single line that is not text fails the message, with no list of skipped
    // lines.
    if (!line.is_string()) return D::Fail("msg holds a line that is not text");
    m.msg.push_back(line.get<std::string>());
  }
  return D::Ok(std::move(m));
}

Decoded<GroupTextNotify> GroupTextNotify::Decode(const host::Json& body) {
  using D = Decoded<GroupTextNotify>;
  if (!body.is_object()) return D::Fail("not an object");
  const host::Json* text = host::Field(body, "text");
  // Tests for absence alone: a null `text` is accepted and kept, as is any other kind.
  if (!text) return D::Fail("text is missing");
  return D::Ok(GroupTextNotify{*text});
}

Decoded<NotifyRedPoint> NotifyRedPoint::Decode(const host::Json& body) {
  using D = Decoded<NotifyRedPoint>;
  if (!body.is_object()) return D::Fail("not an object");
  const host::Json* infos = host::GetObject(body, "infos");
  // A missing `infos` and one of another kind fail alike; what it holds is copied unread.
  if (!infos) return D::Fail("infos is not an object");
  return D::Ok(NotifyRedPoint{*infos});
}

Decoded<ErrorInfo> ErrorInfo::Decode(const host::Json& body) {
  using D = Decoded<ErrorInfo>;
  if (!body.is_object()) return D::Fail("not an object");
  auto result = host::GetString(body, "result");
  // The text itself is not judged, so an empty `result` decodes too.
  if (!result) return D::Fail("result is not text");
  return D::Ok(ErrorInfo{*result});
}

Decoded<NotifyCharge> NotifyCharge::Decode(const host::Json& body) {
  using D = Decoded<NotifyCharge>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyCharge m;
  if (auto bad = CountBeyondRange(body, {"gem", "vip", "vipexp", "rmb"})) return D::Fail(*bad);
  struct Field {
    const char* key;
    int64_t* into;
  };
  // All four are required, whatever else the push carries; there is no short form as in
  // NotifyUserInfo.
  for (const Field& f :
       {Field{"gem", &m.gem}, Field{"vip", &m.vip}, Field{"vipexp", &m.vipexp}, Field{"rmb", &m.rmb}}) {
    auto v = host::GetInt(body, f.key);
    if (!v) return D::Fail(std::string(f.key) + " is missing or not a whole number");
    *f.into = *v;
  }
  if (const host::Json* awards = host::Field(body, "awards")) {
    // Null passes and is stored as null, so it stays distinct from an empty list; the entries are
    // not checked here.
    if (!awards->is_null() && !awards->is_array()) return D::Fail("awards is not a list");
    m.awards = *awards;
  }
  // The order and product ids are never quoted in the failure: they stay out of the log.
  if (!IdText(host::Field(body, "tid"), m.tid)) return D::Fail("tid is neither text nor a number");
  if (!IdText(host::Field(body, "product"), m.product))
    return D::Fail("product is neither text nor a number");
  return D::Ok(std::move(m));
}

}  // namespace client::protocol
