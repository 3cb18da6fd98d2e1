// After the cloud accepted a batch, the family hears of each new reading in it once: one push record under
// the name the batch went out with, for the owner of the readings, while the account that sent the batch is
// signed in (by the sign-in that sent it or a later one). A guest's batch and a monitor's belong to no
// account: they tell nobody.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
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
// Long enough for the person to sign out and in while the batch is on its way.
constexpr double kAnswerAfter = 30;

class NewReadingPushTest : public nxtest::DataChannelFixture {
 public:
  static constexpr const char* kHolder = kOwner;
  static constexpr const char* kHoldersName = kName;

  // Each starts its loop with a new reading "r0" queued, which the cloud accepts after kAnswerAfter.
  void sendHoldersBatch() {
    queue(1, 0, 1);
    // A change of another reading, which is no news for the family.
    queue(1, 1, 2);
    transport->script("bp_upload", acceptedLate(kOwner));
    facade->cloudCommandUploadUserDataWithType(0);
  }
  void sendMembersBatch() {
    CloudTokenStore::save(kMember, Value::makeDictionary({{"Token", "member-token"}}));
    queue(1, 0, 1, kMember, 75);
    transport->script("bp_upload", acceptedLate(kMember));
    facade->DVXCloudCommandUploadFamilyMembersData(
        {Value::makeDictionary({{"dataOwnerID", kMember}, {"dataOwnerName", kMemberName}})}, 75);
  }
  void sendGuestsBatch() {
    facade->setConfigureInfoWithGuestUser();
    queue(1, 0, 1, "0000");
    transport->script("bp_upload", acceptedLate("0000"));
    facade->cloudCommandUploadUserDataWithType(0);
  }
  void sendMonitorsBatch() {
    ASSERT_TRUE(
        Cloud4GenerateLogClass().saveActionLogWithData({Value::makeDictionary({{"PhoneDataID", "r0"},
                                                                               {"ChangeType", 1},
                                                                               {"MechineDeviceID", kMonitor},
                                                                               {"HP", 128},
                                                                               {"LP", 84},
                                                                               {"HR", 70}})},
                                                       1, kMonitor));
    transport->script("anonymousbp_download", reply(100), 100);
    transport->script("anonymousbp_upload", acceptedLate(kMonitor));
    facade->cloudCommandAddAnomityDataType(1, kMonitor);
    facade->cloudCommandUploadAnomityDataWithType(1, kMonitor);
  }

  void signOut() { facade->clearConfigureUserInfo(); }
  void signHolderInAgain() {
    signOut();
    transport->script("verify", signedIn(100001));
    facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  }
  void signAnotherAccountIn() {
    signOut();
    signAnotherAccountInWithoutASignOut();
  }
  void signAnotherAccountInWithoutASignOut() {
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
  static Answer acceptedLate(const std::string& owner) {
    Answer answer = accepted(owner);
    answer.delay = kAnswerAfter;
    return answer;
  }
};

struct Batch {
  const char* name;
  // The queue it comes from, empty once the cloud took it.
  int dataType;
  const char* owner;
  void (NewReadingPushTest::*send)();
  // The push of its reading while the account that sent it is signed in; none for a batch of no account.
  std::optional<std::string> push;
};

struct Meanwhile {
  const char* name;
  // What the person does while the batch is on its way; nothing without it.
  void (NewReadingPushTest::*act)();
  // Whether the account signed in when the cloud answers is the one that sent the batch.
  bool sendersAccountSignedIn;
};

void PrintTo(const Batch& batch, std::ostream* out) {
  *out << batch.name;
}
void PrintTo(const Meanwhile& meanwhile, std::ostream* out) {
  *out << (*meanwhile.name ? meanwhile.name : "AnsweredAtOnce");
}

class NewReadingPushCases : public NewReadingPushTest,
                            public ::testing::WithParamInterface<std::tuple<Batch, Meanwhile>> {};

TEST_P(NewReadingPushCases, EachNewReadingIsToldOnceUnderTheBatchsNameWhileItsAccountIsSignedIn) {
  const auto& [batch, meanwhile] = GetParam();
  (this->*batch.send)();
  advance(1);
  if (meanwhile.act) (this->*meanwhile.act)();
  advance(kAnswerAfter + 120);
  EXPECT_TRUE(queued(batch.owner, batch.dataType).empty());
  std::vector<std::string> expected;
  if (batch.push && meanwhile.sendersAccountSignedIn) expected.push_back(*batch.push);
  EXPECT_EQ(pushes(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, NewReadingPushCases,
    ::testing::Combine(
        ::testing::Values(
            Batch{"HoldersReadings", 0, NewReadingPushTest::kHolder, &NewReadingPushTest::sendHoldersBatch,
                  std::string(NewReadingPushTest::kHoldersName) + " access-1 r0"},
            Batch{"MembersReadings", 75, kMember, &NewReadingPushTest::sendMembersBatch,
                  std::string(kMemberName) + " member-token r0"},
            Batch{"GuestsReadings", 0, "0000", &NewReadingPushTest::sendGuestsBatch, std::nullopt},
            Batch{"MonitorsReadings", 1, kMonitor, &NewReadingPushTest::sendMonitorsBatch, std::nullopt}),
        ::testing::Values(
            Meanwhile{"", nullptr, true},
            Meanwhile{"AnsweredOnceSignedOut", &NewReadingPushTest::signOut, false},
            Meanwhile{"AnsweredOnceAnotherAccountSignedIn", &NewReadingPushTest::signAnotherAccountIn, false},
            Meanwhile{"AnsweredOnceAnotherAccountSignedInWithoutASignOut",
                      &NewReadingPushTest::signAnotherAccountInWithoutASignOut, false},
            Meanwhile{"AnsweredOnceTheHolderSignedInAgain", &NewReadingPushTest::signHolderInAgain, true})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// The delegate hears of the upload under the same rule: the holder's old batch, taken once the holder signed
// in again, is news for the holder; taken once another account signed in, it is news for nobody.
class DelegateNewsCases : public NewReadingPushTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DelegateNewsCases, TheDelegateHearsOfAnOldBatchOnlyWhenItsAccountIsSignedInAgain) {
  const bool holderAgain = GetParam();
  sendHoldersBatch();
  advance(1);
  if (holderAgain) {
    signHolderInAgain();
  } else {
    signAnotherAccountIn();
  }
  advance(kAnswerAfter + 120);
  ASSERT_TRUE(queued(kOwner).empty());
  EXPECT_EQ(data->calls, holderAgain ? std::vector<std::string>{"uploaded 0 owner=100001 left=0"}
                                     : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, DelegateNewsCases, ::testing::Bool(), [](const auto& info) {
  return info.param ? "TheHolderSignedInAgain" : "AnotherAccountSignedIn";
});

}  // namespace
