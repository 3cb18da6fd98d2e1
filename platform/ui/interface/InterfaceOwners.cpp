/*
 * Keeps one process-wide map from interface file name to a maker of its owner.
 * InterfaceOwnerRegistration constants fill it at start-up, and find() looks names up in it.
 */
#include "platform/ui/interface/InterfaceOwners.h"

#include "platform/ui/interface/InterfaceLoader.h"

namespace ui {

// The function-local static is built on first use, so registrations made during static
// initialization never find it unconstructed.
InterfaceOwners& InterfaceOwners::shared() {
  static InterfaceOwners owners;
  return owners;
}

void InterfaceOwners::add(const std::string& interfaceName, Maker maker) {
  makers_[interfaceName] = std::move(maker);
}

const InterfaceOwners::Maker* InterfaceOwners::find(const std::string& interfaceName) const {
  std::string base = interfaceName;
  // A name ending in InterfaceLoader::kShortPhoneSuffix is looked up under its base, with that
  // suffix removed.
  if (base.ends_with(InterfaceLoader::kShortPhoneSuffix)) {
    base.resize(base.size() - InterfaceLoader::kShortPhoneSuffix.size());
  }
  auto found = makers_.find(base);
  return found == makers_.end() ? nullptr : &found->second;
}

InterfaceOwnerRegistration::InterfaceOwnerRegistration(const std::string& interfaceName,
                                                       InterfaceOwners::Maker maker) {
  InterfaceOwners::shared().add(interfaceName, std::move(maker));
}

}  // namespace ui
