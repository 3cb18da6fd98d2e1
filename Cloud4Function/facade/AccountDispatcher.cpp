#include "Cloud4Function/facade/AccountOperation.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/facade/ProfilePicture.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/Cloud4UserManagerClass.h"

namespace {

using platform::Value;

// The request's own facts, as the worker wrote them into the reply.
struct SavedFacts {
  explicit SavedFacts(const Value& reply)
      : name(reply["UserNameKey"].stringValue()),
        password(reply["UserPasswordKey"].stringValue()),
        newPassword(reply["UserNewPasswordKey"].stringValue()),
        userID(reply["UploadUserID"].stringValue()),
        hasPassword(reply.contains("UserPasswordKey")) {}
  std::string name, password, newPassword, userID;
  bool hasPassword;

  Value profileToSendAgain() const {
    return Value::makeDictionary(
        {{"NuvexaCloud", name}, {"password", password}, {"cloudSerialNumber", userID}});
  }
};

std::string codeText(long long resultMessage) {
  return std::to_string(resultMessage);
}

}  // namespace

void NXCloud4CoreClass::userReceivedError(int connectionCode, int userType, std::int64_t queueNumber,
                                          std::uint64_t requestNumber) {
  userReceivedErrorwithUserType(userType, cloudErrorTypeForConnectionCode(connectionCode), Value(queueNumber),
                                requestNumber);
}

void NXCloud4CoreClass::userReceivedErrorwithUserType(int userType, const std::string& errorType,
                                                      const Value& queueNub, std::uint64_t requestNumber) {
  if (accountRequestEnded(requestNumber)) return;
  switch (userType) {
    case kRegister:
      if (auto d = cloudUserRegisterDelegate) d->cloudUserRegisterNetWorkError(errorType, userType, queueNub);
      break;
    case kLogin:
      if (auto d = cloudUserLoginDelegate) d->cloudUserLoginNetWorkError(errorType, userType, queueNub);
      break;
    case kUserExist:
      if (auto d = cloudUserExistDelegate) d->cloudUserExistNetWorkError(errorType, userType, queueNub);
      break;
    case kUserUpload:
      if (auto d = cloudUserDataUploadDelegate)
        d->cloudUserDataUploadNetWorkError(errorType, userType, queueNub);
      break;
    case kUserDownload:
      if (auto d = takeProfileDownloadReceiver(requestNumber))
        d->cloudUserDataDownloadNetWorkError(errorType, userType, queueNub);
      break;
    case kThirdPartyLogin:
      if (auto d = cloudUserThirdPartyLoginDelegate)
        d->cloudUserThirdPartyLoginNetWorkError(errorType, userType, queueNub);
      break;
    case kRegisterWithInfo:
      if (auto d = cloudUserRegisterWithInfoDelegate)
        d->cloudUserRegisterWithInfoNetWorkError(errorType, userType, queueNub);
      break;
    case kModifyPassWord:
      if (auto d = cloudUserModifyPassWordDelegate)
        d->cloudUserModifyPassWordNetWorkError(errorType, userType, queueNub);
      break;
    case kFindPassWord:
      if (auto d = cloudUserFindPassWordDelegate)
        d->cloudUserFindPassWordNetWorkError(errorType, userType, queueNub);
      break;
    case kGetVerifyCode:
      if (auto d = cloudUserGetVerifyCodeDelegate)
        d->cloudUserGetVerifyCodeNetWorkError(errorType, userType, queueNub);
      break;
    case kVerifyCode:
      if (auto d = cloudUserVerifyCodeDelegate)
        d->cloudUserVerifyCodeNetWorkError(errorType, userType, queueNub);
      break;
    case kFastVerify:
      if (auto d = cloudUserFastVerifyDelegate)
        d->cloudUserFastVerifyNetWorkError(errorType, userType, queueNub);
      break;
    default:
      break;
  }
}

void NXCloud4CoreClass::userManagerReceivedData(Value reply, int userType, std::int64_t queueNumber,
                                                std::uint64_t requestNumber) {
  // An account signed out since: nothing of the answer is kept, sent again or handed on.
  if (accountRequestEnded(requestNumber)) return;
  CloudReplyEnvelope envelope(reply);
  Value saved(queueNumber);
  if (envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect) {
    if (!reissueAfterRedirect(userType, reply, saved, requestNumber))
      userReceivedErrorwithUserType(userType, CloudErrorType::kNoUsableResult, saved, requestNumber);
    return;
  }
  // Only the profile upload and download carry a token that can have expired.
  if (envelope.present && envelope.resultMessage == CloudResultCode::kTokenExpired &&
      (userType == kUserUpload || userType == kUserDownload)) {
    refreshAfterExpiry(userType, reply, saved, requestNumber);
    return;
  }
  reLoginIfTokenRefused(reply);
  if (!envelope.answered()) {
    userReceivedErrorwithUserType(userType, cloudErrorTypeForResult(envelope.result), saved, requestNumber);
    return;
  }
  answerAccountReply(userType, reply, queueNumber, requestNumber);
}

bool NXCloud4CoreClass::reissueAfterRedirect(int userType, const Value& reply, const Value& queueNub,
                                             std::uint64_t requestNumber) {
  SavedFacts facts(reply);
  std::string host = reply["ReturnValue"]["RegionHost"].stringValue();
  if (!commandSaveServer(host, Value(""))) return false;
  if (userType == kUserUpload || userType == kUserDownload) commandSaveServer(host, Value(facts.userID));
  if (userType == kThirdPartyLogin) commandSaveServer(host, Value("BestHostKey"));

  bool sent = false;
  switch (userType) {
    case kRegister:
      sent = cloudCommandUserRegister(facts.name, facts.password, queueNub);
      break;
    case kLogin:
      sent = cloudCommandUserLogin(facts.name, facts.password, queueNub);
      break;
    case kUserExist:
      sent = cloudCommandUserIsExist(facts.name, queueNub);
      break;
    case kUserUpload:
      sent = userUploadInfo(facts.profileToSendAgain(), queueNub);
      break;
    case kUserDownload:
      sent =
          userDownloadInfoWhenTokenIsThere(facts.name, facts.password, facts.userID, queueNub, requestNumber);
      break;
    case kThirdPartyLogin:
      sent = cloudCommandThirdPartyUserLogin(facts.name, facts.password, queueNub);
      break;
    case kRegisterWithInfo:
      // Sends again the record that the refused request carried.
      sent = !facts.name.empty() &&
             userManagerClassArray_[static_cast<std::size_t>(kRegisterWithInfo)]
                 ->cloudUserInfoDic.isDictionary() &&
             sendAccountRequest(kRegisterWithInfo, queueNub, facts.name, facts.password);
      break;
    case kModifyPassWord:
      sent = cloudCommandUserModifyPassWord(facts.name, facts.password, facts.newPassword, queueNub);
      break;
    case kFindPassWord:
      sent = cloudCommandUserFindPassWord(facts.name, queueNub);
      break;
    case kGetVerifyCode:
      sent = cloudCommandUserGetVerifyCode(facts.name, queueNub);
      break;
    case kVerifyCode:
      sent = cloudCommandUserVerifyCode(facts.name, facts.password, queueNub);
      break;
    case kFastVerify:
      sent = cloudCommandUserFastVerify(facts.name, facts.password, queueNub);
      break;
    default:
      return true;
  }
  if (!sent) userReceivedErrorwithUserType(userType, CloudErrorType::kNotAnswered, queueNub, requestNumber);
  return true;
}

void NXCloud4CoreClass::refreshAfterExpiry(int userType, const Value& reply, const Value& queueNub,
                                           std::uint64_t requestNumber) {
  SavedFacts facts(reply);
  auto self = weak_from_this();
  commandRefreshUserTokenWithOldToken(
      reply["OldTokenKey"].stringValue(), facts.name, facts.userID,
      [self, userType, facts, queueNub, requestNumber](const Value&) {
        auto facade = self.lock();
        if (!facade) return;
        bool sent = userType == kUserUpload
                        ? facade->userUploadInfo(facts.profileToSendAgain(), queueNub)
                        : facade->userDownloadInfoWhenTokenIsThere(facts.name, facts.password, facts.userID,
                                                                   queueNub, requestNumber);
        if (!sent)
          facade->userReceivedErrorwithUserType(userType, CloudErrorType::kNotAnswered, queueNub,
                                                requestNumber);
      },
      [self, userType, queueNub, requestNumber](const std::string& errorType) {
        if (auto facade = self.lock())
          facade->userReceivedErrorwithUserType(userType, errorType, queueNub, requestNumber);
      });
}

void NXCloud4CoreClass::reLoginIfTokenRefused(const Value& reply) {
  CloudReplyEnvelope envelope(reply);
  bool refused = envelope.resultMessage == CloudResultCode::kTokenRefused ||
                 envelope.resultMessage == CloudResultCode::kTokenInvalid;
  if (envelope.present && refused && !wrongTokenOfReLoginFlag) reLoginAfterRefusedToken(reply);
}

void NXCloud4CoreClass::reLoginAfterRefusedToken(const Value& reply) {
  SavedFacts facts(reply);
  // With an account signed in, no other is signed in for it. (A request sent before the last sign-out never
  // comes here; one since, before an account is configured, is the sign-in under way's own.)
  if (!cloudDataOwnerName_.empty() && facts.name != cloudDataOwnerName_) return;
  // Requests that keep no password belong to the signed-in account, which signs in with its own.
  if (!facts.hasPassword) {
    if (facts.name.empty() || facts.name != cloudDataOwnerName_ || cloudDataOwnerPassword_.empty()) return;
    facts.password = cloudDataOwnerPassword_;
  }
  // Only a login that went out uses up the one re-login.
  if (signInAgain(facts.name, facts.password, Value(10))) wrongTokenOfReLoginFlag = true;
}

void NXCloud4CoreClass::keepAccount(const Value& reply) {
  const Value& returned = reply["ReturnValue"];
  commandSaveServer(returned["RegionHost"].stringValue(), returned["ID"]);
  commandSaveTokenWithInfo(reply);
}

void NXCloud4CoreClass::answerAccountReply(int userType, const Value& reply, std::int64_t queueNumber,
                                           std::uint64_t requestNumber) {
  CloudReplyEnvelope envelope(reply);
  const long long rm = envelope.resultMessage;
  const Value& id = envelope.returned("ID");
  const Value& echo = envelope.queueNum;
  const std::string code = codeText(rm);
  const bool success = rm == CloudResultCode::kSuccess;
  const bool accepted = success || rm == CloudResultCode::kAcceptedSuccess;
  const bool refusedPassword = rm == CloudResultCode::kNameOrPasswordRefused;
  const Value uploadUserID = reply["UploadUserID"];

  switch (userType) {
    // A registration whose screen has gone keeps no token: the account exists at the cloud, and the person
    // signs in with it when they choose.
    case kRegister:
      if (auto d = cloudUserRegisterDelegate) {
        if (success) keepAccount(reply);
        success ? d->cloudUserRegisterSuccess(id, echo) : d->cloudUserRegisterFailed(code, echo);
      }
      break;
    case kLogin:
      if (success) {
        wrongTokenOfReLoginFlag = false;
        keepAccount(reply);
      }
      if (auto d = cloudUserLoginDelegate) {
        if (success) {
          d->cloudUserLoginSuccess(id, echo);
        } else if (refusedPassword) {
          d->cloudUserLoginFailedDownloadUserID(code, id, echo);
        } else {
          d->cloudUserLoginFailed(code, echo);
        }
      }
      break;
    case kUserExist: {
      long long exists = cloudReplyInteger(envelope.returnValue);
      bool known = envelope.returnValue.isNumber() || envelope.returnValue.isString();
      if (auto d = cloudUserExistDelegate) {
        if (known && exists == 1) {
          d->cloudUserIsExistForQueueNub(echo);
        } else if (known && exists == 0) {
          d->cloudUserIsNotExistForQueueNub(echo);
        } else {
          d->cloudUserExistNetWorkError(CloudErrorType::kNoUsableResult, userType, Value(queueNumber));
        }
      }
      break;
    }
    case kUserUpload:
      if (auto d = cloudUserDataUploadDelegate) {
        if (accepted) {
          d->cloudUserDataUploadSuccess(id, echo);
        } else if (refusedPassword) {
          d->cloudUserDataUploadFailedUploadUserID(code, uploadUserID, id, echo);
        } else {
          d->cloudUserDataUploadFailed(code, echo);
        }
      }
      break;
    case kUserDownload:
      if (accepted) {
        answerProfileDownload(reply, echo, Value(queueNumber), requestNumber);
      } else if (auto d = takeProfileDownloadReceiver(requestNumber)) {
        refusedPassword ? d->cloudUserDataDownloadFailedUploadUserID(code, uploadUserID, id, echo)
                        : d->cloudUserDataDownloadFailed(code, echo);
      }
      break;
    case kThirdPartyLogin:
      if (accepted) {
        wrongTokenOfReLoginFlag = false;
        keepAccount(reply);
      }
      if (auto d = cloudUserThirdPartyLoginDelegate)
        accepted ? d->cloudUserThirdPartyLoginSuccess(id, echo)
                 : d->cloudUserThirdPartyLoginFailed(code, echo);
      break;
    case kRegisterWithInfo:
      if (auto d = cloudUserRegisterWithInfoDelegate) {
        if (success) keepAccount(reply);
        success ? d->cloudUserRegisterWithInfoSuccess(id, echo)
                : d->cloudUserRegisterWithInfoFailed(code, echo);
      }
      break;
    case kModifyPassWord:
      if (auto d = cloudUserModifyPassWordDelegate)
        success ? d->cloudUserModifyPassWordSuccess(id, echo)
                : d->cloudUserModifyPassWordFailed(code, id, echo);
      break;
    case kFindPassWord:
      if (auto d = cloudUserFindPassWordDelegate)
        success ? d->cloudUserFindPassWordSuccess(id, echo) : d->cloudUserFindPassWordFailed(code, echo);
      break;
    case kGetVerifyCode:
      if (auto d = cloudUserGetVerifyCodeDelegate)
        success ? d->cloudUserGetVerifyCodeSuccess(reply["UserNameKey"], echo)
                : d->cloudUserGetVerifyCodeFailed(code, echo);
      break;
    case kVerifyCode:
      if (auto d = cloudUserVerifyCodeDelegate)
        success ? d->cloudUserVerifyCodeSuccess(reply["UserNameKey"], echo)
                : d->cloudUserVerifyCodeFailed(code, echo);
      break;
    case kFastVerify:
      if (success) keepAccount(reply);
      if (auto d = cloudUserFastVerifyDelegate)
        success ? d->cloudUserFastVerifySuccess(envelope.returnValue, echo)
                : d->cloudUserFastVerifyFailed(code, echo);
      break;
    default:
      break;
  }
}

void NXCloud4CoreClass::answerProfileDownload(const Value& reply, const Value& echo, const Value& saved,
                                              std::uint64_t requestNumber) {
  if (!profileDownloadReceiver(requestNumber)) {
    takeProfileDownloadReceiver(requestNumber);  // nobody waits for it: the request ends here
    return;
  }
  const Value& returned = reply["ReturnValue"];
  Value profile = getTotalUserInfoFromCloudInfo(returned);
  if (profile.empty()) {
    userReceivedErrorwithUserType(kUserDownload, CloudErrorType::kNoUsableResult, saved, requestNumber);
    return;
  }
  std::string pictureAddress = returned["Logo"]["Data"].stringValue();
  const Value pictureTime = returned["Logo"]["TS"];
  if (pictureAddress.empty() || pictureTime.integerValue() <= 0) {
    takeProfileDownloadReceiver(requestNumber)->cloudUserDataDownloadSuccess(profile, echo);
    return;
  }
  auto self = weak_from_this();
  fetchProfilePicture(pictureAddress, [self, requestNumber, profile, pictureTime,
                                       echo](std::optional<platform::Data> picture) mutable {
    if (picture) profile.set("portraitImage", std::move(*picture));
    profile.set("portraitImageTS",
                platform::Date::fromSeconds(static_cast<double>(pictureTime.integerValue())));
    auto facade = self.lock();
    if (!facade) return;
    if (auto receiver = facade->takeProfileDownloadReceiver(requestNumber))
      receiver->cloudUserDataDownloadSuccess(profile, echo);
  });
}

std::shared_ptr<NXCloudUserDataDownloadDelegate> NXCloud4CoreClass::profileDownloadReceiver(
    std::uint64_t requestNumber) const {
  auto found = profileDownloadReceivers_.find(requestNumber);
  if (found == profileDownloadReceivers_.end()) return nullptr;
  return found->second ? found->second : cloudUserDataDownloadDelegate;
}

std::shared_ptr<NXCloudUserDataDownloadDelegate> NXCloud4CoreClass::takeProfileDownloadReceiver(
    std::uint64_t requestNumber) {
  std::shared_ptr<NXCloudUserDataDownloadDelegate> receiver = profileDownloadReceiver(requestNumber);
  profileDownloadReceivers_.erase(requestNumber);
  return receiver;
}
