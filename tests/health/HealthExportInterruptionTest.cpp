// An export interrupted halfway: a process killed in the middle of exporting readings leaves each reading
// in the health store whole or not at all, keeps every reading whose export was reported, and leaves a
// store that opens and takes saves; a write that fails halfway keeps neither sample and says so.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Environment.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/SourceTree.h"
#include "platform/health/HealthDatabase.h"
#include "store/health/NXHealthKithManage.h"
#include "tests/health/HealthStoreFixture.h"

extern char** environ;

namespace healthtest {
namespace {

using health::AuthorizationStatus;
using Manage = NXHealthKithManage;

constexpr const char* kChildDirectory = "NX_HEALTH_EXPORT_CHILD_DIRECTORY";
constexpr const char* kChildPrefix = "NX_HEALTH_EXPORT_CHILD_PREFIX";
const std::string kReported = "exported ";

void permitAll() {
  for (const char* type : {kSystolic, kDiastolic, kHeartRate})
    health::HealthDatabase::shared().setAuthorizationStatus(type, AuthorizationStatus::SharingAuthorized);
}

// Starts one reading's export; the future tells whether the store reported it saved.
std::future<bool> startExport(const std::string& id, int n, std::function<void()> reported = nullptr) {
  platform::Date measured{1.4e9 + n * 60.0};
  auto saved = std::make_shared<std::promise<bool>>();
  Manage::saveReadingToHealthKitWithHKCorrelationObject(
      Manage::creatHKCorrelationWithWithHighP(120 + n % 40, 80, measured, id),
      Manage::creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierHeartRate, 70, measured, id),
      [saved, reported = std::move(reported)](bool success, const std::optional<health::HealthError>&) {
        if (success && reported) reported();
        saved->set_value(success);
      });
  return saved->get_future();
}

// The test program re-run as the child: it exports readings in its own data directory, one always queued
// behind the one being written so that a kill finds the store at work, and reports each export as its
// completion comes, until it is killed.
[[noreturn]] void exportUntilKilled(const char* directory, const char* prefix) {
  platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
  options.dataDirectory = directory;
  options.configurationFile = platform::sourceTree() / "config" / "app.json";
  platform::startEnvironment(options);
  permitAll();
  std::future<bool> previous;
  for (int n = 0;; ++n) {
    std::string id = prefix + std::to_string(n);
    std::future<bool> next = startExport(id, n, [line = kReported + id + "\n"] {
      if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(3);
    });
    if (previous.valid() && !previous.get()) std::_Exit(2);
    previous = std::move(next);
  }
}

class ExportingChild : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* directory = std::getenv(kChildDirectory))
      exportUntilKilled(directory, std::getenv(kChildPrefix));
  }
};
[[maybe_unused]] const auto* const kExportingChild = ::testing::AddGlobalTestEnvironment(new ExportingChild);

struct ChildRun {
  std::vector<std::string> reported;
  bool killed = false;
};

// Starts the child, kills it once it has reported `exports` exports, and collects every report it made.
ChildRun exportAndKill(const std::filesystem::path& directory, const std::string& prefix,
                       std::size_t exports) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  std::vector<std::string> variables = {std::string(kChildDirectory) + "=" + directory.string(),
                                        std::string(kChildPrefix) + "=" + prefix};
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=HealthExportInterruptionTest.*";
  char* arguments[] = {program.data(), filter.data(), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  ChildRun run;
  if (spawned != 0) {
    ::close(pipe[0]);
    return run;
  }
  FILE* reports = ::fdopen(pipe[0], "r");
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length;
  while ((length = ::getline(&line, &capacity, reports)) > 0) {
    std::string text(line, static_cast<std::size_t>(length));
    if (!text.starts_with(kReported)) continue;
    run.reported.push_back(
        text.substr(std::string(kReported).size(), text.size() - 1 - std::string(kReported).size()));
    if (run.reported.size() == exports && !run.killed) run.killed = ::kill(child, SIGKILL) == 0;
  }
  std::free(line);
  std::fclose(reports);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.killed = run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return run;
}

std::multiset<std::string> storedIdentifiers(const char* type) {
  std::multiset<std::string> found;
  for (const auto& object : health::HealthDatabase::shared().samples(type))
    found.insert(object->metadata()[Manage::kDataIdKey].stringValue());
  return found;
}

using HealthExportInterruptionTest = HealthStoreFixture;

TEST_F(HealthExportInterruptionTest, AKilledExportLeavesBothSamplesOrNeither) {
  std::filesystem::path childDirectory = dataDirectory() / "child";
  std::filesystem::path childStore = childDirectory / "HealthStore";
  std::set<std::string> reported, mayBeStored;
  int round = 0;
  for (std::size_t exports : {1, 4, 12, 30}) {
    std::string prefix = "round" + std::to_string(round++) + "-";
    ChildRun run = exportAndKill(childDirectory, prefix, exports);
    ASSERT_TRUE(run.killed) << "the child stopped before it was killed (" << run.reported.size()
                            << " exports)";
    reported.insert(run.reported.begin(), run.reported.end());
    mayBeStored.insert(run.reported.begin(), run.reported.end());
    mayBeStored.insert(prefix + std::to_string(run.reported.size()));  // its save may have committed

    // What the killed process left on disk, opened here as the next process would open it.
    platform::runProcessResets();
    std::filesystem::remove_all(storeFolder());
    std::filesystem::copy(childStore, storeFolder());
    std::multiset<std::string> correlations = storedIdentifiers(kPressure);
    std::multiset<std::string> heartRates = storedIdentifiers(kHeartRate);
    EXPECT_EQ(correlations, heartRates) << "a reading whole or not at all, and only once";
    for (const std::string& id : reported) EXPECT_TRUE(correlations.contains(id)) << id << " was reported";
    for (const std::string& id : correlations)
      EXPECT_TRUE(mayBeStored.contains(id)) << id << " was never exported";
  }
  permitAll();
  ASSERT_TRUE(startExport("after", 0).get()) << "the store takes saves after the kills";
  EXPECT_EQ(storedIdentifiers(kPressure).count("after"), 1u);
}

TEST_F(HealthExportInterruptionTest, AWriteFailingHalfwayKeepsNeitherSampleAndSaysSo) {
  permitAll();
  ASSERT_TRUE(startExport("first", 0).get());
  // The heart-rate sample's row is refused, as a full disk would refuse it after the correlation's rows.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((storeFolder() / "HealthStore.sqlite").c_str(), &db), SQLITE_OK);
  const char* refuse =
      "CREATE TRIGGER refuseHeartRate BEFORE INSERT ON samples"
      " WHEN NEW.type = 'HKQuantityTypeIdentifierHeartRate' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
  ASSERT_EQ(sqlite3_exec(db, refuse, nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(startExport("refused", 1).get()) << "the failure reaches the completion";
  EXPECT_EQ(storedIdentifiers(kPressure), std::multiset<std::string>{"first"});
  EXPECT_EQ(storedIdentifiers(kHeartRate), std::multiset<std::string>{"first"});

  ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuseHeartRate", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_TRUE(startExport("again", 2).get());
  EXPECT_EQ(storedIdentifiers(kHeartRate), (std::multiset<std::string>{"again", "first"}));
}

}  // namespace
}  // namespace healthtest
