// The monitor's commands, sending through the hub, the measurement watchdog, and the driver's reaction to
// the hub's time-out, disconnect and power-off notifications.
#include <string>

#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10L.h"
#include "device/ka10l/KA10LCommand.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Every payload this driver builds starts with this byte, ahead of the command byte.
constexpr std::uint8_t kProductType = 0xA1;
// Period of the repeating watchdog timer; each tick needs a frame from the monitor since the tick
// before it.
constexpr double kWatchdogPeriod = 10.0;
// Seconds from sending a stop to calling the stop-success block; nothing waits for the monitor's
// answer.
constexpr double kStopConfirmationDelay = 0.5;
// Argument byte that switches a setting on; zero switches it off. The receiving side reads 0x55
// and 0x00 the same way.
constexpr std::uint8_t kSwitchOn = 0x55;
// The first argument of both memory requests.
constexpr std::uint8_t kMemoryRequestArgument = 0x01;
// Passed to the hub only by respondTheCommand, whose payload holds nothing but the product type.
constexpr std::uint8_t kAcknowledgement = 0xA0;
// Commands of the firmware transfer, which this driver never sends but whose time-outs it must recognise.
constexpr int kFirstFirmwareTransferCommand = 0xD0;
// Inclusive bound, so 0xD0 through 0xD4 make five quiet commands.
constexpr int kLastFirmwareTransferCommand = 0xD4;

// The fixed arguments of a start differ only where the angle variant asks for the arm's angle.
constexpr std::uint8_t kPlainStart = 0x29;
constexpr std::uint8_t kStartWithAngle = 0x39;
// Ten bytes: product type, start command, then eight fixed argument bytes in which the variant
// fills bytes 5 and 6.
platform::Data startPayload(std::uint8_t variant) {
  return {
      kProductType, byteOf(KA10LCommand::StartMeasurement), 0x00, 0x55, 0x4B, variant, variant, 0x1B, 0x1B,
      0x1E};
}

// Product type, command and three argument bytes, the first given.
platform::Data shortPayload(KA10LCommand command, std::uint8_t argument = 0x00) {
  // Always five bytes long, so a request keeps the frame size whatever its argument.
  return {kProductType, byteOf(command), argument, 0x00, 0x00};
}

platform::Data switchPayload(KA10LCommand command, bool on) {
  // For example, on gives A1 25 55 00 00 for the Bluetooth setting, and off gives A1 25 00 00 00.
  return shortPayload(command, on ? kSwitchOn : 0x00);
}

// Time-outs of these commands end nothing: the clock command and the firmware-transfer commands.
bool isQuietTimeOut(int command) {
  // For example, 0x21 and 0xD2 are quiet, while 0x31 (start) is not and ends with an error report.
  return command == byteOf(KA10LCommand::Clock) ||
         (command >= kFirstFirmwareTransferCommand && command <= kLastFirmwareTransferCommand);
}

std::shared_ptr<BasicCommunicationObject> hub() {
  // Looked up on every send rather than kept, so each send goes to whatever object the hub
  // currently returns.
  return BasicCommunicationObject::basicCommunicationObject();
}

}  // namespace

KA10L::KA10L() {
  auto& center = platform::NotificationCenter::defaultCenter();
  // All four observers share the liveness of lifetime_ and register this as the observer, so
  // stopObserving removes them together.
  const platform::Liveness alive = lifetime_.liveness();
  center.addObserver(
      this, kKA10LProtocolString,
      [this](const platform::Notification& n) { _sessionDataReceived(n.userInfo); }, nullptr, alive);
  center.addObserver(
      this, kDeviceTimeOutNotification, [this](const platform::Notification& n) { chaoshi(n.userInfo); },
      nullptr, alive);
  center.addObserver(
      this, kDeviceDisconnectNotification,
      [this](const platform::Notification& n) { deviceDisconnected(n.userInfo); }, nullptr, alive);
  center.addObserver(
      this, kBTLEPowerOffNotification,
      [this](const platform::Notification&) { clearCurrentDeviceInstance(); }, nullptr, alive);
}

KA10L::~KA10L() {
  // Observers are removed before the watchdog stops, so no notification arrives while the driver
  // is being torn down.
  stopObserving();
  stopWatchdog();
}

void KA10L::stopObserving() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// --- Sending
// ------------------------------------------------------------------------------------------------

void KA10L::sendCommand(const platform::Data& payload) {
  sendCommandTo(payload, currentUUID_);
}

void KA10L::sendCommandTo(const platform::Data& payload, const std::string& to) {
  // Commands pass true and zero for both numbers; the two answers below pass false and carry the
  // monitor's sequence.
  hub()->sendData(payload, to, kKA10LProtocolString, true, 0, 0, false);
}

void KA10L::RespondTheCommandWithOrderID(std::uint8_t command, std::uint8_t commandIndex,
                                         const std::string& to) {
  // Echoes the monitor's command with its sequence as the index, so the monitor can match the
  // answer to its frame.
  hub()->sendData({kProductType, command}, to, kKA10LProtocolString, false, 0, commandIndex, false);
}

void KA10L::respondTheCommand(std::uint8_t commandIndex, const std::string& to) {
  hub()->sendData({kProductType}, to, kKA10LProtocolString, false, kAcknowledgement, commandIndex, true);
}

void KA10L::addPersistentDevice() {
  hub()->addPersistentDevice(currentUUID_);
}

void KA10L::delPersistentDevice(const std::string& deviceID) {
  hub()->delPersistentDevice(deviceID);
}

// --- Commands
// -----------------------------------------------------------------------------------------------

void KA10L::commandStartMeasure(ValueBlock pressure, ValueBlock xiaoboWithHeart, ValueBlock xiaoboNoHeart,
                                ValueBlock result, ErrorBlock errorBlock) {
  // The callbacks are stored before the start is sent, so frames that come back at once already
  // find them.
  blockPressureArr_ = std::move(pressure);
  blockXiaoboArr_ = std::move(xiaoboWithHeart);
  blockXiaoboArrNoHeart_ = std::move(xiaoboNoHeart);
  blockMesureResult_ = std::move(result);
  blockError_ = std::move(errorBlock);
  beMeasuringFlg_ = true;
  // Reset so that a first wave packet numbered 0 or 1 counts as in sequence.
  wavePackageCnt_ = 0;
  addPersistentDevice();
  // The watchdog starts before the command is sent, so the first 10 s count from the request.
  startWatchdog();
  sendCommand(startPayload(kPlainStart));
  setIdleTimerDisabled(true);
}

// Does not set beMeasuringFlg_, so wave, pressure and zeroing frames are ignored here unless a
// measurement is already running.
void KA10L::commandStartGetAngle(ValueBlock angle, ErrorBlock errorBlock) {
  blockAngle_ = std::move(angle);
  blockError_ = std::move(errorBlock);
  addPersistentDevice();
  sendCommand(startPayload(kStartWithAngle));
  startWatchdog();
  setIdleTimerDisabled(true);
}

void KA10L::stopBPMeassureErrorBlock(VoidBlock stopSuccess, ErrorBlock errorBlock) {
  // Cleared before the stop is sent, so wave and pressure frames that arrive late are dropped.
  beMeasuringFlg_ = false;
  wavePackageCnt_ = 0;
  blockError_ = std::move(errorBlock);
  blockStopSuccess_ = std::move(stopSuccess);
  delPersistentDevice(currentUUID_);
  stopWatchdog();
  sendCommand(shortPayload(KA10LCommand::StopMeasurement));
  // Fires once after 0.5 s; it is bound to lifetime_'s liveness like the observers.
  platform::RunLoop::main().scheduleTimer(
      kStopConfirmationDelay, false, [this](platform::Timer&) { stopSuccessTimer(); }, lifetime_.liveness());
}

void KA10L::stopSuccessTimer() {
  // Called on a copy, so the callback may reset or replace blockStopSuccess_ while it runs.
  if (VoidBlock confirm = blockStopSuccess_) confirm();
}

void KA10L::commandEnergy(NumberBlock energy, ErrorBlock errorBlock) {
  blockEnergyValue_ = std::move(energy);
  blockError_ = std::move(errorBlock);
  sendCommand(shortPayload(KA10LCommand::Battery));
}

void KA10L::commandFounction(ValueBlock founction, ErrorBlock errorBlock) {
  blockFounction_ = std::move(founction);
  blockError_ = std::move(errorBlock);
  // Each field is formatted in en_US and read back as an integer, so "yy" gives the two-digit year
  // and every field fits a byte. The payload is 2 + 6 = 8 bytes.
  const platform::Date now = platform::RunLoop::main().wallNow();
  platform::Data payload = {kProductType, byteOf(KA10LCommand::Clock)};
  for (const char* field : {"yy", "MM", "dd", "HH", "mm", "ss"}) {
    payload.push_back(
        static_cast<std::uint8_t>(platform::Value(platform::formatDate(now, field, "en_US")).intValue()));
  }
  sendCommand(payload);
}

void KA10L::commandSetBlueConnect(bool on, BoolBlock respond, ErrorBlock errorBlock) {
  blockBlueSet_ = std::move(respond);
  blockError_ = std::move(errorBlock);
  // The answer comes back as a BluetoothSetting frame, which reports only the values 0x00 or 0x55
  // to blockBlueSet_.
  sendCommand(switchPayload(KA10LCommand::BluetoothSetting, on));
}

void KA10L::commandSetOffline(bool on, ErrorBlock errorBlock) {
  blockError_ = std::move(errorBlock);
  // There is no success callback; OfflineSetting is not in the accepted frame table, so any reply
  // is ignored.
  sendCommand(switchPayload(KA10LCommand::OfflineSetting, on));
}

void KA10L::commandBatchUpload(NumberBlock count, ProgressBlock pregress, ValueBlock dataArray,
                               ErrorBlock errorBlock) {
  blockBachCount_ = std::move(count);
  blockBachProgress_ = std::move(pregress);
  blockBachArray_ = std::move(dataArray);
  blockError_ = std::move(errorBlock);
  // Only the count is asked for here; receiveRecordCount then starts the NextRecords requests when
  // the count is above zero.
  sendCommand(shortPayload(KA10LCommand::RecordCount, kMemoryRequestArgument));
}

void KA10L::askTransferMemoryDataTo(const std::string& deviceID) {
  sendCommandTo(shortPayload(KA10LCommand::NextRecords, kMemoryRequestArgument), deviceID);
}

// --- Watchdog, errors, alerts
// ----------------------------------------------------------------------------------

void KA10L::startWatchdog() {
  // Stopped first, so a restart never leaves two repeating timers running.
  stopWatchdog();
  startMeasureTimer_ = platform::RunLoop::main().scheduleTimer(
      kWatchdogPeriod, true, [this](platform::Timer&) { didReceiveddata(); }, lifetime_.liveness());
}

void KA10L::stopWatchdog() {
  if (!startMeasureTimer_) return;
  startMeasureTimer_->invalidate();
  startMeasureTimer_.reset();
}

// Each tick consumes the flag that frames set. A frame at 3 s is consumed at the 10 s tick, and
// with no frame until 20 s the error follows, so silence is caught after 10 to 20 s.
void KA10L::didReceiveddata() {
  if (isResived_) {
    isResived_ = false;
    return;
  }
  reportError(kKA10LSilence);
  stopWatchdog();
  showAlert("Error", "Connection error，please restart your iOS device");
}

void KA10L::reportError(std::int32_t code) {
  // The block is taken out and dropped before it runs, so one registration gets at most one code,
  // and the callback may register a new block without losing it.
  ErrorBlock report = std::move(blockError_);
  dropErrorBlock();
  if (report) report(code);
}

std::shared_ptr<ui::PostedAlert> KA10L::postAlert(const std::string& title, const std::string& message,
                                                  const std::optional<std::string>& cancelButtonTitle) {
  auto screen = ui::ScreenServices::installed();
  // Without installed screen services there is no alert, and callers get nullptr.
  if (!screen) return nullptr;
  return screen->postAlert(platform::localized(title), message, cancelButtonTitle);
}

void KA10L::showAlert(const std::string& title, const std::string& message) {
  // An empty message stays empty instead of going through localisation; the title is always
  // localised.
  postAlert(title, message.empty() ? std::string() : platform::localized(message), platform::localized("OK"));
}

void KA10L::setIdleTimerDisabled(bool disabled) {
  if (auto screen = ui::ScreenServices::installed()) screen->setIdleTimerDisabled(disabled);
}

void KA10L::chaoshi(const platform::Value& userInfo) {
  // Time-outs of other monitors' commands are ignored.
  if (userInfo[kDeviceIDKey].stringValue() != currentUUID_) return;
  stopWatchdog();
  // The watchdog stops even for quiet time-outs. An error is reported and an alert shown only
  // while an error block is waiting.
  if (isQuietTimeOut(userInfo[kDeviceTimeOutCommandKey].intValue()) || !blockError_) return;
  reportError(kKA10LNoAnswer);
  showAlert("Communication Error", "");
}

void KA10L::monitorLost() {
  stopWatchdog();
  // Reported before the flag is cleared, and in clearCurrentDeviceInstance before clearAllBlock,
  // so the waiting block still gets kMKA10LMonitorLost.
  reportError(kKA10LMonitorLost);
  beMeasuringFlg_ = false;
}

void KA10L::deviceDisconnected(const platform::Value& userInfo) {
  if (userInfo[kDeviceIDKey].stringValue() != currentUUID_) return;
  monitorLost();
}

void KA10L::clearCurrentDeviceInstance() {
  monitorLost();
  stopObserving();
  clearAllBlock();
}

// Includes blockStopSuccess_, so a stop timer still pending calls nothing.
void KA10L::clearAllBlock() {
  blockEnergyValue_ = nullptr;
  blockError_ = nullptr;
  blockFounction_ = nullptr;
  blockBlueSet_ = nullptr;
  blockAngle_ = nullptr;
  blockXiaoboArr_ = nullptr;
  blockXiaoboArrNoHeart_ = nullptr;
  blockPressureArr_ = nullptr;
  blockMesureResult_ = nullptr;
  blockBachCount_ = nullptr;
  blockBachProgress_ = nullptr;
  blockBachArray_ = nullptr;
  blockStopSuccess_ = nullptr;
}
