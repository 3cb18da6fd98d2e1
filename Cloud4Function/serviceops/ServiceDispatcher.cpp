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
  if (envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect) {
    if (!followServiceRedirect(reply, request)) {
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
    refreshThenSendAgain(reply, request);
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

bool NXCloud4CoreClass::followServiceRedirect(const Value& reply, const ServiceRequest& request) {
  ServiceCall& call = *request.call;
  if (call.redirects >= kMostRedirectsPerCall) return false;
  std::string host = reply["ReturnValue"]["RegionHost"].stringValue();
  // Kept for the account the request served and for the owner its address was chosen by, so that the
  // request sent again reaches the new host.
  if (!commandSaveServer(host, Value(request.owner))) return false;
  commandSaveServer(host, request.hostOwner);
  ++call.redirects;
  sendServiceRequestAgain(request, Value(request.queueNumber));
  return true;
}

void NXCloud4CoreClass::refreshThenSendAgain(const Value& reply, const ServiceRequest& request) {
  // One renewal per call: a cloud that refuses the renewed token as well gets no second one.
  if (std::exchange(request.call->refreshed, true)) {
    syncReceivedErrorwithSyncType(request, CloudErrorType::kRefused);
    return;
  }
  auto self = weak_from_this();
  commandRefreshUserTokenWithOldToken(
      reply["OldTokenKey"].stringValue(), reply["UserNameKey"].stringValue(), request.owner,
      [self, request](const Value&) {
        if (auto facade = self.lock()) facade->sendServiceRequestAgain(request, Value(request.queueNumber));
      },
      [self, request](const std::string& errorType) {
        if (auto facade = self.lock()) facade->syncReceivedErrorwithSyncType(request, errorType);
      });
}

void NXCloud4CoreClass::syncReceivedError(int connectionCode, const ServiceRequest& request) {
  if (request.syncType == kTokenRefreshSyncType) {
    answerTokenRefresh(request.owner, Value());
    return;
  }
  syncReceivedErrorwithSyncType(request, cloudErrorTypeForConnectionCode(connectionCode));
}
