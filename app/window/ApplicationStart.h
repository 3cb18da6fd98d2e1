#pragma once
// What the demo starts the application with: the demo's account on the loopback cloud, kept on the phone as
// a signed-in account (so the real start-up signs it in silently), and the simulated KA10L in range. Then
// the launch itself, with the application delegate, on the caller's run loop or in the window.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

namespace monitorsim {
class SimulatedKA10L;
}

struct DemoStart {
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::string account;
  std::string failure;  // empty when the account is ready
};

// The run loop must be running its clock (real or virtual); each cloud request is answered within
// `timeLimitSeconds`. The monitor measures by `measurement`: quick by default (tests), at the monitor's own
// pace where a person watches.
DemoStart prepareDemoStart(double timeLimitSeconds,
                           const monitorsim::KA10LMeasurementScript& measurement = {});
// The same, but on a phone that keeps the demo's account already nothing waits for the network: the account
// is made known to the loopback cloud (registered when new) while the splash shows, and the start-up's own
// silent sign-in follows when it ends. A failure then is printed, and the start-up reports its own.
DemoStart prepareDemoStartWithoutWaiting(double timeLimitSeconds,
                                         const monitorsim::KA10LMeasurementScript& measurement = {});
void launchApplication(const platform::Value& launchOptions = platform::Value::makeDictionary());
// The program in its window: the demo's start without waiting, the demo's sign-in services, then the
// application in the window (or headless, with NX_HEADLESS=1) until it is closed. The process's exit status.
int runApplicationWindow(double timeLimitSeconds, const monitorsim::KA10LMeasurementScript& measurement);
