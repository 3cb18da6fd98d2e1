/*
 * Holds the one registry of view kinds, filled with the standard and then the control groups on
 * the first call to shared(), and answers lookups by kind name with a pointer into the map, or
 * nullptr.
 */
#include "platform/ui/interface/InterfaceKinds.h"

namespace ui {

InterfaceKinds& InterfaceKinds::shared() {
  static InterfaceKinds kinds;
  return kinds;
}

InterfaceKinds::InterfaceKinds() {
  registerStandardKinds(*this);
  registerControlKinds(*this);
}

void InterfaceKinds::add(const std::string& kind, Factory factory) {
  // A kind added by factory alone has no decoder, so describe cannot apply it to a view made in
  // code.
  kinds_[kind] = Kind{std::move(factory), {}, {}};
}

void InterfaceKinds::add(const std::string& kind, std::function<std::shared_ptr<View>()> make, Decoder decode,
                         SubviewHost subviewHost) {
  Factory factory = [make, decode](const InterfaceNode& node, InterfaceContext& context) {
    auto view = make();
    decode(*view, node, context);
    return view;
  };
  kinds_[kind] = Kind{std::move(factory), std::move(decode), std::move(subviewHost)};
}

const InterfaceKinds::Factory* InterfaceKinds::find(const std::string& kind) const {
  auto found = kinds_.find(kind);
  return found == kinds_.end() ? nullptr : &found->second.factory;
}

const InterfaceKinds::Kind* InterfaceKinds::findKind(const std::string& kind) const {
  auto found = kinds_.find(kind);
  return found == kinds_.end() ? nullptr : &found->second;
}

}  // namespace ui
