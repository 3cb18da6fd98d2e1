/*
 * Maps the cloud's string codes to the texts the account screens show. Each operation has its own
 * static table and its own text for a code the table lacks, and every lookup goes through one
 * helper.
 */
#include "User/common/AccountMessages.h"

#include <map>

namespace account_messages {
namespace {

std::string lookup(const std::map<std::string, std::string>& table, const std::string& key,
                   const std::string& other) {
  // Returns `other` for an absent key, so an unknown or empty code never fails.
  auto found = table.find(key);
  return found == table.end() ? other : found->second;
}

}  // namespace

std::string networkErrorMessage(const std::string& errorType, const std::string& other) {
  // "103" and "104" share one text; any type other than "101" to "105" returns the caller's
  // `other`.
  static const std::map<std::string, std::string> kMessages = {{"101", kNotConnected},
                                                               {"102", kNetworkTimeout},
                                                               {"103", "Network error"},
                                                               {"104", "Network error"},
                                                               {"105", kUnknownReasons}};
  return lookup(kMessages, errorType, other);
}

std::string loginFailureMessage(const std::string& code) {
  static const std::map<std::string, std::string> kMessages = {{"206", "User account locked"},
                                                               {"207", "User account blocked"},
                                                               {"209", "User does not exist."},
                                                               {"300", kUnknownReasons}};
  // Codes outside the table, "204" included, fall back to kWebsiteError.
  return lookup(kMessages, code, kWebsiteError);
}

std::string findPasswordFailureMessage(const std::string& code) {
  static const std::map<std::string, std::string> kMessages = {
      {"200", "发送密码失败"},
      {"201", "手机号码重复"},
      {"202", "无效手机号"},
      {"203", "The password does not meet the requirements"},
      {"204", "Phone number is incorrect"},
      {"205", "This user account is not registered"},
      {"206", "User is locked out"},
      {"207", "The user is disable"},
      {"209", "User does not exist."},
      {"500", "Server Inner Exception"}};
  // Codes outside the table fall back to kUnknownReasons.
  return lookup(kMessages, code, kUnknownReasons);
}

std::string verifyCodeRequestFailureMessage(const std::string& code) {
  static const std::map<std::string, std::string> kMessages = {{"226", "手机号码不符合要求"},
                                                               {"227", "获取验证码操作频繁，请稍后再试"}};
  // Only "226" and "227" have their own texts; every other code gets the general request-failure
  // text.
  return lookup(kMessages, code, "获取验证码失败");
}

std::string verifyCodeFailureMessage(const std::string& code) {
  // Only "228" is told apart; any other code, including an empty one, gets the same text.
  return code == "228" ? "验证码过期" : "验证码不正确";
}

std::string profileUploadFailureMessage(int code) {
  static const std::map<std::string, std::string> kMessages = {
      {"202", "Not a valid email"},
      {"203", "Password does not meet the requirements"},
      {"206", "User account locked"},
      {"207", "User account blocked"},
      {"208", "Cannot update when user name does not exist"},
      {"209", "User does not exist."}};
  // The integer is turned into its decimal text before the lookup, so 202 matches "202"; any code
  // outside the table, a negative one included, gets the general edit-failure text.
  return lookup(kMessages, std::to_string(code), "Failed to edit user profile");
}

}  // namespace account_messages
