// Answers the loopback cloud gave to the account kept on the phone, handed on only after that account logged
// out: they keep none of its tokens, and another person signing in meanwhile takes only the answers to their
// own requests.

#include "tests/Cloud4Function/support/RecordingAccountDelegate.h"
#include "tests/User/LateAnswersFixture.h"

namespace {

using accounttest::kWholeProfile;
using ::testing::IsEmpty;

using LateAccountAnswersTest = accounttest::LateAnswersFixture;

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
