#pragma once
// The request worker of one service operation. The facade fills its request properties and runs it for an
// owner (the cloud user id whose token the request carries); the request's facts are taken when it runs.
// Each reply reaches the delegate with the saved facts under "OldTokenKey", "UserNameKey", "UserPasswordKey"
// and "ClassParamentKey" (a fact that was absent removes its key).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"

class Cloud4SyncClass {
 public:
  // Request properties.
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4SyncDelegate> cloudSyncDelegate;
  std::optional<std::string> dataOwnerName;
  std::optional<std::string> dataOwnerPassword;
  // The operation's parameters.
  platform::Value syncCommenDic;

  // Starts one request of service type `syncType`; answers false, sending nothing, for a type whose body is
  // not known.
  bool runWithSyncType(int syncType, const std::string& dataOwner);
};
