#pragma once
// The stand-in for the phone's keyboard: the keys of the keyboard type (KeyLayouts), one set of them shown
// at a time. A key that changes the set shows another; "⇧" shows the capitals for one key. A tapped key types
// into the key window's text input responder, so a mouse can type as a finger would.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/keyboard/KeyLayouts.h"
#include "platform/ui/text/TextInputTypes.h"
#include "platform/ui/views/View.h"

namespace ui {

class Button;

class KeyboardView : public View {
 public:
  KeyboardView();

  KeyboardType keyboardType() const { return type_; }
  // The keys of the type, with its first set shown (the small letters, or the digits of a numbers and
  // punctuation keyboard), as each time the keys come up.
  void setKeyboardType(KeyboardType type);

  // For tests. The key typing `text` ("⌫" deletes, "\n" returns) or, among the keys that change the set
  // shown, labelled `text` ("⇧", "123", "#+=", "ABC"): among the keys shown, else in the nearest set that
  // holds it, where it is hidden until that set is shown.
  std::shared_ptr<Button> keyFor(const std::string& text) const;
  // The keys a person taps, from the set shown, to press that key: those that change the set on the
  // shortest way to it, then the key itself; empty when no set holds it.
  std::vector<std::shared_ptr<Button>> keysToPress(const std::string& text) const;

  void layoutSubviews() override;

 private:
  struct Key {
    KeySpec spec;
    std::shared_ptr<Button> button;
  };
  struct KeySet {
    KeyLayer layer;
    std::vector<std::vector<Key>> rows;
    std::shared_ptr<View> view;
  };

  void rebuild();
  std::shared_ptr<Button> makeButton(const KeySpec& spec, KeyLayer layer);
  void press(const KeySpec& spec);
  void show(KeyLayer layer);
  const KeySet* keySet(KeyLayer layer) const;

  std::vector<KeySet> sets_;
  KeyLayer shown_ = KeyLayer::Main;
  KeyboardType type_ = KeyboardType::Default;
  bool built_ = false;
};

}  // namespace ui
