/*
 * An upload queue double that the test installs as the store's upload queue service and then
 * inspects. Each of the two upload calls appends one Queued entry, and forMember tells the plain
 * path from the member path. Each call to prepareForNewReading appends its member, even a null
 * one, to prepared. Both vectors keep the order of the calls.
 */
#pragma once
// A recording double of the upload queue as the reading saver reaches it: a built record is the dictionary
// of the reading's values under the record builder's argument names, so a test sees exactly what the saver
// passed.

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

  // Hands the new double to StoreUploadQueueServices::install and keeps a pointer to it, so the
  // test can later read queued and prepared.
  static std::shared_ptr<RecordingUploadQueue> install() {
    auto made = std::make_shared<RecordingUploadQueue>();
    StoreUploadQueueServices::install(made);
    return made;
  }

  // The measured values come from reading.measured and the others from the reading itself. The
  // keys are fixed strings, so a test looks them up by those names.
  Value createUploadRecord(const ReadingForUpload& reading) override {
    const ReadingForUpload::Measured& measured = reading.measured;
    return Value::makeDictionary({{"deviceID", reading.deviceID},
                                  {"BPDataID", reading.BPDataID},
                                  {"bpMeasureDate", measured.bpMeasureDate},
                                  {"dia", measured.dia},
                                  {"sys", measured.sys},
                                  {"pulse", measured.pulse},
                                  {"wHO", measured.wHO},
                                  {"isIHB", measured.isIHB},
                                  {"waveData", measured.waveData},
                                  {"lat", measured.lat},
                                  {"lon", measured.lon},
                                  {"mood", reading.mood},
                                  {"activity", reading.activity},
                                  {"weather", reading.weather},
                                  {"modifyDate", reading.modifyDate},
                                  {"note", reading.note},
                                  {"noteTime", reading.noteTime},
                                  {"resultSource", reading.resultSource},
                                  {"deviceSource", reading.deviceSource},
                                  {"bigGroupID", reading.bigGroupID},
                                  {"smallGroupID", reading.smallGroupID},
                                  {"takePill", reading.takePill}});
  }
  void prepareForNewReading(const std::shared_ptr<MemberUser>& memberUser) override {
    prepared.push_back(memberUser);
  }
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override {
    // Marked as not for a member and holding no member, so a test can tell this call from the
    // member upload below.
    queued.push_back({data, dataChangeType, false, nullptr});
  }
  void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                       const std::shared_ptr<MemberUser>& memberUser) override {
    // Keeps the member pointer it was given, so a test can check which member the records were
    // queued for.
    queued.push_back({data, dataChangeType, true, memberUser});
  }

  std::vector<Queued> queued;
  std::vector<std::shared_ptr<MemberUser>> prepared;
};

}  // namespace storetest
