// Decoding the event hub's replies.
#include "client/protocols/Tiger.h"
#include "host/core/Json.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

using Fault = std::optional<std::string>;

// Decodes the event hub's replies, above all the large info reply. The readers hand back a Fault:
// nothing when all went well, otherwise the text of the first problem, which the caller returns at
// once. TigerInfoReply::Decode takes the verdict and then lets ReadInfo go through the blocks,
// each read into a local value and moved into the reply once complete. `where` carries the path so
// far, so that a message can name a place such as 'rider.goods[3]'.
std::string At(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}
std::string Quoted(std::string_view where, std::string_view key) { return "'" + At(where, key) + "'"; }

// A whole count of 0 or more (at most `most` when given) through the kit's reader; absent or null leaves
// `out` unchanged unless `required`.
Fault Count(const host::Json& obj, std::string_view key, int64_t& out, std::string_view where, bool required,
            std::optional<int64_t> most = std::nullopt) {
  // Works on a copy that starts from the caller's value: an absent optional key writes the same
  // value back, and a number above `most` never reaches `out`.
  int64_t n = out;
  if (auto bad = ReadCountField(obj, key, where, required, true, n)) return bad;
  if (most && n > *most) return Quoted(where, key) + " is above " + std::to_string(*most);
  out = n;
  return std::nullopt;
}

// A list of whole numbers of 0 or more: of even length when `pairs`, of exactly `exactly` when given.
Fault Numbers(const host::Json& obj, std::string_view key, std::vector<int64_t>& out, std::string_view where,
              bool required, bool pairs, std::optional<std::size_t> exactly = std::nullopt) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return required ? Fault(Quoted(where, key) + " is missing") : std::nullopt;
  if (!v->is_array()) return Quoted(where, key) + " is not a list";
  if (exactly && v->size() != *exactly)
    return Quoted(where, key) + " does not hold " + std::to_string(*exactly) + " numbers";
  if (pairs && v->size() % 2 != 0) return Quoted(where, key) + " is of odd length";
  // Cleared only after the tests of shape, so an absent optional list leaves `out` as it was. A
  // bad number further on leaves it partly filled, and the caller is expected to drop it.
  out.clear();
  out.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const auto n = AsCount(&(*v)[i]);
    if (!n || *n < 0)
      return "'" + At(where, key) + "[" + std::to_string(i) + "]' is no whole number of 0 or more";
    out.push_back(*n);
  }
  return std::nullopt;
}

// Every third number of a list of triples (the taken flags) is 0 or 1.
Fault Flags(const std::vector<int64_t>& triples, std::string_view where) {
  // Looks at places 2, 5, 8 and so on. Numbers has already refused negative values, so testing for
  // more than 1 is enough.
  for (std::size_t i = 2; i < triples.size(); i += 3)
    if (triples[i] > 1) return "'" + std::string(where) + "[" + std::to_string(i) + "]' is neither 0 nor 1";
  return std::nullopt;
}

// A block: an object, or absent (missing, null or the empty text).
Fault Block(const host::Json& reply, std::string_view key, const host::Json*& out) {
  // `out` points into `reply` and owns nothing, so it is valid only as long as the reply. A caller
  // has to test two things: the returned fault, and then whether `out` is null, which means an
  // absent block.
  out = host::Field(reply, key);
  if (host::isNull(out) || (out->is_string() && out->get_ref<const std::string&>().empty())) {
    out = nullptr;
    return std::nullopt;
  }
  if (!out->is_object()) return "'" + std::string(key) + "' is neither an object, null nor \"\"";
  return std::nullopt;
}

// The rows under `items` of a block: absent or null is none; each row an object read by `row`.
template <class Row, class Read>
Fault Rows(const host::Json& block, std::string_view where, std::vector<Row>& out, Read row) {
  const host::Json* list = host::Field(block, "items");
  out.clear();
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return Quoted(where, "items") + " is not a list";
  // The rows are created first and filled in place, so a key that `row` skips as absent keeps the
  // default of its member. The first bad row stops the reading.
  out.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = At(where, "items") + "[" + std::to_string(i) + "]";
    if (!(*list)[i].is_object()) return "'" + at + "' is not an object";
    if (auto bad = row((*list)[i], at, out[i])) return bad;
  }
  return std::nullopt;
}

// Eight digits (year, month, day), written as a number or a text, that name a day of the calendar.
Fault Day(const host::Json& reply, std::string_view key, int64_t& out) {
  const std::string name = "'" + std::string(key) + "'";
  std::string digits;
  if (auto bad = ReadDayDigits(reply, key, digits)) return bad;
  // Relies on ReadDayDigits having delivered eight digits: std::stoll throws on a piece that does
  // not start with a number. "20240229" splits into 2024, 2 and 29.
  const int64_t year = std::stoll(digits.substr(0, 4)), month = std::stoll(digits.substr(4, 2)),
                day = std::stoll(digits.substr(6, 2));
  // The rule for full centuries: 2000 is a leap year, 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it serves as an index into `kDays`, so the order of these
  // conditions matters. For February 2024 the limit is 28 + 1, so day 29 passes; for February 2023
  // it is 28 and day 29 fails.
  if (year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
    return name + " is no day of the calendar";
  // Year, month and day in one number compare in calendar order, as 20240131 < 20240201, which
  // ReadInfo uses to test `end` against `start`.
  out = year * 10000 + month * 100 + day;
  return std::nullopt;
}

// The lists run in step with the slots: three numbers per slot in `goods`, the last of them the
// taken flag, and one per slot in `cost`. The exact lengths let later code index them by slot.
// Flags must follow Numbers, which fills the list and rules out negative values.
Fault Wheel(const host::Json& block, std::string_view key, TigerWheel& w) {
  if (auto bad = Count(block, "no", w.no, key, false)) return bad;
  if (auto bad = Count(block, "count", w.count, key, false)) return bad;
  if (auto bad = Numbers(block, "goods", w.goods, key, true, false, TigerWheel::kSlots * 3)) return bad;
  if (auto bad = Flags(w.goods, At(key, "goods"))) return bad;
  return Numbers(block, "cost", w.cost, key, true, false, TigerWheel::kSlots);
}

// The milestone packs: an object keyed by a number of rolls written as text, each value the claimed
// flag and one or two (id, count) pairs; in ascending key.
Fault Packs(const host::Json& block, std::vector<TigerPack>& out) {
  const host::Json* v = host::Field(block, "awards");
  out.clear();
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_object()) return std::string("'rider.awards' is not an object");
  for (auto it = v->begin(); it != v->end(); ++it) {
    const std::string& key = it.key();
    const std::string at = "rider.awards." + key;
    TigerPack pack;
    const auto* end = key.data() + key.size();
    // std::from_chars takes no leading space or plus sign, and `p != end` refuses trailing text,
    // so "10x" fails although it starts with a number. "-5" does parse and is refused by the test
    // of `pack.k`.
    const auto [p, ec] = std::from_chars(key.data(), end, pack.k);
    if (key.empty() || ec != std::errc{} || p != end || pack.k <= 0 || pack.k > kMaxCount)
      return "'" + at + "' is not keyed by a number of rolls";
    if (!it.value().is_array()) return "'" + at + "' is not a list";
    const std::size_t n = it.value().size();
    // Three numbers are the flag and one pair, five the flag and two pairs: [0, 101, 2] is an
    // unclaimed pack of two of item 101.
    if (n != 3 && n != 5) return "'" + at + "' holds neither one nor two awards";
    for (std::size_t i = 0; i < n; ++i) {
      const auto x = AsCount(&it.value()[i]);
      if (!x || *x < 0) return "'" + at + "[" + std::to_string(i) + "]' is no whole number of 0 or more";
      pack.v.push_back(*x);
    }
    out.push_back(std::move(pack));
  }
  // As texts "10" comes before "5", so the packs are sorted by the parsed number. "5" and "05"
  // give the same number and both stay, in the order they were read.
  std::stable_sort(out.begin(), out.end(), [](const TigerPack& a, const TigerPack& b) { return a.k < b.k; });
  return std::nullopt;
}

// `key` is the block's name, used only for messages, while `need` and `days` are the names of the
// fields to read in it. This lets the charge and the fee block share one reader.
Fault Days(const host::Json& block, std::string_view key, std::string_view need, std::string_view days,
           TigerDays& d) {
  if (auto bad = Count(block, need, d.need, key, false)) return bad;
  if (auto bad = Count(block, days, d.days, key, false)) return bad;
  return Rows(block, key, d.items,
              [](const host::Json& row, const std::string& at, TigerDayRow& out) -> Fault {
                if (auto bad = Count(row, "day", out.day, at, true)) return bad;
                // Count accepts 0, but days are numbered from 1, so the lower bound needs its own
                // test.
                if (out.day < 1) return "'" + at + ".day' is below 1";
                if (auto bad = Count(row, "status", out.status, at, false, 2)) return bad;
                return Numbers(row, "reward", out.reward, at, false, true);
              });
}

// `need` names the field that holds a row's threshold, as it differs between the two blocks that
// use this reader. The lambda keeps only a view of that name, which is enough because Rows calls
// it before returning.
Fault Cums(const host::Json& block, std::string_view key, std::string_view need,
           std::vector<TigerCumRow>& out) {
  return Rows(block, key, out, [need](const host::Json& row, const std::string& at, TigerCumRow& r) -> Fault {
    if (auto bad = Count(row, need, r.need, at, true)) return bad;
    if (auto bad = Count(row, "used", r.used, at, false)) return bad;
    return Numbers(row, "reward", r.reward, at, false, true);
  });
}

// Fills `r` as it goes, so after a fault `r` holds only part of the reply; Decode then returns the
// fault and drops it. An absent block leaves its member untouched, which is not an error.
Fault ReadInfo(const host::Json& reply, TigerInfoReply& r) {
  if (auto bad = Day(reply, "start", r.start)) return bad;
  if (auto bad = Day(reply, "end", r.end)) return bad;
  if (r.end < r.start) return std::string("'end' lies before 'start'");
  // Pairs each key with its member. They sit at the top of the reply, so `where` is empty and a
  // message names just the key, such as 'spend'.
  for (auto [key, field] :
       {std::pair{"spend", &r.spend}, {"cum", &r.cum}, {"charge", &r.charge}, {"fee", &r.fee}})
    if (auto bad = Count(reply, key, *field, {}, false)) return bad;

  // Shared by all the blocks below; Block assigns it anew on each call, so nothing carries over
  // from the block before.
  const host::Json* b = nullptr;
  if (auto bad = Block(reply, "logons", b)) return bad;
  if (b) {
    TigerLogons l;
    if (auto bad = Count(*b, "islog", l.islog, "logons", false, 1)) return bad;
    if (auto bad =
            Rows(*b, "logons", l.items, [](const host::Json& row, const std::string& at, TigerLogonRow& o) {
              if (auto bad = Count(row, "used", o.used, at, false, 1)) return bad;
              return Numbers(row, "rewards", o.rewards, at, false, true);
            }))
      return bad;
    r.logons = std::move(l);
  }
  if (auto bad = Block(reply, "singles", b)) return bad;
  if (b) {
    std::vector<TigerSingleRow> rows;
    if (auto bad =
            Rows(*b, "singles", rows, [](const host::Json& row, const std::string& at, TigerSingleRow& o) {
              if (auto bad = Count(row, "cost", o.cost, at, true)) return bad;
              for (auto [key, field] : {std::pair{"count", &o.count}, {"limit", &o.limit}, {"used", &o.used}})
                if (auto bad = Count(row, key, *field, at, false)) return bad;
              return Numbers(row, "reward", o.reward, at, false, true);
            }))
      return bad;
    r.singles = std::move(rows);
  }
  if (auto bad = Block(reply, "sales", b)) return bad;
  if (b) {
    std::vector<TigerSaleRow> rows;
    if (auto bad = Rows(*b, "sales", rows,
                        [](const host::Json& row, const std::string& at, TigerSaleRow& o) -> Fault {
                          if (auto bad = Numbers(row, "price", o.price, at, true, true)) return bad;
                          // Numbers has already made sure of an even length, so only 2 and 4 pass
                          // here: one or two pairs.
                          if (o.price.empty() || o.price.size() > 4)
                            return "'" + at + ".price' holds neither one nor two pairs";
                          std::vector<int64_t> goods;
                          if (auto bad = Numbers(row, "goods", goods, at, true, false, 2)) return bad;
                          // Both places exist, because the read above demands exactly two numbers
                          // and a fault has already returned.
                          o.goodsId = goods[0];
                          o.goodsCount = goods[1];
                          if (auto bad = Count(row, "limit", o.limit, at, false)) return bad;
                          return Count(row, "used", o.used, at, false);
                        }))
      return bad;
    r.sales = std::move(rows);
  }
  // The two wheels have the same shape, so one loop reads both, and the key also serves as the
  // path in messages. `continue` lets one be absent without skipping the other.
  for (auto [key, wheel] : {std::pair{"lottory", &r.lottory}, {"conlottory", &r.conlottory}}) {
    if (auto bad = Block(reply, key, b)) return bad;
    if (!b) continue;
    TigerWheel w;
    if (auto bad = Wheel(*b, key, w)) return bad;
    *wheel = std::move(w);
  }
  if (auto bad = Block(reply, "rider", b)) return bad;
  if (b) {
    TigerRider d;
    // The index counts cells from 0, hence the upper bound of one less than `kCells`.
    if (auto bad = Count(*b, "index", d.index, "rider", false, TigerRider::kCells - 1)) return bad;
    if (auto bad = Count(*b, "total", d.total, "rider", false)) return bad;
    if (auto bad = Count(*b, "count", d.count, "rider", false)) return bad;
    // Two numbers for each cell, in cell order.
    if (auto bad = Numbers(*b, "goods", d.goods, "rider", true, false, TigerRider::kCells * 2)) return bad;
    if (auto bad = Packs(*b, d.awards)) return bad;
    r.rider = std::move(d);
  }
  // In `charges` the fields are `charge` and `chargeDays`, in `fees` they are `fee` and `feeDays`.
  // They belong to the block and are apart from the `charge` and `fee` read at the top of the
  // reply.
  for (auto [key, need, days, out] :
       {std::tuple{"charges", "charge", "chargeDays", &r.charges}, {"fees", "fee", "feeDays", &r.fees}}) {
    if (auto bad = Block(reply, key, b)) return bad;
    if (!b) continue;
    TigerDays d;
    if (auto bad = Days(*b, key, need, days, d)) return bad;
    *out = std::move(d);
  }
  // A row's threshold is called `cost` in `cums` and `spend` in `spends`; both end up in the same
  // member.
  for (auto [key, need, out] : {std::tuple{"cums", "cost", &r.cums}, {"spends", "spend", &r.spends}}) {
    if (auto bad = Block(reply, key, b)) return bad;
    if (!b) continue;
    std::vector<TigerCumRow> rows;
    if (auto bad = Cums(*b, key, need, rows)) return bad;
    *out = std::move(rows);
  }
  return std::nullopt;
}

}  // namespace

Decoded<TigerInfoReply> TigerInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<TigerInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  TigerInfoReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  // A refusal is a decoded reply with its text and nothing else filled, so the dates that ReadInfo
  // needs are not asked of it.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadInfo(reply, r)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<TigerGetReply> TigerGetReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<TigerGetReply>(reply);
}

Decoded<TigerBuyReply> TigerBuyReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<TigerBuyReply>(reply);
}

Decoded<TigerSpinReply> TigerSpinReply::Decode(const host::Json& reply) {
  auto d = DecodeVerdictAndAwards<TigerSpinReply>(reply);
  // A failure or a refusal goes back unchanged; only a success has to carry `number`.
  if (!d || !d->result.empty()) return d;
  TigerSpinReply r = *d;
  // The slot where the wheel stops, from 0 to `kSlots` - 1, so it can index the slots directly. A
  // missing one fails the reply.
  if (auto bad = Count(reply, "number", r.number, {}, true, static_cast<int64_t>(TigerWheel::kSlots) - 1))
    return Decoded<TigerSpinReply>::Fail(*bad);
  return Decoded<TigerSpinReply>::Ok(std::move(r));
}

Decoded<TigerRiderReply> TigerRiderReply::Decode(const host::Json& reply) {
  auto d = DecodeVerdictAndAwards<TigerRiderReply>(reply);
  if (!d || !d->result.empty()) return d;
  TigerRiderReply r = *d;
  int64_t n = 0;
  // Unlike the wheel's, this `number` may be missing or null, and `r.number` is then left as it
  // was. Once present it has to be a whole count, with no upper limit set here.
  if (!host::isNull(host::Field(reply, "number"))) {
    if (auto bad = Count(reply, "number", n, {}, true)) return Decoded<TigerRiderReply>::Fail(*bad);
    r.number = n;
  }
  return Decoded<TigerRiderReply>::Ok(std::move(r));
}

}  // namespace client::protocol
