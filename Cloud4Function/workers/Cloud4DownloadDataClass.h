#pragma once
// The request worker of one download data type: one page of an owner's records newer than the stored
// download timestamp. The channel fills its request properties and runs it for an owner (the cloud user id
// whose token and timestamp the request carries, or a monitor serial for a no-account type); the request's
// facts are taken when it runs, so several requests of one worker never share anything. Each reply reaches
// the delegate with the saved facts under "OldTokenKey", "UserNameKey", "UserPasswordKey", for the care
// download "CareFriendKey" and for the family download "TargetUsersKey" (the members it asked for).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/WorkerDelegates.h"

class Cloud4DownloadDataClass {
 public:
  // Request properties.
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4DownloadDelegate> cloudDownloadDelegate;
  // The owner's account name, or the monitor serial of a no-account type.
  std::optional<std::string> dataOwnerName;
  std::optional<std::string> dataOwnerPassword;
  int pageSize = 50;
  std::uint64_t loopPass = 0;

  // Starts one request of `dataType` for `dataOwner`; every outcome reaches the delegate.
  void downloadDataWithDataType(int dataType, const std::string& dataOwner);

  // The family members whose readings the family download asks for.
  static constexpr const char* kFamilyDownloadKey = "DVXUserFamilyDownloadData";
};
