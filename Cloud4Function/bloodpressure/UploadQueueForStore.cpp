#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"

#include "Cloud4Function/bloodpressure/BPMeasureResultToCloud.h"

platform::Value UploadQueueForStore::createUploadMeasureResultDictionaryDeviceID(
    const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
    const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
    const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
    const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
    const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID, const Value& takePill) {
  return BPMeasureResultToCloud::createUploadMeasureResultDictionaryDeviceID(
      deviceID, BPDataID, bpMeasureDate, dia, sys, pulse, wHO, isIHB, waveData, lat, lon, mood, activity,
      weather, modifyDate, note, noteTime, resultSource, deviceSource, bigGroupID, smallGroupID, takePill);
}

void UploadQueueForStore::uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) {
  BPMeasureResultToCloud::uploadDataToCloudWithData(data, dataChangeType);
}

void UploadQueueForStore::uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                                          const std::shared_ptr<MemberUser>& memberUser) {
  BPMeasureResultToCloud::uploadMemberDataToCloudWithData(data, dataChangeType, memberUser);
}
