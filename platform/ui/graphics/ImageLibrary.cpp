// The named-picture lookup of Image::named: one shared image per name and screen scale, forgotten with the
// process state.

#include <cairo.h>

#include <map>
#include <utility>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Image.h"

namespace ui {
namespace {

// Pictures by name and scale; also read from background queues.
using ImageCache = std::map<std::pair<std::string, double>, ImagePtr, std::less<>>;

platform::ProcessValue<ImageCache>& cache() {
  static platform::ProcessValue<ImageCache> shared;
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

}  // namespace

ImagePtr Image::load(std::string_view name) {
  std::string base = baseName(name);
  if (base.empty()) return nullptr;
  std::filesystem::path folder = platform::AppDirectories::resource("images");
  std::vector<std::string> candidates;
  // A name with a dot is tried first as written. After that the @2x PNG comes before the plain
  // PNG, so the sharper picture wins when both exist, and SVG is tried last.
  if (name.find('.') != std::string_view::npos) candidates.emplace_back(name);
  for (const char* ending : {"@2x.png", ".png", "@2x.jpg", ".jpg", ".jpeg", ".svg"})
    candidates.push_back(base + ending);
  for (const std::string& candidate : candidates) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / candidate, error)) continue;
    if (candidate.ends_with(".svg")) {
      if (ImagePtr image = artwork(folder / candidate, std::string(name))) return image;
      continue;
    }
    if (ImagePtr image = Image::fromFile(folder / candidate)) {
      // Wrapped again so that name() reports the name that was asked for rather than the file. The
      // extra reference lets both the temporary from fromFile and the new image hold the surface.
      return Image::fromSurface(cairo_surface_reference(image->surface()), image->scale(), std::string(name));
    }
  }
  platform::logDebug("no picture named " + std::string(name));
  return nullptr;
}

ImagePtr Image::namedUncached(std::string_view name) {
  return load(name);
}

ImagePtr Image::named(std::string_view name) {
  // The scale is part of the key because SVG artwork is drawn at the screen's scale.
  std::pair<std::string, double> key{std::string(name), Screen::scale()};
  ImagePtr kept = cache().locked([&](ImageCache& images) {
    auto found = images.find(key);
    return found == images.end() ? nullptr : found->second;
  });
  // The lock is not held while loading, so two threads may load the same name. emplace keeps
  // whichever entry came first, and the later caller returns its own image. Failures are not
  // stored, so a missing name is searched for again on every call.
  if (kept) return kept;
  ImagePtr image = load(name);
  if (image) cache().locked([&](ImageCache& images) { images.emplace(std::move(key), image); });
  return image;
}

}  // namespace ui
