// A member's birthday is the day picked on the editor's wheel, on a phone in any zone at any hour and on any
// day the wheel offers, from its first (1900-01-01) on: the day the cloud receives (read in China's time, as
// its profiles are), and the day the member's editor shows when opened again, with the member's profile
// downloaded from the cloud. Spun fast with the mouse wheel or tapped, the wheel's field keeps the day the
// wheel rests on.

#include <gmock/gmock.h>

#include "tests/family/FamilyFixture.h"
#include "tests/support/DateWheels.h"
#include "tests/support/PhoneClocks.h"

namespace familytest {
namespace {

// The add page opened from the family page, the name typed, then on to the birthday wheel; and the rest of
// the form left as its wheels start, the form done.
class BirthdayFixture : public FamilyFixture {
 protected:
  std::shared_ptr<FamilyMemberViewController> addingUpToTheBirthday(const std::string& name = "妈妈") {
    tap("+ 添加家人");
    auto screen = editor();
    if (!screen) return nullptr;
    typeInto(screen->nameTextField, name);
    tapToolbar("下一项");
    return screen;
  }
  void finishAdding() {
    for (int field = 0; field < 3; ++field) tapToolbar("下一项");
    tapToolbar("完成");
    tap("完成");
    answer();
  }
};

class MemberBirthdayTest : public BirthdayFixture, public ::testing::WithParamInterface<nxtest::PhoneClock> {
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
    auto screen = addingUpToTheBirthday(name);
    ASSERT_TRUE(screen);
    nxtest::turnDateWheel(driver, *screen->birthdayPickerView, day.year, day.month, day.day);
    EXPECT_EQ(screen->birthdayTextField->text(), day.shown);
    finishAdding();
    EXPECT_EQ(alert(), "|添加家人成功！");
    pressAlert("确定");
    EXPECT_EQ(nxtest::dayTheCloudHolds(std::stoll(memberField("birthday", added))), day.shown);

    screen = openMember(name);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->birthdayTextField->text(), day.shown);
    EXPECT_EQ(nxtest::shownDay(*screen->birthdayPickerView), day.shown);
    screen->back();
    driver.settle();
  }
}

class BirthdayWheelTest : public BirthdayFixture {
 protected:
  // The middle of the component's wheel on the screen.
  ui::Point wheelOnScreen(ui::PickerView& picker, int component) const {
    ui::Rect shown = driver.frameOnScreen(picker);
    ui::Rect wheel = picker.frameOfComponent(component);
    return {shown.minX() + wheel.midX(), shown.minY() + wheel.midY()};
  }
};

// Each sequence starts from 1958年3月6日 and is done quickly, each notch cutting short the turn before it.
TEST_F(BirthdayWheelTest, TheFieldKeepsTheDayTheWheelRestsOnHoweverItsTurnsWereCutShort) {
  openFamily();
  auto screen = addingUpToTheBirthday();
  ASSERT_TRUE(screen);
  ui::DatePicker& birthday = *screen->birthdayPickerView;
  ui::PickerView& wheels = *birthday.pickerView();
  constexpr int kMonth = 1, kDay = 2;

  struct Move {
    int component;
    int notches;        // towards the user: later rows
    int tappedDay = 0;  // else a tap on the row of this day, where it shows at that moment
    double after = 0;   // seconds let pass before the next move
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
    const char* day;
  };
  for (const Case& c : std::vector<Case>{
           {"three notches down", {{kDay, 3}}, "1958年3月9日"},
           {"up past the first day", {{kDay, -8}}, "1958年3月1日"},
           {"down past the last day", {{kDay, 30}}, "1958年3月31日"},
           {"up then down", {{kDay, -2}, {kDay, 5}}, "1958年3月9日"},
           {"interrupted mid-turn by a notch back", {{kDay, 1, 0, 0.1}, {kDay, -1}}, "1958年3月6日"},
           {"down to the end then up from it", {{kDay, 30}, {kDay, -1}}, "1958年3月30日"},
           {"a tap on a row", {{kDay, 0, 8}}, "1958年3月8日"},
           {"a tap on a row above, mid-turn", {{kDay, 2, 0, 0.1}, {kDay, 0, 5}}, "1958年3月5日"},
           {"the month and the day together", {{kMonth, 1}, {kDay, -8}}, "1958年4月1日"},
           {"eight notches up from the 6th", {{kDay, -8}}, "1958年3月1日"},
       }) {
    SCOPED_TRACE(c.name);
    nxtest::turnDateWheel(driver, birthday, "1958年", 3, 6);
    ASSERT_EQ(screen->birthdayTextField->text(), "1958年3月6日");
    for (const Move& move : c.moves) {
      if (move.notches != 0) {
        EXPECT_TRUE(driver.wheel(wheelOnScreen(wheels, move.component), move.notches));
      } else {
        auto row = wheels.viewForRow(move.tappedDay - 1, move.component);
        ASSERT_TRUE(row && driver.isVisible(*row));
        driver.tapAt(driver.frameOnScreen(*row).center());
      }
      advance(move.after);
    }
    driver.settle();
    EXPECT_EQ(nxtest::shownDay(birthday), c.day);
    EXPECT_EQ(screen->birthdayTextField->text(), c.day);
  }

  // The last day shown is the one kept once the form is done.
  finishAdding();
  EXPECT_EQ(screen->birthdayTextField->text(), "1958年3月1日");
  EXPECT_EQ(alert(), "|添加家人成功！");
  EXPECT_EQ(nxtest::dayInChina(std::stoll(memberField("birthday"))), "1958年3月1日");
}

INSTANTIATE_TEST_SUITE_P(PhoneClocks, MemberBirthdayTest, ::testing::ValuesIn(nxtest::kPhoneClocks),
                         [](const auto& info) { return nxtest::phoneClockName(info.param); });

}  // namespace
}  // namespace familytest
