// The cloud readings both ways against the loopback cloud over HTTPS, the cloud a process of its own so
// that every figure is the phone's alone:
// - download and merge 10,000 readings page by page (the download loop, the wire, the JSON, the merge) with
//   0, 1,000 and 10,000 readings already held, side by side with the merge alone of the same pages; prints
//   both, their ratio (goal: at most 2 by the CPU of this process) and the requests and the connections
//   they opened (goal: one connection for the whole download);
// - upload 1,000 queued readings (goal: within a second), with the requests and the connections;
// - the peak memory of a phone draining 10,000 pending uploads (goal: at most 60 MB), a fresh process of
//   this program, beside the same phone with nothing pending.
// The loops' pauses between pages and batches run on the virtual clock, which moves on only once the
// requests in flight are answered: the pauses are left out, the waiting for the cloud is not. Both sides of
// a history run one after the other and each figure is the median of three runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/LocalReading.h"
#include "bench/support/SideBySide.h"
#include "bench/support/SpawnedProgram.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TransferCounts.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

using nxbench::localReading;
using platform::Value;

const std::filesystem::path kCertificates = NX_BENCH_CERTIFICATES;
constexpr int kDownloaded = 10000;
constexpr int kUploaded = 1000;
constexpr int kPageSize = 50;
constexpr const char* kPassword = "bench-password";
constexpr std::int64_t kFirstMeasurement = 1400000000;  // 2014-05-13
constexpr std::int64_t kSpacing = 900;
const std::vector<std::int64_t> kHeld = {0, 1000, 10000};
constexpr int kRepetitions = 3;
constexpr int kDrained = 10000;
constexpr double kPeakGoalMegabytes = 60;
constexpr const char* kDrainOption = "--drain";

std::string identifier(const std::string& prefix, std::int64_t n) {
  char id[64];
  std::snprintf(id, sizeof id, "%-12.12s%010lld%010lld", prefix.c_str(),
                static_cast<long long>(kFirstMeasurement + n * kSpacing), static_cast<long long>(n));
  return id;
}

// A reading as the cloud keeps it, every field filled.
nlohmann::json cloudRecord(const std::string& prefix, std::int64_t n) {
  std::int64_t measured = kFirstMeasurement + n * kSpacing;
  nlohmann::json wave = nlohmann::json::array();
  for (int k = 0; k < 64; ++k) wave.push_back((n + k) % 256 - 128);
  return {{"PhoneDataID", identifier(prefix, n)},
          {"ChangeType", 1},
          {"MeasureTime", measured},
          {"MeasureType", 0},
          {"MechineDeviceID", "8CDE52A41B3F"},
          {"MechineType", "KA10L"},
          {"LP", 70 + n % 30},
          {"IsArr", n % 17 == 0 ? 1 : 0},
          {"Lat", 31.2},
          {"Lon", 121.5},
          {"HR", 60 + n % 40},
          {"HP", 110 + n % 60},
          {"SmallGroupID", "single"},
          {"BigGroupID", "single"},
          {"WL", wave},
          {"BPL", 1 + n % 6},
          {"TimeZone", 8},
          {"LastChangeTime", measured + 60},
          {"Mood", n % 5},
          {"Activity", 0},
          {"TakePill", -1},
          {"Weather", "--,--,--,3200"},
          {"NoteTS", measured + 60},
          {"Note", "ok"}};
}

Value toValue(const nlohmann::json& json) {
  return platform::parseJson(json.dump()).value_or(Value());
}

// The loopback cloud of the whole program, a process of its own: the account whose 10,000 readings are
// downloaded, one account per history for the uploads, holding that many readings already, and the account
// whose phone drains its pending uploads. Its store is filled before it starts.
struct LoopbackCloud {
  nxbench::TempDirectory directory{"nxbench-sync-cloud"};
  std::map<std::int64_t, cloudsim::SimAccount> uploaders;
  cloudsim::SimAccount downloader, drainer;
  std::map<std::int64_t, cloudsim::SimTokens> tokens;
  // The pages a phone receives, as it parses them.
  std::vector<platform::Array> pages;
  std::unique_ptr<nxbench::SpawnedProgram> process;
  std::string url;

  LoopbackCloud() {
    {
      cloudsim::SimStore store(directory.path(), cloudsim::CloudSimOptions().tokenLifetimeSeconds);
      std::string digest = platform::md5Hex(kPassword);
      downloader = *store.createAccount("downloader@example.com", digest);
      drainer = *store.createAccount("drainer@example.com", digest);
      std::vector<nlohmann::json> records;
      for (int n = 0; n < kDownloaded; ++n) records.push_back(cloudRecord("8CDE52A41B3F", n));
      store.saveReadings(std::to_string(downloader.id), records);
      for (std::int64_t since = 0;;) {
        cloudsim::SimReadingPage page =
            store.readingsChangedAfter(std::to_string(downloader.id), since, kPageSize);
        if (page.records.empty()) break;
        platform::Array values;
        for (const nlohmann::json& record : page.records) values.push_back(toValue(record));
        pages.push_back(std::move(values));
        since = page.lastStamp;
      }
      for (std::int64_t held : kHeld) {
        cloudsim::SimAccount account =
            *store.createAccount("uploader-" + std::to_string(held) + "@example.com", digest);
        std::vector<nlohmann::json> history;
        for (std::int64_t n = 0; n < held; ++n) history.push_back(cloudRecord("HISTORY00000", n));
        store.saveReadings(std::to_string(account.id), history);
        uploaders[held] = account;
      }
      for (const cloudsim::SimAccount* account : {&downloader, &drainer})
        tokens[account->id] = store.issueTokens(account->id);
      for (const auto& [held, account] : uploaders) tokens[account.id] = store.issueTokens(account.id);
    }
    const std::filesystem::path program =
        std::filesystem::path(nxbench::SpawnedProgram::self()).parent_path().parent_path().parent_path() /
        "tools" / "cloud-sim" / "cloud-sim";
    process = std::make_unique<nxbench::SpawnedProgram>(std::vector<std::string>{
        program.string(), "--port", "0", "--data", directory.path().string(), "--cert",
        (kCertificates / "loopback.pem").string(), "--key", (kCertificates / "loopback.key").string()});
    const std::string listening = "listening on ";
    std::optional<std::string> line = process->readLine();
    if (!line || line->find(listening) == std::string::npos) std::abort();
    url = line->substr(line->find(listening) + listening.size());
  }
};

// The requests of the last run of each benchmark and history, and the connections they opened.
std::map<std::string, net::TransferCounts>& transfers() {
  static std::map<std::string, net::TransferCounts> counts;
  return counts;
}

net::TransferCounts since(const net::TransferCounts& before) {
  net::TransferCounts now = net::transferCounts();
  return {now.transfers - before.transfers, now.connections - before.connections};
}

LoopbackCloud& loopbackCloud() {
  static LoopbackCloud cloud;
  return cloud;
}

// What a phone needs to sign in to an account of the loopback cloud.
struct CloudAccount {
  std::string url;
  cloudsim::SimAccount account;
  cloudsim::SimTokens tokens;
};

CloudAccount accountOf(const cloudsim::SimAccount& account) {
  LoopbackCloud& cloud = loopbackCloud();
  return {cloud.url, account, cloud.tokens.at(account.id)};
}

// A phone in a fresh data directory whose store holds `held` readings of the account holder, signed in to
// the account with a token, its cloud client set up as the application sets it up.
std::shared_ptr<NXCloud4CoreClass> startPhone(const std::filesystem::path& directory,
                                              const CloudAccount& cloud, std::int64_t held) {
  nxbench::startEnvironmentIn(directory);
  platform::runProcessResets();
  const cloudsim::SimAccount& account = cloud.account;
  platform::Configuration::shared().set("cloud.hosts.china", cloud.url);
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  std::string owner = std::to_string(account.id);
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud(account.name);
  holder->setPassword(kPassword);
  holder->setCloudSerialNumber(account.id);
  if (!context->save()) std::abort();
  NXUserDatabaseControllerYQ::setCurrentUser(account.name);
  platform::Array history;
  for (std::int64_t n = 0; n < held; ++n) history.push_back(toValue(cloudRecord("HISTORY00000", n)));
  DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(history, owner, Value(1));

  CloudTokenStore::mergeTokens(owner, cloud.tokens.access, cloud.tokens.refresh);
  std::shared_ptr<NXCloud4CoreClass> facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(6);
  facade->setConfigureInfoWithServerType(8);
  facade->setConfigureInfoWithDownloadMode(2);
  facade->cloudInstanceDelegate = NXDownloadDataManageClass::getInstance();
  facade->setConfigureInfoWithUserName(account.name, kPassword, owner);
  platform::RunLoop::main().runUntilIdle();  // the sign-in again that the configuration sends
  return facade;
}

void BM_DownloadAndMerge(benchmark::State& state) {
  LoopbackCloud& cloud = loopbackCloud();
  nxbench::TempDirectory root("nxbench-sync-phone");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const net::TransferCounts before = net::transferCounts();
    auto facade =
        startPhone(root.path() / std::to_string(round++), accountOf(cloud.downloader), state.range(0));
    bool done = false;
    platform::NotificationCenter::defaultCenter().addObserver(
        &done, kDownloadMemberBPDataSuccessNotification,
        [&done](const platform::Notification&) { done = true; });
    state.ResumeTiming();
    facade->cloudCommandDownloadUserDataWithType(0);
    if (!platform::RunLoop::main().advanceUntil([&] { return done; }, 1e6)) std::abort();
    state.PauseTiming();
    transfers()["download/" + std::to_string(state.range(0))] = since(before);
    platform::NotificationCenter::defaultCenter().removeObserver(&done);
    if (NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size() !=
        static_cast<std::size_t>(kDownloaded + state.range(0)))
      std::abort();
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDownloaded);
}

void BM_MergeAlone(benchmark::State& state) {
  LoopbackCloud& cloud = loopbackCloud();
  nxbench::TempDirectory root("nxbench-sync-phone");
  int round = 0;
  std::string owner = std::to_string(cloud.downloader.id);
  for (auto _ : state) {
    state.PauseTiming();
    startPhone(root.path() / std::to_string(round++), accountOf(cloud.downloader), state.range(0));
    state.ResumeTiming();
    std::size_t left = kDownloaded;
    for (const platform::Array& page : cloud.pages) {
      left -= page.size();
      DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(
          page, owner, Value(static_cast<std::int64_t>(left)));
    }
    // The merge's own work runs on: its pages' export to the health store, on that store's queue.
    platform::RunLoop::main().runUntilIdle();
    state.PauseTiming();
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDownloaded);
}

void BM_Upload(benchmark::State& state) {
  LoopbackCloud& cloud = loopbackCloud();
  const cloudsim::SimAccount& account = cloud.uploaders.at(state.range(0));
  std::string owner = std::to_string(account.id);
  nxbench::TempDirectory root("nxbench-sync-phone");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto facade = startPhone(root.path() / std::to_string(round), accountOf(account), 0);
    // New readings each round, so the cloud stores every one.
    platform::Array readings;
    for (int n = 0; n < kUploaded; ++n) {
      readings.push_back(localReading(identifier("R" + std::to_string(round), n), n));
    }
    if (!facade->cloudCommandAddActionLogWithUserData(readings, 0, 1, owner)) std::abort();
    ++round;
    const net::TransferCounts before = net::transferCounts();
    Cloud4GenerateLogClass logs;
    state.ResumeTiming();
    facade->cloudCommandUploadUserDataWithType(0);
    if (!platform::RunLoop::main().advanceUntil(
            [&] { return logs.countActionLogWithDataType(0, owner) == 0; }, 1e6))
      std::abort();
    state.PauseTiming();
    transfers()["upload/" + std::to_string(state.range(0))] = since(before);
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kUploaded);
}

// The phone of the draining account in `directory`, `pending` uploads of new readings waiting in its
// queue as a start leaves it (folded into its file).
void queueUploads(const std::filesystem::path& directory, int pending) {
  LoopbackCloud& cloud = loopbackCloud();
  auto facade = startPhone(directory, accountOf(cloud.drainer), 0);
  const std::string owner = std::to_string(cloud.drainer.id);
  for (int first = 0; first < pending; first += kUploaded) {
    platform::Array readings;
    for (int n = first; n < std::min(pending, first + kUploaded); ++n)
      readings.push_back(localReading(identifier("DRAIN" + directory.filename().string(), n), n));
    if (!facade->cloudCommandAddActionLogWithUserData(readings, 0, 1, owner)) std::abort();
  }
  PropertyListArrayFile(*Cloud4GenerateLogClass().getLogPathWithDataType(0, owner)).fold();
  platform::runProcessResets();
}

// In a fresh process of this program: the phone in `directory` uploads until its queue is empty.
int drain(const std::filesystem::path& directory, const CloudAccount& cloud) {
  platform::RunLoop::main().resetVirtual(platform::Date{1434326400});
  auto facade = startPhone(directory, cloud, 0);
  const std::string owner = std::to_string(cloud.account.id);
  Cloud4GenerateLogClass logs;
  facade->cloudCommandUploadUserDataWithType(0);
  bool drained = platform::RunLoop::main().advanceUntil(
      [&] { return logs.countActionLogWithDataType(0, owner) == 0; }, 1e6);
  platform::endBackgroundWork(60);
  nxbench::printOwnPeakMemory();
  return drained ? 0 : 1;
}

// The peak memory of a phone draining `pending` uploads, in a fresh process.
double peakMegabytesDraining(int pending, int round) {
  nxbench::TempDirectory root("nxbench-sync-drain");
  const std::filesystem::path directory =
      root.path() / ("r" + std::to_string(round) + "p" + std::to_string(pending));
  queueUploads(directory, pending);
  // The phone's process takes its data directory for itself: this one lets go of it first.
  nxbench::startEnvironmentIn(root.path() / "parent");
  const CloudAccount cloud = accountOf(loopbackCloud().drainer);
  nxbench::SpawnedProgram child({nxbench::SpawnedProgram::self(), kDrainOption, directory.string(), cloud.url,
                                 std::to_string(cloud.account.id), cloud.account.name, cloud.tokens.access,
                                 cloud.tokens.refresh});
  double kilobytes = -1;
  while (std::optional<std::string> line = child.readLine())
    if (line->starts_with("VmHWM:")) kilobytes = std::atof(line->c_str() + 6);
  return child.wait().succeeded ? kilobytes / 1024 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::string_view(argv[1]) == kDrainOption) {
    CloudAccount cloud{argv[3], {}, {}};
    cloud.account.id = std::stoll(argv[4]);
    cloud.account.name = argv[5];
    cloud.tokens.access = argv[6];
    cloud.tokens.refresh = argv[7];
    return drain(argv[2], cloud);
  }
  platform::RunLoop::main().resetVirtual(platform::Date{1434326400});
  benchmark::Initialize(&argc, argv);
  std::vector<benchmark::internal::Benchmark*> registered = nxbench::registerSideBySide(
      {{"BM_DownloadAndMerge", BM_DownloadAndMerge}, {"BM_MergeAlone", BM_MergeAlone}}, kHeld, kRepetitions);
  for (benchmark::internal::Benchmark* upload :
       nxbench::registerSideBySide({{"BM_Upload", BM_Upload}}, kHeld, kRepetitions))
    registered.push_back(upload);
  for (benchmark::internal::Benchmark* each : registered) each->UseRealTime()->MeasureProcessCPUTime();
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto median = [&](const std::map<std::string, double>& times, const char* name, std::int64_t held) {
    auto found = times.find(std::string(name) + "/" + std::to_string(held));
    return found == times.end() ? 0.0 : found->second;
  };
  std::printf(
      "\n(medians of %d runs; wall clock, and in brackets the CPU of this process, the phone's alone: the "
      "cloud "
      "runs in a process of its own)\n",
      kRepetitions);
  for (std::int64_t held : kHeld) {
    double download = median(reporter.times, "BM_DownloadAndMerge", held),
           merge = median(reporter.times, "BM_MergeAlone", held);
    double downloadCpu = median(reporter.cpuTimes, "BM_DownloadAndMerge", held),
           mergeCpu = median(reporter.cpuTimes, "BM_MergeAlone", held);
    const net::TransferCounts& requests = transfers()["download/" + std::to_string(held)];
    if (download > 0 && merge > 0)
      std::printf(
          "%6lld held: download and merge 10,000 readings %8.1f ms (%6.1f)   merge alone %8.1f ms (%6.1f)   "
          "CPU ratio %.2f (goal at most 2: %s); %llu requests, the sign-in's included, on %llu connection%s "
          "(goal "
          "one: %s)\n",
          static_cast<long long>(held), download, downloadCpu, merge, mergeCpu, downloadCpu / mergeCpu,
          downloadCpu / mergeCpu <= 2.0 ? "met" : "NOT met",
          static_cast<unsigned long long>(requests.transfers),
          static_cast<unsigned long long>(requests.connections), requests.connections == 1 ? "" : "s",
          requests.connections == 1 ? "met" : "NOT met");
  }
  for (std::int64_t held : kHeld) {
    double upload = median(reporter.times, "BM_Upload", held);
    const net::TransferCounts& requests = transfers()["upload/" + std::to_string(held)];
    if (upload > 0)
      std::printf(
          "%6lld held in the cloud: upload 1,000 queued readings %8.1f ms (%6.1f) (goal at most 1,000 ms: "
          "%s), "
          "%.0f readings/s, %llu requests (the batches, and a push message for each new reading) on %llu "
          "connection%s\n",
          static_cast<long long>(held), upload, median(reporter.cpuTimes, "BM_Upload", held),
          upload <= 1000 ? "met" : "NOT met", 1000.0 * kUploaded / upload,
          static_cast<unsigned long long>(requests.transfers),
          static_cast<unsigned long long>(requests.connections), requests.connections == 1 ? "" : "s");
  }
  const double floor = peakMegabytesDraining(0, 0), drained = peakMegabytesDraining(kDrained, 1);
  std::printf(
      "peak memory of a phone (a process of its own) draining %d pending uploads: %.1f MB (goal at most %.0f "
      "MB: "
      "%s); the same phone with nothing pending: %.1f MB\n",
      kDrained, drained, kPeakGoalMegabytes, drained > 0 && drained <= kPeakGoalMegabytes ? "met" : "NOT met",
      floor);
  loopbackCloud().process->stop();
  benchmark::Shutdown();
  return 0;
}
