/*
 * Offers picture files from a folder and hands the chosen one to a weak delegate. Source
 * availability and the photo folder are process-wide settings in a ProcessValue, shared by every
 * picker. loadView builds a title bar with a cancel button and a grid of thumbnail buttons from
 * offeredFiles. A tap goes through pickImageFile to pickImage, which fills the media info and
 * calls the delegate; cancel calls the delegate's cancel method.
 */
#include "platform/ui/media/ImagePickerController.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/foundation/ProcessValue.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

// The bar is 64 points high; the title and cancel button sit 20 points below its top.
constexpr double kBarHeight = 64;
constexpr double kThumbnail = 75;
constexpr double kGap = 4;
// A picker shows at most this many pictures of a large folder.
constexpr std::size_t kMostShown = 40;

// Library and album start available and camera not. An empty folder means photoFolder falls back
// to HOME.
struct PickerSettings {
  std::map<ImagePickerControllerSourceType, bool> available = {
      {ImagePickerControllerSourceType::PhotoLibrary, true},
      {ImagePickerControllerSourceType::Camera, false},
      {ImagePickerControllerSourceType::SavedPhotosAlbum, true}};
  std::optional<std::filesystem::path> folder;
};

PickerSettings& settings() {
  static platform::ProcessValue<PickerSettings> shared;
  return shared.get();
}

// The extension is lowercased first, so ".JPG" counts. A name without an extension gives an empty
// string and is refused.
bool isPicture(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType type) {
  // operator[] inserts false for a type not yet in the map, so unknown types read as unavailable.
  return settings().available[type];
}

void ImagePickerController::setSourceTypeAvailable(ImagePickerControllerSourceType type, bool available) {
  settings().available[type] = available;
}

std::filesystem::path ImagePickerController::photoFolder() {
  if (settings().folder) return *settings().folder;
  const char* home = std::getenv("HOME");
  // With HOME unset the path is empty, the listing fails to open and nothing is offered.
  return home ? std::filesystem::path(home) / "Pictures" : std::filesystem::path();
}

void ImagePickerController::setPhotoFolder(std::filesystem::path folder) {
  settings().folder = std::move(folder);
}

ImagePickerController::ImagePickerController() = default;

std::vector<std::filesystem::path> ImagePickerController::offeredFiles() const {
  std::vector<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened gives an empty list instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(photoFolder(), error)) {
    if (entry.is_regular_file(error) && isPicture(entry.path())) files.push_back(entry.path());
  }
  // Sorted by path so the order is stable, then cut to the first kMostShown.
  std::sort(files.begin(), files.end());
  if (files.size() > kMostShown) files.resize(kMostShown);
  return files;
}

bool ImagePickerController::pickImageFile(const std::filesystem::path& file) {
  ImagePtr image = Image::fromFile(file);
  // A file that decodes to no image returns false and the delegate hears nothing.
  if (!image) return false;
  pickImage(std::move(image));
  return true;
}

void ImagePickerController::pickImage(ImagePtr image) {
  if (!image) return;
  // Holds a strong reference to the controller while the delegate runs, since the delegate
  // dismisses the picker.
  auto keepAlive = strongAs<ViewController>();
  ImagePickerMediaInfo info;
  info.originalImage = image;
  if (allowsEditing_) {
    Size size = image->size();
    // The largest centred square: a 400×300 image gives side 300 and cropRect {50, 0, 300, 300}.
    double side = std::min(size.width, size.height);
    info.cropRect = {(size.width - side) / 2, (size.height - side) / 2, side, side};
    info.editedImage = image->cropped(info.cropRect);
  }
  if (auto delegate = this->delegate())
    delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::cancel() {
  auto keepAlive = strongAs<ViewController>();
  // Holds the controller alive through the delegate call, as in pickImage.
  if (auto delegate = this->delegate()) delegate->imagePickerControllerDidCancel(*this);
}

void ImagePickerController::loadView() {
  Rect screen = Screen::bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::whiteColor());
  auto bar = std::make_shared<View>(Rect{0, 0, screen.width(), kBarHeight});
  bar->setBackgroundColor(Color::rgb(247, 247, 247));
  root->addSubview(bar);
  auto title = std::make_shared<Label>(Rect{0, 20, screen.width(), 44});
  title->setText(sourceType_ == ImagePickerControllerSourceType::Camera ? "相机" : "照片");
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);
  auto cancelButton = std::make_shared<Button>(ButtonType::System, Rect{screen.width() - 60, 20, 52, 44});
  cancelButton->setTitle("取消");
  std::weak_ptr<Object> weakSelf = weak_from_this();
  cancelButton->addAction(ControlEvent::TouchUpInside, [this, weakSelf](Control&) {
    if (!weakSelf.expired()) cancel();
  });
  bar->addSubview(cancelButton);

  auto files = offeredFiles();
  // An empty folder shows a grey label under the bar instead of a grid.
  if (files.empty()) {
    auto none = std::make_shared<Label>(Rect{0, kBarHeight + 40, screen.width(), 30});
    none->setText("没有照片");
    none->setTextAlignment(TextAlignment::Center);
    none->setTextColor(Color::grayColor());
    root->addSubview(none);
  }
  // Columns are whole thumbnails plus gaps: (320 − 4) / 79 gives 4 per row. Item 5 then lands in
  // column 1, row 1, at x = 83 and y = 147.
  int perRow = static_cast<int>((screen.width() - kGap) / (kThumbnail + kGap));
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto thumbnail = std::make_shared<Button>(ButtonType::Custom);
    thumbnail->setFrame({kGap + (i % perRow) * (kThumbnail + kGap),
                         kBarHeight + kGap + (i / perRow) * (kThumbnail + kGap), kThumbnail, kThumbnail});
    thumbnail->setBackgroundImage(Image::fromFile(files[i]));
    thumbnail->setClipsToBounds(true);
    auto file = files[i];
    // Each closure keeps its own copy of the path; the weak pointer stops taps after the
    // controller is gone.
    thumbnail->addAction(ControlEvent::TouchUpInside, [this, weakSelf, file](Control&) {
      if (!weakSelf.expired()) pickImageFile(file);
    });
    root->addSubview(thumbnail);
  }
  setView(root);
}

}  // namespace ui
