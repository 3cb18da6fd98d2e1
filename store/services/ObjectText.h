#pragma once
// A value as the phone's "%@" formatting writes it into a request: a number's decimal text, "(null)" for
// a value that is absent.

#include <cstdint>
#include <optional>
#include <string>

inline std::string objectText(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : "(null)";
}

inline std::string objectText(const std::optional<std::string>& text) {
  return text.value_or("(null)");
}
