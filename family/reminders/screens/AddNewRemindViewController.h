#pragma once
// The reminder page (title "新添测量提醒"): a time picker, "保存", and buttons to the repeat and message
// pages. It keeps nothing: saving only closes it, and nothing is stored or sent.

#include <memory>
#include <string>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class DatePicker;
}

class AddNewRemindViewController : public ui::ViewController {
 public:
  // Opened by the list's add button, or by one of its rows.
  static constexpr char kNewRemind[] = "NewRemind";
  static constexpr char kOldRemind[] = "OldRemind";

  AddNewRemindViewController();

  // Set by the opener before the view loads.
  void setRemindPageFrom(std::string pageFrom) { remindPageFrom_ = std::move(pageFrom); }
  const std::string& remindPageFrom() const { return remindPageFrom_; }

  void viewDidLoad() override;
  void save();
  void back();
  void datePick();
  void selectRepeatTimes();
  void addRemindMessageButtonPressed();

  const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }

 private:
  std::string remindPageFrom_;
  std::shared_ptr<ui::DatePicker> datePicker_;
};
