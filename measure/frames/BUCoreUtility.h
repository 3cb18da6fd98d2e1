#pragma once
// Picture loaders by name: from the application's resources (read anew, never kept), from the caches folder,
// or from an address, downloaded once and kept in the caches folder under the address with every "/" turned
// into "_" ("a/b/c.png" is kept as "a_b_c.png"). A download that yields no picture gives the resources'
// "noPhoto.png".
//
// The address loaders block their caller for the download (at most kDownloadSeconds): call them from a
// background queue. On the main thread they answer from the caches folder only, never from the network.
// Everything else runs on any thread.

#include <memory>
#include <string>

#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

class BUCoreUtility {
 public:
  static constexpr double kDownloadSeconds = 30;
  static constexpr char kNoPhoto[] = "noPhoto.png";

  static ui::ImagePtr newImageFromResource(const std::string& fileName);
  // Always none: no advertisement pictures are kept.
  static ui::ImagePtr GetAdsImageFromCache(const std::string& fileName);
  static ui::ImagePtr newImageFromCache(const std::string& fileName);
  static ui::ImagePtr newImageFromLocal(const std::string& fileName);
  static ui::ImagePtr newImageFromURL(const std::string& url);
  // On a 640 x 960 pixel screen the address of the @2x picture ("x.png" -> "x@2x.png", likewise ".jpg"),
  // returned at scale 2; elsewhere the address as given, at scale 1.
  static ui::ImagePtr newImageFromURLByDevice(const std::string& url);
  static std::shared_ptr<ui::ImageView> newImageViewFromCache(const std::string& fileName);
  static std::shared_ptr<ui::ImageView> newImageView(const std::string& fileName);
  // Writes the picture into the caches folder under the name with "/" turned into "_": JPEG at full quality
  // for a ".jpg" name, else PNG. Failures are ignored.
  static void SaveImageToCaches(const ui::ImagePtr& image, const std::string& fileName);

  // The caches folder's name for an address; empty when the address can name no file there ("", "." or
  // "..", or too long for a file name).
  static std::string cacheNameForURL(const std::string& url);
};
