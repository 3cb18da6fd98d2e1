/*
 * Runs a camera session that reads one QR code or bar code, with the preview under a frame image
 * and a sweeping line. instanceDevice builds the session, keeps only the code types the output
 * reports, adds the overlays, and ties the line's animation to the session's running state through
 * an observer. A read stops the session and shows an alert; the alert's button fades the panel out
 * and detaches it, and a cancelled alert restarts the session. line_tag_ links the line view made
 * in setOverlayPickerView with the animation methods that find it again.
 */
#include "content/scanner/QRCodeController.h"

#include "common/shell/ScreenRegistry.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CaptureSession.h"
#include "platform/camera/CaptureVideoPreviewView.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/views/ImageView.h"

namespace {

constexpr ui::Rect kPanelBounds{0, 0, 210, 210};
constexpr ui::Rect kLineFrame{10, 0, 190, 2};
constexpr char kFrameImage[] = "扫描框.png";
constexpr char kLineImage[] = "扫描线.png";
constexpr char kReadTitle[] = "扫码";
constexpr char kReadButton[] = "好";
constexpr double kSweepSeconds = 2.0;
constexpr double kSweepDistance = 208;
constexpr double kSweepRepeats = 10240;
constexpr double kFadeSeconds = 0.3;

const ScreenRegistration kScreen("QRCodeController",
                                 [](const ScreenArguments&) { return std::make_shared<QRCodeController>(); });

}  // namespace

QRCodeController::QRCodeController() = default;

std::shared_ptr<QRCodeController> QRCodeController::getQRCodeControllerClassInstance() {
  // There is one instance per process, made on the first call and returned to every later one.
  static platform::ProcessValue<std::shared_ptr<QRCodeController>> instance;
  std::shared_ptr<QRCodeController>& shared = instance.get();
  if (!shared) shared = std::make_shared<QRCodeController>();
  return shared;
}

void QRCodeController::viewDidLoad() {
  instanceDevice();
}

void QRCodeController::instanceDevice() {
  // The status bar is light while the panel shows; selfRemoveFromSuperview puts back the default.
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  // Set before setOverlayPickerView tags the line, since addAnimation and removeAnimation find the
  // line by this tag.
  line_tag_ = kLineTag;
  // Without a camera the session has no input and reads nothing; the host asked for permission before.
  std::shared_ptr<camera::CaptureDeviceInput> input =
      camera::CaptureDeviceInput::deviceInputWithDevice(camera::CaptureDevice::defaultVideoDevice());
  output_ = std::make_shared<camera::MetadataOutput>();
  output_->setMetadataObjectsDelegate(weakAs<camera::MetadataOutputObjectsDelegate>());
  session_ = std::make_shared<camera::CaptureSession>();
  session_->setSessionPreset(camera::kCaptureSessionPresetHigh);
  if (input) session_->addInput(input);
  session_->addOutput(output_);

  std::vector<std::string> types;
  const std::vector<std::string> available = output_->availableMetadataObjectTypes();
  // Only types the output lists are requested; if EAN-8 is missing, three types are set.
  for (const char* type : {camera::kMetadataObjectTypeQRCode, camera::kMetadataObjectTypeEAN13Code,
                           camera::kMetadataObjectTypeEAN8Code, camera::kMetadataObjectTypeCode128Code})
    if (std::find(available.begin(), available.end(), type) != available.end()) types.emplace_back(type);
  output_->setMetadataObjectTypes(types);

  auto preview = std::make_shared<camera::CaptureVideoPreviewView>(session_, kPanelBounds);
  // Index 0 puts the preview under the frame and the line added after it.
  view()->insertSubview(preview, 0);
  setOverlayPickerView();

  std::weak_ptr<QRCodeController> weak = weakAs<QRCodeController>();
  // The observer starts the sweep when the session runs and hides the line when it stops, so
  // stopping on a read and restarting on cancel drive the line too. The token lets
  // selfRemoveFromSuperview detach the observer.
  runningObservation_ = session_->addRunningObserver([weak](bool running) {
    auto panel = weak.lock();
    if (!panel) return;
    if (running) {
      panel->addAnimation();
    } else {
      panel->removeAnimation();
    }
  });
  session_->startRunning();
}

void QRCodeController::setOverlayPickerView() {
  auto frame = std::make_shared<ui::ImageView>(kPanelBounds);
  frame->setImage(ui::Image::named(kFrameImage));
  frame->setContentMode(ui::ContentMode::ScaleAspectFit);
  frame->setBackgroundColor(ui::Color::clearColor());
  view()->addSubview(frame);
  auto line = std::make_shared<ui::ImageView>(kLineFrame);
  line->setImage(ui::Image::named(kLineImage));
  line->setContentMode(ui::ContentMode::ScaleAspectFill);
  line->setBackgroundColor(ui::Color::clearColor());
  line->setTag(line_tag_);
  view()->addSubview(line);
}

void QRCodeController::addAnimation() {
  std::shared_ptr<ui::View> line = view()->viewWithTag(line_tag_);
  if (!line) return;
  line->setHidden(false);
  // On each 2-second pass, the 2-point line at y 0 moves 208 points and ends at 210, the panel's
  // bottom.
  line->layer().addAnimation(kLineAnimationKey, moveYTime(kSweepSeconds, 0, kSweepDistance, kSweepRepeats));
}

void QRCodeController::removeAnimation() {
  std::shared_ptr<ui::View> line = view()->viewWithTag(line_tag_);
  if (!line) return;
  line->layer().removeAnimation(kLineAnimationKey);
  line->setHidden(true);
}

ui::BasicAnimation QRCodeController::moveYTime(double time, double fromY, double toY, double rep) {
  ui::BasicAnimation sweep;
  sweep.keyPath = "transform.translation.y";
  sweep.fromValue = fromY;
  sweep.toValue = toY;
  sweep.duration = time;
  sweep.repeatCount = rep;
  sweep.curve = ui::AnimationCurve::EaseInOut;
  // The line keeps its end value and the animation is not removed, so the line holds where the
  // animation left it.
  sweep.fillsForwards = true;
  sweep.removedOnCompletion = false;
  return sweep;
}

void QRCodeController::captureOutputDidOutputMetadataObjects(
    camera::MetadataOutput&, const std::vector<camera::MetadataObject>& objects) {
  if (objects.empty()) return;
  // Only the first object's text is shown; the session stops before the alert appears.
  session_->stopRunning();
  std::make_shared<ui::AlertView>(kReadTitle, objects.front().stringValue, weakAs<ui::AlertViewDelegate>(),
                                  kReadButton)
      ->show();
}

// Any button index closes the panel.
void QRCodeController::alertViewClickedButtonAtIndex(ui::AlertView&, int) {
  selfRemoveFromSuperview();
}

void QRCodeController::alertViewCancel(ui::AlertView&) {
  session_->startRunning();
}

void QRCodeController::dismissOverlayView(ui::Object&) {
  selfRemoveFromSuperview();
}

void QRCodeController::selfRemoveFromSuperview() {
  // The observer goes first so its closure no longer runs. The view and its controller leave in
  // the fade's completion, which does nothing if the panel is already gone.
  if (runningObservation_) session_->removeRunningObserver(*runningObservation_);
  runningObservation_.reset();
  std::weak_ptr<QRCodeController> weak = weakAs<QRCodeController>();
  ui::View::animate(
      kFadeSeconds,
      [weak] {
        if (auto panel = weak.lock()) panel->view()->setAlpha(0);
      },
      [weak](bool) {
        auto panel = weak.lock();
        if (!panel) return;
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
      });
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
}
