#pragma once
// Telephone calls as the pages place them. Only an iPhone dials: the address "tel:<number>" is loaded in a
// new web view without a frame, added to the page, which hands the number to the system's call prompt.
// Any other device (an iPod touch, an iPad) says "您的设备不支持拨打电话。" with the one button "关闭": from
// system 8.0 on as an alert controller presented by the page, before as an alert view answering to
// `delegate`.

#include <memory>
#include <string>

namespace ui {
class AlertViewDelegate;
class ViewController;
}  // namespace ui

namespace phone_call {

// Whether the hardware model identifier begins with "iPhone".
bool canMakePhoneCall();
// Dials the number, or explains that the device cannot.
void callOrExplain(ui::ViewController& page, const std::string& number,
                   std::weak_ptr<ui::AlertViewDelegate> delegate = {});

}  // namespace phone_call
