// The object store against raw SQLite doing the same work in the same run: saving 10,000 readings of one user
// in one save (goal at most 3x), and fetching the last 30 days of a history of 1,000, 10,000 and 100,000
// readings (goal at most 1.5x at 100,000; the medians of several runs are compared). Prints both times and
// their ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ComparingReporter.h"
#include "bench/support/RawReadings.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TempDirectory.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/StoreModel.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

namespace {

// The number of readings written in each timed save, on both sides.
constexpr int kSavedReadings = 10000;
constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
// Each size is registered for both fetch benchmarks and compared; only the last one is checked
// against a goal.
const std::vector<std::int64_t> kHistories = {1000, 10000, 100000};

// The last 30 days of a history of `count` readings.
double rangeEnd(std::int64_t count) {
  // Readings start at kFirstMeasurement and are kRawReadingSpacing seconds apart, so the last of
  // `count` readings lies at kFirstMeasurement + (count - 1) * spacing; for 1,000 readings that is
  // 999 spacings past the first.
  return kFirstMeasurement + (count - 1) * nxbench::kRawReadingSpacing;
}
double rangeStart(std::int64_t count) {
  // Both fetches keep the bounds inclusive, so adding 1 makes the range span exactly 30 * 86400
  // seconds and leaves out a reading exactly 30 days before the last one.
  return rangeEnd(count) - 30 * 86400.0 + 1;
}

using nxbench::RawReading;

constexpr const char* kTempPrefix = "nxbench-store";

struct OpenStore {
  std::shared_ptr<objectstore::Context> context;
  std::shared_ptr<User> user;
};

// A store with one saved user, made through the object store (so both sides share its schema and indexes).
OpenStore makeStore(const std::filesystem::path& file) {
  auto store = objectstore::PersistentStore::open(StoreModel::current(), file);
  if (!store) std::abort();
  // The user is filled in just below, once the context exists to insert it.
  OpenStore open{objectstore::Context::create(store), nullptr};
  open.user = open.context->insertNewObject<User>();
  open.user->setNuvexaCloud("13800138000");
  open.user->setCloudSerialNumber(501);
  // After this save the user has its row, whose primary key the raw SQLite benchmarks read from
  // its object ID.
  if (!open.context->save()) std::abort();
  return open;
}

void fill(BPMeasureResult& reading, const RawReading& r) {
  reading.setSys(r.sys);
  reading.setDia(r.dia);
  reading.setPulse(r.pulse);
  reading.setIsIHB(r.irregular);
  reading.setWHO(r.who);
  reading.setBpMeasureDate(platform::Date{r.measured});
  reading.setTimezone(r.timezone);
  reading.setBpDataID(r.dataID);
  reading.setBpModifyDate(platform::Date{r.modified});
  reading.setDeviceID(r.deviceID);
  reading.setDeviceSource(r.deviceSource);
  reading.setBpMeasureID(r.deviceSource);
  reading.setBpResultSource(r.source);
  reading.setWave(r.wave);
  reading.setBpMood(r.mood);
  reading.setBpState(r.state);
  reading.setTakeMedicine(r.medicine);
  reading.setBpMeasureNote(r.note);
  reading.setBpNoteDate(platform::Date{r.noted});
  reading.setWeather(r.weather);
  reading.setLat(r.lat);
  reading.setLon(r.lon);
  reading.setBigGroupID(r.bigGroup);
  reading.setSmallGroupID(r.smallGroup);
  reading.setBpResultKnowledge(std::nullopt);
}

// Every reading is inserted and linked to the user first, and one save at the end writes them all,
// so the timing covers one save of the whole batch.
void saveThroughObjectStore(OpenStore& open, const std::vector<RawReading>& readings) {
  for (const RawReading& r : readings) {
    auto reading = open.context->insertNewObject<BPMeasureResult>();
    fill(*reading, r);
    open.user->addBpMeasureResultObject(reading);
  }
  if (!open.context->save()) std::abort();
}

// A row read back into memory, every column.
struct RawRow {
  std::int64_t key;
  // Together with the key, the 12 integers, 5 reals, 8 texts and 2 blobs cover result columns 0 to
  // 27; their order must match kRawReadingColumns.
  std::int64_t numbers[12];
  double reals[5];
  std::string texts[8];
  platform::Data blobs[2];
};

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // A NULL column gives a null pointer and so an empty string; the length is read after
  // sqlite3_column_text, so embedded zero bytes are kept.
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

platform::Data columnBlob(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
  // A NULL or zero-length blob gives a null pointer and so empty data.
  return bytes ? platform::Data(bytes, bytes + sqlite3_column_bytes(statement, column)) : platform::Data();
}

std::vector<RawRow> fetchThroughRawSqlite(sqlite3_stmt* select, std::int64_t userKey, std::int64_t history) {
  // The three parameters match the placeholders in the SELECT built by BM_FetchRawSqlite: user,
  // range start, range end.
  sqlite3_bind_int64(select, 1, userKey);
  sqlite3_bind_double(select, 2, rangeStart(history));
  sqlite3_bind_double(select, 3, rangeEnd(history));
  std::vector<RawRow> rows;
  while (sqlite3_step(select) == SQLITE_ROW) {
    RawRow row;
    row.key = sqlite3_column_int64(select, 0);
    const int numbers[] = {1, 2, 3, 4, 5, 7, 13, 15, 16, 17, 26, 27};
    for (int i = 0; i < 12; ++i) row.numbers[i] = sqlite3_column_int64(select, numbers[i]);
    const int reals[] = {6, 9, 19, 21, 22};
    for (int i = 0; i < 5; ++i) row.reals[i] = sqlite3_column_double(select, reals[i]);
    const int texts[] = {8, 10, 11, 12, 20, 23, 24, 25};
    for (int i = 0; i < 8; ++i) row.texts[i] = columnText(select, texts[i]);
    row.blobs[0] = columnBlob(select, 14);
    row.blobs[1] = columnBlob(select, 18);
    rows.push_back(std::move(row));
  }
  // Resetting lets the same prepared statement be bound and stepped again on the next call.
  sqlite3_reset(select);
  return rows;
}

// --- benchmarks
// ---------------------------------------------------------------------------------------------

void BM_SaveObjectStore(benchmark::State& state) {
  std::vector<RawReading> readings = nxbench::makeRawReadings(kSavedReadings, kFirstMeasurement);
  nxbench::TempDirectory directory(kTempPrefix);
  int round = 0;
  for (auto _ : state) {
    // Making the store is left out of the timing, so only inserting and saving the readings is
    // measured.
    state.PauseTiming();
    // A new file each round, so every save starts from a store holding only its user.
    auto open =
        std::make_unique<OpenStore>(makeStore(directory.file("save-" + std::to_string(round++) + ".sqlite")));
    state.ResumeTiming();
    saveThroughObjectStore(*open, readings);
    state.PauseTiming();
    open.reset();  // letting go of the records is not part of the save
    state.ResumeTiming();
  }
  // Lets the benchmark report readings per second across all iterations.
  state.SetItemsProcessed(state.iterations() * kSavedReadings);
}

void BM_SaveRawSqlite(benchmark::State& state) {
  std::vector<RawReading> readings = nxbench::makeRawReadings(kSavedReadings, kFirstMeasurement);
  nxbench::TempDirectory directory(kTempPrefix);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path file = directory.file("raw-" + std::to_string(round++) + ".sqlite");
    // The store is made through the object store so its schema matches; only the user's key is
    // kept for the raw inserts.
    std::int64_t userKey = makeStore(file).user->objectID().primaryKey;
    sqlite3* db = nxbench::openRawStore(file);
    state.ResumeTiming();
    nxbench::insertRawReadings(db, 1, userKey, readings);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSavedReadings);
}

// A history of readings of one user, stored once per size for both fetch benchmarks.
struct FetchStore {
  // Declared before `file`, so it is constructed first; the constructor's initializer of `file`
  // calls directory.file.
  nxbench::TempDirectory directory{kTempPrefix};
  std::filesystem::path file;
  std::int64_t userKey = 0;
  // The history is filled with raw inserts outside any timing, as both fetch benchmarks only read
  // it.
  explicit FetchStore(std::int64_t history) : file(directory.file("fetch.sqlite")) {
    OpenStore open = makeStore(file);
    userKey = open.user->objectID().primaryKey;
    sqlite3* db = nxbench::openRawStore(file);
    nxbench::insertRawReadings(db, 1, userKey,
                               nxbench::makeRawReadings(static_cast<int>(history), kFirstMeasurement));
    sqlite3_close(db);
  }
};

FetchStore& fetchStore(std::int64_t history) {
  // Keyed by history, so both fetch benchmarks of one size read the same file, built on the first
  // request and kept until the program exits.
  static std::map<std::int64_t, std::unique_ptr<FetchStore>> stores;
  auto& store = stores[history];
  if (!store) store = std::make_unique<FetchStore>(history);
  return *store;
}

void BM_FetchObjectStore(benchmark::State& state) {
  std::int64_t history = state.range(0);
  // Opening the store and finding the user happen before the loop and are not timed.
  auto store = objectstore::PersistentStore::open(StoreModel::current(), fetchStore(history).file);
  auto context = objectstore::Context::create(store);
  // The file holds just the one user made by makeStore, so the first fetched user is it.
  auto user = context->fetch<User>(objectstore::FetchRequest{}).front();
  objectstore::FetchRequest request;
  // The same condition as the raw WHERE clause: this user and a measurement date inside the
  // inclusive range.
  request.predicate = objectstore::Predicate::related("user", user) &&
                      objectstore::Predicate::between("bpMeasureDate", platform::Date{rangeStart(history)},
                                                      platform::Date{rangeEnd(history)});
  std::size_t found = 0;
  for (auto _ : state) {
    auto readings = context->fetch<BPMeasureResult>(request);
    found = readings.size();
    benchmark::DoNotOptimize(readings);
  }
  // The count from the last iteration, shown beside the raw count so both sides can be seen to
  // return the same readings.
  state.counters["readings"] = static_cast<double>(found);
}

void BM_FetchRawSqlite(benchmark::State& state) {
  std::int64_t history = state.range(0);
  // A separate connection to the same file the object store benchmark reads.
  sqlite3* db = nxbench::openRawStore(fetchStore(history).file);
  std::string sql =
      std::string("SELECT \"Z_PK\", ") + nxbench::kRawReadingColumns +
      " FROM \"BPMeasureResult\" WHERE \"user\" = ? AND \"bpMeasureDate\" >= ? AND \"bpMeasureDate\" <= ?";
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
  std::size_t found = 0;
  for (auto _ : state) {
    auto rows = fetchThroughRawSqlite(select, fetchStore(history).userKey, history);
    found = rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["readings"] = static_cast<double>(found);
  sqlite3_finalize(select);
  sqlite3_close(db);
}

// The save benchmarks are registered here; the fetch benchmarks are registered in main, side by
// side for each history size.
BENCHMARK(BM_SaveObjectStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRawSqlite)->Unit(benchmark::kMillisecond);

void printComparison(const nxbench::ComparingReporter& reporter, const std::string& what,
                     const std::string& objectStore, const std::string& raw, double goal) {
  // Times are looked up by benchmark name; when either was not run, for example because a filter
  // left it out, nothing is printed.
  auto a = reporter.times.find(objectStore);
  auto b = reporter.times.find(raw);
  if (a == reporter.times.end() || b == reporter.times.end()) return;
  // For example, 30 ms against 12 ms gives 2.50x, which meets a goal of 3.0.
  double ratio = a->second / b->second;
  std::printf("%-52s object store %8.2f ms   raw SQLite %8.2f ms   ratio %.2fx", what.c_str(), a->second,
              b->second, ratio);
  // A goal of 0 means the line shows the ratio without judging it.
  if (goal > 0) std::printf(" (goal at most %.1fx: %s)", goal, ratio <= goal ? "met" : "NOT met");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::registerSideBySide(
      {{"BM_FetchObjectStore", BM_FetchObjectStore}, {"BM_FetchRawSqlite", BM_FetchRawSqlite}}, kHistories,
      9);
  // Collects each benchmark's time by name so printComparison can pair the two sides after the
  // run.
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  printComparison(reporter, "save 10,000 readings of one user in one save", "BM_SaveObjectStore",
                  "BM_SaveRawSqlite", 3.0);
  for (std::int64_t history : kHistories) {
    std::string size = std::to_string(history);
    printComparison(reporter, "fetch the last 30 days of " + size + " readings (median)",
                    "BM_FetchObjectStore/" + size, "BM_FetchRawSqlite/" + size,
                    history == kHistories.back() ? 1.5 : 0);
  }
  benchmark::Shutdown();
  return 0;
}
