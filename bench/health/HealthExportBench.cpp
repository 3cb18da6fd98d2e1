// The export of one reading to the health store (its correlation and heart-rate sample, saved together and
// durable before the completion comes) with 0, 1,000 and 10,000 readings already held, side by side with
// raw SQLite committing the same two rows with the same durability in a table holding as many. Prints both
// times and the time the caller's thread spends; the goal is the export finished within 20 ms at 10,000 held.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/health/HealthDatabase.h"
#include "store/health/NXHealthKithManage.h"

namespace {

using Manage = NXHealthKithManage;

constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
constexpr double kSpacing = 43200;                // two readings a day
constexpr double kGoalMilliseconds = 20;
// Each entry becomes one benchmark argument through heldCounts; printComparison judges the goal
// only at the last entry, so the largest count must stay last.
const std::vector<std::int64_t> kHeld = {0, 1000, 10000};

// A constant prefix, then the first measurement's seconds and n, each padded to ten digits, so
// reading 7 ends in 0000000007; 32 characters and the terminator fit the buffer, and the same id
// ties correlation(n) to heartRate(n).
std::string readingIdentifier(std::int64_t n) {
  char id[40];
  std::snprintf(id, sizeof id, "8CDE52A41B3F%010lld%010lld", static_cast<long long>(kFirstMeasurement),
                static_cast<long long>(n));
  return id;
}

// Reading 2 lies 86,400 seconds after the first.
platform::Date measured(std::int64_t n) {
  return platform::Date{kFirstMeasurement + static_cast<double>(n) * kSpacing};
}

// The two pressure values cycle through 110..169 and 70..99 by n, so neighbouring readings carry
// different values.
std::shared_ptr<const health::Correlation> correlation(std::int64_t n) {
  return Manage::creatHKCorrelationWithWithHighP(110 + n % 60, 70 + n % 30, measured(n),
                                                 readingIdentifier(n));
}

// Heart rate cycles through 60..99 by n % 40, at the same time and with the same identifier as
// correlation(n).
std::shared_ptr<const health::QuantitySample> heartRate(std::int64_t n) {
  return Manage::creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierHeartRate, 60 + n % 40,
                                                 measured(n), readingIdentifier(n));
}

// A fresh data directory whose health store permits everything and holds `held` readings.
void prepareHealthStore(std::int64_t held) {
  platform::runProcessResets();
  health::HealthDatabase& database = health::HealthDatabase::shared();
  // Marks both blood-pressure quantity types and heart rate as sharing-authorized before any
  // sample is saved.
  for (const char* type :
       {health::HKQuantityTypeIdentifierBloodPressureSystolic,
        health::HKQuantityTypeIdentifierBloodPressureDiastolic, health::HKQuantityTypeIdentifierHeartRate})
    database.setAuthorizationStatus(type, health::AuthorizationStatus::SharingAuthorized);
  // All history goes into one save call, two samples per reading, so 10,000 held means 20,000
  // samples.
  std::vector<health::SamplePtr> history;
  for (std::int64_t n = 0; n < held; ++n) {
    history.push_back(correlation(n));
    history.push_back(heartRate(n));
  }
  if (database.save(history)) std::abort();
}

void BM_Export(benchmark::State& state) {
  nxbench::TempDirectory directory("nxbench-health");
  nxbench::startEnvironmentIn(directory.path());
  std::int64_t held = state.range(0);
  prepareHealthStore(held);
  // New readings are numbered after the held ones, so each export carries an identifier and time
  // not yet in the store.
  std::int64_t n = held;
  double callerSeconds = 0;
  for (auto _ : state) {
    // A new promise every iteration, because a promise can be set only once.
    std::promise<bool> saved;
    auto start = std::chrono::steady_clock::now();
    Manage::saveReadingToHealthKitWithHKCorrelationObject(
        correlation(n), heartRate(n),
        [&saved](bool success, const std::optional<health::HealthError>&) { saved.set_value(success); });
    // The caller's time stops when the save call returns, before the wait, so it shows only how
    // long the calling thread is held; the iteration time also includes the wait.
    callerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Blocking on the future ends the iteration only once the completion has come; a failed export
    // aborts the run.
    if (!saved.get_future().get()) std::abort();
    ++n;
  }
  // kAvgIterations divides the sum by the iteration count, so caller_ms is the mean per export.
  state.counters["caller_ms"] = benchmark::Counter(callerSeconds * 1000, benchmark::Counter::kAvgIterations);
  platform::runProcessResets();  // closes the store inside the directory before it goes
}

void BM_RawSqlite(benchmark::State& state) {
  nxbench::TempDirectory directory("nxbench-health-raw");
  sqlite3* db = nullptr;
  if (sqlite3_open((directory.path() / "raw.sqlite").c_str(), &db) != SQLITE_OK) std::abort();
  // WAL with synchronous FULL makes each COMMIT durable before it returns, and the two indexes
  // make every insert update index entries as well.
  sqlite3_exec(
      db,
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
      "CREATE TABLE samples (id INTEGER PRIMARY KEY, type TEXT, endDate REAL, dataID TEXT, value REAL);"
      "CREATE INDEX samplesByEndDate ON samples (type, endDate);"
      "CREATE INDEX samplesByDataID ON samples (dataID);",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO samples (type, endDate, dataID, value) VALUES (?, ?, ?, ?)", -1,
                     &insert, nullptr);
  // The type is a string constant, so SQLITE_STATIC; the id lives only in this call, so
  // SQLITE_TRANSIENT makes SQLite copy it. The reset lets the statement run again.
  auto insertRow = [&](const char* type, std::int64_t n, double value) {
    std::string id = readingIdentifier(n);
    sqlite3_bind_text(insert, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_double(insert, 2, measured(n).secondsSince1970);
    sqlite3_bind_text(insert, 3, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 4, value);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  };
  auto insertReading = [&](std::int64_t n) {
    insertRow(health::HKCorrelationTypeIdentifierBloodPressure, n, 120);
    insertRow(health::HKQuantityTypeIdentifierHeartRate, n, 70);
  };
  std::int64_t held = state.range(0);
  // The held rows go in one transaction rather than one commit per reading.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (std::int64_t n = 0; n < held; ++n) insertReading(n);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  std::int64_t n = held;
  for (auto _ : state) {
    // BEGIN IMMEDIATE takes the write lock up front, and each iteration commits one reading's two
    // rows.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    insertReading(n++);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

void heldCounts(benchmark::internal::Benchmark* benchmark) {
  for (std::int64_t held : kHeld) benchmark->Arg(held);
}

// UseRealTime adds the /real_time suffix that printComparison looks for.
BENCHMARK(BM_Export)->Apply(heldCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Apply(heldCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

void printComparison(const nxbench::ComparingReporter& reporter) {
  std::printf("\nexport of one reading (correlation + heart-rate sample), durable, against raw SQLite:\n");
  for (std::int64_t held : kHeld) {
    std::string suffix = "/" + std::to_string(held) + "/real_time";
    auto exported = reporter.times.find("BM_Export" + suffix);
    auto raw = reporter.times.find("BM_RawSqlite" + suffix);
    // Skips a held count when either side did not run, for instance when a command-line filter
    // left it out.
    if (exported == reporter.times.end() || raw == reporter.times.end()) continue;
    std::printf("  %6lld held   export %7.2f ms   raw SQLite %7.2f ms   ratio %.2fx",
                static_cast<long long>(held), exported->second, raw->second, exported->second / raw->second);
    if (held == kHeld.back())
      std::printf("   (goal at most %.0f ms: %s)", kGoalMilliseconds,
                  exported->second <= kGoalMilliseconds ? "met" : "NOT met");
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::ComparingReporter reporter;
  // The reporter keeps every run's time so printComparison can read them once all benchmarks are
  // done.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printComparison(reporter);
  benchmark::Shutdown();
  return 0;
}
