// The operations no screen of the application issues: activity monitors (1, 2, 3, 6), feedback by mail (4),
// an external account (7), strip bottles and device times (9, 10), sound and picture upload (17), the host
// list (20), devices bound by QR code (21, 22), devices on sale (23), care relations (24, 25) and the doctor,
// science, trade-sum, patient-case and doctor-request services (26, 44 to 47).

#include <cstdint>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceCalls.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "common/encodings/Base64Encoding.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"

namespace {

using platform::Value;

// Passed as the owner of the operations here that belong to no account: 4, 6, 17, 20 and 23.
const Value kNoHostOwner("");

// The owner of a device operation without an account: "equal", the kind and the device.
std::string equalOwner(int kind, const std::string& device) {
  // For example, kind 1 and device "A1" give "equal1-A1". Kind 0 is used for bottles and kind 1
  // for device times, so the two never share an owner.
  return "equal" + std::to_string(kind) + "-" + device;
}

// Accepts any id whose integer value is non-zero. This is looser than the "at least 1" check used
// by operations 1, 2, 3 and 7.
bool isAccountID(const std::string& id) {
  return Value(id).integerValue() != 0;
}

// Whole seconds since 1970 of a date, or of a number of seconds.
std::int64_t wholeSeconds(const Value& time) {
  if (time.isDate()) return static_cast<std::int64_t>(time.date().secondsSince1970);
  return time.integerValue();
}

// Returns the file's bytes in Base64. A path that is not a string, an empty path or an unreadable
// file all give "".
std::string fileText(const Value& path) {
  if (!path.isString() || path.string().empty()) return "";
  std::optional<platform::Data> bytes = platform::readFile(path.string());
  return bytes ? base64Encoding(*bytes) : "";
}

}  // namespace

// The worker is fetched here only to check that one exists. The request then waits for the data
// owner's token in sendAccountServiceRequest and carries no parameters.
bool NXCloud4CoreClass::cloudCommandQueryBinedAMListForUser(const std::string& user,
                                                            const std::string& password,
                                                            const std::string& dataOwner,
                                                            const Value& queueNub) {
  if (!getSyncInstanceForSyncType(1, queueNub, Value(dataOwner)) || user.empty() || password.empty() ||
      Value(dataOwner).integerValue() < 1)
    return false;
  return sendAccountServiceRequest(1, user, password, dataOwner, queueNub, Value());
}

bool NXCloud4CoreClass::cloudCommandBinedDevice(const std::string& mac, const std::string& nuvexaID,
                                                const std::string& password, const std::string& dataOwner,
                                                const Value& queueNub) {
  // Binding needs an account name, a password and an owner id of at least 1. The mac is not
  // checked and is sent even when empty.
  if (!getSyncInstanceForSyncType(2, queueNub, Value(dataOwner)) || nuvexaID.empty() || password.empty() ||
      Value(dataOwner).integerValue() < 1)
    return false;
  return sendAccountServiceRequest(2, nuvexaID, password, dataOwner, queueNub,
                                   Value::makeDictionary({{"mac", mac}}));
}

bool NXCloud4CoreClass::cloudCommandDisBinedDevice(const std::string& mac, const std::string& nuvexaID,
                                                   const std::string& password, const std::string& dataOwner,
                                                   const Value& queueNub) {
  // Unbinding uses the same checks as binding, with sync type 3.
  if (!getSyncInstanceForSyncType(3, queueNub, Value(dataOwner)) || nuvexaID.empty() || password.empty() ||
      Value(dataOwner).integerValue() < 1)
    return false;
  return sendAccountServiceRequest(3, nuvexaID, password, dataOwner, queueNub,
                                   Value::makeDictionary({{"mac", mac}}));
}

bool NXCloud4CoreClass::cloudCommandBinedThirdPartyAccountName(const std::string& externalName,
                                                               const std::string& nuvexaID,
                                                               const std::string& password,
                                                               const std::string& dataOwner,
                                                               const Value& queueNub) {
  if (!getSyncInstanceForSyncType(7, queueNub, Value(dataOwner)) || nuvexaID.empty() || password.empty() ||
      Value(dataOwner).integerValue() < 1)
    return false;
  // The external account name goes out under "From".
  return sendAccountServiceRequest(7, nuvexaID, password, dataOwner, queueNub,
                                   Value::makeDictionary({{"From", externalName}}));
}

bool NXCloud4CoreClass::cloudCommandSendComment(const std::string& comment, const std::string& from,
                                                const Value& queueNub) {
  // Feedback by mail needs no account and no token. The comment and sender name are sent even when
  // empty.
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(4, queueNub, kNoHostOwner);
  if (!worker) return false;
  worker->clearRequest();
  worker->syncCommenDic = Value::makeDictionary({{"MailContent", comment}, {"FromNickname", from}});
  return worker->runWithSyncType(4, "");
}

bool NXCloud4CoreClass::cloudCommandAdminDisbinedDevice(const std::string& mac, const Value& queueNub) {
  // The administrator name and password come from configuration. If either key is empty, nothing
  // is sent and the call returns false.
  const platform::Configuration& configuration = platform::Configuration::shared();
  std::string name = configuration.string("cloud.administrator.name");
  std::string password = configuration.string("cloud.administrator.password");
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(6, queueNub, kNoHostOwner);
  if (!worker || mac.empty() || name.empty() || password.empty()) return false;
  worker->clearRequest();
  worker->dataOwnerName = name;
  worker->dataOwnerPassword = password;
  worker->syncCommenDic = Value::makeDictionary({{"mac", mac}});
  return worker->runWithSyncType(6, "");
}

bool NXCloud4CoreClass::cloudCommandQueryBottleNub(const std::string& bottleID, const Value& queueNub) {
  // The owner is built before the bottle id is checked, so a worker may be fetched for an id that
  // is then refused.
  std::string owner = equalOwner(0, bottleID);
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(9, queueNub, Value(owner));
  // Only a bottle id with an integer value of at least 1 is sent.
  if (!worker || Value(bottleID).integerValue() < 1) return false;
  worker->clearRequest();
  worker->syncCommenDic = Value::makeDictionary({{"BottleId", bottleID}});
  return worker->runWithSyncType(9, owner);
}

bool NXCloud4CoreClass::cloudCommandQueryLowMachineTimeForDeviceMac(const std::string& mac,
                                                                    const std::string& deviceType,
                                                                    const Value& queueNub) {
  std::string owner = equalOwner(1, mac);
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(10, queueNub, Value(owner));
  // Both the mac and the device type must be non-empty.
  if (!worker || mac.empty() || deviceType.empty()) return false;
  worker->clearRequest();
  worker->syncCommenDic = Value::makeDictionary({{"Mac", mac}, {"DeviceType", deviceType}});
  return worker->runWithSyncType(10, owner);
}

bool NXCloud4CoreClass::cloudCommandSyncAudioImage(const Value& files, const Value& queueNub) {
  std::shared_ptr<Cloud4SyncClass> worker = getSyncInstanceForSyncType(17, queueNub, kNoHostOwner);
  // Both files are read and encoded before the worker is checked, so they are read even when no
  // worker is available.
  std::string sound = fileText(files["Audio"]), image = fileText(files["Image"]);
  // Both sound and image must be readable and non-empty. If only one is, nothing is sent.
  if (!worker || sound.empty() || image.empty()) return false;
  worker->clearRequest();
  worker->syncCommenDic = Value::makeDictionary({{"Sound", sound}, {"Image", image}});
  return worker->runWithSyncType(17, "");
}

void NXCloud4CoreClass::cloudCommandGetHostList(ResultBlock result, ErrorBlock error, const Value& queueNub) {
  // Operations 20 and 23 need no account and no arguments, so no setup step is passed.
  issueServiceCall(20, queueNub, kNoHostOwner, "", makeServiceCall(std::move(result), std::move(error)), true,
                   {});
}

// Shared by binding (21) and unbinding (22) of a QR-code device. The request waits for the data
// owner's token, then goes through issueServiceCall with the data owner as both owner and user id.
void NXCloud4CoreClass::sendQRDeviceRequest(int syncType, const std::string& user,
                                            const std::string& dataOwner, const std::string& deviceID,
                                            const std::string& deviceType, const Value& ts,
                                            const Value& queueNub, const std::shared_ptr<ServiceCall>& call) {
  auto self = weak_from_this();
  // The device is bound once the account has an access token; only then are the arguments looked at.
  waitForToken(
      [self, syncType, user, dataOwner, deviceID, deviceType, ts, queueNub, call] {
        auto facade = self.lock();
        if (!facade) return true;
        // While the owner has no token, the callback returns false and nothing is issued.
        if (facade->commandGetTokenForUser(dataOwner).empty()) return false;
        facade->issueServiceCall(
            syncType, queueNub, Value(dataOwner), dataOwner, call,
            !deviceID.empty() && !deviceType.empty() && isAccountID(dataOwner) && !user.empty(),
            [&](Cloud4SyncClass& worker) {
              worker.dataOwnerName = user;
              worker.syncCommenDic =
                  Value::makeDictionary({{"MAC", deviceID}, {"Model", deviceType}, {"TS", wholeSeconds(ts)}});
            });
        return true;
      },
      [call] { call->fail(CloudErrorType::kNotAnswered); });
}

void NXCloud4CoreClass::cloudCommandUserBinedQRDeviceForUser(const std::string& user,
                                                             const std::string& dataOwner,
                                                             const std::string& deviceID,
                                                             const std::string& deviceType, const Value& ts,
                                                             const Value& queueNub, ResultBlock binedResult,
                                                             ErrorBlock binedError) {
  sendQRDeviceRequest(21, user, dataOwner, deviceID, deviceType, ts, queueNub,
                      makeServiceCall(std::move(binedResult), std::move(binedError)));
}

void NXCloud4CoreClass::cloudCommandUserDisBinedQRDeviceForUser(
    const std::string& user, const std::string& dataOwner, const std::string& deviceID,
    const std::string& deviceType, const Value& ts, const Value& queueNub, ResultBlock disBinedResult,
    ErrorBlock disBinedError) {
  sendQRDeviceRequest(22, user, dataOwner, deviceID, deviceType, ts, queueNub,
                      makeServiceCall(std::move(disBinedResult), std::move(disBinedError)));
}

void NXCloud4CoreClass::cloudCommandGetAllDeviceOnSaleState(ResultBlock result, ErrorBlock error,
                                                            const Value& queueNub) {
  issueServiceCall(23, queueNub, kNoHostOwner, "", makeServiceCall(std::move(result), std::move(error)), true,
                   {});
}

void NXCloud4CoreClass::cloudCommandRequestCareFriendForUser(const std::string& user,
                                                             const std::string& dataOwner,
                                                             const Value& requestInfo,
                                                             FlagBlock requestResult, ErrorBlock error,
                                                             const Value& queueNub) {
  const Value& accepter = requestInfo["AccepterUn"];
  const Value& share = requestInfo["ShareDataItem"];
  const Value& follow = requestInfo["FollowDataItem"];
  // The request needs a user, an account id, an accepter, a non-zero "TS", and at least one of the
  // share and follow items. For example, an empty share item with follow "BP" is accepted.
  bool acceptable = !user.empty() && isAccountID(dataOwner) &&
                    (!share.stringValue().empty() || !follow.stringValue().empty()) &&
                    !accepter.stringValue().empty() && requestInfo["TS"].integerValue() != 0;
  issueServiceCall(
      24, queueNub, Value(dataOwner), dataOwner, makeServiceCall(std::move(requestResult), std::move(error)),
      acceptable, [&](Cloud4SyncClass& worker) {
        worker.dataOwnerName = user;
        // The items are passed as given, Note is turned into a string, and TS is sent as received
        // rather than through wholeSeconds.
        worker.syncCommenDic = Value::makeDictionary({{"AccepterUn", accepter},
                                                      {"ShareDataItem", share},
                                                      {"FollowDataItem", follow},
                                                      {"Note", requestInfo["Note"].stringValue()},
                                                      {"TS", requestInfo["TS"]}});
      });
}

void NXCloud4CoreClass::cloudCommandDelCareFriendForUser(const std::string& user,
                                                         const std::string& dataOwner,
                                                         const Value& requestInfo, FlagBlock requestResult,
                                                         ErrorBlock error, const Value& queueNub) {
  const Value& accepter = requestInfo["AccepterUn"];
  // Deleting a care relation needs only the user, an account id, the accepter and a non-zero "TS".
  bool acceptable = !user.empty() && isAccountID(dataOwner) && !accepter.stringValue().empty() &&
                    requestInfo["TS"].integerValue() != 0;
  issueServiceCall(
      25, queueNub, Value(dataOwner), dataOwner, makeServiceCall(std::move(requestResult), std::move(error)),
      acceptable, [&](Cloud4SyncClass& worker) {
        worker.dataOwnerName = user;
        worker.syncCommenDic = Value::makeDictionary({{"AccepterUn", accepter}, {"TS", requestInfo["TS"]}});
      });
}

void NXCloud4CoreClass::cloudCommandGetUserDoctorInfoForUser(const std::string& user,
                                                             const std::string& dataOwner,
                                                             ResultBlock requestResult, ErrorBlock error,
                                                             const Value& queueNub) {
  // Operation 26 needs a user name and an account id, and sends no parameters.
  issueServiceCall(
      26, queueNub, Value(dataOwner), dataOwner, makeServiceCall(std::move(requestResult), std::move(error)),
      !user.empty() && isAccountID(dataOwner), [&](Cloud4SyncClass& worker) { worker.dataOwnerName = user; });
}

void NXCloud4CoreClass::cloudCommandDownloadScienceForUser(const std::string& user,
                                                           const std::string& dataOwner, const Value& pid,
                                                           ResultBlock requestResult, ErrorBlock error,
                                                           const Value& queueNub) {
  // Operations 44 to 47 are issued without checking any argument. For 44, pid goes out in the
  // worker's TS field.
  issueServiceCall(44, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.TS = pid;
                   });
}

void NXCloud4CoreClass::cloudCommandSumUploadForUser(const std::string& user, const std::string& dataOwner,
                                                     const Value& dataArray, FlagBlock requestResult,
                                                     ErrorBlock error, const Value& queueNub) {
  issueServiceCall(45, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     // The trade sums go out in cloudStoreDataArray as given, even when empty or
                     // not an array.
                     worker.cloudStoreDataArray = dataArray;
                   });
}

void NXCloud4CoreClass::cloudCommandDownloadPatientcaseForUser(const std::string& user,
                                                               const std::string& dataOwner,
                                                               ResultBlock requestResult, ErrorBlock error,
                                                               const Value& queueNub) {
  issueServiceCall(46, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) { worker.dataOwnerName = user; });
}

void NXCloud4CoreClass::cloudCommandDownloadDoctorRequestForUser(const std::string& user,
                                                                 const std::string& dataOwner,
                                                                 ResultBlock requestResult, ErrorBlock error,
                                                                 const Value& queueNub) {
  issueServiceCall(47, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) { worker.dataOwnerName = user; });
}

// No request is made: the error callback, if there is one, gets kNotAnswered at once, and the
// other arguments are ignored.
void NXCloud4CoreClass::cloudCommandUploadTokenForUser(const std::string&, const std::string&, ResultBlock,
                                                       ErrorBlock error, const Value&) {
  if (error) error(CloudErrorType::kNotAnswered);
}
