#pragma once
// Cases of the record tables: local records handed to one door of the dispatch, and the file content they
// must give, built by hand. RecordTableTest runs every case and reads every file with a second reader.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "tests/Cloud4Function/support/RecordingCloudFacadeServices.h"
#include "tests/support/TestEnvironment.h"

namespace nxtest {

// Where a case's local records enter the queue.
enum class Door { Owner, NoAccount, Sync, EqualSync };

inline constexpr const char* kRecordOwner = "52341";
// The virtual clock when the cases are built: 2015-06-15 00:20:34.75 UTC.
inline constexpr double kBuildSeconds = kTestStartSeconds + 1234.75;
inline constexpr std::int64_t kBuildWholeSeconds = 1434327634;
// Stands in the expected content for a new random identifier (36 characters, upper-case hexadecimal).
inline const platform::Value kAnyNewIdentifier = platform::Value("<a new identifier>");

struct RecordCase {
  std::string name{};
  int type = 0;  // data type, sync type or equal-sync type
  // The local records; one dictionary at the sync door.
  platform::Value input{};
  // The whole content of the one file written; null when nothing may be filed.
  platform::Value expected{};
  std::string fileName{};
  int changeType = 1;
  Door door = Door::Owner;
};

// A copy of `base` with the given keys set.
platform::Value with(platform::Value base,
                     std::initializer_list<std::pair<const std::string, platform::Value>> set);
// A copy of `base` without the given keys.
platform::Value without(platform::Value base, const std::vector<std::string_view>& keys);

// The first difference between two values, with their kinds compared too (an integer is not a real, nor a
// boolean); "" when there is none.
std::string differenceBetween(const platform::Value& actual, const platform::Value& expected,
                              const std::string& path = "");

// The case tables, one per kind of record.
std::vector<RecordCase> planRecordCases();
std::vector<RecordCase> measurementRecordCases();
std::vector<RecordCase> diaryRecordCases();
std::vector<RecordCase> medicineRecordCases();
std::vector<RecordCase> serviceRecordCases();
std::vector<RecordCase> activitySleepRecordCases();
std::vector<RecordCase> oxygenTemperatureRecordCases();
std::vector<RecordCase> stripDeviceRecordCases();
std::vector<RecordCase> favouriteAndFileRecordCases();

class RecordTableTest : public TestEnvironment, public ::testing::WithParamInterface<RecordCase> {
 protected:
  void SetUp() override;
  // Hands the case's records to its door; the door's answer.
  static bool queue(const RecordCase& recordCase);
  // Names of the files in the Library directory, sorted.
  static std::vector<std::string> libraryFiles();

  std::shared_ptr<RecordingCloudFacadeServices> facade;
};

std::string recordCaseName(const ::testing::TestParamInfo<RecordCase>& info);
inline void PrintTo(const RecordCase& recordCase, std::ostream* out) {
  *out << recordCase.name;
}

}  // namespace nxtest
