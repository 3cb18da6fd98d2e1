/*
 * Turns a monitor's reading into a stored blood-pressure record. The systolic and diastolic values
 * choose the level through getBPWHOHightPressure, and the reading is saved with the current time,
 * the monitor's name and serial, a fixed source and group, and an empty note. A current family
 * member gets it through the member saver, otherwise it goes through the account saver.
 */
#include "app/road/MeasuredResultSaving.h"

#include "store/NXCommDataController.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"

namespace {

constexpr std::int32_t kMeasuredOnThePhone = 0;
constexpr const char* kSingleGroup = "single";

}  // namespace

std::shared_ptr<BPMeasureResult> saveMeasuredResult(const platform::Value& result, const platform::Data& wave,
                                                    const MeasuringMonitor& monitor) {
  const platform::Value& systolic = result["SYS"];
  const platform::Value& diastolic = result["DIA"];
  platform::Value level =
      NXCommDataController::getBPWHOHightPressure(systolic.intValue(), diastolic.intValue());
  platform::Date now = platform::Date::now();
  platform::Data emptyNote;
  // When getMemberUser answers a member, the reading is saved under that member; otherwise the
  // same values go to the account-holder saver below.
  if (auto member = NXCommDataController::getMemberUser())
    return NXBPMeasureResultLocalSaver::saveMemberBPMeasureResultToLocalWithSYS(
        systolic, diastolic, result["heartRate"], result["xinlvbuqi"], level, now, wave, kMeasuredOnThePhone,
        monitor.deviceName, monitor.serialNumber, emptyNote, kSingleGroup, kSingleGroup, member);
  return NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
      systolic, diastolic, result["heartRate"], result["xinlvbuqi"], level, now, wave, kMeasuredOnThePhone,
      monitor.deviceName, monitor.serialNumber, emptyNote, kSingleGroup, kSingleGroup);
}
