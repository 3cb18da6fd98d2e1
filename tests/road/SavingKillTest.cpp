// A process saving readings is killed in the middle of its work, at chosen points (just before or after the
// upload queue's append, inside the store's commit) and at random moments. After every kill the data
// directory, opened again as the next start opens it, must hold each reading that was reported saved in the
// store and once in the upload queue, and every reading of the store must be queued exactly once.
//
// NX_SAVING_KILLS sets the number of random kills (tests/road/saving-kills.sh runs many).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"
#include "app/startup/StoreServicesStartup.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kChildTest = "SavingChild.SavesReadingsUntilKilled";
constexpr const char* kDirectoryVariable = "NX_SAVING_CHILD_DIRECTORY";
constexpr const char* kFirstVariable = "NX_SAVING_CHILD_FIRST";
constexpr const char* kKillVariable = "NX_SAVING_CHILD_KILL";
constexpr const char* kKillAtVariable = "NX_SAVING_CHILD_KILL_AT";
constexpr const char* kCountVariable = "NX_SAVING_CHILD_COUNT";
constexpr int kHolderBloodPressure = 0;
constexpr double kFirstMeasurement = 1434326400;  // 2015-06-15
constexpr const char* kHolderName = "li.lei@example.com";
constexpr std::int64_t kHolderNumber = 52341;

// --- the child --------------------------------------------------------------------------------------------

std::int64_t variable(const char* name, std::int64_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::atoll(text) : otherwise;
}

// The application's upload queue, with a kill just before or just after the chosen append.
class KillingUploadQueue : public UploadQueueForStore {
 public:
  KillingUploadQueue(bool before, std::int64_t at) : before_(before), at_(at) {}
  void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) override {
    bool chosen = ++appends_ == at_;
    if (chosen && before_) ::raise(SIGKILL);
    UploadQueueForStore::uploadDataToCloudWithData(data, dataChangeType);
    if (chosen && !before_) ::raise(SIGKILL);
  }

 private:
  bool before_;
  std::int64_t at_;
  std::int64_t appends_ = 0;
};

int killInCommit(void* count) {
  if (--*static_cast<std::int64_t*>(count) == 0) ::raise(SIGKILL);
  return 0;
}

// The account holder signed in, made at the first start.
bool signIn() {
  if (!NXUserDatabaseControllerYQ::getOneUser(kHolderName)) {
    auto context = StoreStack::shared().managedObjectContext();
    if (!context) return false;
    auto holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kHolderName);
    holder->setCloudSerialNumber(kHolderNumber);
    if (!context->save()) return false;
  }
  NXUserDatabaseControllerYQ::setCurrentUser(kHolderName);
  return true;
}

// Saves readings for the account holder, one at a time as they are measured, and reports each one's
// identifier once the saver has answered.
TEST(SavingChild, SavesReadingsUntilKilled) {
  const char* directory = std::getenv(kDirectoryVariable);
  if (!directory) GTEST_SKIP() << "only run as the child of the saving kill tests";
  if (!nxtest::startEnvironmentIn(directory)) std::_Exit(3);
  installStoreServices();
  if (!signIn()) std::_Exit(4);

  std::string kill = std::getenv(kKillVariable) ? std::getenv(kKillVariable) : "";
  std::int64_t at = variable(kKillAtVariable, 0);
  if (kill == "before-queue" || kill == "after-queue")
    StoreUploadQueueServices::install(std::make_shared<KillingUploadQueue>(kill == "before-queue", at));
  static std::int64_t commitsLeft = at;
  if (kill == "in-commit")
    sqlite3_commit_hook(StoreStack::shared().persistentStoreCoordinator()->database().handle(), killInCommit,
                        &commitsLeft);

  std::int64_t first = variable(kFirstVariable, 0);
  std::int64_t count = variable(kCountVariable, 1000000);
  platform::Data wave(150, 0x40);
  for (std::int64_t i = first; i < first + count; ++i) {
    auto reading = NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        120 + i % 40, 80 + i % 20, 60 + i % 30, 0, 5, platform::Date{kFirstMeasurement + 60.0 * i}, wave, 0,
        "KA10L", "A1B2C3D4E5F6", std::nullopt, "single", "single");
    if (!reading) std::_Exit(5);
    nxtest::ChildProcess::report(reading->bpDataID().value_or(""));
  }
  std::_Exit(0);
}

// --- the parent -------------------------------------------------------------------------------------------

struct Tally {
  std::set<std::string> reported;
  int kills = 0;
  std::size_t queuedNotStored = 0;
};

class SavingKillTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path childDirectory() const { return dataDirectory() / "child"; }

  nxtest::ChildProcess start(const std::string& kill, std::int64_t at, std::int64_t first,
                             std::int64_t count = 1000000) {
    return nxtest::ChildProcess(kChildTest, {{kDirectoryVariable, childDirectory().string()},
                                             {kFirstVariable, std::to_string(first)},
                                             {kKillVariable, kill},
                                             {kKillAtVariable, std::to_string(at)},
                                             {kCountVariable, std::to_string(count)}});
  }

  // Every line the child reports until it ends.
  void collect(nxtest::ChildProcess& child, Tally& tally) {
    while (auto line = child.readLine(30)) tally.reported.insert(*line);
    child.wait();
  }

  // Opens the child's data directory as the next start would and checks what it holds.
  void expectNothingLostOrDuplicated(Tally& tally) {
    ASSERT_TRUE(nxtest::startEnvironmentIn(childDirectory()));
    std::multiset<std::string> stored, queued;
    if (auto holder = NXUserDatabaseControllerYQ::getOneUser(kHolderName))
      for (const auto& reading : holder->bpMeasureResult()) stored.insert(reading->bpDataID().value_or(""));
    for (const platform::Value& entry : Cloud4GenerateLogClass().readActionLogWithDataType(
             kHolderBloodPressure, std::to_string(kHolderNumber)))
      queued.insert(entry["PhoneDataID"].string());

    for (const std::string& id : tally.reported) {
      EXPECT_EQ(stored.count(id), 1u) << "reported saved, not stored once: " << id;
      EXPECT_EQ(queued.count(id), 1u) << "reported saved, not queued once: " << id;
    }
    for (const std::string& id : stored) EXPECT_EQ(queued.count(id), 1u) << "stored, not queued once: " << id;
    for (const std::string& id : queued) EXPECT_LE(stored.count(id), 1u) << "stored twice: " << id;
    tally.queuedNotStored = 0;
    for (const std::string& id : queued) tally.queuedNotStored += stored.count(id) == 0;
    ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));  // lets go of the child's directory
  }
};

TEST_F(SavingKillTest, AKillJustBeforeOrAfterTheQueueOrInTheCommitLosesNothingReportedSaved) {
  Tally tally;
  const std::pair<const char*, int> points[] = {{"before-queue", 3}, {"after-queue", 2}, {"in-commit", 2}};
  std::int64_t first = 0;
  for (const auto& [kill, at] : points) {
    SCOPED_TRACE(kill);
    nxtest::ChildProcess child = start(kill, at, first);
    collect(child, tally);
    ++tally.kills;
    expectNothingLostOrDuplicated(tally);
    first += 1000;
  }
  EXPECT_EQ(tally.reported.size(), 2u + 1u + 1u);
  // After the kills the directory works as before.
  nxtest::ChildProcess child = start("", 0, first, 3);
  collect(child, tally);
  expectNothingLostOrDuplicated(tally);
  EXPECT_EQ(tally.reported.size(), 4u + 3u);
}

TEST_F(SavingKillTest, KillsAtRandomMomentsLoseNothingReportedSaved) {
  std::int64_t kills = std::max<std::int64_t>(1, variable("NX_SAVING_KILLS", 3));
  std::mt19937 random(std::random_device{}());
  Tally tally;
  for (std::int64_t round = 0; round < kills; ++round) {
    nxtest::ChildProcess child = start("", 0, round * 1000);
    // The child first reports a reading or two, then dies at a random moment of one of its next saves.
    int before = std::uniform_int_distribution<int>(1, 2)(random);
    for (int i = 0; i < before; ++i) {
      auto line = child.readLine(30);
      ASSERT_TRUE(line) << "the child stopped before its kill";
      tally.reported.insert(*line);
    }
    // A moment from now, however fast the child saves: it must not reach the next round's readings.
    const auto killAt =
        std::chrono::steady_clock::now() +
        std::chrono::duration<double>(std::uniform_real_distribution<double>(0, 0.008)(random));
    for (;;) {
      const double left = std::chrono::duration<double>(killAt - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      auto line = child.readLine(left);
      if (!line) break;
      tally.reported.insert(*line);
    }
    child.kill();
    ++tally.kills;
    expectNothingLostOrDuplicated(tally);
    if (HasFailure()) break;
  }
  std::printf(
      "%d kills: %zu readings reported saved, every one stored and queued once; %zu queued but not "
      "stored (killed between the append and the commit)\n",
      tally.kills, tally.reported.size(), tally.queuedNotStored);
}

}  // namespace
