#pragma once
// The request worker of one upload data type: sends the first batch of an owner's pending uploads (the
// ActionLogFile of the type) and hands the reply back with the entries it carried. The file is only read
// here; the channel trims it once the cloud has accepted the batch.
//
// The owner is the account's cloud user id, the guest "0000" or a monitor serial; for the family members'
// readings (75) the worker serves the first member of "DVXFamilyMembersUploadArray" and moves that member
// to the end of the list when it has nothing to send. Each reply reaches the delegate with the saved facts
// under "OldTokenKey", "UserNameKey" and "UserPasswordKey".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/WorkerDelegates.h"

class Cloud4UploadDataClass {
 public:
  // Request properties.
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4UploadDelegate> cloudUploadDelegate;
  // The account's name (or the member's, or the monitor serial) and password.
  std::optional<std::string> dataOwnerName;
  std::optional<std::string> dataOwnerPassword;
  // Entries per request (the reduced size of the type, else the maximum).
  int batchSize = 50;
  std::uint64_t loopPass = 0;

  // Reads the batch off the main thread and sends it; every outcome reaches the delegate.
  void uploadDataWithDataType(int dataType, const std::string& dataOwner);

  static constexpr const char* kFamilyMembersKey = "DVXFamilyMembersUploadArray";
  static constexpr const char* kGuestOwner = "0000";
};
