/*
 * Builds the local dictionary of a blood-pressure reading in an account form and an offline form,
 * and hands queued readings to the cloud facade under the right owner and data type. Both forms
 * start from setReadingKeys and then add their own keys through a LocalDictionary that skips null
 * values, so an absent argument leaves its key out. accountQueue chooses between the guest owner
 * and the account's cloud user number, and memberOwner does the same for a family member. An empty
 * owner ends an upload with a logged error.
 */
#include "Cloud4Function/bloodpressure/BPMeasureResultToCloud.h"

#include <string>

#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/services/CloudFacadeServices.h"
#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Utf8.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

using platform::Value;

// Used as the weather of an account-form reading whose weather is null or an empty string. The
// offline form never uses it.
constexpr const char* kNoWeather = "--,--,--,3200";

// The note's bytes as text; null when they are no UTF-8 text.
Value noteText(const Value& note) {
  // A string passes through unchanged. Data is copied byte for byte and kept only if it is valid
  // UTF-8. Any other value, and invalid bytes, give null, which set then drops, so "bpMeasureNote"
  // is left out.
  if (note.isString()) return note;
  if (!note.isData()) return {};
  std::string text(note.data().begin(), note.data().end());
  if (!platform::isUtf8(text)) return {};
  return Value(std::move(text));
}

class LocalDictionary {
 public:
  void set(const char* key, const Value& value) {
    // Null is skipped rather than stored. insert_or_assign lets a later set of the same key
    // replace the earlier value.
    if (!value.isNull()) entries_.insert_or_assign(key, value);
  }
  // Moves the entries out and leaves the member moved-from, so take is called once, after all
  // sets.
  Value take() { return Value(std::move(entries_)); }

 private:
  platform::Dictionary entries_;
};

// The keys both forms share.
void setReadingKeys(LocalDictionary& local, const Value& deviceID, const Value& BPDataID,
                    const Value& bpMeasureDate, const Value& dia, const Value& sys, const Value& pulse,
                    const Value& wHO, const Value& isIHB, const Value& waveData, const Value& lat,
                    const Value& lon, const Value& mood, const Value& activity, const Value& note,
                    const Value& resultSource, const Value& deviceSource) {
  local.set("deviceID", deviceID);
  local.set("bpDataID", BPDataID);
  local.set("bpMeasureDate", bpMeasureDate);
  local.set("bpMeasureID", BPDataID);
  local.set("bpMeasureNote", noteText(note));
  local.set("bpResultSource", resultSource);
  local.set("deviceSource", deviceSource);
  local.set("dia", dia);
  local.set("lat", lat);
  local.set("lon", lon);
  local.set("pulse", pulse);
  local.set("sys", sys);
  // A missing wave still gives the key, as empty data, because set drops only null.
  local.set("wave", waveData.isNull() ? Value(platform::Data{}) : waveData);
  local.set("wHO", wHO);
  local.set("isIHB", isIHB);
  local.set("timezone", Value(NXCommDateClass::getTimeZone()));
  local.set("mood", mood);
  local.set("activity", activity);
}

// A cloud user number as the owner of action-log files; "" when there is none.
std::string ownerFrom(const std::optional<std::int64_t>& cloudNumber) {
  return cloudNumber ? std::to_string(*cloudNumber) : "";
}

}  // namespace

Value BPMeasureResultToCloud::createUploadMeasureResultDictionaryDeviceID(
    const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
    const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
    const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
    const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
    const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID, const Value& takePill) {
  LocalDictionary local;
  setReadingKeys(local, deviceID, BPDataID, bpMeasureDate, dia, sys, pulse, wHO, isIHB, waveData, lat, lon,
                 mood, activity, note, resultSource, deviceSource);
  // A single timestamp is taken, so "bpModifyDate" and "LastChangeTime" are equal. The given
  // modifyDate serves only as the note-time fallback.
  Value now(platform::Date::now());
  local.set("bigGroupID", bigGroupID);
  local.set("smallGroupID", smallGroupID);
  local.set("bpModifyDate", now);
  local.set("LastChangeTime", now);
  local.set("createDate", bpMeasureDate);
  local.set("takeMedicine", takePill);
  // Only null and the empty string count as no weather; any other value, string or not, is stored
  // as given.
  bool noWeather = weather.isNull() || (weather.isString() && weather.string().empty());
  local.set("weather", noWeather ? Value(kNoWeather) : weather);
  // When noteTime and modifyDate are both null, "noteTS" is left out.
  local.set("noteTS", noteTime.isNull() ? modifyDate : noteTime);
  return local.take();
}

Value BPMeasureResultToCloud::createUploadOfflineMeasureResultDictionaryDeviceID(
    const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
    const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
    const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
    const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
    const Value& deviceSource, const Value& uploadDate, const Value& usedUserID) {
  LocalDictionary local;
  setReadingKeys(local, deviceID, BPDataID, bpMeasureDate, dia, sys, pulse, wHO, isIHB, waveData, lat, lon,
                 mood, activity, note, resultSource, deviceSource);
  // Unlike the account form, every value here is stored as given: there is no weather default and
  // no note-time fallback, and the caller's own modification and upload dates are used.
  local.set("bpModifyDate", modifyDate);
  local.set("createDate", uploadDate);
  local.set("weather", weather);
  local.set("noteTS", noteTime);
  local.set("usedUserid", usedUserID);
  return local.take();
}

namespace {

// Where a reading of the signed-in account goes: under "0000" for the guest and the demo account, under the
// account's cloud user number otherwise ("" when it has none).
struct AccountQueue {
  bool guest;
  std::string owner;
};
AccountQueue accountQueue() {
  // Every account that isNormalUser rejects shares the guest owner.
  if (!NXUserDatabaseControllerYQ::isNormalUser()) return {true, ActionLogEntryPoints::kGuestOwner};
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // A missing user row and a user without a cloud serial number both give an empty owner; for
  // example, the number 10452 gives "10452".
  return {false, ownerFrom(user ? user->cloudSerialNumber() : std::nullopt)};
}

std::string memberOwner(const std::shared_ptr<MemberUser>& memberUser) {
  return memberUser ? ownerFrom(memberUser->memberCloudSerialNumber()) : "";
}

}  // namespace

void BPMeasureResultToCloud::uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) {
  std::shared_ptr<CloudFacadeServices> facade = CloudFacadeServices::installed();
  AccountQueue queue = accountQueue();
  if (queue.guest) {
    facade->cloudCommandAddActionLogWithGuestUserData(data, kCloudDataTypeBloodPressure, dataChangeType);
    return;
  }
  // Reached for a normal account that has no user row or no cloud serial number. The reading is
  // not queued by this call.
  if (queue.owner.empty()) {
    platform::logError("a reading was not queued for upload: no signed-in account with a cloud user number");
    return;
  }
  facade->cloudCommandAddActionLogWithUserData(data, kCloudDataTypeBloodPressure, dataChangeType,
                                               queue.owner);
}

void BPMeasureResultToCloud::uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                                             const std::shared_ptr<MemberUser>& memberUser) {
  // A null member returns without logging; a member with no cloud number logs an error below.
  if (!memberUser) return;
  std::string owner = memberOwner(memberUser);
  if (owner.empty()) {
    platform::logError(
        "a family member's reading was not queued for upload: the member has no cloud user number");
    return;
  }
  CloudFacadeServices::installed()->cloudCommandAddActionLogWithUserData(
      data, kCloudDataTypeFamilyBloodPressure, dataChangeType, owner);
}

void BPMeasureResultToCloud::prepareUploadOfNewReading(const std::shared_ptr<MemberUser>& memberUser) {
  int dataType = kCloudDataTypeFamilyBloodPressure;
  std::string owner = memberOwner(memberUser);
  // Without a member the reading belongs to the signed-in account, so the plain blood-pressure
  // type and the account's owner are used. For the guest, that owner is kGuestOwner.
  if (!memberUser) {
    dataType = kCloudDataTypeBloodPressure;
    owner = accountQueue().owner;
  }
  // An empty owner skips the preparation without logging; the upload itself logs the error later.
  if (!owner.empty()) CloudFacadeServices::installed()->prepareActionLogWithDataType(dataType, owner);
}

void BPMeasureResultToCloud::uploadOfflineDataToCloudWithData(const platform::Array& data,
                                                              int dataChangeType) {
  // No owner is passed: these readings go through the device-data call with the anonymous
  // blood-pressure type.
  CloudFacadeServices::installed()->cloudCommandAddActionLogWithDeviceData(
      data, kCloudDataTypeAnonymousBloodPressure, dataChangeType);
}
