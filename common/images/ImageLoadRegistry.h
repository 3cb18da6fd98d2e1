#pragma once
// What the image service keeps per owner (an image view): the URL of its latest request, its load
// operations by key (an image view keeps one under "UIImageViewImageLoad") and whether it shows an activity
// indicator while loading. An owner's entry is dropped, and its loads cancelled, once the owner is gone; a
// process reset cancels every load. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/images/ImageLoadOperation.h"
#include "platform/foundation/Lifetime.h"

class ImageLoadRegistry {
 public:
  static ImageLoadRegistry& shared();
  ~ImageLoadRegistry();

  // Replaces (and cancels) the owner's operation under `key`.
  void setOperation(const void* owner, const platform::Liveness& liveness, const std::string& key,
                    std::shared_ptr<ImageLoadOperation> operation);
  void cancelOperation(const void* owner, const std::string& key);

  void setURL(const void* owner, const platform::Liveness& liveness, std::optional<std::string> url);
  std::optional<std::string> url(const void* owner);

  void setShowsActivityIndicator(const void* owner, const platform::Liveness& liveness, bool shows);
  bool showsActivityIndicator(const void* owner);

 private:
  struct Entry {
    platform::Liveness liveness;
    std::optional<std::string> url;
    std::map<std::string, std::shared_ptr<ImageLoadOperation>> operations;
    bool showsActivityIndicator = false;
  };
  // The live entry of the owner, made when `liveness` is given; nullptr otherwise.
  Entry* entry(const void* owner, const platform::Liveness* liveness);
  void dropGoneOwners();

  std::map<const void*, Entry> entries_;
};
