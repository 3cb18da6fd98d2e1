#include "Cloud4Function/actionlog/conversion/OlderPendingConversion.h"

#include <filesystem>
#include <mutex>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/conversion/OlderPendingFiles.h"
#include "Cloud4Function/actionlog/conversion/OlderRecordIdentity.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SerialQueue.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

// What the file's queue holds now.
Array queuedNow(const OlderPendingFile& file, const std::string& userID, Cloud4GenerateLogClass& logs) {
  using Queue = OlderPendingFile::Queue;
  switch (file.queue) {
    case Queue::ActionLog:
      return logs.readActionLogWithDataType(file.type, userID);
    case Queue::EqualSyncLog:
      return logs.readActionLogWithEqualSyncDataType(file.type);
    case Queue::SyncLog:
      if (Value present = logs.readActionLogWithSyncDataType(file.type, userID); present.isDictionary())
        return {present};
      return {};
  }
  return {};
}

// Queues the converted records of one file that are not queued yet; true when all of them are written.
bool queueRecords(const OlderPendingFile& file, const Array& records, const std::string& userID,
                  Cloud4GenerateLogClass& logs) {
  using Queue = OlderPendingFile::Queue;
  Array fresh = recordsNotYetQueued(records, queuedNow(file, userID, logs), file.identity);
  if (fresh.empty()) return true;
  switch (file.queue) {
    case Queue::ActionLog:
      return logs.saveActionLogWithData(fresh, file.type, userID);
    case Queue::EqualSyncLog:
      return logs.saveActionLogWithEqualSyncData(fresh, file.type);
    case Queue::SyncLog:
      return logs.saveActionLogWithSyncData(fresh.front(), file.type, userID);
  }
  return false;
}

void keepAside(const fs::path& path, const std::string& why) {
  std::optional<fs::path> aside = platform::moveAside(path);
  platform::logError(
      "older pending-upload file " + path.filename().string() + " " + why + "; " +
      (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")));
}

void convertFile(const OlderPendingFile& file, const fs::path& path, const std::string& userID,
                 Cloud4GenerateLogClass& logs) {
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
  if (!queueRecords(file, records, userID, logs)) {
    platform::logError("the records of older pending-upload file " + path.filename().string() +
                       " could not be queued; the file stays for the next run");
    return;
  }
  fs::remove(path, error);
  if (error)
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
