/*
 * Adapts the store's upload-queue service to BPMeasureResultToCloud. Each override forwards to the
 * matching class operation and passes its arguments unchanged.
 */
#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"

#include "Cloud4Function/bloodpressure/BPMeasureResultToCloud.h"

platform::Value UploadQueueForStore::createUploadRecord(const ReadingForUpload& reading) {
  const ReadingForUpload::Measured& measured = reading.measured;
  // The arguments are positional and all of type Value, so a wrong order would still compile. This
  // list follows the account form's parameter order, taking measured values from reading.measured
  // and the rest from the reading itself.
  return BPMeasureResultToCloud::createUploadMeasureResultDictionaryDeviceID(
      reading.deviceID, reading.BPDataID, measured.bpMeasureDate, measured.dia, measured.sys, measured.pulse,
      measured.wHO, measured.isIHB, measured.waveData, measured.lat, measured.lon, reading.mood,
      reading.activity, reading.weather, reading.modifyDate, reading.note, reading.noteTime,
      reading.resultSource, reading.deviceSource, reading.bigGroupID, reading.smallGroupID, reading.takePill);
}

void UploadQueueForStore::prepareForNewReading(const std::shared_ptr<MemberUser>& memberUser) {
  BPMeasureResultToCloud::prepareUploadOfNewReading(memberUser);
}

void UploadQueueForStore::uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) {
  BPMeasureResultToCloud::uploadDataToCloudWithData(data, dataChangeType);
}

void UploadQueueForStore::uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                                          const std::shared_ptr<MemberUser>& memberUser) {
  BPMeasureResultToCloud::uploadMemberDataToCloudWithData(data, dataChangeType, memberUser);
}
