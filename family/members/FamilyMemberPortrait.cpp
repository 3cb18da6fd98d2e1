// The member editor's portrait: taken with the camera or chosen from the saved photos through the system's
// picker (editing allowed), redrawn so that its longer side is 120 pixels and kept in the form as PNG. From
// 8.0 on the choice is an action sheet of alert style; before, an old-style sheet whose choice runs half a
// second after the tap.

#include "family/members/FamilyMemberViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

using platform::localized;
using Source = ui::ImagePickerControllerSourceType;

// Marks the old-style sheet, so that actionSheetClickedButtonAtIndex ignores taps on any other
// sheet.
constexpr int kPhotoSheetTag = 110;
constexpr double kSheetChoiceDelay = 0.5;
constexpr double kPortraitSide = 120;
// The old sheet's button index is passed straight on as the choice; takePhotoOrChoosePhoto ignores
// any index that is neither value.
enum PhotoChoice { kCamera = 0, kAlbum = 1 };

}  // namespace

void FamilyMemberViewController::takePhoto() {
  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  if (!hasAlertControllers()) {
    auto sheet = std::make_shared<ui::ActionSheet>(
        "", weakAs<ui::ActionSheetDelegate>(), localized("取消"), std::nullopt,
        std::vector<std::string>{localized("拍照"), localized("选择现有照片")});
    sheet->setTag(kPhotoSheetTag);
    sheet->showInView(view());
    return;
  }
  auto sheet = std::make_shared<ui::AlertController>("", "", ui::AlertControllerStyle::ActionSheet);
  sheet->addAction({localized("拍照"), ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                      if (auto screen = weak.lock()) screen->takePhotoOrChoosePhoto(kCamera);
                    }});
  sheet->addAction({localized("选择现有照片"), ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                      if (auto screen = weak.lock()) screen->takePhotoOrChoosePhoto(kAlbum);
                    }});
  sheet->addAction({localized("取消"), ui::AlertActionStyle::Cancel, nullptr});
  presentViewController(sheet, true);
}

void FamilyMemberViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  if (sheet.tag() != kPhotoSheetTag || index == sheet.cancelButtonIndex()) return;
  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  // The choice runs on the main run loop after half a second. The weak pointer makes a choice
  // whose editor has already gone do nothing.
  platform::RunLoop::main().perform(
      this, "takePhotoOrChoosePhoto", Value(index), kSheetChoiceDelay,
      [weak](const Value& chosen) {
        if (auto screen = weak.lock()) screen->takePhotoOrChoosePhoto(chosen.intValue());
      },
      weak_from_this());
}

// When a source is unavailable, an alert is shown with tag 0, so alertViewClickedButtonAtIndex
// leaves the screen open. Its wording depends on whether alert controllers exist.
void FamilyMemberViewController::takePhotoOrChoosePhoto(int index) {
  const bool modern = hasAlertControllers();
  if (index == kCamera) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
      presentPicker(Source::Camera);
    } else {
      showAlert(localized(modern ? "抱歉" : "Sorry"), localized("设备不支持相机功能"), 0,
                localized(modern ? "I Know" : "I know"));
    }
  } else if (index == kAlbum) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary)) {
      presentPicker(Source::SavedPhotosAlbum);
    } else {
      showAlert("", localized(modern ? "存取照片错误" : "Error accessing camera roll"), 0,
                localized(modern ? "关闭" : "Close"));
    }
  }
}

void FamilyMemberViewController::presentPicker(Source source) {
  auto picker = std::make_shared<ui::ImagePickerController>();
  picker->setSourceType(source);
  // Lets the picker hand back an edited image, the only one used when the picking ends.
  picker->setAllowsEditing(true);
  picker->setDelegate(weakAs<ui::ImagePickerControllerDelegate>());
  presentViewController(picker, true);
}

void FamilyMemberViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) {
  if (info.editedImage) {
    ui::Size size = info.editedImage->size();
    // The longer side is brought to 120 pixels and the proportions are kept: a 600 x 400 edit has
    // a scale of 0.2 and becomes 120 x 80.
    double scale = kPortraitSide / std::max(size.width, size.height);
    ui::ImagePtr portrait = NXUserDatabaseControllerYQ::getThumbnails(
        info.editedImage, {size.width * scale, size.height * scale});
    std::optional<platform::Data> png = portrait ? portrait->pngData() : std::nullopt;
    // Without an edited image or its PNG, the form and the portrait on screen stay as they were.
    // The picker is dismissed either way.
    if (png) {
      userInfoDic.set("portraitImage", *png);
      if (portraitImageView) portraitImageView->setImage(portrait);
    }
  }
  picker.dismissViewController(true);
}

void FamilyMemberViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
  // Cancelling changes nothing but closes the picker.
  picker.dismissViewController(true);
}
