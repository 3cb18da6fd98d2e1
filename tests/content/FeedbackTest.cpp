// The feedback form: what may be typed, what may be sent, the photos and their strip, and the record that
// reaches the cloud's operation 54 with its answers.

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include "common/text/TypedText.h"
#include "content/feedback/FeedbackRecord.h"
#include "content/feedback/NXFeedbackViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "tests/content/support/ServicePagesFixture.h"
#include "tools/cloud-sim/SimStore.h"

namespace servicepagestest {
namespace {

using ::testing::ElementsAre;
using Page = NXFeedbackViewController;

const std::filesystem::path kPhotos = NX_CONTENT_PHOTOS;

// Base64 read with OpenSSL, apart from the application's own encoding.
std::string decodeBase64(const std::string& text) {
  std::string out(text.size() / 4 * 3, '\0');
  int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return {};
  std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

ui::ImagePtr photoOf(const platform::Value& record, const std::string& key) {
  std::string png = decodeBase64(record[key].stringValue());
  return ui::Image::fromData(platform::Data(png.begin(), png.end()));
}

bool near(const ui::Color& a, const ui::Color& b) {
  return std::abs(a.red - b.red) < 0.02 && std::abs(a.green - b.green) < 0.02 &&
         std::abs(a.blue - b.blue) < 0.02;
}

class FeedbackTest : public ServicePagesFixture {
 protected:
  void SetUp() override {
    ServicePagesFixture::SetUp();
    signIn();
    showHome();
  }
  void openForm() {
    page = open<Page>("NXFeedbackViewController");
    ASSERT_TRUE(page);
  }
  void typeText(const std::string& text) {
    driver.tap(*page->feedbackTextField());
    ASSERT_TRUE(driver.type(text));
    // The keyboard toolbar's 完成 closes the keyboard.
    ASSERT_TRUE(driver.tapText("完成"));
    ASSERT_FALSE(page->feedbackTextField()->isFirstResponder());
  }
  // Through the add button, the sheet's album and the picker, as a person chooses a photo.
  void pickPhoto(const std::string& file) {
    auto add = page->imageButton1()->isHidden() ? page->photoView()->viewWithTag(Page::kAddPhotoTag)
                                                : std::static_pointer_cast<ui::View>(page->imageButton1());
    ASSERT_TRUE(add);
    ASSERT_TRUE(driver.tap(*add));
    driver.settle();
    ASSERT_TRUE(driver.pressAlertButton("选择现有照片"));
    driver.settle();
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(page->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->pickImageFile(kPhotos / file));
    driver.settle();
  }
  void send() {
    ASSERT_TRUE(driver.tapText("提交"));
    runUntilIdle();
    driver.settle();
  }
  std::vector<platform::Value> sentRecords() const {
    std::vector<platform::Value> records;
    for (const auto& request : sim->requestsFor("issue_update")) {
      platform::Value issues = platform::parseJson(request.form.at("issues")).value_or(platform::Value());
      for (const platform::Value& record : issues.array()) records.push_back(record);
    }
    return records;
  }
  std::shared_ptr<ui::ProgressOverlay> overlay() const { return ui::ProgressOverlay::findOn(page->view()); }

  std::shared_ptr<Page> page;
};

TEST_F(FeedbackTest, TwoPhotosAndATextReachTheCloudAsTheRecordAndTheConfirmationLeavesThePage) {
  openForm();
  typeText("  血压计的袖带\t怎么戴？\n");
  pickPhoto("wide-red-blue.png");
  pickPhoto("small-green-yellow.png");
  render("feedback-two-photos");
  const std::int64_t now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
  // The send button's action, without the tap's wait for the cloud, so the wait itself can be seen.
  page->feedbackButtonPressed();
  ASSERT_TRUE(overlay());
  EXPECT_EQ(overlay()->labelText(), "正在上传...");
  EXPECT_FALSE(page->myView()->isUserInteractionEnabled())
      << "shown " << overlay()->isShown() << " alert " << driver.alertMessage() << " reqs "
      << sim->requestsFor("issue_update").size() << " myview " << page->myView().get() << " tf parent "
      << page->feedbackTextField()->superview().get();
  runUntilIdle();
  driver.settle();

  auto requests = sim->requestsFor("issue_update");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form.at("QueueNum"), "123");
  EXPECT_EQ(requests[0].form.at("Un"), kHolderName);
  std::vector<platform::Value> records = sentRecords();
  ASSERT_EQ(records.size(), 1u);
  const platform::Value& record = records[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.dictionary()) keys.push_back(key);
  EXPECT_THAT(keys,
              ::testing::UnorderedElementsAre("UserID", "DeviceType", "OsType", "AppVer", "ExpressId",
                                              "BPModel", "LinkWay", "TS", "Info", "p1", "p2", "p3", "p4"));
  EXPECT_EQ(record["UserID"], platform::Value(holderNumber()));
  EXPECT_EQ(record["DeviceType"], platform::Value("iPhone"));
  EXPECT_EQ(record["OsType"], platform::Value(0));
  EXPECT_EQ(record["AppVer"], platform::Value("1.1.2"));
  EXPECT_EQ(record["ExpressId"], platform::Value(0));
  EXPECT_EQ(record["BPModel"], platform::Value("ka10l"));
  EXPECT_EQ(record["LinkWay"], platform::Value(kHolderName));
  EXPECT_EQ(record["TS"], platform::Value(now));
  // Spaces and tabs go from the ends; the line break stays.
  EXPECT_EQ(record["Info"], platform::Value("血压计的袖带\t怎么戴？\n"));
  EXPECT_EQ(record["p3"], platform::Value(""));
  EXPECT_EQ(record["p4"], platform::Value(""));
  // The centred squares, at 256 pixels: the wide photo's red and blue halves, the small one enlarged.
  ui::ImagePtr first = photoOf(record, "p1"), second = photoOf(record, "p2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->pixelWidth(), 256);
  EXPECT_EQ(first->pixelHeight(), 256);
  EXPECT_TRUE(near(first->pixelColor(40, 128), ui::Color::rgb(220, 50, 40)));
  EXPECT_TRUE(near(first->pixelColor(216, 128), ui::Color::rgb(40, 80, 210)));
  EXPECT_EQ(second->pixelWidth(), 256);
  EXPECT_TRUE(near(second->pixelColor(128, 40), ui::Color::rgb(40, 170, 70)));
  EXPECT_TRUE(near(second->pixelColor(128, 216), ui::Color::rgb(240, 200, 40)));
  // The cloud kept what it got.
  EXPECT_EQ(sim->store().items(holderNumber(), "issue").size(), 1u);

  EXPECT_FALSE(overlay());
  EXPECT_TRUE(page->myView()->isUserInteractionEnabled());
  EXPECT_EQ(driver.alertMessage(), "反馈信息上传成功");
  // The form is not cleared; the page goes once the message is read.
  EXPECT_EQ(page->photoArray().size(), 2u);
  EXPECT_EQ(topScreen(), page);
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  driver.settle();
  EXPECT_NE(topScreen(), page);
  EXPECT_EQ(home()->currentPage(), 1);
}

struct SendCase {
  std::string text;
  bool photo;
  bool sent;
};

void PrintTo(const SendCase& c, std::ostream* out) {
  *out << platform::utf16Length(c.text) << " characters" << (c.photo ? " and a photo" : "");
}

class FeedbackSendTest : public FeedbackTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(FeedbackSendTest, ATextOf1To499OrAPhotoIsSentAndAnythingElseAsksForAQuestion) {
  const SendCase& c = GetParam();
  openForm();
  page->feedbackTextField()->setText(c.text);
  if (c.photo) pickPhoto("small-green-yellow.png");
  send();
  EXPECT_EQ(sentRecords().size(), c.sent ? 1u : 0u);
  EXPECT_EQ(driver.alertMessage(), c.sent ? "反馈信息上传成功" : "请输入您的问题");
  if (c.sent && !c.photo) {
    EXPECT_EQ(sentRecords()[0]["p1"], platform::Value(""));
  }
  if (c.sent && c.photo && trimSpacesAndTabs(c.text).empty()) {
    EXPECT_EQ(sentRecords()[0]["Info"], platform::Value(""));
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FeedbackSendTest,
                         ::testing::Values(SendCase{"", false, false}, SendCase{" \t  \t", false, false},
                                           SendCase{std::string(500, 'a'), false, false},
                                           SendCase{std::string(500, 'a'), true, true},
                                           SendCase{" " + std::string(499, 'a') + "\t", false, true},
                                           SendCase{"", true, true}));

TEST_F(FeedbackTest, WithoutANetworkNothingIsSentAndNoOverlayShows) {
  openForm();
  typeText("能否增加夜间模式？");
  pickPhoto("wide-red-blue.png");
  platform::Reachability::setOverride(platform::ReachabilityFlags{});
  send();
  EXPECT_EQ(driver.alertTitle(), "警告");
  EXPECT_EQ(driver.alertMessage(), "请确认您的网络已连接");
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(sim->requestsFor("issue_update").empty());
}

TEST_F(FeedbackTest, ARefusalEndsTheWaitSilentlyAndAnUnknownAnswerWithAMessage) {
  openForm();
  typeText("读数偏高是什么原因？");
  sim->script("issue_update", cloudsim::SimFault::code(200));
  send();
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(page->myView()->isUserInteractionEnabled());
  EXPECT_FALSE(driver.topAlert());
  EXPECT_EQ(page->feedbackTextField()->text(), "读数偏高是什么原因？");

  // A reply code the form does not know ends the wait as a failure the person is told of.
  sim->script("issue_update", cloudsim::SimFault::code(301));
  send();
  EXPECT_FALSE(overlay());
  EXPECT_EQ(driver.alertMessage(), "反馈信息上传失败");
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  EXPECT_EQ(topScreen(), page);
  EXPECT_EQ(sim->requestsFor("issue_update").size(), 2u);
}

TEST_F(FeedbackTest, TypingPast500CharactersKeepsTheFirst500OfTheTrimmedText) {
  openForm();
  driver.tap(*page->feedbackTextField());
  ASSERT_TRUE(driver.type("  " + std::string(498, 'x')));
  // A paste may carry the text past the limit: the trimmed text's first 500 stay, without a message.
  ASSERT_TRUE(driver.type(std::string(30, 'y') + "\t"));
  EXPECT_EQ(page->feedbackTextField()->text(), std::string(498, 'x') + "yy");
  EXPECT_FALSE(driver.topAlert());
  // At the limit typing goes on and is cut back.
  ASSERT_TRUE(driver.type("z"));
  EXPECT_EQ(page->feedbackTextField()->text(), std::string(498, 'x') + "yy");

  // A character of two units at the limit is left out rather than split or kept past it.
  EXPECT_EQ(feedbackTextCut(std::string(499, 'x') + "😀"), std::string(499, 'x'));
  EXPECT_EQ(feedbackTextCut(std::string(500, 'x')), std::nullopt);
}

TEST_F(FeedbackTest, TheStripHoldsFourPhotosAndDeletingOneClosesTheGap) {
  openForm();
  for (int i = 0; i < 4; ++i) pickPhoto(i % 2 ? "small-green-yellow.png" : "wide-red-blue.png");
  EXPECT_FALSE(page->photoView()->viewWithTag(Page::kAddPhotoTag));
  EXPECT_TRUE(page->imageButton1()->isHidden());
  EXPECT_EQ(page->photoView()->frame(), ui::Rect(0, 228, 320, 64));
  auto second = page->photoView()->viewWithTag(Page::kPhotoTag + 1);
  EXPECT_EQ(second->frame(), ui::Rect(90, 7, 50, 50));
  const ui::ImagePtr third = page->photoArray()[2];

  driver.longPress(*second);
  // Held again, the photo has no long press left: lifted, it is a tap, which enlarges it.
  driver.longPress(*second);
  driver.settle();
  ASSERT_TRUE(driver.tap(*window->subviews().back()));
  driver.settle();
  std::vector<std::shared_ptr<ui::View>> badges;
  for (const auto& view : page->photoView()->subviews())
    if (view->tag() == Page::kPhotoTag + 1 && view != second) badges.push_back(view);
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_EQ(badges[0]->frame(), ui::Rect(130, -3, 20, 20));
  render("feedback-delete-badge");
  ASSERT_TRUE(driver.tap(*badges[0]));
  driver.settle();

  ASSERT_EQ(page->photoArray().size(), 3u);
  EXPECT_EQ(page->photoArray()[1], third);
  auto add = page->photoView()->viewWithTag(Page::kAddPhotoTag);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->frame(), ui::Rect(230, 7, 50, 50));
}

TEST_F(FeedbackTest, APhotoTappedFillsTheScreenUntilTapped) {
  openForm();
  pickPhoto("wide-red-blue.png");
  ASSERT_TRUE(driver.tap(*page->photoView()->viewWithTag(Page::kPhotoTag)));
  driver.settle();
  auto mask = window->subviews().back();
  EXPECT_EQ(mask->frame(), ui::Rect(0, 0, 320, 568));
  ASSERT_EQ(mask->subviews().size(), 1u);
  EXPECT_EQ(mask->subviews()[0]->frame(), ui::Rect(0, 124, 320, 320));
  render("feedback-enlarged");
  ASSERT_TRUE(driver.tap(*mask));
  driver.settle();
  EXPECT_NE(window->subviews().back(), mask);
}

TEST_F(FeedbackTest, APhoneWithoutACameraSaysSo) {
  openForm();
  ASSERT_TRUE(driver.tap(*page->imageButton1()));
  driver.settle();
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("取消", "拍照", "选择现有照片"));
  ASSERT_TRUE(driver.pressAlertButton("拍照"));
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "抱歉");
  EXPECT_EQ(driver.alertMessage(), "设备不支持相机功能");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("我知道了"));
}

TEST_F(FeedbackTest, BeforeSystem8TheSheetsChoiceOpensTheAlbumHalfASecondLater) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.systemVersion = "7.1";
  platform::DeviceFacts::set(facts);
  openForm();
  ASSERT_TRUE(driver.tap(*page->imageButton1()));
  driver.settle();
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("拍照", "选择现有照片", "取消"));
  ASSERT_TRUE(driver.pressAlertButton("选择现有照片"));
  runUntilIdle();
  EXPECT_FALSE(page->presentedViewController());
  advance(0.5);
  driver.settle();
  auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(page->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->sourceType(), ui::ImagePickerControllerSourceType::SavedPhotosAlbum);
  EXPECT_TRUE(picker->allowsEditing());
}

// Me → 意见反馈, text typed with the keyboard up, then "+" → "选择现有照片" through the sheet of either
// system: the sheet shows above the keyboard, but the photo picker comes with the keyboard and its 完成 bar
// gone, and what is typed then no longer reaches the covered text.
class FeedbackPickerOverTypingTest : public FeedbackTest,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(FeedbackPickerOverTypingTest, ThePickerComesWithTheKeyboardGoneAndTypingNoLongerReachesTheText) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.systemVersion = GetParam();
  platform::DeviceFacts::set(facts);
  ASSERT_TRUE(driver.tapText("我的"));
  driver.settle();
  // The row's title label takes no touches itself: the tap is its cell's.
  driver.tapText("意见反馈");
  driver.settle();
  page = std::dynamic_pointer_cast<Page>(topScreen());
  ASSERT_TRUE(page);
  ASSERT_TRUE(driver.tap(*page->feedbackTextField()));
  ASSERT_TRUE(driver.type("袖带怎么戴"));
  driver.settle();
  ASSERT_TRUE(ui::KeyboardHost::shared().isVisible());

  ASSERT_TRUE(driver.tap(*page->imageButton1()));
  driver.settle();
  EXPECT_FALSE(page->feedbackTextField()->isEditing()) << "the sheet has the keys";
  ASSERT_TRUE(driver.pressAlertButton("选择现有照片"));
  advance(0.5);
  driver.settle();
  auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(page->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_TRUE(driver.isVisible(*picker->view()));
  EXPECT_FALSE(page->feedbackTextField()->isFirstResponder());
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_FALSE(driver.findByText("完成"));
  render(std::string("feedback-picker-over-typing-") + GetParam());
  EXPECT_FALSE(driver.type("？"));
  EXPECT_EQ(page->feedbackTextField()->text(), "袖带怎么戴");
}

INSTANTIATE_TEST_SUITE_P(Systems, FeedbackPickerOverTypingTest, ::testing::Values("8.4", "7.1"),
                         [](const auto& info) {
                           return info.index == 0 ? "AlertController" : "ActionSheet";
                         });

TEST(FeedbackPhotoTest, APickedPictureIsRedrawnWithItsLongerSideAt256Pixels) {
  nxtest::startFreshEnvironment();
  auto reduced = [](double width, double height) {
    ui::ImageContext context({width, height}, true, 1);
    ui::ImagePtr photo = reducedFeedbackPhoto(context.makeImage());
    return ui::Size{static_cast<double>(photo->pixelWidth()), static_cast<double>(photo->pixelHeight())};
  };
  EXPECT_EQ(reduced(1024, 512), ui::Size(256, 128));
  EXPECT_EQ(reduced(100, 50), ui::Size(256, 128));
}

}  // namespace
}  // namespace servicepagestest
