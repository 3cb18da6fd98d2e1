#pragma once
// The sign-in screen, shown when nobody is signed in (at start without an account, for the guest, after
// every logout; each time a new one, as the root of the navigation): sign-in with a mobile number and a
// password, the guest, registration, WeChat and Xiaomi sign-in, and the forgotten-password panel. After a
// sign-in it downloads the account's profile and either hands the account to the profile-completion wizard
// or keeps it as the local User and enters the home screen.
//
// Its work is split by concern: this file's .cpp (layout, fields, keyboard, busy states, guest,
// registration, external sign-in), NXUserLogAndRegisterSignIn.cpp (the password sign-in and its answers),
// NXUserLogAndRegisterAfterSignIn.cpp (the profile download and its two roads) and
// NXUserLogAndRegisterForgotten.cpp (the forgotten-password panel).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "User/signin/AfterSignInRoad.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"
#include "store/model/User.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

class NXUserLogAndRegisterViewController : public ui::ViewController,
                                           public ui::TextFieldDelegate,
                                           public NXCloudUserLoginDelegate,
                                           public NXCloudUserDataDownloadDelegate,
                                           public NXCloudUserFindPassWordDelegate {
 public:
  static constexpr int kSignInQueueNub = 0;
  static constexpr int kFindPasswordQueueNub = 111;
  static constexpr std::size_t kLongestPhoneNumber = 11;
  static constexpr std::size_t kLongestPassword = 128;
  static constexpr double kKeyboardMoveSeconds = 0.5;
  static constexpr double kShortPhoneEditingCentreY = 210;
  static constexpr double kShortPhonePanelRise = 50;

  // Loads "NXUserLogAndRegisterViewController" on a 568-point screen, its "_3.5" version elsewhere.
  NXUserLogAndRegisterViewController();
  ~NXUserLogAndRegisterViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ---- Actions ----
  void loginUserButtonPressed();
  void createNewUser();
  void guestLogin();
  void wechartLogin();
  void xiaomiLogin();
  void closeKeyboard();
  void viewTapped();
  // The forgotten-password panel (NXUserLogAndRegisterForgotten.cpp).
  void forgetPasswordButtonPressed();
  void confirmPasswordButtonpressed();
  void removeForgetPV();

  // ---- Text fields ----
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                               platform::Utf16Range range,
                                                               const std::string& replacement) override;

  // ---- Password sign-in (NXUserLogAndRegisterSignIn.cpp) ----
  bool isUserAndPasswordValidate();
  void cloudUserLoginSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserLoginFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserLoginFailedDownloadUserID(const std::string& code, const Value& downloadUserID,
                                          const Value& queueNub) override;
  void cloudUserLoginNetWorkError(const std::string& errorType, int userType, const Value& queueNub) override;

  // ---- External sign-in results ----
  void thirdPartyloginSucess(const Value& result);
  void thirdPartyLoginfail(std::int32_t flag);

  // ---- Profile download and the roads after it (NXUserLogAndRegisterAfterSignIn.cpp) ----
  void cloudUserDataDownloadSuccess(const Value& profile, const Value& queueNub) override;
  void cloudUserDataDownloadFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserDataDownloadFailedUploadUserID(const std::string& code, const Value& uploadUserID,
                                               const Value& downloadUserID, const Value& queueNub) override;
  void cloudUserDataDownloadNetWorkError(const std::string& errorType, int userType,
                                         const Value& queueNub) override;
  void cloudVerifySuccuss(const Value& profile);
  void userInfoOfIncomplete(const Value& profile);
  void addUserToDataBase(const Value& profile);

  // ---- Forgotten password answers (NXUserLogAndRegisterForgotten.cpp) ----
  bool isPhoneNumberlegal();
  void cloudUserFindPassWordSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserFindPassWordFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserFindPassWordNetWorkError(const std::string& errorType, int userType,
                                         const Value& queueNub) override;

  // ---- Busy states ----
  void startVerify();
  void stopVerify();
  void startThirdPartyLoginAnimation();
  void stopThirdPartyLoginAnimation();

  // The pending WeChat or Xiaomi account, until the road after sign-in uses or drops it.
  const std::optional<after_sign_in::ExternalAccount>& pendingExternalAccount() const { return external_; }

  // ---- Outlets ----
  std::shared_ptr<ui::TextField> NuvexaIDTextField, passwordTextField, confirmPWTextfiled;
  std::shared_ptr<ui::Button> loginButton, createButton, fogetPasswordButton, guestButton, wechartBtn,
      xiaomiButton, confirmPWBtn;
  std::shared_ptr<ui::Label> guestLabel, wechartLabel, xiaomiLabel;
  std::shared_ptr<ui::View> myView, animotionView, activeBackView, forgetPView;
  std::shared_ptr<ui::ActivityIndicatorView> myActivityView, activeTirdPartyLoginView;
  std::shared_ptr<ui::ImageView> passwordBackground;
  std::weak_ptr<ui::TextField> beginTextField;
  std::shared_ptr<User> myUser;

 private:
  void initUserinterface();
  void placeExternalSignInWithoutWeChat();
  // Puts the number typed as the phone keeps it, and fills the password the phone keeps for it into an empty
  // password field or over the one filled before.
  void changeLoginUser(const std::string& typed);
  // Empties a password the phone filled for a number other than the one the number field now holds.
  void dropPasswordFilledForAnotherNumber();
  void changView();
  void changViewdone();
  // The account field trimmed of spaces and tabs.
  std::string typedAccount() const;
  std::string typedPassword() const;
  void stopBeingLoginDelegate();
  // Whether an answer is the one to this screen's own sign-in (its queue number, while it waits for one);
  // if so, the screen stops waiting.
  bool answersOwnSignIn(const Value& queueNub);
  void showNetworkError(const std::string& errorType, const std::string& other);
  // The download of the signed-in account's profile; a request that cannot be sent ends the sign-in.
  void downloadProfile(const std::string& name, const std::string& password, const std::string& userID);
  void closeForgottenPasswordPanel();
  void enterHomeScreen();

  std::optional<after_sign_in::ExternalAccount> external_;
  // The number (trimmed) whose password the phone filled in, while the password field holds it untouched.
  std::optional<std::string> passwordFilledFor_;
};
