// The member record's values on its three paths and the editor's form values, without a screen.

#include <gtest/gtest.h>

#include "common/dates/Birthdays.h"
#include "family/members/FamilyMemberForm.h"
#include "family/members/FamilyMembersInfoDic.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Date;
using platform::Value;

class FamilyRecordTest : public nxtest::TestEnvironment {
 protected:
  std::shared_ptr<MemberUser> member() {
    auto made = StoreStack::shared().managedObjectContext()->insertNewObject<MemberUser>();
    made->setMemberRule("妈妈");
    made->setMemberCloudSerialNumber(52399);
    return made;
  }
  const Date now{1434326400.75};
};

// A birthday goes as the whole second it falls in, however far from 1970 (the wheel's days begin in 1900):
// the day it is on in China's time, the cloud's, stays the day picked. The first hours of 1900-01-01 there,
// which the cloud reads as no birthday, go as noon of that day.
TEST_F(FamilyRecordTest, ABirthdayGoesAsAnInstantOfItsDayThatTheCloudKeeps) {
  struct Case {
    double seconds;
    std::int64_t sent;
  };
  const double firstDay = birthdays::earliest().secondsSince1970;  // 1900-01-01 00:00 in China
  const auto noonOfFirstDay = static_cast<std::int64_t>(firstDay) + 12 * 3600;
  for (const Case& c :
       {Case{firstDay, noonOfFirstDay}, Case{-2208988800, noonOfFirstDay},  // the cloud's empty birthday
        Case{-2208988799, -2208988799}, Case{-2147529600, -2147529600},     // 1901-12-13
        Case{-2147443200, -2147443200},                                     // 1901-12-14
        Case{-305193600.4, -305193601},  // 1960-04-30, its day's last second
        Case{1434326400.99, 1434326400}, Case{4102444800, 4102444800}}) {
    const Value form = Value::makeDictionary({{"name", "外婆"}, {"birthday", Date{c.seconds}}});
    EXPECT_EQ(family_record::addRecord(form, Value(), {}, now)["birthday"], Value(c.sent)) << c.seconds;
    EXPECT_EQ(family_record::modifyRecord(form, *member(), Value(), std::nullopt, now)["birthday"],
              Value(c.sent))
        << c.seconds;
  }
}

TEST_F(FamilyRecordTest, TheThreePathsFillEveryEntry) {
  // An add sends what the form lacks as the empty text.
  Value added = family_record::addRecord(Value::makeDictionary({{"name", "外婆"}, {"sex", 1}}), Value(),
                                         platform::Data{1, 2}, now);
  EXPECT_EQ(added, Value::makeDictionary({{"changeType", "1"},
                                          {"fId", ""},
                                          {"memberRule", "外婆"},
                                          {"memberUId", 0},
                                          {"logoData", platform::Data{1, 2}},
                                          {"logoTS", 1434326400},
                                          {"birthday", ""},
                                          {"gender", 1},
                                          {"weight", ""},
                                          {"height", ""},
                                          {"ts", 1434326400}}));

  // A change without a new portrait sends none with the stored portrait's time; with one, the time now.
  auto mum = member();
  mum->setPortraitImageTS(Date{1400000000.5});
  Value form = Value::makeDictionary(
      {{"name", "妈妈"}, {"sex", 1}, {"height", 158}, {"weight", 55.5}, {"birthday", Date{-305193600}}});
  Value changed = family_record::modifyRecord(form, *mum, Value(700052341), std::nullopt, now);
  EXPECT_EQ(changed["logoData"], Value(""));
  EXPECT_EQ(changed["logoTS"], Value(1400000000));
  EXPECT_EQ(changed["birthday"], Value(-305193600));
  EXPECT_EQ(changed["memberUId"], Value(52399));
  changed =
      family_record::modifyRecord(Value::makeDictionary(), *mum, Value(700052341), platform::Data{9}, now);
  EXPECT_EQ(changed["logoData"], Value(platform::Data{9}));
  EXPECT_EQ(changed["logoTS"], Value(1434326400));
  EXPECT_EQ(changed["birthday"], Value(0));

  // A removal sends fixed filler values, whatever the member's profile.
  mum->setHeight(158);
  mum->setSex(0);
  std::optional<Value> removed = family_record::deleteRecord(*mum, 700052341, now);
  ASSERT_TRUE(removed);
  EXPECT_EQ(*removed, Value::makeDictionary({{"changeType", "3"},
                                             {"fId", 700052341},
                                             {"memberRule", "妈妈"},
                                             {"memberUId", 52399},
                                             {"logoData", ""},
                                             {"logoTS", 0},
                                             {"birthday", 1434326400},
                                             {"gender", 1},
                                             {"weight", 150},
                                             {"height", 140},
                                             {"ts", 1434326400}}));
  // No incomplete removal.
  EXPECT_FALSE(family_record::deleteRecord(*mum, std::nullopt, now));
  mum->setMemberRule(std::nullopt);
  EXPECT_FALSE(family_record::deleteRecord(*mum, 700052341, now));
}

TEST_F(FamilyRecordTest, TheFormStartsTheWheelsWithinTheirRangesAndShowsWhatItHolds) {
  struct Height {
    Value stored;
    int row;
  };
  for (const Height& c : {Height{Value(300), 255}, Height{Value(0), 170}, Height{Value(), 170},
                          Height{Value(-4), 170}, Height{Value(171.6), 171}}) {
    EXPECT_EQ(family_form::heightRow(c.stored), c.row) << c.stored.description();
  }
  EXPECT_EQ(family_form::startingWeight(Value(0.5)), 70);
  EXPECT_EQ(family_form::startingWeight(Value()), 70);
  EXPECT_EQ(family_form::startingWeight(Value(65.5)), 65.5);

  family_form::FormTexts texts = family_form::formTexts(
      Value::makeDictionary({{"name", "妈妈"}, {"sex", 3}, {"height", 0.5}, {"weight", 65.5}}), false);
  EXPECT_EQ(texts.sex, "女");
  EXPECT_EQ(texts.height, "");
  EXPECT_EQ(texts.weight, "66 公斤");
  EXPECT_EQ(family_form::sexText(Value(-1)), "");
  EXPECT_EQ(family_form::sexText(Value(0)), "男");
  // An add shows no birthday.
  EXPECT_EQ(family_form::formTexts(Value::makeDictionary({{"birthday", Date{0}}}), true).birthday, "");

  using Field = family_form::Field;
  EXPECT_EQ(family_form::missingFields(Value::makeDictionary({{"name", ""}, {"sex", 0}})),
            (std::vector<Field>{Field::Name, Field::Birthday, Field::Height, Field::Weight}));
}

}  // namespace
