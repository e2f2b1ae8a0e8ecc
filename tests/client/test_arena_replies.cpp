// The arena's replies decoded: what a sound state, challenge, sweep and ranking reply give, the peer
// rules every list shares (each bad field refused with its name, so the screen keeps its last state), and
// the lord-first order the records build of a line-up with empty positions and slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/protocols/Arena.h"
#include "client/protocols/protocol.h"
#include "client/records/ArenaRecords.h"
#include "support/JsonPath.h"

namespace {

using namespace client::protocol;
using host::Json;
using testsupport::Put;

// A peer with a full line-up: the lord 90020 in the third position, a hero with two gear slots of
// which the second is empty, an empty position.
Json Peer(int64_t id, int64_t rank) {
  const Json equips = Json::array({{{"id", 10010}, {"level", 5}}, nullptr});
  return {
      {"id", id},
      {"rank", rank},
      {"icon", 50010},
      {"name", "青山"},
      {"power", 12345},
      {"level", 40},
      {"formation",
       Json::array({{{"id", 50010}, {"level", 30}, {"grade", 8}, {"skin", 0}, {"equips", equips}},
                    nullptr,
                    {{"id", 90020}, {"level", 40}, {"grade", 0}, {"skin", 80010}, {"equips", Json::array()}},
                    {{"id", 60010}, {"level", 20}, {"grade", 12}, {"skin", 1}, {"equips", Json::array()}}})}};
}

// Serves as the sound body that the refusal tests below damage one field at a time. The first peer
// has rank 0, which must decode because 0 is the lowest rank allowed; -1 is refused.
Json Info() {
  return {{"rank", 7}, {"honor", 1250}, {"spirit", 24}, {"peers", Json::array({Peer(1, 0), Peer(2, 7)})}};
}

TEST(ArenaReplies, TheThreeMessagesAreSpokenAndASoundReplyGivesItsFields) {
  for (std::string_view name : {"RequestArenaInfo", "RequestArenaFight", "RequestArenaRanks"})
    EXPECT_NE(std::find(std::begin(Spoken), std::end(Spoken), name), std::end(Spoken)) << name;

  // Decode gives a result that tests false on failure and then carries the reason in error(). The
  // ASSERT has to come before any use of `info->`, since a failed result holds no reply to read.
  const auto info = ArenaInfoReply::Decode(Info());
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(info->result, "");
  EXPECT_EQ(info->rank, 7);
  EXPECT_EQ(info->honor, 1250);
  EXPECT_EQ(info->spirit, 24);
  ASSERT_EQ(info->peers.size(), 2u);
  const ArenaPeerWire& p = info->peers[1];
  EXPECT_EQ(p.id, 2);
  EXPECT_EQ(p.name, "青山");
  ASSERT_EQ(p.formation.size(), 4u);
  // Four positions go in and four come out, so an index in the decoded line-up still names the
  // same position. Dropping the null would move the lord from index 2 to index 1.
  EXPECT_FALSE(p.formation[1].id) << "a null position is an entry without a hero";
  ASSERT_EQ(p.formation[0].equips.size(), 2u);
  EXPECT_EQ(p.formation[0].equips[0].id, 10010);
  EXPECT_EQ(p.formation[0].equips[0].level, 5);
  EXPECT_FALSE(p.formation[0].equips[1].id) << "a null slot is an empty one";

  // A refusal is all a state reply says; a null result is none.
  const auto refused = ArenaInfoReply::Decode(Json{{"result", "競技場未開放"}});
  // This body lacks rank, honor, spirit and peers, each of which is required when no refusal text
  // is present. A non-empty `result` therefore has to be considered before the missing fields are.
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, "競技場未開放");
  Json nullResult = Info();
  nullResult["result"] = nullptr;
  // The other fields are still in place here, so the null `result` is the one thing being tried,
  // and it must not make a sound state fail.
  ASSERT_TRUE(ArenaInfoReply::Decode(nullResult));

  const Json fight = {{"result", ""},
                      {"win", 1},
                      {"rank", 4},
                      {"data", "{}"},
                      {"awards", Json::array({{{"id", 17}, {"count", 30}}})},
                      {"rewards", Json::array({{{"id", 10}, {"count", 20}}})}};
  const auto won = ArenaFightReply::Decode(fight);
  ASSERT_TRUE(won) << won.error();
  EXPECT_EQ(won->win, 1);
  EXPECT_EQ(won->rank, 4);
  EXPECT_EQ(won->awards.size(), 1u);
  EXPECT_EQ(won->rewards.size(), 1u);
  // `data` has no field of its own in these checks; it is read through `reply`, which keeps the
  // body as it arrived.
  EXPECT_EQ(won->reply->at("data"), "{}") << "the battle player gets the whole reply";
  // A `win` of -1 is a valid value, so the floor of 0 that ranks and counts have must not be
  // applied to it. The body also has no `rank`, which a fight reply may leave out.
  const auto changed = ArenaFightReply::Decode(Json{{"result", ""}, {"win", -1}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->win, -1);
  EXPECT_TRUE(changed->awards.empty() && changed->rewards.empty()) << "absent lists are empty";
  // With refusal text the missing `win` is accepted. With an empty `result` the same gap is an
  // error, as the "no win" case in the next test shows.
  const auto denied = ArenaFightReply::Decode(Json{{"result", "體力不足"}});
  ASSERT_TRUE(denied);
  EXPECT_EQ(denied->result, "體力不足");
  // Stricter than the state reply, which takes a null `result` as no refusal. Sharing one reading
  // of `result` between the two would break one of these checks.
  EXPECT_FALSE(ArenaFightReply::Decode(Json{{"result", nullptr}, {"win", 1}})) << "a fight needs its text";

  const auto swept = ArenaSweepReply::Decode(
      Json{{"result", ""}, {"spirit", 18}, {"awards", Json::array({{{"id", 11}, {"count", 5}}})}});
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->spirit, 18);
  EXPECT_EQ(swept->awards.size(), 1u);
  // Without a whole `spirit` the sweep's awards are still the player's; the screen names the field.
  for (const Json& spirit : {Json(), Json("18"), Json(2.5), Json(-1)}) {
    Json body = {{"result", ""}, {"awards", Json::array({{{"id", 11}, {"count", 5}}})}};
    // The null entry stands for "leave the field out", so the first pass tries a missing `spirit`,
    // and the other three try text, a fraction and a negative number.
    if (!spirit.is_null()) body["spirit"] = spirit;
    const auto r = ArenaSweepReply::Decode(body);
    ASSERT_TRUE(r) << spirit.dump();
    // The reply itself succeeds while `spirit` stays unset, so code that uses it must test it
    // before reading the number.
    EXPECT_FALSE(r->spirit) << spirit.dump();
    EXPECT_EQ(r->awards.size(), 1u);
  }

  const auto ranks = ArenaRanksReply::Decode(Json{{"ranks", Json::array({Peer(5, 0)})}});
  ASSERT_TRUE(ranks);
  ASSERT_EQ(ranks->ranks.size(), 1u);
  EXPECT_EQ(ranks->ranks[0].id, 5);
}

// Every case changes one field of a fresh sound body, so a refusal can come from that change
// alone, and the error text has to name the field by its full path.
TEST(ArenaReplies, ABadFieldIsRefusedWithItsName) {
  struct Case {
    std::string what;
    std::string path;  // set in a sound body; "-path" removes it
    // Ignored when the path starts with "-", which is why those rows pass nullptr.
    Json value;
    // Matched as a part of the error text. Where it opens with a quote, as in "'rank' is missing",
    // it pins the top-level field, because a peer's error has "peers[0]." between the quote and
    // the name.
    std::string named;  // what the failure must name
  };
  // Numbers in a path are list indexes counted from 0. Setting formation.6 on a list of four makes
  // it seven entries long, one way to get past the allowed length. The rank 1e19 is a whole number
  // but larger than a signed 64-bit integer can hold, about 9.22e18, so it reaches the range check
  // and not the fraction check.
  const std::vector<Case> peers = {
      {"a peer without id", "-peers.1.id", nullptr, "peers[1].id' is missing"},
      {"an id that is text", "peers.1.id", "2", "peers[1].id' is not a number"},
      {"a negative rank", "peers.1.rank", -1, "peers[1].rank' is below 0"},
      {"a fractional rank", "peers.1.rank", 2.5, "peers[1].rank' is not a whole number"},
      {"a rank past the range", "peers.1.rank", 1e19, "peers[1].rank' lies outside"},
      {"a peer without rank", "-peers.0.rank", nullptr, "peers[0].rank' is missing"},
      {"a name that is a number", "peers.0.name", 5, "peers[0].name' is not text"},
      {"a fractional power", "peers.0.power", 1.5, "peers[0].power' is not a whole number"},
      {"seven positions", "peers.1.formation.6", nullptr, "peers[1].formation' holds 7 entries"},
      {"a position that is a number", "peers.1.formation.1", 3, "peers[1].formation[1]' is neither"},
      {"a position that is a list", "peers.1.formation.1", Json::array(),
       "peers[1].formation[1]' is neither"},
      {"equips that is an object", "peers.1.formation.0.equips", Json::object(),
       "peers[1].formation[0].equips' is not a list"},
      {"equips that is text", "peers.1.formation.2.equips", "[]",
       "peers[1].formation[2].equips' is not a list"},
      {"a slot that is text", "peers.1.formation.0.equips.1", "x", "formation[0].equips[1]' is neither"},
      {"a fractional grade", "peers.1.formation.3.grade", 7.5, "formation[3].grade' is not a whole number"},
      {"a formation that is an object", "peers.1.formation", Json::object(),
       "peers[1].formation' is not a list"},
      {"a peer that is a list", "peers.0", Json::array(), "peers[0]' is not an object"},
  };
  const std::vector<Case> info = {
      {"no peers", "-peers", nullptr, "'peers' is missing"},
      {"peers that is an object", "peers", Json::object(), "'peers' is not a list"},
      {"no rank", "-rank", nullptr, "'rank' is missing"},
      {"a negative own rank", "rank", -3, "'rank' is below 0"},
      {"an honour that is text", "honor", "1250", "'honor' is not a number"},
      {"no energy", "-spirit", nullptr, "'spirit' is missing"},
  };
  // The body is taken by value, so the edits stay in this copy and the caller's sound body can
  // serve the next case.
  auto edited = [](Json body, const Case& c) {
    if (c.path[0] != '-') {
      Put(body, c.path, c.value);
      return body;
    }
    // Removes the field at the path: walks to its parent, then erases its key.
    Json* at = &body;
    // Starts after the "-". For "-peers.1.id" the loop steps into "peers", then into entry 1, and
    // stops with `from` at "id", which has no dot after it.
    std::size_t from = 1;
    for (std::size_t dot; (dot = c.path.find('.', from)) != std::string::npos; from = dot + 1) {
      const std::string key = c.path.substr(from, dot - from);
      at = at->is_array() ? &(*at)[std::stoul(key)] : &(*at)[key];
    }
    // Erases by key, so a "-" path has to end in a field of an object and not in a list index.
    at->erase(c.path.substr(from));
    return body;
  };
  for (const auto* table : {&peers, &info})
    for (const Case& c : *table) {
      SCOPED_TRACE(c.what);
      const auto r = ArenaInfoReply::Decode(edited(Info(), c));
      ASSERT_FALSE(r);
      EXPECT_NE(r.error().find(c.named), std::string::npos) << r.error();
    }
  // The ranking list reads its peers by the same rules, under its own field.
  for (const Case& c : peers) {
    SCOPED_TRACE("ranks: " + c.what);
    Case moved = c;
    // Moves the case to the other field: "-peers.1.id" becomes "-ranks.1.id". Each path in the
    // table contains "peers", so this search needs no check.
    moved.path.replace(moved.path.find("peers"), 5, "ranks");
    // Some expected texts start further in, such as "formation[0].equips[1]' is neither", and have
    // no "peers" to replace. Calling replace with npos would throw.
    if (const auto at = moved.named.find("peers"); at != std::string::npos)
      moved.named.replace(at, 5, "ranks");
    const auto r = ArenaRanksReply::Decode(edited(Json{{"ranks", Info()["peers"]}}, moved));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(moved.named), std::string::npos) << r.error();
  }
  // An empty object has no `ranks`, and that is refused; it is not read as an empty ranking.
  EXPECT_FALSE(ArenaRanksReply::Decode(Json::object()));

  // Both lists are present and empty, so the rows below can replace them or remove `win` without a
  // second fault.
  const Json fight = {{"result", ""}, {"win", 1}, {"awards", Json::array()}, {"rewards", Json::array()}};
  const std::vector<Case> fights = {
      {"no win", "-win", nullptr, "'win' is missing"},
      {"a win that is text", "win", "1", "'win' is not a number"},
      {"awards that is an object", "awards", Json::object(), "'awards' is not a list"},
      {"rewards that is text", "rewards", "[]", "'rewards' is not a list"},
      {"a negative award", "awards", Json::array({{{"id", 17}, {"count", -30}}}),
       "'awards[0].count' is below 0"},
  };
  for (const Case& c : fights) {
    SCOPED_TRACE(c.what);
    const auto r = ArenaFightReply::Decode(edited(fight, c));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(c.named), std::string::npos) << r.error();
  }
  // The `spirit` is sound, so the refusal comes from `awards`. Unlike a bad `spirit`, a bad award
  // list fails the whole sweep.
  const auto sweep = ArenaSweepReply::Decode(Json{{"result", ""}, {"spirit", 18}, {"awards", "11,5"}});
  ASSERT_FALSE(sweep);
  EXPECT_NE(sweep.error().find("'awards' is not a list"), std::string::npos);
}

TEST(ArenaRecords, TheLineUpIsKeptInOrderAndSortedLordFirstWithEmptyEntriesKept) {
  auto wire = ArenaInfoReply::Decode(Info());
  ASSERT_TRUE(wire);
  const client::ArenaInfo info = client::ArenaInfo::New(*wire);
  EXPECT_EQ(info.rank, 7);
  ASSERT_EQ(info.peers.size(), 2u);
  const client::ArenaPeer& p = info.peers[0];
  std::vector<int64_t> formation, sort;
  // An empty position has no id and is written as 0, so it can be seen in the compared lists.
  for (const auto& h : p.formation) formation.push_back(h.id.value_or(0));
  for (const auto& h : p.sort) sort.push_back(h.id.value_or(0));
  EXPECT_EQ(formation, (std::vector<int64_t>{50010, 0, 90020, 60010}));
  // The lord moves from index 2 to the front and the others keep their relative order: 50010,
  // empty, 60010. This is a move and not a sort by id, which would put 60010 elsewhere.
  EXPECT_EQ(sort, (std::vector<int64_t>{90020, 50010, 0, 60010}));
  EXPECT_EQ(p.sort[0].skin, 80010) << "the lord's outfit goes with it";
  // Entry 1 after the move is the hero from position 0, and its two slots, the empty one included,
  // came along with it.
  ASSERT_EQ(p.sort[1].equips.size(), 2u);
  EXPECT_FALSE(p.sort[1].equips[1].id);

  // Without a lord the order stays; an id above 90000 that is no lord's form is a hero here.
  std::vector<client::ArenaPeerHero> noLord(3);
  // Entry 1 is left as constructed, without an id, so the list also shows that an empty entry
  // survives when no lord is found.
  noLord[0].id = 90050;
  noLord[2].id = 50010;
  const auto kept = client::ArenaPeer::SortLordFirst(noLord);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].id, 90050);
  EXPECT_FALSE(kept[1].id);
  EXPECT_EQ(kept[2].id, 50010);
  EXPECT_TRUE(client::ArenaPeer::SortLordFirst({}).empty());
}

}  // namespace
