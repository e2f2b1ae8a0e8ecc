// Answering the client's requests by hand.
#include "support/Answers.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace testsupport {

// The body is taken by value, so the caller's copy keeps its own fields. With `frames` at 0 the
// reply is sent but no frame runs here, which leaves the test to step the client itself.
void AnswerLast(TestClient& tc, std::string_view name, host::Json body, int frames) {
  const FakeServer::Sent* sent = tc.server->Last(name);
  if (!sent) {
    // ADD_FAILURE marks the test as failed without stopping it, so the caller's next lines still
    // run.
    ADD_FAILURE() << "no " << name << " went out to answer";
    return;
  }
  // The sequence number ties the reply to its request, so one already in the body is overwritten.
  body["seq"] = sent->body["seq"];
  tc.server->Send(std::string(name), body);
  for (int k = 0; k < frames; ++k) tc.Frame();
}

// A `result` that is already there is kept, so a refusal passes through unchanged.
host::Json WithResult(host::Json body) {
  if (!body.contains("result")) body["result"] = "";
  return body;
}

// Only `dayth` varies. The vectors need round brackets: `(6, 0)` is six zeros, while `{6, 0}`
// would be the two numbers 6 and 0.
host::Json DuoBaoInfoUntouched(int64_t dayth) {
  return {{"result", ""},
          {"day", 14},
          {"dayth", dayth},
          {"level", 1},
          {"soul", 0},
          {"score", 0},
          {"spend", 0},
          {"time", 0},
          {"couple", 0},
          {"singlecount", std::vector<int>(6, 0)},
          {"singlestatus", std::vector<int>(6, 0)},
          {"spends", std::vector<int>(9, 0)},
          {"scores", std::vector<int>(23, 0)},
          {"stores", std::vector<int>(16, 0)}};
}

host::Json MineEntryReply() {
  return {{"result", ""},
          {"awards", host::Json::array()},
          {"count", 1},
          {"energy", 86},
          {"refresh", 1767196800},
          {"pos", 2081},
          {"attack", 1},
          {"occupy", 0}};
}

// Nothing is sent here. The answers are stored under their request names, replacing earlier ones,
// so call this before the client asks.
void AnswerInvasionRunning(TestClient& tc) {
  const host::Json day = {{"resign", 50}, {"ddagain", 20}, {"status", 0}, {"awards", host::Json::array()}};
  tc.server->answers["RequestInvadingInfo"] = {
      {"result", ""},        {"loginList", host::Json::array({day, day})},
      {"currentDay", 1},     {"debris", 5},
      {"maxDebris", 20},     {"buyTotal", 0},
      {"lastFlushDebris", 0}};
  tc.server->answers["RequestInvadingDebrisAttackInfo"] = {
      {"result", ""}, {"blood", 500}, {"maxBlood", 500}, {"kill", 0}, {"resurgence", 0}};
  tc.server->answers["RequestInvadingChargeAwardInfo"] = {
      {"result", ""}, {"chargeTotal", 0}, {"chargesList", host::Json::array()}};
}

// Stored like the invasion's answers. The passed stages 1 and 2 have to stay below the running
// `scene` 3 if either is changed.
void AnswerGuildRaidQuiet(TestClient& tc, int64_t ends) {
  tc.server->answers["RequestGroupSceneInfo"] = {
      {"result", ""}, {"scene", 3},    {"progress", {20, 40, 60, 80}}, {"count", 0},
      {"time", ends}, {"buyCount", 0}, {"fetch", {0, 0, 0, 0}},        {"roles", host::Json::array()}};
  tc.server->answers["RequestGroupSceneOver"] = {{"status", {1, 2}}};
}

}  // namespace testsupport
