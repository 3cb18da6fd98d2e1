/*
 * Builds the form body of a download request from its type, reading the owner's stored timestamp
 * and token as it goes. downloadBody picks one of several forms. The signed forms share signedBy,
 * which adds the name and token and keeps the token on the request for the reply. Relation and
 * care downloads add a JSON list made by kindList, in which each kind carries the page size and
 * its own stored timestamp.
 */
#include "Cloud4Function/workers/DownloadBodies.h"

#include <string_view>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/transport/FormBody.h"

namespace {

using platform::Value;

// The store types are 66 to 69 inclusive; the family readings download is 74.
constexpr int kRelations = 36, kCareData = 37, kStatusChange = 50, kFeedbackList = 64, kAppVersion = 65,
              kFirstStore = 66, kLastStore = 69, kFamilyBloodPressure = 74;

struct KindTimestamp {
  std::string_view type;
  int key;
};

// The entries a care kind asks for, each under its own timestamp of the care friend.
std::vector<KindTimestamp> careEntries(const std::string& kind) {
  using Log = Cloud4RunLogClass;
  // An unknown kind returns no entries and is dropped. For example, careKinds {"bp", "sleep"}
  // gives three entries: bp, sleep5 and sleep.
  if (kind == "bp") return {{"bp", Log::kCareBPKey}};
  if (kind == "weight") return {{"weight", Log::kCareWeightKey}};
  if (kind == "sleep") return {{"sleep5", Log::kCareSleep5Key}, {"sleep", Log::kCareSleepKey}};
  if (kind == "activity") return {{"sport5", Log::kCareSport5Key}, {"sportreport", Log::kCareSportReportKey}};
  return {};
}

// Each entry's TS is the stored timestamp under that kind's key for timestampOwner. The result has
// the shape {"data": [{type, pgSize, TS}, ...]}.
Value kindList(const std::vector<KindTimestamp>& kinds, const std::string& timestampOwner, int pageSize) {
  Cloud4RunLogClass log;
  platform::Array entries;
  for (const KindTimestamp& kind : kinds)
    entries.push_back(
        Value::makeDictionary({{"type", std::string(kind.type)},
                               {"pgSize", pageSize},
                               {"TS", log.getTimestampWithDataType(kind.key, timestampOwner)}}));
  return Value::makeDictionary({{"data", Value(std::move(entries))}});
}

// The owner's access token, kept with the request for the reply.
std::string tokenOf(DownloadRequest& request) {
  std::string token = Cloud4CommonToolClass::commandGetTokenForUser(request.owner);
  // Only a non-empty token is kept, so OldTokenKey is erased from the reply when the owner has
  // none.
  if (!token.empty()) request.token = token;
  return token;
}

// "Un" and "VerifyToken": the account and the token it is signed in with.
FormBody& signedBy(FormBody& body, DownloadRequest& request) {
  return body.add("Un", request.name.value_or("")).add("VerifyToken", tokenOf(request));
}

}  // namespace

std::string downloadBody(DownloadRequest& request) {
  const int type = request.dataType;
  // The page size and the timestamp stored for this type and owner are turned into decimal text
  // once; several forms send them as PageSize, TS or StatusChangeTime.
  const std::string pageSize = std::to_string(request.pageSize);
  const std::string timestamp =
      std::to_string(Cloud4RunLogClass().getTimestampWithDataType(type, request.owner));
  FormBody body(request.configureStr, request.queueNumber);

  // The no-account test comes first, so those types never sign in. The store range test comes
  // last, and any type matching none of the tests gets the signed page form.
  if (CloudOperationTable::isAnomityDataType(type)) {
    body.add("MechineDeviceID", request.name.value_or("")).add("PageSize", pageSize).add("TS", timestamp);
  } else if (type == kFamilyBloodPressure) {
    // A targetUsers value that is not an array is sent as an empty array.
    Value members = request.targetUsers.isArray() ? request.targetUsers : Value::makeArray();
    signedBy(body, request).addJson("TargetUsers", members);
  } else if (type == kRelations) {
    Value kinds =
        kindList({{"share", Cloud4RunLogClass::kShareKey}, {"follow", Cloud4RunLogClass::kFollowKey}},
                 request.owner, request.pageSize);
    signedBy(body, request).addJson("TypePageSizeTS", kinds);
  } else if (type == kCareData) {
    // The care kinds are timed by the care friend's stored timestamps, not the owner's.
    std::string careFriend = request.careFriend.value_or("");
    std::vector<KindTimestamp> kinds;
    for (const std::string& kind : request.careKinds)
      for (const KindTimestamp& entry : careEntries(kind)) kinds.push_back(entry);
    signedBy(body, request)
        .add("AccepterUn", careFriend)
        .addJson("TypePageSizeTS", kindList(kinds, careFriend, request.pageSize));
  } else if (type == kStatusChange) {
    // The status-change form sends the stored timestamp as StatusChangeTime and adds no page size.
    signedBy(body, request).add("StatusChangeTime", timestamp);
  } else if (type == kFeedbackList) {
    signedBy(body, request).add("PageSize", pageSize).add("TS", timestamp).add("Type", "0");
  } else if (type == kAppVersion) {
    // The app-version form sends only the owner id, with no name or token.
    body.add("userID", request.owner);
  } else if (type >= kFirstStore && type <= kLastStore) {
    // The store types sign with UserEmail instead of Un, with the same name and token.
    body.add("UserEmail", request.name.value_or(""))
        .add("VerifyToken", tokenOf(request))
        .add("PageSize", pageSize)
        .add("TS", timestamp);
  } else {
    signedBy(body, request).add("PageSize", pageSize).add("TS", timestamp);
  }
  return body.text();
}
