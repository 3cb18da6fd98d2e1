/*
 * Builds the Wi-Fi connection page for a device guide: a top bar with a title and a cancel button,
 * a prompt, fields for the network name and password, a connect button and a status line. Both
 * buttons act through a weak reference to the guide, so they do nothing once the guide is gone.
 * showConnecting and showFailure only change the status text.
 */
#include "platform/smarthome/ConnectGuidePage.h"

#include "platform/smarthome/DeviceConnectGuide.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace smarthome {
namespace {

constexpr double kBarHeight = 64;
constexpr double kMargin = 20;
constexpr double kRowHeight = 44;
const ui::Color kAccent = ui::Color::rgb(255, 103, 0);

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setText(text);
  made->setFont(font);
  made->setTextColor(colour);
  made->setNumberOfLines(0);
  return made;
}

std::shared_ptr<ui::TextField> field(const ui::Rect& frame, const std::string& placeholder) {
  auto made = std::make_shared<ui::TextField>(frame);
  made->setPlaceholder(placeholder);
  made->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  made->setFont(ui::Font::systemFont(16));
  return made;
}

}  // namespace

void ConnectGuidePage::loadView() {
  const ui::Rect screen = ui::Screen::bounds();
  // The content width leaves kMargin on each side; a 375-wide screen gives 335.
  const double width = screen.width() - 2 * kMargin;
  auto root = std::make_shared<ui::View>(screen);
  root->setBackgroundColor(ui::Color::whiteColor());

  auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, screen.width(), kBarHeight});
  bar->setBackgroundColor(ui::Color::rgb(247, 247, 247));
  auto title =
      label({0, 20, screen.width(), 44}, "连接设备", ui::Font::boldSystemFont(17), ui::Color::blackColor());
  title->setTextAlignment(ui::TextAlignment::Center);
  bar->addSubview(title);
  auto cancel = std::make_shared<ui::Button>(ui::ButtonType::System, ui::Rect{8, 20, 52, 44});
  cancel->setTitle("取消");
  cancel->setTitleColor(kAccent);
  // The actions capture this weak copy, so the buttons never keep the guide alive.
  auto weakGuide = guide_;
  cancel->addAction(ui::ControlEvent::TouchUpInside, [weakGuide](ui::Control&) {
    if (auto guide = weakGuide.lock()) guide->close();
  });
  bar->addSubview(cancel);
  root->addSubview(bar);

  // Rows stack downward and each step adds the row's height plus its gap. With the 64-tall bar,
  // the prompt sits at 88, the name field at 148, the password at 204, the connect button at 272
  // and the status at 332.
  double y = kBarHeight + 24;
  root->addSubview(label({kMargin, y, width, 44}, "请将设备接通电源，然后输入家中 Wi-Fi 网络的名称和密码。",
                         ui::Font::systemFont(15), ui::Color::rgb(102, 102, 102)));
  y += 60;
  ssidField_ = field({kMargin, y, width, kRowHeight}, "Wi-Fi 名称");
  root->addSubview(ssidField_);
  y += kRowHeight + 12;
  passwordField_ = field({kMargin, y, width, kRowHeight}, "Wi-Fi 密码");
  passwordField_->setSecureTextEntry(true);
  root->addSubview(passwordField_);
  y += kRowHeight + 24;

  auto connect =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{kMargin, y, width, kRowHeight});
  connect->setTitle("连接");
  connect->setTitleColor(ui::Color::whiteColor());
  connect->setBackgroundColor(kAccent);
  connect->layer().setCornerRadius(6);
  connect->setIdentifier("connectButton");
  // The fields' text is read when the button is tapped, not when the page is built.
  connect->addAction(ui::ControlEvent::TouchUpInside, [this, weakGuide](ui::Control&) {
    if (auto guide = weakGuide.lock()) guide->connect(ssidField_->text(), passwordField_->text());
  });
  root->addSubview(connect);
  y += kRowHeight + 16;
  statusLabel_ = label({kMargin, y, width, 40}, "", ui::Font::systemFont(14), ui::Color::rgb(153, 153, 153));
  statusLabel_->setTextAlignment(ui::TextAlignment::Center);
  root->addSubview(statusLabel_);
  ssidField_->setIdentifier("ssidField");
  passwordField_->setIdentifier("passwordField");
  setView(root);
}

// statusLabel_ is null until loadView runs, so a call made before then changes nothing.
void ConnectGuidePage::showConnecting() {
  if (statusLabel_) statusLabel_->setText("正在连接设备…");
}

void ConnectGuidePage::showFailure() {
  if (statusLabel_) statusLabel_->setText("未能连接设备，请检查后重试。");
}

}  // namespace smarthome
