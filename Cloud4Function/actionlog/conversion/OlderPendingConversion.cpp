#include "Cloud4Function/actionlog/conversion/OlderPendingConversion.h"

#include <filesystem>
#include <mutex>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/conversion/OlderPendingFiles.h"
#include "Cloud4Function/actionlog/conversion/OlderRecordIdentity.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SerialQueue.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

// The queue that builds up from the file's entries; nullopt for a sync record, which replaces its file.
std::optional<PropertyListArrayFile> growingQueueOf(const OlderPendingFile& file, const std::string& userID,
                                                    Cloud4GenerateLogClass& logs) {
  using Queue = OlderPendingFile::Queue;
  switch (file.queue) {
    case Queue::ActionLog:
      if (std::optional<fs::path> path = logs.getLogPathWithDataType(file.type, userID))
        return PropertyListArrayFile(*path);
      return std::nullopt;
    case Queue::EqualSyncLog:
      return PropertyListArrayFile(logs.getLogPathWithEqualSyncDataType(file.type));
    case Queue::SyncLog:
      return std::nullopt;
  }
  return std::nullopt;
}

// Puts the sync record in its file unless it is there already (a run that ended before removing the older
// file); true when it is there now.
bool saveSyncRecord(const OlderPendingFile& file, const Array& records, const std::string& userID,
                    Cloud4GenerateLogClass& logs) {
  Array present;
  if (Value queued = logs.readActionLogWithSyncDataType(file.type, userID); queued.isDictionary())
    present.push_back(std::move(queued));
  Array fresh = recordsNotYetQueued(records, present, file.identity);
  return fresh.empty() || logs.saveActionLogWithSyncData(fresh.front(), file.type, userID);
}

void keepAside(const fs::path& path, const std::string& why) {
  std::optional<fs::path> aside = platform::moveAside(path);
  platform::logError(
      "older pending-upload file " + path.filename().string() + " " + why + "; " +
      (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")));
}

void convertFile(const OlderPendingFile& file, const fs::path& path, const std::string& userID,
                 Cloud4GenerateLogClass& logs) {
  std::optional<PropertyListArrayFile> queue = growingQueueOf(file, userID, logs);
  // A run that ended after queuing the file's records and before removing the file.
  if (queue && queue->finishMoveFrom(path)) return;
  std::error_code error;
  if (!fs::exists(path, error)) return;
  platform::PropertyListError damage;
  std::optional<Value> root = platform::readPropertyListFile(path, &damage);
  if (!root) {
    // A file that vanished or cannot be opened now is looked at again by the next run.
    if (!damage.message.empty()) keepAside(path, "is not a property list");
    return;
  }
  if (file.holdsOneRecord ? !root->isDictionary() : !root->isArray()) {
    keepAside(path, file.holdsOneRecord ? "holds no dictionary" : "holds no array");
    return;
  }
  Array older = file.holdsOneRecord ? Array{*root} : root->array();
  // Older records that fail their tests are left out, as is an entry that is no record.
  Array records = buildRecords(older, 0, file.kind()).value_or(Array{});
  // The records and the file's removal go together: the queue's record of them names the file.
  bool queued = queue ? records.empty() || queue->appendMovedFrom(records, path)
                      : saveSyncRecord(file, records, userID, logs);
  if (!queued) {
    platform::logError("the records of older pending-upload file " + path.filename().string() +
                       " could not be queued; the file stays for the next run");
    return;
  }
  if ((!queue || records.empty()) && !fs::remove(path, error))
    platform::logError("older pending-upload file " + path.filename().string() + " could not be removed");
}

std::mutex& runLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void OlderPendingConversion::start(const std::string& userID) {
  platform::SerialQueue::named(kQueueLabel).async([userID] { run(userID); });
}

void OlderPendingConversion::run(const std::string& userID) {
  std::lock_guard guard(runLock());
  if (!ActionLogNames::isAcceptableOwner(userID))
    platform::logError(
        "older pending uploads: a user id that names no file; only the shared files are converted");
  Cloud4GenerateLogClass logs;
  for (const OlderPendingFile& file : olderPendingFiles())
    if (std::optional<fs::path> path = file.path(userID)) convertFile(file, *path, userID, logs);
}

void Cloud4GenerateLogClass::copyCloud3CacheToCloud4ForUser(const std::string& userID) {
  OlderPendingConversion::start(userID);
}
