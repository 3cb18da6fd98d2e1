/*
 * Declares the feedback page, which serves as its own delegate for the text view, the image
 * picker, the old action sheet and its alerts. The interface file fills the outlets. photoArray_
 * holds the chosen photos in order and drives the strip that configPhotoView rebuilds. Tags tie
 * buttons and alerts back to photos and to the send.
 */
#pragma once
// The feedback form: a question or suggestion of up to 500 characters with up to four photos, sent to the
// cloud (operation 54) for the signed-in account. The page is left once the person has read that the cloud
// confirmed; nothing of the form is kept on the phone.

#include <memory>
#include <vector>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/text/TextView.h"

namespace ui {
class Button;
class GestureRecognizer;
class Label;
class Toolbar;
}  // namespace ui

class NXFeedbackViewController : public ui::ViewController,
                                 public ui::TextViewDelegate,
                                 public ui::ImagePickerControllerDelegate,
                                 public ui::ActionSheetDelegate,
                                 public ui::AlertViewDelegate {
 public:
  static constexpr int kQueueNub = 123;
  // Marks the send-success alert, the one whose dismissal leaves the page.
  static constexpr int kSentAlertTag = 30000;
  // Marks the old-style photo source sheet, so that actionSheetClickedButtonAtIndex ignores any
  // other sheet.
  static constexpr int kPhotoSheetTag = 110;
  // Photo buttons carry 100 plus their index in photoArray_, which is 100 to 103 with four photos;
  // deleting and enlarging subtract it back.
  static constexpr int kPhotoTag = 100;
  // Tags the strip's add button; 200 lies above every photo tag, so it is never read as a photo.
  static constexpr int kAddPhotoTag = 200;

  NXFeedbackViewController();

  void viewDidLoad() override;
  void back();
  void feedbackButtonPressed();
  void resignKeyBoard();

  // Photos (NXFeedbackViewControllerPhotos.cpp).
  void takePhoto();
  void takePhotoOrChoosePhoto(int index);
  void configPhotoView();
  void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                          const ui::ImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;

  bool textViewShouldBeginEditing(ui::TextView& textView) override;
  bool textViewShouldEndEditing(ui::TextView& textView) override;
  bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView, platform::Utf16Range range,
                                                      const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

  const std::shared_ptr<ui::TextView>& feedbackTextField() const { return feedbackTextField_; }
  const std::vector<ui::ImagePtr>& photoArray() const { return photoArray_; }
  const std::shared_ptr<ui::View>& photoView() const { return photoView_; }
  const std::shared_ptr<ui::Button>& imageButton1() const { return imageButton1_; }
  const std::shared_ptr<ui::View>& myView() const { return myView_; }

 private:
  void buildToolbar();
  void presentPicker(ui::ImagePickerControllerSourceType source);
  void showSourceMissing(const char* newTitle, const char* newMessage, const char* newButton,
                         const char* oldTitle, const char* oldMessage, const char* oldButton);
  void photoLongPressed(ui::GestureRecognizer& press);
  void deletePhotoPressed(int tag);
  void imageEnlarged(int tag);
  void uploadEnded();

  // The outlets are filled from the interface file through the names bound in the constructor.
  std::shared_ptr<ui::TextView> feedbackTextField_;
  std::shared_ptr<ui::Label> feenbackLabel_;
  std::shared_ptr<ui::Button> imageButton1_;
  std::shared_ptr<ui::Button> feedbackButton_;
  // Disabled for the length of an upload and enabled again by uploadEnded.
  std::shared_ptr<ui::View> myView_;
  // Reduced photos in the order they were chosen; the strip stops offering the add button at four.
  std::vector<ui::ImagePtr> photoArray_;
  // The current strip view, replaced by a new one on each rebuild.
  std::shared_ptr<ui::View> photoView_;
  // The full-screen black view of an enlarged photo, reset when it is tapped.
  std::shared_ptr<ui::View> enlargeMaskView_;
  // Held here so the toolbar lives as long as the page.
  std::shared_ptr<ui::Toolbar> toolbar_;
};
