#include "app/window/ApplicationStart.h"

#include "app/delegate/AppDelegate.h"
#include "app/demo/DemoCloudSignIn.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/ui/app/Application.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

DemoStart prepareDemoStart(double timeLimitSeconds, const monitorsim::KA10LMeasurementScript& measurement) {
  DemoStart start;
  DemoCloudSignIn::Outcome signIn = DemoCloudSignIn::run(timeLimitSeconds);
  if (!signIn.holder) {
    start.failure = signIn.failure;
    return start;
  }
  start.account = signIn.holder->NuvexaCloud().value_or("");
  start.monitor = monitorsim::SimulatedKA10L::make();
  start.monitor->setMeasurementScript(measurement);
  start.monitor->placeIn(ble::SimulatedAir::shared());
  return start;
}

void launchApplication(const platform::Value& launchOptions) {
  ui::Application::shared().launch(std::make_shared<AppDelegate>(), launchOptions);
}
