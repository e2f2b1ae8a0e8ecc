// The request kit: the guard over a busy button, the success rules of replies, the typed call's
// bookkeeping, and the list of the messages the client speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/protocol.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::Network;
using client::RequestGuard;
using client::protocol::ResultOk;
using client::protocol::SuccessRule;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// A reply that needs its `level`: a success without one does not decode.
struct ProbeReply {
  static constexpr std::string_view Name = "RequestProbe";
  // An empty, null or absent `result` counts as success, so the short replies of these tests that
  // carry just `seq` and `level` still decode.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  int64_t level = 0;
  // Three outcomes come out of here. A success is Ok with its `level`, a refusal is Ok with its
  // text in `result`, and everything else is a Fail whose words end up in the log line and the
  // failure handler.
  static client::protocol::Decoded<ProbeReply> Decode(const Json& reply) {
    using D = client::protocol::Decoded<ProbeReply>;
    const auto check = ResultOk(reply, Success);
    // A failed check without a toast means `result` held something like 0 or {}. A text such as
    // "not now" comes with a toast, so it passes this line and is handed on as a refusal.
    if (!check && !check.toast) return D::Fail("result is neither text nor null");
    ProbeReply r;
    r.result = check.toast.value_or("");
    // The refusal returns before `level` is looked at. A server that says no sends no level, and
    // reading it first would turn {"result":"not now"} into a decode failure.
    if (!r.result.empty()) return D::Ok(r);
    const auto level = host::GetInt(reply, "level");
    if (!level) return D::Fail("level is not a whole number");
    r.level = *level;
    return D::Ok(r);
  }
};
struct RequestProbe {
  static constexpr std::string_view Name = "RequestProbe";
  using Reply = ProbeReply;
  // The quotes and the Chinese characters are there for the escaping test. The request number is
  // not written here, yet the sent body holds a `seq`.
  void Encode(client::protocol::Payload& out) const { out.Int("hid", 7).Text("name", "青山 \"one\""); }
};

struct Kit : ::testing::Test {
  TestClient tc;
  // Bound from `tc`, so it has to stay declared after it: members are initialised in the order of
  // their declaration.
  Network& net = tc.Get<Network>();
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a client that did
  // not reach this state.
  void SetUp() override { ASSERT_TRUE(testsupport::BootRefused(tc)); }
  // The frame after the drop lets the client take notice of it. Checks of the guard or of
  // `connectStatus` right after this call rely on that.
  void Drop() {
    tc.server->Drop();
    tc.Frame();
  }
  // Sends the raw text under the probe's name and runs one frame, so the handlers have run by the
  // time this returns. The caller puts the `seq` of the request it answers into the text.
  void AnswerText(const std::string& text) {
    tc.server->SendText("RequestProbe", text);
    tc.Frame();
  }
  // Needs at least one probe sent before, since the result of Last is dereferenced unchecked. It
  // reads the newest request, so a test that sends two keeps the first number before sending the
  // second.
  int64_t LastSeq() const { return tc.server->Last("RequestProbe")->body["seq"].get<int64_t>(); }
};

enum class Outcome { Success, Refused, Undecodable };

TEST_F(Kit, TheGuardSendsWhileClearAndClearsOnEveryEnd) {
  // The loops give 2 x 3 x 2 x 2 = 24 passes over one client. The 12 passes with `sent` false end
  // at the `continue`, because a request that was not sent has no outcome to look at.
  for (bool sent : {true, false})
    for (Outcome outcome : {Outcome::Success, Outcome::Refused, Outcome::Undecodable})
      for (bool disconnect : {false, true})
        for (bool hide : {false, true}) {
          SCOPED_TRACE(testing::Message() << "sent " << sent << " outcome " << static_cast<int>(outcome)
                                          << " disconnect " << disconnect << " hide " << hide);
          // Earlier passes may have dropped the connection, so it is restored here. The drop for
          // an unsent request comes after this block; before it, the reconnect would undo it.
          if (!net.connectStatus) {
            tc.server->Connect();
            tc.Frame();
            ASSERT_TRUE(net.connectStatus);
          }
          if (!sent) Drop();
          host::Lifetime shown;
          RequestGuard guard(shown);
          std::vector<std::string> heard;
          // The server's count runs on through all passes, so the checks compare with this
          // starting value and not with 0 or 1.
          const std::size_t before = tc.server->Count("RequestProbe");
          auto send = [&] {
            return guard.Send(
                net, RequestProbe{},
                [&](const ProbeReply& r) {
                  // Success and refusal arrive at the same handler. A refusal is told by its
                  // non-empty text, so level 46 is heard as "46" and a refusal as "not now".
                  heard.push_back(r.result.empty() ? std::to_string(r.level) : r.result);
                },
                [&](const client::ReplyFailed&) { heard.push_back("failed"); });
          };
          ASSERT_EQ(send(), sent);
          EXPECT_EQ(guard.Busy(), sent);
          EXPECT_EQ(tc.server->Count("RequestProbe"), before + (sent ? 1 : 0));
          if (!sent) {
            EXPECT_TRUE(tc.Logged(LogLevel::Error, "網絡未連接,無法發送協議"));
            continue;
          }
          // A second tap while one is pending sends nothing.
          EXPECT_FALSE(send());
          EXPECT_EQ(tc.server->Count("RequestProbe"), before + 1);
          const std::string seq = std::to_string(LastSeq());
          // Renewing the lifetime stands for hiding the panel. It frees the guard but leaves the
          // request itself pending, which is why its reply is still heard below.
          if (hide) shown.Renew();
          if (disconnect) Drop();
          EXPECT_EQ(guard.Busy(), !hide && !disconnect);
          // Another pass with an undecodable reply leaves the very same error line. Clearing the
          // log ties the check below to this answer.
          tc.host->log.Clear();
          // The text is sent after a disconnect too; nothing may be heard from it then. The
          // undecodable reply has an empty `result`, so it counts as a success and fails on the
          // missing `level`.
          AnswerText(outcome == Outcome::Success   ? R"({"seq":)" + seq + R"(,"result":"","level":46})"
                     : outcome == Outcome::Refused ? R"({"seq":)" + seq + R"(,"result":"not now"})"
                                                   : R"({"seq":)" + seq + R"(,"result":""})");
          EXPECT_FALSE(guard.Busy());
          // Over a dropped connection no reply comes; a late reply after a hide still applies.
          const std::vector<std::string> expected =
              disconnect                    ? std::vector<std::string>{}
              : outcome == Outcome::Success ? std::vector<std::string>{"46"}
              : outcome == Outcome::Refused ? std::vector<std::string>{"not now"}
                                            : std::vector<std::string>{"failed"};
          EXPECT_EQ(heard, expected);
          EXPECT_EQ(tc.Logged(LogLevel::Error,
                              "the reply RequestProbe does not decode: level is not a whole number"),
                    !disconnect && outcome == Outcome::Undecodable);
          // The handlers capture locals of this pass by reference, so a request still pending here
          // could call into objects that are gone in the next pass.
          EXPECT_FALSE(net.IsPending(std::stoll(seq)));
          // Clear again: the next tap sends.
          if (net.connectStatus) {
            EXPECT_TRUE(send());
            AnswerText(R"({"seq":)" + std::to_string(LastSeq()) + R"(,"level":1})");
            EXPECT_FALSE(guard.Busy());
          }
        }
}

// Two requests of one guard are under way at once here, the first from before the hide. Its reply
// must reach its handler without freeing the guard, which by then belongs to the second request.
TEST_F(Kit, ALateReplyOfAnEarlierShowingLeavesTheNextRequestGuarded) {
  host::Lifetime shown;
  RequestGuard guard(shown);
  std::vector<int64_t> levels;
  auto send = [&] {
    return guard.Send(net, RequestProbe{}, [&](const ProbeReply& r) { levels.push_back(r.level); });
  };
  ASSERT_TRUE(send());
  const int64_t first = LastSeq();
  // Without this renewal the guard would still be busy with the first request and the second send
  // would return false.
  shown.Renew();
  ASSERT_TRUE(send());
  AnswerText(R"({"seq":)" + std::to_string(first) + R"(,"level":3})");
  EXPECT_EQ(levels, std::vector<int64_t>{3});
  EXPECT_TRUE(guard.Busy());
  AnswerText(R"({"seq":)" + std::to_string(LastSeq()) + R"(,"level":4})");
  EXPECT_EQ(levels, (std::vector<int64_t>{3, 4}));
  EXPECT_FALSE(guard.Busy());
}

// A hold after the reply keeps the button busy while its after-effect plays. However it ends (its time,
// a disconnect, its owner's EndHold, a new hold) its after-step runs exactly once and the guard is free;
// a hide frees a bound guard, and its step still runs at its time.
TEST_F(Kit, AHoldAfterTheReplyEndsOnceHoweverItEndsAndItsStepIsKept) {
  enum class End { Time, Disconnect, EndHold, NewHold, Hide };
  struct Case {
    const char* name;
    End end;
    double stepAt;  // seconds after the reply at which the step has run
  };
  // The step times follow from the 0.5 s advance before the switch. An end forced there runs the
  // step at 0.5, while a hide leaves the timer running, so that step comes at the full 2.0 like an
  // undisturbed hold.
  const Case cases[] = {{"its time", End::Time, 2.0},
                        {"a disconnect", End::Disconnect, 0.5},
                        {"its owner's end", End::EndHold, 0.5},
                        {"a new hold", End::NewHold, 0.5},
                        {"a hide", End::Hide, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!net.connectStatus) {
      tc.server->Connect();
      tc.Frame();
      ASSERT_TRUE(net.connectStatus);
    }
    host::Lifetime shown;
    RequestGuard guard(shown);
    int steps = 0, later = 0;
    double stepTime = -1;
    // The lambda is called on the spot and gives the clock time of the reply, from which the step
    // is measured. It uses EXPECT because the ASSERT macros return void and do not compile in a
    // function that returns a value.
    const double replied = [&] {
      EXPECT_TRUE(guard.Send(net, RequestProbe{}, [&](const ProbeReply&) {
        EXPECT_FALSE(guard.Busy()) << "the reply is handled before the hold";
        guard.HoldFor(tc.host->services, 2.0, [&] {
          ++steps;
          stepTime = tc.host->time.time;
          EXPECT_FALSE(guard.Busy()) << "the step runs once the hold is over";
        });
      }));
      AnswerText(R"({"seq":)" + std::to_string(LastSeq()) + R"(,"level":1})");
      return tc.host->time.time;
    }();
    EXPECT_TRUE(guard.Busy());
    EXPECT_TRUE(guard.Holding());
    EXPECT_FALSE(guard.Send(net, RequestProbe{}, [](const ProbeReply&) {})) << "the hold takes a tap";
    tc.Advance(0.5);
    EXPECT_EQ(steps, 0);
    switch (c.end) {
      case End::Time:
        break;
      case End::Disconnect:
        Drop();
        break;
      case End::EndHold:
        guard.EndHold();
        break;
      case End::NewHold:
        // Starting a hold ends the one before it, so `steps` goes to 1 here while the guard stays
        // busy with the new one. This hold has no time limit.
        guard.Hold(tc.host->services, [&] { ++later; });
        break;
      case End::Hide:
        shown.Renew();
        break;
    }
    // With 0.5 s gone, the undisturbed hold has 1.5 s left, and the new hold has just begun. The
    // other three ends have freed the guard.
    EXPECT_EQ(guard.Busy(), c.end == End::Time || c.end == End::NewHold);
    // The clock is now 2.5 s past the reply, beyond the 2 s of the hold. For the holds ended early
    // this also shows that the old timer does not run the step a second time.
    tc.Advance(2.0);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(stepTime - replied, c.stepAt, 0.05);
    EXPECT_EQ(guard.Busy(), c.end == End::NewHold) << "an untimed hold waits for its end";
    if (c.end == End::NewHold) {
      Drop();
      EXPECT_EQ(later, 1);
      EXPECT_FALSE(guard.Busy());
    }
    Drop();  // a disconnect after the end runs nothing again
    EXPECT_EQ(steps, 1);
  }
}

TEST_F(Kit, APayloadIsWrittenWithItsNumberAndItsTextEscaped) {
  ASSERT_TRUE(net.RpcCall(RequestProbe{}, [](const ProbeReply&) {}));
  const auto* sent = tc.server->Last("RequestProbe");
  ASSERT_NE(sent, nullptr);
  // The expected `seq` is taken from the same body, so the comparison shows that the field is
  // there and that nothing else was added; it does not pin the number's value.
  EXPECT_EQ(sent->body, Json({{"hid", 7}, {"name", "青山 \"one\""}, {"seq", LastSeq()}}));
}

TEST_F(Kit, AReplyNestedTooDeepFailsItsRequestAtOnce) {
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed);
    // This guard is bound to no lifetime. In the untyped pass it takes no part, and its check at
    // the end holds trivially.
    RequestGuard guard;
    std::vector<std::string> heard;
    if (typed)
      ASSERT_TRUE(guard.Send(
          net, RequestProbe{}, [&](const ProbeReply&) { heard.push_back("reply"); },
          [&](const client::ReplyFailed& f) { heard.push_back(std::string(f.why)); }));
    else
      ASSERT_TRUE(net.RpcCall("RequestProbe", Json::object(),
                              [&](const Json& r) { heard.push_back(r.is_null() ? "null" : "reply"); }));
    const int64_t seq = LastSeq();
    ASSERT_TRUE(net.RecordCount(seq));
    // 300 arrays inside the reply's object go well past the limit of 256. The `seq` stands before
    // them in the text, and the request it names is the one that fails.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    AnswerText(R"({"seq":)" + std::to_string(seq) + R"(,"data":)" + deep + "}");
    EXPECT_TRUE(tc.Logged(LogLevel::Error, "message RequestProbe dropped: nested deeper than 256 levels"));
    // The two ways of calling learn of the failure differently: the typed call gets the reason in
    // its failure handler, the untyped one gets a null Json in its single handler.
    EXPECT_EQ(heard, std::vector<std::string>{typed ? "nested deeper than 256 levels" : "null"});
    EXPECT_FALSE(net.IsPending(seq));
    EXPECT_FALSE(net.RecordCount(seq));
    EXPECT_FALSE(guard.Busy());
    EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
  }
}

TEST(SuccessRules, EachRuleAgainstEachKindOfResult) {
  const Json absent = Json::object();
  struct Case {
    const char* name;
    Json reply;
  };
  // The order matters. The `ok` lists of the rules go by these positions, and the checks below use
  // i == 3 for the text and i < 3 for empty, null and absent.
  const std::vector<Case> replies = {{"empty", {{"result", ""}}}, {"null", {{"result", nullptr}}},
                                     {"absent", absent},          {"text", {{"result", "no gold"}}},
                                     {"number", {{"result", 0}}}, {"object", {{"result", Json::object()}}}};
  struct Rule {
    SuccessRule rule;
    std::vector<bool> ok;  // by reply above
  };
  const std::vector<Rule> rules = {
      {SuccessRule::EmptyOnly(), {true, false, false, false, false, false}},
      {SuccessRule::EmptyOrNull(), {true, true, false, false, false, false}},
      {SuccessRule::EmptyNullOrAbsent(), {true, true, true, false, false, false}},
      {SuccessRule::Named("hb"), {false, false, false, false, false, false}},
  };
  for (const Rule& r : rules)
    for (std::size_t i = 0; i < replies.size(); ++i) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(r.rule.kind) << " " << replies[i].name);
      const auto check = ResultOk(replies[i].reply, r.rule);
      EXPECT_EQ(check.ok, r.ok[i]);
      // Only a text is the toast of a failure.
      EXPECT_EQ(check.toast, i == 3 ? std::optional<std::string>("no gold") : std::nullopt);
    }
  // The named field decides whatever `result` says.
  for (const Case& c : replies) {
    // A copy, because `hb` is set twice on it. An empty object in the named field is enough for
    // success and a null is not.
    Json reply = c.reply;
    reply["hb"] = Json::object();
    EXPECT_TRUE(ResultOk(reply, SuccessRule::Named("hb")).ok) << c.name;
    reply["hb"] = nullptr;
    EXPECT_FALSE(ResultOk(reply, SuccessRule::Named("hb")).ok) << c.name;
  }
  // A verdict in a field of its own reads that field as the third rule reads `result`, whatever
  // `result` says; its text is the failure's toast.
  for (std::size_t i = 0; i < replies.size(); ++i) {
    // Were `result` read here, its text would show up as the toast "ignored". For the "absent"
    // reply the next line adds no `res`, so that the missing field is covered as well.
    Json reply = {{"result", "ignored"}};
    if (const Json* v = host::Field(replies[i].reply, "result")) reply["res"] = *v;
    const auto check = ResultOk(reply, SuccessRule::VerdictIn("res"));
    EXPECT_EQ(check.ok, i < 3) << replies[i].name;
    EXPECT_EQ(check.toast, i == 3 ? std::optional<std::string>("no gold") : std::nullopt) << replies[i].name;
  }
}

// Every message name a header of protocols/ declares, requests and pushes alike.
std::set<std::string> DeclaredNames() {
  const std::filesystem::path dir = std::filesystem::path(CARD_SOURCE_DATA) / ".." / "src/client/protocols";
  // Takes the quoted text after `Name =` or after a constant such as `kPush =`, letters only. The
  // raw string needs its own delimiter `re`, because the pattern itself contains a bracket
  // followed by a quote, which would end a plain one.
  const std::regex name(R"re((?:\bName|\bk[A-Z][A-Za-z]*)\s*=\s*"([A-Za-z]+)")re");
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The login centre is spoken to over the web, not over the game server's connection.
    if (entry.path().extension() != ".h" || entry.path().filename() == "LoginCentre.h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The text is kept in a named string because the regex iterators point into it while the loop
    // runs.
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), name), end; it != end; ++it) out.insert((*it)[1]);
  }
  return out;
}

TEST(SpokenList, EveryDeclaredMessageIsListed) {
  // If the scan found nothing, the loop over the declared names would pass without checking
  // anything. The four known names below rule that out.
  const std::set<std::string> declared = DeclaredNames();
  // The scan finds the requests, the opener requests and the pushes.
  for (const char* known : {"RequestLogin", "RequestInvadingInfo", "NotifyUserInfo", "NotifySceneEvent"})
    EXPECT_TRUE(declared.count(known)) << known;
  // A set drops repeated names, so its size falls below that of the array when a name is listed
  // twice. A listed name that no header declares is not reported here.
  const std::set<std::string> spoken(std::begin(client::protocol::Spoken),
                                     std::end(client::protocol::Spoken));
  for (const std::string& n : declared) EXPECT_TRUE(spoken.count(n)) << n << " is not in protocol::Spoken";
  EXPECT_EQ(spoken.size(), std::size(client::protocol::Spoken)) << "a name is listed twice";
}

}  // namespace
