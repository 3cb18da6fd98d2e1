/*
 * Builds the welcome card's page-visit record from two stored strings and the outcome's number.
 */
#include "measure/welcome/WelcomeCardRecords.h"

#include "platform/foundation/UserDefaults.h"
#include "store/push/PageVisitRecord.h"

namespace {

std::string storedText(const char* key) {
  return platform::UserDefaults::standard().string(key).value_or("");
}

}  // namespace

platform::Value welcomeCardVisitRecord(WelcomeCardOutcome outcome) {
  // A missing default becomes an empty string. The outcome is passed as text, for example Closed
  // as "2".
  return pageVisitRecord(storedText(kPageClickImgLinkUrlKey), storedText(kPageClickTitleKey),
                         std::to_string(static_cast<int>(outcome)), platform::Value(0));
}
