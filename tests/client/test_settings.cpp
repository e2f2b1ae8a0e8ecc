// The settings popup played by taps: the music line, the logout of each channel and the cache clear in
// the test's own temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/SettingExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/services/HostAudio.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"
#include "host/services/Settings.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

namespace fs = std::filesystem;
using host::Json;
using testsupport::TestClient;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void Write(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A folder of the test's own under the temporary directory, removed when the test ends; it stands for
// what lies outside the client's data folder.
struct OwnFolder {
  fs::path path;
  OwnFolder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("cardclient-settings-outside-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~OwnFolder() {
    std::error_code ec;
    // Only the folder made above, and only when it still is one of ours under the temporary directory.
    if (path.parent_path() == fs::temp_directory_path() &&
        path.filename().string().rfind("cardclient-settings-outside-", 0) == 0)
      fs::remove_all(path, ec);
  }
};

struct Settings : ::testing::Test {
  TestClient tc;
  client::SettingExPanel& panel = tc.Get<client::SettingExPanel>();

  void Open() {
    tc.Get<client::MainPanel>().Create();
    tc.Frame();
    ASSERT_TRUE(tc.Tap("Main/Bottom/Viewport/Content/設置"));
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("SettingEx"));
  }
};

TEST_F(Settings, TheMusicLineFollowsEachToggleAndOnlySwitchingOnStartsTheMusic) {
  tc.Boot();
  Open();
  EXPECT_EQ(tc.Text("SettingEx/Music/Text"), "音樂： 開");
  const auto calls = tc.host->audio.Calls().size();
  ASSERT_TRUE(tc.Tap("SettingEx/Music/Icon"));
  EXPECT_EQ(tc.Text("SettingEx/Music/Text"), "音樂： 關");
  EXPECT_FALSE(tc.host->audio.GetSoundsStatus());
  EXPECT_EQ(tc.host->audio.Calls().size(), calls + 1);  // the toggle only
  ASSERT_TRUE(tc.Tap("SettingEx/Music/Icon"));
  EXPECT_EQ(tc.Text("SettingEx/Music/Text"), "音樂： 開");
  EXPECT_EQ(tc.host->audio.Calls().back(), "Init:主界面背景音樂");
  EXPECT_EQ(tc.host->audio.Music(), "主界面背景音樂");

  // The state is read again on each opening; a tutorial step hides the popup.
  ASSERT_TRUE(tc.Tap("SettingEx/Music/Icon"));
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("SettingEx"));
  tc.host->audio.SoundsToggle();
  Open();
  EXPECT_EQ(tc.Text("SettingEx/Music/Text"), "音樂： 開");
  ASSERT_TRUE(tc.Tap("SettingEx/Background"));
  EXPECT_FALSE(tc.IsShown("SettingEx"));
}

TEST(SettingsLogout, EachChannelLogsOutItsWayWithTheOptionalReport) {
  struct Case {
    std::string loginFlag, channelFlag;
    bool reportOffered, loggedIn;
    std::string outcome;  // "ShutDown", "DoLogout" or "ShowCenter"
  };
  const Case cases[] = {
      {"account", "", true, true, "ShutDown"},       {"overseas", "pestrin", true, true, "ShutDown"},
      {"overseas", "quick", true, true, "DoLogout"}, {"marovel", "", true, true, "ShowCenter"},
      {"account", "", false, true, "ShutDown"},      {"overseas", "quick", true, false, "DoLogout"},
      {"account", "", true, false, "ShutDown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loginFlag + "/" + c.channelFlag + (c.reportOffered ? " offered" : "") +
                 (c.loggedIn ? " logged in" : ""));
    TestClient tc;
    if (c.loggedIn)
      testsupport::LogInWith(tc);
    else
      tc.Boot();
    if (!c.reportOffered) tc.host->sdk.SetMethods({});
    auto& version = tc.Get<client::GameVersion>();
    version.loginFlag = c.loginFlag;
    version.channelFlag = c.channelFlag;
    tc.host->sdk.ClearCalls();
    tc.Get<client::SettingExPanel>().OnLogOutClick();
    EXPECT_EQ(tc.host->util.IsShutDown(), c.outcome == "ShutDown");
    if (c.outcome == "ShutDown") {
      EXPECT_EQ(tc.host->util.ShutDownReason(), "test");
    }
    EXPECT_EQ(tc.host->sdk.CallCount("DoLogout"), c.outcome == "DoLogout" ? 1u : 0u);
    EXPECT_EQ(tc.host->sdk.CallCount("ShowCenter"), c.outcome == "ShowCenter" ? 1u : 0u);
    const host::SdkCall* report = tc.host->sdk.LastCall("SetKeyDataLogin");
    ASSERT_EQ(report != nullptr, c.reportOffered && c.loggedIn);
    if (report) {
      const auto& user = tc.Get<client::GameUser>();
      // The lord of the mid-game account on the server "雲夢澤" (id 4).
      EXPECT_EQ(report->args,
                Json::array({1, "1002001", "1002001", "青山", "4", "雲夢澤", 1, 3, 800, 45,
                             user.GetTotalBattlePower(), user.GetGold(), user.GetGem(), user.initTime}));
    }
  }
}

// The cache clear, always in the client's own data folder that the test client made for this test.
struct CacheClear : Settings {
  OwnFolder outside;
  fs::path data;

  void SetUp() override {
    tc.Boot();
    data = tc.DataFolder();
    ASSERT_EQ(fs::path(tc.host->util.DataPath(true)).parent_path(), data);
    Write(outside.path / "keep.txt", "outside");
    Write(data / "downloads" / "patch.bin", "patch");
    Write(data / "Map" / "Map_1002001.data", "fog");
    fs::create_symlink(outside.path, data / "outsideLink");
    tc.host->util.SetString("LoginInfos", R"({"Account":"tester"})", true);
    ASSERT_TRUE(tc.host->util.SaveCredential("tester", "s3cret-pass"));
    Open();
    ASSERT_TRUE(tc.Tap("SettingEx/ClearCache/Icon"));
    ASSERT_TRUE(tc.IsShown("SettingEx/Tip"));
    EXPECT_EQ(tc.Text("SettingEx/Tip/Description"),
              "是否清空緩存？\n<color=#F42D2DFF>(清空后游戲將重新初始化)</color>");
    EXPECT_EQ(tc.Text("SettingEx/Tip/CancelBtn/Text"), "取消");
    EXPECT_EQ(tc.Text("SettingEx/Tip/ConfirmBtn/Text"), "確定");
  }
  // What lies outside the data folder is never touched, whatever the clear did.
  void TearDown() override {
    EXPECT_EQ(Read(outside.path / "keep.txt"), "outside");
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
  }
};

TEST_F(CacheClear, CancelKeepsTheCache) {
  ASSERT_TRUE(tc.Tap("SettingEx/Tip/CancelBtn"));
  EXPECT_FALSE(tc.IsShown("SettingEx/Tip"));
  EXPECT_EQ(Read(data / "Map" / "Map_1002001.data"), "fog");
  EXPECT_TRUE(fs::exists(data / "downloads"));
  EXPECT_FALSE(tc.host->util.IsShutDown());
}

TEST_F(CacheClear, ConfirmDeletesTheDataFolderButTheLoginAndPasswordAndTheNextStartRefillsIt) {
  ASSERT_TRUE(tc.Tap("SettingEx/Tip/ConfirmBtn"));
  EXPECT_EQ(tc.host->util.ClearDownloadsCount(), 1);
  EXPECT_FALSE(fs::exists(data / "downloads"));
  EXPECT_FALSE(fs::exists(data / "Map"));
  EXPECT_FALSE(fs::exists(data / "configs"));
  EXPECT_FALSE(fs::is_symlink(data / "outsideLink"));  // the link goes, what it points to stays
  EXPECT_EQ(panel.mode, 2);
  EXPECT_EQ(tc.Text("SettingEx/Tip/Description"), "緩存已全部清空，請選擇?");
  EXPECT_EQ(tc.Text("SettingEx/Tip/CancelBtn/Text"), "退出游戲");
  EXPECT_EQ(tc.Text("SettingEx/Tip/ConfirmBtn/Text"), "重新登錄");

  // The next start fills the folder from the shipped data; the saved login and password are still there.
  tc.host->util.FillDataFolder();
  EXPECT_TRUE(fs::exists(data / "configs" / "Heroes.json"));
  EXPECT_EQ(tc.host->util.GetString("LoginInfos"), R"({"Account":"tester"})");
  EXPECT_EQ(tc.host->util.LoadCredential("tester"), "s3cret-pass");

  // "重新登錄" is the logout: the account build shuts the application down.
  ASSERT_TRUE(tc.Tap("SettingEx/Tip/ConfirmBtn"));
  EXPECT_TRUE(tc.host->util.IsShutDown());
}

TEST_F(CacheClear, LeavingAfterTheClearQuits) {
  ASSERT_TRUE(tc.Tap("SettingEx/Tip/ConfirmBtn"));
  ASSERT_EQ(panel.mode, 2);
  ASSERT_TRUE(tc.Tap("SettingEx/Tip/CancelBtn"));
  EXPECT_TRUE(tc.host->util.IsShutDown());
}

// Each refusal toasts, keeps the box asking and deletes nothing but the downloads; the client runs on.
TEST(CacheClearRefused, RefusalsToastKeepModeOneAndDeleteNothing) {
  struct Case {
    std::string what;
    std::function<void(host::HostUtil&, const fs::path& folder)> arrange;
  };
  // The folders that stand for the root and the home folder are the test client's own.
  const Case cases[] = {
      {"no directory service", [](host::HostUtil& u, const fs::path&) { u.SetDirectoryService(false); }},
      {"the data folder is a protected folder",
       [](host::HostUtil& u, const fs::path& folder) { u.SetProtectedFolders({folder}); }},
      {"the data folder holds a protected folder",
       [](host::HostUtil& u, const fs::path& folder) { u.SetProtectedFolders({folder / "Map" / "home"}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestClient tc;
    tc.Boot();
    const fs::path folder = tc.DataFolder();
    Write(folder / "Map" / "Map_1.data", "fog");
    Write(folder / "Map" / "home" / "keep.txt", "home");
    Write(folder / "downloads" / "patch.bin", "patch");
    c.arrange(tc.host->util, folder);
    tc.Get<client::MainPanel>().Create();
    tc.Frame();
    ASSERT_TRUE(tc.Tap("Main/Bottom/Viewport/Content/設置"));
    ASSERT_TRUE(tc.Tap("SettingEx/ClearCache/Icon"));
    ASSERT_TRUE(tc.Tap("SettingEx/Tip/ConfirmBtn"));
    tc.Frame();
    EXPECT_EQ(tc.LastToast(), "清除緩存失敗");
    EXPECT_EQ(tc.Get<client::SettingExPanel>().mode, 1);
    EXPECT_EQ(tc.Text("SettingEx/Tip/ConfirmBtn/Text"), "確定");
    EXPECT_FALSE(fs::exists(folder / "downloads"));  // cleared before the folder is looked at
    EXPECT_EQ(Read(folder / "Map" / "Map_1.data"), "fog");
    EXPECT_EQ(Read(folder / "Map" / "home" / "keep.txt"), "home");
    EXPECT_TRUE(fs::exists(folder / "configs" / "Heroes.json"));
    // The client runs on: the box still asks, and the popup still answers.
    ASSERT_TRUE(tc.Tap("SettingEx/Tip/CancelBtn"));
    ASSERT_TRUE(tc.Tap("SettingEx/Music/Icon"));
    EXPECT_EQ(tc.Text("SettingEx/Music/Text"), "音樂： 關");
  }
}

TEST(SettingsGuard, TheRootAndHomeAreProtectedByDefault) {
  // Only the predicate's list is read here: nothing is deleted.
  const auto folders = host::HostUtil::DefaultProtectedFolders();
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.front(), fs::temp_directory_path().root_path());
}

}  // namespace

namespace {

// A data folder named through ".." is never emptied, even where it would land inside: all in the test's
// own folder.
TEST(CacheClearGuard, ADataFolderNamedWithDotDotIsRefused) {
  OwnFolder own;
  Write(own.path / "data" / "Map" / "Map_1.data", "fog");
  fs::create_directories(own.path / "a");
  host::LogSink log;
  host::Settings settings(log, (own.path / "no-settings.json").string(), {});
  host::HostUtil util(log, settings, "", (own.path / "a" / ".." / "data").string());
  EXPECT_FALSE(util.DeleteFolder(util.DataPath(true)));
  EXPECT_EQ(Read(own.path / "data" / "Map" / "Map_1.data"), "fog");
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "refused to delete"));
}

}  // namespace
