#include "Cloud4Function/services/CloudFacadeServices.h"

#include <mutex>

#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"
#include "platform/foundation/ProcessReset.h"

namespace {

// Serves until the facade installs itself: records reach the action logs; nothing is registered or sent.
class QueueOnlyCloudFacadeServices : public CloudFacadeServices {
 public:
  bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int changeType,
                                            const std::string& dataOwner) override {
    return entryPoints_.cloudCommandAddActionLogWithUserData(data, dataType, changeType, dataOwner);
  }
  bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                 int changeType) override {
    return entryPoints_.cloudCommandAddActionLogWithGuestUserData(data, dataType, changeType);
  }
  bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                              int changeType) override {
    return entryPoints_.cloudCommandAddActionLogWithDeviceData(data, dataType, changeType);
  }
  bool cloudCommandAddAnomityDataType(int, const std::string&) override { return false; }
  void cloudCommandXiaomiPushWithUn(const std::string&, const std::string&, const platform::Value&,
                                    std::function<void(bool)>, std::function<void(const std::string&)>,
                                    const platform::Value&) override {}

 private:
  Cloud4GenerateLogClass generateLogClass_;
  ActionLogEntryPoints entryPoints_{generateLogClass_};
};

std::mutex installedMutex;
std::shared_ptr<CloudFacadeServices> installed;

const bool resetRegistered = [] {
  platform::registerProcessReset([] { CloudFacadeServices::install(nullptr); });
  return true;
}();

}  // namespace

std::shared_ptr<CloudFacadeServices> CloudFacadeServices::current() {
  std::lock_guard lock(installedMutex);
  if (!installed) installed = std::make_shared<QueueOnlyCloudFacadeServices>();
  return installed;
}

void CloudFacadeServices::install(std::shared_ptr<CloudFacadeServices> services) {
  std::lock_guard lock(installedMutex);
  installed = std::move(services);
}
