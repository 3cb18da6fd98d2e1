#pragma once
// What the hub keeps for one device: its link, numbering, frames awaiting an answer, resend count and the
// message being joined. The hub files one per device ID, so forgetting a device is one erase; the delayed
// calls made for a device are owned by its record's lifetime, so the run loop drops them with it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "device/hub/PendingSendRecord.h"
#include "device/protocol/DeviceLinkType.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Value.h"

// One received Bluetooth LE segment of a device message being joined.
struct SegmentEntry {
  platform::Data saveData;
  std::uint8_t dataIndex = 0;
  std::uint8_t dataStatus = 0;
  bool operator==(const SegmentEntry&) const = default;
};

struct DeviceLinkState {
  // Reported by the transport that opened the device's session.
  DeviceLinkType linkType = kDeviceLinkNone;
  // The number the device's next frame gets; 0 until the device has one.
  std::uint8_t sendIndex = 0;
  // Frames waiting for an answer, by their number.
  std::map<std::uint8_t, std::shared_ptr<PendingSendRecord>> pendingSends;
  // Bluetooth LE: the last segment of the last command that needs an answer.
  std::shared_ptr<PendingSendRecord> lastSend;
  int reSendTime = 0;
  // Bluetooth LE: segments of the phone's segmented command still waiting for the device's answer.
  std::optional<int> totalDataBag;
  // Bluetooth LE: the segments held of the device message being joined (none while nothing is joined).
  std::vector<SegmentEntry> segments;
  platform::Lifetime lifetime;
};
