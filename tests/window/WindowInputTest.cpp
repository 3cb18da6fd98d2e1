// The desktop window's mouse and keyboard on the sample screen, through SDL's dummy video driver: a click
// focuses the text field and typed keys edit it, the wheel and a dragged mouse scroll the table, clicks and
// the wheel pick rows of the picker.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SourceTree.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/frontend/WindowFrontEnd.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/TextField.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class Sample : public ViewController {
 public:
  Sample() { connections().acceptAnyName(true); }
  void loadView() override {
    auto file = platform::sourceTree() / "tests" / "ui" / "data" / "SampleScreen.json";
    if (auto loaded = InterfaceLoader::loadFile(file, connections())) setView(loaded->view);
  }
};

class WindowInputTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    window->setRootViewController(std::make_shared<NavigationController>(std::make_shared<Sample>()));
    driver.settle();
    frontEnd = std::make_unique<WindowFrontEnd>(WindowFrontEnd::Options{1, "test"});
    if (!frontEnd->open()) GTEST_SKIP() << "SDL has no dummy video driver";
  }
  void TearDown() override {
    frontEnd.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    UiTest::TearDown();
  }
  void push(SDL_Event event) {
    SDL_PushEvent(&event);
    frontEnd->pump();
    platform::RunLoop::main().advance(0.02);
  }
  void mouse(Uint32 type, Point at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<int>(at.x);
      event.motion.y = static_cast<int>(at.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int>(at.x);
      event.button.y = static_cast<int>(at.y);
    }
    push(event);
  }
  void click(Point at) {
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
  }
  void wheel(Point at, int steps) {
    mouse(SDL_MOUSEMOTION, at);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(event);
  }
  void typeText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    push(event);
  }
  void key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    push(event);
  }
  std::unique_ptr<WindowFrontEnd> frontEnd;
};

TEST_F(WindowInputTest, MouseAndKeyboardDriveTheFieldTheTableAndThePicker) {
  auto field = driver.find<TextField>("noteField");
  auto table = driver.find<TableView>("readingsTable");
  auto picker = driver.find<PickerView>("weightPicker");
  ASSERT_TRUE(field && table && picker);

  click(driver.frameOnScreen(*field).center());
  ASSERT_TRUE(field->isFirstResponder());
  typeText("晨起");
  typeText("abc");
  key(SDLK_BACKSPACE);
  key(SDLK_RETURN);
  EXPECT_EQ(field->text(), "晨起ab");
  field->resignFirstResponder();
  driver.settle();

  // Each wheel step towards the user shows 40 points further down, as far as the table goes.
  Point overTable = driver.frameOnScreen(*table).center();
  wheel(overTable, -1);
  EXPECT_EQ(table->contentOffset().y, 40);
  wheel(overTable, -1);
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - table->bounds().height());
  // A dragged mouse is a finger.
  mouse(SDL_MOUSEBUTTONDOWN, overTable);
  for (int dy = 10; dy <= 50; dy += 10) mouse(SDL_MOUSEMOTION, {overTable.x, overTable.y + dy});
  platform::RunLoop::main().advance(0.3);
  mouse(SDL_MOUSEBUTTONUP, {overTable.x, overTable.y + 50});
  driver.settle();
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - table->bounds().height() - 50);

  // A click on the row under the band picks it; the wheel turns a wheel a row at a time.
  Rect units = picker->convertRectTo(picker->frameOfComponent(2), nullptr);
  click({units.midX(), units.midY() + 32});
  driver.settle();
  EXPECT_EQ(picker->selectedRowInComponent(2), 1);
  Rect tens = picker->convertRectTo(picker->frameOfComponent(1), nullptr);
  wheel(tens.center(), -1);
  driver.settle();
  EXPECT_EQ(picker->selectedRowInComponent(1), 8);
  EXPECT_GT(frontEnd->framesDrawn(), 0u);
}

}  // namespace
