#pragma once
// The command bytes the simulated KA10L reads in the phone's frames and writes in its own.

#include <cstdint>

namespace monitorsim {

enum class MonitorCommand : std::uint8_t {
  Battery = 0x20,
  Clock = 0x21,
  OfflineSetting = 0x24,
  BluetoothSetting = 0x25,
  Zeroing = 0x30,
  Start = 0x31,
  ZeroingDone = 0x32,
  Result = 0x36,
  Stop = 0x37,
  Error = 0x38,
  Angle = 0x3A,
  StoppedByMonitor = 0x3B,
  WavePacket = 0x3C,
  WavePacketWithBeat = 0x3D,
  CuffPressure = 0x3E,
  StoredCount = 0x40,
  StoredRecords = 0x41,
};

constexpr std::uint8_t code(MonitorCommand command) {
  return static_cast<std::uint8_t>(command);
}

}  // namespace monitorsim
