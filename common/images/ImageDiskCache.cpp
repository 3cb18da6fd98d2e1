/*
 * Maps each URL to one file under the caches directory, and reads, writes or deletes that file
 * through the platform file helpers.
 */
#include "common/images/ImageDiskCache.h"

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Files.h"

std::filesystem::path ImageDiskCache::directory() {
  return platform::AppDirectories::caches() / "ImageCache";
}

std::filesystem::path ImageDiskCache::pathForURL(const std::string& url) {
  // The hex MD5 of the URL names the file, so a given URL always maps to the same file.
  return directory() / platform::md5Hex(url);
}

std::optional<platform::Data> ImageDiskCache::dataForURL(const std::string& url) {
  return platform::readFile(pathForURL(url));
}

bool ImageDiskCache::store(const std::string& url, const platform::Data& data) {
  return platform::writeFileAtomically(
      pathForURL(url), std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void ImageDiskCache::remove(const std::string& url) {
  std::error_code error;
  // The error_code overload keeps a missing or undeletable file from throwing.
  std::filesystem::remove(pathForURL(url), error);
}
