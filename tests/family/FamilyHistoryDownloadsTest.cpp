// End to end: the history pages fetch what other phones put at the loopback cloud. The person switch asks
// for the picked member's readings, and a reading list's pull-down asks for the whole family. The switch
// offers the family as it stands at each opening, however it changed since the page loaded.

#include "BPHistory/history/BPHistoryViewController.h"
#include "BPHistory/lists/ReadingListViewController.h"
#include "measure/picker/MemberGridController.h"
#include "platform/ui/views/Label.h"
#include "tests/Cloud4Function/support/CloudFamilyMember.h"
#include "tests/Cloud4Function/support/ReadingFromAnotherPhone.h"
#include "tests/family/FamilyFixture.h"

namespace familytest {
namespace {

constexpr char kFamilyDownload[] = "familyandmember_download";

class FamilyHistoryDownloadsTest : public FamilyFixture {
 protected:
  void tapTab(HomePageModule module) {
    driver.tap(*home()->tabBar()->viewForItem(home()->itemFor(module).get()));
    driver.settle();
  }
  std::string text(const std::string& outlet) const {
    auto label = driver.find<ui::Label>(outlet);
    return label ? label->text() : "<no " + outlet + ">";
  }
  // The people the history page's switch offers once the title opens it, each shown on the screen.
  std::vector<std::string> offered() {
    home()->viewController()->navigationController()->popToRootViewController(false);
    tapTab(HomePageModuleHistory);
    driver.tap(*driver.find("memberDatabSelectButton"));
    driver.settle();
    auto page =
        std::dynamic_pointer_cast<BPHistoryViewController>(home()->moduleController(HomePageModuleHistory));
    auto strip = std::dynamic_pointer_cast<MemberGridController>(page->selectView());
    if (!page->memberDataPopFlag() || !strip) return {};
    std::vector<std::string> names;
    for (const MemberPickerRow& row : strip->dataMArr()) {
      names.push_back(row.memberRule().value_or(""));
      auto shown = driver.findByText(names.back());
      EXPECT_TRUE(shown && shown->isDescendantOf(strip->view().get())) << names.back();
    }
    return names;
  }
};

TEST_F(FamilyHistoryDownloadsTest, TheSwitchOffersTheMembersAddedAndRemovedSinceThePageLoaded) {
  tapTab(HomePageModuleHistory);
  ASSERT_TRUE(driver.find("arrowImageView")->isHidden());

  addMember("妈妈");
  EXPECT_EQ(offered(), (std::vector<std::string>{"王小明", "妈妈"}));
  tap("妈妈");
  EXPECT_EQ(text("memberDataSelectLabel"), "妈妈的记录");

  addMember("爸爸");
  EXPECT_EQ(offered(), (std::vector<std::string>{"王小明", "妈妈", "爸爸"}));
  driver.tap(*driver.find("memberDatabSelectButton"));
  driver.settle();

  openFamily();
  tap("编辑");
  deleteRow(0);
  EXPECT_EQ(alert(), "|您确定删除家人：妈妈");
  driver.pressAlertButton("确定");
  answer();
  EXPECT_EQ(offered(), (std::vector<std::string>{"王小明", "爸爸"}));
  EXPECT_FALSE(driver.findByText("妈妈"));
}

TEST_F(FamilyHistoryDownloadsTest, APickedMemberShowsTheReadingsOnlyTheCloudHad) {
  std::shared_ptr<MemberUser> grandfather = nxtest::keepCloudFamilyMember(sim->store(), *holder, "爷爷");
  nxtest::saveReadingFromAnotherPhone(sim->store(), grandfather->memberCloudSerialNumber().value_or(0),
                                      "other-phone-1");

  tapTab(HomePageModuleHistory);
  driver.tap(*driver.find("memberDatabSelectButton"));
  driver.settle();
  tap("爷爷");
  EXPECT_EQ(text("memberDataSelectLabel"), "爷爷的记录");
  answer();
  ASSERT_EQ(grandfather->bpMeasureReasult().size(), 1u);
  // The page shows them from its next appearance on.
  tapTab(HomePageModuleMeasure);
  tapTab(HomePageModuleHistory);
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "142/91");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "77");
}

TEST_F(FamilyHistoryDownloadsTest, AListsPullDownBringsAMemberAddedAtTheCloudMeanwhile) {
  tapTab(HomePageModuleHistory);
  EXPECT_TRUE(driver.find("arrowImageView")->isHidden());
  nxtest::saveReadingFromAnotherPhone(sim->store(), cloudMember("外婆")["mberId"], "other-phone-1");
  driver.tap(*driver.find("bpDrawingView"));
  driver.settle();
  auto list = std::dynamic_pointer_cast<ReadingListViewController>(topScreen());
  ASSERT_TRUE(list);
  const std::size_t asked = sim->requestsFor(kFamilyDownload).size();

  driver.drag(*list->table(), {0, 120});
  answer();
  advance(ReadingListViewController::kRefreshSeconds);
  answer();
  EXPECT_EQ(sim->requestsFor(kFamilyDownload).size(), asked + 1);
  // She is in the family with the readings she has at the cloud, and the history page offers its strip.
  ASSERT_EQ(holder->memberUser().size(), 1u);
  EXPECT_EQ(holder->memberUser()[0]->memberRule(), "外婆");
  EXPECT_EQ(holder->memberUser()[0]->bpMeasureReasult().size(), 1u);
  list->back();
  driver.settle();
  EXPECT_FALSE(driver.find("arrowImageView")->isHidden());
}

}  // namespace
}  // namespace familytest
