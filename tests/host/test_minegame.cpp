// The mine-map component's pieces alone: the grid's geometry, the fog file's reader, the battle log's
// lines, the camera rig, and the data-folder calls the files go through.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/minegame/CameraRig.h"
#include "host/minegame/FogStore.h"
#include "host/minegame/HexGrid.h"
#include "host/minegame/ReportLog.h"
#include "host/scene/Node.h"
#include "host/services/HostUtil.h"
#include "host/services/Settings.h"

namespace {

namespace fs = std::filesystem;
using host::HexGrid;

// A data folder of its own under a temporary folder this fixture made, removed at the end.
class MineFiles : public ::testing::Test {
protected:
  // A failed assertion here skips the test body, but TearDown still runs; made is still false
  // then, so nothing is deleted.
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "minegame-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The canonical path has its symbolic links resolved. TearDown compares its parent with the
    // canonical temporary folder, and the two would differ on systems where that folder is itself
    // reached through a link.
    root = fs::canonical(pattern);
    made = true;
    fs::create_directories(root / "shipped");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Settings is given its path.
    std::ofstream(root / "shipped" / "settings.json") << "{}";
    settings = std::make_unique<host::Settings>(log, (root / "shipped" / "settings.json").string(),
                                                std::vector<std::pair<std::string, std::string>>{});
    util = std::make_unique<host::HostUtil>(log, *settings, (root / "shipped").string(),
                                            (root / "data").string());
  }
  void TearDown() override {
    // util goes first so that its destructor runs while the folder still exists.
    util.reset();
    // Only the folder made above, checked again before anything goes.
    if (!made || root.parent_path() != fs::canonical(fs::temp_directory_path()) ||
        root.filename().string().rfind("minegame-test-", 0) != 0)
      return;
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // does not fail the test. It removes symbolic links without following them, which matters for
    // the test that plants a link back to root.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path Data(const std::string& rel) const { return root / "data" / rel; }
  // Writes past HostUtil, so a test can plant bytes that the host's own writers would not produce.
  // Binary mode and the string's own length keep NULs and line ends as given.
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(Data(rel).parent_path());
    std::ofstream(Data(rel), std::ios::binary) << bytes;
  }
  // A missing file also reads as an empty string, so the tests ask fs::exists when they need to
  // know that a file is gone.
  std::string Get(const std::string& rel) const {
    std::ifstream in(Data(rel), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root;
  bool made = false;
  // Members are destroyed in reverse order, so log and settings, which are passed to util's
  // constructor, outlive it.
  host::LogSink log;
  std::unique_ptr<host::Settings> settings;
  std::unique_ptr<host::HostUtil> util;
};

// Nodes are numbered from 1 along rows of 64, and every second column sits half a row higher. The
// same direction therefore adds a different number depending on the column: direction 5 takes 2081
// to 2018 (-63) but 2 to 3 (+1).
TEST(MineGrid, NeighboursDirectionsAndDistance) {
  const std::vector<int64_t> around2081{2145, 2080, 2016, 2017, 2018, 2082};
  // Directions run from 1 to 6 and the list from 0, hence d - 1. The opposite lies three places
  // on, wrapping past 6: d = 1 gives (1 + 2) % 6 + 1 = 4, and d = 4 gives (4 + 2) % 6 + 1 = 1.
  for (int d = 1; d <= 6; ++d) {
    EXPECT_EQ(HexGrid::Neighbour(2081, d), around2081[d - 1]) << d;
    EXPECT_EQ(HexGrid::Direction(2081, around2081[d - 1]), d);
    // Every step has its opposite back.
    EXPECT_EQ(HexGrid::Neighbour(around2081[d - 1], (d + 2) % 6 + 1), 2081) << d;
  }
  struct Case {
    int64_t node, dir, expected;
  };
  // -1 means that there is no neighbour. Node 1 is a corner, with steps in directions 2, 3 and 4
  // leaving the map. Node 64 ends the first row, so direction 6 must not wrap on to 65, and 4096
  // lies in the last row. A node outside 1 to 4096 or a direction outside 1 to 6 gives -1 as well.
  for (const Case& c : std::vector<Case>{{1, 3, -1},
                                         {1, 4, -1},
                                         {1, 2, -1},
                                         {1, 1, 65},
                                         {1, 6, 2},
                                         {2, 5, 3},
                                         {2, 3, 1},
                                         {4096, 1, -1},
                                         {64, 6, -1},
                                         {-1, 1, -1},
                                         {2081, 0, -1},
                                         {2081, 7, -1}})
    EXPECT_EQ(HexGrid::Neighbour(c.node, c.dir), c.expected) << c.node << " " << c.dir;
  EXPECT_EQ(HexGrid::Direction(2083, 2082), 2);
  // Two columns apart is not adjacent, and Direction reports that as 0, which is not a valid
  // direction. Distance instead uses -1 for a bad node, since 0 is the true distance from a node
  // to itself.
  EXPECT_EQ(HexGrid::Direction(2081, 2083), 0);
  EXPECT_EQ(HexGrid::Distance(2081, 2093), 12);
  EXPECT_EQ(HexGrid::Distance(2081, 2081), 0);
  EXPECT_EQ(HexGrid::Distance(2081, 0), -1);

  // The distance is the number of steps: a walk outwards from one node agrees everywhere.
  for (int64_t from : {int64_t{1}, int64_t{2081}, int64_t{4033}}) {
    // One extra slot lets the node number be the index; slot 0 stays unused. -1 marks a node not
    // yet reached.
    std::vector<int64_t> steps(HexGrid::kNodes + 1, -1);
    std::deque<int64_t> open{from};
    steps[from] = 0;
    // The queue hands nodes out in order of distance, so the first time a node is reached is by a
    // shortest path, and its count is never lowered later. The starts are two corners and a node
    // in the middle, so both map edges and both column heights are crossed.
    while (!open.empty()) {
      const int64_t n = open.front();
      open.pop_front();
      for (int d = 1; d <= 6; ++d)
        if (int64_t m = HexGrid::Neighbour(n, d); m != -1 && steps[m] < 0) {
          steps[m] = steps[n] + 1;
          open.push_back(m);
        }
    }
    for (int64_t n = 1; n <= HexGrid::kNodes; ++n)
      ASSERT_EQ(HexGrid::Distance(from, n), steps[n]) << from << "→" << n;
  }
}

TEST(MineGrid, PositionsRoundTripAndTheMapFillsItsSquare) {
  for (int64_t n = 1; n <= HexGrid::kNodes; ++n) {
    const host::Vec3 p = HexGrid::Position(n);
    ASSERT_EQ(HexGrid::NodeAt({p.x, p.y}), n);
    // A point a little off the centre still names the node.
    ASSERT_EQ(HexGrid::NodeAt({p.x + 0.2, p.y - 0.2}), n);
  }
  const host::Vec3 first = HexGrid::Position(1);
  EXPECT_DOUBLE_EQ(first.x, 4.30958);
  EXPECT_DOUBLE_EQ(first.y, 0.68164);
  // Node 2 is in the next column, which is raised by half a row: 0.64 / 2 = 0.32.
  EXPECT_DOUBLE_EQ(HexGrid::Position(2).y, 0.68164 + 0.32);
  // 2081 is 32 columns and 32 rows from node 1, so both coordinates grow by 32 * 0.64 = 20.48:
  // 4.30958 + 20.48 = 24.78958.
  const host::Vec3 p2081 = HexGrid::Position(2081);
  EXPECT_NEAR(p2081.x, 24.78958, 1e-9);
  EXPECT_NEAR(p2081.y, 21.16164, 1e-9);
  // The square centred on (24.46958, 20.84164), half-size 20.48, holds every centre.
  for (int64_t n : {int64_t{1}, int64_t{64}, int64_t{4033}, int64_t{4096}}) {
    // The outer columns are 31.5 * 0.64 = 20.16 from the centre in x. In y a raised column adds
    // 0.32 at the top, which puts node 4096 at 20.48, right on the edge; the extra 0.32 below
    // keeps rounding from deciding the result.
    const host::Vec3 p = HexGrid::Position(n);
    EXPECT_LE(std::abs(p.x - 24.46958), 20.48) << n;
    EXPECT_LE(std::abs(p.y - 20.84164), 20.48 + 0.32) << n;
  }
  for (host::Vec2 off : {host::Vec2{0, 0}, host::Vec2{-5, 10}, host::Vec2{60, 60}, host::Vec2{24, -3}})
    EXPECT_EQ(HexGrid::NodeAt(off), -1) << off.x << "," << off.y;
  // NaN compares false with everything, so a range test written as "reject if below or above"
  // would let it through; it has to come out as no node.
  EXPECT_EQ(HexGrid::NodeAt({std::nan(""), 3}), -1);
}

// A number from outside must be whole and within 1 to 4096. The two kinds of "no node" differ:
// with allowNone set, -1 is a valid answer and comes back as -1, while nullopt means that the
// value was refused. allowNone admits nothing else, so -2 is still refused.
TEST(MineGrid, WireNodes) {
  struct Case {
    double value;
    bool allowNone;
    std::optional<int64_t> expected;
  };
  for (const Case& c : std::vector<Case>{{2081, false, 2081},
                                         {1, false, 1},
                                         {4096, false, 4096},
                                         {0, false, std::nullopt},
                                         {4097, false, std::nullopt},
                                         {1.5, false, std::nullopt},
                                         {-1, false, std::nullopt},
                                         {-1, true, -1},
                                         {-2, true, std::nullopt}})
    EXPECT_EQ(HexGrid::FromWire(c.value, c.allowNone), c.expected) << c.value;
}

TEST(MineFog, FileReaderTakesOnlyWhatItWrites) {
  // Keys must be node numbers in their plain form, so "02081" is refused along with "0" and
  // "5000". Statuses must be whole numbers from 0 to 3, and the stamp under "-1" must be whole
  // too. The string built with length 12 needs that length, since a plain literal would stop at
  // its first NUL: it holds ten characters of valid JSON and two NULs. The last entry is valid
  // JSON padded with 2 MiB of spaces.
  const std::vector<std::string> bad{
      "",
      "[]",
      "5",
      "{\"abc\":1}",
      "{\"5000\":1}",
      "{\"0\":1}",
      "{\"02081\":1}",
      "{\"2081\":4}",
      "{\"2081\":-1}",
      "{\"2081\":1.5}",
      "{\"2081\":\"1\"}",
      "{\"2081\":true}",
      "{\"-1\":1.5}",
      std::string("{\"2081\":1}\0", 12),
      "{\"2081\":1",
      "{\"2081\":1}" + std::string(2 << 20, ' '),
  };
  for (const std::string& bytes : bad) {
    std::string why;
    EXPECT_FALSE(host::FogStore::Parse(bytes, &why)) << bytes.substr(0, 40);
    EXPECT_FALSE(why.empty());
  }
  // Slots count from 0 and nodes from 1, so slot 2080 is node 2081. The first and last slots catch
  // an off-by-one in either direction: if slot 0 were written under key "0", Parse would refuse
  // the file.
  host::FogStore::Statuses s{};
  s[2080] = 2;
  s[0] = 3;
  s[4095] = 1;
  const std::string file = host::FogStore::Serialize(s, 1767196800);
  const auto back = host::FogStore::Parse(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stamp, 1767196800);
  EXPECT_EQ(back->statuses, s);
  // A file without a stamp is still readable; the stamp comes back empty, so a caller can tell it
  // from a stamp of 0.
  const auto noStamp = host::FogStore::Parse("{\"7\":1}");
  ASSERT_TRUE(noStamp);
  EXPECT_FALSE(noStamp->stamp);
}

// The store keeps two states: Set changes the one that Get reads, and Refresh copies it to the one
// that Drawn reads. Set returns false for a status above 3 or a node outside 1 to 4096 and leaves
// the old value, so node 2081 still holds 2 after the refused 4.
TEST(MineFog, DrawnStateChangesOnlyAtRefresh) {
  host::FogStore fog;
  EXPECT_TRUE(fog.Set(2081, 2));
  EXPECT_FALSE(fog.Set(2081, 4));
  EXPECT_FALSE(fog.Set(0, 1));
  EXPECT_FALSE(fog.Set(4097, 1));
  EXPECT_EQ(fog.Get(2081), 2);
  EXPECT_EQ(fog.Drawn(2081), 0);
  fog.Refresh();
  EXPECT_EQ(fog.Drawn(2081), 2);
  fog.Set(2081, 1);
  EXPECT_EQ(fog.Drawn(2081), 2);
  // Reading a node that does not exist gives 0, the same as an untouched one.
  EXPECT_EQ(fog.Get(-1), 0);
}

TEST_F(MineFiles, FogFileByStampAndSetAsideWhenBroken) {
  const std::string path = "Map/Map_7.data";
  host::FogStore fog;
  // Nothing loaded yet: nothing is written.
  EXPECT_FALSE(fog.Save(*util, path));
  EXPECT_FALSE(fs::exists(Data(path)));
  // There is no file yet, but loading still ties the store to stamp 100 and allows saving from
  // here on.
  fog.Load(*util, log, path, 100);
  EXPECT_EQ(fog.Get(2081), 0);
  fog.Set(2081, 2);
  fog.Set(2082, 3);
  ASSERT_TRUE(fog.Save(*util, path));
  // The stamp is stored under "-1", which cannot clash with a node number. Nodes follow in rising
  // order, and those at 0 are left out.
  EXPECT_EQ(Get(path), "{\"-1\":100,\"2081\":2,\"2082\":3}");

  host::FogStore again;
  again.Load(*util, log, path, 100);
  EXPECT_EQ(again.Get(2081), 2);
  EXPECT_EQ(again.Get(2082), 3);
  host::FogStore refreshed;
  // The file on disk carries 100, so asking for 101 discards its statuses; a new stamp starts the
  // fog afresh. Loading alone does not rewrite the file, as the check after Forget shows.
  refreshed.Load(*util, log, path, 101);
  EXPECT_EQ(refreshed.Get(2081), 0);
  // After the visit nothing more is written.
  refreshed.Forget();
  refreshed.Set(5, 1);
  EXPECT_FALSE(refreshed.Save(*util, path));
  EXPECT_EQ(Get(path), "{\"-1\":100,\"2081\":2,\"2082\":3}");

  const std::vector<std::string> broken{
      "",          "[]",          "{\"abc\":1}",          "{\"5000\":1}",
      "{\"1\":4}", "{\"1\":1.5}", std::string("\0\0", 2), std::string(2 << 20, '{')};
  for (const std::string& bytes : broken) {
    Put(path, bytes);
    // The count is taken afresh for each file, so exactly one error line must come from each load.
    // Each round also has to replace the .broken copy left by the round before.
    const std::size_t errors = log.Count(host::LogLevel::Error);
    host::FogStore f;
    f.Load(*util, log, path, 100);
    EXPECT_EQ(f.Get(2081), 0) << bytes.substr(0, 20);
    EXPECT_EQ(log.Count(host::LogLevel::Error), errors + 1) << bytes.substr(0, 20);
    EXPECT_FALSE(fs::exists(Data(path))) << bytes.substr(0, 20);
    EXPECT_EQ(Get(path + ".broken"), bytes);
  }
  // A folder in the file's place goes aside too, and the next save writes the file.
  fs::remove(Data(path + ".broken"));
  // The inner folder makes this one non-empty, so it cannot simply be removed like an empty
  // directory; it has to be moved as a whole.
  fs::create_directories(Data(path) / "inner");
  host::FogStore f;
  f.Load(*util, log, path, 100);
  EXPECT_TRUE(fs::is_directory(Data(path + ".broken")));
  // Setting a broken file aside leaves the store loaded and empty, so new statuses can be saved at
  // once.
  f.Set(9, 1);
  EXPECT_TRUE(f.Save(*util, path));
  EXPECT_EQ(Get(path), "{\"-1\":100,\"9\":1}");
}

// The paths try to leave by "..", by an absolute path, through a linked folder and by ".." after a
// folder name. HostUtil's own kPrefsFile and the empty path must be refused as well. Each of the
// four calls must fail and log one error, hence errors + 4.
TEST_F(MineFiles, DataFilesStayInsideTheDataFolder) {
  std::ofstream(root / "outside.txt") << "keep";
  fs::create_directories(Data(""));
  // "link/outside.txt" has no ".." and looks like a path inside the folder, so it is caught only
  // if links are resolved before the check.
  fs::create_symlink(root, Data("link"));
  for (const std::string& path :
       {std::string("../outside.txt"), (root / "outside.txt").string(), std::string("link/outside.txt"),
        std::string("Map/../../outside.txt"), std::string(host::HostUtil::kPrefsFile), std::string("")}) {
    const std::size_t errors = log.Count(host::LogLevel::Error);
    EXPECT_FALSE(util->WriteDataFile(path, "x")) << path;
    EXPECT_FALSE(util->AppendDataFile(path, "x")) << path;
    EXPECT_FALSE(util->SetAsideDataFile(path)) << path;
    EXPECT_EQ(util->ReadDataFile(path, 100).state, host::HostUtil::DataFile::State::Unreadable) << path;
    EXPECT_EQ(log.Count(host::LogLevel::Error), errors + 4) << path;
  }
  // A write that got through would leave "x" here and an append "keepx", so this one word shows
  // both.
  std::ifstream in(root / "outside.txt");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");
  EXPECT_TRUE(util->WriteDataFile("Report/Report_7.data", "a\n"));
  EXPECT_TRUE(util->AppendDataFile("Report/Report_7.data", "b\n"));
  // The limit is inclusive: the file has 4 bytes, and a limit of 4 reads it. With 3 it is
  // Unreadable and not cut short, so a caller never takes part of a file for the whole. A file
  // that does not exist is Missing, which is an ordinary state and not a fault.
  const host::HostUtil::DataFile read = util->ReadDataFile("Report/Report_7.data", 4);
  EXPECT_EQ(read.state, host::HostUtil::DataFile::State::Read);
  EXPECT_EQ(read.bytes, "a\nb\n");
  EXPECT_EQ(util->ReadDataFile("Report/Report_7.data", 3).state, host::HostUtil::DataFile::State::Unreadable);
  EXPECT_EQ(util->ReadDataFile("Report/none.data", 3).state, host::HostUtil::DataFile::State::Missing);
}

TEST(MineLog, LinesAreWholeAndCutOnCharacters) {
  // Each line-end character turns into one space, so "\r\n" leaves two. An entry must not contain
  // a line end, because the file separates its entries by them.
  EXPECT_EQ(host::ReportLog::CleanLine("a\r\nb\nc"), "a  b c");
  const std::string han = "礦";  // three bytes
  std::string longLine;
  while (longLine.size() < 600) longLine += han;
  const std::string cut = host::ReportLog::CleanLine(longLine);
  EXPECT_EQ(cut.size(), 510u);  // 170 whole characters; the 171st would pass 512 bytes
  EXPECT_EQ(host::ReportLog::CleanLine(std::string(600, 'x')).size(), 512u);
  // A byte that is not valid UTF-8 becomes "?", so a cleaned line does not make the file fail to
  // parse later.
  EXPECT_EQ(host::ReportLog::CleanLine("ok\xff"), "ok?");

  // A line counts once its newline is there. "thr" has none, as after a write that was cut off,
  // and is dropped without failing the file.
  const auto torn = host::ReportLog::Parse("one\ntwo\nthr");
  ASSERT_TRUE(torn);
  EXPECT_EQ(*torn, (std::vector<std::string>{"one", "two"}));
  // Torn inside a character: still only the torn line goes.
  const auto tornChar = host::ReportLog::Parse("one\n" + han.substr(0, 2));
  ASSERT_TRUE(tornChar);
  EXPECT_EQ(tornChar->size(), 1u);
  // Bad bytes in a line that does end with a newline cannot come from a cut-off write, so the
  // whole text is refused; the same goes for a NUL.
  EXPECT_FALSE(host::ReportLog::Parse("one\n\xff\xfe\n"));
  EXPECT_FALSE(host::ReportLog::Parse(std::string("one\0\n", 5)));
}

TEST_F(MineFiles, LogKeepsTheNewestAndSetsAsideWhatDoesNotRead) {
  const std::string path = "Report/Report_7.data";
  host::ReportLog reports;
  EXPECT_TRUE(reports.Last(*util, log, path, 10).empty());
  // The file may grow to 400 lines before it is trimmed, which saves rewriting it on every append.
  // The 401st line cuts it to the newest 200: 401 - 200 + 1 = 202 is the oldest one kept.
  for (int k = 1; k <= 400; ++k) ASSERT_TRUE(reports.Append(*util, log, path, "line " + std::to_string(k)));
  EXPECT_EQ(host::ReportLog::Parse(Get(path))->size(), 400u);
  ASSERT_TRUE(reports.Append(*util, log, path, "line 401"));
  const auto kept = host::ReportLog::Parse(Get(path));
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 200u);
  EXPECT_EQ(kept->front(), "line 202");
  EXPECT_EQ(kept->back(), "line 401");
  EXPECT_EQ(reports.Last(*util, log, path, 3),
            (std::vector<std::string>{"line 399", "line 400", "line 401"}));

  // A fresh reader: a torn last line is dropped (from the file too), invalid text goes aside.
  Put(path, "first\nsecond\nthi");
  host::ReportLog fresh;
  EXPECT_EQ(fresh.Last(*util, log, path, 10), (std::vector<std::string>{"first", "second"}));
  // Had "thi" stayed in the file, this append would have run on from it and made the line
  // "thithird".
  fresh.Append(*util, log, path, "third");
  EXPECT_EQ(Get(path), "first\nsecond\nthird\n");
  // 0xc3 opens a two-byte character, but 0x28 cannot continue one, and the line is complete, so
  // this is invalid text and not a torn end.
  Put(path, "ok\n\xc3\x28\n");
  host::ReportLog invalid;
  const std::size_t errors = log.Count(host::LogLevel::Error);
  EXPECT_TRUE(invalid.Last(*util, log, path, 10).empty());
  EXPECT_EQ(log.Count(host::LogLevel::Error), errors + 1);
  EXPECT_EQ(Get(path + ".broken"), "ok\n\xc3\x28\n");
  // With the bad file moved away, the next append starts a new one and does not add to the old
  // text.
  EXPECT_TRUE(invalid.Append(*util, log, path, "new"));
  EXPECT_EQ(Get(path), "new\n");
}

TEST(MineCamera, FollowGlidesAndDragsStayInBounds) {
  std::shared_ptr<host::Node> root = host::Node::CreateSceneRoot();
  host::Node& camera = root->AddChild("camera");
  host::Node& layer = root->AddChild("figures");
  layer.localPosition = {1, 1, 0};
  host::Node& figure = layer.AddChild("figure");
  figure.localPosition = {20, 20, 0};
  host::CameraRig rig;
  // The bounds come as left, right, top, bottom, as the results below show: x stays within 6.25 to
  // 42.7 and y within 4.36 to 37.3. Init already clamps, so a camera at the origin moves to the
  // lower left corner.
  rig.Init(host::NodeRef(camera), {6.25, 42.7, 37.3, 4.36});
  EXPECT_EQ(rig.Position().x, 6.25);  // the origin lies outside the bounds
  EXPECT_EQ(rig.Position().y, 4.36);
  rig.SetFollow(host::NodeRef(figure), 0, 0, 0.1);
  int finished = 0;
  rig.StartFollow([&] { ++finished; });
  double last = rig.Position().x;
  // The cap of 600 frames, 20 seconds at 30 a second, stops the test from hanging if the glide
  // never ends. The check inside the loop also proves that the camera does not overshoot and come
  // back.
  for (int frame = 0; frame < 600 && rig.Following(); ++frame) {
    rig.Tick(1.0 / 30);
    EXPECT_GE(rig.Position().x, last);
    last = rig.Position().x;
  }
  EXPECT_EQ(finished, 1);
  // The target is the figure's place in the scene, not its local one: 20 plus the layer's 1. The
  // glide must land on it exactly, not just close to it.
  EXPECT_DOUBLE_EQ(rig.Position().x, 21);
  EXPECT_DOUBLE_EQ(rig.Position().y, 21);
  rig.Tick(1.0 / 30);
  EXPECT_EQ(finished, 1);

  struct Case {
    host::Vec2 delta;
    double x, y;
  };
  // The drags add up, each starting where the last one ended: 21 + 5 = 26, then 126 is clamped to
  // 42.7, and so on. A NaN on one axis drops the whole drag, so y stays at 4.36 although its own
  // delta is 1.
  for (const Case& c : std::vector<Case>{{{5, 5}, 26, 26},
                                         {{100, 0}, 42.7, 26},
                                         {{0, 100}, 42.7, 37.3},
                                         {{-1000, -1000}, 6.25, 4.36},
                                         {{std::nan(""), 1}, 6.25, 4.36}}) {
    rig.Pan(c.delta);
    EXPECT_DOUBLE_EQ(rig.Position().x, c.x) << c.delta.x;
    EXPECT_DOUBLE_EQ(rig.Position().y, c.y) << c.delta.y;
  }
  // A drag stops a glide under way; its callback never comes.
  rig.StartFollow([&] { ++finished; });
  rig.Pan({1, 1});
  for (int frame = 0; frame < 60; ++frame) rig.Tick(1.0 / 30);
  EXPECT_EQ(finished, 1);
}

}  // namespace
