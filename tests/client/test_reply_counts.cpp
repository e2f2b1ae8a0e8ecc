// Counts of the growth, summon and shop replies through the request layer, each with its request pending:
// a count past ±(2^53−1) (and at the ends of the 64-bit range) and a negative count each settle the
// request through its failure, write one line naming the message and the field, and reach no handler, so
// the player state stays as it was. (What a screen does with an id no table knows is read with the
// screen: the essence shop, the relic screen and the award views.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/ArtSummon.h"
#include "client/protocols/Growth.h"
#include "client/protocols/RelicSummon.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

constexpr int64_t kMax = (int64_t{1} << 53) - 1;

// Sets the value at a dotted path ("awards.0.count").
void Put(Json& body, const std::string& path, const Json& value) {
  Json* at = &body;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = path.find('.', from);
    const std::string key = path.substr(from, dot - from);
    Json& next = at->is_array() ? (*at)[std::stoul(key)] : (*at)[key];
    if (dot == std::string::npos) {
      next = value;
      return;
    }
    at = &next;
    from = dot + 1;
  }
}

// What one pending request heard: its reply handled, or its failure.
struct Heard {
  int done = 0, failed = 0;
};

// Sends a typed request; the counters say which of its callbacks ran.
template <class Request>
std::function<void(client::Network&, Heard&)> Send(Request request) {
  return [request](client::Network& net, Heard& heard) {
    net.RpcCall(
        request, [&heard](const typename Request::Reply&) { ++heard.done; },
        [&heard](const client::ReplyFailed&) { ++heard.failed; });
  };
}

struct Row {
  std::string message;
  std::function<void(client::Network&, Heard&)> send;
  Json body;                        // a sound success
  std::vector<std::string> fields;  // dotted paths of its counts
  bool negativeRefused = true;      // false: the Part gives a negative count a meaning of its own
};

Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }

std::vector<Row> Rows() {
  using namespace client::protocol;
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
       {"awards.0.count"}},
  };
}

// The error lines written since the log was cleared.
std::vector<std::string> Errors(const TestClient& tc) {
  std::vector<std::string> lines;
  for (const auto& e : tc.host->log.Entries())
    if (e.level == LogLevel::Error) lines.push_back(e.text);
  return lines;
}

// The player state a reply could change.
std::string State(TestClient& tc) {
  auto& user = tc.Get<client::GameUser>();
  Json s = {{"gold", user.GetGold()}, {"gem", user.GetGem()}};
  if (const auto* items = user.GetPackItems())
    for (const auto& [k, v] : *items) s["items"][k] = v;
  if (const auto* parts = user.GetArtcoms())
    for (const auto& [k, v] : *parts) s["artcoms"][k] = v;
  return s.dump();
}

TEST(ReplyCounts, ACountPastTheRangeOrBelowZeroSettlesItsRequestWithOneLineAndChangesNothing) {
  TestClient tc;
  testsupport::LogInWith(tc, "lategame");
  auto& net = tc.Get<client::Network>();
  const std::vector<Json> past = {kMax + 1, -(kMax + 1), std::numeric_limits<int64_t>::max(),
                                  std::numeric_limits<uint64_t>::max(), 1e19};
  for (const Row& row : Rows()) {
    // The sound body first: it reaches its handler.
    {
      SCOPED_TRACE(row.message + " " + row.body.dump());
      tc.server->answers.erase(row.message);
      Heard heard;
      row.send(net, heard);
      Json body = row.body;
      const int64_t seq = tc.server->Last(row.message)->body["seq"].get<int64_t>();
      ASSERT_TRUE(net.RecordCount(seq));
      body["seq"] = seq;
      tc.server->Send(row.message, body);
      tc.Frame();
      EXPECT_EQ(heard.done, 1);
      EXPECT_EQ(heard.failed, 0);
      EXPECT_FALSE(net.RecordCount(seq));
    }
    for (const std::string& field : row.fields) {
      std::vector<Json> values = past;
      if (row.negativeRefused) values.push_back(-1);
      for (const Json& value : values) {
        SCOPED_TRACE(row.message + " " + field + " = " + value.dump());
        tc.host->log.Clear();
        const std::string before = State(tc);
        Heard heard;
        row.send(net, heard);
        const auto* sent = tc.server->Last(row.message);
        ASSERT_NE(sent, nullptr);
        Json body = row.body;
        Put(body, field, value);
        const int64_t seq = sent->body["seq"].get<int64_t>();
        ASSERT_TRUE(net.RecordCount(seq));
        body["seq"] = seq;
        tc.server->Send(row.message, body);
        tc.Frame();
        EXPECT_EQ(heard.done, 0) << "a refused reply reached its handler";
        EXPECT_EQ(heard.failed, 1) << "the request is settled through its failure";
        EXPECT_FALSE(net.RecordCount(seq));
        const auto lines = Errors(tc);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(row.message), std::string::npos) << lines[0];
        const std::string name =
            field.substr(field.rfind('.') == std::string::npos ? 0 : field.rfind('.') + 1);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        EXPECT_EQ(State(tc), before);
      }
    }
  }
}

}  // namespace
