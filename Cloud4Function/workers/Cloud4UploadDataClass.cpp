/*
 * Reads the first batch of an owner's pending action-log entries off the main thread. Back on the
 * main thread, it either sends the batch through sendOnCloudRoad or tells the delegate that
 * nothing was sent. UploadRequest holds every fact of the request, copied from the worker at the
 * start, so the worker may be set up again while the request runs. uploadBody builds the form when
 * the road asks for it and proves the sender in one of three ways: the monitor serial for the
 * no-account types, a time-stamped digest for the guest, or the name and token.
 */
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"

#include <algorithm>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/transport/FormBody.h"
#include "Cloud4Function/transport/OffMainThread.h"
#include "Cloud4Function/workers/DataRequest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Value;

// Family readings upload type. The owner and name are replaced with those of the stored list's
// first member before the log is read.
constexpr int kFamilyBloodPressure = 75;

// The batch is read off the main thread.
struct UploadRequest : DataRequest {
  std::size_t batchSize = 50;
  platform::Array batch;
};

// The family members' readings go out for the first member of the stored list.
void takeFirstMember(UploadRequest& request) {
  Value members = platform::UserDefaults::standard().object(Cloud4UploadDataClass::kFamilyMembersKey);
  // A missing list, a value that is not an array or an empty list leaves the account's own owner
  // and name in place.
  if (!members.isArray() || members.empty()) return;
  const Value& first = members[0];
  // The member's dataOwnerID becomes the owner whose log is read and whose token the body carries.
  request.owner = first["dataOwnerID"].stringValue();
  request.name = first["dataOwnerName"].stringValue();
  // The account holder's password is no member's: a refused member token must not sign the member in with it.
  request.password.reset();
}

// The member who had nothing to send goes to the end of the list, so the next run serves the next one.
void rotateMembers() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  Value members = defaults.object(Cloud4UploadDataClass::kFamilyMembersKey);
  if (!members.isArray() || members.empty()) return;
  platform::Array& list = members.mutableArray();
  // Rotating around begin()+1 moves the first member to the end: [A, B, C] becomes [B, C, A]. A
  // list of one member stays as it is.
  std::rotate(list.begin(), list.begin() + 1, list.end());
  // members is a local copy of the stored value, so without this set and synchronize the rotation
  // would be lost.
  defaults.set(Cloud4UploadDataClass::kFamilyMembersKey, members);
  defaults.synchronize();
}

std::string uploadBody(UploadRequest& request) {
  FormBody body(request.configureStr, request.queueNumber);
  // The no-account test comes first, so a no-account type uses the serial form even when its owner
  // is "0000".
  if (CloudOperationTable::isAnomityDataType(request.dataType)) {
    body.add("MechineDeviceID", request.name.value_or(""));
  } else if (request.owner == Cloud4UploadDataClass::kGuestOwner) {
    // The guest has no token: the request proves the application that sends it, second by second.
    auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    // Whole seconds since 1970; a time of 1234567890.7 seconds gives "1234567890". The same string
    // goes into TS and into the digest of the app GUID followed by it, so the two always match.
    std::string seconds = std::to_string(now);
    body.add("TS", seconds)
        .add("Verify", Cloud4CommonToolClass::md5Digest(Cloud4CommonToolClass::getAppGuid() + seconds));
  } else {
    std::string token = Cloud4CommonToolClass::commandGetTokenForUser(request.owner);
    // An empty token is still sent as VerifyToken, but request.token stays unset, so the reply's
    // OldTokenKey is erased rather than set to an empty string.
    if (!token.empty()) request.token = token;
    body.add("Un", request.name.value_or("")).add("VerifyToken", token);
  }
  // In every branch, the batch is sent as JSON under UploadData.
  body.addJson("UploadData", Value(request.batch));
  return body.text();
}

void send(const std::shared_ptr<UploadRequest>& request, const std::string& url,
          const std::weak_ptr<Cloud4UploadDelegate>& delegate, std::uint64_t pass) {
  sendOnCloudRoad({
      .url = url,
      .buildBody = [request] { return uploadBody(*request); },
      .replied =
          [request, delegate, pass](Value reply) {
            // Only dictionary replies get the saved facts written in; any other reply is passed on
            // unchanged.
            if (reply.isDictionary()) request->speakFor(reply);
            // The batch and pass go back with the reply, so the delegate can tell which entries
            // the cloud received and which loop run the reply answers.
            if (auto target = delegate.lock())
              target->uploadReceivedData(std::move(reply), request->dataType, request->queueNumber,
                                         request->batch, request->owner, pass);
          },
      .failed =
          [request, delegate, pass](int code) {
            auto target = delegate.lock();
            if (!target) return;
            // A bad address is reported as not sent rather than as a cloud error, and the queue
            // number is not passed in that case.
            if (code == CloudConnectionCode::kBadURL) {
              target->uploadNotSent(DataRequestNotSent::AddressNotOpened, request->dataType, request->owner,
                                    pass);
            } else {
              target->uploadReceivedError(code, request->dataType, request->queueNumber, request->owner,
                                          pass);
            }
          },
  });
}

}  // namespace

void Cloud4UploadDataClass::uploadDataWithDataType(int dataType, const std::string& dataOwner) {
  auto request = std::make_shared<UploadRequest>();
  request->takeFrom(*this, dataType, dataOwner);
  // The glucose image-and-sound records (a picture each) go one at a time.
  bool oneAtATime = dataType == 34 || dataType == 35;
  // Types 34 and 35 always send one entry per request. For other types, a batchSize below 1 is
  // raised to 1, so a setting of 0 or -5 still sends one entry.
  request->batchSize = oneAtATime ? 1 : static_cast<std::size_t>(std::max(batchSize, 1));
  std::weak_ptr<Cloud4UploadDelegate> delegate = cloudUploadDelegate;
  // The pass, address and delegate are copied now because the worker may be set up again before
  // the background read finishes.
  const std::uint64_t pass = loopPass;
  const std::string url = webSite;

  runOffMainThread([request, delegate, pass, url] {
    // The member is chosen inside the background block and before the read, because the read is
    // for request->owner.
    if (request->dataType == kFamilyBloodPressure) takeFirstMember(*request);
    request->batch = Cloud4GenerateLogClass().readFirstActionLogsWithDataType(
        request->dataType, request->owner, request->batchSize);
    platform::dispatchMain([request, delegate, pass, url] {
      // A non-empty batch is sent. An empty batch rotates the family list (type 75 only) and
      // reports NothingToSend.
      if (!request->batch.empty()) {
        send(request, url, delegate, pass);
        return;
      }
      if (request->dataType == kFamilyBloodPressure) rotateMembers();
      if (auto target = delegate.lock())
        target->uploadNotSent(DataRequestNotSent::NothingToSend, request->dataType, request->owner, pass);
    });
  });
}
