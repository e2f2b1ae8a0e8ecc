// The word filter on the shipped list: one check of a clean 12-character name mixing Chinese and
// Latin letters, against testing every word of the list on the same text with std::string::find.
// Both run in one process; the last line gives the ratio.
//
//   bench_words [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/WordsFilter.h"
#include "client/common/functions.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Twelve characters, each of whose first-character buckets holds words (432 candidates in all).
constexpr const char* kName = "Ace林小龍Sky天王明";

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::vector<std::string> ShippedWords() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/" + client::WordsFilter::kListFile, std::ios::binary);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(Lower(line));
  }
  return words;
}

// A booted client whose data folder is a fresh temporary one, removed again at exit.
struct Fixture {
  fs::path folder;
  std::unique_ptr<harness::BootedClient> booted;
  std::vector<std::string> words = ShippedWords();

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "cardclient-bench-words-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "bench_words: no temporary folder\n";
      std::exit(1);
    }
    folder = fs::canonical(pattern);
    booted = std::make_unique<harness::BootedClient>(folder.string());
    auto& filter = booted->game->Get<client::WordsFilter>();
    for (int i = 0; i < 30 && !filter.Built(); ++i) booted->Frame();
    if (!filter.Built() || words.size() < 1000 || filter.Check(kName)) {
      std::cerr << "bench_words: the filter is not built from the shipped list, or the name is not clean\n";
      std::exit(1);
    }
  }
  ~Fixture() {
    booted.reset();
    // Only the folder made above, and only while it is still where it was made.
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    std::error_code ec;
    if (folder.parent_path() == temp && folder.filename().string().rfind("cardclient-bench-words-", 0) == 0)
      fs::remove_all(folder, ec);
  }
};

// Made by main before the benchmarks run and removed after them.
std::unique_ptr<Fixture>& SharedFixture() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}
Fixture& Shared() { return *SharedFixture(); }

void BM_CheckCleanName(benchmark::State& state) {
  const auto& filter = Shared().booted->game->Get<client::WordsFilter>();
  const std::string name = kName;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Check(name));
}
BENCHMARK(BM_CheckCleanName);

// What the buckets spare: the same text, whitespace removed and lower-cased as a check does it, tested
// against every word.
void BM_FindEveryWord(benchmark::State& state) {
  const std::vector<std::string>& words = Shared().words;
  const std::string name = kName;
  for (auto _ : state) {
    const std::string text = Lower(client::Trim(name));
    const std::string* found = nullptr;
    for (const std::string& word : words) {
      if (text.find(word) != std::string::npos) {
        found = &word;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_FindEveryWord);

// The console output, and the mean time of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The mean of repetitions when there are any, else the single run.
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
        nanos[name] = run.GetAdjustedRealTime();
        fromMean.insert(name);
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !fromMean.count(name)) {
        nanos[name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> nanos;
  std::set<std::string> fromMean;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SharedFixture() = std::make_unique<Fixture>();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto check = reporter.nanos.find("BM_CheckCleanName");
  const auto find = reporter.nanos.find("BM_FindEveryWord");
  if (check != reporter.nanos.end() && find != reporter.nanos.end() && check->second > 0) {
    std::ostringstream line;
    line << "find loop / check: " << find->second / check->second << " times (" << Shared().words.size()
         << " words)\n";
    std::cout << line.str();
  }
  SharedFixture().reset();
  benchmark::Shutdown();
  return 0;
}
