#pragma once
// Locale identifiers ("en_US", "zh_Hans_CN"). The current locale follows the device's language and region
// unless set.

#include <string>

namespace platform {

class Locale {
 public:
  static std::string current();
  static void setCurrent(const std::string& identifier);
  static void resetCurrent();
  // "CN" for "zh_Hans_CN"; "" when the identifier names no region.
  static std::string regionCode(const std::string& identifier);
};

}  // namespace platform
