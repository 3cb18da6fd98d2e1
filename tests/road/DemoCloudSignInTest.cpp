// The demo's account holder signing in to the loopback cloud as a new user would, and again as a known one;
// a phone that keeps the account makes a new cloud know it without signing in.

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/demo/DemoCloudSignIn.h"
#include "app/startup/CloudServicesStartup.h"
#include "app/startup/StoreServicesStartup.h"
#include "app/window/ApplicationStart.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimDemoAccount.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;
// Only a cloud that never answers reaches these; a busy machine comes well within them. A registration
// sends two requests, each with its own limit, and always ends within both.
constexpr double kRequestTimeLimitSeconds = 60;
constexpr double kRegistrationTimeLimitSeconds = 3 * kRequestTimeLimitSeconds;

// Counts the times a file is replaced (a new version renamed into place) while it is watched.
class ReplacementCounter {
 public:
  explicit ReplacementCounter(const std::filesystem::path& file) : name_(file.filename().string()) {
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(descriptor_, file.parent_path().c_str(), IN_MOVED_TO);
  }
  ~ReplacementCounter() { ::close(descriptor_); }
  int count() {
    alignas(inotify_event) char buffer[8192];
    ssize_t length;
    while ((length = ::read(descriptor_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + length;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len && name_ == event->name) ++replaced_;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return replaced_;
  }

 private:
  std::string name_;
  int descriptor_ = -1;
  int replaced_ = 0;
};

class DemoCloudSignInTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    startCloud("cloud-sim");
  }
  // A cloud of its own data folder, as each run of the demo has.
  void startCloud(const std::string& folder) {
    if (sim) sim->stop();
    cloudsim::CloudSimOptions options;
    options.dataDirectory = dataDirectory() / folder;
    options.certificate = kCertificates / "loopback.pem";
    options.key = kCertificates / "loopback.key";
    sim = std::make_unique<cloudsim::CloudSim>(options);
    ASSERT_TRUE(sim->start());
    connect();
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }
  void connect() {
    platform::Configuration::shared().set("cloud.hosts.china", sim->url());
    platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
    installStoreServices();
    installCloudServices();
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
};

TEST_F(DemoCloudSignInTest, NewUserIsRegisteredThenSignedInAndKeptAsTheCurrentAccount) {
  platform::UserDefaults::standard().setString("CurrentMemberUserID", "52399");
  ReplacementCounter defaultsWrites(platform::UserDefaults::standard().file());
  DemoCloudSignIn::Outcome first = DemoCloudSignIn::run(kRequestTimeLimitSeconds);
  ASSERT_TRUE(first.holder) << first.failure;
  EXPECT_TRUE(first.registered);
  const std::string name = platform::Configuration::shared().string("demo.account");
  std::optional<cloudsim::SimAccount> account = sim->store().account(name);
  ASSERT_TRUE(account);
  EXPECT_EQ(first.holder->cloudSerialNumber(), account->id);
  EXPECT_EQ(account->password,
            Cloud4CommonToolClass::md5Digest(platform::Configuration::shared().string("demo.password")));
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->NuvexaCloud(), name);
  EXPECT_EQ(platform::UserDefaults::standard().string("myCurrentUN"), name);
  EXPECT_FALSE(platform::UserDefaults::standard().has("CurrentMemberUserID"));
  EXPECT_EQ(defaultsWrites.count(), 1) << "the account is kept with one write of the user defaults";
  auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  EXPECT_EQ(facade->getDataOwnerID(), std::to_string(account->id));
  EXPECT_EQ(facade->uploadRunLoopArray, std::vector<int>{0});
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("verify").size(), 2u);  // the demo's sign-in and the account switch's

  // The next start finds the account on the cloud and in the store.
  platform::runProcessResets();
  connect();
  DemoCloudSignIn::Outcome second = DemoCloudSignIn::run(kRequestTimeLimitSeconds);
  ASSERT_TRUE(second.holder) << second.failure;
  EXPECT_FALSE(second.registered);
  EXPECT_EQ(second.holder->cloudSerialNumber(), account->id);
  EXPECT_EQ(sim->requestsFor("register").size(), 1u);
}

TEST_F(DemoCloudSignInTest, TheLoopbackCloudCanHoldTheConfiguredDemoAccountWithAWholeProfile) {
  std::optional<cloudsim::SimDemoAccount> demo =
      cloudsim::demoAccountOf(platform::Configuration::defaultFile());
  ASSERT_TRUE(demo);
  cloudsim::seedDemoAccount(sim->store(), *demo);
  cloudsim::seedDemoAccount(sim->store(), *demo);  // a second start keeps the account
  DemoCloudSignIn::Outcome outcome = DemoCloudSignIn::run(kRequestTimeLimitSeconds);
  ASSERT_TRUE(outcome.holder) << outcome.failure;
  EXPECT_FALSE(outcome.registered);
  std::optional<cloudsim::SimAccount> account = sim->store().account(demo->name);
  ASSERT_TRUE(account);
  for (const char* field : {"Name", "Gender", "Birthday", "Height", "Weight"})
    EXPECT_TRUE(account->profile.contains(field)) << field;
  EXPECT_FALSE(cloudsim::demoAccountOf(dataDirectory() / "no-such-file.json"));
}

TEST_F(DemoCloudSignInTest, KeptAccountIsRegisteredWithANewCloudWithoutSigningIn) {
  EXPECT_FALSE(DemoCloudSignIn::isKept());
  ASSERT_TRUE(DemoCloudSignIn::run(kRequestTimeLimitSeconds).holder);
  ASSERT_TRUE(DemoCloudSignIn::isKept());
  platform::UserDefaults::standard().setString("CurrentMemberUserID", "52399");
  auto registerKept = [] {
    std::optional<std::string> failure;
    DemoCloudSignIn::registerKeptAccount(kRequestTimeLimitSeconds,
                                         [&failure](const std::string& why) { failure = why; });
    platform::RunLoop::main().runUntil([&failure] { return failure.has_value(); },
                                       kRegistrationTimeLimitSeconds);
    return failure;
  };

  startCloud("new-cloud-sim");
  EXPECT_EQ(registerKept(), "");
  const std::string name = platform::Configuration::shared().string("demo.account");
  EXPECT_TRUE(sim->store().account(name));
  // Known now: asked, not registered again. Signing in is left to the start-up.
  EXPECT_EQ(registerKept(), "");
  EXPECT_EQ(sim->requestsFor("register").size(), 1u);
  EXPECT_TRUE(sim->requestsFor("verify").empty());
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), "52399");

  sim->stop();
  EXPECT_NE(registerKept(), "");
}

// The person changed the account's password at the cloud and gave the new one to the stale-password prompt,
// which the phone keeps: the next start is the application's own, its sign-in sending what the phone keeps,
// and a new cloud learns the account with that password. Any other account, or one without a password or a
// cloud user number, is still not taken for the demo's.
TEST_F(DemoCloudSignInTest, AKeptAccountWhosePasswordWasChangedStartsAsTheApplicationDoes) {
  std::shared_ptr<User> holder = DemoCloudSignIn::run(kRequestTimeLimitSeconds).holder;
  ASSERT_TRUE(holder);
  runUntilIdle();
  const std::string name = platform::Configuration::shared().string("demo.account");
  const std::string changed = "changed-on-the-cloud";
  sim->store().setPassword(*holder->cloudSerialNumber(), Cloud4CommonToolClass::md5Digest(changed));
  holder->setPassword(changed);
  ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save());

  platform::runProcessResets();
  connect();
  const std::size_t signIns = sim->requestsFor("verify").size();
  EXPECT_TRUE(DemoCloudSignIn::isKept());
  DemoStart start = prepareDemoStartWithoutWaiting(kRequestTimeLimitSeconds);
  EXPECT_EQ(start.failure, "");
  EXPECT_EQ(start.account, name);
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("verify").size(), signIns) << "signing in is left to the start-up";
  holder = NXUserDatabaseControllerYQ::getCurrentUser();
  EXPECT_EQ(holder->password(), changed);

  startCloud("new-cloud-sim");
  std::optional<std::string> failure;
  DemoCloudSignIn::registerKeptAccount(kRequestTimeLimitSeconds,
                                       [&failure](const std::string& why) { failure = why; });
  platform::RunLoop::main().runUntil([&failure] { return failure.has_value(); },
                                     kRegistrationTimeLimitSeconds);
  EXPECT_EQ(failure, "");
  std::optional<cloudsim::SimAccount> account = sim->store().account(name);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->password, Cloud4CommonToolClass::md5Digest(changed));

  // Who is signed in still decides: the demo's account with a password and its cloud user number, no other.
  const std::int64_t number = *holder->cloudSerialNumber();
  const std::vector<std::pair<std::string, std::function<void()>>> notKept = {
      {"no password", [&] { holder->setPassword(std::nullopt); }},
      {"an empty password", [&] { holder->setPassword(std::string()); }},
      {"no cloud user number", [&] { holder->setCloudSerialNumber(std::nullopt); }},
      {"another account signed in",
       [&] {
         auto other = StoreStack::shared().managedObjectContext()->insertNewObject<User>();
         other->setNuvexaCloud(std::string("13900139000"));
         other->setPassword(changed);
         other->setCloudSerialNumber(number + 1);
         NXUserDatabaseControllerYQ::setCurrentUser("13900139000");
       }},
  };
  for (const auto& [change, apply] : notKept) {
    apply();
    ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save()) << change;
    EXPECT_FALSE(DemoCloudSignIn::isKept()) << change;
    holder->setPassword(changed);
    holder->setCloudSerialNumber(number);
    NXUserDatabaseControllerYQ::setCurrentUser(name);
    ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save()) << change;
    ASSERT_TRUE(DemoCloudSignIn::isKept()) << change;
  }
}

TEST_F(DemoCloudSignInTest, RefusedSignInIsReportedAndNothingIsKept) {
  sim->store().createAccount(platform::Configuration::shared().string("demo.account"), "another digest");
  DemoCloudSignIn::Outcome outcome = DemoCloudSignIn::run(kRequestTimeLimitSeconds);
  EXPECT_FALSE(outcome.holder);
  // It names the account, the file that configures it and where in the window the password is changed.
  const std::string account = platform::Configuration::shared().string("demo.account");
  EXPECT_THAT(outcome.failure,
              ::testing::StartsWith("sign-in refused (code 204): this data folder's cloud keeps "
                                    "the demo's account " +
                                    account + " (demo.account in " +
                                    platform::Configuration::defaultFile().string() + ")"));
  EXPECT_THAT(outcome.failure, ::testing::HasSubstr("change the password back to demo.password under "
                                                    "我的 → 修改密码"));
  EXPECT_THAT(outcome.failure, ::testing::EndsWith("or run on another data folder (NX_DATA_DIR)"));
  EXPECT_FALSE(NXUserDatabaseControllerYQ::getCurrentUser());
}

}  // namespace
