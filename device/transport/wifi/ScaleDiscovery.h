#pragma once
// The Wi-Fi discovery exchange: the phone's discovery frame and the 135-byte answer each device sends back,
// read into the device's record.

#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"

inline constexpr std::size_t kScaleDiscoveryAnswerLength = 135;
// Byte 5 of a discovery answer.
inline constexpr std::uint8_t kScaleDiscoveryAnswerCommand = 0xF0;
// Every Wi-Fi device is announced under this name.
inline constexpr char kWifiDeviceName[] = "SG30";
// A remembered device is forgotten after this many discovery cycles without an answer, plus one.
inline constexpr int kWifiSilentCyclesAllowed = 5;

// B0 04 00 00 FF D0 and the checksum of bytes 2-5.
platform::Data scaleDiscoveryFrame();

// The 12 upper-case hexadecimal digits of the six bytes at `mac`.
std::string wifiDeviceID(const std::uint8_t* mac);

// The device record of a discovery answer of kScaleDiscoveryAnswerLength bytes: "ProtocolString",
// "DeviceName", "FirmwareVersion", "HardwareVersion", "Manufacture", "ModelNumber", "SerialNumber",
// "ScaleName", "IP" (the address the device names), "Number", "ID" and "Type". A text field whose bytes are
// not UTF-8 is left out, except the name, which becomes "ffffffff".
platform::Value scaleRecordFromAnswer(const platform::Data& answer);
