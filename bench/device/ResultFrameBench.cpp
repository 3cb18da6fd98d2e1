#include "bench/device/ResultFrameBench.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/bloodpressure/BPMeasureResultToCloud.h"
#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"
#include "app/road/HeadlessMeasurementRoad.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/StoreServicesStartup.h"
#include "bench/device/DrainAlone.h"
#include "bench/device/TimedHub.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/RawReadings.h"
#include "bench/support/TempDirectory.h"
#include "common/notifications/ReadingNotifications.h"
#include "device/btle/BTLEController.h"
#include "measure/screens/BPMeasureViewController.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/health/HealthTypes.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/health/NXHealthKithManage.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

extern char** environ;

namespace nxbench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kMeasurements = 15;
constexpr double kFirstHeld = 1400000000;  // 2014-05-13, a reading every quarter of an hour
constexpr double kRoadStart = 1700000000;  // 2023-11-14, after every history
constexpr int kPeakMemoryHistory = 10000;
constexpr int kPendingUploads = 1000;
constexpr std::int64_t kLocalHolderNumber = 900001;

// The demo's account holder, kept in the store and signed in as the sign-in screens leave an account; the
// demo program signs the same account in to the cloud and keeps these readings as its own.
std::shared_ptr<User> signInLocally() {
  std::string name = platform::Configuration::shared().string("demo.account");
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getOneUser(name);
  if (!holder) {
    auto context = StoreStack::shared().managedObjectContext();
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(name);
    holder->setCloudSerialNumber(kLocalHolderNumber);
    if (!context->save()) std::abort();
  }
  NXUserDatabaseControllerYQ::setCurrentUser(name);
  return holder;
}

// The health store's permission, answered on its queue.
void authorizeHealthStore() {
  std::atomic<bool> answered{false};
  NXHealthKithManage::authorizationForHealthKitWithCompletion(
      [&](bool, const std::optional<health::HealthError>&, bool, bool) { answered = true; });
  platform::RunLoop::main().advanceUntil([&] { return answered.load(); }, 60);
}

// The history of the demo's account holder: `count` readings in the store (written with raw SQLite) and
// their correlations and heart-rate samples in the health store, which the measuring screen's one-time
// export of an installation then knows to be done.
void fillHistory(const std::filesystem::path& directory, int count) {
  startEnvironmentIn(directory);
  platform::runProcessResets();
  platform::RunLoop::main().resetVirtual(platform::Date{kRoadStart});
  installStoreServices();
  std::int64_t holderKey = signInLocally()->objectID().primaryKey;
  platform::UserDefaults::standard().setString(NXHealthKithManage::kDataIdKey,
                                               NXHealthKithManage::kDataIdKey);
  StoreStack::shared().close();
  if (count == 0) return;

  std::vector<RawReading> readings;
  NXHealthKithManage::Correlations correlations;
  NXHealthKithManage::QuantitySamples heartRates;
  for (int i = 0; i < count; ++i) {
    RawReading r;
    r.sys = 120 + i % 40;
    r.dia = 80 + i % 20;
    r.pulse = 60 + i % 30;
    r.who = 5;
    r.timezone = 8;
    r.source = r.mood = r.state = 0;
    r.medicine = -1;
    r.irregular = false;
    r.measured = r.modified = r.noted = kFirstHeld + 900.0 * i;
    r.lat = r.lon = 0;
    char id[48];
    std::snprintf(id, sizeof id, "A1B2C3D4E5F6%010lld%02d00000000", static_cast<long long>(r.measured),
                  static_cast<int>(r.pulse % 100));
    r.dataID = id;
    r.deviceID = "A1B2C3D4E5F6";
    r.deviceSource = "KA10L";
    r.weather = "--,--,--,3200";
    r.bigGroup = r.smallGroup = "single";
    r.wave = platform::Data(150, 0x40);
    platform::Date measured{r.measured};
    correlations.push_back(NXHealthKithManage::creatHKCorrelationWithWithHighP(
        static_cast<double>(r.sys), static_cast<double>(r.dia), measured, id));
    heartRates.push_back(NXHealthKithManage::creatSampleObjectWithIdentifier(
        health::HKQuantityTypeIdentifierHeartRate, static_cast<double>(r.pulse), measured, id));
    readings.push_back(std::move(r));
  }
  sqlite3* db = openRawStore(directory / "Documents" / StoreStack::kStoreFileName);
  insertRawReadings(db, 1000, holderKey, readings);
  sqlite3_close(db);

  authorizeHealthStore();
  std::atomic<int> saved{0};
  auto done = [&](bool, const std::optional<health::HealthError>&) { ++saved; };
  NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects(correlations, done);
  NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObjects(heartRates, done);
  platform::RunLoop::main().advanceUntil([&] { return saved == 2; }, 600);
  platform::RunLoop::main().runUntilIdle();
}

struct RoadTimes {
  Milliseconds cpu{}, wall{}, exported{}, queueCpu{}, queueWall{}, screenCpu{}, screenWall{}, durable{};
  long mainThreadFlushes = 0;
};

// The application's upload queue, timing the appends (on the main thread, as every append).
class TimedUploadQueue : public UploadQueueForStore {
 public:
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override {
    Clock::time_point start = Clock::now();
    std::chrono::nanoseconds startCpu = threadCpuNow();
    UploadQueueForStore::uploadDataToCloudWithData(data, dataChangeType);
    cpu += threadCpuNow() - startCpu;
    wall += Clock::now() - start;
  }
  Milliseconds cpu{}, wall{};
};

// One measurement on a fresh start of the application in `directory`, driven through the measuring screen,
// the monitor's values passing through the timed hub; the times from the result frame's entry to the
// reading saved, exported and queued, and to the result screen laid out.
std::optional<RoadTimes> measureOnce(const std::filesystem::path& directory, int round) {
  startEnvironmentIn(directory);
  platform::runProcessResets();
  platform::NotificationCenter::defaultCenter().removeAll();
  // Each measurement at its own time, so that each reading has its own identifier.
  platform::RunLoop::main().resetVirtual(platform::Date{kRoadStart + 600.0 * round});
  installApplicationServices();
  auto queue = std::make_shared<TimedUploadQueue>();
  StoreUploadQueueServices::install(queue);
  createDeviceCommunication();
  signInLocally();
  auto monitor = monitorsim::SimulatedKA10L::make();
  monitor->placeIn(ble::SimulatedAir::shared());
  auto hub = BasicCommunicationObject::basicCommunicationObject();
  auto timed = std::make_shared<TimedHub>(hub);
  std::static_pointer_cast<BTLEController>(hub->btleController())->setDelegate(timed);

  std::optional<RoadTimes> times;
  std::atomic<bool> exportDone{false}, flushed{false};
  Clock::time_point exportFinished, flushesDone, resultEntered, saved, screenTaskStarted;
  long resultEnteredFlushes = 0;
  std::chrono::nanoseconds resultEnteredCpu{};
  // The saver posts this once the reading is stored, while the hub still handles the result frame.
  platform::NotificationCenter::defaultCenter().addObserver(
      &times, kBPHistoryViewShouldRefreshNotification, [&](const platform::Notification&) {
        Clock::time_point now = Clock::now();
        std::chrono::nanoseconds cpu = threadCpuNow();
        resultEntered = timed->lastEntered;  // later frames (the monitor's last ones) move the hub's mark
        resultEnteredCpu = timed->lastEnteredCpu;
        resultEnteredFlushes = timed->lastEnteredFlushes;
        saved = now;
        times = RoadTimes{
            cpu - resultEnteredCpu, now - resultEntered, {}, queue->cpu, queue->wall, {}, {}, {}, 0};
        // Due with the result screen's own task, and scheduled first: it runs just before that task.
        platform::dispatchMainAfter(BPMeasureViewController::kResultScreenDelay,
                                    [&] { screenTaskStarted = Clock::now(); });
        // The queue's record and the store's commit are flushed on the disk-flush queue, in that order.
        platform::afterFlushes([&] {
          flushesDone = Clock::now();
          flushed = true;
        });
        // The health store's queue answers this after the export's saves.
        health::SampleQuery probe;
        probe.sampleType = "probe";
        probe.limit = 1;
        probe.resultsHandler = [&](const auto&, const auto&) {
          exportFinished = Clock::now();
          exportDone = true;
        };
        NXHealthKithManage::getHealthStore()->executeQuery(std::move(probe));
      });
  bool laidOut = false;
  auto road = HeadlessMeasurementRoad::start([&](const HeadlessMeasurementRoad::Outcome& outcome) {
    Clock::time_point now = Clock::now();
    std::chrono::nanoseconds cpu = threadCpuNow();
    if (!outcome.reading || !times) return;
    times->screenCpu = cpu - resultEnteredCpu;
    // The main thread's time from the frame to the screen; the screen's deliberate pause is left out, and
    // with it the wait for the background work that the virtual clock lets finish before the pause ends.
    times->screenWall = (saved - resultEntered) + (now - screenTaskStarted);
    times->mainThreadFlushes = flushesOnThisThread() - resultEnteredFlushes;
    laidOut = true;
  });
  platform::RunLoop::main().advanceUntil([&] { return laidOut; }, 60);
  platform::RunLoop::main().runUntilIdle();
  platform::waitForFlushes();
  if (times && exportDone) times->exported = exportFinished - resultEntered;
  if (times && flushed) times->durable = flushesDone - resultEntered;
  road.reset();
  platform::runProcessResets();
  if (!laidOut) return std::nullopt;
  return times;
}

Milliseconds median(std::vector<Milliseconds> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? Milliseconds{} : values[values.size() / 2];
}

// The programs and certificates of this build.
std::filesystem::path buildDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}
std::filesystem::path applicationProgram() {
  return buildDirectory() / "app" / "nuvexa";
}
std::filesystem::path certificates() {
  return buildDirectory() / "certificates";
}

// The demo program's peak memory (resident set, in MB) running in `directory` against the loopback cloud.
// Run under GNU time, whose own fork starts the program with a fresh peak: a process spawned from this
// large one would inherit this one's peak.
double peakMemoryOfApplication(const std::filesystem::path& directory, const std::string& cloud) {
  std::string report = (directory / "peak-memory.txt").string();
  std::vector<std::string> arguments = {"/usr/bin/time",
                                        "-f",
                                        "%M",
                                        "-o",
                                        report,
                                        applicationProgram().string(),
                                        "--cloud",
                                        cloud,
                                        "--ca-bundle",
                                        (certificates() / "ca.pem").string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
  variables.push_back("NX_DATA_DIR=" + directory.string());
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  std::ifstream in(report);
  double kilobytes = -1;
  in >> kilobytes;
  return kilobytes < 0 ? -1 : kilobytes / 1024.0;
}

// `count` uploads of readings waiting in the signed-in account's queue.
void fillPendingUploads(const std::filesystem::path& directory, int count) {
  startEnvironmentIn(directory);
  platform::runProcessResets();
  installStoreServices();
  platform::Array records;
  for (int i = 0; i < count; ++i) {
    char id[48];
    std::snprintf(id, sizeof id, "A1B2C3D4E5F6%010d7200000000", 1500000000 + i);
    platform::Date measured{1500000000.0 + i};
    records.push_back(BPMeasureResultToCloud::createUploadMeasureResultDictionaryDeviceID(
        "A1B2C3D4E5F6", id, measured, 80, 120, 72, 5, false, platform::Data(150, 0x40), 0, 0, 0, 0,
        "--,--,--,3200", measured, platform::Data{}, measured, 0, "KA10L", "single", "single", -1));
  }
  BPMeasureResultToCloud::uploadDataToCloudWithData(records, 1);
  // As the next start leaves the queue: folded into its file. The queue is the holder's of the cloud number
  // the road's sign-in gave it.
  std::string owner = std::to_string(signInLocally()->cloudSerialNumber().value_or(kLocalHolderNumber));
  PropertyListArrayFile(*Cloud4GenerateLogClass().getLogPathWithDataType(0, owner)).fold();
  platform::runProcessResets();
}

}  // namespace

void printResultFrameToSavedReading() {
  std::printf(
      "\nresult frame at the hub to the reading saved, exported and queued, and to the result screen laid "
      "out "
      "(median of %d; main thread unless said)\n",
      kMeasurements);
  std::printf("%8s %8s | %9s %8s %8s | %10s %9s %8s | %9s %9s\n", "held", "pending", "saved CPU", "append",
              "wall", "screen CPU", "wall", "flushes", "on disk", "exported");
  std::printf("%8s %8s | %9s %8s %8s | %10s %9s %8s | %9s %9s\n", "", "", "ms", "CPU ms", "ms", "ms (2)",
              "ms (5)", "(0)", "ms (20)", "ms");
  struct Backlog {
    int held, pending;
  };
  bool goalsMet = true;
  for (Backlog backlog :
       {Backlog{0, 0}, Backlog{1000, 0}, Backlog{10000, 0}, Backlog{10000, kPendingUploads}}) {
    TempDirectory directory("bench-road");
    fillHistory(directory.path(), backlog.held);
    if (backlog.pending > 0) fillPendingUploads(directory.path(), backlog.pending);
    std::vector<Milliseconds> cpu, wall, exported, queueCpu, screenCpu, screenWall, durable;
    std::vector<long> flushes;
    for (int round = 0; round < kMeasurements; ++round) {
      std::optional<RoadTimes> times = measureOnce(directory.path(), round);
      if (!times) {
        std::printf("%8d %8d   the measurement ended without a saved reading on the result screen\n",
                    backlog.held, backlog.pending);
        break;
      }
      cpu.push_back(times->cpu);
      wall.push_back(times->wall);
      exported.push_back(times->exported);
      queueCpu.push_back(times->queueCpu);
      screenCpu.push_back(times->screenCpu);
      screenWall.push_back(times->screenWall);
      durable.push_back(times->durable);
      flushes.push_back(times->mainThreadFlushes);
    }
    long mostFlushes = flushes.empty() ? 0 : *std::max_element(flushes.begin(), flushes.end());
    std::printf("%8d %8d | %9.2f %8.2f %8.2f | %10.2f %9.2f %8ld | %9.2f %9.2f\n", backlog.held,
                backlog.pending, median(cpu).count(), median(queueCpu).count(), median(wall).count(),
                median(screenCpu).count(), median(screenWall).count(), mostFlushes, median(durable).count(),
                median(exported).count());
    if (backlog.pending > 0)
      goalsMet = median(screenCpu).count() <= 2 && median(screenWall).count() <= 5 && mostFlushes == 0 &&
                 median(durable).count() <= 20;
  }
  std::printf(
      "goals with %d held and %d pending (in brackets above: screen CPU, wall, flushes on the main thread, "
      "the "
      "most of any run, and saved and queued on disk): %s\n",
      10000, kPendingUploads, goalsMet ? "met" : "NOT met");
  platform::runProcessResets();
}

void printHeadlessRoadPeakMemory() {
  if (!std::filesystem::exists(applicationProgram()) || !std::filesystem::exists("/usr/bin/time")) {
    std::printf("peak memory: needs %s and /usr/bin/time\n", applicationProgram().c_str());
    return;
  }
  TempDirectory cloudData("bench-road-cloud");
  cloudsim::CloudSim cloud(
      {cloudData.path(), 0, certificates() / "loopback.pem", certificates() / "loopback.key"});
  if (!cloud.start()) {
    std::printf("peak memory: the loopback cloud did not start\n");
    return;
  }
  TempDirectory empty("bench-road-memory");
  TempDirectory history("bench-road-memory");
  fillHistory(history.path(), kPeakMemoryHistory);
  platform::runProcessResets();
  // The program takes the data directories for itself: this process lets go of them first.
  TempDirectory own("bench-road-memory");
  startEnvironmentIn(own.path());
  double atNothing = peakMemoryOfApplication(empty.path(), cloud.url());
  double atHistory = peakMemoryOfApplication(history.path(), cloud.url());
  std::printf(
      "\npeak memory of the headless road (nuvexa): %.1f MB with nothing held, %.1f MB with %d readings held "
      "(goal at most 60 MB: %s)\n",
      atNothing, atHistory, kPeakMemoryHistory, atHistory > 0 && atHistory <= 60 ? "met" : "NOT met");
  cloud.stop();
  // The same phone with a backlog: the road, and beside it the upload loop alone draining the same queue in
  // a process of its own. Each backlog goes to a cloud of its own, which holds none of the other's readings
  // for the road to download (the road registers the account there anew, under the same number).
  double road = -1, alone = -1;
  for (int pending : {1000, kPeakMemoryHistory}) {
    TempDirectory backlogCloudData("bench-road-cloud");
    cloudsim::CloudSim backlogCloud(
        {backlogCloudData.path(), 0, certificates() / "loopback.pem", certificates() / "loopback.key"});
    if (!backlogCloud.start()) {
      std::printf("peak memory: the loopback cloud did not start\n");
      return;
    }
    TempDirectory backlog("bench-road-memory");
    TempDirectory backlogAlone("bench-road-memory");
    std::filesystem::copy(history.path(), backlog.path(), std::filesystem::copy_options::recursive);
    fillPendingUploads(backlog.path(), pending);
    std::filesystem::copy(backlog.path(), backlogAlone.path(), std::filesystem::copy_options::recursive);
    startEnvironmentIn(own.path());
    road = peakMemoryOfApplication(backlog.path(), backlogCloud.url());
    alone = peakMegabytesDrainingAlone(backlogAlone.path(), backlogCloud.url(), certificates() / "ca.pem");
    backlogCloud.stop();
    std::printf(
        "  %5d uploads pending as well: the road %.1f MB, the drain alone (its own process) %.1f MB\n",
        pending, road, alone);
  }
  const bool met = road > 0 && alone > 0 && (road <= 60 || road <= 1.2 * alone);
  std::printf(
      "peak memory of the headless road with %d readings held and as many uploads pending: %.1f MB, "
      "the drain alone %.1f MB (goal at most 60 MB, or 1.2 times the drain alone: %s)\n",
      kPeakMemoryHistory, road, alone, met ? "met" : "NOT met");
}

}  // namespace nxbench
