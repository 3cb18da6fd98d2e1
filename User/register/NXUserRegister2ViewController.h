#pragma once
// Registration, step 2: the cloud sends an SMS code to the number (at once, and again on request once a
// 90-second countdown has run out) and checks the code the person types; an accepted code goes on to the
// password (step 3).

#include <memory>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class NXUserRegister2ViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public NXCloudUserGetVerifyCodeDelegate,
                                      public NXCloudUserVerifyCodeDelegate {
 public:
  static constexpr int kCountdownSeconds = 90;
  static constexpr std::size_t kLongestCode = 6;

  NXUserRegister2ViewController();
  ~NXUserRegister2ViewController() override;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // Leaving its navigation, the screen lets go of the cloud's answers it waits for.
  void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;

  void nextButtonPressed();
  void verifyNumberButtonPressed();
  void getVerifyNumber(const std::string& number);
  void timeFireMethod();
  // NO: the busy overlay over the screen and the back button hidden; YES: both undone.
  void setActivityYQ(bool done);
  void back();

  bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                               platform::Utf16Range range,
                                                               const std::string& replacement) override;
  void cloudUserGetVerifyCodeSuccess(const Value& phoneNumber, const Value& queueNub) override;
  void cloudUserGetVerifyCodeFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserGetVerifyCodeNetWorkError(const std::string& errorType, int userType,
                                          const Value& queueNub) override;
  void cloudUserVerifyCodeSuccess(const Value& phoneNumber, const Value& queueNub) override;
  void cloudUserVerifyCodeFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserVerifyCodeNetWorkError(const std::string& errorType, int userType,
                                       const Value& queueNub) override;

  // The seconds left before a new code may be asked for: one count for every screen of this kind.
  static int secondsLeft();

  std::string phoneNumber;
  std::shared_ptr<ui::Label> phoneNumberStr, secondLabel, sendVerifyLabel;
  std::shared_ptr<ui::TextField> verifyCodeTextField;
  std::shared_ptr<ui::Button> verifyNumberButton;
  platform::TimerRef countDownTimer;

 private:
  void stopCountdown();
  void detachFromCodeCheck();
};
