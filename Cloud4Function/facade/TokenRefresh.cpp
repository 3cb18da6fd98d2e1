#include <algorithm>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"

namespace {

constexpr int kTokenRefreshSyncType = 19;

}  // namespace

void NXCloud4CoreClass::commandRefreshUserTokenWithOldToken(const std::string& oldToken,
                                                            const std::string& nuvexaID,
                                                            const std::string& userID,
                                                            ResultBlock resultBlock, ErrorBlock errorBlock) {
  std::string stored = commandGetTokenForUser(userID);
  std::string refresh = commandGetRefreshTokenForUser(userID);
  if (oldToken.empty() || stored.empty() || refresh.empty()) {
    if (errorBlock) errorBlock(CloudErrorType::kRefused);
    return;
  }
  // The refused token has been replaced since the request went out: send again with the new one.
  if (oldToken != stored) {
    if (resultBlock) resultBlock(Value::makeDictionary({{"ID", userID}, {"AccessToken", stored}}));
    return;
  }

  TokenRefresh& refreshOfToken = tokenRefreshes_[oldToken];
  refreshOfToken.waiters.emplace_back(std::move(resultBlock), std::move(errorBlock));
  // One refresh per token at a time; a token whose refresh failed may be refreshed again later.
  if (refreshOfToken.inFlight) return;
  if (std::find(userTokenArray.begin(), userTokenArray.end(), oldToken) == userTokenArray.end())
    userTokenArray.push_back(oldToken);
  refreshOfToken.owner = userID;
  refreshOfToken.inFlight = true;
  refreshOfToken.liveFrom = firstLiveAccountRequest_;
  // The loops pause until the refresh is answered; the answer restarts them.
  cancelLoopPasses();
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(kTokenRefreshSyncType, Value(0), Value(userID));
  if (worker) {
    worker->clearRequest();
    worker->syncCommenDic = Value::makeDictionary({{"ReToken", refresh}, {"NuvexaID", nuvexaID}});
    if (worker->runWithSyncType(kTokenRefreshSyncType, userID)) return;
  }
  refreshOfToken.inFlight = false;
  failTokenRefreshWaiters(oldToken);
  tokenRenewalFailed(userID);
}

void NXCloud4CoreClass::failTokenRefreshWaiters(const std::string& oldToken) {
  auto found = tokenRefreshes_.find(oldToken);
  if (found == tokenRefreshes_.end()) return;
  auto waiters = std::exchange(found->second.waiters, {});
  for (auto& [result, error] : waiters)
    if (error) error(CloudErrorType::kRefused);
}

void NXCloud4CoreClass::answerTokenRefresh(const std::string& owner, const Value& reply) {
  auto found = std::find_if(tokenRefreshes_.begin(), tokenRefreshes_.end(), [&](const auto& entry) {
    return entry.second.inFlight && entry.second.owner == owner;
  });
  if (found == tokenRefreshes_.end()) return;
  found->second.inFlight = false;
  auto waiters = std::exchange(found->second.waiters, {});
  // Tokens renewed for an account signed out meanwhile are not kept: the refresh counts as failed.
  const bool signedOutSince = found->second.liveFrom != firstLiveAccountRequest_;

  CloudReplyEnvelope envelope(reply);
  bool renewed = !signedOutSince && envelope.answered() &&
                 (envelope.resultMessage == CloudResultCode::kSuccess ||
                  envelope.resultMessage == CloudResultCode::kAcceptedSuccess);
  bool restarted = false;
  if (renewed) {
    // The tokens belong to the account the refresh was asked for, whatever id the reply names.
    Value saved = reply;
    Value returned = envelope.returnValue.isDictionary() ? envelope.returnValue : Value::makeDictionary();
    returned.set("ID", owner);
    saved.set("ReturnValue", returned);
    commandSaveTokenWithInfo(saved);
    restarted = reLaunchIfCurrentAccount(Value(owner));
    for (auto& [result, error] : waiters)
      if (result) result(returned);
  } else {
    for (auto& [result, error] : waiters)
      if (error) error(CloudErrorType::kRefused);
    // The loops whose passes the refresh cancelled come back with the retry.
    tokenRenewalFailed(owner);
    return;
  }
  if (!restarted && startRunCloudModel()) restartListedLoops();
}

bool NXCloud4CoreClass::tokenRefreshUnderWay(const std::string& owner) const {
  return std::any_of(tokenRefreshes_.begin(), tokenRefreshes_.end(),
                     [&](const auto& entry) { return entry.second.inFlight && entry.second.owner == owner; });
}
