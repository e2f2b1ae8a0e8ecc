// The player driver.
#include "support/TestClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "client/logic/GameUser.h"
#include "host/minegame/MineDriver.h"
#include "host/net/SocketNetwork.h"
#include "support/Answers.h"

namespace testsupport {

std::pair<std::string, std::string> ShippedTableWith(const std::string& file, const host::Json& rows) {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/" + file);
  std::stringstream text;
  text << in.rdbuf();
  host::Json table = host::ParseJson(text.str()).value_or(host::Json::object());
  for (const auto& [key, row] : rows.items()) table[key] = row;
  return {"configs/" + file, table.dump()};
}

namespace {
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto p = std::filesystem::temp_directory_path() /
           ("cardclient-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(p);
  return p;
}
}  // namespace

TestClient::TestClient(TestOptions options) : clock(options.deviceEpoch, options.utcOffset) {
  dataFolder_ = FreshFolder();
  for (const auto& [rel, content] : options.dataFiles) {
    auto path = dataFolder_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  host::HostOptions ho;
  ho.shippedData = options.shippedData.empty() ? std::string(CARD_SOURCE_DATA) : options.shippedData;
  ho.dataFolder = dataFolder_.string();
  ho.overrides = options.settings;
  if (options.realNetwork) {
    host = std::make_unique<host::Host>(clock, ho, nullptr);
    host->network = std::make_unique<host::SocketNetwork>(host->log);
  } else {
    auto net = std::make_unique<FakeServer>();
    // The idle stage screen asks for its stage at every showing; the server of the sample world answers.
    net->answers["RequestSceneInfo"] = {{"result", ""}, {"scene", 60}, {"energy", 86}, {"speedCount", 1}};
    // ... and for the champions as it starts: the sample world has none yet.
    net->answers["RequestAdmireInfo"] = {{"result", ""}, {"used", 1}, {"champions", host::Json::array()}};
    // The tutorial reports its step and never waits for the answer; the server takes it.
    net->answers["RequestStepNew"] = {{"result", ""}};
    // The mail and friends dots ask after login; the sample world's box and list are empty.
    net->answers["RequestMails"] = {{"infos", host::Json::array()}, {"awards", host::Json::array()}};
    net->answers["RequestFriendsInfo"] = {{"friends", host::Json::array()},
                                          {"ready", host::Json::array()},
                                          {"recommands", host::Json::array()}};
    net->answers["RequestSummonInfo"] = {{"lastSmallFree", 0}, {"smallFreeCount", 3}, {"lastMiddleFree", 0},
                                         {"middleCount", 0},   {"middleTotal", 0},    {"advanceFreeCount", 0},
                                         {"advanceIndex", 0},  {"lucky", 0}};
    // The artifact summon's dot asks at the red points: no free single in the sample world.
    net->answers["RequestArtSummonInfo"] = {{"result", ""}, {"free", 0}, {"count", 20}, {"total", 0}};
    net->answers["RequestStore"] = {{"normal", host::Json::array()}};
    net->answers["RequestVipBundles"] = {{"bundles", host::Json::array()}};
    // The warehouse re-reads the bag and the hero store its goods at every showing.
    net->answers["RequestPackage"] = {{"items", host::Json::object()}};
    net->answers["RequestHeroStore"] = {{"normal", host::Json::array()}, {"flushtime", 0}, {"flushcount", 0}};
    // The honour and prestige shops read their goods at every showing: the sample world lists none.
    net->answers["RequestArenaStore"] = {{"normal", host::Json::array()}, {"advanced", host::Json::array()}};
    net->answers["RequestRaidStore"] = {{"tab1", host::Json::array()},
                                        {"tab2", host::Json::array()},
                                        {"tab3", host::Json::array()},
                                        {"tab4", host::Json::array()}};
    // The daily dungeons' dot asks at the red points from lord 35, and the screen at every showing: nothing
    // cleared today.
    net->answers["RequestDailyScene"] = {{"result", ""}, {"killed", host::Json::array()}};
    // The tower reads its state at every showing and for its dot: the sample world stands at its first
    // scene, today's free reset used.
    net->answers["RequestFireRaidInfo"] = {{"scene", 1},
                                           {"stars", 0},
                                           {"peek", 0},
                                           {"peekScene", 0},
                                           {"leftStar", 0},
                                           {"left", 1},
                                           {"reset", 0},
                                           {"buffs", host::Json::object()},
                                           {"starlist", {0, 0, 0}},
                                           {"choise", host::Json::array()}};
    // The rune dungeon reads its state at every showing and for its dot from lord 70: no hammer pack bought
    // yet and no reset left today, so the dot stays off.
    net->answers["RequestRuneInfo"] = {{"result", ""},
                                       {"hammer", -1},
                                       {"isFree", 0},
                                       {"count", 0},
                                       {"revert", 0},
                                       {"level", 1},
                                       {"best", host::Json::array()},
                                       {"group", 1},
                                       {"rank", 0},
                                       {"objects", host::Json::array()},
                                       {"scores", {0, 0, 0, 0}}};
    // The arena reads its state at every showing: in the sample world the lord stands last of the ladder's
    // tiers, with no honour, no energy and no peers.
    net->answers["RequestArenaInfo"] = {
        {"rank", 4999}, {"honor", 0}, {"spirit", 0}, {"peers", host::Json::array()}};
    // The war academy reads its missions at every login's red points, and the star platform its entries
    // from lord 40 and at every showing: the sample world has no mission and no open entry.
    net->answers["RequestWarTasks"] = {{"result", ""}, {"tasks", host::Json::array()}};
    net->answers["RequestStarInfo"] = {{"stars", host::Json::array()}, {"scene", 1}};
    // The cross-server arena reads its state at every showing, and the warrior store its goods: the
    // sample world lists no opponent and no goods, and the server's warrior coins are the bag's none.
    net->answers["RequestHotArenaInfo"] = {
        {"result", ""}, {"info", {{"rank", 1999}, {"peers", host::Json::array()}}}, {"yscoin", 0}};
    net->answers["RequestHotArenaStore"] = {{"items", host::Json::array()}};
    // The weekly tournament reads its state at every showing: in the sample world enrolment is open, the
    // player not enrolled, and no bracket drawn yet.
    net->answers["RequestWeekInfo"] = {{"result", ""},
                                       {"progress", 1000},
                                       {"enrolled", false},
                                       {"group", 0},
                                       {"first", false},
                                       {"mode", 0},
                                       {"top16", host::Json::array()},
                                       {"top8", host::Json::array()},
                                       {"top4", host::Json::array()},
                                       {"top2", host::Json::array()}};
    // The treasure screen asks for the truce at every showing, and a missing fragment for its targets: no
    // truce in the sample world, and nobody to rob.
    net->answers["RequestRobTime"] = {{"time", 0}};
    net->answers["RequestRobInfo"] = {{"result", ""}, {"spirit", 0}, {"robs", host::Json::array()}};
    // The ladder reads its state at every showing: in the sample world the player is in the first camp,
    // outside the dans, with no honour and nobody holding a slot; no challenge was made against it.
    net->answers["RequestLadderInfo"] = {{"result", ""},
                                         {"info",
                                          {{"slot", 0},
                                           {"group", 6},
                                           {"gindex", 0},
                                           {"next", 0},
                                           {"honor", 0},
                                           {"rank", 4999},
                                           {"roles", host::Json::array()}}},
                                         {"honors", host::Json::array()},
                                         {"used", 0}};
    net->answers["RequestLadderVideos"] = {{"result", ""}, {"videos", host::Json::array()}};
    // The world boss is fetched before its screen opens: the sample world's boss of level 1 at full HP, no
    // damage dealt today, five attacks left and no cooldown.
    // The recharge screen asks at every showing: the player's own VIP standing, the three cards not
    // running and no packs.
    net->answers["RequestChargeInfo"] = {
        {"vip", 0},
        {"vipexp", 0},
        {"charges",
         host::Json::array({{{"name", "月卡"}, {"gem", 300}, {"extra", 100}, {"rmb", 30}, {"ts", 0}},
                            {{"name", "大月卡"}, {"gem", 980}, {"extra", 300}, {"rmb", 98}, {"ts", 0}},
                            {{"name", "年卡"}, {"gem", 3280}, {"extra", 150}, {"rmb", 328}, {"ts", 0}}})}};
    net->fill["RequestChargeInfo"] = [this](host::Json& reply) {
      const client::GameUser& user = client->Get<client::GameUser>();
      reply["vip"] = user.role.vip;
      reply["vipexp"] = user.role.vipexp;
    };
    net->answers["RequestBossInfo"] = {
        {"result", ""},
        {"dto", {{"level", 1}, {"life", 300000}, {"topharm", 0}, {"harm", 0}, {"rank", 0}, {"grank", 0}}},
        {"courage", host::Json::array()},
        {"left", 5},
        {"next", 0}};
    // The hero welfare offer reads its state at every login's red points: not bought, no day counted.
    net->answers["RequestForheroInfo"] = {{"day", 0}, {"used", 0}};
    // The guild state is read again at a day change and by the guild's own ticks, the screen closed or
    // not: the sample world's lord is in no guild.
    net->answers["RequestGroupInfo"] = {{"result", ""}};
    // The festival's information is read at every login (its feeders): no event runs.
    net->answers["RequestFestivalInfo"] = {{"result", ""}};
    // The mysterious treasure reads its day at every login's red points and at each showing: a copper box,
    // nothing opened or dug today.
    net->answers["RequestTreasureInfo"] = {
        {"box", 1}, {"digCount", 0}, {"flushCount", 0}, {"score", 0}, {"rank", -1}};
    // The treasure hunt's state is read at every login (its feeder): the window is closed, day 5 of 14.
    net->answers["RequestDuoBaoInfo"] = DuoBaoInfoUntouched(5);
    // The invasion's state is read at every login's red points and each day change: no invasion runs.
    net->answers["RequestInvadingInfo"] = {{"result", "活動未開啟"}};
    // The event hub's state is read at every login and gem change: a period that spans every test's
    // clock, with no sub-event running (the stage button shows and opens an empty hub).
    net->answers["RequestTigerInfo"] = {{"result", ""}, {"start", 20200101}, {"end", 20991231}};
    server = net.get();
    host = std::make_unique<host::Host>(clock, ho, std::move(net));
  }
  // The host refreshes shipped files that differ from the shipped data, as after an upgrade: a test's own
  // version of a shipped file (a word list, a table) is put back once the folder is filled.
  for (const auto& [rel, content] : options.dataFiles) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(ho.shippedData) / rel, ec)) continue;
    std::ofstream(dataFolder_ / rel, std::ios::binary | std::ios::trunc) << content;
  }
  client = std::make_unique<client::Client>(*host);
}

TestClient::~TestClient() {
  client.reset();
  host.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void TestClient::Launch() { client->Launch(); }

void TestClient::Boot() {
  Launch();
  for (int i = 0; i < 60 && !host->panels.IsShown("Login"); ++i) Frame();
}

void TestClient::Frame(double seconds) {
  clock.Advance(seconds);
  host->Frame(seconds);
}

bool TestClient::FrameUntil(const std::function<bool()>& done, double realSeconds) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
  }
  return true;
}

void TestClient::Advance(double seconds) {
  constexpr double kFrame = 1.0 / 30;
  while (seconds > 1e-9) {
    const double step = seconds < kFrame ? seconds : kFrame;
    Frame(step);
    seconds -= step;
  }
}

}  // namespace testsupport

namespace testsupport {

namespace {
::testing::AssertionResult Landed(bool ok, const host::SceneTree& scene, std::string_view action) {
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << action << " did not land: " << scene.LastInputFailure();
}
}  // namespace

::testing::AssertionResult TestClient::Tap(std::string_view path) {
  return Landed(host->scene.Tap(path), host->scene, "tap");
}
::testing::AssertionResult TestClient::TapAt(double x, double y) {
  return Landed(host->scene.TapAt({x, y}), host->scene, "tap");
}
::testing::AssertionResult TestClient::Type(std::string_view path, std::string_view text) {
  return Landed(host->scene.Type(path, text), host->scene, "typing");
}
::testing::AssertionResult TestClient::TapNode(int64_t id) {
  std::string why;
  if (!host::TapMineNode(host->scene, id, &why))
    return ::testing::AssertionFailure() << "tap-node " << id << ": " << why;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestClient::DragMap(double dx, double dy, double seconds) {
  std::string why;
  if (!host::DragMineMap(
          host->scene, dx, dy, seconds,
          [this](double dt) {
            Frame(dt);
            return true;
          },
          &why))
    return ::testing::AssertionFailure() << "drag-map: " << why;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestClient::Drag(std::string_view from, std::string_view to) {
  return Landed(host->scene.Drag(from, to), host->scene, "drag");
}
::testing::AssertionResult TestClient::Press(std::string_view path) {
  std::erase_if(held_, [](const host::NodeRef& r) { return !r; });
  const host::NodeRef target(host->scene.Resolve(path));
  if (target && std::find(held_.begin(), held_.end(), target) != held_.end())
    return ::testing::AssertionFailure() << "press did not land: " << path << ": pressed already";
  if (!host->scene.PointerDown(path)) return Landed(false, host->scene, "press");
  if (target) held_.push_back(target);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestClient::Release(std::string_view path) {
  const host::NodeRef target(host->scene.Resolve(path));
  const auto held = target ? std::find(held_.begin(), held_.end(), target) : held_.end();
  if (held == held_.end())
    return ::testing::AssertionFailure()
           << "release did not land: " << path << ": " << (target ? "not pressed" : "no such node");
  // The finger is up whatever the control does with it.
  held_.erase(held);
  return Landed(host->scene.PointerUp(path), host->scene, "release");
}

std::string TestClient::Text(std::string_view path) const { return host->scene.ReadText(path).value_or(""); }
bool TestClient::IsShown(std::string_view path) const { return host->scene.IsShown(path); }

// The text stays on the board after it has shrunk away, so the last toast can be read after its time.
std::string TestClient::LastToast() const { return Text("AuxEx/Toast/Text"); }

bool TestClient::ToastShown() const {
  const host::Node* board = host->scene.Resolve("AuxEx/Toast");
  return board && IsShown("AuxEx/Toast") && board->localScale.x > 0 && board->localScale.y > 0;
}

std::string ScopedDriver::Path(std::string_view path) const {
  if (prefix_.empty()) return std::string(path);
  if (path.empty()) return prefix_;
  return prefix_ + "/" + std::string(path);
}
::testing::AssertionResult ScopedDriver::Tap(std::string_view path) const { return tc_.Tap(Path(path)); }
::testing::AssertionResult ScopedDriver::Type(std::string_view path, std::string_view text) const {
  return tc_.Type(Path(path), text);
}
::testing::AssertionResult ScopedDriver::Drag(std::string_view from, std::string_view to) const {
  return tc_.Drag(Path(from), Path(to));
}
::testing::AssertionResult ScopedDriver::Press(std::string_view path) const { return tc_.Press(Path(path)); }
::testing::AssertionResult ScopedDriver::Release(std::string_view path) const {
  return tc_.Release(Path(path));
}
std::string ScopedDriver::Text(std::string_view path) const { return tc_.Text(Path(path)); }
bool ScopedDriver::IsShown(std::string_view path) const { return tc_.IsShown(Path(path)); }
host::Node* ScopedDriver::Node(std::string_view path) const { return tc_.host->scene.Resolve(Path(path)); }

}  // namespace testsupport
