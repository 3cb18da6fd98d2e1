// The password sign-in of the sign-in screen: its checks, the request and the cloud's answers.

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "User/signin/SignInChecks.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/UserDefaults.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

// No refusal means the account and password may be sent. A refusal carries the title and message
// of its alert.
bool NXUserLogAndRegisterViewController::isUserAndPasswordValidate() {
  std::optional<sign_in::CheckAlert> refusal =
      sign_in::checkAccountAndPassword(typedAccount(), typedPassword(), sign_in::isChineseFirst());
  if (!refusal) return true;
  // The title "提示" is shown as written; every other title goes through L, just as the message
  // does.
  std::string title = refusal->title == "提示" ? refusal->title : L(refusal->title);
  account_alerts::show(title, L(refusal->message));
  return false;
}

void NXUserLogAndRegisterViewController::loginUserButtonPressed() {
  StatisticsData::getRecordCalculateEvent(statistics_vocabulary::kCategoryRegister,
                                          statistics_vocabulary::kEventSignIn);
  std::string account = typedAccount();
  // The guest account skips the checks, the busy state and the cloud entirely.
  if (account == sign_in::kGuestAccount) {
    guestLogin();
    return;
  }
  if (!isUserAndPasswordValidate()) {
    // The busy state has not started at this point. stopVerify only makes sure the fields and
    // button are usable again.
    stopVerify();
    return;
  }
  startVerify();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The account is saved under "myCurrentUN" before the request, whatever the cloud answers later.
  defaults.setString("myCurrentUN", account);
  defaults.synchronize();
  // The delegate is set before the request. answersOwnSignIn accepts only answers that find this
  // screen still set here.
  facade()->cloudUserLoginDelegate = strongAs<NXCloudUserLoginDelegate>();
  if (!facade()->cloudCommandUserLogin(account, typedPassword(), Value(kSignInQueueNub))) {
    // Nothing was sent, so no answer comes: the sign-in ends here with its error.
    stopBeingLoginDelegate();
    stopVerify();
    showNetworkError("", messages::kWebsiteError);
  }
}

// The delegate is cleared only if it is this screen, so a delegate belonging to another screen is
// left alone.
void NXUserLogAndRegisterViewController::stopBeingLoginDelegate() {
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  if (cloud->cloudUserLoginDelegate.get() == static_cast<NXCloudUserLoginDelegate*>(this))
    cloud->cloudUserLoginDelegate = nullptr;
}

void NXUserLogAndRegisterViewController::showNetworkError(const std::string& errorType,
                                                          const std::string& other) {
  account_alerts::show(L(messages::kWarning), L(messages::networkErrorMessage(errorType, other)));
}

bool NXUserLogAndRegisterViewController::answersOwnSignIn(const Value& queueNub) {
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  // Both the delegate and the queue number must match. An answer with any other queue number is
  // ignored and leaves the delegate set.
  if (cloud->cloudUserLoginDelegate.get() != static_cast<NXCloudUserLoginDelegate*>(this) ||
      queueNub.integerValue() != kSignInQueueNub)
    return false;
  // Its final answer: another sign-in's answer that comes later is not this screen's.
  cloud->cloudUserLoginDelegate = nullptr;
  return true;
}

void NXUserLogAndRegisterViewController::cloudUserLoginSuccess(const Value& userID, const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  // The user ID becomes decimal text for the profile download. The busy state stays until that
  // download answers.
  downloadProfile(typedAccount(), typedPassword(), std::to_string(userID.integerValue()));
}

void NXUserLogAndRegisterViewController::cloudUserLoginFailedDownloadUserID(const std::string&, const Value&,
                                                                            const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  // The rejected sign-in shows this fixed alert; the cloud's own message is not used.
  account_alerts::show(L("Please try again"), L("Invalid username or password"));
  stopVerify();
}

void NXUserLogAndRegisterViewController::cloudUserLoginFailed(const std::string& code,
                                                              const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  account_alerts::show("", L(messages::loginFailureMessage(code)));
  stopVerify();
}

void NXUserLogAndRegisterViewController::cloudUserLoginNetWorkError(const std::string& errorType, int,
                                                                    const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  showNetworkError(errorType, messages::kWebsiteError);
  stopVerify();
}
