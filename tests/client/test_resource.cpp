// Pictures, frames, icons, glows and backgrounds by id: the resident bundles, the ranges, the defaults,
// the caches, and pictures that are missing from their bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/Resource.h"
#include "client/data/Parser.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/Json.h"
#include "host/services/HostResources.h"
#include "support/TestClient.h"

namespace {

namespace fs = std::filesystem;
using client::Resource;
using testsupport::TestClient;

struct Pic {
  const char* bundle;
  const char* name;
};

// Counts sprite and asset loads since the client was made, failed ones included. Start-up loads
// pictures of its own, so a test takes the number before and after a call and looks at the
// difference.
std::size_t Loads(const TestClient& tc) {
  std::size_t n = 0;
  for (const auto& c : tc.host->resources.Calls())
    if (c.op == "LoadSpriteFromBundle" || c.op == "LoadAssetFromBundle") ++n;
  return n;
}

// Error lines that hold the text followed by the end of the message (so id 99 does not match 990).
std::size_t Lines(const TestClient& tc, const std::string& text) {
  std::size_t n = 0;
  for (const auto& e : tc.host->log.Entries())
    if (e.level == host::LogLevel::Error && e.text.find(text + "\n") != std::string::npos) ++n;
  return n;
}

void ExpectPic(const host::Sprite& s, Pic p, const std::string& what) {
  // A fatal failure leaves just this helper, which keeps an empty sprite from being asked for its
  // bundle; the calling test goes on with its next case.
  ASSERT_TRUE(s) << what;
  EXPECT_EQ(s.bundle(), p.bundle) << what;
  EXPECT_EQ(s.name(), p.name) << what;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, which the callers
// catch by checking the parsed document.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A copy of the shipped data, with pictures left out of their bundles' indexes and rows added to
// `Items` and `Heroes`. The copy is removed with the object.
class EditedData {
public:
  struct LeftOut {
    const char* bundle;
    const char* name;
  };
  // The copy has to come first, since the edits rewrite files inside it. All of it is done when
  // the constructor returns, so a client made afterwards sees the edited data from its start.
  EditedData(const std::vector<LeftOut>& leftOut, const host::Json& items, const host::Json& heroes) {
    std::random_device rd;
    // The random part keeps test processes that run at the same time out of each other's
    // directories.
    root_ = fs::temp_directory_path() / ("cardclient-res-" + std::to_string(rd()) + std::to_string(rd()));
    fs::copy(CARD_SOURCE_DATA, root_, fs::copy_options::recursive);
    for (const auto& l : leftOut) LeaveOut(l);
    Merge("Items.json", items);
    Merge("Heroes.json", heroes);
  }
  ~EditedData() {
    // With an error code, remove_all reports a failed removal here instead of throwing, and an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A copy would share the directory, and the first of the two to be destroyed would remove it
  // under the other.
  EditedData(const EditedData&) = delete;
  EditedData& operator=(const EditedData&) = delete;
  std::string Path() const { return root_.string(); }

private:
  // Takes the name out of the bundle's index, which groups names by kind; nothing else in the
  // bundle's folder is touched. The work sits in a void method because the ASSERT macros cannot be
  // used in a constructor.
  void LeaveOut(const LeftOut& l) {
    const fs::path index = root_ / "res" / l.bundle / "index.json";
    auto doc = host::ParseJson(Read(index));
    ASSERT_TRUE(doc) << index;
    bool found = false;
    for (auto& [kind, names] : doc->items()) {
      for (auto it = names.begin(); it != names.end(); ++it)
        if (*it == l.name) {
          // Erasing invalidates the iterator, so the loop over this kind stops at once. The outer
          // loop goes on, and a name listed under two kinds is removed from both.
          names.erase(it);
          found = true;
          break;
        }
    }
    // Catches a misspelt name, which would otherwise leave the picture in place and make the tests
    // of missing pictures fail for an unclear reason.
    ASSERT_TRUE(found) << l.bundle << "/" << l.name << " is not in the catalogue";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it again.
    std::ofstream(index, std::ios::binary) << host::DumpJson(*doc);
  }
  void Merge(const char* file, const host::Json& rows) {
    const fs::path path = root_ / "configs" / file;
    auto doc = host::ParseJson(Read(path));
    ASSERT_TRUE(doc && doc->is_object()) << path;
    // A row whose key is already in the table replaces the old row; the other rows stay as
    // shipped.
    for (const auto& [key, row] : rows.items()) (*doc)[key] = row;
    std::ofstream(path, std::ios::binary) << host::DumpJson(*doc);
  }
  fs::path root_;
};

class ResourceTest : public ::testing::Test {
protected:
  void SetUp() override { tc.Boot(); }
  TestClient tc;
  // Fetched while the fixture is constructed, which is before SetUp boots the client, so the tests
  // use the same object that start-up fills.
  Resource& res = tc.Get<Resource>();
};

TEST(ResourceList, NamesTheTwentyOneResidentBundlesInOrder) {
  const std::string_view text = Resource::ResidentBundleList();
  // Pins the form of the list: a tab, the bundle, a colon and a quoted asset, with a comma at the
  // end of a line. The checks below add that the last line ends in a newline but has no comma.
  EXPECT_TRUE(text.starts_with("\theadpic:\"頭像_關羽\",\n\tobjects:\"突破石\",\n"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(text.substr(text.size() - 2, 1), ",");
  const std::vector<std::string> expected{
      "headpic", "objects",    "props",     "equips",         "wings",         "treasures",   "boxes",
      "boxes01", "festivals",  "shareicon", "shareguideicon", "sharebg",       "sharebutton", "shareanim",
      "font",    "par_shared", "sounds",    "itembg",         "shareskeleton", "artifacts",   "holys"};
  EXPECT_EQ(Resource::ResidentBundles(), expected);
}

TEST_F(ResourceTest, BootMakesTheBundlesResidentAndLoadsThemWithoutFaults) {
  const auto& calls = tc.host->resources.Calls();
  // Fatal, because the two entries are indexed right below.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].op, "InitResidentBundles");
  EXPECT_EQ(calls[1].op, "LoadAssetsAwait");
  // Both calls are given the same bundle text, so what is made resident is also what gets loaded.
  EXPECT_EQ(calls[0].bundle, calls[1].bundle);
  for (const auto& b : Resource::ResidentBundles()) {
    EXPECT_TRUE(tc.host->resources.IsResident(b)) << b;
    EXPECT_TRUE(tc.host->resources.IsLoaded(b)) << b;
  }
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
  // Each bundle holds the asset it is listed with (the headless host keeps no fonts or sounds).
  std::string_view text = Resource::ResidentBundleList();
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // Drops the line and its newline. This stays in range because the list ends with a newline;
    // without one, the last step would remove one character too many.
    text.remove_prefix(line.size() + 1);
    // For a line starting with a tab and `headpic:`, the colon is at position 8, so 7 characters
    // are taken from position 1. The asset is what lies between the first and the last quote,
    // which leaves the comma out.
    const std::string bundle(line.substr(1, line.find(':') - 1));
    const std::string asset(line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1));
    if (bundle == "font" || bundle == "sounds") continue;
    // The listed asset may be a sprite or another kind of asset, so either load will do.
    EXPECT_TRUE(tc.host->resources.LoadSpriteFromBundle(bundle, asset) ||
                tc.host->resources.LoadAssetFromBundle(bundle, asset))
        << bundle << ":" << asset;
  }
}

TEST(ResourceInit, DoneRunsOnALaterFrameAndTheDefaultsLoadAfterIt) {
  TestClient tc;
  // This test does without Boot in order to watch the start-up steps one by one. The tables are
  // read first, as pictures are found through their rows.
  ASSERT_TRUE(tc.Get<client::Parser>().Initialize());
  auto& res = tc.Get<Resource>();
  // Left empty until the callback runs, so "not called yet" can be told from "called after 0
  // loads".
  std::optional<std::size_t> loadsAtDone;
  res.GlobalResInitialize([&] { loadsAtDone = Loads(tc); });
  EXPECT_FALSE(loadsAtDone);
  tc.Frame();
  ASSERT_TRUE(loadsAtDone);
  EXPECT_EQ(*loadsAtDone, 0u);
  // The same frame that ran the callback has also loaded the defaults: the count was 0 inside the
  // callback and is above 0 here.
  const std::size_t afterFill = Loads(tc);
  EXPECT_GT(afterFill, 0u);
  ExpectPic(res.GetSprite(11), {"objects", "金幣"}, "gold");
  // Gold is one of the defaults, so asking for it adds no load.
  EXPECT_EQ(Loads(tc), afterFill);
}

TEST_F(ResourceTest, DefaultPicturesAreHeldFromStartUp) {
  struct Case {
    int64_t id;
    bool transparent;
    Pic pic;
  };
  // These are the six small and eight full pictures the ranges fall back on. Id 11 is in both
  // groups with a different picture, so the size is part of what is looked up.
  const Case cases[] = {
      {42010, true, {"holys", "死神鐮刀_t"}},     {40101, true, {"artifacts", "雷霆之怒_炎魔精華_t"}},
      {20010, true, {"treasures", "黑暗寶珠_t"}}, {11010, true, {"equips", "寒冰之冠_t"}},
      {11, true, {"objects", "小圖標_金幣"}},     {11, false, {"objects", "金幣"}},
      {5005, false, {"boxes", "初級符文寶箱"}},   {11010, false, {"equips", "寒冰之冠"}},
      {20010, false, {"treasures", "黑暗寶珠"}},  {21010, false, {"objects", "力量符文"}},
      {25010, false, {"wings", "冰晶玉羽"}},      {26001, false, {"objects", "紅寶石"}},
      {30010, false, {"headpic", "烈焰戰衣"}},    {50210, false, {"headpic", "頭像_關羽"}},
  };
  // Taken after boot. The count must not move during the loop, which shows that the pictures were
  // loaded beforehand and not on demand.
  const std::size_t before = Loads(tc);
  for (const auto& c : cases)
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic,
              std::to_string(c.id) + (c.transparent ? " small" : ""));
  EXPECT_EQ(Loads(tc), before);
}

TEST_F(ResourceTest, PicturesComeFromTheBundleOfTheirRangeAndLoadOnce) {
  struct Case {
    int64_t id;
    bool transparent;
    Pic pic;
  };
  // None of these is held from start-up in the size asked for. Id 42011 names one picture for both
  // sizes and 50010 and 50011 share a portrait, yet each case costs a load, so pictures are kept
  // by id and size, not by name.
  const Case cases[] = {
      {10, true, {"shareicon", "小圖標_鑽石"}},
      {13, false, {"objects", "靈魂碎片"}},
      {155, false, {"props", "橙色覺醒石"}},
      {155, true, {"shareicon", "小圖標_橙色覺醒石"}},
      {5500, false, {"boxes01", "鑄造石寶箱"}},
      {6001, false, {"objects", "體力藥劑"}},
      {10011, false, {"equips", "青銅長劍"}},
      {10011, true, {"equips", "青銅長劍_t"}},
      {20012, true, {"treasures", "黑暗寶珠_t"}},
      {21011, true, {"objects", "力量符文"}},
      {25011, false, {"wings", "冰晶玉羽"}},
      {25011, true, {"objects", "冰晶玉羽"}},
      {40101, false, {"artifacts", "雷霆之怒_炎魔精華_t"}},
      {42011, false, {"holys", "死神鐮刀_t"}},
      {42011, true, {"holys", "死神鐮刀_t"}},
      {50010, false, {"headpic", "頭像_岳山"}},
      {50011, false, {"headpic", "頭像_岳山"}},
      {90110, false, {"headpic", "頭像_女領主"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.id) + (c.transparent ? " small" : "");
    const std::size_t before = Loads(tc);
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    // The first call costs one load and the second none, so the total stays at `before + 1`
    // through both.
    EXPECT_EQ(Loads(tc), before + 1) << what;
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    EXPECT_EQ(Loads(tc), before + 1) << what << ": not kept";
  }
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

TEST_F(ResourceTest, AMissingRowGivesTheDefaultOfItsRangeAndIsNotKept) {
  // The wording differs between ranges down to a space after the comma, and the cases pin it
  // exactly: 25500 and 27000 use the spaced form.
  const std::string invalid = "Get Sprite Error,invalid id:", spaced = "Get Sprite Error, invalid id:";
  const std::string noSmall = "Get Sprite error , not find the transparent img by id:";
  struct Case {
    int64_t id;
    bool transparent;
    std::string line;
    Pic pic;
  };
  // Id 12000 has no row but lies in the equipment range, so it gives 寒冰之冠, the default of that
  // range, and logs the line ending in 12000. A small picture asked for 30010 gives the full
  // default, for 50010 the small gold.
  const Case cases[] = {
      {9999, false, invalid, {"objects", "金幣"}},
      {9999, true, invalid, {"objects", "小圖標_金幣"}},
      {12000, false, invalid, {"equips", "寒冰之冠"}},
      {10050, true, invalid, {"equips", "寒冰之冠_t"}},
      {20500, false, invalid, {"treasures", "黑暗寶珠"}},
      {20500, true, invalid, {"treasures", "黑暗寶珠_t"}},
      {22000, false, invalid, {"objects", "力量符文"}},
      {25500, false, spaced, {"wings", "冰晶玉羽"}},
      {27000, false, spaced, {"objects", "紅寶石"}},
      {31000, false, invalid, {"headpic", "烈焰戰衣"}},
      {30010, true, noSmall, {"headpic", "烈焰戰衣"}},
      {41000, false, invalid, {"artifacts", "雷霆之怒_炎魔精華_t"}},
      {43000, true, invalid, {"holys", "死神鐮刀_t"}},
      {50090, false, invalid, {"headpic", "頭像_關羽"}},
      {50010, true, noSmall, {"objects", "小圖標_金幣"}},
      {150000, false, "Get Sprite error , not find the img by id:", {"objects", "金幣"}},
      {10000000, true, noSmall, {"objects", "小圖標_金幣"}},
      {10000007, false, invalid, {"objects", "金幣"}},
      {10000007, true, invalid, {"objects", "小圖標_金幣"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.id) + (c.transparent ? " small" : "");
    const std::string line = c.line + std::to_string(c.id);
    const std::size_t loads = Loads(tc), lines = Lines(tc, line);
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    // Two calls give two lines, so the fallback is not remembered under the missing id. The load
    // count stays put because the default is already held.
    EXPECT_EQ(Lines(tc, line), lines + 2) << what << ": " << line;
    EXPECT_EQ(Loads(tc), loads) << what;
  }
}

TEST_F(ResourceTest, FramesGoByQualityAndFragment) {
  struct Case {
    int64_t id;
    std::optional<int64_t> quality;
    const char* frame;
  };
  // Without a quality the row's own is used; a given one replaces it. So 10010 is green by its row
  // and 幻彩 with 6, while 9 has no frame and gives gold.
  const Case cases[] = {
      {10011, std::nullopt, "碎片框_綠色"},
      {10010, std::nullopt, "物品框_綠色"},
      {10010, 6, "物品框_幻彩"},
      {10011, 6, "碎片框_幻彩"},
      {50210, 5, "物品框_紅色"},
      {50211, std::nullopt, "碎片框_紫色"},
      {90010, std::nullopt, "物品框_藍色"},  // a lord has a `Heroes` row only
      {42010, std::nullopt, "物品框_紅色"},
      {10010, 9, "物品框_金色"},
      {12345, std::nullopt, "物品框_金色"},
      {12345, 2, "物品框_藍色"},
  };
  // The first round may load frames; the second asks for the same ones and must not load any.
  for (int round = 0; round < 2; ++round) {
    const std::size_t loads = Loads(tc);
    for (const auto& c : cases)
      ExpectPic(res.GetFrame(c.id, c.quality), {"sharebg", c.frame}, std::to_string(c.id));
    if (round == 1) {
      EXPECT_EQ(Loads(tc), loads) << "frames are kept";
    }
  }
  // Two cases use 12345, and two rounds make 4 lines. The case with quality 2 logs the missing row
  // as well, although it still gets its blue frame. An unknown quality such as 9 logs nothing
  // under this text, as the next line shows.
  EXPECT_EQ(Lines(tc, "GetFrame error,id:12345"), 4u);
  EXPECT_EQ(Lines(tc, "GetFrame error,id:10010"), 0u);
}

TEST_F(ResourceTest, ClassAndCampIconsOfHeroes) {
  struct Case {
    int64_t hero;
    const char* type;
    const char* camp;
  };
  // The last two heroes show the fallbacks: 90010 has a row whose camp is 0, and 50090 has no row
  // at all. Both get the 熱血 camp icon, but with different error lines.
  const Case cases[] = {
      {50010, "職業圖標_防御", "圖標_陣營_熱血"}, {50020, "職業圖標_物攻", "圖標_陣營_武俠"},
      {70010, "職業圖標_法攻", "圖標_陣營_武俠"}, {80010, "職業圖標_物攻", "圖標_陣營_刀劍"},
      {50210, "職業圖標_物攻", "圖標_陣營_三國"}, {90010, "職業圖標_物攻", "圖標_陣營_熱血"},
      {50090, "職業圖標_物攻", "圖標_陣營_熱血"},
  };
  for (const auto& c : cases) {
    ExpectPic(res.GetHeroType(c.hero), {"sharebg", c.type}, std::to_string(c.hero));
    ExpectPic(res.GetHeroGroup(c.hero), {"sharebg", c.camp}, std::to_string(c.hero));
  }
  EXPECT_EQ(Lines(tc, "Get HeroGroup Error,sect:0"), 1u);  // a lord belongs to no camp
  EXPECT_EQ(Lines(tc, "Get HeroType Error,not find info by config: GetHero(50090)"), 1u);
  EXPECT_EQ(Lines(tc, "Get HeroGroup Error,not find info by config GetHero(50090)"), 1u);
  // Both icons were shown in the loop above, so asking again must not load. The returned sprites
  // are of no interest here.
  const std::size_t loads = Loads(tc);
  res.GetHeroType(50010);
  res.GetHeroGroup(80010);
  EXPECT_EQ(Loads(tc), loads);
}

TEST_F(ResourceTest, GlowEffectsByQuality) {
  struct Case {
    int64_t quality;
    const char* plain;
    const char* outfit;
  };
  // Quality 7 has no glow of its own and gives the purple one, as 2 and 3 do.
  const Case cases[] = {
      {2, "SharedPurpleIcon", "SharedMaskPurpleIcon"}, {3, "SharedPurpleIcon", "SharedMaskPurpleIcon"},
      {4, "SharedGoldenIcon", "SharedMaskGoldenIcon"}, {5, "SharedRedIcon", "SharedMaskRedIcon"},
      {6, "SharedNuuIcon", "SharedMaskNuuIcon"},       {7, "SharedPurpleIcon", "SharedMaskPurpleIcon"},
  };
  // Gives bundle and name of an effect, or an empty text for a null prefab or another kind of
  // asset. A wrong result then shows as a failed comparison instead of a null access.
  auto name = [](const host::Prefab& p) -> std::string {
    const auto* src = p ? p->Get<host::AssetSource>() : nullptr;
    return src && src->kind == host::AssetSource::Kind::Effect ? src->bundle + "/" + src->name : "";
  };
  for (int round = 0; round < 2; ++round) {
    const std::size_t loads = Loads(tc);
    for (const auto& c : cases) {
      EXPECT_EQ(name(res.GetSharedUIParticles(c.quality)), std::string("par_shared/") + c.plain) << c.quality;
      EXPECT_EQ(name(res.GetSharedMaskUIParticles(c.quality)), std::string("par_shared/") + c.outfit)
          << c.quality;
    }
    if (round == 1) {
      EXPECT_EQ(Loads(tc), loads) << "effects are kept";
    }
  }
}

TEST_F(ResourceTest, BackgroundsByQuality) {
  struct Case {
    int64_t id;
    const char* ground;
  };
  const Case cases[] = {
      {50210, "紫底"}, {90010, "藍底"},  // heroes and lords by their `Heroes` row
      {50011, "藍底"}, {50211, "紫底"},  // chips by their `Items` row
      {40101, "金底"}, {42010, "紅底"}, {10010, "綠底"}, {12345, "紫底"},
  };
  // Id 12345 has no row and gets the purple ground as the fallback.
  for (const auto& c : cases) ExpectPic(res.GetBackground(c.id), {"itembg", c.ground}, std::to_string(c.id));
  EXPECT_EQ(Lines(tc, " Get Background Error,invalid id:12345"), 1u);
  // Purple is both the fallback and the right ground of 50210 and 50211, so the picture alone does
  // not prove that their row was found. The absence of an error line does.
  for (const char* id : {"50210", "90010", "50011", "50211"})
    EXPECT_EQ(Lines(tc, std::string(" Get Background Error,invalid id:") + id), 0u) << id;
}

// Every sample row shows its own picture, frame and ground: the catalogue and the tables agree.
TEST_F(ResourceTest, EverySampleRowHasItsPictures) {
  const auto& parser = tc.Get<client::Parser>();
  // The upper bound is excluded: 40000 is outside the first range below, and 10000000 is the last
  // id inside the second.
  auto inRange = [](int64_t id, int64_t from, int64_t below) { return id >= from && id < below; };
  for (std::size_t i = 0; i < parser.Items().Size(); ++i) {
    const int64_t id = std::stoll(std::string(parser.Items().KeyAt(i)));
    res.GetSprite(id);
    // Ids in these two ranges have no small picture, and asking for one logs an error, which would
    // fail the check at the end.
    if (!inRange(id, 30000, 40000) && !inRange(id, 45000, 10000001)) res.GetSprite(id, true);
    res.GetFrame(id);
    res.GetBackground(id);
  }
  for (std::size_t i = 0; i < parser.Heroes().Size(); ++i) {
    const int64_t id = std::stoll(std::string(parser.Heroes().KeyAt(i)));
    res.GetSprite(id);
    res.GetFrame(id);
    res.GetHeroType(id);
    // A lord, or a figure outside every camp (the empty champion), has no camp icon.
    if (id < 90000 && parser.GetHero(id)->Int("sect").value_or(0) != 0) res.GetHeroGroup(id);
  }
  // The loops throw the returned pictures away and rely on the log: a missing row or a picture
  // that does not load leaves an error line.
  for (const auto& e : tc.host->log.Entries()) EXPECT_NE(e.level, host::LogLevel::Error) << e.text;
}

// The get-way rows of the overlay's popups are drawn with the icon named after their row object.
TEST_F(ResourceTest, EveryGetWayRowHasItsIcon) {
  for (std::string_view row : client::AuxExPanel::GetWayRows())
    EXPECT_TRUE(tc.host->resources.LoadSpriteFromBundle("shareguideicon", "圖標_" + std::string(row))) << row;
}

// Pictures left out of their bundles, and rows whose pictures no bundle holds.
class ResourceMissingTest : public ::testing::Test {
protected:
  // Static because it is called while the fixture's members are still being initialised.
  static testsupport::TestOptions Options(const EditedData& data) {
    testsupport::TestOptions o;
    o.shippedData = data.Path();
    return o;
  }
  void SetUp() override { tc.Boot(); }

  // Must stay declared before `tc`: the client is given the path of this copy, so the copy has to
  // exist first. Members are destroyed in reverse order, so the directory also outlives the
  // client.
  EditedData data{
      {{"equips", "青銅長劍"},
       {"equips", "青銅長劍_t"},
       {"headpic", "頭像_林嵐"},
       {"shareicon", "小圖標_體力"},
       {"boxes01", "鑄造石寶箱"},
       {"objects", "紅寶石"},  // a default picture
       {"sharebg", "物品框_綠色"},
       {"sharebg", "職業圖標_防御"},
       {"sharebg", "圖標_陣營_武俠"},
       {"par_shared", "SharedRedIcon"},
       {"par_shared", "SharedMaskNuuIcon"},
       {"itembg", "紅底"}},
      {{"25020", {{"key", 25020}, {"good", "碧落之翼"}, {"pic", "碧落之翼"}, {"quality", 4}, {"pis", 0}}},
       {"10000001",
        {{"key", 10000001}, {"good", "元宵燈籠"}, {"pic", "元宵燈籠"}, {"quality", 3}, {"pis", 0}}},
       {"10000002", {{"key", 10000002}, {"good", "聖誕帽"}, {"pic", "圣誕帽"}, {"quality", 4}, {"pis", 0}}}},
      {{"60020",
        {{"key", 60020},
         {"name", "華佗"},
         {"headpic", "頭像_華佗"},
         {"quality", 4},
         {"type", 4},
         {"sect", 1}}},
       {"60030",
        {{"key", 60030},
         {"name", "無名客"},
         {"headpic", "頭像_無名客"},
         {"quality", 3},
         {"type", 9},
         {"sect", 7}}}}};
  TestClient tc{Options(data)};
  Resource& res = tc.Get<Resource>();
};

TEST_F(ResourceMissingTest, APictureThatDoesNotLoadGivesItsBundlesDefaultAndIsTriedAgain) {
  struct Case {
    int64_t id;
    bool transparent;
    const char* line;
    Pic pic;
  };
  // Unlike a missing row, these ids have rows, and the line names the picture that failed. The
  // fallback need not be in the same bundle: 5500 fails in `boxes01` and gets the default of
  // `boxes`, and 10000001 gets the small gold even for the full size.
  const Case cases[] = {
      {10010, false, "GetSprite error,id:10010 abname:equips resname:青銅長劍", {"equips", "寒冰之冠"}},
      {10010, true, "GetSprite error,id:10010 abname:equips resname:青銅長劍_t", {"equips", "寒冰之冠_t"}},
      {50020, false, "GetSprite error,id:50020 abname:headpic resname:頭像_林嵐", {"headpic", "頭像_關羽"}},
      {15, true, "GetSprite error,id:15 abname:shareicon resname:小圖標_體力", {"objects", "小圖標_金幣"}},
      {5500, false, "GetSprite error,id:5500 abname:boxes01 resname:鑄造石寶箱", {"boxes", "初級符文寶箱"}},
      {25020, false, "GetSprite error,id:25020 abname:wings resname:碧落之翼", {"wings", "冰晶玉羽"}},
      {10000001,
       false,
       "GetSprite error,id:10000001 abname:festivals resname:元宵燈籠",
       {"objects", "小圖標_金幣"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.id) + (c.transparent ? " small" : "");
    const std::size_t loads = Loads(tc);
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    ExpectPic(res.GetSprite(c.id, c.transparent), c.pic, what);
    EXPECT_EQ(Lines(tc, c.line), 2u) << what;
    // Both loads are the two failed tries. The fallback was held from start-up and adds none.
    EXPECT_EQ(Loads(tc), loads + 2) << what << ": a failed load is tried again";
  }
}

TEST_F(ResourceMissingTest, AMissingDefaultIsReportedAtStartUpAndTriedAgainLater) {
  // The one line so far comes from start-up, which tried to load this default.
  EXPECT_EQ(Lines(tc, "GetSprite error,id:26001 abname:objects resname:紅寶石"), 1u);
  for (int i = 0; i < 2; ++i) {
    const std::size_t loads = Loads(tc);
    // The id logged is that of the default, 26001, not the 27000 asked for. Each call tries it
    // once more, so the two rounds raise the lines from 1 to 3, and the caller gets an empty
    // sprite.
    EXPECT_FALSE(res.GetSprite(27000));  // no row, and its range's default is not there either
    EXPECT_EQ(Loads(tc), loads + 1);
  }
  EXPECT_EQ(Lines(tc, "GetSprite error,id:26001 abname:objects resname:紅寶石"), 3u);
}

TEST_F(ResourceMissingTest, FestivalItemsLieAboveTenMillion) {
  // The row's `pic` and `good` differ in their first character, and the picture goes by `pic`. The
  // small one has the prefix 小圖標_ and comes from the same bundle.
  ExpectPic(res.GetSprite(10000002), {"festivals", "圣誕帽"}, "festival");
  ExpectPic(res.GetSprite(10000002, true), {"festivals", "小圖標_圣誕帽"}, "small festival");
}

TEST_F(ResourceMissingTest, SharedPicturesThatDoNotLoadGiveTheFallbackAndAreTriedAgain) {
  struct Case {
    const char* what;
    // The getters differ in name and arguments, so each case wraps its own call and one loop can
    // check them all.
    std::function<host::Sprite(Resource&)> get;
    const char* line;
    Pic pic;
  };
  const Case cases[] = {
      {"frame",
       [](Resource& r) { return r.GetFrame(10010); },
       "GetFrame Error,abname:sharebgresname:物品框_綠色",
       {"sharebg", "物品框_金色"}},
      {"class",
       [](Resource& r) { return r.GetHeroType(50010); },
       "Get HeroType Error,abname:sharebg resname:職業圖標_防御",
       {"sharebg", "職業圖標_物攻"}},
      {"camp",
       [](Resource& r) { return r.GetHeroGroup(50020); },
       "Get HeroGroup Error,abname:sharebg resname:圖標_陣營_武俠",
       {"sharebg", "圖標_陣營_熱血"}},
      {"ground",
       [](Resource& r) { return r.GetBackground(42010); },
       "Get Background Error , abname:itembg resname:紅底",
       {"itembg", "紫底"}},
  };
  for (const auto& c : cases) {
    const std::size_t loads = Loads(tc);
    ExpectPic(c.get(res), c.pic, c.what);
    ExpectPic(c.get(res), c.pic, c.what);
    EXPECT_EQ(Lines(tc, c.line), 2u) << c.what;
    // Two calls make two failed tries, and the fallback picture adds no load of its own.
    EXPECT_EQ(Loads(tc), loads + 2) << c.what;
  }
  auto name = [](const host::Prefab& p) { return p ? p->name : std::string(); };
  EXPECT_EQ(name(res.GetSharedUIParticles(5)), "SharedPurpleIcon");
  // The outfit glow falls back to the plain purple effect, not to the purple outfit one.
  EXPECT_EQ(name(res.GetSharedMaskUIParticles(6)), "SharedPurpleIcon");
  EXPECT_EQ(name(res.GetSharedUIParticles(5)), "SharedPurpleIcon");
  // Quality 5 was asked for twice and failed twice, so the fallback was not kept in its place.
  EXPECT_EQ(Lines(tc, "Get UIParticles Error , abname:par_sharedresname:SharedRedIcon"), 2u);
  EXPECT_EQ(Lines(tc, "Get UIParticles Error , abname:par_sharedresname:SharedMaskNuuIcon"), 1u);
}

TEST_F(ResourceMissingTest, AnUnknownClassOrCampCountsAsTheFirst) {
  // Type 4 is a known class and has its own icon, in contrast to type 9 below, which is beyond the
  // known ones and gives 物攻.
  ExpectPic(res.GetHeroType(60020), {"sharebg", "職業圖標_輔助"}, "type 4");
  ExpectPic(res.GetHeroType(60030), {"sharebg", "職業圖標_物攻"}, "type 9");
  // Camp 7 is unknown too and gives the 熱血 icon. The number logged is the value from the row, not
  // the hero's id.
  ExpectPic(res.GetHeroGroup(60030), {"sharebg", "圖標_陣營_熱血"}, "sect 7");
  EXPECT_EQ(Lines(tc, "Get HeroType Error,type:9"), 1u);
  EXPECT_EQ(Lines(tc, "Get HeroGroup Error,sect:7"), 1u);
}

}  // namespace
