/*
 * Builds the parts of a picker-based field input: a toolbar whose Next and Done buttons run the
 * caller's callbacks, and a wheel bound to the caller's data source and delegate. attach then
 * installs the wheel as the field's keyboard, with the toolbar above it. The caller creates the
 * toolbar and the wheel before attaching them.
 */
#include "common/styling/InputWheels.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/text/TextField.h"

namespace input_wheels {
namespace {

constexpr double kToolbarHeight = 38;
// This is the same colour as styling::accentColor, written as bytes: 255, 102 and 51 out of 255
// give 1.0, 0.4 and 0.2.
const ui::Color kAccent = ui::Color::rgb(255, 102, 51);

std::shared_ptr<ui::BarButtonItem> button(const char* title, ui::BarButtonItemStyle style,
                                          std::function<void()> pressed) {
  // The title is localized once, when the button is created, so a language change afterwards does
  // not retitle an existing toolbar.
  auto item = std::make_shared<ui::BarButtonItem>(platform::localized(title), style,
                                                  [pressed = std::move(pressed)](ui::BarButtonItem&) {
                                                    // An empty callback leaves the button doing nothing,
                                                    // instead of throwing std::bad_function_call on
                                                    // touch.
                                                    if (pressed) pressed();
                                                  });
  item->setTintColor(kAccent);
  return item;
}

}  // namespace

std::shared_ptr<ui::Toolbar> makeToolbar(double width, std::function<void()> next,
                                         std::function<void()> done) {
  auto toolbar = std::make_shared<ui::Toolbar>(ui::Rect{0, 0, width, kToolbarHeight});
  // The flexible space between the two buttons pushes Next to the left edge and Done to the right
  // edge. It is given no action.
  toolbar->setItems({button("Next", ui::BarButtonItemStyle::Plain, std::move(next)),
                     std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace, nullptr),
                     button("Done", ui::BarButtonItemStyle::Done, std::move(done))});
  return toolbar;
}

std::shared_ptr<ui::PickerView> makeWheel(int tag, std::weak_ptr<ui::PickerViewDataSource> dataSource,
                                          std::weak_ptr<ui::PickerViewDelegate> delegate) {
  auto wheel = std::make_shared<ui::PickerView>();
  wheel->setShowsSelectionIndicator(true);
  wheel->setTag(tag);
  // Only weak references are handed over, so the caller must keep the data source and delegate
  // alive for as long as the wheel is shown.
  wheel->setDataSource(std::move(dataSource));
  wheel->setDelegate(std::move(delegate));
  return wheel;
}

void attach(const std::shared_ptr<ui::View>& input, const std::shared_ptr<ui::TextField>& field,
            const std::shared_ptr<ui::Toolbar>& toolbar) {
  // A null field is ignored. The input view and the toolbar are set as given, even when they are
  // null.
  if (!field) return;
  field->setInputView(input);
  field->setInputAccessoryView(toolbar);
}

}  // namespace input_wheels
