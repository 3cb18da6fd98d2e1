#pragma once
// The upload queue as the store's reading saver reaches it: forwards each request to BPMeasureResultToCloud.
// Installed at start-up: StoreUploadQueueServices::install(std::make_shared<UploadQueueForStore>()).

#include "store/services/StoreUploadQueueServices.h"

class UploadQueueForStore : public StoreUploadQueueServices {
 public:
  Value createUploadMeasureResultDictionaryDeviceID(
      const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
      const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
      const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
      const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
      const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID,
      const Value& takePill) override;
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override;
  void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                       const std::shared_ptr<MemberUser>& memberUser) override;
};
