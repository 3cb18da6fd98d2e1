// The tour stop of the Wi-Fi monitor's screens, which no screen opens: a simulated KA50 waits to be set
// up; its set-up page shows the smart-home library's guide, the person types the home network and connects,
// and the monitor is bound to the account; then the monitor's page, and the scan page with its scanner
// sweeping and then reading the service card's code, whose alert's button closes the scanner.

#include <stdexcept>

#include "app/wifi/BPMScaningViewController.h"
#include "app/wifi/KA50CViewController.h"
#include "app/wifi/NXBpmDeviceInfoViewController.h"
#include "common/shell/PushedPage.h"
#include "common/tour/TourStops.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/testing/UiDriver.h"
#include "tools/monitor-sim/SimulatedWifiMonitor.h"

namespace {

// Only a monitor that never answers reaches it; a busy machine answers well within it.
constexpr double kMonitorWaitSeconds = 60;

void typeInto(TourGuide& tour, const std::string& field, const std::string& text) {
  auto view = tour.driver().find(field);
  if (!view) throw std::runtime_error("the connect guide has no " + field);
  tour.driver().tap(*view);
  tour.driver().type(text);
}

template <class Page>
std::shared_ptr<Page> openPage(TourGuide& tour) {
  tour.backToHome();
  auto page = std::make_shared<Page>();
  pushPage(page);
  tour.settle();
  return page;
}

const TourStopRegistration kWifiMonitor(560, "wifi monitor", [](TourGuide& tour) {
  auto monitor = monitorsim::SimulatedWifiMonitor::make();
  platform::Configuration::shared().set("smarthome.devicePort", monitor->port());
  auto setUp = openPage<KA50CViewController>(tour);
  typeInto(tour, "ssidField", monitor->identity().network);
  typeInto(tour, "passwordField", monitor->identity().password);
  tour.snap("wifi-setup-guide");
  tour.driver().tap(*tour.driver().find("connectButton"));
  // The monitor answers over the loopback network in real time.
  const bool bound = platform::RunLoop::main().runUntil(
      [&] {
        return setUp->deviceList() && !setUp->deviceList()->empty() && setUp->deviceList()->front().isBind;
      },
      kMonitorWaitSeconds);
  if (!bound) throw std::runtime_error("the simulated KA50 was not bound to the account");
  tour.settle();
  tour.snap("wifi-setup-bound");

  openPage<NXBpmDeviceInfoViewController>(tour);
  tour.snap("wifi-monitor-page");
  camera::CaptureDevice::pointAt(nullptr);
  openPage<BPMScaningViewController>(tour);
  // Settling let the sweep run for its limit of 5 s, and the picture settles again: one second more catches
  // the line half-way down.
  tour.wait(1);
  tour.snap("wifi-scan");
  camera::CaptureDevice::pointAt(ui::Image::named("服务卡二维码.png"));
  tour.wait(0.5);
  tour.snap("wifi-scan-read");
  tour.driver().pressAlertButton("好");
  tour.settle();
  tour.backToHome();
});

}  // namespace
