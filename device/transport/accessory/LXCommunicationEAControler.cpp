/*
 * Opens and tracks one session controller per connected accessory and routes bytes between them
 * and the hub delegate. Sessions are opened from three paths: a scan of the already connected
 * accessories 1.0 s after init, connect notifications acted on 0.5 s later, and neither opens one
 * without a declared protocol. sessionControllers_ holds the open sessions, and
 * defaultSessionController_ is the one that sendData without a session writes to; the disconnect
 * paths and selectDefaultSession keep it in step with the list. A repeating 10 s timer asks the
 * hub, device by device, whether to send the keep-alive frame, and reads reported by a controller
 * go up to the hub tagged with its device ID and protocol.
 */
#include "device/transport/accessory/LXCommunicationEAControler.h"

#include <algorithm>

#include "device/protocol/DeviceNotificationNames.h"
#include "device/transport/accessory/AccessoryDeviceRecord.h"
#include "device/transport/accessory/AccessoryKeepAliveFrame.h"
#include "platform/accessory/AccessoryManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Seconds on the main run loop: the deferred first scan, the delay between a connect notification
// and opening its session, and the keep-alive period.
constexpr double kFirstScanDelay = 1.0;
constexpr double kConnectDelay = 0.5;
constexpr double kKeepAliveInterval = 10.0;

// A controller whose accessory has been released reports 0, so it matches any lookup for
// connection ID 0.
int connectionIDOf(const EASessionController& controller) {
  std::shared_ptr<accessory::Accessory> accessory = controller.accessory();
  return accessory ? accessory->connectionID() : 0;
}

}  // namespace

// init runs after make_shared because weak_from_this is empty inside the constructor, and init
// hands weak pointers to the run loop callbacks.
std::shared_ptr<LXCommunicationEAControler> LXCommunicationEAControler::make() {
  auto transport = std::make_shared<LXCommunicationEAControler>(Key{});
  transport->init();
  return transport;
}

// The observers hold a raw this, so they are removed here; the keep-alive timer is repeating and
// has to be stopped explicitly.
LXCommunicationEAControler::~LXCommunicationEAControler() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (keepAliveTimer_) keepAliveTimer_->invalidate();
}

// Observers go in before anything else, so a connect posted during the 1.0 s wait is already
// handled by _accessoryDidConnect. The deferred scan and the repeating keep-alive capture only a
// weak pointer and do nothing once the transport is gone.
void LXCommunicationEAControler::init() {
  std::weak_ptr<LXCommunicationEAControler> weak = weak_from_this();
  auto& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(
      this, accessory::kAccessoryDidConnectNotification,
      [this](const platform::Notification& n) { _accessoryDidConnect(n.userInfo); }, nullptr, weak);
  center.addObserver(
      this, accessory::kAccessoryDidDisconnectNotification,
      [this](const platform::Notification& n) { _accessoryDidDisconnect(n.userInfo); }, nullptr, weak);
  accessory::AccessoryManager::sharedAccessoryManager().registerForLocalNotifications();
  platform::RunLoop::main().perform(
      this, "initConnectedEAAccessory", platform::Value(), kFirstScanDelay,
      [weak](const platform::Value&) {
        if (auto self = weak.lock()) self->initConnectedEAAccessory();
      },
      weak);
  keepAliveTimer_ = platform::RunLoop::main().scheduleTimer(
      kKeepAliveInterval, true,
      [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->bbSendData();
      },
      weak);
}

// The delegate is set before openSession, so anything the controller reports to its delegate while
// opening reaches this manager.
std::shared_ptr<EASessionController> LXCommunicationEAControler::openController(
    const std::shared_ptr<accessory::Accessory>& accessory, const std::string& protocol) {
  auto controller = std::make_shared<EASessionController>();
  controller->setupControllerForAccessory(accessory, protocol);
  controller->setDelegate(weak_from_this());
  controller->openSession();
  return controller;
}

// Each accessory that opens replaces the default, so after the scan the default is the last one in
// the manager's order that got a session.
void LXCommunicationEAControler::initConnectedEAAccessory() {
  // A copy: opening a session may change the manager's list.
  const std::vector<std::shared_ptr<accessory::Accessory>> connected =
      accessory::AccessoryManager::sharedAccessoryManager().connectedAccessories();
  for (const std::shared_ptr<accessory::Accessory>& accessory : connected) {
    if (accessory->protocolStrings().empty()) continue;
    // An accessory speaking none of the declared protocols is passed over; the ones after it still get
    // their sessions.
    const std::string protocol = getValidProtocol(accessory->protocolStrings());
    if (protocol.empty()) continue;
    std::shared_ptr<EASessionController> controller = openController(accessory, protocol);
    if (!controller->hasSession()) continue;
    defaultSessionController_ = controller;
    sessionControllers_.push_back(controller);
  }
}

// The accessory's order wins, not the configuration's: accessory ["b", "a"] with declared ["a",
// "b"] gives "b". Matching compares whole strings.
std::string LXCommunicationEAControler::getValidProtocol(const std::vector<std::string>& protocols) const {
  const platform::Value declared =
      platform::Configuration::shared().value(kSupportedAccessoryProtocolsSetting);
  const platform::Array& list = declared.array();
  for (const std::string& protocol : protocols) {
    if (std::find(list.begin(), list.end(), platform::Value(protocol)) != list.end()) return protocol;
  }
  return {};
}

// With no hub nothing is sent; otherwise the hub decides per device ID, and only those it wants
// kept alive get the frame.
void LXCommunicationEAControler::bbSendData() {
  auto hub = delegate_.lock();
  if (!hub) return;
  // A copy: the hub may drop sessions while it is asked.
  const std::vector<std::shared_ptr<EASessionController>> sessions = sessionControllers_;
  for (const std::shared_ptr<EASessionController>& session : sessions) {
    if (hub->needPersistent(session->deviceID())) session->writeData(kAccessoryKeepAliveFrame);
  }
}

// An unknown connection ID clears the default and returns false, after which sendData(bytes)
// writes nothing until a default is set again.
bool LXCommunicationEAControler::selectDefaultSession(int connectionID) {
  auto found = findSession(connectionID);
  defaultSessionController_ = found == sessionControllers_.end() ? nullptr : *found;
  return defaultSessionController_ != nullptr;
}

void LXCommunicationEAControler::sendData(const platform::Data& bytes) {
  if (defaultSessionController_) defaultSessionController_->writeData(bytes);
}

// The session string is read as a decimal connection ID. Every controller with that ID becomes the
// default in turn and gets the bytes; when none matches, the bytes go to whatever default is
// current. "0" can match controllers whose accessory is gone.
void LXCommunicationEAControler::sendData(const platform::Data& bytes, const std::string& session) {
  const int connectionID = platform::Value(session).intValue();
  bool matched = false;
  const std::vector<std::shared_ptr<EASessionController>> sessions = sessionControllers_;
  for (const std::shared_ptr<EASessionController>& controller : sessions) {
    if (connectionIDOf(*controller) != connectionID) continue;
    matched = true;
    selectDefaultSession(connectionID);
    controller->writeData(bytes);
  }
  if (!matched) sendData(bytes);
}

// Controllers whose accessory has been released are left out. The name and serial are set only
// when they can be derived from the model and serial numbers, and the serial derivation is given
// the name result; the protocol is looked up again against the current configuration.
platform::Value LXCommunicationEAControler::getAllConnectDevice() {
  platform::Value devices = platform::Value::makeArray();
  for (const std::shared_ptr<EASessionController>& session : sessionControllers_) {
    std::shared_ptr<accessory::Accessory> accessory = session->accessory();
    if (!accessory) continue;
    platform::Value record = platform::Value::makeDictionary();
    std::optional<std::string> deviceName = accessoryModelCode(accessory->modelNumber());
    if (deviceName) record.set(kDeviceNameKey, *deviceName);
    if (auto serial = accessorySerialNumber(deviceName, accessory->serialNumber())) {
      record.set(kSerialNumberKey, *serial);
    }
    record.set(kDeviceIDKey, session->deviceID());
    record.set(kFirmwareVersionKey, accessory->firmwareRevision());
    record.set("HardwareVersion", accessory->hardwareRevision());
    record.set(kModelNumberKey, accessory->modelNumber());
    record.set(kProtocolStringKey, getValidProtocol(accessory->protocolStrings()));
    devices.push(record);
  }
  return devices;
}

// The accessory is resolved now and held by the lambda, so it is still available when the session
// is opened 0.5 s later on the main run loop.
void LXCommunicationEAControler::_accessoryDidConnect(const platform::Value& userInfo) {
  std::shared_ptr<accessory::Accessory> accessory =
      accessory::AccessoryManager::sharedAccessoryManager().accessoryFromUserInfo(userInfo);
  if (!accessory) return;
  std::weak_ptr<LXCommunicationEAControler> weak = weak_from_this();
  platform::RunLoop::main().perform(
      this, "accessoryDidConnect", userInfo, kConnectDelay,
      [weak, accessory](const platform::Value&) {
        if (auto self = weak.lock()) self->accessoryDidConnect(accessory);
      },
      weak);
}

// Same protocol rules as the startup scan. A controller whose session failed is not kept in the
// list, yet may still become the default below.
void LXCommunicationEAControler::accessoryDidConnect(const std::shared_ptr<accessory::Accessory>& accessory) {
  if (accessory->protocolStrings().empty()) return;
  const std::string protocol = getValidProtocol(accessory->protocolStrings());
  if (protocol.empty()) return;
  std::shared_ptr<EASessionController> controller = openController(accessory, protocol);
  if (controller->hasSession()) sessionControllers_.push_back(controller);
  // Even a session that did not open becomes the default when there is none.
  if (!defaultSessionController_) defaultSessionController_ = controller;
}

std::vector<std::shared_ptr<EASessionController>>::iterator LXCommunicationEAControler::findSession(
    int connectionID) {
  return std::find_if(sessionControllers_.begin(), sessionControllers_.end(),
                      [&](const auto& controller) { return connectionIDOf(*controller) == connectionID; });
}

// The shared_ptr is copied before erase, because erase can drop the last owner and the iterator
// becomes invalid. The controller is out of the list before closeSession announces the disconnect,
// and its delegate is cleared so it no longer reports here.
void LXCommunicationEAControler::_accessoryDidDisconnect(const platform::Value& userInfo) {
  std::shared_ptr<accessory::Accessory> accessory =
      accessory::AccessoryManager::sharedAccessoryManager().accessoryFromUserInfo(userInfo);
  if (!accessory) return;
  auto found = findSession(accessory->connectionID());
  if (found == sessionControllers_.end()) return;
  std::shared_ptr<EASessionController> session = *found;
  sessionControllers_.erase(found);
  session->closeSession();
  session->setDelegate({});
}

// Unlike the notification path, this one also repairs the default: a removed default is replaced
// by the most recently added remaining session, or left empty when none remains.
void LXCommunicationEAControler::accessoryDidDisconnect(
    const std::shared_ptr<accessory::Accessory>& accessory) {
  auto found = findSession(accessory->connectionID());
  if (found == sessionControllers_.end()) return;
  std::shared_ptr<EASessionController> session = *found;
  if (session == defaultSessionController_) defaultSessionController_.reset();
  sessionControllers_.erase(found);
  session->closeSession();
  session->setDelegate({});
  if (!defaultSessionController_ && !sessionControllers_.empty()) {
    defaultSessionController_ = sessionControllers_.back();
  }
}

// Takes everything the controller holds in one read; an empty buffer or a failed read passes
// nothing up.
void LXCommunicationEAControler::receivedDataFromSession(EASessionController& session) {
  const std::size_t count = session.readBytesAvailable();
  std::optional<platform::Data> bytes = session.readData(count);
  if (!bytes || bytes->empty()) return;
  if (auto hub = delegate_.lock()) hub->receivedData(*bytes, session.deviceID(), session.protocolString());
}
