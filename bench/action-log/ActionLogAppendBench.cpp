// One append to an action log that already holds 10, 1,000 and 10,000 entries, side by side with what the
// disk alone needs for it: the same bytes written to a file with one flush.
//
//   BM_Append                 the steady case: the process itself wrote the file last, so the append copies
//                             the entries already there, adds the new one, flushes, renames and flushes the
//                             folder. Each append is followed by the baseline, the file's bytes written once
//                             and flushed, so both meet the same disk; then the first entry is trimmed, so
//                             the queue keeps its size. The table shows the appends; the summary both
//                             medians.
//   BM_FirstAppendAfterChange the file was replaced behind the process's back (as at its start), so the
//                             append first reads the whole file and checks every entry.
//
// The entry is a blood-pressure upload record with a 64-sample pulse wave, as the saver queues it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/Files.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

const char* kOwner = "52341";
const std::vector<int> kHeld = {10, 1000, 10000};
// At most this many milliseconds per append, by entries held.
const std::map<int, double> kGoals = {{1000, 5}, {10000, 50}};

platform::Value uploadRecord(int n) {
  platform::Data wave(64);
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<std::uint8_t>((i * 37 + n) % 256);
  Value local = Value::makeDictionary({{"deviceID", "8CDE52A1B2C3"},
                                       {"bpDataID", "8CDE52A1B2C31434326400" + std::to_string(10000000 + n)},
                                       {"bpMeasureDate", platform::Date{1434326400.0 + n * 60}},
                                       {"bpMeasureNote", ""},
                                       {"bpResultSource", 0},
                                       {"deviceSource", "KA10L"},
                                       {"dia", 84},
                                       {"lat", 0},
                                       {"lon", 0},
                                       {"pulse", 72},
                                       {"sys", 128},
                                       {"bigGroupID", "single"},
                                       {"smallGroupID", "single"},
                                       {"wave", wave},
                                       {"wHO", 4},
                                       {"bpModifyDate", platform::Date{1434326400.0 + n * 60}},
                                       {"isIHB", 0},
                                       {"timezone", 8},
                                       {"createDate", platform::Date{1434326400.0 + n * 60}},
                                       {"mood", 0},
                                       {"activity", 0},
                                       {"takeMedicine", -1},
                                       {"weather", "--,--,--,3200"},
                                       {"noteTS", platform::Date{1434326400.0 + n * 60}}});
  return (*Cloud4GenerateLogClass().addBPActionLogWithData({local}, 1))[0];
}

fs::path queueFile() {
  return *Cloud4GenerateLogClass().getLogPathWithDataType(0, kOwner);
}

// A queue of `held` entries, written by this process.
void fillQueue(int held) {
  Cloud4GenerateLogClass logs;
  logs.delAllCloudCacheDataForDataOwner(kOwner);
  platform::Array entries;
  for (int n = 0; n < held; ++n) entries.push_back(uploadRecord(n));
  if (!logs.saveActionLogWithData(entries, 0, kOwner)) std::abort();
}

std::map<int, double>& fileMegabytes() {
  static std::map<int, double> sizes;
  return sizes;
}

// Median milliseconds by benchmark and entries held: one slow flush on a shared disk does not move it.
std::map<std::pair<std::string, int>, double>& medians() {
  static std::map<std::pair<std::string, int>, double> times;
  return times;
}

// Wall and thread CPU time of each run of some work.
class Timings {
 public:
  template <typename Work>
  bool time(Work&& work) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = threadCpuMilliseconds();
    bool done = work();
    cpu_.push_back(threadCpuMilliseconds() - cpuStart);
    wall_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return done;
  }
  double last() const { return wall_.back(); }
  void keep(const std::string& name, int held) {
    medians()[{name, held}] = median(wall_);
    medians()[{name + " CPU", held}] = median(cpu_);
  }

 private:
  static double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  }
  static double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

  std::vector<double> wall_;
  std::vector<double> cpu_;
};

void setCounters(benchmark::State& state, int held) {
  double megabytes = static_cast<double>(fs::file_size(queueFile())) / 1e6;
  state.counters["entries"] = held;
  state.counters["file_MB"] = megabytes;
}

// The same bytes written to a file and flushed once.
bool writeOnce(const fs::path& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 ::fdatasync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return written;
}

void BM_Append(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  fillQueue(held);
  fileMegabytes()[held] = static_cast<double>(fs::file_size(queueFile())) / 1e6;
  Cloud4GenerateLogClass logs;
  PropertyListArrayFile queue(queueFile());
  platform::Array added = {uploadRecord(held)};
  if (!logs.saveActionLogWithData(added, 0, kOwner)) std::abort();
  const std::string bytes = *platform::readTextFile(queueFile());
  queue.removeFirst(1);
  const fs::path copy = queueFile().string() + ".baseline";

  Timings appends, baselines;
  for (auto _ : state) {
    if (!appends.time([&] { return logs.saveActionLogWithData(added, 0, kOwner); }))
      state.SkipWithError("append failed");
    state.SetIterationTime(appends.last() / 1000);
    if (!baselines.time([&] { return writeOnce(copy, bytes); })) state.SkipWithError("write failed");
    queue.removeFirst(1);
  }
  appends.keep("BM_Append", held);
  baselines.keep("baseline", held);
  setCounters(state, held);
  fs::remove(copy);
}

void BM_FirstAppendAfterChange(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  fillQueue(held);
  const std::string pristine = *platform::readTextFile(queueFile());
  Cloud4GenerateLogClass logs;
  platform::Array added = {uploadRecord(held)};
  Timings timings;
  for (auto _ : state) {
    state.PauseTiming();
    if (!platform::writeFileAtomically(queueFile(), pristine)) state.SkipWithError("restore failed");
    state.ResumeTiming();
    if (!timings.time([&] { return logs.saveActionLogWithData(added, 0, kOwner); }))
      state.SkipWithError("append failed");
  }
  timings.keep("BM_FirstAppendAfterChange", held);
  setCounters(state, held);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int held : kHeld) benchmark->Arg(held);
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Append)->Apply(sizes)->Iterations(60)->UseManualTime();
BENCHMARK(BM_FirstAppendAfterChange)->Apply(sizes)->Iterations(5)->UseRealTime();

double medianOf(const std::string& name, int held) {
  auto found = medians().find({name, held});
  return found == medians().end() ? 0 : found->second;
}

void printComparison() {
  std::printf(
      "\nAppend of one reading (whole file rewritten and renamed) against the same bytes written once, "
      "medians\n");
  std::printf("%8s %9s %11s %11s %12s %8s %11s %15s %17s\n", "entries", "file MB", "append ms", "ms per MB",
              "baseline ms", "ratio", "goal ms", "append CPU ms", "first append ms");
  for (int held : kHeld) {
    double append = medianOf("BM_Append", held);
    double baseline = medianOf("baseline", held);
    double first = medianOf("BM_FirstAppendAfterChange", held);
    double megabytes = fileMegabytes()[held];
    std::string goal = "-";
    if (auto found = kGoals.find(held); found != kGoals.end())
      goal = std::to_string(static_cast<int>(found->second)) + (append <= found->second ? " met" : " MISSED");
    std::printf("%8d %9.2f %11.2f %11.2f %12.2f %7.2fx %11s %15.2f %17.2f\n", held, megabytes, append,
                megabytes > 0 ? append / megabytes : 0.0, baseline, baseline > 0 ? append / baseline : 0.0,
                goal.c_str(), medianOf("BM_Append CPU", held), first);
  }
}

}  // namespace

int main(int argc, char** argv) {
  nxbench::TempDirectory data("bench-action-log");
  nxbench::startEnvironmentIn(data.path());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  printComparison();
  benchmark::Shutdown();
  return 0;
}
