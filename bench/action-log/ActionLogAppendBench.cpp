// One append to the upload queue of an account with 1,000, 10,000 and 100,000 uploads pending, side by side
// with what the disk alone needs for it: the entry's bytes added at the end of a file with one flush.
//
//   append    the append of one reading (its record written at the end of the queue's journal and flushed),
//             by a thread other than the main one, which waits for the flush itself: what "queued, and on
//             disk" costs. (On the main thread the append returns once written, about 0.1 ms, and the
//             disk-flush queue flushes it; the result-frame benchmark shows that road.)
//   baseline  the same entry's bytes added at the end of a file and flushed, in the same loop, so both meet
//             the same disk.
// After each pair the first entry is trimmed, as an accepted upload does, so the queue keeps its size.
// The queue starts as the next start leaves it: folded into its property-list file.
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
#include <thread>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/RunLoop.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

const char* kOwner = "52341";
const std::vector<int> kPending = {1000, 10000, 100000};
// At most this many milliseconds per append, and at most this many times the baseline.
constexpr double kGoalMilliseconds = 5;
constexpr double kGoalRatio = 1.5;
constexpr int kFillChunk = 1000;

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

// A queue of `pending` entries, folded into its file as a start leaves it.
void fillQueue(int pending) {
  Cloud4GenerateLogClass logs;
  logs.delAllCloudCacheDataForDataOwner(kOwner);
  for (int first = 0; first < pending; first += kFillChunk) {
    platform::Array entries;
    for (int n = first; n < std::min(pending, first + kFillChunk); ++n) entries.push_back(uploadRecord(n));
    if (!logs.saveActionLogWithData(entries, 0, kOwner)) std::abort();
  }
  if (!PropertyListArrayFile(queueFile()).fold()) std::abort();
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

// The same bytes added at the end of a file and flushed once.
class SyncedWrites {
 public:
  explicit SyncedWrites(const fs::path& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600)) {}
  ~SyncedWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool write(const std::string& bytes) {
    return fd_ >= 0 && ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
           ::fdatasync(fd_) == 0;
  }

 private:
  int fd_;
};

void BM_Append(benchmark::State& state) {
  const auto pending = static_cast<int>(state.range(0));
  fillQueue(pending);
  fileMegabytes()[pending] = static_cast<double>(fs::file_size(queueFile())) / 1e6;
  Cloud4GenerateLogClass logs;
  PropertyListArrayFile queue(queueFile());
  platform::Array added = {uploadRecord(pending)};
  const std::string entry = *PropertyListArrayLayout::entriesText(added);
  const fs::path baselineFile = queueFile().string() + ".baseline";
  SyncedWrites baseline(baselineFile);

  Timings appends, baselines;
  for (auto _ : state) {
    if (!appends.time([&] { return logs.saveActionLogWithData(added, 0, kOwner); }))
      state.SkipWithError("append failed");
    state.SetIterationTime(appends.last() / 1000);
    if (!baselines.time([&] { return baseline.write(entry); })) state.SkipWithError("write failed");
    queue.removeFirst(1);
  }
  appends.keep("append", pending);
  baselines.keep("baseline", pending);
  state.counters["pending"] = pending;
  fs::remove(baselineFile);
  logs.delAllCloudCacheDataForDataOwner(kOwner);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int pending : kPending) benchmark->Arg(pending);
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Append)->Apply(sizes)->Iterations(60)->UseManualTime();

double medianOf(const std::string& name, int pending) {
  auto found = medians().find({name, pending});
  return found == medians().end() ? 0 : found->second;
}

void printComparison() {
  std::printf(
      "\nAppend of one reading to an account's upload queue, until it is on disk, against the entry's bytes "
      "added to a file with one flush (medians of 60)\n");
  std::printf("%9s %9s %11s %12s %8s %20s %15s\n", "pending", "file MB", "append ms", "baseline ms", "ratio",
              "goal (5 ms, 1.5x)", "append CPU ms");
  for (int pending : kPending) {
    double append = medianOf("append", pending);
    double baseline = medianOf("baseline", pending);
    double ratio = baseline > 0 ? append / baseline : 0.0;
    const bool met = append <= kGoalMilliseconds && ratio <= kGoalRatio;
    std::printf("%9d %9.1f %11.2f %12.2f %7.2fx %20s %15.3f\n", pending, fileMegabytes()[pending], append,
                baseline, ratio, met ? "met" : "NOT met", medianOf("append CPU", pending));
  }
}

}  // namespace

int main(int argc, char** argv) {
  nxbench::TempDirectory data("bench-action-log");
  nxbench::startEnvironmentIn(data.path());
  platform::RunLoop::main().resetReal();  // this thread is the main one

  benchmark::Initialize(&argc, argv);
  // Off the main thread, whose appends leave their flush to the disk-flush queue.
  std::thread caller([] {
    benchmark::RunSpecifiedBenchmarks();
    printComparison();
  });
  caller.join();
  benchmark::Shutdown();
  return 0;
}
