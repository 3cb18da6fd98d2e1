// A member's birthday is the day picked on the editor's wheel, on a phone in any zone at any hour and on any
// day the wheel offers, from its first (1900-01-01) on: the day the cloud receives (read in China's time, as
// its profiles are), and the day the member's editor shows when opened again, with the member's profile
// downloaded from the cloud.

#include <gmock/gmock.h>

#include "tests/family/FamilyFixture.h"
#include "tests/support/DateWheels.h"
#include "tests/support/PhoneClocks.h"

namespace familytest {
namespace {

class MemberBirthdayTest : public FamilyFixture, public ::testing::WithParamInterface<nxtest::PhoneClock> {
 protected:
  void beforeLaunch() override { nxtest::setPhoneClock(GetParam()); }
};

TEST_P(MemberBirthdayTest, ThePickedDayIsTheDaySentAndShown) {
  struct Day {
    const char* year;
    int month;
    int day;
    const char* shown;
  };
  const Day days[] = {{"1900年", 1, 1, "1900年1月1日"},     {"1901年", 12, 13, "1901年12月13日"},
                      {"1901年", 12, 14, "1901年12月14日"}, {"1902年", 1, 1, "1902年1月1日"},
                      {"1958年", 3, 1, "1958年3月1日"},     {"2015年", 6, 15, "2015年6月15日"}};
  openFamily();
  for (std::size_t added = 0; added < std::size(days); ++added) {
    const Day& day = days[added];
    SCOPED_TRACE(day.shown);
    const std::string name = "家人" + std::to_string(added + 1);
    tap("+ 添加家人");
    auto screen = editor();
    ASSERT_TRUE(screen);
    typeInto(screen->nameTextField, name);
    tapToolbar("下一项");
    nxtest::turnDateWheel(driver, *screen->birthdayPickerView, day.year, day.month, day.day);
    EXPECT_EQ(screen->birthdayTextField->text(), day.shown);
    // Sex, height and weight as their wheels start.
    for (int field = 0; field < 3; ++field) tapToolbar("下一项");
    tapToolbar("完成");
    tap("完成");
    answer();
    EXPECT_EQ(alert(), "|添加家人成功！");
    pressAlert("确定");
    EXPECT_EQ(nxtest::dayInChina(std::stoll(memberField("birthday", added))), day.shown);

    screen = openMember(name);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->birthdayTextField->text(), day.shown);
    EXPECT_EQ(nxtest::shownDay(*screen->birthdayPickerView), day.shown);
    screen->back();
    driver.settle();
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneClocks, MemberBirthdayTest, ::testing::ValuesIn(nxtest::kPhoneClocks),
                         [](const auto& info) { return nxtest::phoneClockName(info.param); });

}  // namespace
}  // namespace familytest
