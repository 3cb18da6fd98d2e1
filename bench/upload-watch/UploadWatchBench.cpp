// The headless demo's wait for its reading to reach the cloud, over a long queue, against the loopback cloud
// (a process of its own, so that every figure is the phone's alone): a phone drains 1,000 and 10,000 queued
// readings of its account holder, once alone (the baseline) and once with the wait following the last of
// them, side by side. Prints both drains, and the wait's own time: its start (one read of the queue) and
// what it spends on each accepted batch, timed inside the notifications that tell it of the batch (goal: the
// same at either backlog, as the wait looks only at the batch's own readings).
// The upload loop's pauses between batches run on the virtual clock, which moves on only once the requests in
// flight are answered: the pauses are left out, the waiting for the cloud is not. Each figure is the median
// of three runs.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "app/demo/ReadingUploadWatch.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/LocalReading.h"
#include "bench/support/SideBySide.h"
#include "bench/support/SpawnedProgram.h"
#include "bench/support/TempDirectory.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

using nxbench::localReading;
using platform::Value;

const std::filesystem::path kCertificates = NX_BENCH_CERTIFICATES;
constexpr const char* kPassword = "bench-password";
constexpr int kHolderBloodPressure = 0;
const std::vector<std::int64_t> kQueued = {1000, 10000};
constexpr int kRepetitions = 3;
constexpr double kStallLimitSeconds = 20;

// The loopback cloud of the whole program and the account whose phone drains its queue.
struct LoopbackCloud {
  nxbench::TempDirectory directory{"nxbench-upload-watch-cloud"};
  cloudsim::SimAccount account;
  cloudsim::SimTokens tokens;
  std::unique_ptr<nxbench::SpawnedProgram> process;
  std::string url;

  LoopbackCloud() {
    {
      cloudsim::SimStore store(directory.path(), cloudsim::CloudSimOptions().tokenLifetimeSeconds);
      account = *store.createAccount("drainer@example.com", platform::md5Hex(kPassword));
      tokens = store.issueTokens(account.id);
    }
    process = std::make_unique<nxbench::SpawnedProgram>(std::vector<std::string>{
        NX_CLOUD_SIM_PROGRAM, "--port", "0", "--data", directory.path().string(), "--cert",
        (kCertificates / "loopback.pem").string(), "--key", (kCertificates / "loopback.key").string()});
    const std::string listening = "listening on ";
    std::optional<std::string> line = process->readLine();
    if (!line || line->find(listening) == std::string::npos) std::abort();
    url = line->substr(line->find(listening) + listening.size());
  }
};

LoopbackCloud& loopbackCloud() {
  static LoopbackCloud cloud;
  return cloud;
}

// A phone in a fresh data directory, signed in to the cloud's account with a token, its cloud client set up
// as the application sets it up.
std::shared_ptr<NXCloud4CoreClass> startPhone(const std::filesystem::path& directory) {
  const LoopbackCloud& cloud = loopbackCloud();
  nxbench::startEnvironmentIn(directory);
  platform::runProcessResets();
  platform::Configuration::shared().set("cloud.hosts.china", cloud.url);
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  const std::string owner = std::to_string(cloud.account.id);
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud(cloud.account.name);
  holder->setPassword(kPassword);
  holder->setCloudSerialNumber(cloud.account.id);
  if (!context->save()) std::abort();
  NXUserDatabaseControllerYQ::setCurrentUser(cloud.account.name);
  CloudTokenStore::mergeTokens(owner, cloud.tokens.access, cloud.tokens.refresh);
  std::shared_ptr<NXCloud4CoreClass> facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(6);
  facade->setConfigureInfoWithServerType(8);
  facade->setConfigureInfoWithDownloadMode(2);
  facade->cloudInstanceDelegate = NXDownloadDataManageClass::getInstance();
  facade->setConfigureInfoWithUserName(cloud.account.name, kPassword, owner);
  platform::RunLoop::main().runUntilIdle();  // the sign-in again that the configuration sends
  return facade;
}

std::string readingID(int round, int n) {
  char id[64];
  std::snprintf(id, sizeof id, "W%05d%026d", round, n);
  return id;
}

// `count` new readings queued for upload, as a start leaves the queue (folded into its file); the last one's
// identifier.
std::string queueReadings(NXCloud4CoreClass& facade, int round, int count) {
  const std::string owner = std::to_string(loopbackCloud().account.id);
  platform::Array readings;
  for (int n = 0; n < count; ++n) readings.push_back(localReading(readingID(round, n), n));
  if (!facade.cloudCommandAddActionLogWithUserData(readings, kHolderBloodPressure, 1, owner)) std::abort();
  PropertyListArrayFile(*Cloud4GenerateLogClass().getLogPathWithDataType(kHolderBloodPressure, owner)).fold();
  return readingID(round, count - 1);
}

// Wall and main-thread CPU seconds.
struct Spent {
  double wall = 0, cpu = 0;

  static Spent now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            cpu.tv_sec + cpu.tv_nsec / 1e9};
  }
  Spent operator-(const Spent& earlier) const { return {wall - earlier.wall, cpu - earlier.cpu}; }
  Spent& operator+=(const Spent& more) {
    wall += more.wall;
    cpu += more.cpu;
    return *this;
  }
};

// The time that the observers registered between open() and close() spend on the notifications that tell of
// an accepted batch: a notification reaches its observers in the order they were registered.
class BatchHandlers {
 public:
  void open() {
    for (const char* name : kNames)
      platform::NotificationCenter::defaultCenter().addObserver(
          &opened_, name, [this](const platform::Notification&) { start_ = Spent::now(); });
  }
  void close() {
    for (const char* name : kNames)
      platform::NotificationCenter::defaultCenter().addObserver(
          &closed_, name, [this](const platform::Notification&) { spent_ += Spent::now() - start_; });
    platform::NotificationCenter::defaultCenter().addObserver(
        &closed_, kUploadDataSuccessNotification, [this](const platform::Notification&) { ++batches_; });
  }
  ~BatchHandlers() {
    platform::NotificationCenter::defaultCenter().removeObserver(&opened_);
    platform::NotificationCenter::defaultCenter().removeObserver(&closed_);
  }
  Spent spent() const { return spent_; }
  int batches() const { return batches_; }

 private:
  static constexpr const char* kNames[] = {kUploadBatchAcceptedNotification, kUploadDataSuccessNotification};
  int opened_ = 0, closed_ = 0;
  Spent start_, spent_;
  int batches_ = 0;
};

// What the wait spent in each watched drain of a backlog: its start, and per accepted batch.
struct WaitTime {
  std::vector<Spent> starts, perBatch;
  int batches = 0;
};

std::map<std::int64_t, WaitTime>& waitTimes() {
  static std::map<std::int64_t, WaitTime> times;
  return times;
}

Spent median(std::vector<Spent> spent) {
  if (spent.empty()) return {};
  auto middle = [&](auto field) {
    std::vector<double> values;
    for (const Spent& each : spent) values.push_back(each.*field);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return {middle(&Spent::wall), middle(&Spent::cpu)};
}

// One drain of `state.range(0)` queued readings, with the demo's wait following the last one or without.
void drain(benchmark::State& state, bool watched) {
  static int round = 0;
  nxbench::TempDirectory root("nxbench-upload-watch-phone");
  const std::string owner = std::to_string(loopbackCloud().account.id);
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto facade = startPhone(root.path() / std::to_string(round));
      const std::string last = queueReadings(*facade, round++, static_cast<int>(state.range(0)));
      Cloud4GenerateLogClass logs;
      BatchHandlers handlers;
      std::optional<ReadingUploadWatch> watch;
      std::optional<ReadingUploadWatch::Verdict> verdict;
      Spent start;
      handlers.open();
      if (watched) watch.emplace(kHolderBloodPressure, owner);
      state.ResumeTiming();
      if (watch) {
        const Spent before = Spent::now();
        watch->follow(last, kStallLimitSeconds,
                      [&verdict](ReadingUploadWatch::Verdict found) { verdict = found; });
        start = Spent::now() - before;
      }
      handlers.close();
      facade->cloudCommandUploadUserDataWithType(kHolderBloodPressure);
      if (!platform::RunLoop::main().advanceUntil(
              [&] {
                return logs.countActionLogWithDataType(kHolderBloodPressure, owner) == 0 &&
                       (!watch || verdict);
              },
              1e6))
        std::abort();
      state.PauseTiming();
      if (watch && verdict != ReadingUploadWatch::Verdict::uploaded) std::abort();
      if (watch && handlers.batches() > 0) {
        WaitTime& times = waitTimes()[state.range(0)];
        times.starts.push_back(start);
        Spent spent = handlers.spent();
        times.perBatch.push_back({spent.wall / handlers.batches(), spent.cpu / handlers.batches()});
        times.batches = handlers.batches();
      }
    }
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrainAlone(benchmark::State& state) {
  drain(state, false);
}

void BM_DrainWatched(benchmark::State& state) {
  drain(state, true);
}

}  // namespace

int main(int argc, char** argv) {
  platform::RunLoop::main().resetVirtual(platform::Date{1434326400});
  benchmark::Initialize(&argc, argv);
  for (benchmark::internal::Benchmark* each : nxbench::registerSideBySide(
           {{"BM_DrainAlone", BM_DrainAlone}, {"BM_DrainWatched", BM_DrainWatched}}, kQueued, kRepetitions))
    each->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto reported = [](const std::map<std::string, double>& times, const char* name, std::int64_t queued) {
    auto found = times.find(std::string(name) + "/" + std::to_string(queued));
    return found == times.end() ? 0.0 : found->second;
  };
  std::printf(
      "\n(medians of %d runs; wall clock, and in brackets CPU: of this process for the drains, the phone's\n"
      "alone as the cloud runs in a process of its own; of the main thread for the wait)\n",
      kRepetitions);
  for (std::int64_t queued : kQueued) {
    const double alone = reported(reporter.times, "BM_DrainAlone", queued),
                 watched = reported(reporter.times, "BM_DrainWatched", queued);
    const WaitTime& wait = waitTimes()[queued];
    if (alone <= 0 || watched <= 0 || wait.batches == 0) continue;
    const Spent start = median(wait.starts), perBatch = median(wait.perBatch);
    std::printf(
        "%6lld queued: drain alone %8.1f ms (%7.1f), with the wait %8.1f ms (%7.1f);\n"
        "               the wait's start %7.2f ms (%7.2f), then %7.1f us (%7.1f) a batch, %d batches\n",
        static_cast<long long>(queued), alone, reported(reporter.cpuTimes, "BM_DrainAlone", queued), watched,
        reported(reporter.cpuTimes, "BM_DrainWatched", queued), 1e3 * start.wall, 1e3 * start.cpu,
        1e6 * perBatch.wall, 1e6 * perBatch.cpu, wait.batches);
  }
  loopbackCloud().process->stop();
  benchmark::Shutdown();
  return 0;
}
