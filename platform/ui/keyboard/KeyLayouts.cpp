#include "platform/ui/keyboard/KeyLayouts.h"

#include <cctype>

namespace ui {
namespace {

using Row = std::vector<KeySpec>;

KeySpec typing(const std::string& text, double width = 1) {
  return {text, text, width, std::nullopt};
}

Row plain(const std::string& characters, double width = 1) {
  Row row;
  for (char c : characters) row.push_back(typing(std::string(1, c), width));
  return row;
}

std::string capitals(std::string letters) {
  for (char& c : letters) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return letters;
}

KeySpec changeTo(KeyLayer layer, const std::string& label) {
  return {label, "", 1.5, layer};
}

// A row between the key that changes the set and the delete key, which stand at its ends.
Row between(const KeySpec& change, Row middle) {
  middle.insert(middle.begin(), change);
  middle.push_back(typing(kDeleteKeyText, 1.5));
  return middle;
}

KeySpec space(double width) {
  return {"空格", " ", width, std::nullopt};
}

const KeySpec kReturn{"换行", "\n", 2.5, std::nullopt};

std::vector<KeyLayout> letters(KeyboardType type) {
  // An address needs its "@" beside the letters.
  Row bottom =
      type == KeyboardType::EmailAddress
          ? Row{changeTo(KeyLayer::Digits, "123"), typing("@"), typing(","), space(3), typing("."), kReturn}
          : Row{changeTo(KeyLayer::Digits, "123"), typing(","), space(4), typing("."), kReturn};
  auto lettersSet = [&](KeyLayer layer, const std::string& first, const std::string& second,
                        const std::string& third, KeyLayer shift) {
    return KeyLayout{layer,
                     {plain(first), plain(second), between(changeTo(shift, "⇧"), plain(third)), bottom}};
  };
  // The punctuation between the set's key and delete is wider, so that the row fills the width.
  Row punctuation = plain(".,?!'", 1.4);
  Row backToLetters{changeTo(KeyLayer::Main, "ABC"), space(6), kReturn};
  return {
      lettersSet(KeyLayer::Main, "qwertyuiop", "asdfghjkl", "zxcvbnm", KeyLayer::Capitals),
      lettersSet(KeyLayer::Capitals, capitals("qwertyuiop"), capitals("asdfghjkl"), capitals("zxcvbnm"),
                 KeyLayer::Main),
      {KeyLayer::Digits,
       {plain("1234567890"), plain("-/:;()$&@\""), between(changeTo(KeyLayer::Symbols, "#+="), punctuation),
        backToLetters}},
      {KeyLayer::Symbols,
       {plain("[]{}#%^*+="), plain("_\\|~<>`"), between(changeTo(KeyLayer::Digits, "123"), punctuation),
        backToLetters}},
  };
}

}  // namespace

bool isPad(KeyboardType type) {
  return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad ||
         type == KeyboardType::PhonePad;
}

int keysAcross(KeyboardType type) {
  return isPad(type) ? 3 : 10;
}

std::vector<KeyLayout> keyLayoutsOf(KeyboardType type) {
  if (!isPad(type)) return letters(type);
  std::string extra = type == KeyboardType::DecimalPad ? "." : type == KeyboardType::PhonePad ? "+" : "";
  return {{KeyLayer::Main,
           {plain("123"), plain("456"), plain("789"), {typing(extra), typing("0"), typing(kDeleteKeyText)}}}};
}

KeyLayer firstShownLayer(KeyboardType type) {
  return type == KeyboardType::NumbersAndPunctuation ? KeyLayer::Digits : KeyLayer::Main;
}

}  // namespace ui
