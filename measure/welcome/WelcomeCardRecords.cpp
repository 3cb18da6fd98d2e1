#include "measure/welcome/WelcomeCardRecords.h"

#include <algorithm>
#include <cctype>

#include "common/encodings/URLEncoding.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"

namespace {

constexpr char kRecordVersion[] = "1.1.2";

std::string storedText(const char* key) {
  return platform::UserDefaults::standard().string(key).value_or("");
}

bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

platform::Value welcomeCardVisitRecord(WelcomeCardOutcome outcome) {
  return platform::Value::makeDictionary({
      {"devId", NXCommDataController::getPhoneGuid()},
      {"ver", kRecordVersion},
      {"btm", ""},
      {"etm", ""},
      {"stms", ""},
      {"surl", storedText(kPageClickImgLinkUrlKey)},
      {"stl", storedText(kPageClickTitleKey)},
      {"stype", std::to_string(static_cast<int>(outcome))},
      {"pId", 0},
  });
}

std::optional<std::string> welcomeCardAddress(const std::string& link, const std::string& personId) {
  if (!startsWithIgnoringCase(link, "http://") && !startsWithIgnoringCase(link, "https://"))
    return std::nullopt;
  std::string address = link.substr(0, link.find('#'));
  const std::string fragment = link.size() > address.size() ? link.substr(address.size()) : "";
  const char joint = address.find('?') == std::string::npos
                         ? '?'
                         : (address.ends_with('?') || address.ends_with('&') ? '\0' : '&');
  if (joint) address += joint;
  return address + "u=" + URLEncodedString(personId) + fragment;
}
