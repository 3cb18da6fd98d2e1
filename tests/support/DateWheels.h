#pragma once
// A date wheel read and turned as a person does: the day its three rows show, and its rows turned by a
// finger to a year, month and day. Header only: for the test programs that link the toolkit.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/testing/UiDriver.h"

namespace nxtest {

// The day a date-mode wheel shows, as its three rows read: "1975年6月16日".
inline std::string shownDay(ui::DatePicker& wheel) {
  ui::PickerView& rows = *wheel.pickerView();
  std::string shown;
  for (int component = 0; component < 3; ++component) {
    auto row = rows.viewForRow(rows.selectedRowInComponent(component), component);
    shown += row ? row->visibleText() : "?";
  }
  return shown;
}

// Turns the year wheel to the row titled `year` ("1986年"), then the month and the day wheels.
inline void turnDateWheel(ui::testing::UiDriver& driver, ui::DatePicker& wheel, const std::string& year,
                          int month, int day) {
  ui::PickerView& rows = *wheel.pickerView();
  auto titles = rows.delegate();
  int yearRow = -1;
  for (int row = 0; row < rows.numberOfRowsInComponent(0); ++row)
    if (titles->pickerViewTitleForRowForComponent(rows, row, 0) == year) yearRow = row;
  ASSERT_GE(yearRow, 0) << year;
  driver.pick(rows, yearRow, 0);
  driver.pick(rows, month - 1, 1);
  driver.pick(rows, day - 1, 2);
}

}  // namespace nxtest
