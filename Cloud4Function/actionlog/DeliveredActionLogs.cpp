// What the upload channel does to an owner's pending uploads once the cloud has answered a batch.

#include <algorithm>
#include <iterator>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

namespace {

// The reading an entry belongs to; "" for an entry that names none (it then stands alone).
std::string readingOf(const platform::Value& entry) {
  const platform::Value& identifier = entry["PhoneDataID"];
  return identifier.isString() ? identifier.string() : "";
}

}  // namespace

Cloud4GenerateLogClass::DeliveredTrim Cloud4GenerateLogClass::deleteDeliveredActionLogWithDataType(
    int dataType, const std::string& delOwner, const platform::Array& delivered) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, delOwner);
  if (!path) return {};
  PropertyListArrayFile file(*path);
  // Normally the batch still leads the queue: it leaves as it is, without reading the rest. Only appends can
  // come between the look and the cut, as one batch of a queue is in flight at a time.
  if (readFirstActionLogsWithDataType(dataType, delOwner, delivered.size()) == delivered) {
    std::optional<platform::Array> removed = file.removeFirst(delivered.size());
    return {removed.value_or(platform::Array{}), countActionLogWithDataType(dataType, delOwner)};
  }
  DeliveredTrim trim;
  file.update([&](platform::Array& entries) {
    auto searchFrom = entries.begin();
    for (const platform::Value& sent : delivered) {
      auto found = std::find(searchFrom, entries.end(), sent);
      if (found == entries.end()) found = std::find(entries.begin(), entries.end(), sent);
      if (found == entries.end()) continue;
      trim.removed.push_back(std::move(*found));
      searchFrom = entries.erase(found);
    }
    trim.left = entries.size();
  });
  return trim;
}

void Cloud4GenerateLogClass::moveFirstReadingActionLogsToEndWithDataType(int dataType,
                                                                         const std::string& moveOwner) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, moveOwner);
  if (!path) return;
  PropertyListArrayFile(*path).update([](platform::Array& entries) {
    if (entries.size() < 2) return;
    std::string reading = readingOf(entries.front());
    auto sameReading = [&](const platform::Value& entry) {
      return !reading.empty() && readingOf(entry) == reading;
    };
    // Everything else keeps its order in front; the reading's entries follow in theirs.
    auto moved = std::stable_partition(entries.begin() + 1, entries.end(),
                                       [&](const platform::Value& entry) { return !sameReading(entry); });
    std::rotate(entries.begin(), entries.begin() + 1, moved);
  });
}
