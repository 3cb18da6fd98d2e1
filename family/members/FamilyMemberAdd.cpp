// Adding a member: the complete form goes to the cloud as the account holder's add record (with the default
// portrait when none was chosen), then the family is downloaded again; the screen says it is done once that
// download of its own has ended, and stays for another try when the cloud refuses.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "family/members/FamilyMemberViewController.h"
#include "family/members/FamilyMembersInfoDic.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/Image.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

using platform::localized;

constexpr char kDefaultPortrait[] = "默认头像@2x.png";
constexpr double kPortraitSide = 120;

// The default portrait redrawn at 120 x 120 pixels, as PNG.
platform::Data defaultPortrait() {
  ui::ImagePtr portrait = NXUserDatabaseControllerYQ::getThumbnails(ui::Image::named(kDefaultPortrait),
                                                                    {kPortraitSide, kPortraitSide});
  return portrait ? portrait->pngData().value_or(platform::Data{}) : platform::Data{};
}

}  // namespace

void FamilyMemberViewController::completeButtonPressed() {
  if (!isnameRight()) return;
  if (!isLegalInformation()) {
    showAlert(localized("错误"), localized("请补全家人信息！"));
    return;
  }
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder) {
    addFailed();
    return;
  }
  // A second try sends the same portrait.
  if (!formValue("portraitImage").isData()) userInfoDic.set("portraitImage", defaultPortrait());
  Value record =
      family_record::addRecord(userInfoDic, holder->valueForKey("fId"), formValue("portraitImage").data(),
                               platform::RunLoop::main().wallNow());

  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  awaitingFamily_ = false;
  cloudWait_.begin(localized("Uploading..."), [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    // The member is in once the cloud took it, even when the family's download did not end.
    if (screen->awaitingFamily_) {
      screen->creatMemberSuccess();
    } else {
      screen->addFailed();
    }
  });
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandFamilyMembersUploadWithUserName(
      holder->NuvexaCloud().value_or(""), std::to_string(holder->cloudSerialNumber().value_or(0)), record,
      [weak](const Value&) {
        if (auto screen = weak.lock()) screen->addAnswered();
      },
      [weak](const std::string&) {
        if (auto screen = weak.lock()) screen->addFailed();
      },
      Value(family_record::kQueueNumber));
}

void FamilyMemberViewController::addAnswered() {
  awaitingFamily_ = true;
  NXCommDataController::downloadMemberInfo();
}

void FamilyMemberViewController::creatMemberSuccess() {
  if (!awaitingFamily_) return;
  awaitingFamily_ = false;
  cloudWait_.end();
  showAlert("", localized("添加家人成功！"), kAddedAlertTag);
}

void FamilyMemberViewController::addFailed() {
  awaitingFamily_ = false;
  cloudWait_.end();
  showAlert("", localized("添加家人失败！"), kAddFailedAlertTag);
}
