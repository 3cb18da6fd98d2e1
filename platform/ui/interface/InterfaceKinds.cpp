#include "platform/ui/interface/InterfaceKinds.h"

namespace ui {

InterfaceKinds& InterfaceKinds::shared() {
  static InterfaceKinds kinds;
  return kinds;
}

InterfaceKinds::InterfaceKinds() {
  registerStandardKinds(*this);
}

void InterfaceKinds::add(const std::string& kind, Factory factory) {
  factories_[kind] = std::move(factory);
}

const InterfaceKinds::Factory* InterfaceKinds::find(const std::string& kind) const {
  auto found = factories_.find(kind);
  return found == factories_.end() ? nullptr : &found->second;
}

}  // namespace ui
