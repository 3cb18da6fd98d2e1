// What the facade does with each outcome of an upload batch. Only an accepted batch leaves the queue, and
// then exactly the entries the request carried, from the file of the owner the request served. A fault on
// the way (no connection, a time-out) sends the same batch again; every reply that does not accept the batch
// (a refusal, an error page, nonsense, nothing) shrinks the batch and moves its first reading to the back; a
// token the cloud did not take holds the loop until a token is renewed. A batch sent before its account
// signed out changes that account's queue as any batch does and carries the loop on for whoever is signed in
// now, but renews no token, and nobody hears of it (no delegate, no push) unless that account has signed in
// again meanwhile.

#include <algorithm>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/NewReadingPush.h"
#include "Cloud4Function/facade/AcceptedUploadBatch.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace {

using platform::Value;

constexpr double kNextBatchDelay = 0.5;
constexpr double kRedirectDelay = 1.0;

}  // namespace

void NXCloud4CoreClass::uploadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                                      std::uint64_t loopPass) {
  if (!uploadChains_.isLive(dataType, loopPass)) return;
  uploadChains_.rest(dataType, loopPass);
  if (why != DataRequestNotSent::NothingToSend) {
    scheduleUploadPass(LoopChains::loopInfo(dataType, dataOwnerID), cloudUploadTimerInterval_);
    return;
  }
  bool anonymous = cloudCommandIsAnomityDataWithDataType(dataType);
  scheduleUploadPass(LoopChains::loopInfo(dataType, dataOwnerID, LoopChains::kOwnerDone),
                     anonymous ? kNextBatchDelay : cloudUploadTimerInterval_);
}

void NXCloud4CoreClass::uploadReceivedError(int connectionCode, int dataType, std::int64_t,
                                            const std::string& dataOwnerID, std::uint64_t loopPass) {
  if (uploadChains_.isLive(dataType, loopPass)) {
    uploadChains_.rest(dataType, loopPass);
    scheduleUploadPass(LoopChains::loopInfo(dataType, dataOwnerID), cloudUploadTimerInterval_);
  }
  if (!uploadChains_.fromBeforeSignOut(loopPass))
    reportUploadFailure(dataType, dataOwnerID, cloudErrorTypeForConnectionCode(connectionCode));
}

void NXCloud4CoreClass::uploadReceivedData(Value reply, int dataType, std::int64_t,
                                           const platform::Array& uploaded, const std::string& dataOwnerID,
                                           std::uint64_t loopPass) {
  CloudReplyEnvelope envelope(reply);
  const long long code = envelope.resultMessage;
  const bool live = uploadChains_.isLive(dataType, loopPass);
  const bool signedOut = uploadChains_.fromBeforeSignOut(loopPass);
  auto nextPassAfter = [&](double delay) {
    if (!live) return;
    uploadChains_.rest(dataType, loopPass);
    scheduleUploadPass(LoopChains::loopInfo(dataType, dataOwnerID), delay);
  };

  if (envelope.present && code == CloudResultCode::kRegionRedirect) {
    commandSaveServer(envelope.returned("RegionHost").stringValue(), Value(dataOwnerID));
    nextPassAfter(kRedirectDelay);
    return;
  }
  if (envelope.present && (code == CloudResultCode::kTokenExpired || code == CloudResultCode::kTokenRefused ||
                           code == CloudResultCode::kTokenInvalid)) {
    if (!signedOut) {
      if (live) awaitToken(uploadChains_, dataType, dataOwnerID, reply);
    } else {
      nextPassAfter(cloudUploadTimerInterval_);
    }
    return;
  }
  if (!envelope.answered() ||
      (code != CloudResultCode::kSuccess && code != CloudResultCode::kAcceptedSuccess)) {
    // Whatever made the batch fail may be one record the cloud cannot take: a smaller batch without it at
    // the front lets the others through.
    if (live) rejectUploadedBatch(dataType, dataOwnerID);
    nextPassAfter(cloudUploadTimerInterval_);
    if (!signedOut) reportUploadFailure(dataType, dataOwnerID, CloudErrorType::kNoUsableResult);
    return;
  }
  if (!envelope.returnValue.isDictionary() || envelope.result == 2) {
    nextPassAfter(cloudUploadTimerInterval_);
    return;
  }
  // The name the batch went out under (the account's, or the member's whose readings it carried).
  acceptUploadedBatch(dataType, dataOwnerID, reply["UserNameKey"].stringValue(), uploaded, loopPass);
}

void NXCloud4CoreClass::acceptUploadedBatch(int dataType, const std::string& owner, const std::string& name,
                                            const platform::Array& uploaded, std::uint64_t loopPass) {
  long long reduced = getErrorDataUploadNubWithType(Value(dataType)).integerValue();
  if (reduced > 0 && reduced < cloudUploadNubMax_)
    setErrorDataUploadNubMax(Value(std::min<long long>(2 * reduced, cloudUploadNubMax_)), Value(dataType));

  std::string trimmed =
      cloudCommandIsGuestDataWithDataType(dataType) ? Cloud4UploadDataClass::kGuestOwner : owner;
  double lastDelay =
      cloudCommandIsAnomityDataWithDataType(dataType) ? kNextBatchDelay : cloudUploadTimerInterval_;
  // Told before the trim: whoever then finds the entries gone has heard that the cloud took them.
  AcceptedUploadBatch::of(dataType, trimmed, uploaded).post();
  std::weak_ptr<NXCloud4CoreClass> self = weak_from_this();
  // The batch's loop stays in flight until the file no longer holds the batch.
  platform::SerialQueue::named("com.Nuvexa.uploadReceivedData" + std::to_string(10000 + dataType))
      .async([self, dataType, owner, name, trimmed, uploaded, loopPass, lastDelay] {
        Cloud4GenerateLogClass::DeliveredTrim trim =
            Cloud4GenerateLogClass().deleteDeliveredActionLogWithDataType(dataType, trimmed, uploaded);
        platform::dispatchMain(
            [self, dataType, owner, name, trimmed, loopPass, lastDelay, trim = std::move(trim)] {
              auto facade = self.lock();
              if (!facade) return;
              if (facade->uploadChains_.isLive(dataType, loopPass)) {
                facade->uploadChains_.rest(dataType, loopPass);
                if (trim.left > 0) {
                  facade->scheduleUploadPass(LoopChains::loopInfo(dataType, trimmed), kNextBatchDelay);
                } else {
                  facade->scheduleUploadPass(LoopChains::loopInfo(dataType, trimmed, LoopChains::kOwnerDone),
                                             lastDelay);
                }
              }
              facade->tellOfAcceptedBatch(dataType, owner, name, loopPass, trim);
            });
      });
}

void NXCloud4CoreClass::tellOfAcceptedBatch(int dataType, const std::string& owner, const std::string& name,
                                            std::uint64_t loopPass,
                                            const Cloud4GenerateLogClass::DeliveredTrim& trim) {
  // Only while the account the batch went out for is signed in, by the sign-in that sent it or a later one.
  const std::string sentFor = uploadChains_.accountOf(loopPass);
  const bool itsAccountSignedIn = userMode_ == 2 && !sentFor.empty() && sentFor == cloudDataOwnerID_;
  if (uploadChains_.fromBeforeSignOut(loopPass) && !itsAccountSignedIn) return;
  // Its family hears of the new readings under the name the batch was sent with: the account's, or the
  // member's whose readings it carried. A guest's batch and a monitor's belong to no account: no push.
  if (itsAccountSignedIn && !cloudCommandIsAnomityDataWithDataType(dataType))
    sendNewReadingPushRecords(name, owner, trim.removed);
  if (cloudUploadDelegate)
    cloudUploadDelegate->cloudUploadDataSuccessWithDataType(dataType, owner, static_cast<int>(trim.left));
}

void NXCloud4CoreClass::rejectUploadedBatch(int dataType, const std::string& owner) {
  long long reduced = getErrorDataUploadNubWithType(Value(dataType)).integerValue();
  if (reduced == 0) {
    setErrorDataUploadNubMax(Value(cloudUploadNubMax_ / 2), Value(dataType));
  } else if (reduced > 1) {
    setErrorDataUploadNubMax(Value(reduced / 2), Value(dataType));
  }
  // One bad reading must not hold up the others.
  generateLogClass_.moveFirstReadingActionLogsToEndWithDataType(dataType, owner);
}

void NXCloud4CoreClass::reportUploadFailure(int dataType, const std::string& owner,
                                            const std::string& error) {
  if (!cloudUploadDelegate) return;
  std::string counted =
      cloudCommandIsGuestDataWithDataType(dataType) ? Cloud4UploadDataClass::kGuestOwner : owner;
  std::size_t left = generateLogClass_.countActionLogWithDataType(dataType, counted);
  cloudUploadDelegate->cloudUploadDataFailedWithDataType(dataType, owner, static_cast<int>(left), error);
}
