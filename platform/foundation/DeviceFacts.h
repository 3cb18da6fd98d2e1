#pragma once
// What the application knows of the phone it runs on. Defaults come from the "device" section of the
// configuration; tests set their own.

#include <string>
#include <vector>

namespace platform {

struct DeviceFacts {
  std::string model = "iPhone";
  std::string machine = "iPhone6,2";
  std::string systemName = "iPhone OS";
  std::string systemVersion = "8.4";
  std::string deviceName = "iPhone";
  double screenWidth = 320;
  double screenHeight = 568;
  double screenScale = 2;
  std::string bundleIdentifier = "com.nuvexa.domivara";
  std::string appVersion = "1.0";
  std::string buildVersion = "1";
  std::string appName = "Nuvexa";
  std::vector<std::string> preferredLanguages{"zh-Hans"};
  std::string region = "CN";

  static DeviceFacts current();
  static void set(const DeviceFacts& facts);
  // Back to the configured defaults.
  static void reset();
  // The system version read as a number, as "8.4" -> 8.4.
  double systemVersionNumber() const;
};

}  // namespace platform
