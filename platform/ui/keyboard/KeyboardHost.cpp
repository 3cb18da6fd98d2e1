#include "platform/ui/keyboard/KeyboardHost.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/keyboard/KeyboardView.h"

namespace ui {
namespace {

// Above the application's windows and its status bar, below the alert windows.
constexpr double kKeyboardWindowLevel = 1500;

platform::Value frameValue(const Rect& rect) {
  return platform::Value::makeArray({rect.x(), rect.y(), rect.width(), rect.height()});
}

}  // namespace

Rect keyboardFrameFromUserInfo(const platform::Value& userInfo, const std::string& key) {
  const platform::Value& frame = userInfo[key];
  if (!frame.isArray() || frame.size() != 4) return {};
  return {frame[0].doubleValue(), frame[1].doubleValue(), frame[2].doubleValue(), frame[3].doubleValue()};
}

KeyboardHost& KeyboardHost::shared() {
  static KeyboardHost host;
  return host;
}

KeyboardHost::KeyboardHost() {
  window_ =
      std::make_shared<Window>(Rect(0, Screen::bounds().height(), Screen::bounds().width(), kKeyboardHeight));
  window_->setWindowLevel(kKeyboardWindowLevel);
  keyboard_ = std::make_shared<KeyboardView>();
  platform::registerProcessReset([this] { reset(); });
}

void KeyboardHost::reset() {
  ++generation_;
  window_->setHidden(true);
  if (input_) input_->removeFromSuperview();
  if (accessory_) accessory_->removeFromSuperview();
  input_ = accessory_ = nullptr;
  client_.reset();
  avoidance_ = {};
  visible_ = false;
  frame_ = {};
}

void KeyboardHost::clientDidBecomeFirstResponder(View& client) {
  client_ = client.weak_from_this();
  show(client);
}

void KeyboardHost::clientDidResignFirstResponder(View& client) {
  if (client_.lock().get() != &client) return;
  // The window already names the entry that takes over, if any; it shows its own views.
  auto window = client.window();
  auto successor = window ? window->firstResponder() : nullptr;
  if (dynamic_cast<KeyboardClient*>(successor.get())) return;
  client_.reset();
  hide();
}

void KeyboardHost::reloadInputViews(View& client) {
  if (visible_ && client_.lock().get() == &client) show(client);
}

void KeyboardHost::show(View& client) {
  auto* keyboardClient = dynamic_cast<KeyboardClient*>(&client);
  if (!keyboardClient) return;
  std::shared_ptr<View> input = keyboardClient->inputView();
  if (!input) {
    keyboard_->setKeyboardType(keyboardClient->keyboardType());
    input = keyboard_;
  }
  std::shared_ptr<View> accessory = keyboardClient->inputAccessoryView();
  Size screen = Screen::bounds().size;
  double inputHeight =
      input == keyboard_ || input->frame().height() <= 0 ? kKeyboardHeight : input->frame().height();
  double accessoryHeight = accessory ? accessory->frame().height() : 0;
  double height = inputHeight + accessoryHeight;
  Rect end{0, screen.height - height, screen.width, height};
  Rect begin = visible_ ? frame_ : Rect{0, screen.height, screen.width, height};
  // Above the entry's window, so that the keys of an alert's own field lie above the alert's dimming.
  auto clientWindow = client.window();
  window_->setWindowLevel(clientWindow ? std::max(kKeyboardWindowLevel, clientWindow->windowLevel() + 1)
                                       : kKeyboardWindowLevel);

  View::performWithoutAnimation([&] {
    if (input_ && input_ != input && input_->superview() == window_) input_->removeFromSuperview();
    if (accessory_ && accessory_ != accessory && accessory_->superview() == window_)
      accessory_->removeFromSuperview();
    input_ = input;
    accessory_ = accessory;
    window_->setFrame({0, begin.minY(), screen.width, height});
    if (accessory) {
      accessory->setFrame({0, 0, screen.width, accessoryHeight});
      window_->addSubview(accessory);
    }
    input->setFrame({0, accessoryHeight, screen.width, inputHeight});
    window_->addSubview(input);
  });
  visible_ = true;
  frame_ = end;
  window_->setHidden(false);
  post(UIKeyboardWillShowNotification, begin, end);
  // After the screens heard it: what they moved themselves counts.
  avoidance_.keepInSight(client, end);
  std::uint64_t generation = ++generation_;
  View::animate(
      kAnimationDuration, [this, end] { window_->setFrame(end); },
      [this, generation, begin, end](bool) {
        if (generation == generation_) post(UIKeyboardDidShowNotification, begin, end);
      });
}

void KeyboardHost::hide() {
  if (!visible_) return;
  Rect begin = frame_;
  Rect end{0, Screen::bounds().height(), begin.width(), begin.height()};
  visible_ = false;
  frame_ = end;
  post(UIKeyboardWillHideNotification, begin, end);
  avoidance_.release();
  std::uint64_t generation = ++generation_;
  View::animate(
      kAnimationDuration, [this, end] { window_->setFrame(end); },
      [this, generation, begin, end](bool) {
        if (generation != generation_) return;
        window_->setHidden(true);
        if (input_) input_->removeFromSuperview();
        if (accessory_) accessory_->removeFromSuperview();
        input_ = accessory_ = nullptr;
        post(UIKeyboardDidHideNotification, begin, end);
      });
}

void KeyboardHost::post(const std::string& name, const Rect& begin, const Rect& end) {
  platform::NotificationCenter::defaultCenter().post(
      name, nullptr,
      platform::Value::makeDictionary({{UIKeyboardFrameBeginUserInfoKey, frameValue(begin)},
                                       {UIKeyboardFrameEndUserInfoKey, frameValue(end)},
                                       {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration}}));
}

}  // namespace ui
