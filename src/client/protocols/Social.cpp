// Decoding the social screens' replies.
#include "client/protocols/Social.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Reads one list of mails row by row. A bad row costs only itself: it is left out with a line in
// `faults`, and the rows after it are still read in order. `award` marks the list whose rows must
// also carry a text `awards`.
std::vector<MailRow> DecodeMails(const host::Json& reply, std::string_view field, bool award,
                                 std::vector<std::string>& faults) {
  std::vector<MailRow> out;
  const host::Json* list = host::Field(reply, field);
  // An absent or null list is an empty one and adds no fault. This test has to stay ahead of the
  // dereference below, because a missing field leaves no list to look at.
  if (host::isNull(list)) return out;
  if (!list->is_array()) {
    faults.push_back("RequestMails: '" + std::string(field) + "' is not a list");
    return out;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& row = (*list)[i];
    // The index is the row's place in the reply, from 0, so "infos[2]" names the third row sent
    // even when an earlier one was left out.
    const std::string where = "RequestMails: " + std::string(field) + "[" + std::to_string(i) + "]";
    if (!row.is_object()) {
      faults.push_back(where + " is not an object");
      continue;
    }
    // `ts` is the one field both kinds of mail must have; a title or content that does not read
    // becomes "" and the mail stays.
    auto ts = host::GetInt(row, "ts");
    if (!ts) {
      faults.push_back(where + " has no numeric 'ts'");
      continue;
    }
    MailRow m;
    m.ts = *ts;
    m.title = host::GetString(row, "title").value_or("");
    m.content = host::GetString(row, "content").value_or("");
    if (award) {
      auto text = host::GetString(row, "awards");
      // "" and unreadable differ here: "" is kept as an award mail that grants nothing, while a
      // missing or non-text field drops the mail. Nothing has been pushed yet at this point, so
      // `continue` discards the half-filled row.
      if (!text) {
        faults.push_back(where + " has no text 'awards'");
        continue;
      }
      m.awards = std::move(*text);
    }
    out.push_back(std::move(m));
  }
  return out;
}

// A ranking list: nothing when absent or empty, or (with a line) when its last entry is no own entry.
std::optional<RankList> DecodeRanks(const host::Json& reply, std::string_view field,
                                    std::vector<std::string>& faults) {
  const host::Json* list = host::Field(reply, field);
  if (host::isNull(list)) return std::nullopt;
  const std::string where = "RequestOpenRanks: '" + std::string(field) + "'";
  if (!list->is_array()) {
    faults.push_back(where + " is not a list");
    return std::nullopt;
  }
  // Has to come before `back()`, which needs at least one entry.
  if (list->empty()) return std::nullopt;
  // The last entry is the player's own and is not one of the ranked players. With 4 entries, index
  // 3 gives `rank` and `value`, and indexes 0 to 2 become `views`; a list holding the own entry
  // alone gives empty `views`.
  const host::Json& own = list->back();
  auto rank = own.is_object() ? host::GetInt(own, "rank") : std::nullopt;
  // `rank` has no fallback: without it the last entry cannot be told from a ranked player, so the
  // whole list is refused rather than shown with a wrong own place.
  if (!rank) {
    faults.push_back(where + ": the last entry is not an object with a whole 'rank'");
    return std::nullopt;
  }
  RankList r;
  r.rank = *rank;
  // The value is kept as whatever JSON was sent, with no check of its kind; when the field is
  // missing the box keeps its default.
  if (const host::Json* v = host::Field(own, "value")) r.value = *v;
  for (std::size_t i = 0; i + 1 < list->size(); ++i) {
    const host::Json& e = (*list)[i];
    if (!e.is_object()) {
      faults.push_back(where + "[" + std::to_string(i) + "] is not an object");
      // A blank entry holds the place, so `views[i]` still matches entry i of the reply. Skipping
      // it, as the mail lists do with bad rows, would move everyone below up one rank.
      r.views.push_back({});
      continue;
    }
    RankEntry entry;
    entry.name = host::GetString(e, "name").value_or("");
    if (const host::Json* v = host::Field(e, "value")) entry.value = *v;
    r.views.push_back(std::move(entry));
  }
  return r;
}

// Reads one friend, for the rows of a list as well as for the single `friend` of a search. Only
// `id` is required; the other numbers fall back to 0, `mode` to -1 and `name` to "", none of which
// adds a fault.
std::optional<FriendWire> DecodeFriend(const host::Json& row, const std::string& where,
                                       std::vector<std::string>& faults) {
  auto id = row.is_object() ? host::GetInt(row, "id") : std::nullopt;
  if (!id) {
    faults.push_back(where + " has no whole 'id'");
    return std::nullopt;
  }
  FriendWire f;
  f.id = *id;
  f.icon = host::GetInt(row, "icon").value_or(0);
  f.level = host::GetInt(row, "level").value_or(0);
  f.vip = host::GetInt(row, "vip").value_or(0);
  f.power = host::GetInt(row, "power").value_or(0);
  f.logTime = host::GetInt(row, "logTime").value_or(0);
  f.send = host::GetInt(row, "send").value_or(0);
  f.recv = host::GetInt(row, "recv").value_or(0);
  f.mode = host::GetInt(row, "mode").value_or(-1);
  f.name = host::GetString(row, "name").value_or("");
  return f;
}

}  // namespace

std::vector<FriendWire> DecodeFriendRows(const host::Json* list, std::string_view where,
                                         std::vector<std::string>& faults) {
  std::vector<FriendWire> out;
  if (host::isNull(list)) return out;
  if (!list->is_array()) {
    faults.push_back(std::string(where) + " is not a list");
    return out;
  }
  // A refused row adds its own line to `faults` inside DecodeFriend and is skipped here, so the
  // result can be shorter than the list but keeps its order.
  for (std::size_t i = 0; i < list->size(); ++i)
    if (auto f = DecodeFriend((*list)[i], std::string(where) + "[" + std::to_string(i) + "]", faults))
      out.push_back(std::move(*f));
  return out;
}

// Ends in one of three ways: a failure when the reply or its `result` cannot be read, a decoded
// refusal carrying only its text, or a success with lists and faults. The other decoders below
// follow the same steps.
Decoded<MailsReply> MailsReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<MailsReply>::Fail("the reply is not an object");
  MailsReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<MailsReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  // A refusal still counts as decoded. The lists are not read and stay empty, so a caller has to
  // look at `result` before using them.
  if (!r.result.empty()) return Decoded<MailsReply>::Ok(std::move(r));
  r.infos = DecodeMails(reply, "infos", false, r.faults);
  // Both lists write to the same `faults`, the lines of `infos` first; a refused `awards` list
  // leaves the information mails as read.
  r.awards = DecodeMails(reply, "awards", true, r.faults);
  return Decoded<MailsReply>::Ok(std::move(r));
}

Decoded<ReadMailReply> ReadMailReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<ReadMailReply>::Fail("the reply is not an object");
  ReadMailReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<ReadMailReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<ReadMailReply>::Ok(std::move(r));
  // Stricter than the mail lists: a fault in the awards fails the whole reply instead of dropping
  // an entry, so a caller never gets part of a grant.
  if (auto bad = AwardListFault(reply, "awards")) return Decoded<ReadMailReply>::Fail(*bad);
  // Absent or null leaves `awards` as the empty list it starts as, which is a success that grants
  // nothing.
  if (const host::Json* awards = host::Field(reply, "awards"); !host::isNull(awards)) {
    if (!awards->is_array()) return Decoded<ReadMailReply>::Fail("'awards' is not a list");
    r.awards = *awards;
  }
  return Decoded<ReadMailReply>::Ok(std::move(r));
}

Decoded<OpenRanksReply> OpenRanksReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<OpenRanksReply>::Fail("the reply is not an object");
  OpenRanksReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<OpenRanksReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<OpenRanksReply>::Ok(std::move(r));
  // The six lists are read independently: one that is refused becomes nothing and adds a line, and
  // the others are kept.
  r.powers = DecodeRanks(reply, "powers", r.faults);
  r.scenes = DecodeRanks(reply, "scenes", r.faults);
  r.levels = DecodeRanks(reply, "levels", r.faults);
  r.stars = DecodeRanks(reply, "stars", r.faults);
  r.charges = DecodeRanks(reply, "charges", r.faults);
  r.spends = DecodeRanks(reply, "spends", r.faults);
  return Decoded<OpenRanksReply>::Ok(std::move(r));
}

Decoded<FriendsInfoReply> FriendsInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<FriendsInfoReply>::Fail("the reply is not an object");
  FriendsInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<FriendsInfoReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<FriendsInfoReply>::Ok(std::move(r));
  // A field that is not a list gives an empty vector and a line in `faults`, not a failure, so the
  // other two lists still reach the screen.
  r.friends = DecodeFriendRows(host::Field(reply, "friends"), "RequestFriendsInfo: friends", r.faults);
  r.ready = DecodeFriendRows(host::Field(reply, "ready"), "RequestFriendsInfo: ready", r.faults);
  r.recommands =
      DecodeFriendRows(host::Field(reply, "recommands"), "RequestFriendsInfo: recommands", r.faults);
  return Decoded<FriendsInfoReply>::Ok(std::move(r));
}

Decoded<FriendsRecommandReply> FriendsRecommandReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<FriendsRecommandReply>::Fail("the reply is not an object");
  FriendsRecommandReply r;
  // The rule here is EmptyOnly, narrower than the one for RequestFriendsInfo, and a `result` that
  // does not read as text fails the reply.
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<FriendsRecommandReply>::Fail("result is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<FriendsRecommandReply>::Ok(std::move(r));
  r.recommands =
      DecodeFriendRows(host::Field(reply, "recommands"), "RequestFriendsRecommand: recommands", r.faults);
  return Decoded<FriendsRecommandReply>::Ok(std::move(r));
}

Decoded<SearchFriendReply> SearchFriendReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SearchFriendReply>::Fail("the reply is not an object");
  SearchFriendReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<SearchFriendReply>::Fail("result is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<SearchFriendReply>::Ok(std::move(r));
  // A missing or null `friend` is a success with nothing found and no fault. One without a whole
  // `id` also leaves `found` empty but adds a line, so `faults` tells the two cases apart.
  if (const host::Json* f = host::Field(reply, "friend"); !host::isNull(f))
    r.found = DecodeFriend(*f, "RequestSearchFriend: friend", r.faults);
  return Decoded<SearchFriendReply>::Ok(std::move(r));
}

}  // namespace client::protocol
