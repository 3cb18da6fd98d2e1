// A process uploading pending readings is killed in the middle of its work: just after the cloud accepted a
// batch and before the batch left the queue, and at random moments. Started again on the same data
// directory, it goes on until the queue is empty; the cloud then holds every queued reading exactly once.
//
// NX_UPLOAD_KILLS sets the number of random kills.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/HttpCloudTransport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/Cloud4Function/support/LocalReadings.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

constexpr const char* kChildTest = "UploadKillChild.UploadsUntilKilled";
constexpr const char* kDirectoryVariable = "NX_UPLOAD_CHILD_DIRECTORY";
constexpr const char* kCloudVariable = "NX_UPLOAD_CHILD_CLOUD";
constexpr const char* kKillAtVariable = "NX_UPLOAD_CHILD_KILL_AT";
constexpr const char* kName = "li.lei@example.com";
constexpr const char* kPassword = "s3cret";
constexpr int kHolderBloodPressure = 0;

std::size_t pending(const std::string& owner) {
  return Cloud4GenerateLogClass().countActionLogWithDataType(kHolderBloodPressure, owner);
}

// --- the child --------------------------------------------------------------------------------------------

// The application's transport, dying as the reply of the chosen upload arrives: the cloud has the batch,
// the queue still holds it.
class KillingTransport : public HttpCloudTransport {
 public:
  explicit KillingTransport(long killAt) : killAt_(killAt) {}
  std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) override {
    bool upload = request.url.find("/bp_upload.") != std::string::npos;
    return HttpCloudTransport::send(std::move(request),
                                    [this, upload, completion](const CloudTransportResult& result) {
                                      if (upload && result.errorCode == 0 && ++replies_ == killAt_)
                                        ::raise(SIGKILL);
                                      completion(result);
                                    });
  }

 private:
  long killAt_;
  long replies_ = 0;
};

// Signs the account holder in on the given directory and uploads until the queue is empty.
TEST(UploadKillChild, UploadsUntilKilled) {
  const char* directory = std::getenv(kDirectoryVariable);
  if (!directory) GTEST_SKIP() << "only run as the child of the upload kill tests";
  platform::RunLoop::main().resetVirtual(platform::Date{nxtest::kTestStartSeconds});
  if (!nxtest::startEnvironmentIn(directory)) std::_Exit(3);
  nxtest::useLoopbackCloud(std::getenv(kCloudVariable));
  if (const char* killAt = std::getenv(kKillAtVariable))
    CloudTransport::install(std::make_shared<KillingTransport>(std::atol(killAt)));
  StoreCloudServices::install(NXCloud4CoreClass::getCloudCoreClassInstance());
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder) std::_Exit(3);
  std::string owner = std::to_string(holder->cloudSerialNumber().value_or(0));
  CloudMode::setCloudModel(8, holder);
  if (!platform::RunLoop::main().advanceUntil([&] { return pending(owner) == 0; }, 3600)) std::_Exit(4);
  nxtest::ChildProcess::report("drained");
  std::_Exit(0);
}

// --- the parent -------------------------------------------------------------------------------------------

class UploadKillTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    owner =
        std::to_string(sim->store().createAccount(kName, Cloud4CommonToolClass::md5Digest(kPassword))->id);
  }
  void TearDown() override {
    sim->stop();
    TestEnvironment::TearDown();
  }
  std::filesystem::path childDirectory() const { return dataDirectory() / "child"; }

  // Readings "reading-<first>" ... queued for the account holder of the child's directory.
  void queue(int first, int count) {
    ASSERT_TRUE(nxtest::startEnvironmentIn(childDirectory()));
    if (!NXUserDatabaseControllerYQ::getCurrentUser()) {
      auto context = StoreStack::shared().managedObjectContext();
      auto holder = context->insertNewObject<User>();
      holder->setNuvexaCloud(kName);
      holder->setPassword(kPassword);
      holder->setCloudSerialNumber(std::stoll(owner));
      ASSERT_TRUE(context->save());
      NXUserDatabaseControllerYQ::setCurrentUser(kName);
    }
    platform::Array readings;
    for (int i = first; i < first + count; ++i)
      readings.push_back(nxtest::localReading("reading-" + std::to_string(i)));
    ASSERT_TRUE(Cloud4GenerateLogClass().addActionLogWithData(readings, kHolderBloodPressure, 1, owner));
    queuedIds += count;
    ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));  // lets go of the child's directory
  }
  nxtest::ChildProcess start(long killAt = 0) {
    nxtest::ChildProcess::Environment environment = {{kDirectoryVariable, childDirectory().string()},
                                                     {kCloudVariable, sim->url()}};
    if (killAt > 0) environment.emplace_back(kKillAtVariable, std::to_string(killAt));
    return nxtest::ChildProcess(kChildTest, environment);
  }
  // A child without a kill empties the queue; the cloud then holds every queued reading once.
  void expectDrainedAndHeldOnce() {
    nxtest::ChildProcess child = start();
    EXPECT_EQ(child.readLine(60), "drained");
    child.wait();
    ASSERT_TRUE(nxtest::startEnvironmentIn(childDirectory()));
    EXPECT_EQ(pending(owner), 0u);
    std::vector<cloudsim::SimReading> held = sim->store().readings(owner);
    std::set<std::string> ids;
    for (const cloudsim::SimReading& reading : held) ids.insert(reading.id);
    EXPECT_EQ(held.size(), static_cast<std::size_t>(queuedIds));
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(queuedIds));
    for (int i = 0; i < queuedIds; ++i) EXPECT_TRUE(ids.contains("reading-" + std::to_string(i))) << i;
    ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::string owner;
  int queuedIds = 0;
};

TEST_F(UploadKillTest, AKillBetweenTheCloudsAnswerAndTheTrimLosesNothingAndDuplicatesNothing) {
  queue(0, 120);
  for (long killAt : {1L, 2L}) {
    SCOPED_TRACE(killAt);
    nxtest::ChildProcess child = start(killAt);
    EXPECT_EQ(child.readLine(60), std::nullopt);
    int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  }
  // The first batch went up twice, once before each kill; the cloud kept one of each reading.
  EXPECT_EQ(sim->store().readings(owner).size(), 100u);
  expectDrainedAndHeldOnce();
}

TEST_F(UploadKillTest, KillsAtRandomMomentsLoseNothingAndDuplicateNothing) {
  const char* wanted = std::getenv("NX_UPLOAD_KILLS");
  int kills = std::max(1, wanted ? std::atoi(wanted) : 3);
  std::mt19937 random(std::random_device{}());
  int killed = 0;
  for (int round = 0; round < kills; ++round) {
    queue(queuedIds, 60);
    nxtest::ChildProcess child = start();
    double moment = std::uniform_real_distribution<double>(0, 0.3)(random);
    if (child.readLine(moment)) continue;  // drained before its kill
    child.kill();
    ++killed;
  }
  expectDrainedAndHeldOnce();
  std::printf("%d of %d uploading processes killed; %d readings in the cloud, each once\n", killed, kills,
              queuedIds);
}

}  // namespace
