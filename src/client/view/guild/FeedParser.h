// Reading the guild feed's lines: what the server writes ("kind|time|fields...", split at "|" with empty
// fields dropped) read into the line the feed page shows. Pure: the raid stages' names come in as a
// lookup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/guild/FeedLine.h"

namespace client {

// What a line is about, as `FeedLine::key` holds it.
inline constexpr int64_t kFeedOther = 0, kFeedDonation = 1, kFeedRaidKill = 2;

// Longer lines are refused: no feed line the server writes comes near it, and a line is measured each
// time it is laid out.
inline constexpr std::size_t kMaxFeedLineBytes = 1024;

struct ParsedFeedLine {
  // Nothing when the line cannot be shown at all (no fields, too long, a donation or other line
  // without its text).
  std::optional<FeedLine> line;
  // A raid kill's member name as the server wrote it (the own-kill test); empty for other lines.
  std::string member;
  // Set when the line was refused or shown otherwise than its kind says: the one error line to write.
  std::string fault;
};

// A stage's name in the raid table; nothing when the stage has no row.
using StageNameOf = std::function<std::optional<std::string>(int64_t stage)>;

// The camps' names, camps 1 to 4 at [0] to [3].
inline constexpr std::array<std::string_view, 4> kFeedCampNames = {"熱血陣營", "三國陣營", "武俠陣營",
                                                                   "刀劍陣營"};

// Every outside text of the line shown is escaped for rich text. A raid kill whose stage has no row,
// whose camp lies outside 1 to 4 or that lacks fields is shown as a plain line of what follows its
// kind: the time text and the rest joined by blanks.
ParsedFeedLine ParseFeedLine(std::string_view text, const StageNameOf& stageName);

}  // namespace client
