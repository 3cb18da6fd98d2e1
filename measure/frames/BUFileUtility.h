#pragma once
// Where the frame loader keeps its pictures: the application's caches folder (Library/Caches).

#include <filesystem>
#include <string>

class BUFileUtility {
 public:
  // The caches folder with the name appended.
  static std::filesystem::path GetCachePathByFileName(const std::string& fileName);
};
