/*
 * Registers the kind "NoneCopyTextField" during static initialisation, using the decoder of the
 * "TextField" kind, and makes the field refuse every edit command.
 */
#include "User/validators/NoneCopyTextField.h"

#include "platform/ui/interface/InterfaceKinds.h"
#include "platform/ui/text/EditMenu.h"

namespace {

// The kind reads the keys of a text field.
const bool kRegistered = [] {
  ui::InterfaceKinds& kinds = ui::InterfaceKinds::shared();
  // If "TextField" is not registered yet at this point, the kind is added with an empty decoder.
  const ui::InterfaceKinds::Kind* field = kinds.findKind("TextField");
  kinds.add(
      "NoneCopyTextField", [] { return std::make_shared<NoneCopyTextField>(); },
      field ? field->decoder : ui::InterfaceKinds::Decoder{});
  return true;
}();

}  // namespace

bool NoneCopyTextField::canPerformAction(ui::EditAction, ui::Object*) {
  ui::MenuController::sharedMenuController().setMenuVisible(false, false);
  return false;
}
