#pragma once
// The old-style alert: a title, a message, a cancel button (index 0 when given) and further buttons, an
// optional plain or secure entry field, a tag, and a delegate told of the pressed and the dismissed button.
// It shows in the key window's alert window (above the keyboard) as a direct subview; views added to it
// appear inside the alert's panel.
// A button press tells the delegate clicked, then dismisses: will dismiss, and after the fade, did dismiss.
// A dismissal by code skips clicked. When the application enters the background, the system cancels an
// alert on screen whose delegate takes the cancel (AlertViewCancelDelegate): the delegate is told cancel (not
// clicked), then the alert goes at once with the cancel button's index. Every other alert stays on screen, as
// the phone keeps it (the update prompt, for one, is still up when the application returns).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/alerts/AlertTextField.h"
#include "platform/ui/views/View.h"

namespace ui {

class AlertView;
class Button;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void willPresentAlertView(AlertView& /*alert*/) {}
  virtual void didPresentAlertView(AlertView& /*alert*/) {}
};

// The delegate of an alert that the system may cancel.
class AlertViewCancelDelegate {
 public:
  virtual ~AlertViewCancelDelegate() = default;
  virtual void alertViewCancel(AlertView& alert) = 0;
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public View {
 public:
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }

  // The new button's index.
  int addButtonWithTitle(std::string title);
  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }
  int firstOtherButtonIndex() const;

  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  // The entry fields of the style; nullptr past them.
  std::shared_ptr<AlertTextField> textFieldAtIndex(int index) const;

  void show();
  bool isVisible() const;
  void dismissWithClickedButtonIndex(int index, bool animated);
  // What a tap on the button does.
  void pressButton(int index);

  // The buttons on screen, by index (empty until shown).
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

 private:
  // What entering the background does to an alert on screen.
  void cancelBySystem();

  std::string title_;
  std::string message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  std::vector<std::string> buttonTitles_;
  int cancelIndex_ = -1;
  AlertViewStyle style_ = AlertViewStyle::Default;
  std::vector<std::shared_ptr<AlertTextField>> fields_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::vector<std::shared_ptr<View>> content_;
  bool dismissing_ = false;
};

}  // namespace ui
