// Decoding the festival's replies.
#include "client/protocols/Festival.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

std::string Quoted(std::string_view at) { return "'" + std::string(at) + "'"; }
// Builds the path shown in a fault: "festSales[2]" and "price" give "festSales[2].price", while an
// empty `where`, used for the reply's own fields, gives the key alone.
std::string At(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

// A whole count of 0 or more (at most `most` when given) under `key`.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where = {}, bool required = true,
                                     std::optional<int64_t> most = std::nullopt) {
  const std::string name = Quoted(At(where, key));
  const host::Json* v = host::Field(obj, key);
  // An optional field that is absent or null leaves `out` untouched, so the default of the reply
  // or row stands.
  if (host::isNull(v)) return required ? std::optional<std::string>(name + " is missing") : std::nullopt;
  const auto n = AsCount(v);
  if (!n) return name + " is not a whole number within " + std::string(kCountRange);
  if (*n < 0) return name + " is below 0";
  // With `most` at 1 this limits a field to 0 or 1, as for `used` in some of the rows: a 2 is
  // refused as "above 1".
  if (most && *n > *most) return name + " is above " + std::to_string(*most);
  out = *n;
  return std::nullopt;
}

std::optional<std::string> ReadText(const host::Json& obj, std::string_view key, std::string& out) {
  const host::Json* v = host::Field(obj, key);
  // Absent or null is no fault and keeps the text already in `out`; a number is refused, not
  // converted.
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_string()) return Quoted(key) + " is not text";
  out = v->get<std::string>();
  return std::nullopt;
}

// A list of whole numbers of 0 or more; `pairs`: of even length; `exactly`: of that length. Absent or
// null gives an empty list unless `required`.
std::optional<std::string> ReadFlat(const host::Json& obj, std::string_view key, std::vector<int64_t>& out,
                                    std::string_view where, bool required, bool pairs,
                                    std::optional<std::size_t> exactly = std::nullopt) {
  const std::string name = Quoted(At(where, key));
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return required ? std::optional<std::string>(name + " is missing") : std::nullopt;
  if (!v->is_array()) return name + " is not a list";
  if (exactly && v->size() != *exactly)
    return name + " does not hold " + std::to_string(*exactly) + " numbers";
  // Four numbers make two pairs and pass; three are refused. An empty list has even length and
  // passes too, so a caller that needs at least one pair must check for that itself.
  if (pairs && v->size() % 2 != 0) return name + " is of odd length";
  out.clear();
  for (std::size_t i = 0; i < v->size(); ++i) {
    // Each entry is checked on its own, so the fault can give its position, as in
    // 'festSpends[0].reward[3]'.
    const auto n = AsCount(&(*v)[i]);
    if (!n || *n < 0)
      return "'" + At(where, key) + "[" + std::to_string(i) + "]' is no whole number of 0 or more within " +
             std::string(kCountRange);
    out.push_back(*n);
  }
  return std::nullopt;
}

// `N` comes from the array passed in, so the array's type sets the length the reply must have. The
// numbers go through a temporary list, which leaves `out` unchanged on a fault. The field is
// required, since an accepted absence would leave the list empty and the copy loop would read past
// its end.
template <std::size_t N>
std::optional<std::string> ReadFixed(const host::Json& obj, std::string_view key, std::array<int64_t, N>& out,
                                     std::string_view where) {
  std::vector<int64_t> list;
  if (auto bad = ReadFlat(obj, key, list, where, true, false, N)) return bad;
  for (std::size_t i = 0; i < N; ++i) out[i] = list[i];
  return std::nullopt;
}

// A day as eight digits (year, month, day), written as a number or a text, with a month of 1 to 12 and a
// day of 1 to 31.
std::optional<std::string> ReadDay(const host::Json& obj, std::string_view key, std::string& out) {
  const std::string name = Quoted(key);
  std::string digits;
  if (auto bad = ReadDayDigits(obj, key, digits)) return bad;
  // Counting from 0, characters 4 and 5 are the month, 6 and 7 the day. Digits ending in "1305"
  // give month 13 and are refused. The cuts rely on ReadDayDigits having delivered all eight
  // digits.
  const int month = std::stoi(digits.substr(4, 2)), day = std::stoi(digits.substr(6, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return name + " is no day of a year";
  out = std::move(digits);
  return std::nullopt;
}

// The rows of the list under `key`: absent or null is none; each row an object read by `row`.
template <class Row, class Read>
std::optional<std::string> ReadRows(const host::Json& reply, std::string_view key, std::vector<Row>& out,
                                    Read row) {
  const host::Json* list = host::Field(reply, key);
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return Quoted(key) + " is not a list";
  // Sized up front so that each row is read straight into its own slot. After a fault the list
  // still has its full length with later rows unread, so it must not be used then.
  out.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The row's place, such as "festSales[2]", is handed to the row reader, which puts it before
    // the names of its own fields.
    const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
    // Checked before `row` runs, because the row readers look up fields by name.
    if (!(*list)[i].is_object()) return Quoted(at) + " is not an object";
    if (auto bad = row((*list)[i], at, out[i])) return bad;
  }
  return std::nullopt;
}

// Reads the fields of the kFestival kind in turn and stops at the first fault. By then `r` may be
// partly filled; Decode throws it away in that case.
std::optional<std::string> ReadFestival(const host::Json& reply, FestivalInfoReply& r) {
  if (auto bad = ReadFixed(reply, "coins", r.coins, {})) return bad;
  if (auto bad = ReadDay(reply, "start", r.start)) return bad;
  if (auto bad = ReadDay(reply, "end", r.end)) return bad;
  if (auto bad = ReadText(reply, "name", r.name)) return bad;
  if (auto bad = ReadText(reply, "desc", r.desc)) return bad;
  if (auto bad = ReadCount(reply, "spend", r.spend, {}, false)) return bad;
  if (auto bad = ReadCount(reply, "islog", r.islog, {}, false, 1)) return bad;
  if (auto bad = ReadRows(reply, "festLogons", r.festLogons,
                          [](const host::Json& row, const std::string& at, FestLogonWire& out) {
                            // `used` may be absent but must otherwise be 0 or 1; `rewards` may be
                            // absent but must otherwise be of even length.
                            if (auto bad = ReadCount(row, "used", out.used, at, false, 1)) return bad;
                            return ReadFlat(row, "rewards", out.rewards, at, false, true);
                          }))
    return bad;
  if (auto bad = ReadRows(reply, "festSingles", r.festSingles,
                          [](const host::Json& row, const std::string& at, FestSingleWire& out) {
                            // Only `cost` is required; the other three keep their defaults when
                            // absent. `key` is a plain C string here, so the comparison goes
                            // through a string_view to compare the text and not the pointers.
                            for (auto [key, field] : {std::pair{"cost", &out.cost},
                                                      {"count", &out.count},
                                                      {"limit", &out.limit},
                                                      {"used", &out.used}})
                              if (auto bad = ReadCount(row, key, *field, at, key == std::string_view("cost")))
                                return bad;
                            return ReadFlat(row, "reward", out.reward, at, false, true);
                          }))
    return bad;
  if (auto bad = ReadRows(reply, "festSpends", r.festSpends,
                          [](const host::Json& row, const std::string& at, FestSpendWire& out) {
                            // Required, unlike `used` and `reward` below: a row without `spend`
                            // fails the whole reply.
                            if (auto bad = ReadCount(row, "spend", out.spend, at)) return bad;
                            if (auto bad = ReadCount(row, "used", out.used, at, false, 1)) return bad;
                            return ReadFlat(row, "reward", out.reward, at, false, true);
                          }))
    return bad;
  return ReadRows(reply, "festSales", r.festSales,
                  [](const host::Json& row, const std::string& at, FestSaleWire& out) {
                    if (auto bad = ReadFlat(row, "price", out.price, at, true, true)) return bad;
                    // ReadFlat accepts an empty list, so a sale without a price has to be caught
                    // here. The optional is written out because the lambda's return type is
                    // deduced, and all of its returns must have the same type.
                    if (out.price.empty())
                      return std::optional<std::string>(Quoted(At(at, "price")) + " is empty");
                    if (auto bad = ReadFixed(row, "goods", out.goods, at)) return bad;
                    // Here `limit` and `used` are counts with no upper bound of their own, so
                    // `used` is not held to 0 or 1 as it is in the logon, spend and cum rows.
                    if (auto bad = ReadCount(row, "limit", out.limit, at, false)) return bad;
                    return ReadCount(row, "used", out.used, at, false);
                  });
}

// The counterpart of ReadFestival for the other kind. It fills only `cum`, `end` and `festCums`;
// the remaining fields of the reply keep their defaults.
std::optional<std::string> ReadArtifact(const host::Json& reply, FestivalInfoReply& r) {
  if (auto bad = ReadCount(reply, "cum", r.cum)) return bad;
  if (auto bad = ReadDay(reply, "end", r.end)) return bad;
  return ReadRows(reply, "festCums", r.festCums,
                  [](const host::Json& row, const std::string& at, FestCumWire& out) {
                    if (auto bad = ReadCount(row, "cost", out.cost, at)) return bad;
                    if (auto bad = ReadCount(row, "used", out.used, at, false, 1)) return bad;
                    return ReadFixed(row, "reward", out.reward, at);
                  });
}

}  // namespace

Decoded<FestivalInfoReply> FestivalInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<FestivalInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FestivalInfoReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  // A refusal carries just its text, so the fields after it are neither read nor checked.
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* flag = host::Field(reply, "flag");
  // Success without a `flag` is accepted with nothing further read, so callers can get an empty
  // `result` and still have no festival data.
  if (host::isNull(flag)) return D::Ok(std::move(r));
  const auto f = AsCount(flag);
  // An unknown kind must stop here, since the choice below would treat any value but kFestival as
  // the artifact kind.
  if (!f || (*f != kFestival && *f != kArtifact)) return D::Fail("'flag' is neither 0 nor 1");
  r.flag = *f;
  // `bad` holds the fault of whichever reader was chosen, and an empty one means that it
  // succeeded. `flag` tells callers which set of fields was filled.
  if (auto bad = *f == kFestival ? ReadFestival(reply, r) : ReadArtifact(reply, r)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

// The shared helper does the whole decode; the template argument only names the reply type to
// fill. FestivalBuyReply goes the same way, so a change to the helper affects both.
Decoded<FestivalGetReply> FestivalGetReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<FestivalGetReply>(reply);
}

Decoded<FestivalBuyReply> FestivalBuyReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<FestivalBuyReply>(reply);
}

}  // namespace client::protocol
