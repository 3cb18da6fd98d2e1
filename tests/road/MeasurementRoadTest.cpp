// The road of one measurement, end to end on the virtual clock, driven through the measuring screen: the
// application's start-up wiring, the simulated KA10L on the simulated radio, the driver's result classified
// and saved for the account holder or a family member, the health store, the refresh notification and the
// real upload queue.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/Termination.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/health/HealthDatabase.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/health/NXHealthKithManage.h"
#include "store/model/MemberUser.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/support/TestEnvironment.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

// The two cloud user numbers serve both as store fields and, through std::to_string, as the owner
// key when the upload queue is read back.
constexpr std::int64_t kHolderNumber = 52341;
constexpr std::int64_t kMemberNumber = 52399;
// These are the queue data types for blood pressure: 0 for the account holder's readings and 75
// for a family member's. Each test checks that the other owner's queue stays empty.
constexpr int kHolderBloodPressure = 0;
constexpr int kMemberBloodPressure = 75;

// Collects the value under NXHealthKithManage::kDataIdKey from each sample, in the order the store
// returns them, so exported samples can be compared with the reading's identifier. No samples
// gives an empty vector.
std::vector<std::string> dataIds(const std::vector<health::SamplePtr>& objects) {
  std::vector<std::string> ids;
  for (const auto& object : objects)
    ids.push_back(object->metadata()[NXHealthKithManage::kDataIdKey].string());
  return ids;
}

// The account holder "li.lei@example.com" (52341) with the family member 52399 is signed in; a KA10L in range
// will measure 138/88, pulse 75, with an irregular heartbeat.
class MeasurementRoadTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    platform::Configuration::shared().set("wifi.localPort", 0);  // any free port: tests run side by side
    installApplicationServices();
    createDeviceCommunication();

    auto context = StoreStack::shared().managedObjectContext();
    auto holder = context->insertNewObject<User>();
    holder->setNuvexaCloud("li.lei@example.com");
    holder->setCloudSerialNumber(kHolderNumber);
    auto member = context->insertNewObject<MemberUser>();
    member->setMemberCloudSerialNumber(kMemberNumber);
    holder->addMemberUserObject(member);
    ASSERT_TRUE(context->save());
    // The holder and its member are saved before the holder is made the current user, so the user
    // made current is already in the store.
    NXUserDatabaseControllerYQ::setCurrentUser("li.lei@example.com");

    monitor = monitorsim::SimulatedKA10L::make();
    // The fields are systolic, diastolic, pulse and irregular heartbeat, which the tests check as
    // sys 138, dia 88, pulse 75 and isIHB true.
    monitor->measurementScript().result = {138, 88, 75, true};
    monitor->placeIn(ble::SimulatedAir::shared());
    // Counts refresh notifications. Each test expects exactly one per measurement.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kBPHistoryViewShouldRefreshNotification,
        [this](const platform::Notification&) { ++refreshes; });
  }

  // Advances the virtual clock for at most 60 seconds until the road reports back, then runs until
  // idle so the saves and notifications that follow can finish. On timeout the EXPECT fails and a
  // default Outcome with a null reading comes back, which the caller's ASSERT_NE then stops on.
  HeadlessMeasurementRoad::Outcome measure() {
    std::optional<HeadlessMeasurementRoad::Outcome> outcome;
    auto road =
        HeadlessMeasurementRoad::start([&](const HeadlessMeasurementRoad::Outcome& done) { outcome = done; });
    EXPECT_TRUE(platform::RunLoop::main().advanceUntil([&] { return outcome.has_value(); }, 60));
    runUntilIdle();
    return outcome.value_or(HeadlessMeasurementRoad::Outcome{});
  }
  // Every singleton forgotten: what follows is read back from the files.
  void restart() { platform::runProcessResets(); }
  platform::Array queued(int dataType, std::int64_t owner) {
    // Returns the pending upload entries of one data type for one owner, read from the queue's
    // files.
    return Cloud4GenerateLogClass().readActionLogWithDataType(dataType, std::to_string(owner));
  }
  std::vector<health::SamplePtr> stored(const char* type) {
    return health::HealthDatabase::shared().samples(type);
  }

  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  int refreshes = 0;
};

TEST_F(MeasurementRoadTest, TheAccountHoldersMeasurementIsSavedExportedAndQueued) {
  HeadlessMeasurementRoad::Outcome outcome = measure();
  ASSERT_NE(outcome.reading, nullptr) << "error " << outcome.errorCode;
  EXPECT_EQ(outcome.monitor.serialNumber, "A1B2C3D4E5F6");
  std::string id = outcome.reading->bpDataID().value_or("");
  // The identifier is checked only by its length and its two ends: the monitor's serial number
  // first and a fixed ten-character tail last.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(id.starts_with("A1B2C3D4E5F6") && id.ends_with("7500000000")) << id;
  // Exactly one refresh notification came out of the single measurement.
  EXPECT_EQ(refreshes, 1);

  // After the reset, every check below reads what reached disk, not what a singleton still holds
  // in memory.
  restart();
  auto readings = NXUserDatabaseControllerYQ::getOneUser("li.lei@example.com")->bpMeasureResult();
  ASSERT_EQ(readings.size(), 1u);
  const auto& reading = readings[0];
  EXPECT_EQ(reading->bpDataID(), id);
  EXPECT_EQ(reading->wHO(), 4);
  EXPECT_EQ(reading->timezone(), 8);
  EXPECT_EQ(reading->sys(), 138);
  EXPECT_EQ(reading->dia(), 88);
  EXPECT_EQ(reading->pulse(), 75);
  EXPECT_EQ(reading->isIHB(), true);
  EXPECT_EQ(reading->deviceSource(), "KA10L");
  EXPECT_FALSE(reading->wave().value_or(platform::Data{}).empty());

  // The holder's reading is exported to the health store twice, as a blood pressure correlation
  // and as a heart rate. Both carry the same identifier.
  EXPECT_EQ(dataIds(stored(health::HKCorrelationTypeIdentifierBloodPressure)), std::vector<std::string>{id});
  EXPECT_EQ(dataIds(stored(health::HKQuantityTypeIdentifierHeartRate)), std::vector<std::string>{id});

  // There is one queued entry with ChangeType 1, the reading's identifier and HP equal to the
  // systolic 138.
  platform::Array entries = queued(kHolderBloodPressure, kHolderNumber);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["ChangeType"], platform::Value(1));
  EXPECT_EQ(entries[0]["PhoneDataID"], platform::Value(id));
  EXPECT_EQ(entries[0]["HP"], platform::Value(138));
  EXPECT_TRUE(queued(kMemberBloodPressure, kMemberNumber).empty());
}

TEST_F(MeasurementRoadTest, AFamilyMembersMeasurementGoesToTheMemberAndDataType75) {
  // Setting this user default to the member's number sends the next measurement to the member
  // instead of the holder.
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(kMemberNumber));
  HeadlessMeasurementRoad::Outcome outcome = measure();
  ASSERT_NE(outcome.reading, nullptr) << "error " << outcome.errorCode;
  std::string id = outcome.reading->bpDataID().value_or("");
  EXPECT_EQ(refreshes, 1);

  restart();
  auto holder = NXUserDatabaseControllerYQ::getOneUser("li.lei@example.com");
  // Nothing is stored under the holder itself; the reading sits under its first member.
  EXPECT_TRUE(holder->bpMeasureResult().empty());
  auto readings = holder->memberUser().at(0)->bpMeasureReasult();
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0]->bpDataID(), id);
  EXPECT_EQ(readings[0]->wHO(), 4);
  EXPECT_EQ(readings[0]->timezone(), 8);

  // A family member's reading is not exported to the health store at all.
  EXPECT_TRUE(stored(health::HKCorrelationTypeIdentifierBloodPressure).empty());
  EXPECT_TRUE(stored(health::HKQuantityTypeIdentifierHeartRate).empty());

  platform::Array entries = queued(kMemberBloodPressure, kMemberNumber);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["ChangeType"], platform::Value(1));
  EXPECT_EQ(entries[0]["PhoneDataID"], platform::Value(id));
  EXPECT_TRUE(queued(kHolderBloodPressure, kHolderNumber).empty());
}

TEST_F(MeasurementRoadTest, WhenTheApplicationEndsTheStoreFileAloneHoldsTheReading) {
  ASSERT_NE(measure().reading, nullptr);
  terminateApplication();

  // A copy of the named file without its log, opened by SQLite itself.
  std::filesystem::path store = dataDirectory() / "Documents" / StoreStack::kStoreFileName;
  // With no -wal file left, the log has been folded into the main file, so the copy alone must
  // hold the row.
  EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal"));
  std::filesystem::path copy = dataDirectory() / "copy.sqlite";
  std::filesystem::copy_file(store, copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"BPMeasureResult\"", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1);
  sqlite3_finalize(count);
  sqlite3_close(db);
}

TEST_F(MeasurementRoadTest, EveryFileOfTheReadingsRoadIsTheOwnersAlone) {
  ASSERT_NE(measure().reading, nullptr);
  // Writing a download timestamp creates that file too, so its permissions are checked along with
  // the rest.
  ASSERT_TRUE(
      Cloud4RunLogClass().setDownloadTimestamp(platform::Value(1700), 0, std::to_string(kHolderNumber)));
  std::filesystem::path store = dataDirectory() / "Documents" / StoreStack::kStoreFileName;
  std::filesystem::path health = dataDirectory() / "HealthStore" / "HealthStore.sqlite";
  // Both databases are required to have their -wal and -shm files at this point, so those files
  // are checked here rather than silently missing from the walk.
  for (const std::filesystem::path& file : {store, health})
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_TRUE(std::filesystem::exists(file.string() + suffix)) << file << suffix;
  ASSERT_FALSE(queued(kHolderBloodPressure, kHolderNumber).empty()) << "the queue's files are checked too";

  std::vector<std::string> open;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory())) {
    struct stat status {};
    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
    // Only the permission bits are compared: 0700 for directories and 0600 for files, leaving
    // group and others no access.
    mode_t expected = entry.is_directory() ? 0700 : 0600;
    if ((status.st_mode & 0777) != expected)
      open.push_back(entry.path().lexically_relative(dataDirectory()).string());
  }
  // Comparing with an empty vector puts every offending relative path in the failure message.
  EXPECT_EQ(open, std::vector<std::string>{});
}

}  // namespace
