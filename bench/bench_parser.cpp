// Start-up reading of the configuration tables on a scaled set (103 tables, about 20 MB, 48,000 rows)
// against simdjson's bare parse of the same files into its DOM.
//
//   bench_parser [benchmark flags]         the timings (use --benchmark_repetitions for medians)
//   bench_parser --peak=parser|simdjson|idle [--data=DIR]
//                                          one run in this process: its time and the peak resident memory
//
// The set is written by bench/gen_configs.py into a temporary folder (or read from --data=DIR, the
// folder holding its configs/), laid out there as shipped data beside the data folder the host fills.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "host/Host.h"
#include "host/net/OfflineNetwork.h"

namespace {

namespace fs = std::filesystem;

// The folder holding the set's "configs/": generated once unless given.
std::string& DataFolder() {
  static std::string folder;
  return folder;
}

bool Generate(const fs::path& folder) {
  const fs::path script = fs::path(CARD_SOURCE_DATA) / ".." / "bench" / "gen_configs.py";
  const std::string command =
      "python3 '" + script.string() + "' '" + (folder / "configs").string() + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}

// The work folder of the benchmark: the shipped data laid out as the client ships it (the set's tables
// beside links to the checkout's bundles, words and settings) and the writable data folder it fills.
const fs::path& WorkFolder() {
  static fs::path work;
  if (!work.empty()) return work;
  const fs::path dir = fs::temp_directory_path() / "cardclient-bench-set";
  fs::path configs = DataFolder().empty() ? dir / "configs" : fs::path(DataFolder()) / "configs";
  if (DataFolder().empty() && !fs::exists(configs / "Winddes.json") && !Generate(dir)) {
    std::cerr << "bench_parser: the generator failed\n";
    std::exit(1);
  }
  const fs::path shipped = dir / "shipped";
  fs::create_directories(shipped);
  std::error_code ec;
  auto link = [&](const fs::path& target, const char* name) {
    fs::remove(shipped / name, ec);
    fs::create_symlink(fs::absolute(target), shipped / name, ec);
  };
  link(configs, "configs");
  for (const char* part : {"res", "words", "settings.json"}) link(fs::path(CARD_SOURCE_DATA) / part, part);
  work = dir;
  return work;
}

std::string Shipped() { return (WorkFolder() / "shipped").string(); }
std::string Writable() { return (WorkFolder() / "data").string(); }

std::vector<std::string> TableFiles() {
  std::vector<std::string> files;
  for (const client::ConfigFile& f : client::Parser::Files())
    files.push_back(Shipped() + "/configs/" + std::string(f.file) + ".json");
  return files;
}

std::size_t TotalBytes() {
  std::size_t bytes = 0;
  for (const std::string& f : TableFiles()) bytes += fs::file_size(f);
  return bytes;
}

// A client on the headless host, started as cardclient starts: the host fills and refreshes the data
// folder from the shipped set (only its first start copies), then the client reads its tables there.
struct Booted {
  host::VirtualClock clock;
  std::unique_ptr<host::Host> host;
  std::unique_ptr<client::Client> game;
  Booted() {
    host::HostOptions options;
    options.shippedData = Shipped();
    options.dataFolder = Writable();
    host = std::make_unique<host::Host>(clock, options, nullptr);
    host->network = std::make_unique<host::OfflineNetwork>(host->log);
    game = std::make_unique<client::Client>(*host);
  }
  client::Parser& parser() { return game->Get<client::Parser>(); }
};

// What simdjson needs just to read each file and parse it into its DOM, keeping nothing.
bool ParseAll(simdjson::dom::parser& parser, const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(f).get(text)) return false;
    simdjson::dom::element root;
    if (parser.parse(text).get(root)) return false;
    benchmark::DoNotOptimize(root);
  }
  return true;
}

// As at start-up: a fresh decoder, whose buffers grow with the files and are touched for the first time.
void BM_SimdjsonDomParse(benchmark::State& state) {
  const std::vector<std::string> files = TableFiles();
  for (auto _ : state) {
    simdjson::dom::parser parser;
    if (!ParseAll(parser, files)) state.SkipWithError("simdjson refused a file");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

// The lower bound: one decoder kept across runs, its buffers already grown and touched.
void BM_SimdjsonDomParseWarm(benchmark::State& state) {
  const std::vector<std::string> files = TableFiles();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    if (!ParseAll(parser, files)) state.SkipWithError("simdjson refused a file");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_SimdjsonDomParseWarm)->Unit(benchmark::kMillisecond);

// The boot's reading: a fresh client each run, so no earlier tables are released inside the timing.
void BM_ParserInitialize(benchmark::State& state) {
  std::size_t rows = 0, tables = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto booted = std::make_unique<Booted>();
    client::Parser& parser = booted->parser();
    state.ResumeTiming();
    if (!parser.Initialize()) state.SkipWithError("Parser.Initialize failed");
    state.PauseTiming();
    rows = 0;
    for (std::size_t i = 0; i < client::kTableCount; ++i)
      rows += parser.Table(static_cast<client::TableId>(i)).Size();
    tables = parser.TablesRead();
    booted.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["tables"] = static_cast<double>(tables);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_ParserInitialize)->Unit(benchmark::kMillisecond);

// The boot's host side and reading together: the data folder's refresh against the shipped set (an
// existing folder, as at every start after the first), the client's construction and the tables read.
void BM_BootWithRefresh(benchmark::State& state) {
  { Booted first; }  // the first start's copy stays outside the timing
  for (auto _ : state) {
    auto booted = std::make_unique<Booted>();
    if (!booted->parser().Initialize()) state.SkipWithError("Parser.Initialize failed");
    state.PauseTiming();
    booted.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_BootWithRefresh)->Unit(benchmark::kMillisecond);

// After the boot, every lookup is one search of a table's index; rows decode once, on first use.
void BM_GetItemDecoded(benchmark::State& state) {
  Booted booted;
  client::Parser& parser = booted.parser();
  if (!parser.Initialize()) state.SkipWithError("Parser.Initialize failed");
  const client::ConfigTable& items = parser.Items();
  for (std::size_t i = 0; i < items.Size(); ++i) benchmark::DoNotOptimize(items.RowAt(i));
  int64_t id = 10;
  for (auto _ : state) {
    auto row = parser.GetItem(id);
    benchmark::DoNotOptimize(row);
    id = id >= 9000 ? 10 : id + 7;
  }
}
BENCHMARK(BM_GetItemDecoded);

// A typed row after its first use: two indexes into the registry's page, no decode.
void BM_TypedRowCached(benchmark::State& state) {
  Booted booted;
  client::Parser& parser = booted.parser();
  if (!parser.Initialize()) state.SkipWithError("Parser.Initialize failed");
  const client::RecordRows& rows = parser.Records().Rows();
  std::vector<int64_t> keys;
  parser.Equipment().ForEach([&](const client::ConfigRow& row) {
    if (auto key = row.Int("key"); key && rows.Equipment(*key)) keys.push_back(*key);
  });
  if (keys.empty()) state.SkipWithError("no Equipment row decoded");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rows.Equipment(keys[i]));
    i = i + 1 == keys.size() ? 0 : i + 1;
  }
  state.counters["rows"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_TypedRowCached);

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// One measured run per process, so the peak belongs to that run alone.
int Peak(std::string_view mode) {
  const std::size_t bytes = TotalBytes();
  const std::vector<std::string> files = TableFiles();
  Booted booted;  // the client exists in every mode, so the modes differ only in the reading
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  if (mode == "parser") {
    ok = booted.parser().Initialize();
  } else if (mode == "simdjson") {
    simdjson::dom::parser parser;
    ok = ParseAll(parser, files);
  } else if (mode != "idle") {
    std::cerr << "bench_parser: unknown mode " << mode << "\n";
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peak = PeakResidentKiB();
  std::cout << "mode " << mode << (ok ? "" : " FAILED") << ": " << seconds * 1000 << " ms, peak "
            << peak / 1024.0 << " MiB, json " << bytes / (1024.0 * 1024.0) << " MiB, peak/json "
            << (static_cast<double>(peak) * 1024.0 / static_cast<double>(bytes)) << "\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view peak;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--peak=", 0) == 0) {
      peak = arg.substr(7);
    } else if (arg.rfind("--data=", 0) == 0) {
      DataFolder() = std::string(arg.substr(7));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!peak.empty()) return Peak(peak);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
