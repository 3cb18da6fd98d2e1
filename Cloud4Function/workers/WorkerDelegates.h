#pragma once
// What the request workers hand to the facade, always on the main queue: a failed request (its connection
// code, CloudErrors.h) or a reply (the parsed object with the worker's saved request facts added, or null
// when the reply was not a JSON object). The facade implements these as its result dispatchers.
//
// The data workers also hand back the loop pass their request carried (set by the channel before the run),
// so that the channel can tell the request that carries a loop from one it has replaced, and say when a
// request did not go out at all.

#include <cstdint>
#include <string>

#include "Cloud4Function/workers/ServiceRequest.h"
#include "platform/foundation/Value.h"

class Cloud4UserManagerDelegate {
 public:
  virtual ~Cloud4UserManagerDelegate() = default;
  // `requestNumber`: the worker's requestNumber when the request started (0 for none), given with every
  // outcome: a reply that is not JSON carries none of the request's facts, and the cloud's reply names no
  // request.
  virtual void userReceivedError(int connectionCode, int userType, std::int64_t queueNumber,
                                 std::uint64_t requestNumber) = 0;
  virtual void userManagerReceivedData(platform::Value reply, int userType, std::int64_t queueNumber,
                                       std::uint64_t requestNumber) = 0;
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

// Why a data request did not go out; the loop then goes on after a delay of the channel's choosing.
enum class DataRequestNotSent {
  AddressNotOpened,  // the request URL does not open
  NoCareFriend,      // a care download without a care friend or the kinds of data to ask for
  NothingToSend,     // the owner's pending uploads are empty
};

class Cloud4DownloadDelegate {
 public:
  virtual ~Cloud4DownloadDelegate() = default;
  virtual void downloadReceivedError(int connectionCode, int dataType, std::int64_t queueNumber,
                                     const std::string& dataOwnerID, std::uint64_t loopPass) = 0;
  virtual void downloadReceivedData(platform::Value reply, int dataType, std::int64_t queueNumber,
                                    const std::string& dataOwnerID, std::uint64_t loopPass) = 0;
  virtual void downloadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                               std::uint64_t loopPass) = 0;
};

class Cloud4UploadDelegate {
 public:
  virtual ~Cloud4UploadDelegate() = default;
  virtual void uploadReceivedError(int connectionCode, int dataType, std::int64_t queueNumber,
                                   const std::string& dataOwnerID, std::uint64_t loopPass) = 0;
  // `uploaded`: the entries the request carried, in file order (their number is the batch size).
  virtual void uploadReceivedData(platform::Value reply, int dataType, std::int64_t queueNumber,
                                  const platform::Array& uploaded, const std::string& dataOwnerID,
                                  std::uint64_t loopPass) = 0;
  virtual void uploadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                             std::uint64_t loopPass) = 0;
};
