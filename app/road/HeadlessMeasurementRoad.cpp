#include "app/road/HeadlessMeasurementRoad.h"

#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "store/health/NXHealthKithManage.h"

std::shared_ptr<HeadlessMeasurementRoad> HeadlessMeasurementRoad::start(Finished finished) {
  auto road = std::make_shared<HeadlessMeasurementRoad>(Key{}, std::move(finished));
  platform::Liveness alive = road->weak_from_this();
  platform::NotificationCenter::defaultCenter().addObserver(
      road.get(), kDeviceConnectNotification,
      [raw = road.get()](const platform::Notification& n) { raw->monitorConnected(n.userInfo); }, nullptr,
      alive);
  // The permission answer arrives on the health store's queue; the search belongs on the main queue.
  std::weak_ptr<HeadlessMeasurementRoad> weak = road;
  NXHealthKithManage::authorizationForHealthKitWithCompletion(
      [weak](bool, const std::optional<health::HealthError>&, bool, bool) {
        platform::dispatchMain([weak] {
          if (auto road = weak.lock()) road->searchMonitor();
        });
      });
  return road;
}

HeadlessMeasurementRoad::HeadlessMeasurementRoad(Key, Finished finished) : finished_(std::move(finished)) {}

HeadlessMeasurementRoad::~HeadlessMeasurementRoad() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void HeadlessMeasurementRoad::searchMonitor() {
  BasicCommunicationObject::basicCommunicationObject()->startKA10L();
}

void HeadlessMeasurementRoad::monitorConnected(const platform::Value& deviceRecord) {
  if (measuring_) return;
  measuring_ = true;
  monitor_ = {deviceRecord[kDeviceNameKey].stringValue(), deviceRecord[kSerialNumberKey].stringValue()};
  // The driver owner makes the monitor's driver right after announcing it.
  std::string deviceID = deviceRecord[kDeviceIDKey].stringValue();
  std::weak_ptr<HeadlessMeasurementRoad> weak = weak_from_this();
  platform::dispatchMain([weak, deviceID] {
    if (auto road = weak.lock()) road->measureWith(deviceID);
  });
}

void HeadlessMeasurementRoad::measureWith(const std::string& deviceID) {
  std::shared_ptr<KA10L> driver;
  for (const auto& candidate : KA10LController::shareKA10LController()->getAllCurrentKA10LInstace())
    if (candidate->currentUUID() == deviceID) driver = candidate;
  if (!driver) {
    finish({nullptr, kKA10LMonitorLost, monitor_});
    return;
  }
  // No other monitor is picked up during the run.
  BasicCommunicationObject::basicCommunicationObject()->stopAllBtleDevice();
  std::weak_ptr<HeadlessMeasurementRoad> weak = weak_from_this();
  auto keepWave = [weak](const platform::Value& samples) {
    if (auto road = weak.lock())
      for (const platform::Value& sample : samples.array())
        road->wave_.push_back(static_cast<std::uint8_t>(sample.integerValue()));
  };
  driver->commandStartMeasure(
      [](const platform::Value&) {}, keepWave, keepWave,
      [weak](const platform::Value& result) {
        auto road = weak.lock();
        if (!road) return;
        road->finish({saveMeasuredResult(result, road->wave_, road->monitor_), 0, road->monitor_});
      },
      [weak](std::int32_t code) {
        if (auto road = weak.lock(); road && code != 0) road->finish({nullptr, code, road->monitor_});
      });
}

void HeadlessMeasurementRoad::finish(Outcome outcome) {
  if (!finished_) return;
  Finished finished = std::move(finished_);
  finished_ = nullptr;
  finished(outcome);
}
