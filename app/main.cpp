// The application's entry point. Until the screens exist it runs the road of one measurement headless: the
// demo's account holder measures on a simulated KA10L, and the saved reading and its upload entry are
// printed.

#include <cstdio>
#include <optional>
#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "app/demo/DemoAccountHolder.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/StoreServicesStartup.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/health/HealthStore.h"
#include "store/health/NXHealthKithManage.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

constexpr double kRoadTimeLimitSeconds = 30;
constexpr int kHolderBloodPressure = 0;

std::string text(const std::optional<std::string>& value) {
  return value.value_or("-");
}

std::string number(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : "-";
}

void printReading(const BPMeasureResult& reading) {
  std::string measured = reading.bpMeasureDate()
                             ? platform::formatDate(*reading.bpMeasureDate(), "yyyy-MM-dd HH:mm:ss", "en_US")
                             : "-";
  std::printf("Saved reading\n");
  std::printf("  identifier  %s\n", text(reading.bpDataID()).c_str());
  std::printf("  measured    %s (time zone %s)\n", measured.c_str(), number(reading.timezone()).c_str());
  std::printf("  pressure    %s/%s mmHg, pulse %s, irregular %s\n", number(reading.sys()).c_str(),
              number(reading.dia()).c_str(), number(reading.pulse()).c_str(),
              reading.isIHB().value_or(false) ? "yes" : "no");
  std::printf("  WHO level   %s\n", number(reading.wHO()).c_str());
  std::printf("  monitor     %s %s\n", text(reading.deviceSource()).c_str(),
              text(reading.deviceID()).c_str());
}

// The samples of one type in the health store; they arrive on the store's queue after the saves before.
void countHealthSamples(const std::string& type, std::optional<std::size_t>& count) {
  health::SampleQuery query;
  query.sampleType = type;
  query.resultsHandler = [&count](const std::optional<std::vector<health::SamplePtr>>& results,
                                  const std::optional<health::HealthError>&) {
    std::size_t found = results ? results->size() : 0;
    platform::dispatchMain([&count, found] { count = found; });
  };
  NXHealthKithManage::getHealthStore()->executeQuery(std::move(query));
}

void printHealthStore() {
  std::optional<std::size_t> correlations, heartRates;
  countHealthSamples(health::HKCorrelationTypeIdentifierBloodPressure, correlations);
  countHealthSamples(health::HKQuantityTypeIdentifierHeartRate, heartRates);
  platform::RunLoop::main().runUntil([&] { return correlations && heartRates; }, kRoadTimeLimitSeconds);
  std::printf("Health store: %zu blood-pressure correlation(s), %zu heart-rate sample(s)\n",
              correlations.value_or(0), heartRates.value_or(0));
}

void printQueuedEntry(const std::string& owner) {
  platform::Array entries = Cloud4GenerateLogClass().readActionLogWithDataType(kHolderBloodPressure, owner);
  auto file = Cloud4GenerateLogClass().getLogPathWithDataType(kHolderBloodPressure, owner);
  std::printf("Upload queue %s: %zu entr%s\n", file ? file->string().c_str() : "-", entries.size(),
              entries.size() == 1 ? "y" : "ies");
  if (entries.empty()) return;
  platform::Value last = entries.back();
  // The pulse wave is long; its length says enough here.
  last.set("WL", std::to_string(last["WL"].size()) + " samples");
  std::printf("Queued entry\n%s\n", platform::toJson(last, true).value_or(last.description()).c_str());
}

// The demo: the demo's account holder measures once on a simulated KA10L.
int runDemoMeasurement() {
  std::shared_ptr<User> holder = DemoAccountHolder::signIn();
  if (!holder) {
    std::fprintf(stderr, "The demo's account holder could not be stored.\n");
    return 1;
  }
  auto monitor = monitorsim::SimulatedKA10L::make();
  monitor->placeIn(ble::SimulatedAir::shared());
  std::printf("Simulated %s (serial %s) in range; measuring for %s\n", monitor->identity().name.c_str(),
              monitor->serialNumber().c_str(), DemoAccountHolder::kLoginName);

  std::optional<HeadlessMeasurementRoad::Outcome> outcome;
  auto road =
      HeadlessMeasurementRoad::start([&](const HeadlessMeasurementRoad::Outcome& done) { outcome = done; });
  platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, kRoadTimeLimitSeconds);

  if (!outcome) {
    std::fprintf(stderr, "No measurement within %.0f s.\n", kRoadTimeLimitSeconds);
    return 1;
  }
  if (!outcome->reading) {
    std::fprintf(stderr, "The measurement ended without a saved reading (error %d).\n", outcome->errorCode);
    return 1;
  }
  printReading(*outcome->reading);
  printHealthStore();
  printQueuedEntry(std::to_string(DemoAccountHolder::kCloudSerialNumber));
  return 0;
}

}  // namespace

int main() {
  platform::startEnvironment(platform::defaultEnvironmentOptions());
  std::printf("Nuvexa data directory: %s\n", platform::AppDirectories::data().c_str());
  installStoreServices();
  installDeviceTransports();
  createDeviceCommunication();
  return runDemoMeasurement();
}
