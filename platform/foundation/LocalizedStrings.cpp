/*
 * Holds one process-wide table of key to translated text behind a mutex. Loading builds a fresh
 * table outside the lock and swaps it in whole, so a lookup sees either the old table or the new
 * one.
 */
#include "platform/foundation/LocalizedStrings.h"

#include <map>
#include <mutex>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace platform {
namespace {

std::mutex gMutex;
std::map<std::string, std::string, std::less<>> gTable;

}  // namespace

void LocalizedStrings::loadForDevice() {
  DeviceFacts facts = DeviceFacts::current();
  // Only the first preferred language is tried, "en" when the list is empty; a missing file leaves
  // the table empty.
  std::string language = facts.preferredLanguages.empty() ? "en" : facts.preferredLanguages.front();
  load(AppDirectories::resource("strings/" + language + ".json"));
}

void LocalizedStrings::load(const std::filesystem::path& file) {
  std::map<std::string, std::string, std::less<>> table;
  if (auto text = readTextFile(file)) {
    if (auto json = parseJson(*text); json && json->isDictionary()) {
      for (const auto& [key, value] : json->dictionary()) {
        // Entries whose value is not a string are dropped.
        if (value.isString()) table.emplace(key, value.string());
      }
    }
  }
  std::lock_guard lock(gMutex);
  gTable = std::move(table);
}

void LocalizedStrings::clear() {
  std::lock_guard lock(gMutex);
  gTable.clear();
}

std::string LocalizedStrings::lookup(const std::string& key) {
  std::lock_guard lock(gMutex);
  auto it = gTable.find(key);
  // An empty translation counts as missing, so the key is shown instead.
  return it == gTable.end() || it->second.empty() ? key : it->second;
}

}  // namespace platform
