/*
 * Checks texts against the account rules. The rules that use a pattern go through matches, which
 * fails an absent text before any pattern runs.
 */
#include "User/validators/NXVerifyMethodsYQ.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "platform/foundation/Regex.h"

namespace {

bool matches(const char* pattern, const NXVerifyMethodsYQ::Text& text) {
  return text && platform::regexMatchesEntirely(pattern, *text);
}

}  // namespace

bool NXVerifyMethodsYQ::isValidatePhoneNumber(const Text& text) {
  return text && Cloud4CommonToolClass::isValidatePhoneNub(*text);
}

bool NXVerifyMethodsYQ::isValidateThirdUserFormatter(const Text& text) {
  // Even "@mi" alone matches, since the leading part may be empty.
  return matches(".*(@mi|@weixin)$", text);
}

bool NXVerifyMethodsYQ::isValidateEmail(const Text& text) {
  return text && Cloud4CommonToolClass::isValidateEmail(*text);
}

bool NXVerifyMethodsYQ::isValidatePassword1(const Text& text) {
  return matches("^([0-9a-zA-Z]){6,128}$", text);
}

bool NXVerifyMethodsYQ::isValidatePassword2(const Text& text) {
  // The three lookaheads reject texts made only of digits and lower case, only of digits and upper
  // case, or only of letters: "abc123" fails and "Abc123" passes. There is no upper limit on
  // length.
  return matches("^(?![0-9a-z]+$)(?![0-9A-Z]+$)(?![a-zA-Z]+$)[a-zA-Z0-9]+$", text);
}

bool NXVerifyMethodsYQ::isValidateNumber(const Text& text) {
  return matches(R"(^\d+$)", text);
}
