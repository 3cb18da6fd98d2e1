// The form body of every service type, as the simulated cloud decodes it: the fields after the configure
// string, written out by hand, each value read back exactly as it was given (every value is form-escaped),
// and JSON payloads compared as JSON.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "common/encodings/Base64Encoding.h"
#include "platform/foundation/SourceTree.h"
#include "platform/ui/graphics/Image.h"
#include "tests/Cloud4Function/support/ExpectedForm.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using platform::Value;

using Field = nxtest::FormField;
// Wraps nxtest::jsonField so that a row can give its expected payload as JSON text, for example
// R"([{"mac":"AA:BB"}])" for an array that holds one dictionary.
Field json(std::string key, std::string text) {
  return nxtest::jsonField(std::move(key), std::move(text));
}

// Describes one service request together with what the cloud must receive for it: the type the
// worker runs, the word the simulated cloud records it under, how the worker is filled in, and the
// expected fields.
struct Row {
  // The same number goes to getSyncInstanceForSyncType and runWithSyncType, and it is what the
  // coverage count at the end of the test counts.
  int syncType;
  // The key for sim->requestsFor. More than one row can share a word, as types 0 and 24 each do
  // twice.
  std::string word;
  // May be empty, for types that need nothing set on the worker; send then skips it.
  std::function<void(Cloud4SyncClass&)> fill;
  // Handed to nxtest::expectForm as the fields expected after the configure string.
  std::vector<Field> fields;
  // The owner whose token the request carries; the account when empty.
  std::string owner = {};
};

// Every row goes through send first, then the cloud is run until idle, then every row goes through
// check with the same queue number.
class ServiceBodiesTest : public nxtest::ServiceCloudFixture {
 protected:
  // Sends one request of the row's type, told apart by its queue number.
  void send(const Row& row, std::int64_t queue) {
    // A row with its own owner keeps it: type 8 sends "0" as the owner, while a row without one
    // sends the account's id().
    std::string owner = row.owner.empty() ? id() : row.owner;
    // The queue number travels as the request's QueueNum form field, and that field is what check
    // uses to find this request again.
    auto worker = facade->getSyncInstanceForSyncType(row.syncType, Value(queue), Value(owner));
    // An ASSERT in a void member function returns only from send, so the caller's loop goes on to
    // the next row.
    ASSERT_TRUE(worker);
    // fill runs after clearRequest, so the values fill sets are the last ones the worker gets
    // before it runs.
    worker->clearRequest();
    if (row.fill) row.fill(*worker);
    // Only starts the request. Nothing reaches the cloud until the test calls runUntilIdle.
    ASSERT_TRUE(worker->runWithSyncType(row.syncType, owner));
  }

  // Checks what the cloud received for the row's request.
  void check(const Row& row, std::int64_t queue) {
    // Labels any failure with the type and the word, such as "24 relation_set". Type 24 has two
    // rows, so the queue number in the ASSERT below tells them apart.
    SCOPED_TRACE(std::to_string(row.syncType) + " " + row.word);
    std::vector<cloudsim::SimForm> received;
    // Filtering on QueueNum picks this row's request even when another row used the same word.
    for (const cloudsim::SimRecordedRequest& request : sim->requestsFor(row.word))
      if (request.form.at("QueueNum") == std::to_string(queue)) received.push_back(request.form);
    // Exactly one request per queue number: none means the request was never sent, and two would
    // mean it was sent again.
    ASSERT_EQ(received.size(), 1u);
    nxtest::expectForm(received[0], row.fields);
  }

  // Gives the worker the signed-in name kName and, when given, the parameter dictionary. Rows
  // built with it expect the signedIn fields.
  std::function<void(Cloud4SyncClass&)> named(Value parameters = {}) {
    return [parameters](Cloud4SyncClass& worker) {
      worker.dataOwnerName = kName;
      worker.syncCommenDic = parameters;
    };
  }
  // Sets only the parameter dictionary and no owner name, so rows built with it, such as type 4 or
  // 9, expect neither a name nor VerifyToken.
  std::function<void(Cloud4SyncClass&)> parameters(Value parameters) {
    return [parameters](Cloud4SyncClass& worker) { worker.syncCommenDic = parameters; };
  }
  // The product ID stands for whatever single identifier a type needs. Type 39 sends "O1" as
  // OrderId and type 43 sends "pay=info&x" as PayInfo.
  std::function<void(Cloud4SyncClass&)> product(std::string value, bool withName = false) {
    return [value, withName](Cloud4SyncClass& worker) {
      worker.productID = value;
      if (withName) worker.dataOwnerName = kName;
    };
  }
  // With no productID given, the worker's productID is set to an empty optional. Type 36 passes
  // "O1", which comes back as OrderId.
  std::function<void(Cloud4SyncClass&)> storeArray(Value array, std::optional<std::string> productID = {}) {
    return [array, productID](Cloud4SyncClass& worker) {
      worker.dataOwnerName = kName;
      worker.cloudStoreDataArray = array;
      worker.productID = productID;
    };
  }
  // The name comes first under nameKey, then VerifyToken, then the extras. For example,
  // signedIn({{"PID", "7"}}) gives Un=kName, VerifyToken=token() and PID=7; store types pass
  // "UserEmail" as the key instead.
  std::vector<Field> signedIn(std::vector<Field> more = {}, const char* nameKey = "Un") {
    std::vector<Field> fields = {{nameKey, kName}, {"VerifyToken", token()}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }
};

TEST_F(ServiceBodiesTest, EveryServiceTypeSendsTheFieldsOfItsRow) {
  // id() and token() in the rows below only hold values after signIn.
  signIn();
  Cloud4GenerateLogClass logs;
  // Two type-12 action log entries. The user_device_sync row expects them as one UploadData array
  // in this order, D1 then D2, and the last check expects the log to be empty afterwards.
  logs.saveActionLogWithSyncData(Value::makeDictionary({{"DeviceId", "D1"}, {"TS", 1}}), 12, id());
  logs.saveActionLogWithSyncData(Value::makeDictionary({{"DeviceId", "D2"}, {"TS", 2}}), 12, id());
  // Download timestamps for 10330 and 10460, which come back as TS "1500" in the DownloadOrder row
  // and TS "1600" in the patientcase_download row.
  Cloud4RunLogClass().setDownloadTimestamp(Value(1500), 10330, id());
  Cloud4RunLogClass().setDownloadTimestamp(Value(1600), 10460, id());
  // Shared by the bp_waring and bpAge_download rows, which expect as Data whatever
  // platform::toJson makes of it.
  const Value reading = Value::makeDictionary({{"UserID", id()}, {"HP", 150}, {"LP", 95}, {"Level", 2}});

  const std::vector<Row> rows = {
      {0, "sync_unit", named(Value::makeDictionary({{"BP", 1}, {"BP_TS", 1434326400}})),
       signedIn({json("UploadData", R"({"BP":1,"BP_TS":1434326400})")})},
      {0, "sync_unit", named(), signedIn({{"UploadData", ""}})},
      {1, "amsearch", named(), signedIn()},
      {2, "ambinding", named(Value::makeDictionary({{"mac", "AA:BB"}})),
       signedIn({json("UploadData", R"([{"mac":"AA:BB"}])")})},
      {3, "amunbinding", named(Value::makeDictionary({{"mac", "AA:BB"}})),
       signedIn({json("UploadData", R"([{"mac":"AA:BB"}])")})},
      {4, "user_feedback", parameters(Value::makeDictionary({{"MailContent", "好用 & fast"}, {"FromNickname", "li"}})),
       {json("UploadData", R"({"MailContent":"好用 & fast","FromNickname":"li"})")}},
      {5, "amplanrevise", named(),
       signedIn({json("UploadData", R"({"PlanSteps":0,"PlanCalories":0,"TS":0,"PlanDistance":0})")})},
      {6, "amadminunbinding",
       [](Cloud4SyncClass& worker) {
         // The admin unbinding carries a name and password instead of a token, so its fields start
         // with Un and PW, and no VerifyToken is expected.
         worker.dataOwnerName = "admin";
         worker.dataOwnerPassword = "p&w=1";
         worker.syncCommenDic = Value::makeDictionary({{"mac", "AA"}});
       },
       {{"Un", "admin"}, {"PW", "p&w=1"}, json("UploadData", R"([{"mac":"AA"}])")}},
      {7, "bingdingthirdpart", named(Value::makeDictionary({{"From", "wx-1@weixin"}})),
       signedIn({json("UploadData", R"([{"From":"wx-1@weixin"}])")})},
      {8, "ForceUpdate", {}, {}, "0"},
      {9, "bgbottle_leftnumber_get", parameters(Value::makeDictionary({{"BottleId", "12"}})), {{"BottleId", "12"}},
       "equal0-12"},
      {10, "lowmachine_download_time", parameters(Value::makeDictionary({{"Mac", "00:11"}, {"DeviceType", "PO3"}})),
       {{"mDeviceId", "00:11"}, {"DeviceType", "PO3"}}, "equal1-00:11"},
      {11, "BgBottleSync", named(),
       signedIn({json("UploadData", R"({"BottleId":0,"StripCode":"","OpenDate":0,"TimeZone":0,"TS":0})")})},
      {12, "user_device_sync", named(),
       signedIn({json("UploadData", R"([{"DeviceId":"D1","TS":1},{"DeviceId":"D2","TS":2}])")})},
      {13, "user_planweight_sync", named(), signedIn({json("UploadData", R"({"PlanWeight":0,"TS":0})")})},
      {14, "user_plansleeptime_sync", named(), signedIn({json("UploadData", R"({"PlanSleepTime":0,"TS":0})")})},
      {15, "getSignFour", named(), signedIn({json("UploadData", "{}")})},
      {16, "getSignFourAnonymous", {}, {{"Mac", "SN0001"}, json("UploadData", R"({"AnonymousBP":0})")}, "SN0001"},
      {17, "soundImage_upload", parameters(Value::makeDictionary({{"Sound", "U291bmQ="}, {"Image", "SW1n"}})),
       {{"Sound", "U291bmQ="}, {"Image", "SW1n"}}},
      {18, "imageword_upload",
       parameters(Value::makeDictionary({{"word", "看 & 听"}, {"Image", Value::makeArray({"aW1n"})}})),
       {{"word", "看 & 听"}, json("Image", R"(["aW1n"])")}},
      {19, "token_refresh", parameters(Value::makeDictionary({{"ReToken", "r+1"}, {"NuvexaID", kName}})),
       {{"TokenRefresh", "r+1"}, {"Un", kName}}},
      {20, "ServiceHostListByCountry_get", {}, {}},
      {21, "user_netdevice_bind",
       named(Value::makeDictionary({{"MAC", "A1"}, {"Model", "KA50"}, {"TS", 1434326400}})),
       signedIn({json("UploadData", R"([{"MAC":"A1","Model":"KA50","TS":1434326400}])")})},
      {22, "user_netdevice_unbind",
       named(Value::makeDictionary({{"MAC", "A1"}, {"Model", "KA50"}, {"TS", 1434326400}})),
       signedIn({json("UploadData", R"([{"MAC":"A1","Model":"KA50","TS":1434326400}])")})},
      {23, "productsale_get", {}, {}},
      {24, "relation_set",
       named(Value::makeDictionary({{"Note", ""}, {"TS", 1434326400}, {"AccepterUn", "13800000000"},
                                    {"ShareDataItem", ""}, {"FollowDataItem", ""}})),
       signedIn({{"Note", ""}, {"TS", "1434326400"}, {"AccepterUn", "13800000000"}})},
      {24, "relation_set",
       named(Value::makeDictionary({{"Note", "hi & bye"}, {"TS", 1434326400}, {"AccepterUn", "13800000000"},
                                    {"ShareDataItem", "BP"}, {"FollowDataItem", "BP,Weight"}})),
       signedIn({{"Note", "hi & bye"},
                 {"TS", "1434326400"},
                 {"AccepterUn", "13800000000"},
                 {"ShareDataItem", "BP"},
                 {"FollowDataItem", "BP,Weight"}})},
      {25, "relation_remove", named(Value::makeDictionary({{"AccepterUn", "13800000000"}, {"TS", 1434326400}})),
       signedIn({{"AccepterUn", "13800000000"}, {"TS", "1434326400"}})},
      {26, "doctor_download", named(), signedIn()},
      {27, "GetWebSite", {}, {}, "1"},
      {28, "ProductList", {}, {}, "1"},
      {29, "ProductInfo", product("KA10L"), {{"ProductId", "KA10L"}}, "1"},
      {30, "UpCart", storeArray(Value::makeArray({Value::makeDictionary({{"ProductId", "KA10L"}, {"Count", 1}})})),
       signedIn({json("UploadData", R"([{"ProductId":"KA10L","Count":1}])")}, "UserEmail")},
      {31, "DownloadCart", product("COUPON&1", true), signedIn({{"Couponcode", "COUPON&1"}}, "UserEmail")},
      {32, "UpOrder", named(Value::makeDictionary({{"Items", Value::makeArray({"KA10L"})}})),
       signedIn({json("UploadData", R"({"Items":["KA10L"]})")}, "UserEmail")},
      {33, "DownloadOrder", named(), signedIn({{"PageSize", "50"}, {"TS", "1500"}}, "UserEmail")},
      {34, "Payment",
       [](Cloud4SyncClass& worker) {
         // Payment takes OrderId from productID; the dictionary's "PriceUnit" key is expected to
         // arrive as "priceUnit".
         worker.dataOwnerName = kName;
         worker.productID = "O1";
         worker.syncCommenDic = Value::makeDictionary(
             {{"OrderTotal", "9.90"}, {"PriceUnit", "CNY"}, {"PaidDate", "2015-06-15"}, {"TransactionId", "T1"}});
       },
       signedIn({{"OrderId", "O1"},
                 {"OrderTotal", "9.90"},
                 {"priceUnit", "CNY"},
                 {"PaidDate", "2015-06-15"},
                 {"TransactionId", "T1"}},
                "UserEmail")},
      {35, "CancleOrder",
       named(Value::makeDictionary(
           {{"orderID", "O1"}, {"orderStatue", "2"}, {"reason", "late & lost"}, {"comments", "none"}})),
       signedIn({{"OrderId", "O1"}, {"DeleteOrCancle", "2"}, {"Reason", "late & lost"}, {"Comments", "none"}},
                "UserEmail")},
      {36, "ReturnProduct", storeArray(Value::makeArray({"KA10L"}), "O1"),
       signedIn({{"OrderId", "O1"}, json("UploadData", R"(["KA10L"])")}, "UserEmail")},
      {37, "UpAddress", storeArray(Value::makeArray({Value::makeDictionary({{"City", "上海"}})})),
       signedIn({json("UploadData", R"([{"City":"上海"}])")}, "UserEmail")},
      {38, "DownLoadAddress", named(), signedIn({}, "UserEmail")},
      {39, "Tracking", product("O1"), {{"OrderId", "O1"}}, "3"},
      {40, "DownLoadShippingMethod", product("A1", true), signedIn({{"AppAdressId", "A1"}}, "UserEmail")},
      {41, "DownloadStateProvince", {}, {}, "4"},
      {42, "DownloadService", {}, {}, "5"},
      {43, "ApplePayEncryption", product("pay=info&x"), {{"PayInfo", "pay=info&x"}}, "5"},
      {44, "science_download",
       [](Cloud4SyncClass& worker) {
         // The worker's TS value 7 is expected to arrive as the PID field, written as "7".
         worker.dataOwnerName = kName;
         worker.TS = Value(7);
       },
       signedIn({{"PID", "7"}})},
      {45, "sum_upload", storeArray(Value::makeArray({Value::makeDictionary({{"Sum", 1}})})),
       signedIn({json("UploadData", R"([{"Sum":1}])")})},
      {46, "patientcase_download", named(), signedIn({{"PageSize", "50"}, {"TS", "1600"}})},
      {47, "doctorRequest_download", named(), signedIn({{"StatusChangeTime", "0"}})},
      {48, "pushLog_Update", named(Value::makeDictionary({{"UserID", id()}, {"Token", "t"}, {"OS", "0"}})),
       signedIn({json("Data", R"({"UserID":")" + id() + R"(","Token":"t","OS":"0"})")})},
      {49, "news_batch_download",
       named(Value::makeDictionary({{"BeginTS", 0}, {"EndTS", 0}, {"PageSize", 50}, {"NewsType", 1}})),
       signedIn({json("NewsKeys", R"({"BeginTS":0,"EndTS":0,"PageSize":50,"NewsType":1})")})},
      {50, "bindCodeIsvalid", parameters(Value::makeDictionary({{"VerifCode", ""}, {"PhoneNumber", kName}})),
       {{"VerifCode", ""}, {"PhoneNumber", kName}}},
      {51, "bp_waring", named(reading), signedIn({json("Data", platform::toJson(reading).value())})},
      {52, "newspaper_download", named(Value::makeDictionary({{"PaperKey", "17"}, {"fileID", "f"}})),
       signedIn({{"PaperKey", "17"}})},
      {53, "Interprebp_download", named(Value::makeDictionary({{"who", 2}, {"hr", 70}})),
       signedIn({json("Interpretationkeys", R"({"who":2,"hr":70})")})},
      {54, "issue_update", storeArray(Value::makeArray({Value::makeDictionary({{"Info", "a&b"}})})),
       signedIn({json("issues", R"([{"Info":"a&b"}])")})},
      {55, "userdeviceinfo_up", named(Value::makeDictionary({{"City", "上海"}})),
       signedIn({json("Data", R"({"City":"上海"})")})},
      {56, "v2/guideSetting_download", parameters(Value::makeDictionary({{"AppCode", "DVX"}})),
       {{"AppCode", "DVX"}}},
      {57, "familyandmember_download", named(), signedIn()},
      {58, "familyMember_up_returnInfo",
       named(Value::makeDictionary({{"changeType", "1"},
                                    {"fId", "F1"},
                                    {"memberRule", "小明 & co"},
                                    {"memberUId", "0"},
                                    {"logoTS", "0"},
                                    {"birthday", "631152000"},
                                    {"gender", "1"},
                                    {"weight", "60"},
                                    {"height", "170"},
                                    {"ts", "1434326400"},
                                    {"logoData", platform::Data()}})),
       signedIn({{"changeType", "1"},
                 {"fId", "F1"},
                 {"memberRule", "小明 & co"},
                 {"memberUId", "0"},
                 {"logoTS", "0"},
                 {"birthday", "631152000"},
                 {"gender", "1"},
                 {"weight", "60"},
                 {"height", "170"},
                 {"ts", "1434326400"},
                 {"logoData", ""}})},
      {59, "bpAge_download", named(reading), signedIn({json("Data", platform::toJson(reading).value())})},
      {60, "v2/actsonline_download", named(Value::makeDictionary({{"AppCode", "DVX"}})), signedIn()},
      {61, "msg_push",
       named(Value::makeDictionary({{"dataid", "x"}, {"nickname", ""}, {"hp", 120}, {"lp", 80}, {"hr", 70}})),
       signedIn({json("Msg", R"({"dataid":"x","nickname":"","hp":120,"lp":80,"hr":70})")})},
      {62, "statisH5StayTimes",
       named(Value::makeDictionary({{"devId", "D"},
                                    {"ver", "1.0"},
                                    {"btm", "1"},
                                    {"etm", "2"},
                                    {"stms", "1000"},
                                    {"surl", "https://a.example/p?x=1&y=2"},
                                    {"stl", "标题"},
                                    {"stype", "1"},
                                    {"pId", "9"}})),
       signedIn({{"uid", id()},
                 {"devId", "D"},
                 {"ver", "1.0"},
                 {"btm", "1"},
                 {"etm", "2"},
                 {"stms", "1000"},
                 {"surl", "https://a.example/p?x=1&y=2"},
                 {"stl", "标题"},
                 {"stype", "1"},
                 {"pId", "9"}})},
  };
  // Type 16 carries its data type as the queue number.
  auto queueOf = [](const Row& row, std::size_t index) {
    // Every other row gets 500 plus its index, so row 3 sends queue 503 and no two rows share a
    // queue number. Type 16 uses 1 as its data type.
    return row.syncType == 16 ? 1 : 500 + static_cast<std::int64_t>(index);
  };
  // Counts distinct types. The two type-0 rows and the two type-24 rows each count once.
  std::set<int> covered;
  // All 65 rows are started before the cloud runs, so the queue-number filter in check has to pick
  // each request out of the mixed traffic.
  for (std::size_t i = 0; i < rows.size(); ++i) send(rows[i], queueOf(rows[i], i));
  runUntilIdle();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    check(rows[i], queueOf(rows[i], i));
    covered.insert(rows[i].syncType);
  }
  // The rows use every type from 0 through 62, which is 63 distinct values.
  EXPECT_EQ(covered.size(), 63u);
  // The accepted device rows left the log.
  EXPECT_TRUE(logs.readActionLogWithSyncDataType(12, id()).array().empty());
}

TEST_F(ServiceBodiesTest, AMemberPictureTravelsAsItsPngInBase64) {
  signIn();
  // Loads an SVG from the source tree so that the test has real image data to turn into PNG.
  auto picture = ui::Image::fromFile(platform::sourceTree() / "assets/images/backcomm.svg");
  ASSERT_TRUE(picture);
  std::optional<platform::Data> png = picture->pngData();
  ASSERT_TRUE(png);
  // Type 58 with queue 423, an empty owner Value, and a fill done by hand, since the PNG bytes are
  // not a form field that can be compared as text.
  auto worker = facade->getSyncInstanceForSyncType(58, Value(423), Value(""));
  worker->clearRequest();
  worker->dataOwnerName = kName;
  worker->syncCommenDic = Value::makeDictionary({{"changeType", "2"}, {"logoData", *png}});
  worker->runWithSyncType(58, id());
  runUntilIdle();
  auto received = sim->requestsFor("familyMember_up_returnInfo");
  ASSERT_EQ(received.size(), 1u);
  // The form carries logoData as base64. An empty optional here means the text was not valid
  // base64.
  std::optional<platform::Data> sent = dataWithBase64EncodedString(received[0].form["logoData"]);
  ASSERT_TRUE(sent);
  ASSERT_GT(sent->size(), 8u);
  // 0x89 followed by "PNG" opens the PNG signature, which shows that the bytes sent are PNG and
  // not the SVG source.
  EXPECT_EQ(std::string(sent->begin(), sent->begin() + 4), "\x89PNG");
}

}  // namespace
