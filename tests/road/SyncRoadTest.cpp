// A reading measured on one phone reaches the simulated cloud and a second phone signed in to the same
// account, and the changes of either phone reach the other: the measurement road on the simulated KA10L, the
// upload loop, the loopback cloud over HTTPS, the download loop and the merge into the other phone's store.
// A phone whose store was damaged gets back from the cloud all it held there. The phones run in this process
// one after the other, each with a data directory of its own.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/Termination.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

using platform::Value;

constexpr const char* kName = "li.lei@example.com";
constexpr const char* kPassword = "s3cret";
constexpr double kLimit = 300;

class SyncRoadTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    holderNumber = sim->store().createAccount(kName, Cloud4CommonToolClass::md5Digest(kPassword))->id;
    memberNumber = sim->store().addFamilyMember(holderNumber, "Dad")["mberId"].get<std::int64_t>();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, "UploadDataSuccess", [this](const platform::Notification&) { ++uploaded; });
    center.addObserver(this, "DownloadMemberBPDataSuccess",
                       [this](const platform::Notification&) { ++downloaded; });
    center.addObserver(this, "CreatMemberSuccess", [this](const platform::Notification&) { ++familyMerged; });
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  // The phone with data directory `name` starts, its account holder signed in as the sign-in screens leave
  // it.
  void startPhone(const std::string& name) {
    runUntilIdle();
    ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory() / name));
    nxtest::useLoopbackCloud(sim->url());
    platform::Configuration::shared().set("wifi.localPort", 0);
    installApplicationServices();
    createDeviceCommunication();

    holder = NXUserDatabaseControllerYQ::getOneUser(kName);
    if (!holder) {
      auto context = StoreStack::shared().managedObjectContext();
      holder = context->insertNewObject<User>();
      holder->setNuvexaCloud(kName);
      holder->setPassword(kPassword);
      holder->setCloudSerialNumber(holderNumber);
      ASSERT_TRUE(context->save());
    }
    NXUserDatabaseControllerYQ::setCurrentUser(kName);
    platform::UserDefaults::standard().setString("myCurrentUN", kName);
    CloudMode::setCloudModel(8, holder);
    facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    // The start-up's sign-in again brings the phone's first token.
    ASSERT_TRUE(until([&] { return facade->configureInfoIsComplete(); }));
  }

  std::shared_ptr<BPMeasureResult> measure() {
    auto monitor = monitorsim::SimulatedKA10L::make();
    monitor->measurementScript().result = {138, 88, 75, true};
    monitor->placeIn(ble::SimulatedAir::shared());
    std::optional<HeadlessMeasurementRoad::Outcome> outcome;
    auto road =
        HeadlessMeasurementRoad::start([&](const HeadlessMeasurementRoad::Outcome& done) { outcome = done; });
    EXPECT_TRUE(platform::RunLoop::main().advanceUntil([&] { return outcome.has_value(); }, 60));
    return outcome ? outcome->reading : nullptr;
  }
  bool until(const std::function<bool()>& done) {
    return platform::RunLoop::main().advanceUntil(done, kLimit);
  }
  static std::size_t pending(int dataType, std::int64_t owner) {
    return Cloud4GenerateLogClass().countActionLogWithDataType(dataType, std::to_string(owner));
  }
  // The cloud's record of the owner's only reading.
  cloudsim::SimReading cloudReading(std::int64_t owner) {
    std::vector<cloudsim::SimReading> held = sim->store().readings(std::to_string(owner));
    EXPECT_EQ(held.size(), 1u);
    return held.empty() ? cloudsim::SimReading{} : held.front();
  }
  // A new reading of the account holder, `minutes` after the first of the test's.
  std::string saveReading(int minutes) {
    auto reading = NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        120 + minutes, 80, 70, 0, 5, platform::Date{nxtest::kTestStartSeconds - 86400 + 60.0 * minutes},
        platform::Data(150, 0x40), 0, "KA10L", "A1B2C3D4E5F6", std::nullopt, "single", "single");
    EXPECT_NE(reading, nullptr);
    return reading ? reading->bpDataID().value_or("") : "";
  }
  std::set<std::string> cloudReadingIDs() {
    std::set<std::string> ids;
    for (const cloudsim::SimReading& reading : sim->store().readings(std::to_string(holderNumber)))
      ids.insert(reading.id);
    return ids;
  }
  // The identifiers of the holder's readings in the phone's store, with how many times each is there.
  std::map<std::string, int> storedReadingIDs() {
    std::map<std::string, int> ids;
    for (const auto& reading : holder->bpMeasureResult()) ++ids[reading->bpDataID().value_or("")];
    return ids;
  }
  // How many times each reading went up to the cloud since it started.
  std::map<std::string, int> timesUploaded() {
    std::map<std::string, int> times;
    for (const cloudsim::SimRecordedRequest& request : sim->requestsFor("bp_upload"))
      for (const nlohmann::json& record : nlohmann::json::parse(request.form.at("UploadData")))
        ++times[record["PhoneDataID"].get<std::string>()];
    return times;
  }

  // The account holder's readings downloaded afresh from the cloud.
  NXBPMeasureResultLocalSaver::Readings downloadedReadings() {
    int before = downloaded;
    facade->cloudCommandDownloadUserDataWithType(0);
    EXPECT_TRUE(until([&] { return downloaded > before; }));
    return holder->bpMeasureResult();
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::int64_t holderNumber = 0;
  std::int64_t memberNumber = 0;
  std::shared_ptr<User> holder;
  std::shared_ptr<NXCloud4CoreClass> facade;
  int uploaded = 0, downloaded = 0, familyMerged = 0;
};

TEST_F(SyncRoadTest, AMeasuredReadingReachesTheOtherPhoneAndEachPhonesChangesReachTheOther) {
  startPhone("first");
  std::shared_ptr<BPMeasureResult> reading = measure();
  ASSERT_NE(reading, nullptr);
  std::string id = reading->bpDataID().value_or("");
  ASSERT_TRUE(until([&] { return uploaded > 0 && pending(0, holderNumber) == 0; }));
  cloudsim::SimReading stored = cloudReading(holderNumber);
  EXPECT_EQ(stored.id, id);
  EXPECT_EQ(stored.changeType, 1);
  EXPECT_EQ(stored.record["HP"], 138);

  startPhone("second");
  NXBPMeasureResultLocalSaver::Readings readings = downloadedReadings();
  ASSERT_EQ(readings.size(), 1u);
  auto copy = readings[0];
  EXPECT_EQ(copy->bpDataID(), id);
  EXPECT_EQ(copy->sys(), 138);
  EXPECT_EQ(copy->dia(), 88);
  EXPECT_EQ(copy->pulse(), 75);
  EXPECT_EQ(copy->isIHB(), true);

  // The second phone marks the mood; the first phone gets the change.
  advance(60);
  NXBPMeasureResultLocalSaver::saveEditBPMeasureResultToLocalWithMeasureResult(
      copy, copy->sys().value_or(0), copy->dia().value_or(0), copy->pulse().value_or(0),
      copy->isIHB().value_or(false), copy->wHO().value_or(0), *copy->bpMeasureDate(),
      copy->wave().value_or(platform::Data{}), 0, "KA10L", copy->deviceID().value_or(""), std::nullopt, 3, 2,
      1);
  ASSERT_TRUE(
      until([&] { return pending(0, holderNumber) == 0 && cloudReading(holderNumber).changeType == 3; }));

  startPhone("first");
  readings = downloadedReadings();
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0]->bpMood(), 3);

  // The first phone deletes it; the second phone loses it too.
  advance(60);
  NXBPMeasureResultLocalSaver::deleteBPMeasureResultWithMeasureResultDataArray(readings, holder);
  ASSERT_TRUE(
      until([&] { return pending(0, holderNumber) == 0 && cloudReading(holderNumber).changeType == 2; }));

  startPhone("second");
  EXPECT_TRUE(downloadedReadings().empty());
}

TEST_F(SyncRoadTest, AFamilyMembersReadingGoesUpAsTheMembersOwnAndComesDownToTheFamily) {
  // The first phone learns the family from the cloud: Dad, his token, his upload and his readings' download.
  startPhone("first");
  NXCommDataController::downloadMemberInfo();
  ASSERT_TRUE(until([&] { return familyMerged == 1; }));
  ASSERT_EQ(holder->memberUser().size(), 1u);
  EXPECT_EQ(holder->memberUser()[0]->memberCloudSerialNumber(), memberNumber);
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(memberNumber));
  std::shared_ptr<BPMeasureResult> reading = measure();
  ASSERT_NE(reading, nullptr);
  ASSERT_TRUE(until([&] { return uploaded > 0 && pending(75, memberNumber) == 0; }));
  EXPECT_EQ(cloudReading(memberNumber).id, reading->bpDataID());
  EXPECT_TRUE(sim->store().readings(std::to_string(holderNumber)).empty());

  // The second phone learns the family and downloads the members' readings with it.
  const int mergedBefore = familyMerged, downloadedBefore = downloaded;
  startPhone("second");
  NXCommDataController::downloadMemberInfo();
  ASSERT_TRUE(until([&] { return familyMerged > mergedBefore && downloaded > downloadedBefore; }));
  ASSERT_EQ(holder->memberUser().size(), 1u);
  auto dad = holder->memberUser()[0];
  ASSERT_EQ(dad->bpMeasureReasult().size(), 1u);
  EXPECT_EQ(dad->bpMeasureReasult()[0]->bpDataID(), reading->bpDataID());
  EXPECT_EQ(dad->bpMeasureReasult()[0]->sys(), 138);
  EXPECT_TRUE(holder->bpMeasureResult().empty());
}

TEST_F(SyncRoadTest, APhoneWhoseStoreWasDamagedGetsBackEveryReadingTheCloudHoldsAndSendsItsQueuedOneOnce) {
  // Readings measured on another phone of the account, at the cloud.
  startPhone("other");
  for (int minutes = 0; minutes < 4; ++minutes) saveReading(minutes);
  ASSERT_TRUE(until([&] { return pending(0, holderNumber) == 0 && cloudReadingIDs().size() == 4; }));

  // The phone downloads them and saves two readings that go up too, then one more while the cloud is away.
  startPhone("phone");
  ASSERT_EQ(downloadedReadings().size(), 4u);
  saveReading(10);
  saveReading(11);
  ASSERT_TRUE(until([&] { return pending(0, holderNumber) == 0 && cloudReadingIDs().size() == 6; }));
  sim->stop();
  const std::string queued = saveReading(12);
  ASSERT_EQ(pending(0, holderNumber), 1u);
  ASSERT_TRUE(terminateApplication());
  sim.reset();

  // Garbage over the store: the next start keeps it aside and starts an empty one.
  const std::filesystem::path store = dataDirectory() / "phone" / "Documents" / StoreStack::kStoreFileName;
  std::filesystem::resize_file(store, 0);
  std::ofstream(store, std::ios::binary) << std::string(8192, 'x');
  sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(sim);
  startPhone("phone");
  ASSERT_TRUE(holder->bpMeasureResult().empty());
  EXPECT_EQ(pending(0, holderNumber), 1u);

  // The downloads run as the screens start them: every reading at the cloud comes back, the queued one too
  // once it went up, each once.
  facade->cloudCommandDownloadUserDataWithType(0);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return pending(0, holderNumber) == 0 && holder->bpMeasureResult().size() >= 7; }, 3600))
      << holder->bpMeasureResult().size() << " readings stored";
  // Further rounds of the downloads bring nothing twice.
  advance(1800);
  std::map<std::string, int> expected;
  for (const std::string& id : cloudReadingIDs()) expected[id] = 1;
  EXPECT_EQ(expected.size(), 7u);
  EXPECT_EQ(storedReadingIDs(), expected);
  // Only the queued reading went up after the damage, once.
  EXPECT_EQ(timesUploaded(), (std::map<std::string, int>{{queued, 1}}));
  EXPECT_EQ(pending(0, holderNumber), 0u);
}

}  // namespace
