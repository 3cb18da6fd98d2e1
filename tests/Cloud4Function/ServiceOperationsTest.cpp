// The service operations the application calls, through the facade: what each sends (against the simulated
// cloud), what each hands its caller for each kind of reply (on the virtual clock), and the push message and
// doctor warning that follow an accepted reading.

#include <gtest/gtest.h>

#include <algorithm>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/SourceTree.h"
#include "platform/ui/graphics/Image.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/User.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/ExpectedForm.h"
#include "tests/Cloud4Function/support/LocalReadings.h"
#include "tests/Cloud4Function/support/RecordingServiceDelegate.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using nxtest::FormField;
using nxtest::jsonField;
using platform::Value;

// Adds two helpers to the inherited fixture, which supplies the signed-in facade, the simulated
// cloud and the recorded answers. Together they state what the cloud should have received.
class ServiceOperationsTest : public nxtest::ServiceCloudFixture {
 protected:
  // Builds the form a signed-in operation is expected to send: the account name under "Un" and the
  // current token under "VerifyToken" first, then the extra fields in the order given. For
  // example, signedIn({{"PaperKey", "17"}}) gives Un, VerifyToken, PaperKey.
  std::vector<FormField> signedIn(std::vector<FormField> more = {}) {
    std::vector<FormField> fields = {{"Un", kName}, {"VerifyToken", token()}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }
  // The one request the cloud received under `word`.
  cloudsim::SimForm received(const std::string& word) {
    // A count other than one fails the test without stopping it, and the message names the word.
    // With no request it returns an empty form, so the field checks that follow fail instead of
    // reading past the end. With several requests it takes the last.
    auto requests = sim->requestsFor(word);
    EXPECT_EQ(requests.size(), 1u) << word;
    return requests.empty() ? cloudsim::SimForm() : requests.back().form;
  }
};

// Issues eighteen operations in a row and drains the loop only once. Each check below therefore
// depends only on the request recorded under its word, not on the order in which the replies came
// back.
TEST_F(ServiceOperationsTest, TheApplicationsOperationsSendTheirBodies) {
  signIn();
  auto delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  // Shared by the doctor warning and the blood pressure age download. Both must send it unchanged
  // as the JSON "Data" field, as produced by platform::toJson.
  const Value reading = Value::makeDictionary({{"UserID", id()}, {"HP", 150}, {"LP", 95}, {"Level", 2}});
  // The page statistics call spreads these keys out as plain form fields rather than JSON, and
  // puts "uid" in front. The query string with "?" and "&" and the non-ASCII title must arrive
  // unaltered.
  const Value page = Value::makeDictionary({{"devId", "D"},
                                            {"ver", "1.0"},
                                            {"btm", "1"},
                                            {"etm", "2"},
                                            {"stms", "1000"},
                                            {"surl", "https://a.example/p?x=1&y=2"},
                                            {"stl", "标题"},
                                            {"stype", "1"},
                                            {"pId", "9"}});
  // Family member fields also travel as plain form fields. The empty platform::Data under
  // "logoData" must arrive as an empty string.
  const Value member = Value::makeDictionary({{"changeType", "1"},
                                              {"fId", "F1"},
                                              {"memberRule", "小明"},
                                              {"memberUId", "0"},
                                              {"logoTS", "0"},
                                              {"birthday", "631152000"},
                                              {"gender", "1"},
                                              {"weight", "60"},
                                              {"height", "170"},
                                              {"ts", "1434326400"},
                                              {"logoData", platform::Data()}});
  // The share call must encode this picture into the "Image" field, a JSON array with one
  // non-empty string.
  auto picture = ui::Image::fromFile(platform::sourceTree() / "assets/images/backcomm.svg");

  // Sync and update check return whether they queued a request, and answer through the delegate
  // rather than through blocks. That is why the delegate expects exactly two calls at the end.
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(1, 2, 2, 2, 2, kName, kPassword, id(), Value(24)));
  ASSERT_TRUE(facade->cloudCommandQueryAppUpdateResultQueueNub(Value(11)));
  // Set from the share call's completion. It has to read true once the loop has run.
  bool shared = false;
  // Empty share text still goes out: the cloud receives a single space as "word".
  facade->cloudCommandShareText(
      "", picture, [&shared](bool sent) { shared = sent; }, result(), error());
  // The dictionary passed here is sent as the JSON "Data" field, key for key.
  facade->cloudCommandPushRecordClearedUserName(
      kName, id(), Value::makeDictionary({{"UserID", id()}, {"Token", "t"}, {"OS", "0"}}), result(), error(),
      Value(33));
  // The "userID" entry in this dictionary is deliberately wrong. The expected "NewsKeys" carries
  // id() instead, so the operation overwrites that key with the account ID it was given.
  facade->cloudCommandDownloadManyFilesInfoWithUserName(
      kName, id(),
      Value::makeDictionary(
          {{"BeginTS", 0}, {"EndTS", 0}, {"PageSize", 50}, {"NewsType", 1}, {"userID", "someone else"}}),
      result(), error(), Value(49));
  // The doctor phone check sends only the dictionary's own fields, with no "Un" or "VerifyToken".
  facade->cloudCommandVerifyDoctorPhoneWithPhoneNumberDic(
      Value::makeDictionary({{"VerifCode", ""}, {"PhoneNumber", kName}}), result(), error(), Value(10));
  facade->cloudCommandFamilyDoctorTelephoneServiceWithUserName(kName, id(), reading, result(), error(),
                                                               Value(10));
  // Only "PaperKey" is sent, as the string "17". The extra "fileID" does not appear in the
  // expected form.
  facade->cloudCommandDownloadFileInfoUserName(
      kName, id(), Value::makeDictionary({{"PaperKey", 17}, {"fileID", "f"}}), result(), error(), Value(52));
  // Sent as the JSON field "Interpretationkeys", with the numeric "who" still a number.
  facade->cloudCommandUserNameUserIDPersonalityInterpretation(
      kName, id(), Value::makeDictionary({{"phoneDataId", "r1"}, {"who", 2}}), result(), error(), Value(123));
  // The array goes up as the JSON field "issues". The "&" in the text must survive the form
  // encoding.
  facade->cloudCommandUserNameUserIDFeedback(kName, id(),
                                             Value::makeArray({Value::makeDictionary({{"Info", "a&b"}})}),
                                             result(), error(), Value(123));
  // The expected "Data" gains a "userID" equal to id() after "City", so the operation adds the
  // account ID to the dictionary.
  facade->cloudCommandUserDeviceInformationUploadedWithUserName(
      kName, id(), Value::makeDictionary({{"City", "上海"}}), result(), error(), Value(1));
  // The welcome page call is account-free: the expected form holds only "AppCode", with no name or
  // token.
  facade->cloudCommandWelcomePageWithResult(result(), error(), Value(56));
  facade->cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(kName, id(), result(), error(),
                                                                         Value(343));
  facade->cloudCommandFamilyMembersUploadWithUserName(kName, id(), member, result(), error(), Value(423));
  facade->cloudCommandBPAgeWithUserName(kName, id(), reading, result(), error(), Value(59));
  facade->cloudCommandSystemOfLoadingActivitiesWithUn(kName, id(), result(), error(), Value(423));
  // This and the page statistics call report through a bool flag block, not a value block.
  facade->cloudCommandXiaomiPushWithUn(kName, id(), Value::makeDictionary({{"dataid", "x"}, {"hp", 120}}),
                                       flag(), error(), Value(4444));
  facade->cloudCOmmandPageRemainTimeWithUserName(kName, id(), page, flag(), error(), Value(12));
  // Up to here every call only queued its request. Replies and answers arrive while the virtual
  // run loop drains.
  runUntilIdle();

  EXPECT_TRUE(shared);
  // Both units go up with the same fixed time stamp in the JSON body.
  nxtest::expectForm(received("sync_unit"),
                     signedIn({jsonField(
                         "UploadData", R"({"BP":1,"BP_TS":1434326400,"Weight":2,"Weight_TS":1434326400})")}));
  // The update check sends an empty form.
  nxtest::expectForm(received("ForceUpdate"), {});
  cloudsim::SimForm share = received("imageword_upload");
  EXPECT_EQ(share["word"], " ");
  nlohmann::json images = nlohmann::json::parse(share["Image"]);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(images[0].get<std::string>().empty());
  nxtest::expectForm(received("pushLog_Update"),
                     signedIn({jsonField("Data", R"({"UserID":")" + id() + R"(","Token":"t","OS":"0"})")}));
  nxtest::expectForm(
      received("news_batch_download"),
      signedIn({jsonField(
          "NewsKeys", R"({"BeginTS":0,"EndTS":0,"PageSize":50,"NewsType":1,"userID":")" + id() + R"("})")}));
  nxtest::expectForm(received("bindCodeIsvalid"), {{"VerifCode", ""}, {"PhoneNumber", kName}});
  nxtest::expectForm(received("bp_waring"), signedIn({jsonField("Data", platform::toJson(reading).value())}));
  nxtest::expectForm(received("newspaper_download"), signedIn({{"PaperKey", "17"}}));
  nxtest::expectForm(received("Interprebp_download"),
                     signedIn({jsonField("Interpretationkeys", R"({"phoneDataId":"r1","who":2})")}));
  nxtest::expectForm(received("issue_update"), signedIn({jsonField("issues", R"([{"Info":"a&b"}])")}));
  nxtest::expectForm(received("userdeviceinfo_up"),
                     signedIn({jsonField("Data", R"({"City":"上海","userID":")" + id() + R"("})")}));
  // The cloud records this operation under its "v2/" path, unlike the older words.
  nxtest::expectForm(received("v2/guideSetting_download"), {{"AppCode", "DVX"}});
  nxtest::expectForm(received("familyandmember_download"), signedIn());
  nxtest::expectForm(received("familyMember_up_returnInfo"), signedIn({{"changeType", "1"},
                                                                       {"fId", "F1"},
                                                                       {"memberRule", "小明"},
                                                                       {"memberUId", "0"},
                                                                       {"logoTS", "0"},
                                                                       {"birthday", "631152000"},
                                                                       {"gender", "1"},
                                                                       {"weight", "60"},
                                                                       {"height", "170"},
                                                                       {"ts", "1434326400"},
                                                                       {"logoData", ""}}));
  nxtest::expectForm(received("bpAge_download"),
                     signedIn({jsonField("Data", platform::toJson(reading).value())}));
  nxtest::expectForm(received("v2/actsonline_download"), signedIn());
  nxtest::expectForm(received("msg_push"), signedIn({jsonField("Msg", R"({"dataid":"x","hp":120})")}));
  nxtest::expectForm(received("statisH5StayTimes"), signedIn({{"uid", id()},
                                                              {"devId", "D"},
                                                              {"ver", "1.0"},
                                                              {"btm", "1"},
                                                              {"etm", "2"},
                                                              {"stms", "1000"},
                                                              {"surl", "https://a.example/p?x=1&y=2"},
                                                              {"stl", "标题"},
                                                              {"stype", "1"},
                                                              {"pId", "9"}}));
  // Every call was answered, each once.
  EXPECT_EQ(answers.size(), 16u);
  // Sync and update check are the two that answer through the delegate. The other sixteen went to
  // the result, error or flag blocks counted just above.
  EXPECT_EQ(delegate->calls.size(), 2u);
}

// Follows one locally queued reading from its removal from the queue, through the family push it
// causes, to the doctor warning answer the result screen receives.
TEST_F(ServiceOperationsTest, AnAcceptedReadingSendsItsPushMessageAndTheDoctorWarningReachesItsCaller) {
  signIn();
  // A stored user tied to this cloud account name and serial number, made current. The push
  // message should find the account's user.
  auto user = StoreStack::shared().managedObjectContext()->insertNewObject<User>();
  user->setNuvexaCloud(kName);
  user->setCloudSerialNumber(accountID);
  NXUserDatabaseControllerYQ::setCurrentUser(kName);
  Cloud4GenerateLogClass logs;
  // Queues one local reading for this account. The batch must be accepted before the push below is
  // sent.
  ASSERT_TRUE(facade->cloudCommandAddActionLogWithUserData({nxtest::localReading()}, 0, 1, id()));

  // The cloud accepted the batch: it leaves the queue, and the family hears of the new reading.
  logs.deleteActionLogWithDataType(0, id(), 1);
  // The push is sent only while the loop runs after the queued rows are deleted.
  runUntilIdle();
  cloudsim::SimForm push = received("msg_push");
  EXPECT_EQ(push["Un"], kName);
  // The same queue number the push operation is given elsewhere in this file as Value(4444).
  EXPECT_EQ(push["QueueNum"], "4444");
  // Compared as parsed JSON, so key order in "Msg" does not matter. The data ID and the pressure
  // and pulse values come from the local reading, and "nickname" goes out empty.
  EXPECT_EQ(nlohmann::json::parse(push["Msg"]),
            nlohmann::json::parse(
                R"({"dataid":"8CDE52A1B2C3143432640072000000","nickname":"","hp":128,"lp":84,"hr":72})"));
  // The simulated cloud kept exactly one push item for the account, so the accepted batch produced
  // a single push.
  EXPECT_EQ(sim->store().items(accountID, "push").size(), 1u);

  // The result screen then asks whether a doctor should hear of it.
  facade->cloudCommandFamilyDoctorTelephoneServiceWithUserName(
      kName, id(),
      Value::makeDictionary({{"UserID", id()},
                             {"HP", 190},
                             {"LP", 115},
                             {"Level", 1},
                             {"BPDataID", "8CDE52A1B2C3143432640072000000"}}),
      result(), error(), Value(10));
  runUntilIdle();
  // The only answer is the cloud's reply handed to the result block and rendered as JSON. Its
  // warning level matches the Level sent, and "MeasureTime" comes back null.
  EXPECT_EQ(
      answers,
      std::vector<std::string>{
          R"(result {"BPData":[{"HP":190,"LP":115,"MeasureTime":null}],"WaringLevel":1,"WaringText":"您近期的血压偏高，家庭医生将尽快与您电话联系。"})"});
}

// What each of the application's operations hands its caller for each kind of reply.
class ServiceAnswersTest : public nxtest::CloudFacadeFixture {
 protected:
  // A stored token and refresh token for account "100001" let every operation in these tests sign
  // its request without a sign-in. The delegate is attached after the base setup, which creates
  // the facade.
  void SetUp() override {
    CloudFacadeFixture::SetUp();
    CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "t1"}, {"ReToken", "r1"}}));
    delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  }
  // Collects the facade's delegate calls so they can be merged with the block answers into one
  // list.
  std::shared_ptr<nxtest::RecordingServiceDelegate> delegate;

 public:
  // Public because the free-standing lambdas in the tests reach it through a ServiceAnswersTest
  // reference.
  std::vector<std::string> answers;
};

// Table-driven: each case scripts one reply for one word, issues the matching operation and drains
// the loop. Exactly one answer must result, counting the blocks and the delegate together.
TEST_F(ServiceAnswersTest, EachReplyGivesItsCallerOneAnswer) {
  using Issue = std::function<void(NXCloud4CoreClass&, ServiceAnswersTest&)>;
  // A result and error block pair that logs into the fixture. Strings are logged as they are,
  // other values as JSON, and "?" when a value cannot be converted.
  auto blocks = [](ServiceAnswersTest& test) {
    return std::make_pair(
        [&test](const Value& value) {
          test.answers.push_back("result " +
                                 (value.isString() ? value.string() : platform::toJson(value).value_or("?")));
        },
        [&test](const std::string& type) { test.answers.push_back("error " + type); });
  };
  // The pair for flag operations: the result logs "result YES" or "result NO", and the error logs
  // its type.
  auto flagged = [](ServiceAnswersTest& test) {
    return std::make_pair([&test](bool value) { test.answers.push_back(value ? "result YES" : "result NO"); },
                          [&test](const std::string& type) { test.answers.push_back("error " + type); });
  };
  const std::string name = "li@example.com", id = "100001";
  const Value info = Value::makeDictionary({{"k", 1}});
  // Maps each word to a call of its operation with fixed arguments, so a case only has to name the
  // word. The same small dictionary stands in for every operation's input.
  std::map<std::string, Issue> issue = {
      {"sync_unit",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest&) {
         // Passes no blocks: this operation answers only through the delegate, as "unitSuccess" or
         // "unitFailed" with its queue number.
         f.cloudCommandSyncBPUnit(1, 2, 2, 3, 2, name, "pw", id, Value(24));
       }},
      {"ForceUpdate", [](NXCloud4CoreClass& f,
                         ServiceAnswersTest&) { f.cloudCommandQueryAppUpdateResultQueueNub(Value(11)); }},
      {"imageword_upload",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         // No picture and no completion. Only the result and error blocks can answer.
         f.cloudCommandShareText("text", nullptr, nullptr, r, e);
       }},
      {"pushLog_Update",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandPushRecordClearedUserName(name, id, info, r, e, Value(33));
       }},
      {"news_batch_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandDownloadManyFilesInfoWithUserName(name, id, info, r, e, Value(49));
       }},
      {"bindCodeIsvalid",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandVerifyDoctorPhoneWithPhoneNumberDic(info, r, e, Value(10));
       }},
      {"bp_waring",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandFamilyDoctorTelephoneServiceWithUserName(name, id, info, r, e, Value(10));
       }},
      {"newspaper_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandDownloadFileInfoUserName(name, id, info, r, e, Value(52));
       }},
      {"Interprebp_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandUserNameUserIDPersonalityInterpretation(name, id, info, r, e, Value(123));
       }},
      {"issue_update",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandUserNameUserIDFeedback(name, id, Value::makeArray({info}), r, e, Value(123));
       }},
      {"userdeviceinfo_up",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandUserDeviceInformationUploadedWithUserName(name, id, info, r, e, Value(1));
       }},
      {"guideSetting_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandWelcomePageWithResult(r, e, Value(56));
       }},
      {"familyandmember_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(name, id, r, e, Value(343));
       }},
      {"familyMember_up_returnInfo",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandFamilyMembersUploadWithUserName(name, id, info, r, e, Value(423));
       }},
      {"bpAge_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandBPAgeWithUserName(name, id, info, r, e, Value(59));
       }},
      {"actsonline_download",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = blocks(t);
         f.cloudCommandSystemOfLoadingActivitiesWithUn(name, id, r, e, Value(423));
       }},
      {"msg_push",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = flagged(t);
         f.cloudCommandXiaomiPushWithUn(name, id, info, r, e, Value(4444));
       }},
      {"statisH5StayTimes",
       [=](NXCloud4CoreClass& f, ServiceAnswersTest& t) {
         auto [r, e] = flagged(t);
         f.cloudCOmmandPageRemainTimeWithUserName(name, id, info, r, e, Value(12));
       }},
  };
  // One scripted reply, given by its result code and returned value, and the single answer line it
  // must produce.
  struct Case {
    std::string word;
    long long resultMessage;
    Value returnValue;
    std::string answer;
  };
  // One list value reused by every download that returns an array.
  const Value list = Value::makeArray({Value::makeDictionary({{"PaperKey", 17}})});
  // Each operation reads codes by its own rule. Sync treats 100 and 205 as success and 201 as
  // failure, always with q=24. Share treats reply 205 carrying UploadResult 100 as success,
  // UploadResult 5 as "error 15", and a non-dictionary value or code 300 as "error 104". pushLog
  // answers "result 100" and ignores the value. msg_push treats 101 with "1" as YES, but 100 with
  // 0 as "error 0". Page statistics treats 100 with 1 as YES and 100 with 2 as "error 2".
  const std::vector<Case> cases = {
      {"sync_unit", 100, Value::makeDictionary({{"BP", 1}}), R"(unitSuccess {"BP":1} q=24)"},
      {"sync_unit", 205, Value(), "unitSuccess null q=24"},
      {"sync_unit", 201, Value(), "unitFailed 201 q=24"},
      {"ForceUpdate", 100, Value::makeDictionary({{"ForceUpdate", 1}}),
       R"(updateSuccess {"ForceUpdate":1} q=11)"},
      {"ForceUpdate", 300, Value(), "updateFailed 300 q=11"},
      {"imageword_upload", 205, Value::makeDictionary({{"UploadResult", 100}}),
       R"(result {"UploadResult":100})"},
      {"imageword_upload", 100, Value::makeDictionary({{"UploadResult", 5}}), "error 15"},
      {"imageword_upload", 100, Value("done"), "error 104"},
      {"imageword_upload", 300, Value(), "error 104"},
      {"pushLog_Update", 100, Value("ignored"), "result 100"},
      {"pushLog_Update", 200, Value(), "error 200"},
      {"pushLog_Update", 300, Value(), "error 300"},
      {"news_batch_download", 100, list, R"(result [{"PaperKey":17}])"},
      {"news_batch_download", 248, Value(), "error 248"},
      {"news_batch_download", 300, Value(), "error 300"},
      {"bindCodeIsvalid", 100, Value(1), "result 1"},
      {"bindCodeIsvalid", 200, Value(), "error 200"},
      {"bp_waring", 100, Value::makeDictionary({{"Warning", 1}}), R"(result {"Warning":1})"},
      {"bp_waring", 205, Value(), "error 205"},
      {"newspaper_download", 100, list, R"(result [{"PaperKey":17}])"},
      {"newspaper_download", 248, Value(), "error 248"},
      {"Interprebp_download", 100, Value("text"), "result text"},
      {"Interprebp_download", 205, Value(), "error 205"},
      {"issue_update", 100, Value(), "result 100"},
      {"issue_update", 201, Value(), "error 201"},
      {"userdeviceinfo_up", 100, Value(7), "result 7"},
      {"userdeviceinfo_up", 201, Value(), "error 201"},
      {"guideSetting_download", 100, list, R"(result [{"PaperKey":17}])"},
      {"guideSetting_download", 201, Value(), "error 201"},
      {"familyMember_up_returnInfo", 100, Value::makeDictionary({{"mberId", 5}}), R"(result {"mberId":5})"},
      {"familyMember_up_returnInfo", 201, Value(), "error 201"},
      {"bpAge_download", 100, Value::makeDictionary({{"BPAge", 45}}), R"(result {"BPAge":45})"},
      {"actsonline_download", 100, list, R"(result [{"PaperKey":17}])"},
      {"actsonline_download", 201, Value(), "error 201"},
      {"msg_push", 101, Value("1"), "result YES"},
      {"msg_push", 100, Value(0), "error 0"},
      {"statisH5StayTimes", 100, Value(1), "result YES"},
      {"statisH5StayTimes", 100, Value(2), "error 2"},
  };
  // Both logs are cleared on each pass, and the trace names the failing word and code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " " + std::to_string(c.resultMessage));
    answers.clear();
    delegate->calls.clear();
    // Scripted before the call is issued, so the reply is ready when the request goes out.
    transport->script(c.word, reply(c.resultMessage, c.returnValue));
    issue.at(c.word)(*facade, *this);
    runUntilIdle();
    std::vector<std::string> got = answers;
    // Block answers come first, then delegate calls. An operation that answers twice, or both
    // ways, fails the one-element comparison.
    got.insert(got.end(), delegate->calls.begin(), delegate->calls.end());
    EXPECT_EQ(got, std::vector<std::string>{c.answer});
  }
}

// A family download carrying tokens for members 11, 12 and 13, where 12 is the family's creator.
TEST_F(ServiceAnswersTest, TheFamilyDownloadKeepsTheMembersTokensButNotTheCreators) {
  // A token already saved for the creator. It must still be there after the download.
  CloudTokenStore::save("12", Value::makeDictionary({{"Token", "creator"}}));
  auto entry = [](long long id) {
    return Value::makeDictionary(
        {{"mberId", id}, {"memberToken", "m" + std::to_string(id)}, {"memberRefreshToken", "r"}});
  };
  transport->script(
      "familyandmember_download",
      reply(100, Value::makeDictionary({{"createrId", 12},
                                        {"fId", "F"},
                                        {"mbData", Value::makeArray({entry(11), entry(12), entry(13)})}})));
  // The answer is expected under "family". The check below only needs to know that the result
  // block ran, not what it carried.
  facade->cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(
      "li@example.com", "100001", [this](const Value&) { answers.push_back("family"); },
      [this](const std::string& e) { answers.push_back("error " + e); }, Value(343));
  runUntilIdle();
  EXPECT_EQ(answers, std::vector<std::string>{"family"});
  // Members 11 and 13 get their "memberToken" values stored as access tokens. Creator 12 keeps
  // "creator" even though the reply carried "m12".
  EXPECT_EQ(CloudTokenStore::accessToken("11"), "m11");
  EXPECT_EQ(CloudTokenStore::accessToken("12"), "creator");
  EXPECT_EQ(CloudTokenStore::accessToken("13"), "m13");
}

// Each call below has an input the operation refuses: an empty name, an empty feedback array, or
// an empty share with no picture. After the loop drains, the refused calls with blocks must have
// answered "200" in call order.
TEST_F(ServiceAnswersTest, CallsThatCannotBeSentAreAnsweredAtOnceAndSendNothing) {
  auto record = [this](const std::string& who) {
    return std::make_pair([this, who](const Value&) { answers.push_back(who + " result"); },
                          [this, who](const std::string& e) { answers.push_back(who + " " + e); });
  };
  auto [r53, e53] = record("53");
  facade->cloudCommandUserNameUserIDPersonalityInterpretation("", "100001", Value::makeDictionary(), r53, e53,
                                                              Value(1));
  auto [r54, e54] = record("54");
  facade->cloudCommandUserNameUserIDFeedback("li", "100001", Value::makeArray(), r54, e54, Value(1));
  auto [r57, e57] = record("57");
  facade->cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName("", "100001", r57, e57, Value(1));
  // Starts true so the check can show the completion ran and reported false. The share's result
  // and error blocks are null, so it can answer only through this completion.
  bool shareSent = true;
  facade->cloudCommandShareText(
      "", nullptr, [&shareSent](bool sent) { shareSent = sent; }, nullptr, nullptr);
  // Unit preferences with nothing changed and nothing sent before, or for no account.
  EXPECT_FALSE(facade->cloudCommandSyncBPUnit(2, 2, 2, 3, 2, "li", "pw", "100001", Value(24)));
  // Account ID "0" is refused even though BP differs from the preceding value.
  EXPECT_FALSE(facade->cloudCommandSyncBPUnit(1, 2, 2, 3, 2, "li", "pw", "0", Value(24)));
  runUntilIdle();
  EXPECT_FALSE(shareSent);
  EXPECT_EQ(answers, (std::vector<std::string>{"53 200", "54 200", "57 200"}));
}

// Before the application code is configured no service operation can be sent.
class UnconfiguredServiceTest : public nxtest::TestEnvironment {};

// Without setup on the facade, each operation refuses by its own rule. The update check returns
// false. The welcome page and push answer "200", the host and product lists answer "105", and the
// transport records nothing.
TEST_F(UnconfiguredServiceTest, EveryFamilyReportsByItsRule) {
  // Installing the transport means any request that did go out would show up in "sent".
  auto transport = nxtest::ScriptedCloudTransport::install();
  auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  std::vector<std::string> answers;
  auto error = [&answers](const std::string& type) { answers.push_back(type); };
  EXPECT_FALSE(facade->cloudCommandQueryAppUpdateResultQueueNub(Value(11)));
  facade->cloudCommandWelcomePageWithResult(nullptr, error, Value(56));
  facade->cloudCommandGetHostList(nullptr, error, Value(1));
  facade->cloudStoreCommandGetProductListForResult(nullptr, error, Value(1));
  facade->cloudCommandXiaomiPushWithUn("li", "100001", Value::makeDictionary(), nullptr, error, Value(4444));
  runUntilIdle();
  // The update check has no error block, so it adds nothing here. The four codes are in call
  // order.
  EXPECT_EQ(answers, (std::vector<std::string>{"200", "105", "105", "200"}));
  EXPECT_TRUE(transport->sent.empty());
}

// Two host-list replies in turn. Each answer reports the list size: 3, then 1.
TEST_F(ServiceAnswersTest, TheBestHostIsTheFirstHostOfType1AndOnlyKeptWhenAllowed) {
  auto entry = [](int type, const char* url) {
    return Value::makeDictionary({{"HostType", type}, {"HostUrl", url}});
  };
  transport->script(
      "ServiceHostListByCountry_get",
      reply(100, Value::makeDictionary({{"HostList", Value::makeArray({entry(2, "https://localhost:1"),
                                                                       entry(1, "https://localhost:2"),
                                                                       entry(1, "https://localhost:3")})}})));
  // A second scripted reply for the same word, served on the second call.
  transport->script("ServiceHostListByCountry_get",
                    reply(100, Value::makeDictionary(
                                   {{"HostList", Value::makeArray({entry(1, "https://hosts.example")})}})));
  for (int i = 0; i < 2; ++i) {
    facade->cloudCommandGetHostList(
        [this](const Value& list) { answers.push_back(std::to_string(list.size())); },
        [this](const std::string& e) { answers.push_back("error " + e); }, Value(1));
    runUntilIdle();
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"3", "1"}));
  // After both replies, the best host is still the first reply's first HostType 1 entry,
  // "localhost:2". The type-2 entry before it is skipped, and the second reply's only host did not
  // replace it.
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("BestHostKey")), "https://localhost:2");
}

TEST_F(ServiceAnswersTest, UnitPreferencesUnchangedSendTheUnitsSentBefore) {
  // The trailing 2 scripts the same reply for both sync requests.
  transport->script("sync_unit", reply(100), 2);
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(1, 2, 2, 3, 2, "li", "pw", "100001", Value(24)));
  runUntilIdle();
  // Moves the virtual clock 60 seconds between the two calls.
  advance(60);
  // The second call repeats the sent units instead of sending what it was given. Its body, time
  // stamp included, equals the first even though the clock moved on.
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(2, 2, 2, 3, 2, "li", "pw", "100001", Value(24)));
  runUntilIdle();
  auto sent = transport->sentTo("sync_unit");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].field("UploadData"), sent[0].field("UploadData"));
  // The first body holds only BP and its stamp. Without a change, the weight unit is not sent.
  EXPECT_EQ(nlohmann::json::parse(sent[0].field("UploadData")),
            nlohmann::json::parse(R"({"BP":1,"BP_TS":1434326400})"));
}

// With no stored token, a queued request waits instead of going out unsigned.
TEST_F(ServiceAnswersTest, AnAccountWithoutATokenWaitsForIt) {
  CloudTokenStore::remove("100001");
  transport->script("sync_unit", reply(100));
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(1, 2, 2, 3, 2, "li", "pw", "100001", Value(24)));
  // Ten seconds with no token: nothing may have been sent.
  advance(10);
  EXPECT_TRUE(transport->sentTo("sync_unit").empty());
  CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "t2"}}));
  // Within two seconds of the token appearing, the waiting request goes out once, signed with
  // "t2".
  advance(2);
  auto sent = transport->sentTo("sync_unit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("VerifyToken"), "t2");
  // The scripted reply carries no value, so the delegate hears success with null and the original
  // queue number.
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"unitSuccess null q=24"});
}

}  // namespace
