#pragma once
// The family-doctor service guide: how to get the service card and activate it, what the service offers
// and when its reminders reach the application. A static page of four headings and four paragraphs.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Label;
class ScrollView;
class TextView;
}  // namespace ui

class DVXPhoneDoctorViewController : public ui::ViewController {
 public:
  DVXPhoneDoctorViewController();

  void viewDidLoad() override;
  void back();

  std::shared_ptr<ui::ScrollView> containerScrollView() const { return containerScrollView_.lock(); }
  std::shared_ptr<ui::TextView> textView(int index) const { return textViews_[index].lock(); }

 private:
  void configText();

  std::weak_ptr<ui::ScrollView> containerScrollView_;
  std::weak_ptr<ui::Label> titleLabels_[4];
  std::weak_ptr<ui::TextView> textViews_[4];
};
