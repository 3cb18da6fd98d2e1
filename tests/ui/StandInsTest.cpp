// The stand-ins of the phone's pickers and composers: what a screen puts in, and the outcome a test (or the
// user in the window) chooses.

#include <gtest/gtest.h>

#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// A screen that presents what it is handed and dismisses it when it is told the outcome.
class PresentingScreen : public ViewController,
                         public ImagePickerControllerDelegate,
                         public MailComposeViewControllerDelegate,
                         public MessageComposeViewControllerDelegate {
 public:
  // Keeps the whole media info for the test to inspect and dismisses the picker animated; it adds
  // nothing to outcomes, so after a picked picture outcomes stays empty and only a later cancel
  // shows up there.
  void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                          const ImagePickerMediaInfo& info) override {
    picked = info;
    picker.dismissViewController(true);
  }
  void imagePickerControllerDidCancel(ImagePickerController& picker) override {
    outcomes.push_back("cancelled");
    picker.dismissViewController(true);
  }
  // The result is recorded as its integer value, so the tests compare strings such as "mail 2";
  // the optional error text is ignored.
  void mailComposeControllerDidFinishWithResultError(MailComposeViewController& mail,
                                                     MailComposeResult result,
                                                     const std::optional<std::string>&) override {
    outcomes.push_back("mail " + std::to_string(static_cast<int>(result)));
    mail.dismissViewController(true);
  }
  void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController& message,
                                                       MessageComposeResult result) override {
    outcomes.push_back("message " + std::to_string(static_cast<int>(result)));
    // Unlike the picker and mail handlers, the message composer is dismissed without animation.
    message.dismissViewController(false);
  }
  // Empty until the picker reports a finished pick; the first test asserts it is set before
  // reading the sizes and crop.
  std::optional<ImagePickerMediaInfo> picked;
  std::vector<std::string> outcomes;
};

class StandInsTest : public uitest::UiTest {
 protected:
  // The screen becomes the window's root before each test so that it has somewhere to present the
  // picker and composers from.
  void SetUp() override {
    UiTest::SetUp();
    window->setRootViewController(screen);
    driver.settle();
  }
  // Paints the left half blue in an opaque context at scale 1, so the written PNG has exactly
  // `size` pixels; a failed write stops only this helper, through ASSERT_TRUE.
  void writePicture(const std::filesystem::path& path, Size size) {
    ImageContext context(size, true, 1);
    context.graphics().setFillColor(Color::blueColor());
    context.graphics().fillRect({0, 0, size.width / 2, size.height});
    ASSERT_TRUE(writePng(*context.makeImage(), path));
  }
  std::shared_ptr<PresentingScreen> screen = std::make_shared<PresentingScreen>();
};

TEST_F(StandInsTest, TheImagePickerHandsOverThePickedPictureAndItsSquare) {
  // The photo library is available from the start, while the camera is available only after the
  // test switches it on.
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::PhotoLibrary));
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera));
  ImagePickerController::setSourceTypeAvailable(ImagePickerControllerSourceType::Camera, true);
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera));

  auto folder = dataDirectory() / "photos";
  std::filesystem::create_directories(folder);
  writePicture(folder / "wide.png", {1000, 500});
  ImagePickerController::setPhotoFolder(folder);
  auto picker = std::make_shared<ImagePickerController>();
  // With editing allowed, a pick also yields a square crop: for the 1000 by 500 picture the side
  // is 500 and the square is centred, (1000 - 500) / 2 = 250, giving {250, 0, 500, 500}.
  picker->setAllowsEditing(true);
  picker->setDelegate(screen->weakAs<ImagePickerControllerDelegate>());
  screen->presentViewController(picker, true);
  driver.settle();
  EXPECT_EQ(picker->offeredFiles(), std::vector<std::filesystem::path>{folder / "wide.png"});

  // The user taps the picture's thumbnail.
  std::shared_ptr<Button> thumbnail;
  // The thumbnail is taken to be a button that has a background image; with several such buttons
  // the loop keeps the last one.
  for (const auto& button : driver.findAll<Button>()) {
    if (button->currentBackgroundImage()) thumbnail = button;
  }
  ASSERT_NE(thumbnail, nullptr);
  driver.tap(*thumbnail);
  driver.settle();
  ASSERT_TRUE(screen->picked);
  EXPECT_EQ(screen->picked->originalImage->size(), (Size{1000, 500}));
  EXPECT_EQ(screen->picked->cropRect, (Rect{250, 0, 500, 500}));
  EXPECT_EQ(screen->picked->editedImage->size(), (Size{500, 500}));
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  // A file that is no picture is refused; cancel is told.
  auto again = std::make_shared<ImagePickerController>();
  again->setDelegate(screen->weakAs<ImagePickerControllerDelegate>());
  screen->presentViewController(again, false);
  // A path with no readable picture is refused with false, leaving the picker presented so that
  // cancel() can still report to the delegate.
  EXPECT_FALSE(again->pickImageFile(dataDirectory() / "missing.png"));
  again->cancel();
  driver.settle();
  EXPECT_EQ(screen->outcomes, std::vector<std::string>{"cancelled"});
}

TEST_F(StandInsTest, ComposersKeepTheMessageAndReportTheChosenOutcome) {
  auto mail = std::make_shared<MailComposeViewController>();
  mail->setMailComposeDelegate(screen->weakAs<MailComposeViewControllerDelegate>());
  // The body is plain text with CRLF line breaks, since the second argument says it is not HTML.
  mail->setMessageBodyIsHTML("[我的血压摘要]\r\nSYS:120 mmHg\r\n", false);
  mail->addAttachmentDataMimeTypeFileName(platform::Data{1, 2, 3}, "image/png", "SharedPicture");
  screen->presentViewController(mail, true);
  driver.settle();
  EXPECT_EQ(mail->attachments().size(), 1u);
  EXPECT_EQ(mail->attachments()[0].fileName, "SharedPicture");
  EXPECT_NE(driver.findByText("附件: SharedPicture (image/png)"), nullptr);
  // As the phone's composer: cancel on the left, the title, send on the right, all under the status bar;
  // the other outcomes are a test's.
  std::vector<Rect> bar;
  // Each label's bounds are converted into window coordinates, so the minimum of 20 keeps the bar
  // clear of the 20-point status bar.
  for (const char* text : {"取消", "新邮件", "发送"}) {
    auto view = driver.findByText(text);
    ASSERT_TRUE(view) << text;
    bar.push_back(view->convertRectTo(view->bounds(), nullptr));
    EXPECT_GE(bar.back().minY(), 20) << text;
  }
  // Cancel, title and send must not overlap and must run from left to right.
  EXPECT_LE(bar[0].maxX(), bar[1].minX());
  EXPECT_LE(bar[1].maxX(), bar[2].minX());
  // The draft-saving and failure outcomes have no visible control; only code can choose them.
  for (const char* hidden : {"存草稿", "发送失败"}) EXPECT_EQ(driver.findByText(hidden), nullptr) << hidden;
  // The user sends it from the window.
  ASSERT_TRUE(driver.tapText("发送"));
  driver.settle();
  EXPECT_EQ(screen->outcomes, std::vector<std::string>{"mail 2"});
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  // Sending text is switched off and read back, then switched on again before the message composer
  // is created.
  MessageComposeViewController::setCanSendText(false);
  EXPECT_FALSE(MessageComposeViewController::canSendText());
  MessageComposeViewController::setCanSendText(true);
  auto message = std::make_shared<MessageComposeViewController>();
  message->setBody("[我的血压摘要]\r\n");
  message->setMessageComposeDelegate(screen->weakAs<MessageComposeViewControllerDelegate>());
  screen->presentViewController(message, true);
  driver.settle();
  // Two outcomes are reported in a row, but the delegate hears only one of them, recorded as
  // "message 2", so outcomes holds just the mail and message entries.
  message->finishWithResult(MessageComposeResult::Failed);
  message->finishWithResult(MessageComposeResult::Sent);
  driver.settle();
  EXPECT_EQ(screen->outcomes.back(), "message 2");
  EXPECT_EQ(screen->outcomes.size(), 2u) << "an outcome is told once";
}

}  // namespace
