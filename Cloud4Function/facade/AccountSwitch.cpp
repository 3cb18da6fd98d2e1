/*
 * Switches the facade between accounts. Signing in stores the credentials, hands the application's
 * delegate to the data channels, restarts the listed loops and logs in again. Guest mode and
 * sign-out share clearConfigureUserInfo, which cancels loop passes, ends outstanding account
 * requests and token waits, and forgets the owner and family members. userMode_ is 2 with an
 * account and 1 for a guest.
 */
#include <utility>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/workers/Cloud4DownloadDataClass.h"
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kCurrentUserForUUIDKey = "CurrentUserForUUID";

}  // namespace

bool NXCloud4CoreClass::setConfigureInfoWithUserName(const std::string& name, const std::string& password,
                                                     const std::string& userID) {
  if (name.empty() || password.empty() || userID.empty()) return false;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // A new account gets a new app identifier on its next request.
  if (defaults.string(kCurrentUserForUUIDKey).value_or("") != name) {
    Cloud4CommonToolClass::delAppGuid();
    defaults.setString(kCurrentUserForUUIDKey, name);
    defaults.synchronize();
  }
  setDataDelegates(cloudInstanceDelegate);
  userMode_ = 2;
  cloudDataOwnerName_ = name;
  cloudDataOwnerPassword_ = password;
  cloudDataOwnerID_ = userID;
  // Upload chains learn the new owner before the loops are restarted.
  uploadChains_.accountSignedIn(userID);
  userDownloadTSFlag = false;
  commandConvertCloudCacheToCloud4ForUserID(userID);
  restartListedLoops();
  // A sign-in that is refused does not undo the configuration already stored above.
  signInAgain(name, password, Value(-1));
  return true;
}

bool NXCloud4CoreClass::signInAgain(const std::string& name, const std::string& password,
                                    const Value& externalQueueNub) {
  // Only accounts made from another service's identity sign in through that service's login; phone and
  // e-mail accounts never send their password itself.
  bool external = name.ends_with("@mi") || name.ends_with("@weixin");
  return external ? cloudCommandThirdPartyUserLogin(name, password, externalQueueNub)
                  : cloudCommandUserLogin(name, password, Value(-1));
}

void NXCloud4CoreClass::restartListedLoops() {
  cancelLoopPasses();
  // Each list is emptied before its types are started again, so every restart call finds its type
  // unlisted.
  std::vector<int> downloads = std::exchange(downloadRunLoopArray, {});
  std::vector<int> uploads = std::exchange(uploadRunLoopArray, {});
  std::vector<int> syncs = std::exchange(syncRunLoopArray, {});
  std::vector<int> equalSyncs = std::exchange(equalSyncRunLoopArray, {});
  // A no-account type restarts over its monitor serials below, never as the account's own data.
  for (int type : downloads)
    if (!cloudCommandIsAnomityDataWithDataType(type)) cloudCommandDownloadUserDataWithType(type);
  for (int type : uploads)
    if (!cloudCommandIsAnomityDataWithDataType(type)) cloudCommandUploadUserDataWithType(type);
  for (int type : syncs) cloudCommandSyncWithDataType(type);
  for (int type : equalSyncs) cloudCommandEqualSyncWithDataType(type);
  // Keys are copied out first; then each registered no-account type is restarted in both
  // directions from the shared owner.
  std::vector<int> registered;
  for (const auto& entry : downloadAnomityRunLoopDic.dictionary())
    registered.push_back(Value(entry.first).intValue());
  for (int type : registered) {
    cloudCommandDownloadAnomityDataWithType(type, kAnomityOwnerID);
    cloudCommandUploadAnomityDataWithType(type, kAnomityOwnerID);
  }
}

void NXCloud4CoreClass::commandConvertCloudCacheToCloud4ForUserID(const std::string& userID) {
  generateLogClass_.copyCloud3CacheToCloud4ForUser(userID);
}

void NXCloud4CoreClass::setConfigureInfoWithGuestUser() {
  clearConfigureUserInfo();
  userMode_ = 1;
}

void NXCloud4CoreClass::clearConfigureUserInfo() {
  cancelLoopPasses();
  // Ended before the waits give up, so that giving up answers nobody either.
  firstLiveAccountRequest_ = lastAccountRequest_ + 1;
  downloadChains_.accountSignedOut();
  uploadChains_.accountSignedOut();
  profileDownloadReceivers_.clear();
  // Clearing the device and family state here keeps the next account from inheriting it.
  deviceBlocks_ = {};
  forgetFamilyMembers();
  endTokenWaits();
  tokenRecoveries_.clear();
  setDataDelegates(nullptr);
  cloudDataOwnerName_.clear();
  cloudDataOwnerPassword_.clear();
  cloudDataOwnerID_.clear();
}

void NXCloud4CoreClass::forgetFamilyMembers() {
  // The next account's loops would otherwise serve these members until its own family is merged.
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  for (const char* key :
       {Cloud4DownloadDataClass::kFamilyDownloadKey, Cloud4UploadDataClass::kFamilyMembersKey})
    if (defaults.has(key)) defaults.remove(key);
  defaults.synchronize();
}

// Passing null detaches all three channels, and the account switch passes cloudInstanceDelegate to
// attach them again.
void NXCloud4CoreClass::setDataDelegates(const std::shared_ptr<NXCloudInstanceDelegate>& delegate) {
  cloudDownloadDelegate = delegate;
  cloudUploadDelegate = delegate;
  cloudEqualSyncDelegate = delegate;
}
