// The cloud reading merge against raw SQLite: a page of downloaded readings merged into the account holder's
// store (every record new, one save) side by side with raw SQLite inserting the same rows in one
// transaction, at several page sizes. Prints both times for 10,000 readings and their ratio (goal: at most
// 3x) and the time per reading at each size (goal: linear in the count). The health store is not permitted,
// so the merge's work is the store's alone.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/RawReadings.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/ProcessReset.h"
#include "store/StoreStack.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/model/StoreModel.h"
#include "store/model/User.h"

namespace {

using platform::Value;

constexpr std::int64_t kOwner = 501;
constexpr std::int64_t kFirstMeasurement = 1400000000;  // 2014-05-13
constexpr std::int64_t kSpacing = 900;                  // a reading every quarter of an hour
constexpr int kComparedCount = 10000;
const std::vector<std::int64_t> kCounts = {2500, 5000, 10000, 20000};

// A page of new readings as the cloud sends them, every key filled.
platform::Array downloadedPage(int count) {
  platform::Array page;
  page.reserve(count);
  for (int i = 0; i < count; ++i) {
    std::int64_t measured = kFirstMeasurement + i * kSpacing;
    char id[40];
    std::snprintf(id, sizeof id, "8CDE52A41B3F%010lld%02d00000000", static_cast<long long>(measured),
                  i % 100);
    platform::Array wave;
    for (int k = 0; k < 64; ++k) wave.emplace_back(static_cast<std::int64_t>((i + k) % 256) - 128);
    page.push_back(Value::makeDictionary({{"PhoneDataID", id},
                                          {"ChangeType", 1},
                                          {"MeasureTime", measured},
                                          {"MeasureType", 0},
                                          {"MechineDeviceID", "8CDE52A41B3F"},
                                          {"MechineType", "KA10L"},
                                          {"LP", 70 + i % 30},
                                          {"IsArr", i % 17 == 0 ? 1 : 0},
                                          {"Lat", 31.2},
                                          {"Lon", 121.5},
                                          {"HR", 60 + i % 40},
                                          {"HP", 110 + i % 60},
                                          {"SmallGroupID", "single"},
                                          {"BigGroupID", "single"},
                                          {"WL", Value(std::move(wave))},
                                          {"BPL", 1 + i % 6},
                                          {"TimeZone", 8},
                                          {"LastChangeTime", measured + 60},
                                          {"Mood", i % 5},
                                          {"Activity", 0},
                                          {"TakePill", -1},
                                          {"Weather", "--,--,--,3200"},
                                          {"NoteTS", measured + 60},
                                          {"Note", "ok"}}));
  }
  return page;
}

const platform::Array& pageOf(std::int64_t count) {
  static std::map<std::int64_t, platform::Array> pages;
  auto& page = pages[count];
  if (page.empty()) page = downloadedPage(static_cast<int>(count));
  return page;
}

// A fresh application data directory whose store holds the account holder kOwner.
void startWithOwner(const std::filesystem::path& directory) {
  nxbench::startEnvironmentIn(directory);
  platform::runProcessResets();
  auto context = StoreStack::shared().managedObjectContext();
  auto owner = context->insertNewObject<User>();
  owner->setNuvexaCloud("13800138000");
  owner->setCloudSerialNumber(kOwner);
  if (!context->save()) std::abort();
}

void BM_MergePage(benchmark::State& state) {
  const platform::Array& page = pageOf(state.range(0));
  nxbench::TempDirectory root("nxbench-merge");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    startWithOwner(root.path() / std::to_string(round++));
    state.ResumeTiming();
    DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(page, std::to_string(kOwner), 0);
    state.PauseTiming();
    platform::runProcessResets();  // letting go of the records is not part of the merge
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

// --- raw SQLite: the same rows, converted beforehand, inserted in one transaction
// ----------------------------

std::vector<nxbench::RawReading> rowsOf(const platform::Array& page) {
  std::vector<nxbench::RawReading> rows;
  rows.reserve(page.size());
  for (const Value& r : page) {
    nxbench::RawReading row;
    row.sys = r["HP"].integerValue();
    row.dia = r["LP"].integerValue();
    row.pulse = r["HR"].integerValue();
    row.irregular = r["IsArr"].integerValue() != 0;
    row.who = r["BPL"].integerValue();
    row.timezone = r["TimeZone"].integerValue();
    row.source = r["MeasureType"].integerValue();
    row.mood = r["Mood"].integerValue();
    row.state = r["Activity"].integerValue();
    row.medicine = r["TakePill"].integerValue();
    row.measured = r["MeasureTime"].doubleValue();
    row.modified = r["LastChangeTime"].doubleValue();
    row.noted = r["NoteTS"].doubleValue();
    row.lat = r["Lat"].doubleValue();
    row.lon = r["Lon"].doubleValue();
    row.dataID = r["PhoneDataID"].string();
    row.deviceID = r["MechineDeviceID"].string();
    row.deviceSource = r["MechineType"].string();
    row.weather = r["Weather"].string();
    row.bigGroup = r["BigGroupID"].string();
    row.smallGroup = r["SmallGroupID"].string();
    for (const Value& sample : r["WL"].array())
      row.wave.push_back(static_cast<std::uint8_t>(sample.integerValue()));
    row.note.assign(r["Note"].string().begin(), r["Note"].string().end());
    rows.push_back(std::move(row));
  }
  return rows;
}

void BM_InsertRawSqlite(benchmark::State& state) {
  std::vector<nxbench::RawReading> rows = rowsOf(pageOf(state.range(0)));
  nxbench::TempDirectory root("nxbench-merge");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path file = root.path() / ("raw-" + std::to_string(round++) + ".sqlite");
    std::int64_t ownerKey = 0;
    {
      // The same schema and indexes as the application's store.
      auto store = objectstore::PersistentStore::open(StoreModel::current(), file);
      auto context = objectstore::Context::create(store);
      auto owner = context->insertNewObject<User>();
      owner->setCloudSerialNumber(kOwner);
      if (!context->save()) std::abort();
      ownerKey = owner->objectID().primaryKey;
    }
    sqlite3* db = nxbench::openRawStore(file);
    state.ResumeTiming();
    nxbench::insertRawReadings(db, 1, ownerKey, rows);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void pageSizes(benchmark::internal::Benchmark* benchmark) {
  for (std::int64_t count : kCounts) benchmark->Arg(count);
}

BENCHMARK(BM_MergePage)->Apply(pageSizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_InsertRawSqlite)->Apply(pageSizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto time = [&](const char* name, std::int64_t count) {
    auto found = reporter.times.find(std::string(name) + "/" + std::to_string(count));
    return found == reporter.times.end() ? 0.0 : found->second;
  };
  std::printf("\n");
  double merge = time("BM_MergePage", kComparedCount), raw = time("BM_InsertRawSqlite", kComparedCount);
  if (merge > 0 && raw > 0) {
    double ratio = merge / raw;
    std::printf(
        "merge 10,000 downloaded readings %8.2f ms   raw SQLite %8.2f ms   ratio %.2fx (goal at most 3x: "
        "%s)\n",
        merge, raw, ratio, ratio <= 3.0 ? "met" : "NOT met");
  }
  std::printf("time per reading (linear in the count when it stays level):\n");
  for (std::int64_t count : kCounts) {
    double m = time("BM_MergePage", count), r = time("BM_InsertRawSqlite", count);
    if (m > 0 && r > 0)
      std::printf("  %6lld readings   merge %6.2f us   raw SQLite %6.2f us\n", static_cast<long long>(count),
                  1000.0 * m / count, 1000.0 * r / count);
  }
  benchmark::Shutdown();
  return 0;
}
