#include "platform/ui/interface/ControlKindGroups.h"

namespace ui {

void registerPickerKinds(InterfaceKinds&) {}

}  // namespace ui
