// The upload channel: starting each data type's loop and one pass of a loop. A pass sends the first batch of
// the owner's pending uploads; while a batch of a type is in flight no other batch of that type goes out,
// whatever restarts the loop meanwhile.

#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Value;

constexpr const char* kUploadPass = "uploadDataWithInfo:";
constexpr int kQueueNumberBase = 5000;

}  // namespace

bool NXCloud4CoreClass::uploadChannelCanSend() const {
  return configureInfoIsComplete() || userMode_ == 1;
}

bool NXCloud4CoreClass::cloudCommandUploadUserDataWithType(int dataType) {
  if (LoopChains::isListed(uploadRunLoopArray, dataType)) return uploadChannelCanSend();
  uploadRunLoopArray.push_back(dataType);
  bool ran =
      uploadChannelCanSend() &&
      commandUploadDataWithType(dataType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_);
  if (!ran) scheduleUploadPass(LoopChains::loopInfo(dataType), cloudUploadTimerInterval_);
  return ran;
}

bool NXCloud4CoreClass::DVXCloudCommandUploadFamilyMembersData(const platform::Array& members, int dataType) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set(Cloud4UploadDataClass::kFamilyMembersKey, Value(members));
  defaults.synchronize();
  return cloudCommandUploadUserDataWithType(dataType);
}

bool NXCloud4CoreClass::cloudCommandUploadAnomityDataWithType(int dataType, const std::string& dataOwner) {
  return startAnonymousLoop(anonymousUploads(), dataType, dataOwner);
}

void NXCloud4CoreClass::uploadDataWithInfo(const Value& info) {
  int dataType = info["DataType"].intValue();
  if (cloudCommandIsAnomityDataWithDataType(dataType)) {
    anonymousPass(anonymousUploads(), info);
    return;
  }
  // Every pass serves the account signed in now (or the guest); the worker picks the member of type 75.
  if (uploadChannelCanSend() &&
      commandUploadDataWithType(dataType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_))
    return;
  scheduleUploadPass(info, cloudUploadTimerInterval_);
}

bool NXCloud4CoreClass::commandUploadDataWithType(int dataType, const std::string& dataOwner,
                                                  const std::string& name, const std::string& password) {
  if (dataType < 0 || dataType >= kCloudDataTypeCount) return false;
  auto port = static_cast<int>(CloudPortType::Upload);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, dataType);
  if (!configure) return false;
  std::string served = dataOwner;
  std::optional<std::string> servedName, servedPassword;
  if (cloudCommandIsAnomityDataWithDataType(dataType)) {
    if (dataOwner.empty()) return false;
    servedName = dataOwner;
  } else if (userMode_ == 2) {
    if (name.empty() || password.empty()) return false;
    servedName = name;
    servedPassword = password;
  } else {
    served = Cloud4UploadDataClass::kGuestOwner;
  }
  // The batch in flight carries the loop on when it is answered.
  if (uploadChains_.holder(dataType) == LoopChains::Holder::Request) return true;

  std::shared_ptr<Cloud4UploadDataClass>& worker = uploadDataClassArray_[static_cast<std::size_t>(dataType)];
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, dataType, Value(dataOwner)).value_or("");
  worker->dataOwnerName = servedName;
  worker->dataOwnerPassword = servedPassword;
  worker->queueNumber = kQueueNumberBase + dataType;
  long long reduced = getErrorDataUploadNubWithType(Value(dataType)).integerValue();
  worker->batchSize = reduced > 0 ? static_cast<int>(reduced) : cloudUploadNubMax_;
  worker->cloudUploadDelegate = weak_from_this();
  worker->loopPass = takeLoop(uploadChains_, kUploadPass, dataType, LoopChains::Holder::Request);
  worker->uploadDataWithDataType(dataType, served);
  return true;
}
