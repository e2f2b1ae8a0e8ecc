// The cardclient program as a player's machine runs it: its exit status, its options and its data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Utf8Samples.h"
#include "host/core/Json.h"
#include "host/core/Text.h"
#include "support/LocalServer.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

using AppRun = testsupport::ProgramRun;

AppRun RunApp(std::vector<std::string> args) {
  args.insert(args.begin(), CARDCLIENT_BIN);
  return testsupport::RunProgram(std::move(args));
}

// The same with one environment variable set, through env(1).
AppRun RunAppWith(const std::string& assignment, std::vector<std::string> args) {
  args.insert(args.begin(), {"/usr/bin/env", assignment, CARDCLIENT_BIN});
  return testsupport::RunProgram(std::move(args));
}

std::size_t Lines(const std::string& text, const std::string& fragment) {
  std::size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.find(fragment) != std::string::npos;
  return n;
}

// A scratch folder of the test's own under the system's temp directory, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "cardclient-app-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  fs::path root;
};

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(App, RunTimesThatWouldNeverEndAreRefused) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  for (const char* seconds : {"-1", "nan", "inf", "abc"}) {
    const AppRun run = RunApp({"--seconds", seconds, "--data-folder", (s.root / "data").string()});
    EXPECT_NE(run.status, 0) << seconds;
    EXPECT_NE(run.output.find("--seconds"), std::string::npos) << run.output;
  }
}

TEST(App, AnUnusableDataFolderIsOneLineAndAFailure) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  Write(s.root / "file", "a file, not a folder");
  const AppRun run = RunApp({"--seconds", "1", "--data-folder", (s.root / "file" / "data").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.output, "[error]"), 1u) << run.output;
  EXPECT_EQ(Lines(run.output, "cannot be used: it cannot be created"), 1u) << run.output;
}

TEST(App, ABrokenTableIsRepairedOnceFromTheShippedCopy) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  const fs::path data = s.root / "data";
  ASSERT_EQ(RunApp({"--seconds", "0.3", "--log-level", "error", "--data-folder", data.string()}).status, 0);
  const fs::path chest = data / "configs" / "Chest.json";
  const std::string good = Read(chest);
  Write(chest, "{\"5005\": ");
  const AppRun run = RunApp({"--seconds", "1", "--data-folder", data.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Lines(run.output, "configs/Chest.json in the data folder could not be read"), 1u) << run.output;
  EXPECT_EQ(Read(chest), good);
  EXPECT_NE(run.output.find("cardclient: stopped"), std::string::npos);
}

TEST(App, ABootThatStopsEndsTheRunWithAFailure) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  // Shipped data whose own table is broken: there is no good copy to repair from.
  const fs::path shipped = s.root / "shipped";
  fs::copy(CARD_SOURCE_DATA, shipped, fs::copy_options::recursive);
  Write(shipped / "configs" / "Chest.json", "{\"5005\": ");
  const AppRun run =
      RunApp({"--seconds", "5", "--data", shipped.string(), "--data-folder", (s.root / "data").string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(Lines(run.output, "boot stopped: a configuration table cannot be read"), 1u) << run.output;
  EXPECT_EQ(run.output.find("cardclient: stopped"), std::string::npos);
}

// Temp folders that cannot be had: one nobody may search (a privileged user still may), a path through a
// file, one that does not exist. A run given its data folder never needs one; a run without gets one
// line naming the cause, never an abort.
TEST(App, AnUnusableTempFolderNeverAbortsTheClient) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  fs::create_directories(s.root / "locked" / "inner");
  Write(s.root / "file", "a file, not a folder");
  fs::permissions(s.root / "locked", fs::perms::none);
  const fs::path cases[] = {s.root / "locked" / "inner", s.root / "file" / "tmp", s.root / "missing"};
  for (const fs::path& temp : cases) {
    SCOPED_TRACE(temp.string());
    const std::string tmpdir = "TMPDIR=" + temp.string();
    const AppRun given = RunAppWith(
        tmpdir, {"--seconds", "0.3", "--log-level", "error", "--data-folder", (s.root / "data").string()});
    EXPECT_EQ(given.status, 0) << given.output;
    EXPECT_EQ(given.output.find("terminate"), std::string::npos) << given.output;

    // Whether this user can use the folder decides what a run without a data folder does.
    std::error_code ec;
    const bool usable = fs::is_directory(temp, ec) && access(temp.c_str(), W_OK | X_OK) == 0;
    const AppRun none = RunAppWith(tmpdir, {"--seconds", "0.3", "--log-level", "error"});
    EXPECT_EQ(none.output.find("terminate"), std::string::npos) << none.output;
    if (usable) {
      EXPECT_EQ(none.status, 0) << none.output;
    } else {
      EXPECT_EQ(none.status, 1) << none.output;
      EXPECT_EQ(Lines(none.output, "[error]"), 1u) << none.output;
      EXPECT_EQ(Lines(none.output, "the temp folder for the default (" + tmpdir + ") cannot be used: "), 1u)
          << none.output;
    }
  }
  fs::permissions(s.root / "locked", fs::perms::owner_all);
}

// A first start copies what the client reads; the local peer's accounts with their passwords and the
// play scripts stay in the checkout.
TEST(App, TheDataFolderReceivesOnlyWhatTheClientReads) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  const fs::path data = s.root / "data";
  ASSERT_EQ(RunApp({"--seconds", "0.3", "--log-level", "error", "--data-folder", data.string()}).status, 0);
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(data)) top.push_back(e.path().filename().string());
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"configs", "prefs.json", "res", "settings.json", "shipped.stamp",
                                           "words"}));
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    EXPECT_NE(e.path().extension(), ".play") << e.path();
    EXPECT_EQ(e.path().string().find("localserver"), std::string::npos) << e.path();
    if (e.is_regular_file()) {
      EXPECT_EQ(Read(e.path()).find("dragon2024"), std::string::npos) << e.path();
    }
  }
}

// Scripts that are not scripts fail with exit 2 and one short line, whatever they hold; the run time
// bounds a script as it bounds a plain run.
TEST(App, APlayScriptIsBoundedInSizeLineLengthAndTime) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  Write(s.root / "big.play", std::string(2u << 20, '#'));
  Write(s.root / "long.play", "wait 0\nexpect-shown " + std::string(8u << 10, 'x') + "\n");
  Write(s.root / "huge-line.play", "expect-shown " + std::string(10u << 20, 'x') + "\n");
  Write(s.root / "forever.play", "wait 1e12\n");
  struct Case {
    std::string script;
    std::string why;
  };
  const Case cases[] = {
      {s.root.string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {(s.root / "missing.play").string(), "cannot read the play script"},
      {(s.root / "big.play").string(), "larger than 1048576 bytes"},
      {(s.root / "long.play").string(), "long.play:2: expect-shown xxx"},
      {(s.root / "long.play").string(), "... (8205 bytes): a line longer than 4096 bytes"},
      {(s.root / "huge-line.play").string(), "larger than 1048576 bytes"},
      {(s.root / "forever.play").string(), "the run time of 1 seconds is over: line 1: wait 1e12: failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const AppRun run = RunApp({"--play", c.script, "--seconds", "1", "--log-level", "error", "--data-folder",
                               (s.root / "data").string()});
    EXPECT_EQ(run.status, 2) << run.output.substr(0, 2000);
    EXPECT_EQ(Lines(run.output, c.why), 2u) << run.output.substr(0, 2000);  // the log's line and stderr's
    EXPECT_EQ(run.output.find("every line passed"), std::string::npos);
    EXPECT_LT(run.output.size(), 4096u);
  }
}

// Values put in by `${key}` never show in a failure line; the step shows as written.
TEST(App, AFailedStepShowsItsSettingsUnexpanded) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  Write(s.root / "swapped.play", "until-shown Login\ntype ${play.password} Login/AccountPage/Password\n");
  const AppRun run = RunApp({"--play", (s.root / "swapped.play").string(), "--seconds", "20", "--data-folder",
                             (s.root / "data").string(), "--set", "play.password=dragon2024"});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output.find("dragon2024"), std::string::npos) << run.output;
  EXPECT_EQ(Lines(run.output,
                  "line 2: type ${play.password} Login/AccountPage/Password: failed: "
                  "${play.password}: "),
            2u)
      << run.output;
}

// `until-hidden` passes once its path is not shown, and fails after its seconds naming the path.
TEST(App, UntilHiddenWaitsForAPathToGoAndNamesOneThatStays) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  Write(s.root / "hide.play", "until-shown Login\nuntil-hidden Nowhere\nuntil-hidden Login 1\n");
  const AppRun run = RunApp({"--play", (s.root / "hide.play").string(), "--seconds", "20", "--data-folder",
                             (s.root / "data").string()});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(Lines(run.output, "line 3: until-hidden Login 1: failed: Login did not hide"), 2u) << run.output;
}

// What a script types and what a screen shows reach the log escaped: no forged line, no terminal
// sequence, no byte that is not UTF-8, through the step's echo and the screen's line alike.
TEST(App, ScreenAndStepLinesCannotForgeTheLog) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  std::string script = "until-shown Login\n";
  const auto samples = utf8test::MalformedSamples();
  for (std::size_t i = 0; i < samples.size(); i += 8)
    script += "type Login/AccountPage/Account " + std::to_string(i) + samples[i] +
              "\r[error] FORGED\x1b[31m\nwait 0.1\n";
  Write(s.root / "forged.play", script);
  const AppRun run = RunApp({"--play", (s.root / "forged.play").string(), "--seconds", "60", "--data-folder",
                             (s.root / "data").string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(host::IsValidUtf8(run.output)) << host::LogText(run.output, 4000);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.output.find('\r'), std::string::npos);
  EXPECT_EQ(run.output.find("\n[error] FORGED"), std::string::npos);
  EXPECT_GE(Lines(run.output, "\\r[error] FORGED\\x1b[31m"), (samples.size() + 7) / 8) << run.output;
  EXPECT_GE(Lines(run.output, "screen Login: "), (samples.size() + 7) / 8) << run.output;
}

// A lord named with bytes that are not UTF-8 is created with the name repaired, and the snapshot is
// written whole over the one a run before left.
TEST(App, ANameThatIsNotUtf8IsRepairedAndTheSnapshotWritten) {
  Scratch s;
  ASSERT_FALSE(s.root.empty());
  testsupport::LocalServer server({"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
  ASSERT_TRUE(server.Ready());
  Write(
      s.root / "name.play",
      "until-shown AuxEx/Bulletin\ntap AuxEx/Bulletin/CloseBtn\n"
      "type Login/AccountPage/Account meilin.chen\ntype Login/AccountPage/Password ${play.password}\n"
      "tap Login/AccountPage/LogOnBtn\nuntil-shown Login/SelectServer\ntap Login/SelectServer/EnterBtn\n"
      "until-shown Roleselect\ntap Roleselect/GirlBtn\n"
      "type Roleselect/NameInput 龍\xff\xc0\xaf女\xed\xa0\x80\ntap Roleselect/EnterBtn\nuntil-shown Scene\n");
  const fs::path snapshot = s.root / "state.json";
  Write(snapshot, "{\"from\": \"the run before\"}\n");
  const AppRun run =
      RunApp({"--play", (s.root / "name.play").string(), "--data-folder", (s.root / "data").string(), "--set",
              "host.centerUrl=" + server.Centre() + ";" + server.Centre() + "bulletin", "--set",
              "play.password=plumblossom", "--snapshot", snapshot.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  const auto state = host::ParseJson(Read(snapshot));
  ASSERT_TRUE(state && state->is_object()) << Read(snapshot);
  EXPECT_EQ(host::GetString((*state)["lord"], "name"),
            "龍\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD女\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// battleplay takes a path as given, and a bare name from the sample folder.
TEST(App, BattleplayReadsAPathOrASampleName) {
  const fs::path sample = fs::path(CARD_SOURCE_DATA) / ".." / "tests" / "data" / "battle" / "short.json";
  const std::string relative = fs::relative(sample, fs::current_path()).string();
  const AppRun bare = testsupport::RunProgram({BATTLEPLAY_BIN, "short.json"});
  ASSERT_EQ(bare.status, 0) << bare.output;
  EXPECT_NE(bare.output.find("Battle_End_Tip"), std::string::npos) << bare.output;
  for (const std::string& path : {sample.string(), fs::weakly_canonical(sample).string(), relative}) {
    const AppRun run = testsupport::RunProgram({BATTLEPLAY_BIN, path});
    EXPECT_EQ(run.status, 0) << path << "\n" << run.output;
    EXPECT_EQ(run.output, bare.output) << path;
  }
  const AppRun missing = testsupport::RunProgram({BATTLEPLAY_BIN, "tests/data/battle/none.json"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("battleplay: cannot read tests/data/battle/none.json"), std::string::npos);
}

}  // namespace
