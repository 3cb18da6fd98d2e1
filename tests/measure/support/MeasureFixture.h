#pragma once
// The measurement screens as a person meets them: the application's services, a signed-in account holder
// known to a simulated cloud on loopback, the simulated KA10L in range, and the home screen in a key window
// on the virtual clock with the measure module up. Helpers read what the screens show and what reached the
// store and the upload queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/home/HomePageViewController.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace measuretest {

inline constexpr char kHolderName[] = "li.lei@example.com";
inline constexpr char kHolderPassword[] = "s3cret-1";

class MeasureFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The account holder, signed in to the cloud and kept on the phone as the sign-in screens leave it.
  std::shared_ptr<User> signIn();
  // The local guest as the current user, as the sign-in screen's guest button leaves it.
  void useAsGuest();
  // A family member of the signed-in holder.
  std::shared_ptr<MemberUser> addMember(std::int64_t number, const std::string& name);
  // A stored reading of the holder (or of `member`).
  std::shared_ptr<BPMeasureResult> storeReading(int sys, int dia, int pulse, int level,
                                                const std::shared_ptr<MemberUser>& member = nullptr,
                                                double measuredAt = nxtest::kTestStartSeconds);

  // The home screen in a window, as start-up leaves it for `pageFrom` ("NormalUserLogin" or "").
  void showHome(const std::string& pageFrom = kNormalUserLoginPageFrom);
  std::shared_ptr<HomePageViewController> home() const { return HomePageViewController::sharedHomePage(); }
  std::shared_ptr<BPMeasureViewController> measuring() const;
  // The screen on top of the navigation stack.
  std::shared_ptr<ui::ViewController> topScreen() const;
  std::shared_ptr<BPReasultViewController> resultScreen() const;
  // Pushes a result screen for the reading as the history lists do.
  std::shared_ptr<BPReasultViewController> openResult(const std::shared_ptr<BPMeasureResult>& reading,
                                                      const std::string& pageFrom,
                                                      const std::shared_ptr<MemberUser>& member = nullptr);

  // The reading the simulated monitor measures next.
  void monitorMeasures(const monitorsim::KA10LReading& reading);
  bool runUntil(const std::function<bool()>& done, double limitSeconds = 30);
  // Until the monitor is connected and the start button shows.
  bool waitForMonitor();
  // Until the measurement has ended and the result screen (or nothing, after an error) is up.
  bool waitForMeasurementEnd();

  std::string text(const std::string& outlet) const;
  ui::Rect frame(const std::string& outlet) const;
  bool visible(const std::string& outlet) const;
  // The who-measures picker's one button, its close control.
  static std::shared_ptr<ui::Button> closeControl(MeasureMemberViewController& picker);
  // Taps a control of the result screen, scrolled into sight first as the marks lie below the values.
  bool pressInResult(const std::string& identifier);

  platform::Array queued(int dataType, std::int64_t owner) const;
  std::int64_t holderNumber() const { return holderNumber_; }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::shared_ptr<ui::Window> window;
  ui::testing::UiDriver driver;

 private:
  std::int64_t holderNumber_ = 0;
};

}  // namespace measuretest
