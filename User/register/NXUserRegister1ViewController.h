#pragma once
// Registration, step 1: the mobile number, checked here and then asked of the cloud; a number without an
// account goes on to the SMS code (step 2).

#include <memory>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class View;
}  // namespace ui

class NXUserRegister1ViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public NXCloudUserExistDelegate {
 public:
  static constexpr std::size_t kLongestPhoneNumber = 11;

  NXUserRegister1ViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Leaving its navigation, the screen lets go of the cloud's answers it waits for.
  void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;

  void nextButtonPressed();
  void back();
  bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                               platform::Utf16Range range,
                                                               const std::string& replacement) override;
  void cloudUserIsExistForQueueNub(const Value& queueNub) override;
  void cloudUserIsNotExistForQueueNub(const Value& queueNub) override;
  void cloudUserExistNetWorkError(const std::string& errorType, int userType, const Value& queueNub) override;

  std::shared_ptr<ui::TextField> phoneTextField;
  std::shared_ptr<ui::Button> nextButton;
  std::weak_ptr<ui::View> animotionView;
  std::weak_ptr<ui::ActivityIndicatorView> myActivityView;

 private:
  void startVerify();
  void stopVerify();
  void answered();
  // The number as checked: the field's text without spaces and tabs at its ends.
  std::string number_;
};
