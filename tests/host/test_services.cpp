// Conformance of the host services: settings, data folder, preferences, credentials, deletion, audio, SDK.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Clock.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Recorder.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/HostAudio.h"
#include "host/services/HostConstants.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"
#include "host/services/SdkCall.h"
#include "host/services/Settings.h"

namespace {

namespace fs = std::filesystem;
using host::LogLevel;
using Overrides = std::vector<std::pair<std::string, std::string>>;

// A scratch tree: "shipped" (read-only data), "data" (the writable folder) and "outside".
class Folders : public ::testing::Test {
protected:
  // Gives the test its own tree under the system's temp folder; two random numbers in the name
  // keep runs at the same time apart. The "data" folder is not made here, so a test sees whether
  // the host creates it, unless the test writes into it first.
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("cardclient-services-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root / "shipped");
    fs::create_directories(root / "outside");
    Write(root / "outside" / "keep.txt", "outside");
    Write(root / "shipped" / "settings.json", R"({"net.available": false, "app.version": "2.1"})");
  }
  // The error_code form of remove_all reports a failure through ec instead of throwing, so a
  // leftover file does not turn a finished test into an exception.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Makes the parent folders first, so a test can name a deep path directly, and replaces a file
  // that is already there. Binary mode keeps the bytes as given, which the size check on the
  // manifest relies on.
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as the empty string, so comparing with a non-empty text
  // also proves that the file exists.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Neither this path nor Data() ends in a slash; the paths that DataPath hands out do.
  std::string Shipped() const { return (root / "shipped").string(); }
  std::string Data() const { return (root / "data").string(); }
  // The settings come from the shipped file, which turns the network off and names version 2.1,
  // with the given overrides laid on top.
  host::Settings MakeSettings(Overrides o = {}) {
    return host::Settings(log, (root / "shipped" / "settings.json").string(), o);
  }

  fs::path root;
  // Shared by the settings and the hosts of one test, so counts add up over the test until Clear
  // is called. A zero count at the end therefore covers each step since the last Clear.
  host::LogSink log;
};

TEST_F(Folders, SettingsFileAndOverrides) {
  struct Case {
    std::string value;
    host::Json expected;
  };
  // An override's text is taken as JSON when it parses and as a plain string otherwise: "5"
  // becomes the number 5 and "\"quoted\"" loses its quotes, while the address list and the empty
  // text stay as they are.
  const std::vector<Case> cases = {
      {"true", true},
      {"5", 5},
      {"1.5", 1.5},
      {"[\"SetKeyDataVip\"]", host::Json::array({"SetKeyDataVip"})},
      {"\"quoted\"", "quoted"},
      {"http://127.0.0.1:9/;http://127.0.0.1:9/b", "http://127.0.0.1:9/;http://127.0.0.1:9/b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    host::Settings s = MakeSettings({{"k", c.value}});
    ASSERT_NE(s.Find("k"), nullptr) << c.value;
    EXPECT_EQ(*s.Find("k"), c.expected) << c.value;
  }
  host::Settings s = MakeSettings({{"net.available", "true"}, {"app.version", "1.5"}});
  EXPECT_TRUE(s.GetBool("net.available", false));  // the override beats the file
  EXPECT_EQ(s.GetString("app.version"), "1.5");    // a number override still reads as the text given
  EXPECT_EQ(MakeSettings({{"app.version", "1.10"}}).GetString("app.version"), "1.10");  // not "1.1"
  // JSON allows no leading zeros, so this is not a number and the text comes back unchanged.
  EXPECT_EQ(MakeSettings({{"n", "007"}}).GetString("n"), "007");
  EXPECT_EQ(s.GetInt("app.version", 7), 7);  // not whole: the default
  EXPECT_EQ(s.GetString("missing", "def"), "def");
  EXPECT_FALSE(s.GetBool("app.version", false));  // wrong type: the default
  // Falling back to a default, for a missing key or a wrong type, is not logged as an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Folders, MissingOrBrokenSettingsFileGivesDefaults) {
  // A missing file is a normal start and earns a warning, while a file that exists but does not
  // hold a settings object is an error.
  host::Settings missing(log, (root / "nope.json").string(), {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nope.json"));
  EXPECT_EQ(missing.GetString("host.centerUrl", "d"), "d");
  // Three ways to be broken: an object cut off in the middle, valid JSON whose root is an array,
  // and bytes that are not UTF-8.
  for (const char* broken : {"{\"a\":", "[1,2]", "\xff\xfe"}) {
    // A log of its own for each file, so the count of one belongs to this file and not to the ones
    // before it.
    host::LogSink l;
    Write(root / "broken.json", broken);
    host::Settings s(l, (root / "broken.json").string(), {{"x", "1"}});
    EXPECT_EQ(l.Count(LogLevel::Error), 1u) << broken;
    // Overrides still apply when the file is refused, and the cut-off key "a" leaves nothing
    // behind: asking for it gives the default.
    EXPECT_EQ(s.GetInt("x"), 1);
    EXPECT_TRUE(s.GetBool("a", true));
  }
  // With nothing set, the constants supply their own defaults, here a local centre address and no
  // store check.
  host::HostConstants constants(missing);
  EXPECT_EQ(constants.CenterUrl(), "http://127.0.0.1:8080/");
  EXPECT_FALSE(constants.AppStoreCheck());
}

TEST_F(Folders, ConstantsReadTheSettingsAndKeepThePayAddress) {
  host::Settings s = MakeSettings(
      {{"host.centerUrl", "http://127.0.0.1:7/;http://127.0.0.1:7/notice"}, {"host.appStoreCheck", "true"}});
  host::HostConstants c(s);
  // The two addresses joined by a semicolon come through as one string; the constants do not split
  // them.
  EXPECT_EQ(c.CenterUrl(), "http://127.0.0.1:7/;http://127.0.0.1:7/notice");
  EXPECT_TRUE(c.AppStoreCheck());
  // Not among the overrides, so the value comes from the shipped settings file.
  EXPECT_EQ(c.AppVersion(), "2.1");
  // The pay address is empty until SetPayUrl gives one, and is then returned as it was given.
  EXPECT_EQ(c.PayUrl(), "");
  c.SetPayUrl("127.0.0.1:9000/mvPay");
  EXPECT_EQ(c.PayUrl(), "127.0.0.1:9000/mvPay");
}

TEST_F(Folders, DataFolderIsFilledAndKeptCurrentWithTheShippedData) {
  Write(root / "shipped" / "configs" / "Heroes.json", "shipped heroes");
  Write(root / "shipped" / "configs" / "Items.json", "shipped items");
  Write(root / "shipped" / "res" / "login" / "Login.json", "layout");
  // A folder filled by a version before the stamp: its old copy of a shipped file is refreshed.
  Write(root / "data" / "configs" / "Heroes.json", "old heroes");
  Write(root / "data" / "Map" / "Map_7001.data", "fog");  // the player's own: never shipped
  // Puts a link at the path of a shipped file. A copy that wrote through it would overwrite
  // keep.txt outside the data folder, which is what the checks below look for.
  fs::create_symlink(root / "outside" / "keep.txt", root / "data" / "configs" / "Items.json");
  host::Settings s = MakeSettings();
  {
    // The constructor does the copying, so a later start is played by building another host on the
    // same folders. The enclosing block ends this one before the next begins.
    host::HostUtil util(log, s, Shipped(), Data());
    EXPECT_EQ(util.DataPath(true), Data() + "/");
    EXPECT_EQ(util.DataPath(false), Shipped() + "/");
    EXPECT_FALSE(util.NetAvailable());
    EXPECT_TRUE(util.DataFolderUsable());
    EXPECT_EQ(Read(root / "data" / "configs" / "Heroes.json"), "shipped heroes");
    EXPECT_EQ(Read(root / "data" / "res" / "login" / "Login.json"), "layout");
    EXPECT_EQ(Read(root / "outside" / "keep.txt"), "outside");  // a link is neither followed nor replaced
    EXPECT_TRUE(fs::is_symlink(root / "data" / "configs" / "Items.json"));
    // A cleared cache is refilled by the next start.
    ASSERT_TRUE(util.DeleteFolder(util.DataPath(true)));
    // DeleteFolder on the data folder itself empties it, shipped copies included; the next host
    // has to notice that its files are gone although the shipped ones did not change.
    EXPECT_FALSE(fs::exists(root / "data" / "res"));
  }
  host::HostUtil again(log, s, Shipped(), Data());
  EXPECT_EQ(Read(root / "data" / "res" / "login" / "Login.json"), "layout");
  EXPECT_EQ(Read(root / "data" / "configs" / "Heroes.json"), "shipped heroes");
  EXPECT_EQ(again.GetString("PubVersion"), "2.1");  // the host writes the version the login screen shows

  // An upgrade changes a shipped table: the next start brings it in and leaves the player's files.
  Write(root / "data" / "Map" / "Map_7001.data", "fog");
  // The new text is 15 bytes against 14 before, so the change shows in the size even if the file
  // system gives both writes the same time.
  Write(root / "shipped" / "configs" / "Heroes.json", "upgraded heroes");
  { host::HostUtil upgraded(log, s, Shipped(), Data()); }
  EXPECT_EQ(Read(root / "data" / "configs" / "Heroes.json"), "upgraded heroes");
  EXPECT_EQ(Read(root / "data" / "Map" / "Map_7001.data"), "fog");
  EXPECT_EQ(Read(root / "data" / "res" / "login" / "Login.json"), "layout");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Folders, AFileThatCannotBeReadIsRestoredFromTheShippedCopy) {
  Write(root / "shipped" / "configs" / "Chest.json", "{\"1\": {}}");
  host::Settings s = MakeSettings();
  host::HostUtil util(log, s, Shipped(), Data());
  // The host has already copied the good file at its start; this cuts the copy short, as a
  // half-written file would be, while the shipped one stays whole.
  Write(root / "data" / "configs" / "Chest.json", "{\"1\": ");
  EXPECT_TRUE(util.RestoreShipped(util.DataPath(true) + "configs/Chest.json"));
  EXPECT_EQ(Read(root / "data" / "configs" / "Chest.json"), "{\"1\": {}}");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "configs/Chest.json in the data folder could not be read"));
  // Nothing outside the data folder, nothing the shipped data lacks, no host file.
  for (const char* path : {"../outside/keep.txt", "configs/Missing.json", "prefs.json"})
    EXPECT_FALSE(util.RestoreShipped(path)) << path;
  // An absolute path outside the data folder is refused like the relative one, and the check after
  // it shows that the file there was not touched.
  EXPECT_FALSE(util.RestoreShipped((root / "outside" / "keep.txt").string()));
  EXPECT_EQ(Read(root / "outside" / "keep.txt"), "outside");
}

TEST_F(Folders, AnUnusableDataFolderIsOneLineWithItsCause) {
  // A plain file stands where the parent of the data folder should be. Creating the folder then
  // fails for any user, whereas permission bits would not stop root.
  Write(root / "file", "not a folder");
  host::Settings s = MakeSettings();
  // Drops what loading the settings may have logged, so the single error counted below comes from
  // the host alone.
  log.Clear();
  host::HostUtil util(log, s, Shipped(), (root / "file" / "data").string());
  EXPECT_FALSE(util.DataFolderUsable());
  // One error for the whole start, not one for each file that could not be copied.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be used: it cannot be created ("));
}

TEST_F(Folders, DataFolderInsideTheShippedDataIsNotCopiedIntoItself) {
  Write(root / "shipped" / "configs" / "a.txt", "a");
  host::Settings s = MakeSettings();
  // The data folder lies within "configs", which is itself copied. A walk that did not leave out
  // its own target would meet "run" and copy it into run/configs/run, and so on deeper.
  host::HostUtil util(log, s, Shipped(), Shipped() + "/configs/run");
  EXPECT_EQ(Read(root / "shipped" / "configs" / "run" / "configs" / "a.txt"), "a");
  EXPECT_FALSE(fs::exists(root / "shipped" / "configs" / "run" / "configs" / "run"));
}

// The writable folder gets what the client reads; the local peer's accounts (with their passwords)
// and the play scripts stay where they were shipped.
TEST_F(Folders, OnlyWhatTheClientReadsIsCopiedIntoTheDataFolder) {
  // The text of each file is its own path, so reading a copy also tells which file it was made
  // from.
  for (const char* file :
       {"configs/Heroes.json", "res/login/Login.json", "words/banned.txt", "localserver/centre.json",
        "localserver/accounts/allen88.json", "play/first-login.play", "README.md"})
    Write(root / "shipped" / file, file);
  host::Settings s = MakeSettings();
  { host::HostUtil util(log, s, Shipped(), Data()); }
  // Listing the top level catches anything extra that was copied, which checks on single names
  // would miss. Sorting is needed because directory_iterator gives the entries in no fixed order.
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(root / "data")) top.push_back(e.path().filename().string());
  std::sort(top.begin(), top.end());
  // "localserver", "play" and "README.md" must be absent. "prefs.json" and "shipped.stamp" are not
  // among the files written above: the host makes them at its start.
  EXPECT_EQ(top, (std::vector<std::string>{"configs", "prefs.json", "res", "settings.json", "shipped.stamp",
                                           "words"}));
  EXPECT_EQ(Read(root / "data" / "words" / "banned.txt"), "words/banned.txt");
  EXPECT_EQ(Read(root / "data" / "res" / "login" / "Login.json"), "res/login/Login.json");
}

// The manifest keeps each shipped file's size and time: a start reads only the files whose size or
// time moved, and one whose bytes did not change is not copied again.
TEST_F(Folders, AShippedFileIsReadAgainOnlyWhenItsSizeOrTimeChanged) {
  const fs::path heroes = root / "shipped" / "configs" / "Heroes.json";
  const fs::path copy = root / "data" / "configs" / "Heroes.json";
  Write(heroes, "heroes v1");
  // Written an hour ago: its time is trusted (a file just written may change again unseen).
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(heroes, old);
  host::Settings s = MakeSettings();
  { host::HostUtil util(log, s, Shipped(), Data()); }
  ASSERT_EQ(Read(copy), "heroes v1");
  // The manifest is a JSON object keyed by the path relative to the shipped folder. The size of 9
  // is the length of "heroes v1"; the hash lets a touched file be told from a changed one.
  const auto manifest = host::ParseJson(Read(root / "data" / host::HostUtil::kShippedManifest));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(host::GetInt((*manifest)["configs/Heroes.json"], "size"), 9);
  EXPECT_TRUE(host::GetString((*manifest)["configs/Heroes.json"], "hash"));

  // One start of the host: what the shipped file holds and how old it is beforehand, and what the
  // copy must hold afterwards.
  struct Step {
    std::string what;
    std::string shipped;
    std::chrono::hours age;  // the shipped file's time, before now
    std::string copyAfter;
  };
  // The steps build on each other, since each start compares with the manifest left by the one
  // before; changing their order changes what is expected.
  const Step steps[] = {
      // Same size, same time: taken as unchanged, nothing is read (a change that keeps both is not
      // seen, as by make and rsync).
      {"same size and time", "heroes v2", std::chrono::hours(1), "heroes v1"},
      // The time moved: the file is read, and its new bytes are copied.
      {"time moved", "heroes v2", std::chrono::hours(2), "heroes v2"},
      // Touched only: read, found unchanged, the copy is left alone (the player's edits survive).
      {"touched only", "heroes v2", std::chrono::hours(3), "edited by the client"},
      // The size moved.
      {"size moved", "heroes v3 larger", std::chrono::hours(3), "heroes v3 larger"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The edit marks the copy: if the start copied the unchanged shipped file again, the mark
    // would be overwritten by "heroes v2".
    if (step.what == "touched only") Write(copy, "edited by the client");
    Write(heroes, step.shipped);
    fs::last_write_time(heroes, fs::file_time_type::clock::now() - step.age);
    // The line above works from a new "now", which is a little later than the one "old" was taken
    // from. This step needs exactly the recorded time, so it is set again.
    if (step.what == "same size and time") fs::last_write_time(heroes, old);
    { host::HostUtil util(log, s, Shipped(), Data()); }
    EXPECT_EQ(Read(copy), step.copyAfter);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Folders, PreferencesAreWrittenThroughAndReadBackByAFreshHost) {
  host::Settings s = MakeSettings();
  {
    host::HostUtil util(log, s, Shipped(), Data());
    EXPECT_EQ(util.GetString("LoginInfos", "none"), "none");
    // The last argument asks for the write to go to disk at once; with false the value stays in
    // memory until the host ends.
    util.SetString("LoginInfos", R"({"Account":"tester"})", true);
    util.SetString("Later", "x", false);
    // A second host on the same folder while the first still runs, so it sees just what has
    // reached the disk. It is destroyed first, being declared later, so the first host's save at
    // its end is the one that stands.
    host::HostUtil reader(log, s, Shipped(), Data());
    EXPECT_EQ(reader.GetString("LoginInfos"), R"({"Account":"tester"})");
    EXPECT_EQ(reader.GetString("Later", "not yet"), "not yet");  // no write-through: not on disk yet
  }
  host::HostUtil after(log, s, Shipped(), Data());
  EXPECT_EQ(after.GetString("Later"), "x");  // saved when the host ended
  // No temporary file may be left beside the preferences once they are saved.
  EXPECT_FALSE(fs::exists(root / "data" / "prefs.json.tmp"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Folders, BrokenPreferenceFileGivesEmptyPreferencesAndIsKeptAside) {
  Write(root / "data" / "prefs.json", "{\"LoginInfos\": ");
  host::Settings s = MakeSettings();
  host::HostUtil util(log, s, Shipped(), Data());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "preference file is broken"));
  EXPECT_EQ(util.GetString("LoginInfos", "d"), "d");
  EXPECT_EQ(Read(root / "data" / "prefs.json.broken"), "{\"LoginInfos\": ");
  // Saving must work again after a broken file, and must not disturb the copy that was set aside.
  util.SetString("k", "v", true);
  host::HostUtil reader(log, s, Shipped(), Data());
  EXPECT_EQ(reader.GetString("k"), "v");

  // A file nested too deep to write back is refused the same way, and a second broken file is kept
  // beside the first copy rather than over it.
  const std::string deep = "{\"LoginInfos\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
  // The brackets are balanced, so this is valid JSON and is refused for its depth of 200000
  // arrays, not for its syntax.
  Write(root / "data" / "prefs.json", deep);
  log.Clear();
  host::HostUtil third(log, s, Shipped(), Data());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));
  third.SetString("after", "ok", true);
  // The first broken copy still holds its own bytes; the second went to a numbered name, so
  // neither is lost.
  EXPECT_EQ(Read(root / "data" / "prefs.json.broken"), "{\"LoginInfos\": ");
  EXPECT_EQ(Read(root / "data" / "prefs.json.broken-2"), deep);
  EXPECT_EQ(host::HostUtil(log, s, Shipped(), Data()).GetString("after"), "ok");
}

TEST_F(Folders, FolderDeletionIsConfinedToTheDataFolder) {
  host::Settings s = MakeSettings();
  host::HostUtil util(log, s, Shipped(), Data());
  const fs::path data = root / "data";
  // A link within the data folder that leads out of it: any path that passes through it would
  // delete files in "outside".
  fs::create_symlink(root / "outside", data / "link");
  struct Case {
    std::string path;
    bool allowed;
  };
  // The refused paths leave by "..", by an absolute path or through the link, including forms such
  // as "missing/../link/sub" that become a link path once tidied. The root "/" and the empty path
  // are refused as well. A folder that does not exist counts as deleted.
  const std::vector<Case> cases = {
      {"../outside", false},
      {(root / "outside").string(), false},
      {"link", false},
      {"link/", false},
      {"mine/../../outside", false},
      {"mine/../mine", false},  // ".." is never taken, even where it would stay inside
      {"missing/../link/sub", false},
      {"missing/../link/", false},
      {"link/sub", false},
      {"./link//sub/", false},
      {"mine/", true},
      {(data / "mine").string(), true},
      {"/", false},
      {"", false},
      {"does/not/exist", true},
  };
  // Both trees are written anew for each case, so a deletion in one case cannot hide what the next
  // one does.
  for (const Case& c : cases) {
    Write(data / "mine" / "map.bin", "tiles");
    Write(root / "outside" / "sub" / "keep.txt", "decoy");
    log.Clear();
    EXPECT_EQ(util.DeleteFolder(c.path), c.allowed) << c.path;
    // A refusal logs exactly one error; an accepted path logs none, even when there was nothing to
    // delete.
    EXPECT_EQ(log.Count(LogLevel::Error), c.allowed ? 0u : 1u) << c.path;
    EXPECT_EQ(Read(root / "outside" / "keep.txt"), "outside") << c.path;
    EXPECT_EQ(Read(root / "outside" / "sub" / "keep.txt"), "decoy") << c.path;
    if (c.allowed && c.path != "does/not/exist") {
      EXPECT_FALSE(fs::exists(data / "mine")) << c.path;
    }
  }
}

TEST_F(Folders, ClearingTheWholeDataFolderKeepsPreferencesAndCredentials) {
  host::Settings s = MakeSettings();
  host::HostUtil util(log, s, Shipped(), Data());
  // Written through at once, so the value is on disk before the folder is cleared below.
  util.SetString("LoginInfos", "{}", true);
  ASSERT_TRUE(util.SaveCredential("tester", "s3cret-pass"));
  Write(root / "data" / "mine" / "map.bin", "tiles");
  Write(root / "data" / "downloads" / "patch.bin", "patch");
  // Removes the "downloads" folder and counts the call, so a test can see that the client asked
  // for it.
  util.ClearDownloads();
  EXPECT_FALSE(fs::exists(root / "data" / "downloads"));
  EXPECT_EQ(util.ClearDownloadsCount(), 1);
  fs::create_symlink(root / "outside", root / "data" / "link");
  // The whole folder is a permitted target, but the host's own files survive it; the fresh host
  // below proves that by reading them back from disk.
  ASSERT_TRUE(util.DeleteFolder(Data()));
  EXPECT_FALSE(fs::exists(root / "data" / "mine"));
  EXPECT_FALSE(fs::is_symlink(root / "data" / "link"));
  EXPECT_EQ(Read(root / "outside" / "keep.txt"), "outside");  // a link is removed, not followed
  host::HostUtil fresh(log, s, Shipped(), Data());
  EXPECT_EQ(fresh.GetString("LoginInfos"), "{}");
  EXPECT_EQ(fresh.LoadCredential("tester"), "s3cret-pass");
}

TEST_F(Folders, CredentialsNeverAppearInTheClear) {
  host::Settings s = MakeSettings();
  const std::string secret = "pa55-word-in-clear";
  {
    host::HostUtil util(log, s, Shipped(), Data());
    ASSERT_TRUE(util.SaveCredential("tester", secret));
    ASSERT_TRUE(util.SaveCredential("other", "x"));
    EXPECT_EQ(util.LoadCredential("tester"), secret);
    // An unknown account gives no value rather than an empty password, so the two can be told
    // apart.
    EXPECT_EQ(util.LoadCredential("nobody"), std::nullopt);
  }
  host::HostUtil util(log, s, Shipped(), Data());
  EXPECT_EQ(util.LoadCredential("tester"), secret);  // read back by a fresh host
  // Searches each regular file under the data folder, not just the credential store, so a copy of
  // the password in the preferences or in a leftover file would be found too.
  for (const auto& entry : fs::recursive_directory_iterator(root / "data")) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(Read(entry.path()).find(secret), std::string::npos) << entry.path();
    }
  }
  for (const char* file : {"credentials.json", "credentials.key"}) {
    struct stat st {};
    ASSERT_EQ(::stat((root / "data" / file).c_str(), &st), 0);
    // The mask drops the file type bits; what remains must let the owner read and write and nobody
    // else do anything.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  for (const auto& line : log.Entries()) EXPECT_EQ(line.text.find(secret), std::string::npos);
  // Removes one account and leaves the others in the store readable.
  EXPECT_TRUE(util.DeleteCredential("tester"));
  EXPECT_EQ(util.LoadCredential("tester"), std::nullopt);
  EXPECT_EQ(util.LoadCredential("other"), "x");

  // The store is overwritten under a running host, and the next load notices it: the file is read
  // at the call, not just at the start.
  Write(root / "data" / "credentials.json", "not json");
  EXPECT_EQ(util.LoadCredential("other"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "credential store is broken"));
  // The broken store is kept aside; the next save starts a new one beside it.
  EXPECT_EQ(Read(root / "data" / "credentials.json.broken"), "not json");
  ASSERT_TRUE(util.SaveCredential("next", "n"));
  EXPECT_EQ(util.LoadCredential("next"), "n");
  EXPECT_EQ(Read(root / "data" / "credentials.json.broken"), "not json");
}

TEST_F(Folders, ShutDownMemoryAndNetworkFlags) {
  host::Settings s = MakeSettings({{"net.available", "true"}});
  host::HostUtil util(log, s, Shipped(), Data());
  EXPECT_TRUE(util.NetAvailable());
  // The setting gives the starting value; the flag can then be changed while the host runs.
  util.SetNetAvailable(false);
  EXPECT_FALSE(util.NetAvailable());
  util.ClearMemory();
  util.ClearMemory();
  EXPECT_EQ(util.ClearMemoryCount(), 2);
  EXPECT_FALSE(util.IsShutDown());
  // Records the request and its reason for the caller to act on; the process itself goes on.
  util.ShutDown("test");
  EXPECT_TRUE(util.IsShutDown());
  EXPECT_EQ(util.ShutDownReason(), "test");
}

// The alignment codes number the nine places row by row; any other code, or a node without a text,
// changes nothing and says why.
TEST_F(Folders, TextAlignmentCodesPlaceTheTextAndBadOnesChangeNothing) {
  host::Settings s = MakeSettings({});
  host::HostUtil util(log, s, Shipped(), Data());
  auto node = host::Node::Create("Count");
  auto& text = node->Add<host::Text>();
  // The code is row times three plus column, counted from zero: 5 is row 1, column 2, so middle
  // right, and 8 is row 2, column 2, so lower right.
  const std::pair<int64_t, host::TextAlignment> codes[] = {{0, host::TextAlignment::UpperLeft},
                                                           {4, host::TextAlignment::MiddleCenter},
                                                           {5, host::TextAlignment::MiddleRight},
                                                           {8, host::TextAlignment::LowerRight}};
  for (const auto& [code, alignment] : codes) {
    EXPECT_TRUE(util.SetTextAlignment(*node, code)) << code;
    EXPECT_EQ(text.alignment, alignment) << code;
  }
  // -1 and 9 lie just outside the range 0 to 8. The text stays at lower right, where the last good
  // code put it.
  for (int64_t code : {-1, 9, 1000}) {
    EXPECT_FALSE(util.SetTextAlignment(*node, code)) << code;
    EXPECT_EQ(text.alignment, host::TextAlignment::LowerRight) << code;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no alignment of code " + std::to_string(code)));
  }
  auto bare = host::Node::Create("Bare");
  EXPECT_FALSE(util.SetTextAlignment(*bare, 4));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetTextAlignment: no text at"));
}

// A feed item's measured size: its own size at least, grown by its texts where they lie, a text with a
// width wrapping there; hidden texts and empty ones take no room.
TEST_F(Folders, ContentSizeHoldsEveryShownTextWhereItLies) {
  host::Settings s = MakeSettings({});
  host::HostUtil util(log, s, Shipped(), Data());
  struct Case {
    const char* what;
    std::string time, line;
    double lineWidth;  // 0: no wrapping
    bool lineShown;
    double width, height;
  };
  const std::string ten = "一二三四五六七八九十";
  // Ten characters at font size 20 fill a width of 200, so each ten make a row of 20. The text
  // starts 20 below the top: three rows give 20 + 60 = 80 and four give 100. One row needs 40,
  // less than the item's own 50, which then stands. Without wrapping, twenty characters run 400
  // wide.
  const Case cases[] = {
      {"both empty: the item's own size", "", "", 200, true, 300, 50},
      {"one row below the time", "12:00", ten, 200, true, 300, 50},
      {"wrapped into three rows", "12:00", ten + ten + ten, 200, true, 300, 80},
      {"three lines of their own", "12:00", "a\nb\nc", 200, true, 300, 80},
      {"a long line without width runs wide", "12:00", ten + ten, 0, true, 400, 50},
      {"a hidden line takes no room", "12:00", ten + ten + ten + ten, 200, false, 300, 50},
      {"four rows", "12:00", ten + ten + ten + ten, 200, true, 300, 100},
  };
  for (const Case& c : cases) {
    auto item = host::Node::Create("StatusItem");
    item->sizeDelta = {300, 50};
    auto& time = item->AddChild("Time").Add<host::Text>();
    time.text = c.time;
    time.fontSize = 20;
    host::Node& lineNode = item->AddChild("Body").AddChild("Text");
    // The offsets of "Body" and of the text inside it add up to 20. A measure that looked at the
    // text's own position alone would come out 10 short.
    lineNode.parent()->anchoredPosition = {0, -10};
    lineNode.anchoredPosition = {0, -10};
    lineNode.sizeDelta = {c.lineWidth, 0};
    auto& line = lineNode.Add<host::Text>();
    line.text = c.line;
    line.fontSize = 20;
    // An inactive node keeps its text and size, so the hidden case differs from the four-row one
    // just in this flag.
    lineNode.SetActive(c.lineShown);
    const host::Vec2 size = util.GetContSizeImmediate(*item);
    EXPECT_EQ(size.x, c.width) << c.what;
    EXPECT_EQ(size.y, c.height) << c.what;
  }
}

TEST(HostAudio, KeepsStateAndCalls) {
  host::LogSink log;
  host::HostAudio audio(log);
  EXPECT_TRUE(audio.CanPlayBackSound());
  audio.Init("登錄音樂");
  EXPECT_EQ(audio.Music(), "登錄音樂");
  // Switching the sounds off empties Music, but the track is remembered and comes back when they
  // are switched on.
  audio.SoundsToggle();
  EXPECT_FALSE(audio.GetSoundsStatus());
  EXPECT_EQ(audio.Music(), "");
  audio.PlayEffect("金幣增加");
  EXPECT_TRUE(audio.Effects().empty());  // silent while off, but the call is recorded
  // Init while the sounds are off replaces the remembered track without playing it, so the toggle
  // below brings up this one and not the first.
  audio.Init("主界面背景音樂");
  EXPECT_EQ(audio.Music(), "");
  audio.SoundsToggle();
  EXPECT_EQ(audio.Music(), "主界面背景音樂");
  audio.CloseSounds();
  EXPECT_FALSE(audio.GetSoundsStatus());
  // The record holds the calls in order with their argument, including those made while nothing
  // could be heard.
  EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"Init:登錄音樂", "SoundsToggle", "PlayEffect:金幣增加",
                                                     "Init:主界面背景音樂", "SoundsToggle", "CloseSounds"}));
}

// A client left running plays effects for hours: the record keeps the newest calls only.
TEST(HostAudio, KeepsOnlyTheNewestCallsOverALongRun) {
  host::LogSink log;
  host::HostAudio audio(log);
  // Holds the largest size seen after any call, not the final one, so a record that grew past the
  // limit and was trimmed later would fail.
  std::size_t most = 0;
  for (int i = 0; i < 5000; ++i) {
    audio.PlayEffect("擊中" + std::to_string(i));
    most = std::max(most, audio.Calls().size());
  }
  EXPECT_EQ(most, host::kKeepCalls);
  EXPECT_LE(audio.Effects().size(), host::kKeepCalls);
  EXPECT_EQ(audio.Calls().back(), "PlayEffect:擊中4999");
  EXPECT_EQ(audio.Effects().back(), "擊中4999");
  // The calls kept are the newest, in order.
  const std::size_t n = audio.Calls().size();
  EXPECT_EQ(audio.Calls()[n - 2], "PlayEffect:擊中4998");
}

class Sdk : public ::testing::Test {
protected:
  // Builds an SDK without a clock or a random source. The settings live in the fixture because the
  // SDK goes on reading them; a second Make replaces them, so the SDK from the first must be gone
  // by then.
  host::MySDK Make(Overrides o) {
    // There is no file at this path, so the overrides are the only settings in force.
    settings = std::make_unique<host::Settings>(log, "/nonexistent/settings.json", std::move(o));
    return host::MySDK(log, *settings);
  }
  host::LogSink log;
  std::unique_ptr<host::Settings> settings;
};

// The store: an approving one answers each sale at its delay with a 40-digit receipt drawn from the
// host's random, the sale's amount text and the sandbox setting; "cancel" ends the sale; "manual" waits
// for FinishPay; the last receipt can be handed again. No receipt reaches the log.
TEST_F(Sdk, TheStoreAnswersSalesAsItsSettingSays) {
  // Time moves just when the test advances it, so the two-second delay costs no waiting; the
  // seeded random makes the receipts the same on each run.
  host::VirtualClock clock;
  host::Random random(7);
  settings = std::make_unique<host::Settings>(
      log, "/nonexistent/settings.json",
      Overrides{{"sdk.store", "approve"}, {"sdk.storeDelay", "2"}, {"sdk.sandbox", "true"}});
  host::MySDK sdk(log, *settings, &clock, &random);
  std::vector<std::string> got;
  // Joins the three values into one string, which the substr calls below take apart by position.
  sdk.onReceipt = [&](const host::Json& amount, const std::string& receipt, const host::Json& sandbox) {
    got.push_back(host::DumpJson(amount) + " " + receipt + " " + host::DumpJson(sandbox));
  };
  sdk.DoPay(host::Json::array({6, "6", "1001"}));
  sdk.DoPay(host::Json::array({30, "30", "1001"}));
  // Just short of the delay of 2, so this Poll must deliver nothing. The next step reaches it, and
  // since both sales were opened at the same moment, one Poll answers both.
  clock.Advance(1.9);
  sdk.Poll();
  EXPECT_TRUE(got.empty());
  clock.Advance(0.1);
  sdk.Poll();
  ASSERT_EQ(got.size(), 2u);
  // The amount "6" with its quotes and a space takes 4 characters, the receipt the next 40, and "
  // true" starts at 44. In the second entry the amount has two digits, so its receipt starts at 5.
  const std::string first = got[0].substr(4, 40);
  EXPECT_EQ(got[0].substr(0, 4), "\"6\" ");
  EXPECT_EQ(got[0].substr(44), " true");
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char c) { return std::isxdigit(c) != 0; }));
  EXPECT_NE(got[1].substr(5, 40), first);
  // Hands over the last sale's message again with the same receipt; a new one is not drawn.
  ASSERT_TRUE(sdk.RedeliverReceipt());
  EXPECT_EQ(got.back(), got[1]);
  // The store setting is read at the sale, so changing it here affects the next DoPay without
  // building a new SDK.
  settings->Set("sdk.store", "cancel");
  sdk.DoPay(host::Json::array({6, "6"}));
  EXPECT_EQ(sdk.OpenSales(), 0u);
  settings->Set("sdk.store", "manual");
  sdk.DoPay(host::Json::array({6, "6"}));
  clock.Advance(10);
  sdk.Poll();
  // Still three, two sales and one repeat: the cancelled sale gave no receipt, and a manual one is
  // not answered by time passing.
  EXPECT_EQ(got.size(), 3u);
  // Ends the open sale without a receipt, so the count stays at three and a second FinishPay finds
  // nothing to end.
  ASSERT_TRUE(sdk.FinishPay(false));
  EXPECT_FALSE(sdk.FinishPay(true)) << "no sale open";
  EXPECT_EQ(got.size(), 3u);
  for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(first), std::string::npos) << e.text;
}

TEST_F(Sdk, RecordsCallsWithArgumentsAndLogsNoSecrets) {
  host::MySDK sdk = Make({{"sdk.loginFlag", "overseas"},
                          {"sdk.userInfo", R"({"uid":"u1"})"},
                          {"sdk.channelId", "77"},
                          {"sdk.exitDialog", "true"}});
  EXPECT_EQ(sdk.loginFlag, "overseas");
  ASSERT_NE(sdk.userInfo, nullptr);
  EXPECT_EQ(host::GetString(*sdk.userInfo, "uid"), "u1");
  EXPECT_EQ(sdk.GetChanelID(), "77");
  EXPECT_TRUE(sdk.IsChannelHasExitDialog());

  std::vector<std::string> got;
  // The login stays open until FinishLogin answers it; the callback receives the values given
  // there.
  sdk.DoLogin("", "", "", [&](bool ok, const std::vector<std::string>& v) {
    got = v;
    EXPECT_TRUE(ok);
  });
  EXPECT_TRUE(sdk.HasPendingLogin());
  EXPECT_TRUE(sdk.FinishLogin(true, {"u1", "name", "tok-SECRET"}));
  EXPECT_EQ(got, (std::vector<std::string>{"u1", "name", "tok-SECRET"}));
  EXPECT_FALSE(sdk.FinishLogin(true, {}));  // answered once

  // The automatic login waits for the same FinishLogin. Its callback throws, which must end in an
  // error line and still count as answered.
  sdk.AutomaticLogin([](bool, const std::vector<std::string>&) { throw std::runtime_error("client bug"); });
  EXPECT_TRUE(sdk.FinishLogin(false, {"tok-SECRET"}));  // a throwing callback does not escape
  EXPECT_TRUE(log.Contains(LogLevel::Error, "login callback failed"));

  // Eleven arguments, recorded in their order: index 10 below is the last one, so the record keeps
  // them all.
  sdk.DoPay(host::Json::array({6, "6", "1001", "name", "10", "500", "0", "", "1", "s1", "1001_1_app"}));
  sdk.OnTDReward(660, "充值6元獲得鉆石(包括額外收入)");
  sdk.OnTDChargeRequest("order-1", "6", 6);
  ASSERT_NE(sdk.LastCall("DoPay"), nullptr);
  EXPECT_EQ(sdk.LastCall("DoPay")->args[10], "1001_1_app");
  EXPECT_EQ(sdk.LastCall("OnTDReward")->args, host::Json::array({660, "充值6元獲得鉆石(包括額外收入)"}));
  EXPECT_EQ(sdk.CallCount("OnTDChargeRequest"), 1u);
  EXPECT_EQ(sdk.CallCount("DoLogin"), 1u);
  // The token was passed through two logins, once to a callback that failed, and neither the call
  // lines nor the error line may repeat it.
  for (const auto& line : log.Entries()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos);
}

TEST_F(Sdk, KeepsOnlyTheNewestCallsOverALongRun) {
  host::MySDK sdk = Make({});
  for (int i = 0; i < 2000; ++i) sdk.OnTDBeginTask("task" + std::to_string(i));
  // The limit applies to the SDK's record as it does to the audio one, and the last call must
  // still be found after 2000 of them.
  EXPECT_LE(sdk.Calls().size(), host::kKeepCalls);
  ASSERT_NE(sdk.LastCall("OnTDBeginTask"), nullptr);
  EXPECT_EQ(sdk.LastCall("OnTDBeginTask")->args, host::Json::array({"task1999"}));
}

TEST_F(Sdk, ProbeAnswersPerSettingsAndCounts) {
  struct Case {
    Overrides settings;
    bool login, charge, vip;
  };
  // Without the setting the three probed methods are present, an empty list removes them all, and
  // a list keeps those it names.
  const std::vector<Case> cases = {
      {{}, true, true, true},
      {{{"sdk.methods", "[]"}}, false, false, false},
      {{{"sdk.methods", R"(["SetKeyDataCharge","SetKeyDataVip"])"}}, false, true, true},
  };
  // Each turn builds its own SDK, so the probe counters start from zero.
  for (const Case& c : cases) {
    host::MySDK sdk = Make(c.settings);
    EXPECT_EQ(sdk.HasMethod("SetKeyDataLogin"), c.login);
    EXPECT_EQ(sdk.HasMethod("SetKeyDataCharge"), c.charge);
    EXPECT_EQ(sdk.HasMethod("SetKeyDataVip"), c.vip);
    // Present in all three cases, although no list names it; a name the SDK does not know is
    // absent in all three.
    EXPECT_TRUE(sdk.HasMethod("DoPay"));
    EXPECT_FALSE(sdk.HasMethod("NoSuchMethod"));
    // Counts the five HasMethod calls above, whatever they answered; asking for the type name is
    // counted apart.
    EXPECT_EQ(sdk.MethodProbes(), 5);
    EXPECT_EQ(sdk.TypeName(), "MySDK");
    EXPECT_EQ(sdk.TypeProbes(), 1);
    // Calling a method the build lacks fails like the real bridge: an error line, nothing recorded.
    log.Clear();
    sdk.SetKeyDataLogin(host::Json::array({0}));
    EXPECT_EQ(sdk.CallCount("SetKeyDataLogin"), c.login ? 1u : 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), c.login ? 0u : 1u);
  }
}

}  // namespace
