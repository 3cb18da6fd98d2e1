#pragma once
// The preferences page (title "偏好设置"): the switches for the voice prompts while measuring, the read-out
// of a result and remembering the password, and the row of the pressure unit that opens the unit page.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

struct PreferencesCard {
  const char* voiceImage;
  const char* resultVoiceImage;
  const char* rememberPasswordImage;
  std::string unitText;
};

// The page as the settings stand.
PreferencesCard preferencesCard();

class NXVoiceSettingViewController : public ui::ViewController {
 public:
  NXVoiceSettingViewController();
  ~NXVoiceSettingViewController() override;

  void viewDidLoad() override;
  // Back to the Me page.
  void back();
  void refreshUnitLabel();
  void voiceButtonPressed(ui::Object& sender);
  void resultVoiceButtonPressed(ui::Object& sender);
  void rememberPasswordButtonPressed(ui::Object& sender);
  void bpUnitButtonPressed(ui::Object& sender);

  const std::shared_ptr<ui::Button>& voiceButton() const { return voiceButton_; }
  const std::shared_ptr<ui::Button>& resultVoiceButton() const { return resultVoiceButton_; }
  const std::shared_ptr<ui::Button>& remeberPasswordButton() const { return remeberPasswordButton_; }
  const std::shared_ptr<ui::Label>& bpUnitLabel() const { return bpUnitLabel_; }

 private:
  void toggle(const char* key, const char* countEvent);
  void show(const PreferencesCard& card);

  std::shared_ptr<ui::Button> voiceButton_;
  std::shared_ptr<ui::Button> resultVoiceButton_;
  std::shared_ptr<ui::Button> remeberPasswordButton_;
  std::shared_ptr<ui::Label> bpUnitLabel_;
};
