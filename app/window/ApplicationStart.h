#pragma once
// What the demo starts the application with: the demo's account on the loopback cloud, kept on the phone as
// a signed-in account (so the real start-up signs it in silently), and the simulated KA10L in range. Then
// the launch itself, with the application delegate.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace monitorsim {
class SimulatedKA10L;
}

struct DemoStart {
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::string account;
  std::string failure;  // empty when the account is ready
};

// The run loop must be running its clock (real or virtual); each cloud request is answered within
// `timeLimitSeconds`.
DemoStart prepareDemoStart(double timeLimitSeconds);
// The same, but on a phone that keeps the demo's account already nothing waits for the network: the account
// is made known to the loopback cloud (registered when new) while the splash shows, and the start-up's own
// silent sign-in follows when it ends. A failure then is printed, and the start-up reports its own.
DemoStart prepareDemoStartWithoutWaiting(double timeLimitSeconds);
void launchApplication(const platform::Value& launchOptions = platform::Value::makeDictionary());
