/*
 * Formats into a 128-byte stack buffer and returns it when the text fits. When it does not fit, it
 * formats again into a string sized from the first pass's length. A formatting error gives an
 * empty string.
 */
#pragma once
// printf-style texts, as the phone's string formatting makes them for numbers.

#include <cstdarg>
#include <cstdio>
#include <string>

[[gnu::format(printf, 1, 2)]] inline std::string printfText(const char* format, ...) {
  char buffer[128];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) return {};
  if (static_cast<std::size_t>(length) < sizeof buffer)
    return std::string(buffer, static_cast<std::size_t>(length));
  // The +1 leaves room for the terminator vsnprintf writes; the resize below drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  // The argument list is started again because the first pass used it up.
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  text.resize(static_cast<std::size_t>(length));
  return text;
}
