// Feeds arbitrary messages to the KA10L driver as the hub posts them, between the driver's own commands, the
// clock moving (watchdog, stop confirmation, range alert) and the hub's time-out, disconnect and power-off
// notices. The blocks check what the driver promises: pressures of at most 300 mmHg, wave samples that are
// never 0, results only inside the measuring range, a share of the memory download that is a number, and
// each error block called at most once.
//
// Input: operations of [operation byte][argument byte][bytes]. Besides raw messages, an operation can hand
// over a well-formed one (state, number, command, arguments) so that the fuzzer reaches every command's
// decoding without having to find the length byte.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10L.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "fuzz/support/FuzzOperations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr char kMonitorID[] = "6E7F1D3A-2B4C-4D5E-8F90-A1B2C3D4E5F6";
constexpr char kOtherMonitorID[] = "0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9";
constexpr std::uint8_t kProductType = 0xA1;

void require(bool promise) {
  if (!promise) std::abort();
}

// An error block that may be called once.
KA10L::ErrorBlock errorBlock() {
  auto calls = std::make_shared<int>(0);
  return [calls](std::int32_t code) {
    require(++*calls == 1);
    require(code >= kKA10LMonitorError && code <= kKA10LStoppedByMonitor);
  };
}

void checkPressure(const platform::Value& pressure) {
  require(pressure.size() == 1 && pressure[0].intValue() >= 0 && pressure[0].intValue() <= 300);
}

void checkWave(const platform::Value& samples) {
  for (const platform::Value& sample : samples.array()) {
    require(sample.doubleValue() >= 1 && sample.doubleValue() <= 255);
  }
}

void checkResult(const platform::Value& result) {
  const int systolic = result["SYS"].intValue();
  const int diastolic = result["DIA"].intValue();
  require(systolic >= 60 && systolic <= 260 && diastolic >= 40 && diastolic <= 199);
}

void command(KA10L& driver, std::uint8_t which, bool on) {
  switch (which % 9) {
    case 0:
      driver.commandStartMeasure(checkPressure, checkWave, checkWave, checkResult, errorBlock());
      return;
    case 1:
      driver.commandStartGetAngle([](const platform::Value&) {}, errorBlock());
      return;
    case 2:
      driver.stopBPMeassureErrorBlock([] {}, errorBlock());
      return;
    case 3:
      driver.commandEnergy([](int level) { require(level >= 0 && level <= 255); }, errorBlock());
      return;
    case 4:
      driver.commandFounction([](const platform::Value&) {}, errorBlock());
      return;
    case 5:
      driver.commandSetBlueConnect(
          on, [](bool) {}, errorBlock());
      return;
    case 6:
      driver.commandSetOffline(on, errorBlock());
      return;
    case 7:
      driver.commandBatchUpload([](int count) { require(count >= 0 && count <= 255); },
                                [](double share) { require(std::isfinite(share) && share >= 0); },
                                [](const platform::Value& readings) { require(readings.isArray()); },
                                errorBlock());
      return;
    default:
      driver.askTransferMemoryDataTo(kMonitorID);
      return;
  }
}

void deliver(const platform::Data& data, const char* from) {
  platform::NotificationCenter::defaultCenter().post(
      kKA10LProtocolString, nullptr,
      platform::Value::makeDictionary({{kDataKey, data}, {kDeviceIDKey, from}, {kChracteristicKey, "7365"}}));
}

// A0, length, state, number, product type, command, arguments, and the checksum when asked for: the two
// forms the hub hands on.
platform::Data wellFormed(const platform::Data& bytes, bool withChecksum) {
  platform::Data message = {0xA0, static_cast<std::uint8_t>(bytes.size() + 1), bytes[0], bytes[1],
                            kProductType};
  message.insert(message.end(), bytes.begin() + 2, bytes.end());
  if (withChecksum) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < message.size(); ++i) sum += message[i];
    message.push_back(static_cast<std::uint8_t>(sum));
  }
  return message;
}

std::shared_ptr<KA10L> makeDriver() {
  auto driver = std::make_shared<KA10L>();
  driver->setCurrentUUID(kMonitorID);
  driver->setSerialNumber("A1B2C3D4E5F6");
  return driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startFuzzEnvironment("ka10l-stream");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  fuzzsupport::freshStateForInput();
  DeviceTransports::install([](std::uint8_t) { return DeviceTransports{}; });
  // The driver's commands and answers go through the hub, which has no link to the monitor here.
  std::shared_ptr<BasicCommunicationObject> hub = BasicCommunicationObject::basicCommunicationObject();
  std::shared_ptr<KA10L> driver = makeDriver();
  auto& center = platform::NotificationCenter::defaultCenter();

  fuzzsupport::FuzzOperations operations(input, size);
  while (operations.next()) {
    const std::uint8_t operation = operations.operation();
    const std::uint8_t argument = operations.argument();
    const bool flag = (operation & 0x10) != 0;
    const char* from = (operation & 0x20) ? kOtherMonitorID : kMonitorID;
    switch (operation % 7) {
      case 0:
        deliver(operations.take(), from);
        break;
      case 1: {
        const platform::Data bytes = operations.take();
        if (bytes.size() >= 3) deliver(wellFormed(bytes, flag), from);
        break;
      }
      case 2:
        command(*driver, argument, flag);
        break;
      case 3:
        platform::RunLoop::main().advance(0.25 * (argument % 64 + 1));
        break;
      case 4:
        center.post(
            kDeviceTimeOutNotification, hub.get(),
            platform::Value::makeDictionary({{kDeviceIDKey, from}, {kDeviceTimeOutCommandKey, argument}}));
        break;
      case 5:
        center.post(kDeviceDisconnectNotification, nullptr,
                    platform::Value::makeDictionary({{kDeviceIDKey, from}}));
        break;
      default:
        // The driver goes deaf at a power-off; its owner would make a new one at the next authentication.
        center.post(kBTLEPowerOffNotification, nullptr, platform::Value::makeDictionary());
        driver = makeDriver();
        break;
    }
  }
  platform::RunLoop::main().advance(12);
  return 0;
}
