/*
 * Tests for the cloud facade's configuration: numeric limits, app and server codes, account
 * switches and sign-in requests, serial registration, completeness checks and the start-up path
 * through CloudMode. Each test works on the `facade` and scripted `transport` of the fixture.
 * Queued network work only runs once `runUntilIdle` or `advance` is called, so assertions about
 * sent requests come after one of those.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/StoreStack.h"
#include "store/model/User.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"

namespace {

using platform::Value;

class FacadeConfigurationTest : public nxtest::CloudFacadeFixture {
 protected:
  // Inserts a User into the shared store context with the given name, account, password and cloud
  // serial, and returns it unsaved, for feeding to CloudMode::setCloudModel.
  std::shared_ptr<User> user(const std::string& name, const std::string& account, const std::string& password,
                             std::int64_t id) {
    auto record = StoreStack::shared().managedObjectContext()->insertNewObject<User>();
    record->setName(name);
    record->setNuvexaCloud(account);
    record->setPassword(password);
    record->setCloudSerialNumber(id);
    return record;
  }
};

// For each pair the value starts at `initial`; 0 and highest+1 are refused and leave it unchanged,
// while `highest` is accepted. For example, the upload count starts at 50, refuses 1000 and takes
// 999.
TEST_F(FacadeConfigurationTest, LimitsKeepTheirValueOutsideTheirRange) {
  struct Case {
    // Member-function pointers let one loop drive five setter/getter pairs of the facade.
    bool (NXCloud4CoreClass::*set)(int);
    int (NXCloud4CoreClass::*get)() const;
    int initial, highest;
  };
  for (const Case& c :
       {Case{&NXCloud4CoreClass::setUploadNubMax, &NXCloud4CoreClass::getUploadNubMax, 50, 999},
        Case{&NXCloud4CoreClass::setDownloadNubMax, &NXCloud4CoreClass::getDownloadNubMax, 50, 999},
        Case{&NXCloud4CoreClass::setUploadTimerinterval, &NXCloud4CoreClass::getUploadTimerinterval, 2, 99},
        Case{&NXCloud4CoreClass::setDownloadTimerinterval, &NXCloud4CoreClass::getDownloadTimerinterval, 900,
             1199},
        Case{&NXCloud4CoreClass::setSyncTimerinterval, &NXCloud4CoreClass::getSyncTimerinterval, 30, 99}}) {
    SCOPED_TRACE(c.highest);
    NXCloud4CoreClass& f = *facade;
    EXPECT_EQ((f.*c.get)(), c.initial);
    EXPECT_FALSE((f.*c.set)(0));
    EXPECT_FALSE((f.*c.set)(c.highest + 1));
    EXPECT_EQ((f.*c.get)(), c.initial);
    EXPECT_TRUE((f.*c.set)(c.highest));
    EXPECT_EQ((f.*c.get)(), c.highest);
  }
  // The rup interval is only read here, at its starting value of 5.
  EXPECT_EQ(facade->getRupTimerinterval(), 5);
}

// An accepted code does not always change what is read back: app code 7 leaves "BP", and server
// type 6 is accepted while the type still reads 8.
TEST_F(FacadeConfigurationTest, AppCodeServerTypeAndDownloadModeRefuseWhatTheyDoNotKnow) {
  EXPECT_TRUE(facade->setConfigureInfoWithApp(7));  // keeps "BP"
  EXPECT_EQ(facade->getAppName(), "BP");
  EXPECT_TRUE(facade->setConfigureInfoWithApp(4));
  EXPECT_EQ(facade->getAppName(), "BG");
  EXPECT_TRUE(facade->setConfigureInfoWithServerType(6));
  EXPECT_EQ(facade->getServerType(), 8);
  // Download modes 0 and 3 are refused and mode 2 stays; mode 1 is taken.
  EXPECT_FALSE(facade->setConfigureInfoWithDownloadMode(0));
  EXPECT_FALSE(facade->setConfigureInfoWithDownloadMode(3));
  EXPECT_EQ(facade->getDownloadMode(), 2);
  EXPECT_TRUE(facade->setConfigureInfoWithDownloadMode(1));
}

// A batch size of zero for type 2 reads back as null rather than 0.
TEST_F(FacadeConfigurationTest, ReducedBatchOfZeroReadsAsNothing) {
  facade->setErrorDataUploadNubMax(Value(0), Value(2));
  EXPECT_TRUE(facade->getErrorDataUploadNubWithType(Value(2)).isNull());
  facade->setErrorDataUploadNubMax(Value(12), Value(2));
  EXPECT_EQ(facade->getErrorDataUploadNubWithType(Value(2)), Value(12));
  // A null size leaves the stored default "ErrorDataNum2", the key for type 2, at 12.
  facade->setErrorDataUploadNubMax(Value(), Value(2));
  EXPECT_EQ(platform::UserDefaults::standard().integer("ErrorDataNum2"), 12);
}

// With an empty password the switch is refused: the owner name stays empty, the already queued
// upload loop {0} stays, and nothing is sent.
TEST_F(FacadeConfigurationTest, RefusedSwitchChangesNothing) {
  facade->cloudCommandUploadUserDataWithType(0);
  EXPECT_FALSE(facade->setConfigureInfoWithUserName("li@example.com", "", "100001"));
  EXPECT_EQ(facade->getDataOwnerName(), "");
  EXPECT_EQ(facade->uploadRunLoopArray, std::vector<int>{0});
  runUntilIdle();
  EXPECT_TRUE(transport->sent.empty());
}

// "verify" is scripted three times, once for each sign-in below.
TEST_F(FacadeConfigurationTest, AppIdentifierIsRenewedOnlyForAnotherAccount) {
  transport->script("verify", reply(100), 3);
  facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001");
  std::string first = Cloud4CommonToolClass::getAppGuid();
  // Signing in again as the same account keeps the app GUID; only the change to another account
  // renews it.
  facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001");
  EXPECT_EQ(Cloud4CommonToolClass::getAppGuid(), first);
  facade->setConfigureInfoWithUserName("wang@example.com", "pw", "100002");
  EXPECT_NE(Cloud4CommonToolClass::getAppGuid(), first);
  runUntilIdle();
}

// Downloads queue 0, 4 and 2; uploads queue 0 and 75, and the repeated 0 adds no second entry.
TEST_F(FacadeConfigurationTest, SwitchRestartsEveryListedTypeOnceAndSignsInAgain) {
  for (int type : {0, 4, 2}) facade->cloudCommandDownloadUserDataWithType(type);
  for (int type : {0, 75}) facade->cloudCommandUploadUserDataWithType(type);
  facade->cloudCommandUploadUserDataWithType(0);
  bool passRan = false;
  // An upload pass is scheduled one second out; after the switch and advance(2) it has not run, so
  // the switch cancelled it.
  platform::RunLoop::main().perform(facade.get(), "uploadDataWithInfo:", Value(), 1,
                                    [&](const Value&) { passRan = true; });
  transport->script("verify", reply(100));

  // The lists still hold each type once after the switch, so each loop restarts once rather than
  // being queued again.
  EXPECT_TRUE(facade->setConfigureInfoWithUserName("13912345678", "pw", "100001"));
  advance(2);
  EXPECT_FALSE(passRan);
  EXPECT_EQ(facade->downloadRunLoopArray, (std::vector<int>{0, 4, 2}));
  EXPECT_EQ(facade->uploadRunLoopArray, (std::vector<int>{0, 75}));
  // A phone account signs in with the hashed login, queue number -1.
  ASSERT_EQ(transport->sentTo("verify").size(), 1u);
  EXPECT_EQ(transport->sentTo("verify")[0].field("QueueNum"), "-1");
  EXPECT_EQ(transport->sentTo("verify")[0].field("Pw"), Cloud4CommonToolClass::md5Digest("pw"));

  // An account of another sign-in service signs in through that service's login.
  transport->script("register_third", reply(100));
  // An account matching the third-party format goes to "register_third", and its password is sent
  // as given, not hashed.
  EXPECT_TRUE(facade->setConfigureInfoWithUserName("o123@weixin", "service-token", "100002"));
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("register_third").size(), 1u);
  EXPECT_EQ(transport->sentTo("register_third")[0].field("QueueNum"), "-1");
  EXPECT_EQ(transport->sentTo("register_third")[0].field("Pw"), "service-token");
}

// Scripting both downloads lets the loops started for types 3 and 29 finish.
TEST_F(FacadeConfigurationTest, SerialsRegisterOnceAndOutliveTheProcess) {
  transport->script("anonymousweight_download", reply(100));
  transport->script("humidityTemperature_down", reply(100));
  // The empty and the all-zero serial are refused.
  EXPECT_FALSE(facade->cloudCommandAddAnomityDataType(3, ""));
  EXPECT_FALSE(facade->cloudCommandAddAnomityDataType(3, "000000000000"));
  EXPECT_TRUE(facade->cloudCommandAddAnomityDataType(3, "A1B2C3D4E5F6"));
  // A repeated serial is accepted but listed only once.
  EXPECT_TRUE(facade->cloudCommandAddAnomityDataType(3, "A1B2C3D4E5F6"));
  EXPECT_TRUE(facade->cloudCommandAddAnomityDataType(3, "0000000000AB"));
  Value expected = Value::makeArray({"A1B2C3D4E5F6", "0000000000AB"});
  EXPECT_EQ(facade->downloadAnomityRunLoopDic["3"], expected);
  EXPECT_EQ(facade->uploadAnomityRunLoopDic["3"], expected);
  EXPECT_EQ(platform::UserDefaults::standard().object("AnomityFlag")["3"], expected);
  // Only the first serial of a type starts its loops; the humidity records have no upload.
  EXPECT_TRUE(facade->cloudCommandAddAnomityDataType(29, "C3D4E5F6A1B2"));
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("anonymousweight_download").size(), 1u);
  EXPECT_EQ(transport->sentTo("anonymousweight_download")[0].field("MechineDeviceID"), "A1B2C3D4E5F6");
  EXPECT_EQ(transport->sentTo("humidityTemperature_down").size(), 1u);
}

// "verify" is scripted for two calls within this test.
TEST_F(FacadeConfigurationTest, CompleteConfigurationNeedsAnAccountModeAndAToken) {
  transport->script("verify", reply(100), 2);
  facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001");
  EXPECT_FALSE(facade->configureInfoIsComplete());
  // Completeness turns true only once a token dictionary is saved under the signed-in account's
  // ID.
  CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "t"}}));
  EXPECT_TRUE(facade->configureInfoIsComplete());
  // Switching to guest sets user mode 1, and completeness is false again.
  facade->setConfigureInfoWithGuestUser();
  EXPECT_EQ(facade->getUserMode(), 1);
  EXPECT_FALSE(facade->configureInfoIsComplete());
  runUntilIdle();
}

// Start-up with a guest user sets guest mode, server type 8, app "BP" and an upload loop for type
// 0.
TEST_F(FacadeConfigurationTest, StartUpConfiguresTheGuestOrTheAccount) {
  CloudMode::setCloudModel(3, user("Guest", "", "", 0));
  EXPECT_EQ(facade->getUserMode(), 1);
  EXPECT_EQ(facade->getServerType(), 8);  // the shipping application always uses type 8
  EXPECT_EQ(facade->getAppName(), "BP");
  EXPECT_EQ(facade->uploadRunLoopArray, std::vector<int>{0});

  // An account without a password is not configured: the owner name stays empty.
  CloudMode::setCloudModel(3, user("Li", "li@example.com", "", 100001));
  EXPECT_EQ(facade->getDataOwnerName(), "");

  transport->script("verify", reply(100));
  CloudMode::setCloudModel(3, user("Li", "li@example.com", "secret", 100001));
  EXPECT_EQ(facade->getDataOwnerID(), "100001");
  EXPECT_EQ(facade->uploadRunLoopArray, std::vector<int>{0});
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("verify").size(), 1u);

  // With another bundle identifier and no user, start-up picks server type 3.
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.bundleIdentifier = "com.example.other";
  platform::DeviceFacts::set(facts);
  CloudMode::setCloudModel(3, nullptr);
  EXPECT_EQ(facade->getServerType(), 3);
}

// With no "OnSellDevice" list stored, no name passes.
TEST_F(FacadeConfigurationTest, NameChecksOfTheBootstrap) {
  EXPECT_FALSE(CloudMode::checkOnSellDeviceWithDeviceName("KA10L"));
  platform::UserDefaults::standard().set(
      "OnSellDevice", Value::makeArray({Value::makeDictionary({{"DeviceType", "KA10L"}, {"Status", 1}}),
                                        Value::makeDictionary({{"DeviceType", "BG5"}, {"Status", 0}})}));
  // "KA*" passes against KA10L, whose entry has Status 1. "BG?" fails against BG5, whose entry has
  // Status 0.
  EXPECT_TRUE(CloudMode::checkOnSellDeviceWithDeviceName("KA*"));
  EXPECT_FALSE(CloudMode::checkOnSellDeviceWithDeviceName("BG?"));
  EXPECT_TRUE(CloudMode::isValidateThirdUserFormatter("o1234@weixin"));
  EXPECT_FALSE(CloudMode::isValidateThirdUserFormatter("li@example.com"));
}

}  // namespace
