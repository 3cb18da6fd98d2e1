#pragma once
// Which keys the stand-in keyboard of each keyboard type has, row by row, in the sets it shows one at a
// time. A letters keyboard has four sets, as a phone's: the small letters, the capitals (after "⇧"), the
// digits with the common punctuation (after "123") and further symbols (after "#+=" from the digits); "ABC"
// leads back to the letters. A numbers-and-punctuation keyboard has the same sets but comes up on the digits
// with the punctuation, where numbers are typed with what separates them. A number, decimal or phone pad
// has one set, its digits.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/text/TextInputTypes.h"

namespace ui {

enum class KeyLayer { Main, Capitals, Digits, Symbols };

inline const std::string kDeleteKeyText = "\u232B";

struct KeySpec {
  std::string label;
  std::string text;  // what it types; empty for a key that changes the set shown
  double width = 1;  // in keys of the widest row
  std::optional<KeyLayer> shows;
};

struct KeyLayout {
  KeyLayer layer;
  std::vector<std::vector<KeySpec>> rows;
};

bool isPad(KeyboardType type);
// How many plain keys fill a row of the type's keyboard.
int keysAcross(KeyboardType type);
// The sets of keys of the type, its main set first.
std::vector<KeyLayout> keyLayoutsOf(KeyboardType type);
// The set shown each time the keys of the type come up.
KeyLayer firstShownLayer(KeyboardType type);

}  // namespace ui
