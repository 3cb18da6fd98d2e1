/*
 * Builds a ServiceRequest from this worker's current set-up and request properties, or copies an
 * earlier one, and hands it to sendServiceRequest with the body shape of its service type. Each
 * request is a separate shared object, so the worker's properties can change right after a call
 * without touching what is in flight. Replies and failures reach the delegate through a weak
 * pointer, so a delegate that no longer exists is not called. clearRequest empties only the
 * per-operation properties between operations.
 */
#include "Cloud4Function/workers/Cloud4SyncClass.h"

#include "Cloud4Function/workers/ServiceBodies.h"
#include "Cloud4Function/workers/ServiceRequestRoad.h"

// The set-up fields stay as they are: configureStr, webSite, queueNumber, hostOwner,
// downloadNubMax, appName and liveFrom. Only the per-operation properties go back to empty, so the
// next operation never inherits a name, password, payload or call from the previous one.
void Cloud4SyncClass::clearRequest() {
  dataOwnerName.reset();
  dataOwnerPassword.reset();
  syncCommenDic = {};
  productID.reset();
  cloudStoreDataArray = {};
  TS = {};
  serviceCall.reset();
}

bool Cloud4SyncClass::runWithSyncType(int syncType, const std::string& dataOwner) {
  // The type is checked before anything is built: serviceBody gives nullptr outside 0..62, so a
  // syncType of 63 or -1 returns false and nothing is sent.
  if (!serviceBody(syncType)) return false;
  auto request = std::make_shared<ServiceRequest>();
  request->syncType = syncType;
  request->queueNumber = queueNumber;
  request->owner = dataOwner;
  request->hostOwner = hostOwner;
  request->name = dataOwnerName;
  request->password = dataOwnerPassword;
  request->parameters = syncCommenDic;
  request->storeArray = cloudStoreDataArray;
  request->productID = productID;
  request->pid = TS;
  request->downloadNubMax = downloadNubMax;
  request->appName = appName;
  request->liveFrom = liveFrom;
  // A request with no call set on the worker still gets a fresh one, so each request in flight
  // carries a ServiceCall of its own.
  request->call = serviceCall ? serviceCall : std::make_shared<ServiceCall>();
  send(std::move(request));
  return true;
}

bool Cloud4SyncClass::runAgain(const ServiceRequest& previous) {
  if (!serviceBody(previous.syncType)) return false;
  auto request = std::make_shared<ServiceRequest>(previous);
  request->queueNumber = queueNumber;
  request->hostOwner = hostOwner;
  request->downloadNubMax = downloadNubMax;
  // The copy keeps the earlier owner, name, password and payload but takes this worker's current
  // queue number, host owner and download maximum. uploadNub goes back to 0, and the token saved
  // with the earlier send is dropped.
  request->uploadNub = 0;
  request->token.reset();
  send(std::move(request));
  return true;
}

void Cloud4SyncClass::send(std::shared_ptr<ServiceRequest> request) {
  // The callbacks may run after the worker is gone or the delegate is released; lock() then yields
  // null and nothing is called.
  std::weak_ptr<Cloud4SyncDelegate> delegate = cloudSyncDelegate;
  const ServiceBody* shape = serviceBody(request->syncType);
  // savesPassword is true here, unlike the device worker, which fits the UserPasswordKey these
  // replies are documented to carry.
  sendServiceRequest({.url = webSite,
                      .configureStr = configureStr,
                      .shape = shape,
                      .savesPassword = true,
                      .replied =
                          [delegate](platform::Value reply, const ServiceRequest& sent) {
                            if (auto target = delegate.lock())
                              target->syncReceivedData(std::move(reply), sent);
                          },
                      .failed =
                          [delegate](int code, const ServiceRequest& sent) {
                            if (auto target = delegate.lock()) target->syncReceivedError(code, sent);
                          }},
                     std::move(request));
}
