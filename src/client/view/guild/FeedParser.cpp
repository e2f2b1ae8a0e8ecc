// Reading the guild feed's lines.
#include "client/view/guild/FeedParser.h"

#include <vector>

#include "client/common/RichText.h"
#include "host/core/Text.h"

namespace client {

namespace {

// Empty fields vanish, so the fields after them move down: "1||12:30|gift" gives "1", "12:30",
// "gift". The views point into `text` and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    const std::string_view field = text.substr(0, bar);
    if (!field.empty()) out.push_back(field);
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return out;
}

// A `from` at or past the end gives an empty string, which the short raid kills rely on.
std::string Joined(const std::vector<std::string_view>& fields, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < fields.size(); ++i) {
    if (i > from) out += ' ';
    out += fields[i];
  }
  return out;
}

// A whole decimal number and nothing else (no blanks, sign or fraction).
std::optional<int64_t> WholeField(std::string_view field) {
  // Eighteen nines still fit in an int64_t, so the length limit keeps ParseInt clear of overflow.
  if (field.empty() || field.size() > 18) return std::nullopt;
  for (const char c : field)
    if (c < '0' || c > '9') return std::nullopt;
  return host::ParseInt(field);
}

FeedLine Plain(int64_t key, std::string_view time, std::string_view text) {
  FeedLine l;
  l.key = key;
  l.timestamp = EscapeRichText(time);
  l.str = EscapeRichText(text);
  return l;
}

}  // namespace

ParsedFeedLine ParseFeedLine(std::string_view text, const StageNameOf& stageName) {
  ParsedFeedLine out;
  // Tested before the line is split or quoted, so the fault of an oversized line carries its
  // length and not its text.
  if (text.size() > kMaxFeedLineBytes) {
    out.fault = "guild feed line refused: " + std::to_string(text.size()) + " bytes, more than " +
                std::to_string(kMaxFeedLineBytes);
    return out;
  }
  const std::vector<std::string_view> f = SplitFields(text);
  const std::string quoted = "guild feed line '" + std::string(text) + "'";
  if (f.empty()) {
    out.fault = quoted + " has no fields";
    return out;
  }
  if (f[0] == "1") {
    if (f.size() < 3) {
      out.fault = quoted + ": a donation without its time or text";
      return out;
    }
    out.line = Plain(kFeedDonation, f[1], f[2]);
    return out;
  }
  if (f[0] == "2") {
    std::string why;
    std::optional<std::string> stage;
    std::optional<int64_t> camp;
    if (f.size() < 5) {
      why = "a raid kill without its stage, camp or member";
    } else {
      // The camp first: a line already refused looks up no stage (whose miss has a line of its own).
      camp = WholeField(f[3]);
      const auto stageKey = WholeField(f[2]);
      // The first reason found stands: with a bad camp `stage` stays empty, and the stage test
      // below must not overwrite `why`.
      if (!camp || *camp < 1 || *camp > 4)
        why = "no camp " + std::string(f[3]);
      else if (stageKey && stageName)
        stage = stageName(*stageKey);
      if (why.empty() && !stage) why = "no raid stage " + std::string(f[2]);
    }
    // "2|10:00|7|9|Ann" fails on camp 9 and becomes a plain line with the time "10:00" and the
    // text "7 9 Ann". Its key is kFeedOther, so callers do not take it for a kill.
    if (!why.empty()) {
      out.fault = quoted + ": " + why + ", shown as it is";
      out.line = Plain(kFeedOther, f.size() > 1 ? f[1] : std::string_view{}, Joined(f, 2));
      return out;
    }
    FeedLine l;
    l.key = kFeedRaidKill;
    l.timestamp = EscapeRichText(f[1]);
    l.str = "公會成員 " + EscapeRichText(f[4]) + "擊殺了公會副本 " + EscapeRichText(*stage) + " " +
            std::string(kFeedCampNames[static_cast<std::size_t>(*camp - 1)]);
    out.line = std::move(l);
    out.member = std::string(f[4]);
    return out;
  }
  if (f.size() < 2) {
    out.fault = quoted + ": a line without its time or text";
    return out;
  }
  // These lines carry no kind in front: in "10:00|hello" the first field is already the time.
  // Fields after the second are dropped.
  out.line = Plain(kFeedOther, f[0], f[1]);
  return out;
}

}  // namespace client
