// Every reply of a service request comes here first: a region move is followed, an expired token renewed and
// the request sent again for the same call, a refused token starts the one re-login, and a reply the cloud
// did not answer goes to the error router. What is left goes to the operation's own handling. A request that
// carried the token of an account that has signed out since is answered to nobody.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/ServiceBodies.h"

namespace {

constexpr int kTokenRefreshSyncType = 19;
// A cloud that keeps moving a request is given up on after this many moves.
constexpr int kMostRedirectsPerCall = 3;

}  // namespace

void NXCloud4CoreClass::syncReceivedData(Value reply, const ServiceRequest& request) {
  auto self = weak_from_this();
  auto sendAgain = [self, request] {
    if (auto facade = self.lock()) facade->sendServiceRequestAgain(request, Value(request.queueNumber));
  };
  if (request.syncType == kTokenRefreshSyncType) {
    // The callers held for the refresh hear of it whatever it answers; a region move is followed first.
    CloudReplyEnvelope envelope(reply);
    bool moved = envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect &&
                 followRedirect(reply, request, sendAgain);
    if (!moved) answerTokenRefresh(request.owner, reply);
    return;
  }
  if (servedSignedOutAccount(request)) {
    // Only the account's own log loses what the cloud took.
    trimAcceptedDeviceRows(reply, request);
    request.call->abandon();
    return;
  }
  auto fail = [self, request](const std::string& errorType) {
    if (auto facade = self.lock()) facade->syncReceivedErrorwithSyncType(request, errorType);
  };
  if (passSharedReplyCodes(reply, request, sendAgain, fail)) answerServiceReply(reply, request);
}

bool NXCloud4CoreClass::passSharedReplyCodes(const Value& reply, const ServiceRequest& request,
                                             std::function<void()> sendAgain,
                                             std::function<void(const std::string&)> fail) {
  CloudReplyEnvelope envelope(reply);
  // A request that spoke for no account, sent before a sign-out, still renews no token and signs nobody in.
  const bool signedOutSince = signedOutSinceRequest(request);
  if (envelope.present && envelope.resultMessage == CloudResultCode::kRegionRedirect) {
    if (!followRedirect(reply, request, sendAgain)) fail(CloudErrorType::kNoUsableResult);
    return false;
  }
  if (envelope.present && envelope.resultMessage == CloudResultCode::kTokenExpired) {
    if (signedOutSince) {
      fail(CloudErrorType::kRefused);
    } else {
      refreshThenSendAgain(reply, request, std::move(sendAgain), std::move(fail));
    }
    return false;
  }
  if (!signedOutSince) reLoginIfTokenRefused(reply);
  if (!envelope.answered()) {
    fail(cloudErrorTypeForResult(envelope.result));
    return false;
  }
  return true;
}

bool NXCloud4CoreClass::signedOutSinceRequest(const ServiceRequest& request) const {
  return request.liveFrom != firstLiveAccountRequest_;
}

bool NXCloud4CoreClass::servedSignedOutAccount(const ServiceRequest& request) const {
  const ServiceBody* body = serviceBody(request.syncType);
  return signedOutSinceRequest(request) && body && body->speaksForAnAccount();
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
  if (servedSignedOutAccount(request)) {
    request.call->abandon();
    return;
  }
  syncReceivedErrorwithSyncType(request, cloudErrorTypeForConnectionCode(connectionCode));
}
