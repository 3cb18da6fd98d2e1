/*
 * Starts one download request. The worker's facts are copied into a shared request object, the
 * care and family types add whose data they ask for, and the request goes onto the cloud road with
 * a body built from that object. Replies get the saved facts written into them before the delegate
 * sees them. A missing care friend or a bad address is reported as not sent, on the main queue.
 * Every outcome carries the worker's loop pass as it was at the start.
 */
#include "Cloud4Function/workers/Cloud4DownloadDataClass.h"

#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/workers/DownloadBodies.h"
#include "Cloud4Function/workers/ReservedReplyKeys.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr int kCareData = 37;
constexpr int kFamilyBloodPressure = 74;

std::vector<std::string> splitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= keeps a final empty part: "a||b|" splits into "a", "", "b", "", and an empty text gives
  // one empty part.
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The care friend whose data the care download asks for, and the kinds of it; false when either is missing.
bool readCareFriend(DownloadRequest& request) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  std::string careFriend = defaults.string("CareFriendKey").value_or("");
  if (careFriend.empty()) return false;
  // The kinds are stored per friend, under the friend's name followed by "CareDataType", as
  // bar-separated text.
  std::string kinds = defaults.string(careFriend + "CareDataType").value_or("");
  if (kinds.empty()) return false;
  request.careFriend = careFriend;
  request.careKinds = splitAtBars(kinds);
  return true;
}

}  // namespace

void Cloud4DownloadDataClass::downloadDataWithDataType(int dataType, const std::string& dataOwner) {
  auto request = std::make_shared<DownloadRequest>();
  request->takeFrom(*this, dataType, dataOwner);
  request->pageSize = pageSize;
  std::weak_ptr<Cloud4DownloadDelegate> delegate = cloudDownloadDelegate;
  // The pass is copied here so every callback reports the pass this request started in, even if
  // loopPass changes in the meantime.
  const std::uint64_t pass = loopPass;

  auto notSent = [delegate, dataType, dataOwner, pass](DataRequestNotSent why) {
    platform::dispatchMain([delegate, why, dataType, dataOwner, pass] {
      if (auto target = delegate.lock()) target->downloadNotSent(why, dataType, dataOwner, pass);
    });
  };
  // Nothing is asked for on behalf of nobody.
  if (dataType == kCareData && !readCareFriend(*request)) {
    notSent(DataRequestNotSent::NoCareFriend);
    return;
  }
  if (dataType == kFamilyBloodPressure)
    request->targetUsers = platform::UserDefaults::standard().object(kFamilyDownloadKey);

  sendOnCloudRoad({
      .url = webSite,
      .buildBody = [request] { return downloadBody(*request); },
      .replied =
          [request, delegate, pass](platform::Value reply) {
            // Only a dictionary reply gets the saved facts. TargetUsersKey is written as an empty
            // value for every type except the family download.
            if (reply.isDictionary()) {
              request->speakFor(reply)
                  .put("CareFriendKey", request->careFriend)
                  .put("TargetUsersKey",
                       request->dataType == kFamilyBloodPressure ? request->targetUsers : platform::Value());
            }
            if (auto target = delegate.lock())
              target->downloadReceivedData(std::move(reply), request->dataType, request->queueNumber,
                                           request->owner, pass);
          },
      .failed =
          [request, delegate, pass, notSent](int code) {
            // A bad address is reported through the not-sent path, not as a received error.
            if (code == CloudConnectionCode::kBadURL) {
              notSent(DataRequestNotSent::AddressNotOpened);
              return;
            }
            if (auto target = delegate.lock())
              target->downloadReceivedError(code, request->dataType, request->queueNumber, request->owner,
                                            pass);
          },
  });
}
