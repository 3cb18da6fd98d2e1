// The answers that the facade keeps for itself: the download timestamps of an account or a monitor (15, 16),
// the best host of the host list (20), the store host (27), and the paged downloads of orders (33) and
// patient cases (46), whose timestamps and next pages belong to the account the request served.

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceReplies.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"

namespace {

using platform::Value;

constexpr int kAccountTimestampsSyncType = 15;
constexpr int kOrdersSyncType = 33;
constexpr int kNextPageQueueNumber = 11;

}  // namespace

void NXCloud4CoreClass::answerTimestampReply(const Value& reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  bool account = request.syncType == kAccountTimestampsSyncType;
  // The timestamps belong to the account or monitor the request asked for, whatever the reply echoes.
  if (!isServiceSuccess(envelope, true) || (account && !isCloudUserID(request.owner))) {
    syncReceivedErrorwithSyncType(request, CloudErrorType::kRefused);
    return;
  }
  Cloud4RunLogClass runLog;
  if (account) {
    runLog.manageTSFromCloud4ForUser(request.owner, envelope.returnValue);
    runLog.deleteTSLogForUser(request.owner, Cloud4CommonToolClass::getAppTypeFromAppName(cloudAppName_));
    userDownloadTSFlag = false;
  } else {
    runLog.manageTSFromCloud4ForDevice(request.owner, envelope.returnValue);
    runLog.deleteTSLogForDevice(request.owner, static_cast<int>(request.queueNumber));
    deviceDownloadTSFlag = false;
  }
  // The downloads waited for these timestamps: start the account's work again.
  std::string name = cloudDataOwnerName_, password = cloudDataOwnerPassword_, id = cloudDataOwnerID_;
  setConfigureInfoWithUserName(name, password, id);
}

void NXCloud4CoreClass::answerHostListReply(const Value& reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  const Value& hosts = envelope.returned("HostList");
  if (!isServiceSuccess(envelope, true) || !hosts.isArray() || hosts.empty()) {
    request.call->fail(CloudErrorType::kRefused);
    return;
  }
  for (const Value& entry : hosts.array()) {
    if (cloudReplyInteger(entry["HostType"]) != 1) continue;
    commandSaveServer(entry["HostUrl"].stringValue(), Value("BestHostKey"));
    break;
  }
  request.call->answer(hosts);
}

void NXCloud4CoreClass::answerStoreHostReply(const Value& reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  if (!isServiceSuccess(envelope, false)) {
    request.call->fail(resultMessageText(envelope));
    return;
  }
  // Kept before the caller hears of it, so a request the caller sends next already goes there.
  std::string host = serviceReplyText(envelope.returned("UrlVar"));
  if (!host.empty()) commandSaveStoreServer(host);
  request.call->answer(Value(host));
}

void NXCloud4CoreClass::answerPagedReply(const Value& reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  if (!isServiceSuccess(envelope, true)) {
    request.call->fail(resultMessageText(envelope));
    return;
  }
  const bool orders = request.syncType == kOrdersSyncType;
  const Value& returned = envelope.returnValue;
  Value timestamp = orders ? returned["TS"] : reply["TS"];
  if (cloudReplyInteger(timestamp) > 0 && isCloudUserID(request.owner))
    Cloud4RunLogClass().setDownloadTimestamp(timestamp, 10000 + 10 * request.syncType, request.owner);

  Value page = orders ? returned : returned["Data"];
  if (cloudReplyInteger(returned["LeftNumber"]) > 0) {
    request.call->page(page);
    sendServiceRequestAgain(request, Value(kNextPageQueueNumber));
  } else {
    request.call->answer(page);
  }
}
