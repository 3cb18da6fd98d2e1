/*
 * Five entry points. Each rejects empty input itself and then forwards to the shared
 * Cloud4GenerateLogClass, which repeats those checks. The guest variant fills in kGuestOwner and
 * so uses the owner-keyed tables. Device data goes to the overload without an owner, which groups
 * records by monitor serial.
 */
#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"

bool ActionLogEntryPoints::cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType,
                                                                int dataChangeType,
                                                                const std::string& dataOwner) {
  if (data.empty() || dataOwner.empty()) return false;
  // An unknown dataType is caught downstream and also returns false.
  return generateLogClass_.addActionLogWithData(data, dataType, dataChangeType, dataOwner);
}

bool ActionLogEntryPoints::cloudCommandAddActionLogWithGuestUserData(const platform::Array& data,
                                                                     int dataType, int dataChangeType) {
  if (data.empty()) return false;
  // Guest data is queued under the owner-keyed tables, not the device table.
  return generateLogClass_.addActionLogWithData(data, dataType, dataChangeType, kGuestOwner);
}

bool ActionLogEntryPoints::cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                                                  int dataChangeType) {
  if (data.empty()) return false;
  // Records are filed under their monitor serials rather than a caller-given owner.
  return generateLogClass_.addActionLogWithData(data, dataType, dataChangeType);
}

bool ActionLogEntryPoints::cloudCommandAddActionLogWithSyncDic(const platform::Value& dic, int dataType,
                                                               const std::string& dataOwner) {
  // Only a null dictionary is rejected here; an empty owner is rejected downstream.
  if (dic.isNull()) return false;
  return generateLogClass_.addActionLogWithSyncDic(dic, dataType, dataOwner);
}

bool ActionLogEntryPoints::cloudCommandAddActionLogWithEqualSyncData(const platform::Array& data,
                                                                     int equalSyncType) {
  if (data.empty()) return false;
  // An unknown equalSyncType returns false downstream.
  return generateLogClass_.addActionLogWithEqualSyncData(data, equalSyncType);
}
