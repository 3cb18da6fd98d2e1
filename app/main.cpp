// The application's entry point. Where a display exists it opens the phone-sized window and runs the real
// start-up (splash, silent sign-in of the demo's account against the cloud, home screen) with the simulated
// KA10L in range; without one (or with NX_HEADLESS=1) it runs the road of one measurement headless and prints
// what it saved. --tour DIR drives the application through its screens on a virtual clock and writes a
// picture of each into DIR.
//
//   nuvexa [--cloud URL] [--ca-bundle FILE] [--tour DIR]
// --cloud points the shipping cloud host at URL (the loopback cloud of scripts/run); --ca-bundle names the
// authorities to trust for it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/demo/HeadlessDemo.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/Termination.h"
#include "app/tour/TourRunner.h"
#include "app/update/Vernio.h"
#include "app/window/ApplicationStart.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/AuthorityBundle.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/frontend/WindowFrontEnd.h"

namespace {

constexpr double kCloudTimeLimitSeconds = 20;

int usage() {
  std::fprintf(stderr, "usage: nuvexa [--cloud URL] [--ca-bundle FILE] [--tour DIR]\n");
  return 2;
}

// Whether to open the window: where a display exists, unless NX_HEADLESS=1. Where a display is named but
// the window module cannot be loaded, *moduleError says why.
bool windowWanted(std::string* moduleError) {
  const char* headless = std::getenv("NX_HEADLESS");
  return !(headless && std::string(headless) == "1") && ui::WindowFrontEnd::isDisplayAvailable(moduleError);
}

void applyCloudOptions(const std::map<std::string, std::string>& options) {
  platform::Configuration& configuration = platform::Configuration::shared();
  if (auto cloud = options.find("--cloud"); cloud != options.end()) {
    configuration.set("cloud.hosts.china", cloud->second);
    // The loopback cloud also answers the store's lookup, serves the family doctor's questions page, and
    // answers as WeChat's OAuth host under its second name.
    configuration.set(kAppStoreLookupHostSetting, cloud->second);
    configuration.set("familyDoctor.questionsHost", cloud->second);
    std::string weChat = cloud->second;
    if (auto at = weChat.find("127.0.0.1"); at != std::string::npos) weChat.replace(at, 9, "localhost");
    configuration.set("wechat.oauthHost", weChat);
  }
  if (auto bundle = options.find("--ca-bundle"); bundle != options.end())
    configuration.set(net::kCABundleSetting, bundle->second);
}

// The authorities HTTPS trusts, checked before anything is asked of the network: a bundle that cannot serve
// would fail every secure request as if the cloud did not answer. False (said why) when it cannot.
bool trustedAuthoritiesReadable() {
  const std::string bundle = platform::Configuration::shared().string(net::kCABundleSetting);
  platform::Error error;
  if (bundle.empty() || net::readAuthorityBundle(bundle, &error)) return true;
  std::fprintf(
      stderr, "%s. Nuvexa cannot start without the authorities it trusts (the setting %s, or --ca-bundle).\n",
      error.message.c_str(), net::kCABundleSetting);
  return false;
}

// The tour's own data folder, when it made one.
void removeTourData(const std::filesystem::path& tourData) {
  std::error_code error;
  if (!tourData.empty()) std::filesystem::remove_all(tourData, error);
}

}  // namespace

int main(int argc, char** argv) {
  platform::shareOneAllocatorArena();
  // A line at a time, also into a file or a pipe: the person watching the run reads each line as it comes.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    std::string option = argv[i];
    if (i + 1 >= argc || (option != "--cloud" && option != "--ca-bundle" && option != "--tour"))
      return usage();
    options[option] = argv[i + 1];
  }

  platform::EnvironmentOptions environment = platform::defaultEnvironmentOptions();
  std::filesystem::path tourData;
  if (options.contains("--tour")) {
    // The tour keeps nothing of the person's own data: it runs on a fresh folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvexa-tour-XXXXXX").string();
    tourData = ::mkdtemp(pattern.data());
    environment.dataDirectory = tourData;
  }
  std::string refusal;
  if (!platform::startEnvironment(environment, &refusal)) {
    std::fprintf(stderr, "Nuvexa cannot start: %s. Only one Nuvexa may use a data directory at a time.\n",
                 refusal.c_str());
    return 1;
  }
  applyCloudOptions(options);
  if (!trustedAuthoritiesReadable()) {
    removeTourData(tourData);
    return 1;
  }
  // The tour runs on a virtual clock from the start: switching clocks empties the main queue, which would
  // drop what the device layer and the services queue while they are made (the radio's first state).
  if (options.contains("--tour")) platform::RunLoop::main().resetVirtual(platform::Date::now());
  std::printf("Nuvexa data directory: %s\n", platform::AppDirectories::data().c_str());
  installApplicationServices();
  createDeviceCommunication();

  int status = 0;
  std::string moduleError;
  if (options.contains("--tour")) {
    status = runTour(options["--tour"], monitorsim::KA10LMeasurementScript::atTheMonitorsPace());
  } else if (windowWanted(&moduleError)) {
    status =
        runApplicationWindow(kCloudTimeLimitSeconds, monitorsim::KA10LMeasurementScript::atTheMonitorsPace());
  } else if (!moduleError.empty()) {
    std::fprintf(stderr, "Nuvexa cannot open its window: %s. NX_HEADLESS=1 runs it without one.\n",
                 moduleError.c_str());
    status = 1;
  } else {
    status = runHeadlessMeasurement();
  }
  const bool backgroundEnded = terminateApplication();
  removeTourData(tourData);
  if (!backgroundEnded) {
    // A thread still runs: the exit-time cleanup of the libraries it uses would crash it.
    std::fprintf(stderr, "Background work did not end in time; ending without exit-time cleanup.\n");
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
