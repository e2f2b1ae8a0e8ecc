// The global helpers.
#include "client/common/functions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <simdjson.h>

#include "client/Client.h"
#include "client/data/ConfigRows.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

// Cuts at the last "src/", so "/build/src/client/common/functions.cpp" becomes
// "src/client/common/functions.cpp" and log lines do not depend on the build directory. A path
// without "src/" is returned whole. The result is a view into `file` and lives no longer than it
// does.
std::string_view ShortFile(std::string_view file) {
  const auto at = file.rfind("src/");
  return at == std::string_view::npos ? file : file.substr(at);
}

std::string Coloured(std::string_view colour, std::string_view name) {
  return "<color=" + std::string(colour) + ">" + std::string(name) + "</color>";
}

// Indexed by quality - 1, so the first entry belongs to quality 1. The length must agree with the
// range check in QualityColour, which is the only guard on the index.
constexpr std::string_view kNameColours[] = {"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};

// The colour of qualities 1 to 5; nothing outside them.
std::optional<std::string_view> QualityColour(int64_t quality) {
  if (quality < 1 || quality > 5) return std::nullopt;
  return kNameColours[quality - 1];
}

// Used in error lines only: a missing quality must stay readable as "nil" rather than turn into a
// number.
std::string QualityText(std::optional<int64_t> quality) {
  return quality ? host::FormatNumber(*quality) : std::string("nil");
}

// Compares without regard to ASCII case. "passw", "token" and "receipt" match anywhere in the key,
// so "loginPassword" and "userToken" count; "pwd" must be the whole key.
bool IsSecretKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.find("passw") != std::string::npos || lower == "pwd" ||
         lower.find("token") != std::string::npos || lower.find("receipt") != std::string::npos;
}

}  // namespace

// Works in place and recurses into what it keeps. Only object keys are judged; a matching key
// takes its whole value with it, nested objects included.
bool StripSecrets(host::Json& value) {
  bool found = false;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end();) {
      if (IsSecretKey(it.key())) {
        // `erase` returns the iterator after the removed field, so this branch must not advance it
        // again; doing so would skip a field.
        it = value.erase(it);
        found = true;
      } else {
        // The recursive call stands left of `||` on purpose. With `found` first, short-circuiting
        // would stop the descent into later siblings once one secret had been found.
        found = StripSecrets(*it) || found;
        ++it;
      }
    }
  } else if (value.is_array()) {
    for (host::Json& element : value) found = StripSecrets(element) || found;
  }
  return found;
}

namespace {

// Ids arrive as numbers or as their decimal text.
std::optional<int64_t> IdOf(const host::Json* value) {
  if (auto id = host::AsInt(value)) return id;
  if (auto text = host::AsString(value)) return host::ParseInt(*text);
  return std::nullopt;
}

// Like IdOf, but fractions are allowed. A value that is neither a number nor text gives nothing,
// which CombineAwards takes as a reason to skip the entry.
std::optional<double> CountOf(const host::Json* value) {
  if (auto n = host::AsNumber(value)) return n;
  if (auto text = host::AsString(value)) return host::ParseNumber(*text);
  return std::nullopt;
}

// Whole sums go back to integers, so 6.0 is written as 6. The limit lies below 2^53, where a
// double still holds every integer exactly, and well inside int64_t, so the cast is defined.
// Fractions, larger values and infinities stay doubles.
host::Json NumberJson(double value) {
  if (std::floor(value) == value && std::fabs(value) < 9.0e15) return static_cast<int64_t>(value);
  return value;
}

}  // namespace

void log(host::LogSink& sink, std::string_view text) { sink.Log(text); }

void warn(host::LogSink& sink, std::string_view text) { sink.LogWarning(text); }

// `where` defaults in the declaration, so it is evaluated at the call site and the second line
// names the caller rather than this function. Both lines are built inside the `try`, so a failed
// allocation is swallowed as well as a failing sink.
void error(host::LogSink& sink, std::string_view text, host::SourceLocation where) {
  try {
    std::string line = "[debug] ";
    line += text;
    std::string at = "    at ";
    at += where.function_name();
    at += " (";
    at += ShortFile(where.file_name());
    at += ':';
    at += host::FormatNumber(static_cast<int64_t>(where.line()));
    at += ')';
    // The text is escaped by the sink; the line break before the frame is the only one kept.
    sink.WriteLines(host::LogLevel::Error, {line, at});
  } catch (...) {
    // Reporting a failure must never become one.
  }
}

host::Node* find(host::SceneTree& scene, std::string_view path) { return scene.Find(path); }

void destroy(host::Node* object) {
  // The `destroyed` test makes a second call on the same node do nothing.
  if (object && !object->destroyed()) object->Destroy();
}

host::Node& newobject(host::SceneTree& scene, const host::Node& original, host::Node* parent) {
  return scene.Instantiate(original, parent);
}

void createPanel(host::HostPanels& panels, std::string_view name) { panels.CreatePanel(name); }

void ChangeLayer(host::Node& node, int layer) { node.SetLayerRecursively(layer); }

void DestroyAllChildren(host::Node& node) {
  // A snapshot, last child first: a child already being destroyed (its parent is going) stays in the
  // list until that ends, so counting down the live list would never finish.
  const std::vector<std::shared_ptr<host::Node>> children = node.children();
  // The snapshot holds shared pointers, so each child object outlives its removal from the
  // parent's list until the loop is over.
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
}

// With three children, index 3 returns the existing third child, while index 4 or 9 adds a single
// copy as the fourth. `created` tells the caller which of the two happened.
ChildAt GetChildByIndex(host::SceneTree& scene, host::LogSink& sink, host::Node* container, int64_t index) {
  if (!container) {
    error(sink, "GetChildByIndex,contentTr is nil");
    return {};
  }
  if (index < 1) {
    error(sink, "GetChildByIndex,index is less than one");
    return {};
  }
  ChildAt at;
  // The cast to unsigned is sound only because indexes below 1 were turned away above; a negative
  // one would become huge and look like a request for a new row.
  if (static_cast<uint64_t>(index) <= container->childCount()) {
    at.object = container->GetChild(static_cast<std::size_t>(index - 1));
  } else {
    host::Node* first = container->GetChild(0);
    if (!first) {
      error(sink, "GetChildByIndex,contentTr has no child to copy");
      return {};
    }
    // One row is added whatever the index: callers ask for the rows in order.
    at.object = &scene.Instantiate(*first, container);
    // The copy's scale is set outright, so it does not depend on the scale the template row has at
    // that moment.
    at.object->localScale = {1, 1, 1};
    at.created = true;
  }
  // Applies to found and copied rows alike: a row hidden earlier, or copied from a hidden
  // template, comes back visible.
  at.object->SetActive(true);
  return at;
}

void GrayAndCancelClick(host::SceneTree& scene, host::Node& control, bool grey, bool takesTaps, bool last) {
  scene.GrayAndCancelClick(control, grey, takesTaps, last);
}

void SavePrefab(host::HostUtil& util, std::string_view key, const host::Json& value) {
  // Redaction works on a copy, so the caller's value keeps its secret fields.
  host::Json stored = value;
  if (StripSecrets(stored)) {
    // A secret belongs in the credential store; it reaches neither the log nor the preference file.
    util.Log("save prefab: " + std::string(key) +
             " (value not logged: it held a secret, which is not stored)");
    util.LogWarning("save prefab: secret fields of " + std::string(key) + " were left out");
  } else {
    util.Log("save prefab: " + host::LogJson(stored));
  }
  // Writes the redacted copy in both cases. When a secret was found, the remaining fields are
  // still saved under the key.
  util.SetString(key, host::DumpJson(stored), true);
}

// A given quality wins over the row's, and a given name over the row's name. The row is needed
// only for what the caller left out, so an id without a row still gets its name when both are
// supplied.
std::string GetHeroName(host::LogSink& sink, const ConfigRows& rows, int64_t id,
                        std::optional<std::string> name, std::optional<int64_t> quality) {
  const std::optional<HeroRow> row = rows.GetHero(id);
  const std::optional<int64_t> rowQuality = row ? std::optional<int64_t>(row->quality) : std::nullopt;
  const std::optional<int64_t> used = quality ? quality : rowQuality;
  if (!name && row) name = row->name;
  if (!name || !used || *used < 1 || *used > 6) {
    error(sink, "GetHeroName error,id:" + host::FormatNumber(id) + " quality:" + QualityText(rowQuality));
    return "";
  }
  // Quality 6 has no entry in the colour table and is written in white here. The range check above
  // leaves 1 to 5 for QualityColour, so its result can be dereferenced; quality 3, for instance,
  // gets #e274ff.
  return Coloured(*used == 6 ? "#ffffff" : *QualityColour(*used), *name);
}

// Same defaults as GetHeroName, with the name taken from the row's `good`. Quality 6 differs: the
// name is returned bare, without a colour wrapper.
std::string GetItemName(host::LogSink& sink, const ConfigRows& rows, int64_t id,
                        std::optional<std::string> name, std::optional<int64_t> quality) {
  const std::optional<ItemRow> row = rows.GetItem(id);
  if (!quality && row) quality = row->quality;
  if (!name && row) name = row->good;
  if (!name || !quality || *quality < 1 || *quality > 6) {
    error(sink, "GetItemName error,id:" + host::FormatNumber(id) + " quality:" + QualityText(quality));
    return "";
  }
  if (*quality == 6) return *name;
  return Coloured(*QualityColour(*quality), *name);
}

std::string GetSkinName(host::LogSink& sink, const ConfigRows& rows, int64_t id) {
  const std::optional<MaskRow> row = rows.GetMask(id);
  // Skins start at quality 3, so 1 and 2 are errors here although the colour table covers them. As
  // with items, 6 gives the bare name.
  if (!row || row->quality < 3 || row->quality > 6) {
    error(sink, "GetSkinName error,id:" + host::FormatNumber(id) +
                    " quality:" + QualityText(row ? std::optional<int64_t>(row->quality) : std::nullopt));
    return "";
  }
  if (row->quality == 6) return row->name;
  return Coloured(*QualityColour(row->quality), row->name);
}

// 3725.9 gives 62 whole minutes and 5 seconds, hence "01:02:05"; fractions of a second are
// dropped, not rounded.
std::string ConvertTime(double seconds) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also ends
  // here instead of reaching the integer casts.
  if (!(seconds > 0)) return "00:00:00";
  // Bounds huge values and infinity before the casts; converting a double outside the int64_t
  // range is undefined behaviour.
  if (seconds > 9.0e15) seconds = 9.0e15;
  const auto minutes = static_cast<int64_t>(std::floor(seconds / 60));
  const auto secs = static_cast<int64_t>(std::floor(std::fmod(seconds, 60)));
  return host::FormatPadded(minutes / 60, 2) + ":" + host::FormatPadded(minutes % 60, 2) + ":" +
         host::FormatPadded(secs, 2);
}

// Below 100000 the number is written as it is; below 100000000 it is counted in units of 10000
// without decimals, and from there in units of 100000000 with two. So 250000 gives "25萬" and
// 150000000 gives "1.50億".
std::string ConvertNum(std::optional<double> number) {
  if (!number) return "nil";
  const double n = *number;
  if (n < 100000) return host::FormatNumber(n);
  if (n < 100000000) return host::FormatFixed(n / 10000, 0) + "萬";
  return host::FormatFixed(n / 100000000, 2) + "億";
}

// Goes byte by byte, yet cannot split a UTF-8 character: bytes of multi-byte characters are all
// 0x80 or above and never equal one of these six. " a b " becomes "ab".
std::string Trim(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') continue;
    out += c;
  }
  return out;
}

std::optional<std::string> Trim(host::LogSink& sink, std::optional<std::string_view> text) {
  if (!text) {
    error(sink, "Trim error, string is nil");
    return std::nullopt;
  }
  return Trim(*text);
}

std::string TransformSecToStr(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t h = seconds / 3600;
  const int64_t m = seconds % 3600 / 60;
  const int64_t x = seconds % 60;
  // The unit pair changes at one hour, and from then on the seconds are dropped: 3725 gives
  // "01時02分".
  if (h == 0) return host::FormatPadded(m, 2) + "分" + host::FormatPadded(x, 2) + "秒";
  return host::FormatPadded(h, 2) + "時" + host::FormatPadded(m, 2) + "分";
}

// Prefix "A", role 42 and time 100 give "A-42-100-1-1". The trailing "-1-1" is constant.
std::string GenerateOrder(host::LogSink& sink, std::string_view prefix, int64_t roleId, int64_t now) {
  std::string order =
      std::string(prefix) + "-" + host::FormatNumber(roleId) + "-" + host::FormatNumber(now) + "-1-1";
  log(sink, "generate order:" + order);
  return order;
}

std::string GenerateOrder(Client& client, std::string_view prefix) {
  return GenerateOrder(client.host.log, prefix, client.Get<GameUser>().role.id, nowtime(client));
}

std::optional<host::Json> CombineAwards(const host::Json* list) {
  const host::Json* awards = host::AsArray(list);
  if (!awards || awards->empty()) return std::nullopt;
  // The ordered map both merges equal ids and yields the ascending output order. Counts 2 and "4"
  // for id 5 and 1 for id "3" come out as id 3 with 1, then id 5 with 6.
  std::map<int64_t, double> sums;
  for (const host::Json& entry : *awards) {
    const auto id = IdOf(host::Field(entry, "id"));
    const auto count = CountOf(host::Field(entry, "count"));
    if (!id || !count) continue;  // an entry without an id or a count adds nothing
    sums[*id] += *count;
  }
  // If every entry was skipped, the result is an empty array, not nothing; nothing is kept for an
  // absent, non-list or empty input.
  host::Json out = host::Json::array();
  for (const auto& [id, count] : sums) out.push_back(host::Json{{"id", id}, {"count", NumberJson(count)}});
  return out;
}

std::optional<std::string> AddNamesToBattleData(host::LogSink& sink, const ConfigRows& rows,
                                                const host::Json* data, std::optional<std::string> leftName,
                                                std::optional<std::string> rightName,
                                                std::optional<std::string> leftLord,
                                                std::optional<std::string> rightLord) {
  if (isNull(data)) {
    error(sink, "data is nil");
    return std::nullopt;
  }
  // The report may come as a JSON string that itself holds the report's text; that text goes
  // straight to the overload that parses it.
  if (auto text = host::AsString(data)) {
    return AddNamesToBattleData(sink, rows, std::string_view(*text), std::move(leftName),
                                std::move(rightName), std::move(leftLord), std::move(rightLord));
  }
  if (!data->is_object()) {
    error(sink, "data:" + host::LogJson(*data));
    return std::nullopt;
  }
  // The view points at a temporary string, which lives until the end of this full expression, so
  // it is valid throughout the call. The result is a string of its own and keeps no reference to
  // it.
  return AddNamesToBattleData(sink, rows, std::string_view(host::DumpJson(*data)), std::move(leftName),
                              std::move(rightName), std::move(leftLord), std::move(rightLord));
}

namespace {

// A scan of a text already known to be valid JSON: only strings, brackets and separators are told apart.
constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Gives t.size() when only whitespace is left, so callers must check the index before reading a
// character.
std::size_t SkipSpace(std::string_view t, std::size_t i) {
  while (i < t.size() && IsSpace(t[i])) ++i;
  return i;
}

// Just past the closing quote of the string opening at `i`.
std::size_t SkipString(std::string_view t, std::size_t i) {
  // A backslash also skips the character after it, so an escaped quote does not end the string.
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\')
      ++i;
    else if (t[i] == '"')
      return i + 1;
  }
  return t.size();
}

// Just past the value starting at `i`.
std::size_t SkipValue(std::string_view t, std::size_t i) {
  // Strings end at their quote and brackets at their match; numbers, true, false and null simply
  // run up to the next separator, bracket or space.
  if (i >= t.size()) return t.size();
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] != '{' && t[i] != '[') {
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !IsSpace(t[i])) ++i;
    return i;
  }
  std::size_t depth = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      // Strings are jumped whole so that brackets inside them do not count towards the depth: for
      // [1,"]"] the result is 7, the full length. The -1 makes up for the loop's own ++i.
      i = SkipString(t, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
  }
  return t.size();
}

// Replaces the half-open range [from, to) of the source text with `text`. Equal offsets make it a
// pure insertion.
struct Splice {
  std::size_t from, to;
  std::string text;
};

// Gives a side list's unit its name; false when the unit is left as it is.
bool NameUnit(host::LogSink& sink, const ConfigRows& rows, host::Json& unit, const std::string& lordName,
              std::vector<std::pair<int64_t, std::string>>& names) {
  if (!unit.is_object()) return false;  // empty slots stay null
  const auto id = IdOf(host::Field(unit, "id"));
  // Lords are settled before any hero look-up: their name comes from the side they stand on, so it
  // must not enter `names`, which both sides share.
  if (id && GameUser::IsLord(*id)) {
    unit["name"] = lordName;
    return true;
  }
  // One look-up per hero id, however many slots carry it.
  if (id)
    for (const auto& [known, name] : names)
      if (known == *id) {
        unit["name"] = name;
        return true;
      }
  if (auto hero = id ? rows.GetHero(*id) : std::nullopt) {
    names.emplace_back(*id, hero->name);
    unit["name"] = hero->name;
    return true;
  }
  // Fetches the raw field again so the error line shows the id as it was given, even when IdOf
  // could not read it. Misses are not remembered, so each slot with an unknown id logs its own
  // line.
  const host::Json* given = host::Field(unit, "id");
  error(sink, "AddNamesToBattleData error, no hero row, id:" + (given ? host::LogJson(*given) : "nil"));
  return false;
}

// The named report built by splicing the names into the text: only the side lists' unit objects are
// read and written again; the actions, the bulk of a report, are copied as they came. Nothing when the
// text's top level has a key this scan does not read plainly (escaped, or given twice).
std::optional<std::string> SpliceNames(host::LogSink& sink, const ConfigRows& rows, std::string_view t,
                                       const std::string& leftName, const std::string& rightName,
                                       const std::string& leftLord, const std::string& rightLord) {
  // Offsets refer to the unchanged input `t`. Nothing is edited during the scan, so positions
  // found early stay valid until the output is put together.
  std::vector<Splice> splices;
  std::vector<std::pair<int64_t, std::string>> names;
  std::optional<std::pair<std::size_t, std::size_t>> attacker, defenser;
  bool seenLeft = false, seenRight = false;
  std::size_t members = 0;
  std::size_t i = SkipSpace(t, 0) + 1;  // past the opening brace
  while (true) {
    i = SkipSpace(t, i);
    if (i >= t.size()) return std::nullopt;
    if (t[i] == '}') break;
    const std::size_t keyEnd = SkipString(t, i);
    // `keyEnd` is past the closing quote and `i` on the opening one, hence the 2 taken off. With
    // "left" opening at 1, `keyEnd` is 7 and the key is the 4 characters from 2.
    const std::string_view key = t.substr(i + 1, keyEnd - i - 2);
    // An escaped key could spell "left" or "attacker" without matching the raw comparison below.
    // Giving up hands the report to the tree path, which compares decoded keys.
    if (key.find('\\') != std::string_view::npos) return std::nullopt;
    i = SkipSpace(t, SkipSpace(t, keyEnd) + 1);  // past the colon
    const std::size_t valueStart = i, valueEnd = SkipValue(t, i);
    ++members;
    const bool left = key == "left", right = key == "right";
    if (left || right) {
      bool& seen = left ? seenLeft : seenRight;
      if (seen) return std::nullopt;
      seen = true;
      // A side that is not a list is copied as it stands, just as the tree path passes over it.
      if (t[valueStart] == '[') {
        const std::string& lordName = left ? leftLord : rightLord;
        std::size_t j = valueStart + 1;
        while (true) {
          j = SkipSpace(t, j);
          if (j >= valueEnd || t[j] == ']') break;
          const std::size_t unitEnd = SkipValue(t, j);
          // Only objects are parsed, each on its own; null slots and other values stay in the text
          // untouched. A unit NameUnit declines gets no splice either, so its original bytes
          // survive.
          if (t[j] == '{') {
            std::optional<host::Json> unit = host::ParseJson(t.substr(j, unitEnd - j));
            if (unit && NameUnit(sink, rows, *unit, lordName, names))
              splices.push_back({j, unitEnd, host::DumpJson(*unit)});
          }
          j = SkipSpace(t, unitEnd);
          if (j < valueEnd && t[j] == ',') ++j;
        }
      }
    } else if (key == "attacker" || key == "defenser") {
      auto& slot = key == "attacker" ? attacker : defenser;
      if (slot) return std::nullopt;
      // Remembers just the value's range. Whatever was there, of any type, is replaced by the name
      // later on.
      slot.emplace(valueStart, valueEnd);
    }
    i = SkipSpace(t, valueEnd);
    if (i < t.size() && t[i] == ',') ++i;
  }
  const std::size_t closing = i;
  // Dumping the name as JSON adds the quotes and escapes, so a quote or backslash in a player's
  // name cannot break the report.
  const std::string attackerText = host::DumpJson(host::Json(leftName));
  const std::string defenserText = host::DumpJson(host::Json(rightName));
  std::string tail;
  for (const auto& [slot, key, text] :
       {std::tuple{&attacker, "attacker", &attackerText}, std::tuple{&defenser, "defenser", &defenserText}}) {
    if (*slot) {
      splices.push_back({(*slot)->first, (*slot)->second, *text});
    } else {
      // `members` counts the keys already present, so the comma is left out only before the first
      // member of an object. For an empty report, `attacker` goes in without a comma and
      // `defenser` with one.
      tail += (members++ ? "," : "") + std::string("\"") + key + "\":" + *text;
    }
  }
  // An insertion just before the closing brace: absent keys become the last members.
  if (!tail.empty()) splices.push_back({closing, closing, std::move(tail)});
  // The name splices were added after the unit splices but may lie earlier in the text. The copy
  // loop moves forward only, and `s.from - at` is unsigned, so the order must be ascending. The
  // ranges never overlap, since they come from separate members or separate list elements.
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.from < b.from; });
  std::size_t grown = 0;
  for (const Splice& s : splices) grown += s.text.size();
  std::string out;
  // Enough for the untouched text and every replacement together, so the appends below need no
  // reallocation.
  out.reserve(t.size() + grown);
  std::size_t at = 0;
  for (const Splice& s : splices) {
    // Copies the stretch between the previous splice and this one; jumping to `s.to` afterwards
    // drops the replaced original.
    out.append(t.substr(at, s.from - at));
    out += s.text;
    at = s.to;
  }
  out.append(t.substr(at));
  return out;
}

}  // namespace

std::optional<std::string> AddNamesToBattleData(host::LogSink& sink, const ConfigRows& rows,
                                                std::string_view data, std::optional<std::string> leftName,
                                                std::optional<std::string> rightName,
                                                std::optional<std::string> leftLord,
                                                std::optional<std::string> rightLord) {
  if (data.empty()) {
    error(sink, "data is nil");
    return std::nullopt;
  }
  // One validating read, with the depth limit of every text from outside; the names then go into the
  // text where they belong.
  simdjson::dom::parser parser;
  simdjson::dom::element top;
  // The depth limit has to be set before parsing, so that text nested too deeply fails with
  // DEPTH_ERROR and gets its own message.
  simdjson::error_code err = parser.allocate(data.size(), host::kMaxJsonDepth);
  // This parse only validates and shows the top-level type; its tree is not used for the output.
  // SpliceNames depends on it, because its scan checks no syntax itself.
  if (!err) err = parser.parse(data.data(), data.size()).get(top);
  if (err == simdjson::DEPTH_ERROR) {
    error(sink, "data:nil (nested deeper than " + std::to_string(host::kMaxJsonDepth) + " levels)");
    return std::nullopt;
  }
  if (err) {
    error(sink, "data:nil");
    return std::nullopt;
  }
  if (!top.is_object()) {
    // Parsed a second time purely to log the value through host::LogJson.
    const auto value = host::ParseJson(data);
    error(sink, "data:" + (value ? host::LogJson(*value) : std::string("nil")));
    return std::nullopt;
  }
  const std::string attacker = leftName.value_or("左方部隊"), defenser = rightName.value_or("右方部隊");
  const std::string lordLeft = leftLord.value_or("左領主"), lordRight = rightLord.value_or("右領主");
  // The usual way out. Falling through means the scan met an escaped or repeated key, not that the
  // report is invalid.
  if (auto spliced = SpliceNames(sink, rows, data, attacker, defenser, lordLeft, lordRight)) return spliced;

  // A top level the scan does not read plainly: the whole report, as a tree.
  std::optional<host::Json> report = host::ParseJson(data);
  if (!report || !report->is_object()) {
    error(sink, "data:" + (report ? host::LogJson(*report) : std::string("nil")));
    return std::nullopt;
  }
  (*report)["attacker"] = attacker;
  (*report)["defenser"] = defenser;
  // One list for both sides, so a hero standing left and right is looked up once, as in the
  // splicing path.
  std::vector<std::pair<int64_t, std::string>> names;
  for (const auto& [side, lordName] : {std::pair<const char*, const std::string&>{"left", lordLeft},
                                       std::pair<const char*, const std::string&>{"right", lordRight}}) {
    // A missing side is skipped, not created; unlike `attacker` and `defenser`, `left` and `right`
    // are never added to a report.
    auto it = report->find(side);
    if (it == report->end() || !it->is_array()) continue;
    for (host::Json& unit : *it) NameUnit(sink, rows, unit, lordName, names);
  }
  return host::DumpJson(*report);
}

}  // namespace client
