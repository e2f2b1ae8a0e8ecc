// The cardclient program as a player's machine runs it: its exit status, its options and its data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

using AppRun = testsupport::ProgramRun;

AppRun RunApp(std::vector<std::string> args) {
  args.insert(args.begin(), CARDCLIENT_BIN);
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

}  // namespace
