#pragma once
// The Bluetooth LE transport of the device layer: the central that scans for the maker's device families
// (chosen by device-type masks), decides which advertising peripheral to connect (family service, the bound
// monitor's address, one link at a time, a one-second throttle), connects with a 6.0 s time-out, adopts the
// monitors, reads their device information into a record, turns their notifications on, announces them to
// the hub ("DeviceOpenSession"), hands every value they send to the hub and writes every frame the hub sends.
//
// Everything runs on the main run loop.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/btle/BLEServiceTable.h"
#include "device/transport/BleTransport.h"
#include "platform/ble/CentralManager.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

// Notifications of the central besides those the hub knows.
inline constexpr char kBTLEPowerOnNotification[] = "BTLEPowerOn";
inline constexpr char kBTLEStateResetNotification[] = "BTLEStateReset";
inline constexpr char kDeviceConnectFailedNotification[] = "DeviceConnectFailed";
inline constexpr char kDisconnectAMuuidNotification[] = "DisconnectAMuuid";
inline constexpr char kStartSearchLW10SNotification[] = "StartSearchLW10S";
inline constexpr char kStopSearchLW10SNotification[] = "StopSearchLW10S";
inline constexpr char kStartSearchLW20Notification[] = "StartSearchLW20";
inline constexpr char kStopSearchLW20Notification[] = "StopSearchLW20";
// The user-defaults key of the bound monitor: the 12 hexadecimal digits of its address.
inline constexpr char kKA10LSerialNubKey[] = "KA10L_SerialNub";

class BTLEController : public BleTransport,
                       public ble::CentralManagerDelegate,
                       public ble::PeripheralDelegate,
                       public std::enable_shared_from_this<BTLEController> {
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  using PeripheralPtr = std::shared_ptr<ble::Peripheral>;

  // Bit 0 of the flag asks the platform to warn when Bluetooth is off.
  static std::shared_ptr<BTLEController> initWithBleFlag(std::uint8_t flag);
  ~BTLEController() override;

  // --- Scanning and connections
  // -----------------------------------------------------------------------------
  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  void openSelDeviceFromType(unsigned mask) override;
  void closeSelDeviceFromType(unsigned mask) override;
  void startSearchBtleDevice();
  // True when the radio was on.
  bool stopSearchBTLEDevice();
  // Scans for `seconds`; false when the radio is off.
  bool searchBTLEDevice(int seconds);
  void cancelAllDevice() override;
  void cancelSelDevice(const std::string& deviceID) override;
  void cancelAllDeviceWithoutDevice(const std::string& deviceID);
  void connectedSelPeripherial(const std::string& deviceID);
  // The adopted peripherals' IDs when given 1024, else nothing.
  std::vector<std::string> getConnectedPeripheralArray(int selector) override;
  std::vector<PeripheralPtr> getDiscoveredPeripheralArray(int selector) const;
  void clearConnectedDeviceList(int unused);
  void clearDiscoverDeviceList(int unused);
  // Announces every adopted peripheral as disconnected; the peripherals keep their links.
  void clearAuthenDevice();
  void clearDisconnectedDeviceList() override { disconnectUUIDArray_.clear(); }
  void clearDisconnectedDevice(const std::string& deviceID) override;
  bool commandDetectBTFlag() override { return btleIsOn_ == 1; }
  bool btleIsOn() override { return btleIsOn_ == 1; }
  // Re-attaches peripherals of some families that the system holds connected; repeats while active.
  void commandDetectAlreadyConnectBLEDevice();

  // --- Device information and data
  // --------------------------------------------------------------------------
  bool recIdpsOver(const std::string& deviceID) override;
  platform::Value getSelDeviceIdps(const std::string& deviceID) override;
  bool sendData(const platform::Data& frame, const std::string& to,
                const std::string& characteristicUUID) override;
  void commandSetNotiDisForUUID(const std::string& deviceID) override;
  void recData(const std::string& deviceID, const std::string& characteristicUUID);
  void handleIdpsInfo(const std::string& deviceID, const std::string& key, const std::string& value);
  void handleData(const platform::Data& value, const std::string& peripheralUUID,
                  const std::string& characteristicUIID, const std::string& protocal);
  void delaySendConnectedMessage(const platform::Value& pending);
  bool setDefaultPeripheral(const std::string& deviceID);
  void detectConnectPeripheral(const PeripheralPtr& peripheral, int rssi, const ble::OptionalError& error);

  // --- UUID texts
  // -------------------------------------------------------------------------------------------
  // The peripheral's identifier as upper-case UUID text; "" for none (or on systems below 7).
  static std::string getUUIDString(const PeripheralPtr& peripheral);
  static std::string commandGetUUIDStringFromCBUUID(const ble::Uuid& uuid);
  // The first two bytes as four hexadecimal digits.
  static std::string CBUUIDToString(const ble::Uuid& uuid);
  // The service text of the table row of the earliest advertised UUID that has one.
  std::optional<std::string> commandDetectUUID(const std::vector<ble::Uuid>& advertised) const;
  static bool UUIDSAreEqual(const PeripheralPtr& peripheral, const std::string& deviceID);
  static bool UUIDSAreEqual(const std::optional<ble::Uuid>& first, const std::optional<ble::Uuid>& second);
  static std::uint16_t CBUUIDToInt(const ble::Uuid& uuid);
  static ble::Uuid IntToCBUUID(std::uint16_t value);
  static bool compareCBUUIDToInt(const ble::Uuid& uuid, std::uint16_t value);
  static std::uint16_t swap(std::uint16_t value);
  static std::uint8_t check(const platform::Data& frame);
  static std::string getTime();

  // --- Platform callbacks
  // -----------------------------------------------------------------------------------
  void centralManagerDidUpdateState(ble::CentralManager& central) override;
  void centralManagerDidDiscoverPeripheral(ble::CentralManager& central, const PeripheralPtr& peripheral,
                                           const ble::AdvertisementData& advertisement, int rssi) override;
  void centralManagerDidConnectPeripheral(ble::CentralManager& central,
                                          const PeripheralPtr& peripheral) override;
  void centralManagerDidFailToConnectPeripheral(ble::CentralManager& central, const PeripheralPtr& peripheral,
                                                const ble::OptionalError& error) override;
  void centralManagerDidDisconnectPeripheral(ble::CentralManager& central, const PeripheralPtr& peripheral,
                                             const ble::OptionalError& error) override;
  void peripheralDidDiscoverServices(const PeripheralPtr& peripheral,
                                     const ble::OptionalError& error) override;
  void peripheralDidDiscoverCharacteristics(const PeripheralPtr& peripheral,
                                            const std::shared_ptr<ble::Service>& service,
                                            const ble::OptionalError& error) override;
  void peripheralDidUpdateValue(const PeripheralPtr& peripheral,
                                const std::shared_ptr<ble::Characteristic>& characteristic,
                                const ble::OptionalError& error) override;
  void peripheralDidUpdateNotificationState(const PeripheralPtr& peripheral,
                                            const std::shared_ptr<ble::Characteristic>& characteristic,
                                            const ble::OptionalError& error) override;
  void peripheralDidReadRSSI(const PeripheralPtr& peripheral, int rssi,
                             const ble::OptionalError& error) override;

  // --- Notification handlers
  // --------------------------------------------------------------------------------
  void recDisconnectAMuuid(const platform::Value& userInfo);
  void appDidBecomeActive();
  void appDidEnterBackground();
  void startSearchLW10S();
  void stopSearchLW10S();
  void startSearchLW20();
  void stopSearchLW20();

  // --- State, for the device screens and tests
  // --------------------------------------------------------------
  const std::vector<PeripheralPtr>& connectedPeripheralArray() const { return connectedPeripheralArray_; }
  const std::vector<std::string>& allCanDiscoverDevice() const { return allCanDiscoverDevice_; }
  const std::vector<std::string>& disconnectUUIDArray() const { return disconnectUUIDArray_; }
  bool isConnectBLEDeviceFlag() const { return isConnectBLEDeviceFlag_; }
  bool backgroundFlag() const { return backgroundFlag_; }
  const BLEServiceTable& serviceTable() const { return table_; }
  const std::map<std::string, std::vector<int>>& RSSIDic() const { return RSSIDic_; }
  std::shared_ptr<ble::CentralManager> centralManager() const { return centralManager_; }

  // Made only through initWithBleFlag (Key is private).
  explicit BTLEController(Key) {}

 private:
  void init(std::uint8_t flag);
  void observe(const std::string& name, std::function<void(const platform::Value&)> handler);
  platform::Liveness liveness() const { return weak_from_this(); }
  // Runs `work` on the main queue after `delay` while this central lives.
  void later(double delay, std::function<void(BTLEController&)> work);

  bool isPoweredOn() const;
  std::vector<ble::Uuid> scanUuids() const;
  std::vector<ble::Uuid> uuidsOfTexts(const std::vector<std::string>& texts) const;
  bool advertises(const std::vector<ble::Uuid>& advertised, std::size_t row) const;
  bool isAllowed(const std::vector<ble::Uuid>& advertised, const ble::AdvertisementData& advertisement) const;
  void refuseAndRescan(const PeripheralPtr& peripheral);
  void connectWithTimeout(const PeripheralPtr& peripheral);
  void connectFailed(const std::string& deviceID);
  bool isAdopted(const std::string& deviceID) const;
  void forgetDiscovered(const PeripheralPtr& peripheral);
  void cancel(const PeripheralPtr& peripheral);
  void announce(const std::string& deviceID);

  std::vector<PeripheralPtr> connectedPeripheralArray_;
  std::vector<PeripheralPtr> discoveredPeripheralArray_;
  BLEServiceTable table_;
  std::vector<std::string> disconnectUUIDArray_;
  std::vector<std::string> allCanDiscoverDevice_;
  std::map<std::string, std::vector<int>> RSSIDic_;
  std::uint8_t btleIsOn_ = 0;
  std::uint8_t btlePowerToOff_ = 0;
  bool canConnectOtherLW10SFlag_ = false;
  bool canConnectOtherLW20Flag_ = false;
  bool isConnectBLEDeviceFlag_ = false;
  bool backgroundFlag_ = true;
  std::map<std::string, platform::Value> idpsDic_;
  std::shared_ptr<ble::CentralManager> centralManager_;
  std::vector<PeripheralPtr> deviceConnectPeripheral_;
  platform::TimerRef scanTimer_;
  std::weak_ptr<BasiCommunicationDelegate> delegate_;
  PeripheralPtr defaultPeripheral_;
};
