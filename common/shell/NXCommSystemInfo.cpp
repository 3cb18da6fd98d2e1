#include "common/shell/NXCommSystemInfo.h"

#include <charconv>
#include <string>

#include "platform/foundation/DeviceFacts.h"

bool NXCommSystemInfo::isiOS7Version() {
  const std::string version = platform::DeviceFacts::current().systemVersion;
  int major = 0;
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
  return error == std::errc() && major >= 7;
}
