/*
 * Appends the name, unchecked, to the application's caches folder path.
 */
#include "measure/frames/BUFileUtility.h"

#include "platform/foundation/AppDirectories.h"

std::filesystem::path BUFileUtility::GetCachePathByFileName(const std::string& fileName) {
  return platform::AppDirectories::caches() / fileName;
}
