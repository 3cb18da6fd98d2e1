// The hub's life, its entry points, device lists and the notifications it follows.
#include "device/hub/BasicCommunicationObject.h"

#include <algorithm>
#include <set>

#include "common/notifications/AccountNotifications.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "device/services/DeviceCloudServices.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"

namespace {

// Seconds. The first scale search runs shortly after start, then every five seconds while the hub
// lives.
constexpr double kFirstScaleSearchDelay = 0.1;
constexpr double kScaleSearchInterval = 5.0;
constexpr int kBtleDeviceListSelector = 1024;
// Cloud data types of anonymous device data.
constexpr int kScaleDataType = 3;
constexpr int kOximeterDataType = 17;

// One slot for the process, returned by reference so basicInitWithBleFlag can fill it in place.
std::shared_ptr<BasicCommunicationObject>& sharedHub() {
  static platform::ProcessValue<std::shared_ptr<BasicCommunicationObject>> hub;
  return hub.get();
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void erase(std::vector<std::string>& list, const std::string& item) {
  std::erase(list, item);
}

// Exact, case-sensitive comparison with each candidate.
bool isOneOf(const std::string& text, std::initializer_list<const char*> candidates) {
  return std::any_of(candidates.begin(), candidates.end(), [&](const char* c) { return text == c; });
}

}  // namespace

std::shared_ptr<BasicCommunicationObject> BasicCommunicationObject::basicCommunicationObject() {
  return basicInitWithBleFlag(true);
}

// The flag counts only on the first call; once the hub exists, every later call returns it
// whatever flag is passed. initWithBleFlag runs after make_shared because weak_from_this, which it
// hands to observers, transports and timers, is empty until a shared_ptr owns the object.
std::shared_ptr<BasicCommunicationObject> BasicCommunicationObject::basicInitWithBleFlag(bool bleFlag) {
  std::shared_ptr<BasicCommunicationObject>& hub = sharedHub();
  if (!hub) {
    hub = std::make_shared<BasicCommunicationObject>(Key{});
    hub->initWithBleFlag(bleFlag);
  }
  return hub;
}

// Cancels the hub's delayed calls, stops both timers and removes its observers, so none of them
// targets the object after it is gone.
BasicCommunicationObject::~BasicCommunicationObject() {
  platform::RunLoop::main().cancelPerforms(this);
  if (authenTimer_) authenTimer_->invalidate();
  if (searchScaleTimer_) searchScaleTimer_->invalidate();
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Handlers receive only the notification's userInfo. The hub's weak pointer is passed along with
// each registration.
void BasicCommunicationObject::observe(const char* name,
                                       std::function<void(const platform::Value&)> handler) {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, name, [handler = std::move(handler)](const platform::Notification& n) { handler(n.userInfo); },
      nullptr, weak_from_this());
}

// Session notifications are observed first. Then the handshake state is reset, the transports are
// made and given the hub as delegate, and the scale search is scheduled. Account notifications are
// observed last.
void BasicCommunicationObject::initWithBleFlag(bool bleFlag) {
  observe(kDeviceOpenSessionNotification,
          [this](const platform::Value& info) { creatSessionStartAuthentication(info); });
  observe(kBTLEPowerOffNotification, [this](const platform::Value&) { clearAllAuthenDevice(); });
  observe(kDeviceDisconnectNotification, [this](const platform::Value& info) { deviceDisconnect(info); });
  observe(kDeviceConnectNotification, [this](const platform::Value& info) { deviceConnect(info); });

  // The three handshake buffers start as 16 zero bytes each.
  m_ID_.assign(16, 0);
  R11_.assign(16, 0);
  R22_.assign(16, 0);
  receivedDataObject_ = std::make_shared<ReceivedDataObject>();
  receivedDataObject_->setDelegate(weak_from_this());
  // 1 marks that no authentication is running.
  authenFlag_ = 1;

  // Any transport may come back null, and every entry point below checks for that. The Bluetooth
  // flag reaches the factory as 1 or 0.
  DeviceTransports transports = DeviceTransports::make(bleFlag ? 1 : 0);
  eaCommunication_ = std::move(transports.eaCommunication);
  wifiCommunication_ = std::move(transports.wifiCommunication);
  btleController_ = std::move(transports.btleController);
  if (eaCommunication_) eaCommunication_->setDelegate(weak_from_this());
  if (wifiCommunication_) wifiCommunication_->setDelegate(weak_from_this());
  if (btleController_) btleController_->setDelegate(weak_from_this());

  std::weak_ptr<BasicCommunicationObject> weak = weak_from_this();
  // A one-off search after kFirstScaleSearchDelay, then a repeating timer. Both hold only a weak
  // pointer, so after the hub is gone they do nothing.
  platform::RunLoop::main().perform(
      this, "searchScale", platform::Value(), kFirstScaleSearchDelay,
      [weak](const platform::Value&) {
        if (auto self = weak.lock()) self->searchScale();
      },
      weak);
  searchScaleTimer_ = platform::RunLoop::main().scheduleTimer(
      kScaleSearchInterval, true,
      [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->searchScale();
      },
      weak);

  observe(kUserLogInSuccessNotification, [this](const platform::Value&) { UserLogInSuccess(); });
  observe(kGuestUserLogInSuccessNotification, [this](const platform::Value&) { GuestUserLogInSuccess(); });
  observe(kUserLogOutSuccessNotification, [this](const platform::Value&) { UserLogOutSuccess(); });
  observe(kUserRegisterSuccessNotification, [this](const platform::Value&) { UserRegisterSuccess(); });
}

// --- Entry points
// -------------------------------------------------------------------------------------------

void BasicCommunicationObject::startAllBtleDevice() {
  // Opens kKA10LDeviceTypeMask, the same call startKA10L makes.
  if (btleController_) btleController_->openSelDeviceFromType(kKA10LDeviceTypeMask);
}
void BasicCommunicationObject::startKA10L() {
  if (btleController_) btleController_->openSelDeviceFromType(kKA10LDeviceTypeMask);
}
void BasicCommunicationObject::stopKA10L() {
  if (btleController_) btleController_->closeSelDeviceFromType(kKA10LDeviceTypeMask);
}
void BasicCommunicationObject::stopAllBtleDevice() {
  // Closes only kKA10LDeviceTypeMask, like stopKA10L.
  if (btleController_) btleController_->closeSelDeviceFromType(kKA10LDeviceTypeMask);
}
void BasicCommunicationObject::startAM() {
  if (btleController_) btleController_->openSelDeviceFromType(kAMDeviceTypeMask);
}
void BasicCommunicationObject::stopAM() {
  if (btleController_) btleController_->closeSelDeviceFromType(kAMDeviceTypeMask);
}
void BasicCommunicationObject::startOX10() {
  if (btleController_) btleController_->openSelDeviceFromType(kOX10DeviceTypeMask);
}
void BasicCommunicationObject::stopOX10() {
  if (btleController_) btleController_->closeSelDeviceFromType(kOX10DeviceTypeMask);
}
void BasicCommunicationObject::startSearchBTLEDevice(unsigned mask) {
  if (btleController_) btleController_->openSelDeviceFromType(mask);
}
void BasicCommunicationObject::stopSearchBTLEDevice(unsigned mask) {
  if (btleController_) btleController_->closeSelDeviceFromType(mask);
}
void BasicCommunicationObject::clearDisconnectBTLEDeviceList() {
  if (btleController_) btleController_->clearDisconnectedDeviceList();
}
void BasicCommunicationObject::clearBtleDeviceFromDisconnectedDeviceList(const std::string& deviceID) {
  if (btleController_) btleController_->clearDisconnectedDevice(deviceID);
}
void BasicCommunicationObject::cancelBtleDevice(const std::string& deviceID) {
  // An empty ID is not passed on.
  if (!deviceID.empty() && btleController_) btleController_->cancelSelDevice(deviceID);
}
void BasicCommunicationObject::cancelAllBtleDevice() {
  if (btleController_) btleController_->cancelAllDevice();
}
bool BasicCommunicationObject::commandDetectBTFlag() {
  // False when there is no Bluetooth LE transport.
  return btleController_ && btleController_->commandDetectBTFlag();
}
bool BasicCommunicationObject::isBtleSwitchOn() {
  return btleController_ && btleController_->btleIsOn();
}
void BasicCommunicationObject::commandSetNotiDisForUUID(const std::string& deviceID) {
  if (btleController_) btleController_->commandSetNotiDisForUUID(deviceID);
}
void BasicCommunicationObject::searchScale() {
  if (wifiCommunication_) wifiCommunication_->searchScales();
}
void BasicCommunicationObject::commandRebuildUdpLinker() {
  if (wifiCommunication_) wifiCommunication_->remakeUdpSocket();
}
void BasicCommunicationObject::clearDisconnectScale(const std::string& deviceID) {
  if (wifiCommunication_) wifiCommunication_->clearDisconnectScale(deviceID);
}
platform::Value BasicCommunicationObject::getScaleSavedAllInformation() {
  // An empty dictionary when there is no Wi-Fi transport.
  return wifiCommunication_ ? wifiCommunication_->getScaleSavedAllInformation()
                            : platform::Value::makeDictionary();
}

bool BasicCommunicationObject::needPersistent(const std::string& deviceID) {
  // True for every ID that is not listed, an empty one included.
  return !contains(persistantDevice_, deviceID);
}
void BasicCommunicationObject::addPersistentDevice(const std::string& deviceID) {
  // Empty IDs and duplicates are not added, so one delPersistentDevice removes the ID fully.
  if (!deviceID.empty() && !contains(persistantDevice_, deviceID)) persistantDevice_.push_back(deviceID);
}
void BasicCommunicationObject::delPersistentDevice(const std::string& deviceID) {
  erase(persistantDevice_, deviceID);
}
void BasicCommunicationObject::delDeviceFromAuthenList(const std::string& deviceID) {
  // An empty ID is ignored. Otherwise every copy is erased from both the authenticated list and
  // the down list.
  if (deviceID.empty()) return;
  erase(authenticationDeviceList_, deviceID);
  erase(authenticationDownDeviceList_, deviceID);
}

std::filesystem::path BasicCommunicationObject::backTimePath() const {
  return platform::AppDirectories::library() / "backTime.plist";
}

// --- Device lists
// -------------------------------------------------------------------------------------------

platform::Value BasicCommunicationObject::getAllEAConnectDevice() {
  platform::Value devices = platform::Value::makeArray();
  if (!eaCommunication_) return devices;
  const platform::Value accessories = eaCommunication_->getAllConnectDevice();
  for (const platform::Value& record : accessories.array()) {
    // Only KA30, KA40, GL10 and GL20 accessories must be authenticated to be listed; any other
    // accessory is listed as reported.
    bool needsAuthentication =
        isOneOf(record[kDeviceNameKey].stringValue(), {"KA30", "KA40", "GL10", "GL20"});
    if (needsAuthentication && !isAuthenticated(record[kDeviceIDKey].stringValue())) continue;
    devices.push(record);
  }
  return devices;
}

platform::Value BasicCommunicationObject::getAllWifiDevice() {
  platform::Value devices = platform::Value::makeArray();
  if (!wifiCommunication_) return devices;
  const platform::Value saved = wifiCommunication_->getScaleSavedAllInformation();
  // One entry per distinct record. Records are compared whole, so two saved IDs with identical
  // records are listed once. The array is fetched again on each pass because push changes it.
  for (const auto& [id, record] : saved.dictionary()) {
    const platform::Array& listed = devices.array();
    if (std::find(listed.begin(), listed.end(), record) == listed.end()) devices.push(record);
  }
  return devices;
}

platform::Value BasicCommunicationObject::getAllBtleDevice() {
  platform::Value devices = platform::Value::makeArray();
  if (!btleController_) return devices;
  std::set<std::string> seen;
  for (const std::string& id : btleController_->getConnectedPeripheralArray(kBtleDeviceListSelector)) {
    // Skips empty and repeated IDs, devices for which recIdpsOver is false, and unauthenticated
    // devices. The ID is then written into the identity record.
    if (id.empty() || seen.contains(id) || !btleController_->recIdpsOver(id) || !isAuthenticated(id))
      continue;
    platform::Value record = btleController_->getSelDeviceIdps(id);
    record.set(kDeviceIDKey, id);
    devices.push(record);
    seen.insert(id);
  }
  return devices;
}

platform::Value BasicCommunicationObject::getAllDevice() {
  platform::Value devices = platform::Value::makeArray();
  // Accessory, Wi-Fi and Bluetooth LE lists in that order, with duplicates across them kept.
  for (const platform::Value& list : {getAllEAConnectDevice(), getAllWifiDevice(), getAllBtleDevice()}) {
    for (const platform::Value& record : list.array()) devices.push(record);
  }
  return devices;
}

platform::Value BasicCommunicationObject::getIDPSInfoForDevice(const std::string& deviceID) {
  // Builds the full list on every call and returns the first record whose ID text matches, or a
  // null Value.
  const platform::Value devices = getAllDevice();
  for (const platform::Value& record : devices.array()) {
    if (record[kDeviceIDKey].stringValue() == deviceID) return record;
  }
  return {};
}

platform::Value BasicCommunicationObject::getSelDeviceFrom(const std::string& deviceID) {
  if (!eaCommunication_) return {};
  // IDs are compared as numbers. The returned ID is std::to_string of the parsed number, not the
  // text passed in. The record carries four keys of the accessory's record.
  const int connection = platform::Value(deviceID).intValue();
  const platform::Value accessories = eaCommunication_->getAllConnectDevice();
  for (const platform::Value& record : accessories.array()) {
    if (record[kDeviceIDKey].intValue() != connection) continue;
    return platform::Value::makeDictionary({{kDeviceNameKey, record[kDeviceNameKey]},
                                            {kSerialNumberKey, record[kSerialNumberKey]},
                                            {kDeviceIDKey, std::to_string(connection)},
                                            {kFirmwareVersionKey, record[kFirmwareVersionKey]}});
  }
  return {};
}

platform::Value BasicCommunicationObject::getAllBGDevice() {
  platform::Value devices = platform::Value::makeArray();
  if (!eaCommunication_) return devices;
  const platform::Value accessories = eaCommunication_->getAllConnectDevice();
  for (const platform::Value& record : accessories.array()) {
    if (isOneOf(record[kDeviceNameKey].stringValue(), {"GL10", "GL20"}) &&
        isAuthenticated(record[kDeviceIDKey].stringValue())) {
      devices.push(record);
    }
  }
  return devices;
}

std::string BasicCommunicationObject::getSelBGDevice(const std::string& deviceID) {
  // Matches the ID text exactly, with no name or authentication check. "000000" when nothing
  // matches or there is no accessory transport.
  if (eaCommunication_) {
    const platform::Value accessories = eaCommunication_->getAllConnectDevice();
    for (const platform::Value& record : accessories.array()) {
      if (record[kDeviceIDKey].stringValue() == deviceID) return record[kSerialNumberKey].stringValue();
    }
  }
  return "000000";
}

// --- Notifications
// ------------------------------------------------------------------------------------------

void BasicCommunicationObject::deviceConnect(const platform::Value& record) {
  // Ignores anything that is not a non-empty dictionary.
  if (!record.isDictionary() || record.empty()) return;
  const std::string name = record[kDeviceNameKey].stringValue();
  // Scale and oximeter serials are registered with the cloud only when its services are installed,
  // and again on every connect notification.
  if (auto cloud = DeviceCloudServices::installed()) {
    if (isOneOf(name, {"SG10", "SG20", "SG20S"})) {
      cloud->cloudCommandAddAnomityDataType(kScaleDataType, record[kSerialNumberKey].stringValue());
    } else if (name == "OX10") {
      cloud->cloudCommandAddAnomityDataType(kOximeterDataType, record[kSerialNumberKey].stringValue());
    }
  }
  const platform::Array& listed = connectDeviceArray_.array();
  // Records are compared whole, so a reconnect with any changed field adds a second entry for the
  // same ID.
  if (std::find(listed.begin(), listed.end(), record) == listed.end()) connectDeviceArray_.push(record);
}

void BasicCommunicationObject::deviceDisconnect(const platform::Value& record) {
  const std::string id = record[kDeviceIDKey].stringValue();
  platform::Array& listed = connectDeviceArray_.mutableArray();
  // Only the first entry with that ID is removed. A record without an ID matches an empty ID, but
  // nothing further is cleared for it.
  auto first = std::find_if(listed.begin(), listed.end(),
                            [&](const platform::Value& r) { return r[kDeviceIDKey].stringValue() == id; });
  if (first != listed.end()) listed.erase(first);
  if (!id.empty()) forgetDevice(id);
}

void BasicCommunicationObject::forgetDevice(const std::string& deviceID) {
  // Clears the ID from the authenticated, down and persistent lists. It also drops its link
  // record, which ends the delayed calls tied to it by performForDevice, and the receiver's state
  // for it.
  erase(authenticationDeviceList_, deviceID);
  erase(authenticationDownDeviceList_, deviceID);
  erase(persistantDevice_, deviceID);
  devices_.erase(deviceID);
  receivedDataObject_->forgetDevice(deviceID);
  // A handshake of the device that went away must not time out against it later.
  if (authenTimer_ && authenTimerUserInfo_[kDeviceIDKey].stringValue() == deviceID) {
    authenTimer_->invalidate();
    authenTimer_.reset();
    authenTimerUserInfo_ = {};
    // Back to the idle values set at start.
    authenFlag_ = 1;
    FBFlag_ = 0;
    FDFlag_ = 0;
  }
}

void BasicCommunicationObject::clearAllAuthenDevice() {
  platform::Array& listed = connectDeviceArray_.mutableArray();
  // Walks from the end, so erasing by index leaves the unvisited entries in place.
  for (std::size_t i = listed.size(); i-- > 0;) {
    const std::string protocol = listed[i][kProtocolStringKey].stringValue();
    const std::string id = listed[i][kDeviceIDKey].stringValue();
    // Records with the BFSV01 or P930 protocol string, and records without an ID, stay listed and
    // keep their authentication.
    if (protocol == ProductTypeTable::protocolString(kProtocolBFSV01) ||
        protocol == ProductTypeTable::protocolString(kProtocolP930) || id.empty()) {
      continue;
    }
    erase(authenticationDeviceList_, id);
    erase(authenticationDownDeviceList_, id);
    listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // With no ID, this only stops the running authentication's time limit. Persistent entries and
  // link records stay as they are.
  invalidateAuthenTimer();
}

void BasicCommunicationObject::UserLogInSuccess() {
  startAllBtleDevice();
}
void BasicCommunicationObject::UserRegisterSuccess() {
  startAllBtleDevice();
}
void BasicCommunicationObject::GuestUserLogInSuccess() {
  // Guests search with kGuestSearchDeviceTypeMask instead of the KA10L mask.
  startSearchBTLEDevice(kGuestSearchDeviceTypeMask);
}
void BasicCommunicationObject::UserLogOutSuccess() {
  // Closes the KA10L mask, then cancels every Bluetooth LE device.
  stopAllBtleDevice();
  if (btleController_) btleController_->cancelAllDevice();
}

// --- State
// --------------------------------------------------------------------------------------------------

bool BasicCommunicationObject::isAuthenticated(const std::string& deviceID) const {
  return contains(authenticationDeviceList_, deviceID);
}

std::uint8_t BasicCommunicationObject::nextSequenceNumber(const std::string& deviceID) const {
  const DeviceLinkState* state = findState(deviceID);
  // A missing record and a zero sendIndex both give 1. A sendIndex of 5 gives 5.
  return !state || state->sendIndex == 0 ? 1 : state->sendIndex;
}

DeviceLinkType BasicCommunicationObject::linkTypeOf(const std::string& deviceID) const {
  const DeviceLinkState* state = findState(deviceID);
  // An unknown device is kDeviceLinkNone.
  return state ? state->linkType : kDeviceLinkNone;
}

const DeviceLinkState* BasicCommunicationObject::findState(const std::string& deviceID) const {
  // Looks up without inserting, unlike stateOf, so const queries never create a device record.
  auto found = devices_.find(deviceID);
  return found == devices_.end() ? nullptr : &found->second;
}

// --- Delayed calls
// ------------------------------------------------------------------------------------------

void BasicCommunicationObject::performForDevice(const std::string& deviceID, std::string operation,
                                                platform::Value argument, double delay,
                                                std::function<void()> call) {
  // The record outlives none of its calls and the hub outlives its records, so `call` may use the hub.
  platform::RunLoop::main().perform(
      this, std::move(operation), std::move(argument), delay,
      [call = std::move(call)](const platform::Value&) { call(); }, stateOf(deviceID).lifetime.liveness());
}

void BasicCommunicationObject::cancelPerform(const std::string& operation, const platform::Value& argument) {
  // Cancels only the hub's delayed call with the same operation name and argument.
  platform::RunLoop::main().cancelPerform(this, operation, argument);
}

void BasicCommunicationObject::cancelEverythingPendingOnHub() {
  // Cancels every delayed call made on the hub, the scale search's first call included.
  platform::RunLoop::main().cancelPerforms(this);
}
