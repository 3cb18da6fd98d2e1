/*
 * Loads pictures from resources, the caches folder or a web address. Address loads first look in
 * the caches folder under the name cacheNameForURL gives. Failing that, they download
 * synchronously with a timeout and a size cap, save what arrives under that same name, and fall
 * back to the bundled no-photo picture. The device variant swaps in the @2x address on a 640 by
 * 960 pixel screen and rewraps the result at the matching scale.
 */
#include "measure/frames/BUCoreUtility.h"

#include <algorithm>

#include "measure/frames/BUFileUtility.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/geometry/Screen.h"

namespace {

constexpr std::size_t kLongestFileName = 255;
// Caps the response body the client will accept at 16 MiB.
constexpr std::size_t kLargestPicture = 16 * 1024 * 1024;
constexpr double kDoubleDensityWidth = 640;
constexpr double kDoubleDensityHeight = 960;

// The picture at an address, or none when the download fails or yields no picture.
ui::ImagePtr download(const std::string& url) {
  // Refuses on the main thread so a slow server cannot freeze the interface; the caller then falls
  // back to the no-photo picture.
  if (platform::RunLoop::main().isMainThread()) {
    platform::logError("picture downloads do not run on the main thread: " + url);
    return nullptr;
  }
  net::HttpRequest request = net::HttpRequest::get(url);
  request.timeoutSeconds = BUCoreUtility::kDownloadSeconds;
  request.maxBodyBytes = kLargestPicture;
  net::HttpResult result = net::HttpClient::shared().perform(request);
  // A transport failure or any status outside 200–299 counts as no picture, and so does a 2xx body
  // that does not decode.
  if (!result.ok() || result.response->status < 200 || result.response->status >= 300) return nullptr;
  const std::string& body = result.response->body;
  return ui::Image::fromData(platform::Data(body.begin(), body.end()));
}

ui::ImagePtr loadFromAddress(const std::string& url) {
  const std::string local = BUCoreUtility::cacheNameForURL(url);
  // An address with no usable cache name skips the cache but may still be downloaded; the result
  // is then not saved, because SaveImageToCaches rejects the same name.
  if (!local.empty()) {
    if (ui::ImagePtr kept = BUCoreUtility::newImageFromLocal(local)) return kept;
  }
  if (ui::ImagePtr downloaded = download(url)) {
    BUCoreUtility::SaveImageToCaches(downloaded, url);
    return downloaded;
  }
  // Falls back to the resource picture, so the address loaders return null only when the no-photo
  // resource itself fails to load.
  return BUCoreUtility::newImageFromResource(BUCoreUtility::kNoPhoto);
}

bool isDoubleDensityScreen() {
  const ui::Rect screen = ui::Screen::bounds();
  const double scale = ui::Screen::scale();
  // Matches the exact pixel size: 320 x 480 at scale 2 qualifies, as does 640 x 960 at scale 1,
  // and nothing else does.
  return screen.width() * scale == kDoubleDensityWidth && screen.height() * scale == kDoubleDensityHeight;
}

// "x.png" -> "x@2x.png", "x.jpg" -> "x@2x.jpg" (the text before the first suffix); empty for other addresses.
std::string doubleDensityAddress(const std::string& url) {
  for (const std::string suffix : {".png", ".jpg"}) {
    if (url.ends_with(suffix)) return url.substr(0, url.find(suffix)) + "@2x" + suffix;
  }
  return {};
}

}  // namespace

ui::ImagePtr BUCoreUtility::newImageFromResource(const std::string& fileName) {
  return ui::Image::namedUncached(fileName);
}

ui::ImagePtr BUCoreUtility::GetAdsImageFromCache(const std::string& /*fileName*/) {
  return nullptr;
}

ui::ImagePtr BUCoreUtility::newImageFromCache(const std::string& fileName) {
  return ui::Image::fromFile(BUFileUtility::GetCachePathByFileName(fileName));
}

ui::ImagePtr BUCoreUtility::newImageFromLocal(const std::string& fileName) {
  return newImageFromCache(fileName);
}

ui::ImagePtr BUCoreUtility::newImageFromURL(const std::string& url) {
  return loadFromAddress(url);
}

ui::ImagePtr BUCoreUtility::newImageFromURLByDevice(const std::string& url) {
  const bool doubleDensity = isDoubleDensityScreen();
  // On a double-density screen, an address not ending in .png or .jpg becomes empty; that has no
  // cache name and cannot be downloaded, so the no-photo picture results.
  ui::ImagePtr loaded = loadFromAddress(doubleDensity ? doubleDensityAddress(url) : url);
  // Re-encodes to PNG so the bytes can be wrapped at the chosen scale; e.g. a 120-pixel-wide
  // picture shows 60 points wide at scale 2.
  std::optional<platform::Data> bitmap = loaded ? loaded->pngData() : std::nullopt;
  if (!bitmap) return nullptr;
  return ui::Image::fromData(*bitmap, doubleDensity ? 2.0 : 1.0);
}

std::shared_ptr<ui::ImageView> BUCoreUtility::newImageViewFromCache(const std::string& fileName) {
  return std::make_shared<ui::ImageView>(newImageFromCache(fileName));
}

std::shared_ptr<ui::ImageView> BUCoreUtility::newImageView(const std::string& fileName) {
  return std::make_shared<ui::ImageView>(newImageFromResource(fileName));
}

void BUCoreUtility::SaveImageToCaches(const ui::ImagePtr& image, const std::string& fileName) {
  const std::string local = cacheNameForURL(fileName);
  if (!image || local.empty()) return;
  // The JPEG-or-PNG choice looks at the address rather than the cache name, though both end the
  // same way.
  std::optional<platform::Data> bytes = fileName.ends_with(".jpg") ? image->jpegData(1.0) : image->pngData();
  if (!bytes) return;
  // Written atomically, so a concurrent reader of the cache never sees a half-written picture.
  platform::writeFileAtomically(
      BUFileUtility::GetCachePathByFileName(local),
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string BUCoreUtility::cacheNameForURL(const std::string& url) {
  std::string name = url;
  // Every "/" is replaced first, so the name can hold no path separator; "." and ".." are then the
  // only names that would point outside the caches folder, and they are rejected along with names
  // over 255 bytes or holding a NUL.
  std::replace(name.begin(), name.end(), '/', '_');
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestFileName ||
      name.find('\0') != std::string::npos)
    return {};
  return name;
}
