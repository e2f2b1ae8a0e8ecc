// A booted client on a copy of the shipped data that carries the extra rows, files and missing assets a
// test of the shared presentation needs. The copy lives in a temporary folder of its own and is
// removed with the object.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace viewtest {

namespace fs = std::filesystem;

struct DataEdits {
  std::map<std::string, host::Json> rows;                  // configuration file -> rows merged into it
  std::vector<std::pair<std::string, std::string>> files;  // path below the data folder -> content
  std::set<std::string> leftOut;                           // paths below the data folder not copied
};

class DataCopy {
public:
  explicit DataCopy(const DataEdits& edits) {
    std::random_device rd;
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    root_ = temp / ("cardclient-views-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::create_directory(root_);
    const fs::path source = fs::canonical(CARD_SOURCE_DATA);
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path rel = fs::relative(it->path(), source);
      if (edits.leftOut.count(rel.generic_string())) {
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_directory())
        fs::create_directories(root_ / rel);
      else
        fs::copy_file(it->path(), root_ / rel);
    }
    for (const auto& [file, rows] : edits.rows) Merge(root_ / "configs" / file, rows);
    for (const auto& [path, content] : edits.files) {
      fs::create_directories((root_ / path).parent_path());
      std::ofstream(root_ / path, std::ios::binary) << content;
    }
  }
  ~DataCopy() {
    // Only the folder made above, directly in the temporary folder and named as made, is removed.
    std::error_code ec;
    const fs::path resolved = fs::canonical(root_, ec);
    if (!ec && resolved.parent_path() == fs::canonical(fs::temp_directory_path(), ec) &&
        resolved.filename().string().rfind("cardclient-views-", 0) == 0)
      fs::remove_all(resolved, ec);
  }
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;
  std::string Path() const { return root_.string(); }

private:
  static void Merge(const fs::path& path, const host::Json& rows) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto doc = host::ParseJson(text.str());
    ASSERT_TRUE(doc && doc->is_object()) << path;
    for (const auto& [key, row] : rows.items()) (*doc)[key] = row;
    std::ofstream(path, std::ios::binary) << host::DumpJson(*doc);
  }
  fs::path root_;
};

// The rows the presentation tests add to the shipped world: an iridescent item, gear, outfit, wing and
// hero, an item of an unknown quality, and a hero of no known class or camp.
inline DataEdits PresentationRows() {
  DataEdits e;
  auto item = [](int64_t id, const char* name, int64_t quality, int64_t pis = 0) {
    return host::Json{{"key", id}, {"good", name}, {"pic", name}, {"quality", quality}, {"pis", pis}};
  };
  e.rows["Items.json"] = {{"5006", item(5006, "幻彩晶石", 6)},   {"5007", item(5007, "怪石", 9)},
                          {"10050", item(10050, "幻彩神兵", 6)}, {"30030", item(30030, "幻彩戰衣", 6)},
                          {"25030", item(25030, "幻彩之翼", 6)}, {"10000001", item(10000001, "元宵燈籠", 3)}};
  e.rows["Mask.json"] = {{"30030", {{"key", 30030}, {"hero", 60010}, {"name", "幻彩霓裳"}, {"quality", 6}}}};
  e.rows["Wings.json"] = {{"25030", {{"key", 25030}, {"name", "幻彩之翼"}, {"quality", 6}}}};
  e.rows["Heroes.json"] = {{"60130",
                            {{"key", 60130},
                             {"name", "幻彩劍仙"},
                             {"quality", 6},
                             {"type", 9},
                             {"sect", 9},
                             {"wake", 0},
                             {"headpic", "頭像_無名劍客"},
                             {"asset", "hero_60130"},
                             {"asset2", "hero_60130_red"}}},
                           {"60140",
                            {{"key", 60140},
                             {"name", "醒獅"},
                             {"quality", 4},
                             {"type", 2},
                             {"sect", 3},
                             {"wake", 1},
                             {"headpic", "頭像_趙雲"},
                             {"asset", "hero_60140"},
                             {"asset2", "hero_60140_red"}}}};
  return e;
}

// A client booted on the copy, holding the state of an authored account.
struct World {
  explicit World(const DataEdits& edits = PresentationRows(), const std::string& account = "midgame.json")
      : data(edits), tc(Options(data)) {
    tc.Boot();
    user().Initialize(testsupport::ReadAccount(account));
    tc.host->log.Clear();
  }
  static testsupport::TestOptions Options(const DataCopy& d) {
    testsupport::TestOptions o;
    o.shippedData = d.Path();
    return o;
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  client::Client& client() { return *tc.client; }
  bool Logged(std::string_view text) const { return tc.Logged(host::LogLevel::Error, text); }
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries()) n += e.level == host::LogLevel::Error;
    return n;
  }

  DataCopy data;
  testsupport::TestClient tc;
};

}  // namespace viewtest
