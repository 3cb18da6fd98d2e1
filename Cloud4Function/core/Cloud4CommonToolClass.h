#pragma once
// The small class operations the cloud client needs everywhere: digests, the app and phone identifiers,
// the phone facts of the configure string, form-value escaping, reachability, validators, the whole-hour
// time zone of upload records, the older generation's date texts and the account name the cloud sees.
// Stateless; safe to call from the workers' queues.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class Cloud4CommonToolClass {
 public:
  // 32 lower-case hexadecimal digits of the UTF-8 bytes; " " (one space) for an empty text.
  static std::string md5Digest(std::string_view text);
  static std::string getApplicationVersion();

  // User-defaults "AppUUID" / "PhoneUUID", generated (36-character UUID text) and saved when missing.
  static std::string getAppGuid();
  static void delAppGuid();
  static std::string getPhoneGuid();

  static bool isValidateEmail(std::string_view text);
  static bool isValidatePhoneNub(std::string_view text);

  static std::string getLanguage();
  static std::string getNation();
  static std::string getIosVersion();
  static std::string getiPhoneName();

  // Percent-escapes a form value: everything but letters, digits and "-._~" (so "&", "=", "+" and "%" too).
  static std::string URLSymbolConvert(std::string_view text);
  static std::string URLDecodeSymbolConvert(std::string_view text);

  static std::string getDeviceToken();
  // The signed-in account name as the cloud sees it under the given server type.
  static std::string getCurrentUN(int serverType);
  // The cloud client's log hook; it does nothing.
  static void cloudLog(std::string_view text);
  static bool getNetWorkIsExistence();
  // 1 "VT", 2 "BP", 3 "HS", 4 "BG", 5 "PO"; 1 for anything else.
  static int getAppTypeFromAppName(std::string_view appName);
  // The device zone's offset from UTC in whole hours, cut toward zero, as a floating-point number.
  static double getTimeZone();
  // Seconds since 1970 of an "MM-dd-yyyy HH:mm:ss" text in the device's zone, cut toward zero; 0 when the
  // text does not parse.
  static std::int64_t getTSFromDateStr(std::string_view text);

  // The stored access token of a cloud user id; "" when none is stored.
  static std::string commandGetTokenForUser(const std::string& userID);
  // Family members' tokens: for each {"mberId", "memberToken", "memberRefreshToken"}, the non-empty tokens
  // into the record of the member's id. Restarts nothing.
  static void DVXcommandSaveTokenWithInfo(const platform::Array& members);

  // The running application is the one that ships: its bundle identifier equals the configured
  // "cloud.shippingBundleIdentifier" without regard to case (an empty identifier never does).
  static bool isShippingApplication();
};
