// Who measures: the picker over the measuring screen and the member strip of the history page, the same
// people in the same order; a pick measures for that person.

#include <gtest/gtest.h>

#include "common/notifications/MeasureNotifications.h"
#include "measure/run/MeasurementSaving.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "measure/screens/SelectMemberBPClass.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/collections/CollectionView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

// Kind passed to queued for a member's readings, where the holder's readings use 0 in the
// measuring screen test.
constexpr int kMemberBloodPressure = 75;

class MemberPickerTest : public MeasureFixture {
 protected:
  // Every test starts signed in, and each start or member-select notification is logged as its
  // name plus the posted cloud number, so tests can check both the order and the person announced.
  void SetUp() override {
    MeasureFixture::SetUp();
    signIn();
    for (const char* name : {kStartBPMeasureNotification, kSelectMemberBPDataNotification})
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) {
            posted.push_back(n.name + " " + n.userInfo["CloudSerialNumber"].description());
          });
  }
  // Each row's shown name in row order, with "" where the row has none.
  std::vector<std::string> names(const MemberGridController& grid) const {
    std::vector<std::string> shown;
    for (const MemberPickerRow& row : grid.dataMArr()) shown.push_back(row.memberRule().value_or(""));
    return shown;
  }
  // Tests compare this count with the members they added, so opening a picker or strip must create
  // no member records.
  std::size_t memberRecords() const {
    return StoreStack::shared().managedObjectContext()->fetch<MemberUser>({}).size();
  }
  std::vector<std::string> posted;
};

// The two members sit 7 below and 7 above the holder's cloud number, so by number the order is the
// lower member, the holder, then the higher member.
TEST_F(MemberPickerTest, ThePickerListsEveryoneByCloudNumberAndAPickMeasuresForThatPerson) {
  auto younger = addMember(holderNumber() + 7, "妈妈");
  auto older = addMember(holderNumber() - 7, "爸爸");
  monitorMeasures({142, 92, 80, false});
  showHome();
  ASSERT_TRUE(waitForMonitor());

  driver.tap(*driver.find("bpStartMeasureButton"));
  driver.settle();
  auto picker = measuring()->measureMemberView();
  ASSERT_NE(picker, nullptr);
  // The picker covers the full 320 × 568 screen, and no measurement starts before a pick.
  EXPECT_EQ(picker->view()->frame(), ui::Rect(0, 0, 320, 568));
  EXPECT_EQ(names(*picker), (std::vector<std::string>{"爸爸", "李雷", "妈妈"}));
  EXPECT_FALSE(monitor->isMeasuring());

  // A pick posts start and then select with the picked number, removes the picker, and stores that
  // number as the current member.
  driver.tap(*driver.findByText("妈妈"));
  const std::string number = std::to_string(holderNumber() + 7);
  EXPECT_EQ(posted, (std::vector<std::string>{"StartBPMeasure " + number, "SelectMemberBPData " + number}));
  EXPECT_EQ(picker->view()->superview(), nullptr);
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), number);
  ASSERT_TRUE(waitForMeasurementEnd());

  ASSERT_NE(resultScreen(), nullptr);
  EXPECT_EQ(resultScreen()->memberUser(), younger);
  // The reading belongs to the member only: none goes to the holder, and one entry is queued under
  // the member's number.
  ASSERT_EQ(younger->bpMeasureReasult().size(), 1u);
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().empty());
  EXPECT_EQ(queued(kMemberBloodPressure, holderNumber() + 7).size(), 1u);
  EXPECT_EQ(memberRecords(), 2u);
}

TEST_F(MemberPickerTest, PickingTheAccountHolderMeasuresForHim) {
  addMember(holderNumber() + 7, "妈妈");
  showHome();
  ASSERT_TRUE(waitForMonitor());
  driver.tap(*driver.find("bpStartMeasureButton"));
  driver.settle();
  driver.tap(*driver.findByText("李雷"));
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), std::to_string(holderNumber()));
  ASSERT_TRUE(waitForMeasurementEnd());
  ASSERT_NE(resultScreen(), nullptr);
  // For the holder the result screen has no member, and the reading is stored on the current user.
  EXPECT_EQ(resultScreen()->memberUser(), nullptr);
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size(), 1u);
}

TEST_F(MemberPickerTest, ClosingThePickerMeasuresNothing) {
  addMember(holderNumber() + 7, "妈妈");
  showHome();
  ASSERT_TRUE(waitForMonitor());
  // Opening and closing three times must post nothing, start no measurement and add no member
  // record.
  for (int opened = 0; opened < 3; ++opened) {
    driver.tap(*driver.find("bpStartMeasureButton"));
    driver.settle();
    driver.tap(*closeControl(*measuring()->measureMemberView()));
    driver.settle();
    EXPECT_EQ(measuring()->measureMemberView()->view()->superview(), nullptr);
  }
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(monitor->isMeasuring());
  EXPECT_EQ(memberRecords(), 1u);
}

// A number with no member record falls back to the current user, with no member attached.
TEST_F(MemberPickerTest, AReadingForAMemberWhoIsGoneIsTheAccountHoldersReading) {
  const platform::Value result =
      platform::Value::makeDictionary({{"SYS", 128}, {"DIA", 84}, {"heartRate", 70}, {"xinlvbuqi", 0}});
  auto saved = saveMeasuredResult(result, {}, holderNumber() + 99, {"KA10L", "A1B2C3D4E5F6"});
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->user(), NXUserDatabaseControllerYQ::getCurrentUser());
  EXPECT_EQ(saved->memberUser(), nullptr);
}

TEST_F(MemberPickerTest, TheStripListsTheSamePeopleAndAnnouncesThePick) {
  addMember(holderNumber() + 7, "妈妈");
  addMember(holderNumber() - 7, "爸爸");
  showHome();
  auto strip = std::make_shared<SelectMemberBPClass>();
  home()->view()->addSubview(strip->view());
  // Three appear and disappear cycles must not duplicate rows or member records.
  for (int appearance = 0; appearance < 3; ++appearance) {
    strip->beginAppearanceTransition(true, false);
    strip->endAppearanceTransition();
    strip->beginAppearanceTransition(false, false);
    strip->endAppearanceTransition();
  }
  EXPECT_EQ(names(*strip), (std::vector<std::string>{"爸爸", "李雷", "妈妈"}));
  EXPECT_EQ(memberRecords(), 2u);
  EXPECT_EQ(strip->myScrollView()->frame(), SelectMemberBPClass::kFrame);
  driver.settle();

  // A tap on the strip announces only the selection; unlike the picker, it posts no start.
  driver.tap(*driver.findByText("李雷"));
  EXPECT_EQ(posted, (std::vector<std::string>{"SelectMemberBPData " + std::to_string(holderNumber())}));
}

// With a 480-high screen the strip's scroll and collection views shrink to 375, and the picker's
// collection starts at y 100 with a height of 380.
TEST_F(MemberPickerTest, OnTheShortPhoneTheGridsAreShorter) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  auto strip = std::make_shared<SelectMemberBPClass>();
  strip->view();
  EXPECT_EQ(strip->myScrollView()->frame(), ui::Rect(0, 0, 320, 375));
  EXPECT_EQ(strip->myConllection()->frame(), ui::Rect(0, 0, 320, 375));
  auto picker = std::make_shared<MeasureMemberViewController>();
  picker->view();
  EXPECT_EQ(picker->myConllection()->frame(), ui::Rect(0, 100, 320, 380));
}

}  // namespace
}  // namespace measuretest
