#pragma once
// The reminder's message page (title "提醒留言"): a text view for a message of at most 18 characters with
// the count of those left. Going over the limit shows the limit alert and, from system 8.0 on, cuts the
// message back to 18 characters; before 8.0 the alert's button clears it. The message is handed back to
// nobody.

#include <memory>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextView.h"

namespace ui {
class Label;
}

class RemindMessageViewController : public ui::ViewController,
                                    public ui::TextViewDelegate,
                                    public ui::AlertViewDelegate {
 public:
  static constexpr int kLimitAlertTag = 20000;

  RemindMessageViewController();

  void viewDidLoad() override;
  void back();
  // A tap anywhere on the page: the keyboard goes, and a message over the limit is answered.
  void viewTapped();

  bool textViewShouldBeginEditing(ui::TextView& textView) override;
  bool textViewShouldEndEditing(ui::TextView& textView) override;
  bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView, platform::Utf16Range range,
                                                      const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

  const std::shared_ptr<ui::TextView>& messageTextField() const { return messageTextField_; }
  const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::Label>& messageCountLabel() const { return messageCountLabel_; }

 private:
  std::size_t messageLength() const;
  // The limit alert, and from system 8.0 on the cut back to the limit.
  void answerOverLimit();

  std::shared_ptr<ui::TextView> messageTextField_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Label> messageCountLabel_;
};
