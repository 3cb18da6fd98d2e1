#include "tests/shellwindow/measuring/MeasuringPerson.h"

#include "common/shell/HomeScreen.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"
#include "platform/ui/render/Renderer.h"

namespace {

constexpr double kLookInterval = 0.1;
// Only a start that never measures reaches it; a busy machine comes well within it.
constexpr double kGiveUpSeconds = 120;
constexpr char kBluetoothWarning[] = "请打开手机蓝牙后再连接血压计";

std::shared_ptr<BPMeasureViewController> measuringScreen() {
  auto home = HomeScreen::existingHomePage();
  return home ? std::dynamic_pointer_cast<BPMeasureViewController>(
                    home->moduleController(HomePageModuleMeasure))
              : nullptr;
}

std::shared_ptr<BPReasultViewController> resultScreen() {
  auto home = HomeScreen::existingHomePage();
  auto navigation = home ? home->viewController()->navigationController() : nullptr;
  return navigation ? std::dynamic_pointer_cast<BPReasultViewController>(navigation->topViewController())
                    : nullptr;
}

double now() {
  return platform::RunLoop::main().now();
}

}  // namespace

MeasuringPerson::MeasuringPerson(std::filesystem::path resultPicture)
    : resultPicture_(std::move(resultPicture)) {}

MeasuringPerson::~MeasuringPerson() {
  if (watch_) watch_->invalidate();
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void MeasuringPerson::comeAtLaunch() {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, ui::UIApplicationDidFinishLaunchingNotification, [this](const platform::Notification&) {
        arrived_ = now();
        watch_ = platform::RunLoop::main().scheduleTimer(kLookInterval, true,
                                                         [this](platform::Timer&) { look(); });
      });
}

void MeasuringPerson::look() {
  if (now() - arrived_ > kGiveUpSeconds) return finish("no result within the time a person waits");
  switch (step_) {
    case Step::FindingTheMonitor:
      return findTheMonitor();
    case Step::Measuring:
      return measure();
    case Step::LookingAtTheResult:
      return lookAtTheResult();
  }
}

void MeasuringPerson::findTheMonitor() {
  auto screen = measuringScreen();
  if (!screen || !screen->isViewLoaded()) return;
  if (screen->isConnectted()) {
    if (clickOutlet("bpStartMeasureButton")) step_ = Step::Measuring;
    return;
  }
  // The screen's own search (or the one the tap began) has ended without a monitor.
  if (BPMeasureViewController::searchCountdown() > 0) return;
  if (!connectTapped_) {
    if (!isShown("noBPDeviceWarning")) return;
    connectTapped_ = clickOutlet("bpConnectButton");
    return;
  }
  auto warning = driver_.findByText(kBluetoothWarning);
  finish(std::string("the simulated KA10L was not found") +
         (warning ? std::string(", the screen says ") + kBluetoothWarning : ""));
}

void MeasuringPerson::measure() {
  if (auto result = resultScreen()) {
    outcome_.reading = result->measureResult();
    step_ = Step::LookingAtTheResult;
    return;
  }
  auto screen = measuringScreen();
  if (!screen) return finish("the measuring screen is gone");
  if (!screen->isMeasuring() && screen->lastErrorCode() != 0)
    return finish("the measurement ended with error " + std::to_string(screen->lastErrorCode()));
  auto picker = screen->measureMemberView();
  if (!picker || !picker->view()->superview()) return;
  for (const MemberPickerRow& row : picker->dataMArr()) {
    if (row.member() || !row.memberRule()) continue;
    if (auto holder = driver_.findByText(*row.memberRule())) {
      click(*holder);
      outcome_.picked = *row.memberRule();
    }
  }
}

// Once the result screen has slid in.
void MeasuringPerson::lookAtTheResult() {
  if (ui::Animator::shared().hasEndingAnimations()) return;
  ui::ImagePtr picture = ui::renderScreen(1);
  if (!picture || !ui::writePng(*picture, resultPicture_))
    return finish("the result screen's picture could not be written");
  finish(outcome_.reading ? "" : "the result screen shows no reading");
}

bool MeasuringPerson::isShown(const std::string& outlet) {
  auto view = driver_.find(outlet);
  return view && driver_.isVisible(*view);
}

bool MeasuringPerson::clickOutlet(const std::string& outlet) {
  if (!isShown(outlet)) return false;
  click(*driver_.find(outlet));
  return true;
}

void MeasuringPerson::click(const ui::View& view) {
  const ui::Point centre = driver_.frameOnScreen(view).center();
  input_.pointerPressed(centre);
  input_.pointerReleased(centre);
}

void MeasuringPerson::finish(const std::string& failure) {
  if (watch_) watch_->invalidate();
  outcome_.failure = failure;
  platform::RunLoop::main().stop();
}
