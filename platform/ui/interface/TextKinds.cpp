#include "platform/ui/interface/ControlKindGroups.h"

namespace ui {

void registerTextKinds(InterfaceKinds&) {}

}  // namespace ui
