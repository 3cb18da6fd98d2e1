// The silent sign-in of the stored account against the loopback cloud when the splash ends: sign-in with
// queue 118, the profile download with 110 and its merge; a stale password or a deleted account goes to the
// account prompts; answers of other queues only clear the delegate.

#include <gmock/gmock.h>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "store/services/StoreAccountPrompts.h"
#include "tests/app/ShellFixture.h"

namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct RecordingPrompts : StoreAccountPrompts {
  std::vector<std::string> shown;
  void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, std::int64_t appUserID,
                                               std::int64_t userID) override {
    shown.push_back(errorID + " " + std::to_string(appUserID) + " " + std::to_string(userID));
  }
};

class SilentSignInTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StoreAccountPrompts::install(prompts);
  }
  // The queue numbers of the sign-in and profile requests, in the order the cloud received them.
  std::vector<std::string> silentRequests() const {
    std::vector<std::string> seen;
    for (const std::string& request : accountRequests())
      if (request == "verify 118" || request == "user_download 110") seen.push_back(request);
    return seen;
  }
  std::shared_ptr<NXCloud4CoreClass> facade() const { return NXCloud4CoreClass::getCloudCoreClassInstance(); }
  std::shared_ptr<RecordingPrompts> prompts = std::make_shared<RecordingPrompts>();
};

TEST_F(SilentSignInTest, SignsInThenDownloadsAndMergesTheProfile) {
  auto holder = keepAccount(shelltest::kHolderName,
                            {{"Name", "王小明"}, {"Birthday", 400000000}, {"Height", 172}, {"Weight", 68.5}});
  launch();
  EXPECT_THAT(silentRequests(), IsEmpty());
  passSplash();
  EXPECT_THAT(silentRequests(), ElementsAre("verify 118", "user_download 110"));
  EXPECT_EQ(holder->name(), "王小明");
  EXPECT_EQ(holder->height(), 172);
  EXPECT_FALSE(StoreStack::shared().managedObjectContext()->hasChanges());
  EXPECT_FALSE(facade()->cloudUserLoginDelegate);
  EXPECT_FALSE(facade()->cloudUserDataDownloadDelegate);
  EXPECT_THAT(prompts->shown, IsEmpty());
}

TEST_F(SilentSignInTest, AStalePasswordAndADeletedAccountReachTheAccountPrompts) {
  auto holder = keepAccount();
  std::int64_t number = holder->cloudSerialNumber().value_or(0);
  sim->store().setPassword(number, "changed elsewhere");
  launch();
  passSplash();
  EXPECT_THAT(prompts->shown, ElementsAre("204 " + std::to_string(number) + " " + std::to_string(number)));
  EXPECT_TRUE(sim->requestsFor("user_download").empty());

  prompts->shown.clear();
  sim->script("verify", cloudsim::SimFault::code(cloudsim::SimCode::kNoSuchAccount));
  delegate->cloudUserLoginFailed("209", Value(0));  // another screen's request: nothing but the delegate
  EXPECT_THAT(prompts->shown, IsEmpty());
  delegate->cloudUserLoginFailed("209", Value(118));
  EXPECT_THAT(prompts->shown, ElementsAre("209 " + std::to_string(number) + " " + std::to_string(number)));
}

// Without a kept token the facade signs the account in of its own accord too (queue -1), and both sign-ins
// may be in flight when the splash ends: the stale password is prompted once whichever answer comes last.
class SilentSignInOrderTest : public SilentSignInTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SilentSignInOrderTest, AStalePasswordIsPromptedWhicheverSignInIsAnsweredLast) {
  auto holder = keepAccount();
  std::int64_t number = holder->cloudSerialNumber().value_or(0);
  sim->store().setPassword(number, "changed elsewhere");
  sim->scriptQueue("verify", GetParam(), cloudsim::SimFault::slow(0.5), 4);
  launch();
  passSplash();
  EXPECT_THAT(prompts->shown, ElementsAre("204 " + std::to_string(number) + " " + std::to_string(number)));
}

INSTANTIATE_TEST_SUITE_P(AnsweredLast, SilentSignInOrderTest, ::testing::Values("118", "-1"),
                         [](const auto& info) {
                           return std::string(info.param[0] == '-' ? "Own" : "Silent");
                         });

TEST_F(SilentSignInTest, WithoutTheCloudTheProfileIsStillAskedForAndTheHomeScreenStays) {
  keepAccount();
  sim->stop();
  launch();
  passSplash();
  EXPECT_EQ(topScreen(), home());
  EXPECT_FALSE(facade()->cloudUserLoginDelegate);
  // The download waits for a token the failed sign-in never brought, then reports its error.
  advance(platform::Configuration::shared().number("cloud.tokenWaitLimitSeconds") + 2);
  EXPECT_FALSE(facade()->cloudUserDataDownloadDelegate);
}

TEST_F(SilentSignInTest, AnAnswerForAnotherQueueOnlyClearsTheDelegate) {
  keepAccount();
  launch();
  facade()->cloudUserLoginDelegate = delegate;
  delegate->cloudUserLoginSuccess(Value(1), Value(0));
  EXPECT_FALSE(facade()->cloudUserLoginDelegate);
  EXPECT_FALSE(facade()->cloudUserDataDownloadDelegate);
  runUntilIdle();
  EXPECT_TRUE(sim->requestsFor("user_download").empty());
}

}  // namespace
