/*
 * Carries out a sign-out in a fixed order. The first-download flags are forgotten if asked for and
 * the home screen is unloaded. A new sign-in root is installed, and the session ends unless the
 * account was deleted. The cloud then deletes or forgets the owner's data, the current user
 * becomes "0" and the notifications are posted. showNewSignInRoot can also be called alone to put
 * up a fresh sign-in screen.
 */
#include "User/signout/AccountSignOut.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "common/notifications/AccountNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

namespace account_sign_out {
namespace {

constexpr int kPushServerType = 8;

// Only keys that are present are removed; absent keys are left as they are.
void removeIfPresent(platform::UserDefaults& defaults, const char* key) {
  if (defaults.has(key)) defaults.remove(key);
}

// The session of the person who logs out: what ties the running program to the account.
void endSession() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  // The temporary arrays kept in the shared application state are reset, so the next account
  // starts without them.
  state.tempLearnArray.reset();
  state.tempBPKnowledgeArray.reset();
  state.tempBPMeasuringArray.reset();
  // While "CurrentMemberUserID" still names the person shown: that person's topic.
  NXCommDataController::logoutPushTopic(kPushServerType);
  defaults.remove("CurrentMemberUserID");
  defaults.remove("myCurrentUN");
  // Writes the two removals to storage at once, rather than at some later point.
  defaults.synchronize();
  std::shared_ptr<NXCloud4CoreClass> cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  cloud->cloudUserDataDownloadDelegate = nullptr;
  cloud->cloudUserDataUploadDelegate = nullptr;
}

}  // namespace

void showNewSignInRoot() {
  auto signIn = std::make_shared<NXUserLogAndRegisterViewController>();
  // The old navigation singleton is cleared first, so the shared accessor builds a new one with
  // the sign-in screen as its root.
  NXNavigationViewController::clearInstance();
  auto navigation = NXNavigationViewController::sharedNXNavigationWithRootViewController(signIn);
  // Without a key window the navigation is still created and styled, but it is not shown.
  if (auto window = ui::Application::shared().keyWindow()) {
    window->setRootViewController(navigation);
    // Above what else the window holds (the start-up's splash container stays in it).
    window->bringSubviewToFront(navigation->view().get());
  }
  NXCommUIClass::customNavigationBar(navigation);
}

void signOut(const std::shared_ptr<User>& user, const Reasons& reasons) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (reasons.forgetFirstDownloads) {
    for (const char* key :
         {"noticeUserAddDeviceInfo", "FirstDownloadUserData", "FirstDownloadUserScienceData"})
      removeIfPresent(defaults, key);
  }
  // The home screen is looked up before the window's root is replaced. It is unloaded here and
  // again at the end, after the logout notifications have been posted.
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  if (home) home->unloadItself();
  showNewSignInRoot();
  if (!reasons.accountDeleted) endSession();

  // With no user the owner is the empty string, and a user without a cloud serial number gives
  // "0".
  std::string owner = user ? std::to_string(user->cloudSerialNumber().value_or(0)) : "";
  std::shared_ptr<NXCloud4CoreClass> cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  if (reasons.accountDeleted) {
    cloud->cloudCommandDelAllCloudDataForDataOwner(owner);
    if (user) {
      NXUserDatabaseControllerYQ::deleteOneUser(user->NuvexaCloud().value_or(""));
      // The row deletion is saved through the shared managed object context.
      NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
    }
  } else {
    cloud->cloudCommandForgetAccountOfDataOwner(owner);
  }
  NXUserDatabaseControllerYQ::setCurrentUser("0");

  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kUserLogOutSuccessNotification);
  // Posted only after the logout notification.
  if (reasons.stopDeviceSearch) center.post(kStopSearchKA10LNotification);
  if (home) home->unloadItself();
}

}  // namespace account_sign_out
