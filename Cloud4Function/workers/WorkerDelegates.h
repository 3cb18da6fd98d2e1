#pragma once
// What the request workers hand to the facade, always on the main queue: a failed request (its connection
// code, CloudErrors.h) or a reply (the parsed object with the worker's saved request facts added, or null
// when the reply was not a JSON object). The facade implements these as its result dispatchers.

#include <cstdint>
#include <string>

#include "Cloud4Function/workers/ServiceRequest.h"
#include "platform/foundation/Value.h"

class Cloud4UserManagerDelegate {
 public:
  virtual ~Cloud4UserManagerDelegate() = default;
  virtual void userReceivedError(int connectionCode, int userType, std::int64_t queueNumber) = 0;
  virtual void userManagerReceivedData(platform::Value reply, int userType, std::int64_t queueNumber) = 0;
};

class Cloud4SyncDelegate {
 public:
  virtual ~Cloud4SyncDelegate() = default;
  virtual void syncReceivedError(int connectionCode, const ServiceRequest& request) = 0;
  virtual void syncReceivedData(platform::Value reply, const ServiceRequest& request) = 0;
};

class DVXBPDeviceCloudSyncDelegate {
 public:
  virtual ~DVXBPDeviceCloudSyncDelegate() = default;
  virtual void DVXBPDeviceCloudSyncReceivedError(int connectionCode, const ServiceRequest& request) = 0;
  virtual void DVXBPDeviceCloudSyncReceivedData(platform::Value reply, const ServiceRequest& request) = 0;
};

// The equal-sync worker's outcomes: a failed request, a reply (with "DataOwnerKey" and "DeviceIDKey" added)
// and the number of rows it carried, or a pass that found no row of its device to send.
class Cloud4EqualSyncDelegate {
 public:
  virtual ~Cloud4EqualSyncDelegate() = default;
  virtual void equalSyncReceivedError(int connectionCode, int equalSyncType, std::int64_t queueNumber) = 0;
  virtual void equalSyncReceivedData(platform::Value reply, int equalSyncType, std::int64_t queueNumber,
                                     int syncNub) = 0;
  virtual void equalSyncFoundNothing(int equalSyncType) = 0;
};
