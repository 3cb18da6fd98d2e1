#pragma once
// A recording double of the upload queue as the reading saver reaches it: a built record is the dictionary
// of the 22 values under their argument names, so a test sees exactly what the saver passed.

#include <memory>
#include <string>
#include <vector>

#include "store/services/StoreUploadQueueServices.h"

namespace storetest {

class RecordingUploadQueue : public StoreUploadQueueServices {
 public:
  struct Queued {
    platform::Array records;
    int changeType = 0;
    bool forMember = false;
    std::shared_ptr<MemberUser> member;
  };

  static std::shared_ptr<RecordingUploadQueue> install() {
    auto made = std::make_shared<RecordingUploadQueue>();
    StoreUploadQueueServices::install(made);
    return made;
  }

  Value createUploadMeasureResultDictionaryDeviceID(
      const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
      const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
      const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
      const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
      const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID,
      const Value& takePill) override {
    return Value::makeDictionary({{"deviceID", deviceID},
                                  {"BPDataID", BPDataID},
                                  {"bpMeasureDate", bpMeasureDate},
                                  {"dia", dia},
                                  {"sys", sys},
                                  {"pulse", pulse},
                                  {"wHO", wHO},
                                  {"isIHB", isIHB},
                                  {"waveData", waveData},
                                  {"lat", lat},
                                  {"lon", lon},
                                  {"mood", mood},
                                  {"activity", activity},
                                  {"weather", weather},
                                  {"modifyDate", modifyDate},
                                  {"note", note},
                                  {"noteTime", noteTime},
                                  {"resultSource", resultSource},
                                  {"deviceSource", deviceSource},
                                  {"bigGroupID", bigGroupID},
                                  {"smallGroupID", smallGroupID},
                                  {"takePill", takePill}});
  }
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override {
    queued.push_back({data, dataChangeType, false, nullptr});
  }
  void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                       const std::shared_ptr<MemberUser>& memberUser) override {
    queued.push_back({data, dataChangeType, true, memberUser});
  }

  std::vector<Queued> queued;
};

}  // namespace storetest
