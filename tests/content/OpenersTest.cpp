// The screens of other subsystems open the real content pages: the measuring screen's welcome card and the
// splash's link picture the general web page with the person's number, an article push the list of its kind.

#include <gtest/gtest.h>

#include "content/web/LearnWebViewController.h"
#include "platform/foundation/Json.h"
#include "platform/push/RemoteNotifications.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/web/WebView.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

using platform::Value;

class OpenersTest : public ContentFixture {
 protected:
  // A running festival activity with one article of `type` ("1" the splash's picture, "2" the welcome
  // card's), whose link is an article page of the loopback cloud.
  std::string publishActivity(const std::string& type, int shownOnSplash) {
    const std::string link = sim->url() + "/articles/article-1001?from=activity";
    nlohmann::json notice = {{"DataId", 9100},
                             {"PaperType", type},
                             {"CreateDate", "2015-06-14-08-30-00"},
                             {"Title", "中秋活动"},
                             {"PaperContent", ""},
                             {"PaperUrl", link},
                             {"ImgUrl", sim->url() + "/pictures/moon.png"}};
    cloudsim::publishActivity(sim->store(), {{"ActCode", "MOON"},
                                             {"ActIsView", shownOnSplash},
                                             {"ActLimit", "0"},
                                             {"ActState", 1},
                                             {"EndTime", kNow + 86400},
                                             {"Data", {notice}}});
    return link;
  }
  // The general web page on top, its page loaded.
  std::shared_ptr<LearnWebViewController> webPageOnTop() {
    auto page = std::dynamic_pointer_cast<LearnWebViewController>(topScreen());
    if (page) runUntil([&] { return !page->webView()->pageTitle().empty(); });
    return page;
  }
};

TEST_F(OpenersTest, TheWelcomeCardsButtonOpensTheActivitysPageForThePerson) {
  const std::string link = publishActivity("2", 0);
  startSignedIn();
  advance(1);
  driver.settle();
  ASSERT_TRUE(driver.tapText("查看详情"));
  driver.settle();
  auto page = webPageOnTop();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->webStr(), link + "&u=" + std::to_string(holderNumber()));
  EXPECT_EQ(page->webTitle(), "中秋活动");
  EXPECT_EQ(page->webView()->pageTitle(), "晨起一杯温水");
  render("welcome-card-page");
}

TEST_F(OpenersTest, TheSplashsLinkPictureOpensTheActivitysPageForThePerson) {
  const std::string link = publishActivity("1", 1);
  holder = keepSignedInAccount();
  launch();
  advance(1);
  std::shared_ptr<ui::Button> button;
  for (const auto& subview : delegate->rView->subviews())
    if (auto found = std::dynamic_pointer_cast<ui::Button>(subview)) button = found;
  ASSERT_TRUE(button);
  driver.tap(*button);
  driver.settle();
  auto page = webPageOnTop();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->webStr(), link + "&u=" + std::to_string(holderNumber()));
  EXPECT_EQ(page->webView()->pageTitle(), "晨起一杯温水");
}

TEST_F(OpenersTest, AMorningTipPushOpensTheMorningTipsList) {
  startSignedIn();
  ui::Application::shared().moveToBackground();
  ui::Application::shared().returnToForeground();
  Value payload =
      Value::makeDictionary({{"pushType", "PUSH_YSZBD"}, {"OtherInfo", 1001}, {"OtherInfoKey", 1}});
  push::RemoteNotifications::shared().deliver(Value::makeDictionary(
      {{"aps", Value::makeDictionary({{"alert", "新消息"}})}, {"payload", *platform::toJson(payload)}}));
  runUntilIdle();
  driver.settle();
  auto list = std::dynamic_pointer_cast<ImageScrollViewController>(topScreen());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->pageFrome(), "养生早8点");
  EXPECT_EQ(home()->curModule(), HomePageModuleLearn);
  EXPECT_FALSE(list->dataMArr().empty());
}

}  // namespace
}  // namespace contenttest
