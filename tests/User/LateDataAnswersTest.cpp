// The data answers the loopback cloud gave the account holder kept on the phone, handed on only after the
// holder logged out and another person signed in: each touches at most the holder's own pending uploads,
// never the other person's record, store, queue or tokens, and sends nothing for the holder.

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/wifi/WifiMonitorBinding.h"
#include "family/reminders/record/ReminderConfiguration.h"
#include "platform/foundation/Configuration.h"
#include "platform/location/SimulatedLocation.h"
#include "store/NXCommDataController.h"
#include "store/StoreStack.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/model/BPKnowledge.h"
#include "store/model/MeasureRemind.h"
#include "store/model/MemberUser.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/Cloud4Function/support/ReadingFromAnotherPhone.h"
#include "tests/User/LateAnswersFixture.h"

namespace {

using platform::Value;
using Facts = std::map<std::string, std::string>;

constexpr int kHolderReadings = 0;
constexpr char kReminderDevice[] = "A1B2C3D4E5F6";

template <class Entity>
std::string countOf() {
  return std::to_string(StoreStack::shared().managedObjectContext()->fetch<Entity>({}).size());
}

std::string text(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : "-";
}

class LateDataAnswersTest : public accounttest::LateAnswersFixture {
 public:
  // A block of the holder's request: it counts its calls.
  auto holdersBlock() {
    return [this](auto&&...) { ++holdersBlocksCalled; };
  }
  int holdersBlocksCalled = 0;
  // The result screen's interpretation of a reading, asked for the holder.
  void askForInterpretation() {
    NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandUserNameUserIDPersonalityInterpretation(
        shelltest::kHolderName, holderID(), Value::makeDictionary({{"HP", 150}, {"LP", 95}, {"HR", 80}}),
        holdersBlock(), holdersBlock(), Value(123));
  }
  cloudsim::SimStore& cloud() { return sim->store(); }
  using accounttest::LateAnswersFixture::holderID;
  using accounttest::LateAnswersFixture::memberGUID;
  using accounttest::LateAnswersFixture::memberID;
  cloudsim::CloudSim& cloudSim() { return *sim; }
  // The holder's token pair renewed at the cloud, as by another phone: the one this phone holds is refused.
  void renewHoldersTokensElsewhere() {
    ASSERT_TRUE(
        sim->store().refreshTokens(*holder->cloudSerialNumber(), CloudTokenStore::refreshToken(holderID())));
  }

 protected:
  void SetUp() override {
    LateAnswersFixture::SetUp();
    useFacadeOperations();
    platform::Configuration::shared().set("reminders.deviceId", kReminderDevice);
  }

  // A reading of the holder's measured on the phone, queued for upload; answers its identifier.
  std::string saveHoldersReading() {
    auto reading = NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        131, 86, 71, 0, 5, platform::Date{nxtest::kTestStartSeconds - 600}, platform::Data(150, 0x40), 0,
        "KA10L", kReminderDevice, std::nullopt, "single", "single");
    EXPECT_TRUE(reading);
    return reading ? reading->bpDataID().value_or("") : "";
  }

  // What the other person has on the phone, and what the store holds of anyone.
  Facts otherPersonsFacts() const {
    Facts facts;
    auto user = NXUserDatabaseControllerYQ::getCurrentUser();
    facts["current"] = user ? user->NuvexaCloud().value_or("-") : "nobody";
    if (user) {
      facts["createrId"] = text(user->createrId());
      facts["fId"] = text(user->fId());
      std::string members;
      for (const auto& member : user->memberUser()) members += text(member->memberCloudSerialNumber()) + " ";
      facts["members"] = members;
      facts["readings"] = std::to_string(user->bpMeasureResult().size());
      facts["reminders"] = std::to_string(user->measureRemind().size());
    }
    const std::string number = std::to_string(other);
    facts["token"] = CloudTokenStore::accessToken(number);
    facts["refresh token"] = CloudTokenStore::refreshToken(number);
    Cloud4GenerateLogClass logs;
    facts["queue"] = std::to_string(logs.countActionLogWithDataType(kHolderReadings, number));
    facts["stored readings"] = countOf<BPMeasureResult>();
    facts["stored members"] = countOf<MemberUser>();
    facts["stored articles"] = countOf<BPKnowledge>();
    facts["stored reminders"] = countOf<MeasureRemind>();
    facts["member token"] = CloudTokenStore::accessToken(memberID);
    facts["alert"] = alert();
    facts["at home"] = topScreen() == home() ? "yes" : "no";
    return facts;
  }

  // The holder logs out and the other person signs in, at home once the cloud's answers are in.
  void handOverToTheOtherPerson() {
    logOut();
    loggedOut = sim->requests().size();
    typeOtherAndSignIn();
    ASSERT_EQ(topScreen(), home());
    otherPersonBefore = otherPersonsFacts();
    handedOver = sim->requests().size();
  }
  // How many requests the cloud had received at the logout and once the other person was at home, and what
  // that person had then.
  std::size_t loggedOut = 0, handedOver = 0;
  Facts otherPersonBefore;

  // The requests the cloud received from `first` on that name the holder or the holder's member.
  std::vector<std::string> holdersRequestsSince(std::size_t first) const {
    const std::vector<std::string> holders = {shelltest::kHolderName, holderID(), memberID, memberGUID};
    std::vector<std::string> found;
    std::vector<cloudsim::SimRecordedRequest> requests = sim->requests();
    for (std::size_t i = first; i < requests.size(); ++i) {
      bool names = false;
      for (const auto& [key, value] : requests[i].form)
        for (const std::string& identity : holders)
          if (value == identity || value.find('"' + identity + '"') != std::string::npos) names = true;
      if (names) found.push_back(requests[i].word);
    }
    return found;
  }
  // The sign-ins the cloud received from `first` on.
  long signInsSince(std::size_t first) const {
    std::vector<cloudsim::SimRecordedRequest> requests = sim->requests();
    return std::count_if(
        requests.begin() + static_cast<long>(first), requests.end(),
        [](const auto& request) { return request.word == "verify" || request.word == "register_third"; });
  }
};

// ---- An upload batch of the holder's answered after the logout ----

struct UploadAnswer {
  const char* name;
  // How the cloud answers the batch; accepted without one.
  std::function<void(LateDataAnswersTest&)> arrange;
  bool accepted;
};

class UploadAnsweredAfterTheLogoutTest : public LateDataAnswersTest,
                                         public ::testing::WithParamInterface<UploadAnswer> {};

// Whatever the answer, it acts on the holder's queue alone: nobody is told of it, no push goes out under the
// other person's name (which the cloud refused, signing the other person in again), no token of the holder
// is renewed, and the holder's next sign-in leaves the reading at the cloud exactly once.
TEST_P(UploadAnsweredAfterTheLogoutTest, ActsOnTheHoldersQueueAlone) {
  const UploadAnswer& c = GetParam();
  startHolderWithFamily();
  held->hold("bp_upload", "5000");
  if (c.arrange) c.arrange(*this);
  const std::string readingID = saveHoldersReading();
  ASSERT_FALSE(readingID.empty());
  // The upload loop's next pass.
  advance(3);
  answer();
  ASSERT_TRUE(held->waiting("bp_upload", "5000"));
  ASSERT_NO_FATAL_FAILURE(handOverToTheOtherPerson());

  handOn("bp_upload", "5000");
  advance(60);
  answer();
  EXPECT_EQ(otherPersonsFacts(), otherPersonBefore);
  EXPECT_THAT(holdersRequestsSince(loggedOut), ::testing::IsEmpty());
  EXPECT_EQ(signInsSince(handedOver), 0);
  expectNoTokenOfTheHolder();
  std::vector<cloudsim::SimRecordedRequest> requests = sim->requests();
  for (std::size_t i = handedOver; i < requests.size(); ++i) {
    EXPECT_NE(requests[i].word, "msg_push") << "a push went out for the reading of a signed-out account";
    EXPECT_EQ(requests[i].body.find(readingID), std::string::npos) << requests[i].word;
  }
  EXPECT_EQ(Cloud4GenerateLogClass().countActionLogWithDataType(kHolderReadings, holderID()),
            c.accepted ? 0u : 1u);

  // The holder back: an accepted reading is not sent again, another goes up now.
  account_sign_out::signOut(NXUserDatabaseControllerYQ::getCurrentUser(), {.forgetFirstDownloads = true});
  answer();
  const std::size_t beforeHolder = sim->requests().size();
  signIn(shelltest::kHolderName, shelltest::kHolderPassword);
  advance(60);
  answer();
  requests = sim->requests();
  long sentAgain =
      std::count_if(requests.begin() + static_cast<long>(beforeHolder), requests.end(),
                    [&](const auto& request) { return request.body.find(readingID) != std::string::npos; });
  EXPECT_EQ(sentAgain > 0, !c.accepted);
  EXPECT_EQ(timesAtTheCloud(holderID(), readingID), 1);
  EXPECT_EQ(Cloud4GenerateLogClass().countActionLogWithDataType(kHolderReadings, holderID()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UploadAnsweredAfterTheLogoutTest,
    ::testing::Values(
        UploadAnswer{"Accepted", nullptr, true},
        // The holder's tokens were renewed at the cloud meanwhile (on another phone): the batch's is refused.
        UploadAnswer{"TokenRefused", [](LateDataAnswersTest& test) { test.renewHoldersTokensElsewhere(); },
                     false},
        UploadAnswer{"NotJson",
                     [](LateDataAnswersTest& test) {
                       test.cloudSim().script("bp_upload", cloudsim::SimFault::notJson());
                     },
                     false},
        UploadAnswer{"CutConnection",
                     [](LateDataAnswersTest& test) {
                       test.cloudSim().script("bp_upload", cloudsim::SimFault::closeConnection());
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// The holder signs out while a batch is on its way and straight back in: the cloud's acceptance, which comes
// now, tells the holder's family of the reading once, under the holder's name.
TEST_F(LateDataAnswersTest, ABatchAcceptedOnceTheHolderSignedInAgainTellsTheFamilyOnce) {
  startHolderWithFamily();
  held->hold("bp_upload", "5000");
  const std::string readingID = saveHoldersReading();
  ASSERT_FALSE(readingID.empty());
  advance(3);
  answer();
  ASSERT_TRUE(held->waiting("bp_upload", "5000"));
  ASSERT_NO_FATAL_FAILURE(logOut());
  signIn(shelltest::kHolderName, shelltest::kHolderPassword);
  ASSERT_EQ(topScreen(), home());

  handOn("bp_upload", "5000");
  advance(60);
  answer();
  std::vector<std::string> pushedUnder;
  for (const cloudsim::SimRecordedRequest& request : sim->requestsFor("msg_push"))
    if (request.form.at("Msg").find(readingID) != std::string::npos)
      pushedUnder.push_back(request.form.at("Un"));
  EXPECT_EQ(pushedUnder, std::vector<std::string>{shelltest::kHolderName});
  EXPECT_EQ(timesAtTheCloud(holderID(), readingID), 1);
  EXPECT_EQ(Cloud4GenerateLogClass().countActionLogWithDataType(kHolderReadings, holderID()), 0u);
}

// The phone's facts wait for its city; the position comes once the other person is signed in: nothing goes
// up under the holder's name.
TEST_F(LateDataAnswersTest, APositionFoundAfterTheLogoutSendsNoDeviceFactsOfTheHolder) {
  startHolderWithFamily();
  NXCommDataController::uploadDeviceInfo();
  answer();
  ASSERT_NO_FATAL_FAILURE(handOverToTheOtherPerson());

  location::Location shanghai;
  shanghai.coordinate = {31.23, 121.47};
  location::SimulatedLocation::shared().moveTo(shanghai);
  answer();
  EXPECT_THAT(holdersRequestsSince(loggedOut), ::testing::IsEmpty());
}

// ---- Every kind of data answer of the holder's handed on after the logout ----

struct HoldersRequest {
  const char* name;
  const char* word;
  const char* queue;
  // Sends the request on the holder's phone, the holder signed in.
  std::function<void(LateDataAnswersTest&)> send;
};

void PrintTo(const HoldersRequest& request, std::ostream* out) {
  *out << request.name;
}

class DataAnswerAfterTheLogoutTest : public LateDataAnswersTest,
                                     public ::testing::WithParamInterface<HoldersRequest> {};

TEST_P(DataAnswerAfterTheLogoutTest, LeavesTheNextPersonAsTheyWereAndSendsNothingForTheHolder) {
  const HoldersRequest& c = GetParam();
  startHolderWithFamily();
  held->hold(c.word, c.queue);
  c.send(*this);
  answer();
  ASSERT_TRUE(held->waiting(c.word, c.queue));
  ASSERT_NO_FATAL_FAILURE(handOverToTheOtherPerson());

  // The holder's answer comes first; those of the other person's own requests of the kind (their own
  // family, say) are still on their way.
  held->handOnFirst(c.word, c.queue);
  answer();
  advance(60);
  answer();
  EXPECT_EQ(otherPersonsFacts(), otherPersonBefore);
  EXPECT_THAT(holdersRequestsSince(loggedOut), ::testing::IsEmpty());
  EXPECT_EQ(signInsSince(handedOver), 0);
  EXPECT_EQ(holdersBlocksCalled, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataAnswerAfterTheLogoutTest,
    ::testing::Values(
        HoldersRequest{"HolderReadings", "bp_download", "5000",
                       [](LateDataAnswersTest&) {
                         NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(
                             kHolderReadings);
                       }},
        HoldersRequest{"Family", "familyandmember_download", "343",
                       [](LateDataAnswersTest&) { NXCommDataController::downloadMemberInfo(); }},
        HoldersRequest{"MembersReadings", "bpfamily_download", "5074",
                       [](LateDataAnswersTest& test) {
                         // A reading the member's page brings that the phone does not hold yet.
                         nxtest::saveReadingFromAnotherPhone(test.cloud(), std::stoll(test.memberID),
                                                             "member-reading-measured-later");
                         NXCommDataController::downloadMemberBPDataWithUserID(Value(test.memberID));
                       }},
        HoldersRequest{"Articles", "news_batch_download", "49",
                       [](LateDataAnswersTest&) { NXCommDataController::downloadBPKnowledgesData(); }},
        HoldersRequest{"PushedArticle", "newspaper_download", "52",
                       [](LateDataAnswersTest&) { NXCommDataController::downloadBPKnowledgeData(Value(7)); }},
        HoldersRequest{
            "Reminders", "getDeviceConfig", "44",
            [](LateDataAnswersTest& test) {
              NXCloud4CoreClass::getCloudCoreClassInstance()->DVXBPMGetConfigurationInformationWithUserEmail(
                  test.memberGUID, test.memberID, kReminderDevice, reminders::kDeviceType,
                  reminders::kGetMeasureRemindFlag, test.holdersBlock(), test.holdersBlock(),
                  Value(reminders::kGetQueueNumber));
            }},
        HoldersRequest{"MonitorBinding", "KA50_Bind", "3",
                       [](LateDataAnswersTest& test) {
                         smarthome::SmartHomeDevice monitor;
                         monitor.did = "KA50-0001";
                         monitor.model = "ka50";
                         WifiMonitorBinding().bindDevice(monitor, "device-token", std::nullopt,
                                                         test.holdersBlock());
                       }},
        HoldersRequest{"MonitorReadings", "KA50Data_DownLoad", "777",
                       [](LateDataAnswersTest&) { DownloadedBPMeasureDataSaver::BPMDataDownload(); }},
        // The result screen's family-doctor warning and interpretation, the splash's activities and the
        // member editor's record: requests with blocks of their own.
        HoldersRequest{"DoctorWarning", "bp_waring", "10",
                       [](LateDataAnswersTest& test) {
                         NXCloud4CoreClass::getCloudCoreClassInstance()
                             ->cloudCommandFamilyDoctorTelephoneServiceWithUserName(
                                 shelltest::kHolderName, test.holderID(),
                                 Value::makeDictionary({{"HP", 150}, {"LP", 95}, {"HR", 80}}),
                                 test.holdersBlock(), test.holdersBlock(), Value(10));
                       }},
        HoldersRequest{"Interpretation", "Interprebp_download", "123",
                       [](LateDataAnswersTest& test) { test.askForInterpretation(); }},
        // The connection cut: the holder's error block is not called either.
        HoldersRequest{"InterpretationCutOff", "Interprebp_download", "123",
                       [](LateDataAnswersTest& test) {
                         test.cloudSim().script("Interprebp_download", cloudsim::SimFault::closeConnection());
                         test.askForInterpretation();
                       }},
        HoldersRequest{
            "Activities", "actsonline_download", "423",
            [](LateDataAnswersTest& test) {
              NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandSystemOfLoadingActivitiesWithUn(
                  shelltest::kHolderName, test.holderID(), test.holdersBlock(), test.holdersBlock(),
                  Value(423));
            }},
        HoldersRequest{
            "MemberRecord", "familyMember_up_returnInfo", "423",
            [](LateDataAnswersTest& test) {
              NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandFamilyMembersUploadWithUserName(
                  shelltest::kHolderName, test.holderID(),
                  Value::makeDictionary({{"changeType", "1"}, {"memberRule", "son"}, {"nickName", "儿子"}}),
                  test.holdersBlock(), test.holdersBlock(), Value(423));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
