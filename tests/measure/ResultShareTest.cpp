// Sharing from the result screen as a person does it: the share button's sheet with its icons on two pages,
// each icon's target with the reading and the picture of the four cards, the sheet's fixed buttons, the
// offline case, and the guest card's way back to the sign-in screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BPHistory/share/CustomEditSheet.h"
#include "BPHistory/share/ShareNotifications.h"
#include "common/shell/NXNavigationViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/social/QQApi.h"
#include "platform/social/WeChatApi.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

// Works the result screen's share sheet the way a person does and checks what each share target
// receives. SetUp overrides reachability so sharing can proceed. resultOf signs in and shows home
// only when not yet done, stores a 118/76 reading with pulse 64 at level 6, and opens it from
// History, optionally for a member. openSheet taps shareButton and returns the first
// CustomEditSheet found. choose opens a fresh sheet, pages to the icon and taps it, and render
// writes a screenshot at scale 2 under NX_MEASURE_RENDERS. The guest tests build their own window
// and navigation to exercise the sign-in button.
class ResultShareTest : public MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    platform::Reachability::setOverride(platform::ReachabilityFlags{true, false});
  }
  // Signed in, the home screen up and a reading of 118/76 (level 6) on the result screen.
  std::shared_ptr<BPReasultViewController> resultOf(const std::shared_ptr<MemberUser>& member = nullptr) {
    // These checks let a test sign in first itself, as the member test does before adding its
    // member, without signing in twice.
    if (!NXUserDatabaseControllerYQ::getCurrentUser()) signIn();
    if (!window) showHome();
    auto reading = storeReading(118, 76, 64, 6, member);
    return openResult(reading, "History", member);
  }
  std::shared_ptr<CustomEditSheet> openSheet() {
    driver.tap(*driver.find("shareButton"));
    driver.settle();
    auto sheets = driver.findAll<CustomEditSheet>();
    return sheets.empty() ? nullptr : sheets.front();
  }
  // The sheet's icon of that number, pressed.
  void choose(std::int64_t number) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Icons are numbered from 1 like their tags, but buttonArray counts from 0, so number 5 is
    // index 4.
    auto icon = sheet->buttonArray()[static_cast<std::size_t>(number - 1)];
    // Icons 5 and 6 lie on the sheet's second page, past x 320, so the scroll view is moved there
    // before the tap.
    sheet->baseScrollView()->setContentOffset({number > 4 ? 320.0 : 0.0, 0});
    driver.settle();
    ASSERT_TRUE(driver.tap(*icon));
    driver.settle();
  }
  void render(const std::string& name) {
    driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/" + name + ".png", 2);
  }
};

TEST_F(ResultShareTest, TheShareButtonShowsTheSixTargetsOnTwoPagesOverTheScreen) {
  auto screen = resultOf();
  auto sheet = openSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->superview(), window);
  // The sheet hangs from the window itself, with its bottom edge at y 568.
  EXPECT_EQ(sheet->frame().maxY(), 568);
  std::vector<std::string> captions;
  for (const auto& icon : sheet->buttonArray()) {
    EXPECT_TRUE(icon->backgroundImage(ui::ControlState::Normal));
    captions.push_back(std::to_string(icon->tag()) + " " +
                       std::to_string(static_cast<int>(icon->frame().x())));
  }
  // The first page holds four icons 77 points apart, starting at x 16. The second page repeats
  // that spacing from 320, giving 336 and 413, which is why the content is 640 wide.
  EXPECT_EQ(captions, (std::vector<std::string>{"1 16", "2 93", "3 170", "4 247", "5 336", "6 413"}));
  EXPECT_EQ(sheet->baseScrollView()->contentSize().width, 640);
  auto events = statistics::StatisticsService::shared().records();
  // Opening the sheet logs a statistics event with these category and label strings.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      statistics::StatisticsRecord{statistics::StatisticsRecord::Kind::Event, "", "结果记录",
                                                   "详情页面编辑点击"}),
            events.end());
  render("share-sheet-page-1");
  // Paging to the second page here only serves the second screenshot.
  sheet->baseScrollView()->setContentOffset({320, 0});
  driver.settle();
  render("share-sheet-page-2");

  // The sheet's cancel button only closes it.
  driver.tapText("取消");
  driver.settle();
  EXPECT_TRUE(driver.findAll<CustomEditSheet>().empty());
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(driver.topAlert(), nullptr);
  EXPECT_EQ(topScreen(), screen);
}

TEST_F(ResultShareTest, EachIconSharesTheReadingToItsTarget) {
  auto screen = resultOf();
  // With a Weibo account configured, icon 4 presents a compose sheet on the screen.
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);

  choose(1);  // QQ friends: the picture
  // Icon 1 sends one image message to QQ friends, not to QZone.
  ASSERT_EQ(social::QQApi::shared().sent().size(), 1u);
  EXPECT_FALSE(social::QQApi::shared().sent()[0].toQZone);
  EXPECT_EQ(social::QQApi::shared().sent()[0].message.kind, social::QQMessage::Kind::Image);

  choose(2);  // WeChat friends, then Moments
  choose(3);
  const auto& requests = social::WeChatApi::shared().requests();
  ASSERT_EQ(requests.size(), 2u);
  // Icons 2 and 3 reach WeChat with scene 0 and scene 1, in that order, and the picture travels as
  // image data.
  EXPECT_EQ(requests[0].scene, 0);
  EXPECT_EQ(requests[1].scene, 1);
  EXPECT_FALSE(requests[0].message.imageData.empty());

  choose(4);  // Sina Weibo
  auto sheet = std::dynamic_pointer_cast<ui::SocialComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(sheet);
  // The Weibo text starts with the signed-in holder's name and a time line, then gives the three
  // values each on its own line.
  EXPECT_THAT(sheet->initialText(), testing::StartsWith("李雷,\r\n时间:"));
  EXPECT_NE(sheet->initialText().find("高压:118 mmHg,\r\n低压:76 mmHg,\r\n心率:64 次/分\r\n"),
            std::string::npos);
  // Each compose sheet is finished before the next choose, so the screen is free to present the
  // next target.
  sheet->finishWithResult(ui::SocialComposeResult::Cancelled);
  driver.settle();

  choose(5);  // mail
  auto mail = std::dynamic_pointer_cast<ui::MailComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(mail);
  // Mail puts a space after each colon, where the Weibo text has none.
  EXPECT_NE(mail->messageBody().find("高压: 118 mmHg\r\n低压: 76 mmHg\r\n心率: 64 次/分\r\n"),
            std::string::npos);
  ASSERT_EQ(mail->attachments().size(), 1u);
  // The picture of the cards is attached under the name SharedPicture.
  EXPECT_EQ(mail->attachments()[0].fileName, "SharedPicture");
  render("share-mail");
  mail->finishWithResult(ui::MailComposeResult::Sent);
  driver.settle();

  choose(6);  // SMS, which alerts its outcome
  auto message =
      std::dynamic_pointer_cast<ui::MessageComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(message);
  EXPECT_THAT(message->body(), testing::StartsWith("[我的血压摘要]\r\n时间: "));
  // Of the targets tested here, only SMS reports its outcome with an alert.
  message->finishWithResult(ui::MessageComposeResult::Sent);
  driver.settle();
  EXPECT_EQ(driver.alertMessage(), "分享成功");
  render("share-sms-sent");
}

TEST_F(ResultShareTest, ThePictureStacksTheFourCardsAsTheyShow) {
  signIn();
  showHome();
  // Offline the interpretation is not asked for (h = 0); mail needs no network.
  platform::Reachability::setOverride(platform::ReachabilityFlags{false, false});
  auto screen = openResult(storeReading(118, 76, 64, 6), "History");
  // The good face is pressed first, so the picture shows a selected face.
  ASSERT_TRUE(pressInResult("goodButton"));
  // The good face's centre within the mood card, which starts 80 + 370 points down the picture.
  auto face = driver.find("goodButton");
  // The face's frame in the mood card's own coordinates, so it can be placed on the picture by
  // adding the card's offset.
  ui::Rect inCard = face->convertRectTo(face->bounds(), driver.find("userMoodView").get());
  choose(5);
  auto mail = std::dynamic_pointer_cast<ui::MailComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(mail);
  ASSERT_EQ(mail->attachments().size(), 1u);
  auto picture = ui::Image::fromData(mail->attachments()[0].data);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 320);
  // 750 is the four card heights summed with no gaps: 80 + 370 + 150 + 150. So the mood card
  // starts at 450 in the picture, though at 470 on screen.
  EXPECT_EQ(picture->pixelHeight(), 750);
  // The level card's colour band and the medicine card's bottom are both in the picture.
  auto cards = screen->getAllCardViewImage();
  ASSERT_EQ(cards.size(), 4u);
  std::vector<double> heights;
  for (const auto& card : cards) heights.push_back(card->size().height);
  EXPECT_EQ(heights, (std::vector<double>{80, 370, 150, 150}));
  // The selected face is filled, as on screen (unselected faces are rings on white): a point of its cheek,
  // left of the centre of the square picture at the button's top.
  double faceCentre = inCard.width() / 2;
  // x is the face's left plus half its width, less 16. y is 450 plus its top plus half its width,
  // since the face is square.
  ui::Color cheek = picture->pixelColor(static_cast<int>(inCard.x() + faceCentre - 16),
                                        static_cast<int>(450 + inCard.y() + faceCentre));
  // White has equal red and blue, so a red lead of over 0.3 shows the filled face.
  EXPECT_GT(cheek.red - cheek.blue, 0.3);
  ASSERT_TRUE(ui::writePng(*picture, std::string(NX_MEASURE_RENDERS) + "/share-picture-offline.png"));
}

TEST_F(ResultShareTest, AFamilyMembersReadingIsSharedUnderTheHoldersName) {
  signIn();
  auto member = addMember(70001, "妈妈");
  resultOf(member);
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  choose(4);
  auto sheet =
      std::dynamic_pointer_cast<ui::SocialComposeViewController>(resultScreen()->presentedViewController());
  ASSERT_TRUE(sheet);
  // The member's reading still opens with the holder's name, not the member's 妈妈.
  EXPECT_THAT(sheet->initialText(), testing::StartsWith("李雷,\r\n"));
}

TEST_F(ResultShareTest, OfflineAChatTargetGivesOneAlertAndEveryEndInOrder) {
  auto screen = resultOf();
  std::vector<std::string> ends;
  for (const char* name : {kShareEmailOver, kShareEvernoteOver, kShareFacebookOver, kShareQQOver,
                           kShareSinaOver, kShareTwitterOver, kShareTXWBOver, kShareWXOver})
    platform::NotificationCenter::defaultCenter().addObserver(
        this, name, [&ends](const platform::Notification& n) { ends.push_back(n.name); });
  // The network goes off only after the screen is open, so the offline path is met at the icon
  // tap.
  platform::Reachability::setOverride(platform::ReachabilityFlags{false, false});

  choose(2);
  EXPECT_EQ(driver.alertMessage(), "分享需要连接3G/4G或Wi-Fi网络，请连接后重试");
  // A single alert, not one per end notification.
  EXPECT_EQ(driver.findAll<ui::AlertView>().size(), 1u);
  // One WeChat tap posts the end of every share kind, in this order, and WeChat receives no
  // request.
  EXPECT_EQ(ends,
            (std::vector<std::string>{kShareEmailOver, kShareEvernoteOver, kShareFacebookOver, kShareQQOver,
                                      kShareSinaOver, kShareTwitterOver, kShareTXWBOver, kShareWXOver}));
  EXPECT_TRUE(social::WeChatApi::shared().requests().empty());
  render("share-offline");
  // The observers hold ends by reference. Removing them here keeps them from firing after the
  // vector is gone.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ResultShareTest, TheSheetsDeleteNumberAsksToDeleteTheReading) {
  auto screen = resultOf();
  auto sheet = openSheet();
  ASSERT_TRUE(sheet);
  // Calling editSheet with 100 directly closes the sheet and raises the delete prompt.
  screen->editSheet(*sheet, 100);
  driver.settle();
  EXPECT_EQ(driver.alertMessage(), "删除该测量结果？");
  EXPECT_TRUE(driver.findAll<CustomEditSheet>().empty());
}

TEST_F(ResultShareTest, TheGuestsSignInButtonDropsTheMonitorAndReturnsToSignIn) {
  useAsGuest();
  window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  // A plain view controller stands in the sign-in screen's place at the root, with home pushed
  // over it.
  auto signInScreen = std::make_shared<ui::ViewController>("NXUserLogAndRegisterViewController");
  auto navigation = NXNavigationViewController::sharedNXNavigationWithRootViewController(signInScreen);
  window->setRootViewController(navigation);
  home()->setPageFrom("");
  navigation->pushViewController(home()->viewController(), false);
  driver.settle();
  driver.tap(*driver.find("bpConnectButton"));
  ASSERT_TRUE(waitForMonitor());
  driver.tap(*driver.find("bpStartMeasureButton"));
  // The finished measurement opens the result screen by itself, in Guest mode and without a share
  // button, while the monitor stays connected.
  ASSERT_TRUE(waitForMeasurementEnd());
  auto screen = resultScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->pageFrom(), "Guest");
  EXPECT_EQ(driver.find("shareButton"), nullptr);
  ASSERT_TRUE(monitor->isConnected());

  driver.tap(*driver.find("guestLogin"));
  driver.settle();
  // The monitor may drop only after the tap settles, so the test waits up to 5 for it. The next
  // line checks the outcome.
  runUntil([this] { return !monitor->isConnected(); }, 5);
  EXPECT_FALSE(monitor->isConnected());
  // The navigation stack is cut back to the sign-in screen alone.
  EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{signInScreen});
}

TEST_F(ResultShareTest, WithoutASignInScreenTheGuestButtonOnlyDropsTheMonitor) {
  useAsGuest();
  // Home is the root here, with no sign-in screen beneath it.
  showHome("");
  driver.tap(*driver.find("bpConnectButton"));
  ASSERT_TRUE(waitForMonitor());
  auto screen = openResult(storeReading(118, 76, 64, 6), "Guest");
  driver.tap(*driver.find("guestLogin"));
  driver.settle();
  runUntil([this] { return !monitor->isConnected(); }, 5);
  EXPECT_FALSE(monitor->isConnected());
  // With nothing to return to, the result screen stays on top and only the monitor is dropped.
  EXPECT_EQ(topScreen(), screen);
}

}  // namespace
}  // namespace measuretest
