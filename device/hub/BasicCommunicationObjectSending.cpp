// Framing, sending by link type, segmenting on Bluetooth LE, and the resend and time-out steps.
#include <algorithm>

#include "device/hub/BasicCommunicationObject.h"
#include "device/protocol/DeviceFrame.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Payload bytes after the product type that one Bluetooth LE segment carries.
constexpr std::size_t kSegmentPayload = 14;
// The state byte holds the segment count - 1 in its high nibble.
constexpr std::size_t kMaximumSegments = 16;

// Delay before the first check of an accessory or Wi-Fi frame that needs an answer; its resends go
// back through sendData, so every later check waits this long too.
constexpr double kAccessoryResendDelay = 0.5;
// Bluetooth LE: the wait before a segment's first check on most protocols, and between every later
// resend of a segment on all of them.
constexpr double kBleResendDelay = 0.5;
// Bluetooth LE: the first check on the slow protocols.
constexpr double kBleSlowFirstResendDelay = 1.0;
constexpr double kBleCommandLimit = 2.0;
constexpr double kBleSlowCommandLimit = 3.5;
// Caps the device-wide count (reSendTime) used for accessory and Wi-Fi frames and for whole
// Bluetooth LE commands, and each segment's own count (reSenderTime); with 2, one segment record
// is written at most three times.
constexpr int kMaximumResends = 2;
// Only Bluetooth LE protocols from this index up get resend steps.
constexpr int kFirstResentBtleIndex = 10;

// Protocols whose first segment check waits 1.0 s instead of 0.5 s and whose whole-command check
// waits 3.5 s instead of 2.0 s.
bool hasSlowTimings(int protocolIndex) {
  return protocolIndex == kProtocolPOV11 || protocolIndex == kProtocolAMV10;
}

// The command byte follows the product type at index 0; shorter payloads give 0, which matches
// none of the commands the time-out steps single out.
std::uint8_t commandOf(const platform::Data& payload) {
  return payload.size() >= 2 ? payload[1] : 0;
}

// What the caller handed in and asked for, kept for resending.
std::shared_ptr<PendingSendRecord> recordOf(const platform::Data& payload, const std::string& to,
                                            const std::string& protocol, bool isNeedRespond,
                                            std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                                            bool isNotRespond) {
  // chracteristic stays empty, so the record counts as accessory or Wi-Fi until the Bluetooth LE
  // path fills it in; that choice routes it in MakeSureMethod, totalCommandMakeSureMethod and
  // cancel.
  auto record = std::make_shared<PendingSendRecord>();
  record->lastSendData = payload;
  record->to = to;
  record->protocol = protocol;
  record->isNeedRespond = isNeedRespond;
  record->makeSureStatueID = makeSureStatueID;
  record->makeSureIndex = makeSureIndex;
  record->isNotRespond = isNotRespond;
  return record;
}

}  // namespace

// Identifies one delayed call by device and frame number; cancel and cancelTotalCommand rebuild
// the same key to withdraw it, so both sides must use the same two fields.
platform::Value BasicCommunicationObject::sendKey(const std::string& deviceID, std::uint8_t sequence) {
  return platform::Value::makeDictionary({{"to", deviceID}, {"sequence", sequence}});
}

// A device with no number starts at 1, and numbers then step by 2, so the phone's own numbers stay
// odd: 1, 3, ... 253, 255, then 1 again.
std::uint8_t BasicCommunicationObject::currentSequence(const std::string& deviceID) {
  std::uint8_t& entry = stateOf(deviceID).sendIndex;
  if (entry == 0) entry = 1;
  return entry;
}

// Reading through currentSequence first takes a fresh device from 0 to 1 to 3; the 8-bit cast
// wraps 255 + 2 to 1.
void BasicCommunicationObject::advanceSequence(const std::string& deviceID) {
  stateOf(deviceID).sendIndex = static_cast<std::uint8_t>(currentSequence(deviceID) + 2);
}

// --- Framing
// ------------------------------------------------------------------------------------------------

platform::Data BasicCommunicationObject::reMakeSendData(const platform::Data& payload, const std::string& to,
                                                        const std::string& protocol, bool isNeedRespond,
                                                        std::uint8_t makeSureStatueID,
                                                        std::uint8_t makeSureIndex, bool isNotRespond) {
  // An acknowledgement (isNotRespond) carries the device's number plus one and the caller's state
  // and leaves the counter unread; any other frame uses the counter, with state 0x00 when an
  // answer is needed and 0xF0 when not. makeSureIndex 0x07 gives 0x08, and 0xFF wraps to 0x00. The
  // MAC from the device ID is added for BFSV01 frames, and for AuthenticationWifi frames other
  // than acknowledgements.
  const int index = ProductTypeTable::indexOf(protocol);
  std::uint8_t state = isNeedRespond ? 0x00 : 0xF0;
  std::uint8_t sequence = 0;
  bool wifiForm = false;
  if (isNotRespond) {
    sequence = static_cast<std::uint8_t>(makeSureIndex + 1);
    state = makeSureStatueID;
    wifiForm = index == kProtocolBFSV01;
  } else {
    sequence = currentSequence(to);
    wifiForm = index == kProtocolBFSV01 || index == kProtocolAuthenticationWifi;
  }
  return DeviceFrame::build(state, sequence, payload,
                            wifiForm ? std::optional(transMACFromStrToHex(to)) : std::nullopt);
}

// Bluetooth LE framing: protocol and the need for an answer are ignored, the state byte is used as
// given (a segment state from the segmenting sendData), and no MAC is added; the number follows
// the same acknowledgement rule.
platform::Data BasicCommunicationObject::reMakeSendData(const platform::Data& payload, const std::string& to,
                                                        const std::string&, const std::string&, bool,
                                                        std::uint8_t makeSureStatueID,
                                                        std::uint8_t makeSureIndex, bool isNotRespond) {
  std::uint8_t sequence = isNotRespond ? static_cast<std::uint8_t>(makeSureIndex + 1) : currentSequence(to);
  return DeviceFrame::build(makeSureStatueID, sequence, payload);
}

std::uint8_t BasicCommunicationObject::checkData(const platform::Data& frame) const {
  return DeviceFrame::checksumOfUnsealed(frame);
}

// Sums the frame[1] bytes after the length byte, so frame[1] = 3 adds frame[2], frame[3] and
// frame[4]; the caller must supply at least frame[1] + 2 bytes, and a null pointer gives 0.
std::uint8_t BasicCommunicationObject::checkUint8(const std::uint8_t* frame) const {
  if (!frame) return 0;
  unsigned sum = 0;
  for (std::size_t i = 2; i < static_cast<std::size_t>(frame[1]) + 2; ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

platform::Data BasicCommunicationObject::transMACFromStrToHex(const std::string& deviceID) const {
  return DeviceFrame::macFromDeviceID(deviceID);
}

// Exact-string linear search of the table's Bluetooth LE protocol list.
bool BasicCommunicationObject::isBtleDevice(const std::string& protocol) const {
  const auto& protocols = ProductTypeTable::btleProtocolArray();
  return std::find(protocols.begin(), protocols.end(), protocol) != protocols.end();
}

// --- Sending
// ------------------------------------------------------------------------------------------------

void BasicCommunicationObject::sendData(const platform::Data& payload, const std::string& to,
                                        const std::string& protocol, bool isNeedRespond,
                                        std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                                        bool isNotRespond) {
  // Nothing is sent or filed for an empty device ID.
  if (to.empty()) return;
  const int index = ProductTypeTable::indexOf(protocol);
  switch (linkTypeOf(to)) {
    case kDeviceLinkAccessory: {
      // On an accessory link the device ID is read as the number of the session to select.
      const int connection = platform::Value(to).intValue();
      // These two protocols get the payload as is: no framing, no filing and no resends.
      if (index == kProtocolP930 || index == kProtocolSC221) {
        if (eaCommunication_ && eaCommunication_->selectDefaultSession(connection)) {
          eaCommunication_->sendData(payload);
        }
        return;
      }
      // For BPV20, a payload starting with 0x31 first cancels everything pending on the hub,
      // before this frame is framed and filed.
      if (index == kProtocolBPV20 && !payload.empty() && payload[0] == 0x31) cancelEverythingPendingOnHub();
      if (eaCommunication_ && eaCommunication_->selectDefaultSession(connection)) {
        // The frame takes the counter's current number before sendRecordedFrame files it under
        // that number and advances, so both agree; the other order would frame it one number ahead
        // of its record.
        eaCommunication_->sendData(reMakeSendData(payload, to, protocol, isNeedRespond, makeSureStatueID,
                                                  makeSureIndex, isNotRespond));
      }
      // Filing and the resend check happen even when no session could be selected and nothing was
      // written.
      sendRecordedFrame(payload, to, protocol, isNeedRespond, makeSureStatueID, makeSureIndex, isNotRespond);
      return;
    }
    case kDeviceLinkWifi: {
      platform::Data frame =
          reMakeSendData(payload, to, protocol, isNeedRespond, makeSureStatueID, makeSureIndex, isNotRespond);
      if (wifiCommunication_) wifiCommunication_->sendData(frame, to);
      sendRecordedFrame(payload, to, protocol, isNeedRespond, makeSureStatueID, makeSureIndex, isNotRespond);
      return;
    }
    case kDeviceLinkBluetoothLE:
      // Bluetooth LE goes to the segmenting overload with characteristic "0", which also makes its
      // records count as Bluetooth LE.
      sendData(payload, to, "0", protocol, isNeedRespond, makeSureStatueID, makeSureIndex, isNotRespond);
      return;
    default:
      return;
  }
}

// Accessory and Wi-Fi bookkeeping: every frame is filed and advances the number, acknowledgements included.
void BasicCommunicationObject::sendRecordedFrame(const platform::Data& payload, const std::string& to,
                                                 const std::string& protocol, bool isNeedRespond,
                                                 std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                                                 bool isNotRespond) {
  // An acknowledgement is filed under the counter's number, not the number its frame carried, and
  // still advances the counter.
  auto record = recordOf(payload, to, protocol, isNeedRespond, makeSureStatueID, makeSureIndex, isNotRespond);
  const std::uint8_t sequence = currentSequence(to);
  if (isNeedRespond) {
    // Only frames that need an answer get a check: MakeSureMethod runs 0.5 s later unless cancel
    // withdraws it when the device answers that number.
    performForDevice(to, "MakeSureMethod", sendKey(to, sequence), kAccessoryResendDelay,
                     [this, record] { MakeSureMethod(record); });
  }
  // Filing under a number already in use replaces the older record; this is how a later frame
  // takes the number over.
  fileRecord(record, sequence);
  advanceSequence(to);
}

void BasicCommunicationObject::fileRecord(const std::shared_ptr<PendingSendRecord>& record,
                                          std::uint8_t sequence) {
  stateOf(record->to).pendingSends[sequence] = record;
}

void BasicCommunicationObject::sendData(const platform::Data& payload, const std::string& to,
                                        const std::string& chracteristic, const std::string& protocol,
                                        bool isNeedRespond, std::uint8_t makeSureStatueID,
                                        std::uint8_t makeSureIndex, bool isNotRespond) {
  if (to.empty()) return;
  // A phone frame other than an acknowledgement ends the device message being joined.
  if ((makeSureStatueID >> 4) != 0xA) stateOf(to).segments.clear();

  // Payloads under 2 bytes, and any frame with a caller-given state, go out as one frame. They are
  // not filed and get no check, and the counter advances only when the frame is not an
  // acknowledgement.
  if (payload.size() < 2 || makeSureStatueID != 0) {
    platform::Data frame = reMakeSendData(payload, to, chracteristic, protocol, isNeedRespond,
                                          makeSureStatueID, makeSureIndex, isNotRespond);
    if (btleController_) btleController_->sendData(frame, to, chracteristic);
    if (!isNotRespond) advanceSequence(to);
    return;
  }

  const int index = ProductTypeTable::indexOf(protocol);
  const std::size_t n = payload.size();
  // Segments for the bytes after the product type, rounded up: 30 bytes give (29 + 13) / 14 = 3,
  // and 15 or 2 bytes give 1.
  const std::size_t count = (n - 1 + kSegmentPayload - 1) / kSegmentPayload;
  // Sixteen segments hold at most 1 + 16 × 14 = 225 payload bytes; a longer payload is logged and
  // nothing is sent.
  if (count > kMaximumSegments) {
    platform::logError("device payload of " + std::to_string(n) +
                       " bytes is too long for Bluetooth LE segments");
    return;
  }
  stateOf(to).totalDataBag = static_cast<int>(count);
  for (std::size_t i = 0; i < count; ++i) {
    platform::Data segment;
    // Each segment is the product type plus its slice; the first of several copies bytes 0 to 14
    // directly, which equals what the general branch builds for i = 0.
    if (i == 0 && count > 1) {
      segment.assign(payload.begin(), payload.begin() + 1 + kSegmentPayload);
    } else {
      // Segment i starts at byte 14 × i + 1 and runs 14 bytes, the last one to the end: for 30
      // bytes, segment 2 is byte 29 alone, and a lone segment takes bytes 1 to n - 1.
      const std::size_t begin = kSegmentPayload * i + 1;
      const std::size_t end = i == count - 1 ? n : begin + kSegmentPayload;
      segment.reserve(1 + end - begin);
      segment.push_back(payload[0]);
      segment.insert(segment.end(), payload.begin() + static_cast<std::ptrdiff_t>(begin),
                     payload.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // The high nibble holds the segment count minus one and the low nibble the segments still to
    // follow, so three segments get states 0x22, 0x21 and 0x20.
    const auto state = static_cast<std::uint8_t>((count - 1) * 16 + (count - 1 - i));
    platform::Data frame = reMakeSendData(segment, to, chracteristic, protocol, isNeedRespond, state,
                                          makeSureIndex, isNotRespond);
    // When there is no controller or it refuses the write, the segment is still filed but gets no
    // check.
    const bool accepted = btleController_ && btleController_->sendData(frame, to, chracteristic);

    // reMakeSendData read this same counter value, so for frames that are not acknowledgements
    // this is the number the segment carries.
    const std::uint8_t sequence = currentSequence(to);
    // Each record keeps the whole payload for a whole-command resend, and this segment's number in
    // place of the caller's makeSureIndex.
    auto record = recordOf(payload, to, protocol, isNeedRespond, makeSureStatueID, sequence, isNotRespond);
    // The exact frame written, so a per-segment resend repeats it byte for byte under the same
    // number.
    record->singleData = frame;
    record->sendIndex = sequence;
    record->chracteristic = chracteristic;
    if (index >= kFirstResentBtleIndex && accepted) {
      const bool slow = hasSlowTimings(index);
      // On most protocols a segment is written at 0 s and again at 0.5 s and 1.0 s, and the check
      // at 1.5 s stops; on slow protocols the rewrites come at 1.0 s and 1.5 s and the checks stop
      // at 2.0 s.
      performForDevice(to, "MakeSureMethod", sendKey(to, sequence),
                       slow ? kBleSlowFirstResendDelay : kBleResendDelay,
                       [this, record] { MakeSureMethod(record); });
      // The whole-command check hangs on the last segment only and is keyed by its number;
      // lastSend keeps that record so cancelTotalCommand can rebuild the key.
      if (isNeedRespond && i == count - 1) {
        performForDevice(to, "totalCommandMakeSureMethod", sendKey(to, sequence),
                         slow ? kBleSlowCommandLimit : kBleCommandLimit,
                         [this, record] { totalCommandMakeSureMethod(record); });
        stateOf(to).lastSend = record;
      }
    }
    fileRecord(record, sequence);
    // An acknowledgement leaves the counter where it is, so all its segments are filed under one
    // number and each replaces the one before.
    if (!isNotRespond) advanceSequence(to);
  }
}

void BasicCommunicationObject::MakeSureMethod(const std::shared_ptr<PendingSendRecord>& record) {
  std::lock_guard lock(makeSureLock_);
  const std::string to = record->to;
  // Bluetooth LE counts resends per segment in the record; accessory and Wi-Fi count them per
  // device in reSendTime, shared by all of that device's frames.
  if (record->isBluetoothLE()) {
    if (record->reSenderTime >= kMaximumResends) return;  // the whole-command step decides
    if (btleController_ && record->singleData)
      btleController_->sendData(*record->singleData, to, record->chracteristic);
    record->reSenderTime += 1;
    const std::uint8_t sequence = record->sendIndex.value_or(0);
    // Refiled under the number its frame carries and checked again after 0.5 s, whatever the
    // protocol's first delay was.
    fileRecord(record, sequence);
    performForDevice(to, "MakeSureMethod", sendKey(to, sequence), kBleResendDelay,
                     [this, record] { MakeSureMethod(record); });
    return;
  }

  const int resends = stateOf(to).reSendTime;
  if (resends < kMaximumResends) {
    // The frame goes out again under its old number.
    stateOf(to).sendIndex -= 2;
    // sendData frames the payload again, files a new record and schedules the next check, so the
    // chain goes on; it leaves reSendTime alone, so the count is raised here afterwards.
    sendData(record->lastSendData, to, record->protocol, record->isNeedRespond, record->makeSureStatueID,
             record->makeSureIndex, record->isNotRespond);
    stateOf(to).reSendTime = resends + 1;
    return;
  }
  // After two resends the count is cleared for the device's next command and the failure is
  // reported.
  stateOf(to).reSendTime = 0;
  const std::uint8_t command = commandOf(record->lastSendData);
  // 0xFA and 0xFC clear their flag and stop the authentication timer; a BFSV01 device is also
  // posted for removal of its MAC, with the device ID given as both UUID and MAC.
  if (command == 0xFA) {
    FBFlag_ = 0;
    invalidateAuthenTimer();
  } else if (command == 0xFC) {
    FDFlag_ = 0;
    invalidateAuthenTimer();
  }
  if ((command == 0xFA || command == 0xFC) &&
      record->protocol == ProductTypeTable::protocolString(kProtocolBFSV01)) {
    platform::NotificationCenter::defaultCenter().post(
        kSG30RemoveMacFromArrayNotification, this,
        platform::Value::makeDictionary({{"CurrentUUID", to}, {"Mac", to}}));
  }
  // Every give-up here, those commands included, ends with the device time-out notification.
  postDeviceTimeOut(to, command);
}

void BasicCommunicationObject::totalCommandMakeSureMethod(const std::shared_ptr<PendingSendRecord>& record) {
  // Records from other links are ignored.
  if (!record->isBluetoothLE()) return;
  const std::string to = record->to;
  const int resends = stateOf(to).reSendTime;
  if (resends < kMaximumResends) {
    // The whole payload is cut into segments again with new numbers, and the last segment gets a
    // new whole-command check, so up to three tries run under one count.
    sendData(record->lastSendData, to, record->chracteristic, record->protocol, record->isNeedRespond,
             record->makeSureStatueID, record->makeSureIndex, record->isNotRespond);
    stateOf(to).reSendTime = resends + 1;
    return;
  }
  stateOf(to).reSendTime = 0;
  const std::uint8_t command = commandOf(record->lastSendData);
  // After two resends, 0xFA and 0xFC clear their flag and stop the device's authentication timer,
  // 0xD0 posts download result "201", and 0xD1 and 0xD6 post "300"; every other command posts the
  // device time-out.
  switch (command) {
    case 0xFA:
      FBFlag_ = 0;
      invalidateAuthenTimer(to);
      return;
    case 0xFC:
      FDFlag_ = 0;
      invalidateAuthenTimer(to);
      return;
    case 0xD0:
      platform::NotificationCenter::defaultCenter().post(
          kDownloadNewBinResultNotification, this,
          platform::Value::makeDictionary({{"downloadResult", "201"}}));
      return;
    case 0xD1:
    case 0xD6:
      platform::NotificationCenter::defaultCenter().post(
          kDownloadNewBinResultNotification, this,
          platform::Value::makeDictionary({{"downloadResult", "300"}}));
      return;
    default:
      postDeviceTimeOut(to, command);
  }
}

void BasicCommunicationObject::postDeviceTimeOut(const std::string& deviceID, std::uint8_t command) {
  platform::NotificationCenter::defaultCenter().post(
      kDeviceTimeOutNotification, this,
      platform::Value::makeDictionary({{kDeviceTimeOutCommandKey, command}, {kDeviceIDKey, deviceID}}));
}

// The device answered this number: its per-frame check is withdrawn and its record dropped. An
// unknown device or number changes nothing.
void BasicCommunicationObject::cancel(std::uint8_t sequence, const std::string& from) {
  auto device = devices_.find(from);
  if (device == devices_.end()) return;
  DeviceLinkState& state = device->second;
  auto filed = state.pendingSends.find(sequence);
  if (filed == state.pendingSends.end()) return;
  cancelPerform("MakeSureMethod", sendKey(from, sequence));
  // Only accessory and Wi-Fi answers clear the device-wide count; a segment's count lives in its
  // own record.
  if (!filed->second->isBluetoothLE()) state.reSendTime = 0;
  state.pendingSends.erase(filed);
}

// Withdraws the whole-command check keyed by lastSend's number and clears the device's count;
// lastSend itself is kept.
void BasicCommunicationObject::cancelTotalCommand(const std::string& deviceID) {
  auto device = devices_.find(deviceID);
  if (device == devices_.end() || !device->second.lastSend) return;
  cancelPerform("totalCommandMakeSureMethod",
                sendKey(deviceID, device->second.lastSend->sendIndex.value_or(0)));
  device->second.reSendTime = 0;
}
