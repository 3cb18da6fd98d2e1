// window_measuring_probe: the application started as `scripts/run` starts it where a display exists (the
// program's own window road: the demo's account, the simulated KA10L in range, its quick measurement here),
// on the phone's data folder given and against the loopback cloud at the URL given, with a person at the
// window who measures once. Prints what the phone keeps from earlier starts, then the reading measured; the
// result screen's picture goes to the file given. Exit status 0 once a reading was measured.
//
//   window_measuring_probe <data folder> <cloud URL> <result picture>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/demo/DemoCloudSignIn.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/Termination.h"
#include "app/window/ApplicationStart.h"
#include "common/defaults/BoundMonitorDefaults.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPMeasureResult.h"
#include "tests/shellwindow/measuring/MeasuringPerson.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;
// Only a cloud that never answers reaches it; a busy machine comes well within it.
constexpr double kCloudTimeLimitSeconds = 60;

std::shared_ptr<User> demoHolder() {
  return NXUserDatabaseControllerYQ::getOneUser(platform::Configuration::shared().string("demo.account"));
}

std::size_t storedReadings() {
  auto holder = demoHolder();
  return holder ? holder->bpMeasureResult().size() : 0;
}

// What an earlier start left on the phone.
void printKept() {
  auto holder = demoHolder();
  std::printf("kept account: %s\n", DemoCloudSignIn::isKept() ? "yes" : "no");
  std::printf("bound monitor: %s\n",
              platform::UserDefaults::standard().string(kKA10LSerialNumberKey).value_or("none").c_str());
  std::printf("family members: %zu\n", holder ? holder->memberUser().size() : 0);
  std::printf("readings: %zu\n", storedReadings());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  platform::EnvironmentOptions environment = platform::defaultEnvironmentOptions();
  environment.dataDirectory = argv[1];
  if (!platform::startEnvironment(environment)) return 3;
  platform::Configuration::shared().set("cloud.hosts.china", std::string(argv[2]));
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  installApplicationServices();
  createDeviceCommunication();
  printKept();

  MeasuringPerson person(argv[3]);
  person.comeAtLaunch();
  int status = runApplicationWindow(kCloudTimeLimitSeconds, {});
  const MeasuringPerson::Outcome& outcome = person.outcome();
  if (!outcome.picked.empty()) std::printf("picked: %s\n", outcome.picked.c_str());
  if (outcome.reading) {
    const BPMeasureResult& reading = *outcome.reading;
    std::printf("measured: %lld/%lld pulse %lld\n", static_cast<long long>(reading.sys().value_or(0)),
                static_cast<long long>(reading.dia().value_or(0)),
                static_cast<long long>(reading.pulse().value_or(0)));
    std::printf("reading: %s\n", reading.bpDataID().value_or("").c_str());
  }
  if (!outcome.failure.empty()) std::printf("failure: %s\n", outcome.failure.c_str());
  std::printf("readings now: %zu\n", storedReadings());
  if (!terminateApplication()) {
    // A thread still runs: the exit-time cleanup of the libraries it uses would crash it.
    std::fflush(nullptr);
    std::_Exit(4);
  }
  return status != 0 ? status : outcome.failure.empty() ? 0 : 1;
}
