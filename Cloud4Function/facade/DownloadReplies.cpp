// What the facade does with each outcome of a download request: the codes every channel shares, the
// records for the application's data delegate, the new download timestamps and the loop's next cycle.
// Records and timestamps always belong to the owner the request served, never to one a reply names. The
// outcome of a request sent before the account signed out lets its loop rest and does nothing else: the
// next sign-in restarts the loops.

#include <algorithm>
#include <string_view>

#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Value;

constexpr int kRelations = 36, kCareData = 37, kNewsList = 49, kAppVersion = 65, kFirstStore = 66,
              kLastStore = 69, kFamilyBloodPressure = 74;
constexpr double kNextPageDelay = 0.5;
constexpr double kRedirectDelay = 1.0;
constexpr double kCareFriendDelay = 2.0;

bool isStoreType(int type) {
  return type >= kFirstStore && type <= kLastStore;
}

// Types whose loop ends with the owner's last page.
bool fallsSilentWhenDone(int type) {
  return type == 6 || type == 7 || type == 12 || type == 14;
}

platform::Array arrayOf(const Value& value) {
  return value.isArray() ? value.array() : platform::Array{};
}

// The family pages of the members the request asked for; an entry about anyone else is left out.
platform::Array requestedMembersOnly(const Value& entries, const Value& requested) {
  platform::Array kept;
  for (const Value& entry : arrayOf(entries)) {
    std::string owner = entry["OwnerId"].stringValue();
    const platform::Array members = arrayOf(requested);
    bool asked = !owner.empty() && std::any_of(members.begin(), members.end(), [&](const Value& member) {
      return member["OwnerId"].stringValue() == owner;
    });
    if (asked) {
      kept.push_back(entry);
    } else {
      platform::logError("family download: a page for owner \"" + owner +
                         "\", who was not asked for, refused");
    }
  }
  return kept;
}

// The records a page hands to the application, by type.
platform::Array recordsOf(int type, const Value& reply, const Value& returned) {
  switch (type) {
    case kRelations:
    case kCareData: {
      Value page = returned;
      page.set("CareFriendKey", reply["CareFriendKey"]);
      return {page};
    }
    case kNewsList:
      return {Value(arrayOf(returned["Data"]))};
    case kAppVersion:
      return {returned};
    case 66:
      return arrayOf(returned["ProductItem"]);
    case 67:
      return arrayOf(returned["CardItem"]);
    case 68:
      return arrayOf(returned["AddresItem"]);
    case 69:
      return arrayOf(returned["Orders"]);
    case kFamilyBloodPressure:
      return requestedMembersOnly(returned["BpFamilyData"], reply["TargetUsersKey"]);
    default:
      return arrayOf(returned["Data"]);
  }
}

struct CareTimestamp {
  std::string_view timestamp;
  int key;
};
constexpr CareTimestamp kCareTimestamps[] = {
    {"BpTS", Cloud4RunLogClass::kCareBPKey},      {"WtTS", Cloud4RunLogClass::kCareWeightKey},
    {"AMSTS", Cloud4RunLogClass::kCareSleep5Key}, {"AMSCTS", Cloud4RunLogClass::kCareSleepKey},
    {"AMATS", Cloud4RunLogClass::kCareSport5Key}, {"AMALTS", Cloud4RunLogClass::kCareSportReportKey},
};
constexpr std::string_view kCareLeftNumbers[] = {"BpLeftNumber",  "WtLeftNumber",  "AMSCLeftNumber",
                                                 "AMSLeftNumber", "AMALeftNumber", "AMALLeftNumber"};

// After the last page of one care friend the next one in the list is asked for; answers whether there is
// more to download now.
bool rotateCareFriend(const std::string& careFriend) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  Value friends = defaults.object("CareFriendListKey");
  if (!friends.isArray() || friends.empty()) return false;
  const platform::Array& list = friends.array();
  auto at = std::find(list.begin(), list.end(), Value(careFriend));
  bool more = at != list.end() && std::next(at) != list.end();
  defaults.set("CareFriendKey", more ? *std::next(at) : list.front());
  defaults.synchronize();
  return more;
}

}  // namespace

void NXCloud4CoreClass::downloadReceivedError(int, int dataType, std::int64_t, const std::string& dataOwnerID,
                                              std::uint64_t loopPass) {
  if (!takeLiveDownloadOutcome(dataType, loopPass)) return;
  if (downloadMode_ == 2)
    scheduleDownloadCycle(LoopChains::loopInfo(dataType, dataOwnerID), cloudDownloadTimerInterval_);
}

void NXCloud4CoreClass::downloadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                                        std::uint64_t loopPass) {
  if (!takeLiveDownloadOutcome(dataType, loopPass)) return;
  double delay = why == DataRequestNotSent::NoCareFriend ? kCareFriendDelay : cloudDownloadTimerInterval_;
  scheduleDownloadCycle(LoopChains::loopInfo(dataType, dataOwnerID), delay);
}

void NXCloud4CoreClass::downloadReceivedData(Value reply, int dataType, std::int64_t,
                                             const std::string& dataOwnerID, std::uint64_t loopPass) {
  if (!takeLiveDownloadOutcome(dataType, loopPass)) return;
  const bool looping = downloadMode_ == 2;
  const Value again = LoopChains::loopInfo(dataType, dataOwnerID);
  CloudReplyEnvelope envelope(reply);
  const long long code = envelope.resultMessage;

  if (code == CloudResultCode::kRegionRedirect) {
    commandSaveServer(envelope.returned("RegionHost").stringValue(), Value(dataOwnerID));
    scheduleDownloadCycle(again, kRedirectDelay);
    return;
  }
  if (code == CloudResultCode::kTokenExpired || code == CloudResultCode::kTokenRefused ||
      code == CloudResultCode::kTokenInvalid) {
    awaitToken(downloadChains_, dataType, dataOwnerID, reply);
    return;
  }
  if (!envelope.answered()) {
    if (looping) scheduleDownloadCycle(again, cloudDownloadTimerInterval_);
    return;
  }
  // Answered, but not with success: the loop rests until it is started again.
  if (code != CloudResultCode::kSuccess && code != CloudResultCode::kAcceptedSuccess) return;
  if (!envelope.returnValue.isDictionary()) {
    if (looping) scheduleDownloadCycle(again, cloudDownloadTimerInterval_);
    return;
  }

  const Value& returned = envelope.returnValue;
  std::string named = returned["OwnerId"].stringValue();
  if (!isStoreType(dataType) && !named.empty() && named != dataOwnerID) {
    platform::logError("download of type " + std::to_string(dataType) + ": a page for owner \"" + named +
                       "\" in answer to a request for \"" + dataOwnerID + "\" refused");
    if (looping) scheduleDownloadCycle(again, cloudDownloadTimerInterval_);
    return;
  }
  if (!cloudDownloadDelegate) return;

  long long left = cloudReplyInteger(returned["LeftNumber"]);
  platform::Array records = recordsOf(dataType, reply, returned);
  if (dataType == kFamilyBloodPressure) {
    // The application asks for the members' further pages itself.
    cloudDownloadDelegate->runCloudActionLogForDataArray(records, dataType, dataOwnerID, 0);
    return;
  }
  cloudDownloadDelegate->runCloudActionLogForDataArray(records, dataType, dataOwnerID,
                                                       static_cast<int>(left));
  storeDownloadTimestamps(dataType, dataOwnerID, reply, left);

  if (left > 0) {
    scheduleDownloadCycle(again, kNextPageDelay);
    return;
  }
  if (!looping || fallsSilentWhenDone(dataType)) return;
  Value done = LoopChains::loopInfo(dataType, dataOwnerID, LoopChains::kOwnerDone);
  if (cloudCommandIsAnomityDataWithDataType(dataType)) {
    scheduleDownloadCycle(done, kNextPageDelay);
  } else if (dataType == kRelations) {
    scheduleDownloadCycle(done, cloudUploadTimerInterval_);
  } else {
    scheduleDownloadCycle(done, cloudDownloadTimerInterval_);
  }
}

bool NXCloud4CoreClass::takeLiveDownloadOutcome(int dataType, std::uint64_t loopPass) {
  // A request that a restart replaced speaks for no loop.
  if (!downloadChains_.isLive(dataType, loopPass)) return false;
  downloadChains_.rest(dataType, loopPass);
  return !downloadChains_.fromBeforeSignOut(loopPass);
}

void NXCloud4CoreClass::storeDownloadTimestamps(int dataType, const std::string& owner, const Value& reply,
                                                long long& left) {
  const Value& returned = reply["ReturnValue"];
  if (dataType == kRelations) {
    runLogClass_.setDownloadTimestamp(returned["ShareTS"], Cloud4RunLogClass::kShareKey, owner);
    runLogClass_.setDownloadTimestamp(returned["FollowTS"], Cloud4RunLogClass::kFollowKey, owner);
    left = cloudReplyInteger(returned["ShareLeftNumber"]) + cloudReplyInteger(returned["FollowLeftNumber"]);
    return;
  }
  if (dataType == kCareData) {
    std::string careFriend = reply["CareFriendKey"].stringValue();
    for (const CareTimestamp& care : kCareTimestamps)
      if (cloudReplyInteger(returned[care.timestamp]) != 0)
        runLogClass_.setDownloadTimestamp(returned[care.timestamp], care.key, careFriend);
    left = 0;
    for (std::string_view count : kCareLeftNumbers) left += cloudReplyInteger(returned[count]);
    if (left == 0 && rotateCareFriend(careFriend)) left = 1;
    return;
  }
  runLogClass_.setDownloadTimestamp(reply["TS"], dataType, owner);
}
