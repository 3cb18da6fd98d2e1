// Where a service request that ended without a usable answer is reported: the operation's delegate, the
// call's own error callback, or (for the periodic and timestamp operations) a later attempt.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceDelegateRoutes.h"
#include "platform/foundation/RunLoop.h"

namespace {

bool isPeriodic(int syncType) {
  return syncType == 5 || (syncType >= 11 && syncType <= 14);
}

bool isTimestampService(int syncType) {
  return syncType == 15 || syncType == 16;
}

}  // namespace

void NXCloud4CoreClass::syncReceivedErrorwithSyncType(const ServiceRequest& request,
                                                      const std::string& errorType) {
  const int syncType = request.syncType;
  if (syncType < 0 || syncType >= kSyncPoolSize) return;
  if (const ServiceDelegateRoute* route = serviceDelegateRoute(syncType)) {
    route->networkError(*this, errorType, syncType, Value(request.queueNumber), request.owner);
    if (isPeriodic(syncType)) scheduleServiceSync(syncType);
    return;
  }
  if (isTimestampService(syncType)) {
    // The download of the owner waits for these timestamps: ask again after the interval.
    platform::RunLoop::main().perform(
        this, syncType == 15 ? "delayUpdateCloud4TSForUser" : "delayUpdateCloud4TSForDevice",
        Value(request.owner), cloudSyncTimerInterval_, [self = weak_from_this(), request](const Value&) {
          if (auto facade = self.lock()) facade->sendServiceRequestAgain(request, Value(request.queueNumber));
        });
    return;
  }
  request.call->fail(errorType);
}
