#pragma once
// Profile completion, step 8: the nickname; then the whole profile of the wizard's record goes up to the
// cloud as the account's user record, and only once the cloud has taken it the account's one local row is
// made (or updated) and kept, the account becomes the current one and the home screen opens. A refused or
// failed upload goes back to step 7, storing nothing.

#include <memory>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextField.h"
#include "store/model/User.h"

namespace ui {
class ScrollView;
}

class NXUserRegister8ViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public NXCloudUserDataUploadDelegate {
 public:
  static constexpr int kQueueNub = 900;
  static constexpr std::size_t kLongestName = 32;
  static constexpr double kKeyboardSeconds = 0.3;

  NXUserRegister8ViewController();
  ~NXUserRegister8ViewController() override;

  void viewDidLoad() override;
  // Leaving its navigation, the screen lets go of the cloud's answers it waits for.
  void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;
  bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                               platform::Utf16Range range,
                                                               const std::string& replacement) override;
  void changeFrame();
  void viewTapped();
  void TextField_DidEndOnExit();
  bool isnameRight();
  void nextButtonPressed();
  platform::Value setAllUserDatasOfUpload() const;
  // The account's row made or updated from the wizard's record and saved; false when the save failed.
  bool editUserInfo();
  void cloudUploadFail();
  void back();

  void cloudUserDataUploadSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserDataUploadFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserDataUploadFailedUploadUserID(const std::string& code, const Value& uploadUserID,
                                             const Value& downloadUserID, const Value& queueNub) override;
  void cloudUserDataUploadNetWorkError(const std::string& errorType, int userType,
                                       const Value& queueNub) override;

  std::weak_ptr<ui::TextField> nameTextField;
  std::shared_ptr<ui::ScrollView> myScrollView;
  std::shared_ptr<User> myUser;

 private:
  void takeTouches(bool take);
  void hideOverlay();
  void moveForm(double y);
  void enterApplication();
};
