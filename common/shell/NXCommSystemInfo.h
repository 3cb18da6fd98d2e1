#pragma once
// Facts of the system the application runs on.

class NXCommSystemInfo {
 public:
  // The system's major version (the whole number before the first dot, "10.3" is 10) is 7 or later.
  static bool isiOS7Version();
};
