/*
 * Turns incoming data into queued action-log records. Each entry point looks up a RecordKind in a
 * static table keyed by type; a type without a row queues nothing. It then builds records with
 * buildRecords or buildRecord and passes them to the matching save method of
 * Cloud4GenerateLogClass. Owner data goes to one queue per owner and type. No-account device data
 * is split by each record's monitor serial and registered with the cloud facade per serial before
 * saving. Sync and equal-sync records get change type 0. Empty input, an unknown type or no built
 * records returns false.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"
#include "Cloud4Function/services/CloudFacadeServices.h"
#include "platform/foundation/Log.h"

// Builder tables: which record serves which type. A type without a row queues nothing.

namespace {

using Kinds = std::map<int, const RecordKind*>;

// Several types share one kind: 0, 23 and 75 all build blood-pressure records, and 53 to 61 odd
// build laboratory values. The type, not the kind, still chooses the queue file.
const Kinds& ownerDataKinds() {
  namespace K = RecordKinds;
  // Function-local statics are initialised once, on first use, and shared after that.
  static const Kinds kinds = {
      {0, &K::bloodPressure()},       {2, &K::scaleMeasurement()},    {4, &K::glucoseMeasurement()},
      {6, &K::foodEaten()},           {7, &K::sportDone()},           {8, &K::weightPlan()},
      {9, &K::medicineTaken()},       {10, &K::insulinInjected()},    {11, &K::customFood()},
      {12, &K::favouriteFood()},      {13, &K::customSport()},        {14, &K::favouriteSport()},
      {15, &K::ownMedicine()},        {16, &K::bloodOxygen()},        {18, &K::bodyTemperature()},
      {19, &K::activityReading()},    {20, &K::dailyActivityTotal()}, {21, &K::sleepReading()},
      {22, &K::sleepPeriodReport()},  {23, &K::bloodPressure()},      {24, &K::scaleMeasurement()},
      {25, &K::bloodOxygen()},        {28, &K::upgradeConsent()},     {31, &K::workout()},
      {34, &K::audioOrImageFile()},   {38, &K::dialogueMessage()},    {40, &K::bloodPressurePlan()},
      {42, &K::activityPlan()},       {44, &K::bloodGlucosePlan()},   {46, &K::receivedDevice()},
      {47, &K::satisfactionRating()}, {51, &K::serviceStatus()},      {53, &K::laboratoryValue()},
      {55, &K::laboratoryValue()},    {57, &K::laboratoryValue()},    {59, &K::laboratoryValue()},
      {61, &K::laboratoryValue()},    {63, &K::suggestion()},         {75, &K::bloodPressure()},
  };
  return kinds;
}

// No-account device data, filed under each record's monitor serial.
const Kinds& deviceDataKinds() {
  namespace K = RecordKinds;
  static const Kinds kinds = {
      {1, &K::bloodPressure()}, {3, &K::scaleMeasurement()},  {5, &K::glucoseMeasurement()},
      {17, &K::bloodOxygen()},  {35, &K::audioOrImageFile()},
  };
  return kinds;
}

// This table is keyed separately from the owner tables, so sync type 5 has nothing to do with data
// type 5.
const Kinds& syncRecordKinds() {
  namespace K = RecordKinds;
  static const Kinds kinds = {
      {5, &K::activityPlanSync()}, {11, &K::boundStrip()},        {12, &K::boundDevice()},
      {13, &K::weightPlanSync()},  {14, &K::sleepTimePlanSync()},
  };
  return kinds;
}

const Kinds& equalSyncRowKinds() {
  namespace K = RecordKinds;
  static const Kinds kinds = {
      {0, &K::stripBottleCount()},
      {1, &K::deviceSetTime()},
      {2, &K::stripBottleCountSet()},
  };
  return kinds;
}

// Returns a pointer into a static table, so it stays valid; null marks an unknown type.
const RecordKind* kindFor(const Kinds& table, int type) {
  auto found = table.find(type);
  return found == table.end() ? nullptr : found->second;
}

// The monitor serial of a record as text; "" when it has none.
std::string serialOf(const platform::Value& record) {
  // Strings and numbers both give text; any other value gives "", which the caller skips.
  const platform::Value& serial = record["MechineDeviceID"];
  return serial.isString() || serial.isNumber() ? serial.stringValue() : "";
}

}  // namespace

bool Cloud4GenerateLogClass::addActionLogWithData(const platform::Array& data, int dataType,
                                                  int dataChangeType, const std::string& dataOwner) {
  if (data.empty() || dataOwner.empty()) return false;
  const RecordKind* kind = kindFor(ownerDataKinds(), dataType);
  if (!kind) return false;
  // A failed build counts the same as building nothing.
  platform::Array records = buildRecords(data, dataChangeType, *kind).value_or(platform::Array{});
  if (records.empty()) return false;
  return saveActionLogWithData(records, dataType, dataOwner);
}

bool Cloud4GenerateLogClass::addActionLogWithData(const platform::Array& data, int dataType,
                                                  int dataChangeType) {
  if (data.empty()) return false;
  const RecordKind* kind = kindFor(deviceDataKinds(), dataType);
  if (!kind) return false;
  platform::Array records = buildRecords(data, dataChangeType, *kind).value_or(platform::Array{});

  // Serials in the order they first appear, each with its own records in their order.
  std::vector<std::pair<std::string, platform::Array>> bySerial;
  for (const platform::Value& record : records) {
    std::string serial = serialOf(record);
    // Records without a serial are dropped without a log entry. Records with an unusable serial
    // are logged.
    if (serial.empty()) continue;
    if (!ActionLogNames::isAcceptableOwner(serial)) {
      platform::logError("a no-account record with an unusable monitor serial was not queued");
      continue;
    }
    auto group =
        std::find_if(bySerial.begin(), bySerial.end(), [&](const auto& g) { return g.first == serial; });
    // Example: serials A, B, A give groups A with records 1 and 3, then B with record 2.
    if (group == bySerial.end()) group = bySerial.insert(bySerial.end(), {serial, {}});
    group->second.push_back(record);
  }
  // Returns false when no record had a usable serial.
  if (bySerial.empty()) return false;

  std::shared_ptr<CloudFacadeServices> facade = CloudFacadeServices::installed();
  for (const auto& [serial, serialRecords] : bySerial) {
    // The facade is told about each serial before its records are saved. The save result is
    // ignored, so the call reports true once any group exists.
    facade->cloudCommandAddAnomityDataType(dataType, serial);
    saveActionLogWithData(serialRecords, dataType, serial);
  }
  return true;
}

bool Cloud4GenerateLogClass::addActionLogWithSyncDic(const platform::Value& dic, int syncType,
                                                     const std::string& dataOwner) {
  if (dic.isNull() || dataOwner.empty()) return false;
  const RecordKind* kind = kindFor(syncRecordKinds(), syncType);
  if (!kind) return false;
  // Sync records take no change type from the call.
  std::optional<platform::Value> record = buildRecord(dic, 0, kind->fields);
  if (!record) return false;
  return saveActionLogWithSyncData(*record, syncType, dataOwner);
}

bool Cloud4GenerateLogClass::addActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType) {
  if (data.empty()) return false;
  const RecordKind* kind = kindFor(equalSyncRowKinds(), equalSyncType);
  if (!kind) return false;
  // Rows take no change type; incomplete local rows are left out.
  platform::Array rows = buildRecords(data, 0, *kind).value_or(platform::Array{});
  if (rows.empty()) return false;
  return saveActionLogWithEqualSyncData(rows, equalSyncType);
}
