// The family page with members the cloud holds: the rows by cloud number with their separator lines and
// portraits, opening a member outside edit mode only, and deleting a member as a person does it (edit mode,
// the row's delete button, the confirmation), one at a time, with the shown person and push topic moving
// when the deleted member was the one the history showed.

#include <gmock/gmock.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/push/PushService.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXCommDataController.h"
#include "store/services/StoreCloudServices.h"
#include "tests/family/FamilyFixture.h"

namespace familytest {
namespace {

using ::testing::ElementsAre;

class FamilyListTest : public FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    for (const char* name : {"爸爸", "妈妈", "爷爷"}) members.push_back(cloudMember(name));
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const auto& member : list()->memberArr()) names.push_back(member->memberRule().value_or(""));
    return names;
  }
  std::string rightButton() const {
    auto item = list()->navigationItem()->rightBarButtonItem();
    return item ? item->title() : "<none>";
  }
  std::int64_t numberOf(int index) const { return members[static_cast<std::size_t>(index)]["mberId"]; }
  std::string guidOf(int index) const { return members[static_cast<std::size_t>(index)]["memberGUID"]; }

  std::vector<nlohmann::json> members;
};

TEST_F(FamilyListTest, TheRowsGoByNumberWithTheirLinesAndAMemberOpensOnlyOutsideEditMode) {
  openFamily();
  render("family-list-members");
  EXPECT_THAT(listed(), ElementsAre("爸爸", "妈妈", "爷爷"));
  EXPECT_EQ(table()->frame(), ui::Rect(0, 0, 320, 524));
  EXPECT_EQ(table()->rectForRowAtIndexPath({0, 1}).size.height, 50);
  for (int row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row)->topLineImageView()->isHidden(), row != 0);
    EXPECT_FALSE(cell(row)->bottomLineImageView()->isHidden());
  }
  EXPECT_EQ(rightButton(), "编辑");

  tap("妈妈");
  auto screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->pageFrome(), "个人信息");
  EXPECT_EQ(screen->memberUser()->memberCloudSerialNumber(), numberOf(1));
  screen->back();
  driver.settle();

  tap("编辑");
  EXPECT_TRUE(list()->isEditSelect());
  EXPECT_EQ(rightButton(), "完成");
  tap("妈妈");
  EXPECT_TRUE(list());
  tap("完成");
  EXPECT_EQ(rightButton(), "编辑");
}

// The family page and a member's editor are pushed over the Me page without touching the home screen's
// depth marker, which stays as the Me module set it.
TEST_F(FamilyListTest, TheFamilyPagesLeaveTheHomeScreensDepthMarkerAlone) {
  auto page = openFamily();
  EXPECT_EQ(home()->currentPage(), 1);
  openMember("妈妈");
  EXPECT_EQ(home()->currentPage(), 1);
  editor()->back();
  driver.settle();
  EXPECT_EQ(home()->currentPage(), 1);
  page->back();
  driver.settle();
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(home()->currentPage(), 1);
}

// A family download refused before it is sent announces its end at once: the overlay goes with it, not
// after its time limit with a time-out message.
TEST_F(FamilyListTest, ADownloadRefusedAtOnceEndsTheOverlayAtOnce) {
  StoreCloudServices::install(nullptr);
  const std::size_t downloads = sim->requestsFor("familyandmember_download").size();
  auto page = openFamily();
  ASSERT_TRUE(page);
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(alert(), "");
  advance(CloudWait::limitSeconds() + 1);
  driver.settle();
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(alert(), "");
  EXPECT_EQ(sim->requestsFor("familyandmember_download").size(), downloads);
}

TEST_F(FamilyListTest, DeletingTheShownMemberMovesTheShownPersonAndItsPushTopic) {
  openFamily();
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(numberOf(1)));
  NXCommDataController::registerPushTopic(8);
  ASSERT_TRUE(push::PushService::shared().topics().contains(guidOf(1)));
  tap("编辑");

  // Cancel keeps the member and sends nothing.
  deleteRow(1);
  EXPECT_EQ(alert(), "|您确定删除家人：妈妈");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("取消", "确定"));
  driver.pressAlertButton(0);
  driver.settle();
  EXPECT_THAT(listed(), ElementsAre("爸爸", "妈妈", "爷爷"));
  EXPECT_TRUE(memberBodies().empty());

  deleteRow(1);
  driver.pressAlertButton(1);
  answer();
  EXPECT_THAT(listed(), ElementsAre("爸爸", "爷爷"));
  ASSERT_EQ(memberBodies().size(), 1u);
  const std::string ts = memberField("ts");
  EXPECT_EQ(memberBodies()[0], "&QueueNum=423&Un=13800000000&VerifyToken=" + token(holderNumber()) +
                                   "&changeType=3&fId=" + std::to_string(*holder->fId()) +
                                   "&memberRule=" + escaped("妈妈") +
                                   "&memberUId=" + std::to_string(numberOf(1)) + "&logoTS=0&birthday=" + ts +
                                   "&gender=1&weight=150&height=140&ts=" + ts + "&logoData=");
  EXPECT_FALSE(sim->store().isFamilyMember(holderNumber(), numberOf(1)));
  EXPECT_EQ(holder->memberUser().size(), 2u);
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), std::to_string(holderNumber()));
  EXPECT_FALSE(push::PushService::shared().topics().contains(guidOf(1)));
  EXPECT_TRUE(push::PushService::shared().topics().contains(shelltest::kHolderName));

  // A refusal keeps the row and says nothing; the last member's deletion takes the edit button away.
  sim->script(kMemberWord, cloudsim::SimFault::code(205));
  deleteRow(0);
  driver.pressAlertButton(1);
  answer();
  EXPECT_EQ(alert(), "");
  EXPECT_THAT(listed(), ElementsAre("爸爸", "爷爷"));
  for (int row : {1, 0}) {
    deleteRow(row);
    driver.pressAlertButton(1);
    answer();
  }
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(rightButton(), "<none>");
  EXPECT_FALSE(driver.find("noFamilyMemberLabel")->isHidden());
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), std::to_string(holderNumber()));
}

TEST_F(FamilyListTest, OneDeletionAtATimeAndItRemovesTheMemberItAskedAbout) {
  openFamily();
  tap("编辑");
  deleteRow(0);
  driver.pressAlertButton(1);
  // Another row's delete button pressed before the cloud answered the first deletion: nothing is asked and
  // the row's delete control goes.
  list()->tableViewCommitEditingStyleForRowAtIndexPath(*table(), ui::TableViewCellEditingStyle::Delete,
                                                       {0, 2});
  answer();
  EXPECT_EQ(alert(), "");
  EXPECT_THAT(listed(), ElementsAre("妈妈", "爷爷"));
  EXPECT_EQ(memberBodies().size(), 1u);
  EXPECT_EQ(memberField("memberUId"), std::to_string(numberOf(0)));
  EXPECT_FALSE(cell(1)->deleteConfirmationButton());
}

TEST_F(FamilyListTest, APortraitLoadedByItsAddressIsKeptAsAnEightyPointThumbnail) {
  ui::ImagePtr picture = ui::Image::named("默认头像@2x.png")->resized({200, 100}, 1);
  platform::Data png = picture->pngData().value();
  sim->putPicture("mum.png", std::string(png.begin(), png.end()), "image/png");
  sim->store().changeFamilyMember(holderNumber(), numberOf(1), [&](nlohmann::json& entry) {
    entry["headImgUrl"] = sim->url() + "/pictures/mum.png";
  });
  openFamily();
  answer();
  auto member = list()->memberArr().at(1);
  ASSERT_TRUE(member->portraitImage());
  ui::ImagePtr kept = ui::Image::fromData(*member->portraitImage());
  EXPECT_EQ(kept->pixelWidth(), 80);
  EXPECT_EQ(kept->pixelHeight(), 40);
  EXPECT_EQ(cell(1)->memberImageView()->image()->pixelWidth(), 80);
  // Members without a portrait keep the placeholder.
  EXPECT_FALSE(list()->memberArr().at(0)->portraitImage());
  EXPECT_EQ(driver.imageName(*cell(0)->memberImageView()), "默认头像@2x.png");
}

}  // namespace
}  // namespace familytest
