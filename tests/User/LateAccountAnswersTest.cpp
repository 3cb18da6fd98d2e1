// Answers the loopback cloud gave to the account kept on the phone, handed on only after that account logged
// out: they keep none of its tokens, and another person signing in meanwhile takes only the answers to their
// own requests.

#include <gmock/gmock.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "User/signout/AccountSignOut.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/Cloud4Function/support/RecordingAccountDelegate.h"
#include "tests/User/AccountFixture.h"
#include "tests/User/HeldAccountAnswers.h"

namespace {

using accounttest::HeldAccountAnswers;
using ::testing::IsEmpty;

constexpr char kOtherName[] = "13900000000";
constexpr char kOtherPassword[] = "other-secret";
const nlohmann::json kWholeProfile = {
    {"Name", "王小明"}, {"Birthday", 713836800}, {"Height", 172}, {"Weight", 68.5}};

class LateAccountAnswersTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    CloudTransport::install(held);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kUserLogOutSuccessNotification, [this](const platform::Notification&) { ++logouts; });
    other = sim->store()
                .createAccount(kOtherName, Cloud4CommonToolClass::md5Digest(kOtherPassword), kWholeProfile)
                ->id;
  }

  // The holder's account kept and the application started with it; the answers held meanwhile wait.
  void startHolder(const nlohmann::json& profile = kWholeProfile) {
    holder = keepAccount(shelltest::kHolderName, profile);
    launch();
    passSplash();
    answer();
  }
  void logOut() {
    // Every answer the cloud gave the holder's sign-ins has come by now, held or not.
    for (const char* queue : {"118", "-1"})
      for (const std::string& body : held->bodies("verify", queue)) holderAnswers.push_back(body);
    account_sign_out::signOut(holder, {.forgetFirstDownloads = true, .stopDeviceSearch = true});
    answer();
    ASSERT_TRUE(signInScreen());
  }
  void typeOtherAndSignIn() {
    auto screen = signInScreen();
    typeInto(screen->NuvexaIDTextField, kOtherName);
    typeInto(screen->passwordTextField, kOtherPassword);
    tapOutside();
    tap(screen->loginButton);
    answer();
  }
  void handOn(const std::string& word, const std::string& queue) {
    ASSERT_TRUE(held->waiting(word, queue)) << word << " " << queue;
    held->handOn(word, queue);
    answer();
  }

  std::string holderID() const { return std::to_string(holder->cloudSerialNumber().value_or(0)); }
  void expectNoTokenOfTheHolder() {
    EXPECT_THAT(CloudTokenStore::accessToken(holderID()), IsEmpty());
    EXPECT_THAT(CloudTokenStore::refreshToken(holderID()), IsEmpty());
  }
  // The other person at the home screen with their own record, and nothing of the holder's sent for them.
  void expectOtherSignedIn() {
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(defaultsText("CurrentUserKey"), kOtherName);
    auto user = NXUserDatabaseControllerYQ::getCurrentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->NuvexaCloud(), kOtherName);
    EXPECT_EQ(user->cloudSerialNumber(), other);
    EXPECT_EQ(topScreen(), home());
    expectNoTokenOfTheHolder();
    int sentWithToken = 0;
    for (const auto& request : sim->requests()) {
      auto name = request.form.find("Un");
      auto token = request.form.find("VerifyToken");
      if (name == request.form.end() || name->second != kOtherName || token == request.form.end()) continue;
      ++sentWithToken;
      for (const std::string& answer : holderAnswers)
        EXPECT_EQ(answer.find(token->second), std::string::npos)
            << request.word << " carried the holder's token";
    }
    EXPECT_GT(sentWithToken, 0);
    EXPECT_EQ(logouts, 1);
  }

  std::shared_ptr<HeldAccountAnswers> held = std::make_shared<HeldAccountAnswers>();
  std::shared_ptr<User> holder;
  // The answers to the holder's sign-ins, with the tokens the cloud handed the holder.
  std::vector<std::string> holderAnswers;
  std::int64_t other = 0;
  int logouts = 0;
};

// ---- A sign-in of the holder answered after the logout ----

class SignInAnsweredAfterTheLogoutTest : public LateAccountAnswersTest,
                                         public ::testing::WithParamInterface<const char*> {};

TEST_P(SignInAnsweredAfterTheLogoutTest, KeepsNoTokenAndPromptsNothing) {
  const std::string late = GetParam();
  held->hold("verify", late);
  startHolder();
  logOut();
  handOn("verify", late);
  expectNoTokenOfTheHolder();
  EXPECT_EQ(alert(), "");
  EXPECT_TRUE(signInScreen());
  EXPECT_EQ(logouts, 1);
}

// The silent sign-in at the start, and the cloud client's own of the account switch.
INSTANTIATE_TEST_SUITE_P(Late, SignInAnsweredAfterTheLogoutTest, ::testing::Values("118", "-1"),
                         [](const auto& info) {
                           return std::string(info.param) == "118" ? "Silent" : "Own";
                         });

// A profile download of the holder meets an expired token; the refresh it asks for is answered after the
// logout: none of the tokens it brings is kept, and the download is answered to nobody.
TEST_F(LateAccountAnswersTest, ATokenRefreshAnsweredAfterTheLogoutKeepsNoToken) {
  for (const char* queue : {"118", "-1"}) held->hold("verify", queue);
  held->hold("token_refresh", "0");
  holder = keepSignedInAccount();
  sim->store().expireTokens(*holder->cloudSerialNumber());
  launch();
  passSplash();
  answer();
  auto asker = std::make_shared<nxtest::RecordingAccountDelegate>();
  ASSERT_TRUE(NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandUserDownloadInfo(
      shelltest::kHolderName, shelltest::kHolderPassword, holderID(), platform::Value(7), asker));
  answer();
  logOut();
  handOn("token_refresh", "0");
  expectNoTokenOfTheHolder();
  for (const char* queue : {"118", "-1"}) handOn("verify", queue);
  expectNoTokenOfTheHolder();
  EXPECT_THAT(asker->calls, IsEmpty());
  EXPECT_EQ(alert(), "");
}

// ---- The holder's sign-ins answered while another person signs in ----

struct HolderAnswer {
  const char* name;
  const char* first;  // the holder's answer handed on before the other person's
  bool refused;       // the holder's password was changed elsewhere: both answers refuse it
};

class AnotherSignInTest : public LateAccountAnswersTest,
                          public ::testing::WithParamInterface<HolderAnswer> {};

TEST_P(AnotherSignInTest, TakesOnlyItsOwnAnswer) {
  const HolderAnswer& c = GetParam();
  const std::string second = std::string(c.first) == "118" ? "-1" : "118";
  held->hold("verify", "118");
  held->hold("verify", "-1");
  holder = keepAccount(shelltest::kHolderName, kWholeProfile);
  if (c.refused)
    sim->store().setPassword(*holder->cloudSerialNumber(), Cloud4CommonToolClass::md5Digest("changed"));
  launch();
  passSplash();
  answer();
  logOut();

  held->hold("verify", "0");
  typeOtherAndSignIn();
  handOn("verify", c.first);
  handOn("verify", "0");
  handOn("verify", second);
  expectOtherSignedIn();
}

INSTANTIATE_TEST_SUITE_P(HolderAnswers, AnotherSignInTest,
                         ::testing::Values(HolderAnswer{"SilentSuccess", "118", false},
                                           HolderAnswer{"OwnSuccess", "-1", false},
                                           HolderAnswer{"SilentRefusal", "118", true},
                                           HolderAnswer{"OwnRefusal", "-1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The holder's profile download at the start answered while another person signs in ----

class LaunchDownloadTest : public LateAccountAnswersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LaunchDownloadTest, ReachesNoOtherSignIn) {
  const bool holderProfileWhole = GetParam();
  held->hold("user_download", "110");
  startHolder(holderProfileWhole ? kWholeProfile : nlohmann::json::object());
  logOut();

  // The other person's own profile download waits too, so that the holder's answer comes first.
  held->hold("user_download", "0");
  typeOtherAndSignIn();
  handOn("user_download", "110");
  handOn("user_download", "0");
  expectOtherSignedIn();
}

INSTANTIATE_TEST_SUITE_P(HolderProfile, LaunchDownloadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Whole" : "Unfinished"; });

// ---- A service request of the holder refused for its token after the logout ----

// The holder's unit sync (what the profile editor's save sends, with the holder's name and password) meets a
// token pair the cloud has renewed meanwhile; the refusal comes on the sign-in screen or once the other
// person has signed in. It signs the holder in nowhere and brings none of the holder's tokens back.
class ServiceRefusalAfterTheLogoutTest : public LateAccountAnswersTest,
                                         public ::testing::WithParamInterface<bool> {
 protected:
  int holderSignIns() const {
    int count = 0;
    for (const auto& request : sim->requests()) {
      auto name = request.form.find("Un");
      if ((request.word == "verify" || request.word == "register_third") && name != request.form.end() &&
          name->second == shelltest::kHolderName)
        ++count;
    }
    return count;
  }
};

TEST_P(ServiceRefusalAfterTheLogoutTest, SignsNobodyIn) {
  const bool otherSignedIn = GetParam();
  constexpr int kUnitQueue = 7;
  held->hold("sync_unit", std::to_string(kUnitQueue));
  startHolder();
  ASSERT_TRUE(
      sim->store().refreshTokens(*holder->cloudSerialNumber(), CloudTokenStore::refreshToken(holderID())));
  ASSERT_TRUE(NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandSyncBPUnit(
      2, 2, 1, 1, 2, shelltest::kHolderName, shelltest::kHolderPassword, holderID(),
      platform::Value(kUnitQueue)));
  answer();
  logOut();
  std::string otherToken;
  if (otherSignedIn) {
    typeOtherAndSignIn();
    otherToken = CloudTokenStore::accessToken(std::to_string(other));
    ASSERT_FALSE(otherToken.empty());
  }
  const int signInsBefore = holderSignIns();

  handOn("sync_unit", std::to_string(kUnitQueue));
  ASSERT_EQ(held->bodies("sync_unit", std::to_string(kUnitQueue)).size(), 1u);
  EXPECT_NE(held->bodies("sync_unit", std::to_string(kUnitQueue)).front().find("218"), std::string::npos);
  EXPECT_EQ(holderSignIns(), signInsBefore);
  expectNoTokenOfTheHolder();
  if (otherSignedIn) {
    EXPECT_EQ(CloudTokenStore::accessToken(std::to_string(other)), otherToken);
    expectOtherSignedIn();
  } else {
    EXPECT_TRUE(signInScreen());
    EXPECT_EQ(alert(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Late, ServiceRefusalAfterTheLogoutTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "AfterAnotherSignIn" : "OnTheSignInScreen";
});

}  // namespace
