#pragma once
// The one place where what went wrong with a cloud request becomes the error text its caller receives.
//
// Connection codes are the phone's URL-loading codes; the transport reports its failures in them and the
// request road adds its own time-out code. Reply codes come from the envelope's "Result".

#include <string>

namespace CloudConnectionCode {
inline constexpr int kNotConnectedToInternet = -1009;
inline constexpr int kCannotConnectToHost = -1004;
inline constexpr int kNetworkConnectionLost = -1005;
inline constexpr int kTimedOut = -1001;
inline constexpr int kBadURL = -1000;
inline constexpr int kSecureConnectionFailed = -1200;
// The request road's own limit on a request (no answer in time).
inline constexpr int kRequestTimeOut = 102;
}  // namespace CloudConnectionCode

// `CloudErrorType`: the texts that error callbacks and error blocks carry instead of a reply.
namespace CloudErrorType {
inline constexpr const char* kNoConnection = "101";
inline constexpr const char* kConnectionError = "102";
inline constexpr const char* kNoUsableResult = "103";
inline constexpr const char* kRefused = "104";
inline constexpr const char* kNotAnswered = "105";
inline constexpr const char* kBlockRequestNotIssued = "200";
}  // namespace CloudErrorType

// `CloudResultCode`: the values of "ResultMessage" that several operations share.
namespace CloudResultCode {
inline constexpr int kSuccess = 100;
inline constexpr int kAcceptedSuccess = 205;
inline constexpr int kNameOrPasswordRefused = 204;
inline constexpr int kRegionRedirect = 208;
inline constexpr int kTokenExpired = 212;
inline constexpr int kTokenRefused = 218;
inline constexpr int kTokenInvalid = 221;
}  // namespace CloudResultCode

// "101" when the phone is offline, the host cannot be reached or the request could not be opened at all;
// "102" for every other failure, the road's own time-out included.
std::string cloudErrorTypeForConnectionCode(int code);

// The error of a reply whose "Result" is not 1 or 2: 4 gives "104", 5 gives "105", anything else "103".
std::string cloudErrorTypeForResult(long long result);
