#include "Cloud4Function/facade/AcceptedUploadBatch.h"

#include "common/notifications/ReadingNotifications.h"

namespace {

constexpr char kDataType[] = "DataType";
constexpr char kOwner[] = "DataOwnerID";
constexpr char kReadings[] = "PhoneDataIDs";

}  // namespace

AcceptedUploadBatch AcceptedUploadBatch::of(int dataType, std::string owner, const platform::Array& entries) {
  AcceptedUploadBatch batch{dataType, std::move(owner), {}};
  for (const platform::Value& entry : entries)
    if (const platform::Value& reading = entry["PhoneDataID"]; reading.isString())
      batch.readings.push_back(reading.string());
  return batch;
}

std::optional<AcceptedUploadBatch> AcceptedUploadBatch::from(const platform::Notification& notification) {
  const platform::Value& info = notification.userInfo;
  if (!info[kDataType].isNumber() || !info[kOwner].isString() || !info[kReadings].isArray())
    return std::nullopt;
  AcceptedUploadBatch batch{static_cast<int>(info[kDataType].integerValue()), info[kOwner].string(), {}};
  for (const platform::Value& reading : info[kReadings].array())
    if (reading.isString()) batch.readings.push_back(reading.string());
  return batch;
}

void AcceptedUploadBatch::post() const {
  platform::Array listed;
  for (const std::string& reading : readings) listed.emplace_back(reading);
  platform::NotificationCenter::defaultCenter().post(
      kUploadBatchAcceptedNotification, nullptr,
      platform::Value::makeDictionary(
          {{kDataType, dataType}, {kOwner, owner}, {kReadings, platform::Value(std::move(listed))}}));
}
