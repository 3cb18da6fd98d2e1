#include "measure/welcome/WelcomeCardRecords.h"

#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"

namespace {

constexpr char kRecordVersion[] = "1.1.2";

std::string storedText(const char* key) {
  return platform::UserDefaults::standard().string(key).value_or("");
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
