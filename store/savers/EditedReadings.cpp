/*
 * Writes an edit into an existing reading and queues its upload with change type 3. applyEdit
 * stores the measured fields, then the marks, and builds one record with "single" as both group
 * identifiers. The account variant attaches the reading to the current user only for a normal
 * user; the member variant attaches it to the given member. Each then saves the owner's context.
 */
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "store/savers/ReadingFields.h"

namespace {

using readingsaver::MeasuredFields;

constexpr int kChangeTypeChanged = 3;
constexpr const char* kSingleGroup = "single";

// Writes the edit into the reading and answers its upload record list.
platform::Array applyEdit(BPMeasureResult& reading, const MeasuredFields& fields, const platform::Value& mood,
                          const platform::Value& active, const platform::Value& takePill) {
  // The record below takes its time from kBpModifyDate after this write, so it follows whatever is
  // stored there from `now`.
  readingsaver::writeMeasuredFields(reading, fields, platform::Date::now());
  readingsaver::writeMarks(reading, mood, active, takePill);
  platform::Value record = readingsaver::uploadRecord(reading, readingsaver::measuredArguments(fields),
                                                      reading.attributeValue(BPMeasureResult::kBpModifyDate),
                                                      kSingleGroup, kSingleGroup);
  // A null record gives an empty list, which is still passed to the queue calls, unlike the delete
  // path.
  return record.isNull() ? platform::Array{} : platform::Array{record};
}

}  // namespace

void NXBPMeasureResultLocalSaver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
    const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
    const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const Value& mood, const Value& active,
    const Value& takePill) {
  if (!measureResult) return;
  MeasuredFields fields{SYS,        DIA,          pulse,         isIHB,    wHO,
                        lat,        lon,          bpMeasureDate, waveData, resultSourceType,
                        deviceName, serialNumber, measureNote};
  // The upload is queued before the owner check, so it is queued even when nothing is attached or
  // saved below.
  readingsaver::queueForAccount(applyEdit(*measureResult, fields, mood, active, takePill),
                                kChangeTypeChanged);
  // With no normal current user, the edit stays written into the object but nothing is saved here.
  if (NXUserDatabaseControllerYQ::isNormalUser()) {
    if (auto user = NXUserDatabaseControllerYQ::getCurrentUser()) {
      user->addBpMeasureResultObject(measureResult);
      NXCommDataController::saveDataToCoredataLock(user->managedObjectContext());
    }
  }
}

void NXBPMeasureResultLocalSaver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
    const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
    const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const Value& mood, const Value& active,
    const Value& takePill, const std::shared_ptr<MemberUser>& memberUser) {
  if (!measureResult) return;
  MeasuredFields fields{SYS,        DIA,          pulse,         isIHB,    wHO,
                        lat,        lon,          bpMeasureDate, waveData, resultSourceType,
                        deviceName, serialNumber, measureNote};
  // memberUser is passed to the queue even when null; attaching and saving are skipped then.
  readingsaver::queueForMember(applyEdit(*measureResult, fields, mood, active, takePill), kChangeTypeChanged,
                               memberUser);
  if (memberUser) {
    memberUser->addBpMeasureReasultObject(measureResult);
    NXCommDataController::saveDataToCoredataLock(memberUser->managedObjectContext());
  }
}

std::shared_ptr<BPMeasureResult> NXBPMeasureResultLocalSaver::saveEditBPMeasureResultToLocalWithMeasureResult(
    const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
    const Value& pulse, const Value& isIHB, const Value& wHO, Date bpMeasureDate, const Data& waveData,
    std::int32_t resultSourceType, const std::string& deviceName, const std::string& serialNumber,
    const Note& measureNote, const Value& mood, const Value& active, const Value& takePill) {
  // Latitude and longitude are passed as 0 because this edit carries no location.
  fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(measureResult, SYS, DIA, pulse, isIHB, wHO, 0, 0,
                                                       bpMeasureDate, waveData, resultSourceType, deviceName,
                                                       serialNumber, measureNote, mood, active, takePill);
  // Returns the same pointer it was given, which is null when the input was null.
  return measureResult;
}
