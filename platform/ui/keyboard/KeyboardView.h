#pragma once
// The stand-in for the phone's keyboard: rows of keys for the keyboard type (letters, with an "@" for an
// e-mail address, or the digits of a number, decimal or phone pad), a delete key and a return key. A tapped
// key types into the key window's text input responder, so a mouse can type as a finger would.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/TextInputTypes.h"
#include "platform/ui/views/View.h"

namespace ui {

class Button;

class KeyboardView : public View {
 public:
  KeyboardView();

  KeyboardType keyboardType() const { return type_; }
  void setKeyboardType(KeyboardType type);
  // The key typing `text` ("⌫" deletes, "\n" returns), for tests.
  std::shared_ptr<Button> keyFor(const std::string& text) const;

  void layoutSubviews() override;

 private:
  struct Key {
    std::string label;
    std::string text;
    std::shared_ptr<Button> button;
  };
  void rebuild();
  std::vector<std::vector<Key>> rows_;
  KeyboardType type_ = KeyboardType::Default;
  bool built_ = false;
};

}  // namespace ui
