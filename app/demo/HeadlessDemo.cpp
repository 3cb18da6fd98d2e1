#include "app/demo/HeadlessDemo.h"

#include <cstdio>
#include <optional>
#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "app/demo/DemoCloudSignIn.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/views/LaunchScreenView.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/health/HealthStore.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/geometry/Screen.h"
#include "store/health/NXHealthKithManage.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

constexpr double kRoadTimeLimitSeconds = 30;
constexpr double kCloudTimeLimitSeconds = 20;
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

// The samples of one type in the health store, counted after the saves before; the history may be long.
void countHealthSamples(const std::string& type, std::optional<std::size_t>& count) {
  NXHealthKithManage::getHealthStore()->countObjects(
      type, [&count](const std::optional<std::size_t>& found, const std::optional<health::HealthError>&) {
        platform::dispatchMain([&count, found] { count = found.value_or(0); });
      });
}

void printHealthStore() {
  std::optional<std::size_t> correlations, heartRates;
  countHealthSamples(health::HKCorrelationTypeIdentifierBloodPressure, correlations);
  countHealthSamples(health::HKQuantityTypeIdentifierHeartRate, heartRates);
  platform::RunLoop::main().runUntil([&] { return correlations && heartRates; }, kRoadTimeLimitSeconds);
  std::printf("Health store: %zu blood-pressure correlation(s), %zu heart-rate sample(s)\n",
              correlations.value_or(0), heartRates.value_or(0));
}

// Only the last entry is read: the queue may hold years of readings that never reached the cloud.
void printQueuedEntry(const std::string& owner) {
  Cloud4GenerateLogClass logs;
  std::size_t count = logs.countActionLogWithDataType(kHolderBloodPressure, owner);
  auto file = logs.getLogPathWithDataType(kHolderBloodPressure, owner);
  std::printf("Upload queue %s: %zu entr%s\n", file ? file->string().c_str() : "-", count,
              count == 1 ? "y" : "ies");
  if (count == 0) return;
  platform::Array last = logs.readActionLogsWithDataType(kHolderBloodPressure, owner, count - 1, 1);
  if (last.empty()) return;
  platform::Value entry = last.front();
  // The pulse wave is long; its length says enough here.
  entry.set("WL", std::to_string(entry["WL"].size()) + " samples");
  std::printf("Queued entry\n%s\n", platform::toJson(entry, true).value_or(entry.description()).c_str());
}

// The upload loop sends the queued reading; the cloud's acceptance of each batch is announced until the
// queue is empty. A long queue takes its time: the wait gives up only when no batch is accepted for the
// time limit.
bool awaitUpload(const std::string& owner) {
  std::fflush(stdout);  // what was printed so far comes before the cloud's own lines
  bool announced = false;
  platform::NotificationCenter::defaultCenter().addObserver(
      &announced, kUploadDataSuccessNotification,
      [&announced](const platform::Notification&) { announced = true; });
  Cloud4GenerateLogClass logs;
  bool uploaded = false;
  while (platform::RunLoop::main().runUntil([&] { return announced; }, kCloudTimeLimitSeconds)) {
    announced = false;
    if (logs.countActionLogWithDataType(kHolderBloodPressure, owner) == 0) {
      uploaded = true;
      break;
    }
  }
  platform::NotificationCenter::defaultCenter().removeObserver(&announced);
  std::size_t left = logs.countActionLogWithDataType(kHolderBloodPressure, owner);
  if (uploaded) {
    std::printf("Uploaded to the cloud (\"%s\"); upload queue now %zu entries\n",
                kUploadDataSuccessNotification, left);
  } else {
    std::fprintf(stderr, "The reading did not reach the cloud within %.0f s (%zu entries still queued).\n",
                 kCloudTimeLimitSeconds, left);
  }
  return uploaded;
}

// The first frame, as the application's start-up shows it before anything waits for the network: the window
// with the launch picture, key and visible and laid out (headless, nothing draws it).
std::shared_ptr<ui::Window> showLaunchScreen() {
  auto window = std::make_shared<ui::Window>(ui::Screen::bounds());
  auto launch = std::make_shared<LaunchScreenView>();
  window->setRootViewController(launch);
  window->makeKeyAndVisible();
  launch->showLaunchPicture();
  window->layoutIfNeeded();
  return window;
}

}  // namespace

int runHeadlessMeasurement() {
  std::shared_ptr<ui::Window> launchWindow = showLaunchScreen();
  std::printf("First frame: the launch picture, laid out\n");
  std::string cloud = platform::Configuration::shared().string("cloud.hosts.china");
  DemoCloudSignIn::Outcome signIn = DemoCloudSignIn::run(kCloudTimeLimitSeconds);
  if (!signIn.holder) {
    std::fprintf(stderr, "Signing in to the cloud at %s failed: %s.\n", cloud.c_str(),
                 signIn.failure.c_str());
    return 1;
  }
  std::shared_ptr<User> holder = signIn.holder;
  std::string login = holder->NuvexaCloud().value_or("");
  std::int64_t cloudNumber = holder->cloudSerialNumber().value_or(0);
  std::printf("%s %s at %s; signed in as cloud user %lld\n", signIn.registered ? "Registered" : "Found",
              login.c_str(), cloud.c_str(), static_cast<long long>(cloudNumber));
  auto monitor = monitorsim::SimulatedKA10L::make();
  monitor->placeIn(ble::SimulatedAir::shared());
  std::printf("Simulated %s (serial %s) in range; measuring for %s\n", monitor->identity().name.c_str(),
              monitor->serialNumber().c_str(), login.c_str());

  std::optional<HeadlessMeasurementRoad::Outcome> outcome;
  launchWindow->setHidden(true);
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
  printQueuedEntry(std::to_string(cloudNumber));
  return awaitUpload(std::to_string(cloudNumber)) ? 0 : 1;
}
