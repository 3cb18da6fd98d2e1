// The upload and download loops against a simulated cloud that lets every access token expire and then
// fails the token refresh (once, twice, for good) and the sign-in (until it recovers): the loops sign in with
// the stored credentials, retry on a bounded backoff and tell the data delegate of each failure; in the end
// every queued reading reaches the cloud once and the download goes on from its time stamp.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/RunLoop.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"
#include "tests/Cloud4Function/support/LocalReadings.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

using cloudsim::SimFault;
using platform::Value;

constexpr const char* kName = "li.lei@example.com";
constexpr const char* kPassword = "s3cret";
constexpr int kForGood = 1000;

class TokenRecoveryEndToEndTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startAndUseLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    accountID = sim->store().createAccount(kName, Cloud4CommonToolClass::md5Digest(kPassword))->id;
    owner = std::to_string(accountID);
    // Two readings another phone put up before.
    sim->store().saveReadings(owner, {{{"PhoneDataID", "earlier-0"}, {"ChangeType", 1}},
                                      {{"PhoneDataID", "earlier-1"}, {"ChangeType", 1}}});
    facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    facade->setConfigureInfoWithDownloadMode(2);
    facade->setConfigureInfoWithApp(2);
    facade->setConfigureInfoWithServerType(8);
    data = std::make_shared<nxtest::RecordingDataDelegate>();
    facade->cloudInstanceDelegate = data;
    ASSERT_TRUE(facade->setConfigureInfoWithUserName(kName, kPassword, owner));
    facade->cloudCommandUploadUserDataWithType(0);
    facade->cloudCommandDownloadUserDataWithType(0);
    ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return downloadedStamp() == 2; }, 60));
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  std::int64_t downloadedStamp() { return Cloud4RunLogClass().getTimestampWithDataType(0, owner); }
  void queue(int count) {
    platform::Array readings;
    for (int i = 0; i < count; ++i) readings.push_back(nxtest::localReading("reading-" + std::to_string(i)));
    ASSERT_TRUE(facade->cloudCommandAddActionLogWithUserData(readings, 0, 1, owner));
  }
  std::size_t pending() { return Cloud4GenerateLogClass().countActionLogWithDataType(0, owner); }
  bool drained(double limit) {
    return platform::RunLoop::main().advanceUntil([&] { return pending() == 0; }, limit);
  }
  // How often each reading went up with a token the cloud takes now: the batches it accepted.
  std::map<std::string, int> accepted() {
    std::map<std::string, int> times;
    std::string valid = facade->commandGetTokenForUser(owner);
    for (const cloudsim::SimRecordedRequest& request : sim->requestsFor("bp_upload")) {
      if (request.form.at("VerifyToken") != valid) continue;
      for (const auto& record : nlohmann::json::parse(request.form.at("UploadData")))
        ++times[record["PhoneDataID"].get<std::string>()];
    }
    return times;
  }
  std::size_t failuresHeard(const std::string& error) {
    return static_cast<std::size_t>(std::count_if(
        data->calls.begin(), data->calls.end(),
        [&](const auto& call) { return call.starts_with("uploadFailed") && call.ends_with(" " + error); }));
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<NXCloud4CoreClass> facade;
  std::shared_ptr<nxtest::RecordingDataDelegate> data;
  std::int64_t accountID = 0;
  std::string owner;
};

struct Faults {
  const char* name;
  int refreshFailures;
  int signInFailures;
};

void PrintTo(const Faults& faults, std::ostream* out) {
  *out << faults.name;
}

class TokenRecoveryTest : public TokenRecoveryEndToEndTest, public testing::WithParamInterface<Faults> {};

// Each round (a refresh, then a sign-in) fails until the last; every round without a token reaches the data
// delegate.
TEST_P(TokenRecoveryTest, AFailedRefreshSignsInAgainAndNoReadingIsLeftBehind) {
  const Faults& faults = GetParam();
  sim->store().expireTokens(accountID);
  sim->script("token_refresh", SimFault::htmlError(), faults.refreshFailures);
  sim->script("verify", SimFault::htmlError(), faults.signInFailures);
  std::size_t signInsBefore = sim->requestsFor("verify").size();
  queue(3);
  ASSERT_TRUE(drained(3600));

  int rounds = faults.signInFailures + 1;
  EXPECT_EQ(sim->requestsFor("verify").size() - signInsBefore, static_cast<std::size_t>(rounds));
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), static_cast<std::size_t>(rounds));
  // Every round that ended without a token was heard. In the last, the upload hears the failed refresh only
  // where its reply came before the new token: the download loop, restarted too, may have made the refresh.
  std::size_t heard = failuresHeard("104");
  EXPECT_GE(heard, static_cast<std::size_t>(std::max(rounds - 1, 1)));
  EXPECT_LE(heard, static_cast<std::size_t>(rounds));
  EXPECT_EQ(sim->store().readings(owner).size(), 5u);
  EXPECT_EQ(accepted(), (std::map<std::string, int>{{"reading-0", 1}, {"reading-1", 1}, {"reading-2", 1}}));

  // The download goes on with the new token from where it stood.
  std::string valid = facade->commandGetTokenForUser(owner);
  auto downloadWithNewToken = [&]() -> std::optional<cloudsim::SimRecordedRequest> {
    for (const auto& request : sim->requestsFor("bp_download"))
      if (request.form.at("VerifyToken") == valid) return request;
    return std::nullopt;
  };
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return downloadWithNewToken().has_value(); }, 60));
  EXPECT_EQ(downloadWithNewToken()->form.at("TS"), "2");
}

INSTANTIATE_TEST_SUITE_P(Faults, TokenRecoveryTest,
                         testing::Values(Faults{"RefreshFailsOnce", 1, 0}, Faults{"RefreshFailsTwice", 2, 1},
                                         Faults{"RefreshFailsForGood", kForGood, 0},
                                         Faults{"EverythingFailsUntilTheCloudRecovers", kForGood, 4}),
                         [](const testing::TestParamInfo<Faults>& info) { return info.param.name; });

// While the cloud takes no sign-in, the rounds come ever less often, but never further apart than the
// download interval.
TEST_F(TokenRecoveryEndToEndTest, TheRetriesBackOffToTheDownloadInterval) {
  sim->store().expireTokens(accountID);
  sim->script("token_refresh", SimFault::htmlError(), kForGood);
  sim->script("verify", SimFault::htmlError(), kForGood);
  queue(1);
  platform::RunLoop& loop = platform::RunLoop::main();
  std::vector<double> signIns;
  for (std::size_t seen = sim->requestsFor("verify").size(); signIns.size() < 11; ++seen) {
    ASSERT_TRUE(loop.advanceUntil([&] { return sim->requestsFor("verify").size() > seen; }, 1000));
    signIns.push_back(loop.now());
  }
  std::vector<double> gaps;
  for (std::size_t i = 1; i < signIns.size(); ++i) gaps.push_back(std::round(signIns[i] - signIns[i - 1]));
  EXPECT_EQ(gaps, (std::vector<double>{5, 10, 20, 40, 80, 160, 320, 640, 900, 900}));
  EXPECT_EQ(failuresHeard("104"), signIns.size());
  EXPECT_EQ(pending(), 1u);
}

}  // namespace
