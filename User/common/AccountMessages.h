#pragma once
// The texts the account screens show for the cloud's answers: the network-error table they share and each
// operation's refusal codes. Texts are keys of the string table (see AccountAlerts) unless a screen shows
// them as they stand.

#include <string>

namespace account_messages {

inline constexpr char kOK[] = "OK";
inline constexpr char kError[] = "Error";
inline constexpr char kWarning[] = "Warning";
inline constexpr char kWebsiteError[] = "Website error";
inline constexpr char kUnknownReasons[] = "Unknown reasons";
inline constexpr char kLoginFail[] = "Login fail";
// An account the phone could not keep.
inline constexpr char kSyncingFailed[] = "Syncing failed";
inline constexpr char kNotConnected[] = "Not connected to network";
inline constexpr char kNetworkTimeout[] = "Network timeout";
inline constexpr char kUploading[] = "Uploading...";
inline constexpr char kPhoneEmpty[] = "手机号不能为空";
inline constexpr char kPhoneInvalid[] = "不是有效的手机号";
inline constexpr char kPhoneTooLong[] = "手机号码不能超过11位数字";
inline constexpr char kPasswordBlank[] = "Password cannot be blank";
inline constexpr char kPasswordLength[] = "Password must be between 6-128 characters.";
inline constexpr char kNetworkConnectionError[] = "网络连接错误";

// The message of a network error type ("101" to "105"); `other` for any other type.
std::string networkErrorMessage(const std::string& errorType, const std::string& other);

// A refused password sign-in (every code but "204").
std::string loginFailureMessage(const std::string& code);
// A refused forgotten-password request.
std::string findPasswordFailureMessage(const std::string& code);
// A refused SMS-code request and a refused code.
std::string verifyCodeRequestFailureMessage(const std::string& code);
std::string verifyCodeFailureMessage(const std::string& code);
// A refused profile upload of the profile completion.
std::string profileUploadFailureMessage(int code);

}  // namespace account_messages
