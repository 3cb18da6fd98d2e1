#pragma once
// Pages of other parts of the application that the Me page opens by name, stood in for by empty screens
// that keep their name, so a test sees which page a row pushed.

#include <list>
#include <memory>
#include <string>

#include "common/shell/ScreenRegistry.h"
#include "platform/ui/controllers/ViewController.h"
#include "tests/support/ScopedRegistration.h"

namespace settingstest {

class StandInScreen : public ui::ViewController {
 public:
  explicit StandInScreen(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

using StandInRegistrations = std::list<nxtest::ScopedRegistration<ScreenRegistry>>;

// A stand-in under each name that nothing linked into the tests registers, for the registrations' life.
StandInRegistrations registerStandInScreens();

// The stand-in's name, or the class of one of the settings screens, of the screen on top.
std::string screenName(const std::shared_ptr<ui::ViewController>& screen);

}  // namespace settingstest
