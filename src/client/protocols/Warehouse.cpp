// Decoding the warehouse's replies.
#include "client/protocols/Warehouse.h"
#include "host/core/Json.h"

#include <charconv>
#include <cmath>

#include "client/protocols/Counts.h"
#include "client/protocols/ReplyDocument.h"

namespace client::protocol {

namespace {
namespace od = simdjson::ondemand;

// A whole number of 0 or more (a float without a fraction counts).
bool WholeCount(od::value v, int64_t& out) {
  od::number n;
  // simdjson's error code converts to true on failure, so a value that is not a number is turned
  // away here.
  if (v.get_number().get(n)) return false;
  if (n.is_int64()) {
    out = n.get_int64();
    return out >= 0 && InCountRange(out);
  }
  // simdjson reports the unsigned kind only for integers too large for int64_t, so none of them
  // can be stored.
  if (n.is_uint64()) return false;
  const double d = n.get_double();
  // The range is tested before the cast, since converting a double that int64_t cannot hold is
  // undefined; the negated form also rejects NaN. 3.0 passes as 3, while 3.5 differs from its
  // floor and fails.
  if (!(d >= 0 && DoubleInCountRange(d)) || d != std::floor(d)) return false;
  out = static_cast<int64_t>(d);
  return true;
}

// An item id as a key spells it: decimal digits only, nothing around them.
std::optional<int64_t> IdOfKey(std::string_view key) {
  int64_t id = 0;
  if (key.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  // Parsing stops at the first character that does not fit, so "12x" is caught by the end check
  // and an overflowing id by the error code.
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}
}  // namespace

Decoded<PackageReply> PackageReply::DecodeDocument(ReplyDocument& reply) {
  using D = Decoded<PackageReply>;
  od::object body;
  if (reply.doc.get_object().get(body)) return D::Fail("the reply is not an object");
  PackageReply r;
  bool items = false;
  // The fields are taken in one forward pass in whatever order they come, so the verdict is judged
  // only after the loop.
  for (auto field : body) {
    std::string_view key;
    od::value v;
    if (field.unescaped_key().get(key) || field.value().get(v)) return D::Fail("the text is not JSON");
    if (key == "result") {
      // As the rule reads it: a text is the refusal when not empty; null, or any other kind, is no refusal.
      std::string_view text;
      if (v.get_string().get(text) == simdjson::SUCCESS) r.result = std::string(text);
    } else if (key == "gold" || key == "gem") {
      int64_t n = 0;
      // A bad amount is noted in `skipped` and leaves its field unset by this reply; decoding goes
      // on.
      if (!WholeCount(v, n))
        r.skipped.push_back("'" + std::string(key) + "' is not a whole number of 0 or more");
      else
        (key == "gold" ? r.gold : r.gem) = n;
    } else if (key == "items") {
      od::object list;
      if (v.get_object().get(list)) continue;  // not an object: nothing can be stored
      items = true;
      for (auto entry : list) {
        std::string_view idText;
        od::value count;
        if (entry.unescaped_key().get(idText) || entry.value().get(count))
          return D::Fail("the text is not JSON");
        const auto id = IdOfKey(idText);
        int64_t n = 0;
        // One bad entry does not cost the others: key "12x" goes to `invalidKeys` without its
        // count being read, and key "12" with count 1.5 goes to `skipped`.
        if (!id)
          r.invalidKeys.emplace_back(idText);
        else if (!WholeCount(count, n))
          r.skipped.push_back("items[" + std::string(idText) +
                              "]: the count is not a whole number of 0 or more");
        else
          r.items.push_back({*id, n});
      }
    }
  }
  // A refusal is rebuilt from its text alone, dropping any figures gathered in the pass. It comes
  // before the `items` check because a refusal need not carry them.
  if (!r.result.empty()) return D::Ok(PackageReply{.result = std::move(r.result)});
  if (!items) return D::Fail("'items' is not an object");
  return D::Ok(std::move(r));
}

Decoded<UseItemReply> UseItemReply::DecodeWith(const host::Json& reply, SuccessRule rule) {
  if (!reply.is_object()) return Decoded<UseItemReply>::Fail("the reply is not an object");
  UseItemReply r;
  auto result = ResultText(reply, rule);
  if (!result) return Decoded<UseItemReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<UseItemReply>::Ok(std::move(r));
  // From here the verdict is a success, so a fault in the awards is reported through `r.fault` in
  // an Ok reply, with `r.awards` left untouched.
  if (auto bad = AwardListFault(reply, "awards")) {
    r.fault = *bad + "; nothing credited";
    return Decoded<UseItemReply>::Ok(std::move(r));
  }
  const host::Json* list = host::Field(reply, "awards");
  if (host::isNull(list)) return Decoded<UseItemReply>::Ok(std::move(r));
  if (list->is_array())
    r.awards = *list;
  else
    r.fault = "'awards' is not a list";
  return Decoded<UseItemReply>::Ok(std::move(r));
}

}  // namespace client::protocol
