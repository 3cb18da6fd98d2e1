#include "app/update/VersionComparison.h"

#include <cctype>

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The run of digits starting at `at`, without its leading zeros; `at` moves past the run.
std::string_view digitRun(std::string_view text, std::size_t& at) {
  std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  std::string_view run = text.substr(start, at - start);
  std::size_t firstSignificant = run.find_first_not_of('0');
  return firstSignificant == std::string_view::npos ? std::string_view() : run.substr(firstSignificant);
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

int compareVersion(std::string_view version, std::string_view other) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < version.size() && j < other.size()) {
    if (isDigit(version[i]) && isDigit(other[j])) {
      // Values of any length: a longer significant run is larger, equal lengths compare digit by digit.
      std::string_view left = digitRun(version, i);
      std::string_view right = digitRun(other, j);
      if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
      if (int order = left.compare(right); order != 0) return sign(order);
      continue;
    }
    unsigned char left = static_cast<unsigned char>(version[i++]);
    unsigned char right = static_cast<unsigned char>(other[j++]);
    if (left != right) return left < right ? -1 : 1;
  }
  if (i < version.size()) return 1;
  if (j < other.size()) return -1;
  return 0;
}

int compareVersionDescending(std::string_view version, std::string_view other) {
  return -compareVersion(version, other);
}
