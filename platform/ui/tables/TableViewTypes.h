#pragma once
// The vocabulary of tables: styles, row parts, editing styles, update animations and scroll positions.

namespace ui {

// Plain tables stack their rows with floating section headers; grouped tables set their sections apart on a
// grey background.
enum class TableViewStyle { Plain, Grouped };

// Default: a title (and a picture) on the left. Value1: a grey detail on the right. Value2: a small blue
// caption before the detail. Subtitle: a smaller detail under the title.
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
// What editing offers on a row: a delete mark (and a swipe to delete outside editing), an insert mark, or
// (both together) a selection circle for marking several rows.
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2, MultipleSelection = 3 };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// A delegate's "use the table's own" answer for header and footer heights.
inline constexpr double TableViewAutomaticDimension = -1;

}  // namespace ui
