// View and edit mode: the member's own cloud profile refreshes the member's record and the form when the
// screen opens, and "保存" sends the form as the member's change record, in the member's own name, keeping
// it in the member's record once the cloud took it. Both requests carry the token the family download kept
// for the member.

#include "Cloud4Function/facade/AccountDelegates.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "family/members/FamilyMemberViewController.h"
#include "family/members/FamilyMembersInfoDic.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

using platform::localized;
using platform::Value;

// The profile download refuses an empty password; the member's own is not known here.
constexpr char kNoPassword[] = " ";
constexpr char kTimedOut[] = "102";

// Hands the answer to the member's profile download on to the editor while the editor exists: the cloud
// client keeps the receiver until it answers, not the screen.
class ProfileReceiver : public NXCloudUserDataDownloadDelegate {
 public:
  explicit ProfileReceiver(std::weak_ptr<FamilyMemberViewController> screen) : screen_(std::move(screen)) {}
  void cloudUserDataDownloadSuccess(const Value& profile, const Value&) override {
    if (auto screen = screen_.lock()) screen->profileDownloaded(profile);
  }
  void cloudUserDataDownloadFailed(const std::string&, const Value&) override {
    if (auto screen = screen_.lock()) screen->profileRefused();
  }
  void cloudUserDataDownloadFailedUploadUserID(const std::string&, const Value&, const Value&,
                                               const Value&) override {
    if (auto screen = screen_.lock()) screen->profileRefused();
  }
  void cloudUserDataDownloadNetWorkError(const std::string& code, int, const Value&) override {
    if (auto screen = screen_.lock()) screen->profileNotDelivered(code);
  }

 private:
  std::weak_ptr<FamilyMemberViewController> screen_;
};

std::string networkMessage(const std::string& code) {
  if (code == "101") return "Not connected to network";
  if (code == "102") return "Network timeout";
  if (code == "103" || code == "104") return "Network error";
  if (code == "105") return "Unknown reasons";
  return "Website error";
}

std::shared_ptr<NXCloud4CoreClass> facade() {
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}

void saveStore(const MemberUser& member) {
  if (auto context = member.managedObjectContext()) NXCommDataController::saveDataToCoredataLock(context);
}

}  // namespace

// ---- Profile refresh ----

void FamilyMemberViewController::downloadProfile() {
  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  awaitingProfile_ = true;
  cloudWait_.begin("", [weak] {
    if (auto screen = weak.lock()) screen->profileNotDelivered(kTimedOut);
  });
  std::string name = memberUser_ ? memberUser_->memberGUID().value_or("") : "";
  std::string number = std::to_string(memberUser_ ? memberUser_->memberCloudSerialNumber().value_or(0) : 0);
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  profileReceiver_ = std::make_shared<ProfileReceiver>(weak);
  profileCloud_ = cloud;
  // Answered to this screen alone, so that a profile of the account holder downloaded while this one waits
  // for the member's token never reaches the member's record.
  if (!cloud->cloudCommandUserDownloadInfo(name, kNoPassword, number, Value(), profileReceiver_))
    profileRefused();  // refused before it is sent (no account name, no number): no answer will come
}

void FamilyMemberViewController::profileDownloaded(const Value& profile) {
  if (!endProfileWait()) return;
  if (memberUser_) {
    for (auto [key, attribute] : {std::pair{"name", MemberUser::kMemberRule},
                                  {"sex", MemberUser::kSex},
                                  {"height", MemberUser::kHeight},
                                  {"weightCurrent", MemberUser::kWeightCurrent},
                                  {"portraitImage", MemberUser::kPortraitImage},
                                  {"birthday", MemberUser::kBirthday}})
      memberUser_->setAttributeValue(attribute, profile[key]);
    saveStore(*memberUser_);
  }
  fillForm();
}

void FamilyMemberViewController::profileRefused() {
  if (!endProfileWait()) return;
  showAlert(localized("Error"), localized("Login fail"));
}

void FamilyMemberViewController::profileNotDelivered(const std::string& code) {
  if (!endProfileWait()) return;
  showAlert(localized("Warning"), localized(networkMessage(code)));
}

bool FamilyMemberViewController::endProfileWait() {
  if (!awaitingProfile_) return false;
  awaitingProfile_ = false;
  cloudWait_.end();
  // Already let go when the answer came from the cloud client; still held there after a time limit.
  if (auto cloud = profileCloud_.lock()) cloud->cloudCommandCancelUserDownloadInfo(profileReceiver_);
  profileReceiver_.reset();
  return true;
}

// ---- Saving ----

void FamilyMemberViewController::modifyFamilyMemberInfoButton() {
  // A field still being edited puts its value into the form only as its editing ends.
  doneEditing();
  const bool reachable = facade()->cloudCommandNetWorkIsExistence();
  if (!isnameRight()) return;
  if (!reachable) {
    showAlert(localized(hasAlertControllers() ? "Error" : "错误"), localized("网络连接错误"));
    return;
  }
  if (!memberUser_) return;
  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  auto failed = [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->cloudWait_.end();
    screen->showAlert("", localized("修改失败！"), kSaveFailedAlertTag);
  };
  cloudWait_.begin(localized("Uploading..."), failed);
  facade()->cloudCommandFamilyMembersUploadWithUserName(
      memberUser_->memberGUID().value_or(""),
      std::to_string(memberUser_->memberCloudSerialNumber().value_or(0)), setAllUserDatasOfUpload(),
      [weak](const Value&) {
        if (auto screen = weak.lock()) screen->saveAnswered();
      },
      [failed](const std::string&) { failed(); }, Value(family_record::kQueueNumber));
}

Value FamilyMemberViewController::setAllUserDatasOfUpload() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  const Value& portrait = formValue("portraitImage");
  return family_record::modifyRecord(userInfoDic, *memberUser_, holder ? holder->valueForKey("fId") : Value(),
                                     portrait.isData() ? std::optional(portrait.data()) : std::nullopt,
                                     platform::RunLoop::main().wallNow());
}

void FamilyMemberViewController::saveAnswered() {
  cloudWait_.end();
  keepForm();
  showAlert("", localized("修改成功！"), kSavedAlertTag);
}

// The weight went with the record but is not kept here: the member's own profile brings it back at the next
// refresh.
void FamilyMemberViewController::keepForm() {
  if (!memberUser_) return;
  for (auto [key, attribute] : {std::pair{"sex", MemberUser::kSex},
                                {"height", MemberUser::kHeight},
                                {"name", MemberUser::kMemberRule},
                                {"name", MemberUser::kName},
                                {"birthday", MemberUser::kBirthday}})
    memberUser_->setAttributeValue(attribute, formValue(key));
  const Value& portrait = formValue("portraitImage");
  if (portrait.isData()) memberUser_->setPortraitImage(portrait.data());
  saveStore(*memberUser_);
}
