/*
 * Provides the shared fixture for UI tests: a new key window for each test, a driver that sends
 * input to it, and a per-test log. showContent wraps a view in a root controller with a white
 * background. LoggingController writes "name.event" entries to a shared log for every lifecycle
 * hook and when it is destroyed. TextFieldTest builds a full 320×568 screen with one rounded-rect
 * field on it and lets the driver settle before the test body runs.
 */
#pragma once
// A key window for each test, the driver, and a controller that logs its lifecycle.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/text/TextField.h"
#include "tests/support/TestEnvironment.h"

namespace ui {

// Readable values in failure messages.
inline void PrintTo(const Point& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}
// These overloads sit in namespace ui so that googletest finds them by argument-dependent lookup
// when it prints a failed comparison.
inline void PrintTo(const Size& s, std::ostream* out) {
  *out << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const Color& c, std::ostream* out) {
  *out << c.description();
}

}  // namespace ui

namespace uitest {

using Log = std::vector<std::string>;

class LoggingController : public ui::ViewController {
 public:
  LoggingController(std::string name, std::shared_ptr<Log> log)
      : name_(std::move(name)), log_(std::move(log)) {}
  // Destruction is logged too, so tests can see when a controller is released relative to its
  // other lifecycle hooks.
  ~LoggingController() override { log_->push_back(name_ + ".dealloc"); }

  void viewDidLoad() override { log_->push_back(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }
  void didReceiveMemoryWarning() override { log_->push_back(name_ + ".memoryWarning"); }

 private:
  std::string name_;
  // The log is shared, so the test still holds it after the controller is gone and can read the
  // entry written by its destructor.
  std::shared_ptr<Log> log_;
};

class UiTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
  }
  // A root controller whose view is a plain white screen holding `content`.
  std::shared_ptr<ui::ViewController> showContent(const std::shared_ptr<ui::View>& content) {
    auto controller = std::make_shared<ui::ViewController>();
    controller->view()->setBackgroundColor(ui::Color::whiteColor());
    controller->view()->addSubview(content);
    window->setRootViewController(controller);
    return controller;
  }
  // A fresh log is created for each test, because every test gets its own fixture instance.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<ui::Window> window;
  ui::testing::UiDriver driver;
};

// A screen with a text field on it, and room for more.
class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    field = addField(100);
    showContent(content);
    // The field is added before the content is shown, and settling afterwards lets pending work
    // finish before the test starts.
    driver.settle();
  }
  std::shared_ptr<ui::TextField> addField(double y) {
    // The field sits at x 20 with a width of 280, which leaves 20-point margins on the 320-wide
    // content.
    auto made = std::make_shared<ui::TextField>(ui::Rect{20, y, 280, 32});
    made->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    content->addSubview(made);
    return made;
  }
  std::shared_ptr<ui::View> content;
  std::shared_ptr<ui::TextField> field;
};

}  // namespace uitest
