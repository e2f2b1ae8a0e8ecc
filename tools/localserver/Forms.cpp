// Body forms, the peer's clock and the shape of reply files.
#include "localserver/Forms.h"

#include <chrono>
#include <set>

namespace localserver {

namespace {

// Wall-clock time, which may jump when the machine's time is set. PeerClock reads it once, for a
// start nobody gave, and measures progress by SteadyMs instead.
int64_t SystemMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Monotonic time from an arbitrary origin: a single reading means nothing by itself, the
// difference between two does.
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the previous year, so a leap day falls last and
  // shifts no later month.
  y -= m <= 2;
  // Integer division truncates toward zero, so a negative year is lowered by 399 first to land in
  // the 400-year era below it.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
  // April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01. That date
  // itself gives 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

std::optional<int64_t> Digits(std::string_view text) {
  // Fifteen digits fit an int64_t with room to spare, so the sum below cannot overflow, nor can
  // ParseClock's arithmetic. Signs and blanks are refused by the loop.
  if (text.empty() || text.size() > 15) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A clock form: "$NOW", "$NOWMS", either with "+n" or "-n" (whole seconds or milliseconds).
struct ClockForm {
  bool ms = false;
  int64_t offset = 0;
};

std::optional<ClockForm> ReadClockForm(std::string_view text) {
  ClockForm form;
  std::string_view rest;
  // The longer form is tested first: "$NOW" is its prefix, and would leave "MS" behind as a
  // malformed offset.
  if (text.substr(0, 6) == "$NOWMS") {
    form.ms = true;
    rest = text.substr(6);
  } else if (text.substr(0, 4) == "$NOW") {
    rest = text.substr(4);
  } else {
    return std::nullopt;
  }
  if (rest.empty()) return form;
  if (rest[0] != '+' && rest[0] != '-') return std::nullopt;
  // Digits refuses an empty text and a second sign, so "$NOW+" and "$NOW+-5" are no clock forms,
  // while "$NOWMS-250" gives milliseconds with offset -250.
  const auto n = Digits(rest.substr(1));
  if (!n) return std::nullopt;
  form.offset = rest[0] == '+' ? *n : -*n;
  return form;
}

// A dollar sign must be followed by an ASCII letter, so texts such as "$5" or a lone "$" stay
// ordinary strings.
bool NamesAForm(const std::string& text) {
  return text.size() >= 2 && text[0] == '$' &&
         ((text[1] >= 'A' && text[1] <= 'Z') || (text[1] >= 'a' && text[1] <= 'z'));
}

// "a.b" walked through objects; nothing when a step is missing.
const host::Json* FieldPath(const host::Json* at, std::string_view path) {
  // A null start, as when there is no request, ends at once with nullptr. The result points into
  // the given document and lives no longer than it does.
  while (at) {
    const auto dot = path.find('.');
    at = host::Field(*at, path.substr(0, dot));
    if (dot == std::string_view::npos) return at;
    path.remove_prefix(dot + 1);
  }
  return nullptr;
}

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Returns false every time, so a check can record its error and give up in one statement.
bool Fail(std::string& error, const std::string& where, const std::string& path, const std::string& why) {
  error = where + ": " + (path.empty() ? "" : path + ": ") + why;
  return false;
}

// Depth-first check that stops at the first bad string, with `path` growing on the way down to
// locate it, as in "list[2].id". Object keys are not examined, and numbers, booleans and null
// pass.
bool CheckBodyAt(const host::Json& body, bool hasRequest, const std::string& where, const std::string& path,
                 std::string& error) {
  if (body.is_string()) {
    const auto& text = body.get_ref<const std::string&>();
    if (!NamesAForm(text)) return true;
    if (text == "$NEXTID" || ReadClockForm(text)) return true;
    for (std::string_view prefix : {"$REQ.", "$ROLE."}) {
      if (text.rfind(prefix, 0) != 0) continue;
      const std::string field = text.substr(prefix.size());
      // An empty step, as in "$REQ." or "$ROLE.a..b", is refused here because FieldPath would look
      // up a field with an empty name.
      if (field.empty() || field.front() == '.' || field.back() == '.' ||
          field.find("..") != std::string::npos)
        return Fail(error, where, path, "the form \"" + text + "\" names no field");
      if (prefix == "$REQ." && !hasRequest)
        return Fail(error, where, path,
                    "\"" + text + "\" copies from a request, and none precedes this push");
      return true;
    }
    // Misspelt forms and bad offsets such as "$NOW+x" end here; ResolveForms would pass them on as
    // literal text.
    return Fail(error, where, path, "unknown form \"" + text + "\"");
  }
  if (body.is_object()) {
    for (const auto& [key, value] : body.items())
      if (!CheckBodyAt(value, hasRequest, where, Join(path, key), error)) return false;
  } else if (body.is_array()) {
    for (std::size_t i = 0; i < body.size(); ++i)
      if (!CheckBodyAt(body[i], hasRequest, where, Index(path, i), error)) return false;
  }
  return true;
}

bool CheckThen(const host::Json& node, const std::string& where, const std::string& path,
               std::string& error) {
  const host::Json* then = host::Field(node, "then");
  if (!then) return true;
  const std::string at = Join(path, "then");
  if (!then->is_array()) return Fail(error, where, at, "\"then\" must be a list of pushes");
  static const std::set<std::string> kFields = {"after_seconds", "name", "body", "when"};
  for (std::size_t i = 0; i < then->size(); ++i) {
    const host::Json& push = (*then)[i];
    const std::string p = Index(at, i);
    if (!push.is_object()) return Fail(error, where, p, "a push must be an object");
    for (const auto& [key, value] : push.items())
      if (!kFields.count(key)) return Fail(error, where, Join(p, key), "not a field of a push that follows");
    const auto name = host::GetString(push, "name");
    if (!name || name->empty()) return Fail(error, where, Join(p, "name"), "a push needs a name");
    // The delay may be left out, but one that is present must be a non-negative number.
    if (const host::Json* after = host::Field(push, "after_seconds");
        after && (!after->is_number() || after->get<double>() < 0))
      return Fail(error, where, Join(p, "after_seconds"), "must be a number of seconds, 0 or more");
    if (const host::Json* when = host::Field(push, "when"); when && !when->is_object())
      return Fail(error, where, Join(p, "when"), "must be an object of request fields and their values");
    // These pushes follow a reply, so a request exists and "$REQ." is allowed in their bodies.
    if (const host::Json* body = host::Field(push, "body");
        body && !CheckBodyAt(*body, true, where, Join(p, "body"), error))
      return false;
  }
  return true;
}

bool CheckNode(const host::Json& node, const std::string& where, const std::string& path,
               std::string& error) {
  if (!node.is_object()) return Fail(error, where, path, "a reply must be an object");
  // Checked before the shape is chosen, so "then" is accepted on all three kinds of reply, nested
  // ones included.
  if (!CheckThen(node, where, path, error)) return false;
  // "by" is tested before "in_turn"; a node holding both fails below, as "in_turn" is not among
  // the fields allowed here.
  if (node.contains("by")) {
    if (!host::GetString(node, "by"))
      return Fail(error, where, Join(path, "by"), "must name a request field");
    const host::Json* cases = host::GetObject(node, "cases");
    if (!cases) return Fail(error, where, Join(path, "cases"), "a \"by\" reply needs an object of cases");
    for (const auto& [key, value] : node.items())
      if (key != "by" && key != "cases" && key != "default" && key != "then")
        return Fail(error, where, Join(path, key), "not part of a \"by\" reply (by, cases, default, then)");
    for (const auto& [key, value] : cases->items())
      if (!CheckNode(value, where, Join(Join(path, "cases"), key), error)) return false;
    if (const host::Json* def = host::Field(node, "default"))
      return CheckNode(*def, where, Join(path, "default"), error);
    return true;
  }
  if (node.contains("in_turn")) {
    const host::Json* turns = host::GetArray(node, "in_turn");
    if (!turns || turns->empty())
      return Fail(error, where, Join(path, "in_turn"), "must be a list of replies with an entry");
    for (const auto& [key, value] : node.items())
      if (key != "in_turn" && key != "then")
        return Fail(error, where, Join(path, key), "not part of an \"in_turn\" reply (in_turn, then)");
    for (std::size_t i = 0; i < turns->size(); ++i)
      if (!CheckNode((*turns)[i], where, Index(Join(path, "in_turn"), i), error)) return false;
    return true;
  }
  // A plain reply: its fields are body values, except "then", which was checked above.
  for (const auto& [key, value] : node.items())
    if (key != "then" && !CheckBodyAt(value, true, where, Join(path, key), error)) return false;
  return true;
}

}  // namespace

PeerClock::PeerClock(std::optional<int64_t> startSeconds, Elapsed elapsed)
    : elapsed_(elapsed ? std::move(elapsed) : Elapsed(SteadyMs)) {
  // The start is given in seconds but kept in milliseconds. The elapsed reading taken next is the
  // zero point for NowMs.
  startMs_ = startSeconds ? *startSeconds * 1000 : SystemMs();
  elapsedAtStart_ = elapsed_();
}

// With a start of 1000 s and elapsed readings of 5000 then 7500, this gives 1002500.
int64_t PeerClock::NowMs() const { return startMs_ + (elapsed_() - elapsedAtStart_); }

std::optional<int64_t> ParseClock(std::string_view text) {
  // YYYY-MM-DD HH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return std::nullopt;
  const auto y = Digits(text.substr(0, 4));
  const auto mo = Digits(text.substr(5, 2));
  const auto d = Digits(text.substr(8, 2));
  const auto h = Digits(text.substr(11, 2));
  const auto mi = Digits(text.substr(14, 2));
  // The month must be known to be 1 to 12 before it indexes kDays; the day's upper limit waits
  // until then.
  if (!y || !mo || !d || !h || !mi || *mo < 1 || *mo > 12 || *d < 1 || *h > 23 || *mi > 59)
    return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
  if (*d > kDays[*mo - 1] + (*mo == 2 && leap ? 1 : 0)) return std::nullopt;
  // The text is read as UTC+8 time, so "1970-01-01 08:00" gives 0.
  constexpr int64_t kUtc8 = 8 * 3600;
  return DaysFromCivil(*y, *mo, *d) * 86400 + *h * 3600 + *mi * 60 - kUtc8;
}

// Builds a new value and leaves `body` untouched, so one template can be resolved repeatedly; what
// changes is `in.nextId`. A form is replaced when it is the whole string, not when it sits inside
// a longer text.
host::Json ResolveForms(const host::Json& body, FormInputs& in) {
  if (body.is_string()) {
    const auto& text = body.get_ref<const std::string&>();
    if (!NamesAForm(text)) return body;
    // Each occurrence takes its own number: with nextId at 7, two in one body become 7 and 8.
    if (text == "$NEXTID") return in.nextId++;
    if (const auto clock = ReadClockForm(text)) {
      const int64_t now = clock->ms ? in.clock.NowMs() : in.clock.Now();
      return now + clock->offset;
    }
    if (text.rfind("$REQ.", 0) == 0) {
      // The copied value keeps its JSON type and is not resolved again, so request text that looks
      // like a form stays text. A missing field becomes null.
      const host::Json* v = FieldPath(in.request, std::string_view(text).substr(5));
      return v ? *v : host::Json();
    }
    if (text.rfind("$ROLE.", 0) == 0) {
      const host::Json* v = FieldPath(in.role, std::string_view(text).substr(6));
      return v ? *v : host::Json();
    }
    return body;
  }
  if (body.is_object()) {
    host::Json out = host::Json::object();
    for (const auto& [key, value] : body.items()) out[key] = ResolveForms(value, in);
    return out;
  }
  if (body.is_array()) {
    host::Json out = host::Json::array();
    for (const auto& value : body) out.push_back(ResolveForms(value, in));
    return out;
  }
  return body;
}

bool CheckForms(const host::Json& body, bool hasRequest, const std::string& where, std::string& error) {
  return CheckBodyAt(body, hasRequest, where, "", error);
}

bool CheckReplyNode(const host::Json& node, const std::string& where, std::string& error) {
  return CheckNode(node, where, "", error);
}

// Strings are used without quotes and other values as their JSON text, so the number 5 and the
// string "5" share a key. A missing value gives the same key as an empty string.
std::string MatchKey(const host::Json* value) {
  return !value ? "" : value->is_string() ? value->get<std::string>() : host::DumpJson(*value);
}

}  // namespace localserver
