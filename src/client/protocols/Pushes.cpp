// Decoding of the server's pushes.
#include "client/protocols/Pushes.h"

#include "host/core/Text.h"

namespace client::protocol {

namespace {

// Text, or a number written as text; nothing for absent and null; false for any other kind.
bool IdText(const host::Json* value, std::optional<std::string>& out) {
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

Decoded<NotifyUserInfo> NotifyUserInfo::Decode(const host::Json& body) {
  using D = Decoded<NotifyUserInfo>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyUserInfo m;
  auto spirit = host::GetInt(body, "spirit");
  if (!spirit) return D::Fail("spirit is not a whole number");
  m.spirit = *spirit;
  if (const host::Json* energy = host::Field(body, "energy")) m.energy = *energy;
  const host::Json* items = host::Field(body, "items");
  if (host::isNull(items)) return D::Ok(std::move(m));
  if (!items->is_object()) return D::Fail("items is not an object");
  m.hasItems = true;
  m.items.reserve(items->size());
  for (auto it = items->begin(); it != items->end(); ++it) {
    auto id = host::ParseInt(it.key());
    auto count = host::AsInt(&it.value());
    if (!id || !count) return D::Fail("items holds an entry that is not an id with a whole count");
    m.items.emplace_back(*id, *count);
  }
  struct Field {
    const char* key;
    int64_t* into;
  };
  for (const Field& f :
       {Field{"gem", &m.gem}, Field{"gold", &m.gold}, Field{"exp", &m.exp}, Field{"level", &m.level}}) {
    auto v = host::GetInt(body, f.key);
    if (!v) return D::Fail(std::string(f.key) + " is not a whole number");
    *f.into = *v;
  }
  return D::Ok(std::move(m));
}

Decoded<NotifyServerMessage> NotifyServerMessage::Decode(const host::Json& body) {
  using D = Decoded<NotifyServerMessage>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyServerMessage m;
  const host::Json* msg = host::Field(body, "msg");
  if (host::isNull(msg)) return D::Ok(std::move(m));
  if (!msg->is_array()) return D::Fail("msg is not a list");
  for (const host::Json& line : *msg) {
    if (!line.is_string()) return D::Fail("msg holds a line that is not text");
    m.msg.push_back(line.get<std::string>());
  }
  return D::Ok(std::move(m));
}

Decoded<GroupTextNotify> GroupTextNotify::Decode(const host::Json& body) {
  using D = Decoded<GroupTextNotify>;
  if (!body.is_object()) return D::Fail("not an object");
  const host::Json* text = host::Field(body, "text");
  if (!text) return D::Fail("text is missing");
  return D::Ok(GroupTextNotify{*text});
}

Decoded<NotifyRedPoint> NotifyRedPoint::Decode(const host::Json& body) {
  using D = Decoded<NotifyRedPoint>;
  if (!body.is_object()) return D::Fail("not an object");
  const host::Json* infos = host::GetObject(body, "infos");
  if (!infos) return D::Fail("infos is not an object");
  return D::Ok(NotifyRedPoint{*infos});
}

Decoded<ErrorInfo> ErrorInfo::Decode(const host::Json& body) {
  using D = Decoded<ErrorInfo>;
  if (!body.is_object()) return D::Fail("not an object");
  auto result = host::GetString(body, "result");
  if (!result) return D::Fail("result is not text");
  return D::Ok(ErrorInfo{*result});
}

Decoded<NotifyCharge> NotifyCharge::Decode(const host::Json& body) {
  using D = Decoded<NotifyCharge>;
  if (!body.is_object()) return D::Fail("not an object");
  NotifyCharge m;
  struct Field {
    const char* key;
    int64_t* into;
  };
  for (const Field& f :
       {Field{"gem", &m.gem}, Field{"vip", &m.vip}, Field{"vipexp", &m.vipexp}, Field{"rmb", &m.rmb}}) {
    auto v = host::GetInt(body, f.key);
    if (!v) return D::Fail(std::string(f.key) + " is missing or not a whole number");
    *f.into = *v;
  }
  if (const host::Json* awards = host::Field(body, "awards")) {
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
