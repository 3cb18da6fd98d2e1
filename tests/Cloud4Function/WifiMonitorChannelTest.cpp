// The Wi-Fi monitor's cloud channel: what each operation sends and hands its caller, against the simulated
// cloud, and how its blocks are kept, replaced and released.

#include <gtest/gtest.h>

#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/ExpectedForm.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using nxtest::FormField;
using nxtest::jsonField;
using platform::Value;

// Extends the service cloud fixture with helpers that build the form each request is expected to
// carry. The tests issue facade calls and run the loop until idle, then compare the newest logged
// request for a word and the answers the blocks collected.
class WifiMonitorChannelTest : public nxtest::ServiceCloudFixture {
 protected:
  // Builds the expected form of a signed-in request: the account name and the current token come
  // first, then the operation's own fields in the given order. token() is read each time this
  // runs, so build the list only after signIn.
  std::vector<FormField> signedIn(std::vector<FormField> more) {
    std::vector<FormField> fields = {{"Un", kName}, {"VerifyToken", token()}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }
  // Returns the form of the newest request the simulated cloud logged for the word, or an empty
  // form if none came. A request that never went out then shows up as mismatched fields, not as a
  // read past an empty vector.
  cloudsim::SimForm last(const std::string& word) {
    auto requests = sim->requestsFor(word);
    return requests.empty() ? cloudsim::SimForm() : requests.back().form;
  }
  // One bind record, sent by both bind and unbind. The expected UploadData shows it serialised
  // with its keys in the order MAC, Model, TS.
  Value records() const {
    return Value::makeArray(
        {Value::makeDictionary({{"MAC", "AC:23:3F"}, {"Model", "KA50"}, {"TS", 1434326400}})});
  }
};

TEST_F(WifiMonitorChannelTest, EachOperationSendsItsDeviceFieldsAndAnswersItsCaller) {
  signIn();
  // Seeds one stored reading, R1, so the download case has something to return; its three fields
  // come back in the expected Data array.
  sim->store().addItem(accountID, "ka50Reading", {{"BPDataID", "R1"}, {"TS", 1434000000}, {"HP", 120}});
  // Each case names the request word to look up, the call that issues it, the form expected for it
  // and the exact list of answers; what only labels the trace.
  struct Case {
    const char* what;
    std::string word;
    std::function<void()> issue;
    std::vector<FormField> fields;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases = {
      {"write the system item",
       "setDeviceConfig",
       [&] {
         // The fifth argument picks the operation. Here 5 sends OperateFlag SetSystem, 6 sends
         // DeleteRemind, and on reads 5 sends getSystem and 4 sends getBattery. The read answers
         // echo the last argument as QueueNum, so Value(3) comes back as "3".
         facade->DVXBPMSetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 5,
                                                                Value::makeDictionary({{"Volume", 3}}),
                                                                flag(), error(), Value(1));
       },
       signedIn({{"mDeviceId", "AC:23:3F"},
                 {"DeviceType", "KA50"},
                 {"OperateFlag", "SetSystem"},
                 jsonField("UploadData", R"({"Volume":3})")}),
       {"result YES"}},
      {"delete a reminder",
       "setDeviceConfig",
       [&] {
         facade->DVXBPMSetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 6, Value(1),
                                                                flag(), error(), Value(2));
       },
       signedIn({{"mDeviceId", "AC:23:3F"},
                 {"DeviceType", "KA50"},
                 {"OperateFlag", "DeleteRemind"},
                 jsonField("UploadData", "1")}),
       {"result YES"}},
      {"read the system item",
       "getDeviceConfig",
       [&] {
         // Reads back the Volume of 3 that the first case wrote. The cases therefore depend on
         // running in this order against the same simulated store.
         facade->DVXBPMGetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 5, result(),
                                                                error(), Value(3));
       },
       signedIn({{"mDeviceId", "AC:23:3F"}, {"DeviceType", "KA50"}, {"OperateFlag", "getSystem"}}),
       {R"(result {"QueueNum":"3","Result":1,"ResultMessage":100,"ReturnValue":{"OperateFlag":"getSystem",)"
        R"("Value":{"Volume":3},"mDeviceId":"AC:23:3F"},"UserNameKey":"li.lei+1@example.com"})"}},
      {"read the battery",
       "getDeviceConfig",
       [&] {
         facade->DVXBPMGetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 4, result(),
                                                                error(), Value(4));
       },
       signedIn({{"mDeviceId", "AC:23:3F"}, {"DeviceType", "KA50"}, {"OperateFlag", "getBattery"}}),
       {R"(result {"QueueNum":"4","Result":1,"ResultMessage":100,"ReturnValue":{"OperateFlag":"getBattery",)"
        R"("Value":80,"mDeviceId":"AC:23:3F"},"UserNameKey":"li.lei+1@example.com"})"}},
      {"group",
       "SetUserGroup",
       [&] {
         // The call passes BP3, yet the expected form carries DeviceType ka50 and a lower-case
         // mdeviceid key. Group number 1 goes out as OperateFlag "1".
         facade->DVXBPMCreateGroupWithUserEmail(kName, id(), "AC:23:3F", "BP3", 1, result(), error(),
                                                Value(5));
       },
       signedIn({{"mdeviceid", "AC:23:3F"}, {"DeviceType", "ka50"}, {"OperateFlag", "1"}}),
       {R"(result {"Group":"1","mdeviceid":"AC:23:3F"})"}},
      {"bind",
       "KA50_Bind",
       [&] { facade->DVXBPMBindDeviceWithUserEmail(kName, id(), records(), result(), error(), Value(6)); },
       signedIn({jsonField("UploadData", R"([{"MAC":"AC:23:3F","Model":"KA50","TS":1434326400}])")}),
       {R"(result [{"MAC":"AC:23:3F","Model":"KA50","TS":1434326400}])"}},
      {"readings",
       "KA50Data_DownLoad",
       [&] {
         // Page size, time stamp and position go out as text, and BPDataID is sent as an empty
         // field.
         facade->DVXBPMDataDownloadWithUserEmail(kName, id(), Value(10), Value(1434326400), Value(1),
                                                 result(), error(), Value(777));
       },
       signedIn({{"PageSize", "10"}, {"TS", "1434326400"}, {"Position", "1"}, {"BPDataID", ""}}),
       {R"(result {"Data":[{"BPDataID":"R1","HP":120,"TS":1434000000}],"LeftNumber":0})"}},
      {"change a reading",
       "KA50Data_Update",
       [&] {
         // Changes R1: the new time goes out as TS, the dictionary goes out as JSON in UploadData,
         // and the answer holds only the reading's id.
         facade->DVXBPMDataModifyWithUserEmail(kName, id(), Value("R1"), Value(1434100000),
                                               Value::makeDictionary({{"Mood", 2}}), result(), error(),
                                               Value(8));
       },
       signedIn({{"BPDataID", "R1"}, {"TS", "1434100000"}, jsonField("UploadData", R"({"Mood":2})")}),
       {R"(result {"BPDataID":"R1"})"}},
      {"unbind",
       "KA50_UnBind",
       [&] { facade->DVXBPMUnBindDeviceWithUserEmail(kName, id(), records(), result(), error(), Value(9)); },
       signedIn({jsonField("UploadData", R"([{"MAC":"AC:23:3F","Model":"KA50","TS":1434326400}])")}),
       {"result []"}},
  };
  // Answers are cleared for each case, so each expectation sees only its own call's answers. The
  // simulated store keeps what earlier cases wrote.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    c.issue();
    runUntilIdle();
    nxtest::expectForm(last(c.word), c.fields);
    EXPECT_EQ(answers, c.answers);
  }
}

// Two battery reads are issued before the loop runs. Both reach the cloud, yet only the second
// call's blocks answer, and only once, so the first caller hears nothing.
TEST_F(WifiMonitorChannelTest, ASecondCallTakesOverTheAnswerOfTheFirst) {
  signIn();
  facade->DVXBPMGetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 4, result("first "),
                                                         error("first "), Value(1));
  facade->DVXBPMGetConfigurationInformationWithUserEmail(kName, id(), "AC:23:3F", "KA50", 4,
                                                         result("second "), error("second "), Value(2));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("getDeviceConfig").size(), 2u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].starts_with("second result")) << answers[0];
}

// The first bind goes out with the expired token and is refused. The channel refreshes the token
// once, resends the bind with the new token, and answers the original result block a single time.
TEST_F(WifiMonitorChannelTest, AnExpiredTokenIsRenewedAndTheFirstCallerAnswered) {
  signIn();
  std::string oldToken = token();
  sim->store().expireTokens(accountID);
  facade->DVXBPMBindDeviceWithUserEmail(kName, id(), records(), result(), error(), Value(6));
  runUntilIdle();
  auto binds = sim->requestsFor("KA50_Bind");
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0].form["VerifyToken"], oldToken);
  EXPECT_EQ(binds[1].form["VerifyToken"], token());
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), 1u);
  EXPECT_EQ(answers,
            std::vector<std::string>{R"(result [{"MAC":"AC:23:3F","Model":"KA50","TS":1434326400}])"});
}

TEST_F(WifiMonitorChannelTest, ARegionMoveSendsTheSameRequestToTheNewHost) {
  signIn();
  auto region = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(region);
  // A second simulated cloud stands in as the new region, and the main one answers the download
  // with a redirect to it. The channel repeats the same form there, with QueueNum 777 and page
  // size 10 unchanged, so the answer is the new region's empty data.
  sim->script("KA50Data_DownLoad", cloudsim::SimFault::regionRedirect(region->url("localhost")));
  facade->DVXBPMDataDownloadWithUserEmail(kName, id(), Value(10), Value(1), Value(1), result(), error(),
                                          Value(777));
  runUntilIdle();
  auto again = region->requestsFor("KA50Data_DownLoad");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].form["QueueNum"], "777");
  EXPECT_EQ(again[0].form["PageSize"], "10");
  EXPECT_EQ(answers, std::vector<std::string>{R"(result {"Data":[],"LeftNumber":0})"});
  region->stop();
}

TEST_F(WifiMonitorChannelTest, CallsThatCannotBeSentAreAnswered200AndSendNothing) {
  signIn();
  // Each call lacks something it needs to be sent: an empty bind array, a null unbind value, set
  // flag 0 with null data, and an empty user name on the read. Each is answered through its error
  // block with "200", in the order issued.
  facade->DVXBPMBindDeviceWithUserEmail(kName, id(), Value::makeArray(), result("bind "), error("bind "),
                                        Value(6));
  facade->DVXBPMUnBindDeviceWithUserEmail(kName, id(), Value(), result("unbind "), error("unbind "),
                                          Value(6));
  facade->DVXBPMSetConfigurationInformationWithUserEmail(kName, id(), "AC", "KA50", 0, Value(), flag("set "),
                                                         error("set "), Value(1));
  facade->DVXBPMGetConfigurationInformationWithUserEmail("", id(), "AC", "KA50", 0, result("get "),
                                                         error("get "), Value(1));
  runUntilIdle();
  EXPECT_EQ(answers, (std::vector<std::string>{"bind error 200", "unbind error 200", "set error 200",
                                               "get error 200"}));
  EXPECT_TRUE(sim->requestsFor("KA50_Bind").empty());
  EXPECT_TRUE(sim->requestsFor("setDeviceConfig").empty());
}

// The channel's error answers on the virtual clock.
class WifiMonitorAnswersTest : public nxtest::CloudFacadeFixture {
 protected:
  // Stores tokens t1 and r1 for account 100001 before any call, so the channel can send without
  // signing in. Replies in these tests come from the scripted transport.
  void SetUp() override {
    CloudFacadeFixture::SetUp();
    CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "t1"}, {"ReToken", "r1"}}));
  }
  std::vector<std::string> answers;
  // Records an answer as the caller's prefix, then "result " and the value's JSON, or ? when the
  // value cannot be serialised.
  NXCloud4CoreClass::ResultBlock result(std::string who) {
    return [this, who](const Value& v) {
      answers.push_back(who + "result " + platform::toJson(v).value_or("?"));
    };
  }
  NXCloud4CoreClass::ErrorBlock error(std::string who) {
    return [this, who](const std::string& e) { answers.push_back(who + "error " + e); };
  }
};

TEST_F(WifiMonitorAnswersTest, FailuresReachOnlyTheErrorBlockOfTheirOperationOnce) {
  struct Case {
    Answer answer;
    const char* error;
  };
  // Each failure scripted for the change maps to one error string. Transport failures -1004 and
  // -1001 give 101 and 102. reply(100, {}, 3) and reply(100, {}, 4) give 103 and 104, and cloud
  // code 205 gives 205.
  for (const Case& c :
       {Case{nxtest::ScriptedCloudTransport::failure(-1004), "101"},
        Case{nxtest::ScriptedCloudTransport::failure(-1001), "102"}, Case{reply(100, {}, 3), "103"},
        Case{reply(100, {}, 4), "104"}, Case{reply(205), "205"}}) {
    SCOPED_TRACE(c.error);
    answers.clear();
    transport->script("KA50Data_Update", c.answer);
    facade->DVXBPMDataDownloadWithUserEmail("li@example.com", "100001", Value(10), Value(1), Value(1),
                                            result("download "), error("download "), Value(777));
    facade->DVXBPMDataModifyWithUserEmail("li@example.com", "100001", Value("R1"), Value(1), Value(),
                                          result("change "), error("change "), Value(8));
    // The download reply is scripted after both calls are issued; the expectation only needs it in
    // place by the time the loop runs.
    transport->script("KA50Data_DownLoad", reply(100, Value::makeDictionary({{"Data", Value::makeArray()}})));
    runUntilIdle();
    // Sorting makes the comparison independent of which call finishes first. The download must
    // still get its result, and the change must get exactly one error.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{std::string("change error ") + c.error,
                                                 R"(download result {"Data":[]})"}));
  }
}

TEST_F(WifiMonitorAnswersTest, RefusedTokensStartOneReLoginOfTheSignedInAccount) {
  // Two successful verify replies cover the two sign-ins of the account switch made by
  // setConfigureInfoWithUserName.
  transport->script("verify", signedIn(100001), 2);
  ASSERT_TRUE(facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001"));
  runUntilIdle();
  // From here on, verify answers 206 and both device reads are refused with 218.
  transport->script("verify", reply(206));
  transport->script("getDeviceConfig", reply(218), 2);
  facade->DVXBPMGetConfigurationInformationWithUserEmail("li@example.com", "100001", "AC", "KA50", 4,
                                                         result("a "), error("a "), Value(1));
  runUntilIdle();
  // The second refused read starts no further verify, so only the first refusal re-logs in, using
  // the md5 digest of pw from the switch. Both callers still get 218.
  facade->DVXBPMGetConfigurationInformationWithUserEmail("li@example.com", "100001", "AC", "KA50", 4,
                                                         result("b "), error("b "), Value(2));
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("verify").size(), 3u);  // two sign-ins of the account switch and one re-login
  EXPECT_EQ(transport->sentTo("verify").back().field("Pw"), Cloud4CommonToolClass::md5Digest("pw"));
  EXPECT_EQ(answers, (std::vector<std::string>{"a error 218", "b error 218"}));
}

}  // namespace
