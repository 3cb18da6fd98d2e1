#pragma once
// The newer alert: a controller presented over the current screen (which stays), above the keyboard, with a
// title, a message, actions with styles and handlers, and optional entry fields; or, in the sheet style,
// actions rising from the bottom. Tapping an action dismisses the alert, then runs the action's handler.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/alerts/AlertTextField.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {

class Button;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { ActionSheet, Alert };

struct AlertAction {
  std::string title;
  AlertActionStyle style = AlertActionStyle::Default;
  std::function<void(const AlertAction& action)> handler;
};

class AlertController : public ViewController {
 public:
  AlertController(std::string title, std::string message, AlertControllerStyle style);

  const std::string& message() const { return message_; }
  AlertControllerStyle preferredStyle() const { return style_; }
  void addAction(AlertAction action);
  const std::vector<AlertAction>& actions() const { return actions_; }
  // Alert style only.
  void addTextField(const std::function<void(AlertTextField& field)>& configure = {});
  const std::vector<std::shared_ptr<AlertTextField>>& textFields() const { return fields_; }

  // What a tap on the action's button does.
  void pressAction(std::size_t index);
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

  void loadView() override;
  void viewDidAppear(bool animated) override;

 protected:
  bool presentsAboveKeyboard() const override { return true; }

 private:
  std::string message_;
  AlertControllerStyle style_;
  std::vector<AlertAction> actions_;
  std::vector<std::shared_ptr<AlertTextField>> fields_;
  std::vector<std::shared_ptr<Button>> buttons_;
  bool pressed_ = false;
};

}  // namespace ui
