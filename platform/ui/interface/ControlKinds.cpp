/*
 * Fills a kinds table with the list, text, picker and content groups, in that order; a repeated
 * name keeps the later group's kind.
 */
#include "platform/ui/interface/ControlKindGroups.h"

namespace ui {

void registerControlKinds(InterfaceKinds& kinds) {
  registerListKinds(kinds);
  registerTextKinds(kinds);
  registerPickerKinds(kinds);
  registerContentKinds(kinds);
}

}  // namespace ui
