// The named-picture lookup of Image::named: one shared image per name and screen scale, forgotten with the
// process state.

#include <cairo.h>

#include <map>
#include <mutex>
#include <utility>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Image.h"

namespace ui {
namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::pair<std::string, double>, ImagePtr, std::less<>> images;
  Cache() {
    platform::registerProcessReset([this] {
      std::lock_guard lock(mutex);
      images.clear();
    });
  }
};

Cache& cache() {
  static Cache shared;
  return shared;
}

// "分享.png", "x@2x.png", "x" -> "分享", "x", "x".
std::string baseName(std::string_view name) {
  std::string base(name);
  for (const char* extension : {".png", ".jpg", ".jpeg", ".svg", ".PNG", ".JPG"}) {
    if (base.ends_with(extension)) {
      base.resize(base.size() - std::string_view(extension).size());
      break;
    }
  }
  for (const char* suffix : {"@2x", "@3x"}) {
    if (base.ends_with(suffix)) base.resize(base.size() - 3);
  }
  return base;
}

ImagePtr load(std::string_view name) {
  std::string base = baseName(name);
  if (base.empty()) return nullptr;
  std::filesystem::path folder = platform::AppDirectories::resource("images");
  std::vector<std::string> candidates;
  if (name.find('.') != std::string_view::npos) candidates.emplace_back(name);
  for (const char* ending : {"@2x.png", ".png", "@2x.jpg", ".jpg", ".jpeg", ".svg"})
    candidates.push_back(base + ending);
  for (const std::string& candidate : candidates) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / candidate, error)) continue;
    if (ImagePtr image = Image::fromFile(folder / candidate)) {
      return Image::fromSurface(cairo_surface_reference(image->surface()), image->scale(), std::string(name));
    }
  }
  platform::logDebug("no picture named " + std::string(name));
  return nullptr;
}

}  // namespace

ImagePtr Image::named(std::string_view name) {
  Cache& shared = cache();
  std::pair<std::string, double> key{std::string(name), Screen::scale()};
  {
    std::lock_guard lock(shared.mutex);
    if (auto found = shared.images.find(key); found != shared.images.end()) return found->second;
  }
  ImagePtr image = load(name);
  if (image) {
    std::lock_guard lock(shared.mutex);
    shared.images.emplace(std::move(key), image);
  }
  return image;
}

}  // namespace ui
