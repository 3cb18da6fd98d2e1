// The sample screen grown with a table, a picker and a text field: it renders, and its new controls work
// through the driver as a finger and the keyboard would use them.

#include <gtest/gtest.h>

#include "platform/foundation/SourceTree.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class GrownSample : public ViewController {
 public:
  GrownSample() {
    // The screen's outlets of the first part stay; the new controls are found by their identifiers.
    connections().acceptAnyName(true);
  }
  void loadView() override {
    auto file = platform::sourceTree() / "tests" / "ui" / "data" / "SampleScreen.json";
    if (auto loaded = InterfaceLoader::loadFile(file, connections())) setView(loaded->view);
  }
};

class SampleScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto sample = std::make_shared<GrownSample>();
    sample->setTitle("测量结果");
    window->setRootViewController(std::make_shared<NavigationController>(sample));
    driver.settle();
    table = driver.find<TableView>("readingsTable");
    picker = driver.find<PickerView>("weightPicker");
    field = driver.find<TextField>("noteField");
  }
  std::shared_ptr<TableView> table;
  std::shared_ptr<PickerView> picker;
  std::shared_ptr<TextField> field;
};

TEST_F(SampleScreenTest, TheNewControlsRenderWithTheirRowsAndPlaceholder) {
  ASSERT_TRUE(table && picker && field);
  ImagePtr shot = driver.screenshot(2);
  ASSERT_NE(shot, nullptr);
  auto at = [&](double x, double y) {
    return shot->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  };
  // The table's first section header band, and a white row under it.
  EXPECT_EQ(at(300, 335), Color::rgb(247, 247, 247));
  EXPECT_EQ(at(100, 352 + 30), Color::whiteColor());
  EXPECT_NE(driver.findByText("2015 年 06 月 15 日"), nullptr);
  EXPECT_NE(driver.findByText("118/76 mmHg"), nullptr);
  // The picker stands on 0, 7, 0 in its middle band.
  EXPECT_EQ(picker->selectedRowInComponent(1), 7);
  EXPECT_EQ(driver.frameOnScreen(*picker->viewForRow(7, 1)).midY(), 466 + 51);
  // The placeholder is drawn in its own orange.
  Rect placeholder = driver.frameOnScreen(*field);
  int orange = 0;
  for (double y = placeholder.minY(); y < placeholder.maxY(); y += 0.5) {
    for (double x = placeholder.minX(); x < placeholder.maxX(); x += 0.5) {
      Color c = at(x, y);
      orange += c.red > 0.9 && c.green < 0.6 && c.blue < 0.4;
    }
  }
  EXPECT_GT(orange, 100);
}

TEST_F(SampleScreenTest, TheFieldTakesTypingTheTableScrollsAndThePickerPicks) {
  ASSERT_TRUE(table && picker && field);
  driver.tap(*field);
  driver.settle();
  EXPECT_TRUE(KeyboardHost::shared().isVisible());
  driver.type("晨起 morning");
  driver.deleteBackward();
  EXPECT_EQ(field->text(), "晨起 mornin");
  driver.type("\n");
  field->resignFirstResponder();
  driver.settle();
  EXPECT_FALSE(KeyboardHost::shared().isVisible());

  driver.drag(*table, {0, -60});
  driver.settle();
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - table->bounds().height());
  auto last = table->cellForRowAtIndexPath({1, 1});
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->detailTextLabel()->text(), "122/79 mmHg");
  driver.tap(*last);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 1}));

  driver.pick(*picker, 1, 0);
  driver.pick(*picker, 2, 2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 1);
  EXPECT_EQ(picker->selectedRowInComponent(2), 2);
}

}  // namespace
