#pragma once
// The input views of the profile forms (the account's own and a family member's): wheels that stand in for
// a text field's keyboard, each under the forms' toolbar with "Next" on its left and "Done" on its right.

#include <functional>
#include <memory>

namespace ui {
class PickerView;
class PickerViewDataSource;
class PickerViewDelegate;
class TextField;
class Toolbar;
class View;
}  // namespace ui

namespace input_wheels {

// 38 points high and `width` wide, both buttons in the forms' accent colour.
std::shared_ptr<ui::Toolbar> makeToolbar(double width, std::function<void()> next,
                                         std::function<void()> done);
// A wheel showing its selection, with its tag, data source and delegate.
std::shared_ptr<ui::PickerView> makeWheel(int tag, std::weak_ptr<ui::PickerViewDataSource> dataSource,
                                          std::weak_ptr<ui::PickerViewDelegate> delegate);
// `input` stands in for the field's keyboard, under the toolbar; nothing for a null field.
void attach(const std::shared_ptr<ui::View>& input, const std::shared_ptr<ui::TextField>& field,
            const std::shared_ptr<ui::Toolbar>& toolbar);

}  // namespace input_wheels
