#pragma once
// The command bytes of the KA10L monitor's frames (payload byte 1, message byte 5), both ways, and how many
// argument bytes each frame the monitor sends must carry for the driver to decode it.

#include <cstddef>
#include <cstdint>
#include <optional>

enum class KA10LCommand : std::uint8_t {
  Battery = 0x20,
  Clock = 0x21,
  Undecoded23 = 0x23,
  OfflineSetting = 0x24,
  BluetoothSetting = 0x25,
  Zeroing = 0x30,
  StartMeasurement = 0x31,
  ZeroingComplete = 0x32,
  Undecoded35 = 0x35,
  Result = 0x36,
  StopMeasurement = 0x37,
  MonitorError = 0x38,
  Angle = 0x3A,
  StoppedByMonitor = 0x3B,
  WaveWithoutHeartbeat = 0x3C,
  WaveWithHeartbeat = 0x3D,
  CuffPressure = 0x3E,
  RecordCount = 0x40,
  NextRecords = 0x41,
  AnsweredOnly44 = 0x44,
  AnsweredOnly45 = 0x45,
};

constexpr std::uint8_t byteOf(KA10LCommand command) {
  return static_cast<std::uint8_t>(command);
}

struct KA10LFrameArguments {
  KA10LCommand command;
  std::size_t count;
};

// The frames of the monitor the driver takes in; any other command is ignored.
inline constexpr KA10LFrameArguments kKA10LFrameArguments[] = {
    {KA10LCommand::Battery, 1},           {KA10LCommand::Clock, 5},
    {KA10LCommand::Undecoded23, 0},       {KA10LCommand::BluetoothSetting, 1},
    {KA10LCommand::Zeroing, 0},           {KA10LCommand::ZeroingComplete, 0},
    {KA10LCommand::Undecoded35, 0},       {KA10LCommand::Result, 4},
    {KA10LCommand::MonitorError, 1},      {KA10LCommand::Angle, 2},
    {KA10LCommand::StoppedByMonitor, 0},  {KA10LCommand::WaveWithoutHeartbeat, 3},
    {KA10LCommand::WaveWithHeartbeat, 3}, {KA10LCommand::CuffPressure, 2},
    {KA10LCommand::RecordCount, 2},       {KA10LCommand::NextRecords, 2},
    {KA10LCommand::AnsweredOnly44, 0},    {KA10LCommand::AnsweredOnly45, 0},
};

// The argument bytes a frame of that command must carry; nothing for a command the driver ignores.
constexpr std::optional<std::size_t> ka10lArgumentsNeeded(std::uint8_t command) {
  for (const KA10LFrameArguments& frame : kKA10LFrameArguments) {
    if (byteOf(frame.command) == command) return frame.count;
  }
  return std::nullopt;
}
