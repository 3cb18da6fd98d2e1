#pragma once
// The request worker of one Wi-Fi monitor operation (device configuration, user group, binding, readings).
// The facade sets it up (address chosen for no owner, configure string, queue number), fills the request
// properties and runs it for the cloud user id whose token the request carries. The request's facts are taken
// when it runs; each reply reaches the delegate with "OldTokenKey", "UserNameKey" and "ClassParamentKey".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/ServiceRequest.h"
#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"

class DVXBPDeviceCloudSyncClass {
 public:
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<DVXBPDeviceCloudSyncDelegate> BPDeviceCloudSyncDelegate;
  std::uint64_t liveFrom = 0;

  std::optional<std::string> userUn;
  platform::Value syncCommenDic;
  // The records of the bind and unbind operations.
  platform::Value syncCommenArray;

  void clearRequest();
  // Starts one request of device operation `deviceType`; false, sending nothing, outside 0..6.
  bool DVXBPDeviceSyncType(int deviceType, const std::string& dataOwner);
  // Sends `previous` again through the address and configure string this worker was set up with now.
  bool runAgain(const ServiceRequest& previous);

 private:
  void send(std::shared_ptr<ServiceRequest> request);
};
