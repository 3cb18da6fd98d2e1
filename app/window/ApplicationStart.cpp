/*
 * Builds the demo's start state and launches the application. Each path that succeeds ends the
 * same way: a simulated KA10L, set to the measurement script and placed in the shared simulated
 * air, paired with an account name. The window's run stops with status 1 on failure. Otherwise it
 * prints who is signed in, installs the demo account services and runs the application's main
 * loop.
 */
#include "app/window/ApplicationStart.h"

#include <cstdio>

#include "app/delegate/AppDelegate.h"
#include "app/demo/DemoAccountServices.h"
#include "app/demo/DemoCloudSignIn.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/frontend/ApplicationMain.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

DemoStart withMonitorInRange(std::string account, const monitorsim::KA10LMeasurementScript& measurement) {
  DemoStart start;
  start.account = std::move(account);
  start.monitor = monitorsim::SimulatedKA10L::make();
  start.monitor->setMeasurementScript(measurement);
  start.monitor->placeIn(ble::SimulatedAir::shared());
  return start;
}

}  // namespace

DemoStart prepareDemoStart(double timeLimitSeconds, const monitorsim::KA10LMeasurementScript& measurement) {
  DemoCloudSignIn::Outcome signIn = DemoCloudSignIn::run(timeLimitSeconds);
  // On a failed sign-in there is no monitor and no account, only the failure; callers check it
  // first.
  if (!signIn.holder) return DemoStart{nullptr, "", signIn.failure};
  return withMonitorInRange(signIn.holder->NuvexaCloud().value_or(""), measurement);
}

DemoStart prepareDemoStartWithoutWaiting(double timeLimitSeconds,
                                         const monitorsim::KA10LMeasurementScript& measurement) {
  if (DemoCloudSignIn::phoneNeverHeldAnAccount()) return prepareDemoStart(timeLimitSeconds, measurement);
  // Any later start is the phone's own, as the person left it: the start-up signs in the account it keeps,
  // whichever it is, or opens the sign-in screen.
  if (DemoCloudSignIn::isKept()) {
    // A failure here is only printed; the start goes on regardless.
    DemoCloudSignIn::registerKeptAccount(timeLimitSeconds, [](const std::string& failure) {
      if (!failure.empty())
        std::fprintf(stderr, "The loopback cloud could not be told of the demo's account: %s.\n",
                     failure.c_str());
    });
  }
  std::shared_ptr<User> current = NXUserDatabaseControllerYQ::getCurrentUser();
  return withMonitorInRange(current ? current->NuvexaCloud().value_or("") : "", measurement);
}

void launchApplication(const platform::Value& launchOptions) {
  ui::Application::shared().launch(std::make_shared<AppDelegate>(), launchOptions);
}

int runApplicationWindow(double timeLimitSeconds, const monitorsim::KA10LMeasurementScript& measurement) {
  DemoStart start = prepareDemoStartWithoutWaiting(timeLimitSeconds, measurement);
  if (!start.failure.empty()) {
    std::fprintf(stderr, "The demo's account could not be signed in: %s.\n", start.failure.c_str());
    return 1;
  }
  std::string who = "Nobody signed in";
  // A non-empty account that is not a normal user is reported as the guest.
  if (!start.account.empty())
    who = NXUserDatabaseControllerYQ::isNormalUser() ? "Account " + start.account : "The guest";
  std::printf("%s; simulated KA10L in range; opening the window\n", who.c_str());
  installDemoAccountServices();
  return ui::applicationMain(std::make_shared<AppDelegate>());
}
