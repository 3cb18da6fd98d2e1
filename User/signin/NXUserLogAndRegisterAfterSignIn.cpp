// After a sign-in: the profile download and its two roads, the profile-completion wizard for an incomplete
// profile or the local User and the home screen for a complete one.

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/HomeScreen.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Button.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

constexpr int kPushServerType = 8;

}  // namespace

void NXUserLogAndRegisterViewController::downloadProfile(const std::string& name, const std::string& password,
                                                         const std::string& userID) {
  // Answered to this screen alone: another download's answer (the launch's, one of an account signed out)
  // never passes for the profile of this sign-in.
  if (facade()->cloudCommandUserDownloadInfo(name, password, userID, Value(),
                                             strongAs<NXCloudUserDataDownloadDelegate>()))
    return;
  // Refused before anything was sent: no answer follows.
  cloudUserDataDownloadNetWorkError("", 0, Value());
}

void NXUserLogAndRegisterViewController::cloudUserDataDownloadSuccess(const Value& profile, const Value&) {
  stopThirdPartyLoginAnimation();
  cloudVerifySuccuss(profile);
  if (loginButton) {
    loginButton->setEnabled(true);
    loginButton->setAlpha(1.0);
  }
}

void NXUserLogAndRegisterViewController::cloudVerifySuccuss(const Value& profile) {
  userInfoOfIncomplete(profile);
  stopVerify();
}

void NXUserLogAndRegisterViewController::userInfoOfIncomplete(const Value& profile) {
  if (!after_sign_in::isProfileIncomplete(profile)) {
    addUserToDataBase(profile);
    return;
  }
  after_sign_in::handOverToWizard(ApplicationDelegateState::shared().loginUserInfoDic, profile, external_,
                                  typedAccount(), typedPassword());
  external_.reset();
  account_screens::push(*this, account_screens::make(account_screens::kWizardStart));
}

void NXUserLogAndRegisterViewController::addUserToDataBase(const Value& profile) {
  auto context = StoreStack::shared().managedObjectContext();
  std::string signedInName = external_ ? external_->userName : typedAccount();
  if (!after_sign_in::profileBelongsToSignIn(profile, signedInName, external_)) {
    external_.reset();
    account_alerts::show(L(messages::kError), L(messages::kLoginFail));
    return;
  }
  // One row per account: a sign-in again finds the row of its cloud user number.
  myUser = NXUserDatabaseControllerYQ::getOneUserViaUserID(
      std::to_string(profile["cloudSerialNumber"].integerValue()), context);
  if (!myUser) myUser = context->insertNewObject<User>();
  after_sign_in::fillUser(*myUser, profile, external_, typedPassword());
  external_.reset();
  // Nobody is let in with an account the phone could not keep; signing in again tries once more.
  if (!NXCommDataController::saveDataToCoredataLock(context)) {
    account_alerts::show(L(messages::kError), L(messages::kSyncingFailed));
    return;
  }

  NXUserDatabaseControllerYQ::setCurrentUser(myUser->NuvexaCloud().value_or(""));
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (myUser && !defaults.has("CurrentMemberUserID")) {
    NXCommDataController::logoutPushTopic(kPushServerType);
    defaults.setString("CurrentMemberUserID", std::to_string(myUser->cloudSerialNumber().value_or(0)));
    NXCommDataController::registerPushTopic(kPushServerType);
    defaults.synchronize();
  }
  if (myUser) {
    facade()->setConfigureInfoWithUserName(myUser->NuvexaCloud().value_or(""),
                                           myUser->password().value_or(""),
                                           std::to_string(myUser->cloudSerialNumber().value_or(0)));
  }
  NXCommDataController::downloadBPKnowledgesData();
  enterHomeScreen();
}

void NXUserLogAndRegisterViewController::enterHomeScreen() {
  HomeScreen::clearInstance();
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  if (!home) return;
  home->setPageFrom(kNormalUserLoginPageFrom);
  if (auto navigation = navigationController()) navigation->pushViewController(home->viewController(), true);
}

void NXUserLogAndRegisterViewController::cloudUserDataDownloadFailedUploadUserID(const std::string&,
                                                                                 const Value&, const Value&,
                                                                                 const Value&) {
  stopThirdPartyLoginAnimation();
  // The pending external account is dropped here too, so that a password sign-in that follows on this
  // screen is not taken for it.
  external_.reset();
  account_alerts::show(L(messages::kError), L(messages::kLoginFail));
  stopVerify();
}

void NXUserLogAndRegisterViewController::cloudUserDataDownloadFailed(const std::string&, const Value&) {
  stopThirdPartyLoginAnimation();
  external_.reset();
  account_alerts::show(L(messages::kError), L(messages::kLoginFail));
  stopVerify();
}

void NXUserLogAndRegisterViewController::cloudUserDataDownloadNetWorkError(const std::string& errorType, int,
                                                                           const Value&) {
  stopThirdPartyLoginAnimation();
  external_.reset();
  showNetworkError(errorType, messages::kWebsiteError);
  stopVerify();
}
