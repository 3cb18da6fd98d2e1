/*
 * Tests how NXLoginUserDatabaseControll turns a sign-in record from the shell service into saved
 * user rows, and its name lookup, age and photo helpers. SetUp installs a FixedShell whose record
 * each test fills before calling the login methods. The record comes in two shapes: account fields
 * nested in UserInfoDic, or name, password and serial at the top level, where the top level wins.
 * The tests check the rows through NXUserDatabaseControllerYQ, sometimes after a restart that
 * reopens the store.
 */
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/Calendar.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/RecordingServices.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using Login = NXLoginUserDatabaseControll;
using Accounts = NXUserDatabaseControllerYQ;

class LoginRecordsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    shell = std::make_shared<FixedShell>();
    StoreShellServices::install(shell);
  }
  std::shared_ptr<FixedShell> shell;
};

TEST_F(LoginRecordsTest, ARegistrationRecordBecomesTheSavedCurrentUser) {
  shell->record = platform::Value::makeDictionary(
      {{"UserInfoDic", platform::Value::makeDictionary({{"NuvexaCloud", "Zhang@Example.cn"},
                                                        {"password", "pw-1"},
                                                        {"name", "张三"},
                                                        {"height", 172.5},
                                                        {"heightUnit", "feet"}})},
       {"nonRequiredUserInfo", platform::Value::makeDictionary()}});
  // The serial number is passed in, and everything else comes from the shell record.
  Login::addOneUser(501);
  restart();
  // The shell is installed again after the restart, before the current user is read back.
  StoreShellServices::install(shell);

  auto user = Accounts::getCurrentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->NuvexaCloud(), "Zhang@Example.cn");
  EXPECT_EQ(user->password(), "pw-1");
  EXPECT_EQ(user->cloudSerialNumber(), 501);
  EXPECT_EQ(user->name(), "张三");
  EXPECT_EQ(user->height(), 172.5);
  EXPECT_EQ(user->sex(), 0);  // missing numbers become 0
  EXPECT_EQ(user->age(), 0);
  // A birthday missing from the record stays absent, unlike the missing numbers.
  EXPECT_EQ(user->birthday(), std::nullopt);
  EXPECT_EQ(user->isRememberPassword(), true);
  // A record without a note gets a dictionary holding an empty UserNote.
  EXPECT_EQ(user->userNote(), platform::Value::makeDictionary({{"UserNote", ""}}));
  // The record's height unit also goes into the unit settings, not only into the user row.
  EXPECT_EQ(NXCommUnitClass::getHeightUnit(), "feet");

  // A second sign-in with the name in other letters updates the same row.
  shell->record.mutableDictionary()["UserInfoDic"].set("NuvexaCloud", "zhang@example.CN");
  shell->record.mutableDictionary()["nonRequiredUserInfo"].set("isRememberPassword", false);
  Login::addOneUser(502);
  auto all = Accounts::getAllUser();
  // The name matches without regard to case, so the second sign-in updates the serial and the
  // remember flag on the existing row.
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ(all->front()->cloudSerialNumber(), 502);
  EXPECT_EQ(all->front()->isRememberPassword(), false);
}

TEST_F(LoginRecordsTest, TheTopLevelFormsTakeNameAndPasswordFromTheRecordItself) {
  shell->record = platform::Value::makeDictionary(
      {{"NuvexaCloud", "a@b.cn"},
       {"password", "top"},
       {"cloudSerialNumber", 77},
       {"OrderID", 78},
       {"UserInfoDic", platform::Value::makeDictionary({{"NuvexaCloud", "ignored"}, {"name", "n"}})}});
  Login::AddOneUser();
  auto user = Accounts::getCurrentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->NuvexaCloud(), "a@b.cn");
  EXPECT_EQ(user->password(), "top");
  EXPECT_EQ(user->cloudSerialNumber(), 77);

  Login::addCloudNameAndPWD();  // always a new row, and the current user stays
  EXPECT_EQ(Accounts::getAllUser()->size(), 2u);
  EXPECT_EQ(Accounts::getCurrentUser(), user);
  // Both calls leave no unsaved changes in the context.
  EXPECT_FALSE(context()->hasChanges());
}

TEST_F(LoginRecordsTest, ObtainUserComparesTheNameExactly) {
  makeUser("Alice", 1);
  EXPECT_NE(Login::obtainUser("Alice"), nullptr);
  // Unlike the sign-in match, obtainUser tells "Alice" from "alice".
  EXPECT_EQ(Login::obtainUser("alice"), nullptr);
}

TEST_F(LoginRecordsTest, AgeIsTheDifferenceOfTheYearsAlone) {
  platform::Calendar calendar;
  auto on = [&](int year, int month, int day) { return calendar.date({year, month, day, 12, 0, 0}); };
  const std::pair<std::optional<platform::Date>, int> cases[] = {{std::nullopt, 0},
                                                                 {on(2014, 12, 31), 1},
                                                                 {on(2015, 1, 1), 0},
                                                                 {on(2016, 1, 1), 0},
                                                                 {on(1982, 10, 19), 33}};
  // Only the calendar years are subtracted. A birthday on the last day of one year gives 1, and
  // one on the next New Year's Day gives 0, as does the year after that. No birthday gives 0.
  for (const auto& [birthday, age] : cases) EXPECT_EQ(Login::getAge(birthday), age);
}

TEST_F(LoginRecordsTest, NoPhotoBeforeOneIsSaved) {
  // With no photo saved the result is empty, not an empty image.
  EXPECT_EQ(Login::getUserPhoto(), std::nullopt);
}

}  // namespace
}  // namespace storetest
