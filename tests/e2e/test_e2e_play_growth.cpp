// The fate and awakening play script end to end: cardclient plays it against the local peer over
// loopback, on a copy of the peer's data whose line-up account holds the growth materials the script
// spends, and whose fate replies are the script's when the shipped peer has none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Json.h"
#include "support/LocalServer.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using host::Json;

// A scratch folder of the test's own under the system's temp directory, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "cardclient-growth-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  fs::path root;
};

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

void WriteJson(const fs::path& path, const Json& value) {
  std::ofstream out(path);
  out << value.dump(1);
}

TEST(PlayGrowthE2E, TheFateAndAwakeningScriptReachesThePromotionShow) {
  Scratch scratch;
  ASSERT_FALSE(scratch.root.empty());
  const fs::path peer = scratch.root / "localserver";
  fs::copy(std::string(CARD_SOURCE_DATA) + "/localserver", peer, fs::copy_options::recursive);
  // The materials: at least these counts in the line-up account's bag.
  const fs::path account = peer / "accounts" / "lineup.json";
  Json state = ReadJson(account);
  ASSERT_TRUE(state.is_object());
  Json& items = state["pack"]["items"];
  for (auto [id, least] : {std::pair{"70", 300}, std::pair{"40", 400}, std::pair{"21041", 30}})
    if (!items.contains(id) || items[id].get<int64_t>() < least) items[id] = least;
  WriteJson(account, state);
  // The fate replies, when the shipped peer answers none.
  const fs::path heroUp = peer / "replies" / "RequestHeroUp.json";
  if (!fs::exists(heroUp))
    WriteJson(heroUp, Json::parse(R"({"by": "mode", "cases": {
        "2": {"in_turn": [{"fate": 11, "fateexp": 60, "fateCost": 0}, {"fate": 12, "fateexp": 0, "fateCost": 0}]},
        "3": {"fateexp": 0, "fateCost": 0, "stones": 200}}, "default": {}})"));

  testsupport::LocalServer server({"--data", peer.string()});
  ASSERT_TRUE(server.Ready());
  const testsupport::ProgramRun run = testsupport::RunProgram(
      {CARDCLIENT_BIN, "--play", std::string(CARD_SOURCE_DATA) + "/play/growth-awaken.play", "--data-folder",
       (scratch.root / "data").string(), "--set",
       "host.centerUrl=" + server.Centre() + ";" + server.Centre() + "bulletin", "--set",
       "play.account=zhenrong01", "--set", "play.password=greywolf66"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("play: every line passed"), std::string::npos) << run.output;
}

}  // namespace
