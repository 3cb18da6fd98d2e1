#include "platform/ui/interface/ControlKindGroups.h"

namespace ui {

void registerContentKinds(InterfaceKinds&) {}

}  // namespace ui
