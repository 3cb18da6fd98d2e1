#pragma once
// The delegate protocols of the twelve account operations. A screen implements the callbacks it cares
// about; the others do nothing. All are called on the main queue. Arguments: `code` is the cloud's failure
// code as decimal text; `queueNub` is, for success and failure, the "QueueNum" that the reply echoed, and
// for network errors the queue number of the request; `errorType` is a CloudErrorType text and `userType`
// the account operation.

#include <string>

#include "platform/foundation/Value.h"

class NXCloudAccountDelegate {
 public:
  using Value = platform::Value;
  virtual ~NXCloudAccountDelegate() = default;
};

class NXCloudUserRegisterDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserRegisterSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserRegisterFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserRegisterNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                             const Value& /*queueNub*/) {}
};

class NXCloudUserLoginDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserLoginSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserLoginFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  // "204": the password was refused for the account whose id is given.
  virtual void cloudUserLoginFailedDownloadUserID(const std::string& /*code*/,
                                                  const Value& /*downloadUserID*/,
                                                  const Value& /*queueNub*/) {}
  virtual void cloudUserLoginNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                          const Value& /*queueNub*/) {}
};

class NXCloudUserExistDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserIsExistForQueueNub(const Value& /*queueNub*/) {}
  virtual void cloudUserIsNotExistForQueueNub(const Value& /*queueNub*/) {}
  virtual void cloudUserExistNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                          const Value& /*queueNub*/) {}
};

class NXCloudUserDataUploadDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserDataUploadSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserDataUploadFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserDataUploadFailedUploadUserID(const std::string& /*code*/,
                                                     const Value& /*uploadUserID*/,
                                                     const Value& /*downloadUserID*/,
                                                     const Value& /*queueNub*/) {}
  virtual void cloudUserDataUploadNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                               const Value& /*queueNub*/) {}
};

class NXCloudUserDataDownloadDelegate : public virtual NXCloudAccountDelegate {
 public:
  // The local profile: the cloud user record in the local profile keys, with "portraitImage" and
  // "portraitImageTS" when the record named a picture.
  virtual void cloudUserDataDownloadSuccess(const Value& /*profile*/, const Value& /*queueNub*/) {}
  virtual void cloudUserDataDownloadFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserDataDownloadFailedUploadUserID(const std::string& /*code*/,
                                                       const Value& /*uploadUserID*/,
                                                       const Value& /*downloadUserID*/,
                                                       const Value& /*queueNub*/) {}
  virtual void cloudUserDataDownloadNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                 const Value& /*queueNub*/) {}
};

class NXCloudUserThirdPartyLoginDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserThirdPartyLoginSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserThirdPartyLoginFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserThirdPartyLoginNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                    const Value& /*queueNub*/) {}
};

class NXCloudUserRegisterWithInfoDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserRegisterWithInfoSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserRegisterWithInfoFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserRegisterWithInfoNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                     const Value& /*queueNub*/) {}
};

class NXCloudUserModifyPassWordDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserModifyPassWordSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserModifyPassWordFailed(const std::string& /*code*/, const Value& /*userID*/,
                                             const Value& /*queueNub*/) {}
  virtual void cloudUserModifyPassWordNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                   const Value& /*queueNub*/) {}
};

class NXCloudUserFindPassWordDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserFindPassWordSuccess(const Value& /*userID*/, const Value& /*queueNub*/) {}
  virtual void cloudUserFindPassWordFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserFindPassWordNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                 const Value& /*queueNub*/) {}
};

class NXCloudUserGetVerifyCodeDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserGetVerifyCodeSuccess(const Value& /*phoneNumber*/, const Value& /*queueNub*/) {}
  virtual void cloudUserGetVerifyCodeFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserGetVerifyCodeNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                                  const Value& /*queueNub*/) {}
};

class NXCloudUserVerifyCodeDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserVerifyCodeSuccess(const Value& /*phoneNumber*/, const Value& /*queueNub*/) {}
  virtual void cloudUserVerifyCodeFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserVerifyCodeNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                               const Value& /*queueNub*/) {}
};

class NXCloudUserFastVerifyDelegate : public virtual NXCloudAccountDelegate {
 public:
  virtual void cloudUserFastVerifySuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudUserFastVerifyFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudUserFastVerifyNetWorkError(const std::string& /*errorType*/, int /*userType*/,
                                               const Value& /*queueNub*/) {}
};
