// Picker wheels turned by a finger and by code, reloads that shrink a wheel, the date picker's limits and
// wheels, and the toolbar's items.

#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// The weight wheels of a profile form: a second column whose length follows the first.
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  int numberOfComponentsInPickerView(PickerView&) override { return 2; }
  int pickerViewNumberOfRowsInComponent(PickerView& picker, int component) override {
    if (component == 0) return 2;
    return picker.selectedRowInComponent(0) == 1 ? 7 : 10;
  }
  std::optional<std::string> pickerViewTitleForRowForComponent(PickerView&, int row, int) override {
    return std::to_string(row);
  }
  void pickerViewDidSelectRowInComponent(PickerView& picker, int row, int component) override {
    picks.push_back({row, component});
    if (component != 0) return;
    if (reloadsAll) {
      picker.reloadAllComponents();
    } else {
      picker.reloadComponent(1);
    }
  }
  std::vector<std::pair<int, int>> picks;
  bool reloadsAll = false;
};

class PickerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);
    showContent(picker);
    driver.settle();
  }
  std::shared_ptr<Wheels> wheels = std::make_shared<Wheels>();
  std::shared_ptr<PickerView> picker = std::make_shared<PickerView>(Rect{0, 300, 320, 216});
};

TEST_F(PickerTest, AFingerTurnsAWheelAndCodeSelectsSilently) {
  driver.pick(*picker, 8, 1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 8);
  EXPECT_EQ(wheels->picks, (std::vector<std::pair<int, int>>{{8, 1}}));
  // The picked row rests in the middle band.
  auto row = picker->viewForRow(8, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(driver.frameOnScreen(*row).midY(), 300 + 108);
  EXPECT_EQ(driver.text(*row), "8");

  // A flick carries the wheel on; it stops at the last row.
  driver.swipe(*row, SwipeDirection::Up, 100);
  driver.settle();
  EXPECT_EQ(picker->selectedRowInComponent(1), 9);

  picker->selectRow(3, 1, true);
  driver.settle();
  EXPECT_EQ(picker->selectedRowInComponent(1), 3);
  EXPECT_EQ(wheels->picks.size(), 2u);

  // Dragged back to where it was, a wheel tells nobody.
  driver.dragAt(driver.frameOnScreen(*picker->viewForRow(3, 1)).center(), {0, 8});
  driver.settle();
  EXPECT_EQ(wheels->picks.size(), 2u);
}

// The first wheel turned by a notch of the mouse wheel, the second one a moment later: the first comes to
// rest while the second still turns, and the delegate reloads the second wheel, or every wheel. The second
// wheel still comes to rest on a row of its own, heard by the delegate unless the reload set it there.
TEST_F(PickerTest, AReloadDuringATurnLetsTheWheelComeToRestOnARowTheDelegateHears) {
  struct Case {
    const char* name;
    bool reloadsAll;
    int from;  // the second wheel's row before its notch
    std::vector<std::pair<int, int>> picks;
    int rests;
  };
  for (const Case& c : {Case{"all wheels reloaded", true, 3, {{1, 0}, {4, 1}}, 4},
                        Case{"the second wheel shortened under its turn", false, 8, {{1, 0}}, 6}}) {
    SCOPED_TRACE(c.name);
    wheels->reloadsAll = c.reloadsAll;
    picker->selectRow(0, 0, false);
    picker->reloadComponent(1);
    picker->selectRow(c.from, 1, false);
    wheels->picks.clear();
    auto wheelAt = [&](int component) {
      return driver.frameOnScreen(*picker).origin + picker->frameOfComponent(component).center();
    };
    driver.wheel(wheelAt(0), 1);
    advance(0.1);
    driver.wheel(wheelAt(1), 1);
    driver.settle();
    EXPECT_EQ(wheels->picks, c.picks);
    EXPECT_EQ(picker->selectedRowInComponent(1), c.rests);
    auto resting = picker->viewForRow(c.rests, 1);
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(driver.frameOnScreen(*resting).midY(), 300 + 108) << "in the middle band";
  }
}

TEST_F(PickerTest, AWheelThatShrinksOnReloadKeepsItsSelectionInside) {
  picker->selectRow(9, 1, false);
  driver.pick(*picker, 1, 0);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 7);
  EXPECT_EQ(picker->selectedRowInComponent(1), 6);
  EXPECT_EQ(picker->viewForRow(9, 1), nullptr);
  picker->reloadAllComponents();
  EXPECT_EQ(picker->selectedRowInComponent(0), 1);
}

TEST_F(PickerTest, RowViewsOfTheDelegateAreHandedBackForReuseAsTheWheelTurns) {
  class Swatches : public PickerViewDataSource, public PickerViewDelegate {
   public:
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return 100; }
    std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(
        PickerView&, int row, int, std::shared_ptr<View> reusing) override {
      auto label = std::dynamic_pointer_cast<Label>(reusing);
      if (!label) {
        label = std::make_shared<Label>();
        ++made;
      }
      label->setText("第" + std::to_string(row) + "行");
      return label;
    }
    int made = 0;
  };
  auto swatches = std::make_shared<Swatches>();
  picker->setDataSource(swatches);
  picker->setDelegate(swatches);
  picker->reloadAllComponents();
  driver.pick(*picker, 40, 0);
  int shown = swatches->made;
  driver.pick(*picker, 80, 0);
  EXPECT_EQ(driver.text(*picker->viewForRow(80, 0)), "第80行");
  EXPECT_LE(swatches->made, shown + 1) << "rows leaving the wheel come back for the rows arriving";
}

TEST_F(PickerTest, ADatePickerHoldsItsDateBetweenItsLimits) {
  auto shanghai = *platform::TimeZone::named("Asia/Shanghai");
  auto at = [&](const char* text) {
    return *platform::parseDate(text, "yyyy-MM-dd HH:mm", "en_US", shanghai);
  };
  auto dates = std::make_shared<DatePicker>(Rect{0, 100, 320, 216});
  dates->setDatePickerMode(DatePickerMode::Date);
  dates->setTimeZone(shanghai);
  dates->setMinimumDate(at("1900-01-01 00:00"));
  dates->setMaximumDate(at("2015-06-15 08:00"));
  int changes = 0;
  dates->addAction(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
  showContent(dates);
  driver.settle();

  struct Case {
    const char* given;
    const char* held;
  };
  for (const Case& c : std::vector<Case>{{"1985-03-20 07:30", "1985-03-20 07:30"},
                                         {"2020-01-01 00:00", "2015-06-15 08:00"},
                                         {"1880-05-05 12:00", "1900-01-01 00:00"}}) {
    dates->setDate(at(c.given));
    EXPECT_EQ(dates->date(), at(c.held)) << c.given;
  }
  EXPECT_EQ(changes, 0) << "dates set by code send nothing";

  // The wheels show year, month and day; turning the month past the maximum springs back to it.
  dates->setDate(at("2014-12-31 21:00"));
  auto& wheels = *dates->pickerView();
  EXPECT_EQ(driver.text(*wheels.viewForRow(wheels.selectedRowInComponent(0), 0)), "2014年");
  driver.pick(wheels, wheels.selectedRowInComponent(0) + 1, 0);
  EXPECT_EQ(dates->date(), at("2015-06-15 08:00")) << "2015-12-31 is past the maximum";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(wheels.selectedRowInComponent(1), 5);
  EXPECT_EQ(wheels.selectedRowInComponent(2), 14);

  // A shorter month takes its last day; the time of day stays.
  dates->setDate(at("2015-03-31 21:00"));
  driver.pick(wheels, 1, 1);
  EXPECT_EQ(dates->date(), at("2015-02-28 21:00"));
  EXPECT_EQ(wheels.numberOfRowsInComponent(2), 28);
}

TEST_F(PickerTest, AToolbarSpreadsItsItemsAndSendsTheirActions) {
  std::vector<std::string> pressed;
  auto toolbar = std::make_shared<Toolbar>(Rect{0, 100, 320, 38});
  auto next = std::make_shared<BarButtonItem>("Next", BarButtonItemStyle::Plain,
                                              [&](BarButtonItem&) { pressed.push_back("next"); });
  auto done = std::make_shared<BarButtonItem>(BarButtonSystemItem::Done,
                                              [&](BarButtonItem&) { pressed.push_back("done"); });
  toolbar->setItems(
      {next, std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace, nullptr), done});
  showContent(toolbar);
  driver.settle();

  Rect nextFrame = driver.frameOnScreen(*toolbar->viewForItem(*next));
  Rect doneFrame = driver.frameOnScreen(*toolbar->viewForItem(*done));
  EXPECT_EQ(nextFrame.minX(), 8);
  EXPECT_EQ(doneFrame.maxX(), 312);
  EXPECT_EQ(driver.text(*toolbar->viewForItem(*done)), "完成");
  driver.tap(*toolbar->viewForItem(*done));
  driver.tap(*toolbar->viewForItem(*next));
  EXPECT_EQ(pressed, (std::vector<std::string>{"done", "next"}));

  next->setTitle("下一项");
  EXPECT_EQ(driver.text(*toolbar->viewForItem(*next)), "下一项");
}

}  // namespace
