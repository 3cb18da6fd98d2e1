// The central: power state, the scan set and scanning, the choice of the peripheral to connect, the
// connection with its time-out, adoption, disconnects, cancelling, the re-attach pass and the application's
// activity.
#include <algorithm>
#include <cmath>

#include "device/btle/BTLEController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"

namespace {

// Brings the radio's power state into a single on/off value and keeps a set of service UUID texts
// to scan for. It starts at most one connection at a time from discovery: a gate flag is closed
// when an attempt starts, and a connection only starts while no peripheral is adopted. Each
// attempt arms a timed connectFailed perform keyed by the peripheral's id, and the connect and
// fail callbacks cancel it. Connected peripherals whose name holds the monitor mark are adopted,
// and service discovery is started on them. While the app is active, a repeating pass reconnects
// peripherals the system already holds for the listed families.
constexpr double kScanRestartDelay = 0.2;
// Wait after a refused discovery before the gate reopens and scanning restarts.
constexpr double kRefusedRescanDelay = 0.5;
// Seconds before connectFailed runs, unless the connect or fail callback has cancelled it first.
constexpr double kConnectTimeout = 6.0;
// Re-attach period while powered on; kReattachRetryWhileOff is the shorter retry used while the
// radio is not on.
constexpr double kReattachInterval = 4.0;
constexpr double kReattachRetryWhileOff = 2.0;
// The letters that begin the model names of the maker's blood-pressure monitors.
constexpr char kMonitorNameMark[] = "KA";

// Whole seconds since 1970 at which discovery last started a connection; 0 until the first. One value for
// the process.
std::int64_t& lastConnectSecond() {
  static platform::ProcessValue<std::int64_t> second;
  return second.get();
}

// Floors the wall clock to whole seconds, so the discovery gate compares second numbers rather
// than true elapsed time.
std::int64_t currentSecond() {
  return static_cast<std::int64_t>(std::floor(platform::RunLoop::main().wallNow().secondsSince1970));
}

// Gates the power-alert option, the cancelling of system-held links, the re-attach pass and the
// RSSI reads.
bool systemIsAtLeast7() {
  return platform::DeviceFacts::current().systemVersionNumber() >= 7.0;
}

template <class List, class Item>
bool contains(const List& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// init runs only after make_shared, because weak_from_this is empty until a shared_ptr owns the
// object, and the central manager and delayed tasks need a live weak pointer.
std::shared_ptr<BTLEController> BTLEController::initWithBleFlag(std::uint8_t flag) {
  auto central = std::make_shared<BTLEController>(Key{});
  central->init(flag);
  return central;
}

// backgroundFlag_ starts true so scanning is allowed before any app-activity notification arrives.
void BTLEController::init(std::uint8_t flag) {
  table_ = BLEServiceTable::make();
  backgroundFlag_ = true;
  ble::CentralOptions options;
  // Only bit 0 of flag is read, and only on systems of version 7 or later: 0x03 shows the power
  // alert, while 0x02 does not.
  if (systemIsAtLeast7()) options.showPowerAlert = (flag & 0x01) != 0;
  centralManager_ = ble::CentralManager::make(weak_from_this(), options);

  observe(kDisconnectAMuuidNotification, [this](const platform::Value& info) { recDisconnectAMuuid(info); });
  observe(ui::UIApplicationDidBecomeActiveNotification,
          [this](const platform::Value&) { appDidBecomeActive(); });
  observe(ui::UIApplicationWillResignActiveNotification,
          [this](const platform::Value&) { appDidEnterBackground(); });
  observe(kStartSearchLW10SNotification, [this](const platform::Value&) { startSearchLW10S(); });
  observe(kStopSearchLW10SNotification, [this](const platform::Value&) { stopSearchLW10S(); });
  observe(kStartSearchLW20Notification, [this](const platform::Value&) { startSearchLW20(); });
  observe(kStopSearchLW20Notification, [this](const platform::Value&) { stopSearchLW20(); });
}

BTLEController::~BTLEController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  platform::RunLoop::main().cancelPerforms(this);
  if (scanTimer_) scanTimer_->invalidate();
}

// Each handler receives only the notification's userInfo value.
void BTLEController::observe(const std::string& name, std::function<void(const platform::Value&)> handler) {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, name, [handler = std::move(handler)](const platform::Notification& n) { handler(n.userInfo); },
      nullptr, liveness());
}

// Captures a weak pointer, so a pending task is silently skipped if the controller is gone when it
// fires.
void BTLEController::later(double delay, std::function<void(BTLEController&)> work) {
  std::weak_ptr<BTLEController> weak = weak_from_this();
  platform::dispatchMainAfter(delay, [weak, work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  });
}

bool BTLEController::isPoweredOn() const {
  return centralManager_ && centralManager_->state() == ble::ManagerState::PoweredOn;
}

// Texts that do not parse as UUIDs are dropped, so the result can be shorter than the input and
// can be empty.
std::vector<ble::Uuid> BTLEController::uuidsOfTexts(const std::vector<std::string>& texts) const {
  std::vector<ble::Uuid> uuids;
  for (const std::string& text : texts) {
    if (auto uuid = ble::Uuid::fromString(text)) uuids.push_back(*uuid);
  }
  return uuids;
}

std::vector<ble::Uuid> BTLEController::scanUuids() const {
  return uuidsOfTexts(allCanDiscoverDevice_);
}

// --- Power state
// -------------------------------------------------------------------------------------------

void BTLEController::centralManagerDidUpdateState(ble::CentralManager& central) {
  auto& center = platform::NotificationCenter::defaultCenter();
  // Resetting and PoweredOff both post a disconnect for each adopted peripheral, empty both lists
  // and stop scanning; they differ only in the notification they post.
  switch (central.state()) {
    case ble::ManagerState::Resetting:
      btleIsOn_ = 0;
      clearAuthenDevice();
      clearConnectedDeviceList(0);
      clearDiscoverDeviceList(0);
      stopSearchBTLEDevice();
      center.post(kBTLEStateResetNotification, this);
      return;
    case ble::ManagerState::PoweredOff:
      btleIsOn_ = 0;
      clearAuthenDevice();
      clearConnectedDeviceList(0);
      clearDiscoverDeviceList(0);
      stopSearchBTLEDevice();
      // btlePowerToOff_ is set to 1 only on PoweredOn, so the power-off notification is posted at
      // most once after each power-on.
      if (btlePowerToOff_ == 1) {
        btlePowerToOff_ = 0;
        center.post(kBTLEPowerOffNotification, this);
      }
      return;
    case ble::ManagerState::PoweredOn:
      btlePowerToOff_ = 1;
      btleIsOn_ = 1;
      startSearchBtleDevice();
      center.post(kBTLEPowerOnNotification, this);
      return;
    // Any other state only marks the radio off; the lists and the scan are left untouched.
    default:
      btleIsOn_ = 0;
      return;
  }
}

void BTLEController::clearAuthenDevice() {
  // Walks a copy and posts the stored record, or an empty Value when there is none; it removes
  // nothing, since the callers clear the list afterwards.
  for (const PeripheralPtr& peripheral : std::vector(connectedPeripheralArray_)) {
    auto record = idpsDic_.find(getUUIDString(peripheral));
    platform::NotificationCenter::defaultCenter().post(
        kDeviceDisconnectNotification, this, record == idpsDic_.end() ? platform::Value() : record->second);
  }
}

// The int argument is ignored.
void BTLEController::clearConnectedDeviceList(int) {
  connectedPeripheralArray_.clear();
}

void BTLEController::clearDiscoverDeviceList(int) {
  discoveredPeripheralArray_.clear();
}

// --- Scan set and scanning
// ---------------------------------------------------------------------------------

void BTLEController::openSelDeviceFromType(unsigned mask) {
  // Appends only texts not already present, so the set stays free of duplicates and keeps the
  // order in which texts were first opened.
  for (const std::string& text : table_.serviceTextsOfMask(mask)) {
    if (!contains(allCanDiscoverDevice_, text)) allCanDiscoverDevice_.push_back(text);
  }
  if (allCanDiscoverDevice_.empty()) return;
  stopSearchBTLEDevice();
  // When the monitor service is in the set, any link the system already holds to a monitor-service
  // peripheral is cancelled before the delayed scan restart.
  const std::string& monitorService = table_.serviceArray[kKA10LServiceRow];
  if (contains(allCanDiscoverDevice_, monitorService) && isPoweredOn()) {
    for (const PeripheralPtr& held :
         centralManager_->retrieveConnectedPeripherals(uuidsOfTexts({monitorService}))) {
      centralManager_->cancelPeripheralConnection(held);
    }
  }
  // The restart comes 0.2 s after the stopScan above.
  later(kScanRestartDelay, [](BTLEController& self) { self.startSearchBtleDevice(); });
}

void BTLEController::closeSelDeviceFromType(unsigned mask) {
  // Removes every copy of each text. The scan is stopped only when the set becomes empty;
  // otherwise a running scan keeps its old UUID list until it is next restarted.
  for (const std::string& text : table_.serviceTextsOfMask(mask)) std::erase(allCanDiscoverDevice_, text);
  if (allCanDiscoverDevice_.empty()) stopSearchBTLEDevice();
}

void BTLEController::startSearchBtleDevice() {
  // Does nothing while the radio is off, while the app is in the background, or when no text in
  // the set parses as a UUID.
  if (!isPoweredOn() || !backgroundFlag_) return;
  std::vector<ble::Uuid> services = scanUuids();
  if (!services.empty()) centralManager_->scanForPeripherals(services);
}

bool BTLEController::stopSearchBTLEDevice() {
  // Always drops the timed-search timer. Returns false without calling stopScan when the radio is
  // not on.
  if (scanTimer_ && scanTimer_->isValid()) scanTimer_->invalidate();
  scanTimer_.reset();
  if (!isPoweredOn()) return false;
  centralManager_->stopScan();
  return true;
}

// Returns true whenever the radio is on, even when startSearchBtleDevice scanned nothing; the
// one-shot timer stops the scan after the given number of seconds.
bool BTLEController::searchBTLEDevice(int seconds) {
  if (!isPoweredOn()) return false;
  startSearchBtleDevice();
  scanTimer_ = platform::RunLoop::main().scheduleTimer(
      seconds, false, [this](platform::Timer&) { stopSearchBTLEDevice(); }, liveness());
  return true;
}

// --- Choosing the peripheral to connect
// --------------------------------------------------------------------

bool BTLEController::advertises(const std::vector<ble::Uuid>& advertised, std::size_t row) const {
  // A row whose text does not parse counts as not advertised.
  auto uuid = ble::Uuid::fromString(table_.serviceArray[row]);
  return uuid && contains(advertised, *uuid);
}

bool BTLEController::isAllowed(const std::vector<ble::Uuid>& advertised,
                               const ble::AdvertisementData& advertisement) const {
  // A peripheral advertising LW10S or LW20 passes only while the matching flag is on, and one
  // advertising both passes if either flag is on. Otherwise only monitor-service advertisers can
  // pass.
  const bool lw10s = advertises(advertised, kAMV11ServiceRow);
  const bool lw20 = advertises(advertised, kAMV12ServiceRow);
  if (lw10s || lw20) return (canConnectOtherLW10SFlag_ && lw10s) || (canConnectOtherLW20Flag_ && lw20);
  if (!advertises(advertised, kKA10LServiceRow)) return false;

  const std::string binding = platform::UserDefaults::standard().string(kKA10LSerialNubKey).value_or("");
  // With no stored serial, any monitor passes. With a serial, the last six manufacturer-data bytes
  // become twelve uppercase hex digits: data ending 01 02 0A 0B 0C FF gives "01020A0B0CFF", which
  // must equal the stored serial exactly.
  if (binding.empty()) return true;
  const platform::Data& maker = advertisement.manufacturerData;
  if (maker.size() < 6) return false;
  // 12 hex digits plus the terminator.
  char mac[13];
  const std::uint8_t* last = maker.data() + maker.size() - 6;
  std::snprintf(mac, sizeof mac, "%02X%02X%02X%02X%02X%02X", last[0], last[1], last[2], last[3], last[4],
                last[5]);
  return binding == mac;
}

void BTLEController::centralManagerDidDiscoverPeripheral(ble::CentralManager&,
                                                         const PeripheralPtr& peripheral,
                                                         const ble::AdvertisementData& advertisement, int) {
  const std::vector<ble::Uuid>& advertised = advertisement.serviceUuids;
  // Advertisements without service UUIDs, or without a non-empty local name, are ignored outright,
  // with no rescan.
  if (advertised.empty() || advertisement.localName.value_or("").empty()) return;

  const bool allowed = isAllowed(advertised, advertisement);
  const bool monitor = !advertises(advertised, kAMV11ServiceRow) &&
                       !advertises(advertised, kAMV12ServiceRow) && advertises(advertised, kKA10LServiceRow);
  // An allowed monitor stops the scan before the other checks run; if a later check refuses it,
  // refuseAndRescan restarts scanning.
  if (monitor && allowed) stopSearchBTLEDevice();

  const std::optional<std::string> service = commandDetectUUID(advertised);
  // Refused when the peripheral is already discovered, no service text is detected, it is not
  // allowed, an attempt is in progress, or a device is already adopted.
  if (contains(discoveredPeripheralArray_, peripheral) || !service || !allowed || isConnectBLEDeviceFlag_ ||
      !connectedPeripheralArray_.empty()) {
    refuseAndRescan(peripheral);
    return;
  }
  // The gate stays closed until a connect or fail callback, the timeout, a refusal's delayed
  // rescan, or an app-activity change reopens it.
  isConnectBLEDeviceFlag_ = true;
  discoveredPeripheralArray_.push_back(peripheral);
  // This refusal comes after the gate has closed; the delayed rescan is what reopens it.
  if (!contains(allCanDiscoverDevice_, *service)) {
    refuseAndRescan(peripheral);
    return;
  }
  const std::string id = getUUIDString(peripheral);
  // A peripheral with an empty id skips the disconnect list and the one-second gate, and does not
  // update the last-start second.
  if (id.empty()) {
    connectWithTimeout(peripheral);
    return;
  }
  // Ids added by recDisconnectAMuuid stay refused by discovery until clearDisconnectedDevice
  // removes them.
  if (contains(disconnectUUIDArray_, id)) {
    refuseAndRescan(peripheral);
    return;
  }
  std::int64_t& last = lastConnectSecond();
  const std::int64_t now = currentSecond();
  // With last = 1000: now = 1000 is refused, while now = 1001 connects and sets last to 1001.
  // Because seconds are floored, two starts 0.3 s apart that straddle a second boundary both pass.
  if (last != 0 && now - last < 1) {
    // Within the second of the last connection start: try again after the rescan rather than leave the gate
    // closed with nothing scanning.
    refuseAndRescan(peripheral);
    return;
  }
  last = now;
  connectWithTimeout(peripheral);
}

// Each refusal schedules its own delayed task, so several quick refusals each reopen the gate and
// restart the scan.
void BTLEController::refuseAndRescan(const PeripheralPtr& peripheral) {
  forgetDiscovered(peripheral);
  stopSearchBTLEDevice();
  later(kRefusedRescanDelay, [](BTLEController& self) {
    self.isConnectBLEDeviceFlag_ = false;
    self.startSearchBtleDevice();
  });
}

void BTLEController::forgetDiscovered(const PeripheralPtr& peripheral) {
  std::erase(discoveredPeripheralArray_, peripheral);
}

void BTLEController::connectWithTimeout(const PeripheralPtr& peripheral) {
  centralManager_->connect(peripheral);
  const std::string id = getUUIDString(peripheral);
  // The timed perform is keyed by the selector name and the id, and the callbacks cancel it with
  // exactly that key.
  platform::RunLoop::main().perform(
      this, "connectFailed", platform::Value(id), kConnectTimeout,
      [this](const platform::Value& argument) { connectFailed(argument.stringValue()); }, liveness());
}

void BTLEController::connectFailed(const std::string& deviceID) {
  // If the peripheral has already left the discovered list, nothing is cancelled, but the gate
  // still reopens and the failure is still posted.
  auto candidate = std::find_if(discoveredPeripheralArray_.begin(), discoveredPeripheralArray_.end(),
                                [&](const PeripheralPtr& p) { return getUUIDString(p) == deviceID; });
  if (candidate != discoveredPeripheralArray_.end()) {
    PeripheralPtr peripheral = *candidate;
    discoveredPeripheralArray_.erase(candidate);
    centralManager_->cancelPeripheralConnection(peripheral);
  }
  isConnectBLEDeviceFlag_ = false;
  platform::NotificationCenter::defaultCenter().post(kDeviceConnectFailedNotification);
}

// --- Connection outcomes
// -----------------------------------------------------------------------------------

bool BTLEController::isAdopted(const std::string& deviceID) const {
  return std::any_of(connectedPeripheralArray_.begin(), connectedPeripheralArray_.end(),
                     [&](const PeripheralPtr& p) { return getUUIDString(p) == deviceID; });
}

// Connections made by the re-attach pass or by connectedSelPeripherial also land here and face the
// same name rule. An adopted peripheral gets Device Information plus every scan-set service
// discovered.
void BTLEController::centralManagerDidConnectPeripheral(ble::CentralManager&,
                                                        const PeripheralPtr& peripheral) {
  isConnectBLEDeviceFlag_ = false;
  platform::RunLoop::main().cancelPerform(this, "connectFailed", platform::Value(getUUIDString(peripheral)));
  // A peripheral that is already adopted is not given a second service discovery.
  if (!contains(connectedPeripheralArray_, peripheral)) {
    if (peripheral->name().value_or("").find(kMonitorNameMark) != std::string::npos) {
      connectedPeripheralArray_.push_back(peripheral);
      peripheral->setDelegate(weak_from_this());
      std::vector<std::string> services{kDeviceInformationService};
      services.insert(services.end(), allCanDiscoverDevice_.begin(), allCanDiscoverDevice_.end());
      peripheral->discoverServices(uuidsOfTexts(services));
    } else {
      // Nothing would ever use or release the link.
      centralManager_->cancelPeripheralConnection(peripheral);
    }
  }
  // The peripheral leaves the discovered list in every case.
  forgetDiscovered(peripheral);
}

void BTLEController::centralManagerDidFailToConnectPeripheral(ble::CentralManager&,
                                                              const PeripheralPtr& peripheral,
                                                              const ble::OptionalError&) {
  isConnectBLEDeviceFlag_ = false;
  const std::string id = getUUIDString(peripheral);
  platform::RunLoop::main().cancelPerform(this, "connectFailed", platform::Value(id));
  // A failed attempt drops any partial device-information record for that id.
  if (!id.empty()) idpsDic_.erase(id);
  forgetDiscovered(peripheral);
  platform::NotificationCenter::defaultCenter().post(kDeviceConnectFailedNotification);
}

void BTLEController::centralManagerDidDisconnectPeripheral(ble::CentralManager&,
                                                           const PeripheralPtr& peripheral,
                                                           const ble::OptionalError&) {
  // A disconnect is posted only for a device whose record was complete. That record is then erased
  // so a reconnect starts fresh, while incomplete records stay in idpsDic_.
  std::erase(connectedPeripheralArray_, peripheral);
  forgetDiscovered(peripheral);
  const std::string id = getUUIDString(peripheral);
  if (id.empty() || !recIdpsOver(id)) return;
  platform::Value record = idpsDic_[id];
  record.set(kDeviceIDKey, id);
  platform::NotificationCenter::defaultCenter().post(kDeviceDisconnectNotification, this, record);
  idpsDic_.erase(id);
}

// --- Cancelling
// --------------------------------------------------------------------------------------------

void BTLEController::cancel(const PeripheralPtr& peripheral) {
  centralManager_->cancelPeripheralConnection(peripheral);
}

void BTLEController::cancelAllDevice() {
  // Cancels system-held links to scan-set services, then every adopted and every discovered
  // peripheral, walking copies of the lists.
  if (systemIsAtLeast7() && isPoweredOn()) {
    for (const PeripheralPtr& held : centralManager_->retrieveConnectedPeripherals(scanUuids())) cancel(held);
  }
  for (const PeripheralPtr& peripheral : std::vector(connectedPeripheralArray_)) cancel(peripheral);
  for (const PeripheralPtr& peripheral : std::vector(discoveredPeripheralArray_)) cancel(peripheral);
}

void BTLEController::cancelSelDevice(const std::string& deviceID) {
  // An empty id cancels nothing, whereas cancelAllDeviceWithoutDevice with an empty id cancels
  // every adopted peripheral.
  if (deviceID.empty()) return;
  for (const PeripheralPtr& peripheral : std::vector(connectedPeripheralArray_)) {
    if (getUUIDString(peripheral) == deviceID) cancel(peripheral);
  }
}

void BTLEController::cancelAllDeviceWithoutDevice(const std::string& deviceID) {
  for (const PeripheralPtr& peripheral : std::vector(connectedPeripheralArray_)) {
    if (deviceID.empty() || getUUIDString(peripheral) != deviceID) cancel(peripheral);
  }
}

// Connects without the gate and without the connectFailed timeout.
void BTLEController::connectedSelPeripherial(const std::string& deviceID) {
  if (!isPoweredOn()) return;
  for (const PeripheralPtr& peripheral : std::vector(discoveredPeripheralArray_)) {
    if (getUUIDString(peripheral) == deviceID) centralManager_->connect(peripheral);
  }
}

std::vector<std::string> BTLEController::getConnectedPeripheralArray(int selector) {
  std::vector<std::string> ids;
  // Any other selector gives an empty list.
  if (selector != kPeripheralListSelector) return ids;
  for (const PeripheralPtr& peripheral : connectedPeripheralArray_) ids.push_back(getUUIDString(peripheral));
  return ids;
}

std::vector<BTLEController::PeripheralPtr> BTLEController::getDiscoveredPeripheralArray(int selector) const {
  if (selector != kPeripheralListSelector) return {};
  return discoveredPeripheralArray_;
}

void BTLEController::clearDisconnectedDevice(const std::string& deviceID) {
  std::erase(disconnectUUIDArray_, deviceID);
}

// --- Re-attach pass and the application's activity
// ---------------------------------------------------------

void BTLEController::commandDetectAlreadyConnectBLEDevice() {
  // On systems below version 7 this returns without rescheduling, so the chain ends. Otherwise the
  // pending pass is cancelled first so only one remains queued. While the radio is on, system-held
  // peripherals of the listed families that are in the Disconnected state are connected, with the
  // scan stopped for each, and the next pass comes 4 s later; while it is off, the next pass comes
  // 2 s later.
  if (!systemIsAtLeast7()) return;
  platform::RunLoop::main().cancelPerform(this, "commandDetectAlreadyConnectBLEDevice", platform::Value());
  double next = kReattachRetryWhileOff;
  if (isPoweredOn()) {
    const std::vector<std::string> families = {
        table_.serviceArray[kBWSV01ServiceRow], table_.serviceArray[kAMV11ServiceRow],
        table_.serviceArray[kHeartRateServiceRow], table_.serviceArray[kAMV10ServiceRow],
        table_.serviceArray[kAMV12ServiceRow]};
    deviceConnectPeripheral_ = centralManager_->retrieveConnectedPeripherals(uuidsOfTexts(families));
    for (const PeripheralPtr& peripheral : deviceConnectPeripheral_) {
      if (peripheral->state() != ble::PeripheralState::Disconnected) continue;
      stopSearchBTLEDevice();
      centralManager_->connect(peripheral);
    }
    next = kReattachInterval;
  }
  platform::RunLoop::main().perform(
      this, "commandDetectAlreadyConnectBLEDevice", platform::Value(), next,
      [this](const platform::Value&) { commandDetectAlreadyConnectBLEDevice(); }, liveness());
}

// Reopens the gate, allows scanning again and starts the re-attach chain; it does not restart a
// scan itself.
void BTLEController::appDidBecomeActive() {
  isConnectBLEDeviceFlag_ = false;
  backgroundFlag_ = true;
  commandDetectAlreadyConnectBLEDevice();
}

// Makes later startSearchBtleDevice calls do nothing and ends the re-attach chain; a scan already
// running is not stopped here.
void BTLEController::appDidEnterBackground() {
  isConnectBLEDeviceFlag_ = false;
  backgroundFlag_ = false;
  platform::RunLoop::main().cancelPerform(this, "commandDetectAlreadyConnectBLEDevice", platform::Value());
}

void BTLEController::recDisconnectAMuuid(const platform::Value& userInfo) {
  const platform::Value& uuid = userInfo["UUID"];
  // A non-string, empty or already listed UUID is ignored.
  if (!uuid.isString() || uuid.string().empty() || contains(disconnectUUIDArray_, uuid.string())) return;
  disconnectUUIDArray_.push_back(uuid.string());
}

// Restarts the scan so the newly allowed advertisers are seen again; the matching stop call only
// clears the flag and leaves the scan running.
void BTLEController::startSearchLW10S() {
  canConnectOtherLW10SFlag_ = true;
  stopSearchBTLEDevice();
  startSearchBtleDevice();
}

void BTLEController::stopSearchLW10S() {
  canConnectOtherLW10SFlag_ = false;
}

void BTLEController::startSearchLW20() {
  canConnectOtherLW20Flag_ = true;
  stopSearchBTLEDevice();
  startSearchBtleDevice();
}

void BTLEController::stopSearchLW20() {
  canConnectOtherLW20Flag_ = false;
}
