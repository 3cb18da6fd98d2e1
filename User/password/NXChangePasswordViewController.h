#pragma once
// The change of the signed-in account's password: the current password, the new one and the new one again,
// tested on the phone, then changed at the cloud. After a change the new password is kept, remembering it at
// sign-in is switched off, and once the person has read the message the account signs out, keeping its row,
// readings and pending uploads.

#include <memory>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"
#include "store/model/User.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

class NXChangePasswordViewController : public ui::ViewController,
                                       public ui::TextFieldDelegate,
                                       public NXCloudUserModifyPassWordDelegate {
 public:
  static constexpr int kQueueNub = 1002;
  static constexpr double kShortPhoneFieldOffset = 70;
  static constexpr double kScrollSeconds = 0.3;

  NXChangePasswordViewController();

  void viewDidLoad() override;
  // Leaving its navigation, the screen lets go of the cloud's answers it waits for.
  void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;
  void back();
  void viewTapped();
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  void updatePasswordButtonPressed();
  bool checkAllpasswordRight();
  void processLogout();

  void cloudUserModifyPassWordSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserModifyPassWordFailed(const std::string& code, const Value& userID,
                                     const Value& queueNub) override;
  void cloudUserModifyPassWordNetWorkError(const std::string& errorType, int userType,
                                           const Value& queueNub) override;

  std::shared_ptr<ui::ScrollView> myScrollView;
  std::shared_ptr<ui::TextField> theOldPassTextFiled, theNewPassTextField, theRepeatPassTextField;
  std::weak_ptr<ui::Button> updatepasswordBtn;
  std::weak_ptr<ui::TextField> beginingEditTextField;
  std::shared_ptr<User> myUser;

 private:
  void enableBack(bool enabled);
  void stopBeingDelegate();
  void emptyFields();
  void scrollTo(double y, bool animated);
};
