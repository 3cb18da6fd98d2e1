#pragma once
// What the demo starts the application with: the demo's account on the loopback cloud, kept on the phone as
// a signed-in account (so the real start-up signs it in silently; the window's start does so only on a phone
// that never held an account), and the simulated KA10L in range. Then the launch itself, with the
// application delegate, on the caller's run loop or in the window.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

namespace monitorsim {
class SimulatedKA10L;
}

struct DemoStart {
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::string account;  // the phone's signed-in account ("Guest" for the guest); empty when nobody
  std::string failure;  // empty when the account is ready
};

// The run loop must be running its clock (real or virtual); each cloud request is answered within
// `timeLimitSeconds`. The monitor measures by `measurement`: quick by default (tests), at the monitor's own
// pace where a person watches.
DemoStart prepareDemoStart(double timeLimitSeconds,
                           const monitorsim::KA10LMeasurementScript& measurement = {});
// The same on a phone that never held an account; any other phone starts as the person left it and nothing
// waits for the network: whoever is signed in stays signed in (the start-up's own silent sign-in follows the
// splash), a phone signed out opens on the sign-in screen, a guest stays a guest. When the account kept is
// the demo's it is made known to the loopback cloud (registered when new) while the splash shows; a failure
// then is printed, and the start-up reports its own.
DemoStart prepareDemoStartWithoutWaiting(double timeLimitSeconds,
                                         const monitorsim::KA10LMeasurementScript& measurement = {});
void launchApplication(const platform::Value& launchOptions = platform::Value::makeDictionary());
// The program in its window: the demo's start without waiting, the demo's sign-in services, then the
// application in the window (or headless, with NX_HEADLESS=1) until it is closed. The process's exit status.
int runApplicationWindow(double timeLimitSeconds, const monitorsim::KA10LMeasurementScript& measurement);
