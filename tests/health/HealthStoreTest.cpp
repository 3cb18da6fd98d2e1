// The local health store: the permission sheet, saves that need permission for every type they write,
// answers off the main queue, queries in end-date order and samples kept across restarts.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/ProcessReset.h"
#include "platform/health/HealthDatabase.h"
#include "tests/health/HealthStoreFixture.h"

namespace healthtest {
namespace {

using health::AuthorizationStatus;
using health::HealthDatabase;
using health::HealthError;
using platform::Date;
using platform::Value;

using HealthStoreTest = HealthStoreFixture;

TEST_F(HealthStoreTest, ThePermissionSheetSettlesOnlyTheTypesNotYetDetermined) {
  // Presets the simulated sheet's answer for diastolic. Types without a preset answer come back
  // authorized, as the checks below show.
  HealthDatabase::shared().setSharingAnswer(kDiastolic, false);
  auto answer = ask({kSystolic, kDiastolic});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  // Even an authorization answer arrives off the main thread.
  EXPECT_FALSE(answer->onMain);
  EXPECT_EQ(store.authorizationStatusForType(kSystolic), AuthorizationStatus::SharingAuthorized);
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingDenied);
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::NotDetermined);

  HealthDatabase::shared().setSharingAnswer(kDiastolic, true);
  // Only heart rate is still undetermined, so only it gets settled. Diastolic keeps its denial
  // although the sheet would now say yes.
  ask({kDiastolic, kHeartRate});
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingDenied)
      << "a settled answer is not asked again";
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);
  // One sheet per ask that had undetermined types: two so far.
  EXPECT_EQ(HealthDatabase::shared().authorizationRequests().size(), 2u);

  // A sheet that settles nothing new writes nothing.
  std::filesystem::path log = storeFolder() / "HealthStore.sqlite-wal";
  // The write-ahead log exists from the earlier asks, so its size can stand for anything written
  // since.
  std::uintmax_t logSize = std::filesystem::file_size(log);
  ask({kSystolic, kDiastolic, kHeartRate});
  EXPECT_EQ(std::filesystem::file_size(log), logSize);

  // With availability off, the static check turns false and a request fails with
  // kHealthDataUnavailable.
  HealthDatabase::shared().setHealthDataAvailable(false);
  EXPECT_FALSE(health::HealthStore::isHealthDataAvailable());
  answer = ask({kSystolic});
  ASSERT_TRUE(answer && answer->error);
  EXPECT_FALSE(answer->success);
  EXPECT_EQ(answer->error->code, HealthError::kHealthDataUnavailable);
}

TEST_F(HealthStoreTest, ASaveKeepsAllOrNothingAndNeedsPermissionForEveryTypeWritten) {
  HealthDatabase::shared().setSharingAnswer(kDiastolic, false);
  // Systolic and heart rate are authorized, diastolic is denied.
  ask({kSystolic, kDiastolic, kHeartRate});

  // The pressure carries a diastolic object, so the whole save is refused, including the pulse
  // whose own type is allowed.
  auto answer = save({pulse(70, 100, "a"), pressure(100)});
  ASSERT_TRUE(answer && answer->error);
  EXPECT_EQ(answer->error->code, HealthError::kNotAuthorized);
  EXPECT_FALSE(answer->onMain);
  EXPECT_TRUE(query(kHeartRate)->empty()) << "nothing of a refused save is kept";

  // Grants diastolic directly, without a sheet.
  HealthDatabase::shared().setAuthorizationStatus(kDiastolic, AuthorizationStatus::SharingAuthorized);
  // An array inside metadata is refused, and the refusal again drops the valid pulse saved beside
  // it.
  auto listed = health::QuantitySample::make(kHeartRate, health::kCountPerMinute, 70, Date{100}, Date{100},
                                             Value::makeDictionary({{"list", Value::makeArray({1})}}));
  answer = save({pulse(70, 100, "a"), listed});
  ASSERT_TRUE(answer && answer->error);
  EXPECT_EQ(answer->error->code, HealthError::kInvalidArgument) << "metadata holds texts, numbers and dates";
  EXPECT_TRUE(query(kHeartRate)->empty());

  // The same pair that was refused first now succeeds together, giving one sample of each type.
  answer = save({pulse(70, 100, "a"), pressure(100)});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_FALSE(answer->error);
  EXPECT_EQ(query(kHeartRate)->size(), 1u);
  EXPECT_EQ(query(kPressure)->size(), 1u);
}

TEST_F(HealthStoreTest, SamplesOutliveTheProcessWithTheirIdentifiersAndComeBackInEndDateOrder) {
  ask({kSystolic, kDiastolic, kHeartRate});
  auto first = pulse(70, 100, "a");
  // Integer, real, bool and a date with negative seconds test that each metadata kind survives
  // storage as that kind.
  auto kinds = health::QuantitySample::make(
      kHeartRate, health::kCountPerMinute, 75, Date{300}, Date{300},
      Value::makeDictionary(
          {{"id", "c"}, {"count", 3}, {"ratio", 0.5}, {"flag", true}, {"at", Date{-2.5e9}}}));
  save({first, kinds});
  // Two pulses share end date 200, so the query can show that ties keep the order they were saved
  // in.
  save({pulse(72, 200, "b"), pulse(73, 200, "b2"), pressure(150)});

  // The reset closes the store. The wal file being gone shows its contents went into the main
  // file, which the next query reopens.
  platform::runProcessResets();
  EXPECT_FALSE(std::filesystem::exists(storeFolder() / "HealthStore.sqlite-wal"))
      << "closing the store puts its log into the file";
  auto found = query(kHeartRate);
  // End dates 300, 200, 200 and 100 give c, b, b2, a.
  EXPECT_EQ(ids(found), (std::vector<std::string>{"c", "b", "b2", "a"}))
      << "newest first; the same end date in the order saved";
  ASSERT_EQ(found->size(), 4u);
  EXPECT_EQ(found->back()->uuid(), first->uuid());
  EXPECT_EQ((*found)[0]->metadata(), kinds->metadata());
  EXPECT_TRUE((*found)[0]->metadata()["flag"].isBool());
  EXPECT_TRUE((*found)[0]->metadata()["at"].isDate());
  EXPECT_EQ(std::dynamic_pointer_cast<const health::QuantitySample>(found->back())->value(), 70);

  // Oldest first with limit 2 takes end date 100, then the first-saved of the two at 200.
  health::SampleQuery oldest;
  oldest.sampleType = kHeartRate;
  oldest.newestEndDateFirst = false;
  oldest.limit = 2;
  EXPECT_EQ(ids(query(oldest)), (std::vector<std::string>{"a", "b"}));

  auto correlations = query(kPressure);
  ASSERT_EQ(correlations->size(), 1u);
  auto kept = std::dynamic_pointer_cast<const health::Correlation>((*correlations)[0]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->objectOfType(kSystolic)->value(), 120);
  EXPECT_EQ(kept->objectOfType(kDiastolic)->value(), 80);
  // Systolic exists only inside the saved correlation, so both the query and the count find none.
  EXPECT_TRUE(query(kSystolic)->empty()) << "the objects of a correlation are not samples of their own";
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);
  // A count agrees with what a query delivers.
  EXPECT_EQ(count(kHeartRate), 4u);
  EXPECT_EQ(count(kPressure), 1u);
  EXPECT_EQ(count(kSystolic), 0u);

  HealthDatabase::shared().setHealthDataAvailable(false);
  // A query delivers no list at all here, not an empty one, and a count delivers no number.
  EXPECT_FALSE(query(kHeartRate)) << "without health data a query delivers no list";
  EXPECT_FALSE(count(kHeartRate));
}

TEST_F(HealthStoreTest, AMetadataPredicateLetsThroughOnlyTheAllowedTexts) {
  ask({kSystolic, kDiastolic, kHeartRate});
  // An id that is a number, and a sample with no metadata at all, show that the predicate matches
  // only texts.
  auto numbered = health::QuantitySample::make(kHeartRate, health::kCountPerMinute, 60, Date{50}, Date{50},
                                               Value::makeDictionary({{"id", 7}}));
  auto bare = health::QuantitySample::make(kHeartRate, health::kCountPerMinute, 60, Date{60}, Date{60});
  // The pressure also carries id "a" but has another type, so heart-rate queries never see it.
  save({pulse(70, 100, "a"), pulse(71, 200, "b"), pulse(72, 300, "c"), pulse(73, 400, ""), numbered, bare,
        pressure(500, "a")});

  struct Case {
    const char* name;
    std::vector<std::string> allowed;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"two of three", {"c", "a", "x"}, {"c", "a"}},
      {"the empty text", {""}, {""}},
      {"a number is not its text", {"7"}, {}},
      {"nothing allowed", {}, {}},
  };
  for (const Case& c : cases) {
    health::SampleQuery request;
    request.sampleType = kHeartRate;
    request.predicate = health::MetadataPredicate{"id", c.allowed};
    EXPECT_EQ(ids(query(request)), c.found) << c.name;
  }
}

TEST_F(HealthStoreTest, ADamagedDatabaseIsKeptAsideAndTheStoreStartsEmpty) {
  ask({kHeartRate});
  save({pulse(70, 100, "a")});
  platform::runProcessResets();
  std::filesystem::path file = storeFolder() / "HealthStore.sqlite";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Cutting the file to 40 bytes leaves less than SQLite's 100-byte header, so it no longer opens
  // as a database.
  std::filesystem::resize_file(file, 40);

  // The first use after the damage moves the file aside and starts empty. The permission is
  // forgotten too, hence a new ask before saving.
  EXPECT_TRUE(query(kHeartRate)->empty());
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::NotDetermined);
  EXPECT_EQ(filesStartingWith("HealthStore.sqlite.damaged-").size(), 1u);
  ask({kHeartRate});
  EXPECT_TRUE(save({pulse(71, 200, "b")})->success) << "the new store takes saves";
}

// Overwrites the top page of the samples table, an interior page once the table spans several, leaving the
// file's header and schema whole.
void damageInsideTheSamplesTable(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // Opened read-only just to learn the samples table's root page and the page size, and closed
  // before the raw write.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema"
                     " WHERE name = 'samples'",
                     -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  std::int64_t page = sqlite3_column_int64(statement, 0), pageSize = sqlite3_column_int64(statement, 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  // Page 1 holds the header and schema, so a root page past it can be overwritten while the file
  // still opens.
  ASSERT_GT(page, 1);
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // Pages are numbered from 1, so page n starts at (n − 1) × pageSize. Root 3 with 4096-byte pages
  // starts at 8192.
  bytes.seekg((page - 1) * pageSize);
  constexpr char kInteriorTablePage = 0x05;
  // A b-tree page's first byte is its type. 0x05 confirms the saved rows pushed the root up to an
  // interior table page.
  ASSERT_EQ(bytes.get(), kInteriorTablePage);
  bytes.seekp((page - 1) * pageSize);
  // The whole page is overwritten with one repeated byte. The stream flushes when it is destroyed
  // at the function's end.
  bytes << std::string(static_cast<std::size_t>(pageSize), '\x7f');
}

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
  // integrity_check(1) stops at the first problem, so one row gives "ok" or that problem. A failed
  // step returns the connection's error message instead.
  std::string answer = sqlite3_step(statement) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                           : sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return answer;
}

TEST_F(HealthStoreTest, AStoreDamagedInsideIsKeptAsideWhereverItShowsAndTheExportGoesOnInANewOne) {
  const std::filesystem::path file = storeFolder() / "HealthStore.sqlite";
  struct Case {
    const char* firstTouch;
    std::function<void()> touch;
    std::size_t heartRatesAfter;
  };
  // Either a save or a query meets the damage first. The save's own sample survives into the new
  // store, so it ends with two heart rates. The query leaves only "later".
  const Case cases[] = {
      {"a save", [this] { EXPECT_TRUE(save({pulse(71, 1e6, "new")})->success); }, 2},
      {"a query", [this] { EXPECT_EQ(query(kHeartRate), std::vector<health::SamplePtr>{}); }, 1},
  };
  // The folder is not cleared between cases, so asides accumulate and the expected count grows by
  // one.
  std::size_t keptAside = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstTouch);
    ask({kHeartRate});
    std::vector<health::SamplePtr> earlier;
    // 300 rows spread the samples table over several pages, so its root is an interior page for
    // the damage to hit.
    for (int i = 0; i < 300; ++i) earlier.push_back(pulse(70, 100 + i, "earlier"));
    ASSERT_TRUE(save(earlier)->success);
    platform::runProcessResets();
    damageInsideTheSamplesTable(file);
    ASSERT_NE(integrityOf(file), "ok");

    c.touch();
    EXPECT_EQ(filesStartingWith("HealthStore.sqlite.damaged-").size(), ++keptAside);
    // The usual path now holds the fresh store, which passes the check.
    EXPECT_EQ(integrityOf(file), "ok");
    // The new store knows the permission and takes what is exported from now on.
    EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);
    EXPECT_TRUE(save({pulse(72, 2e6, "later")})->success);
    std::vector<std::string> kept = ids(query(kHeartRate));
    EXPECT_EQ(kept.size(), c.heartRatesAfter);
    // Exactly one "later", so the save after the damage was not doubled.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "later"), 1);
  }
}

}  // namespace
}  // namespace healthtest
