#pragma once
// Downloaded pictures kept on disk under the caches folder ("ImageCache"), one file per URL named by the
// URL's MD5, so no part of an outside address ever becomes part of a path. Files are replaced atomically.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class ImageDiskCache {
 public:
  static std::filesystem::path directory();
  static std::filesystem::path pathForURL(const std::string& url);

  static std::optional<platform::Data> dataForURL(const std::string& url);
  static bool store(const std::string& url, const platform::Data& data);
  static void remove(const std::string& url);
};
