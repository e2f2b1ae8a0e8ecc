// Counts and ids of every reply that carries them, through the request layer, each with its request
// pending: a count or id past ±(2^53−1) (and at the ends of the 64-bit range) and a negative one each
// settle the request through its failure, write one line naming the message and the field, and reach no
// handler, so the player state stays as it was. A success whose own change the server has made (a
// price paid, a hero decomposed, an item used) keeps it: its handler hears the reply with no award and
// a fault naming the field, and writes that line. (An id within the range that no table knows is judged
// where the tables are: the award credit rule, the essence shop, the relic screen and the award views.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/Play.h"
#include "client/logic/Network.h"
#include "client/protocols/Admire.h"
#include "client/protocols/Altar.h"
#include "client/protocols/Arena.h"
#include "client/protocols/ArtSummon.h"
#include "client/protocols/Artifacts.h"
#include "client/protocols/Boss.h"
#include "client/protocols/Charge.h"
#include "client/protocols/Composition.h"
#include "client/protocols/DailyScene.h"
#include "client/protocols/DailyTasks.h"
#include "client/protocols/Fashion.h"
#include "client/protocols/Festival.h"
#include "client/protocols/FireRaid.h"
#include "client/protocols/Forhero.h"
#include "client/protocols/Growth.h"
#include "client/protocols/Guild.h"
#include "client/protocols/GuildFeed.h"
#include "client/protocols/GuildRaid.h"
#include "client/protocols/GuildStore.h"
#include "client/protocols/HotArena.h"
#include "client/protocols/Invading.h"
#include "client/protocols/Ladder.h"
#include "client/protocols/Mine.h"
#include "client/protocols/MysteriousTreasure.h"
#include "client/protocols/RelicSummon.h"
#include "client/protocols/Robbing.h"
#include "client/protocols/Rune.h"
#include "client/protocols/Shop.h"
#include "client/protocols/Social.h"
#include "client/protocols/SoulStore.h"
#include "client/protocols/Stage.h"
#include "client/protocols/StarPlatform.h"
#include "client/protocols/Statue.h"
#include "client/protocols/Summon.h"
#include "client/protocols/Tiger.h"
#include "client/protocols/Treasure.h"
#include "client/protocols/WakeEquip.h"
#include "client/protocols/WarAcademy.h"
#include "client/protocols/Warehouse.h"
#include "client/protocols/Week.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/JsonPath.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// Checks the request layer against a table of replies. Rows pairs a typed request with a sound
// reply body and the dotted paths of the numbers in it; Send and Kept turn the request into a
// function that sends it and notes in a Heard which callback ran. The single test sends each
// request, first answers with the sound body, then repeats the exchange with one number replaced
// at a time. Errors and State show what an exchange logged and whether the player changed. One
// client, logged in once, serves the whole table, so each exchange has to be settled before the
// next begins.
constexpr int64_t kMax = (int64_t{1} << 53) - 1;

using testsupport::Put;

// What one pending request heard: its reply handled, or its failure.
struct Heard {
  // Counters rather than flags, so that a request settled twice shows as 2 and one settled both
  // ways shows as 1 and 1. The callbacks hold a reference to this object, so it has to live until
  // the request is settled; the test creates one for each exchange and runs the answering frame
  // before it goes out of scope.
  int done = 0, failed = 0;
  std::string fault;  // what the reply's fault says, for a success that keeps its own change
};

// Sends a typed request; the counters say which of its callbacks ran.
template <class Request>
std::function<void(client::Network&, Heard&)> Send(Request request) {
  // The request is captured by value, so the returned function can be called again and again: once
  // for the sound body and once for each bad value. Its type is erased here, which lets rows with
  // different request types sit in one vector, while the callbacks below still name the exact
  // Reply type.
  return [request](client::Network& net, Heard& heard) {
    // Exactly one of the two callbacks is expected to run for a request. Both are given, so that a
    // refused reply is seen as a failure and not merely as a missing success.
    net.RpcCall(
        request, [&heard](const typename Request::Reply&) { ++heard.done; },
        [&heard](const client::ReplyFailed&) { ++heard.failed; });
  };
}

// The same for a success that keeps its own change: `fault` reads what its handler is told.
template <class Request, class Fault>
std::function<void(client::Network&, Heard&)> SendKept(Request request, Fault fault) {
  // Both the request and `fault` are copied into the function, and `fault` once more into the
  // reply callback, so nothing here depends on the arguments of SendKept after it has returned.
  return [request, fault](client::Network& net, Heard& heard) {
    // The failure callback is still given, because such a request can fail as any other does. The
    // test accepts a refusal from these rows as well and decides by what was heard.
    net.RpcCall(
        request,
        [&heard, fault](const typename Request::Reply& reply) {
          // Counted even when the reply carries a fault: the handler did hear the reply. This is
          // what separates a kept success from a refusal, where this counter stays 0 and `failed`
          // becomes 1.
          ++heard.done;
          // Copied into the Heard, because the reply is only at hand during the callback, while
          // the test looks at the fault after the frame. A sound reply is expected to leave no
          // text to read here.
          heard.fault = fault(reply);
        },
        [&heard](const client::ReplyFailed&) { ++heard.failed; });
  };
}
// Reads the fault text from whichever member the reply type has, so that rows need not say where
// it is kept. The member is chosen at compile time for each Reply. An empty result means no fault,
// and the test relies on that to tell a kept success with a fault from other outcomes.
template <class Reply>
std::string FaultOf(const Reply& r) {
  // The order of the branches decides for a type that has more than one of these members:
  // `awardsFault` is taken before `faults`, and `faults` before `fault`. The checks depend on the
  // template parameter, so a missing member makes the condition false instead of breaking the
  // build, and the branches not chosen are not instantiated.
  if constexpr (requires { r.awardsFault; }) {
    return r.awardsFault;
  } else if constexpr (requires { r.faults; }) {
    // A reply with a list of faults gives them all in one text, one per line: {"a", "b"} becomes
    // "a\nb\n". An empty list gives an empty string, the same answer as a single fault that was
    // not set. Joining them lets the test search one string for the field's name, whichever entry
    // holds it.
    std::string all;
    for (const std::string& f : r.faults) all += f + "\n";
    return all;
  } else {
    // The last branch has no check of its own. A reply type with none of the three members fails
    // to compile here, which shows at once that a request was put in the table with Kept although
    // its reply has no fault to read.
    return r.fault;
  }
}
// The form the table uses for a success that keeps its own change. A row is written with Kept when
// its reply type has a fault member, and with Send when a bad number must refuse the reply
// outright. With Send the fault in Heard stays empty, so such a row cannot pass through the test's
// branch for kept successes.
template <class Request>
std::function<void(client::Network&, Heard&)> Kept(Request request) {
  // The lambda fixes the parameter to this request's Reply, from which FaultOf then deduces its
  // own type.
  return SendKept(request, [](const typename Request::Reply& r) { return FaultOf(r); });
}

// One request with one sound reply. A message may have several rows: "RequestFireRaidFight" has
// one for the awards of a fight, one for its `win` and one for the sweep, which is another request
// type under the same name. Rows are also split when only some of the fields accept a negative
// value, since `negativeRefused` holds for the whole row.
struct Row {
  // The name under which the server sees the request and sends its reply. It has to match what
  // `send` really sends: the test looks up the last message of this name to find the seq, and it
  // expects this name in the error line.
  std::string message;
  // Sends the row's request and ties its callbacks to the given Heard. It is called anew for each
  // value, since a settled request cannot be answered a second time.
  std::function<void(client::Network&, Heard&)> send;
  // Written without a seq, which the test adds to a copy.
  Json body;                        // a sound success
  // Each path should lead to a number that `body` already holds, so that replacing it changes just
  // that number. A part of a path is an object key or a list index depending on the body: in
  // "starlist.0" the 0 is an index, in "buffs.63" the 63 is a key. One path per kind of number is
  // enough where a list has several equal entries.
  std::vector<std::string> fields;  // dotted paths of its counts and ids
  // Defaults to true, so a row that leaves it out has -1 tried on each of its fields. The number
  // of exchanges follows from it: a row with three fields is answered once soundly and then 3 x 6
  // = 18 times with a bad value, while a row with two fields and false here gets 2 x 5 = 10.
  bool negativeRefused = true;      // false: a negative one has a meaning of its own, or its own line
                                    // through the handler (the fields' range is refused all the same)
};

// One entry of an award list in the shape the replies use. `hid` is written out although it is 0,
// so that paths such as "awards.0.hid" replace a number that is there instead of adding a new key.
Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }

// The table itself, built on each call and returned by value. To cover a new reply, add a row with
// a body its decoder accepts and list the paths of its counts and ids. If one of them may be below
// 0, put it in a row of its own with false at the end, as the two rows for "RequestRuneInfo" do:
// there `hammer` and the best award's count are separated from the other numbers.
std::vector<Row> Rows() {
  using namespace client::protocol;
  // In these bodies a braced list whose entries are all pairs starting with a string becomes an
  // object, and other braced lists become arrays: {{"63", 25}} is an object, {100, 300} an array.
  // Json::array is written out where a list must stay one in any case: around objects, around a
  // single entry, and for an empty list, which plain braces would turn into null.
  return {
      {"RequestEquipUp",
       Send(RequestEquipOnceStrong{}),
       {{"result", ""}, {"count", 1}, {"price", 100}, {"grade", 40}},
       {"count", "price", "grade"}},
      {"RequestEquipUp", Send(RequestEquipStrong{}), {{"result", ""}, {"ratio", 1}, {"fee", 100}}, {"fee"}},
      {"RequestEquipUp",
       Send(RequestEquipRefine{}),
       {{"result", ""}, {"pricetype", 30}, {"price", 2}, {"gradeexp", 5}, {"grade", 1}},
       {"price", "gradeexp", "grade"}},
      {"RequestHeroUp", Send(RequestHeroFate{}), {{"result", ""}, {"fate", 2}}, {"fate"}},
      {"RequestHeroUp",
       Send(RequestHeroSureFate{}),
       {{"result", ""}, {"fateexp", 10}, {"stones", 3}},
       {"fateexp", "stones"}},
      {"RequestArtStore",
       Send(RequestArtStore{}),
       {{"result", ""}, {"count", 0}, {"gem", 0}, {"store", Json::array()}},
       {"count", "gem"}},
      {"RequestArtSummon",
       Send(RequestArtSummon{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 50), Award(40101, 1)})}},
       {"awards.0.count", "awards.1.count"}},
      {"RequestArtStoreBuy",
       Send(RequestArtStoreBuy{}),
       {{"result", ""}, {"awards", Json::array({Award(101, 20)})}, {"price", {100, 300}}},
       {"awards.0.count"}},
      {"RequestRelicSummon",
       Send(RequestRelicSummon{}),
       {{"result", ""}, {"awards", Json::array({Award(42011, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      // The award lists the altar, the shops, the mails, the stage, the tasks and the bag credit.
      {"RequestHeroDown",
       Kept(RequestHeroDown{}),
       {{"result", ""}, {"returns", Json::array({Award(100, 5), Award(101, 2)})}},
       {"returns.1.count", "returns.0.id", "returns.0.hid"}},
      {"RequestEquipDown",
       Kept(RequestEquipDown{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestTreasureDown",
       Kept(RequestTreasureDown{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.hid"}},
      {"RequestArtcomDown",
       Kept(RequestArtcomDown{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestDailyAward",
       Kept(RequestDailyAward{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}, {"score", 20}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestReadMail",
       Send(RequestReadMail{}),
       {{"result", ""}, {"awards", Json::array({Award(101, 3)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestHeroStoreBuy",
       Kept(RequestHeroStoreBuy{}),
       {{"result", ""}, {"awards", Json::array({Award(101, 3)})}, {"price", {100, 300}}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestLordUp",
       Kept(RequestLordUp{}),
       {{"result", ""}, {"award", Json::array({Award(100, 5)})}},
       {"award.0.count", "award.0.id"}},
      {"RequestSummon",
       Kept(RequestSummon{}),
       {{"result", ""}, {"fee", 1}, {"awards", Json::array({Award(101, 2)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
      {"RequestSceneFight",
       Send(RequestSceneFight{}),
       {{"result", ""},
        {"win", 1},
        {"awards", Json::array({Award(100, 5)})},
        {"finalawards", Json::array({Award(101, 1)})}},
       {"awards.0.count", "finalawards.0.count", "finalawards.0.id"}},
      {"RequestDailySceneFight",
       Send(RequestDailySceneFight{}),
       {{"result", ""}, {"win", 1}, {"awards", Json::array({Award(11, 30000)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestSceneFast",
       Send(RequestSceneFast{}),
       {{"result", ""}, {"energy", 1}, {"gem", 0}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestStoreBuy",
       Kept(RequestStoreBuy{}),
       {{"result", ""}, {"awards", Json::array({Award(101, 1)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestVipBagGet",
       Kept(RequestVipBagGet{}),
       {{"result", ""}, {"awards", Json::array({Award(101, 1)})}},
       {"awards.0.count", "awards.0.hid"}},
      {"RequestUseItem",
       Kept(RequestUseItem{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestAdmire",
       Send(RequestAdmire{}),
       {{"result", ""}, {"awards", Json::array({Award(100, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      // Single counts and ids.
      {"RequestComposition",
       Send(RequestComposition{}),
       {{"result", ""}, {"item", {{"id", 101}, {"hid", 0}, {"count", 1}}}},
       {"item.id", "item.hid", "item.count"}},
      {"RequestComposition",
       Send(RequestWingComposition{}),
       {{"result", ""}, {"item", {{"id", 31001}, {"hid", 0}, {"count", 1}}}},
       {"item.id", "item.count"}},
      {"RequestWakeEquip",
       Send(RequestWakeEquip{}),
       {{"result", ""}, {"level", 1}, {"exp", 5}},
       {"level", "exp"},
       false},
      {"RequestTreasureUp",
       Send(RequestTreasureStrong{}),
       {{"result", ""}, {"exp", 5}, {"level", 2}},
       {"exp", "level"},
       false},
      {"RequestSkinDown",
       Send(RequestSkinDown{}),
       {{"result", ""}, {"gold", 5}, {"cost", 2}},
       {"gold", "cost"},
       false},
      {"RequestArtSummonInfo",
       Send(RequestArtSummonInfo{}),
       {{"result", ""}, {"count", 1}, {"total", 5}, {"free", 0}},
       {"count", "total"},
       false},
      {"RequestSummonInfo",
       Send(RequestSummonInfo{}),
       {{"result", ""},
        {"lastSmallFree", 0},
        {"smallFreeCount", 1},
        {"lastMiddleFree", 0},
        {"middleCount", 0},
        {"middleTotal", 0},
        {"advanceFreeCount", 0},
        {"advanceIndex", 0},
        {"lucky", 0}},
       {"smallFreeCount", "lucky"},
       false},
      // A fight lost or won (-1 re-reads), and the day's cleared rows (never below 1).
      {"RequestDailySceneFight",
       Send(RequestDailySceneFight{}),
       {{"result", ""}, {"win", 1}},
       {"win"},
       false},
      {"RequestDailyScene", Send(RequestDailyScene{}), {{"result", ""}, {"killed", {5, 9}}}, {"killed.1"}},
      // The tower: its state, a fight, a sweep, a reset and the ranking.
      {"RequestFireRaidInfo",
       Send(RequestFireRaidInfo{}),
       {{"scene", 14},
        {"stars", 3},
        {"peek", 9},
        {"leftStar", 3},
        {"left", 0},
        {"reset", 0},
        {"starlist", {3, 0, 0}},
        {"buffs", {{"63", 25}}},
        {"choise", Json::array({{{"key", 63}, {"value", 50}}})}},
       {"scene", "stars", "peek", "leftStar", "left", "starlist.0", "buffs.63", "choise.0.key",
        "choise.0.value"}},
      {"RequestFireRaidFight",
       Send(RequestFireRaidFight{}),
       {{"result", ""},
        {"win", 1},
        {"awards", Json::array({Award(11, 5)})},
        {"rewards", Json::array({Award(10, 5)})}},
       {"awards.0.count", "rewards.0.id"}},
      // A win below 0 is the server's own word (-1: the fight did not take place).
      {"RequestFireRaidFight", Send(RequestFireRaidFight{}), {{"result", ""}, {"win", 1}}, {"win"}, false},
      {"RequestFireRaidFight",
       Send(RequestFireRaidSweep{}),
       {{"result", ""},
        {"awards", Json::array({Award(11, 5), Award(18, 2)})},
        {"rewards", Json::array({Award(10, 5)})}},
       {"awards.1.count", "rewards.0.count", "awards.0.id"}},
      {"RequestFireRaidReset", Send(RequestFireRaidReset{}), {{"result", ""}, {"gem", 500}}, {"gem"}},
      {"RequestFireRaidRank",
       Send(RequestFireRaidRank{}),
       {{"ranks", Json::array({{{"id", 7}, {"rank", 0}, {"name", "a"}, {"star", 9}}})}},
       {"ranks.0.id", "ranks.0.rank", "ranks.0.star"}},
      // The rune dungeon: its state, a pack, a hit, the guardian, a floor, a reset, the faction award and
      // the discount shop.
      {"RequestRuneInfo",
       Send(RequestRuneInfo{}),
       {{"hammer", 3},
        {"isFree", 0},
        {"count", 2},
        {"revert", 1},
        {"level", 3},
        {"best", Json::array({Award(21011, 5)})},
        {"group", 2},
        {"rank", 1},
        {"objects", {0, 9}},
        {"scores", {5, 6, 7, 8}}},
       {"isFree", "count", "revert", "level", "group", "rank", "objects.1", "scores.2", "best.0.id"}},
      // A negative hammer asks for a pack; a negative best count marks a best award found.
      {"RequestRuneInfo",
       Send(RequestRuneInfo{}),
       {{"hammer", 3},
        {"isFree", 0},
        {"count", 2},
        {"revert", 1},
        {"level", 3},
        {"best", Json::array({Award(21011, 5)})},
        {"group", 2},
        {"rank", 1},
        {"objects", {0, 9}},
        {"scores", {5, 6, 7, 8}}},
       {"hammer", "best.0.count"},
       false},
      {"RequestRuneHammer", Send(RequestRuneHammer{}), {{"result", ""}, {"gem", 2500}}, {"gem"}},
      {"RequestRuneDig",
       Send(RequestRuneDig{}),
       {{"result", ""}, {"effect", 1}, {"awards", Json::array({Award(10, 5)})}},
       {"awards.0.count", "awards.0.id"}},
      // An effect the screen does not know is its own line there.
      {"RequestRuneDig", Send(RequestRuneDig{}), {{"result", ""}, {"effect", 1}}, {"effect"}, false},
      {"RequestRuneFight",
       Send(RequestRuneFight{}),
       {{"result", ""}, {"win", 1}, {"awards", Json::array({Award(10, 5)})}},
       {"awards.0.count"}},
      {"RequestRuneStep",
       Send(RequestRuneStep{}),
       {{"result", ""}, {"awards", Json::array({Award(11, 5)})}, {"score", 3}, {"groupScore", 9}},
       {"awards.0.count", "score", "groupScore"}},
      {"RequestRuneReset", Send(RequestRuneReset{}), {{"result", ""}, {"gem", 2000}}, {"gem"}},
      {"RequestGetRuneAwards",
       Send(RequestGetRuneAwards{}),
       {{"result", ""}, {"awards", Json::array({Award(10, 5)})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestRuneStore",
       Send(RequestRuneStore{}),
       {{"items", Json::array({{{"key", 3},
                                {"id", 21011},
                                {"count", 10},
                                {"limit", 1},
                                {"disable", 0},
                                {"price", {10, 60}}}})}},
       {"items.0.key", "items.0.id", "items.0.count", "items.0.price.1"}},
      {"RequestRuneStoreBuy",
       Send(RequestRuneStoreBuy{}),
       {{"result", ""}, {"awards", Json::array({Award(21011, 10)})}},
       {"awards.0.count"}},
      // The hero welfare offer's state and a row's claim.
      {"RequestForheroInfo",
       Send(RequestForheroInfo{}),
       {{"day", 3}, {"used", 1}, {"levels", {{"1", 2}}}, {"logons", {{"2", 1}}}},
       {"day", "used", "levels.1", "logons.2"}},
      {"RequestForheroGet",
       Send(RequestForheroGet{.mode = 0, .index = 1}),
       {{"result", ""}, {"awards", Json::array({Award(50, 500)})}},
       {"awards.0.id", "awards.0.count"}},
      // The mine map's entry, its actions, its harvest and what its paid requests took.
      {"RequestMineEnter",
       Send(RequestMineEnter{}),
       {{"result", ""},
        {"awards", {11, 3000}},
        {"key", 2},
        {"count", 1},
        {"energy", 86},
        {"refresh", 1767196800},
        {"pos", 2081},
        {"attack", 1},
        {"occupy", 0}},
       {"awards.0", "awards.1", "key", "count", "energy", "refresh", "pos", "attack"}},
      {"RequestMineAction",
       Send(RequestMineAction{.mode = 1, .dir = 1}),
       {{"result", ""}, {"awards", Json::array({Award(11, 3000)})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestMineHarvest",
       Send(RequestMineHarvest{}),
       {{"result", ""}, {"awards", Json::array({Award(11, 2000)})}},
       {"awards.0.count"}},
      {"RequestMineAccelerate",
       Send(RequestMineAccelerate{.pos = 2083, .level = 2}),
       {{"result", ""}, {"gem", 180}},
       {"gem"}},
      {"RequestMineEnhance",
       Send(RequestMineEnhance{.pos = 2083, .level = 2, .mode = 0}),
       {{"result", ""}, {"gem", 120}},
       {"gem"}},
      {"RequestMineBuyEnergy", Send(RequestMineBuyEnergy{}), {{"result", ""}, {"gem", 20}}, {"gem"}},
      // The mysterious treasure's day, its opening, dig, double claim and ranking.
      {"RequestTreasureInfo",
       Send(RequestTreasureInfo{}),
       {{"box", 2}, {"digCount", 2}, {"flushCount", 9}, {"score", 340}, {"rank", 5}},
       {"box", "digCount", "flushCount", "score"}},
      {"RequestTreasureDig",
       Send(RequestTreasureDig{}),
       {{"result", ""}, {"gem", 50}, {"awards", Json::array({Award(50, 20)})}},
       {"gem", "awards.0.id", "awards.0.count"}},
      {"RequestTreasureFlush",
       Send(RequestTreasureFlush{}),
       {{"result", ""}, {"gem", 50}, {"box", 3}},
       {"gem", "box"}},
      {"RequestTreasureDouble",
       Send(RequestTreasureDouble{}),
       {{"result", ""}, {"awards", Json::array({Award(50, 20)})}},
       {"awards.0.count"}},
      {"RequestTreasureRank",
       Send(RequestTreasureRank{}),
       {{"result", ""}, {"ranks", Json::array({{{"id", 7}, {"name", "甲"}, {"rank", 0}, {"score", 90}}})}},
       {"ranks.0.id", "ranks.0.score"}},
      // The otherworld invasion: the state, the monster, the tiers, the ranking and the actions.
      {"RequestInvadingInfo",
       Send(RequestInvadingInfo{}),
       {{"result", ""},
        {"loginList",
         Json::array(
             {{{"resign", 50}, {"ddagain", 20}, {"status", 1}, {"awards", Json::array({Award(2, 5)})}}})},
        {"currentDay", 1},
        {"debris", 19},
        {"maxDebris", 20},
        {"buyTotal", 3},
        {"lastFlushDebris", 100}},
       {"loginList.0.resign", "loginList.0.ddagain", "loginList.0.awards.0.id", "loginList.0.awards.0.count",
        "currentDay", "debris", "maxDebris", "buyTotal", "lastFlushDebris"}},
      {"RequestInvadingDebrisAttackInfo",
       Send(RequestInvadingDebrisAttackInfo{}),
       {{"result", ""},
        {"blood", 3},
        {"maxBlood", 500},
        {"kill", 4},
        {"resurgence", 0},
        {"debrisList", Json::array({Award(11, 500)})},
        {"killList", Json::array({Json::array({Award(10, 20)})})}},
       {"blood", "maxBlood", "kill", "resurgence", "debrisList.0.count", "killList.0.0.id",
        "killList.0.0.count"}},
      {"RequestInvadingChargeAwardInfo",
       Send(RequestInvadingChargeAwardInfo{}),
       {{"result", ""},
        {"chargeTotal", 2500},
        {"chargesList",
         Json::array({{{"cost", 30}, {"status", -1}, {"awards", Json::array({Award(10, 100)})}}})}},
       {"chargeTotal", "chargesList.0.cost", "chargesList.0.awards.0.id", "chargesList.0.awards.0.count"}},
      {"RequestInvadingRanksInfo",
       Send(RequestInvadingRanksInfo{}),
       {{"result", ""},
        {"ranks", Json::array({{{"uid", 7},
                                {"name", "夜行者"},
                                {"value", 120},
                                {"rank", 1},
                                {"awards", Json::array({Award(10, 500)})}}})}},
       {"ranks.0.uid", "ranks.0.value", "ranks.0.rank", "ranks.0.awards.0.count"}},
      {"RequestInvadingLoginAward",
       Send(RequestInvadingLoginAward{.position = 1}),
       {{"result", ""}, {"gem", 50}, {"awards", Json::array({Award(2, 5)})}},
       {"gem", "awards.0.id", "awards.0.count"}},
      {"RequestInvadingChargeAward",
       Send(RequestInvadingChargeAward{.rmb = 3000}),
       {{"result", ""}, {"awards", Json::array({Award(10, 100)})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestBuyDebris", Send(RequestBuyDebris{.count = 1}), {{"result", ""}, {"gem", 500}}, {"gem"}},
      {"RequestInvadingDebrisAttack",
       Send(RequestInvadingDebrisAttack{.count = 1}),
       {{"result", ""},
        {"awards", Json::array({Award(11, 500)})},
        {"killAwards", Json::array({Award(10, 20)})}},
       {"awards.0.count", "killAwards.0.id", "killAwards.0.count"}},
      {"RequestBuyResurgence",
       Send(RequestBuyResurgence{}),
       {{"result", ""}, {"gem", 10000}, {"blood", 500}, {"maxBlood", 500}},
       {"gem", "blood", "maxBlood"}},
      // A guild ranking's row: its guild id and its figures.
      {"RequestGroupRanks",
       Send(RequestGroupRanks{}),
       {{"ranks", Json::array({{{"gid", 1027},
                                {"name", "龍騰天下"},
                                {"leader", "鐵血丹心"},
                                {"level", 4},
                                {"count", 18},
                                {"limit", 26},
                                {"value", 12},
                                {"icon", 2}}})}},
       {"ranks.0.gid", "ranks.0.level", "ranks.0.count", "ranks.0.limit", "ranks.0.value", "ranks.0.icon"}},
      // The arena's state, its ranking and its fights: every count of a peer and its line-up.
      {"RequestArenaInfo",
       Send(RequestArenaInfo{}),
       {{"rank", 7},
        {"honor", 1250},
        {"spirit", 24},
        {"peers",
         Json::array(
             {{{"id", 2},
               {"rank", 3},
               {"icon", 50010},
               {"power", 900},
               {"level", 40},
               {"formation", Json::array({{{"id", 50010},
                                           {"level", 30},
                                           {"grade", 2},
                                           {"skin", 0},
                                           {"equips", Json::array({{{"id", 10010}, {"level", 5}}})}}})}}})}},
       {"rank", "honor", "spirit", "peers.0.id", "peers.0.rank", "peers.0.icon", "peers.0.power",
        "peers.0.level", "peers.0.formation.0.id", "peers.0.formation.0.level", "peers.0.formation.0.grade",
        "peers.0.formation.0.skin", "peers.0.formation.0.equips.0.id", "peers.0.formation.0.equips.0.level"}},
      // The war academy's missions and the star platform's entries: every id, clock and count.
      {"RequestWarTasks",
       Send(RequestWarTasks{}),
       {{"result", ""},
        {"tasks", Json::array({{{"tid", 7}, {"task", 1}, {"complete", 0}, {"mode", 3}, {"expire", 100}}})}},
       {"tasks.0.tid", "tasks.0.task", "tasks.0.complete", "tasks.0.mode", "tasks.0.expire"}},
      {"RequestWarStart", Send(RequestWarStart{}), {{"result", ""}, {"complete", 100}}, {"complete"}},
      {"RequestWarComplete",
       Send(RequestWarComplete{}),
       {{"result", ""},
        {"task", {{"tid", 8}, {"task", 2}, {"complete", 0}, {"mode", 1}}},
        {"awards", Json::array({Award(11, 3000)})}},
       {"task.tid", "task.task", "awards.0.count", "awards.0.id"}},
      {"RequestStarInfo",
       Send(RequestStarInfo{}),
       {{"stars", Json::array({{{"index", 1},
                                {"elapse", 100},
                                {"mode", 0},
                                {"status", 1},
                                {"heros", Json::array({{{"hero", 50211}, {"count", 2}}})}}})},
        {"scene", 20}},
       {"stars.0.index", "stars.0.elapse", "stars.0.status", "stars.0.heros.0.hero", "stars.0.heros.0.count",
        "scene"}},
      {"RequestStarSelect",
       Send(RequestStarSelect{}),
       {{"result", ""},
        {"sp", 20},
        {"stars", Json::array({{{"index", 1}, {"elapse", 100}, {"status", 1}, {"heros", Json::array()}}})}},
       {"sp", "stars.0.elapse"}},
      {"RequestStarAward",
       Send(RequestStarAward{}),
       {{"result", ""}, {"awards", Json::array({Award(50211, 3)})}, {"gem", 20}},
       {"awards.0.count", "awards.0.id", "gem"}},
      {"RequestArenaRanks",
       Send(RequestArenaRanks{}),
       {{"ranks", Json::array({{{"id", 2}, {"rank", 0}, {"power", 900}}})}},
       {"ranks.0.id", "ranks.0.rank", "ranks.0.power"}},
      {"RequestArenaFight",
       Send(RequestArenaFight{}),
       {{"result", ""},
        {"win", 1},
        {"awards", Json::array({Award(17, 30)})},
        {"rewards", Json::array({Award(10, 20)})}},
       {"awards.0.count", "awards.0.id", "rewards.0.count", "rewards.0.hid"}},
      // -1 is a `win` of its own (the list had changed), and a `rank` below 0 an unchanged place.
      {"RequestArenaFight",
       Send(RequestArenaFight{}),
       {{"result", ""}, {"win", 1}, {"rank", 4}},
       {"win", "rank"},
       false},
      {"RequestArenaFight",
       Send(RequestArenaSweep{}),
       {{"result", ""}, {"spirit", 18}, {"awards", Json::array({Award(11, 3000)})}},
       {"awards.0.count", "awards.0.id"}},
      // The cross-server arena's state and fights and the warrior store: every count of an entry and its
      // line-up, of a fight's reply and of a goods row.
      // The recharge screen's standing and rows: the level, the exp and every count of a row.
      {"RequestChargeInfo",
       Send(RequestChargeInfo{}),
       {{"vip", 3},
        {"vipexp", 850},
        {"charges",
         Json::array({{{"name", "鉆石60"}, {"gem", 60}, {"extra", 6}, {"rmb", 6}, {"ratio", 2}}})}},
       {"vip", "vipexp", "charges.0.gem", "charges.0.extra", "charges.0.ratio"}},
      {"RequestHotArenaInfo",
       Send(RequestHotArenaInfo{}),
       {{"result", ""},
        {"yscoin", 100},
        {"info",
         {{"rank", 7},
          {"peers",
           Json::array(
               {{{"uid", 2},
                 {"rank", 3},
                 {"icon", 50010},
                 {"power", 900},
                 {"level", 40},
                 {"formation",
                  Json::array({{{"hero", 50010},
                                {"level", 30},
                                {"grade", 2},
                                {"gift", 1},
                                {"equipStructs",
                                 Json::array({{{"id", 10010}, {"level", 5}, {"grade", 1}}})}}})}}})}}}},
       {"info.rank", "info.peers.0.uid", "info.peers.0.rank", "info.peers.0.icon", "info.peers.0.power",
        "info.peers.0.level", "info.peers.0.formation.0.hero", "info.peers.0.formation.0.level",
        "info.peers.0.formation.0.grade", "info.peers.0.formation.0.gift",
        "info.peers.0.formation.0.equipStructs.0.id", "info.peers.0.formation.0.equipStructs.0.level",
        "info.peers.0.formation.0.equipStructs.0.grade"}},
      {"RequestHotArenaFight",
       Send(RequestHotArenaFight{}),
       {{"result", ""}, {"win", 1}, {"spirit", 8}, {"data", ""}, {"awards", Json::array({Award(5, 30)})}},
       {"spirit", "awards.0.count", "awards.0.id"}},
      // -1 is a `win` of its own (the ranking changed), and a `rank` below 0 an unchanged place.
      {"RequestHotArenaFight",
       Send(RequestHotArenaFight{}),
       {{"result", ""}, {"win", 1}, {"rank", 4}},
       {"win", "rank"},
       false},
      {"RequestHotArenaStore",
       Send(RequestHotArenaStore{}),
       {{"items", Json::array({{{"id", 10}, {"count", 2}, {"used", 1}, {"limit", 3}, {"price", {5, 150}}}})}},
       {"items.0.id", "items.0.count", "items.0.used", "items.0.limit", "items.0.price.0",
        "items.0.price.1"}},
      {"RequestHotArenaBuy",
       Send(RequestHotArenaBuy{}),
       {{"result", ""}, {"awards", Json::array({Award(10, 20)})}},
       {"awards.0.count", "awards.0.id"}},
      // The tournament's points shop: a good's item, count and cost, and a purchase's awards and points.
      {"RequestWeekStore",
       Send(RequestWeekStore{}),
       {{"result", ""}, {"items", Json::array({{{"key", 1}, {"good", {6001, 2}}, {"cost", 30}}})}},
       {"items.0.good.0", "items.0.good.1", "items.0.cost"}},
      {"RequestWeekStoreBuy",
       Send(RequestWeekStoreBuy{}),
       {{"result", ""}, {"goods", Json::array({Award(10, 20)})}, {"cost", 30}},
       {"goods.0.count", "goods.0.id", "cost"}},
      // Robbing: the targets with their line-ups, a rob of each kind and the truce's end.
      {"RequestRobInfo",
       Send(RequestRobInfo{}),
       {{"result", ""},
        {"spirit", 24},
        {"robs", Json::array({{{"name", "a"},
                               {"icon", 50010},
                               {"level", 40},
                               {"uid", 7},
                               {"ratio", 3},
                               {"grade", 2},
                               {"heros", Json::array({{{"hero", 50010}, {"skin", 1}}})}}})}},
       {"spirit", "robs.0.uid", "robs.0.grade", "robs.0.heros.0.hero", "robs.0.heros.0.skin"}},
      {"RequestRobInfo",
       Send(RequestRobInfo{}),
       {{"result", ""},
        {"spirit", 24},
        {"robs",
         Json::array(
             {{{"name", "a"}, {"icon", 50010}, {"level", 40}, {"uid", 0}, {"ratio", 3}, {"grade", 2}}})}},
       {"robs.0.icon", "robs.0.level", "robs.0.ratio"},
       false},
      {"RequestRobTreasure",
       Send(RequestRobTreasure{}),
       {{"result", ""},
        {"spirit", 20},
        {"win", 1},
        {"rewards", Json::array({Award(11, 500)})},
        {"awards", Json::array({Award(20021, 1)})}},
       {"spirit", "rewards.0.count", "rewards.0.id", "awards.0.count", "awards.0.id"}},
      {"RequestRobTreasure",
       Send(RequestRobOneKey{}),
       {{"result", nullptr}, {"spirit", 20}, {"win", 1}, {"rewards", Json::array({Award(11, 500)})}},
       {"spirit", "rewards.0.count", "rewards.0.hid"}},
      {"RequestRobTreasure",
       Send(RequestRobTreasure{}),
       {{"result", ""}, {"spirit", 2}, {"win", 1}, {"rewards", Json::array()}},
       {"win"},
       false},
      // A truce that ended long ago is the server's own word.
      {"RequestRobTime", Send(RequestRobTime{}), {{"time", 1801447200}}, {"time"}, false},
      // The ladder: its state with a holder, a fight (-1: the board had changed), the honour grant, a
      // glory claim and the records.
      {"RequestLadderInfo",
       Send(RequestLadderInfo{}),
       {{"result", ""},
        {"info",
         {{"slot", 0},
          {"group", 4},
          {"gindex", 1},
          {"next", 100},
          {"honor", 900},
          {"rank", 40},
          {"roles", Json::array({{{"uid", 7},
                                  {"name", "a"},
                                  {"icon", 50010},
                                  {"grade", 2},
                                  {"fashion", 0},
                                  {"power", 900},
                                  {"time", 50}}})}}},
        {"honors", Json::array({2})},
        {"used", 1}},
       {"info.group", "info.gindex", "info.next", "info.honor", "info.rank", "info.roles.0.uid",
        "info.roles.0.icon", "info.roles.0.grade", "info.roles.0.fashion", "info.roles.0.power",
        "info.roles.0.time", "honors.0", "used"}},
      {"RequestLadderFight",
       Send(RequestLadderFight{}),
       {{"result", ""}, {"win", 1}, {"data", ""}, {"awards", Json::array({Award(11, 500)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestLadderFight", Send(RequestLadderFight{}), {{"result", ""}, {"win", 1}}, {"win"}, false},
      {"RequestLadderHonor",
       Send(RequestLadderHonor{}),
       {{"result", ""}, {"honor", 9}, {"next", 600}},
       {"honor", "next"}},
      {"RequestHonorAward",
       Send(RequestHonorAward{}),
       {{"result", ""}, {"awards", Json::array({Award(10, 50)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
      {"RequestLadderVideos",
       Send(RequestLadderVideos{}),
       {{"result", ""},
        {"videos",
         Json::array(
             {{{"name", "a"}, {"grade", 2}, {"zone", 30004}, {"time", 60}, {"win", 1}, {"data", ""}}})}},
       {"videos.0.zone", "videos.0.time", "videos.0.win", "videos.0.grade"}},
      // The world boss: its state, the shared HP, an attack, an inspire and the two lists. A rank or life
      // below 0 is the server's own word (not listed; clamped by the screen).
      {"RequestBossInfo",
       Send(RequestBossInfo{}),
       {{"dto", {{"level", 3}, {"life", 100}, {"topharm", 5}, {"harm", 9}, {"rank", 2}, {"grank", 1}}},
        {"courage", {63, 50}},
        {"left", 5},
        {"next", 0}},
       {"dto.level", "dto.life", "dto.topharm", "dto.harm", "dto.rank", "courage.0", "courage.1", "next"},
       false},
      {"RequestBossInfo",
       Send(RequestBossInfo{}),
       {{"dto", {{"level", 3}, {"life", 100}}}, {"left", 5}, {"next", 0}},
       {"left"}},
      {"RequestBossLife", Send(RequestBossLife{}), {{"res", ""}, {"life", 100}}, {"life"}, false},
      {"RequestBossFight",
       Send(RequestBossFight{}),
       {{"result", ""}, {"harm", 1000}, {"awards", Json::array({Award(11, 5)})}},
       {"harm", "awards.0.count", "awards.0.id"}},
      {"RequestBossCourage",
       Send(RequestBossCourage{}),
       {{"result", ""}, {"key", 63}, {"val", 50}},
       {"key", "val"},
       false},
      {"RequestBossRank",
       Send(RequestBossRank{}),
       {{"roles", Json::array({{{"uid", 7}, {"name", "a"}, {"harm", 9}, {"rank", 0}}})}},
       {"roles.0.harm", "roles.0.rank"}},
      {"RequestBossGroupRank",
       Send(RequestBossGroupRank{}),
       {{"guilds", Json::array({{{"gid", 7}, {"name", "a"}, {"harm", 9}}})}},
       {"guilds.0.gid", "guilds.0.harm"},
       false},
      {"RequestSceneInfo",
       Send(RequestSceneInfo{}),
       {{"result", ""}, {"scene", 1001}, {"energy", 5}, {"speedCount", 0}},
       {"scene", "energy", "speedCount"},
       false},
      // The festival (flag 0) and the artifact event (flag 1), a claim and a purchase.
      {"RequestFestivalInfo",
       Send(RequestFestivalInfo{}),
       {{"result", ""},
        {"flag", 0},
        {"coins", {10000001, 5, 10000002, 1}},
        {"start", "20270128"},
        {"end", "20270203"},
        {"spend", 10},
        {"festLogons", Json::array({{{"used", 0}, {"rewards", {11, 100}}}})},
        {"festSingles",
         Json::array({{{"cost", 6}, {"count", 1}, {"limit", 2}, {"used", 0}, {"reward", {10, 5}}}})},
        {"festSpends", Json::array({{{"spend", 500}, {"used", 0}, {"reward", {11, 9}}}})},
        {"festSales",
         Json::array({{{"price", {10000001, 2}}, {"goods", {11, 50}}, {"limit", 3}, {"used", 0}}})}},
       {"coins.0", "coins.1", "spend", "festLogons.0.rewards.1", "festSingles.0.cost", "festSingles.0.count",
        "festSingles.0.limit", "festSingles.0.used", "festSingles.0.reward.0", "festSpends.0.spend",
        "festSales.0.price.1", "festSales.0.goods.0", "festSales.0.limit", "festSales.0.used"}},
      {"RequestFestivalInfo",
       Send(RequestFestivalInfo{}),
       {{"result", ""},
        {"flag", 1},
        {"cum", 200},
        {"end", "20270203"},
        {"festCums", Json::array({{{"cost", 100}, {"used", 0}, {"reward", {11, 1000}}}})}},
       {"cum", "festCums.0.cost", "festCums.0.reward.0", "festCums.0.reward.1"}},
      {"RequestFestivalGet",
       Send(RequestFestivalGet{.mode = 1, .index = 0}),
       {{"result", ""}, {"awards", Json::array({Award(11, 500)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestFestivalBuy",
       Send(RequestFestivalBuy{}),
       {{"result", nullptr}, {"awards", Json::array({Award(11, 50)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
      // The event hub: its period and the four actions.
      {"RequestTigerInfo",
       Send(RequestTigerInfo{}),
       {{"result", ""},
        {"start", 20270201},
        {"end", 20270207},
        {"spend", 10},
        {"cum", 600},
        {"singles", {{"items", Json::array({{{"cost", 600}, {"count", 1}, {"limit", 2}, {"used", 0}}})}}},
        {"rider", {{"index", 3}, {"total", 4}, {"count", 2}, {"goods", Json(std::vector<int>(60, 1))}}},
        {"spends", {{"items", Json::array({{{"spend", 500}, {"used", 0}, {"reward", {11, 9}}}})}}}},
       {"spend", "cum", "singles.items.0.cost", "singles.items.0.count", "singles.items.0.limit",
        "rider.index", "rider.total", "rider.count", "rider.goods.0", "spends.items.0.spend",
        "spends.items.0.reward.1"}},
      {"RequestTigerGet",
       Send(RequestTigerGet{.mode = 4, .index = 0}),
       {{"result", ""}, {"awards", Json::array({Award(11, 500)})}},
       {"awards.0.count", "awards.0.id"}},
      {"RequestTigerBuy",
       Send(RequestTigerBuy{}),
       {{"result", nullptr}, {"awards", Json::array({Award(11, 50)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
      {"RequestTigerSpin",
       Send(RequestTigerSpin{}),
       {{"result", ""}, {"awards", Json::array({Award(11, 50)})}, {"number", 3}},
       {"number", "awards.0.count"}},
      {"RequestTigerRider",
       Send(RequestTigerRider{}),
       {{"result", ""}, {"awards", Json::array({Award(11, 50)})}, {"number", 3}},
       {"number", "awards.0.count"}},
      // The guild: its record, the list, and the raid, donation and store replies of the re-read.
      {"RequestGroupInfo",
       Send(RequestGroupInfo{}),
       {{"result", ""},
        {"info",
         {{"gid", 1027},
          {"level", 4},
          {"exp", 1350},
          {"roles", Json::array({{{"id", 5001}, {"gm", 8}, {"power", 900}, {"cbs", 40}, {"last", 100}}})},
          {"pres", Json::array({{{"id", 6001}, {"power", 700}}})}}}},
       {"info.gid", "info.level", "info.exp", "info.roles.0.id", "info.roles.0.power", "info.roles.0.cbs",
        "info.roles.0.last", "info.pres.0.id", "info.pres.0.power"},
       false},
      {"RequestGroupRecommands",
       Send(RequestGroupRecommands{}),
       {{"result", ""}, {"groups", Json::array({{{"gid", 7}, {"level", 2}, {"count", 3}}})}, {"wait", 3}},
       {"groups.0.gid", "groups.0.level", "groups.0.count", "wait"},
       false},
      {"RequestGroupSceneInfo",
       Send(RequestGroupSceneInfo{}),
       {{"result", ""}, {"scene", 3}, {"count", 2}, {"time", 100}, {"buyCount", 1}},
       {"scene", "count", "time", "buyCount"},
       false},
      {"RequestGroupDonateInfo",
       Send(RequestGroupDonateInfo{}),
       {{"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 70}},
       {"mode", "level", "progress"},
       false},
      {"RequestGroupStore", Send(RequestGroupStore{}), {{"time", 3600}}, {"time"}, false},
      // The guild raid's fight, an extra challenge and the awards.
      {"RequestGroupSceneFight",
       Send(RequestGroupSceneFight{.index = 4}),
       {{"result", ""}, {"awards", Json::array({Award(10, 30)})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestGroupSceneBuyCount",
       Send(RequestGroupSceneBuyCount{}),
       {{"result", ""}, {"gem", 600}},
       {"gem"}},
      {"RequestGroupSceneAwards",
       Send(RequestGroupSceneAwards{.index = 1}),
       {{"awards", Json::array({{{"id", 6001}, {"count", 2}}})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestGroupGetSceneAwards",
       Send(RequestGroupGetSceneAwards{.index = 1}),
       {{"result", ""}, {"awards", Json::array({Award(6001, 2)})}},
       {"awards.0.id", "awards.0.count"}},
      {"RequestGroupSceneOverAwards",
       Send(RequestGroupSceneOverAwards{.scene = 6}),
       {{"result", ""}, {"awards", Json::array({Award(11, 16000)})}},
       {"awards.0.id", "awards.0.count"}},
      // The donation box and the guild store's purchase.
      {"RequestGroupDonateAward",
       Send(RequestGroupDonateAward{}),
       {{"result", ""}, {"awards", Json::array({Award(11, 20000)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
      {"RequestGroupStoreBuy",
       Send(RequestGroupStoreBuy{.mode = 0, .key = 2, .count = 1}),
       {{"result", nullptr}, {"awards", Json::array({Award(16, 1)})}},
       {"awards.0.count", "awards.0.id", "awards.0.hid"}},
  };
}

// The error lines written since the log was cleared.
std::vector<std::string> Errors(const TestClient& tc) {
  // The texts are copied out in the order they were logged, so the result stays valid when the log
  // is cleared for the next value.
  std::vector<std::string> lines;
  // Lines of other levels are left out. A refused reply may be accompanied by them without
  // disturbing the count of exactly one error that the test asks for.
  for (const auto& e : tc.host->log.Entries())
    if (e.level == LogLevel::Error) lines.push_back(e.text);
  return lines;
}

// The player state a reply could change.
std::string State(TestClient& tc) { return app::Snapshot(*tc.client); }

// For each row the sound reply goes first, then each field is tried with each bad value, one field
// at a time. An exchange has the same steps throughout: send the request, read its seq, confirm
// that it is pending, answer under that seq, run one frame, and look at what was heard, logged and
// changed. An ASSERT that fails ends the test for all the remaining rows, while an EXPECT lets the
// table go on.
TEST(ReplyCounts, ACountPastTheRangeOrBelowZeroSettlesItsRequestWithOneLineAndChangesNothing) {
  TestClient tc;
  // One login for the whole table. The player is therefore not reset between rows, and the state
  // is compared with a copy taken just before each exchange, never with the state after login.
  testsupport::LogInWith(tc, "lategame");
  auto& net = tc.Get<client::Network>();
  // The first two lie one step outside the accepted range on either side: 9007199254740992 and its
  // negative, where kMax is 9007199254740991. The third is the largest signed value. The fourth
  // fits only an unsigned one, and a plain conversion to int64_t would turn it into -1. The last
  // is held as a floating-point number and is larger than int64_t can hold, so it tests the path
  // for numbers not stored as integers.
  const std::vector<Json> past = {kMax + 1, -(kMax + 1), std::numeric_limits<int64_t>::max(),
                                  std::numeric_limits<uint64_t>::max(), 1e19};
  // The vector returned by Rows lives until the loop ends, so the references to its rows stay
  // valid throughout.
  for (const Row& row : Rows()) {
    // The sound body first: it reaches its handler.
    {
      // Names the row in any failure of this block. The message alone would not do, since several
      // rows share one. The trace ends with the block, so it does not appear in the failures of
      // the loops below.
      SCOPED_TRACE(row.message + " " + row.body.dump());
      // Takes away the test server's own answer for this message, so that the request is still
      // waiting when the test answers it. It is not put back, so it also holds for the bad values
      // of this row and for later rows with the same message.
      tc.server->answers.erase(row.message);
      Heard heard;
      // Without this sound exchange a row with a mistake in its body would pass unnoticed below:
      // each bad value would be refused, but because of the mistake and not because of the value.
      row.send(net, heard);
      // A copy, because the row's body is used again for each bad value and has to stay sound.
      Json body = row.body;
      // The seq is given out when the request is sent, so it can only be read from the message the
      // server received. Last picks the newest one of this name, which is the request just sent.
      const int64_t seq = tc.server->Last(row.message)->body["seq"].get<int64_t>();
      // The request must be pending here. If it were settled already, the reply below would have
      // nothing to answer, and the counters would say nothing about the body.
      ASSERT_TRUE(net.RecordCount(seq));
      body["seq"] = seq;
      tc.server->Send(row.message, body);
      // Sending only hands the message over; the client takes it in during the frame. One frame
      // has to be enough for the callback to run, as the counters are read right after it.
      tc.Frame();
      EXPECT_EQ(heard.done, 1);
      EXPECT_EQ(heard.failed, 0);
      // A handled reply also removes the pending record. If it stayed, a later failure such as a
      // timeout could still reach the callbacks, after their Heard is gone.
      EXPECT_FALSE(net.RecordCount(seq));
    }
    for (const std::string& field : row.fields) {
      // A fresh copy for each field, so that the -1 added for this row does not carry over into
      // rows that give it a meaning.
      std::vector<Json> values = past;
      // -1 lies well within the range, so it tests a different rule from the other five values:
      // that a count or id is not below zero. Rows that opt out are not tried with -1 at all, and
      // what it does there is not judged here.
      if (row.negativeRefused) values.push_back(-1);
      // The last part of the path, which is the name the error line or the fault has to mention:
      // "awards.0.count" gives "count", and "fee", which has no dot, is taken whole. Where the
      // path ends in a list index or a numeric key, that number is the name, as "1" for
      // "killed.1".
      const std::string name = field.substr(field.rfind('.') == std::string::npos ? 0 : field.rfind('.') + 1);
      for (const Json& value : values) {
        // Thousands of checks run through this one place, so the trace names the message, the full
        // path and the value. It is made anew for each value and replaces the one before.
        SCOPED_TRACE(row.message + " " + field + " = " + value.dump());
        // Cleared before each exchange, because the checks below count lines: a line left from the
        // previous value would make two where one is expected.
        tc.host->log.Clear();
        // Taken before the request is sent, so the comparison at the end covers the sending as
        // well as the refused reply. It is also taken after the sound exchange of this row, so
        // whatever that one changed is already included.
        const std::string before = State(tc);
        // New for each value, so the counters start at 0 and can be compared with exact numbers.
        Heard heard;
        row.send(net, heard);
        const auto* sent = tc.server->Last(row.message);
        // A null here would mean that no request of this name was sent. The ASSERT stops the test
        // before the pointer is used for the seq.
        ASSERT_NE(sent, nullptr);
        Json body = row.body;
        // Replaces the one number at the path and leaves the rest of the body sound, so a refusal
        // can only come from this field. Only the copy is changed, so the next value starts from a
        // sound body again.
        Put(body, field, value);
        const int64_t seq = sent->body["seq"].get<int64_t>();
        // As in the sound exchange, the request has to be waiting still, or the counters would not
        // speak about this reply.
        ASSERT_TRUE(net.RecordCount(seq));
        // Set after the field is replaced, and not itself one of the fields tried: a reply with a
        // damaged seq could not be matched to its request, which is a different case from a
        // damaged count.
        body["seq"] = seq;
        tc.server->Send(row.message, body);
        tc.Frame();
        // The outcome decides which checks apply, not the way the row was written. Rows made with
        // Send leave the fault empty and so always go on to the checks for a refusal. A row made
        // with Kept comes in here when its handler was told of a fault, and is held to the
        // stricter checks below when the reply was refused.
        if (heard.done == 1 && !heard.fault.empty()) {
          // A success that keeps its own change: no award reaches the handler, the fault names the field.
          EXPECT_EQ(heard.failed, 0);
          // A kept success settles the request like any other, so nothing may be left pending.
          EXPECT_FALSE(net.RecordCount(seq));
          // The fault has to lead to the field: for "returns.1.count" it must contain "count". It
          // is searched for and not compared as a whole, so the rest of the wording and further
          // faults joined to it are free to change.
          EXPECT_NE(heard.fault.find(name), std::string::npos) << heard.fault;
          EXPECT_NE(heard.fault.find("nothing credited"), std::string::npos) << heard.fault;
          EXPECT_TRUE(Errors(tc).empty());  // the handler writes it
          // Skips the checks for a refusal, which would all be wrong here: the reply was handled,
          // no failure was heard, and the error line is left to the handler, whose place is taken
          // by a callback that only takes notes.
          continue;
        }
        // Together with the next check this asks for one failure and no success. A row of the Send
        // kind that let a bad number through would show here first, with `done` at 1.
        EXPECT_EQ(heard.done, 0) << "a refused reply reached its handler";
        EXPECT_EQ(heard.failed, 1) << "the request is settled through its failure";
        // After a refusal the record has to go too. A request left pending would keep waiting for
        // an answer that has already come.
        EXPECT_FALSE(net.RecordCount(seq));
        const auto lines = Errors(tc);
        // An ASSERT, because lines[0] is read next and an empty list has none. Exactly one line is
        // asked for, so a refusal that is logged both where the field is read and where the
        // request fails does not pass.
        ASSERT_EQ(lines.size(), 1u);
        // The message and the field are looked for in the same line, so that whoever reads the log
        // can tell which reply was refused and by which number.
        EXPECT_NE(lines[0].find(row.message), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        // Compares two whole snapshots as text, so a change anywhere in what the snapshot covers
        // is noticed, not only in the count that was damaged. This also catches a reply that
        // credited its sound entries before it came to the bad one, as in "awards.1.count", where
        // the entry before it is in order.
        EXPECT_EQ(State(tc), before);
      }
    }
  }
}

}  // namespace
