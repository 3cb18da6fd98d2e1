#pragma once
// Registration, step 3: the password typed twice, tested, and the account made at the cloud with the number
// as its name; on success the profile-completion wizard starts from a new record (the account, its password,
// its cloud user number, a small default portrait) once the person has read the success alert.

#include <memory>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
class View;
}  // namespace ui

class NXUserRegister3ViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public NXCloudUserRegisterWithInfoDelegate {
 public:
  static constexpr int kQueueNub = 0;
  static constexpr double kBusyAlpha = 0.4;

  NXUserRegister3ViewController();

  void viewDidLoad() override;
  // Leaving its navigation, the screen lets go of the cloud's answers it waits for.
  void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;

  bool isPasswordlegal();
  void nextButtonPressed();
  void back();
  bool textFieldShouldReturn(ui::TextField& field) override;

  void cloudUserRegisterWithInfoSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserRegisterWithInfoFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserRegisterWithInfoNetWorkError(const std::string& errorType, int userType,
                                             const Value& queueNub) override;

  std::string phoneNumber;
  std::shared_ptr<ui::Label> phoneNumberStr;
  std::shared_ptr<ui::TextField> passwordTextField, passwordTextFieldCopy;
  std::shared_ptr<ui::Button> nextButton;
  std::weak_ptr<ui::View> animotionView;
  std::weak_ptr<ui::ActivityIndicatorView> myActivityView;

 private:
  void startVerify();
  void stopVerify();
  void answered();
  // The wizard's first step, after the success alert.
  void openProfileCompletion();
};
