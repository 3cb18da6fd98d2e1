// The holder's family kept on the phone from an earlier start, and the family request that the measuring
// screen sends as the home screen is built, after a sign-in or at a start, fails: the member loops still
// come to serve that family within minutes, without another start and without the family pages. The
// member's reading measured now reaches the cloud once, and the one another phone added comes down.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "store/model/BPMeasureResult.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/User/LateAnswersFixture.h"

namespace familytest {
namespace {

using cloudsim::SimFault;

constexpr int kMemberReadings = 75;
constexpr char kAddedAtTheCloud[] = "member-reading-from-another-phone";

struct FamilyAnswer {
  const char* name;
  // What the cloud answers the first family request; its own answer without one.
  std::optional<SimFault> fault;
};

class MemberLoopsAfterSignInTest : public accounttest::LateAnswersFixture {
 public:
  // The holder signs out and back in through the sign-in screen.
  void signOutAndIn(const std::function<void()>& beforeSignIn) {
    ASSERT_NO_FATAL_FAILURE(logOut());
    beforeSignIn();
    signIn(shelltest::kHolderName, shelltest::kHolderPassword);
  }
  // The application started again on the phone as it was left, the holder's account kept.
  void startAgain(const std::function<void()>& beforeStart) {
    restartProcess();
    useFacadeOperations();
    beforeStart();
    launch();
    passSplash();
    answer();
    holder = NXUserDatabaseControllerYQ::getCurrentUser();
  }

 protected:
  void SetUp() override {
    LateAnswersFixture::SetUp();
    useFacadeOperations();
  }

  bool onThePhone(const std::string& readingID) const {
    for (const auto& reading : StoreStack::shared().managedObjectContext()->fetch<BPMeasureResult>({}))
      if (reading->bpDataID() == readingID) return reading->memberUser() == holder->memberUser()[0];
    return false;
  }
  std::size_t familyRequests() const { return sim->requestsFor("familyandmember_download").size(); }
};

// The sign-in's family request and the two retries after it fail, so the next is due in 60 s; meanwhile the
// holder signs out and in again, and that sign-in's request is held past its 60 s limit. The old retry never
// goes, and the failure of the new request is asked again after the first delay, not the old back-off's next.
TEST_F(MemberLoopsAfterSignInTest, ASignOutEndsTheDueRetryAndItsBackOff) {
  ASSERT_NO_FATAL_FAILURE(startHolderWithFamily());
  const std::size_t askedBefore = familyRequests();
  signOutAndIn([&] { sim->script("familyandmember_download", SimFault::htmlError(), 3); });
  ASSERT_TRUE(
      platform::RunLoop::main().advanceUntil([&] { return familyRequests() == askedBefore + 3; }, 60));
  answer();
  advance(10);

  signOutAndIn([&] { held->hold("familyandmember_download", "343"); });
  ASSERT_EQ(topScreen(), home());
  ASSERT_EQ(familyRequests(), askedBefore + 4) << "the sign-in's family request";
  advance(59);
  EXPECT_EQ(familyRequests(), askedBefore + 4) << "a second family request while one is out";
  advance(1 + 14);
  EXPECT_EQ(familyRequests(), askedBefore + 4);
  advance(1);
  EXPECT_EQ(familyRequests(), askedBefore + 5);
  held->handOn("familyandmember_download", "343");
  answer();
  ASSERT_EQ(holder->memberUser().size(), 1u);
  advance(30 * 60);
  EXPECT_EQ(familyRequests(), askedBefore + 5);
}

// The holder's family request is still out when the holder signs out and another person signs in, and that
// person's own request fails: the holder's answer never comes to act for them, and their retry goes after
// the first delay.
TEST_F(MemberLoopsAfterSignInTest, TheOldAccountsFamilyAnswerStillOutLeavesTheNewAccountsRetryDue) {
  ASSERT_NO_FATAL_FAILURE(startHolderWithFamily());
  const std::size_t askedBefore = familyRequests();
  held->hold("familyandmember_download", "343");
  NXCommDataController::downloadMemberInfo();
  answer();
  ASSERT_NO_FATAL_FAILURE(logOut());
  ASSERT_TRUE(held->waiting("familyandmember_download", "343")) << "the holder's answer, still to come";

  sim->script("familyandmember_download", SimFault::closeConnection(), 1);
  typeOtherAndSignIn();
  ASSERT_NO_FATAL_FAILURE(expectOtherSignedIn());
  ASSERT_EQ(familyRequests(), askedBefore + 2) << "the other person's family request";
  handOn("familyandmember_download", "343");
  advance(14);
  EXPECT_EQ(familyRequests(), askedBefore + 2);
  advance(1);
  ASSERT_EQ(familyRequests(), askedBefore + 3) << "the other person's retry";
  EXPECT_EQ(sim->requestsFor("familyandmember_download").back().form.at("Un"), accounttest::kOtherName);
  answer();
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getCurrentUser()->memberUser().empty());
  advance(30 * 60);
  EXPECT_EQ(familyRequests(), askedBefore + 3);
}

struct Road {
  const char* name;
  // Takes the holder back to the home screen, `beforeRequest` done before the family request goes.
  std::function<void(MemberLoopsAfterSignInTest&, const std::function<void()>& beforeRequest)> travel;
};

void PrintTo(const Road& road, std::ostream* out) {
  *out << road.name;
}
void PrintTo(const FamilyAnswer& answer, std::ostream* out) {
  *out << answer.name;
}

class MemberLoopsAfterSignInCases : public MemberLoopsAfterSignInTest,
                                    public ::testing::WithParamInterface<std::tuple<Road, FamilyAnswer>> {};

TEST_P(MemberLoopsAfterSignInCases, TheMembersReadingsGoUpAndComeDownWithinMinutes) {
  const auto& [road, c] = GetParam();
  ASSERT_NO_FATAL_FAILURE(startHolderWithFamily());
  // Measured for the member on another phone while this one was away.
  nxtest::saveReadingFromAnotherPhone(sim->store(), std::stoll(memberID), kAddedAtTheCloud);
  const std::size_t askedBefore = familyRequests();
  road.travel(*this, [&] {
    if (c.fault) sim->script("familyandmember_download", *c.fault);
  });
  ASSERT_EQ(topScreen(), home());
  ASSERT_EQ(familyRequests(), askedBefore + 1) << "the measuring screen's family request";
  ASSERT_EQ(holder->memberUser().size(), 1u);

  auto reading = NXBPMeasureResultLocalSaver::saveMemberBPMeasureResultToLocalWithSYS(
      128, 84, 70, 0, 4, platform::Date{nxtest::kTestStartSeconds - 300}, platform::Data(150, 0x40), 0,
      "KA10L", "A1B2C3D4E5F6", std::nullopt, "single", "single", holder->memberUser()[0]);
  ASSERT_TRUE(reading);
  const std::string measuredNow = reading->bpDataID().value_or("");

  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return timesAtTheCloud(memberID, measuredNow) > 0 && onThePhone(kAddedAtTheCloud); }, 5 * 60))
      << "at the cloud " << timesAtTheCloud(memberID, measuredNow) << ", come down "
      << onThePhone(kAddedAtTheCloud);
  advance(10 * 60);
  answer();
  EXPECT_EQ(timesAtTheCloud(memberID, measuredNow), 1);
  EXPECT_EQ(Cloud4GenerateLogClass().countActionLogWithDataType(kMemberReadings, memberID), 0u);
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(alert(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MemberLoopsAfterSignInCases,
    ::testing::Combine(
        ::testing::Values(
            Road{"SignIn", [](MemberLoopsAfterSignInTest& test,
                              const std::function<void()>& before) { test.signOutAndIn(before); }},
            Road{"Start", [](MemberLoopsAfterSignInTest& test,
                             const std::function<void()>& before) { test.startAgain(before); }}),
        ::testing::Values(FamilyAnswer{"Answered", std::nullopt},
                          FamilyAnswer{"ServerError", SimFault::htmlError()},
                          FamilyAnswer{"CutConnection", SimFault::closeConnection()},
                          FamilyAnswer{"NotJson", SimFault::notJson()})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace familytest
