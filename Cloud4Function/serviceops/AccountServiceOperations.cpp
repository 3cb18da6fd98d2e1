// The service operations that keep the account's settings and family in step and serve the measurement road:
// unit preferences (0), the update check (8), a family doctor's binding code (50), the doctor warning of a
// reading (51), the user's device information (55), the family and its members (57) and one member's record
// (58).

#include <cstdint>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceCalls.h"
#include "Cloud4Function/serviceops/ServiceDelegateRoutes.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::Value;

// Passed as the host owner for operations 50, 51, 55, 57 and 58, none of which takes an owner from
// the caller.
const Value kNoHostOwner("");
// Sync types of the unit sync and the update check, both issued straight to a worker rather than
// through issueServiceCall.
constexpr int kUnitSyncType = 0;
constexpr int kUpdateCheckSyncType = 8;

// The changed units under their keys, each with the time of the change under the key with "_TS"; a unit
// whose value means "unchanged" is left out.
Value unitDictionary(int bpUnit, int bgUnit, int heightUnit, int weightUnit, int foodUnit) {
  // One unit to send: its key, the caller's value, and the value that marks it as unchanged.
  struct Unit {
    const char* key;
    int value;
    int unchanged;
  };
  // The "unchanged" mark is 3 for Weight and 2 for every other unit. With bpUnit 1, bgUnit 2,
  // heightUnit 2, weightUnit 0 and foodUnit 2, only BP, BP_TS, Weight and Weight_TS are set.
  const Unit units[] = {{"BP", bpUnit, 2},
                        {"BG", bgUnit, 2},
                        {"Weight", weightUnit, 3},
                        {"Height", heightUnit, 2},
                        {"FoodWeight", foodUnit, 2}};
  // The time is read once, so every _TS key in one dictionary carries the same whole-second value.
  auto now = static_cast<std::int64_t>(platform::RunLoop::main().wallNow().secondsSince1970);
  Value dictionary = Value::makeDictionary();
  for (const Unit& unit : units) {
    if (unit.value == unit.unchanged) continue;
    dictionary.set(unit.key, unit.value);
    // The stamp key is the unit key with "_TS" added, for example "FoodWeight_TS".
    dictionary.set(std::string(unit.key) + "_TS", now);
  }
  return dictionary;
}

// Adds the account id under "userID" to the parameters and returns them, for operations 55 and 58.
Value withUserID(Value parameters, const std::string& userID) {
  parameters.set("userID", userID);
  return parameters;
}

}  // namespace

// Defers the request until the data owner has a token, then gives it to a fresh worker for the
// sync type. The return is always true, so the caller learns of failure only through the route's
// networkError with kNotAnswered.
bool NXCloud4CoreClass::sendAccountServiceRequest(int syncType, const std::string& user,
                                                  const std::string& password, const std::string& dataOwner,
                                                  const Value& queueNub, const Value& parameters) {
  // Only a weak pointer is captured, so a pending wait does not keep the facade alive. If the
  // facade is gone by then, the callbacks do nothing and report done.
  auto self = weak_from_this();
  // Reports the request as not answered through the sync type's delegate route. It runs when the
  // wait gives up and also when no worker can be had.
  auto notSent = [self, syncType, queueNub, dataOwner] {
    if (auto facade = self.lock())
      serviceDelegateRoute(syncType)->networkError(*facade, CloudErrorType::kNotAnswered, syncType, queueNub,
                                                   dataOwner);
  };
  // Sent once the account has an access token.
  waitForToken(
      [self, syncType, user, password, dataOwner, queueNub, parameters, notSent] {
        auto facade = self.lock();
        if (!facade) return true;
        // The token is looked up for dataOwner, not for the user name. While it is empty the
        // callback returns false, so the request is not sent yet.
        if (facade->commandGetTokenForUser(dataOwner).empty()) return false;
        // The worker is fetched only when the request is sent, not when it is asked for.
        std::shared_ptr<Cloud4SyncClass> worker =
            facade->getSyncInstanceForSyncType(syncType, queueNub, Value(dataOwner));
        if (!worker) {
          notSent();
          return true;
        }
        // Clears the worker first, so the name, password and parameters set next are the ones that
        // go out.
        worker->clearRequest();
        worker->dataOwnerName = user;
        worker->dataOwnerPassword = password;
        worker->syncCommenDic = parameters;
        worker->runWithSyncType(syncType, dataOwner);
        return true;
      },
      notSent);
  return true;
}

// Sends the changed units under the data owner's account. It returns false without sending when
// the worker, user, password, owner id or unit dictionary is unusable.
bool NXCloud4CoreClass::cloudCommandSyncBPUnit(int bpUnit, int bgUnit, int heightUnit, int weightUnit,
                                               int foodUnit, const std::string& user,
                                               const std::string& password, const std::string& dataOwner,
                                               const Value& queueNub) {
  // This worker is used only to check that one exists and to read the last parameters.
  // sendAccountServiceRequest fetches its own when the token is ready.
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(kUnitSyncType, queueNub, Value(dataOwner));
  // The data owner must be an account id of at least 1, so "0" is refused.
  if (!worker || user.empty() || password.empty() || Value(dataOwner).integerValue() < 1) return false;
  Value units = unitDictionary(bpUnit, bgUnit, heightUnit, weightUnit, foodUnit);
  // Nothing changed: the units of the previous issue are sent again.
  if (units.empty()) units = worker->syncCommenDic;
  // If the previous issue left no dictionary, or an empty one, there is nothing to send.
  if (!units.isDictionary() || units.empty()) return false;
  return sendAccountServiceRequest(kUnitSyncType, user, password, dataOwner, queueNub, units);
}

// The update check uses the fixed owner "0" and does not wait for a token. Its result is that of
// runWithSyncType.
bool NXCloud4CoreClass::cloudCommandQueryAppUpdateResultQueueNub(const Value& queueNub) {
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(kUpdateCheckSyncType, queueNub, Value("0"));
  if (!worker) return false;
  worker->clearRequest();
  return worker->runWithSyncType(kUpdateCheckSyncType, "0");
}

void NXCloud4CoreClass::cloudCommandVerifyDoctorPhoneWithPhoneNumberDic(const Value& phoneNumberDic,
                                                                        ResultBlock requestResult,
                                                                        ErrorBlock error,
                                                                        const Value& queueNub) {
  // Operation 50 needs only a dictionary of phone numbers. Its user id is empty and it sets no
  // account name.
  issueServiceCall(50, queueNub, kNoHostOwner, "",
                   makeServiceCall(std::move(requestResult), std::move(error)), phoneNumberDic.isDictionary(),
                   [&](Cloud4SyncClass& worker) { worker.syncCommenDic = phoneNumberDic; });
}

void NXCloud4CoreClass::cloudCommandFamilyDoctorTelephoneServiceWithUserName(
    const std::string& userName, const std::string& userID, const Value& serviceDic,
    ResultBlock requestResult, ErrorBlock error, const Value& queueNub) {
  // Operation 51 needs a user name and a dictionary. The service dictionary goes out as given,
  // without the user id.
  issueServiceCall(51, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && serviceDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = serviceDic;
                   });
}

void NXCloud4CoreClass::cloudCommandUserDeviceInformationUploadedWithUserName(
    const std::string& userName, const std::string& userID, const Value& deviceInfo,
    ResultBlock requestResult, ErrorBlock error, const Value& queueNub) {
  issueServiceCall(55, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && deviceInfo.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     // The device information goes out with the user id added under "userID".
                     worker.syncCommenDic = withUserID(deviceInfo, userID);
                   });
}

void NXCloud4CoreClass::cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(
    const std::string& userName, const std::string& userID, ResultBlock requestResult, ErrorBlock error,
    const Value& queueNub) {
  issueServiceCall(57, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)), !userName.empty(),
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     // Operation 57 sends nothing but the user id.
                     worker.syncCommenDic = Value::makeDictionary({{"userID", userID}});
                   });
}

void NXCloud4CoreClass::cloudCommandFamilyMembersUploadWithUserName(const std::string& userName,
                                                                    const std::string& userID,
                                                                    const Value& familyMembersInfoDic,
                                                                    ResultBlock requestResult,
                                                                    ErrorBlock error, const Value& queueNub) {
  issueServiceCall(58, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && familyMembersInfoDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     // The member record goes out with the user id added, as for the device
                     // information.
                     worker.syncCommenDic = withUserID(familyMembersInfoDic, userID);
                   });
}
