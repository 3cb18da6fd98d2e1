// The tour stops of the measurement reminders, which no other screen opens: the member picker with the family
// the family pages' stops left, the member's reminder list with its edit mode and a swiped row, the reminder
// editor, its repeat page and its message page.

#include <stdexcept>

#include "common/shell/HomeScreen.h"
#include "common/shell/PushedPage.h"
#include "common/tour/TourStops.h"
#include "family/reminders/screens/MearningRemindViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/text/TextView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

bool holderHasFamily() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  return holder && !holder->memberUser().empty();
}

void openPicker(TourGuide& tour) {
  tour.backToHome();
  pushPage(std::make_shared<MearningRemindViewController>());
  tour.settle();
}

// The page on top goes back, as its back button does.
void goBack(TourGuide& tour) {
  if (auto home = HomeScreen::sharedHomePage()) {
    if (auto navigation = home->viewController()->navigationController())
      navigation->popViewController(false);
  }
  tour.settle();
}

std::shared_ptr<ui::TableViewCell> firstRow(TourGuide& tour, const char* tableOutlet) {
  auto table = tour.driver().find<ui::TableView>(tableOutlet);
  return table ? table->cellForRowAtIndexPath({0, 0}) : nullptr;
}

const TourStopRegistration kReminders(650, "reminders", [](TourGuide& tour) {
  if (!holderHasFamily()) throw std::runtime_error("the account holder has no family member to remind");
  openPicker(tour);
  tour.snap("reminder-members");
  auto member = firstRow(tour, "remindFamilyMemberTable");
  if (!member) throw std::runtime_error("the reminder picker lists no family member");
  tour.driver().tap(*member);
  tour.settle();
  tour.snap("reminder-list");
  if (tour.driver().tapText(platform::localized("Edit"))) {
    tour.settle();
    tour.snap("reminder-list-editing");
    tour.driver().tapText("完成");
    tour.settle();
  }
  if (auto row = firstRow(tour, "alarmTableView")) {
    tour.driver().swipe(*row, ui::SwipeDirection::Left);
    tour.settle();
    tour.snap("reminder-list-swiped");
    tour.driver().tapText("删除");
    tour.settle();
  }
  tour.driver().tapText("添加提醒");
  tour.settle();
  tour.snap("reminder-editor");
  tour.driver().tapText("重复");
  tour.settle();
  tour.snap("reminder-repeat");
  tour.driver().tapText("每周一");
  tour.settle();
  tour.snap("reminder-repeat-monday");
  goBack(tour);
  tour.driver().tapText("提醒留言");
  tour.settle();
  tour.snap("reminder-message");
  if (auto message = tour.driver().find<ui::TextView>("messageTextField")) {
    tour.driver().tap(*message);
    tour.driver().type("早晚各量一次血压，别忘了");
    tour.snap("reminder-message-typed");
    // One character at a time, as a person types: the count reaches 0, and the 19th brings the alert.
    for (const char* character : {"按", "时", "吃", "药", "，", "多", "喝"}) tour.driver().type(character);
    tour.snap("reminder-message-limit");
    tour.driver().pressAlertButton("确定");
  }
  tour.backToHome();
});

}  // namespace
