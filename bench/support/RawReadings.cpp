#include "bench/support/RawReadings.h"

#include <cstdio>
#include <cstdlib>

namespace nxbench {
namespace {

void bindText(sqlite3_stmt* statement, int position, const std::string& text) {
  sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void bindBlob(sqlite3_stmt* statement, int position, const platform::Data& bytes) {
  static const std::uint8_t kEmpty = 0;
  sqlite3_bind_blob(statement, position, bytes.empty() ? &kEmpty : bytes.data(),
                    static_cast<int>(bytes.size()), SQLITE_STATIC);
}

}  // namespace

std::vector<RawReading> makeRawReadings(int count, double firstMeasurement) {
  std::vector<RawReading> readings;
  readings.reserve(count);
  for (int i = 0; i < count; ++i) {
    RawReading r;
    r.sys = 110 + i % 60;
    r.dia = 70 + i % 30;
    r.pulse = 60 + i % 40;
    r.who = 1 + i % 6;
    r.timezone = 8;
    r.source = 0;
    r.mood = i % 5;
    r.state = 0;
    r.medicine = -1;
    r.irregular = i % 17 == 0;
    r.measured = firstMeasurement + i * kRawReadingSpacing;
    r.modified = r.measured;
    r.noted = r.measured;
    r.lat = 0;
    r.lon = 0;
    char id[40];
    std::snprintf(id, sizeof id, "8CDE52A41B3F%010lld%02d00000000", static_cast<long long>(r.measured),
                  i % 100);
    r.dataID = id;
    r.deviceID = "8CDE52A41B3F";
    r.deviceSource = "KA10L";
    r.weather = "--,--,--,3200";
    r.bigGroup = "single";
    r.smallGroup = "single";
    r.wave = platform::Data(64, static_cast<std::uint8_t>(i));
    r.note = {};
    readings.push_back(std::move(r));
  }
  return readings;
}

const char* const kRawReadingColumns =
    "\"sys\", \"dia\", \"pulse\", \"isIHB\", \"wHO\", \"bpMeasureDate\", \"timezone\", \"bpDataID\", "
    "\"bpModifyDate\", \"deviceID\", \"deviceSource\", \"bpMeasureID\", \"bpResultSource\", \"wave\", "
    "\"bpMood\", \"bpState\", \"takeMedicine\", \"bpMeasureNote\", \"bpNoteDate\", \"weather\", \"lat\", "
    "\"lon\", \"bigGroupID\", \"smallGroupID\", \"bpResultKnowledge\", \"user\", \"memberUser\"";

sqlite3* openRawStore(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  return db;
}

void insertRawReadings(sqlite3* db, std::int64_t firstKey, std::int64_t userKey,
                       const std::vector<RawReading>& readings) {
  std::string sql =
      std::string("INSERT INTO \"BPMeasureResult\" (\"Z_PK\", ") + kRawReadingColumns +
      ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  std::int64_t key = firstKey;
  for (const RawReading& r : readings) {
    sqlite3_bind_int64(insert, 1, key++);
    sqlite3_bind_int64(insert, 2, r.sys);
    sqlite3_bind_int64(insert, 3, r.dia);
    sqlite3_bind_int64(insert, 4, r.pulse);
    sqlite3_bind_int64(insert, 5, r.irregular);
    sqlite3_bind_int64(insert, 6, r.who);
    sqlite3_bind_double(insert, 7, r.measured);
    sqlite3_bind_int64(insert, 8, r.timezone);
    bindText(insert, 9, r.dataID);
    sqlite3_bind_double(insert, 10, r.modified);
    bindText(insert, 11, r.deviceID);
    bindText(insert, 12, r.deviceSource);
    bindText(insert, 13, r.deviceSource);
    sqlite3_bind_int64(insert, 14, r.source);
    bindBlob(insert, 15, r.wave);
    sqlite3_bind_int64(insert, 16, r.mood);
    sqlite3_bind_int64(insert, 17, r.state);
    sqlite3_bind_int64(insert, 18, r.medicine);
    bindBlob(insert, 19, r.note);
    sqlite3_bind_double(insert, 20, r.noted);
    bindText(insert, 21, r.weather);
    sqlite3_bind_double(insert, 22, r.lat);
    sqlite3_bind_double(insert, 23, r.lon);
    bindText(insert, 24, r.bigGroup);
    bindText(insert, 25, r.smallGroup);
    sqlite3_bind_null(insert, 26);
    sqlite3_bind_int64(insert, 27, userKey);
    sqlite3_bind_null(insert, 28);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  sqlite3_finalize(insert);
}

}  // namespace nxbench
