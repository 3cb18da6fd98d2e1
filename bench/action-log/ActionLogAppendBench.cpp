// Time of one append to an action log that already holds 10, 1,000 and 10,000 entries. Each append starts
// from the same file: it is copied back (and synced) with the clock stopped before every measured append.
// The entry is a blood-pressure upload record with a 64-sample pulse wave, as the saver queues it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/AppDirectories.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

const char* kOwner = "52341";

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

void copySynced(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
  ::fsync(fd);
  ::close(fd);
}

void BM_AppendOneReading(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  Cloud4GenerateLogClass logs;
  fs::path file = *logs.getLogPathWithDataType(0, kOwner);
  fs::path pristine = file.string() + ".pristine";

  logs.delAllCloudCacheDataForDataOwner(kOwner);
  platform::Array entries;
  for (int n = 0; n < held; ++n) entries.push_back(uploadRecord(n));
  logs.saveActionLogWithData(entries, 0, kOwner);
  copySynced(file, pristine);
  platform::Array added = {uploadRecord(held)};

  for (auto _ : state) {
    state.PauseTiming();
    copySynced(pristine, file);
    state.ResumeTiming();
    if (!logs.saveActionLogWithData(added, 0, kOwner)) state.SkipWithError("append failed");
  }
  state.counters["entries"] = held;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(pristine)) / 1e6;
  fs::remove(pristine);
}

BENCHMARK(BM_AppendOneReading)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  nxbench::TempDirectory data("bench-action-log");
  nxbench::startEnvironmentIn(data.path());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
