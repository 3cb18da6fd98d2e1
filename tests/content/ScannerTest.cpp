// The code scanner panel as the monitor-scan page opens it, in the application as it runs: the panel on the
// window with the line sweeping while the camera runs, the first code of a picture shown in an alert whose
// button closes the panel, the camera started again when the system cancels that alert, and the panel left
// on the window when the page goes.

#include <gmock/gmock.h>

#include <cmath>

#include "app/wifi/BPMScaningViewController.h"
#include "common/shell/PushedPage.h"
#include "content/scanner/QRCodeController.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CaptureSession.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/media/ImagePickerController.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

// Pictures the simulated camera is pointed at, in a folder the build names.
const std::filesystem::path kPictures = NX_CAMERA_PICTURES;

// Each test starts signed in; openPanel pushes the monitor-scan page, which puts the scanner panel
// on the window as it loads.
class ScannerTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    startSignedIn();
  }
  std::shared_ptr<BPMScaningViewController> openScanPage() {
    auto page = std::make_shared<BPMScaningViewController>();
    pushPage(page);
    driver.settle();
    return page;
  }
  // The panels on the window, oldest first.
  std::vector<std::shared_ptr<QRCodeController>> panels() const {
    // Walks the root's child controllers and keeps only the scanner panels; any other child is
    // skipped.
    std::vector<std::shared_ptr<QRCodeController>> found;
    for (const auto& child : root()->childViewControllers())
      if (auto panel = std::dynamic_pointer_cast<QRCodeController>(child)) found.push_back(panel);
    return found;
  }
  std::shared_ptr<QRCodeController> openPanel() {
    openScanPage();
    // The newest panel, or null when the page opened none.
    return panels().empty() ? nullptr : panels().back();
  }
  void pointCameraAt(const std::string& picture) {
    // An empty name points the camera at nothing, so no code can be read.
    camera::CaptureDevice::pointAt(picture.empty() ? nullptr : ui::Image::fromFile(kPictures / picture));
    // Lets the capture session handle the new picture and the panel react before the caller
    // checks.
    runUntilIdle();
  }
  std::shared_ptr<ui::View> line(const QRCodeController& panel) const {
    // The panel comes in by const reference, so const is cast away to reach its view; the line is
    // found by kLineTag and is null when absent.
    return std::const_pointer_cast<QRCodeController>(panel.strongAs<QRCodeController>())
        ->view()
        ->viewWithTag(QRCodeController::kLineTag);
  }
  bool sweeping(const QRCodeController& panel) const {
    auto shown = line(panel);
    // Sweeping needs both: the line shown and an animation under the line's key.
    return !shown->isHidden() && shown->layer().basicAnimations().count(QRCodeController::kLineAnimationKey);
  }
};

TEST_F(ScannerTest, TheScanPageHostsThePanelWhoseLineSweeps208PointsEveryTwoSeconds) {
  auto panel = openPanel();
  ASSERT_TRUE(panel);
  // A 210-point square; the 190-wide line at x 10 leaves 10 points on each side.
  EXPECT_EQ(panel->view()->frame(), ui::Rect(55, 124, 210, 210));
  EXPECT_EQ(panel->view()->alpha(), 1);
  EXPECT_EQ(panel->view()->superview(), delegate->window);
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
  EXPECT_TRUE(panel->session()->isRunning());
  auto sweep = line(*panel);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->frame(), ui::Rect(10, 0, 190, 2));
  EXPECT_TRUE(sweeping(*panel));
  const auto& animations = sweep->layer().basicAnimations();
  const ui::BasicAnimation& animation = animations.at(QRCodeController::kLineAnimationKey).animation;
  EXPECT_EQ(animation.keyPath, "transform.translation.y");
  EXPECT_EQ(animation.repeatCount, 10240);
  EXPECT_NEAR(animation.valueAfter(1.0), 104, 1e-9);
  // One second and seven seconds give the same 104, three 2-second sweeps apart.
  EXPECT_NEAR(animation.valueAfter(2.0 * 3 + 1.0), 104, 1e-9);
  // Half-way down, for the picture.
  const double elapsed =
      platform::RunLoop::main().now() - animations.at(QRCodeController::kLineAnimationKey).start;
  // Moves the clock to the next moment 1 s into a 2 s sweep: with 0.4 s elapsed it advances 2.6 to
  // reach 3.0; starting from 3 keeps the step positive even when the remainder is past 1.
  advance(3.0 - std::fmod(elapsed, 2.0));
  render("scanner");
}

TEST_F(ScannerTest, OfTwoCodesOnlyTheFirstIsShownAndTheButtonClosesThePanel) {
  auto panel = openPanel();
  ASSERT_TRUE(panel);
  // Both codes are in one picture; only the first reaches the alert.
  pointCameraAt("two-codes.svg");
  driver.settle();
  render("scanner-read");
  EXPECT_EQ(driver.alertTitle(), "扫码");
  EXPECT_EQ(driver.alertMessage(), "FIRST-CODE-0001");
  EXPECT_THAT(driver.alertButtonTitles(), ::testing::ElementsAre("好"));
  // The camera stopped: the line is hidden and nothing more is read.
  EXPECT_FALSE(panel->session()->isRunning());
  EXPECT_TRUE(line(*panel)->isHidden());
  EXPECT_TRUE(line(*panel)->layer().basicAnimations().empty());
  // With the session stopped, a new code leaves the alert as it was.
  pointCameraAt("one-code.svg");
  EXPECT_EQ(driver.alertMessage(), "FIRST-CODE-0001");

  // The test drops its own reference after taking a weak one, so expiry shows that only the
  // panel's hosts held it; the session is kept to start it again later.
  std::weak_ptr<QRCodeController> shown = panel;
  std::shared_ptr<camera::CaptureSession> session = panel->session();
  panel.reset();
  ASSERT_TRUE(driver.pressAlertButton("好"));
  driver.settle();
  EXPECT_FALSE(driver.topAlert());
  // Pressing the button also returns the status bar to its default style.
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
  // Off its host and out of the window: nothing holds it any more.
  EXPECT_TRUE(shown.expired());
  // The running state is no longer watched: a later start reaches nobody.
  session->startRunning();
  runUntilIdle();
  EXPECT_FALSE(driver.topAlert());
}

TEST_F(ScannerTest, AnAlertTheSystemCancelsStartsTheCameraAgain) {
  auto panel = openPanel();
  ASSERT_TRUE(panel);
  pointCameraAt("one-code.svg");
  ASSERT_EQ(driver.alertTitle(), "扫码");
  // The camera sees nothing before the restart, so no new code is read and no new alert opens
  // before the checks.
  pointCameraAt("");
  // Going to the background cancels the alert the way the system does.
  ui::Application::shared().moveToBackground();
  EXPECT_FALSE(driver.topAlert());
  EXPECT_TRUE(panel->session()->isRunning());
  EXPECT_TRUE(sweeping(*panel));
  EXPECT_EQ(panel->view()->superview(), delegate->window) << "not closed: the button was not pressed";

  ui::Application::shared().returnToForeground();
  // Back in the foreground, a read shows the first code again and stops the camera again.
  pointCameraAt("two-codes.svg");
  EXPECT_EQ(driver.alertMessage(), "FIRST-CODE-0001");
  EXPECT_FALSE(panel->session()->isRunning());
}

TEST_F(ScannerTest, ThePageOpensOnePanelAtEachLoadAndLeavesItOnTheWindowWhenItGoes) {
  using Status = camera::AuthorizationStatus;
  struct Case {
    bool camera;
    Status status;
    bool opens;
  };
  // Without a camera the panel opens whatever the status; with one, only Denied and Restricted
  // refuse.
  const Case cases[] = {{false, Status::Denied, true},
                        {true, Status::Authorized, true},
                        {true, Status::NotDetermined, true},
                        {true, Status::Denied, false},
                        {true, Status::Restricted, false}};
  // Panels stay on the window after their page goes, so the expected count grows over the cases:
  // 1, 2, 3, 3, 3.
  std::size_t open = 0;
  for (const Case& c : cases) {
    // Failure label: the camera flag as 0 or 1, then the status as a number.
    const std::string what = std::to_string(c.camera) + " " + std::to_string(static_cast<int>(c.status));
    ui::ImagePickerController::setSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera, c.camera);
    camera::CaptureDevice::setAuthorizationStatus(c.status);
    auto page = openScanPage();
    if (c.opens) {
      ++open;
    } else {
      EXPECT_EQ(driver.alertTitle(), "相机权限受限") << what;
      EXPECT_EQ(driver.alertMessage(),
                "请在iPhone的\"设置->隐私->相机\"选项中,允许\"Domivara\"访问您的相机.");
      EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"好的"}));
      render("scan-refused");
      // Only the refused cases leave an alert, pressed here before the page goes back.
      driver.pressAlertButton("好的");
      driver.settle();
    }
    page->back();
    driver.settle();
    EXPECT_NE(topScreen(), page) << what;
    ASSERT_EQ(panels().size(), open) << what;
    for (const auto& panel : panels()) {
      EXPECT_EQ(panel->view()->superview(), delegate->window) << what;
      EXPECT_EQ(panel->view()->frame(), ui::Rect(55, 124, 210, 210)) << what;
    }
  }
  std::size_t pages = 0;
  // Every load records the page once, whether it opened a panel or refused, so the count equals
  // the number of cases.
  for (const auto& record : statistics::StatisticsService::shared().records())
    pages += record.page == "扫一扫页";
  EXPECT_EQ(pages, std::size(cases));
}

TEST_F(ScannerTest, WithoutACameraNothingIsEverRead) {
  // Set before the page opens, so the session is built without a camera input.
  camera::CaptureDevice::setCameraAvailable(false);
  auto panel = openPanel();
  ASSERT_TRUE(panel);
  pointCameraAt("one-code.svg");
  EXPECT_TRUE(panel->session()->inputs().empty());
  EXPECT_FALSE(driver.topAlert());
}

}  // namespace
}  // namespace contenttest
