#pragma once
// Recording doubles of the services other subsystems provide to the store.

#include <string>
#include <vector>

#include "store/services/StoreAccountPrompts.h"
#include "store/services/StoreCloudServices.h"
#include "store/services/StoreShellServices.h"

namespace storetest {

struct RecordingCloud : StoreCloudServices {
  struct Upload {
    platform::Value info;
    int queueNub;
  };
  std::vector<Upload> uploads;
  void cloudCommandUserUploadInfo(const platform::Value& info, int queueNub) override {
    uploads.push_back({info, queueNub});
  }
};

struct RecordingPrompts : StoreAccountPrompts {
  struct Prompt {
    std::string errorID;
    std::int64_t appUserID;
    std::int64_t userID;
  };
  std::vector<Prompt> prompts;
  void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, std::int64_t appUserID,
                                               std::int64_t userID) override {
    prompts.push_back({errorID, appUserID, userID});
  }
};

struct FixedShell : StoreShellServices {
  platform::Value record;
  platform::Value loginUserInfoDic() const override { return record; }
};

}  // namespace storetest
