#include "app/demo/HeadlessDemo.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "app/demo/DemoCloudSignIn.h"
#include "app/demo/ReadingUploadWatch.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/views/LaunchScreenView.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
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

// The health store's answer for one type of samples: a count, none when it failed.
struct HealthCount {
  bool answered = false;
  std::optional<std::size_t> samples;
  std::string text() const { return samples ? std::to_string(*samples) : "-"; }
};

// The samples of one type in the health store, counted after the saves before; the history may be long. The
// count is shared with its answer, which may come after the wait for it ended.
std::shared_ptr<HealthCount> countHealthSamples(const std::string& type) {
  auto count = std::make_shared<HealthCount>();
  NXHealthKithManage::getHealthStore()->countObjects(
      type, [count](const std::optional<std::size_t>& found, const std::optional<health::HealthError>&) {
        platform::dispatchMain([count, found] {
          count->answered = true;
          count->samples = found;
        });
      });
  return count;
}

void printHealthStore() {
  auto correlations = countHealthSamples(health::HKCorrelationTypeIdentifierBloodPressure);
  auto heartRates = countHealthSamples(health::HKQuantityTypeIdentifierHeartRate);
  if (!platform::RunLoop::main().runUntil([&] { return correlations->answered && heartRates->answered; },
                                          kRoadTimeLimitSeconds)) {
    std::printf("Health store: not counted within %.0f s\n", kRoadTimeLimitSeconds);
    return;
  }
  std::printf("Health store: %s blood-pressure correlation(s), %s heart-rate sample(s)\n",
              correlations->text().c_str(), heartRates->text().c_str());
}

void printQueuedEntry(ReadingUploadWatch& upload, const std::string& owner, const std::string& reading) {
  auto file = Cloud4GenerateLogClass().getLogPathWithDataType(kHolderBloodPressure, owner);
  std::optional<ReadingUploadWatch::QueuedEntry> queued = upload.queuedEntry(reading);
  if (!queued) {
    std::printf("Upload queue %s: the reading is not in it\n", file ? file->string().c_str() : "-");
    return;
  }
  std::printf("Upload queue %s: %zu entr%s once the reading was queued\n",
              file ? file->string().c_str() : "-", queued->queueLength,
              queued->queueLength == 1 ? "y" : "ies");
  platform::Value entry = queued->entry;
  // The pulse wave is long; its length says enough here.
  entry.set("WL", std::to_string(entry["WL"].size()) + " samples");
  std::printf("Queued entry\n%s\n", platform::toJson(entry, true).value_or(entry.description()).c_str());
}

// The upload loop sends the queued reading, maybe before this wait begins: the watch knows what happened
// since the reading was saved. A long queue takes its time: the wait gives up only when the cloud accepts no
// upload for the time limit.
bool awaitUpload(ReadingUploadWatch& upload, const std::string& reading) {
  std::fflush(stdout);  // what was printed so far comes before the cloud's own lines
  std::optional<ReadingUploadWatch::Verdict> verdict;
  upload.follow(reading, kCloudTimeLimitSeconds,
                [&verdict](ReadingUploadWatch::Verdict found) { verdict = found; });
  // The watch's own time limit settles it.
  platform::RunLoop::main().runUntil([&] { return verdict.has_value(); }, INFINITY);
  switch (*verdict) {
    case ReadingUploadWatch::Verdict::uploaded:
      std::printf("Uploaded to the cloud: the cloud accepted the upload that carried the reading\n");
      return true;
    case ReadingUploadWatch::Verdict::notQueued:
      std::fprintf(stderr, "The reading %s was never queued for upload, so it cannot reach the cloud.\n",
                   reading.c_str());
      return false;
    case ReadingUploadWatch::Verdict::leftQueue:
      std::fprintf(stderr,
                   "The reading %s left the upload queue, but no upload the cloud accepted carried it (the "
                   "queue file kept aside as damaged, or removed): it did not reach the cloud.\n",
                   reading.c_str());
      return false;
    case ReadingUploadWatch::Verdict::queueUnreadable:
      std::fprintf(stderr, "The upload queue cannot be read, so the reading %s cannot reach the cloud.\n",
                   reading.c_str());
      return false;
    case ReadingUploadWatch::Verdict::stalled:
      std::fprintf(
          stderr,
          "The reading did not reach the cloud: no upload was accepted for %.0f s (%zu entries still "
          "queued).\n",
          kCloudTimeLimitSeconds, upload.queueLength());
      return false;
  }
  return false;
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

  const std::string owner = std::to_string(cloudNumber);
  ReadingUploadWatch upload(kHolderBloodPressure, owner);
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
  const std::string reading = outcome->reading->bpDataID().value_or("");
  printQueuedEntry(upload, owner, reading);
  return awaitUpload(upload, reading) ? 0 : 1;
}
