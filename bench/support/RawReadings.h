#pragma once
// Readings written straight into the store's reading table with raw SQLite, the yardstick the object store
// and the cloud merge are measured against.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace nxbench {

// One reading as it arrives to be stored, every field filled.
struct RawReading {
  std::int64_t sys, dia, pulse, who, timezone, source, mood, state, medicine;
  bool irregular;
  double measured, modified, noted, lat, lon;
  std::string dataID, deviceID, deviceSource, weather, bigGroup, smallGroup;
  platform::Data wave, note;
};

// Seconds between two readings of makeRawReadings: a quarter of an hour.
inline constexpr double kRawReadingSpacing = 900;

// `count` readings of a KA10L, one every kRawReadingSpacing from `firstMeasurement` (seconds since 1970),
// every field filled and the values varied.
std::vector<RawReading> makeRawReadings(int count, double firstMeasurement);

// The reading table's columns after "Z_PK", in the order insertRawReadings fills them.
extern const char* const kRawReadingColumns;

// The store file opened as the object store opens it: write-ahead log, a flush at every commit.
sqlite3* openRawStore(const std::filesystem::path& file);

// Inserts the readings in one transaction under keys from firstKey on, all of the account holder whose key
// is userKey. Any failure aborts the program.
void insertRawReadings(sqlite3* db, std::int64_t firstKey, std::int64_t userKey,
                       const std::vector<RawReading>& readings);

}  // namespace nxbench
