// Taking in the monitor's frames: acceptance, answers, and the decoding of battery, clock, settings,
// zeroing, cuff pressure, pulse wave, angle, result with its range check, the monitor's errors and stop, and
// the readings kept in its memory.
#include <cstdio>

#include "device/ka10l/KA10L.h"
#include "device/ka10l/KA10LCommand.h"
#include "device/ka10l/KA10LDecoding.h"
#include "device/ka10l/KA10LMessage.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"

namespace {

// One byte past the command at least. Shorter frames, and frames from other monitors, are dropped
// before parsing.
constexpr std::size_t kShortestFrame = 7;
// A state byte of zero means the monitor waits for an answer to the frame.
constexpr std::uint8_t kAnswerWanted = 0x00;
constexpr double kRangeAlertTime = 5.0;
// Button index passed when the range alert is dismissed by timer.
constexpr int kRangeAlertDismissIndex = 12;
// After packet 255 the expected counter starts again at 0.
constexpr int kLastWavePacket = 255;

platform::Value numberArray(int value) {
  return platform::Value::makeArray({value});
}

}  // namespace

void KA10L::_sessionDataReceived(const platform::Value& userInfo) {
  const platform::Data& data = userInfo[kDataKey].data();
  const std::string from = userInfo[kDeviceIDKey].stringValue();
  if (data.size() < kShortestFrame || from != currentUUID_) return;
  const auto message = KA10LMessage::read(data);
  if (!message) {
    platform::logError("KA10L: a frame whose size does not match its length byte was dropped");
    return;
  }
  // Set for every well-formed frame from this monitor, even one that is then ignored, and consumed
  // by the watchdog tick.
  isResived_ = true;

  const std::uint8_t command = message->command();
  const std::optional<std::size_t> needed = ka10lArgumentsNeeded(command);
  // Commands missing from the table, such as OfflineSetting, are ignored without a log.
  if (!needed) return;
  // The table's count keeps every byte read in the switch within the arguments. For example, Clock
  // needs 5, so byte 10 is its fifth argument.
  if (message->argumentCount() < *needed) {
    char text[64];
    std::snprintf(text, sizeof text, "KA10L: a frame of command %02X too short to decode was dropped",
                  command);
    platform::logError(text);
    return;
  }
  const bool answerWanted = message->state() == kAnswerWanted;
  auto answer = [&] { RespondTheCommandWithOrderID(command, message->sequence(), from); };

  switch (static_cast<KA10LCommand>(command)) {
    case KA10LCommand::Battery:
      if (NumberBlock energy = blockEnergyValue_) energy(message->byte(6));
      return;
    case KA10LCommand::Clock:
      if (ValueBlock clock = blockFounction_) clock(ka10lClockFlags(message->byte(10)));
      return;
    case KA10LCommand::BluetoothSetting: {
      // Answered whatever the state byte says; setting values other than 0x00 and 0x55 are
      // answered but not reported.
      answer();
      const std::uint8_t setting = message->byte(6);
      BoolBlock respond = blockBlueSet_;
      if (respond && (setting == 0x00 || setting == 0x55)) respond(setting == 0x55);
      return;
    }
    case KA10LCommand::Zeroing:
    case KA10LCommand::ZeroingComplete:
      if (answerWanted) answer();
      // Zeroing clears isCompleteZero_ and ZeroingComplete sets it, but only while measuring; cuff
      // pressure waits on it.
      if (beMeasuringFlg_) isCompleteZero_ = command == byteOf(KA10LCommand::ZeroingComplete);
      return;
    case KA10LCommand::Result:
      receiveResult(*message, from);
      return;
    case KA10LCommand::MonitorError:
      receiveMonitorError(*message, from);
      return;
    case KA10LCommand::Angle:
      if (answerWanted) answer();
      if (ValueBlock angle = blockAngle_) {
        angle(platform::Value::makeDictionary(
            {{"angle", message->byte(6)}, {"isLeftHand", message->byte(7) <= 90}}));
      }
      return;
    case KA10LCommand::StoppedByMonitor:
      receiveStopByMonitor(*message, from);
      return;
    case KA10LCommand::WaveWithoutHeartbeat:
    case KA10LCommand::WaveWithHeartbeat:
      if (beMeasuringFlg_) receiveWavePacket(*message);
      return;
    case KA10LCommand::CuffPressure:
      if (beMeasuringFlg_) receiveCuffPressure(*message, from);
      return;
    case KA10LCommand::RecordCount:
      receiveRecordCount(*message);
      return;
    case KA10LCommand::NextRecords:
      // Byte 7 tells whether more records follow, and the records start at byte 8.
      uploadMemerry(message->argumentsFrom(8), message->byte(7));
      return;
    case KA10LCommand::AnsweredOnly44:
    case KA10LCommand::AnsweredOnly45:
      answer();
      return;
    default:
      return;
  }
}

void KA10L::receiveCuffPressure(const KA10LMessage& message, const std::string& from) {
  // Answered before the zeroing check, so the monitor gets its answer even when the value is not
  // reported.
  if (message.state() == kAnswerWanted)
    RespondTheCommandWithOrderID(message.command(), message.sequence(), from);
  const int pressure = ka10lCuffPressure(message.byte(6), message.byte(7));
  if (!isCompleteZero_) return;
  if (ValueBlock report = blockPressureArr_) report(numberArray(pressure));
}

void KA10L::receiveWavePacket(const KA10LMessage& message) {
  if (ValueBlock report = blockPressureArr_)
    report(numberArray(ka10lCuffPressure(message.byte(7), message.byte(8))));
  const KA10LWaveHalves halves = ka10lWaveHalves(message.argumentsFrom(9));
  const int counter = message.byte(6);
  // For example, after packet 4, counter 5 is in sequence and 7 is not. After 255 the stored
  // counter is 0, so 0 or 1 follows in sequence.
  const bool inSequence = counter == wavePackageCnt_ + 1 || (counter == 0 && wavePackageCnt_ == 0);
  wavePackageCnt_ = counter == kLastWavePacket ? 0 : counter;
  ValueBlock wave = message.command() == byteOf(KA10LCommand::WaveWithoutHeartbeat) ? blockXiaoboArrNoHeart_
                                                                                    : blockXiaoboArr_;
  if (!wave) return;
  // An out-of-sequence packet delivers its second half before its first; an in-sequence packet
  // delivers only its first half.
  if (!inSequence) wave(halves.second);
  wave(halves.first);
}

void KA10L::receiveResult(const KA10LMessage& message, const std::string& from) {
  // The exchange is closed before any range check, so an out-of-range reading also ends the
  // measurement.
  delPersistentDevice(from);
  RespondTheCommandWithOrderID(message.command(), message.sequence(), from);
  stopWatchdog();
  const int diastolic = message.byte(7);
  // Systolic arrives as its excess over diastolic. For example, byte 6 = 40 and byte 7 = 80 give
  // 120/80.
  const int systolic = message.byte(6) + diastolic;
  const int pulse = message.byte(8);
  const int irregular = message.byte(9);
  if (!isOrNotNormalResult(systolic, diastolic) || !ka10lIsInRange(systolic, diastolic)) return;
  const platform::Value result = platform::Value::makeDictionary(
      {{"SYS", systolic}, {"DIA", diastolic}, {"heartRate", pulse}, {"xinlvbuqi", irregular}});
  if (ValueBlock report = blockMesureResult_) {
    report(result);
    // The idle timer is re-enabled only when a result callback received the reading.
    setIdleTimerDisabled(false);
  }
  // Dropped after a good result, so a later time-out finds no block and reports nothing.
  dropErrorBlock();
}

bool KA10L::isOrNotNormalResult(int systolic, int diastolic) {
  const std::optional<std::string> text = ka10lRangeText(systolic, diastolic);
  if (!text) return true;
  // Only one range alert at a time; it is dismissed after 5 s.
  if (!Erroralert_) {
    Erroralert_ = postAlert("Error", platform::localized(*text), std::nullopt);
    if (Erroralert_) {
      platform::RunLoop::main().scheduleTimer(
          kRangeAlertTime, false, [this](platform::Timer&) { disminsErrorAlert(); }, lifetime_.liveness());
    }
  }
  // Reported even while an earlier range alert is up, or the screen would wait for an answer for ever.
  reportError(kKA10LOutOfRange);
  return false;
}

void KA10L::disminsErrorAlert() {
  if (!Erroralert_) return;
  Erroralert_->dismissWithClickedButtonIndex(kRangeAlertDismissIndex, true);
  Erroralert_.reset();
}

void KA10L::receiveMonitorError(const KA10LMessage& message, const std::string& from) {
  delPersistentDevice(from);
  RespondTheCommandWithOrderID(message.command(), message.sequence(), from);
  stopWatchdog();
  setIdleTimerDisabled(false);
  // The error code and the alert both come only while an error block waits; otherwise the frame is
  // just answered.
  if (blockError_) {
    reportError(kKA10LMonitorError);
    erro(message.byte(6));
  }
  dropErrorBlock();
}

void KA10L::erro(int monitorErrorNumber) {
  stopWatchdog();
  showAlert("Error", ka10lMonitorErrorText(monitorErrorNumber));
}

void KA10L::receiveStopByMonitor(const KA10LMessage& message, const std::string& from) {
  delPersistentDevice(from);
  RespondTheCommandWithOrderID(message.command(), message.sequence(), from);
  setIdleTimerDisabled(false);
  stopWatchdog();
  reportError(kKA10LStoppedByMonitor);
}

void KA10L::receiveRecordCount(const KA10LMessage& message) {
  // Only byte 7 holds the count. It is stored for the progress calculation even when no callback
  // is set.
  const int count = message.byte(7);
  if (NumberBlock report = blockBachCount_) report(count);
  totalBatchCount_ = count;
  // A zero count sends no NextRecords request, so no progress or records follow.
  if (count > 0) {
    uploadCountSum_ = 0;
    askTransferMemoryDataTo(currentUUID_);
  }
}

void KA10L::uploadMemerry(const platform::Data& records, int order) {
  // Bytes after the last full record are ignored. For example, 20 bytes give two readings.
  const std::size_t count = records.size() / kKA10LMemoryRecordSize;
  if (count == 0) return;
  platform::Value readings = platform::Value::makeArray();
  for (std::size_t i = 0; i < count; ++i) {
    // A reading whose fields form no date is left out; it still counts as received.
    if (auto reading = ka10lMemoryReading(records.data() + i * kKA10LMemoryRecordSize))
      readings.push(*reading);
  }
  uploadCountSum_ += static_cast<std::int32_t>(count);
  // Without an announced count there is nothing to wait for.
  const double progress = totalBatchCount_ > 0
                              ? static_cast<double>(uploadCountSum_) / static_cast<double>(totalBatchCount_)
                              : 1.0;
  if (ProgressBlock report = blockBachProgress_) report(progress);
  if (ValueBlock report = blockBachArray_) report(readings);
  // A zero order ends the transfer; any other value asks for the next records.
  if (order != 0) askTransferMemoryDataTo(currentUUID_);
}
