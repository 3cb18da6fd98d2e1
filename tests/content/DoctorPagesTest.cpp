// The family-doctor pages and the about page: which page the Me page's row opens, their scroll areas and
// labels by the screen's height, the telephone calls, and the doctor's question page (a memory warning takes
// its web view away for good).

#include <gmock/gmock.h>

#include "app/me/BPSettingViewController.h"
#include "content/about/NXAboutUsViewController.h"
#include "content/doctor/DVXPhoneAskAndQuestion.h"
#include "content/doctor/DVXPhoneDoctorView2.h"
#include "content/doctor/DVXPhoneDoctorViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/CallPrompt.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/web/WebView.h"
#include "tests/content/support/ServicePagesFixture.h"

namespace servicepagestest {
namespace {

// SetUp signs in before every test. Screens are then reached through showHome, and either open by
// registered name or the Me page's row.
class DoctorPagesTest : public ServicePagesFixture {
 protected:
  void SetUp() override {
    ServicePagesFixture::SetUp();
    signIn();
  }
  // The current device facts are overwritten. The model is the machine string before its first
  // digit, for example "iPhone6,2" gives "iPhone" and "iPad4,1" gives "iPad". A machine with no
  // digit keeps its whole string, since npos takes all of it.
  void useDevice(const std::string& machine, double screenHeight = 568) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.machine = machine;
    facts.model = machine.substr(0, machine.find_first_of("0123456789"));
    facts.screenHeight = screenHeight;
    platform::DeviceFacts::set(facts);
  }
  // The Me page's family-doctor row, tapped.
  std::shared_ptr<ui::ViewController> tapDoctorRow() {
    // The Me tab is opened through its tab-bar item before the row is looked for by its text.
    driver.tap(*home()->tabBar()->viewForItem(home()->itemFor(HomePageModuleSetting).get()));
    driver.settle();
    // The row's cell takes the tap, not its label.
    driver.tapText("家庭医生服务");
    driver.settle();
    // The caller casts the top screen to the page it expects, so a failed cast means a different
    // page opened.
    return topScreen();
  }
};

TEST_F(DoctorPagesTest, TheRowOpensTheServicePageOnlyForTheAccountWhoseFlagIsYes) {
  showHome();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The flag is set under another number only, so the row still opens the guide, not the service
  // page.
  defaults.setString("MyDoctor13800000000", "YES");
  EXPECT_TRUE(std::dynamic_pointer_cast<DVXPhoneDoctorViewController>(tapDoctorRow()));
  // Back to the root, so the second tap starts from the Me page again.
  home()->viewController()->navigationController()->popToRootViewController(false);
  driver.settle();
  defaults.setString(std::string("MyDoctor") + kHolderName, "YES");
  auto page = std::dynamic_pointer_cast<DVXPhoneDoctorView2>(tapDoctorRow());
  ASSERT_TRUE(page);
  EXPECT_EQ(home()->currentPage(), 2);
  render("doctor-page");
}

// The screen height and the scroll area's expected height. The cases 480→416 and 568→504 are the
// screen height less the area's top at y 64.
struct HeightCase {
  double screenHeight;
  double scrollHeight;
};

class DoctorPagesHeightTest : public DoctorPagesTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DoctorPagesHeightTest, ScrollAreasAndAboutLabelsFollowTheScreensHeight) {
  useDevice("iPhone6,2", GetParam().screenHeight);
  showHome();
  auto guide = open<DVXPhoneDoctorViewController>("DVXPhoneDoctorViewController");
  ASSERT_TRUE(guide);
  // Only the frame follows the screen. The content height stays 748 for the guide and 504 for the
  // service page at either height.
  EXPECT_EQ(guide->containerScrollView()->frame(), ui::Rect(0, 64, 320, GetParam().scrollHeight));
  EXPECT_EQ(guide->containerScrollView()->contentSize(), ui::Size(320, 748));
  render("doctor-guide-" + std::to_string(static_cast<int>(GetParam().screenHeight)));
  auto page = open<DVXPhoneDoctorView2>("DVXPhoneDoctorView2");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->containerScrollView()->frame(), ui::Rect(0, 64, 320, GetParam().scrollHeight));
  EXPECT_EQ(page->containerScrollView()->contentSize(), ui::Size(320, 504));
  auto about = open<NXAboutUsViewController>("NXAboutUsViewController");
  ASSERT_TRUE(about);
  // The about labels sit at 428 on a 480-point screen and at 516 otherwise. The second label is 22
  // lower: 450 or 538.
  const double top = GetParam().screenHeight == 480 ? 428 : 516;
  EXPECT_EQ(about->infoLabel()->frame(), ui::Rect(0, top, 320, 21));
  EXPECT_EQ(about->infoLabel2()->frame(), ui::Rect(0, top + 22, 320, 21));
  render("about-" + std::to_string(static_cast<int>(GetParam().screenHeight)));
}

INSTANTIATE_TEST_SUITE_P(Screens, DoctorPagesHeightTest,
                         ::testing::Values(HeightCase{480, 416}, HeightCase{568, 504}));

TEST_F(DoctorPagesTest, TheGuideSetsItsFourParagraphsJustifiedInGrey) {
  showHome();
  auto guide = open<DVXPhoneDoctorViewController>("DVXPhoneDoctorViewController");
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->textView(1)->text(), "扫描服务卡上的二维码，完善信息，即可激活，每个二维码仅限激活一次。");
  const auto& paragraph = guide->textView(3)->attributedText();
  ASSERT_TRUE(paragraph && paragraph->paragraphStyle());
  EXPECT_EQ(paragraph->paragraphStyle()->lineSpacing, 2.0);
  EXPECT_EQ(paragraph->paragraphStyle()->alignment, ui::TextAlignment::Justified);
  EXPECT_EQ(paragraph->runs().front().attributes.color, ui::Color::withWhite(0.5));
  // The paragraph carries its own line break and leading spaces inside item (1), and they are kept
  // as typed.
  EXPECT_THAT(paragraph->text(), ::testing::HasSubstr("(1) 激活电话与Domivara账号注册电话一\n     致\n(2)"));
}

struct CallCase {
  const char* screen;
  const char* button;
  const char* machine;
  // The number is expected as the call prompt's title.
  const char* number;  // empty: the device cannot call
};

// Gives each case a readable name in gtest's output: the screen and the machine.
void PrintTo(const CallCase& c, std::ostream* out) {
  *out << c.screen << " on " << c.machine;
}

class PhoneCallTest : public DoctorPagesTest, public ::testing::WithParamInterface<CallCase> {};

// On an iPhone each tap starts one call prompt naming the number: "取消" places nothing, "呼叫" the call.
TEST_P(PhoneCallTest, AnIPhoneAsksThroughTheCallPromptAndOtherDevicesSaySoWithoutDialling) {
  const CallCase& c = GetParam();
  std::vector<std::string> placed;
  // The observer collects each placed call, so nothing is really dialled and the test sees exactly
  // which numbers went out.
  ui::CallPrompt::setCallObserver([&](const std::string& number) { placed.push_back(number); });
  useDevice(c.machine);
  showHome();
  ASSERT_TRUE(open<ui::ViewController>(c.screen));
  ASSERT_TRUE(driver.tapText(c.button));
  driver.settle();
  // A non-empty number is the iPhone path. The iPad and iPod cases take the other branch.
  if (*c.number) {
    EXPECT_EQ(driver.alertTitle(), c.number);
    EXPECT_THAT(driver.alertButtonTitles(), ::testing::ElementsAre("取消", "呼叫"));
    // Cancelling dismisses the prompt and places nothing. A second tap raises the prompt again,
    // and "呼叫" places exactly one call with the number.
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    driver.settle();
    EXPECT_FALSE(driver.topAlert());
    EXPECT_TRUE(placed.empty());
    ASSERT_TRUE(driver.tapText(c.button));
    driver.settle();
    EXPECT_TRUE(driver.pressAlertButton("呼叫"));
    driver.settle();
    EXPECT_FALSE(driver.topAlert());
    EXPECT_THAT(placed, ::testing::ElementsAre(c.number));
  } else {
    EXPECT_EQ(driver.alertMessage(), "您的设备不支持拨打电话。");
    EXPECT_THAT(driver.alertButtonTitles(), ::testing::ElementsAre("关闭"));
    EXPECT_TRUE(placed.empty());
  }
  // Neither path opens a URL through the application; a call goes only through the prompt.
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

// Each screen is tried once on an iPhone and once on a device that cannot call.
INSTANTIATE_TEST_SUITE_P(
    Devices, PhoneCallTest,
    ::testing::Values(CallCase{"DVXPhoneDoctorView2", "呼叫家庭医生", "iPhone7,2", "4000000000"},
                      CallCase{"DVXPhoneDoctorView2", "呼叫家庭医生", "iPad4,1", ""},
                      CallCase{"NXAboutUsViewController", "联系我们", "iPhone6,2", "4000000001"},
                      CallCase{"NXAboutUsViewController", "联系我们", "iPod5,1", ""}));

TEST_F(DoctorPagesTest, TheQuestionPageLoadsTheCloudsDoctorQuestionsAndGoesBackToTheServicePage) {
  showHome();
  auto page = open<DVXPhoneDoctorView2>("DVXPhoneDoctorView2");
  ASSERT_TRUE(driver.tapText("常见问题"));
  driver.settle();
  auto questions = std::dynamic_pointer_cast<DVXPhoneAskAndQuestion>(topScreen());
  ASSERT_TRUE(questions);
  // The page load has to finish on the loopback cloud before its address, title and request count
  // are read.
  runUntilIdle();
  driver.settle();
  // With no kept chat address, the page loads the doctor questions from the cloud, one request.
  EXPECT_EQ(questions->myWebView()->request()->url, sim->url() + "/ka10mh5/nX_DoctorQuestions.htm");
  EXPECT_EQ(sim->requestsFor("nX_DoctorQuestions").size(), 1u);
  EXPECT_EQ(questions->myWebView()->pageTitle(), "家庭医生常见问题");
  EXPECT_TRUE(questions->myWebView()->scalesPageToFit());
  render("doctor-questions");
  // Going back returns to the service page, and the home counter stays at 2.
  questions->back();
  driver.settle();
  EXPECT_EQ(topScreen(), page);
  EXPECT_EQ(home()->currentPage(), 2);
}

TEST_F(DoctorPagesTest, AMemoryWarningTakesTheQuestionPagesWebViewAwayForGoodAndTheServicePageStays) {
  showHome();
  auto service = open<DVXPhoneDoctorView2>("DVXPhoneDoctorView2");
  ASSERT_TRUE(driver.tapText("常见问题"));
  driver.settle();
  auto questions = std::dynamic_pointer_cast<DVXPhoneAskAndQuestion>(topScreen());
  ASSERT_TRUE(questions);
  runUntilIdle();
  // A strong pointer keeps the view alive to check that it was detached. The weak one shows later
  // whether anything else still owns it.
  std::shared_ptr<ui::WebView> web = questions->myWebView();
  ASSERT_TRUE(web && web->delegate() && web->window());
  ASSERT_EQ(web->pageTitle(), "家庭医生常见问题");
  std::weak_ptr<ui::WebView> dropped = web;

  // One warning clears the controller's pointer, removes the view from its superview and clears
  // its delegate.
  driver.raiseMemoryWarning();
  EXPECT_FALSE(questions->myWebView());
  EXPECT_FALSE(web->superview());
  EXPECT_FALSE(web->delegate());
  // Once the test drops its own pointer, the weak one expires, so no other owner remains.
  web.reset();
  EXPECT_TRUE(dropped.expired()) << "nobody holds the web view";
  EXPECT_TRUE(questions->view()->subviews().empty()) << "the page area stays empty";
  EXPECT_FALSE(driver.findByText("家庭医生常见问题"));
  render("doctor-questions-after-memory-warning");
  // A second warning rebuilds nothing, and the area stays empty.
  driver.raiseMemoryWarning();
  EXPECT_TRUE(questions->view()->subviews().empty());

  // The back button is a custom view, so the tap goes to that view. The service page's scroll view
  // is still in the window afterwards.
  auto back = questions->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(back && back->customView());
  driver.tap(*back->customView());
  driver.settle();
  EXPECT_EQ(topScreen(), service);
  EXPECT_TRUE(service->containerScrollView()->window()) << "the service page only passes the warning on";
  EXPECT_TRUE(driver.findByText("呼叫家庭医生"));
}

TEST_F(DoctorPagesTest, AKeptChatAddressReplacesTheQuestionsAndAnEmptyOneLoadsNothing) {
  showHome();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The kept address is stored per account: "myChatWeb" followed by the holder's name.
  const std::string key = std::string("myChatWeb") + kHolderName;
  defaults.setString(key, sim->url() + "/pictures/none");
  open<DVXPhoneDoctorView2>("DVXPhoneDoctorView2");
  ASSERT_TRUE(driver.tapText("常见问题"));
  driver.settle();
  auto questions = std::dynamic_pointer_cast<DVXPhoneAskAndQuestion>(topScreen());
  ASSERT_TRUE(questions);
  // A non-empty kept address is loaded in place of the questions page.
  EXPECT_EQ(questions->myWebView()->request()->url, sim->url() + "/pictures/none");
  questions->back();
  driver.settle();

  // An empty address loads nothing and shows the no-history text. No questions request was made in
  // either case.
  defaults.setString(key, "");
  ASSERT_TRUE(driver.tapText("常见问题"));
  driver.settle();
  questions = std::dynamic_pointer_cast<DVXPhoneAskAndQuestion>(topScreen());
  ASSERT_TRUE(questions);
  EXPECT_FALSE(questions->myWebView()->request());
  EXPECT_TRUE(driver.findByText("无历史会话记录..."));
  EXPECT_TRUE(sim->requestsFor("nX_DoctorQuestions").empty());
}

TEST_F(DoctorPagesTest, WithoutANetworkTheQuestionPageSaysSoAndLoadsAllTheSame) {
  useDevice("iPhone6,2", 480);
  showHome();
  open<DVXPhoneDoctorView2>("DVXPhoneDoctorView2");
  // Empty reachability flags mean no network. The alert appears, yet the web view still gets its
  // request.
  platform::Reachability::setOverride(platform::ReachabilityFlags{});
  ASSERT_TRUE(driver.tapText("常见问题"));
  driver.settle();
  EXPECT_EQ(driver.alertMessage(), "当前无网络连接. 请连接网络后重试");
  EXPECT_THAT(driver.alertButtonTitles(), ::testing::ElementsAre("确定"));
  auto questions = std::dynamic_pointer_cast<DVXPhoneAskAndQuestion>(topScreen());
  ASSERT_TRUE(questions);
  EXPECT_TRUE(questions->myWebView()->request());
  // On a 480-point screen the web view fills the area below y 64: 480 − 64 = 416.
  EXPECT_EQ(questions->myWebView()->frame(), ui::Rect(0, 64, 320, 416));
}

}  // namespace
}  // namespace servicepagestest
