#pragma once
// The process-wide owner of the KA10L drivers: one driver per monitor ID that passed authentication. It
// turns "DeviceAuthenSuccess" of a monitor named "KA10L" into "DeviceConnect" for the screens (and a driver
// when the monitor has none yet), drops a driver 0.1 s after its monitor disconnects and every driver 0.2 s
// after Bluetooth goes off.

#include <memory>
#include <vector>

#include "device/ka10l/KA10L.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Value.h"

inline constexpr char kKA10LDeviceDidConnectedNotification[] = "KA10LDeviceDidConnected";

class KA10LController {
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  // The owner of the process, made (and observing) on first use.
  static std::shared_ptr<KA10LController> shareKA10LController();
  ~KA10LController();

  // The live drivers, in the order of their first authentication. Screens pick the one whose serialNumber
  // is the bound monitor's.
  std::vector<std::shared_ptr<KA10L>>& getAllCurrentKA10LInstace() { return KA10LDeviceArray_; }

  void deviceConnected(const platform::Value& userInfo);
  void deviceDisconnected(const platform::Value& userInfo);
  void clearDeviceArray();

  // Made only through shareKA10LController (Key is private).
  explicit KA10LController(Key);

 private:
  static void release(KA10L& driver);

  std::vector<std::shared_ptr<KA10L>> KA10LDeviceArray_;
  platform::Lifetime lifetime_;
};
