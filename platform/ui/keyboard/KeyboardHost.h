#pragma once
// The keyboard area at the bottom of the screen. When a text entry becomes the first responder the area
// slides up with what the entry asks for: its input view (a picker, say) or else a stand-in keyboard of its
// keyboard type, with its input accessory view (a toolbar) on top; when the entry gives up the first
// responder and no other entry takes over, the area slides away. Before and after each slide the
// application's notifications say so, with the area's frame on the screen where it starts and ends:
//
//   UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
//   UIKeyboardDidHideNotification; userInfo "UIKeyboardFrameBeginUserInfoKey" and
//   "UIKeyboardFrameEndUserInfoKey" ([x, y, width, height], read with keyboardFrameFromUserInfo) and
//   "UIKeyboardAnimationDurationUserInfoKey" (seconds).
//
// The area is a window of its own above the window of the entry it types into: above the application's
// windows, below their alerts and sheets, but above an alert whose own entry field it serves. While it is up
// the entry stays in sight above it (KeyboardAvoidance).

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/core/Object.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/keyboard/KeyboardAvoidance.h"
#include "platform/ui/text/TextInputTypes.h"

namespace ui {

class KeyboardView;
class View;
class Window;

inline const std::string UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline const std::string UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline const std::string UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline const std::string UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline const std::string UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline const std::string UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline const std::string UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

// A frame of a keyboard notification's userInfo; an empty rectangle when the key is missing.
Rect keyboardFrameFromUserInfo(const platform::Value& userInfo, const std::string& key);

// What a text entry tells the keyboard area.
class KeyboardClient {
 public:
  virtual ~KeyboardClient() = default;
  virtual std::shared_ptr<View> inputView() const = 0;
  virtual std::shared_ptr<View> inputAccessoryView() const = 0;
  virtual KeyboardType keyboardType() const = 0;
};

class KeyboardHost {
 public:
  static constexpr double kKeyboardHeight = 216;
  static constexpr double kAnimationDuration = 0.25;

  static KeyboardHost& shared();

  // The entry became the first responder: show what it asks for.
  void clientDidBecomeFirstResponder(View& client);
  // The entry gave up the first responder: hide, unless another entry took over.
  void clientDidResignFirstResponder(View& client);
  // The entry changed its input view, accessory or keyboard type while it is the first responder.
  void reloadInputViews(View& client);

  bool isVisible() const { return visible_; }
  // On the screen, where the area rests (or will rest when it is moving).
  Rect frame() const { return frame_; }
  std::shared_ptr<View> shownInputView() const { return input_; }
  std::shared_ptr<View> shownAccessoryView() const { return accessory_; }
  std::shared_ptr<Window> window() const { return window_; }

 private:
  KeyboardHost();
  void show(View& client);
  void hide();
  void post(const std::string& name, const Rect& begin, const Rect& end);
  void reset();

  std::shared_ptr<Window> window_;
  std::shared_ptr<KeyboardView> keyboard_;
  std::shared_ptr<View> input_, accessory_;
  KeyboardAvoidance avoidance_;
  std::weak_ptr<Object> client_;
  Rect frame_;
  bool visible_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace ui
