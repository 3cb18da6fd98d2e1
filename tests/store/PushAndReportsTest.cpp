// The current person's push topic, the account name forms, the phone identifier, solar terms, and the
// small reports to the cloud (pushes seen, device facts, page visits) for the holder and for a member.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/push/PushService.h"
#include "platform/statistics/StatisticsService.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/RecordingServiceOperations.h"
#include "tests/store/StoreFixture.h"

namespace {

using platform::Value;
using storetest::RecordingServiceOperations;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Installs a recorder in place of the cloud operations, so each test can inspect the calls that
// would have been sent.
class PushAndReportsTest : public storetest::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    StoreServiceOperations::install(cloud);
  }
  // Both the current user and the "myCurrentUN" default are set, because different lookups below
  // read different ones.
  std::shared_ptr<User> signIn() {
    auto holder = makeUser("13800000000", 4711);
    save();
    NXUserDatabaseControllerYQ::setCurrentUser("13800000000");
    platform::UserDefaults::standard().setString("myCurrentUN", "13800000000");
    return holder;
  }
  // The member gets a GUID and a token, and its number is stored as the chosen member, so later
  // calls can name it.
  std::shared_ptr<MemberUser> chooseMember(const std::shared_ptr<User>& holder) {
    auto member = makeMember(holder, 5001);
    member->setMemberGUID("member-guid");
    member->setMemberToken("member-token");
    save();
    platform::UserDefaults::standard().setString("CurrentMemberUserID", "5001");
    return member;
  }
  // Replaces only the bundle identifier in the device facts, so behaviour tied to the application
  // can be switched per case.
  void runAs(const std::string& bundleIdentifier) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.bundleIdentifier = bundleIdentifier;
    platform::DeviceFacts::set(facts);
  }
  std::shared_ptr<RecordingServiceOperations> cloud = std::make_shared<RecordingServiceOperations>();
};

TEST_F(PushAndReportsTest, TopicsFollowTheCurrentPersonAndTheApplicationsForm) {
  struct Case {
    std::string bundle;
    int form;
    std::vector<std::string> requests;
  };
  auto holder = signIn();
  const std::vector<std::string>& requests = push::PushService::shared().requests();
  // With form 7, the capitalised identifier still subscribes while the other application gets
  // nothing. Form 8 subscribes with the plain login and form 9 with the "T_" form.
  for (const Case& c :
       {Case{"COM.NUVEXA.DOMIVARA", 7, {"subscribe:13800000000"}},
        Case{"com.example.test", 8, {"subscribe:13800000000"}},
        Case{"com.example.test", 9, {"subscribe:T_13800000000"}}, Case{"com.example.test", 7, {}}}) {
    // The push service's request list accumulates, so only the requests added by this case are
    // compared.
    std::size_t before = requests.size();
    runAs(c.bundle);
    NXCommDataController::registerPushTopic(c.form);
    EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<long>(before), requests.end()),
              c.requests)
        << c.bundle << " form " << c.form;
  }
  runAs("com.nuvexa.domivara");
  chooseMember(holder);
  // While a member is chosen, unsubscribing uses the member's GUID instead of the holder's login.
  NXCommDataController::logoutPushTopic(8);
  EXPECT_EQ(push::PushService::shared().requests().back(), "unsubscribe:member-guid");

  // Nobody signed in: no name, no topic.
  std::size_t before = requests.size();
  // "0" as the current user means nobody is signed in, so nothing is requested.
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  NXCommDataController::registerPushTopic(8);
  EXPECT_EQ(requests.size(), before);
}

TEST_F(PushAndReportsTest, AccountNameFormsAndThePhoneIdentifier) {
  runAs("com.example.test");
  // With no stored login the name is empty. Form 9 prefixes it and form 3 gives nothing.
  EXPECT_EQ(NXCommDataController::getCurrentUserUN(8), "");
  platform::UserDefaults::standard().setString("myCurrentUN", "13800000000");
  EXPECT_EQ(NXCommDataController::getCurrentUserUN(8), "13800000000");
  EXPECT_EQ(NXCommDataController::getCurrentUserUN(9), "T_13800000000");
  EXPECT_EQ(NXCommDataController::getCurrentUserUN(3), "");

  // The identifier is 36 characters long and is generated once, then returned unchanged on later
  // calls.
  std::string made = NXCommDataController::getPhoneGuid();
  EXPECT_EQ(made.size(), 36u);
  EXPECT_EQ(NXCommDataController::getPhoneGuid(), made);
  // One made elsewhere under the same key is the one answered.
  platform::UserDefaults::standard().setString("PhoneUUID", "0A1B2C3D-0000-4000-8000-000000000000");
  EXPECT_EQ(NXCommDataController::getPhoneGuid(), "0A1B2C3D-0000-4000-8000-000000000000");
}

TEST_F(PushAndReportsTest, SolarTermsOfTheTable) {
  struct Case {
    int year, month, day;
    std::string term;
  };
  // Dates outside the table's years, a month out of range and days that carry no term all give an
  // empty string.
  for (const Case& c :
       {Case{2015, 1, 6, "小寒"}, Case{2015, 1, 20, "大寒"}, Case{2050, 2, 3, "立春"}, Case{2015, 1, 21, ""},
        Case{1901, 12, 22, "冬至"}, Case{2050, 9, 8, "白露"}, Case{2015, 6, 22, "夏至"}, Case{1900, 1, 6, ""},
        Case{2051, 1, 5, ""}, Case{2015, 13, 6, ""}}) {
    EXPECT_EQ(NXCommDataController::getLunarSpecialDate(c.year, c.month, c.day), c.term)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(PushAndReportsTest, PushesSeenAndPageVisitsNameTheChosenMember) {
  // Before anyone signs in, neither call reaches the cloud.
  NXCommDataController::clearBadgeNumber();
  NXCommDataController::uploadPageRemainTime(Value::makeDictionary());
  EXPECT_THAT(cloud->calls, IsEmpty());  // nobody signed in

  auto holder = signIn();
  NXCommDataController::clearBadgeNumber();
  ASSERT_EQ(cloud->calls.size(), 1u);
  // For the holder, UserID is the serial number and Token is the login.
  EXPECT_EQ(cloud->calls[0].data,
            Value::makeDictionary({{"UserID", "4711"}, {"Token", "13800000000"}, {"OS", "0"}}));

  chooseMember(holder);
  Value visit = Value::makeDictionary({{"stype", "3"}, {"pId", 0}});
  NXCommDataController::clearBadgeNumber();
  NXCommDataController::uploadPageRemainTime(visit);
  const auto& seen = cloud->calls[1];
  EXPECT_EQ(seen.operation, "pushRecord");
  EXPECT_EQ(seen.userName, "13800000000");
  EXPECT_EQ(seen.userID, "4711");
  EXPECT_EQ(seen.queueNub, Value(33));
  // With a member chosen, the record names the member's number as UserID but keeps the holder's
  // login as Token.
  EXPECT_EQ(seen.data, Value::makeDictionary({{"UserID", "5001"}, {"Token", "13800000000"}, {"OS", "0"}}));
  const auto& page = cloud->calls[2];
  EXPECT_EQ(page.operation, "pageVisit");
  EXPECT_EQ(page.userName, "5001") << "a member's visit names the member by number, never by token";
  EXPECT_EQ(page.userID, "5001");
  EXPECT_EQ(page.data, visit);
  EXPECT_EQ(page.queueNub, Value(12));
}

TEST_F(PushAndReportsTest, DeviceFactsFollowTheCityFound) {
  signIn();
  location::SimulatedLocation& world = location::SimulatedLocation::shared();
  // The place name is set before any fix exists, so the upload cannot report yet.
  world.setPlacemarks({{"北京市", "天安门"}});
  NXCommDataController::uploadDeviceInfo();
  runUntilIdle();
  EXPECT_THAT(cloud->calls, IsEmpty());  // waits for the fix

  location::Location beijing;
  beijing.coordinate = {39.9, 116.4};
  // The first fix lets the pending upload go out, with the city taken from the placemark.
  world.moveTo(beijing);
  runUntilIdle();
  ASSERT_EQ(cloud->calls.size(), 1u);
  const auto& call = cloud->calls[0];
  EXPECT_EQ(call.operation, "deviceInfo");
  EXPECT_EQ(call.queueNub, Value(1));
  EXPECT_EQ(call.data["UID"], Value("4711"));
  EXPECT_EQ(call.data["AppVer"], Value("1.1.2"));
  EXPECT_EQ(call.data["City"], Value("北京市"));
  EXPECT_EQ(call.data["OS"], Value("8.4"));
  EXPECT_EQ(call.data["DevType"], Value("iPhone"));
  EXPECT_EQ(call.data["UI"], Value(""));
  EXPECT_EQ(call.data["DevId"], Value(statistics::StatisticsService::shared().deviceIdentifier()));
  // The reported coordinates are not the raw fix of 39.9 and 116.4; they are converted before
  // sending, and these are the converted values.
  EXPECT_FLOAT_EQ(static_cast<float>(call.data["La"].doubleValue()), 39.901404f);
  EXPECT_NEAR(call.data["Lo"].doubleValue(), 116.406243, 1e-5);
}

}  // namespace
