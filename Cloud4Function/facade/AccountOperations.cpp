/*
 * Starts account requests: each command checks its arguments, fetches a user-manager worker for
 * the operation, fills the worker's owner fields and hands it to runUserWorker, which numbers the
 * request from lastAccountRequest_. Profile downloads keep their receiver in
 * profileDownloadReceivers_ under that number. clearConfigureUserInfo moves
 * firstLiveAccountRequest_ past every issued number, so accountRequestEnded then reports all of
 * them as over. Profile uploads and profile downloads need the account's stored token first:
 * waitForToken keeps the pending attempt in tokenWaits_ and retries it on the main run loop until
 * it reports done or its deadline passes, and then its giveUp runs.
 */
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/AccountOperation.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/Cloud4UserManagerClass.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"

namespace {

// Seconds between two attempts of one token wait.
constexpr double kTokenWaitStepSeconds = 2;
// Fallback handed to the configuration lookup for the wait limit. With this limit and a 2-second
// step, attempts run at 0, 2, …, 120 seconds, so a wait gives up after roughly 61 tries.
constexpr double kDefaultTokenWaitLimitSeconds = 120;

// The owner value given to worker lookups for operations that carry no user ID.
const platform::Value kNoOwner("");

// Drops the fraction of the wall-clock seconds, so 12.9 becomes 12.
std::int64_t nowInWholeSeconds() {
  return static_cast<std::int64_t>(platform::RunLoop::main().wallNow().secondsSince1970);
}

}  // namespace

// A requestNumber of 0 means the worker is not yet numbered. A profile download gets its number
// through registerProfileDownload, so its answer still finds a slot, holding a null receiver, in
// profileDownloadReceivers_. userDownloadInfo numbers its worker beforehand, so its receiver
// registered earlier is kept.
void NXCloud4CoreClass::runUserWorker(const std::shared_ptr<Cloud4UserManagerClass>& worker, int userType) {
  if (worker->requestNumber == 0)
    worker->requestNumber =
        userType == kUserDownload ? registerProfileDownload(nullptr) : ++lastAccountRequest_;
  worker->askUserManagerWithUserType(userType);
}

// Numbers only grow, so each call makes a new entry; the receiver may be null.
std::uint64_t NXCloud4CoreClass::registerProfileDownload(
    std::shared_ptr<NXCloudUserDataDownloadDelegate> receiver) {
  std::uint64_t request = ++lastAccountRequest_;
  profileDownloadReceivers_.emplace(request, std::move(receiver));
  return request;
}

// Numbers below firstLiveAccountRequest_ belong to a session that was signed out. For example, if
// 7 was the last number issued, clearConfigureUserInfo sets the bound to 8, so requests 1 to 7
// count as ended.
bool NXCloud4CoreClass::accountRequestEnded(std::uint64_t requestNumber) const {
  return requestNumber < firstLiveAccountRequest_;
}

// Returns false only when no worker is available. An absent password or new password leaves
// whatever the worker already held in that field.
bool NXCloud4CoreClass::sendAccountRequest(int userType, const Value& queueNub, const std::string& name,
                                           const std::optional<std::string>& password,
                                           const std::optional<std::string>& newPassword) {
  auto worker = getUserManagerInstanceForUserType(userType, queueNub, kNoOwner);
  if (!worker) return false;
  worker->dataOwnerName = name;
  if (password) worker->dataOwnerPassword = password;
  if (newPassword) worker->dataOwnerNewPassword = newPassword;
  runUserWorker(worker, userType);
  return true;
}

// The empty checks short-circuit, so a refused call fetches no worker.
bool NXCloud4CoreClass::cloudCommandUserRegister(const std::string& name, const std::string& password,
                                                 const Value& queueNub) {
  return !name.empty() && !password.empty() && sendAccountRequest(kRegister, queueNub, name, password);
}

bool NXCloud4CoreClass::cloudCommandUserLogin(const std::string& name,
                                              const std::optional<std::string>& password,
                                              const Value& queueNub) {
  // An empty name would start nothing, so it is refused like a missing one.
  return !name.empty() && password && sendAccountRequest(kLogin, queueNub, name, password);
}

// The name must read as an e-mail address or as a phone number before any worker is fetched.
bool NXCloud4CoreClass::cloudCommandUserIsExist(const std::string& name, const Value& queueNub) {
  if (!Cloud4CommonToolClass::isValidateEmail(name) && !Cloud4CommonToolClass::isValidatePhoneNub(name))
    return false;
  return sendAccountRequest(kUserExist, queueNub, name);
}

bool NXCloud4CoreClass::cloudCommandUserUploadInfo(const Value& userInfo, const Value& queueNub) {
  return userUploadInfo(userInfo, queueNub);
}

// Needs the NuvexaCloud and password keys. The token is looked up under cloudSerialNumber taken as
// a string.
bool NXCloud4CoreClass::userUploadInfo(const Value& userInfo, const Value& queueNub) {
  auto worker = getUserManagerInstanceForUserType(kUserUpload, queueNub, kNoOwner);
  if (!worker || !userInfo.contains("NuvexaCloud") || !userInfo.contains("password")) return false;
  std::string userID = userInfo["cloudSerialNumber"].stringValue();
  if (commandGetTokenForUser(userID).empty()) {
    // Sent once a sign-in has stored the account's token; this call itself sends nothing.
    auto self = weak_from_this();
    // This giveUp does nothing, so an upload still without a token at the deadline is dropped
    // without any report.
    waitForToken(
        [self, userInfo, queueNub, userID] {
          auto facade = self.lock();
          // Returning false keeps the wait polling until a token for this user ID is stored.
          if (!facade || facade->commandGetTokenForUser(userID).empty()) return false;
          // The re-issued call's result is ignored: returning true ends the wait even if that
          // upload is refused.
          facade->userUploadInfo(userInfo, queueNub);
          return true;
        },
        [] {});
    return false;
  }
  worker->dataOwnerName = userInfo["NuvexaCloud"].stringValue();
  worker->dataOwnerPassword = userInfo["password"].stringValue();
  // Four or more keys build a fresh record, with the current second used for both timestamps. A
  // failed build gives a non-dictionary Value, which is refused further down.
  if (userInfo.size() >= 4) {
    std::int64_t now = nowInWholeSeconds();
    worker->cloudUserInfoDic =
        generateLogClass_
            .produceUserLogWithID(userInfo["cloudSerialNumber"], userInfo["birthday"],
                                  userInfo["shareToMail"], userInfo["sex"], userInfo["isAthlete"],
                                  userInfo["name"], userInfo["weightCurrent"], userInfo["height"],
                                  userInfo["cloudFlag"], Value(now), userInfo["portraitImage"], Value(now),
                                  userInfo["activityLevel"], userInfo)
            .value_or(Value());
  } else {
    // The three keys of a re-issue send the record built by the previous full upload of this account.
    const Value& previous = worker->cloudUserInfoDic;
    // An accepted re-issue depends on the worker keeping cloudUserInfoDic from an earlier call,
    // with more than three entries and the same ID.
    if (userInfo.size() != 3 || previous.size() <= 3 ||
        previous["ID"].integerValue() != userInfo["cloudSerialNumber"].integerValue())
      return false;
  }
  // A refusal here, or at the dictionary check, leaves the owner fields already written on the
  // worker.
  if (userInfo["cloudSerialNumber"].integerValue() <= 0) return false;
  worker->userID = userID;
  if (!worker->cloudUserInfoDic.isDictionary()) return false;
  runUserWorker(worker, kUserUpload);
  return true;
}

bool NXCloud4CoreClass::cloudCommandUserDownloadInfo(const std::string& name, const std::string& password,
                                                     const std::string& userID, const Value& queueNub) {
  return cloudCommandUserDownloadInfo(name, password, userID, queueNub, nullptr);
}

bool NXCloud4CoreClass::cloudCommandUserDownloadInfo(
    const std::string& name, const std::string& password, const std::string& userID, const Value& queueNub,
    std::shared_ptr<NXCloudUserDataDownloadDelegate> receiver) {
  // The cloud's reply names the person, not the request, and requests for one person may end in any order:
  // the answer finds its receiver by the request's own number. Registered first: a request that cannot go
  // out is answered before the call returns.
  std::uint64_t request = registerProfileDownload(std::move(receiver));
  // Erasing on refusal leaves no receiver behind for a request that never went out.
  if (userDownloadInfoWhenTokenIsThere(name, password, userID, queueNub, request)) return true;
  profileDownloadReceivers_.erase(request);
  return false;
}

// Removes this receiver from every request it is registered for. A null receiver is ignored, so
// the null slots made by runUserWorker stay in place.
void NXCloud4CoreClass::cloudCommandCancelUserDownloadInfo(
    const std::shared_ptr<NXCloudUserDataDownloadDelegate>& receiver) {
  if (!receiver) return;
  std::erase_if(profileDownloadReceivers_,
                [&receiver](const auto& entry) { return entry.second == receiver; });
}

bool NXCloud4CoreClass::userDownloadInfoWhenTokenIsThere(const std::string& name, const std::string& password,
                                                         const std::string& userID, const Value& queueNub,
                                                         std::uint64_t requestNumber) {
  // The user ID must parse to a positive integer.
  if (name.empty() || password.empty() || Value(userID).integerValue() <= 0) return false;
  // The worker is fetched here only to test that one is available; userDownloadInfo fetches it
  // again once the token exists.
  if (!getUserManagerInstanceForUserType(kUserDownload, queueNub, Value(userID))) return false;
  auto self = weak_from_this();
  waitForToken(
      [self, name, password, userID, queueNub, requestNumber] {
        auto facade = self.lock();
        // Once the facade is gone, returning true ends the wait.
        if (!facade) return true;
        return facade->userDownloadInfo(name, password, userID, queueNub, requestNumber);
      },
      [self, queueNub, requestNumber] {
        // Reaching the deadline answers the request with kRefused under its own number.
        if (auto facade = self.lock())
          facade->userReceivedErrorwithUserType(kUserDownload, CloudErrorType::kRefused, queueNub,
                                                requestNumber);
      });
  // True means the wait was queued. The outcome arrives later through the attempt or the giveUp,
  // and the first attempt runs before this call returns.
  return true;
}

bool NXCloud4CoreClass::userDownloadInfo(const std::string& name, const std::string& password,
                                         const std::string& userID, const Value& queueNub,
                                         std::uint64_t requestNumber) {
  // False keeps the token wait polling.
  if (commandGetTokenForUser(userID).empty()) return false;
  auto worker = getUserManagerInstanceForUserType(kUserDownload, queueNub, Value(userID));
  if (!worker) {
    // Returning true after reporting kNotAnswered ends the wait, so the request gets exactly one
    // answer.
    userReceivedErrorwithUserType(kUserDownload, CloudErrorType::kNotAnswered, queueNub, requestNumber);
    return true;
  }
  worker->dataOwnerName = name;
  worker->dataOwnerPassword = password;
  worker->userID = userID;
  // Setting the number here keeps runUserWorker from registering a second receiver.
  worker->requestNumber = requestNumber;
  runUserWorker(worker, kUserDownload);
  return true;
}

bool NXCloud4CoreClass::cloudCommandUserDownloadInfo(const std::string& name, const std::string& password,
                                                     const Value& queueNub) {
  // This overload sends no receiver; runUserWorker registers a null one for the request.
  return !name.empty() && !password.empty() && sendAccountRequest(kUserDownload, queueNub, name, password);
}

bool NXCloud4CoreClass::cloudCommandThirdPartyUserLogin(const std::string& name,
                                                        const std::optional<std::string>& password,
                                                        const Value& queueNub) {
  return !name.empty() && password && sendAccountRequest(kThirdPartyLogin, queueNub, name, password);
}

bool NXCloud4CoreClass::cloudCommandUserRegisterWithInfo(const Value& userInfo, const Value& queueNub) {
  // This worker lookup uses cloudSerialNumber as the owner, unlike a plain upload.
  auto worker = getUserManagerInstanceForUserType(kRegisterWithInfo, queueNub, userInfo["cloudSerialNumber"]);
  if (!worker || !userInfo.contains("NuvexaCloud") || !userInfo.contains("password")) return false;
  worker->dataOwnerName = userInfo["NuvexaCloud"].stringValue();
  worker->dataOwnerPassword = userInfo["password"].stringValue();
  const Value& pictureTime = userInfo["portraitImageTS"];
  // portraitImageTS must be a date. Its seconds, cut to a whole number, become the picture
  // timestamp, while the other timestamp is the current second.
  if (!pictureTime.isDate()) return false;
  worker->cloudUserInfoDic =
      generateLogClass_
          .produceUserLogWithID(userInfo["cloudSerialNumber"], userInfo["birthday"], userInfo["shareToMail"],
                                userInfo["sex"], userInfo["isAthlete"], userInfo["name"],
                                userInfo["weightCurrent"], userInfo["height"], userInfo["cloudFlag"],
                                Value(nowInWholeSeconds()), userInfo["portraitImage"],
                                Value(static_cast<std::int64_t>(pictureTime.date().secondsSince1970)),
                                userInfo["activityLevel"], userInfo)
          .value_or(Value());
  if (!worker->cloudUserInfoDic.isDictionary()) return false;
  runUserWorker(worker, kRegisterWithInfo);
  return true;
}

bool NXCloud4CoreClass::cloudCommandUserModifyPassWord(const std::string& name, const std::string& password,
                                                       const std::string& newPassword,
                                                       const Value& queueNub) {
  // All three strings must be non-empty before a worker is fetched.
  return !name.empty() && !password.empty() && !newPassword.empty() &&
         sendAccountRequest(kModifyPassWord, queueNub, name, password, newPassword);
}

bool NXCloud4CoreClass::cloudCommandUserFindPassWord(const std::string& name, const Value& queueNub) {
  return !name.empty() && sendAccountRequest(kFindPassWord, queueNub, name);
}

bool NXCloud4CoreClass::cloudCommandUserGetVerifyCode(const std::string& phoneNumber, const Value& queueNub) {
  return !phoneNumber.empty() && sendAccountRequest(kGetVerifyCode, queueNub, phoneNumber);
}

bool NXCloud4CoreClass::cloudCommandUserVerifyCode(const std::string& phoneNumber, const std::string& code,
                                                   const Value& queueNub) {
  // The code travels as the request's password.
  return !phoneNumber.empty() && !code.empty() &&
         sendAccountRequest(kVerifyCode, queueNub, phoneNumber, code);
}

bool NXCloud4CoreClass::cloudCommandUserFastVerify(const std::string& phoneNumber, const std::string& code,
                                                   const Value& queueNub) {
  return !phoneNumber.empty() && !code.empty() &&
         sendAccountRequest(kFastVerify, queueNub, phoneNumber, code);
}

bool NXCloud4CoreClass::cloudCommandDelAllCloudDataForDataOwner(const std::string& userID) {
  // Cached data is deleted only after forgetting succeeds, so an empty user ID deletes nothing.
  if (!cloudCommandForgetAccountOfDataOwner(userID)) return false;
  return generateLogClass_.delAllCloudCacheDataForDataOwner(userID);
}

bool NXCloud4CoreClass::cloudCommandForgetAccountOfDataOwner(const std::string& userID) {
  if (userID.empty()) return false;
  Cloud4CommonToolClass::delAppGuid();
  clearConfigureUserInfo();
  // Signing out takes the account's secrets off the phone.
  CloudTokenStore::remove(userID);
  // Per-owner timestamps are dropped as well.
  runLogClass_.deleteAllTimestampForOwnerID(userID);
  return true;
}

void NXCloud4CoreClass::waitForToken(std::function<bool()> attempt, std::function<void()> giveUp) {
  // The limit is read again on each call, so a configuration change applies to the next wait.
  double limit =
      platform::Configuration::shared().number("cloud.tokenWaitLimitSeconds", kDefaultTokenWaitLimitSeconds);
  std::uint64_t id = ++nextTokenWait_;
  // The first attempt runs at once, so a token that is already present finishes the wait before
  // waitForToken returns.
  tokenWaits_[id] = TokenWait{std::move(attempt), std::move(giveUp), platform::RunLoop::main().now() + limit};
  retryTokenWait(id);
}

void NXCloud4CoreClass::retryTokenWait(std::uint64_t id) {
  auto found = tokenWaits_.find(id);
  // A missing id means the wait already finished or was ended by endTokenWaits.
  if (found == tokenWaits_.end()) return;
  if (found->second.attempt()) {
    tokenWaits_.erase(id);
    return;
  }
  if (platform::RunLoop::main().now() >= found->second.deadline) {
    // giveUp is moved out and the entry erased before the call, so the callback never runs from a
    // map slot it may change.
    std::function<void()> giveUp = std::move(found->second.giveUp);
    tokenWaits_.erase(id);
    giveUp();
    return;
  }
  // Using &tokenWaits_ as the target lets endTokenWaits cancel every scheduled retry at once; the
  // weak pointer keeps a pending retry from holding the facade alive.
  platform::RunLoop::main().perform(&tokenWaits_, "retryTokenWait", Value(static_cast<std::int64_t>(id)),
                                    kTokenWaitStepSeconds, [self = weak_from_this(), id](const Value&) {
                                      if (auto facade = self.lock()) facade->retryTokenWait(id);
                                    });
}

void NXCloud4CoreClass::endTokenWaits() {
  platform::RunLoop::main().cancelPerforms(&tokenWaits_);
  // The map is swapped out before the giveUp calls, so any wait those callbacks start stays in the
  // fresh map.
  auto waits = std::exchange(tokenWaits_, {});
  for (auto& [id, wait] : waits) wait.giveUp();
}
