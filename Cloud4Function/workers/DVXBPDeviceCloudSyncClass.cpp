/*
 * Builds the Wi-Fi monitor's device-operation requests and sends them through sendServiceRequest
 * with the body that deviceBody gives, the same way as the service worker but with fewer facts.
 * Each request is a shared object fixed when it starts, and outcomes reach the delegate only while
 * the delegate still exists.
 */
#include "Cloud4Function/workers/DVXBPDeviceCloudSyncClass.h"

#include "Cloud4Function/workers/DeviceBodies.h"
#include "Cloud4Function/workers/ServiceRequestRoad.h"

void DVXBPDeviceCloudSyncClass::clearRequest() {
  userUn.reset();
  syncCommenDic = {};
  syncCommenArray = {};
}

bool DVXBPDeviceCloudSyncClass::DVXBPDeviceSyncType(int deviceType, const std::string& dataOwner) {
  // deviceBody gives nullptr outside 0..6, so an out-of-range type sends nothing and returns
  // false.
  if (!deviceBody(deviceType)) return false;
  auto request = std::make_shared<ServiceRequest>();
  request->syncType = deviceType;
  request->queueNumber = queueNumber;
  request->owner = dataOwner;
  // The host owner is always an empty string here; no setting of this worker feeds it.
  request->hostOwner = platform::Value("");
  request->name = userUn;
  request->parameters = syncCommenDic;
  request->storeArray = syncCommenArray;
  // Each request gets a new ServiceCall, because this worker has no call property.
  request->call = std::make_shared<ServiceCall>();
  request->liveFrom = liveFrom;
  send(std::move(request));
  return true;
}

bool DVXBPDeviceCloudSyncClass::runAgain(const ServiceRequest& previous) {
  if (!deviceBody(previous.syncType)) return false;
  auto request = std::make_shared<ServiceRequest>(previous);
  // Unlike the service worker's runAgain, the copy keeps its own queue number; only the saved
  // token is dropped.
  request->token.reset();
  send(std::move(request));
  return true;
}

void DVXBPDeviceCloudSyncClass::send(std::shared_ptr<ServiceRequest> request) {
  std::weak_ptr<DVXBPDeviceCloudSyncDelegate> delegate = BPDeviceCloudSyncDelegate;
  const ServiceBody* shape = deviceBody(request->syncType);
  // savesPassword is false, and the request carries only userUn as its name, never a password.
  sendServiceRequest({.url = webSite,
                      .configureStr = configureStr,
                      .shape = shape,
                      .savesPassword = false,
                      .replied =
                          [delegate](platform::Value reply, const ServiceRequest& sent) {
                            if (auto target = delegate.lock())
                              target->DVXBPDeviceCloudSyncReceivedData(std::move(reply), sent);
                          },
                      .failed =
                          [delegate](int code, const ServiceRequest& sent) {
                            if (auto target = delegate.lock())
                              target->DVXBPDeviceCloudSyncReceivedError(code, sent);
                          }},
                     std::move(request));
}
