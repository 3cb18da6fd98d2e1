// shell_window_probe: the application started as `scripts/run` starts it where a display exists (the
// demo's account on a loopback cloud, the simulated KA10L in range, the window open), with what the display
// shows and the offscreen render written at the splash and once the home screen is up.
//
//   shell_window_probe <folder>   writes splash-window.png, splash-render.png, home-window.png,
//   home-render.png

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/delegate/AppDelegate.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/window/ApplicationStart.h"
#include "common/shell/HomeScreen.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/frontend/WindowFrontEnd.h"
#include "platform/ui/render/Renderer.h"
#include "tools/cloud-sim/CloudSim.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;
// Only a window that never shows the screen, or a cloud that never answers, reaches these.
constexpr double kFrameTimeLimitSeconds = 60;
constexpr double kCloudTimeLimitSeconds = 60;

// What the display shows and the screen drawn offscreen, of one moment: once the window shows the screen
// as it is, before anything else runs.
bool writeBoth(ui::WindowFrontEnd& frontEnd, const std::filesystem::path& folder, const std::string& name) {
  if (!platform::RunLoop::main().runUntil([&] { return frontEnd.showsCurrentScreen(); },
                                          kFrameTimeLimitSeconds))
    return false;
  ui::ImagePtr shown = frontEnd.captureDisplay(), drawn = ui::renderScreen(1);
  return shown && drawn && ui::writePng(*shown, folder / (name + "-window.png")) &&
         ui::writePng(*drawn, folder / (name + "-render.png"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::filesystem::path folder = argv[1];
  platform::EnvironmentOptions environment = platform::defaultEnvironmentOptions();
  environment.dataDirectory = folder / "data";
  platform::startEnvironment(environment);
  platform::RunLoop::main().resetReal();

  cloudsim::CloudSim cloud(
      {folder / "cloud", 0, kCertificates / "loopback.pem", kCertificates / "loopback.key"});
  if (!cloud.start()) return 3;
  platform::Configuration::shared().set("cloud.hosts.china", cloud.url());
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  installApplicationServices();
  createDeviceCommunication();
  DemoStart start = prepareDemoStart(kCloudTimeLimitSeconds);
  if (!start.failure.empty()) {
    std::fprintf(stderr, "probe: %s\n", start.failure.c_str());
    return 4;
  }

  launchApplication();
  ui::WindowFrontEnd frontEnd({1, "Nuvexa"});
  if (!frontEnd.open()) return 5;
  if (!writeBoth(frontEnd, folder, "splash")) return 6;
  auto delegate = AppDelegate::shared();
  // Only a start that never reaches the home screen reaches the limit; a busy machine comes well within it.
  bool home =
      platform::RunLoop::main().runUntil([&] { return HomeScreen::existingHomePage() != nullptr; }, 60);
  if (!home || !writeBoth(frontEnd, folder, "home")) return 7;
  ui::Application::shared().terminate();
  cloud.stop();
  return 0;
}
