// One append to an action log that already holds 10, 1,000 and 10,000 entries, side by side with what the
// disk alone needs for it: the same bytes written to a file with one flush.
//
//   BM_Append                 the steady case: the process itself wrote the file last, so the append copies
//                             the entries already there, adds the new one, flushes, renames and flushes the
//                             folder.
//   BM_FirstAppendAfterChange the file was replaced behind the process's back (as at its start), so the
//                             append first reads the whole file and checks every entry.
//   BM_WriteSameBytes         the baseline: the file's bytes after the append, written once and flushed.
//
// The entry is a blood-pressure upload record with a 64-sample pulse wave, as the saver queues it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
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

void setCounters(benchmark::State& state, int held) {
  double megabytes = static_cast<double>(fs::file_size(queueFile())) / 1e6;
  state.counters["entries"] = held;
  state.counters["file_MB"] = megabytes;
}

void BM_Append(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  fillQueue(held);
  fileMegabytes()[held] = static_cast<double>(fs::file_size(queueFile())) / 1e6;
  Cloud4GenerateLogClass logs;
  platform::Array added = {uploadRecord(held)};
  for (auto _ : state)
    if (!logs.saveActionLogWithData(added, 0, kOwner)) state.SkipWithError("append failed");
  setCounters(state, held);
}

void BM_FirstAppendAfterChange(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  fillQueue(held);
  const std::string pristine = *platform::readTextFile(queueFile());
  Cloud4GenerateLogClass logs;
  platform::Array added = {uploadRecord(held)};
  for (auto _ : state) {
    state.PauseTiming();
    if (!platform::writeFileAtomically(queueFile(), pristine)) state.SkipWithError("restore failed");
    state.ResumeTiming();
    if (!logs.saveActionLogWithData(added, 0, kOwner)) state.SkipWithError("append failed");
  }
  setCounters(state, held);
}

void BM_WriteSameBytes(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  fillQueue(held + 1);
  const std::string bytes = *platform::readTextFile(queueFile());
  const fs::path copy = queueFile().string() + ".baseline";
  for (auto _ : state) {
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                   ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written) state.SkipWithError("write failed");
  }
  setCounters(state, held);
  fs::remove(copy);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int held : kHeld) benchmark->Arg(held);
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Append)->Apply(sizes)->Iterations(40);
BENCHMARK(BM_FirstAppendAfterChange)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_WriteSameBytes)->Apply(sizes)->Iterations(40);

double timeOf(const nxbench::ComparingReporter& reporter, const std::string& name, int held) {
  std::string prefix = name + "/" + std::to_string(held) + "/";
  for (const auto& [run, time] : reporter.times)
    if (run.starts_with(prefix)) return time;
  return 0;
}

void printComparison(const nxbench::ComparingReporter& reporter) {
  std::printf(
      "\nAppend of one reading (whole file rewritten and renamed) against the same bytes written once\n");
  std::printf("%8s %9s %11s %11s %12s %8s %11s %17s\n", "entries", "file MB", "append ms", "ms per MB",
              "baseline ms", "ratio", "goal ms", "first append ms");
  for (int held : kHeld) {
    double append = timeOf(reporter, "BM_Append", held);
    double baseline = timeOf(reporter, "BM_WriteSameBytes", held);
    double first = timeOf(reporter, "BM_FirstAppendAfterChange", held);
    double megabytes = fileMegabytes()[held];
    std::string goal = "-";
    if (auto found = kGoals.find(held); found != kGoals.end())
      goal = std::to_string(static_cast<int>(found->second)) + (append <= found->second ? " met" : " MISSED");
    std::printf("%8d %9.2f %11.2f %11.2f %12.2f %7.2fx %11s %17.2f\n", held, megabytes, append,
                megabytes > 0 ? append / megabytes : 0.0, baseline, baseline > 0 ? append / baseline : 0.0,
                goal.c_str(), first);
  }
}

}  // namespace

int main(int argc, char** argv) {
  nxbench::TempDirectory data("bench-action-log");
  nxbench::startEnvironmentIn(data.path());

  benchmark::Initialize(&argc, argv);
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printComparison(reporter);
  benchmark::Shutdown();
  return 0;
}
