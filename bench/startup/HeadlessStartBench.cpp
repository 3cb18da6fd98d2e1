// The headless start (NX_HEADLESS=1, against the loopback cloud as scripts/run has it), at 0, 1,000 and
// 10,000 readings held, side by side with a program that loads the same shared libraries and prints the
// same lines at once (the dynamic loader's and the process's part): from starting the program to its line
// "First frame ..." (the launch picture laid out; goal at most 1.2 times the baseline) and on to
// "... in range; measuring ..." (signed in to the cloud, the monitor in range: ready to measure). Each
// program runs on a terminal, so its output is line-buffered as a person sees it, and is ended once the
// last line is out. Prints the medians and the shared objects each maps.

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

constexpr std::string_view kFirstFrame = "First frame";
constexpr std::string_view kReady = "in range; measuring";
constexpr int kRuns = 30;
constexpr int kRounds = 10;
constexpr double kFirstFrameGoalRatio = 1.2;
constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
const std::vector<int> kHeld = {0, 1000, 10000};

struct Start {
  double firstFrameMilliseconds;
  double milliseconds;  // to ready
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
// `dataDirectory`, until it prints its first-frame line and then its ready line, then ends it. Nothing when
// it ends without both.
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
  auto elapsed = [begin] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  };
  std::optional<Start> start;
  std::optional<double> firstFrame;
  std::string output;
  char buffer[4096];
  while (!start) {
    ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
    if (!firstFrame && output.find(kFirstFrame) != std::string::npos) firstFrame = elapsed();
    if (firstFrame && output.find(kReady) != std::string::npos)
      start = Start{*firstFrame, elapsed(), sharedObjectsOf(child)};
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
    state.SetIterationTime(start->firstFrameMilliseconds / 1000);
    runs[name].push_back(*start);
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The medians of first frame and ready, with the shared objects of one start.
Start median(const std::vector<Start>& starts) {
  std::vector<double> firstFrames, readies;
  for (const Start& start : starts) {
    firstFrames.push_back(start.firstFrameMilliseconds);
    readies.push_back(start.milliseconds);
  }
  return Start{median(firstFrames), median(readies), starts.back().sharedObjects};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::TempDirectory cloudData("nxbench-startup-cloud");
  cloud = std::make_unique<LoopbackCloud>(cloudData.path());
  std::vector<std::unique_ptr<nxbench::TempDirectory>> directories;
  for (int held : kHeld) directories.push_back(dataDirectoryHolding(held));
  directories.push_back(std::make_unique<nxbench::TempDirectory>("nxbench-startup"));
  // In rounds, each program a share of its starts per round, so that all meet the same load.
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < kHeld.size(); ++i) {
      std::string name = "BM_HeadlessStart/" + std::to_string(kHeld[i]);
      benchmark::RegisterBenchmark(name.c_str(), timeStarts, NX_HEADLESS_PROGRAM, directories[i]->path(),
                                   name)
          ->Iterations(kRuns / kRounds)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_SameLibrariesEmptyMain", timeStarts, NX_BASELINE_PROGRAM,
                                 directories.back()->path(), "baseline")
        ->Iterations(kRuns / kRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();

  std::printf("\nheadless start, medians of %d starts (shared objects mapped):\n", kRuns);
  std::printf("  %-32s %12s %12s %8s\n", "", "first frame", "ready", "objects");
  std::optional<Start> baseline;
  if (!runs["baseline"].empty()) {
    baseline = median(runs["baseline"]);
    std::printf("  %-32s %9.2f ms %9.2f ms %8zu\n", "baseline: same libraries, no work",
                baseline->firstFrameMilliseconds, baseline->milliseconds, baseline->sharedObjects.size());
  }
  std::optional<Start> mostHeld;
  for (int held : kHeld) {
    auto& starts = runs["BM_HeadlessStart/" + std::to_string(held)];
    if (starts.empty()) continue;
    Start start = median(starts);
    mostHeld = start;
    std::string label = std::to_string(held) + " readings held";
    std::printf("  %-32s %9.2f ms %9.2f ms %8zu", label.c_str(), start.firstFrameMilliseconds,
                start.milliseconds, start.sharedObjects.size());
    if (baseline)
      std::printf("   first frame %.2fx the baseline",
                  start.firstFrameMilliseconds / baseline->firstFrameMilliseconds);
    std::printf("\n");
  }
  // The baseline is fair only while it maps what the application maps by its line.
  if (baseline && mostHeld) {
    for (const std::string& object : mostHeld->sharedObjects)
      if (!baseline->sharedObjects.contains(object))
        std::printf("  only the application maps %s\n", object.c_str());
    for (const std::string& object : baseline->sharedObjects)
      if (!mostHeld->sharedObjects.contains(object))
        std::printf("  only the baseline maps %s\n", object.c_str());
    double ratio = mostHeld->firstFrameMilliseconds / baseline->firstFrameMilliseconds;
    std::printf("goal: the first frame at %d readings held at most %.1fx the baseline: %.2fx, %s\n",
                kHeld.back(), kFirstFrameGoalRatio, ratio, ratio <= kFirstFrameGoalRatio ? "met" : "NOT met");
  }
  benchmark::Shutdown();
  cloud.reset();
  return 0;
}
