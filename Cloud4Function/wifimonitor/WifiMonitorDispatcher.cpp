// The replies and failures of the Wi-Fi monitor's requests: a region move or an expired token sends the same
// request again (its caller's blocks stay where they are), a refused token starts the one re-login, and every
// other answer goes to the blocks stored for the operation, which are then released. Every request carries an
// account's token: one sent before that account signed out is answered to nobody (the sign-out let go of
// its blocks; those stored since are a later call's).

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/DVXBPDeviceCloudSyncClass.h"

namespace {

constexpr int kGetConfiguration = 1;
constexpr int kSetConfiguration = 0;

// The cloud's reply as the reader of a configuration item gets it: with the account the request named
// ("UserNameKey"), which tells whose configuration it is, without the request's other facts (its token among
// them).
platform::Value readerReply(platform::Value reply) {
  for (const char* key : {"OldTokenKey", "UserPasswordKey", "ClassParamentKey"}) reply.erase(key);
  return reply;
}

}  // namespace

void NXCloud4CoreClass::sendDeviceRequestAgain(const ServiceRequest& request) {
  std::shared_ptr<DVXBPDeviceCloudSyncClass> worker =
      DVXGetSyncInstanceForSyncType(request.syncType, Value(request.queueNumber), request.hostOwner);
  if (!worker || !worker->runAgain(request))
    DVXSyncReceivedErrorwithSyncType(request.syncType, CloudErrorType::kNotAnswered);
}

void NXCloud4CoreClass::DVXBPDeviceCloudSyncReceivedError(int connectionCode, const ServiceRequest& request) {
  if (signedOutSinceRequest(request)) return;
  DVXSyncReceivedErrorwithSyncType(request.syncType, cloudErrorTypeForConnectionCode(connectionCode));
}

void NXCloud4CoreClass::DVXSyncReceivedErrorwithSyncType(int deviceType, const std::string& errorType) {
  answerDeviceCall(deviceType, false, Value(), errorType);
}

void NXCloud4CoreClass::DVXBPDeviceCloudSyncReceivedData(Value reply, const ServiceRequest& request) {
  if (signedOutSinceRequest(request)) return;
  const int deviceType = request.syncType;
  auto self = weak_from_this();
  auto sendAgain = [self, request] {
    if (auto facade = self.lock()) facade->sendDeviceRequestAgain(request);
  };
  auto fail = [self, deviceType](const std::string& errorType) {
    if (auto facade = self.lock()) facade->DVXSyncReceivedErrorwithSyncType(deviceType, errorType);
  };
  if (!passSharedReplyCodes(reply, request, sendAgain, fail)) return;
  CloudReplyEnvelope envelope(reply);
  if (envelope.resultMessage != CloudResultCode::kSuccess) {
    answerDeviceCall(deviceType, false, Value(), std::to_string(envelope.resultMessage));
    return;
  }
  Value value = envelope.returnValue;
  if (deviceType == kSetConfiguration) value = Value(true);
  if (deviceType == kGetConfiguration) value = readerReply(std::move(reply));
  answerDeviceCall(deviceType, true, value, "");
}
