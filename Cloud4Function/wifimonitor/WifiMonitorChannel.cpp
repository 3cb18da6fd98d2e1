// The Wi-Fi monitor's seven cloud operations: writing and reading one configuration item, the user group,
// binding, paging its readings down, changing a reading and unbinding. Their address is chosen for no owner;
// the request carries the token of the given user id.

#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/DVXBPDeviceCloudSyncClass.h"

namespace {

using platform::Value;

// Each operation number is the index of one pooled worker and one stored pair of blocks. A second
// call of the same operation, made before the first is answered, replaces the first call's blocks.
enum DeviceOperation {
  kSetConfiguration = 0,
  kGetConfiguration = 1,
  kCreateGroup = 2,
  kBindDevice = 3,
  kDataDownload = 4,
  kDataModify = 5,
  kUnBindDevice = 6,
};

// The name of a configuration item; nullptr outside the table.
const char* configurationItem(int flag, bool writing) {
  // Written items are 0..6 and read items are 0..5; index 4 writes the location but reads the
  // battery, so one flag names a different item in each direction.
  static const char* const kWritten[] = {"SetKey",           "SetTroubleFree", "SetMedicineRemind",
                                         "SetMeasureRemind", "SetLocation",    "SetSystem",
                                         "DeleteRemind"};
  static const char* const kRead[] = {"getKey",           "getTroubleFree", "getMedicineRemind",
                                      "getMeasureRemind", "getBattery",     "getSystem"};
  // "DeleteRemind" exists only for writing, so flag 6 gives nullptr when reading.
  if (writing) return flag >= 0 && flag < 7 ? kWritten[flag] : nullptr;
  return flag >= 0 && flag < 6 ? kRead[flag] : nullptr;
}

// The configuration request's parameters; "OperateFlag" only for a flag of the table.
Value configurationParameters(const char* deviceKey, const std::string& deviceId,
                              const std::string& deviceType, const char* item, int flag) {
  // The device id's key is set by the caller ("mDeviceId" or "mdeviceid"). OperateFlagNumber is
  // always sent, even for a flag that names no item.
  Value parameters =
      Value::makeDictionary({{deviceKey, deviceId}, {"DeviceType", deviceType}, {"OperateFlagNumber", flag}});
  if (item) parameters.set("OperateFlag", item);
  return parameters;
}

// An empty array, or any value that is not an array, fails this check, so binding and unbinding
// never send without records.
bool isRecordList(const Value& records) {
  return records.isArray() && !records.empty();
}

}  // namespace

// Sets up the pooled worker of `deviceType` for one request: configure string, address for the
// owner, queue number and this facade as delegate. It returns nullptr for a type outside the pool,
// or when the device port has no configure string for that type.
std::shared_ptr<DVXBPDeviceCloudSyncClass> NXCloud4CoreClass::DVXGetSyncInstanceForSyncType(
    int deviceType, const Value& queueNub, const Value& dataOwner) {
  if (deviceType < 0 || deviceType >= kDevicePoolSize) return nullptr;
  auto port = static_cast<int>(CloudPortType::Device);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, deviceType);
  if (!configure) return nullptr;
  std::shared_ptr<DVXBPDeviceCloudSyncClass>& worker =
      deviceSyncClassArray_[static_cast<std::size_t>(deviceType)];
  // The pooled worker is reused, so these fields overwrite whatever the previous request of this
  // type set.
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, deviceType, dataOwner).value_or("");
  worker->queueNumber = queueNub.integerValue();
  worker->BPDeviceCloudSyncDelegate = weak_from_this();
  worker->liveFrom = firstLiveAccountRequest_;
  return worker;
}

// Shared path of the seven operations. It stores the caller's blocks first, then either answers at
// once with kBlockRequestNotIssued, or resets the worker, lets `fill` set the operation's
// parameters and starts the request.
void NXCloud4CoreClass::issueDeviceCall(int deviceType, const Value& queueNub, const std::string& userEmail,
                                        const std::string& userID, bool acceptable, ResultBlock result,
                                        ErrorBlock resultError,
                                        const std::function<void(DVXBPDeviceCloudSyncClass&)>& fill) {
  DeviceBlocks& blocks = deviceBlocks_[static_cast<std::size_t>(deviceType)];
  // The blocks are stored before any check, so the refusal below reaches them through
  // answerDeviceCall, which also releases them.
  blocks = {std::move(result), std::move(resultError)};
  std::shared_ptr<DVXBPDeviceCloudSyncClass> worker =
      DVXGetSyncInstanceForSyncType(deviceType, queueNub, Value(""));
  // The call is refused when there is no worker, when the operation's own input check failed, or
  // when the email or user id is empty.
  if (!worker || !acceptable || userEmail.empty() || userID.empty()) {
    answerDeviceCall(deviceType, false, Value(), CloudErrorType::kBlockRequestNotIssued);
    return;
  }
  // The reset comes before userUn and the fill, so the new request's fields are set after it.
  worker->clearRequest();
  worker->userUn = userEmail;
  fill(*worker);
  worker->DVXBPDeviceSyncType(deviceType, userID);
}

// Answers a stored call at most once. The blocks are swapped for empty ones before either runs, so
// a second answer finds nothing, and a block that starts a new call of the same operation stores
// its blocks without being overwritten.
void NXCloud4CoreClass::answerDeviceCall(int deviceType, bool succeeded, const Value& value,
                                         const std::string& errorType) {
  if (deviceType < 0 || deviceType >= kDevicePoolSize) return;
  DeviceBlocks blocks = std::exchange(deviceBlocks_[static_cast<std::size_t>(deviceType)], {});
  // Only one block runs: the result block on success, or the error block with errorType on
  // failure; a block that is not set is skipped.
  if (succeeded && blocks.result) blocks.result(value);
  if (!succeeded && blocks.error) blocks.error(errorType);
}

void NXCloud4CoreClass::DVXBPMSetConfigurationInformationWithUserEmail(
    const std::string& userEmail, const std::string& userID, const std::string& deviceId,
    const std::string& deviceType, int operateFlag, const Value& uploadData, FlagBlock result,
    ErrorBlock resultError, const Value& queueNub) {
  ResultBlock answer;
  // The generic reply value is read as a bool for the flag block. With no flag block the answer
  // stays empty, so a success runs nothing.
  if (result) answer = [result](const Value& flag) { result(flag.boolValue()); };
  // Needs a device id and a non-null upload. The fill runs inside issueDeviceCall, before this
  // function returns, so its reference captures still point at live arguments.
  issueDeviceCall(kSetConfiguration, queueNub, userEmail, userID, !deviceId.empty() && !uploadData.isNull(),
                  std::move(answer), std::move(resultError), [&](DVXBPDeviceCloudSyncClass& worker) {
                    Value parameters = configurationParameters(
                        "mDeviceId", deviceId, deviceType, configurationItem(operateFlag, true), operateFlag);
                    parameters.set("UploadData", uploadData);
                    worker.syncCommenDic = parameters;
                  });
}

void NXCloud4CoreClass::DVXBPMGetConfigurationInformationWithUserEmail(
    const std::string& userEmail, const std::string& userID, const std::string& deviceId,
    const std::string& deviceType, int operateFlag, ResultBlock result, ErrorBlock resultError,
    const Value& queueNub) {
  // Reading needs only a device id; flags 0..5 name a read item.
  issueDeviceCall(kGetConfiguration, queueNub, userEmail, userID, !deviceId.empty(), std::move(result),
                  std::move(resultError), [&](DVXBPDeviceCloudSyncClass& worker) {
                    worker.syncCommenDic =
                        configurationParameters("mDeviceId", deviceId, deviceType,
                                                configurationItem(operateFlag, false), operateFlag);
                  });
}

void NXCloud4CoreClass::DVXBPMCreateGroupWithUserEmail(const std::string& userEmail,
                                                       const std::string& userID, const std::string& deviceId,
                                                       const std::string& deviceType, int groupFlag,
                                                       ResultBlock result, ErrorBlock resultError,
                                                       const Value& queueNub) {
  // Only 0 and 1 become an OperateFlag; for example groupFlag 2 sends OperateFlagNumber 2 and no
  // OperateFlag.
  const char* group = groupFlag == 0 ? "0" : groupFlag == 1 ? "1" : nullptr;
  // The group belongs to the Wi-Fi monitor whatever type the caller names.
  issueDeviceCall(kCreateGroup, queueNub, userEmail, userID, !deviceId.empty() && !deviceType.empty(),
                  std::move(result), std::move(resultError), [&](DVXBPDeviceCloudSyncClass& worker) {
                    // deviceType is only checked to be non-empty; it is not sent.
                    worker.syncCommenDic =
                        configurationParameters("mdeviceid", deviceId, "ka50", group, groupFlag);
                  });
}

void NXCloud4CoreClass::DVXBPMBindDeviceWithUserEmail(const std::string& userEmail, const std::string& userID,
                                                      const Value& uploadData, ResultBlock result,
                                                      ErrorBlock resultError, const Value& queueNub) {
  // Needs a non-empty record array, which is sent both as the worker's array and as UploadData in
  // its dictionary.
  issueDeviceCall(kBindDevice, queueNub, userEmail, userID, isRecordList(uploadData), std::move(result),
                  std::move(resultError), [&](DVXBPDeviceCloudSyncClass& worker) {
                    worker.syncCommenArray = uploadData;
                    worker.syncCommenDic = Value::makeDictionary({{"UploadData", uploadData}});
                  });
}

void NXCloud4CoreClass::DVXBPMDataDownloadWithUserEmail(const std::string& userEmail,
                                                        const std::string& userID, const Value& pageSize,
                                                        const Value& ts, const Value& position,
                                                        std::function<void(const Value&)> result,
                                                        std::function<void(const std::string&)> resultError,
                                                        const Value& queueNub) {
  // Paging always passes the operation's own check; only the email and user id are required. Page
  // size, timestamp and position are sent as given, with BPDataID empty.
  issueDeviceCall(kDataDownload, queueNub, userEmail, userID, true, std::move(result), std::move(resultError),
                  [&](DVXBPDeviceCloudSyncClass& worker) {
                    worker.syncCommenDic = Value::makeDictionary(
                        {{"PageSize", pageSize}, {"TS", ts}, {"Position", position}, {"BPDataID", ""}});
                  });
}

void NXCloud4CoreClass::DVXBPMDataModifyWithUserEmail(const std::string& userEmail, const std::string& userID,
                                                      const Value& bpDataID, const Value& ts,
                                                      const Value& uploadData, ResultBlock result,
                                                      ErrorBlock resultError, const Value& queueNub) {
  // Like paging, this skips any check of its own inputs; the reading to change is named by
  // BPDataID and TS.
  issueDeviceCall(kDataModify, queueNub, userEmail, userID, true, std::move(result), std::move(resultError),
                  [&](DVXBPDeviceCloudSyncClass& worker) {
                    worker.syncCommenDic = Value::makeDictionary(
                        {{"BPDataID", bpDataID}, {"TS", ts}, {"UploadData", uploadData}});
                  });
}

void NXCloud4CoreClass::DVXBPMUnBindDeviceWithUserEmail(const std::string& userEmail,
                                                        const std::string& userID, const Value& uploadData,
                                                        ResultBlock result, ErrorBlock resultError,
                                                        const Value& queueNub) {
  // Unbinding uses the same record-list check and body as binding; only the operation number
  // differs.
  issueDeviceCall(kUnBindDevice, queueNub, userEmail, userID, isRecordList(uploadData), std::move(result),
                  std::move(resultError), [&](DVXBPDeviceCloudSyncClass& worker) {
                    worker.syncCommenArray = uploadData;
                    worker.syncCommenDic = Value::makeDictionary({{"UploadData", uploadData}});
                  });
}
