#pragma once
// The editing arithmetic shared by text fields and text views, in UTF-16 units as the phone counts them:
// what a backspace removes, the word around the caret, and the dots a secure field shows.

#include <string>

#include "platform/foundation/Utf16.h"

namespace ui {

// The range a backspace removes: the selection, else the whole character before the caret (both halves of
// a surrogate pair); an empty range at the start of the text.
platform::Utf16Range backwardDeletionRange(const std::string& text, platform::Utf16Range selection);
// The run of non-space characters that touches the caret.
platform::Utf16Range wordAround(const std::string& text, std::size_t caret);
// The range limited to the text.
platform::Utf16Range clampedRange(const std::string& text, platform::Utf16Range range);
// One dot per character.
std::string secureDots(const std::string& text);

}  // namespace ui
