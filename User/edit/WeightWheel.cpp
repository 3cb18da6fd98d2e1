/*
 * Answers the weight wheel's questions from its current selection. Each column's row count comes
 * from weightRowsInColumn over the rows now picked, and every title is the row's digit except the
 * point and the unit name.
 */
#include "User/edit/WeightWheel.h"

#include <algorithm>

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/pickers/PickerView.h"

namespace profile_editor {
namespace {
constexpr double kUnitWidth = 65;
}  // namespace

WeightRows selectedWeightRows(ui::PickerView& wheel) {
  WeightRows rows{};
  for (int column = 0; column < kWeightColumns; ++column)
    rows[static_cast<std::size_t>(column)] = std::max(0, wheel.selectedRowInComponent(column));
  return rows;
}

int weightWheelRows(ui::PickerView& wheel, int column) {
  return weightRowsInColumn(column, selectedWeightRows(wheel));
}

double weightWheelWidth(const ui::PickerView& wheel, int column) {
  if (column == kUnitName) return kUnitWidth;
  // A 320-wide wheel gives (320 − 65) / 6 − 1 = 41.5 per column.
  return (wheel.bounds().width() - kUnitWidth) / 6 - 1;
}

std::string weightWheelTitle(int row, int column) {
  if (column == kPoint) return ".";
  if (column == kUnitName) return platform::localized(kWeightUnitTitle);
  return std::to_string(row);
}

}  // namespace profile_editor
