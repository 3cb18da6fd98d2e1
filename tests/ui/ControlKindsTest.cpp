// The new kinds in interface files: a paged scroll view, a date picker with its limits in its own time zone,
// and a toolbar whose items call the owner's actions.

#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ui;

class ControlKindsTest : public nxtest::TestEnvironment {};

TEST_F(ControlKindsTest, FilesDescribeScrollViewsDatePickersAndToolbars) {
  auto document = platform::parseJson(R"({ "view": { "subviews": [
    { "kind": "ScrollView", "frame": [0, 64, 320, 150], "outlet": "carousel", "contentSize": [1920, 150],
      "pagingEnabled": true, "showsHorizontalScrollIndicator": false },
    { "kind": "DatePicker", "outlet": "birthday", "mode": "date", "timeZone": "Asia/Shanghai",
      "minimumDate": "1900-01-01 00:00", "maximumDate": "2015-06-15 00:00", "date": "2016-01-01 00:00",
      "actions": [ { "event": "valueChanged", "action": "datePickerChanged:" } ] },
    { "kind": "Toolbar", "frame": [0, 0, 320, 38], "outlet": "toolbar", "items": [
      { "title": "Next", "action": "nextUserText:", "tintColor": "#FF6633" },
      { "systemItem": "flexibleSpace" },
      { "systemItem": "done", "action": "resignKeyBoard", "outlet": "doneItem" } ] } ] } })");
  ASSERT_TRUE(document);
  std::shared_ptr<ScrollView> carousel;
  std::shared_ptr<DatePicker> birthday;
  std::shared_ptr<Toolbar> toolbar;
  std::shared_ptr<BarButtonItem> doneItem;
  std::vector<std::string> called;
  // Owner connections bind outlets and actions by name; each action below records its own name, so
  // called shows which actions fired and in what order.
  Connections owner;
  owner.outlet("carousel", carousel);
  owner.outlet("birthday", birthday);
  owner.outlet("toolbar", toolbar);
  owner.outlet("doneItem", doneItem);
  for (std::string name : {"datePickerChanged:", "nextUserText:", "resignKeyBoard"}) {
    owner.action(name, [&called, name](Object&) { called.push_back(name); });
  }
  // Loading creates the three views and the bar item and fills the four outlets bound above.
  InterfaceLoader::loadDocument(*document, owner, "Kinds.json");

  ASSERT_TRUE(carousel && birthday && toolbar && doneItem);
  // Paging, content size and the hidden scroll indicator all come from the file's keys.
  EXPECT_TRUE(carousel->isPagingEnabled());
  EXPECT_EQ(carousel->contentSize(), (Size{1920, 150}));
  EXPECT_FALSE(carousel->showsHorizontalScrollIndicator());

  auto shanghai = *platform::TimeZone::named("Asia/Shanghai");
  EXPECT_EQ(birthday->datePickerMode(), DatePickerMode::Date);
  EXPECT_EQ(birthday->timeZone(), shanghai);
  // The file sets 2016-01-01 but the maximum is 2015-06-15 in the picker's own time zone, so the
  // picker holds the date at the maximum.
  EXPECT_EQ(birthday->date(), *platform::parseDate("2015-06-15", "yyyy-MM-dd", "en_US", shanghai))
      << "a date past the maximum is held at it";
  birthday->sendActions(ControlEvent::ValueChanged);

  // The flexible space counts as one of the three items.
  ASSERT_EQ(toolbar->items().size(), 3u);
  // #FF6633 reads as 255, 102 and 51: FF, 66 and 33 in hexadecimal.
  EXPECT_EQ(toolbar->items()[0]->tintColor(), Color::rgb(255, 102, 51));
  // The done system item takes its built-in title, as the file gives it none.
  EXPECT_EQ(doneItem->title(), "完成");
  toolbar->items()[0]->sendAction();
  doneItem->sendAction();
  // sendActions and sendAction reach the owner's actions in the order they are sent here.
  EXPECT_EQ(called, (std::vector<std::string>{"datePickerChanged:", "nextUserText:", "resignKeyBoard"}));
}

}  // namespace
