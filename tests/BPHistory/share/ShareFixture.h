#pragma once
// The share service as the result screen meets it: a presenting screen in a key window, readings of the
// account holder in the store, a network (tests take it away), the stand-ins of the chat services installed
// and every share notification written down in order with whether the service posted it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"
#include "common/dates/NXCommDateClass.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/testing/UiDriver.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "tests/support/TestEnvironment.h"

namespace sharetest {

// 2015-06-15 08:30 in Shanghai.
inline constexpr double kMorning = nxtest::kTestStartSeconds + 30 * 60;

struct Posted {
  std::string name;
  bool byService;
  friend bool operator==(const Posted&, const Posted&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& posted) {
  return out << posted.name << (posted.byService ? " (service)" : " (none)");
}

class ShareFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    platform::UserDefaults::standard().setString("BPUnit", "mmHg");
    platform::Reachability::setOverride(platform::ReachabilityFlags{true, false});
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    screen = std::make_shared<ui::ViewController>();
    window->setRootViewController(screen);
    driver.settle();
    for (const char* name :
         {kShareEmailOver, kShareEvernoteOver, kShareFacebookOver, kShareQQOver, kShareSinaOver,
          kShareTwitterOver, kShareTXWBOver, kShareWXOver, kThirdAuthenNotification}) {
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) {
            posted.push_back({n.name, n.object != nullptr && n.object == sharing().get()});
            if (n.name == kThirdAuthenNotification) thirdAuthen = n.userInfo;
          });
    }
  }
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    TestEnvironment::TearDown();
  }

  static std::shared_ptr<NXSharing> sharing() { return NXSharing::getInstance(); }

  std::shared_ptr<BPMeasureResult> reading(int sys, int dia, int pulse, double at = kMorning) {
    auto result = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    result->setSys(sys);
    result->setDia(dia);
    result->setPulse(pulse);
    result->setBpMeasureDate(platform::Date{at});
    return result;
  }
  // How the phone writes the reading's date and time.
  static std::string when(double at = kMorning) {
    return NXCommDateClass::getSystemDateAndTimeString(platform::Date{at});
  }
  // A picture of one colour, at one pixel per point as the share picture is.
  static ui::ImagePtr picture(double width, double height, ui::Color color = ui::Color::rgb(76, 136, 98)) {
    ui::ImageContext context({width, height}, true, 1);
    context.graphics().setFillColor(color);
    context.graphics().fillRect({0, 0, width, height});
    return context.makeImage();
  }
  void offline() { platform::Reachability::setOverride(platform::ReachabilityFlags{false, false}); }

  void share(NXShareTarget target, const NXSharing::Readings& readings, ui::ImagePtr image,
             std::optional<std::string> name = std::string("李雷")) {
    sharing()->bpShareTo(target, readings, std::move(image), screen, name, 0);
    driver.settle();
  }
  template <class Controller>
  std::shared_ptr<Controller> presented() const {
    return std::dynamic_pointer_cast<Controller>(screen->presentedViewController());
  }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> screen;
  ui::testing::UiDriver driver;
  std::vector<Posted> posted;
  platform::Value thirdAuthen;
};

}  // namespace sharetest
