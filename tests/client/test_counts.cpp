// Counts at the ends of the 64-bit range: every count a reply, a push or the login reply carries is
// taken at ±(2^53−1) and refused one past it (and at the ends of the 64-bit range), with one line
// naming the message or record and the field; the bag's and the lord's sums stay inside the range.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/DailyTasks.h"
#include "client/protocols/Stage.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/JsonPath.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

constexpr int64_t kMax = (int64_t{1} << 53) - 1;
constexpr std::string_view kRange = "±(2^53−1)";

// The values a count takes: the first two are within the range, the rest beyond it.
std::vector<Json> Values() {
  return {kMax,
          -kMax,
          kMax + 1,
          -(kMax + 1),
          std::numeric_limits<int64_t>::max(),
          std::numeric_limits<int64_t>::min(),
          std::numeric_limits<uint64_t>::max(),
          1e19,
          -1e300};
}
constexpr std::size_t kWithin = 2;

using testsupport::Put;

Json Daily() {
  Json tasks = Json::array();
  for (int tid = 1; tid <= 12; ++tid)
    tasks.push_back({{"tid", tid}, {"progress", 0}, {"limit", 3}, {"status", 0}});
  return {{"score", 0}, {"scoreAwardProgress", 0}, {"tasks", tasks}};
}

enum class Kind { Push, Reply, Login };
struct Case {
  Kind kind;
  std::string message;  // the push or request
  std::string path;     // where the count stands in the body
  std::string names;    // what the line names: the message or record
  std::string field;    // and the field as the line names it
  bool atLimit = true;  // false: the limit itself is not a value the rest of the client can take
};

// The bodies the counts are put into, as a live server sends them.
Json Body(const Case& c) {
  if (c.message == "NotifyUserInfo")
    return {{"spirit", 30},   {"energy", 12}, {"items", nullptr}, {"gem", 1500},
            {"gold", 249500}, {"exp", 900},   {"level", 32}};
  if (c.message == "NotifyCharge")
    return {{"gem", 600},           {"vip", 3},
            {"vipexp", 900},        {"rmb", 600},
            {"tid", "T-" + c.path}, {"awards", Json::array()}};
  if (c.message == "RequestSceneInfo")
    return {{"result", ""}, {"scene", 3}, {"energy", 10}, {"speedCount", 1}};
  if (c.message == "RequestSceneFight") return {{"result", ""}, {"win", 1}};
  if (c.message == "RequestSceneFast")
    return {{"result", ""}, {"energy", 1},  {"gem", 1},
            {"event", 0},   {"special", 0}, {"awards", Json::array()}};
  if (c.message == "RequestDailyTasks") return {{"result", ""}, {"daily", Daily()}};
  if (c.message == "RequestDailyAward") return {{"result", ""}, {"score", 10}, {"awards", Json::array()}};
  return Json::object();
}

// Sends the request of a reply case through the request layer; the flag says that its callback ran.
void Request(TestClient& tc, const std::string& name, std::shared_ptr<bool> heard) {
  auto& net = tc.Get<client::Network>();
  auto done = [heard](const auto&) { *heard = true; };
  if (name == "RequestSceneInfo") net.RpcCall(client::protocol::RequestSceneInfo{}, done);
  if (name == "RequestSceneFight") net.RpcCall(client::protocol::RequestSceneFight{}, done);
  if (name == "RequestSceneFast") net.RpcCall(client::protocol::RequestSceneFast{}, done);
  if (name == "RequestDailyTasks") net.RpcCall(client::protocol::RequestDailyTasks{}, done);
  // The claim's reply decodes with its fault (so that the claim's guard clears); its handler writes it.
  if (name == "RequestDailyAward")
    net.RpcCall(client::protocol::RequestDailyAward{},
                [heard, &tc](const client::protocol::DailyAwardReply& r) {
                  if (r.fault.empty())
                    *heard = true;
                  else
                    tc.host->log.LogError("RequestDailyAward: " + r.fault);
                });
}

// The error lines about the range: a count refused where it is read ("outside"), or a sum refused
// ("leaves").
std::vector<std::string> RangeLines(const TestClient& tc, std::string_view how = "outside ") {
  const std::string mark = std::string(how) + std::string(kRange);
  std::vector<std::string> lines;
  for (const auto& e : tc.host->log.Entries())
    if (e.level == LogLevel::Error && e.text.find(mark) != std::string::npos) lines.push_back(e.text);
  return lines;
}

// Each login case boots a client of its own, so the login cases run in four parts beside the pushes'
// and replies (part 0): each part stays well inside a test's time on a loaded machine.
constexpr std::size_t kLoginParts = 4;

void CheckCounts(std::size_t part) {
  const std::vector<Case> all = {
      {Kind::Push, "NotifyUserInfo", "spirit", "NotifyUserInfo", "'spirit'"},
      {Kind::Push, "NotifyUserInfo", "gem", "NotifyUserInfo", "'gem'"},
      {Kind::Push, "NotifyUserInfo", "gold", "NotifyUserInfo", "'gold'"},
      {Kind::Push, "NotifyUserInfo", "exp", "NotifyUserInfo", "'exp'"},
      {Kind::Push, "NotifyUserInfo", "level", "NotifyUserInfo", "'level'"},
      {Kind::Push, "NotifyUserInfo", "items.14", "NotifyUserInfo", "items.14"},
      {Kind::Push, "NotifyCharge", "gem", "NotifyCharge", "'gem'"},
      {Kind::Push, "NotifyCharge", "vip", "NotifyCharge", "'vip'"},
      {Kind::Push, "NotifyCharge", "vipexp", "NotifyCharge", "'vipexp'"},
      {Kind::Push, "NotifyCharge", "rmb", "NotifyCharge", "'rmb'"},
      {Kind::Reply, "RequestSceneInfo", "scene", "RequestSceneInfo", "'scene'"},
      {Kind::Reply, "RequestSceneInfo", "energy", "RequestSceneInfo", "'energy'"},
      {Kind::Reply, "RequestSceneInfo", "speedCount", "RequestSceneInfo", "'speedCount'"},
      {Kind::Reply, "RequestSceneFight", "win", "RequestSceneFight", "'win'"},
      {Kind::Reply, "RequestSceneFast", "energy", "RequestSceneFast", "'energy'"},
      {Kind::Reply, "RequestSceneFast", "gem", "RequestSceneFast", "'gem'"},
      {Kind::Reply, "RequestSceneFast", "event", "RequestSceneFast", "'event'"},
      {Kind::Reply, "RequestSceneFast", "special", "RequestSceneFast", "'special'"},
      {Kind::Reply, "RequestDailyTasks", "daily.score", "RequestDailyTasks", "'score'"},
      {Kind::Reply, "RequestDailyTasks", "daily.tasks.3.progress", "RequestDailyTasks", "'progress'"},
      {Kind::Reply, "RequestDailyTasks", "daily.tasks.3.limit", "RequestDailyTasks", "'limit'"},
      {Kind::Reply, "RequestDailyAward", "score", "RequestDailyAward", "'score'"},
      {Kind::Login, "RequestLogin", "timestamp", "RequestLogin", "timestamp", false},
      {Kind::Login, "RequestLogin", "role.level", "RoleStruct", "'level'"},
      {Kind::Login, "RequestLogin", "role.exp", "RoleStruct", "'exp'"},
      {Kind::Login, "RequestLogin", "role.vip", "RoleStruct", "'vip'"},
      {Kind::Login, "RequestLogin", "role.vipexp", "RoleStruct", "'vipexp'"},
      {Kind::Login, "RequestLogin", "pack.coin", "PackBean", "'coin'"},
      {Kind::Login, "RequestLogin", "pack.gem", "PackBean", "'gem'"},
      {Kind::Login, "RequestLogin", "pack.items.14", "PackBean", "'14' in 'items'"},
      {Kind::Login, "RequestLogin", "offawards.gold", "OfflineAwardStruct", "'gold'"},
      {Kind::Login, "RequestLogin", "offawards.exp", "OfflineAwardStruct", "'exp'"},
      {Kind::Login, "RequestLogin", "offawards.awards.0.count", "OfflineAwardStruct", "count"},
      {Kind::Login, "RequestLogin", "open", "GameUser.Initialize", "open"},
      {Kind::Login, "RequestLogin", "mineEnergy", "GameUser.Initialize", "mineEnergy"},
  };
  std::vector<Case> cases;
  std::size_t logins = 0;
  for (const Case& c : all) {
    if (c.kind != Kind::Login) {
      if (part == 0) cases.push_back(c);
      continue;
    }
    if (part == 1 + logins++ % kLoginParts) cases.push_back(c);
  }
  // One client for the pushes and replies; the logins each log on afresh.
  TestClient shared;
  testsupport::LogInWith(shared);
  const std::vector<Json> values = Values();
  for (const Case& c : cases) {
    for (std::size_t v = 0; v < values.size(); ++v) {
      if (v < kWithin && !c.atLimit) continue;
      // Each login boots a client of its own: it takes the limit, one past it and the end of uint64.
      if (c.kind == Kind::Login && v != 0 && v != kWithin && v != values.size() - 3) continue;
      const std::string label = c.message + " " + c.path + " = " + values[v].dump();
      std::optional<TestClient> own;
      TestClient* tc = &shared;
      auto heard = std::make_shared<bool>(false);
      std::optional<int64_t> energy, gem;
      if (c.kind == Kind::Login) {
        tc = &own.emplace();
        testsupport::LogOn(*tc, "midgame", [&](Json& reply) {
          if (c.path.rfind("offawards.awards", 0) == 0)
            reply["offawards"]["awards"] = {{{"id", 14}, {"count", 1}}};
          Put(reply, c.path, values[v]);
        });
      } else {
        tc->host->log.Clear();
        energy = tc->Get<client::GameUser>().GetEnergy();
        gem = tc->Get<client::GameUser>().GetGem();
        Json body = Body(c);
        Put(body, c.path, values[v]);
        if (c.kind == Kind::Reply) {
          tc->server->answers.erase(c.message);  // this test answers it
          Request(*tc, c.message, heard);
          const auto* sent = tc->server->Last(c.message);
          ASSERT_NE(sent, nullptr) << label;
          body["seq"] = sent->body["seq"];
        }
        tc->server->Send(c.message, body);
        tc->Frame();
      }
      const auto lines = RangeLines(*tc);
      if (v < kWithin) {
        EXPECT_TRUE(lines.empty()) << label << ": " << (lines.empty() ? "" : lines[0]);
        // (-2^53+1 may be refused for what it means, as a negative score is.)
        if (c.kind == Kind::Reply && v == 0) {
          EXPECT_TRUE(*heard) << label;
        }
        continue;
      }
      ASSERT_EQ(lines.size(), 1u) << label << [&] {
        std::string all;
        for (const auto& e : tc->host->log.Entries()) all += "\n" + e.text;
        return all;
      }();
      EXPECT_NE(lines[0].find(c.names), std::string::npos) << label << ": " << lines[0];
      EXPECT_NE(lines[0].find(c.field), std::string::npos) << label << ": " << lines[0];
      if (c.kind == Kind::Reply) {
        EXPECT_FALSE(*heard) << label << ": a refused reply reached its callback";
      }
      if (c.kind == Kind::Push) {
        EXPECT_EQ(tc->Get<client::GameUser>().GetEnergy(), *energy) << label;
        EXPECT_EQ(tc->Get<client::GameUser>().GetGem(), *gem) << label;
      }
    }
  }
}

TEST(Counts, EveryCountOfARepliesOrPushIsTakenAtTheLimitAndRefusedPastIt) { CheckCounts(0); }
// The login reply's counts, a quarter of them each.
TEST(Counts, TheLoginReplysCountsAreTakenAtTheLimitAndRefusedPastItPart1) { CheckCounts(1); }
TEST(Counts, TheLoginReplysCountsAreTakenAtTheLimitAndRefusedPastItPart2) { CheckCounts(2); }
TEST(Counts, TheLoginReplysCountsAreTakenAtTheLimitAndRefusedPastItPart3) { CheckCounts(3); }
TEST(Counts, TheLoginReplysCountsAreTakenAtTheLimitAndRefusedPastItPart4) { CheckCounts(4); }

TEST(Counts, TheBagsAndTheLordsSumsAreRefusedPastTheLimitAndChangeNothing) {
  TestClient tc;
  testsupport::LogInWith(tc);
  auto& user = tc.Get<client::GameUser>();
  const int64_t gold = user.GetGold(), gem = user.GetGem(), item = user.GetItem(14), exp = user.role.exp;
  const int64_t level = user.role.level;
  ASSERT_GT(gold, 0);
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"gold", [&] { user.AddItem(11, kMax); }},
      {"gem", [&] { user.AddItem(10, kMax); }},
      {"gold down", [&] { user.AddItem(11, -kMax - gold - 1); }},
      {"an item", [&] { user.AddItem(14, kMax - item + 1); }},
      {"an item at int64's end", [&] { user.AddItem(14, std::numeric_limits<int64_t>::max()); }},
      {"lord exp", [&] { user.AddLordExp(std::numeric_limits<int64_t>::max()); }},
      {"lord exp down", [&] { user.ReduceLordExp(std::numeric_limits<int64_t>::min()); }},
  };
  for (const Step& s : steps) {
    tc.host->log.Clear();
    s.act();
    EXPECT_EQ(RangeLines(tc, "leaves ").size(), 1u) << s.what;
    EXPECT_EQ(user.GetGold(), gold) << s.what;
    EXPECT_EQ(user.GetGem(), gem) << s.what;
    EXPECT_EQ(user.GetItem(14), item) << s.what;
    EXPECT_EQ(user.role.exp, exp) << s.what;
    EXPECT_EQ(user.role.level, level) << s.what;
  }
  // Up to the limit itself is a sum like any other.
  tc.host->log.Clear();
  user.AddItem(11, kMax - gold);
  EXPECT_EQ(user.GetGold(), kMax);
  EXPECT_TRUE(RangeLines(tc, "leaves ").empty());
}

}  // namespace
