#include "store/savers/ReadingFields.h"

#include "common/dates/NXCommDateClass.h"
#include "platform/health/HealthTypes.h"
#include "store/NXCommDataController.h"
#include "store/health/NXHealthKithManage.h"
#include "store/services/StoreUploadQueueServices.h"

namespace readingsaver {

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
  std::optional<std::string> identifier = reading.bpDataID();
  if (!identifier || identifier->empty())
    reading.setBpDataID(NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(
        fields.serialNumber, fields.pulse, fields.bpMeasureDate));
  reading.setTimezone(NXCommDateClass::getTimeZone());
  reading.setBpMeasureID(fields.deviceName);
  reading.setBpNoteDate(platform::Date::now());
  reading.setWeather(BPMeasureResult::kNoWeather);
}

void writeMarks(BPMeasureResult& reading, const Value& mood, const Value& active, const Value& takePill) {
  reading.setAttributeValue(BPMeasureResult::kBpMood, mood);
  reading.setAttributeValue(BPMeasureResult::kBpState, active);
  reading.setAttributeValue(BPMeasureResult::kTakeMedicine, takePill);
}

RecordReading RecordReading::fromArguments(const MeasuredFields& fields) {
  return {Value(fields.bpMeasureDate), fields.DIA, fields.SYS, fields.pulse, fields.wHO, fields.isIHB,
          Value(fields.waveData),      fields.lat, fields.lon};
}

RecordReading RecordReading::stored(const BPMeasureResult& reading) {
  auto stored = [&](BPMeasureResult::Attribute attribute) { return reading.attributeValue(attribute); };
  return {
      stored(BPMeasureResult::kBpMeasureDate), stored(BPMeasureResult::kDia), stored(BPMeasureResult::kSys),
      stored(BPMeasureResult::kPulse),         stored(BPMeasureResult::kWHO), stored(BPMeasureResult::kIsIHB),
      stored(BPMeasureResult::kWave),          stored(BPMeasureResult::kLat), stored(BPMeasureResult::kLon)};
}

Value uploadRecord(const BPMeasureResult& reading, const RecordReading& values, const Value& modifyDate,
                   const Value& bigGroupID, const Value& smallGroupID) {
  auto queue = StoreUploadQueueServices::installed();
  if (!queue) return {};
  auto stored = [&](BPMeasureResult::Attribute attribute) { return reading.attributeValue(attribute); };
  return queue->createUploadMeasureResultDictionaryDeviceID(
      stored(BPMeasureResult::kDeviceID), stored(BPMeasureResult::kBpDataID), values.bpMeasureDate,
      values.dia, values.sys, values.pulse, values.wHO, values.isIHB, values.waveData, values.lat, values.lon,
      stored(BPMeasureResult::kBpMood), stored(BPMeasureResult::kBpState), stored(BPMeasureResult::kWeather),
      modifyDate, stored(BPMeasureResult::kBpMeasureNote), stored(BPMeasureResult::kBpNoteDate),
      stored(BPMeasureResult::kBpResultSource), stored(BPMeasureResult::kDeviceSource), bigGroupID,
      smallGroupID, stored(BPMeasureResult::kTakeMedicine));
}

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
  int permission = NXHealthKithManage::isAuthorizationWriteDataToHealthKit();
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
