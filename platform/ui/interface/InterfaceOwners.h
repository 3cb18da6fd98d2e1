#pragma once
// Which class loads each interface file under assets/ui, so that one test can load every file with its owner
// and expect no problem (a misspelt outlet or action, an unknown kind or key). Each owner registers beside
// its code, once per file it loads:
//     const ui::InterfaceOwnerRegistration registration(
//         "BPMeasureViewController", [] { return std::make_shared<BPMeasureViewController>(); });
// - A screen registers a maker of its controller; the file is loaded with the controller's connections.
// - A cell (or any view) class with a file of its own registers a maker of the cell; the file describes the
//   cell itself, as InterfaceLoader::loadInto does.
// - A file that an owner loads besides its own (a header view, a card) registers a maker of that owner.
// - A file loaded without an owner (TableView::registerInterface) registers an empty maker (nullptr): only
//   its kinds, keys and values are checked.
// A "<Name>_3.5" file is checked with the owner of "<Name>". A file that nothing registers fails the test.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/interface/ConnectionOwner.h"

namespace ui {

class InterfaceOwners {
 public:
  using Maker = std::function<std::shared_ptr<ConnectionOwner>()>;

  static InterfaceOwners& shared();

  // A second registration of a name replaces the first.
  void add(const std::string& interfaceName, Maker maker);
  // The maker registered for the file (for a "_3.5" variant, its base's); nullptr when nothing registers it.
  const Maker* find(const std::string& interfaceName) const;
  const std::map<std::string, Maker>& all() const { return makers_; }

 private:
  std::map<std::string, Maker> makers_;
};

// Registers at start-up; kept as a constant beside the owner's code.
struct InterfaceOwnerRegistration {
  InterfaceOwnerRegistration(const std::string& interfaceName, InterfaceOwners::Maker maker);
};

}  // namespace ui
