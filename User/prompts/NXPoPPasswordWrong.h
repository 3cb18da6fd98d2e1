#pragma once
// What the cloud reveals about the signed-in account while it is in use: a password changed elsewhere (the
// cloud refuses the stored one under the same user number) prompts for the new password, signs in with it,
// keeps it and downloads the profile again; an account deleted or made anew at the cloud (209, or its name
// under another number) is told, then signed out by force, its local row and pending uploads removed. A new
// password the cloud refuses signs the account out too, keeping its row and pending uploads.
//
// The process-wide singleton. It takes the cloud's login delegate place while its own sign-in is answered,
// and hears only the answers to its own requests: the sign-in by its queue number, the profile download as
// that request's own receiver. Main thread only.

#include <memory>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/ui/alerts/AlertView.h"
#include "store/model/User.h"

class NXPoPPasswordWrong : public NXCloudUserLoginDelegate,
                           public NXCloudUserDataDownloadDelegate,
                           public ui::AlertViewDelegate,
                           public std::enable_shared_from_this<NXPoPPasswordWrong> {
 public:
  static constexpr int kReentryTag = 19891104;
  static constexpr int kDeletedAccountTag = 11235813;
  static constexpr int kWrongNewPasswordTag = 11235814;
  static constexpr int kSignInQueueNub = 101;

  static std::shared_ptr<NXPoPPasswordWrong> share();

  // "204" with equal numbers: the re-entry prompt; "204" with different numbers and "209": the
  // deleted-account alert; any other code: nothing. Numbers compare by their integer values.
  void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, const Value& appUserID,
                                               const Value& userID);
  // At most one deleted-account alert at a time: its one forced logout.
  void popAlertForDeleteUser();
  void initPasswordwrongView();
  void verfying();
  void initDeleteUser();

  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;
  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int index) override;

  void cloudUserLoginSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserLoginFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserLoginFailedDownloadUserID(const std::string& code, const Value& downloadUserID,
                                          const Value& queueNub) override;
  void cloudUserLoginNetWorkError(const std::string& errorType, int userType, const Value& queueNub) override;
  void cloudUserDataDownloadSuccess(const Value& profile, const Value& queueNub) override;
  void cloudUserDataDownloadFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserDataDownloadFailedUploadUserID(const std::string& code, const Value& uploadUserID,
                                               const Value& downloadUserID, const Value& queueNub) override;
  void cloudUserDataDownloadNetWorkError(const std::string& errorType, int userType,
                                         const Value& queueNub) override;

  bool isPop = false;
  std::shared_ptr<ui::AlertView> alertViewnew;
  std::shared_ptr<ui::AlertView> newAlert1;
  std::shared_ptr<User> myUser;

 private:
  NXPoPPasswordWrong() = default;
  void dismissVerifying();
  void refusedNewPassword();
  // Whether an answer is the one to its own sign-in, while it waits for one; if so, it stops waiting.
  bool answersOwnSignIn(const Value& queueNub);
  // The sign-out after a new password the cloud refused: nothing of the account is deleted.
  void signOutKeepingAccount();
  std::string reentryText() const;

  enum class Step { Idle, SigningIn, Downloading };
  Step step_ = Step::Idle;
  bool deletedAlertShown_ = false;
};
