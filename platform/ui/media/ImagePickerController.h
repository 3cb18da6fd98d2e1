#pragma once
// The stand-in for the system's photo picker. Whether the camera, the photo library and the saved-photos
// album are there is a setting (library and album yes, camera no, unless a test says otherwise). Presented,
// it lists the pictures of its photo folder; the picture a user taps, or the file a test picks, becomes the
// original image, and with editing allowed the edited image is its centred square. Cancel tells the delegate
// so. The delegate dismisses the picker.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

struct ImagePickerMediaInfo {
  ImagePtr originalImage;
  // Only with editing allowed; the square part of the original in `cropRect` (points of the original).
  ImagePtr editedImage;
  Rect cropRect;
};

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& /*picker*/,
                                                                  const ImagePickerMediaInfo& /*info*/) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController& /*picker*/) {}
};

class ImagePickerController : public ViewController {
 public:
  static bool isSourceTypeAvailable(ImagePickerControllerSourceType type);
  static void setSourceTypeAvailable(ImagePickerControllerSourceType type, bool available);
  // The pictures (PNG, JPEG) offered; the user's pictures folder unless set.
  static std::filesystem::path photoFolder();
  static void setPhotoFolder(std::filesystem::path folder);

  ImagePickerController();

  ImagePickerControllerSourceType sourceType() const { return sourceType_; }
  void setSourceType(ImagePickerControllerSourceType type) { sourceType_ = type; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }

  // The outcome. A file that holds no picture is refused (false) and nothing is told.
  bool pickImageFile(const std::filesystem::path& file);
  void pickImage(ImagePtr image);
  void cancel();
  // The files the picker lists (the first forty, by name).
  std::vector<std::filesystem::path> offeredFiles() const;

  void loadView() override;

 private:
  ImagePickerControllerSourceType sourceType_ = ImagePickerControllerSourceType::PhotoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace ui
