#pragma once
// The device-independent hub of the device layer: one object for the life of the process that owns the three
// transports, frames every payload for a device, sends, acknowledges and resends it, joins what devices send
// back, authenticates each device before its data is let through, and posts every device message as a
// notification named by the device's protocol string ({"Data", "ID"} and on Bluetooth LE "Chracteristic").
//
// Everything runs on the main run loop; resends, time limits and delays are run-loop delayed calls and
// timers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/authentication/DeviceAuthKey.h"
#include "device/hub/CommandDelegate.h"
#include "device/hub/DeviceLinkState.h"
#include "device/hub/PendingSendRecord.h"
#include "device/hub/ReceivedDataObject.h"
#include "device/protocol/DeviceLinkType.h"
#include "device/transport/BasiCommunicationDelegate.h"
#include "device/transport/DeviceTransports.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

// Device-type masks of the Bluetooth LE central.
inline constexpr unsigned kKA10LDeviceTypeMask = 0x0800;
inline constexpr unsigned kAMDeviceTypeMask = 0x0301;
inline constexpr unsigned kOX10DeviceTypeMask = 0x0004;
inline constexpr unsigned kGuestSearchDeviceTypeMask = 0x1806;

class BasicCommunicationObject : public BasiCommunicationDelegate,
                                 public CommandDelegate,
                                 public std::enable_shared_from_this<BasicCommunicationObject> {
 public:
  // The hub of the process, made on first use with the Bluetooth flag on.
  static std::shared_ptr<BasicCommunicationObject> basicCommunicationObject();
  // The same, making it with the given flag when there is none yet.
  static std::shared_ptr<BasicCommunicationObject> basicInitWithBleFlag(bool bleFlag);

  ~BasicCommunicationObject() override;
  BasicCommunicationObject(const BasicCommunicationObject&) = delete;
  BasicCommunicationObject& operator=(const BasicCommunicationObject&) = delete;

  // --- Entry points
  // -----------------------------------------------------------------------------------------
  void startAllBtleDevice();
  void startKA10L();
  void stopKA10L();
  void stopAllBtleDevice();
  void startAM();
  void stopAM();
  void startOX10();
  void stopOX10();
  void startSearchBTLEDevice(unsigned mask);
  void stopSearchBTLEDevice(unsigned mask);
  void clearDisconnectBTLEDeviceList();
  void clearBtleDeviceFromDisconnectedDeviceList(const std::string& deviceID);
  void cancelBtleDevice(const std::string& deviceID);
  void cancelAllBtleDevice();
  bool commandDetectBTFlag();
  bool isBtleSwitchOn();
  void commandSetNotiDisForUUID(const std::string& deviceID);
  std::shared_ptr<BleTransport> btleController() const { return btleController_; }
  void searchScale();
  void commandRebuildUdpLinker();
  void clearDisconnectScale(const std::string& deviceID);
  platform::Value getScaleSavedAllInformation();
  // False only for a device in a measurement.
  bool needPersistent(const std::string& deviceID) override;
  void addPersistentDevice(const std::string& deviceID);
  void delPersistentDevice(const std::string& deviceID);
  void delDeviceFromAuthenList(const std::string& deviceID);
  std::filesystem::path backTimePath() const;

  // --- Device lists
  // -----------------------------------------------------------------------------------------
  platform::Value getAllEAConnectDevice();
  platform::Value getAllWifiDevice();
  platform::Value getAllBtleDevice();
  platform::Value getAllDevice();
  const platform::Value& getAllConnectDevice() const { return connectDeviceArray_; }
  // The device's record from the transports' lists, or null.
  platform::Value getIDPSInfoForDevice(const std::string& deviceID);
  platform::Value getSelDeviceFrom(const std::string& deviceID) override;
  platform::Value getAllBGDevice();
  std::string getSelBGDevice(const std::string& deviceID);

  // --- Framing (the payload is handed in without header, length, state, sequence and checksum)
  // --------------- Accessory or Wi-Fi frame.
  platform::Data reMakeSendData(const platform::Data& payload, const std::string& to,
                                const std::string& protocol, bool isNeedRespond,
                                std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex, bool isNotRespond);
  // Bluetooth LE frame: the state is the caller's status.
  platform::Data reMakeSendData(const platform::Data& payload, const std::string& to,
                                const std::string& chracteristic, const std::string& protocol,
                                bool isNeedRespond, std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                                bool isNotRespond);
  // Sum of bytes 2 .. L+1 of a frame given without its checksum.
  std::uint8_t checkData(const platform::Data& frame) const;
  // The same read from raw memory: byte 1 says how far.
  std::uint8_t checkUint8(const std::uint8_t* frame) const;
  platform::Data transMACFromStrToHex(const std::string& deviceID) const;
  bool isBtleDevice(const std::string& protocol) const;

  // --- Sending
  // ---------------------------------------------------------------------------------------------- Sends a
  // payload by the device's link: an ordinary command is IsNeedRespond yes, status 0, index 0, isNotRespond
  // no; an answer to device frame r is IsNeedRespond no, status 0, index r, isNotRespond no; an
  // acknowledgement of device frame r is IsNeedRespond no, status 0xA0, index r, isNotRespond yes.
  void sendData(const platform::Data& payload, const std::string& to, const std::string& protocol,
                bool isNeedRespond, std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                bool isNotRespond) override;
  // Bluetooth LE send, cut into segments of 14 payload bytes after the product type.
  void sendData(const platform::Data& payload, const std::string& to, const std::string& chracteristic,
                const std::string& protocol, bool isNeedRespond, std::uint8_t makeSureStatueID,
                std::uint8_t makeSureIndex, bool isNotRespond);
  void MakeSureMethod(const std::shared_ptr<PendingSendRecord>& record);
  void totalCommandMakeSureMethod(const std::shared_ptr<PendingSendRecord>& record);
  // The device answered the frame with that number.
  void cancel(std::uint8_t sequence, const std::string& from);
  // The device answered the last whole Bluetooth LE command.
  void cancelTotalCommand(const std::string& deviceID);

  // --- Receiving
  // --------------------------------------------------------------------------------------------
  void receivedData(const platform::Data& data, const std::string& from,
                    const std::string& protocol) override;
  void receivedData(const platform::Data& data, const std::string& from, const std::string& chracteristic,
                    const std::string& protocol) override;
  void runCommand(const platform::Data& message, const std::string& from,
                  const std::string& protocol) override;
  void runCommand(const platform::Data& message, const std::string& from, const std::string& chracteristic,
                  const std::string& protocol) override;
  // Bluetooth LE link step: acknowledgements, segments and one-frame messages; a whole message or nothing.
  std::optional<platform::Data> handleCommand(const platform::Data& frame, const std::string& from,
                                              const std::string& chracteristic, const std::string& protocol);
  // How many distinct segment positions are held for the device.
  int detectDataBag(const std::string& deviceID) const;
  // The joined message; nothing while a position is missing or when the pieces are longer together than a
  // length byte counts.
  std::optional<platform::Data> detectDataBagRec(const std::string& deviceID) const;

  // --- Authentication
  // ---------------------------------------------------------------------------------------
  void creatSessionStartAuthentication(const platform::Value& record);
  void _creatSessionStartAuthentication(const platform::Value& record);
  void startAuthenticationTo(const std::string& deviceID, const std::string& protocol);
  void sendAuthenticationR2(const platform::Data& r2, const std::string& to, const std::string& protocol,
                            std::uint8_t makeSureIndex);
  void failedToAuthenticationTo(const std::string& deviceID, const std::string& protocol,
                                std::uint8_t makeSureIndex);
  void authenTimeout(const platform::Value& record);
  // Stops the running authentication's time limit; a Bluetooth LE device ID also disconnects that device.
  void invalidateAuthenTimer(const std::string& deviceID = {});
  // "<device ID>LastR1.plist" in the documents folder; nothing for an ID that is not plain.
  std::optional<std::filesystem::path> dataFilePathNameLastR1To(const std::string& deviceID) const;
  void wifiStartAuthentication(const std::string& deviceID);

  // --- Notifications the hub observes
  // -----------------------------------------------------------------------
  void deviceConnect(const platform::Value& record);
  void deviceDisconnect(const platform::Value& record);
  void clearAllAuthenDevice();
  void UserLogInSuccess();
  void GuestUserLogInSuccess();
  void UserLogOutSuccess();
  void UserRegisterSuccess();

  // --- State, for the device screens and diagnostics
  // --------------------------------------------------------
  bool isAuthenticated(const std::string& deviceID) const;
  const std::vector<std::string>& authenticationDeviceList() const { return authenticationDeviceList_; }
  // 1 while no authentication runs.
  std::uint8_t authenFlag() const { return authenFlag_; }
  // The number the device's next frame gets (1 for a device without frames).
  std::uint8_t nextSequenceNumber(const std::string& deviceID) const;

 private:
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  // Made only through basicInitWithBleFlag (Key is private).
  explicit BasicCommunicationObject(Key) {}

 private:
  void initWithBleFlag(bool bleFlag);
  void observe(const char* name, std::function<void(const platform::Value&)> handler);

  // The device's record, made on first use.
  DeviceLinkState& stateOf(const std::string& deviceID) { return devices_[deviceID]; }
  const DeviceLinkState* findState(const std::string& deviceID) const;
  // The device's sequence entry, set to 1 when it is missing or 0.
  std::uint8_t currentSequence(const std::string& deviceID);
  void advanceSequence(const std::string& deviceID);
  void fileRecord(const std::shared_ptr<PendingSendRecord>& record, std::uint8_t sequence);
  void sendRecordedFrame(const platform::Data& payload, const std::string& to, const std::string& protocol,
                         bool isNeedRespond, std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                         bool isNotRespond);
  void postDeviceTimeOut(const std::string& deviceID, std::uint8_t command);

  void dispatchToHandshake(const platform::Data& message, const std::string& from,
                           const std::string& protocol, bool overBluetooth);
  void handleAuthenticationAnswer(const platform::Data& message, const std::string& from,
                                  const std::string& protocol, bool overBluetooth);
  void checkAuthenticationAnswer(const platform::Data& identity, const platform::Data& r1Answer,
                                 const platform::Data& r2, const platform::Data& message,
                                 const std::string& from, const std::string& protocol, AuthAnswerForm form);
  void handleAuthenticationVerdict(const platform::Data& message, const std::string& from,
                                   const std::string& protocol, bool overBluetooth);
  void restartAuthenTimer(double limit, platform::Value userInfo);
  void postAuthenticationFailed(const platform::Data& message, const std::string& from,
                                const std::string& protocol);
  DeviceLinkType linkTypeOf(const std::string& deviceID) const;

  // A delayed call that belongs to one device: it lives no longer than the device's record.
  void performForDevice(const std::string& deviceID, std::string operation, platform::Value argument,
                        double delay, std::function<void()> call);
  void cancelPerform(const std::string& operation, const platform::Value& argument);
  void cancelEverythingPendingOnHub();
  void forgetDevice(const std::string& deviceID);

  static platform::Value sendKey(const std::string& deviceID, std::uint8_t sequence);

  std::map<std::string, DeviceLinkState, std::less<>> devices_;
  std::shared_ptr<ReceivedDataObject> receivedDataObject_;
  std::vector<std::string> authenticationDeviceList_;
  std::vector<std::string> authenticationDownDeviceList_;
  platform::Value connectDeviceArray_ = platform::Value::makeArray();
  std::vector<std::string> persistantDevice_;
  std::uint8_t authenFlag_ = 1;
  platform::TimerRef authenTimer_;
  platform::Value authenTimerUserInfo_;
  std::uint8_t FBFlag_ = 0;
  std::uint8_t FDFlag_ = 0;
  platform::Data m_ID_;
  platform::Data R11_;
  platform::Data R22_;
  std::shared_ptr<AccessoryTransport> eaCommunication_;
  std::shared_ptr<WifiTransport> wifiCommunication_;
  std::shared_ptr<BleTransport> btleController_;
  platform::TimerRef searchScaleTimer_;
  std::recursive_mutex makeSureLock_;
};
