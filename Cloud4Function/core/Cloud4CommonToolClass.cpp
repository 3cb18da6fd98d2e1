/*
 * Collects stateless helpers that the cloud code calls for device, locale, network and account
 * facts, plus two identifiers kept in user defaults. The app and phone identifiers are created on
 * first request and stored, so later requests return the same value until delAppGuid removes the
 * app one. Several helpers fall back to a fixed default when the platform reports nothing.
 */
#include "Cloud4Function/core/Cloud4CommonToolClass.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextCoding.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kAppUUIDKey = "AppUUID";
constexpr const char* kPhoneUUIDKey = "PhoneUUID";

std::string storedOrNewIdentifier(const char* key) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // An empty stored string counts as missing and is replaced by a new UUID, which is stored for
  // later calls.
  if (auto stored = defaults.string(key); stored && !stored->empty()) return *stored;
  std::string identifier = platform::uuidString();
  defaults.setString(key, identifier);
  defaults.synchronize();
  return identifier;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Compares byte by byte after ASCII lower-casing; strings of different length never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string Cloud4CommonToolClass::md5Digest(std::string_view text) {
  // Empty input returns a single space instead of a digest.
  if (text.empty()) return " ";
  return platform::md5Hex(text);
}

std::string Cloud4CommonToolClass::getApplicationVersion() {
  return platform::DeviceFacts::current().buildVersion;
}

std::string Cloud4CommonToolClass::getAppGuid() {
  return storedOrNewIdentifier(kAppUUIDKey);
}

void Cloud4CommonToolClass::delAppGuid() {
  // After removal, the next getAppGuid call creates and stores a new identifier.
  platform::UserDefaults::standard().remove(kAppUUIDKey);
  platform::UserDefaults::standard().synchronize();
}

std::string Cloud4CommonToolClass::getPhoneGuid() {
  return storedOrNewIdentifier(kPhoneUUIDKey);
}

bool Cloud4CommonToolClass::isValidateEmail(std::string_view text) {
  return platform::regexMatchesEntirely(R"(^\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)", text);
}

// "1", one of 3, 5, 7 and 8, then nine digits: the one mobile-number rule of the client and its screens.
bool Cloud4CommonToolClass::isValidatePhoneNub(std::string_view text) {
  return platform::regexMatchesEntirely("1[3578][0-9]{9}", text);
}

std::string Cloud4CommonToolClass::getLanguage() {
  const std::vector<std::string> languages = platform::DeviceFacts::current().preferredLanguages;
  if (languages.empty()) return "en";
  const std::string& first = languages.front();
  // The two Chinese script tags are returned whole. Any other tag is cut at its first "-", so
  // "en-US" gives "en" and "fr" stays "fr". A tag starting with "-" falls back to "en".
  if (first == "zh-Hant" || first == "zh-Hans") return first;
  std::string code = first.substr(0, first.find('-'));
  return code.empty() ? "en" : code;
}

std::string Cloud4CommonToolClass::getNation() {
  std::string country = platform::Locale::regionCode(platform::Locale::current());
  return country.empty() ? "US" : country;
}

std::string Cloud4CommonToolClass::getIosVersion() {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  // The fallback is used only when both parts are empty; if only one part is empty, the result is
  // the other part with a space.
  if (facts.systemName.empty() && facts.systemVersion.empty()) return "iOSX 6.0";
  return facts.systemName + " " + facts.systemVersion;
}

std::string Cloud4CommonToolClass::getiPhoneName() {
  std::string model = platform::DeviceFacts::current().model;
  return model.empty() ? "iPhoneX" : model;
}

std::string Cloud4CommonToolClass::URLSymbolConvert(std::string_view text) {
  return platform::percentEncode(text);
}

std::string Cloud4CommonToolClass::URLDecodeSymbolConvert(std::string_view text) {
  return std::string(text);
}

std::string Cloud4CommonToolClass::getDeviceToken() {
  return platform::UserDefaults::standard().string("myToken").value_or("");
}

std::string Cloud4CommonToolClass::getCurrentUN(int serverType) {
  std::string name = platform::UserDefaults::standard().string("myCurrentUN").value_or("");
  if (name.empty()) return "";
  // Builds other than the shipping one show the cloud a test account name.
  if (serverType == 8 || isShippingApplication()) return name;
  // Server type 9 adds the "T_" prefix, so "amy" becomes "T_amy". Any other server type outside
  // the shipping build gives an empty name.
  if (serverType == 9) return "T_" + name;
  return "";
}

void Cloud4CommonToolClass::cloudLog(std::string_view) {}

bool Cloud4CommonToolClass::getNetWorkIsExistence() {
  std::optional<platform::ReachabilityFlags> flags = platform::Reachability::flagsForDefaultRoute();
  // No flags, an unreachable route, or a route that needs a connection first all count as no
  // network.
  return flags && flags->reachable && !flags->connectionRequired;
}

int Cloud4CommonToolClass::getAppTypeFromAppName(std::string_view appName) {
  // Matching is exact and case-sensitive, so "bp" or any unknown name gives 1.
  if (appName == "BP") return 2;
  if (appName == "HS") return 3;
  if (appName == "BG") return 4;
  if (appName == "PO") return 5;
  return 1;
}

double Cloud4CommonToolClass::getTimeZone() {
  int seconds = platform::TimeZone::device().secondsFromGmt(platform::Date::now());
  // Integer division truncates toward zero before the conversion: +19800 s gives 5 and -12600 s
  // gives -3, so half-hour offsets lose their fraction.
  return static_cast<double>(seconds / 3600);
}

std::int64_t Cloud4CommonToolClass::getTSFromDateStr(std::string_view text) {
  // The shared formatters of the platform are safe for concurrent conversion runs.
  std::optional<platform::Date> date =
      platform::parseDate(text, "MM-dd-yyyy HH:mm:ss", "en_US", platform::TimeZone::device());
  // Text that does not fit the format in the device zone gives 0. Fractional seconds are cut
  // toward zero.
  if (!date) return 0;
  return static_cast<std::int64_t>(std::trunc(date->secondsSince1970));
}

std::string Cloud4CommonToolClass::commandGetTokenForUser(const std::string& userID) {
  return CloudTokenStore::accessToken(userID);
}

void Cloud4CommonToolClass::DVXcommandSaveTokenWithInfo(const platform::Array& members) {
  for (const platform::Value& member : members) {
    std::string id = member["mberId"].stringValue();
    // Members without a "mberId" are skipped; each of the others has both its tokens merged under
    // its id.
    if (id.empty()) continue;
    CloudTokenStore::mergeTokens(id, member["memberToken"].stringValue(),
                                 member["memberRefreshToken"].stringValue());
  }
}

bool Cloud4CommonToolClass::isShippingApplication() {
  std::string running = platform::DeviceFacts::current().bundleIdentifier;
  std::string shipping = platform::Configuration::shared().string("cloud.shippingBundleIdentifier");
  // An empty running identifier is rejected outright, and an unset configured identifier never
  // equals a non-empty one, so both cases give false.
  return !running.empty() && equalIgnoringCase(running, shipping);
}
