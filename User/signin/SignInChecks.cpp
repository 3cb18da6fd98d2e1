/*
 * Runs the sign-in screen's checks in a fixed order and returns the alert of the first one that
 * fails. It also reads the device's language list to choose the title shown for a blank field.
 */
#include "User/signin/SignInChecks.h"

#include "User/common/AccountMessages.h"
#include "User/common/AccountText.h"
#include "User/validators/NXVerifyMethodsYQ.h"
#include "platform/foundation/DeviceFacts.h"

namespace sign_in {

namespace messages = account_messages;

std::optional<CheckAlert> checkAccountAndPassword(const std::string& account, const std::string& password,
                                                  bool chineseFirst) {
  // The reserved guest and demo names skip every check, so they pass even with an empty password.
  if (account == kGuestAccount || account == kDemoAccount) return std::nullopt;
  // This title is used only for the two blank-field alerts; the phone and length alerts always use
  // the error key.
  std::string blankTitle = chineseFirst ? "提示" : messages::kError;
  if (account.empty()) return CheckAlert{blankTitle, "Username cannot be blank"};
  if (password.empty()) return CheckAlert{blankTitle, messages::kPasswordBlank};
  if (!NXVerifyMethodsYQ::isValidatePhoneNumber(account))
    return CheckAlert{messages::kError, "使用者名称必须为有效的手机号码"};
  if (!account_text::isPasswordLengthAllowed(password))
    return CheckAlert{messages::kError, messages::kPasswordLength};
  return std::nullopt;
}

bool isChineseFirst() {
  const auto& languages = platform::DeviceFacts::current().preferredLanguages;
  // An empty language list counts as not Chinese, and the prefix test also matches regional forms
  // such as "zh-Hans-CN".
  return !languages.empty() && languages.front().starts_with("zh-Hans");
}

}  // namespace sign_in
