#pragma once
// Signing the account out: the home screen unloaded, a new sign-in screen as the root of a new navigation
// in the application's window, nobody current ("CurrentUserKey" "0") and the cloud client without the
// account, its tokens off the phone, then "LOGOUTUSERKOVA2.0". What else goes depends on why:
// - the person logs out (profile editor, password change, a new password the cloud refused): the session
//   state goes too (push topic, current member, "myCurrentUN", the cloud's profile delegates, the pushed
//   entries); the account's row, readings and pending uploads stay for its next sign-in;
// - the cloud deleted the account: its row and pending uploads go, the session state stays.

#include <memory>

#include "store/model/User.h"

namespace account_sign_out {

struct Reasons {
  // The account no longer exists at the cloud.
  bool accountDeleted = false;
  // Forget "noticeUserAddDeviceInfo", "FirstDownloadUserData" and "FirstDownloadUserScienceData".
  bool forgetFirstDownloads = false;
  // Post "StopSearchKA10L" after the logout notification.
  bool stopDeviceSearch = false;
};

void signOut(const std::shared_ptr<User>& user, const Reasons& reasons);

// A new sign-in screen as the root of a new navigation controller in the application's window.
void showNewSignInRoot();

}  // namespace account_sign_out
