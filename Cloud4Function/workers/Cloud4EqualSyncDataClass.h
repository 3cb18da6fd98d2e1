#pragma once
// The request worker of one equal-sync type: a pass reads the type's equal-sync file, takes the rows of one
// device (its row key "like" the device identifier), at most a batch of them in file order, and posts them
// as "UploadData". The reply reaches the delegate with the pass's owner under "DataOwnerKey" and the device
// under "DeviceIDKey", and the number of rows sent; a pass that finds no row of its device says so.

#include <cstdint>
#include <memory>
#include <string>

#include "Cloud4Function/workers/WorkerDelegates.h"

class Cloud4EqualSyncDataClass {
 public:
  std::string webSite;
  std::string configureStr;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4EqualSyncDelegate> cloudEqualSyncDelegate;
  int uploadNubMax = 50;

  void euqalSyncWithDataType(int equalSyncType, const std::string& dataOwner, const std::string& deviceID);
};
