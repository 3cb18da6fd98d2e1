// What devices send: the Bluetooth LE link step (acknowledgements, segments, joining) and the dispatch of
// whole messages to the drivers or to the handshake.
#include <algorithm>

#include "device/hub/BasicCommunicationObject.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Header, length, state, number and product type come before a later segment's share of the message.
constexpr std::size_t kLaterSegmentDataOffset = 5;
// How many of the phone's frames, counting down by 2, an answer to a segmented command settles.
constexpr int kSettledFrames = 10;

bool isDeviceAcknowledgement(std::uint8_t state) {
  return state >= 0xA0 && state <= 0xA9;
}

bool isSegmentState(std::uint8_t state) {
  return state < 0xA0 && (state & 0x0F) <= (state >> 4);
}

// A device numbers the segments of one message 2 apart, so every segment names its message's first number.
std::uint8_t firstNumberOfMessage(const SegmentEntry& segment) {
  const int position = (segment.dataStatus >> 4) - (segment.dataStatus & 0x0F);
  return static_cast<std::uint8_t>(segment.dataIndex - 2 * position);
}

bool sameMessage(const SegmentEntry& a, const SegmentEntry& b) {
  return (a.dataStatus >> 4) == (b.dataStatus >> 4) && firstNumberOfMessage(a) == firstNumberOfMessage(b);
}

}  // namespace

void BasicCommunicationObject::receivedData(const platform::Data& data, const std::string& from,
                                            const std::string& protocol) {
  receivedDataObject_->addBufData(data, from);
  receivedDataObject_->findRightCommandFrom(from, protocol);
}

void BasicCommunicationObject::receivedData(const platform::Data& data, const std::string& from,
                                            const std::string& chracteristic, const std::string& protocol) {
  receivedDataObject_->addBufData(data, from);
  receivedDataObject_->findRightCommandFrom(from, chracteristic, protocol);
}

void BasicCommunicationObject::runCommand(const platform::Data& message, const std::string& from,
                                          const std::string& protocol) {
  const int index = ProductTypeTable::indexOf(protocol);
  auto& center = platform::NotificationCenter::defaultCenter();
  if (index == kProtocolP930 || index == kProtocolSC221) {
    center.post(protocol, this, platform::Value::makeDictionary({{kDataKey, message}, {kDeviceIDKey, from}}));
    return;
  }
  // Frames are at least header, length, state, number, product type and command.
  if (message.size() < 6) return;
  const auto answered = static_cast<std::uint8_t>(message[3] - 1);
  if (isAuthenticated(from)) {
    cancel(answered, from);
    center.post(protocol, this, platform::Value::makeDictionary({{kDataKey, message}, {kDeviceIDKey, from}}));
    return;
  }
  if (index == kProtocolBSWV01) {
    cancel(answered, from);
    center.post(protocol, this,
                platform::Value::makeDictionary(
                    {{kDataKey, message}, {kDeviceIDKey, from}, {kProtocolStringKey, protocol}}));
  }
  switch (message[5]) {
    case 0xEF:  // the device leaves
      cancel(answered, from);
      center.post(
          kSG30RemoveMacFromArrayNotification, this,
          platform::Value::makeDictionary(
              {{"Mac", from}, {"CurrentUUID", from}, {kDeviceIDKey, from}, {kProtocolStringKey, protocol}}));
      return;
    case 0xFB:
    case 0xFD:
    case 0xFE:
    case 0xFF:
      dispatchToHandshake(message, from, protocol, false);
      return;
    default:
      return;
  }
}

void BasicCommunicationObject::runCommand(const platform::Data& frame, const std::string& from,
                                          const std::string& chracteristic, const std::string& protocol) {
  std::optional<platform::Data> message = handleCommand(frame, from, chracteristic, protocol);
  if (!message) return;
  if (isAuthenticated(from)) {
    platform::NotificationCenter::defaultCenter().post(
        protocol, this,
        platform::Value::makeDictionary(
            {{kDataKey, *message}, {kDeviceIDKey, from}, {kChracteristicKey, chracteristic}}));
    return;
  }
  if (message->size() >= 6) dispatchToHandshake(*message, from, protocol, true);
}

std::optional<platform::Data> BasicCommunicationObject::handleCommand(const platform::Data& frame,
                                                                      const std::string& from,
                                                                      const std::string& chracteristic,
                                                                      const std::string& protocol) {
  // Header, length, state, number and at least the checksum.
  if (frame.size() < 5 || frame.size() != static_cast<std::size_t>(frame[1]) + 3) return std::nullopt;
  const std::uint8_t state = frame[2];
  const std::uint8_t number = frame[3];

  DeviceLinkState& device = stateOf(from);

  if (isDeviceAcknowledgement(state)) {
    if (device.segments.empty()) cancel(static_cast<std::uint8_t>(number - 1), from);
    return std::nullopt;
  }

  if (isSegmentState(state)) {
    const int count = (state >> 4) + 1;
    const int toCome = state & 0x0F;
    const auto answered = static_cast<std::uint8_t>(number + 2 * toCome - 2 * count + 1);
    if (device.totalDataBag) {
      const std::uint8_t current = device.sendIndex;
      for (int offset : {0, -2, -4, 2, 4}) {
        if (current != static_cast<std::uint8_t>(answered + offset)) continue;
        device.totalDataBag.reset();
        for (int i = 0; i < kSettledFrames; ++i) cancel(static_cast<std::uint8_t>(current - 2 * i), from);
        break;
      }
    }
    sendData({frame[4]}, from, chracteristic, protocol, false, static_cast<std::uint8_t>(0xA0 + toCome),
             number, true);
    // Looked up again: a transport may report the device gone while the acknowledgement is written.
    DeviceLinkState& joining = stateOf(from);
    // A frame that does not answer the phone's pending command is acknowledged but not taken.
    if (joining.totalDataBag) return std::nullopt;

    cancelTotalCommand(from);
    joining.sendIndex = static_cast<std::uint8_t>(number + 2 * toCome + 3);
    const std::size_t end = frame.size() - 1;  // without the checksum
    platform::Data piece;
    if ((state >> 4) == toCome) {
      piece.assign(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(end));
    } else if (end > kLaterSegmentDataOffset) {
      piece.assign(frame.begin() + kLaterSegmentDataOffset, frame.begin() + static_cast<std::ptrdiff_t>(end));
    }
    SegmentEntry entry{std::move(piece), number, state};
    std::vector<SegmentEntry>& held = joining.segments;
    // A segment of another message (another count or other numbers) means the held ones will never be
    // completed: joining them with it would make a message the device never sent.
    if (!held.empty() && !sameMessage(held.front(), entry)) held.clear();
    if (std::find(held.begin(), held.end(), entry) == held.end()) held.push_back(std::move(entry));
    if (detectDataBag(from) != count) return std::nullopt;
    std::optional<platform::Data> message = detectDataBagRec(from);
    held.clear();
    return message;
  }

  if (state == 0xF0) {
    device.sendIndex = static_cast<std::uint8_t>(number + 3);
    return frame;
  }
  return std::nullopt;
}

int BasicCommunicationObject::detectDataBag(const std::string& deviceID) const {
  const DeviceLinkState* device = findState(deviceID);
  if (!device || device->segments.empty()) return 0;
  const std::vector<SegmentEntry>& held = device->segments;
  const int highest = held.back().dataStatus >> 4;
  int found = 0;
  for (int position = highest; position >= 0; --position) {
    if (std::any_of(held.begin(), held.end(),
                    [&](const SegmentEntry& e) { return (e.dataStatus & 0x0F) == position; })) {
      ++found;
    }
  }
  return found;
}

std::optional<platform::Data> BasicCommunicationObject::detectDataBagRec(const std::string& deviceID) const {
  const DeviceLinkState* device = findState(deviceID);
  if (!device || device->segments.empty()) return std::nullopt;
  const std::vector<SegmentEntry>& held = device->segments;
  const int highest = held.back().dataStatus >> 4;
  platform::Data joined;
  unsigned total = 0;
  for (int position = highest; position >= 0; --position) {
    auto entry = std::find_if(held.begin(), held.end(),
                              [&](const SegmentEntry& e) { return (e.dataStatus & 0x0F) == position; });
    if (entry == held.end()) return std::nullopt;
    if (position == highest) {
      if (entry->saveData.size() < 2) return std::nullopt;
      total = entry->saveData[1];
    } else {
      total += static_cast<unsigned>(entry->saveData.size());
    }
    joined.insert(joined.end(), entry->saveData.begin(), entry->saveData.end());
  }
  // Pieces longer together than a length byte can count make no message.
  if (total > 0xFF) return std::nullopt;
  joined[1] = static_cast<std::uint8_t>(total);
  return joined;
}
