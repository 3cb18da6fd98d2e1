// The silent sign-in of the stored account when the splash ends, then the download and merge of its
// profile. Queue number 118 marks the sign-in, so answers meant for other screens are left alone; the
// download (queue 110) is answered to this delegate alone; a stale password or a deleted account goes to
// the account prompts. The facade's own sign-in
// of the account switch (queue -1) may still be in flight when the silent one goes: its answer, whichever
// comes first, does not take the delegate from the silent sign-in's answer. A logout ends the wait for it.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/delegate/AppDelegate.h"
#include "common/notifications/AccountNotifications.h"
#include "common/shell/ThirdPartySignIn.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/services/StoreAccountPrompts.h"

namespace {

using platform::Value;

// Requests through the shared facade carry a queue number, and answers are matched by it. Answers
// to other screens' requests pass through these handlers without being acted on.
constexpr int kSignInQueueNub = 118;
constexpr int kProfileQueueNub = 110;
// Answer codes arrive as text and are parsed to integers before they are compared with these two.
constexpr int kDeletedAccount = 209;
constexpr int kStalePassword = 204;

bool isQueue(const Value& queueNub, int expected) {
  return queueNub.integerValue() == expected;
}

// Parses the code text through Value, so the text "209" matches kDeletedAccount.
bool isCode(const std::string& code, int expected) {
  return Value(code).integerValue() == expected;
}

// An account of another sign-in service: its name ends in "@mi" or "@weixin".
bool isThirdPartyAccount(const std::string& name) {
  // The match is case-sensitive: "ann@mi" takes the third-party route, "ann@Mi" the ordinary one.
  return name.ends_with("@mi") || name.ends_with("@weixin");
}

std::shared_ptr<NXCloud4CoreClass> facade() {
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}

// Gives 0 when there is no current user or the user has no cloud number.
std::int64_t storedCloudNumber() {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  return user ? user->cloudSerialNumber().value_or(0) : 0;
}

void showDeletedAccount() {
  if (auto prompts = StoreAccountPrompts::installed()) {
    std::int64_t stored = storedCloudNumber();
    // The stored number goes in both places, since this answer carries no number of its own.
    prompts->disposeDeleteUserCallBackMessageErrorID(std::to_string(kDeletedAccount), stored, stored);
  }
}

void showStalePasswordOrDeleted(const Value& cloudNumber) {
  if (auto prompts = StoreAccountPrompts::installed()) {
    // Passes the number from the failed answer beside the stored one.
    prompts->disposeDeleteUserCallBackMessageErrorID(std::to_string(kStalePassword),
                                                     cloudNumber.integerValue(), storedCloudNumber());
  }
}

}  // namespace

// Fills the facade's delegate slot before sending, because the answer may come through it. If the
// command reports it was not sent, the slot is emptied at once and no wait begins.
void AppDelegate::signInStoredAccount(const std::shared_ptr<User>& user) {
  // An account with no name goes the ordinary route with an empty name.
  std::string name = user->NuvexaCloud().value_or("");
  if (isThirdPartyAccount(name)) {
    facade()->cloudUserThirdPartyLoginDelegate = shared_from_this();
    silentSignInAwaited_ =
        facade()->cloudCommandThirdPartyUserLogin(name, user->password(), Value(kSignInQueueNub));
    if (!silentSignInAwaited_) facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  } else {
    facade()->cloudUserLoginDelegate = shared_from_this();
    silentSignInAwaited_ = facade()->cloudCommandUserLogin(name, user->password(), Value(kSignInQueueNub));
    if (!silentSignInAwaited_) facade()->cloudUserLoginDelegate = nullptr;
  }
  // Only a sign-in that was sent listens for a logout. stopAwaitingSilentSignIn removes the
  // listener.
  if (silentSignInAwaited_) {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kUserLogOutSuccessNotification,
        [this](const platform::Notification&) { letGoOfSilentSignIn(); }, nullptr, weak_from_this());
  }
}

// Tells a handler whether it may empty its delegate slot. Example: while the silent sign-in waits,
// an answer on queue -1 returns false and the slot stays for the answer to 118. The later answer
// to 118 ends the wait and returns true.
bool AppDelegate::releasesSignInDelegate(const Value& queueNub) {
  if (isQueue(queueNub, kSignInQueueNub)) stopAwaitingSilentSignIn();
  return !silentSignInAwaited_;
}

void AppDelegate::stopAwaitingSilentSignIn() {
  silentSignInAwaited_ = false;
  platform::NotificationCenter::defaultCenter().removeObserver(this, kUserLogOutSuccessNotification);
}

// Empties a slot only while it still holds this delegate. A screen that has since taken the slot
// keeps it.
void AppDelegate::letGoOfSilentSignIn() {
  stopAwaitingSilentSignIn();
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  if (cloud->cloudUserLoginDelegate.get() == static_cast<NXCloudUserLoginDelegate*>(this))
    cloud->cloudUserLoginDelegate = nullptr;
  if (cloud->cloudUserThirdPartyLoginDelegate.get() == static_cast<NXCloudUserThirdPartyLoginDelegate*>(this))
    cloud->cloudUserThirdPartyLoginDelegate = nullptr;
}

// Does nothing without a current user. A missing name, password or number goes out as "", "" or
// "0".
void AppDelegate::downloadUserInfo() {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!user) return;
  // Answered to this delegate alone, never through the slot a sign-in screen fills; a logout ends it.
  facade()->cloudCommandUserDownloadInfo(user->NuvexaCloud().value_or(""), user->password().value_or(""),
                                         std::to_string(user->cloudSerialNumber().value_or(0)),
                                         Value(kProfileQueueNub), shared_from_this());
}

void AppDelegate::cloudUserLoginSuccess(const Value&, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserLoginDelegate = nullptr;
  // Only the silent sign-in's success leads on to the profile download.
  if (!isQueue(queueNub, kSignInQueueNub)) return;
  downloadUserInfo();
}

void AppDelegate::cloudUserLoginFailed(const std::string& code, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserLoginDelegate = nullptr;
  // Only a 209 answer on queue 118 brings up a prompt. Other failure codes end the wait quietly.
  if (isQueue(queueNub, kSignInQueueNub) && isCode(code, kDeletedAccount)) showDeletedAccount();
}

void AppDelegate::cloudUserLoginFailedDownloadUserID(const std::string& code, const Value& downloadUserID,
                                                     const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserLoginDelegate = nullptr;
  if (isQueue(queueNub, kSignInQueueNub) && isCode(code, kStalePassword))
    showStalePasswordOrDeleted(downloadUserID);
}

// A network failure of the ordinary sign-in still downloads the profile with the stored password.
void AppDelegate::cloudUserLoginNetWorkError(const std::string&, int, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserLoginDelegate = nullptr;
  if (isQueue(queueNub, kSignInQueueNub)) downloadUserInfo();
}

void AppDelegate::cloudUserThirdPartyLoginSuccess(const Value&, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  if (!isQueue(queueNub, kSignInQueueNub)) return;
  // The Mi SDK is loaded before the profile is asked for.
  if (auto signIn = ThirdPartySignIn::installed()) signIn->loadMiHomeSDK();
  downloadUserInfo();
}

void AppDelegate::cloudUserThirdPartyLoginFailed(const std::string& code, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  if (isQueue(queueNub, kSignInQueueNub) && isCode(code, kDeletedAccount)) showDeletedAccount();
}

// Unlike the ordinary route, a network failure here downloads nothing.
void AppDelegate::cloudUserThirdPartyLoginNetWorkError(const std::string&, int, const Value& queueNub) {
  if (releasesSignInDelegate(queueNub)) facade()->cloudUserThirdPartyLoginDelegate = nullptr;
}

// Merges the profile into the stored user and saves the store.
void AppDelegate::cloudUserDataDownloadSuccess(const Value& profile, const Value&) {
  NXUserDatabaseControllerYQ::updateDatasOfCloudDatas(profile);
  StoreStack::shared().saveContext();
}

// Download answers are not filtered by queue, because only this delegate receives them.
void AppDelegate::cloudUserDataDownloadFailed(const std::string& code, const Value&) {
  if (isCode(code, kDeletedAccount)) showDeletedAccount();
}

void AppDelegate::cloudUserDataDownloadFailedUploadUserID(const std::string& code, const Value&,
                                                          const Value& downloadUserID, const Value&) {
  if (isCode(code, kStalePassword)) showStalePasswordOrDeleted(downloadUserID);
}
