// Reading the mode shops' goods rows and prices.
#include "client/protocols/ShopGoods.h"

#include "client/protocols/Counts.h"
#include "client/protocols/ShopPurchase.h"
#include "host/core/Json.h"

namespace client::protocol {

// Turns a flat list into pairs: [3, 50, 4, 10] becomes (3, 50) and (4, 10). On failure `why` is
// set to a text without a subject, which the caller puts after the field's name. With `filled`,
// the list must hold a pair and its numbers must be above 0.
std::optional<PricePairs> ReadPricePairs(const host::Json* value, bool filled, std::string& why) {
  const host::Json* list = host::AsArray(value);
  if (!list) {
    why = "is not a list";
    return std::nullopt;
  }
  // An even length is what lets the loop below read k and k + 1 together; [3, 50, 4] is refused as
  // 3 numbers.
  if (list->size() % 2 != 0) {
    why = "holds " + std::to_string(list->size()) + " numbers, not (item, amount) pairs";
    return std::nullopt;
  }
  if (filled && list->empty()) {
    why = "names no pair";
    return std::nullopt;
  }
  PricePairs pairs;
  pairs.reserve(list->size() / 2);
  for (std::size_t k = 0; k + 1 < list->size(); k += 2) {
    const auto currency = AsCount(&(*list)[k]);
    const auto amount = AsCount(&(*list)[k + 1]);
    if (!currency || !amount) {
      // Names the first bad element of the pair by its place in the flat list, not by the number
      // of the pair.
      why = "[" + std::to_string(!currency ? k : k + 1) + "] is not a whole number within " +
            std::string(kCountRange);
      return std::nullopt;
    }
    // For [3, 50, 4, 0] the second pair starts at k = 2, its item passes and its amount does not,
    // so the text reads "[3] is not above 0".
    if (filled && (*currency <= 0 || *amount <= 0)) {
      why = "[" + std::to_string(*currency <= 0 ? k : k + 1) + "] is not above 0";
      return std::nullopt;
    }
    pairs.emplace_back(*currency, *amount);
  }
  return pairs;
}

std::optional<ShopGoodsRow> ReadShopGoodsRow(const host::Json& row, std::string_view where, bool withDisable,
                                             std::string& why) {
  const std::string at(where);
  if (!row.is_object()) {
    why = at + " is not an object";
    return std::nullopt;
  }
  // One entry per required number: its key, its lowest value and the member that receives it. This
  // way a single loop checks and stores all four.
  struct Whole {
    std::string_view field;
    int64_t least;
    int64_t ShopGoodsRow::*into;
  };
  ShopGoodsRow out;
  // `limit` alone may go below 1: -1 and 0 are accepted, -2 is not.
  for (const Whole& w : {Whole{"key", 1, &ShopGoodsRow::key}, Whole{"id", 1, &ShopGoodsRow::id},
                         Whole{"count", 1, &ShopGoodsRow::count}, Whole{"limit", -1, &ShopGoodsRow::limit}}) {
    const auto v = GetCount(row, w.field);
    if (!v || *v < w.least) {
      why = at + "." + std::string(w.field) + " is not a whole number of " + std::to_string(w.least) +
            " or more";
      return std::nullopt;
    }
    out.*w.into = *v;
  }
  // Has no lower bound. Where the shop's rows do not carry the field, it is not read and `disable`
  // keeps its default.
  if (withDisable) {
    const auto disable = GetCount(row, "disable");
    if (!disable) {
      why = at + ".disable is not a whole number";
      return std::nullopt;
    }
    out.disable = *disable;
  }
  std::string fault;
  auto price = ReadPricePairs(host::Field(row, "price"), true, fault);
  if (!price) {
    // An element's fault begins with its index and is joined without a space, as in
    // "items[0].price[3] is not above 0"; the others need one, as in "items[0].price is not a
    // list". Taking the first character relies on ReadPricePairs setting a text on every failure.
    why = at + ".price" + (fault.front() == '[' ? "" : " ") + fault;
    return std::nullopt;
  }
  out.price = std::move(*price);
  return out;
}

std::optional<std::vector<ShopGoodsRow>> ReadShopGoodsList(const host::Json& reply, std::string_view field,
                                                           bool withDisable, std::string& why) {
  const host::Json* list = host::GetArray(reply, field);
  if (!list) {
    why = "'" + std::string(field) + "' is not a list";
    return std::nullopt;
  }
  std::vector<ShopGoodsRow> rows;
  rows.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto row =
        ReadShopGoodsRow((*list)[i], std::string(field) + "[" + std::to_string(i) + "]", withDisable, why);
    // One bad row rejects the whole list; `why` already names it by its place, such as items[2].
    if (!row) return std::nullopt;
    rows.push_back(std::move(*row));
  }
  return rows;
}

std::optional<std::string> ReadPurchase(const host::Json& reply, PricePairs& price, host::Json& awards) {
  std::string why;
  // At least one pair above 0 is required, so a purchase reply with an empty price is a fault.
  auto pairs = ReadPricePairs(host::Field(reply, "price"), true, why);
  if (!pairs) return "'price' " + why;
  const host::Json* list = host::Field(reply, "awards");
  if (!host::isNull(list)) {
    if (!list->is_array()) return std::string("'awards' is not a list");
    if (auto bad = AwardListFault(reply, "awards")) return bad;
    awards = *list;
  }
  // Stored last, so a fault in either field leaves both of the caller's values as they were.
  // Absent awards also leave `awards` unchanged, so the caller should pass in an empty list.
  price = std::move(*pairs);
  return std::nullopt;
}

std::optional<std::string> ReadPurchaseReply(const host::Json& reply, SuccessRule rule, std::string& result,
                                             PricePairs& price, host::Json& awards) {
  if (!reply.is_object()) return std::string("the reply is not an object");
  auto text = ResultText(reply, rule);
  if (!text) return std::string("result is not text");
  result = std::move(*text);
  // A refusal returns nullopt just like a success, with `price` and `awards` untouched; the caller
  // must test `result` before using them.
  if (!result.empty()) return std::nullopt;
  if (auto bad = ReadPurchase(reply, price, awards)) return *bad + "; nothing taken or credited";
  return std::nullopt;
}

}  // namespace client::protocol
