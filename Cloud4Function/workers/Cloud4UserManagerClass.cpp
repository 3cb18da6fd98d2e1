/*
 * Sends one account operation. askUserManagerWithUserType copies the worker's properties into a
 * shared AccountRequest and hands it to sendOnCloudRoad. buildBody builds the form later: it walks
 * the field list that accountBody gives for the operation and turns each field kind into text with
 * valueOf. A dictionary reply gets the request's saved facts under reserved keys before it reaches
 * the delegate through a weak pointer. Failures reach the delegate with the same operation, queue
 * and request numbers.
 */
#include "Cloud4Function/workers/Cloud4UserManagerClass.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/transport/FormBody.h"
#include "Cloud4Function/workers/AccountBodies.h"
#include "Cloud4Function/workers/ReservedReplyKeys.h"

namespace {

// What one request carries, fixed when it starts.
struct AccountRequest {
  int userType = 0;
  std::string configureStr;
  std::int64_t queueNumber = 0;
  std::uint64_t number = 0;
  std::optional<std::string> name, password, newPassword, userID;
  platform::Value userRecord;
  std::optional<std::string> token;  // read while the body is built
};

std::string valueOf(AccountFieldValue field, AccountRequest& request) {
  switch (field) {
    case AccountFieldValue::Name:
      return request.name.value_or("");
    case AccountFieldValue::Password:
      return request.password.value_or("");
    case AccountFieldValue::PasswordDigest:
      // Digest fields send the MD5 of the typed password. An absent password gives the digest of
      // an empty string.
      return Cloud4CommonToolClass::md5Digest(request.password.value_or(""));
    case AccountFieldValue::NewPasswordDigest:
      return Cloud4CommonToolClass::md5Digest(request.newPassword.value_or(""));
    case AccountFieldValue::Token: {
      // The token is looked up for userID, not for the name. An empty token is still sent but not
      // kept, so OldTokenKey is erased from the reply.
      std::string token = Cloud4CommonToolClass::commandGetTokenForUser(request.userID.value_or(""));
      if (!token.empty()) request.token = token;
      return token;
    }
    // Empty, and any value outside the listed cases, falls through to an empty string.
    case AccountFieldValue::Empty:
      break;
  }
  return "";
}

std::string buildBody(AccountRequest& request) {
  const AccountBody& shape = accountBody(request.userType);
  FormBody body(request.configureStr, request.queueNumber);
  for (const AccountBodyField& field : shape.fields) body.add(field.key, valueOf(field.value, request));
  // The user record is sent as JSON under UploadData only for the bodies that ask for it.
  if (shape.sendsUserRecord) body.addJson("UploadData", request.userRecord);
  return body.text();
}

}  // namespace

void Cloud4UserManagerClass::askUserManagerWithUserType(int userType) {
  // An absent or empty account name stops here: nothing is sent and the delegate hears nothing,
  // not even a failure.
  if (dataOwnerName.value_or("").empty()) return;
  // The aggregate follows the struct's field order: userType, configureStr, queueNumber, number,
  // name, password, newPassword, userID, userRecord, token. The token starts empty and is filled
  // while the body is built.
  auto request = std::make_shared<AccountRequest>(
      AccountRequest{userType, configureStr, queueNumber, requestNumber, dataOwnerName, dataOwnerPassword,
                     dataOwnerNewPassword, userID, cloudUserInfoDic, std::nullopt});
  std::weak_ptr<Cloud4UserManagerDelegate> delegate = cloudUserManagerDelegate;
  sendOnCloudRoad({
      .url = webSite,
      .buildBody = [request] { return buildBody(*request); },
      .replied =
          [request, delegate](platform::Value reply) {
            // Each fact that is present overwrites its key and each absent one erases it, so the
            // cloud's reply can never supply these keys itself.
            if (reply.isDictionary()) {
              ReservedReplyKeys(reply)
                  .put("UploadUserID", request->userID)
                  .put("OldTokenKey", request->token)
                  .put("UserNameKey", request->name)
                  .put("UserPasswordKey", request->password)
                  .put("UserNewPasswordKey", request->newPassword);
            }
            if (auto target = delegate.lock())
              target->userManagerReceivedData(std::move(reply), request->userType, request->queueNumber,
                                              request->number);
          },
      .failed =
          [request, delegate](int code) {
            if (auto target = delegate.lock())
              target->userReceivedError(code, request->userType, request->queueNumber, request->number);
          },
  });
}
