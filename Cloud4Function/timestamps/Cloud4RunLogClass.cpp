/*
 * Keeps each owner's download timestamps as small property lists in the Library folder, and
 * connects the previous cloud generation's timestamp files to that scheme. Every path goes through
 * libraryFile, so an owner that ActionLogNames rejects yields no path; reads of such an owner give
 * an empty dictionary, and writes and removals do nothing. The two tables map each of the cloud's
 * timestamp names to the old file and entry that held its value, and to the current data type
 * whose file takes the value the cloud returns. A migration reads old values with getCloud3TS...,
 * stores the cloud's answer through setDownloadTimestamp with manageTSFromCloud4..., and clears
 * old files with deleteTSLog...; the class itself enforces no order among these calls.
 */
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"

#include <string_view>
#include <vector>

#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/PropertyList.h"

namespace {

using platform::Value;

// Offset that turns a key into its file number: key 2 gives "_7002TSLog.plist" and the sub-key
// 36001 gives "_43001TSLog.plist".
constexpr int kFileNumberBase = 7000;
constexpr const char* kTimeStampKey = "timeStamp";

enum class OldFile { Measure, Record, Database, ActivityMonitor, OxygenMeasure };

// One row per cloud timestamp name: the old file and entry holding its old value, the application
// type that reported it, and the current data type that receives the cloud's value.
struct CloudTimestampName {
  std::string_view name;
  OldFile file;
  std::string_view entry;
  int appType;
  int dataType;  // -1: the cloud's value is not kept
};

// The cloud's timestamp names of a user, in the order their values are stored.
constexpr CloudTimestampName kUserNames[] = {
    {"BP", OldFile::Measure, "MeasureDataBPTS", 1, 0},
    {"Weight", OldFile::Measure, "MeasureDataWeightTS", 1, 2},
    {"BG", OldFile::Measure, "MeasureDataBGTS", 4, 4},
    {"BO", OldFile::OxygenMeasure, "MeasureDataBOTS", 5, 16},
    {"Food", OldFile::Record, "RecordDataFoodTS", 1, 6},
    {"Sport", OldFile::Record, "RecordDataSportTS", 1, 7},
    {"WeightPlan", OldFile::Record, "RecordDataWPTS", 1, 8},
    {"Medicine", OldFile::Record, "RecordDataMedTS", 1, 9},
    {"Insulin", OldFile::Record, "RecordDataInsulinTS", 4, 10},
    {"CustomFood", OldFile::Database, "DatabaseCFTS", 1, 11},
    {"FavoriteFood", OldFile::Database, "DatabaseLFTS", 1, 12},
    {"CustomSport", OldFile::Database, "DatabaseCSTS", 1, 13},
    {"FavoriteSport", OldFile::Database, "DatabaseLSTS", 1, 14},
    {"CustomMedicine", OldFile::Database, "DatabaseCMTS", 1, 15},
    {"ActiveDetail", OldFile::ActivityMonitor, "AMSingleSportTS", 1, 19},
    {"ActiveDaily", OldFile::ActivityMonitor, "AMDaySportTS", 1, 20},
    {"SleepDetail", OldFile::ActivityMonitor, "AMSingleSleepTS", 1, 21},
    {"SleepPeriod", OldFile::ActivityMonitor, "AMSleepSectionTS", 1, 22},
    {"SleepDaily", OldFile::ActivityMonitor, "AMDaySleepTS", 1, -1},
};

// The no-account data types and where the previous generation kept their timestamps.
struct DeviceTimestamp {
  int dataType;
  std::string_view name;
  std::string_view entry;
  bool oxygenFile;
};

constexpr DeviceTimestamp kDeviceNames[] = {
    {1, "AnonymousBP", "AnonymityDataBPTS", false},
    {3, "AnonymousWeight", "AnonymityDataWeightTS", false},
    {5, "AnonymousBG", "AnonymityDataBGTS", false},
    {17, "AnonymousBO", "AnonymityDataBOTS", true},
};

// Linear search of the four device rows; any other data type gives null, which every device method
// treats as nothing to do.
const DeviceTimestamp* deviceTimestamp(int dataType) {
  for (const DeviceTimestamp& device : kDeviceNames)
    if (device.dataType == dataType) return &device;
  return nullptr;
}

// The old user files an application type looks at.
bool looksAt(int appType, OldFile file) {
  // Type 1 reads every old user file except the oxygen one, 4 reads only the measure and record
  // files, and 5 reads only the oxygen file; any other type reads none, so its detect answers
  // false and its names come back empty.
  switch (appType) {
    case 1:
      return file != OldFile::OxygenMeasure;
    case 4:
      return file == OldFile::Measure || file == OldFile::Record;
    case 5:
      return file == OldFile::OxygenMeasure;
    default:
      return false;
  }
}

std::optional<std::filesystem::path> libraryFile(const std::string& owner, std::string_view suffix) {
  // A rejected owner yields no path, so readers see an empty dictionary and writers skip.
  if (!ActionLogNames::isAcceptableOwner(owner)) return std::nullopt;
  return platform::AppDirectories::library() / (owner + std::string(suffix));
}

Value readDictionary(const std::optional<std::filesystem::path>& path) {
  if (!path) return {};
  std::optional<Value> read = platform::readPropertyListFile(*path);
  // A missing, unreadable or non-dictionary file reads as a null Value, so its lookups end as 0
  // through numberIn.
  return read && read->isDictionary() ? *read : Value();
}

// A stored value as a number: numbers as they are, numeric text read as a number, anything else 0.
std::int64_t numberIn(const Value& value) {
  return value.isNumber() || value.isString() ? value.integerValue() : 0;
}

void removeFile(const std::optional<std::filesystem::path>& path) {
  std::error_code ignored;
  if (path) std::filesystem::remove(*path, ignored);
}

}  // namespace

std::optional<std::filesystem::path> Cloud4RunLogClass::timstampPathForDataType(
    int key, const std::string& owner) const {
  return libraryFile(owner, "_" + std::to_string(key + kFileNumberBase) + "TSLog.plist");
}

bool Cloud4RunLogClass::setDownloadTimestamp(const Value& value, int key, const std::string& owner) const {
  // A null value is refused before any path is built, so an absent reply field never overwrites a
  // stored stamp.
  if (value.isNull()) return false;
  std::optional<std::filesystem::path> path = timstampPathForDataType(key, owner);
  std::optional<std::string> xml = platform::propertyListXml(Value::makeDictionary({{kTimeStampKey, value}}));
  // Written after the page's readings were stored, and a stamp lost to a power failure only makes the next
  // download start earlier: the main thread does not wait for the disk.
  return path && xml && platform::replaceFileFlushingAfter(*path, *xml);
}

std::int64_t Cloud4RunLogClass::getTimestampWithDataType(int key, const std::string& owner) const {
  // A missing file, a missing key or a non-numeric stored value all give 0, which callers cannot
  // tell apart from a stored 0.
  return numberIn(readDictionary(timstampPathForDataType(key, owner))[kTimeStampKey]);
}

void Cloud4RunLogClass::deleteAllTimestampForOwnerID(const std::string& owner) const {
  // Only keys below kCloudDataTypeCount are visited, so sub-key files such as 43001 are never
  // named here and remain.
  for (int key = 0; key < kCloudDataTypeCount; ++key) removeFile(timstampPathForDataType(key, owner));
}

void Cloud4RunLogClass::deleteTimestampOfEveryOwner(int key) const {
  const std::string suffix = "_" + std::to_string(key + kFileNumberBase) + "TSLog.plist";
  const std::filesystem::path folder = platform::AppDirectories::library();
  // Matches are collected before any is removed, so the directory does not change while it is
  // iterated; if the folder cannot be opened, error is set and the loop sees no entries.
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The suffix starts with "_", so the text before it must be a whole owner name that
    // ActionLogNames accepts; other files that only end the same way are left alone.
    if (name.ends_with(suffix) &&
        ActionLogNames::isAcceptableOwner(name.substr(0, name.size() - suffix.size())))
      files.push_back(entry.path());
  }
  for (const std::filesystem::path& file : files) removeFile(file);
  // The folder is flushed once, after all removals and only when something was removed, so the
  // deletions outlast a power failure.
  if (!files.empty()) platform::flushFolder(folder);
}

std::optional<std::filesystem::path> Cloud4RunLogClass::measureDataTimeStampPathUserID(
    const std::string& owner) const {
  return libraryFile(owner, "MeasureDataTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::recordDataTimeStampPathUserID(
    const std::string& owner) const {
  return libraryFile(owner, "RecordDataTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::databaseTimeStampPathUserID(
    const std::string& owner) const {
  return libraryFile(owner, "DatabaseTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::anonymityTimeStampPathDeviceID(
    const std::string& serial) const {
  return libraryFile(serial, "AnonymityTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::boMeasureDataTimeStampPathUserID(
    const std::string& owner) const {
  return libraryFile(owner, "boMeasureDataTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::boAnomityDataTimeStampPathDeviceID(
    const std::string& serial) const {
  return libraryFile(serial, "boAnomityDataTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::amTimeStampPathUserID(
    const std::string& owner) const {
  return libraryFile(owner, "amTSLog.plist");
}
std::optional<std::filesystem::path> Cloud4RunLogClass::amSleepSectionTimeStampPathUserID(
    const std::string& owner) const {
  // Returns the same path as amTimeStampPathUserID, so checking or clearing one covers both.
  return amTimeStampPathUserID(owner);
}

namespace {

std::optional<std::filesystem::path> oldUserFile(const Cloud4RunLogClass& log, OldFile file,
                                                 const std::string& owner) {
  switch (file) {
    case OldFile::Measure:
      return log.measureDataTimeStampPathUserID(owner);
    case OldFile::Record:
      return log.recordDataTimeStampPathUserID(owner);
    case OldFile::Database:
      return log.databaseTimeStampPathUserID(owner);
    case OldFile::ActivityMonitor:
      return log.amTimeStampPathUserID(owner);
    case OldFile::OxygenMeasure:
      return log.boMeasureDataTimeStampPathUserID(owner);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> oldDeviceFile(const Cloud4RunLogClass& log,
                                                   const DeviceTimestamp& device, const std::string& serial) {
  return device.oxygenFile ? log.boAnomityDataTimeStampPathDeviceID(serial)
                           : log.anonymityTimeStampPathDeviceID(serial);
}

constexpr OldFile kOldUserFiles[] = {OldFile::Measure, OldFile::Record, OldFile::Database,
                                     OldFile::ActivityMonitor, OldFile::OxygenMeasure};

bool exists(const std::optional<std::filesystem::path>& path) {
  std::error_code ignored;
  return path && std::filesystem::exists(*path, ignored);
}

}  // namespace

bool Cloud4RunLogClass::detectNeedUpdateForUser(const std::string& userID, int appType) const {
  for (OldFile file : kOldUserFiles)
    if (looksAt(appType, file) && exists(oldUserFile(*this, file, userID))) return true;
  return false;
}

bool Cloud4RunLogClass::detectNeedUpdateForDevice(const std::string& serial, int dataType) const {
  const DeviceTimestamp* device = deviceTimestamp(dataType);
  if (!device) return false;
  // Needs updating only when this type's own entry is positive, because several data types share
  // one anonymity file and the file's presence says nothing about a single type.
  return numberIn(readDictionary(oldDeviceFile(*this, *device, serial))[device->entry]) > 0;
}

Value Cloud4RunLogClass::getCloud3TSForUser(const std::string& userID, int appType) const {
  Value names = Value::makeDictionary();
  for (OldFile file : kOldUserFiles) {
    if (!looksAt(appType, file)) continue;
    Value entries = readDictionary(oldUserFile(*this, file, userID));
    // Only rows of the caller's application type are reported, so type 4 gets "BG" and "Insulin"
    // although it also reads the measure and record files; values are copied as stored, and
    // entries missing from the file are left out.
    for (const CloudTimestampName& name : kUserNames)
      if (name.file == file && name.appType == appType)
        if (const Value* value = entries.find(name.entry)) names.set(name.name, *value);
  }
  return names;
}

Value Cloud4RunLogClass::getCloud3TSForDevice(const std::string& serial, int dataType) const {
  const DeviceTimestamp* device = deviceTimestamp(dataType);
  if (!device) return Value::makeDictionary();
  std::int64_t old = numberIn(readDictionary(oldDeviceFile(*this, *device, serial))[device->entry]);
  return Value::makeDictionary({{std::string(device->name), old}});
}

void Cloud4RunLogClass::manageTSFromCloud4ForUser(const std::string& userID, const Value& names) const {
  for (const CloudTimestampName& name : kUserNames) {
    const Value& value = names[name.name];
    // Every row is considered, whatever the application type; "SleepDaily" has no data type and is
    // skipped, and a value is stored as sent only when it reads as positive, e.g. the text "1500"
    // passes while 0 and "" do not.
    if (name.dataType >= 0 && numberIn(value) > 0) setDownloadTimestamp(value, name.dataType, userID);
  }
}

void Cloud4RunLogClass::manageTSFromCloud4ForDevice(const std::string& serial, const Value& names) const {
  for (const DeviceTimestamp& device : kDeviceNames) {
    const Value& value = names[device.name];
    // The device data types 1, 3, 5 and 17 double as timestamp keys, so "AnonymousBG" lands in
    // "<serial>_7005TSLog.plist".
    if (numberIn(value) > 0) setDownloadTimestamp(value, device.dataType, serial);
  }
}

void Cloud4RunLogClass::deleteTSLogForUser(const std::string& userID, int) const {
  // The application type is ignored: all five old user files of the id are removed.
  for (OldFile file : kOldUserFiles) removeFile(oldUserFile(*this, file, userID));
}

void Cloud4RunLogClass::deleteTSLogForDevice(const std::string& serial, int dataType) const {
  const DeviceTimestamp* device = deviceTimestamp(dataType);
  if (!device) return;
  std::optional<std::filesystem::path> path = oldDeviceFile(*this, *device, serial);
  Value entries = readDictionary(path);
  // An absent path also reads as null, so this return guards the dereference below as well as a
  // missing or malformed file.
  if (!entries.isDictionary()) return;
  // Only this type's entry is erased and the rest written back, since the same file can hold the
  // other anonymous types' entries.
  entries.erase(device->entry);
  platform::writePropertyListFile(*path, entries);
}
