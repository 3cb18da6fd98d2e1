// The family members of the account holder kept in step with the cloud's family record, and the requests
// that hand the cloud client the members whose readings go up and come down.

#include <algorithm>
#include <charconv>

#include "platform/foundation/NotificationCenter.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/family/FamilyRequestRetry.h"
#include "store/model/MemberUser.h"
#include "store/services/StoreCloudServices.h"

namespace {

using platform::Value;

constexpr int kQueueNumber = 343;
constexpr int kMemberUploads = 75;
constexpr int kMemberDownloads = 74;

// A cloud user number as the cloud sends it, a number or text of digits; nothing for anything else.
std::optional<std::int64_t> cloudNumber(const Value& value) {
  if (value.isInteger()) return value.integerValue();
  if (!value.isString()) return std::nullopt;
  const std::string& text = value.string();
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

bool sameNumber(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
  return a && b && *a == *b;
}

void announceFamilyDone() {
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kUploadMemberSuccessNotification, NXCommDataController::classObject());
  center.post(kCreatMemberSuccessNotification, NXCommDataController::classObject());
}

Value readingRequest(const Value& owner, const char* pageSize) {
  return Value::makeDictionary({{"TS", "0"}, {"PageSize", pageSize}, {"OwnerId", owner.stringValue()}});
}

void fillMember(MemberUser& member, const Value& entry) {
  member.setMemberCloudSerialNumber(cloudNumber(entry["mberId"]));
  member.setAttributeValue(MemberUser::kName, entry["nickName"]);
  member.setAttributeValue(MemberUser::kPortraitImageURL, entry["headImgUrl"]);
  member.setAttributeValue(MemberUser::kMemberRule, entry["mberRule"]);
  member.setAttributeValue(MemberUser::kMemberGUID, entry["memberGUID"]);
  member.setAttributeValue(MemberUser::kMemberRefreshToken, entry["memberRefreshToken"]);
  member.setAttributeValue(MemberUser::kMemberToken, entry["memberToken"]);
}

// The cloud's family record of the account holder who asked for it: only its creator keeps the members in
// step. A record that comes once another account holder is signed in is for nobody here.
void mergeFamily(const Value& family, const std::shared_ptr<User>& holder, StoreCloudServices& cloud) {
  auto context = holder ? holder->managedObjectContext() : nullptr;
  if (!context || holder != NXUserDatabaseControllerYQ::getCurrentUser()) {
    announceFamilyDone();
    return;
  }
  holder->setCreaterId(cloudNumber(family["createrId"]));
  holder->setFId(cloudNumber(family["fId"]));
  NXCommDataController::saveDataToCoredataLock(context);

  const std::optional<std::int64_t> creator = cloudNumber(family["createrId"]);
  const platform::Array entries = family["mbData"].isArray() ? family["mbData"].array() : platform::Array{};
  const std::vector<std::shared_ptr<MemberUser>> before = holder->memberUser();
  // Another's family (or a record that names no creator) is not kept here; the screens waiting on the
  // download still hear that it is over.
  if (!sameNumber(creator, holder->cloudSerialNumber())) {
    announceFamilyDone();
    return;
  }

  platform::Array uploads;
  for (const Value& entry : entries)
    if (!sameNumber(cloudNumber(entry["mberId"]), creator))
      uploads.push_back(
          Value::makeDictionary({{"dataOwnerID", entry["mberId"]}, {"dataOwnerName", entry["memberGUID"]}}));
  cloud.DVXCloudCommandUploadFamilyMembersData(uploads, kMemberUploads);

  for (const Value& entry : entries) {
    std::optional<std::int64_t> id = cloudNumber(entry["mberId"]);
    if (sameNumber(id, creator)) continue;
    auto stored = std::find_if(before.begin(), before.end(), [&](const std::shared_ptr<MemberUser>& member) {
      return sameNumber(member->memberCloudSerialNumber(), id);
    });
    if (stored == before.end()) {
      auto member = context->insertNewObject<MemberUser>();
      fillMember(*member, entry);
      holder->addMemberUserObject(member);
    } else {
      fillMember(**stored, entry);
    }
    NXCommDataController::saveDataToCoredataLock(context);
  }

  for (const auto& member : before) {
    bool listed = std::any_of(entries.begin(), entries.end(), [&](const Value& entry) {
      return sameNumber(cloudNumber(entry["mberId"]), member->memberCloudSerialNumber());
    });
    if (listed) continue;
    // Detached from the account holder, not deleted.
    holder->removeMemberUserObject(member);
    NXCommDataController::saveDataToCoredataLock(context);
  }

  platform::Array requests;
  for (const Value& entry : entries) requests.push_back(readingRequest(entry["mberId"], "20"));
  cloud.cloudCommandDownloadFamilyBPDataWithType(kMemberDownloads, requests);
  announceFamilyDone();
}

}  // namespace

void NXCommDataController::downloadMemberInfo() {
  std::shared_ptr<StoreCloudServices> cloud = StoreCloudServices::installed();
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!cloud || !holder) {
    announceFamilyDone();
    return;
  }
  std::optional<std::int64_t> number = holder->cloudSerialNumber();
  std::weak_ptr<StoreCloudServices> weakCloud = cloud;
  const std::uint64_t ticket = family_request_retry::sent();
  cloud->cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(
      holder->NuvexaCloud().value_or(""), number ? std::to_string(*number) : "",
      [weakCloud, holder](const Value& family) {
        family_request_retry::answered();
        if (auto cloud = weakCloud.lock()) mergeFamily(family, holder, *cloud);
      },
      [holder, ticket](const std::string&) {
        family_request_retry::failed(holder, ticket);
        announceFamilyDone();
      },
      Value(kQueueNumber));
}

void NXCommDataController::downloadMemberBPDataWithUserID(const Value& userID) {
  if (auto cloud = StoreCloudServices::installed())
    cloud->cloudCommandDownloadFamilyBPDataWithType(kMemberDownloads, {readingRequest(userID, "5")});
}
