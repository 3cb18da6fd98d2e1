// The labels of the update check's alerts: the label bundle's text in the person's language, which the
// application's own string table overrides.

#include <filesystem>

#include "app/update/Vernio.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/LocalizedStrings.h"

namespace {

constexpr char kLabelBundle[] = "Vernio.bundle";
constexpr char kLabelTable[] = "Vernio.json";

std::filesystem::path labelBundle() {
  return platform::AppDirectories::resource(kLabelBundle);
}

bool hasLocalization(const std::string& language) {
  return std::filesystem::is_directory(labelBundle() / (language + ".lproj"));
}

}  // namespace

// The choice is made once and cached. Without useAllAvailableLanguages or a label bundle it stays
// empty, so the bundle root is used.
const std::string& Vernio::labelLanguage() {
  if (!labelLanguage_) {
    labelLanguage_.emplace();
    if (settings_.useAllAvailableLanguages && std::filesystem::is_directory(labelBundle())) {
      const std::vector<std::string> preferred = platform::DeviceFacts::current().preferredLanguages;
      // With no preferred languages, "en" is tried.
      std::string language = preferred.empty() ? "en" : preferred.front();
      // A regional tag falls back to its base: "pt-BR" without pt-BR.lproj tries "pt". If neither
      // folder exists, the choice stays empty.
      if (!hasLocalization(language)) language = language.substr(0, language.find('-'));
      if (hasLocalization(language)) labelLanguage_ = language;
    }
  }
  return *labelLanguage_;
}

std::string Vernio::localizedStringForKey(const std::string& key, const std::string& defaultText) {
  std::filesystem::path table = labelBundle();
  if (!labelLanguage().empty()) table /= labelLanguage() + ".lproj";
  std::string text = defaultText;
  // A missing file, unreadable JSON or a non-string entry leaves defaultText.
  if (auto json = platform::readTextFile(table / kLabelTable)) {
    if (auto labels = platform::parseJson(*json); labels && (*labels)[key].isString())
      text = (*labels)[key].string();
  }
  // The application's string table answers the key itself when it has no entry.
  std::string own = platform::localized(key);
  return own == key ? text : own;
}

std::string Vernio::inThisVersionTitle() {
  return localizedStringForKey("VernioInThisVersionTitle", "New in this version");
}

std::string Vernio::versionLabelFormat() {
  return localizedStringForKey("VernioVersionLabelFormat", "Version %@");
}

std::string Vernio::okButtonLabel() {
  // The fallback text is itself taken from the application's string table.
  return localizedStringForKey("VernioOKButton", platform::localized("OK"));
}
