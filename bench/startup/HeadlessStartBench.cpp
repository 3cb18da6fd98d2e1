// The headless start: from starting the application (NX_HEADLESS=1, signing in to the loopback cloud as
// scripts/run does) to its line "... in range; measuring ...", at 0, 1,000 and 10,000 readings held, side by
// side with a program that loads the same shared libraries and prints that line at once (the dynamic
// loader's and the process's part). Each program runs on a terminal, so its output is line-buffered as a
// person sees it, and is ended once the line is out. Prints the medians and the shared objects each maps;
// the goal is at most 40 ms on a quiet machine.

#include <benchmark/benchmark.h>
#include <pty.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/RawReadings.h"
#include "bench/support/TempDirectory.h"

namespace {

constexpr std::string_view kMarker = "in range; measuring";
constexpr int kRuns = 30;
constexpr double kGoalMilliseconds = 40;
constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
const std::vector<int> kHeld = {0, 1000, 10000};

struct Start {
  double milliseconds;
  std::set<std::string> sharedObjects;
};

// The distinct shared objects a running process has mapped.
std::set<std::string> sharedObjectsOf(pid_t process) {
  std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
  std::set<std::string> objects;
  for (std::string line; std::getline(maps, line);) {
    std::size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos)
      objects.insert(line.substr(path));
  }
  return objects;
}

// The loopback cloud, started once for the whole run and stopped at its end.
class LoopbackCloud {
 public:
  explicit LoopbackCloud(const std::filesystem::path& dataDirectory) {
    int output[2];
    if (pipe(output) != 0) std::abort();
    std::string data = dataDirectory.string();
    const char* arguments[] = {NX_CLOUD_SIM_PROGRAM, "--port", "0", "--data", data.c_str(), nullptr};
    process_ = fork();
    if (process_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      execv(NX_CLOUD_SIM_PROGRAM, const_cast<char* const*>(arguments));
      _exit(127);
    }
    close(output[1]);
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') line += c;
    close(output[0]);
    constexpr std::string_view kListening = "cloud-sim listening on ";
    if (process_ < 0 || !line.starts_with(kListening)) std::abort();
    url_ = line.substr(kListening.size());
  }
  ~LoopbackCloud() {
    kill(process_, SIGTERM);
    waitpid(process_, nullptr, 0);
  }
  LoopbackCloud(const LoopbackCloud&) = delete;
  LoopbackCloud& operator=(const LoopbackCloud&) = delete;

  const std::string& url() const { return url_; }

 private:
  pid_t process_ = -1;
  std::string url_;
};

std::unique_ptr<LoopbackCloud> cloud;

// Runs `program` on a terminal against the loopback cloud, with the application's data under
// `dataDirectory`, until it prints the marker, then ends it. Nothing when it ends without the marker.
std::optional<Start> timeToMarker(const char* program, const std::filesystem::path& dataDirectory) {
  std::string headless = "NX_HEADLESS=1", data = "NX_DATA_DIR=" + dataDirectory.string();
  std::vector<char*> environment;
  for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
  environment.push_back(headless.data());
  environment.push_back(data.data());
  environment.push_back(nullptr);
  std::string url = cloud->url(), bundle = NX_CA_BUNDLE;
  const char* arguments[] = {program, "--cloud", url.c_str(), "--ca-bundle", bundle.c_str(), nullptr};

  auto begin = std::chrono::steady_clock::now();
  int terminal = -1;
  pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return std::nullopt;
  if (child == 0) {
    execve(program, const_cast<char* const*>(arguments), environment.data());
    _exit(127);
  }
  std::optional<Start> start;
  std::string output;
  char buffer[4096];
  while (!start) {
    ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
    if (output.find(kMarker) != std::string::npos) {
      std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - begin;
      start = Start{elapsed.count(), sharedObjectsOf(child)};
    }
  }
  kill(child, SIGTERM);
  close(terminal);
  waitpid(child, nullptr, 0);
  return start;
}

// A data directory whose store holds the demo's account holder with `held` readings: the application makes
// the holder on a first start, and the readings go in with raw SQLite.
std::unique_ptr<nxbench::TempDirectory> dataDirectoryHolding(int held) {
  auto directory = std::make_unique<nxbench::TempDirectory>("nxbench-startup");
  if (!timeToMarker(NX_HEADLESS_PROGRAM, directory->path())) std::abort();
  if (held == 0) return directory;
  sqlite3* db = nxbench::openRawStore(directory->path() / "Documents" / "Nuvexa_Domivara.sqlite");
  sqlite3_stmt* holder = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT \"Z_PK\" FROM \"User\" LIMIT 1", -1, &holder, nullptr) != SQLITE_OK ||
      sqlite3_step(holder) != SQLITE_ROW) {
    std::abort();
  }
  std::int64_t holderKey = sqlite3_column_int64(holder, 0);
  sqlite3_finalize(holder);
  nxbench::insertRawReadings(db, 1, holderKey, nxbench::makeRawReadings(held, kFirstMeasurement));
  sqlite3_close(db);
  return directory;
}

std::map<std::string, std::vector<Start>> runs;

void timeStarts(benchmark::State& state, const char* program, const std::filesystem::path& dataDirectory,
                const std::string& name) {
  for (auto _ : state) {
    std::optional<Start> start = timeToMarker(program, dataDirectory);
    if (!start) {
      state.SkipWithError("the program ended without its line");
      break;
    }
    state.SetIterationTime(start->milliseconds / 1000);
    runs[name].push_back(*start);
  }
}

Start median(std::vector<Start> starts) {
  std::sort(starts.begin(), starts.end(),
            [](const Start& a, const Start& b) { return a.milliseconds < b.milliseconds; });
  return starts[starts.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::TempDirectory cloudData("nxbench-startup-cloud");
  cloud = std::make_unique<LoopbackCloud>(cloudData.path());
  std::vector<std::unique_ptr<nxbench::TempDirectory>> directories;
  for (int held : kHeld) {
    directories.push_back(dataDirectoryHolding(held));
    std::string name = "BM_HeadlessStart/" + std::to_string(held);
    benchmark::RegisterBenchmark(name.c_str(), timeStarts, NX_HEADLESS_PROGRAM, directories.back()->path(),
                                 name)
        ->Iterations(kRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  directories.push_back(std::make_unique<nxbench::TempDirectory>("nxbench-startup"));
  benchmark::RegisterBenchmark("BM_SameLibrariesEmptyMain", timeStarts, NX_BASELINE_PROGRAM,
                               directories.back()->path(), "baseline")
      ->Iterations(kRuns)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();

  std::printf("\nheadless start to \"%s\" (median of %d starts; shared objects mapped):\n", kMarker.data(),
              kRuns);
  std::optional<Start> baseline;
  if (!runs["baseline"].empty()) baseline = median(runs["baseline"]);
  std::optional<Start> mostHeld;
  for (int held : kHeld) {
    auto& starts = runs["BM_HeadlessStart/" + std::to_string(held)];
    if (starts.empty()) continue;
    Start start = median(starts);
    mostHeld = start;
    std::printf("  %6d readings held   %7.2f ms   %3zu shared objects", held, start.milliseconds,
                start.sharedObjects.size());
    if (baseline)
      std::printf("   (%.2f ms beyond the baseline)", start.milliseconds - baseline->milliseconds);
    std::printf("\n");
  }
  if (baseline) {
    std::printf("  baseline: the same shared libraries, an empty main   %7.2f ms   %3zu shared objects\n",
                baseline->milliseconds, baseline->sharedObjects.size());
  }
  // The baseline is fair only while it maps what the application maps by its line.
  if (baseline && mostHeld) {
    for (const std::string& object : mostHeld->sharedObjects)
      if (!baseline->sharedObjects.contains(object))
        std::printf("  only the application maps %s\n", object.c_str());
    for (const std::string& object : baseline->sharedObjects)
      if (!mostHeld->sharedObjects.contains(object))
        std::printf("  only the baseline maps %s\n", object.c_str());
  }
  if (mostHeld) {
    std::printf("goal: at most %.0f ms at %d readings held on a quiet machine: %s\n", kGoalMilliseconds,
                kHeld.back(), mostHeld->milliseconds <= kGoalMilliseconds ? "met" : "NOT met");
  }
  benchmark::Shutdown();
  cloud.reset();
  return 0;
}
