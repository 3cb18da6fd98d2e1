// The on-screen keys as a person with only a pointer types on them: the capitals for one key after shift,
// the digits and punctuation after "123", further symbols after "#+=", back with "ABC"; every character a
// password or an address may hold reachable so, in plain and secure fields; the letters shown again each
// time the keys come up, or the digits for a keyboard of numbers and punctuation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class OnScreenKeysTest : public uitest::TextFieldTest {
 protected:
  std::shared_ptr<KeyboardView> keys() const {
    return std::dynamic_pointer_cast<KeyboardView>(KeyboardHost::shared().shownInputView());
  }
  // Taps the keys, each by what it types or what it is labelled, each of them among those shown.
  void tapKeys(const std::vector<std::string>& taps) {
    for (const std::string& tap : taps) {
      auto key = keys() ? keys()->keyFor(tap) : nullptr;
      ASSERT_TRUE(key) << "no key " << tap;
      ASSERT_TRUE(driver.tap(*key)) << "the key " << tap << " is not shown";
    }
  }
  // Begins editing the field with its text cleared.
  void edit(const std::shared_ptr<TextField>& entry) {
    entry->setText("");
    driver.tap(*entry);
    driver.settle();
    ASSERT_TRUE(entry->isFirstResponder());
  }
  // With NX_RENDERS naming a folder, the screen with its keys is written there as <name>.png to look at.
  void render(const std::string& name) {
    if (const char* folder = std::getenv("NX_RENDERS"))
      driver.screenshot(std::filesystem::path(folder) / (name + ".png"), 2);
  }
};

TEST_F(OnScreenKeysTest, TheKeysThatChangeTheSetShowTheKeysTheyName) {
  struct Case {
    std::vector<std::string> taps;
    std::string typed;
  } cases[] = {
      {{"⇧", "A", "b"}, "Ab"},  // shift is for one letter
      {{"⇧", "⇧", "a"}, "a"},   // tapped again it is taken back
      {{"⇧", "⌫", "A"}, "A"},   // deleting types nothing: the capital is still to come
      {{"123", "1", "2", "-", "3", "ABC", "x"}, "12-3x"},
      {{"123", "#+=", "[", "{", "123", "9", "ABC", "z"}, "[{9z"},
      {{"⇧", "A", "b", "123", "3", "#+=", "#", "ABC", "x"}, "Ab3#x"},
      {{"123", " ", "\"", "ABC", ",", "."}, " \",."},
  };
  for (const Case& c : cases) {
    edit(field);
    tapKeys(c.taps);
    EXPECT_EQ(field->text(), c.typed) << c.typed;
  }
}

TEST_F(OnScreenKeysTest, EveryCharacterOfAPasswordOrAnAddressIsTypedOnTheKeys) {
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  struct Case {
    KeyboardType keyboard;
    bool secure;
    std::string text;
  } cases[] = {
      {KeyboardType::Default, false, "demo-password-1"},
      {KeyboardType::Default, true, "demo-password-1"},
      {KeyboardType::Default, true, "Ab3#x"},
      {KeyboardType::Default, false, "HELLO World, 2024!"},
      {KeyboardType::Default, false, printable},
      {KeyboardType::Default, true, printable},
      {KeyboardType::EmailAddress, false, "Li.Wei_1990@example-mail.cn"},
      {KeyboardType::PhonePad, false, "+8613800138000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    field->setKeyboardType(c.keyboard);
    field->setSecureTextEntry(c.secure);
    edit(field);
    EXPECT_TRUE(driver.typeOnKeys(c.text));
    EXPECT_EQ(field->text(), c.text);
    field->resignFirstResponder();
    driver.settle();
  }
}

TEST_F(OnScreenKeysTest, TheTypesFirstSetIsShownEachTimeTheKeysComeUp) {
  auto second = addField(200);
  second->setSecureTextEntry(true);
  edit(field);
  render("keys-letters");
  tapKeys({"⇧"});
  render("keys-capitals");
  tapKeys({"123"});
  render("keys-digits");
  tapKeys({"#+="});
  render("keys-symbols");

  // The keys go with the end of editing and come back with the letters.
  field->resignFirstResponder();
  driver.settle();
  ASSERT_FALSE(KeyboardHost::shared().isVisible());
  edit(field);
  tapKeys({"a"});
  EXPECT_EQ(field->text(), "a");

  // Another field taking over shows the letters too.
  tapKeys({"123"});
  edit(second);
  tapKeys({"b"});
  EXPECT_EQ(second->text(), "b");

  field->setKeyboardType(KeyboardType::EmailAddress);
  edit(field);
  render("keys-email");
  tapKeys({"c", "@"});
  EXPECT_EQ(field->text(), "c@");

  // Numbers and punctuation come up on the digits, with what separates numbers beside them.
  field->setKeyboardType(KeyboardType::NumbersAndPunctuation);
  edit(field);
  render("keys-numbers-and-punctuation");
  tapKeys({"1", ",", "2", ";", "3"});
  EXPECT_EQ(field->text(), "1,2;3");
}

}  // namespace
