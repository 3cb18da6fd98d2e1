// Every reply of a service request comes here first: a region move is followed, an expired token renewed and
// the request sent again for the same call, a refused token starts the one re-login, and a reply the cloud
// did not answer goes to the error router. What is left goes to the operation's own handling.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"

namespace {

constexpr int kTokenRefreshSyncType = 19;
// A cloud that keeps moving a request is given up on after this many moves.
constexpr int kMostRedirectsPerCall = 3;

}  // namespace

void NXCloud4CoreClass::syncReceivedData(Value reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  auto self = weak_from_this();
  auto sendAgain = [self, request] {
    if (auto facade = self.lock()) facade->sendServiceRequestAgain(request, Value(request.queueNumber));
  };
  if (envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect) {
    if (!followRedirect(reply, request, sendAgain)) {
      if (request.syncType == kTokenRefreshSyncType) {
        answerTokenRefresh(request.owner, reply);
      } else {
        syncReceivedErrorwithSyncType(request, CloudErrorType::kNoUsableResult);
      }
    }
    return;
  }
  if (request.syncType == kTokenRefreshSyncType) {
    answerTokenRefresh(request.owner, reply);
    return;
  }
  if (envelope.present && envelope.resultMessage == CloudResultCode::kTokenExpired) {
    refreshThenSendAgain(reply, request, sendAgain, [self, request](const std::string& errorType) {
      if (auto facade = self.lock()) facade->syncReceivedErrorwithSyncType(request, errorType);
    });
    return;
  }
  if (envelope.present && !wrongTokenOfReLoginFlag &&
      (envelope.resultMessage == CloudResultCode::kTokenRefused ||
       envelope.resultMessage == CloudResultCode::kTokenInvalid))
    reLoginAfterRefusedToken(reply);
  if (!envelope.answered()) {
    syncReceivedErrorwithSyncType(request, cloudErrorTypeForResult(envelope.result));
    return;
  }
  answerServiceReply(reply, request);
}

bool NXCloud4CoreClass::followRedirect(const Value& reply, const ServiceRequest& request,
                                       const std::function<void()>& sendAgain) {
  ServiceCall& call = *request.call;
  if (call.redirects >= kMostRedirectsPerCall) return false;
  std::string host = reply["ReturnValue"]["RegionHost"].stringValue();
  // Kept for the account the request served and for the owner its address was chosen by, so that the
  // request sent again reaches the new host.
  if (!commandSaveServer(host, Value(request.owner))) return false;
  commandSaveServer(host, request.hostOwner);
  ++call.redirects;
  sendAgain();
  return true;
}

void NXCloud4CoreClass::refreshThenSendAgain(const Value& reply, const ServiceRequest& request,
                                             std::function<void()> sendAgain,
                                             std::function<void(const std::string&)> fail) {
  // One renewal per call: a cloud that refuses the renewed token as well gets no second one.
  if (std::exchange(request.call->refreshed, true)) {
    fail(CloudErrorType::kRefused);
    return;
  }
  commandRefreshUserTokenWithOldToken(
      reply["OldTokenKey"].stringValue(), reply["UserNameKey"].stringValue(), request.owner,
      [sendAgain = std::move(sendAgain)](const Value&) { sendAgain(); }, std::move(fail));
}

void NXCloud4CoreClass::syncReceivedError(int connectionCode, const ServiceRequest& request) {
  if (request.syncType == kTokenRefreshSyncType) {
    answerTokenRefresh(request.owner, Value());
    return;
  }
  syncReceivedErrorwithSyncType(request, cloudErrorTypeForConnectionCode(connectionCode));
}
