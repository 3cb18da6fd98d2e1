#pragma once
// The request worker of one account operation (register, sign-in, user exists, profile upload and download,
// external-account login, registration with a profile, password change and recovery, SMS codes). The facade
// fills its request properties and runs it; the request's facts are taken when it runs, so the properties may
// change again at once and several requests of one worker may be in flight. Each reply reaches the delegate
// with the saved facts under "UploadUserID", "OldTokenKey", "UserNameKey", "UserPasswordKey" and
// "UserNewPasswordKey" (a fact that was absent removes its key); every outcome, a failure too, carries the
// request's requestNumber.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"

class Cloud4UserManagerClass {
 public:
  // Request properties.
  std::string configureStr;
  std::string webSite;
  std::int64_t queueNumber = 0;
  std::weak_ptr<Cloud4UserManagerDelegate> cloudUserManagerDelegate;
  // The account name; the phone number of operations 9 to 11.
  std::optional<std::string> dataOwnerName;
  // The password as typed; the verification code of operations 10 and 11.
  std::optional<std::string> dataOwnerPassword;
  std::optional<std::string> dataOwnerNewPassword;
  // The cloud user id whose access token the request carries (operations 3 and 4).
  std::optional<std::string> userID;
  // The cloud user record of operations 3 and 6.
  platform::Value cloudUserInfoDic;
  // The facade's number for this request, handed back with its outcome whatever that is; 0 for none.
  std::uint64_t requestNumber = 0;

  // Starts one request of account operation 0..11; nothing at all when the account name is empty.
  void askUserManagerWithUserType(int userType);
};
