// The feedback form's photos: chosen from the camera or the album (a square crop, reduced at once), shown
// in a strip with an add button while fewer than four, deleted through a badge that a long press shows,
// and enlarged over the whole screen by a tap.

#include "content/feedback/FeedbackRecord.h"
#include "content/feedback/NXFeedbackViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

namespace {

constexpr char kAddPhotoImage[] = "图像-111.png";
constexpr char kDeleteBadgeImage[] = "photo_delete.png";
constexpr char kCancel[] = "取消";
constexpr char kCamera[] = "拍照";
constexpr char kAlbum[] = "选择现有照片";
constexpr int kCameraIndex = 0;
constexpr int kAlbumIndex = 1;
// Systems at version 8.0 or later get alert controllers; earlier ones get the old action sheet and
// alert view.
constexpr double kAlertControllerFromSystemVersion = 8.0;
constexpr double kOldSheetChoiceDelay = 0.5;
constexpr ui::Rect kStripFrame{0, 228, 320, 64};
constexpr double kStripMargin = 20;
constexpr double kLongPressSeconds = 0.5;
constexpr double kEnlargeSeconds = 0.3;

bool usesAlertControllers() {
  return platform::DeviceFacts::current().systemVersionNumber() >= kAlertControllerFromSystemVersion;
}

// Half the named image's size, e.g. a 100×100 image gives 50×50; a missing image gives an empty
// size, which makes the strip's buttons zero-sized.
ui::Size halfSizeOf(const char* imageName) {
  ui::ImagePtr image = ui::Image::named(imageName);
  return image ? ui::Size{image->size().width / 2, image->size().height / 2} : ui::Size{};
}

// Slots run left to right, 20 points apart and centred in the 64-point strip: with 44×44 buttons,
// slot 0 sits at x 20 and slot 3 at x 212, both at y 10.
ui::Rect stripSlot(std::size_t index, ui::Size button) {
  return {kStripMargin + static_cast<double>(index) * (button.width + kStripMargin),
          (kStripFrame.height() - button.height) / 2, button.width, button.height};
}

}  // namespace

void NXFeedbackViewController::takePhoto() {
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // The old sheet answers through actionSheetClickedButtonAtIndex and its tag, while each
  // alert-controller action calls takePhotoOrChoosePhoto directly.
  if (!usesAlertControllers()) {
    auto sheet = std::make_shared<ui::ActionSheet>(
        "", weakAs<ui::ActionSheetDelegate>(), platform::localized(kCancel), std::nullopt,
        std::vector<std::string>{platform::localized(kCamera), platform::localized(kAlbum)});
    sheet->setTag(kPhotoSheetTag);
    sheet->showInView(view());
    return;
  }
  auto sheet = std::make_shared<ui::AlertController>("", "", ui::AlertControllerStyle::ActionSheet);
  // Cancel only closes the sheet.
  sheet->addAction({platform::localized(kCancel), ui::AlertActionStyle::Cancel, {}});
  // The camera action passes kCameraIndex and the album action kAlbumIndex, the values
  // takePhotoOrChoosePhoto tests.
  for (auto [title, index] : {std::pair{kCamera, kCameraIndex}, {kAlbum, kAlbumIndex}}) {
    sheet->addAction(
        {platform::localized(title), ui::AlertActionStyle::Default, [weak, index](const ui::AlertAction&) {
           if (auto page = weak.lock()) page->takePhotoOrChoosePhoto(index);
         }});
  }
  presentViewController(sheet, true);
}

void NXFeedbackViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  if (sheet.tag() != kPhotoSheetTag) return;
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // The choice is acted on 0.5 seconds later, and not at all if the page is gone by then.
  platform::dispatchMainAfter(kOldSheetChoiceDelay, [weak, index] {
    if (auto page = weak.lock()) page->takePhotoOrChoosePhoto(index);
  });
}

void NXFeedbackViewController::takePhotoOrChoosePhoto(int index) {
  using Source = ui::ImagePickerControllerSourceType;
  // Any index other than 0 or 1 does nothing.
  if (index == kCameraIndex) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
      presentPicker(Source::Camera);
    } else {
      showSourceMissing("抱歉", "设备不支持相机功能", "I Know", "Sorry", "设备不支持相机功能", "I know");
    }
  } else if (index == kAlbumIndex) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum)) {
      presentPicker(Source::SavedPhotosAlbum);
    } else {
      showSourceMissing("", "存取照片错误", "关闭", "", "Error accessing camera roll", "Close");
    }
  }
}

void NXFeedbackViewController::presentPicker(ui::ImagePickerControllerSourceType source) {
  auto picker = std::make_shared<ui::ImagePickerController>();
  picker->setSourceType(source);
  // With editing allowed, the picker hands back the edited image, which is the only image the page
  // keeps.
  picker->setAllowsEditing(true);
  picker->setDelegate(weakAs<ui::ImagePickerControllerDelegate>());
  presentViewController(picker, true);
}

void NXFeedbackViewController::showSourceMissing(const char* newTitle, const char* newMessage,
                                                 const char* newButton, const char* oldTitle,
                                                 const char* oldMessage, const char* oldButton) {
  // The first three texts serve the alert controller and the last three the old alert view, which
  // has no delegate.
  if (usesAlertControllers()) {
    auto alert = std::make_shared<ui::AlertController>(
        platform::localized(newTitle), platform::localized(newMessage), ui::AlertControllerStyle::Alert);
    alert->addAction({platform::localized(newButton), ui::AlertActionStyle::Cancel, {}});
    presentViewController(alert, true);
    return;
  }
  std::make_shared<ui::AlertView>(platform::localized(oldTitle), platform::localized(oldMessage),
                                  std::weak_ptr<ui::AlertViewDelegate>(), platform::localized(oldButton))
      ->show();
}

void NXFeedbackViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) {
  // The picture is reduced before it is stored, so photoArray_ never holds the full-size original;
  // a pick without an edited image adds nothing, but the picker is still dismissed.
  if (info.editedImage) {
    photoArray_.push_back(reducedFeedbackPhoto(info.editedImage));
    configPhotoView();
  }
  picker.dismissViewController(true);
}

void NXFeedbackViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

// ---- The strip ----

void NXFeedbackViewController::configPhotoView() {
  // The strip is rebuilt from scratch each time, so its buttons, tags and badges always follow
  // photoArray_'s current order.
  photoView_->removeFromSuperview();
  // With no photos, the interface's own add button comes back and no strip is added to the view.
  if (photoArray_.empty()) {
    imageButton1_->setHidden(false);
    return;
  }
  photoView_ = std::make_shared<ui::View>(kStripFrame);
  imageButton1_->setHidden(true);
  const ui::Size button = halfSizeOf(kAddPhotoImage);
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  for (std::size_t i = 0; i < photoArray_.size(); ++i) {
    auto photo = std::make_shared<ui::Button>(ui::ButtonType::Custom, stripSlot(i, button));
    // Tags follow indexes: after the second of three photos is deleted, the third becomes tag 101.
    const int tag = kPhotoTag + static_cast<int>(i);
    photo->setTag(tag);
    photo->setBackgroundImage(photoArray_[i]);
    // A long press shows a delete badge and a tap enlarges the photo; both capture the page
    // weakly.
    auto press = std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
      if (auto page = weak.lock()) page->photoLongPressed(recognizer);
    });
    press->setMinimumPressDuration(kLongPressSeconds);
    photo->addGestureRecognizer(press);
    photo->addAction(ui::ControlEvent::TouchUpInside, [weak, tag](ui::Control&) {
      if (auto page = weak.lock()) page->imageEnlarged(tag);
    });
    photoView_->addSubview(photo);
  }
  // The add button takes the slot after the last photo, e.g. slot 3 with three photos, and is left
  // out once there are four.
  if (photoArray_.size() < kFeedbackPhotoLimit) {
    auto add = std::make_shared<ui::Button>(ui::ButtonType::Custom, stripSlot(photoArray_.size(), button));
    add->setTag(kAddPhotoTag);
    add->setBackgroundImage(ui::Image::named(kAddPhotoImage));
    add->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto page = weak.lock()) page->takePhoto();
    });
    photoView_->addSubview(add);
  }
  view()->addSubview(photoView_);
}

void NXFeedbackViewController::photoLongPressed(ui::GestureRecognizer& press) {
  std::shared_ptr<ui::View> photo = press.view();
  // Only the start of a press counts, so one long press adds one badge.
  if (press.state() != ui::GestureRecognizer::State::Began || !photo) return;
  // Removing the recognizer stops a later long press on the same photo from adding a second badge;
  // the next rebuild gives the photo a fresh recognizer.
  photo->removeGestureRecognizer(&press);
  const ui::Size badgeSize = halfSizeOf(kDeleteBadgeImage);
  const ui::Rect photoFrame = photo->frame();
  // The badge is centred on the photo's top-right corner: for a photo framed at (20, 10) and 44
  // wide, a 20×20 badge sits at (54, 0).
  auto badge =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{photoFrame.maxX() - badgeSize.width / 2,
                                                                    photoFrame.y() - badgeSize.height / 2,
                                                                    badgeSize.width, badgeSize.height});
  badge->setImage(ui::Image::named(kDeleteBadgeImage));
  const int tag = photo->tag();
  badge->setTag(tag);
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // The badge's own action holds it only weakly and removes the badge before the deletion rebuilds
  // the strip.
  std::weak_ptr<ui::Button> weakBadge = badge;
  badge->addAction(ui::ControlEvent::TouchUpInside, [weak, weakBadge, tag](ui::Control&) {
    if (auto shown = weakBadge.lock()) shown->removeFromSuperview();
    if (auto page = weak.lock()) page->deletePhotoPressed(tag);
  });
  photoView_->addSubview(badge);
}

void NXFeedbackViewController::deletePhotoPressed(int tag) {
  // Tag 102 gives index 2; a tag below 100 wraps to a huge unsigned index, which the bounds check
  // ignores.
  const std::size_t index = static_cast<std::size_t>(tag - kPhotoTag);
  if (index >= photoArray_.size()) return;
  photoArray_.erase(photoArray_.begin() + static_cast<std::ptrdiff_t>(index));
  configPhotoView();
}

void NXFeedbackViewController::imageEnlarged(int tag) {
  const std::size_t index = static_cast<std::size_t>(tag - kPhotoTag);
  std::shared_ptr<ui::Window> window = ui::Application::shared().keyWindow();
  // Nothing is shown without a key window, or for a tag past the last photo.
  if (index >= photoArray_.size() || !window) return;
  const ui::Rect screen = ui::Screen::bounds();
  const double width = screen.width(), height = screen.height();
  enlargeMaskView_ = std::make_shared<ui::View>(screen);
  enlargeMaskView_->setBackgroundColor(ui::Color::blackColor());
  const ui::ImagePtr& photo = photoArray_[index];
  // The image starts at half the photo's size at the left edge, (h + w) / 2 from the top, and
  // grows to a screen-wide square centred vertically: on a 320×568 screen it moves from y 444 to y
  // 124 and becomes 320×320.
  auto image = std::make_shared<ui::ImageView>(
      ui::Rect{0, (height + width) / 2, photo->size().width / 2, photo->size().height / 2});
  image->setImage(photo);
  enlargeMaskView_->addSubview(image);
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // A tap anywhere on the black mask removes it and clears enlargeMaskView_.
  enlargeMaskView_->addGestureRecognizer(
      std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        auto page = weak.lock();
        if (!page || !page->enlargeMaskView_) return;
        page->enlargeMaskView_->removeFromSuperview();
        page->enlargeMaskView_.reset();
      }));
  // It is added to the key window rather than the page, so it covers the whole window.
  window->addSubview(enlargeMaskView_);
  // The animation captures the image view strongly and runs for 0.3 seconds.
  ui::View::animate(kEnlargeSeconds, [image, width, height] {
    image->setFrame({0, (height - width) / 2, width, width});
  });
}
