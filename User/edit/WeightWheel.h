#pragma once
// The weight wheel's rows, widths and titles, as both profile forms (the account's own and a family
// member's) answer for it: five digit columns sharing what the unit column leaves of the width.

#include <string>

#include "User/edit/ProfileEditorValues.h"

namespace ui {
class PickerView;
}

namespace profile_editor {

WeightRows selectedWeightRows(ui::PickerView& wheel);
int weightWheelRows(ui::PickerView& wheel, int column);
double weightWheelWidth(const ui::PickerView& wheel, int column);
std::string weightWheelTitle(int row, int column);

}  // namespace profile_editor
