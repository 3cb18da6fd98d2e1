#pragma once
// The request worker of one service operation. The facade sets it up (address, configure string, queue
// number), fills the request properties the operation uses and runs it for an owner (the cloud user id whose
// token the request carries). The request's facts are taken when it runs, so the properties may change again
// at once and several requests of one worker may be in flight; each carries its own call.
//
// Each reply reaches the delegate with the saved facts under "OldTokenKey", "UserNameKey", "UserPasswordKey"
// and "ClassParamentKey" (a fact that was absent removes its key), together with the request as it went out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/ServiceRequest.h"
#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"

class Cloud4SyncClass {
 public:
  // Set up by the facade for each request.
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4SyncDelegate> cloudSyncDelegate;
  platform::Value hostOwner;
  int downloadNubMax = 0;
  std::string appName;
  std::uint64_t liveFrom = 0;

  // Request properties; each operation sets those it uses.
  std::optional<std::string> dataOwnerName;
  std::optional<std::string> dataOwnerPassword;
  platform::Value syncCommenDic;
  std::optional<std::string> productID;
  platform::Value cloudStoreDataArray;
  platform::Value TS;
  std::shared_ptr<ServiceCall> serviceCall;

  // Forgets the request properties of the previous request.
  void clearRequest();

  // Starts one request of service type `syncType`; false, sending nothing, for a type outside 0..62.
  bool runWithSyncType(int syncType, const std::string& dataOwner);
  // Sends `previous` again, through the address and configure string this worker was set up with now.
  bool runAgain(const ServiceRequest& previous);

 private:
  void send(std::shared_ptr<ServiceRequest> request);
};
