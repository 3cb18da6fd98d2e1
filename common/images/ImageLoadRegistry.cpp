/*
 * Keeps one Entry per owner address, and on every lookup drops the entries whose liveness has
 * expired. Setters create an entry from the liveness they are given. Getters and cancelOperation
 * never create one.
 */
#include "common/images/ImageLoadRegistry.h"

#include "platform/foundation/ProcessValue.h"

ImageLoadRegistry& ImageLoadRegistry::shared() {
  // One registry for the process; its destructor cancels every load it still holds.
  static platform::ProcessValue<ImageLoadRegistry> registry;
  return registry.get();
}

ImageLoadRegistry::~ImageLoadRegistry() {
  for (auto& [owner, entry] : entries_) {
    for (auto& [key, operation] : entry.operations) operation->cancel();
  }
}

void ImageLoadRegistry::dropGoneOwners() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.liveness.expired()) {
      ++it;
      continue;
    }
    // The operations are moved out and the entry erased before any cancel() runs, so the map is
    // already consistent if a cancel reaches back into the registry.
    auto operations = std::move(it->second.operations);
    it = entries_.erase(it);
    for (auto& [key, operation] : operations) operation->cancel();
  }
}

ImageLoadRegistry::Entry* ImageLoadRegistry::entry(const void* owner, const platform::Liveness* liveness) {
  // Sweeping first matters because owners are keyed by address: a new view at the address of a
  // gone one must not inherit that view's URL or loads.
  dropGoneOwners();
  auto it = entries_.find(owner);
  if (it != entries_.end()) return &it->second;
  if (!liveness) return nullptr;
  Entry made;
  // The liveness is taken only when the entry is made; later calls for the same owner keep the
  // first one.
  made.liveness = *liveness;
  return &entries_.emplace(owner, std::move(made)).first->second;
}

void ImageLoadRegistry::setOperation(const void* owner, const platform::Liveness& liveness,
                                     const std::string& key, std::shared_ptr<ImageLoadOperation> operation) {
  // The previous operation under the key is cancelled before the new one is stored; a null
  // operation only cancels.
  cancelOperation(owner, key);
  if (!operation) return;
  entry(owner, &liveness)->operations[key] = std::move(operation);
}

void ImageLoadRegistry::cancelOperation(const void* owner, const std::string& key) {
  Entry* found = entry(owner, nullptr);
  if (!found) return;
  auto it = found->operations.find(key);
  if (it == found->operations.end()) return;
  // Erased before cancel() for the same reason as in dropGoneOwners.
  auto operation = std::move(it->second);
  found->operations.erase(it);
  operation->cancel();
}

void ImageLoadRegistry::setURL(const void* owner, const platform::Liveness& liveness,
                               std::optional<std::string> url) {
  entry(owner, &liveness)->url = std::move(url);
}

std::optional<std::string> ImageLoadRegistry::url(const void* owner) {
  // An owner without an entry reads as having no URL and no indicator.
  Entry* found = entry(owner, nullptr);
  return found ? found->url : std::nullopt;
}

void ImageLoadRegistry::setShowsActivityIndicator(const void* owner, const platform::Liveness& liveness,
                                                  bool shows) {
  entry(owner, &liveness)->showsActivityIndicator = shows;
}

bool ImageLoadRegistry::showsActivityIndicator(const void* owner) {
  Entry* found = entry(owner, nullptr);
  return found && found->showsActivityIndicator;
}
