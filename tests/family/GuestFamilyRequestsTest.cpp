// The guest, signed in from the sign-in screen as a person does, pulls a reading list down: each pull sends
// one family request, which the loopback cloud refuses, and nothing asks for the guest's family again however
// long the guest stays.

#include "BPHistory/lists/ReadingListViewController.h"
#include "app/home/HomePageViewController.h"
#include "tests/User/AccountFixture.h"

namespace familytest {
namespace {

constexpr char kFamilyDownload[] = "familyandmember_download";

class GuestFamilyRequestsTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    useFacadeOperations();
  }
  std::size_t familyRequests() const { return sim->requestsFor(kFamilyDownload).size(); }
};

TEST_F(GuestFamilyRequestsTest, EachPullAsksForTheFamilyOnceAndNothingAsksAgain) {
  openSignIn();
  tap(signInScreen()->guestButton);
  ASSERT_EQ(topScreen(), home());
  // The guest's record, held as a screen showing the guest holds it.
  const std::shared_ptr<User> guest = NXUserDatabaseControllerYQ::getCurrentUser();
  ASSERT_TRUE(guest);
  ASSERT_EQ(guest->NuvexaCloud(), "Guest");
  // The guest's home hides its tab bar: the history module is shown as its tab shows it.
  home()->addHistoryModule();
  home()->selectItem(HomePageModuleHistory);
  driver.settle();
  auto chart = driver.find("bpDrawingView");
  ASSERT_TRUE(chart);
  driver.tap(*chart);
  driver.settle();
  auto list = std::dynamic_pointer_cast<ReadingListViewController>(topScreen());
  ASSERT_TRUE(list);
  advance(30 * 60);
  answer();
  const std::size_t before = familyRequests();

  for (std::size_t pull = 1; pull <= 2; ++pull) {
    driver.drag(*list->table(), {0, 120});
    answer();
    ASSERT_TRUE(list->refreshingFlag());
    advance(ReadingListViewController::kRefreshSeconds);
    answer();
    ASSERT_EQ(familyRequests(), before + pull);
    const cloudsim::SimRecordedRequest asked = sim->requestsFor(kFamilyDownload).back();
    EXPECT_EQ(asked.form.at("Un"), "Guest");
    advance(2 * 60 * 60);
    answer();
    EXPECT_EQ(familyRequests(), before + pull) << "asked again after pull " << pull;
  }
  EXPECT_EQ(alert(), "");
}

}  // namespace
}  // namespace familytest
