// What the download and upload loops share: their passes as delayed calls on the facade, one chain per
// data type, and the wait for a renewed token (its retries are in TokenRecovery.cpp).

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr const char* kDownloadCycle = "downloadDataWithInfo:";
constexpr const char* kUploadPass = "uploadDataWithInfo:";
// How soon a loop goes on once the token it waited for is there.
constexpr double kAfterTokenDelay = 0.5;

}  // namespace

void NXCloud4CoreClass::cancelLoopPasses() {
  platform::RunLoop::main().cancelPerforms(this);
  downloadChains_.passesCancelled();
  uploadChains_.passesCancelled();
}

LoopChains::PassNumber NXCloud4CoreClass::takeLoop(LoopChains& chains, const char* operation, int dataType,
                                                   LoopChains::Holder holder, Value detail) {
  if (chains.holder(dataType) == LoopChains::Holder::Pass)
    platform::RunLoop::main().cancelPerform(this, operation, chains.detail(dataType));
  return chains.handTo(dataType, holder, std::move(detail));
}

void NXCloud4CoreClass::schedulePass(LoopChains& chains, const char* operation,
                                     void (NXCloud4CoreClass::*pass)(const Value&), const Value& info,
                                     double delay) {
  int dataType = info["DataType"].intValue();
  LoopChains::PassNumber number = takeLoop(chains, operation, dataType, LoopChains::Holder::Pass, info);
  std::weak_ptr<NXCloud4CoreClass> self = weak_from_this();
  LoopChains* loops = &chains;
  platform::RunLoop::main().perform(this, operation, info, delay,
                                    [self, loops, pass, dataType, number](const Value& info) {
                                      auto facade = self.lock();
                                      if (!facade || !loops->isLive(dataType, number)) return;
                                      loops->rest(dataType, number);
                                      ((*facade).*pass)(info);
                                    });
}

void NXCloud4CoreClass::scheduleDownloadCycle(const Value& info, double delay) {
  schedulePass(downloadChains_, kDownloadCycle, &NXCloud4CoreClass::downloadDataWithInfo, info, delay);
}

void NXCloud4CoreClass::scheduleUploadPass(const Value& info, double delay) {
  // A batch in flight carries its loop on when it is answered.
  if (uploadChains_.holder(info["DataType"].intValue()) == LoopChains::Holder::Request) return;
  schedulePass(uploadChains_, kUploadPass, &NXCloud4CoreClass::uploadDataWithInfo, info, delay);
}

void NXCloud4CoreClass::awaitToken(LoopChains& chains, int dataType, const std::string& owner,
                                   const Value& reply) {
  chains.handTo(dataType, LoopChains::Holder::TokenWait, Value(owner));
  if (CloudReplyEnvelope(reply).resultMessage == CloudResultCode::kTokenExpired) {
    std::weak_ptr<NXCloud4CoreClass> self = weak_from_this();
    bool upload = &chains == &uploadChains_;
    auto failed = [self, owner, dataType, upload](const std::string& error) {
      auto facade = self.lock();
      if (!facade) return;
      if (upload) facade->reportUploadFailure(dataType, owner, error);
      facade->signInToRenewToken(owner);
    };
    // One refresh per round: after a failed one the loop waits for the sign-in or the next round.
    if (tokenRefreshFailedThisRound(owner)) {
      failed(CloudErrorType::kRefused);
    } else {
      // A refresh that finds the token already replaced answers at once, without saving anything.
      commandRefreshUserTokenWithOldToken(
          reply["OldTokenKey"].stringValue(), reply["UserNameKey"].stringValue(), owner,
          [self, owner](const Value&) {
            if (auto facade = self.lock()) facade->resumeLoopsAwaitingToken(owner);
          },
          failed);
    }
  } else {
    signInToRenewToken(owner);
  }
  // A refresh under way ends in a new token or in a retry; otherwise the retry is armed here, after the
  // refresh, which cancels every pending pass when it goes out.
  if (chains.holder(dataType) == LoopChains::Holder::TokenWait && !tokenRefreshUnderWay(owner))
    armTokenRetry(owner);
}

void NXCloud4CoreClass::resumeLoopsAwaitingToken(const std::string& owner) {
  for (int dataType : downloadChains_.waitingForToken(owner))
    scheduleDownloadCycle(LoopChains::loopInfo(dataType, owner), kAfterTokenDelay);
  for (int dataType : uploadChains_.waitingForToken(owner))
    scheduleUploadPass(LoopChains::loopInfo(dataType, owner), kAfterTokenDelay);
}
