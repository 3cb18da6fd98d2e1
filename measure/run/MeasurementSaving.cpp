/*
 * Turns a monitor result or a typed reading into a stored reading. The picked cloud number is
 * resolved against the current user's members, and the WHO level is computed from systolic and
 * diastolic. One of two local savers is then called with a fixed source, note and groups.
 * prepareMeasuredResultSaving resolves the same member ahead of time so the saver can get ready
 * for it.
 */
#include "measure/run/MeasurementSaving.h"

#include "measure/run/TypedReading.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"

namespace {

constexpr std::int32_t kMeasuredOnThePhone = 0;
constexpr char kSingleGroup[] = "single";

std::shared_ptr<MemberUser> pickedMember(const std::optional<std::int64_t>& picked) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // Null when nothing was picked, there is no current user, or the holder's own number was picked;
  // the holder's saver is used then.
  if (!picked || !holder || holder->cloudSerialNumber() == picked) return nullptr;
  for (const auto& member : holder->memberUser())
    if (member->memberCloudSerialNumber() == picked) return member;
  return nullptr;
}

std::shared_ptr<BPMeasureResult> save(const platform::Value& systolic, const platform::Value& diastolic,
                                      const platform::Value& pulse, const platform::Value& irregular,
                                      platform::Date measured, const platform::Data& wave,
                                      const std::shared_ptr<MemberUser>& member,
                                      const MeasuringMonitor& monitor) {
  // The level is computed from the integer values of systolic and diastolic.
  const platform::Value level =
      NXCommDataController::getBPWHOHightPressure(systolic.integerValue(), diastolic.integerValue());
  const platform::Data emptyNote;
  if (member)
    return NXBPMeasureResultLocalSaver::saveMemberBPMeasureResultToLocalWithSYS(
        systolic, diastolic, pulse, irregular, level, measured, wave, kMeasuredOnThePhone, monitor.deviceName,
        monitor.serialNumber, emptyNote, kSingleGroup, kSingleGroup, member);
  return NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
      systolic, diastolic, pulse, irregular, level, measured, wave, kMeasuredOnThePhone, monitor.deviceName,
      monitor.serialNumber, emptyNote, kSingleGroup, kSingleGroup);
}

}  // namespace

std::shared_ptr<BPMeasureResult> saveMeasuredResult(const platform::Value& result, const platform::Data& wave,
                                                    const std::optional<std::int64_t>& picked,
                                                    const MeasuringMonitor& monitor) {
  // The measurement time is the moment of saving, not a time taken from the driver's result.
  return save(result["SYS"], result["DIA"], result["heartRate"], result["xinlvbuqi"], platform::Date::now(),
              wave, pickedMember(picked), monitor);
}

void prepareMeasuredResultSaving(const std::optional<std::int64_t>& picked) {
  NXBPMeasureResultLocalSaver::prepareNewReading(pickedMember(picked));
}

std::shared_ptr<BPMeasureResult> saveTypedReading(const TypedReading& typed,
                                                  const MeasuringMonitor& monitor) {
  // `irregular` is saved as 1 or 0 with an empty wave, and the null member sends the reading to
  // the holder's saver.
  return save(typed.systolic, typed.diastolic, typed.pulse, typed.irregular ? 1 : 0, typed.measured, {},
              nullptr, monitor);
}
