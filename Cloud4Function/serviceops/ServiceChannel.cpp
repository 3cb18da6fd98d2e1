// What every service operation shares: taking a worker for one call, refusing a call that cannot be sent,
// sending a request again as it went out, and the periodic service-sync loop.

#include <algorithm>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "platform/foundation/RunLoop.h"

namespace {

// The periodic sync of a type asks for its worker with queue number 7000 plus the type, so type 12
// uses 7012 and each type in range gets its own number.
constexpr int kSyncLoopQueueBase = 7000;

// The content, family and push operations say "200" when they cannot be sent; the others "105".
const char* notIssuedError(int syncType) {
  // The split is at 48 exactly: type 47 is failed with kNotAnswered and type 48 with
  // kBlockRequestNotIssued.
  return syncType >= 48 ? CloudErrorType::kBlockRequestNotIssued : CloudErrorType::kNotAnswered;
}

}  // namespace

// A null call is skipped, so an operation started with no blocks is refused without any answer.
void NXCloud4CoreClass::refuseServiceCall(int syncType, const std::shared_ptr<ServiceCall>& call) {
  if (call) call->fail(notIssuedError(syncType));
}

// When no worker exists the call is failed here and nullptr returned, so callers need only a null
// check. Otherwise the worker's request is cleared first and the call attached after, so whatever
// the caller fills in next lands on the cleared request with this call attached.
std::shared_ptr<Cloud4SyncClass> NXCloud4CoreClass::serviceWorkerForCall(
    int syncType, const Value& queueNub, const Value& hostOwner, const std::shared_ptr<ServiceCall>& call) {
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(syncType, queueNub, hostOwner);
  if (!worker) {
    refuseServiceCall(syncType, call);
    return nullptr;
  }
  worker->clearRequest();
  worker->serviceCall = call;
  return worker;
}

// The worker is looked up again by the request's type and host owner but with the given queue
// number (11 for a next page, the request's own for a retry); no worker, or a runAgain that
// returns false, ends in kNotAnswered error handling for the request.
void NXCloud4CoreClass::sendServiceRequestAgain(const ServiceRequest& request, const Value& queueNub) {
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(request.syncType, queueNub, request.hostOwner);
  if (!worker || !worker->runAgain(request))
    syncReceivedErrorwithSyncType(request, CloudErrorType::kNotAnswered);
}

// A type already in syncRunLoopArray returns true without sending, so each type's loop starts
// once. The type is recorded before the first attempt, so a failed attempt still counts as
// started, and only the timer retries it.
bool NXCloud4CoreClass::cloudCommandSyncWithDataType(int syncType) {
  if (std::find(syncRunLoopArray.begin(), syncRunLoopArray.end(), syncType) != syncRunLoopArray.end())
    return true;
  syncRunLoopArray.push_back(syncType);
  bool sent =
      configureInfoIsComplete() &&
      commandSyncWithDataType(syncType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_);
  if (!sent) scheduleServiceSync(syncType);
  return sent;
}

bool NXCloud4CoreClass::commandSyncWithDataType(int syncType, const std::string& dataOwner,
                                                const std::string& dataOwnerName,
                                                const std::string& dataOwnerPassword) {
  // Types outside 0 to kSyncPoolSize - 1 are rejected before any worker lookup or queue number is
  // made.
  if (syncType < 0 || syncType >= kSyncPoolSize) return false;
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(syncType, Value(kSyncLoopQueueBase + syncType), Value(dataOwner));
  // The worker is looked up before the credentials are checked, so an empty owner, name or
  // password still fetches a worker but leaves it untouched.
  if (!worker || dataOwner.empty() || dataOwnerName.empty() || dataOwnerPassword.empty()) return false;
  worker->clearRequest();
  worker->dataOwnerName = dataOwnerName;
  worker->dataOwnerPassword = dataOwnerPassword;
  return worker->runWithSyncType(syncType, dataOwner);
}

// Timer target of scheduleServiceSync; it reschedules only when the send could not be made, so
// retries continue every cloudSyncTimerInterval_ until one goes out.
void NXCloud4CoreClass::syncDataWithInfo(const Value& info) {
  int syncType = info["DataType"].intValue();
  if (configureInfoIsComplete() &&
      commandSyncWithDataType(syncType, cloudDataOwnerID_, cloudDataOwnerName_, cloudDataOwnerPassword_))
    return;
  scheduleServiceSync(syncType);
}

void NXCloud4CoreClass::scheduleServiceSync(int syncType) {
  Value info = Value::makeDictionary({{"DataType", syncType}});
  // The callback holds only a weak pointer, so a facade destroyed before the timer fires is not
  // kept alive and the retry does nothing.
  platform::RunLoop::main().perform(this, "syncDataWithInfo", info, cloudSyncTimerInterval_,
                                    [self = weak_from_this()](const Value& argument) {
                                      if (auto facade = self.lock()) facade->syncDataWithInfo(argument);
                                    });
}

// The worker is taken and the call attached before acceptable is checked, so an unacceptable call
// still claims a worker and is then refused. fill runs before runWithSyncType, and the result of
// runWithSyncType is not used.
void NXCloud4CoreClass::issueServiceCall(int syncType, const Value& queueNub, const Value& hostOwner,
                                         const std::string& requestOwner,
                                         const std::shared_ptr<ServiceCall>& call, bool acceptable,
                                         const std::function<void(Cloud4SyncClass&)>& fill) {
  std::shared_ptr<Cloud4SyncClass> worker = serviceWorkerForCall(syncType, queueNub, hostOwner, call);
  if (!worker) return;
  if (!acceptable) {
    refuseServiceCall(syncType, call);
    return;
  }
  if (fill) fill(*worker);
  worker->runWithSyncType(syncType, requestOwner);
}
