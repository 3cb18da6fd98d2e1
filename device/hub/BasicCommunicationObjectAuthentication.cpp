// The challenge-response handshake: a random challenge R1 at session start, the device's identity, answer
// and own challenge R2 checked under the session key derived from the identity, the answer to R2, and the
// device's verdict. One handshake runs at a time.
#include <algorithm>

#include "device/authentication/DeviceAuthKey.h"
#include "device/authentication/DeviceIdentifier.h"
#include "device/authentication/Encode.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Every handshake field (identity, answer to R1, R2) and the kept R1 are this many bytes, so the
// fields of a whole answer start at 6, 22 and 38.
constexpr std::size_t kBlock = 16;
// Offsets in a device message: the command, then identity, answer to R1 and R2 in a whole answer.
constexpr std::size_t kCommandOffset = 5;
constexpr std::size_t kFirstFieldOffset = 6;
// 6 + 3 × 16 = 54 bytes: identity, answer to R1 and R2 in one message; shorter whole answers are
// dropped without a reply.
constexpr std::size_t kWholeAnswerLength = kFirstFieldOffset + 3 * kBlock;
// 6 + 2 × 16 = 38 bytes: a first part carries the identity and the answer to R1.
constexpr std::size_t kFirstPartLength = kFirstFieldOffset + 2 * kBlock;
// 6 + 16 = 22 bytes: a second part carries R2 alone.
constexpr std::size_t kSecondPartLength = kFirstFieldOffset + kBlock;
// Values of message[2] that mark the two parts of a split answer on links other than Bluetooth LE;
// any other state is read as a whole answer in one frame.
constexpr std::uint8_t kFirstPartState = 0x11;
constexpr std::uint8_t kSecondPartState = 0x10;

// Delay before a start that found another handshake running (authenFlag_ == 0) is tried again.
constexpr double kRetryWhileBusy = 1.0;
// Time limit handed to restartAuthenTimer for a Wi-Fi handshake, whose challenge goes out without
// delay.
constexpr double kWifiAuthenticationLimit = 4.0;
// Bluetooth LE device IDs are 36 characters; accessory and Wi-Fi IDs are short.
constexpr std::size_t kLongestShortID = 20;

// delay is how long the challenge waits after the start; limit is when the handshake timer fires,
// counted from the start and not from the challenge.
struct Timing {
  double delay;
  double limit;
};

// The protocol is checked before the link, so BGV31 gets {2.5, 4.5} even on an accessory link; any
// link other than accessory or Bluetooth LE falls to the last line.
Timing timingFor(int index, int link) {
  if (index == kProtocolBGV31) return {2.5, 4.5};
  if (link == kDeviceLinkAccessory) return {1.0, 3.0};
  if (link == kDeviceLinkBluetoothLE) return {0.5, 4.5};
  return {2.5, 4.5};
}

// Copies kBlock bytes from offset; callers check the message length first, since nothing here
// does.
platform::Data field(const platform::Data& message, std::size_t offset) {
  return platform::Data(message.begin() + static_cast<std::ptrdiff_t>(offset),
                        message.begin() + static_cast<std::ptrdiff_t>(offset + kBlock));
}

// [product type, command, 16 bytes]
platform::Data handshakePayload(const std::string& protocol, std::uint8_t command,
                                const platform::Data& block) {
  // Two header bytes plus the block; with an empty block, as in a refusal, the payload is only
  // product type and command.
  platform::Data payload;
  payload.reserve(2 + block.size());
  payload.push_back(ProductTypeTable::productType(ProductTypeTable::indexOf(protocol)));
  payload.push_back(command);
  payload.insert(payload.end(), block.begin(), block.end());
  return payload;
}

bool listed(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Stores the link type and, for LW10S models, the whole record under "LW10S" + ID, both before any
// protocol check. Unknown protocols and the five listed ones get no handshake. While a handshake
// runs, the same record is tried again after kRetryWhileBusy. Otherwise it claims the single
// handshake slot, schedules the challenge after the delay and starts the timer at once, so the
// limit includes the delay: an accessory link sends R1 at 1.0 and gives up at 3.0.
void BasicCommunicationObject::creatSessionStartAuthentication(const platform::Value& record) {
  if (!record.isDictionary()) return;
  const std::string protocol = record[kProtocolStringKey].stringValue();
  const int index = ProductTypeTable::indexOf(protocol);
  const std::string id = record[kDeviceIDKey].stringValue();
  const int link = record[kDeviceTypeKey].intValue();
  if (!id.empty()) stateOf(id).linkType = static_cast<DeviceLinkType>(link);
  if (record[kModelNumberKey].stringValue().starts_with("LW10S")) {
    platform::UserDefaults::standard().set("LW10S" + id, record);
    platform::UserDefaults::standard().synchronize();
  }
  if (index == kNoProtocolIndex || index == kProtocolBFSV01 || index == kProtocolP930 ||
      index == kProtocolSC221 || index == kProtocolBSWV01) {
    return;
  }
  if (authenFlag_ == 0) {
    performForDevice(id, "creatSessionStartAuthentication", record, kRetryWhileBusy,
                     [this, record] { creatSessionStartAuthentication(record); });
    return;
  }
  // Claimed here rather than when the challenge is sent, so a second start arriving during the
  // delay waits.
  authenFlag_ = 0;
  const Timing timing = timingFor(index, link);
  performForDevice(id, "_creatSessionStartAuthentication", record, timing.delay,
                   [this, record] { _creatSessionStartAuthentication(record); });
  restartAuthenTimer(timing.limit, record);
}

// Only accessory and Bluetooth LE links are challenged here; on other links the slot stays claimed
// until the timer fires.
void BasicCommunicationObject::_creatSessionStartAuthentication(const platform::Value& record) {
  const int link = record[kDeviceTypeKey].intValue();
  if (link == kDeviceLinkAccessory || link == kDeviceLinkBluetoothLE) {
    startAuthenticationTo(record[kDeviceIDKey].stringValue(), record[kProtocolStringKey].stringValue());
  }
}

void BasicCommunicationObject::startAuthenticationTo(const std::string& deviceID,
                                                     const std::string& protocol) {
  const int index = ProductTypeTable::indexOf(protocol);
  if (index == kNoProtocolIndex) return;
  // An ID that isn't a plain identifier gets no file path, and then no challenge and no flag
  // changes.
  std::optional<std::filesystem::path> r1File = dataFilePathNameLastR1To(deviceID);
  if (!r1File) {
    platform::logError("not challenging a device whose ID is not a plain identifier");
    return;
  }
  platform::Data r1 = Encode().generateRandomNub(kBlock);
  stateOf(deviceID).sendIndex = 1;
  platform::Data payload = handshakePayload(protocol, 0xFA, r1);
  // Opens both gates in dispatchToHandshake so that the answer (0xFB) and the verdict (0xFD or
  // 0xFE) are acted on.
  FDFlag_ = 1;
  FBFlag_ = 1;
  // Kept before the challenge leaves, so that an answer always finds it.
  if (!platform::writeFileAtomically(*r1File,
                                     std::string_view(reinterpret_cast<const char*>(r1.data()), r1.size()))) {
    // The failure is only logged and the challenge still goes out; the answer then cannot match,
    // because the kept R1 is missing or from an earlier challenge.
    platform::logError("could not keep the device challenge");
  }
  sendData(payload, deviceID, protocol, true, 0, 0, false);
}

void BasicCommunicationObject::dispatchToHandshake(const platform::Data& message, const std::string& from,
                                                   const std::string& protocol, bool overBluetooth) {
  // Callers pass only messages of at least 6 bytes, so this byte exists.
  const std::uint8_t command = message[kCommandOffset];
  // On accessory and Wi-Fi links every handshake frame answers the phone's frame before it.
  if (!overBluetooth) cancel(static_cast<std::uint8_t>(message[3] - 1), from);
  switch (command) {
    case 0xFB:
      if (FBFlag_ == 1) handleAuthenticationAnswer(message, from, protocol, overBluetooth);
      return;
    case 0xFD:
    case 0xFE:
      if (FDFlag_ == 1) handleAuthenticationVerdict(message, from, protocol, overBluetooth);
      return;
    case 0xFF:
      // A device asking for a new challenge gets one at once, without the busy check or a timer
      // restart.
      if (ProductTypeTable::indexOf(protocol) != kNoProtocolIndex) startAuthenticationTo(from, protocol);
      return;
    default:
      return;
  }
}

void BasicCommunicationObject::handleAuthenticationAnswer(const platform::Data& message,
                                                          const std::string& from,
                                                          const std::string& protocol, bool overBluetooth) {
  auto& center = platform::NotificationCenter::defaultCenter();
  // Bluetooth LE answers always come whole; on other links message[2] chooses between first part,
  // second part and whole frame.
  if (overBluetooth) {
    if (message.size() < kWholeAnswerLength) return;
    checkAuthenticationAnswer(field(message, 6), field(message, 22), field(message, 38), message, from,
                              protocol, AuthAnswerForm::BluetoothLE);
    return;
  }
  const std::uint8_t state = message[2];
  if (state == kFirstPartState) {
    if (message.size() < kFirstPartLength) return;
    // Identity and answer are held in members until the second part arrives, since checking needs
    // them together with R2.
    m_ID_ = field(message, 6);
    R11_ = field(message, 22);
    center.post(kAuthenticationFirstPartNotification, nullptr,
                platform::Value::makeDictionary({{"data", R11_}}));
    // Acknowledges the first part, echoing its frame number, so that the device sends the second.
    sendData({0xA2, 0xFA}, from, protocol, true, 0xA1, message[3], true);
    return;
  }
  if (state == kSecondPartState) {
    if (message.size() < kSecondPartLength) return;
    R22_ = field(message, 6);
    center.post(kAuthenticationSecondPartNotification, nullptr,
                platform::Value::makeDictionary({{"data", R22_}}));
    checkAuthenticationAnswer(m_ID_, R11_, R22_, message, from, protocol, AuthAnswerForm::TwoParts);
    return;
  }
  if (message.size() < kWholeAnswerLength) return;
  checkAuthenticationAnswer(field(message, 6), field(message, 22), field(message, 38), message, from,
                            protocol, AuthAnswerForm::OneFrame);
}

void BasicCommunicationObject::checkAuthenticationAnswer(const platform::Data& identity,
                                                         const platform::Data& r1Answer,
                                                         const platform::Data& r2,
                                                         const platform::Data& message,
                                                         const std::string& from, const std::string& protocol,
                                                         AuthAnswerForm form) {
  // The session key is the identity encoded under the auth key for this protocol and answer form,
  // turned into 32-bit words. The device passes if its answer, encoded under that key, equals the
  // kept R1; R2 encoded under the same key is then sent back.
  const Encode encode;
  const Encode::Key authKey = DeviceAuthKey::forProtocol(ProductTypeTable::indexOf(protocol), form);
  const Encode::Key sessionKey = encode.uint8ConvertToUint32(encode.encode(identity, kBlock, authKey));
  std::optional<platform::Data> r1;
  if (auto r1File = dataFilePathNameLastR1To(from)) r1 = platform::readFile(*r1File);
  // Fails when the file is absent, unreadable or not exactly 16 bytes, as well as on a mismatch.
  const bool matches = r1 && r1->size() == kBlock && encode.encode(r1Answer, kBlock, sessionKey) == *r1;
  if (matches) {
    // Marks the device as waiting for its verdict; handleAuthenticationVerdict acts only on listed
    // devices, and the list never holds an ID twice.
    if (!listed(authenticationDownDeviceList_, from)) authenticationDownDeviceList_.push_back(from);
    sendAuthenticationR2(encode.encode(r2, kBlock, sessionKey), from, protocol, message[3]);
    return;
  }
  // A two-part answer that does not match gets no refusal; the handshake ends at its time limit.
  if (form == AuthAnswerForm::TwoParts) return;
  failedToAuthenticationTo(from, protocol, message[3]);
  // Frees the handshake slot; only a Bluetooth LE answer passes the ID, so only such devices can
  // be cancelled.
  invalidateAuthenTimer(form == AuthAnswerForm::BluetoothLE ? from : std::string());
  postAuthenticationFailed(message, from, protocol);
}

void BasicCommunicationObject::sendAuthenticationR2(const platform::Data& r2, const std::string& to,
                                                    const std::string& protocol, std::uint8_t makeSureIndex) {
  platform::Data payload = handshakePayload(protocol, 0xFC, r2);
  const bool overBluetooth = linkTypeOf(to) == kDeviceLinkBluetoothLE;
  // The last flag is true on every link but Bluetooth LE, matching how the rest of this document
  // sends on those links.
  sendData(payload, to, protocol, true, 0, makeSureIndex, !overBluetooth);
}

void BasicCommunicationObject::failedToAuthenticationTo(const std::string& deviceID,
                                                        const std::string& protocol,
                                                        std::uint8_t makeSureIndex) {
  platform::Data payload = handshakePayload(protocol, 0xFE, {});
  if (linkTypeOf(deviceID) == kDeviceLinkBluetoothLE) {
    sendData(payload, deviceID, protocol, true, 0, makeSureIndex, false);
  } else {
    sendData(payload, deviceID, protocol, false, 0xA0, makeSureIndex, true);
  }
}

void BasicCommunicationObject::handleAuthenticationVerdict(const platform::Data& message,
                                                           const std::string& from,
                                                           const std::string& protocol, bool overBluetooth) {
  // A success stops the timer even for a device that isn't waiting, but only a waiting device is
  // moved to the authenticated list, once, and reported.
  if (message[kCommandOffset] == 0xFD) {
    invalidateAuthenTimer();
    if (!listed(authenticationDownDeviceList_, from)) return;
    std::erase(authenticationDownDeviceList_, from);
    if (!isAuthenticated(from)) authenticationDeviceList_.push_back(from);
    platform::Value record = getIDPSInfoForDevice(from);
    // Without IDPS info the notification still carries the protocol.
    if (!record.isDictionary()) record = platform::Value::makeDictionary();
    record.set(kProtocolStringKey, protocol);
    platform::NotificationCenter::defaultCenter().post(kDeviceAuthenSuccessNotification, this, record);
    return;
  }
  // A refusal also frees the slot; over Bluetooth LE a device with a long ID is cancelled as well.
  invalidateAuthenTimer(overBluetooth ? from : std::string());
  if (!listed(authenticationDownDeviceList_, from)) return;
  std::erase(authenticationDownDeviceList_, from);
  postAuthenticationFailed(message, from, protocol);
}

void BasicCommunicationObject::postAuthenticationFailed(const platform::Data& message,
                                                        const std::string& from,
                                                        const std::string& protocol) {
  platform::NotificationCenter::defaultCenter().post(
      kAuthenticationFailedNotification, nullptr,
      platform::Value::makeDictionary(
          {{kDataKey, message}, {kDeviceIDKey, from}, {kProtocolStringKey, protocol}}));
}

void BasicCommunicationObject::restartAuthenTimer(double limit, platform::Value userInfo) {
  // Only one handshake timer exists, so a new start replaces the limit of any earlier one.
  if (authenTimer_) authenTimer_->invalidate();
  authenTimerUserInfo_ = userInfo;
  // The timer holds the object only weakly; a timer firing after the object is gone does nothing.
  std::weak_ptr<BasicCommunicationObject> weak = weak_from_this();
  authenTimer_ = platform::RunLoop::main().scheduleTimer(
      limit, false,
      [weak, userInfo](platform::Timer&) {
        if (auto self = weak.lock()) self->authenTimeout(userInfo);
      },
      weak);
}

// Ends a handshake that ran out of time: clears the timer, frees the slot for waiting starts and
// cancels IDs longer than kLongestShortID. A BFSV01 record also posts a removal carrying the
// record's serial number.
void BasicCommunicationObject::authenTimeout(const platform::Value& record) {
  authenTimer_.reset();
  authenTimerUserInfo_ = {};
  const std::string id = record[kDeviceIDKey].stringValue();
  if (id.size() > kLongestShortID) cancelBtleDevice(id);
  authenFlag_ = 1;
  if (record[kProtocolStringKey].stringValue() == ProductTypeTable::protocolString(kProtocolBFSV01)) {
    platform::NotificationCenter::defaultCenter().post(
        kSG30RemoveMacFromArrayNotification, this,
        platform::Value::makeDictionary({{"CurrentUUID", id}, {"Mac", record[kSerialNumberKey]}}));
  }
}

void BasicCommunicationObject::invalidateAuthenTimer(const std::string& deviceID) {
  if (authenTimer_) authenTimer_->invalidate();
  authenTimer_.reset();
  authenTimerUserInfo_ = {};
  // A 36-character Bluetooth LE ID is cancelled; short or empty IDs are not.
  if (deviceID.size() > kLongestShortID) cancelBtleDevice(deviceID);
  authenFlag_ = 1;
}

std::optional<std::filesystem::path> BasicCommunicationObject::dataFilePathNameLastR1To(
    const std::string& deviceID) const {
  if (!isPlainDeviceID(deviceID)) return std::nullopt;
  // One file per device in the documents directory, named by the ID with "LastR1.plist" appended,
  // which is why only plain IDs get a path.
  return platform::AppDirectories::documents() / (deviceID + "LastR1.plist");
}

void BasicCommunicationObject::wifiStartAuthentication(const std::string& deviceID) {
  // Waits behind a running handshake the same way creatSessionStartAuthentication does.
  if (authenFlag_ == 0) {
    performForDevice(deviceID, "wifiStartAuthentication", deviceID, kRetryWhileBusy,
                     [this, deviceID] { wifiStartAuthentication(deviceID); });
    return;
  }
  authenFlag_ = 0;
  // Always challenges as BFSV01, with no delay and whatever link type was last stored for the ID.
  startAuthenticationTo(deviceID, ProductTypeTable::protocolString(kProtocolBFSV01));
  // The timer record holds only the device ID, so authenTimeout posts no BFSV01 removal for it.
  restartAuthenTimer(kWifiAuthenticationLimit, platform::Value::makeDictionary({{kDeviceIDKey, deviceID}}));
}
