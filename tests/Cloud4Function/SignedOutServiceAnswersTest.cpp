// Service answers that come after the account their request spoke for signed out: they reach nobody, and
// only the account's own log loses what the cloud took; an answer to a request that spoke for no account
// still reaches its caller.

#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/HeldRepliesTransport.h"
#include "tests/Cloud4Function/support/RecordingServiceDelegate.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

constexpr int kDeviceRows = 12;

class SignedOutServiceAnswersTest : public nxtest::ServiceCloudFixture {
 protected:
  void signInAndHold(const std::string& word) {
    facade->setConfigureInfoWithUserName(kName, kPassword, id());
    signIn();
    held = nxtest::HeldRepliesTransport::install(word);
    delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  }
  // The held reply comes once the account has signed out.
  void signOutThenAnswer() {
    runUntilIdle();
    ASSERT_EQ(held->heldCount(), 1u);
    ASSERT_TRUE(facade->cloudCommandForgetAccountOfDataOwner(id()));
    held->release(0);
    runUntilIdle();
  }

  std::shared_ptr<nxtest::HeldRepliesTransport> held;
  std::shared_ptr<nxtest::RecordingServiceDelegate> delegate;
};

TEST_F(SignedOutServiceAnswersTest, TheAccountsDeviceRowsTheCloudTookLeaveItsLogAndNobodyHearsOfThem) {
  signInAndHold("user_device_sync");
  Cloud4GenerateLogClass logs;
  Value row = Value::makeDictionary({{"DeviceID", "A1B2C3D4E5F6"}, {"TS", 1700000000}});
  ASSERT_TRUE(logs.saveActionLogWithSyncData(row, kDeviceRows, id()));
  ASSERT_TRUE(facade->commandSyncWithDataType(kDeviceRows, id(), kName, kPassword));
  signOutThenAnswer();
  EXPECT_EQ(sim->requestsFor("user_device_sync").size(), 1u);
  EXPECT_TRUE(logs.readActionLogWithSyncDataType(kDeviceRows, id()).array().empty());
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(SignedOutServiceAnswersTest, TheUpdateCheckSpeaksForNoAccountAndIsStillAnswered) {
  signInAndHold("ForceUpdate");
  ASSERT_TRUE(facade->cloudCommandQueryAppUpdateResultQueueNub(Value(11)));
  signOutThenAnswer();
  ASSERT_EQ(delegate->calls.size(), 1u);
  EXPECT_TRUE(delegate->calls[0].starts_with("updateSuccess")) << delegate->calls[0];
}

}  // namespace
