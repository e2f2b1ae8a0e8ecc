// The local peer's reply forms, read from a data folder of the test's own and answered without a socket.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "localserver/Forms.h"
#include "localserver/Responder.h"
#include "localserver/ServerData.h"

namespace {

namespace fs = std::filesystem;
using host::Json;
using localserver::PeerClock;
using localserver::Responder;
using localserver::ServerData;

// 09:30 in UTC+8 is 01:30 UTC: 1772323200 for midnight UTC plus 5400 seconds.
constexpr int64_t kMarchFirst0930 = 1772328600;  // 2026-03-01 09:30 in UTC+8

// A data folder made for one test under the system's temp directory, removed at the end.
struct Folder {
  // mkdtemp fills in the X's in place, so `pattern` holds the real name by the time it is copied
  // to `root`. The small centre.json is there because ServerData::Load refuses a folder without
  // one.
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "peer-forms-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
    Write("centre.json", R"({"servers":[],"accounts":[]})");
  }
  // Deletes nothing unless the folder's name has the test's own prefix, which guards against
  // removing another tree if `root` is empty or changed. The error code keeps a failed removal
  // from throwing out of the destructor.
  ~Folder() {
    std::error_code ec;
    if (!root.empty() && root.filename().string().rfind("peer-forms-", 0) == 0) fs::remove_all(root, ec);
  }
  // Parent folders are made as needed, so "replies/ann/RequestBag.json" works directly. Writing a
  // path again replaces its text. The stream is a temporary that closes at the end of the
  // statement, so the file is complete before a Load.
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << text;
  }
  std::optional<ServerData> Load() {
    error.clear();
    return ServerData::Load(root, error);
  }
  fs::path root;
  std::string error;
};

// Member order matters: `peer` keeps a reference to the ServerData inside `data`, so it is
// declared later and destroyed earlier. Tests move time by setting `elapsedMs`, which the peer's
// clock reads through a lambda; nothing sleeps.
struct PeerForms : ::testing::Test {
  Folder folder;
  std::optional<ServerData> data;
  std::unique_ptr<Responder> peer;
  int64_t elapsedMs = 0;

  // Makes a new Responder, so turns and "$NEXTID" begin afresh. Files have to be written before
  // this call, as the data is read once here.
  void Load(std::optional<int64_t> start = kMarchFirst0930) {
    data = folder.Load();
    ASSERT_TRUE(data) << folder.error;
    peer = std::make_unique<Responder>(*data, PeerClock(start, [this] { return elapsedMs; }));
  }
  // Numbers every request with the next `seq`, so that a test can compare the echo with the
  // member. Pushes are dropped; a test that needs them calls Reply itself.
  Json Ask(const std::string& name, Json request, const std::string& account = "",
           const Json& role = Json()) {
    request["seq"] = ++seq;
    return peer->Reply(name, request, account, role).reply;
  }
  int seq = 0;
};

// Cases are compared as text, so the number 1 and the string "1" pick the same one. RequestBare
// has no default, and mode 2 therefore gets a reply with just `seq` and `result`.
TEST_F(PeerForms, AByReplyAnswersItsCaseElseItsDefaultElseAnEmptyReply) {
  folder.Write("replies/RequestPick.json",
               R"({"by":"mode","cases":{"1":{"got":"one"},"two":{"got":"two"}},"default":{"got":"other"}})");
  folder.Write("replies/RequestBare.json", R"({"by":"mode","cases":{"1":{"got":"one"}}})");
  Load();
  struct Case {
    const char* file;
    Json mode;
    Json got;
  } cases[] = {
      {"RequestPick", 1, "one"},   {"RequestPick", "1", "one"},      {"RequestPick", "two", "two"},
      {"RequestPick", 7, "other"}, {"RequestPick", Json(), "other"}, {"RequestBare", 1, "one"},
      {"RequestBare", 2, Json()},
  };
  for (const auto& c : cases) {
    Json request = Json::object();
    // A null mode in the table means that the request lacks the field altogether.
    if (!c.mode.is_null()) request["mode"] = c.mode;
    const Json reply = Ask(c.file, request);
    SCOPED_TRACE(std::string(c.file) + " mode " + c.mode.dump());
    EXPECT_EQ(reply["result"], "");
    EXPECT_EQ(reply["seq"], seq);
    // An empty reply has no `got`, which the table writes as null.
    EXPECT_EQ(reply.contains("got") ? reply["got"] : Json(), c.got);
  }
}

// Turns are counted under account, request name and the path of choices to the list. For ann, mode
// 1 gives 10, then 11, then 11 again as the last entry repeats. Modes 5 and 6 have no case and
// share the default's count, giving 20 and 21. For bob, mode 1 starts again at 10.
TEST_F(PeerForms, InTurnRepliesCountPerAccountAndPerListAndTheLastRepeats) {
  folder.Write("replies/RequestDraw.json", R"({"in_turn":[{"n":1},{"n":2},{"n":3}]})");
  folder.Write("replies/RequestMode.json", R"({"by":"mode","cases":{"1":{"in_turn":[{"n":10},{"n":11}]}},)"
                                           R"("default":{"in_turn":[{"n":20},{"n":21}]}})");
  Load();
  struct Step {
    const char* name;
    const char* account;
    int mode;
    int n;
  } steps[] = {
      {"RequestDraw", "ann", 0, 1},  {"RequestDraw", "ann", 0, 2},  {"RequestDraw", "bob", 0, 1},
      {"RequestDraw", "ann", 0, 3},  {"RequestDraw", "ann", 0, 3},  {"RequestDraw", "bob", 0, 2},
      {"RequestMode", "ann", 1, 10}, {"RequestMode", "ann", 5, 20}, {"RequestMode", "ann", 1, 11},
      {"RequestMode", "ann", 1, 11}, {"RequestMode", "ann", 6, 21}, {"RequestMode", "bob", 1, 10},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.name) + " by " + s.account + " mode " + std::to_string(s.mode));
    EXPECT_EQ(Ask(s.name, {{"mode", s.mode}}, s.account)["n"], s.n);
  }
}

TEST_F(PeerForms, ClockValuesAndTimestampsReadThePeersClockAsItRunsOn) {
  folder.Write("replies/RequestTime.json",
               R"({"timestamp":null,"at":"$NOW","soon":"$NOW+60","past":"$NOW-60","ms":"$NOWMS",)"
               R"("msSoon":"$NOWMS+250","msPast":"$NOWMS-250","list":["$NOW"],"data":{"end":"$NOW+5"},)"
               R"("plain":"$ 5 off","kept":"NOW"})");
  Load();
  elapsedMs = 1500;
  const Json reply = Ask("RequestTime", Json::object());
  // The 1500 ms are cut to whole seconds for "$NOW" and `timestamp`, hence plus 1, while "$NOWMS"
  // keeps all 1500.
  const int64_t now = kMarchFirst0930 + 1;
  const int64_t ms = kMarchFirst0930 * 1000 + 1500;
  EXPECT_EQ(reply["timestamp"], now);
  EXPECT_EQ(reply["at"], now);
  EXPECT_EQ(reply["soon"], now + 60);
  EXPECT_EQ(reply["past"], now - 60);
  EXPECT_EQ(reply["ms"], ms);
  EXPECT_EQ(reply["msSoon"], ms + 250);
  EXPECT_EQ(reply["msPast"], ms - 250);
  EXPECT_EQ(reply["list"][0], now);
  // A `data` object goes out as its text, with its forms resolved first.
  EXPECT_EQ(reply["data"], Json({{"end", now + 5}}).dump());
  // A dollar sign alone doesn't make a form, and neither does a form's name without one; both
  // texts go out as written.
  EXPECT_EQ(reply["plain"], "$ 5 off");
  EXPECT_EQ(reply["kept"], "NOW");
  // Elapsed time counts from the clock's start and not from the last request, so the same
  // Responder now answers start plus 61 seconds.
  elapsedMs = 61'000;
  EXPECT_EQ(Ask("RequestTime", Json::object())["at"], kMarchFirst0930 + 61);
}

// 08:00 in UTC+8 is midnight UTC, which makes 2026-01-01 08:00 equal to 1767225600. February 29 is
// taken in 2028, a leap year, and refused in 2026. Single-digit months or hours and a "T" between
// date and time are refused as well.
TEST_F(PeerForms, TheClockStartsAtAUtc8DateFromTheSettingsOrTheSystemClock) {
  struct Case {
    const char* text;
    std::optional<int64_t> epoch;
  } cases[] = {
      {"2026-03-01 09:30", kMarchFirst0930}, {"2026-01-01 08:00", 1767225600},
      {"2028-02-29 08:00", 1835395200},      {"2026-02-29 10:00", std::nullopt},
      {"2026-13-01 10:00", std::nullopt},    {"2026-03-01 24:00", std::nullopt},
      {"2026-03-01 09:60", std::nullopt},    {"2026-3-1 9:30", std::nullopt},
      {"2026-03-01T09:30", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(localserver::ParseClock(c.text), c.epoch) << c.text;

  folder.Write("settings.json", R"({"clock":"2026-03-01 09:30"})");
  folder.Write("replies/RequestTime.json", R"({"at":"$NOW"})");
  data = folder.Load();
  ASSERT_TRUE(data) << folder.error;
  EXPECT_EQ(data->ClockStart(), kMarchFirst0930);
  // Read before the PeerClock is made, so the comparison holds even if a second passes in between.
  const auto system = std::time(nullptr);
  EXPECT_GE(PeerClock().Now(), system);

  // The same file with a clock that can't be read must fail the load, not fall back to the system
  // clock.
  folder.Write("settings.json", R"({"clock":"March first"})");
  EXPECT_FALSE(folder.Load());
  EXPECT_NE(folder.error.find("settings.json: clock"), std::string::npos) << folder.error;
}

// One counter serves the whole Responder. The first reply uses 300000 to 300002, the push 300003,
// and another account's request goes on with 300004, whereas "in_turn" lists count per account.
TEST_F(PeerForms, FreshIdsGrowByOneAtEachUseAcrossRepliesAndPushes) {
  folder.Write("replies/RequestMake.json", R"({"id":"$NEXTID","more":["$NEXTID","$NEXTID"]})");
  Load();
  const Json first = Ask("RequestMake", Json::object());
  EXPECT_EQ(first["id"], 300000);
  EXPECT_EQ(first["more"], Json({300001, 300002}));
  EXPECT_EQ(peer->PushBody({{"id", "$NEXTID"}}, nullptr, Json())["id"], 300003);
  EXPECT_EQ(Ask("RequestMake", Json::object(), "other")["id"], 300004);
}

// Pushes are collected on the way down the choices, so NotifyAny, written beside "by", precedes
// those of case 1. "when" needs every field to match as text: a count of "10" is as good as 10,
// but 9 or a missing `kind` drops NotifyBig. Shop 2 has no case and no default, yet NotifyAny
// still follows its empty reply.
TEST_F(PeerForms, PushesWrittenInAReplyFollowItWhenTheRequestMatchesAndCopyFromIt) {
  folder.Write("replies/RequestBuy.json",
               R"({"by":"shop","cases":{"1":{"ok":1,"then":[)"
               R"({"after_seconds":2,"name":"NotifyBought","body":{"item":"$REQ.item","lord":"$ROLE.name",)"
               R"("deep":"$REQ.pack.size","none":"$REQ.missing","at":"$NOW","order":"$NEXTID"}},)"
               R"({"name":"NotifyBig","when":{"count":10,"kind":"gem"},"body":{}}]}},)"
               R"("then":[{"name":"NotifyAny","body":{}}]})");
  Load();
  const Json role = {{"name", "Ann"}, {"id", 10001001}};
  struct Case {
    Json request;
    std::vector<std::string> pushes;
  } cases[] = {
      {{{"shop", 1}, {"item", 7}, {"count", 10}, {"kind", "gem"}},
       {"NotifyAny", "NotifyBought", "NotifyBig"}},
      {{{"shop", 1}, {"item", 7}, {"count", "10"}, {"kind", "gem"}},
       {"NotifyAny", "NotifyBought", "NotifyBig"}},
      {{{"shop", 1}, {"item", 7}, {"count", 9}, {"kind", "gem"}}, {"NotifyAny", "NotifyBought"}},
      {{{"shop", 1}, {"item", 7}, {"count", 10}}, {"NotifyAny", "NotifyBought"}},
      {{{"shop", 2}}, {"NotifyAny"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.dump());
    const auto answer = peer->Reply("RequestBuy", c.request, "", role);
    EXPECT_FALSE(answer.reply.contains("then"));
    std::vector<std::string> names;
    for (const auto& p : answer.then) names.push_back(p.name);
    EXPECT_EQ(names, c.pushes);
  }
  // Without a `count` NotifyBig doesn't match, which leaves two pushes, NotifyBought being the
  // second.
  const Json request = {{"seq", 4}, {"shop", 1}, {"item", 7}, {"pack", {{"size", 3}}}};
  const auto answer = peer->Reply("RequestBuy", request, "", role);
  ASSERT_EQ(answer.then.size(), 2u);
  EXPECT_EQ(answer.then[1].afterSeconds, 2);
  // The body is read when it is sent: the clock of that moment.
  elapsedMs = 2000;
  const Json body = peer->PushBody(answer.then[1].body, &request, role);
  // A field the request lacks is copied as null. `order` is still 300000 although Reply has run
  // six times, because a push's forms stay unresolved until PushBody and so use up no id before
  // that.
  EXPECT_EQ(body, Json({{"item", 7},
                        {"lord", "Ann"},
                        {"deep", 3},
                        {"none", nullptr},
                        {"at", kMarchFirst0930 + 2},
                        {"order", 300000}}));
}

// The choice is made for each request name: ann gets her own RequestBag but the shared
// RequestMail. A request without an account sees the shared folder alone.
TEST_F(PeerForms, AnAccountsOwnRepliesComeBeforeTheSharedOnes) {
  folder.Write("replies/RequestBag.json", R"({"bag":"shared"})");
  folder.Write("replies/RequestMail.json", R"({"mail":"shared"})");
  folder.Write("replies/ann/RequestBag.json", R"({"bag":"ann's"})");
  folder.Write("replies/ann/RequestOnlyAnn.json", R"({"in_turn":[{"n":1},{"n":2}]})");
  Load();
  EXPECT_EQ(Ask("RequestBag", Json::object(), "ann")["bag"], "ann's");
  EXPECT_EQ(Ask("RequestBag", Json::object(), "bob")["bag"], "shared");
  EXPECT_EQ(Ask("RequestBag", Json::object())["bag"], "shared");
  EXPECT_EQ(Ask("RequestMail", Json::object(), "ann")["mail"], "shared");
  EXPECT_EQ(Ask("RequestOnlyAnn", Json::object(), "ann")["n"], 1);
  // RequestOnlyAnn exists in ann's folder alone, so bob gets the empty reply, and his asking
  // doesn't move ann's turn on from 1 to 2.
  const Json bobs = Ask("RequestOnlyAnn", Json::object(), "bob");
  EXPECT_EQ(bobs, Json({{"seq", seq}, {"result", ""}}));
  EXPECT_EQ(Ask("RequestOnlyAnn", Json::object(), "ann")["n"], 2);
}

// Each error must hold the file's name followed by the path to the field, as in
// "cases.1.in_turn[0].t", so that a slip deep in nested choices can be found. Misspelt keys such
// as "defualt" are refused too, rather than silently leaving a reply without its default.
TEST(PeerData, ABodyNamingAnUnknownFormIsRefusedWithItsFileAndField) {
  struct Case {
    const char* file;
    const char* text;
    const char* wanted;  // in the error, after the file's name
  } cases[] = {
      {"replies/RequestA.json", R"({"info":{"at":"$NOWX"}})",
       "RequestA.json: info.at: unknown form \"$NOWX\""},
      {"replies/RequestA.json", R"({"at":"$NOW+1.5"})", "RequestA.json: at: unknown form"},
      {"replies/RequestA.json", R"({"at":"$NOW+"})", "RequestA.json: at: unknown form"},
      {"replies/RequestA.json", R"({"id":"$NEXTIDS"})", "RequestA.json: id: unknown form"},
      {"replies/RequestA.json", R"({"id":"$REQ."})", "RequestA.json: id: the form \"$REQ.\" names no field"},
      {"replies/RequestA.json", R"({"then":{"name":"NotifyX"}})",
       "RequestA.json: then: \"then\" must be a list"},
      {"replies/RequestA.json", R"({"then":[{"body":{}}]})",
       "RequestA.json: then[0].name: a push needs a name"},
      {"replies/RequestA.json", R"({"then":[{"name":"N","after":1}]})",
       "RequestA.json: then[0].after: not a field"},
      {"replies/RequestA.json", R"({"then":[{"name":"N","when":3}]})",
       "RequestA.json: then[0].when: must be"},
      {"replies/RequestA.json", R"({"then":[{"name":"N","after_seconds":-1}]})",
       "RequestA.json: then[0].after_seconds: must be"},
      {"replies/RequestA.json", R"({"then":[{"name":"N","body":{"x":["$NOWMSX"]}}]})",
       "RequestA.json: then[0].body.x[0]: unknown form"},
      {"replies/RequestA.json", R"({"by":"mode","cases":{"1":{"in_turn":[{"t":"$NOWX"}]}}})",
       "RequestA.json: cases.1.in_turn[0].t: unknown form"},
      {"replies/RequestA.json", R"({"by":"mode","cases":{},"default":{"then":5}})",
       "RequestA.json: default.then: \"then\" must be a list"},
      {"replies/RequestA.json", R"({"by":"mode","case":{}})", "RequestA.json: cases: a \"by\" reply needs"},
      {"replies/RequestA.json", R"({"by":"mode","cases":{},"defualt":{}})",
       "RequestA.json: defualt: not part of"},
      {"replies/RequestA.json", R"({"in_turn":[]})", "RequestA.json: in_turn: must be a list of replies"},
      {"replies/RequestA.json", R"({"in_turn":[3]})", "RequestA.json: in_turn[0]: a reply must be an object"},
      {"replies/ann/RequestA.json", R"({"at":"$NOWX"})", "ann/RequestA.json: at: unknown form"},
      {"pushes.json", R"([{"after_seconds":1,"name":"N","body":{"at":"$NOWX"}}])",
       "pushes.json: [0].body: at"},
      {"pushes.json", R"([{"after_seconds":1,"name":"N","body":{"x":"$REQ.item"}}])",
       "pushes.json: [0].body: x: \"$REQ.item\" copies from a request"},
      {"pushes.json", R"([{"after_seconds":1,"name":"N","bodies":[{},{"a":"$TODAY"}]}])",
       "pushes.json: [0].bodies[1]: a: unknown form"},
      {"push-samples.json", R"({"NotifyX":{"a":"$NOWX"}})", "push-samples.json: NotifyX: a: unknown form"},
      {"accounts/ann.json", R"({"role":{"t":"$NOWX"}})", "ann.json: role.t: unknown form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh folder for each case, since Load stops at the first error and a leftover file could
    // hide the one being tested.
    Folder folder;
    folder.Write(c.file, c.text);
    EXPECT_FALSE(folder.Load());
    EXPECT_NE(folder.error.find(c.wanted), std::string::npos) << folder.error;
  }
  // What the forms must leave alone loads.
  Folder folder;
  // "$5" and "$" are plain text, and an offset of zero is valid. "$REQ.x.y" passes although no
  // request is at hand, because loading checks how a form is written and not what it will find.
  folder.Write("replies/RequestA.json",
               R"({"a":"$5","b":"$","c":"NOW","d":"$NOW-0","e":"$REQ.x.y","f":"$ROLE.id","then":[]})");
  // "after_request" is what permits "$REQ." here; the table above has a push without it refused
  // for copying from a request.
  folder.Write("pushes.json",
               R"([{"after_seconds":1,"after_request":"RequestA","name":"N","body":{"x":"$REQ.x"}}])");
  EXPECT_TRUE(folder.Load()) << folder.error;
}

TEST(PeerData, ThePeerDoesNotStartOnBrokenData) {
  Folder folder;
  folder.Write("replies/RequestA.json", R"({"at":"$NOWX"})");
  // Runs the real program. popen reads standard output alone, so 2>&1 is needed to catch the
  // error, which goes to the error stream.
  const std::string command =
      std::string(LOCALSERVER_BIN) + " --game-port 0 --http-port 0 --data " + folder.root.string() + " 2>&1";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buf[512];
  while (const std::size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
  const int status = pclose(out);
  EXPECT_NE(status, 0);
  EXPECT_NE(text.find("RequestA.json: at: unknown form \"$NOWX\""), std::string::npos) << text;
  // main loads the data before it binds a port, so "ready" must not appear; a script waiting for
  // that word would otherwise take the server as started.
  EXPECT_EQ(text.find("ready"), std::string::npos) << text;

  // A clock that is no date and time stops it too, whatever the folder holds.
  Folder good;
  // The date lacks its time, so ParseClock refuses it. main checks the clock before it opens the
  // folder, and the status is therefore 2 and not the 1 of broken data.
  const std::string badClock =
      std::string(LOCALSERVER_BIN) + " --clock 2026-03-01 --data " + good.root.string() + " >/dev/null 2>&1";
  const int clockStatus = std::system(badClock.c_str());
  // WEXITSTATUS has a meaning only for a process that exited by itself, so this has to be asserted
  // first.
  ASSERT_TRUE(WIFEXITED(clockStatus));
  EXPECT_EQ(WEXITSTATUS(clockStatus), 2);
}

}  // namespace
