#pragma once
// The upload queue as the store's reading saver reaches it: forwards each request to BPMeasureResultToCloud.
// Installed at start-up: StoreUploadQueueServices::install(std::make_shared<UploadQueueForStore>()).

#include "store/services/StoreUploadQueueServices.h"

class UploadQueueForStore : public StoreUploadQueueServices {
 public:
  Value createUploadRecord(const ReadingForUpload& reading) override;
  void prepareForNewReading(const std::shared_ptr<MemberUser>& memberUser) override;
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override;
  void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                       const std::shared_ptr<MemberUser>& memberUser) override;
};
