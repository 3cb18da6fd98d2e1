// The measurement road against the simulated KA10L over the simulated radio.
#include <gtest/gtest.h>

#include "device/hub/DeviceNotificationNames.h"
#include "platform/ui/app/Application.h"
#include "tests/device/support/MonitorOverBleTest.h"

namespace devicetest {
namespace {

using monitorsim::KA10LEnding;

class KA10LMeasurementTest : public MonitorOverBleTest {};

TEST_F(KA10LMeasurementTest, AMeasurementDeliversPressureWaveAndTheResult) {
  ASSERT_TRUE(connectMonitor());
  const Posted connect = posted(kDeviceConnectNotification).front();
  EXPECT_EQ(connect.userInfo["DeviceName"].stringValue(), "KA10L");
  EXPECT_EQ(connect.userInfo["SerialNumber"].stringValue(), "A1B2C3D4E5F6");
  EXPECT_EQ(connect.userInfo["FirmwareVersion"].stringValue(), "1.0.2");
  EXPECT_EQ(connect.userInfo["HardwareVersion"].stringValue(), "1.0.0");
  ASSERT_NE(driver(), nullptr);

  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  EXPECT_TRUE(ui::Application::shared().isIdleTimerDisabled());
  ASSERT_TRUE(runUntil([&] { return !log->results.empty(); }));
  EXPECT_EQ(log->results.front(), platform::Value::makeDictionary(
                                      {{"SYS", 120}, {"DIA", 80}, {"heartRate", 72}, {"xinlvbuqi", 0}}));
  EXPECT_TRUE(log->errors.empty());
  EXPECT_FALSE(log->pressures.empty());
  EXPECT_FALSE(log->wavesWithHeart.empty());
  EXPECT_FALSE(log->wavesNoHeart.empty());
  EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
}

}  // namespace
}  // namespace devicetest
