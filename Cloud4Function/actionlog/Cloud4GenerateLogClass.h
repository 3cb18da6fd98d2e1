#pragma once
// Keeper of the pending uploads and maker of the cloud records that fill them.
//
// Files (all property lists in the Library directory, each changed only under its own lock):
//   ActionLogFile     "<owner>_<10000 + data type>Data.plist": first-in, first-out array of upload records of
//                     one owner and data type. The owner is the account's or a member's cloud user number,
//                     the guest "0000", or a monitor serial.
//   SyncLogFile       "<owner>_<20000 + sync type>SyncData.plist": sync type 12 an array, the others one
//   record. EqualSyncLogFile  "EqualSyncUser_<30000 + type>EqualSyncData.plist": rows of every owner.
// Readers of these files go through the read operations here, which take the same lock as the writers.
//
// The dispatch (addActionLog...) is the one door for local records into the queue: it picks the type's record
// (a field table, records/RecordKinds.h) and appends what is built. Most records yield all of a call's
// records or none; the device records (strip bottles, device times, upgrade consent) leave incomplete ones
// out. Stateless: make instances wherever needed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class Cloud4GenerateLogClass {
 public:
  // Change types of a record: a new, a deleted and a changed local record.
  static constexpr int kChangeTypeNew = 1;
  static constexpr int kChangeTypeDeleted = 2;
  static constexpr int kChangeTypeChanged = 3;

  // Whole seconds since 1970, cut toward zero, when the value under the key is a date; nullopt otherwise.
  std::optional<std::int64_t> getTimeIntervalFrom(const platform::Value& dictionary,
                                                  std::string_view key) const;

  // Paths; nullopt for an owner that may not name a file.
  std::optional<std::filesystem::path> getLogPathWithDataType(int dataType,
                                                              const std::string& dataOwner) const;
  std::optional<std::filesystem::path> getLogPathWithSyncDataType(int syncType,
                                                                  const std::string& dataOwner) const;
  std::filesystem::path getLogPathWithEqualSyncDataType(int equalSyncType) const;

  // Reads for the workers. Missing or unreadable files read as empty. Reading some entries, or counting
  // them, parses only those entries, and nothing at all when the file is as this process last left it.
  platform::Array readActionLogWithDataType(int dataType, const std::string& dataOwner) const;
  platform::Array readFirstActionLogsWithDataType(int dataType, const std::string& dataOwner,
                                                  std::size_t count) const;
  // Entries [from, from + count), fewer where the queue ends.
  platform::Array readActionLogsWithDataType(int dataType, const std::string& dataOwner, std::size_t from,
                                             std::size_t count) const;
  std::size_t countActionLogWithDataType(int dataType, const std::string& dataOwner) const;
  struct FoundActionLog {
    std::optional<platform::Value> entry;  // the first entry that matched; none when none did
    std::size_t queueLength = 0;
  };
  // Searches the queue in order, a few entries held at a time however long it is; a queue that is there but
  // cannot be read is told apart (nullopt), a missing one holds nothing. `matches` must not use the queue.
  std::optional<FoundActionLog> findActionLogWithDataType(
      int dataType, const std::string& dataOwner,
      const std::function<bool(const platform::Value&)>& matches) const;
  // The record of a single-record sync type or the array of sync type 12; null when missing or unreadable.
  platform::Value readActionLogWithSyncDataType(int syncType, const std::string& dataOwner) const;
  platform::Array readActionLogWithEqualSyncDataType(int equalSyncType) const;

  // Checks the owner's ActionLogFile on a background queue, so that the next append (a reading's, on the
  // main thread) finds it as checked when nothing changed it meanwhile. Returns at once.
  void prepareActionLogWithDataType(int dataType, const std::string& dataOwner);

  // Appends to the owner's ActionLogFile; true when the file was written.
  bool saveActionLogWithData(const platform::Array& data, int dataType, const std::string& dataOwner);
  // Sync type 12 appends the record; the other sync types replace the file by it.
  bool saveActionLogWithSyncData(const platform::Value& data, int syncType, const std::string& dataOwner);
  bool saveActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType);

  // After an accepted upload: removes the first `delNub` entries and, on the main queue, sends one push
  // record for each removed new blood-pressure reading.
  void deleteActionLogWithDataType(int dataType, const std::string& delOwner, int delNub);
  // After a rejected upload: moves the first `moveNub` entries to the end (when the file holds that many).
  void moveActionLogWithDataType(int dataType, const std::string& moveOwner, int moveNub);
  // What an accepted upload took out of a queue: the entries removed, in file order, and how many are left.
  struct DeliveredTrim {
    platform::Array removed;
    std::size_t left = 0;
  };
  // After an accepted upload: removes the entries the request carried, each by its equal in the file (never
  // by position, so what was queued or moved meanwhile stays). Whoever hears of the removed readings is the
  // caller's to say.
  DeliveredTrim deleteDeliveredActionLogWithDataType(int dataType, const std::string& delOwner,
                                                     const platform::Array& delivered);
  // After a rejected upload: moves the first entry to the end together with every later entry of the same
  // reading ("PhoneDataID"), in their order, so a reading's change never goes before the reading itself.
  void moveFirstReadingActionLogsToEndWithDataType(int dataType, const std::string& moveOwner);
  // Removes up to `delNub` of the owner's rows (key field "like" the owner) and every row equal to them.
  void deleteActionLogWithEqualSyncDataType(int equalSyncType, int delNub, const std::string& dataOwner);
  // Removes the first `delNub` records of an array SyncLogFile.
  void deleteActionLogWithSyncDataType(int syncType, const std::string& delOwner, int delNub);
  // Deletes the owner's ActionLogFiles of every data type; always true.
  bool delAllCloudCacheDataForDataOwner(const std::string& dataOwner);

  // Dispatch. Owner's data: true when the builder made records and the owner's file was written.
  bool addActionLogWithData(const platform::Array& data, int dataType, int dataChangeType,
                            const std::string& dataOwner);
  // No-account device data, filed per monitor serial ("MechineDeviceID"): true when a serial was found.
  bool addActionLogWithData(const platform::Array& data, int dataType, int dataChangeType);
  bool addActionLogWithSyncDic(const platform::Value& dic, int syncType, const std::string& dataOwner);
  bool addActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType);

  // Starts converting the previous cloud generation's pending uploads of the user (and those it shared by
  // every user) into these files, on a background queue; returns at once
  // (conversion/OlderPendingConversion.h).
  void copyCloud3CacheToCloud4ForUser(const std::string& userID);

  // Record builders.
  std::optional<platform::Array> addBPActionLogWithData(const platform::Array& data,
                                                        int dataChangeType) const;

  // The cloud user record of an account profile; nullopt when no name is given. Every argument is optional
  // (null when absent); absent values leave their fields out. The birthday goes as birthdays::sentToCloud.
  std::optional<platform::Value> produceUserLogWithID(
      const platform::Value& ID, const platform::Value& birthday, const platform::Value& email,
      const platform::Value& gender, const platform::Value& isSporter, const platform::Value& name,
      const platform::Value& weight, const platform::Value& height, const platform::Value& useCloud,
      const platform::Value& ts, const platform::Value& imageData, const platform::Value& imageTimeStamp,
      const platform::Value& activityLevel, const platform::Value& otherInfo) const;
};
