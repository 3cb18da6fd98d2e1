// The equal-sync loops: for each started type, a pass sends up to one batch of the rows of the device named
// first in the type's equal-sync file; rows leave the file once the cloud accepted them. No account is
// involved and nobody is told of a failure: the loop only waits and tries again.

#include <algorithm>

#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/Cloud4EqualSyncDataClass.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::Value;

constexpr int kEqualSyncQueueBase = 6000;
// Between two batches while rows are left.
constexpr double kNextBatchDelaySeconds = 0.5;

// The device the type's rows are sent for next: the first row's that names one.
std::optional<std::string> nextDevice(const platform::Array& rows, const std::string& key) {
  for (const Value& row : rows) {
    const Value& device = row[key];
    if (device.isString() && !device.string().empty()) return device.string();
  }
  return std::nullopt;
}

}  // namespace

bool NXCloud4CoreClass::cloudCommandEqualSyncWithDataType(int equalSyncType) {
  if (std::find(equalSyncRunLoopArray.begin(), equalSyncRunLoopArray.end(), equalSyncType) !=
      equalSyncRunLoopArray.end())
    return true;
  equalSyncRunLoopArray.push_back(equalSyncType);
  return commandEqualSyncWithDataType(equalSyncType);
}

bool NXCloud4CoreClass::commandEqualSyncWithDataType(int equalSyncType) {
  if (equalSyncType < 0 || equalSyncType >= kEqualSyncPoolSize) return false;
  auto port = static_cast<int>(CloudPortType::EqualSync);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, equalSyncType);
  if (!configure) return false;
  const std::string& key = equalKeyArray[static_cast<std::size_t>(equalSyncType)];
  std::optional<std::string> device =
      nextDevice(generateLogClass_.readActionLogWithEqualSyncDataType(equalSyncType), key);
  if (!device) {
    scheduleEqualSync(equalSyncType, cloudSyncTimerInterval_);
    return true;
  }
  std::string owner = "equal" + std::to_string(equalSyncType) + "-" + *device;
  std::shared_ptr<Cloud4EqualSyncDataClass>& worker =
      equalSyncClassArray_[static_cast<std::size_t>(equalSyncType)];
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, equalSyncType, Value(owner)).value_or("");
  worker->queueNumber = kEqualSyncQueueBase + equalSyncType;
  worker->cloudEqualSyncDelegate = weak_from_this();
  worker->uploadNubMax = getUploadNubMax();
  worker->euqalSyncWithDataType(equalSyncType, owner, *device);
  return true;
}

void NXCloud4CoreClass::equalSyncDataWithInfo(const Value& info) {
  commandEqualSyncWithDataType(info["DataType"].intValue());
}

void NXCloud4CoreClass::scheduleEqualSync(int equalSyncType, double delay) {
  platform::RunLoop::main().perform(this, "equalSyncDataWithInfo",
                                    Value::makeDictionary({{"DataType", equalSyncType}}), delay,
                                    [self = weak_from_this()](const Value& info) {
                                      if (auto facade = self.lock()) facade->equalSyncDataWithInfo(info);
                                    });
}

void NXCloud4CoreClass::equalSyncFoundNothing(int equalSyncType) {
  scheduleEqualSync(equalSyncType, cloudSyncTimerInterval_);
}

void NXCloud4CoreClass::equalSyncReceivedError(int, int equalSyncType, std::int64_t) {
  scheduleEqualSync(equalSyncType, cloudUploadTimerInterval_);
}

void NXCloud4CoreClass::equalSyncReceivedData(Value reply, int equalSyncType, std::int64_t, int syncNub) {
  CloudReplyEnvelope envelope(reply);
  if (envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect) {
    const Value& owner = reply["DataOwnerKey"];
    std::string host = envelope.returned("RegionHost").stringValue();
    // A move to where the pass already went, or to a host that may not be used, waits like a failure.
    bool moved = commandGetServerForDataOwner(owner) != host && commandSaveServer(host, owner);
    if (moved) {
      commandEqualSyncWithDataType(equalSyncType);
    } else {
      scheduleEqualSync(equalSyncType, cloudUploadTimerInterval_);
    }
    return;
  }
  if (!envelope.answered()) {
    scheduleEqualSync(equalSyncType, cloudUploadTimerInterval_);
    return;
  }
  if (envelope.resultMessage != CloudResultCode::kSuccess &&
      envelope.resultMessage != CloudResultCode::kAcceptedSuccess)
    return;  // the type rests until the account is configured again
  const Value& accepted = envelope.returnValue;
  if (!accepted.isArray() || accepted.empty()) {
    scheduleEqualSync(equalSyncType, cloudUploadTimerInterval_);
    return;
  }
  if (cloudEqualSyncDelegate)
    cloudEqualSyncDelegate->runCloudActionLogForDataArray(accepted.array(), equalSyncType);
  // The rows the cloud accepted leave the file, so they are not sent again.
  generateLogClass_.deleteActionLogWithEqualSyncDataType(equalSyncType, syncNub,
                                                         reply["DeviceIDKey"].stringValue());
  bool rowsLeft = !generateLogClass_.readActionLogWithEqualSyncDataType(equalSyncType).empty();
  scheduleEqualSync(equalSyncType, rowsLeft ? kNextBatchDelaySeconds : cloudUploadTimerInterval_);
}
