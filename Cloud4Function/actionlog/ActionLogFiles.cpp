/*
 * File side of the action-log queues. Each queue is a property-list array file whose path
 * ActionLogNames derives from owner and type; when it gives no path, every method returns empty,
 * zero, false or does nothing. Owner queues are read in ranges, counted, searched, appended to,
 * trimmed from the front with a push of the removed entries, or rotated. Sync queues hold one root
 * value, except type 12, which appends. Equal-sync queues are keyed by type alone and pruned by an
 * owner pattern. Every save logs "writeLog:1" or "writeLog:0".
 */
#include <algorithm>
#include <cstdint>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/NewReadingPush.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "Cloud4Function/actionlog/records/RecordBuilder.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "platform/foundation/LikePattern.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "store/NXCommDataController.h"

namespace {

constexpr char kPreparationQueue[] = "action-log-preparation";

// A count from a caller; a negative one counts nothing.
std::size_t countFrom(int count) {
  // Example: -3 gives 0, so removeFirst(0) takes nothing.
  return count <= 0 ? 0 : static_cast<std::size_t>(count);
}

void logWrite(bool written) {
  Cloud4CommonToolClass::cloudLog("writeLog:" + std::to_string(written ? 1 : 0));
}

}  // namespace

std::optional<std::int64_t> Cloud4GenerateLogClass::getTimeIntervalFrom(const platform::Value& dictionary,
                                                                        std::string_view key) const {
  return wholeSecondsSince1970(dictionary[key]);
}

std::optional<std::filesystem::path> Cloud4GenerateLogClass::getLogPathWithDataType(
    int dataType, const std::string& dataOwner) const {
  return ActionLogNames::actionLogPath(dataOwner, dataType);
}

std::optional<std::filesystem::path> Cloud4GenerateLogClass::getLogPathWithSyncDataType(
    int syncType, const std::string& dataOwner) const {
  return ActionLogNames::syncLogPath(dataOwner, syncType);
}

std::filesystem::path Cloud4GenerateLogClass::getLogPathWithEqualSyncDataType(int equalSyncType) const {
  return ActionLogNames::equalSyncLogPath(equalSyncType);
}

platform::Array Cloud4GenerateLogClass::readActionLogWithDataType(int dataType,
                                                                  const std::string& dataOwner) const {
  // SIZE_MAX as the count asks for every entry from the first one.
  return readActionLogsWithDataType(dataType, dataOwner, 0, SIZE_MAX);
}

platform::Array Cloud4GenerateLogClass::readFirstActionLogsWithDataType(int dataType,
                                                                        const std::string& dataOwner,
                                                                        std::size_t count) const {
  return readActionLogsWithDataType(dataType, dataOwner, 0, count);
}

platform::Array Cloud4GenerateLogClass::readActionLogsWithDataType(int dataType, const std::string& dataOwner,
                                                                   std::size_t from,
                                                                   std::size_t count) const {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, dataOwner);
  if (!path) return {};
  // A missing or unreadable file reads as an empty array.
  return PropertyListArrayFile(*path).readRange(from, count).value_or(platform::Array{});
}

std::size_t Cloud4GenerateLogClass::countActionLogWithDataType(int dataType,
                                                               const std::string& dataOwner) const {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, dataOwner);
  if (!path) return 0;
  return PropertyListArrayFile(*path).count().value_or(0);
}

std::optional<Cloud4GenerateLogClass::FoundActionLog> Cloud4GenerateLogClass::findActionLogWithDataType(
    int dataType, const std::string& dataOwner,
    const std::function<bool(const platform::Value&)>& matches) const {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, dataOwner);
  if (!path) return std::nullopt;
  FoundActionLog found;
  // Returning false stops the visit at the first match. When nothing matches, the entry stays
  // unset, but the queue length is still reported.
  std::optional<std::size_t> length = PropertyListArrayFile(*path).visit([&](const platform::Value& entry) {
    if (!matches(entry)) return true;
    found.entry = entry;
    return false;
  });
  if (length) {
    found.queueLength = *length;
    return found;
  }
  std::error_code error;
  // A failed existence check counts as "there". So an unreadable queue gives nullopt, and only a
  // queue whose file and journal are both absent gives an empty result with length 0.
  const bool there = std::filesystem::exists(*path, error) || error ||
                     std::filesystem::exists(QueueJournal::pathFor(*path), error) || error;
  return there ? std::nullopt : std::optional(FoundActionLog{});
}

platform::Value Cloud4GenerateLogClass::readActionLogWithSyncDataType(int syncType,
                                                                      const std::string& dataOwner) const {
  std::optional<std::filesystem::path> path = getLogPathWithSyncDataType(syncType, dataOwner);
  if (!path) return {};
  // A missing or unreadable sync file gives a null value.
  return PropertyListArrayFile(*path).readRoot().value_or(platform::Value());
}

platform::Array Cloud4GenerateLogClass::readActionLogWithEqualSyncDataType(int equalSyncType) const {
  return PropertyListArrayFile(getLogPathWithEqualSyncDataType(equalSyncType))
      .read()
      .value_or(platform::Array{});
}

// Preparation runs asynchronously on a named serial queue; nothing waits for it to finish.
void Cloud4GenerateLogClass::prepareActionLogWithDataType(int dataType, const std::string& dataOwner) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, dataOwner);
  if (!path) return;
  // Made on this thread: the queue's thread must not look up the per-process state while a reset may drop it.
  platform::SerialQueue::named(kPreparationQueue).async([file = PropertyListArrayFile(*path)]() mutable {
    file.prepare();
  });
}

bool Cloud4GenerateLogClass::saveActionLogWithData(const platform::Array& data, int dataType,
                                                   const std::string& dataOwner) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, dataOwner);
  // A missing path counts as a failed write and is still logged.
  bool written = path && PropertyListArrayFile(*path).append(data);
  logWrite(written);
  return written;
}

bool Cloud4GenerateLogClass::saveActionLogWithSyncData(const platform::Value& data, int syncType,
                                                       const std::string& dataOwner) {
  std::optional<std::filesystem::path> path = getLogPathWithSyncDataType(syncType, dataOwner);
  bool written = false;
  if (path) {
    PropertyListArrayFile file(*path);
    // Sync type 12 builds bound-device records in the dispatch table, and they accumulate. Every
    // other sync type keeps only its latest record.
    written = syncType == 12 ? file.append({data}) : file.replace(data);
  }
  logWrite(written);
  return written;
}

bool Cloud4GenerateLogClass::saveActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType) {
  bool written = PropertyListArrayFile(getLogPathWithEqualSyncDataType(equalSyncType)).append(data);
  logWrite(written);
  return written;
}

void Cloud4GenerateLogClass::deleteActionLogWithDataType(int dataType, const std::string& delOwner,
                                                         int delNub) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, delOwner);
  if (!path) return;
  // removeFirst gives back the entries it removed; nullopt means nothing is pushed.
  std::optional<platform::Array> delivered = PropertyListArrayFile(*path).removeFirst(countFrom(delNub));
  if (!delivered) return;
  // The push runs later on the main run loop, so the owner and entries are captured by value. The
  // member user name falls back to "".
  platform::RunLoop::main().post([delOwner, delivered = std::move(*delivered)] {
    sendNewReadingPushRecords(NXCommDataController::getMemberUserUN().value_or(""), delOwner, delivered);
  });
}

void Cloud4GenerateLogClass::moveActionLogWithDataType(int dataType, const std::string& moveOwner,
                                                       int moveNub) {
  std::optional<std::filesystem::path> path = getLogPathWithDataType(dataType, moveOwner);
  // A negative count leaves the queue unchanged.
  if (path && moveNub >= 0) PropertyListArrayFile(*path).moveFirstToEnd(static_cast<std::size_t>(moveNub));
}

void Cloud4GenerateLogClass::deleteActionLogWithEqualSyncDataType(int equalSyncType, int delNub,
                                                                  const std::string& dataOwner) {
  const std::vector<std::string>& keys = CloudOperationTable::equalKeyArray();
  // A type outside the key table removes nothing.
  if (equalSyncType < 0 || static_cast<std::size_t>(equalSyncType) >= keys.size()) return;
  const std::string& keyField = keys[static_cast<std::size_t>(equalSyncType)];
  // Rows whose key field is a string matching dataOwner as a LIKE pattern are collected, and the
  // first delNub of them are kept in `kept`. Every row equal to one of those is then erased.
  // Example: rows A1, B, A2, A3 with delNub 2 and a pattern matching the A rows leave B and A3.
  PropertyListArrayFile(getLogPathWithEqualSyncDataType(equalSyncType)).update([&](platform::Array& rows) {
    platform::Array kept;
    for (const platform::Value& row : rows) {
      const platform::Value& key = row[keyField];
      if (key.isString() && platform::matchesLikePattern(key.string(), dataOwner)) kept.push_back(row);
    }
    kept.resize(std::min(countFrom(delNub), kept.size()));
    std::erase_if(rows, [&](const platform::Value& row) {
      return std::find(kept.begin(), kept.end(), row) != kept.end();
    });
  });
}

void Cloud4GenerateLogClass::deleteActionLogWithSyncDataType(int syncType, const std::string& delOwner,
                                                             int delNub) {
  std::optional<std::filesystem::path> path = getLogPathWithSyncDataType(syncType, delOwner);
  // Unlike owner queues, removed sync entries are discarded without any push.
  if (path) PropertyListArrayFile(*path).removeFirst(countFrom(delNub));
}

bool Cloud4GenerateLogClass::delAllCloudCacheDataForDataOwner(const std::string& dataOwner) {
  // An unacceptable owner leaves every file untouched; the method returns true in every case.
  if (!ActionLogNames::isAcceptableOwner(dataOwner)) return true;
  // Removes the owner queues for types 0 up to kCloudDataTypeCount-1; sync and equal-sync queues
  // are not touched.
  for (int dataType = 0; dataType < kCloudDataTypeCount; ++dataType)
    if (auto path = getLogPathWithDataType(dataType, dataOwner)) PropertyListArrayFile(*path).remove();
  return true;
}
