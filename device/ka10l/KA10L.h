#pragma once
// The driver of one connected, authenticated KA10L upper-arm monitor ("com.vandu.BPV24"). It sends the
// monitor's commands through the hub, keeps the result blocks each command is given, takes in the frames of
// its monitor (answering those the protocol wants answered), and hands cuff pressure, pulse wave, the result,
// battery, clock, settings, angle and the monitor's memory to the blocks. Failures reach the error block of
// the last command that gave one, each exactly once (codes in KA10LErrorCode). A watchdog ends a measurement
// during which the monitor stays silent for 10 s.
//
// Everything runs on the main run loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/services/ScreenServices.h"

class KA10LMessage;

// What the error blocks receive.
enum KA10LErrorCode : std::int32_t {
  kKA10LMonitorError = 1,      // the monitor reports a measurement error (its text is shown)
  kKA10LNoAnswer = 2,          // a command got no answer after the hub's resends
  kKA10LSilence = 3,           // no frame for 10 s during a measurement
  kKA10LOutOfRange = 4,        // the result lies outside the measuring range (the range text is shown)
  kKA10LMonitorLost = 5,       // the monitor or Bluetooth is gone
  kKA10LStoppedByMonitor = 6,  // the monitor stopped the measurement
};

inline constexpr char kKA10LProtocolString[] = "com.vandu.BPV24";

class KA10L : public std::enable_shared_from_this<KA10L> {
 public:
  using ErrorBlock = std::function<void(std::int32_t code)>;
  using NumberBlock = std::function<void(int value)>;
  using ProgressBlock = std::function<void(double share)>;
  using BoolBlock = std::function<void(bool on)>;
  // Dictionaries and arrays as values: result, clock answer, angle; pressure, wave samples, readings.
  using ValueBlock = std::function<void(const platform::Value& value)>;
  using VoidBlock = std::function<void()>;

  // Observes its monitor's frames, "DeviceTimeOut", "DeviceDisconnect" and "BTLEPowerOff".
  KA10L();
  ~KA10L();
  KA10L(const KA10L&) = delete;
  KA10L& operator=(const KA10L&) = delete;

  // --- Commands
  // ---------------------------------------------------------------------------------------------
  // Blocks: cuff pressure (an array of one number, mmHg), wave samples of packets with and without a
  // heartbeat (arrays of numbers), the result {"SYS", "DIA", "heartRate", "xinlvbuqi"}, the error code.
  void commandStartMeasure(ValueBlock pressure, ValueBlock xiaoboWithHeart, ValueBlock xiaoboNoHeart,
                           ValueBlock result, ErrorBlock errorBlock);
  // Confirms through `stopSuccess` 0.5 s later, whatever the monitor answers.
  void stopBPMeassureErrorBlock(VoidBlock stopSuccess, ErrorBlock errorBlock);
  // The battery level.
  void commandEnergy(NumberBlock energy, ErrorBlock errorBlock);
  // Sets the monitor's clock to the phone's; the answer is {"haveBlue", "haveOffline", "blueOpen",
  // "offlineOpen"}.
  void commandFounction(ValueBlock founction, ErrorBlock errorBlock);
  void commandSetBlueConnect(bool on, BoolBlock respond, ErrorBlock errorBlock);
  void commandSetOffline(bool on, ErrorBlock errorBlock);
  // A measurement that also reports {"angle", "isLeftHand"}.
  void commandStartGetAngle(ValueBlock angle, ErrorBlock errorBlock);
  // Downloads the readings kept in the monitor: their count, the share received so far, and each batch of
  // {"time", "dia", "sys", "pluse", "irrgular"}.
  void commandBatchUpload(NumberBlock count, ProgressBlock pregress, ValueBlock dataArray,
                          ErrorBlock errorBlock);
  void askTransferMemoryDataTo(const std::string& deviceID);

  // --- Answers to the monitor's frames
  // ----------------------------------------------------------------------
  void RespondTheCommandWithOrderID(std::uint8_t command, std::uint8_t commandIndex, const std::string& to);
  void respondTheCommand(std::uint8_t commandIndex, const std::string& to);

  // --- Housekeeping
  // -----------------------------------------------------------------------------------------
  void clearAllBlock();
  void stopSuccessTimer();
  void didReceiveddata();
  void _sessionDataReceived(const platform::Value& userInfo);
  void chaoshi(const platform::Value& userInfo);
  void deviceDisconnected(const platform::Value& userInfo);
  void clearCurrentDeviceInstance();
  // True when the reading is in the measuring range; otherwise reports it (alert, error code 4).
  bool isOrNotNormalResult(int systolic, int diastolic);
  void erro(int monitorErrorNumber);
  void disminsErrorAlert();
  void uploadMemerry(const platform::Data& records, int order);
  // Stops observing anything (the controller drops the driver).
  void stopObserving();

  // --- Properties
  // -------------------------------------------------------------------------------------------
  const std::string& serialNumber() const { return serialNumber_; }
  void setSerialNumber(std::string serial) { serialNumber_ = std::move(serial); }
  const std::string& currentUUID() const { return currentUUID_; }
  void setCurrentUUID(std::string id) { currentUUID_ = std::move(id); }
  std::shared_ptr<ui::PostedAlert> Erroralert() const { return Erroralert_; }
  platform::TimerRef startMeasureTimer() const { return startMeasureTimer_; }
  bool beMeasuringFlg() const { return beMeasuringFlg_; }
  bool isCompleteZero() const { return isCompleteZero_; }
  int wavePackageCnt() const { return wavePackageCnt_; }

 private:
  void sendCommand(const platform::Data& payload);
  void sendCommandTo(const platform::Data& payload, const std::string& to);
  void startWatchdog();
  void stopWatchdog();
  void dropErrorBlock() { blockError_ = nullptr; }
  // Calls the error block once, when one is held.
  void reportError(std::int32_t code);
  // The monitor is gone: the watchdog stops, the error block hears of it and no measurement runs.
  void monitorLost();
  void setIdleTimerDisabled(bool disabled);
  // Nothing when there is no screen. The title is localized here, the message by the caller.
  std::shared_ptr<ui::PostedAlert> postAlert(const std::string& title, const std::string& message,
                                             const std::optional<std::string>& cancelButtonTitle);
  // An alert with an "OK" button; both texts localized here.
  void showAlert(const std::string& title, const std::string& message);
  void addPersistentDevice();
  void delPersistentDevice(const std::string& deviceID);

  void receiveCuffPressure(const KA10LMessage& message, const std::string& from);
  void receiveWavePacket(const KA10LMessage& message);
  void receiveResult(const KA10LMessage& message, const std::string& from);
  void receiveMonitorError(const KA10LMessage& message, const std::string& from);
  void receiveStopByMonitor(const KA10LMessage& message, const std::string& from);
  void receiveRecordCount(const KA10LMessage& message);

  ErrorBlock blockError_;
  bool beMeasuringFlg_ = false;
  bool isResived_ = false;
  std::int32_t uploadCountSum_ = 0;
  std::int32_t totalBatchCount_ = 0;
  ProgressBlock blockBachProgress_;
  ValueBlock blockBachArray_;
  std::int32_t wavePackageCnt_ = 0;
  VoidBlock blockStopSuccess_;
  NumberBlock blockEnergyValue_;
  ValueBlock blockFounction_;
  BoolBlock blockBlueSet_;
  ValueBlock blockAngle_;
  ValueBlock blockPressureArr_;
  ValueBlock blockXiaoboArr_;
  ValueBlock blockXiaoboArrNoHeart_;
  ValueBlock blockMesureResult_;
  NumberBlock blockBachCount_;
  bool isCompleteZero_ = false;
  std::shared_ptr<ui::PostedAlert> Erroralert_;
  std::string serialNumber_;
  std::string currentUUID_;
  platform::TimerRef startMeasureTimer_;
  platform::Lifetime lifetime_;
};
