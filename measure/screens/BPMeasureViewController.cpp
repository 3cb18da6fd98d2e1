/*
 * Sets up the measuring screen's shared pieces: the process-wide instance, the registrations
 * through which the home screen and the interface loader create the screen, the outlet and action
 * bindings, the teardown and the first load. viewDidLoad resets the connection state, seeds the
 * stored connect flag and subscribes the screen's own methods to device, application and measuring
 * notifications for as long as it lives. In guest mode it hides the home tab bar and puts a back
 * button in the title view; a signed-in account starts the health-store authorization instead.
 * Both kinds then show the welcome card and hide the two warnings.
 */
#include "measure/screens/BPMeasureViewController.h"

#include "common/defaults/BoundMonitorDefaults.h"
#include "common/notifications/MeasureNotifications.h"
#include "common/shell/HomeModules.h"
#include "common/shell/HomeScreen.h"
#include "common/statistics/StatisticsData.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "measure/screens/ScreenEvents.h"
#include "measure/views/NXBlood_WaveLine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "BPMeasureViewController";
constexpr ui::Rect kGuestBackButtonFrame{0, 0, 44, 44};
constexpr ui::EdgeInsets kGuestBackImageInsets{13, 0, 13, 26};

// Filled lazily by sharedBPMeasureCtlr and emptied by clear; returning a reference lets both work
// on the one stored pointer.
std::shared_ptr<BPMeasureViewController>& sharedInstance() {
  static platform::ProcessValue<std::shared_ptr<BPMeasureViewController>> instance;
  return instance.get();
}

// Lets the home screen build the measure module: each build makes a new screen for the given
// pageFrom, and the title-view getter holds that screen as well. The third callback drops the
// process-wide instance.
const HomeModuleRegistration kMeasureModule(
    HomePageModuleMeasure,
    [](const std::string& pageFrom) {
      auto screen = std::make_shared<BPMeasureViewController>(pageFrom);
      return HomeModule{screen, [screen] { return screen->titleView(); }};
    },
    [] { BPMeasureViewController::clear(); });

// Instances made by the interface loader take the default pageFrom, which isGuestMode compares
// like any other.
const ui::InterfaceOwnerRegistration kInterfaceOwner(kInterfaceName, [] {
  return std::make_shared<BPMeasureViewController>();
});

}  // namespace

// Outlets and actions are bound by the names the interface uses; each action ignores its sender.
BPMeasureViewController::BPMeasureViewController(std::string pageFrom)
    : ViewController(kInterfaceName), pageFrom_(std::move(pageFrom)) {
  outlet("bpDisConnectImage", bpDisConnectImage_);
  outlet("bpConnectButton", bpConnectButton_);
  outlet("bpStartMeasureButton", bpStartMeasureButton_);
  outlet("noBPDeviceWarning", noBPDeviceWarning_);
  outlet("openBLEWarning", openBLEWarning_);
  outlet("titleView", titleView_);
  outlet("bpMeasureView", bpMeasureView_);
  outlet("waveView", waveView_);
  outlet("measureLabelView", measureLabelView_);
  outlet("pressureImageView", pressureImageView_);
  outlet("pressureLabelImageView", pressureLabelImageView_);
  outlet("pressureLabel", pressureLabel_);
  outlet("heartImageview", heartImageview_);
  outlet("addDataTextField", addDataTextField_);
  outlet("modalCardView", modalCardView_);
  outlet("modalImageView", modalImageView_);
  outlet("modalCardButton", modalCardButton_);
  action("startSearchKA10L:", [this](ui::Object&) { startSearchKA10L(); });
  action("bpStartMeasureButtonPressed:", [this](ui::Object&) { bpStartMeasureButtonPressed(); });
  action("touchStopbutton:", [this](ui::Object&) { touchStopbutton(); });
  action("addDataButtonPressed:", [this](ui::Object&) { addDataButtonPressed(); });
  action("modalCardButtonPressed:", [this](ui::Object&) { modalCardButtonPressed(); });
}

BPMeasureViewController::~BPMeasureViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  for (const platform::TimerRef& running : {countDownTimer_, searchKA10LTimer_, timer_})
    if (running) running->invalidate();
  // The hint view is added to the window, not to this screen's view, so it has to be taken out
  // here.
  if (measureLabelView_) measureLabelView_->removeFromSuperview();
}

std::shared_ptr<BPMeasureViewController> BPMeasureViewController::sharedBPMeasureCtlr() {
  std::shared_ptr<BPMeasureViewController>& instance = sharedInstance();
  // Creates the screen on first use only; later calls return the same one until clear.
  if (!instance) instance = std::make_shared<BPMeasureViewController>();
  return instance;
}

void BPMeasureViewController::clear() {
  sharedInstance().reset();
}

bool BPMeasureViewController::isGuestMode() const {
  return pageFrom_ != kNormalUserLoginPageFrom;
}

void BPMeasureViewController::viewDidLoad() {
  isMeasuring_ = false;
  isConnectted_ = false;
  showConnectionControls(false);

  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Writes "NO" only when no flag is stored yet, so a stored value survives later loads.
  if (!defaults.string(kBPConnectFlagKey)) {
    defaults.setString(kBPConnectFlagKey, "NO");
    defaults.synchronize();
  }

  // Each subscription lasts as long as the screen; leaving the foreground in either way stops a
  // running measurement.
  observeWhileAlive(*this, kDeviceConnectNotification, &BPMeasureViewController::newDeviceConnected);
  observeWhileAlive(*this, kDeviceDisconnectNotification, &BPMeasureViewController::newDeviceDisconnected);
  observeWhileAlive(*this, ui::UIApplicationWillResignActiveNotification,
                    &BPMeasureViewController::stopMeasureBP);
  observeWhileAlive(*this, ui::UIApplicationDidEnterBackgroundNotification,
                    &BPMeasureViewController::stopMeasureBP);
  observeWhileAlive(*this, kStopConnectedBPNotification, &BPMeasureViewController::stopConnectedBP);
  observeWhileAlive(*this, kStopSearchKA10LNotification, &BPMeasureViewController::stopSearchKA10L);
  observeWhileAlive(*this, kStartBPMeasureNotification, &BPMeasureViewController::startBPMeasure);
  observeWhileAlive(*this, kRemoveBPMeasureSelectPageNotification,
                    &BPMeasureViewController::removeBPMeasureSelectPage);
  observeWhileAlive(*this, kRemoveWelecomePageNotification, &BPMeasureViewController::removeWelecomePage);
  observesWelcomeCard_ = true;

  // A tap anywhere ends the typing in the test field; the controls still get their touches.
  std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
  // The recognizer holds the screen weakly, so it never keeps a dropped screen alive.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto screen = weak.lock()) screen->viewTapped();
  });
  tap->setCancelsTouchesInView(false);
  view()->addGestureRecognizer(tap);

  if (isGuestMode()) {
    // restoreHomeScreenBars keeps the tab bar hidden for guests after each run.
    if (auto home = HomeScreen::sharedHomePage())
      if (auto tabBar = home->tabBarController()) tabBar->setHidden(true);
    auto backButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, kGuestBackButtonFrame);
    backButton->setImage(ui::Image::named("backcomm.png"));
    backButton->setImageEdgeInsets(kGuestBackImageInsets);
    // Like the tap, the back button reaches the screen through a weak pointer.
    backButton->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->back();
    });
    if (titleView_) titleView_->addSubview(backButton);
  } else {
    // Only a signed-in account starts the health-store authorization.
    startHealthStoreAuthorization();
  }

  welecomePageClick();
  if (noBPDeviceWarning_) noBPDeviceWarning_->setHidden(true);
  if (openBLEWarning_) openBLEWarning_->setHidden(true);
}

void BPMeasureViewController::viewWillAppear(bool animated) {
  // The page visit is recorded before the base class does its own appearance work.
  StatisticsData::getRecordPage("测量页面");
  ViewController::viewWillAppear(animated);
}

void BPMeasureViewController::viewTapped() {
  if (addDataTextField_) addDataTextField_->endEditing(true);
}
