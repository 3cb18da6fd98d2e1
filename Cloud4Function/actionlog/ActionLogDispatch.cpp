#include <algorithm>
#include <map>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/services/CloudFacadeServices.h"
#include "platform/foundation/Log.h"

// Builder tables: which record builder serves which type. The builders of the other data types, sync types
// and equal-sync types join these tables as they are written; a type without a row queues nothing.

namespace {

using RecordsBuilder = std::optional<platform::Array> (Cloud4GenerateLogClass::*)(const platform::Array&,
                                                                                  int) const;
using SyncRecordBuilder =
    std::optional<platform::Value> (Cloud4GenerateLogClass::*)(const platform::Value&) const;
using RowsBuilder = platform::Array (Cloud4GenerateLogClass::*)(const platform::Array&) const;

const std::map<int, RecordsBuilder>& ownerDataBuilders() {
  static const std::map<int, RecordsBuilder> builders = {
      {0, &Cloud4GenerateLogClass::addBPActionLogWithData},
      {23, &Cloud4GenerateLogClass::addBPActionLogWithData},
      {75, &Cloud4GenerateLogClass::addBPActionLogWithData},
  };
  return builders;
}

const std::map<int, RecordsBuilder>& deviceDataBuilders() {
  static const std::map<int, RecordsBuilder> builders = {
      {1, &Cloud4GenerateLogClass::addBPActionLogWithData},
  };
  return builders;
}

const std::map<int, SyncRecordBuilder>& syncRecordBuilders() {
  static const std::map<int, SyncRecordBuilder> builders;
  return builders;
}

const std::map<int, RowsBuilder>& equalSyncRowBuilders() {
  static const std::map<int, RowsBuilder> builders;
  return builders;
}

template <typename Builder>
Builder builderFor(const std::map<int, Builder>& table, int type) {
  auto found = table.find(type);
  return found == table.end() ? nullptr : found->second;
}

// The monitor serial of a record as text; "" when it has none.
std::string serialOf(const platform::Value& record) {
  const platform::Value& serial = record["MechineDeviceID"];
  return serial.isString() || serial.isNumber() ? serial.stringValue() : "";
}

}  // namespace

bool Cloud4GenerateLogClass::addActionLogWithData(const platform::Array& data, int dataType,
                                                  int dataChangeType, const std::string& dataOwner) {
  if (data.empty() || dataOwner.empty()) return false;
  RecordsBuilder builder = builderFor(ownerDataBuilders(), dataType);
  if (!builder) return false;
  platform::Array records = (this->*builder)(data, dataChangeType).value_or(platform::Array{});
  if (records.empty()) return false;
  return saveActionLogWithData(records, dataType, dataOwner);
}

bool Cloud4GenerateLogClass::addActionLogWithData(const platform::Array& data, int dataType,
                                                  int dataChangeType) {
  if (data.empty()) return false;
  RecordsBuilder builder = builderFor(deviceDataBuilders(), dataType);
  if (!builder) return false;
  platform::Array records = (this->*builder)(data, dataChangeType).value_or(platform::Array{});

  // Serials in the order they first appear, each with its own records in their order.
  std::vector<std::pair<std::string, platform::Array>> bySerial;
  for (const platform::Value& record : records) {
    std::string serial = serialOf(record);
    if (serial.empty()) continue;
    if (!ActionLogNames::isAcceptableOwner(serial)) {
      platform::logError("a no-account record with an unusable monitor serial was not queued");
      continue;
    }
    auto group =
        std::find_if(bySerial.begin(), bySerial.end(), [&](const auto& g) { return g.first == serial; });
    if (group == bySerial.end()) group = bySerial.insert(bySerial.end(), {serial, {}});
    group->second.push_back(record);
  }
  if (bySerial.empty()) return false;

  std::shared_ptr<CloudFacadeServices> facade = CloudFacadeServices::current();
  for (const auto& [serial, serialRecords] : bySerial) {
    facade->cloudCommandAddAnomityDataType(dataType, serial);
    saveActionLogWithData(serialRecords, dataType, serial);
  }
  return true;
}

bool Cloud4GenerateLogClass::addActionLogWithSyncDic(const platform::Value& dic, int syncType,
                                                     const std::string& dataOwner) {
  if (dic.isNull() || dataOwner.empty()) return false;
  SyncRecordBuilder builder = builderFor(syncRecordBuilders(), syncType);
  if (!builder) return false;
  std::optional<platform::Value> record = (this->*builder)(dic);
  if (!record) return false;
  return saveActionLogWithSyncData(*record, syncType, dataOwner);
}

bool Cloud4GenerateLogClass::addActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType) {
  if (data.empty()) return false;
  RowsBuilder builder = builderFor(equalSyncRowBuilders(), equalSyncType);
  if (!builder) return false;
  platform::Array rows = (this->*builder)(data);
  if (rows.empty()) return false;
  return saveActionLogWithEqualSyncData(rows, equalSyncType);
}
