// The measuring screen's permissions, monitor search, connect and disconnect handling and stop paths.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/defaults/BoundMonitorDefaults.h"
#include "common/notifications/MeasureNotifications.h"
#include "common/shell/HomeScreen.h"
#include "device/btle/BTLEController.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/ScreenEvents.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/health/NXHealthKithManage.h"

namespace {

constexpr char kSearchingText[] = "正在扫描设备...";
constexpr double kLocationDistanceFilter = 100.0;
constexpr double kWhenInUseFromSystemVersion = 8.0;
constexpr int kHolderBloodPressure = 0;

// One tick counter for the whole process, held in a function-local static and so shared by every
// screen of this type; beginSearch loads it with kSearchSeconds and timeFireMethod counts it down.
int& countdown() {
  static platform::ProcessValue<int> ticks;
  return ticks.get();
}

// True only for a stored string that is present and non-empty; a missing key and an empty value
// both count as absent.
bool holdsText(const char* key) {
  std::optional<std::string> text = platform::UserDefaults::standard().string(key);
  return text && !text->empty();
}

// Either grant, always or when in use, counts; NotDetermined, Denied and every other status do
// not.
bool isAuthorized(location::AuthorizationStatus status) {
  return status == location::AuthorizationStatus::AuthorizedAlways ||
         status == location::AuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace

int BPMeasureViewController::searchCountdown() {
  return countdown();
}

// --- Permissions ------------------------------------------------------------------------------------------

void BPMeasureViewController::startHealthStoreAuthorization() {
  // The completion holds only a weak reference, so a screen closed before the health store answers
  // is not kept alive, and both posted blocks then do nothing.
  std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
  // The answer arrives on the health store's queue; everything it leads to runs on the main queue.
  NXHealthKithManage::authorizationForHealthKitWithCompletion(
      [weak](bool, const std::optional<health::HealthError>&, bool exported, bool available) {
        // Location authorization is posted first, so on the main queue it runs before the export
        // and the downloads below.
        platform::dispatchMain([weak] {
          if (auto screen = weak.lock()) screen->authorizeLocation();
        });
        platform::dispatchMain([weak, exported, available] {
          auto screen = weak.lock();
          if (!screen) return;
          // Readings are exported only when the health store is available and has not been
          // exported to yet.
          if (available && !exported) screen->exportReadingsToHealthStore();
          auto home = HomeScreen::sharedHomePage();
          // When the home screen reports a pushed screen, the member and blood-pressure downloads
          // are skipped; the export above has already run.
          if (home && home->isPush()) return;
          NXCommDataController::downloadMemberInfo();
          NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(
              kHolderBloodPressure);
        });
      });
}

void BPMeasureViewController::exportReadingsToHealthStore() {
  // Marked before the permission is looked at, so that a refusal now is not asked about again.
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(NXHealthKithManage::kDataIdKey, NXHealthKithManage::kDataIdKey);
  defaults.synchronize();
  const int permission = NXHealthKithManage::isAuthorizationWriteDataToHealthKit();
  // Values below kHeartRateOnly end the export before any sample is built; the two flags further
  // down then choose which kinds are saved.
  if (permission < NXHealthKithManage::kHeartRateOnly) return;
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder) return;
  NXHealthKithManage::Correlations correlations;
  NXHealthKithManage::QuantitySamples heartRates;
  // Each reading makes at most one correlation and one heart-rate sample, both with its date and
  // id; missing pressures or pulse become 0, a missing id becomes an empty string, and a null
  // return from either factory just drops that sample.
  for (const auto& reading : holder->bpMeasureResult()) {
    const platform::Date measured = reading->bpMeasureDate().value_or(platform::Date{});
    const std::string id = reading->bpDataID().value_or("");
    if (auto correlation = NXHealthKithManage::creatHKCorrelationWithWithHighP(
            static_cast<double>(reading->sys().value_or(0)), static_cast<double>(reading->dia().value_or(0)),
            measured, id))
      correlations.push_back(correlation);
    if (auto sample = NXHealthKithManage::creatSampleObjectWithIdentifier(
            health::HKQuantityTypeIdentifierHeartRate, static_cast<double>(reading->pulse().value_or(0)),
            measured, id))
      heartRates.push_back(sample);
  }
  // kBloodPressureAndHeartRate sets both flags, kBloodPressureOnly or kHeartRateOnly sets one, and
  // any other value sets neither, so nothing is saved.
  const bool bloodPressure = permission == NXHealthKithManage::kBloodPressureOnly ||
                             permission == NXHealthKithManage::kBloodPressureAndHeartRate;
  const bool heartRate = permission == NXHealthKithManage::kHeartRateOnly ||
                         permission == NXHealthKithManage::kBloodPressureAndHeartRate;
  if (bloodPressure && !correlations.empty())
    NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects(correlations, {});
  if (heartRate && !heartRates.empty())
    NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObjects(heartRates, {});
}

// Location is asked for only while location services are on and the app is not denied. Otherwise
// the hub starts and the search is scheduled at once; on the location path that waits for the
// authorization callback.
void BPMeasureViewController::authorizeLocation() {
  const location::AuthorizationStatus status = location::LocationManager::authorizationStatus();
  if (location::LocationManager::locationServicesEnabled() &&
      status != location::AuthorizationStatus::Denied) {
    locationManager_ = location::LocationManager::make();
    locationManager_->setDelegate(weakAs<location::LocationManagerDelegate>());
    locationManager_->setDesiredAccuracy(location::kLocationAccuracyBest);
    // The when-in-use request needs a system version strictly above 8.0: a version of 8.0 skips
    // it, while 9.0 asks.
    if (platform::DeviceFacts::current().systemVersionNumber() > kWhenInUseFromSystemVersion)
      locationManager_->requestWhenInUseAuthorization();
    locationManager_->setDistanceFilter(kLocationDistanceFilter);
    locationManager_->startUpdatingLocation();
  } else {
    startHubAndScheduleSearch();
  }
  // The status is read again after any request, so device info is uploaded here only when
  // permission was already granted; a grant given later is uploaded from the callback.
  if (isAuthorized(location::LocationManager::authorizationStatus()))
    NXCommDataController::uploadDeviceInfo();
}

void BPMeasureViewController::locationManagerDidChangeAuthorizationStatus(
    location::LocationManager&, location::AuthorizationStatus status) {
  // While the user has not answered nothing happens. Once answered, granted or not, the hub starts
  // and a search is scheduled, so a refusal does not block measuring.
  if (location::LocationManager::authorizationStatus() == location::AuthorizationStatus::NotDetermined)
    return;
  if (isAuthorized(status)) NXCommDataController::uploadDeviceInfo();
  startHubAndScheduleSearch();
}

void BPMeasureViewController::startHubAndScheduleSearch() {
  // Starts the communication hub with its Bluetooth flag set, then schedules the automatic search
  // after kAutomaticSearchDelay; each call assigns a fresh timer to searchKA10LTimer_.
  BasicCommunicationObject::basicInitWithBleFlag(true);
  searchKA10LTimer_ =
      timerWhileAlive(*this, kAutomaticSearchDelay, false, &BPMeasureViewController::searchKA10L);
}

// --- Search -----------------------------------------------------------------------------------------------

void BPMeasureViewController::searchKA10L() {
  // The automatic search gives up silently when Bluetooth is not detected, and unlike
  // startSearchKA10L it keeps the stored serial.
  if (!BasicCommunicationObject::basicCommunicationObject()->commandDetectBTFlag()) return;
  beginSearch();
}

void BPMeasureViewController::startSearchKA10L() {
  // With Bluetooth not detected, the user-started search shows only the open-Bluetooth warning and
  // never begins.
  if (!BasicCommunicationObject::basicCommunicationObject()->commandDetectBTFlag()) {
    if (openBLEWarning_) openBLEWarning_->setHidden(false);
    if (noBPDeviceWarning_) noBPDeviceWarning_->setHidden(true);
    return;
  }
  if (openBLEWarning_) openBLEWarning_->setHidden(true);
  // The first monitor found becomes the bound one.
  if (holdsText(kKA10LSerialNubKey)) {
    // Removing the serial lets newDeviceConnected store the next monitor's name, serial and
    // firmware, because it writes them only when no serial is held.
    platform::UserDefaults::standard().remove(kKA10LSerialNubKey);
    platform::UserDefaults::standard().synchronize();
  }
  beginSearch();
}

void BPMeasureViewController::beginSearch() {
  auto hub = BasicCommunicationObject::basicCommunicationObject();
  // Devices from any earlier search or connection are stopped before the new scan starts.
  hub->stopAllBtleDevice();
  auto overlay = ui::ProgressOverlay::showOn(view(), true);
  overlay->setRemovesFromSuperviewOnHide(true);
  overlay->setLabelText(platform::localized(kSearchingText));
  // If kSearchSeconds were 30, the thirtieth tick would bring the counter to zero and end the
  // search.
  countdown() = kSearchSeconds;
  // A new search replaces the countdown of an earlier one, which would otherwise tick the same counter.
  stopCountdown();
  countDownTimer_ =
      timerWhileAlive(*this, kSearchTickSeconds, true, &BPMeasureViewController::timeFireMethod);
  // The scan starts only after the overlay and countdown are in place, so a monitor that answers
  // at once still finds a timer for newDeviceConnected to stop.
  hub->startKA10L();
}

void BPMeasureViewController::timeFireMethod() {
  // Decrement first, then test: from 3 the ticks leave 2, 1 and then 0, and only that last tick
  // goes on.
  if (--countdown() != 0) return;
  stopCountdown();
  hideProgressOverlay();
  // A monitor connected during the scan leaves both warnings as they are; otherwise scanning stops
  // and the no-monitor warning replaces the Bluetooth one.
  if (isConnectted_) return;
  BasicCommunicationObject::basicCommunicationObject()->stopAllBtleDevice();
  if (openBLEWarning_) openBLEWarning_->setHidden(true);
  if (noBPDeviceWarning_) noBPDeviceWarning_->setHidden(false);
}

void BPMeasureViewController::stopCountdown() {
  // With no running timer this only clears the member, so it may be called any number of times.
  if (countDownTimer_) countDownTimer_->invalidate();
  countDownTimer_ = nullptr;
}

void BPMeasureViewController::hideProgressOverlay() {
  ui::ProgressOverlay::hideAllFrom(view(), true);
}

// --- Connection -------------------------------------------------------------------------------------------

void BPMeasureViewController::newDeviceConnected(const platform::Value& deviceInfo) {
  // Connection ends the search: the no-monitor warning hides, other screens are told through the
  // notification, the home screen may switch to the measure module, and the countdown and overlay
  // go before the device details are read.
  if (noBPDeviceWarning_) noBPDeviceWarning_->setHidden(true);
  platform::NotificationCenter::defaultCenter().post(kRefreshKA10LConnectStateNotification);
  switchKA10LMeasureView();
  isConnectted_ = true;
  stopCountdown();
  hideProgressOverlay();

  const std::string name = deviceInfo[kDeviceNameKey].stringValue();
  const std::string serial = deviceInfo[kSerialNumberKey].stringValue();
  const std::string firmware = deviceInfo[kFirmwareVersionKey].stringValue();
  // The serial and name are kept on the screen for every connection, even when a monitor is
  // already bound in the defaults.
  currentDeviceSerialNumber_ = serial;
  currentDeviceName_ = name;

  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Only a flag already stored is turned to YES; with no flag stored nothing is written, just as
  // clearConnectFlag only changes a present flag.
  if (holdsText(kBPConnectFlagKey)) {
    defaults.setString(kBPConnectFlagKey, "YES");
    defaults.synchronize();
  }
  // The first monitor is bound: its serial goes under both serial keys together with its name and
  // firmware, all inside one Batch, and later connections leave that binding alone until
  // startSearchKA10L removes it.
  if (!holdsText(kKA10LSerialNubKey)) {
    platform::UserDefaults::Batch batch(defaults);
    defaults.setString(kKA10LSerialNubKey, serial);
    defaults.setString(kKA10LSerialNumberKey, serial);
    defaults.setString(kKA10LDeviceNameKey, name);
    defaults.setString(kKA10LFirmwareVersionKey, firmware);
  }
  showConnectionControls(true);
}

void BPMeasureViewController::switchKA10LMeasureView() {
  auto home = HomeScreen::sharedHomePage();
  // The measure module is added and selected only when the home screen exists and reports page 1.
  if (!home || home->currentPage() != 1) return;
  home->addMeasureModule();
  home->selectItem(HomePageModuleMeasure);
}

void BPMeasureViewController::newDeviceDisconnected() {
  // Disconnection clears both the connected and the measuring state, so a later countdown reaching
  // zero shows the no-monitor warning again.
  platform::NotificationCenter::defaultCenter().post(kRefreshKA10LConnectStateNotification);
  isConnectted_ = false;
  isMeasuring_ = false;
  clearConnectFlag();
  showConnectionControls(false);
}

void BPMeasureViewController::showConnectionControls(bool connected) {
  // Connected shows only the start-measure button; disconnected shows the disconnect picture and
  // the connect button instead.
  if (bpDisConnectImage_) bpDisConnectImage_->setHidden(connected);
  if (bpConnectButton_) bpConnectButton_->setHidden(connected);
  if (bpStartMeasureButton_) bpStartMeasureButton_->setHidden(!connected);
}

void BPMeasureViewController::clearConnectFlag() {
  if (!holdsText(kBPConnectFlagKey)) return;
  platform::UserDefaults::standard().setString(kBPConnectFlagKey, "NO");
  platform::UserDefaults::standard().synchronize();
}

// --- Stop paths -------------------------------------------------------------------------------------------

void BPMeasureViewController::dropAllConnections() {
  // Shared by both stop paths and back: the flag is reset, every Bluetooth device is cancelled
  // when the hub has a controller, and the overlay and countdown stop so no tick runs afterwards.
  clearConnectFlag();
  if (auto central = BasicCommunicationObject::basicCommunicationObject()->btleController())
    central->cancelAllDevice();
  hideProgressOverlay();
  stopCountdown();
}

void BPMeasureViewController::stopConnectedBP() {
  dropAllConnections();
}

void BPMeasureViewController::stopSearchKA10L() {
  dropAllConnections();
}

void BPMeasureViewController::back() {
  dropAllConnections();
  // The pop goes through the home screen's navigation controller; without a home screen or a
  // navigation controller the screen stays where it is.
  if (auto home = HomeScreen::sharedHomePage())
    if (auto navigation = home->viewController()->navigationController()) navigation->popViewController(true);
}
