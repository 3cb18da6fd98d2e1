// The web page screens: the page loads its address unchanged from the loopback cloud and shows its title,
// text and date; offline an alert says so; without an address "网络错误" shows; the frames by phone; back
// pops; a memory warning takes the web view away for good.

#include <gtest/gtest.h>

#include "common/shell/PushedPage.h"
#include "content/web/HealthFoodWebViewController.h"
#include "content/web/LearnWebViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/web/WebView.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

// Opens web pages directly with a given address and title, and checks what a memory warning leaves
// behind.
class WebPageTest : public ContentFixture {
 protected:
  template <class Page>
  std::shared_ptr<Page> open(std::optional<std::string> address, std::optional<std::string> title) {
    auto page = std::make_shared<Page>();
    // Address and title are set before the push, so the page has them when it loads; nullopt and
    // an empty string are passed on as they are.
    page->setWebStr(std::move(address));
    page->setWebTitle(std::move(title));
    pushPage(page);
    driver.settle();
    return page;
  }
  // An override with no reachability flags makes the page see no network.
  void offline() { platform::Reachability::setOverride(platform::ReachabilityFlags{}); }
  // Two memory warnings on the open page: its web view leaves the screen and is let go of for good (no
  // delegate, nobody holding it), and the page area stays empty.
  void expectMemoryWarningsDropTheWebView(WebPageScreen& page, const std::string& picture) {
    std::shared_ptr<ui::WebView> web = page.webView();
    ASSERT_TRUE(web && web->window());
    // Kept so the test can check afterwards that the page's title is no longer on the screen.
    const std::string pageTitle = web->pageTitle();
    ASSERT_FALSE(pageTitle.empty());
    std::weak_ptr<ui::WebView> dropped = web;
    driver.raiseMemoryWarning();
    EXPECT_FALSE(page.webView());
    // After the warning the page, the view tree and the web view's delegate have all let go.
    EXPECT_FALSE(web->superview());
    EXPECT_FALSE(web->delegate());
    // The test's own reference goes last, so expiry proves nobody else holds the web view.
    web.reset();
    EXPECT_TRUE(dropped.expired()) << "nobody holds the web view";
    EXPECT_TRUE(page.view()->subviews().empty()) << "the page area stays empty";
    EXPECT_FALSE(driver.findByText(pageTitle));
    render(picture);
    // A second warning brings nothing back: no web view exists anywhere.
    driver.raiseMemoryWarning();
    EXPECT_TRUE(page.view()->subviews().empty());
    EXPECT_TRUE(driver.findAll<ui::WebView>().empty());
  }
  std::string titleShown(ui::ViewController& page) {
    auto label = std::dynamic_pointer_cast<ui::Label>(page.navigationItem()->titleView()->subviews().front());
    return label ? label->text() : "<none>";
  }
};

TEST_F(WebPageTest, AnArticlePageLoadsItsAddressUnchangedAndShowsItsTitleAndText) {
  startSignedIn();
  // Published a minute before kNow, so its date shows in the page text.
  nlohmann::json article = publish(5500, "血压知识", kNow - 60);
  // A parameter appended to the cloud's address, to see that the page sends the address unchanged.
  const std::string address = article["PaperUrl"].get<std::string>() + "&u=42";
  auto page = open<HealthFoodWebViewController>(address, "血压知识");
  // Waits on the virtual clock until the loaded page has text.
  ASSERT_TRUE(runUntil([&] { return !page->webView()->pageText().empty(); }));
  EXPECT_EQ(page->webView()->request()->url, address);
  auto asked = sim->requestsFor("article-5500");
  ASSERT_EQ(asked.size(), 1u);
  // The cloud gets both the article id and the added parameter in one request.
  EXPECT_EQ(asked[0].form, (cloudsim::SimForm{{"id", "5500"}, {"u", "42"}}))
      << "one parameter added, by the opener";
  EXPECT_EQ(page->webView()->pageTitle(), "文章 5500");
  // Its text, then the day and time it was published, as a person reads them.
  EXPECT_EQ(page->webView()->pageText(), "内容 5500\n2015年6月14日 08:30");
  render("article-page");
  EXPECT_EQ(titleShown(*page), "血压知识");
  EXPECT_FALSE(page->noAddressLabel());
  // The web view fills the 320 by 568 screen.
  EXPECT_EQ(page->webView()->frame(), (ui::Rect{0, 0, 320, 568}));

  auto item = page->navigationItem()->leftBarButtonItem();
  // The back button is a custom view inside the bar item; tapping it pops to home.
  driver.tap(*item->customView());
  driver.settle();
  EXPECT_EQ(topScreen(), home());
}

// The screens beneath, which only pass the warning on, keep their own: the article list and the home screen.
TEST_F(WebPageTest, AMemoryWarningTakesTheWebViewAwayForGoodAndBackStillClosesThePage) {
  nlohmann::json article = publish(5600, "血压知识", kNow - 60);
  startSignedIn();
  auto list = openList("血压知识");
  ASSERT_TRUE(list);
  tapListRow(*list, 0);
  // Tapping the list's first row pushes the article page for the one published article.
  auto articlePage = std::dynamic_pointer_cast<HealthFoodWebViewController>(topScreen());
  ASSERT_TRUE(articlePage);
  ASSERT_TRUE(runUntil([&] { return !articlePage->webView()->pageText().empty(); }));
  expectMemoryWarningsDropTheWebView(*articlePage, "article-web-page-after-memory-warning");
  tapBack();
  EXPECT_EQ(topScreen(), list);
  EXPECT_TRUE(list->myTableView()->window());
  // The list kept its view and its row through the warning the article page received.
  EXPECT_TRUE(driver.findByText("文章 5600")) << "the list's row";
  // Back from the list to home before the general page is pushed.
  tapBack();

  auto page = open<LearnWebViewController>(article["PaperUrl"].get<std::string>(), "中秋活动");
  ASSERT_TRUE(runUntil([&] { return !page->webView()->pageText().empty(); }));
  expectMemoryWarningsDropTheWebView(*page, "web-page-after-memory-warning");
  EXPECT_EQ(titleShown(*page), "中秋活动");
  tapBack();
  EXPECT_EQ(topScreen(), home());
  EXPECT_TRUE(home()->view()->window());
}

TEST_F(WebPageTest, OfflineWithoutAnAddressBothTheAlertAndTheErrorTextShow) {
  startSignedIn();
  offline();
  // true opens the general page with an empty address and no title; false opens the article page
  // with no address and an empty title.
  for (bool general : {true, false}) {
    std::shared_ptr<WebPageScreen> page;
    if (general) {
      page = open<LearnWebViewController>("", std::nullopt);
    } else {
      page = open<HealthFoodWebViewController>(std::nullopt, "");
    }
    ASSERT_TRUE(driver.topAlert()) << general;
    EXPECT_EQ(driver.alertMessage(), "当前无网络连接. 请连接网络后重试");
    EXPECT_EQ(driver.alertTitle(), "");
    EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
    // No request goes out, and the error label sits on the web view itself.
    EXPECT_TRUE(page->webView()->requests().empty());
    ASSERT_TRUE(page->noAddressLabel());
    EXPECT_EQ(page->noAddressLabel()->text(), "网络错误");
    EXPECT_EQ(page->noAddressLabel()->frame(), (ui::Rect{80, 100, 160, 40}));
    EXPECT_EQ(page->noAddressLabel()->superview(), page->webView());
    EXPECT_EQ(titleShown(*page), "");
    if (general) render("web-page-offline");
    // The alert is closed and the page popped so the next round starts from home.
    driver.pressAlertButton("确定");
    driver.settle();
    page->back();
    driver.settle();
  }
}

TEST_F(WebPageTest, OfflineWithAnAddressTheLoadStillStartsAndItsFailureShowsNothingMore) {
  startSignedIn();
  offline();
  // The simulator is stopped, so the load that starts cannot succeed.
  sim->stop();
  auto page = open<LearnWebViewController>("https://127.0.0.1:1/a?x=1", "中秋活动");
  EXPECT_EQ(driver.alertMessage(), "当前无网络连接. 请连接网络后重试");
  runUntilIdle();
  // One request is made despite the alert; its failure adds no text and no error label.
  EXPECT_EQ(page->webView()->requests().size(), 1u);
  EXPECT_TRUE(page->webView()->pageText().empty());
  EXPECT_FALSE(page->noAddressLabel());
}

TEST_F(WebPageTest, OnTheShortPhoneBothPagesAre480PointsHigh) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  // Set before sign-in, so every screen lays out for a 480-point phone.
  platform::DeviceFacts::set(facts);
  startSignedIn();
  EXPECT_EQ(open<LearnWebViewController>("", "")->webView()->frame(), (ui::Rect{0, 0, 320, 480}));
  EXPECT_EQ(open<HealthFoodWebViewController>("", "")->webView()->frame(), (ui::Rect{0, 0, 320, 480}));
}

}  // namespace
}  // namespace contenttest
