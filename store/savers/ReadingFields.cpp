/*
 * Implements the steps the reading saver shares: writing a reading's fields, building and queueing
 * its upload record, and exporting it to the health store. Writes go into the reading first.
 * uploadRecord and exportToHealthStore then read most of their values back from the reading, so a
 * caller writes before it builds a record or exports. Each queue call checks for an installed
 * upload queue and does nothing without one.
 */
#include "store/savers/ReadingFields.h"

#include "common/dates/NXCommDateClass.h"
#include "platform/health/HealthTypes.h"
#include "store/NXCommDataController.h"
#include "store/health/NXHealthKithManage.h"

namespace readingsaver {

// Every field is overwritten on each call, so an edit replaces all measured values, the note, the
// device fields and the timezone, not only those that changed.
void writeMeasuredFields(BPMeasureResult& reading, const MeasuredFields& fields, platform::Date modifyDate) {
  reading.setAttributeValue(BPMeasureResult::kSys, fields.SYS);
  reading.setAttributeValue(BPMeasureResult::kDia, fields.DIA);
  reading.setAttributeValue(BPMeasureResult::kPulse, fields.pulse);
  reading.setAttributeValue(BPMeasureResult::kIsIHB, fields.isIHB);
  reading.setAttributeValue(BPMeasureResult::kWHO, fields.wHO);
  reading.setAttributeValue(BPMeasureResult::kLat, fields.lat);
  reading.setAttributeValue(BPMeasureResult::kLon, fields.lon);
  reading.setBpResultSource(fields.resultSourceType);
  reading.setBpMeasureNote(fields.measureNote.value_or(platform::Data{}));
  reading.setBpModifyDate(modifyDate);
  reading.setBpMeasureDate(fields.bpMeasureDate);
  reading.setDeviceID(fields.serialNumber);
  reading.setWave(fields.waveData);
  reading.setDeviceSource(fields.deviceName);
  // An identifier, once set, is kept, so an edit keeps the one the first save made. A new reading
  // gets one derived from its serial number, pulse and measurement time, which the upload record
  // and the health export then read.
  std::optional<std::string> identifier = reading.bpDataID();
  if (!identifier || identifier->empty())
    reading.setBpDataID(NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(
        fields.serialNumber, fields.pulse, fields.bpMeasureDate));
  reading.setTimezone(NXCommDateClass::getTimeZone());
  // bpMeasureID takes the device name, the same value that deviceSource holds.
  reading.setBpMeasureID(fields.deviceName);
  // The note time is the time of this write, not the measurement time, so it moves on every edit.
  reading.setBpNoteDate(platform::Date::now());
  // Weather is reset to kNoWeather on every write, an edit included.
  reading.setWeather(BPMeasureResult::kNoWeather);
}

void writeMarks(BPMeasureResult& reading, const Value& mood, const Value& active, const Value& takePill) {
  reading.setAttributeValue(BPMeasureResult::kBpMood, mood);
  reading.setAttributeValue(BPMeasureResult::kBpState, active);
  reading.setAttributeValue(BPMeasureResult::kTakeMedicine, takePill);
}

// The date and the wave are wrapped into Values; the other fields pass through as the caller gave
// them.
ReadingForUpload::Measured measuredArguments(const MeasuredFields& fields) {
  return {.bpMeasureDate = Value(fields.bpMeasureDate),
          .sys = fields.SYS,
          .dia = fields.DIA,
          .pulse = fields.pulse,
          .wHO = fields.wHO,
          .isIHB = fields.isIHB,
          .waveData = Value(fields.waveData),
          .lat = fields.lat,
          .lon = fields.lon};
}

// Every measured value is read back from the stored reading, for a caller that no longer holds the
// arguments, such as a delete.
ReadingForUpload::Measured measuredStored(const BPMeasureResult& reading) {
  auto stored = [&](BPMeasureResult::Attribute attribute) { return reading.attributeValue(attribute); };
  return {.bpMeasureDate = stored(BPMeasureResult::kBpMeasureDate),
          .sys = stored(BPMeasureResult::kSys),
          .dia = stored(BPMeasureResult::kDia),
          .pulse = stored(BPMeasureResult::kPulse),
          .wHO = stored(BPMeasureResult::kWHO),
          .isIHB = stored(BPMeasureResult::kIsIHB),
          .waveData = stored(BPMeasureResult::kWave),
          .lat = stored(BPMeasureResult::kLat),
          .lon = stored(BPMeasureResult::kLon)};
}

// modifyDate and the groups are passed in rather than read, so each caller decides where they come
// from; all other values are the reading's stored ones at the moment of the call.
Value uploadRecord(const BPMeasureResult& reading, const ReadingForUpload::Measured& measured,
                   const Value& modifyDate, const Value& bigGroupID, const Value& smallGroupID) {
  // Without a queue no record is built, and the null Value turns into an empty list in the caller.
  auto queue = StoreUploadQueueServices::installed();
  if (!queue) return {};
  auto stored = [&](BPMeasureResult::Attribute attribute) { return reading.attributeValue(attribute); };
  return queue->createUploadRecord({.measured = measured,
                                    .deviceID = stored(BPMeasureResult::kDeviceID),
                                    .BPDataID = stored(BPMeasureResult::kBpDataID),
                                    .mood = stored(BPMeasureResult::kBpMood),
                                    .activity = stored(BPMeasureResult::kBpState),
                                    .takePill = stored(BPMeasureResult::kTakeMedicine),
                                    .weather = stored(BPMeasureResult::kWeather),
                                    .note = stored(BPMeasureResult::kBpMeasureNote),
                                    .noteTime = stored(BPMeasureResult::kBpNoteDate),
                                    .resultSource = stored(BPMeasureResult::kBpResultSource),
                                    .deviceSource = stored(BPMeasureResult::kDeviceSource),
                                    .modifyDate = modifyDate,
                                    .bigGroupID = bigGroupID,
                                    .smallGroupID = smallGroupID});
}

// Without an installed upload queue the records are dropped, not kept for later.
void queueForAccount(const platform::Array& records, int changeType) {
  if (auto queue = StoreUploadQueueServices::installed())
    queue->uploadDataToCloudWithData(records, changeType);
}

void queueForMember(const platform::Array& records, int changeType,
                    const std::shared_ptr<MemberUser>& member) {
  if (auto queue = StoreUploadQueueServices::installed())
    queue->uploadMemberDataToCloudWithData(records, changeType, member);
}

void exportToHealthStore(const BPMeasureResult& reading) {
  // The permission decides what gets built. Blood pressure only builds just the correlation, and
  // heart rate only builds just the sample. Both builds the two, and any other value leaves both
  // null.
  int permission = NXHealthKithManage::isAuthorizationWriteDataToHealthKit();
  // Missing stored values fall back to a default date, an empty identifier and 0 for systolic,
  // diastolic and pulse, so the export always has a value to send.
  platform::Date measured = reading.bpMeasureDate().value_or(platform::Date{});
  std::string identifier = reading.bpDataID().value_or("");
  std::shared_ptr<const health::Correlation> correlation;
  std::shared_ptr<const health::QuantitySample> heartRate;
  if (permission == NXHealthKithManage::kBloodPressureOnly ||
      permission == NXHealthKithManage::kBloodPressureAndHeartRate) {
    correlation = NXHealthKithManage::creatHKCorrelationWithWithHighP(
        static_cast<double>(reading.sys().value_or(0)), static_cast<double>(reading.dia().value_or(0)),
        measured, identifier);
  }
  if (permission == NXHealthKithManage::kHeartRateOnly ||
      permission == NXHealthKithManage::kBloodPressureAndHeartRate) {
    heartRate = NXHealthKithManage::creatSampleObjectWithIdentifier(
        health::HKQuantityTypeIdentifierHeartRate, static_cast<double>(reading.pulse().value_or(0)), measured,
        identifier);
  }
  // One save for both, so that a reading is never in the health store by half.
  NXHealthKithManage::saveReadingToHealthKitWithHKCorrelationObject(correlation, heartRate, nullptr);
}

}  // namespace readingsaver
