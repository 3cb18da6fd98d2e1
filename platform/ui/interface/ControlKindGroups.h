#pragma once
// The groups of kinds that registerControlKinds registers, one file each.

#include "platform/ui/interface/InterfaceKinds.h"

namespace ui {

void registerListKinds(InterfaceKinds& kinds);
void registerTextKinds(InterfaceKinds& kinds);
void registerPickerKinds(InterfaceKinds& kinds);
void registerContentKinds(InterfaceKinds& kinds);

}  // namespace ui
