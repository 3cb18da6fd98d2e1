#pragma once
// One question to a device over UDP and its answer: a JSON object sent to the device's address and port,
// and the first JSON object that comes back from that same address and port within the time limit. What
// comes from anywhere else is not looked at. Main thread only; the answer comes on the main run loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace smarthome {

inline constexpr double kDeviceAnswerSeconds = 3;

using DeviceAnswer = std::function<void(const std::optional<platform::Value>& answer)>;

void askDevice(const std::string& host, std::uint16_t port, const platform::Value& question,
               DeviceAnswer answer);

// The device port and the addresses of the library's settings ("smarthome.*").
std::uint16_t devicePort();
std::string accessPointAddress();

}  // namespace smarthome
