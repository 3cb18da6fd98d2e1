// After the cloud accepted a batch, the family hears of each new reading in it once: one push record under
// the name the batch went out with, for the owner of the readings, while the account that sent the batch is
// signed in (by the sign-in that sent it or a later one). A guest's batch and a monitor's belong to no
// account: they tell nobody.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"

namespace {

using platform::Value;

constexpr const char* kMember = "202";
constexpr const char* kMemberName = "guid-202";
constexpr const char* kOtherOwner = "100002";
constexpr const char* kOtherName = "han.meimei@example.com";
constexpr const char* kMonitor = "B2";
// Long enough for the test to sign out and in while the batch is on its way.
constexpr double kLateAnswer = 30;

class NewReadingPushTest : public nxtest::DataChannelFixture {
 public:
  static constexpr const char* kHolder = kOwner;
  static constexpr const char* kHoldersName = kName;
  // The holder's new reading "r0" and a change "r1/2" of another, which is no news for the family.
  void queueHoldersReadings() {
    queue(1, 0, 1);
    queue(1, 1, 2);
  }
  void startHoldersLoop(double answerAfter = 0) {
    transport->script("bp_upload", acceptedAfter(kOwner, answerAfter));
    facade->cloudCommandUploadUserDataWithType(0);
  }
  void startMembersLoop(double answerAfter = 0) {
    CloudTokenStore::save(kMember, Value::makeDictionary({{"Token", "member-token"}}));
    queue(1, 0, 1, kMember, 75);
    transport->script("bp_upload", acceptedAfter(kMember, answerAfter));
    facade->DVXCloudCommandUploadFamilyMembersData(
        {Value::makeDictionary({{"dataOwnerID", kMember}, {"dataOwnerName", kMemberName}})}, 75);
  }
  void startGuestsLoop() {
    facade->setConfigureInfoWithGuestUser();
    queue(1, 0, 1, "0000");
    transport->script("bp_upload", acceptedAfter("0000", 0));
    facade->cloudCommandUploadUserDataWithType(0);
  }
  void startMonitorsLoop() {
    ASSERT_TRUE(
        Cloud4GenerateLogClass().saveActionLogWithData({Value::makeDictionary({{"PhoneDataID", "m0"},
                                                                               {"ChangeType", 1},
                                                                               {"MechineDeviceID", kMonitor},
                                                                               {"HP", 128},
                                                                               {"LP", 84},
                                                                               {"HR", 70}})},
                                                       1, kMonitor));
    transport->script("anonymousbp_download", reply(100), 100);
    transport->script("anonymousbp_upload", acceptedAfter(kMonitor, 0));
    facade->cloudCommandAddAnomityDataType(1, kMonitor);
    facade->cloudCommandUploadAnomityDataWithType(1, kMonitor);
  }

  void signOut() { facade->clearConfigureUserInfo(); }
  void signInAgain() {
    transport->script("verify", signedIn(100001));
    facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  }
  void signInOther() {
    CloudTokenStore::save(kOtherOwner, Value::makeDictionary({{"Token", "other-token"}}));
    transport->script("verify", signedIn(100002, "other-token"));
    facade->setConfigureInfoWithUserName(kOtherName, "pw", kOtherOwner);
  }

  // Each push sent: "name token reading".
  std::vector<std::string> pushes() const {
    std::vector<std::string> sent;
    for (const auto& request : transport->sentTo("msg_push")) {
      Value message = platform::parseJson(request.field("Msg")).value_or(Value());
      sent.push_back(request.field("Un") + " " + request.field("VerifyToken") + " " +
                     message["dataid"].stringValue());
    }
    return sent;
  }

 private:
  static Answer acceptedAfter(const std::string& owner, double delay) {
    Answer answer = accepted(owner);
    answer.delay = delay;
    return answer;
  }
};

struct PushCase {
  const char* name;
  // The queue the batch comes from, empty once the cloud took it.
  int dataType;
  const char* owner;
  std::function<void(NewReadingPushTest&)> sendBatch;
  // What the person does while the batch is on its way.
  std::function<void(NewReadingPushTest&)> meanwhile;
  std::vector<std::string> pushes;
};

class NewReadingPushCases : public NewReadingPushTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(NewReadingPushCases, EachNewReadingIsToldOnceUnderTheBatchsNameWhileItsAccountIsSignedIn) {
  const PushCase& c = GetParam();
  c.sendBatch(*this);
  advance(1);
  if (c.meanwhile) c.meanwhile(*this);
  advance(kLateAnswer + 120);
  EXPECT_TRUE(queued(c.owner, c.dataType).empty());
  EXPECT_EQ(pushes(), c.pushes);
}

const std::string kHoldersPush = std::string(NewReadingPushTest::kHoldersName) + " access-1 r0";
const std::string kMembersPush = std::string(kMemberName) + " member-token r0";

INSTANTIATE_TEST_SUITE_P(
    Batches, NewReadingPushCases,
    ::testing::Values(PushCase{"HoldersReadings",
                               0,
                               NewReadingPushTest::kHolder,
                               [](NewReadingPushTest& test) {
                                 test.queueHoldersReadings();
                                 test.startHoldersLoop();
                               },
                               nullptr,
                               {kHoldersPush}},
                      PushCase{"MembersReadings",
                               75,
                               kMember,
                               [](NewReadingPushTest& test) { test.startMembersLoop(); },
                               nullptr,
                               {kMembersPush}},
                      PushCase{"GuestsReadings",
                               0,
                               "0000",
                               [](NewReadingPushTest& test) { test.startGuestsLoop(); },
                               nullptr,
                               {}},
                      PushCase{"MonitorsReadings",
                               1,
                               kMonitor,
                               [](NewReadingPushTest& test) { test.startMonitorsLoop(); },
                               nullptr,
                               {}},
                      PushCase{"HoldersBatchAnsweredOnceTheHolderSignedOut",
                               0,
                               NewReadingPushTest::kHolder,
                               [](NewReadingPushTest& test) {
                                 test.queueHoldersReadings();
                                 test.startHoldersLoop(kLateAnswer);
                               },
                               [](NewReadingPushTest& test) { test.signOut(); },
                               {}},
                      PushCase{"HoldersBatchAnsweredOnceAnotherAccountSignedIn",
                               0,
                               NewReadingPushTest::kHolder,
                               [](NewReadingPushTest& test) {
                                 test.queueHoldersReadings();
                                 test.startHoldersLoop(kLateAnswer);
                               },
                               [](NewReadingPushTest& test) {
                                 test.signOut();
                                 test.signInOther();
                               },
                               {}},
                      PushCase{"HoldersBatchAnsweredOnceTheHolderSignedInAgain",
                               0,
                               NewReadingPushTest::kHolder,
                               [](NewReadingPushTest& test) {
                                 test.queueHoldersReadings();
                                 test.startHoldersLoop(kLateAnswer);
                               },
                               [](NewReadingPushTest& test) {
                                 test.signOut();
                                 test.signInAgain();
                               },
                               {kHoldersPush}},
                      PushCase{"MembersBatchAnsweredOnceAnotherAccountSignedIn",
                               75,
                               kMember,
                               [](NewReadingPushTest& test) { test.startMembersLoop(kLateAnswer); },
                               [](NewReadingPushTest& test) {
                                 test.signOut();
                                 test.signInOther();
                               },
                               {}},
                      PushCase{"MembersBatchAnsweredOnceTheHolderSignedInAgain",
                               75,
                               kMember,
                               [](NewReadingPushTest& test) { test.startMembersLoop(kLateAnswer); },
                               [](NewReadingPushTest& test) {
                                 test.signOut();
                                 test.signInAgain();
                               },
                               {kMembersPush}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
