#pragma once
// The connect guide's own screen: the home network's name and password, a connect button, and a line that
// says how the connection goes. Built in code, as the library ships it.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace smarthome {

class DeviceConnectGuide;

class ConnectGuidePage : public ui::ViewController {
 public:
  explicit ConnectGuidePage(std::weak_ptr<DeviceConnectGuide> guide) : guide_(std::move(guide)) {}

  void loadView() override;
  void showConnecting();
  void showFailure();

 private:
  std::weak_ptr<DeviceConnectGuide> guide_;
  std::shared_ptr<ui::TextField> ssidField_;
  std::shared_ptr<ui::TextField> passwordField_;
  std::shared_ptr<ui::Label> statusLabel_;
};

}  // namespace smarthome
