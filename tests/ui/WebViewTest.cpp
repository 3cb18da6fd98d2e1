// The web view stand-in: pages fetched from a loopback server as asked (no parameter added), the delegate's
// story of each load, telephone addresses raising the call prompt, other schemes handed to the application,
// and addresses that are no URL.

#include <gtest/gtest.h>

#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/CallPrompt.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/web/WebView.h"
#include "tests/net/LoopbackHttpServer.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// Keeps each load callback as one string, in order, so a test can compare the whole story at once;
// a failure carries its error code, as in "fail -1004".
class RecordingWebDelegate : public WebViewDelegate {
 public:
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
  void webViewDidFailLoadWithError(WebView&, const WebError& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  std::vector<std::string> events;
};

// SetUp starts the server before the view gets its delegate and is shown. The handler runs on a
// server thread, which is why asked is filled under mutex.
class WebViewTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    server.server().Get("/article", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex);
        // The target is the path with its query exactly as sent, so a parameter added by the view
        // would show up here.
        asked.push_back(request.target);
      }
      // The page carries a style and a script whose text must stay out of pageText, and an entity
      // that must come out as a plain "&".
      response.set_content(
          "<html><head><title>养生早8点</title><style>p{color:red}</style></head>"
          "<body><h1>早餐</h1><p>早餐要吃好 &amp; 吃饱</p><script>var x = 1;</script></body></html>",
          "text/html; charset=utf-8");
    });
    server.start();
    web->setDelegate(delegate);
    showContent(web);
  }
  // Running the main loop until idle lets everything the load queued run, delegate callbacks
  // included, before the test looks.
  void load(const std::string& url) {
    web->loadRequest(URLRequest::requestWithURL(url));
    platform::RunLoop::main().runUntilIdle();
  }
  nxtest::LoopbackHttpServer server;
  std::mutex mutex;
  std::vector<std::string> asked;
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{0, 0, 320, 568});
  std::shared_ptr<RecordingWebDelegate> delegate = std::make_shared<RecordingWebDelegate>();
};

TEST_F(WebViewTest, APageLoadsAsAskedAndShowsItsTitleAndText) {
  load(server.url("/article?id=7&u=10086"));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(asked, std::vector<std::string>{"/article?id=7&u=10086"});
  EXPECT_EQ(web->pageTitle(), "养生早8点");
  EXPECT_EQ(web->pageText(), "早餐\n早餐要吃好 & 吃饱");
  EXPECT_FALSE(web->isLoading());
  ASSERT_TRUE(web->request());
  EXPECT_EQ(web->request()->url, server.url("/article?id=7&u=10086"));
}

// The page sits 40 points down with a 64-point top inset. After the load the offset is -64, the
// negative of the inset, so the page's top shows just below the bar.
TEST_F(WebViewTest, ANewPageShowsFromItsTopBelowTheInsetThatABarKeepsClear) {
  web->scrollView()->setContentInset({64, 0, 0, 0});
  web->scrollView()->setContentOffset({0, 40});
  load(server.url("/article"));
  EXPECT_EQ(web->scrollView()->contentOffset().y, -64);
}

// The call prompt names the number of the address, however it is written; "取消" places nothing, "呼叫" the
// call, and the application opens nothing either way.
TEST_F(WebViewTest, ATelephoneAddressRaisesTheCallPromptWhoseCallButtonPlacesTheCall) {
  std::vector<std::string> placed;
  CallPrompt::setCallObserver([&](const std::string& number) { placed.push_back(number); });
  struct Case {
    const char* url;
    const char* number;
  };
  // The same prompt comes for a bare number, for "//" with hyphens and for an upper-case scheme
  // with "+". The title keeps the number as written after the scheme.
  const Case cases[] = {
      {"tel:4008001234", "4008001234"}, {"tel://400-800-1234", "400-800-1234"}, {"TEL:+8610086", "+8610086"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    load(c.url);
    driver.settle();
    EXPECT_EQ(driver.alertTitle(), c.number);
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"取消", "呼叫"}));
    EXPECT_TRUE(driver.pressAlertButton("呼叫"));
    driver.settle();
    EXPECT_FALSE(driver.topAlert());
    EXPECT_EQ(placed, std::vector<std::string>{c.number});
    placed.clear();
  }
  // After the loop comes the cancel path: the prompt goes away and nothing is placed.
  load("tel:4008001234");
  EXPECT_TRUE(driver.pressAlertButton("取消"));
  driver.settle();
  EXPECT_FALSE(driver.topAlert());
  EXPECT_TRUE(placed.empty());
  EXPECT_TRUE(Application::shared().openedURLs().empty());
  // No telephone address ever starts a page load, so the delegate has heard nothing through this
  // whole test.
  EXPECT_TRUE(delegate->events.empty());
}

TEST_F(WebViewTest, OtherSchemesGoToTheApplicationAndNonUrlsLoadNothing) {
  load("mailto:service@example.com");
  EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{"mailto:service@example.com"});
  EXPECT_TRUE(delegate->events.empty());

  // Neither this address with a space nor the empty string is a URL. Each is still counted:
  // mailto, this one and the empty one make the three requests checked below.
  load("http://127.0.0.1/有 空格");
  load("");
  EXPECT_TRUE(delegate->events.empty());
  EXPECT_EQ(web->requests().size(), 3u) << "every request is kept, loaded or not";

  // Unlike mailto, this scheme reaches the delegate as a failed load.
  load("weixin://unknown");
  EXPECT_EQ(delegate->events, std::vector<std::string>{"fail -1002"});

  // With the server stopped, the load fails, and the earlier failure is still first in events,
  // hence back().
  server.stop();
  load(server.url("/article"));
  EXPECT_EQ(delegate->events.back(), "fail -1004");
  EXPECT_TRUE(web->pageText().empty());
}

}  // namespace
