// The cloud readings both ways against the loopback cloud over HTTPS, with 0, 1,000 and 10,000 readings
// already held:
// - download and merge 10,000 readings page by page (the download loop, the wire, the JSON, the merge),
//   side by side with the merge alone of the same pages; prints both and their ratio (goal: at most 2, the
//   wire and JSON costing at most as much again as the merge);
// - upload 1,000 queued readings; prints readings per second and the requests: the batches and the push
//   message each new reading the cloud accepted sends to the family.
// Times are by the clock, and CPU is the whole process's: the transfers run on threads of their own and the
// loopback cloud serves in this process, so the main thread's CPU alone would hide most of the work. The
// loops' pauses between pages and batches run on the virtual clock, which moves on only once the requests
// in flight are answered: the pauses are left out, the waiting for the cloud is not. Both sides of a history
// run one after the other and each figure is the median of three runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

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

// The loopback cloud of the whole program: the account whose 10,000 readings are downloaded, and one
// account per history for the uploads, holding that many readings already.
struct LoopbackCloud {
  nxbench::TempDirectory directory{"nxbench-sync-cloud"};
  std::unique_ptr<cloudsim::CloudSim> sim;
  std::map<std::int64_t, cloudsim::SimAccount> uploaders;
  cloudsim::SimAccount downloader;
  // The pages a phone receives, as it parses them.
  std::vector<platform::Array> pages;

  LoopbackCloud() {
    cloudsim::CloudSimOptions options;
    options.dataDirectory = directory.path();
    options.certificate = kCertificates / "loopback.pem";
    options.key = kCertificates / "loopback.key";
    sim = std::make_unique<cloudsim::CloudSim>(options);
    if (!sim->start()) std::abort();
    std::string digest = platform::md5Hex(kPassword);
    downloader = *sim->store().createAccount("downloader@example.com", digest);
    std::vector<nlohmann::json> records;
    for (int n = 0; n < kDownloaded; ++n) records.push_back(cloudRecord("8CDE52A41B3F", n));
    sim->store().saveReadings(std::to_string(downloader.id), records);
    for (std::int64_t since = 0;;) {
      cloudsim::SimReadingPage page =
          sim->store().readingsChangedAfter(std::to_string(downloader.id), since, kPageSize);
      if (page.records.empty()) break;
      platform::Array values;
      for (const nlohmann::json& record : page.records) values.push_back(toValue(record));
      pages.push_back(std::move(values));
      since = page.lastStamp;
    }
    for (std::int64_t held : kHeld) {
      cloudsim::SimAccount account =
          *sim->store().createAccount("uploader-" + std::to_string(held) + "@example.com", digest);
      std::vector<nlohmann::json> history;
      for (std::int64_t n = 0; n < held; ++n) history.push_back(cloudRecord("HISTORY00000", n));
      sim->store().saveReadings(std::to_string(account.id), history);
      uploaders[held] = account;
    }
  }
};

// The requests of the last upload of each history: the batches, and the push messages that tell the family
// of each new reading the cloud accepted.
struct UploadRequests {
  int batches = 0, pushes = 0;
};
std::map<std::int64_t, UploadRequests>& uploadRequests() {
  static std::map<std::int64_t, UploadRequests> requests;
  return requests;
}

LoopbackCloud& loopbackCloud() {
  static LoopbackCloud cloud;
  return cloud;
}

// A phone in a fresh data directory whose store holds `held` readings of the account holder, signed in to
// the account with a token, its cloud client set up as the application sets it up.
std::shared_ptr<NXCloud4CoreClass> startPhone(const std::filesystem::path& directory,
                                              const cloudsim::SimAccount& account, std::int64_t held) {
  nxbench::startEnvironmentIn(directory);
  platform::runProcessResets();
  LoopbackCloud& cloud = loopbackCloud();
  platform::Configuration::shared().set("cloud.hosts.china", cloud.sim->url());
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

  cloudsim::SimTokens tokens = cloud.sim->store().issueTokens(account.id);
  CloudTokenStore::mergeTokens(owner, tokens.access, tokens.refresh);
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
  int round = 0, lastPages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto facade = startPhone(root.path() / std::to_string(round++), cloud.downloader, state.range(0));
    bool done = false;
    platform::NotificationCenter::defaultCenter().addObserver(
        &done, kDownloadMemberBPDataSuccessNotification,
        [&done](const platform::Notification&) { done = true; });
    std::size_t before = cloud.sim->requestsFor("bp_download").size();
    state.ResumeTiming();
    facade->cloudCommandDownloadUserDataWithType(0);
    if (!platform::RunLoop::main().advanceUntil([&] { return done; }, 1e6)) std::abort();
    state.PauseTiming();
    lastPages = static_cast<int>(cloud.sim->requestsFor("bp_download").size() - before);
    platform::NotificationCenter::defaultCenter().removeObserver(&done);
    if (NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size() !=
        static_cast<std::size_t>(kDownloaded + state.range(0)))
      std::abort();
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.counters["requests"] = lastPages;
  state.SetItemsProcessed(state.iterations() * kDownloaded);
}

void BM_MergeAlone(benchmark::State& state) {
  LoopbackCloud& cloud = loopbackCloud();
  nxbench::TempDirectory root("nxbench-sync-phone");
  int round = 0;
  std::string owner = std::to_string(cloud.downloader.id);
  for (auto _ : state) {
    state.PauseTiming();
    startPhone(root.path() / std::to_string(round++), cloud.downloader, state.range(0));
    state.ResumeTiming();
    std::size_t left = kDownloaded;
    for (const platform::Array& page : cloud.pages) {
      left -= page.size();
      DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(
          page, owner, Value(static_cast<std::int64_t>(left)));
    }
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
  UploadRequests last;
  for (auto _ : state) {
    state.PauseTiming();
    auto facade = startPhone(root.path() / std::to_string(round), account, 0);
    // New readings each round, so the cloud stores every one.
    platform::Array readings;
    for (int n = 0; n < kUploaded; ++n) {
      Value reading = Value::makeDictionary({{"deviceID", "8CDE52A41B3F"},
                                             {"bpDataID", identifier("R" + std::to_string(round), n)},
                                             {"bpMeasureDate", platform::Date{1434326400.0 + n * 60.0}},
                                             {"bpModifyDate", platform::Date{1434326400.0 + n * 60.0}},
                                             {"createDate", platform::Date{1434326400.0 + n * 60.0}},
                                             {"sys", 120 + n % 40},
                                             {"dia", 80 + n % 20},
                                             {"pulse", 60 + n % 30},
                                             {"wHO", 4},
                                             {"isIHB", 0},
                                             {"timezone", 8},
                                             {"bpResultSource", 0},
                                             {"deviceSource", "KA10L"},
                                             {"wave", platform::Data(64, 0x40)},
                                             {"lat", 31.2},
                                             {"lon", 121.5},
                                             {"bpMeasureNote", ""},
                                             {"bpMeasureID", identifier("R" + std::to_string(round), n)},
                                             {"mood", 0},
                                             {"activity", 0},
                                             {"takeMedicine", -1},
                                             {"weather", "--,--,--,3200"},
                                             {"bigGroupID", "single"},
                                             {"smallGroupID", "single"}});
      readings.push_back(std::move(reading));
    }
    if (!facade->cloudCommandAddActionLogWithUserData(readings, 0, 1, owner)) std::abort();
    ++round;
    std::size_t batchesBefore = cloud.sim->requestsFor("bp_upload").size();
    std::size_t pushesBefore = cloud.sim->requestsFor("msg_push").size();
    Cloud4GenerateLogClass logs;
    state.ResumeTiming();
    facade->cloudCommandUploadUserDataWithType(0);
    if (!platform::RunLoop::main().advanceUntil(
            [&] { return logs.countActionLogWithDataType(0, owner) == 0; }, 1e6))
      std::abort();
    state.PauseTiming();
    last.batches = static_cast<int>(cloud.sim->requestsFor("bp_upload").size() - batchesBefore);
    last.pushes = static_cast<int>(cloud.sim->requestsFor("msg_push").size() - pushesBefore);
    platform::runProcessResets();
    state.ResumeTiming();
  }
  state.counters["batches"] = last.batches;
  state.counters["pushes"] = last.pushes;
  uploadRequests()[state.range(0)] = last;
  state.SetItemsProcessed(state.iterations() * kUploaded);
}

}  // namespace

int main(int argc, char** argv) {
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
  std::printf("\n(medians of %d runs; wall clock, and in brackets the whole process's CPU)\n", kRepetitions);
  for (std::int64_t held : kHeld) {
    double download = median(reporter.times, "BM_DownloadAndMerge", held),
           merge = median(reporter.times, "BM_MergeAlone", held);
    if (download > 0 && merge > 0)
      std::printf(
          "%6lld held: download and merge 10,000 readings %8.1f ms (%6.1f)   merge alone %8.1f ms (%6.1f)   "
          "ratio %.2f (goal at most 2: %s)\n",
          static_cast<long long>(held), download, median(reporter.cpuTimes, "BM_DownloadAndMerge", held),
          merge, median(reporter.cpuTimes, "BM_MergeAlone", held), download / merge,
          download / merge <= 2.0 ? "met" : "NOT met");
  }
  for (std::int64_t held : kHeld) {
    double upload = median(reporter.times, "BM_Upload", held);
    const UploadRequests& requests = uploadRequests()[held];
    if (upload > 0)
      std::printf(
          "%6lld held in the cloud: upload 1,000 queued readings %8.1f ms (%6.1f), %.0f readings/s, %d "
          "requests: %d batches and %d push messages (one per new reading)\n",
          static_cast<long long>(held), upload, median(reporter.cpuTimes, "BM_Upload", held),
          1000.0 * kUploaded / upload, requests.batches + requests.pushes, requests.batches, requests.pushes);
  }
  loopbackCloud().sim->stop();
  benchmark::Shutdown();
  return 0;
}
