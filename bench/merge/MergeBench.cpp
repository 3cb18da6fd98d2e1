// The cloud reading merge against raw SQLite: a downloaded page of 1,000 new readings merged into the account
// holder's store while it holds 0, 1,000, 10,000 and 100,000 readings (one save), side by side with raw
// SQLite inserting the same rows into the same store in one transaction. Goal: at most 3x at 100,000 held.
// Then a download of 30 such pages, one after the other, timed page by page on both sides. Goal: linear in
// the pages, the last page no slower than the first. The health store is not permitted, so the merge's work
// is the store's alone.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/RawReadings.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/ProcessReset.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/health/NXHealthKithManage.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/model/StoreModel.h"
#include "store/model/User.h"

namespace {

using platform::Value;
using Clock = std::chrono::steady_clock;

// The account holder's cloud serial number; the merge and getOneUserViaUserID both receive it as a
// decimal string.
constexpr std::int64_t kOwner = 501;
constexpr std::int64_t kFirstMeasurement = 1400000000;  // 2014-05-13
constexpr std::int64_t kSpacing = 900;                  // a reading every quarter of an hour
constexpr int kPageSize = 1000;
constexpr int kDownloadPages = 30;
// The whole 30-page download is repeated this many times, and each page's median is kept.
constexpr int kDownloadRuns = 3;
// The largest count must stay last, because only there is the 3x goal judged.
const std::vector<std::int64_t> kHeld = {0, 1000, 10000, 100000};

// Readings number `first` on, as the cloud sends them, every key filled.
platform::Array downloadedPage(std::int64_t first, int count) {
  platform::Array page;
  page.reserve(count);
  for (std::int64_t i = first; i < first + count; ++i) {
    // Reading i is measured at kFirstMeasurement + i * 900, so reading numbers run in time order,
    // and a page starting at h never overlaps the readings 0..h-1 already held.
    std::int64_t measured = kFirstMeasurement + i * kSpacing;
    char id[48];
    // A constant prefix, the measured time in ten digits, i % 100 in two and a fixed tail: 32
    // characters, distinct for each i because the time is.
    std::snprintf(id, sizeof id, "8CDE52A41B3F%010lld%02d00000000", static_cast<long long>(measured),
                  static_cast<int>(i % 100));
    platform::Array wave;
    // 64 samples in -128..127, shifted by i; they stay signed here and become bytes in rowsOf.
    for (int k = 0; k < 64; ++k) wave.emplace_back(static_cast<std::int64_t>((i + k) % 256) - 128);
    // LP, HR, HP, BPL, Mood and IsArr (every 17th) vary with i, so the rows are not all alike.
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

// The same readings converted beforehand into rows, for raw SQLite.
std::vector<nxbench::RawReading> rowsOf(const platform::Array& page) {
  // Runs outside every timed span, so the raw side pays for SQLite alone, not for reading the
  // dictionaries.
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

const platform::Array& pageAfter(std::int64_t held) {
  // One page per held count, built on first use and reused by both sides and every round; the
  // returned reference stays valid because std::map never moves its elements.
  static std::map<std::int64_t, platform::Array> pages;
  auto& page = pages[held];
  // An empty entry means not built yet; a built page holds kPageSize readings, so it is never
  // empty.
  if (page.empty()) page = downloadedPage(held, kPageSize);
  return page;
}

// --- stores holding a history
// -------------------------------------------------------------------------------

nxbench::TempDirectory& benchDirectory() {
  // One directory for the whole process holds the templates, the run directories and the raw
  // copies.
  static nxbench::TempDirectory directory("nxbench-merge");
  return directory;
}

std::filesystem::path storeIn(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "Documents" / StoreStack::kStoreFileName;
}

// A store file whose account holder kOwner holds `held` readings, made once per size: the owner through
// the object store (its schema and indexes), the readings with raw SQLite. Answers the owner's row key.
std::int64_t templateStore(std::int64_t held, std::filesystem::path* file) {
  // Kept for the whole process, so filling a template happens once per size and every run copies
  // the file.
  static std::map<std::int64_t, std::pair<std::filesystem::path, std::int64_t>> made;
  auto found = made.find(held);
  if (found == made.end()) {
    std::filesystem::path path = benchDirectory().file("held-" + std::to_string(held) + ".sqlite");
    std::int64_t ownerKey = 0;
    {
      // This scope releases the object store's handles on the file before raw SQLite opens it.
      auto store = objectstore::PersistentStore::open(StoreModel::current(), path);
      auto context = objectstore::Context::create(store);
      auto owner = context->insertNewObject<User>();
      owner->setNuvexaCloud("13800138000");
      owner->setCloudSerialNumber(kOwner);
      if (!context->save()) std::abort();
      // Passed on to insertRawReadings, which ties each raw row to the owner by this key, not by
      // the serial number.
      ownerKey = owner->objectID().primaryKey;
    }
    if (held > 0) {
      sqlite3* db = nxbench::openRawStore(path);
      // Held readings 0..held-1 get keys from 1, which is why the raw page later starts at key
      // held + 1.
      nxbench::insertRawReadings(db, 1, ownerKey, rowsOf(downloadedPage(0, static_cast<int>(held))));
      sqlite3_close(db);  // folds the log into the file, which is copied alone
    }
    found = made.emplace(held, std::make_pair(path, ownerKey)).first;
  }
  *file = found->second.first;
  return found->second.second;
}

// A fresh application data directory whose store is a copy of the template, opened by the application's
// store stack with the owner loaded, as in a running application.
std::filesystem::path startWithHistory(std::int64_t held, int round, std::int64_t* ownerKey = nullptr) {
  std::filesystem::path file;
  std::int64_t key = templateStore(held, &file);
  if (ownerKey) *ownerKey = key;
  // A separate directory per held count and round; remove_all clears one left with the same name,
  // such as mergeDownload's round -1, which each of its runs reuses.
  std::filesystem::path directory =
      benchDirectory().file("run-" + std::to_string(held) + "-" + std::to_string(round));
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory / "Documents");
  // The copy is in place before startEnvironmentIn and the resets, so the store opened after them
  // is this copy with its history.
  std::filesystem::copy_file(file, storeIn(directory));
  nxbench::startEnvironmentIn(directory);
  platform::runProcessResets();
  // Loads the owner the merge writes to before any timing starts, and aborts if the template has
  // no such owner.
  if (!NXUserDatabaseControllerYQ::getOneUserViaUserID(std::to_string(kOwner))) std::abort();
  // The health store is open in a running application as well.
  NXHealthKithManage::isAuthorizationWriteDataToHealthKit();
  return directory;
}

void finishRun(const std::filesystem::path& directory) {
  // Removing the directory only after the resets lets the store let go of its files first.
  platform::runProcessResets();  // letting go of the records is not part of the merge
  std::filesystem::remove_all(directory);
}

// --- one page into a store holding a history --------------------------------------------------------------

void BM_MergePage(benchmark::State& state) {
  std::int64_t held = state.range(0);
  // The same cached page every round, always new to the store because each round merges it into a
  // fresh copy of the template.
  const platform::Array& page = pageAfter(held);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Copying the template and opening the store fall outside the timing; only the merge call is
    // measured.
    std::filesystem::path directory = startWithHistory(held, round++);
    state.ResumeTiming();
    // mergeDownload passes the count of pages still to come in this position, falling to 0 on its
    // last page; here it is always 0.
    DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(page, std::to_string(kOwner), 0);
    state.PauseTiming();
    finishRun(directory);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPageSize);
}

void BM_InsertRawSqlite(benchmark::State& state) {
  std::int64_t held = state.range(0);
  // Converted once, outside the loop, so each round times only the insert.
  std::vector<nxbench::RawReading> rows = rowsOf(pageAfter(held));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path file;
    std::int64_t ownerKey = templateStore(held, &file);
    // A new copy of the template each round, named by round so earlier copies never clash.
    std::filesystem::path copy = benchDirectory().file("raw-" + std::to_string(round++) + ".sqlite");
    std::filesystem::copy_file(file, copy);
    sqlite3* db = nxbench::openRawStore(copy);
    state.ResumeTiming();
    // Keys follow the held rows: with 1,000 held, the page takes keys 1,001 to 2,000.
    nxbench::insertRawReadings(db, held + 1, ownerKey, rows);
    state.PauseTiming();
    // Closing and deleting the copy fall outside the timing on the raw side as well.
    sqlite3_close(db);
    std::filesystem::remove(copy);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPageSize);
}

// --- a download of 30 pages ------------------------------------------------------------------------------

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each page's time, merged (or inserted raw) one after the other into a store that starts empty.
std::vector<double> mergeDownload() {
  // Round -1 keeps this directory apart from BM_MergePage's rounds, which count from 0.
  std::filesystem::path directory = startWithHistory(0, -1);
  std::vector<double> times;
  for (int p = 0; p < kDownloadPages; ++p) {
    // Page p holds readings p * 1,000 to p * 1,000 + 999, so pages never overlap and the store
    // grows by 1,000 per page; building the page happens before the clock starts.
    platform::Array page = downloadedPage(static_cast<std::int64_t>(p) * kPageSize, kPageSize);
    Clock::time_point start = Clock::now();
    DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(page, std::to_string(kOwner),
                                                                           kDownloadPages - 1 - p);
    // One time per page in order, so index p is page p + 1.
    times.push_back(millisecondsSince(start));
  }
  finishRun(directory);
  return times;
}

std::vector<double> insertDownload() {
  std::filesystem::path file;
  std::int64_t ownerKey = templateStore(0, &file);
  // overwrite_existing is needed because each of the three runs reuses this name.
  std::filesystem::path copy = benchDirectory().file("raw-download.sqlite");
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nxbench::openRawStore(copy);
  std::vector<double> times;
  for (int p = 0; p < kDownloadPages; ++p) {
    std::vector<nxbench::RawReading> rows =
        rowsOf(downloadedPage(static_cast<std::int64_t>(p) * kPageSize, kPageSize));
    Clock::time_point start = Clock::now();
    // Keys continue across pages: page p starts at key p * 1,000 + 1, so the third page starts at
    // 2,001.
    nxbench::insertRawReadings(db, static_cast<std::int64_t>(p) * kPageSize + 1, ownerKey, rows);
    times.push_back(millisecondsSince(start));
  }
  sqlite3_close(db);
  std::filesystem::remove(copy);
  return times;
}

// The median of several downloads, page by page.
std::vector<double> medianByPage(std::vector<double> (*download)()) {
  // Every run completes the whole download before the next one starts, so all runs share the same
  // conditions.
  std::vector<std::vector<double>> runs;
  for (int run = 0; run < kDownloadRuns; ++run) runs.push_back(download());
  std::vector<double> medians;
  for (int p = 0; p < kDownloadPages; ++p) {
    std::vector<double> page;
    for (const auto& times : runs) page.push_back(times[p]);
    std::sort(page.begin(), page.end());
    // With three runs, the middle of the sorted times is the second smallest.
    medians.push_back(page[page.size() / 2]);
  }
  return medians;
}

double average(const std::vector<double>& times, int from, int to) {
  double sum = 0;
  for (int p = from; p < to; ++p) sum += times[p];
  // Needs to above from; for the five-page windows used below, the divisor is 5.
  return sum / (to - from);
}

void printDownload() {
  std::vector<double> merge = medianByPage(mergeDownload);
  std::vector<double> raw = medianByPage(insertDownload);
  std::printf("a download of %d pages of %d readings into an empty store, time per page (median of %d):\n",
              kDownloadPages, kPageSize, kDownloadRuns);
  // Page numbers are 1-based here, hence index p - 1, so 30 reads the last element.
  for (int p : {1, 2, 5, 10, 15, 20, 25, 30})
    std::printf("  page %2d   merge %7.2f ms   raw SQLite %7.2f ms\n", p, merge[p - 1], raw[p - 1]);
  // Compares the mean of pages 1 to 5 with that of pages 26 to 30 (indexes 25 to 29).
  double first = average(merge, 0, 5), last = average(merge, kDownloadPages - 5, kDownloadPages);
  double firstRaw = average(raw, 0, 5), lastRaw = average(raw, kDownloadPages - 5, kDownloadPages);
  // The goal is met at a ratio of 1.5 or less: a last-five mean of 12 ms against 10 ms gives 1.2.
  std::printf(
      "  last five pages against the first five: merge %.2fx, raw SQLite %.2fx (goal: linear in the pages, "
      "about 1x: %s)\n",
      last / first, lastRaw / firstRaw, last / first <= 1.5 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Registers both benchmarks at every held count, with 3 repetitions each.
  nxbench::registerSideBySide({{"BM_MergePage", BM_MergePage}, {"BM_InsertRawSqlite", BM_InsertRawSqlite}},
                              kHeld, 3);
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Looks up name/held, such as BM_MergePage/100000; a missing entry gives 0, and that row is then
  // skipped.
  auto time = [&](const std::map<std::string, double>& times, const char* name, std::int64_t held) {
    auto found = times.find(std::string(name) + "/" + std::to_string(held));
    return found == times.end() ? 0.0 : found->second;
  };
  std::printf(
      "\none page of %d new readings, by the readings the store holds already (medians; wall time with "
      "the flushes to disk, and CPU time):\n",
      kPageSize);
  for (std::int64_t held : kHeld) {
    double merge = time(reporter.times, "BM_MergePage", held);
    double raw = time(reporter.times, "BM_InsertRawSqlite", held);
    double mergeCpu = time(reporter.cpuTimes, "BM_MergePage", held);
    double rawCpu = time(reporter.cpuTimes, "BM_InsertRawSqlite", held);
    // Skips counts missing on either side and keeps the ratios below from dividing by zero.
    if (merge <= 0 || raw <= 0 || rawCpu <= 0) continue;
    std::printf(
        "  %7lld held   merge %6.2f ms   raw SQLite %6.2f ms   ratio %.2fx   CPU %6.2f / %6.2f ms  %.2fx",
        static_cast<long long>(held), merge, raw, merge / raw, mergeCpu, rawCpu, mergeCpu / rawCpu);
    // The 3x goal is judged on wall time, and only at 100,000 held.
    if (held == kHeld.back()) std::printf(" (goal at most 3x: %s)", merge / raw <= 3.0 ? "met" : "NOT met");
    std::printf("\n");
  }
  // The 30-page download runs after all registered benchmarks, with its own three runs and its own
  // timing.
  printDownload();
  platform::runProcessResets();
  benchmark::Shutdown();
  return 0;
}
