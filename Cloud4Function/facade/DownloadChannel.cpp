// The download channel: starting, restarting and stopping each data type's loop, one cycle of a loop, and
// the timestamp gate in front of every request.

#include <vector>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/workers/Cloud4DownloadDataClass.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Value;

// The same operation name that scheduleDownloadCycle uses, so takeLoop here cancels exactly the
// pending pass that scheduleDownloadCycle set up for a type.
constexpr const char* kDownloadCycle = "downloadDataWithInfo:";
constexpr int kUserTimestampUpdate = 15;
constexpr int kDeviceTimestampUpdate = 16;
// Each download worker's queue number is this base plus its data type; for example, type 12 gets
// 5012.
constexpr int kQueueNumberBase = 5000;

}  // namespace

// Puts the type on the run list once and tries to send a request at once; if the request can't go,
// a cycle is scheduled after getRupTimerinterval. Sending hands the chain to a Request through
// takeLoop, and takeLoop cancels any pending pass. Answers true if the request went out or the
// type was already listed, so a first start whose request waits answers false even though its
// retry is scheduled.
bool NXCloud4CoreClass::cloudCommandDownloadUserDataWithType(int dataType) {
  bool started = LoopChains::isListed(downloadRunLoopArray, dataType);
  if (!started) downloadRunLoopArray.push_back(dataType);
  // A restart replaces whatever carried the loop: the idle wait after the last page, a retry, or a request
  // still in flight.
  bool sent =
      configureInfoIsComplete() &&
      commandDownloadDataWithType(dataType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_);
  if (!sent) scheduleDownloadCycle(LoopChains::loopInfo(dataType), getRupTimerinterval());
  return sent || started;
}

// The member list is written to user defaults under the download worker's family key and
// synchronised before the loop starts. The loop then starts like that of any user type.
bool NXCloud4CoreClass::cloudCommandDownloadFamilyBPDataWithType(int dataType,
                                                                 const platform::Array& userArray) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set(Cloud4DownloadDataClass::kFamilyDownloadKey, Value(userArray));
  defaults.synchronize();
  return cloudCommandDownloadUserDataWithType(dataType);
}

bool NXCloud4CoreClass::cloudCommandDownloadAnomityDataWithType(int dataType, const std::string& dataOwner) {
  return startAnonymousLoop(anonymousDownloads(), dataType, dataOwner);
}

// Only pending passes whose loop information is exactly one of the two idle shapes for the current
// owner are cancelled. For owner "42" and type 12,
// {"DataType":12,"DataOwnerID":"42","NeedContinue":2} matches, but a next-page pass
// {"DataType":12,"DataOwnerID":"42"} does not. The type still leaves the run list either way.
void NXCloud4CoreClass::cloudCommandCancelDownloadType(int dataType) {
  std::erase(downloadRunLoopArray, dataType);
  // Only the wait for the next round goes; a next page, a retry or a request in flight carries on.
  for (int needContinue : {1, LoopChains::kOwnerDone}) {
    Value idle = LoopChains::loopInfo(dataType, cloudDataOwnerID_, needContinue);
    if (downloadChains_.holder(dataType) == LoopChains::Holder::Pass &&
        downloadChains_.detail(dataType) == idle)
      takeLoop(downloadChains_, kDownloadCycle, dataType, LoopChains::Holder::None);
  }
}

// Anonymous types go to the anonymous pass. A user type ignores any owner in the info, and a cycle
// that can't send reschedules the same info.
void NXCloud4CoreClass::downloadDataWithInfo(const Value& info) {
  int dataType = info["DataType"].intValue();
  if (cloudCommandIsAnomityDataWithDataType(dataType)) {
    anonymousPass(anonymousDownloads(), info);
    return;
  }
  // Every cycle of a user type serves the account signed in now.
  if (configureInfoIsComplete() &&
      commandDownloadDataWithType(dataType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_))
    return;
  scheduleDownloadCycle(info, getRupTimerinterval());
}

// Each failed check answers false before takeLoop, so whatever carried the loop is left as it was
// and the caller schedules the retry. The worker is the pooled one for the type, reconfigured in
// place.
bool NXCloud4CoreClass::commandDownloadDataWithType(int dataType, const std::string& dataOwner,
                                                    const std::string& name, const std::string& password) {
  if (dataType < 0 || dataType >= kCloudDataTypeCount) return false;
  auto port = static_cast<int>(CloudPortType::Download);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, dataType);
  if (!configure) return false;
  std::shared_ptr<Cloud4DownloadDataClass>& worker =
      downloadDataClassArray_[static_cast<std::size_t>(dataType)];
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, dataType, Value(dataOwner)).value_or("");
  if (cloudCommandIsAnomityDataWithDataType(dataType)) {
    if (dataOwner.empty()) return false;
    worker->dataOwnerName = dataOwner;
    worker->dataOwnerPassword.reset();
    // The timestamp gate answering true means "hold this request"; the gate may have started a
    // timestamp sync instead.
    if (commandNeedUpdateTSWithType(dataType, dataOwner)) return false;
  } else {
    if (name.empty() || password.empty()) return false;
    worker->dataOwnerName = name;
    worker->dataOwnerPassword = password;
    if (commandNeedUpdateTSForUser(name, password, dataOwner)) return false;
  }
  worker->queueNumber = kQueueNumberBase + dataType;
  worker->pageSize = cloudDownloadNubMax_;
  worker->cloudDownloadDelegate = weak_from_this();
  // The pass number goes with the worker so that takeLiveDownloadOutcome can tell whether the
  // outcome still speaks for the loop.
  worker->loopPass = takeLoop(downloadChains_, kDownloadCycle, dataType, LoopChains::Holder::Request);
  worker->downloadDataWithDataType(dataType, dataOwner);
  return true;
}

// Answers true when the download must wait. That happens when the user id's integer value is below
// 1 (such as "0"), when there is no token, or when the run log wants an update. Only the first
// update while userDownloadTSFlag is unset starts a kUserTimestampUpdate sync, queued under the
// user id's integer value. It still answers true when no sync worker was given.
bool NXCloud4CoreClass::commandNeedUpdateTSForUser(const std::string& name, const std::string& password,
                                                   const std::string& userID) {
  if (Value(userID).integerValue() < 1 || commandGetTokenForUser(userID).empty()) return true;
  int app = Cloud4CommonToolClass::getAppTypeFromAppName(cloudAppName_);
  if (!runLogClass_.detectNeedUpdateForUser(userID, app)) return false;
  if (userDownloadTSFlag) return true;
  userDownloadTSFlag = true;
  if (auto worker = getSyncInstanceForSyncType(kUserTimestampUpdate, Value(Value(userID).integerValue()),
                                               Value(userID))) {
    worker->clearRequest();
    worker->dataOwnerPassword = password;
    worker->dataOwnerName = name;
    worker->runWithSyncType(kUserTimestampUpdate, userID);
  }
  return true;
}

// Same gate for a device serial: an empty serial always waits. While deviceDownloadTSFlag is set,
// no second kDeviceTimestampUpdate sync starts, but the download still waits.
bool NXCloud4CoreClass::commandNeedUpdateTSWithType(int dataType, const std::string& serial) {
  if (serial.empty()) return true;
  if (!runLogClass_.detectNeedUpdateForDevice(serial, dataType)) return false;
  if (!deviceDownloadTSFlag) {
    deviceDownloadTSFlag = true;
    if (auto worker = getSyncInstanceForSyncType(kDeviceTimestampUpdate, Value(dataType), Value(serial))) {
      worker->clearRequest();
      worker->runWithSyncType(kDeviceTimestampUpdate, serial);
    }
  }
  return true;
}
