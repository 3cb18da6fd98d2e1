// The code scanner panel as its host shows it: the line sweeping while the camera runs, the first code of a
// picture shown in an alert, and the panel gone after the alert's button.

#include <gmock/gmock.h>

#include <cmath>

#include "content/scanner/QRCodeController.h"
#include "content/scanner/QRCodePanelHost.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CaptureSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "tests/content/support/ServicePagesFixture.h"

namespace servicepagestest {
namespace {

const std::filesystem::path kPictures = NX_CAMERA_PICTURES;

class ScannerTest : public ServicePagesFixture {
 protected:
  void SetUp() override {
    ServicePagesFixture::SetUp();
    signIn();
    showHome();
  }
  std::shared_ptr<QRCodeController> showPanel() {
    auto panel = showQRCodePanel();
    driver.settle();
    return panel;
  }
  void pointCameraAt(const std::string& picture) {
    camera::CaptureDevice::pointAt(ui::Image::fromFile(kPictures / picture));
    runUntilIdle();
  }
  std::shared_ptr<ui::View> line(const QRCodeController& panel) const {
    return std::const_pointer_cast<QRCodeController>(panel.strongAs<QRCodeController>())
        ->view()
        ->viewWithTag(QRCodeController::kLineTag);
  }
};

TEST_F(ScannerTest, WhileTheCameraRunsTheLineSweeps208PointsEveryTwoSeconds) {
  auto panel = showPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->view()->frame(), ui::Rect(55, 124, 210, 210));
  EXPECT_EQ(panel->view()->alpha(), 1);
  EXPECT_EQ(panel->parentViewController(), window->rootViewController());
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
  EXPECT_TRUE(panel->session()->isRunning());
  auto sweep = line(*panel);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->frame(), ui::Rect(10, 0, 190, 2));
  EXPECT_FALSE(sweep->isHidden());
  const auto& animations = sweep->layer().basicAnimations();
  ASSERT_EQ(animations.count(QRCodeController::kLineAnimationKey), 1u);
  const ui::BasicAnimation& animation = animations.at(QRCodeController::kLineAnimationKey).animation;
  EXPECT_EQ(animation.keyPath, "transform.translation.y");
  EXPECT_EQ(animation.repeatCount, 10240);
  EXPECT_NEAR(animation.valueAfter(1.0), 104, 1e-9);
  EXPECT_NEAR(animation.valueAfter(2.0 * 3 + 1.0), 104, 1e-9);
  // Half-way down, for the picture.
  const double elapsed =
      platform::RunLoop::main().now() - animations.at(QRCodeController::kLineAnimationKey).start;
  advance(3.0 - std::fmod(elapsed, 2.0));
  render("scanner");
}

TEST_F(ScannerTest, OfTwoCodesOnlyTheFirstIsShownAndTheButtonClosesThePanel) {
  auto panel = showPanel();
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
  pointCameraAt("one-code.svg");
  EXPECT_EQ(driver.alertMessage(), "FIRST-CODE-0001");

  std::weak_ptr<QRCodeController> shown = panel;
  std::shared_ptr<camera::CaptureSession> session = panel->session();
  panel.reset();
  ASSERT_TRUE(driver.pressAlertButton("好"));
  driver.settle();
  EXPECT_FALSE(driver.topAlert());
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
  // Off its host and out of the window: nothing holds it any more.
  EXPECT_TRUE(shown.expired());
  // The running state is no longer watched: a later start reaches nobody.
  session->startRunning();
  runUntilIdle();
  EXPECT_FALSE(driver.topAlert());
}

TEST_F(ScannerTest, WithoutACameraNothingIsEverRead) {
  camera::CaptureDevice::setCameraAvailable(false);
  auto panel = showPanel();
  pointCameraAt("one-code.svg");
  EXPECT_TRUE(panel->session()->inputs().empty());
  EXPECT_FALSE(driver.topAlert());
}

}  // namespace
}  // namespace servicepagestest
