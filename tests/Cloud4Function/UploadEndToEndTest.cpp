// Pending readings going up to the simulated cloud over loopback HTTPS, through faults on the way and a token
// that expires in the middle: the cloud ends with each reading once and the queue empty.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/Cloud4Function/support/LocalReadings.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

using cloudsim::SimFault;
using platform::Value;

constexpr const char* kName = "li.lei@example.com";
constexpr const char* kPassword = "s3cret";

class UploadEndToEndTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startAndUseLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    // A transfer on a busy machine never runs into the limit, so a request goes again only for a fault a test
    // scripts; the virtual clock waits for the transfer to end.
    platform::Configuration::shared().set("cloud.requestTimeoutSeconds", 60);
    accountID = sim->store().createAccount(kName, Cloud4CommonToolClass::md5Digest(kPassword))->id;
    owner = std::to_string(accountID);
    auto context = StoreStack::shared().managedObjectContext();
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kName);
    holder->setPassword(kPassword);
    holder->setCloudSerialNumber(accountID);
    ASSERT_TRUE(context->save());
    NXUserDatabaseControllerYQ::setCurrentUser(kName);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, "UploadDataSuccess", [this](const platform::Notification&) { ++announced; });
  }
  void TearDown() override {
    sim->releaseStalls();
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  void queue(int count) {
    platform::Array readings;
    for (int i = 0; i < count; ++i) readings.push_back(nxtest::localReading("reading-" + std::to_string(i)));
    ASSERT_TRUE(NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandAddActionLogWithUserData(
        readings, 0, 1, owner));
  }
  void signIn() { CloudMode::setCloudModel(8, holder); }
  std::size_t pending() { return Cloud4GenerateLogClass().countActionLogWithDataType(0, owner); }
  std::size_t inTheCloud() { return sim->store().readings(owner).size(); }
  bool drained(double limit = 600) {
    return platform::RunLoop::main().advanceUntil([&] { return pending() == 0; }, limit);
  }
  // What the cloud holds is exactly the queued readings (but those left out), each once.
  void expectEachReadingOnce(int count, const std::set<std::string>& leftOut = {}) {
    std::multiset<std::string> ids;
    for (const cloudsim::SimReading& reading : sim->store().readings(owner)) {
      EXPECT_EQ(reading.changeType, 1);
      ids.insert(reading.id);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count) - leftOut.size());
    for (int i = 0; i < count; ++i) {
      std::string id = "reading-" + std::to_string(i);
      EXPECT_EQ(ids.count(id), leftOut.contains(id) ? 0u : 1u) << id;
    }
  }
  // How many times the cloud stored each reading: the batches it accepted, not those it refused.
  std::map<std::string, int> timesAccepted() {
    std::map<std::string, int> times;
    for (const cloudsim::SimRecordedRequest& request : sim->requestsFor("bp_upload")) {
      nlohmann::json batch = nlohmann::json::parse(request.form.at("UploadData"));
      bool refused = std::any_of(batch.begin(), batch.end(), [&](const nlohmann::json& record) {
        return sim->store().isRefusedReading(record["PhoneDataID"].get<std::string>());
      });
      if (!refused)
        for (const nlohmann::json& record : batch) ++times[record["PhoneDataID"].get<std::string>()];
    }
    return times;
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::int64_t accountID = 0;
  std::string owner;
  std::shared_ptr<User> holder;
  int announced = 0;
};

TEST_F(UploadEndToEndTest, QueuedReadingsReachTheCloudOnceAndLeaveTheQueue) {
  queue(3);
  signIn();
  ASSERT_TRUE(drained());
  expectEachReadingOnce(3);
  EXPECT_EQ(announced, 1);
  auto sent = sim->requestsFor("bp_upload");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].group, "api5");
  EXPECT_EQ(sent[0].form["Un"], kName);
  EXPECT_EQ(sent[0].form["QueueNum"], "5000");
}

TEST_F(UploadEndToEndTest, TheGuestsReadingsGoUpUnderTheApplicationThatProvesItself) {
  platform::Array readings = {nxtest::localReading("guest-reading")};
  ASSERT_TRUE(NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandAddActionLogWithGuestUserData(
      readings, 0, 1));
  auto guest = StoreStack::shared().managedObjectContext()->insertNewObject<User>();
  guest->setName("Guest");
  CloudMode::setCloudModel(8, guest);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return Cloud4GenerateLogClass().countActionLogWithDataType(0, "0000") == 0; }, 60));
  std::vector<cloudsim::SimReading> held =
      sim->store().readings("guest-" + Cloud4CommonToolClass::getAppGuid());
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].id, "guest-reading");
  EXPECT_TRUE(sim->store().readings(owner).empty());
}

TEST_F(UploadEndToEndTest, TimeOutsErrorPagesAndNonsenseLoseAndDuplicateNothing) {
  // The stalled request gives up soon.
  platform::Configuration::shared().set("cloud.requestTimeoutSeconds", 0.5);
  queue(120);
  sim->script("bp_upload", SimFault::stall());
  sim->script("bp_upload", SimFault::htmlError(), 2);
  sim->script("bp_upload", SimFault::notJson(), 2);
  sim->script("bp_upload", SimFault::closeConnection());
  signIn();
  // The stalled request is answered late, after it was sent again.
  ASSERT_TRUE(
      platform::RunLoop::main().advanceUntil([&] { return sim->requestsFor("bp_upload").size() >= 2; }, 60));
  sim->releaseStalls();
  ASSERT_TRUE(drained());
  expectEachReadingOnce(120);
  // The replies that accepted nothing made the batches smaller; the accepted ones grew them back.
  EXPECT_EQ(platform::UserDefaults::standard().object("ErrorDataNum0"), Value(50));
}

TEST_F(UploadEndToEndTest, AReadingTheCloudNeverTakesHoldsUpNoneOfTheOthers) {
  queue(10);
  sim->store().refuseReading("reading-3");
  signIn();
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return pending() == 1; }, 600));
  // It goes on being offered, now and then, without the others going up again.
  advance(60);
  EXPECT_EQ(pending(), 1u);
  expectEachReadingOnce(10, {"reading-3"});
  std::map<std::string, int> accepted = timesAccepted();
  EXPECT_EQ(accepted.size(), 9u);
  for (const auto& [id, times] : accepted) EXPECT_EQ(times, 1) << id;
  EXPECT_GT(sim->requestsFor("bp_upload").size(), accepted.size());
}

TEST_F(UploadEndToEndTest, ATokenThatExpiresInTheMiddleOfAPassIsRenewedAndThePassCarriesOn) {
  queue(120);
  signIn();
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return inTheCloud() == 50; }, 60));
  sim->store().expireTokens(accountID);
  ASSERT_TRUE(drained());
  expectEachReadingOnce(120);
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), 1u);
  EXPECT_EQ(sim->requestsFor("bp_upload").size(), 4u);
  EXPECT_TRUE(platform::UserDefaults::standard().object("ErrorDataNum0").isNull());
}

}  // namespace
