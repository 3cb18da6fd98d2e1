// The tour stops of the family pages: the family list as the Me page opens it (empty on a new account), the
// editor adding a member filled in as a person fills it, the list with that member, and the member's editor
// in view mode and while a field is edited; the tour goes on from the home screen.

#include "common/shell/HomeScreen.h"
#include "common/tour/TourStops.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/text/TextField.h"

namespace {

// Long enough for the cloud's answers on the tour's clock.
constexpr double kCloudSeconds = 3;

void tapText(TourGuide& tour, const std::string& text) {
  tour.driver().tapText(text);
  tour.settle();
}

void tapField(TourGuide& tour, const char* outlet) {
  if (auto field = tour.driver().find(outlet)) tour.driver().tap(*field);
  tour.settle();
}

// Turns the wheel under the field (the date picker's own wheel under the birthday).
void pick(TourGuide& tour, const char* outlet, int row, int component) {
  auto field = tour.driver().find<ui::TextField>(outlet);
  std::shared_ptr<ui::View> input = field ? field->inputView() : nullptr;
  auto wheel = std::dynamic_pointer_cast<ui::PickerView>(input);
  if (auto date = std::dynamic_pointer_cast<ui::DatePicker>(input)) wheel = date->pickerView();
  if (wheel) tour.driver().pick(*wheel, row, component);
}

// A member as a person adds one: the name typed, then each wheel in turn through the keyboard
// toolbar's 下一项 (born in 1958); its 完成 lies above the page's own button of that name.
void fillMember(TourGuide& tour) {
  tapField(tour, "nameTextField");
  tour.driver().type("妈妈");
  tapText(tour, "下一项");
  pick(tour, "birthdayTextField", 58, 0);
  tapText(tour, "下一项");
  pick(tour, "sexTextField", 1, 0);
  tapText(tour, "下一项");
  pick(tour, "heightTextField", 162, 0);
  tapText(tour, "下一项");
  pick(tour, "weightTextField", 5, 1);
  pick(tour, "weightTextField", 6, 2);
  tapText(tour, "完成");
}

const TourStopRegistration kFamily(610, "family", [](TourGuide& tour) {
  tour.backToHome();
  tapText(tour, "我的");
  tapText(tour, "我的亲友");
  tour.wait(kCloudSeconds);
  tour.snap("family-list-empty");

  tapText(tour, "+ 添加家人");
  tour.snap("family-add");
  fillMember(tour);
  tapText(tour, "完成");
  tour.wait(kCloudSeconds);
  tour.driver().pressAlertButton(0);
  tour.settle();
  tour.snap("family-list");

  tapText(tour, "妈妈");
  tour.wait(kCloudSeconds);
  tour.snap("family-member");
  tapField(tour, "weightTextField");
  tour.snap("family-member-editing");
  tapText(tour, "完成");
  tour.backToHome();
});

}  // namespace
