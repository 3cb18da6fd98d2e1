#pragma once
// The account kept on the phone (the holder) started against the loopback cloud, whose answers to the
// operations a test holds wait until the test hands them on: typically after the holder logged out, on the
// sign-in screen or once another person signed in.

#include <gmock/gmock.h>

#include <algorithm>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "User/signout/AccountSignOut.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/Cloud4Function/support/ReadingFromAnotherPhone.h"
#include "tests/User/AccountFixture.h"
#include "tests/User/HeldAccountAnswers.h"

namespace accounttest {

inline constexpr char kOtherName[] = "13900000000";
inline constexpr char kOtherPassword[] = "other-secret";
inline const nlohmann::json kWholeProfile = {
    {"Name", "王小明"}, {"Birthday", 713836800}, {"Height", 172}, {"Weight", 68.5}};

class LateAnswersFixture : public AccountFixture {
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
  // The holder signed in with a family member, readings of both at the cloud, and the family on the phone.
  void startHolderWithFamily() {
    holder = keepAccount(shelltest::kHolderName, kWholeProfile);
    const std::int64_t holderNumber = *holder->cloudSerialNumber();
    nlohmann::json member = sim->store().addFamilyMember(holderNumber, "妈妈");
    memberID = member["mberId"].is_string() ? member["mberId"].get<std::string>()
                                            : std::to_string(member["mberId"].get<std::int64_t>());
    memberGUID = member["memberGUID"].get<std::string>();
    nxtest::saveReadingFromAnotherPhone(sim->store(), holderNumber, "holder-reading-from-the-cloud");
    nxtest::saveReadingFromAnotherPhone(sim->store(), std::stoll(memberID), "member-reading-from-the-cloud");
    launch();
    passSplash();
    answer();
    NXCommDataController::downloadMemberInfo();
    answer();
    ASSERT_EQ(holder->memberUser().size(), 1u);
  }
  void logOut() {
    // Every answer the cloud gave the holder's sign-ins has come by now, held or not.
    for (const char* queue : {"118", "-1"})
      for (const std::string& body : held->bodies("verify", queue)) holderAnswers.push_back(body);
    account_sign_out::signOut(holder, {.forgetFirstDownloads = true, .stopDeviceSearch = true});
    answer();
    ASSERT_TRUE(signInScreen());
  }
  void typeOtherAndSignIn() { signIn(kOtherName, kOtherPassword); }
  void handOn(const std::string& word, const std::string& queue) {
    ASSERT_TRUE(held->waiting(word, queue)) << word << " " << queue;
    held->handOn(word, queue);
    answer();
  }

  // How many of the readings the cloud keeps for `owner` carry that identifier.
  long timesAtTheCloud(const std::string& owner, const std::string& readingID) const {
    auto kept = sim->store().readings(owner);
    return std::count_if(kept.begin(), kept.end(),
                         [&](const cloudsim::SimReading& reading) { return reading.id == readingID; });
  }
  std::string holderID() const { return std::to_string(holder->cloudSerialNumber().value_or(0)); }
  void expectNoTokenOfTheHolder() {
    EXPECT_THAT(CloudTokenStore::accessToken(holderID()), ::testing::IsEmpty());
    EXPECT_THAT(CloudTokenStore::refreshToken(holderID()), ::testing::IsEmpty());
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
  // The holder's family member, at the cloud and on the phone.
  std::string memberID, memberGUID;
  // The answers to the holder's sign-ins, with the tokens the cloud handed the holder.
  std::vector<std::string> holderAnswers;
  std::int64_t other = 0;
  int logouts = 0;
};

}  // namespace accounttest
