/*
 * Receives the blood-pressure readings the cloud returns and drives the paging of the family
 * download. Holder readings (type 0) go straight to the saver. Family readings (type 74) are saved
 * first. Then each member's entry either becomes a follow-up request starting from its TS or, once
 * nothing is left, is stored in user defaults. When no member is pending, a success notification
 * is posted; otherwise the cloud core is asked for the next pages.
 */
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"

namespace {

using platform::Value;

constexpr int kHolderBloodPressure = 0;
constexpr int kFamilyBloodPressure = 74;
constexpr int kMemberBloodPressure = 75;
// The members' further pages come ten readings at a time.
constexpr const char* kFollowUpPageSize = "10";

// A property list cannot hold a null, and one null would keep the whole defaults file from being written:
// a value from the cloud is kept without them.
Value withoutNulls(const Value& value) {
  // Recurses through nested dictionaries and arrays, so {"a": null, "b": [1, null]} becomes {"b":
  // [1]}.
  if (value.isDictionary()) {
    Value kept = Value::makeDictionary();
    for (const auto& [key, item] : value.dictionary())
      if (!item.isNull()) kept.set(key, withoutNulls(item));
    return kept;
  }
  if (value.isArray()) {
    platform::Array kept;
    for (const Value& item : value.array())
      if (!item.isNull()) kept.push_back(withoutNulls(item));
    return Value(std::move(kept));
  }
  return value;
}

// The next page of the family download asks, for each member with readings left, from where its last page
// ended.
platform::Array followUpRequests(const platform::Array& entries) {
  platform::Array pending;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  for (const Value& entry : entries) {
    // An entry with a negative LeftNumber is neither requested again nor stored.
    std::int64_t left = entry["LeftNumber"].integerValue();
    std::string owner = entry["OwnerId"].stringValue();
    if (left > 0) {
      // For example, LeftNumber 5 with TS t gives {OwnerId, TS t, PageSize "10", LeftNumber "5"}.
      pending.push_back(Value::makeDictionary({{"OwnerId", owner},
                                               {"TS", entry["TS"].stringValue()},
                                               {"PageSize", kFollowUpPageSize},
                                               {"LeftNumber", entry["LeftNumber"].stringValue()}}));
    } else if (left == 0) {
      // Only a finished member's entry is stored, overwriting any earlier one under
      // "DVX_FamilyData_" plus the owner id.
      defaults.set("DVX_FamilyData_" + owner, withoutNulls(entry));
      defaults.synchronize();
    }
  }
  return pending;
}

}  // namespace

std::shared_ptr<NXDownloadDataManageClass> NXDownloadDataManageClass::getInstance() {
  static platform::ProcessValue<std::shared_ptr<NXDownloadDataManageClass>> instance;
  std::shared_ptr<NXDownloadDataManageClass>& shared = instance.get();
  // Created on the first call; later calls return the same pointer.
  if (!shared) shared = std::make_shared<NXDownloadDataManageClass>();
  return shared;
}

void NXDownloadDataManageClass::runCloudActionLogForDataArray(const platform::Array& data, int dataType,
                                                              const std::string& ownerID, int leftNub) {
  if (dataType == kHolderBloodPressure) {
    // ownerID and leftNub are used only here. Types other than 0 and 74 reach the return below and
    // are ignored.
    DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(data, ownerID, Value(leftNub));
    return;
  }
  if (dataType != kFamilyBloodPressure) return;
  DownloadedBPMeasureDataSaver::saveMemberBPMeasureDataToDatabaseWithDataArray(data);
  platform::Array pending = followUpRequests(data);
  if (pending.empty()) {
    platform::NotificationCenter::defaultCenter().post(kDownloadMemberBPDataSuccessNotification, this);
    return;
  }
  // Asks again on the family channel, but only for the members that still have readings left.
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadFamilyBPDataWithType(
      kFamilyBloodPressure, pending);
}

void NXDownloadDataManageClass::cloudUploadDataSuccessWithDataType(int dataType, const std::string&, int) {
  // Type 75 uses the same bp_upload word as the holder's readings, so both post the upload
  // notification.
  bool reading = dataType == kHolderBloodPressure || dataType == kMemberBloodPressure;
  platform::NotificationCenter::defaultCenter().post(reading ? kUploadDataSuccessNotification
                                                             : kFamilyMembersDataSuccessNotification);
}
