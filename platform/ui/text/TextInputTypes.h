#pragma once
// The vocabulary of text input: keyboard kinds, field borders and the commands of the edit menu.

namespace ui {

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

enum class EditAction { Cut, Copy, Paste, Select, SelectAll };

}  // namespace ui
