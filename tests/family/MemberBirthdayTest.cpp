// A member's birthday is the day picked on the editor's wheel, on a phone in any zone at any hour: the day
// the cloud receives (read in China's time, as its profiles are) and the day the member's editor shows when
// opened again.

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
  openFamily();
  tap("+ 添加家人");
  auto screen = editor();
  ASSERT_TRUE(screen);
  typeInto(screen->nameTextField, "妈妈");
  tapToolbar("下一项");
  nxtest::turnDateWheel(driver, *screen->birthdayPickerView, "1958年", 3, 1);
  EXPECT_EQ(screen->birthdayTextField->text(), "1958年3月1日");
  // Sex, height and weight as their wheels start.
  for (int field = 0; field < 3; ++field) tapToolbar("下一项");
  tapToolbar("完成");
  tap("完成");
  answer();
  EXPECT_EQ(alert(), "|添加家人成功！");
  pressAlert("确定");
  EXPECT_EQ(nxtest::dayInChina(std::stoll(memberField("birthday"))), "1958年3月1日");

  screen = openMember("妈妈");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->birthdayTextField->text(), "1958年3月1日");
  EXPECT_EQ(nxtest::shownDay(*screen->birthdayPickerView), "1958年3月1日");
}

INSTANTIATE_TEST_SUITE_P(PhoneClocks, MemberBirthdayTest, ::testing::ValuesIn(nxtest::kPhoneClocks),
                         [](const auto& info) { return nxtest::phoneClockName(info.param); });

}  // namespace
}  // namespace familytest
