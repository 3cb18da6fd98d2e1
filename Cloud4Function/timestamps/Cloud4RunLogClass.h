#pragma once
// The download timestamps: one property list per owner and timestamp key in the Library folder,
// "<owner>_<7000 + key>TSLog.plist" holding {"timeStamp": the value the cloud sent}. A key is a data type, or
// for the relation and care downloads (36, 37) a sub-key type x 1000 + n.
//
// It also deals with the timestamp files the previous cloud generation left: whether an owner still has
// them, their values under the cloud's timestamp names (for the cloud's timestamp service), storing what the
// cloud answers for them, and removing them.
//
// Stateless: make instances wherever needed. Every write replaces its file atomically, so the request queues
// may read while the main thread writes. An owner that cannot name a file (ActionLogNames) reads as having
// nothing and writes nothing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class Cloud4RunLogClass {
 public:
  // Timestamp sub-keys of the relation (36) and care (37) downloads.
  static constexpr int kShareKey = 36001, kFollowKey = 36002;
  static constexpr int kCareBPKey = 37003, kCareWeightKey = 37004, kCareSleep5Key = 37005,
                       kCareSleepKey = 37006, kCareSport5Key = 37007, kCareSportReportKey = 37008;

  // Writes {"timeStamp": value}; false (nothing written) for a null value, an empty owner or a failed write.
  bool setDownloadTimestamp(const platform::Value& value, int key, const std::string& owner) const;
  // The stored value as a signed 64-bit integer (a number or numeric text); 0 when none.
  std::int64_t getTimestampWithDataType(int key, const std::string& owner) const;
  std::optional<std::filesystem::path> timstampPathForDataType(int key, const std::string& owner) const;
  // Removes the files of the keys 0 to 75; the sub-key files stay.
  void deleteAllTimestampForOwnerID(const std::string& owner) const;
  // Removes the file of `key` of every owner, lastingly: the next download of each starts from the beginning.
  void deleteTimestampOfEveryOwner(int key) const;

  // The previous generation's files. Application types: 1 VT, 2 BP, 3 HS, 4 BG, 5 PO.
  bool detectNeedUpdateForUser(const std::string& userID, int appType) const;
  bool detectNeedUpdateForDevice(const std::string& serial, int dataType) const;
  // The old values under the cloud's timestamp names ("BP", "Weight", ... "SleepDaily").
  platform::Value getCloud3TSForUser(const std::string& userID, int appType) const;
  // One name ("AnonymousBP", "AnonymousWeight", "AnonymousBG", "AnonymousBO") with the old value or 0; an
  // empty dictionary for other data types.
  platform::Value getCloud3TSForDevice(const std::string& serial, int dataType) const;
  // Stores each positive value the cloud returned as the download timestamp of its data type.
  void manageTSFromCloud4ForUser(const std::string& userID, const platform::Value& names) const;
  void manageTSFromCloud4ForDevice(const std::string& serial, const platform::Value& names) const;
  void deleteTSLogForUser(const std::string& userID, int appType) const;
  void deleteTSLogForDevice(const std::string& serial, int dataType) const;

  std::optional<std::filesystem::path> measureDataTimeStampPathUserID(const std::string& owner) const;
  std::optional<std::filesystem::path> recordDataTimeStampPathUserID(const std::string& owner) const;
  std::optional<std::filesystem::path> databaseTimeStampPathUserID(const std::string& owner) const;
  std::optional<std::filesystem::path> anonymityTimeStampPathDeviceID(const std::string& serial) const;
  std::optional<std::filesystem::path> boMeasureDataTimeStampPathUserID(const std::string& owner) const;
  std::optional<std::filesystem::path> boAnomityDataTimeStampPathDeviceID(const std::string& serial) const;
  // The activity-monitor and the sleep-section file are one file.
  std::optional<std::filesystem::path> amTimeStampPathUserID(const std::string& owner) const;
  std::optional<std::filesystem::path> amSleepSectionTimeStampPathUserID(const std::string& owner) const;
};
