// The demo's wait for its reading to reach the cloud, against the loopback cloud and the real upload loop:
// the verdict starts from what happened since the reading was saved and follows the reading's own entry
// (taken by the cloud before the wait began, taken while it goes on, also while another reading stays queued,
// never queued, gone from a queue kept aside as damaged, in a queue that cannot be read), the wait gives
// up only when the cloud accepts nothing for its time limit, however long a queue takes as a whole, and its
// search of a long queue holds a few entries parsed at a time.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/demo/ReadingUploadWatch.h"
#include "app/startup/ShellServicesStartup.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/Cloud4Function/support/SignedInHolder.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

using Verdict = ReadingUploadWatch::Verdict;

constexpr const char* kName = "li.lei@example.com";
constexpr const char* kPassword = "s3cret";
constexpr int kHolderBloodPressure = 0;
constexpr double kStallLimit = 20;

// What becomes of the owner's queue file between the reading's save and the wait.
enum class QueueFault {
  none,
  damaged,     // folded into its file, whose bytes are then no property list: kept aside when next met
  unreadable,  // a folder in the file's place: no one can open it as a file, root neither
};

class ReadingUploadWatchTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startAndUseLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kUploadDataSuccessNotification, [this](const platform::Notification&) { ++accepted; });
    installApplicationServices();
    holderNumber = nxtest::signInHolder(*sim, kName, kPassword, "")->cloudSerialNumber().value_or(0);
    owner = std::to_string(holderNumber);
    facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    ASSERT_TRUE(until([&] { return facade->configureInfoIsComplete(); }));
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  bool until(const std::function<bool()>& done) { return platform::RunLoop::main().advanceUntil(done, 300); }
  // A new reading of the account holder, saved as a measurement saves it; its identifier.
  std::string saveReading(int minutes = 0) {
    auto reading = NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        120 + minutes, 80, 70, 0, 5, platform::Date{nxtest::kTestStartSeconds - 3600 + 60.0 * minutes},
        platform::Data(150, 0x40), 0, "KA10L", "A1B2C3D4E5F6", std::nullopt, "single", "single");
    EXPECT_NE(reading, nullptr);
    return reading ? reading->bpDataID().value_or("") : "";
  }
  std::size_t pending() const {
    return Cloud4GenerateLogClass().countActionLogWithDataType(kHolderBloodPressure, owner);
  }
  std::filesystem::path queueFile() const {
    return *Cloud4GenerateLogClass().getLogPathWithDataType(kHolderBloodPressure, owner);
  }
  void breakQueue(QueueFault fault) {
    PropertyListArrayFile queue(queueFile());
    switch (fault) {
      case QueueFault::none:
        return;
      case QueueFault::damaged:
        ASSERT_TRUE(queue.fold());
        std::ofstream(queueFile(), std::ios::trunc) << "<?xml version=\"1.0\"?><plist><array><dict>";
        return;
      case QueueFault::unreadable:
        ASSERT_TRUE(queue.remove());
        ASSERT_TRUE(std::filesystem::create_directory(queueFile()));
        return;
    }
  }
  bool cloudHolds(const std::string& reading) {
    for (const cloudsim::SimReading& held : sim->store().readings(owner))
      if (held.id == reading) return true;
    return false;
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::int64_t holderNumber = 0;
  std::string owner;
  std::shared_ptr<NXCloud4CoreClass> facade;
  int accepted = 0;
};

TEST_F(ReadingUploadWatchTest, TheVerdictStartsFromWhatHappenedSinceTheReadingWasSaved) {
  struct Case {
    const char* what;
    bool cloudAnswersFirst;  // the upload ends before the wait begins
    bool refusedAhead;       // queued before it, a reading the cloud never takes stays in the queue
    bool queuedNowhere;      // the account lost its cloud user number: the reading is saved, not queued
    QueueFault fault;        // done to the queue after the save, before any upload pass reads it
    Verdict verdict;
    bool atOnce;
  };
  const Case cases[] = {
      {"taken by the cloud before the wait began", true, false, false, QueueFault::none, Verdict::uploaded,
       true},
      {"taken while the wait goes on", false, false, false, QueueFault::none, Verdict::uploaded, false},
      {"taken while a reading the cloud refuses stays queued", false, true, false, QueueFault::none,
       Verdict::uploaded, false},
      {"gone with its queue, kept aside as damaged", false, false, false, QueueFault::damaged,
       Verdict::leftQueue, true},
      {"in a queue that cannot be read", false, false, false, QueueFault::unreadable,
       Verdict::queueUnreadable, true},
      {"never queued", false, false, true, QueueFault::none, Verdict::notQueued, true},
  };
  int minutes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.refusedAhead) {
      // One at a time: the refused reading goes to the back of the queue, and the next one goes up.
      facade->setErrorDataUploadNubMax(platform::Value(1), platform::Value(kHolderBloodPressure));
      sim->store().refuseReading(saveReading(++minutes));
    }
    if (c.queuedNowhere) NXUserDatabaseControllerYQ::getCurrentUser()->setCloudSerialNumber(std::nullopt);

    ReadingUploadWatch watch(kHolderBloodPressure, owner);
    const int acceptedBefore = accepted;
    runUntilIdle();  // no upload pass in flight: the next one is a timer away
    const std::string reading = saveReading(++minutes);
    breakQueue(c.fault);
    if (c.cloudAnswersFirst) {
      ASSERT_TRUE(until([&] { return accepted > acceptedBefore && pending() == 0; }));
    }
    std::optional<Verdict> verdict;
    watch.follow(reading, kStallLimit, [&verdict](Verdict found) { verdict = found; });
    EXPECT_EQ(verdict.has_value(), c.atOnce);
    ASSERT_TRUE(until([&] { return verdict.has_value(); }));
    EXPECT_EQ(*verdict, c.verdict);
    EXPECT_EQ(cloudHolds(reading), c.verdict == Verdict::uploaded);
    EXPECT_EQ(watch.queuedEntry(reading).has_value(), !c.queuedNowhere);
    if (c.fault == QueueFault::unreadable) std::filesystem::remove(queueFile());
  }
}

TEST_F(ReadingUploadWatchTest, TheWaitGivesUpOnlyWhenTheCloudAcceptsNoUploadForItsTimeLimit) {
  // A queue that goes up a batch at a time, each accepted within the limit, all of it in more than the limit.
  facade->setErrorDataUploadNubMax(platform::Value(1), platform::Value(kHolderBloodPressure));
  ReadingUploadWatch watch(kHolderBloodPressure, owner);
  std::string last;
  for (int minutes = 0; minutes < 31; ++minutes) last = saveReading(minutes);
  ASSERT_TRUE(until([&] { return accepted > 0; }));
  ASSERT_GT(pending(), 1u);
  const double limit = 1.0;
  const double started = platform::RunLoop::main().now();
  std::optional<Verdict> verdict;
  watch.follow(last, limit, [&verdict](Verdict found) { verdict = found; });
  ASSERT_TRUE(until([&] { return verdict.has_value(); }));
  EXPECT_EQ(verdict, Verdict::uploaded);
  EXPECT_GT(platform::RunLoop::main().now() - started, limit);
  EXPECT_TRUE(cloudHolds(last));

  // The cloud gone: nothing is accepted, and the wait gives up at its limit, not before.
  sim->stop();
  const std::string stuck = saveReading(40);
  verdict.reset();
  watch.follow(stuck, kStallLimit, [&verdict](Verdict found) { verdict = found; });
  advance(kStallLimit - 0.1);
  EXPECT_FALSE(verdict.has_value());
  ASSERT_TRUE(until([&] { return verdict.has_value(); }));
  EXPECT_EQ(verdict, Verdict::stalled);
  EXPECT_EQ(pending(), 1u);
}

// The search at the wait's start parses one window of the queue at a time, however far back its reading
// lies: with 10,000 uploads pending, the whole queue parsed at once took hundreds of megabytes.
TEST_F(ReadingUploadWatchTest, TheSearchHoldsOneWindowOfTheQueueParsedAtATime) {
  constexpr std::size_t kWindow = PropertyListArrayFile::kVisitWindow;
  sim->stop();  // nothing leaves the queue meanwhile
  ReadingUploadWatch watch(kHolderBloodPressure, owner);
  std::string last;
  for (int minutes = 0; minutes <= static_cast<int>(2 * kWindow); ++minutes) last = saveReading(minutes);
  const std::size_t queued = pending();
  ASSERT_GT(queued, 2 * kWindow);

  // The upload loop reads the queue on threads of its own.
  std::vector<std::size_t> parsed;
  PropertyListArrayFile::setParseObserver(
      [&parsed, searching = std::this_thread::get_id()](std::size_t entries) {
        if (std::this_thread::get_id() == searching) parsed.push_back(entries);
      });
  std::optional<Verdict> verdict;
  watch.follow(last, kStallLimit, [&verdict](Verdict found) { verdict = found; });
  PropertyListArrayFile::setParseObserver(nullptr);

  EXPECT_FALSE(verdict.has_value());  // found queued: the wait goes on
  EXPECT_GE(std::accumulate(parsed.begin(), parsed.end(), std::size_t{0}), queued);
  EXPECT_THAT(parsed, ::testing::Each(::testing::Le(kWindow)));
}

}  // namespace
