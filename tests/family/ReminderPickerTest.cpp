// The reminder member picker: the family by cloud user number under its heading, the empty view, the
// portraits (the stored one shown, a fetched one kept as an 80-point thumbnail) and the way to a member's
// list.

#include <gmock/gmock.h>

#include "family/cells/FamilyManagementTableViewCell.h"
#include "family/reminders/screens/MemberRemindViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/family/ReminderFixture.h"

namespace {

// A picture of that size in points, as PNG bytes.
std::string pngOf(ui::Size size, const ui::Color& color) {
  // A scale of 1 makes the PNG's pixel size equal the size in points, which the size checks on
  // portraits depend on.
  ui::ImageContext context(size, true, 1);
  context.graphics().setFillColor(color);
  context.graphics().fillRect({0, 0, size.width, size.height});
  // value() throws if the image gives no PNG data, so a failed encoding stops the test at once.
  platform::Data png = context.makeImage()->pngData().value();
  return std::string(png.begin(), png.end());
}

class ReminderPickerTest : public familytest::ReminderFixture {
 protected:
  // A member kept only on the phone, with the cloud user number given.
  std::shared_ptr<MemberUser> addLocalMember(std::int64_t number, const std::string& name) {
    auto context = StoreStack::shared().managedObjectContext();
    auto added = context->insertNewObject<MemberUser>();
    added->setMemberCloudSerialNumber(number);
    added->setMemberRule(name);
    holder->addMemberUserObject(added);
    EXPECT_TRUE(context->save());
    return added;
  }
  // Returns null when the cell at that row of section 0 is not a FamilyManagementTableViewCell.
  std::shared_ptr<FamilyManagementTableViewCell> row(const MearningRemindViewController& picker, int index) {
    return std::dynamic_pointer_cast<FamilyManagementTableViewCell>(
        picker.remindFamilyMemberTable()->cellForRowAtIndexPath({0, index}));
  }
  // Serves a blue PNG of that size from the loopback cloud and returns the URL a member's portrait
  // can point to.
  std::string servePortrait(ui::Size size) {
    sim->putPicture("portrait.png", pngOf(size, ui::Color::blueColor()), "image/png");
    return sim->url() + "/pictures/portrait.png";
  }
};

TEST_F(ReminderPickerTest, OneMemberIsListedUnderTheHeadingWithBothLines) {
  auto picker = openPicker();
  render("reminder-picker");
  EXPECT_TRUE(driver.findByText("选择家人"));
  // The table starts below the 64-point bar and takes the rest of the screen: 568 minus 64 gives
  // 504.
  EXPECT_EQ(picker->remindFamilyMemberTable()->frame(), ui::Rect(0, 64, 320, 504));
  auto heading = driver.findByText("选择想要推送的家人");
  ASSERT_TRUE(heading);
  EXPECT_EQ(driver.frameOnScreen(*heading), ui::Rect(20, 64, 300, 50));
  EXPECT_EQ(heading->superview()->backgroundColor(), ui::Color::rgb(248, 248, 248));
  EXPECT_FALSE(driver.isVisible(*picker->noMemberLabel()));
  auto cell = row(*picker, 0);
  EXPECT_EQ(cell->memberName()->text(), "妈妈");
  EXPECT_FALSE(cell->topLineImageView()->isHidden());
  EXPECT_FALSE(cell->bottomLineImageView()->isHidden());
  EXPECT_EQ(cell->memberImageView()->layer().cornerRadius(), 20);
  // Without any portrait the row shows the default picture.
  EXPECT_EQ(driver.imageName(*cell->memberImageView()), "默认头像@2x.png");
}

// Numbers 1 and 90000000 fall on either side of the fixture member's number, so sorting by number
// puts 奶奶, 妈妈, 爸爸 in that order whatever order they were added in.
TEST_F(ReminderPickerTest, MembersAreListedByCloudUserNumber) {
  addLocalMember(90000000, "爸爸");
  addLocalMember(1, "奶奶");
  auto picker = openPicker();
  std::vector<std::string> names;
  std::vector<bool> topLines;
  for (int i = 0; i < 3; ++i) {
    names.push_back(row(*picker, i)->memberName()->text());
    topLines.push_back(!row(*picker, i)->topLineImageView()->isHidden());
    EXPECT_FALSE(row(*picker, i)->bottomLineImageView()->isHidden());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("奶奶", "妈妈", "爸爸"));
  // Only the first row shows its top line; every row shows its bottom line.
  EXPECT_THAT(topLines, ::testing::ElementsAre(true, false, false));
}

TEST_F(ReminderPickerTest, WithoutFamilyTheEmptyViewShowsInsteadOfTheTable) {
  // Deleting and saving the fixture's only member leaves the holder with no family on the phone.
  StoreStack::shared().managedObjectContext()->deleteObject(member);
  ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save());
  auto picker = openPicker();
  render("reminder-picker-empty");
  EXPECT_TRUE(picker->remindFamilyMemberTable()->isHidden());
  EXPECT_TRUE(driver.isVisible(*picker->noMemberLabel()));
  EXPECT_TRUE(driver.isVisible(*picker->noMemberImage()));
}

// With a 480-point screen the same rule gives 480 minus 64, that is 416.
TEST_F(ReminderPickerTest, OnTheShortPhoneTheTableIsShorter) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  EXPECT_EQ(openPicker()->remindFamilyMemberTable()->frame(), ui::Rect(0, 64, 320, 416));
}

// A 400 by 200 fetched picture is kept 80 points wide with its shape: 200 × 80 / 400 gives 40
// points high.
TEST_F(ReminderPickerTest, AFetchedPortraitIsKeptAsAnEightyPointThumbnail) {
  member->setPortraitImageURL(servePortrait({400, 200}));
  auto picker = openPicker();
  runUntilIdle();
  driver.settle();
  ASSERT_TRUE(member->portraitImage());
  ui::ImagePtr kept = ui::Image::fromData(*member->portraitImage());
  EXPECT_EQ(kept->size(), ui::Size(80, 40));
  // No unsaved changes remain, so the thumbnail was already saved to the store.
  EXPECT_FALSE(StoreStack::shared().managedObjectContext()->hasChanges());
  EXPECT_EQ(row(*picker, 0)->memberImageView()->image()->size(), ui::Size(80, 40));
}

// The stored 30 by 30 picture stays both shown and stored, though a 400 by 200 one is served at
// the member's URL.
TEST_F(ReminderPickerTest, AStoredPortraitIsShownWithoutFetchingOne) {
  std::string stored = pngOf({30, 30}, ui::Color::redColor());
  member->setPortraitImage(platform::Data(stored.begin(), stored.end()));
  member->setPortraitImageURL(servePortrait({400, 200}));
  auto picker = openPicker();
  runUntilIdle();
  driver.settle();
  EXPECT_EQ(row(*picker, 0)->memberImageView()->image()->size(), ui::Size(30, 30));
  EXPECT_EQ(ui::Image::fromData(*member->portraitImage())->size(), ui::Size(30, 30));
}

// A URL the cloud cannot serve leaves the default picture in the row and nothing stored on the
// member.
TEST_F(ReminderPickerTest, APortraitThatDoesNotLoadLeavesThePlaceholder) {
  member->setPortraitImageURL(sim->url() + "/pictures/missing.png");
  auto picker = openPicker();
  runUntilIdle();
  driver.settle();
  EXPECT_EQ(driver.imageName(*row(*picker, 0)->memberImageView()), "默认头像@2x.png");
  EXPECT_FALSE(member->portraitImage());
}

// 爸爸 lands on row 1 because his number 90000000 sorts after the fixture member's.
TEST_F(ReminderPickerTest, TappingAMemberOpensThatMembersReminderList) {
  auto other = addLocalMember(90000000, "爸爸");
  auto picker = openPicker();
  driver.tap(*row(*picker, 1));
  driver.settle();
  auto list = top<MemberRemindViewController>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->remindMemberUser(), other);
}

// The picker is pushed over the Measure module without touching the home screen's depth marker.
TEST_F(ReminderPickerTest, ThePickerLeavesTheHomeScreensDepthMarkerAlone) {
  ASSERT_EQ(home()->currentPage(), 0);
  auto picker = openPicker();
  EXPECT_EQ(home()->currentPage(), 0);
  // Going back pops straight to the home screen.
  picker->back();
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  EXPECT_EQ(home()->currentPage(), 0);
}

}  // namespace
