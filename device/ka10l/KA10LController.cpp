/*
 * Keeps one controller per process and its list of drivers in step with the hub's authentication,
 * disconnect and power-off notifications. Each authentication of a "KA10L" is forwarded at once.
 * Drivers are created only for unseen IDs and removed on the main run loop after a short delay.
 * Before the list drops a driver, its observers and callbacks are released.
 */
#include "device/ka10l/KA10LController.h"

#include <algorithm>

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr char kMonitorName[] = "KA10L";
constexpr double kDisconnectDelay = 0.1;
constexpr double kPowerOffDelay = 0.2;

std::shared_ptr<KA10LController>& sharedController() {
  // The reference returned is the stored pointer itself, so shareKA10LController fills it in
  // place.
  static platform::ProcessValue<std::shared_ptr<KA10LController>> controller;
  return controller.get();
}

}  // namespace

std::shared_ptr<KA10LController> KA10LController::shareKA10LController() {
  std::shared_ptr<KA10LController>& controller = sharedController();
  // Made on first use; later calls return the same controller.
  if (!controller) controller = std::make_shared<KA10LController>(Key{});
  return controller;
}

KA10LController::KA10LController(Key) {
  auto& center = platform::NotificationCenter::defaultCenter();
  const platform::Liveness alive = lifetime_.liveness();
  center.addObserver(
      this, kDeviceDisconnectNotification,
      [this](const platform::Notification& n) { deviceDisconnected(n.userInfo); }, nullptr, alive);
  center.addObserver(
      this, kDeviceAuthenSuccessNotification,
      [this](const platform::Notification& n) { deviceConnected(n.userInfo); }, nullptr, alive);
  center.addObserver(
      this, kBTLEPowerOffNotification, [this](const platform::Notification&) { clearDeviceArray(); }, nullptr,
      alive);
}

KA10LController::~KA10LController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void KA10LController::release(KA10L& driver) {
  // Observers are removed before the callbacks are cleared, so no notification can reach a driver
  // being dropped.
  driver.stopObserving();
  driver.clearAllBlock();
}

void KA10LController::deviceConnected(const platform::Value& userInfo) {
  const std::string id = userInfo[kDeviceIDKey].stringValue();
  const std::string serial = userInfo[kSerialNumberKey].stringValue();
  // The name must equal "KA10L" exactly; other monitors get neither notification.
  if (userInfo[kDeviceNameKey].stringValue() != kMonitorName) return;
  auto& center = platform::NotificationCenter::defaultCenter();
  // Posted before the duplicate check, so a monitor that authenticates again still notifies the
  // screens.
  center.post(kDeviceConnectNotification, this, userInfo);
  const bool known = std::any_of(KA10LDeviceArray_.begin(), KA10LDeviceArray_.end(),
                                 [&](const auto& driver) { return driver->currentUUID() == id; });
  // One driver per ID; a repeat keeps the existing driver and its serial number.
  if (known) return;
  auto driver = std::make_shared<KA10L>();
  driver->setCurrentUUID(id);
  driver->setSerialNumber(serial);
  KA10LDeviceArray_.push_back(driver);
  center.post(kKA10LDeviceDidConnectedNotification, this, userInfo);
}

void KA10LController::deviceDisconnected(const platform::Value& userInfo) {
  const std::string id = userInfo[kDeviceIDKey].stringValue();
  const platform::Liveness alive = lifetime_.liveness();
  // The ID is captured by value, and liveness is checked, because the controller may be gone after
  // 0.1 s.
  platform::dispatchMainAfter(kDisconnectDelay, [this, alive, id] {
    if (alive.expired()) return;
    auto found = std::find_if(KA10LDeviceArray_.begin(), KA10LDeviceArray_.end(),
                              [&](const auto& driver) { return driver->currentUUID() == id; });
    if (found == KA10LDeviceArray_.end()) return;
    // Released before the erase, which may drop the last reference to the driver.
    release(**found);
    KA10LDeviceArray_.erase(found);
  });
}

void KA10LController::clearDeviceArray() {
  const platform::Liveness alive = lifetime_.liveness();
  // The drivers' own power-off observers have already run clearCurrentDeviceInstance; after 0.2 s
  // the list itself is emptied.
  platform::dispatchMainAfter(kPowerOffDelay, [this, alive] {
    if (alive.expired()) return;
    for (const auto& driver : KA10LDeviceArray_) release(*driver);
    KA10LDeviceArray_.clear();
  });
}
