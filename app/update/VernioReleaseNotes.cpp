// The release notes of the versions a lookup found, and of the application's own release-notes list.

#include <algorithm>
#include <vector>

#include "app/update/Vernio.h"
#include "app/update/VersionComparison.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"

std::optional<std::string> Vernio::versionDetailsInDict(const std::string& version,
                                                        const platform::Dictionary& versions) {
  // A missing version, or notes that are neither a string nor an array, give none.
  auto found = versions.find(version);
  if (found == versions.end()) return std::nullopt;
  const platform::Value& notes = found->second;
  if (notes.isString()) return notes.string();
  if (!notes.isArray()) return std::nullopt;
  std::string joined;
  // Array notes are joined by newlines: ["Fix","Speed"] becomes "Fix\nSpeed".
  for (const platform::Value& line : notes.array()) {
    if (!joined.empty()) joined += '\n';
    joined += line.stringValue();
  }
  return joined;
}

std::optional<std::string> Vernio::versionDetailsSince(const std::string& version,
                                                       const platform::Dictionary& versions) {
  // Preview mode compares against "0", so every listed version above "0" counts as newer.
  const std::string since = settings_.previewMode ? "0" : version;
  std::vector<std::string> newestFirst;
  for (const auto& [listed, notes] : versions) newestFirst.push_back(listed);
  // Newest first; the stable sort keeps dictionary order among versions that compare equal.
  std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const std::string& a, const std::string& b) {
    return compareVersionDescending(a, b) < 0;
  });

  bool found = false;
  std::string text;
  for (const std::string& listed : newestFirst) {
    // Skips versions that are not strictly newer than since.
    if (compareVersion(listed, since) != 1) continue;
    found = true;
    if (settings_.groupNotesByVersion) {
      std::string heading = versionLabelFormat();
      // Only the first "%@" is replaced: "Version %@" becomes "Version 2.1".
      if (std::size_t at = heading.find("%@"); at != std::string::npos) heading.replace(at, 2, listed);
      text += heading + "\n\n";
    }
    text += versionDetailsInDict(listed, versions).value_or("") + "\n";
    if (settings_.groupNotesByVersion) text += "\n";
  }
  if (!found) return std::nullopt;
  // Trims the leading and trailing newlines: "Version 2.1\n\nFix\n\n" becomes "Version
  // 2.1\n\nFix". If there are only newlines, the result is an empty string, not none.
  const std::size_t first = text.find_first_not_of('\n');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of('\n') - first + 1);
}

std::string Vernio::mostRecentVersionInDict(const platform::Dictionary& versions) {
  std::string latest;
  for (const auto& [listed, notes] : versions) {
    // An empty dictionary gives "".
    if (latest.empty() || compareVersion(listed, latest) == 1) latest = listed;
  }
  return latest;
}

const std::optional<std::string>& Vernio::versionDetails() {
  if (!versionDetails_) {
    // Once viewed, only the installed version's own notes are given; otherwise notes newer than
    // the recorded version, where no record means every version. The nested optional caches a none
    // result as well.
    versionDetails_ = viewedVersionDetails()
                          ? versionDetailsInDict(settings_.applicationVersion, localVersionsDict())
                          : versionDetailsSince(lastVersion().value_or(""), localVersionsDict());
  }
  return *versionDetails_;
}

const platform::Dictionary& Vernio::localVersionsDict() {
  if (!localVersionsDict_) {
    // Emplaced first, so a missing or non-dictionary list is cached as empty and not read again.
    localVersionsDict_.emplace();
    if (!settings_.localVersionsPlistPath.empty()) {
      auto list = platform::readPropertyListFile(
          platform::AppDirectories::resource(settings_.localVersionsPlistPath));
      if (list && list->isDictionary()) localVersionsDict_ = list->dictionary();
    }
  }
  return *localVersionsDict_;
}
