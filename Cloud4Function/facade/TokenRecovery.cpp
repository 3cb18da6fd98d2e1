// What the loops do while a token of their owner cannot be used: a refresh that fails leads to a sign-in
// with the account's stored credentials, and whatever the two come to, the loops try again after a delay
// that grows with each round ending without a token, up to the download interval. So no loop waits for a
// token without a timer, and a cloud that refuses for a while never silences the upload or the download.

#include <algorithm>
#include <cmath>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::Value;

// A delayed call on the facade, so that whatever cancels every loop's passes cancels it too (and restarts
// the loops itself).
constexpr const char* kTokenRetry = "retryAfterTokenRound:";
constexpr const char* kRestartAfterToken = "restartAfterTokenRound:";
constexpr double kAfterTokenDelay = 0.5;
constexpr int kLongestDoubling = 16;

}  // namespace

void NXCloud4CoreClass::tokenRenewalFailed(const std::string& owner) {
  tokenRecoveries_[owner].refreshFailed = true;
  signInToRenewToken(owner);
  armTokenRetry(owner);
}

bool NXCloud4CoreClass::tokenRefreshFailedThisRound(const std::string& owner) const {
  auto found = tokenRecoveries_.find(owner);
  return found != tokenRecoveries_.end() && found->second.refreshFailed;
}

void NXCloud4CoreClass::signInToRenewToken(const std::string& owner) {
  if (owner != cloudDataOwnerID_ || !startRunCloudModel()) return;
  TokenRecovery& recovery = tokenRecoveries_[owner];
  if (recovery.signInSent) return;
  if (!signInAgain(cloudDataOwnerName_, cloudDataOwnerPassword_, Value(10))) return;
  recovery.signInSent = true;
  wrongTokenOfReLoginFlag = true;
}

void NXCloud4CoreClass::armTokenRetry(const std::string& owner) {
  TokenRecovery& recovery = tokenRecoveries_[owner];
  double first = getRupTimerinterval();
  double longest = std::max<double>(first, cloudDownloadTimerInterval_);
  double delay =
      std::min(longest, first * std::ldexp(1.0, std::min(recovery.failedRounds, kLongestDoubling)));
  platform::RunLoop& loop = platform::RunLoop::main();
  loop.cancelPerform(this, kTokenRetry, Value(owner));
  std::weak_ptr<NXCloud4CoreClass> self = weak_from_this();
  loop.perform(this, kTokenRetry, Value(owner), delay, [self](const Value& owner) {
    if (auto facade = self.lock()) facade->tokenRetryDue(owner.stringValue());
  });
}

void NXCloud4CoreClass::tokenRetryDue(const std::string& owner) {
  TokenRecovery& recovery = tokenRecoveries_[owner];
  ++recovery.failedRounds;
  recovery.signInSent = recovery.refreshFailed = false;
  // Those that waited send with what token there is, and a refresh or a sign-in follows from the answers.
  restartLoopsAfterTokenRound(owner);
}

void NXCloud4CoreClass::restartLoopsAfterTokenRound(const std::string& owner) {
  // Every loop starts again, so those whose passes a refresh cancelled get them back.
  if (startRunCloudModel()) {
    restartListedLoops();
  } else {
    resumeLoopsAwaitingToken(owner);
  }
}

void NXCloud4CoreClass::scheduleLoopRestart(const std::string& owner) {
  std::weak_ptr<NXCloud4CoreClass> self = weak_from_this();
  platform::RunLoop::main().perform(this, kRestartAfterToken, Value(owner), kAfterTokenDelay,
                                    [self](const Value& owner) {
                                      if (auto facade = self.lock())
                                        facade->restartLoopsAfterTokenRound(owner.stringValue());
                                    });
}

bool NXCloud4CoreClass::endTokenRecovery(const std::string& owner) {
  if (tokenRecoveries_.erase(owner) == 0) return false;
  platform::RunLoop::main().cancelPerform(this, kTokenRetry, Value(owner));
  return true;
}
