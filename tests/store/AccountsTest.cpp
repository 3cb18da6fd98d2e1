#include "platform/foundation/Calendar.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/RecordingServices.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using Accounts = NXUserDatabaseControllerYQ;

class AccountsTest : public StoreFixture {};

TEST_F(AccountsTest, LoginNamesMatchIgnoringCaseAndNeverAsPatterns) {
  for (const char* name : {"13800138000", "Alice@Example.com", "a*c", "b?d", "x%z", "Ünïcode@mi"})
    makeUser(name, 1);
  const std::pair<const char*, const char*> lookups[] = {
      {"alice@example.COM", "Alice@Example.com"},
      {"ALICE@EXAMPLE.COM", "Alice@Example.com"},
      {"A*C", "a*c"},
      {"abc", nullptr},
      {"a%", nullptr},
      {"b?d", "b?d"},
      {"bxd", nullptr},
      {"x%z", "x%z"},
      {"xyz", nullptr},
      {"ünÏCODE@MI", "Ünïcode@mi"},
      {"", nullptr},
  };
  // Once decided in memory (unsaved rows), once by the file.
  for (bool saved : {false, true}) {
    if (saved) {
      ASSERT_TRUE(save());
    }
    for (const auto& [lookup, expected] : lookups) {
      auto found = Accounts::getOneUser(lookup);
      if (!expected) {
        EXPECT_EQ(found, nullptr) << lookup << (saved ? " (saved)" : " (pending)");
      } else {
        ASSERT_NE(found, nullptr) << lookup << (saved ? " (saved)" : " (pending)");
        EXPECT_EQ(found->NuvexaCloud(), expected);
      }
    }
  }
}

TEST_F(AccountsTest, TheCurrentUserAndWhetherItIsARealAccount) {
  for (const char* name : {"13800138000", "Guest", "Demo"}) makeUser(name, 5);
  struct Case {
    platform::Value key;
    const char* current;
    bool normal;
    bool normalForAM;
  };
  const Case cases[] = {
      {platform::Value(), nullptr, true, false},
      {"0", nullptr, true, false},
      {"nobody", nullptr, true, false},
      {42, nullptr, true, false},
      {"13800138000", "13800138000", true, true},
      {"guest", "Guest", false, false},
      {"Demo", "Demo", false, false},
  };
  for (const Case& c : cases) {
    platform::UserDefaults::standard().set("CurrentUserKey", c.key);
    auto current = Accounts::getCurrentUser();
    EXPECT_EQ(current ? current->NuvexaCloud() : std::nullopt,
              c.current ? std::optional<std::string>(c.current) : std::nullopt)
        << c.key.description();
    EXPECT_EQ(Accounts::isNormalUser(), c.normal) << c.key.description();
    EXPECT_EQ(Accounts::isNormalUserForAMInit(), c.normalForAM) << c.key.description();
  }
}

TEST_F(AccountsTest, TwoGuestSignInsMakeOneGuestRowWithTheGuestProfile) {
  for (int signIn = 0; signIn < 2; ++signIn) {
    if (!Accounts::isHaveGuestUser()) Accounts::addGuestUser();
    Accounts::setCurrentUser("Guest");
  }
  ASSERT_TRUE(save());
  restart();
  auto all = Accounts::getAllUser();
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 1u);
  auto guest = Accounts::getCurrentUser();
  ASSERT_EQ(guest, all->front());
  EXPECT_EQ(guest->NuvexaCloud(), "Guest");
  EXPECT_EQ(guest->name(), "Guest");
  EXPECT_EQ(guest->cloudSerialNumber(), 1);
  EXPECT_EQ(guest->password(), "908172");
  EXPECT_EQ(guest->sex(), 1);
  EXPECT_EQ(guest->age(), 30);
  EXPECT_EQ(guest->height(), 165.0);
  EXPECT_EQ(guest->weightCurrent(), 58.0);
  platform::DateComponents birthday = platform::Calendar().components(*guest->birthday());
  EXPECT_EQ(std::tie(birthday.year, birthday.month, birthday.day, birthday.hour, birthday.minute),
            std::make_tuple(1982, 10, 19, 12, 30));
}

TEST_F(AccountsTest, LookupByCloudUserNumberTakesTheTextsIntegerValue) {
  makeUser("a", 501);
  const std::pair<const char*, bool> cases[] = {
      {"501", true}, {"0501", true}, {"501abc", true}, {"502", false}, {"", false}};
  for (const auto& [text, found] : cases)
    EXPECT_EQ(Accounts::getOneUserViaUserID(text) != nullptr, found) << text;
}

TEST_F(AccountsTest, DeletingAnAccountWaitsForTheNextSave) {
  makeUser("13800138000", 5);
  ASSERT_TRUE(save());
  EXPECT_TRUE(Accounts::deleteOneUser("13800138000"));
  EXPECT_TRUE(Accounts::deleteOneUser(""));
  EXPECT_EQ(Accounts::getOneUser("13800138000"), nullptr);
  restart();
  EXPECT_NE(Accounts::getOneUser("13800138000"), nullptr);  // never saved
  Accounts::deleteOneUser("13800138000");
  ASSERT_TRUE(save());
  restart();
  EXPECT_FALSE(Accounts::getAllUser().has_value());
}

TEST_F(AccountsTest, SignInCheckWantsTheNameIgnoringCaseAndTheExactPassword) {
  makeUser("Alice", 5)->setPassword("Secret1");
  ASSERT_TRUE(save());
  restart();
  EXPECT_TRUE(Accounts::isSuccessLogin("alice", "Secret1"));
  EXPECT_FALSE(Accounts::isSuccessLogin("alice", "secret1"));
  EXPECT_FALSE(Accounts::isSuccessLogin("bob", "Secret1"));
}

TEST_F(AccountsTest, ProfileUploadCarriesThePresentFieldsWithQueue900) {
  auto cloud = std::make_shared<RecordingCloud>();
  StoreCloudServices::install(cloud);
  auto user = makeUser("13800138000", 5);
  user->setPassword("pw");
  user->setHeight(170.5);
  Accounts::uploadUserInfoToCloudWithUser(user);
  ASSERT_EQ(cloud->uploads.size(), 1u);
  EXPECT_EQ(cloud->uploads[0].queueNub, 900);
  EXPECT_EQ(
      cloud->uploads[0].info,
      platform::Value::makeDictionary(
          {{"NuvexaCloud", "13800138000"}, {"cloudSerialNumber", 5}, {"password", "pw"}, {"height", 170.5}}));
}

TEST_F(AccountsTest, DateTextsNeedTheFullPatternInTheDeviceZone) {
  auto date = Accounts::getDateFromString("1982-10-19 12:30:00");
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(date->secondsSince1970, 403849800);  // 04:30 UTC, 12:30 in Shanghai
  EXPECT_FALSE(Accounts::getDateFromString("1982-10-19").has_value());
}

}  // namespace
}  // namespace storetest
