// The service operations no screen calls yet (devices, relations, doctors, the store) and the periodic
// service loop: each is reachable through the facade, sends its request and is answered, against the
// simulated cloud.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/RecordingServiceDelegate.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using platform::Value;

class DormantServiceOperationsTest : public nxtest::ServiceCloudFixture {
 protected:
  // Creates the account the care requests below name as accepter; 13900000000 gets no account, so
  // requests to it find nobody.
  void SetUp() override {
    ServiceCloudFixture::SetUp();
    sim->store().createAccount("13800000000", "x");
  }
  // Issues a call and answers what reached its blocks.
  std::vector<std::string> answered(const std::function<void()>& issue) {
    // Clearing first keeps earlier answers out of the returned list, and running until idle lets
    // the call's requests finish before the list is read.
    answers.clear();
    issue();
    runUntilIdle();
    return answers;
  }
  using Strings = std::vector<std::string>;
};

// The cases run in order against one simulated store, so later ones depend on earlier ones. The
// device is bound before it is unbound twice, and the care relation exists before it is asked for
// again and removed twice.
TEST_F(DormantServiceOperationsTest, DevicesRelationsAndDoctorsAreIssuedAndAnswered) {
  signIn();
  const std::string url = sim->url();
  const Value care = Value::makeDictionary(
      {{"AccepterUn", "13800000000"}, {"ShareDataItem", "BP"}, {"FollowDataItem", ""}, {"TS", 1434326400}});
  const Value stranger =
      Value::makeDictionary({{"AccepterUn", "13900000000"}, {"FollowDataItem", "BP"}, {"TS", 1434326400}});
  // Seeds one doctor request for the signed-in account so that downloading doctor requests has
  // something to return.
  sim->store().addItem(accountID, "doctorRequest", {{"Doctor", "王"}});
  struct Case {
    const char* what;
    std::function<void()> issue;
    Strings answers;
  };
  // Each expected answer is "result" followed by the JSON of the value, or "YES" where a flag
  // block is passed, or "error" followed by the cloud's code.
  const std::vector<Case> cases = {
      {"host list",
       [&] { facade->cloudCommandGetHostList(result(), error(), Value(1)); },
       {R"(result [{"HostType":2,"HostUrl":")" + url + R"("},{"HostType":1,"HostUrl":")" + url + R"("}])"}},
      {"bind a device",
       [&] {
         // The bind time 1434326400.5 comes back as TS 1434326400, truncated to whole seconds.
         facade->cloudCommandUserBinedQRDeviceForUser(
             kName, id(), "A1", "KA50", Value(platform::Date{1434326400.5}), Value(21), result(), error());
       },
       {R"(result [{"MAC":"A1","Model":"KA50","TS":1434326400}])"}},
      {"unbind it",
       [&] {
         facade->cloudCommandUserDisBinedQRDeviceForUser(kName, id(), "A1", "KA50", Value(1434326400),
                                                         Value(22), result(), error());
       },
       {"result []"}},
      {"unbind it again",
       [&] {
         // Unbinding a device that is no longer bound is answered with error 250, the same code a
         // missing product gets in the store test.
         facade->cloudCommandUserDisBinedQRDeviceForUser(kName, id(), "A1", "KA50", Value(1434326400),
                                                         Value(22), result(), error());
       },
       {"error 250"}},
      {"bind without a device type",
       [&] {
         // An empty device type is answered with error 105, as are the other cases below that
         // leave out a required value.
         facade->cloudCommandUserBinedQRDeviceForUser(kName, id(), "A2", "", Value(1), Value(21), result(),
                                                      error());
       },
       {"error 105"}},
      {"devices on sale",
       [&] { facade->cloudCommandGetAllDeviceOnSaleState(result(), error(), Value(1)); },
       {R"(result [{"Model":"KA10L","OnSale":1},{"Model":"KA50","OnSale":1}])"}},
      {"care request",
       [&] { facade->cloudCommandRequestCareFriendForUser(kName, id(), care, flag(), error(), Value(1)); },
       {"result YES"}},
      {"care request again",
       [&] { facade->cloudCommandRequestCareFriendForUser(kName, id(), care, flag(), error(), Value(1)); },
       {"error 301"}},
      {"care request to nobody",
       [&] {
         // An accepter with no account gives error 300, while repeating an existing request gave
         // 301 just before.
         facade->cloudCommandRequestCareFriendForUser(kName, id(), stranger, flag(), error(), Value(1));
       },
       {"error 300"}},
      {"care request for nothing",
       [&] {
         // Copying care and blanking ShareDataItem leaves a request that shares nothing, which
         // gets error 105.
         Value nothing = care;
         nothing.set("ShareDataItem", "");
         facade->cloudCommandRequestCareFriendForUser(kName, id(), nothing, flag(), error(), Value(1));
       },
       {"error 105"}},
      {"care removed",
       [&] { facade->cloudCommandDelCareFriendForUser(kName, id(), care, flag(), error(), Value(1)); },
       {"result YES"}},
      {"care removed again",
       [&] { facade->cloudCommandDelCareFriendForUser(kName, id(), care, flag(), error(), Value(1)); },
       {"result YES"}},
      {"doctors",
       [&] { facade->cloudCommandGetUserDoctorInfoForUser(kName, id(), result(), error(), Value(1)); },
       {"result []"}},
      {"doctors without an account",
       [&] { facade->cloudCommandGetUserDoctorInfoForUser(kName, "0", result(), error(), Value(1)); },
       {"error 105"}},
      {"science",
       [&] {
         // The science download returns the requested PID 7 as the string "7", with an empty
         // article list.
         facade->cloudCommandDownloadScienceForUser(kName, id(), Value(7), result(), error(), Value(1));
       },
       {R"(result {"Articles":[],"PID":"7"})"}},
      {"sums",
       [&] {
         facade->cloudCommandSumUploadForUser(
             kName, id(), Value::makeArray({Value::makeDictionary({{"Sum", 1}})}), flag(), error(), Value(1));
       },
       {"result YES"}},
      {"doctor requests",
       [&] { facade->cloudCommandDownloadDoctorRequestForUser(kName, id(), result(), error(), Value(1)); },
       {R"(result [{"Doctor":"王"}])"}},
      {"upload token",
       [&] { facade->cloudCommandUploadTokenForUser(kName, "t", result(), error(), Value(1)); },
       {"error 105"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(answered(c.issue), c.answers);
  }
  // The host list fetched in the first case left the simulated cloud's address as the server kept
  // under BestHostKey.
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("BestHostKey")), url);
  // The MAC A1 bound above is still listed under key "29" after the later unbinds.
  EXPECT_EQ(facade->downloadAnomityRunLoopDic["29"], Value::makeArray({"A1"}));
  // Each of these words reached the simulated cloud exactly once across all the cases.
  EXPECT_TRUE(sim->requestsFor("user_netdevice_bind").size() == 1);
  EXPECT_TRUE(sim->requestsFor("doctor_download").size() == 1);
}

// As above, the cases share one store: the cart and the address are uploaded before they are read
// back.
TEST_F(DormantServiceOperationsTest, StoreOperationsAreIssuedAndAnswered) {
  signIn();
  const std::string url = sim->url();
  std::string order;
  struct Case {
    const char* what;
    std::function<void()> issue;
    Strings answers;
  };
  std::vector<Case> cases = {
      {"store host",
       [&] { facade->cloudStoreCommandGetWebSiteForResult(result(), error(), Value(27)); },
       {"result " + url}},
      {"product",
       [&] { facade->cloudStoreCommandGetProductInfoForProductID("CUFF-L", result(), error(), Value(1)); },
       {R"(result {"Name":"Cuff L","Price":59,"PriceUnit":"CNY","ProductId":"CUFF-L"})"}},
      {"no such product",
       [&] { facade->cloudStoreCommandGetProductInfoForProductID("X", result(), error(), Value(1)); },
       {"error 250"}},
      {"cart",
       [&] {
         // The cart uploaded here comes back in the next case together with the coupon code "C&1",
         // its ampersand intact.
         facade->cloudStoreCommandUpCartForUser(kName, id(), Value::makeArray({"KA10L"}), flag(), error(),
                                                Value(1));
       },
       {"result YES"}},
      {"cart back",
       [&] { facade->cloudStoreCommandDownloadCartForUser(kName, id(), "C&1", result(), error(), Value(1)); },
       {R"(result {"Couponcode":"C&1","Items":["KA10L"]})"}},
      {"address",
       [&] {
         facade->cloudStoreCommandUpAddressForUser(
             std::string(kName), id(), Value::makeArray({Value::makeDictionary({{"City", "上海"}})}), flag(),
             error(), Value(1));
       },
       {"result YES"}},
      {"addresses",
       [&] {
         facade->cloudStoreCommandDownloadAddressForUser(std::string(kName), id(), result(), error(),
                                                         Value(1));
       },
       {R"(result [{"City":"上海"}])"}},
      {"addresses without an owner",
       [&] {
         // A std::nullopt owner is answered with error 105.
         facade->cloudStoreCommandDownloadAddressForUser(std::string(kName), std::nullopt, result(), error(),
                                                         Value(1));
       },
       {"error 105"}},
      {"tracking",
       [&] { facade->cloudStoreCommandGetTrackingForOrderID("O9", result(), error(), Value(1)); },
       {R"(result {"OrderId":"O9","Status":"in transit"})"}},
      {"shipping",
       [&] {
         facade->cloudStoreCommandDownloadShippingMethodForUser(std::string(kName), id(), "A1", result(),
                                                                error(), Value(1));
       },
       {R"(result [{"AppAdressId":"A1","Method":"express","Price":10}])"}},
      {"states",
       [&] { facade->cloudStoreCommandDownloadStateProviceRequestResult(result(), error(), Value(1)); },
       {R"(result ["北京","上海","广东"])"}},
      {"services",
       [&] { facade->cloudStoreCommandDownloadServiceRequestResult(result(), error(), Value(1)); },
       {R"(result [{"Service":"repair"},{"Service":"return"}])"}},
      {"payment without its values",
       [&] {
         // Payment without its values, and cancellation without a reason below, are each answered
         // with error 105.
         facade->cloudStoreCommandPaymentForUser(kName, id(), "O1", Value(), flag(), error(), Value(1));
       },
       {"error 105"}},
      {"cancel without a reason",
       [&] {
         facade->cloudStoreCommandCancleOrderForUser(std::string(kName), id(), "O1", Value("2"), std::nullopt,
                                                     "c", flag(), error(), Value(1));
       },
       {"error 105"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(answered(c.issue), c.answers);
  }
  // The store host fetched in the first case is kept as the store server.
  EXPECT_EQ(facade->commandGetStoreServerForDataOwner(), url);

  // An order goes through payment, cancellation and return.
  answers.clear();
  // Places an order and captures the OrderId the simulated cloud assigns, which the payment,
  // cancellation and return then use.
  facade->cloudStoreCommandUpOrderForUser(
      kName, id(), Value::makeDictionary({{"Items", Value::makeArray({"KA10L"})}}),
      [&order](const Value& placed) { order = placed["OrderId"].stringValue(); }, error(), Value(1));
  runUntilIdle();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(answered([&] {
              facade->cloudStoreCommandPaymentForUser(
                  kName, id(), order, Value::makeDictionary({{"OrderTotal", "399"}, {"TransactionId", "T1"}}),
                  flag(), error(), Value(1));
              facade->cloudStoreCommandCancleOrderForUser(std::string(kName), id(), order, Value("2"), "late",
                                                          "none", flag(), error(), Value(1));
              facade->cloudStoreCommandReturnProductForUser(
                  std::string(kName), id(), order, Value::makeArray({"KA10L"}), flag(), error(), Value(1));
            }),
            (Strings{"result YES", "result YES", "result YES"}));
  // ApplePay encryption is checked only to answer exactly once, whichever block it reaches.
  EXPECT_EQ(answered([&] {
              facade->cloudStoreCommandApplePayEncryptionForPayInfo("pay", result(), error(), Value(1));
            }).size(),
            1u);
}

TEST_F(DormantServiceOperationsTest, TheProductListAsksForTheStoreHostFirst) {
  signIn();
  // One call makes two requests: GetWebSite with QueueNum 1, then ProductList with the caller's
  // 28. Only the list's answer reaches the blocks.
  facade->cloudStoreCommandGetProductListForResult(result(), error(), Value(28));
  runUntilIdle();
  auto host = sim->requestsFor("GetWebSite");
  auto list = sim->requestsFor("ProductList");
  ASSERT_EQ(host.size(), 1u);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(host[0].form["QueueNum"], "1");
  EXPECT_EQ(list[0].form["QueueNum"], "28");
  EXPECT_EQ(answers, Strings{R"(result [{"Name":"KA10L","Price":399,"PriceUnit":"CNY","ProductId":"KA10L"},)"
                             R"({"Name":"Cuff L","Price":59,"PriceUnit":"CNY","ProductId":"CUFF-L"}])"});

  // A store host off the allow-list is not kept, and the list is not asked for.
  answers.clear();
  // The host returned now is off the allow-list. The call ends in error 105, ProductList is not
  // asked for a second time, and the store server stays the simulated cloud's address.
  sim->script("GetWebSite", cloudsim::SimFault::code(100, 1, {{"UrlVar", "https://shop.example"}}));
  facade->cloudStoreCommandGetProductListForResult(result(), error(), Value(28));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("ProductList").size(), 1u);
  EXPECT_EQ(answers, Strings{"error 105"});
  EXPECT_EQ(facade->commandGetStoreServerForDataOwner(), sim->url());
}

TEST_F(DormantServiceOperationsTest, OrdersArriveInPagesToTheLastOne) {
  signIn();
  // Three orders are placed with null blocks, so only the download below reports anything.
  for (int i = 0; i < 3; ++i)
    facade->cloudStoreCommandUpOrderForUser(kName, id(), Value::makeDictionary({{"Item", i}}), nullptr,
                                            nullptr, Value(1));
  runUntilIdle();
  // With a page size of 2, the three orders arrive as a page of 2 and then a page of 1, both
  // through the same block.
  facade->setDownloadNubMax(2);
  std::vector<std::size_t> pages;
  facade->cloudStoreCommandDownloadOrderForUser(
      kName, id(), [&pages](const Value& page) { pages.push_back(page["Data"].size()); }, error(), Value(33));
  runUntilIdle();
  EXPECT_EQ(pages, (std::vector<std::size_t>{2, 1}));
  auto requests = sim->requestsFor("DownloadOrder");
  ASSERT_EQ(requests.size(), 2u);
  // The first page asks from TS 0. The second goes out with QueueNum 11 rather than the caller's
  // 33, and with a nonzero TS. By then a positive timestamp is kept for data type 10330 and this
  // account.
  EXPECT_EQ(requests[0].form["TS"], "0");
  EXPECT_EQ(requests[1].form["QueueNum"], "11");
  std::int64_t kept = Cloud4RunLogClass().getTimestampWithDataType(10330, id());
  EXPECT_GT(kept, 0);
  EXPECT_NE(requests[1].form["TS"], "0");
  // No error block is reached while paging, so answers stays empty.
  EXPECT_TRUE(answers.empty());
}

TEST_F(DormantServiceOperationsTest, DelegateOperationsReachTheirDelegates) {
  signIn();
  auto delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  // Each delegate operation returns true once its request is issued. The two false results come
  // from a sync without an Image path and from a bottle query for "0".
  ASSERT_TRUE(facade->cloudCommandBinedDevice("AA:BB", kName, kPassword, id(), Value(2)));
  std::filesystem::path sound = dataDirectory() / "sound.caf", picture = dataDirectory() / "picture.png";
  ASSERT_TRUE(platform::writeFileAtomically(sound, std::string("\x01\x02\x03")));
  ASSERT_TRUE(platform::writeFileAtomically(picture, std::string("\x04\x05")));
  ASSERT_TRUE(facade->cloudCommandSyncAudioImage(
      Value::makeDictionary({{"Audio", sound.string()}, {"Image", picture.string()}}), Value(17)));
  EXPECT_FALSE(
      facade->cloudCommandSyncAudioImage(Value::makeDictionary({{"Audio", sound.string()}}), Value(17)));
  ASSERT_TRUE(facade->cloudCommandSendComment("好用", "li", Value(4)));
  ASSERT_TRUE(facade->cloudCommandQueryBottleNub("12", Value(9)));
  EXPECT_FALSE(facade->cloudCommandQueryBottleNub("0", Value(9)));
  ASSERT_TRUE(facade->cloudCommandQueryLowMachineTimeForDeviceMac("00:11", "PO3", Value(10)));
  ASSERT_TRUE(
      facade->cloudCommandBinedThirdPartyAccountName("wx-1@weixin", kName, kPassword, id(), Value(7)));
  ASSERT_TRUE(facade->cloudCommandQueryBinedAMListForUser(kName, kPassword, id(), Value(1)));
  runUntilIdle();
  // Sorting puts audioSuccess before bindSuccess; only these two of the issued operations reach
  // the recording delegate.
  std::vector<std::string> calls = delegate->calls;
  std::sort(calls.begin(), calls.end());
  ASSERT_EQ(calls.size(), 2u);
  // The bind answer carries a BindTS, the MAC, queue 2 and the account id; only its start and end
  // are compared because the test does not fix the BindTS value.
  EXPECT_TRUE(calls[1].starts_with(R"(bindSuccess {"BindTS":)")) << calls[1];
  EXPECT_TRUE(calls[1].ends_with(R"("mac":"AA:BB"} q=2 o=)" + id())) << calls[1];
  EXPECT_EQ(calls[0], R"(audioSuccess {"ImageUrl":")" + sim->url() + R"(/pictures/image","SoundUrl":")" +
                          sim->url() + R"(/pictures/sound","UploadResult":100} q=17)");
  // The remaining operations are checked only by each sending one request to the simulated cloud.
  for (const char* word : {"user_feedback", "bgbottle_leftnumber_get", "lowmachine_download_time",
                           "bingdingthirdpart", "amsearch"})
    EXPECT_EQ(sim->requestsFor(word).size(), 1u) << word;
  // The three bytes of the sound file travel base64-encoded in the Sound field.
  EXPECT_EQ(sim->requestsFor("soundImage_upload")[0].form["Sound"], "AQID");
}

TEST_F(DormantServiceOperationsTest, TheAdministratorsUnbindingNeedsAConfiguredAdministrator) {
  // With no administrator configured the unbinding returns false, and the single request counted
  // below shows it sent nothing.
  EXPECT_FALSE(facade->cloudCommandAdminDisbinedDevice("AA:BB", Value(6)));
  sim->store().createAccount("admin", "246810");
  platform::Configuration::shared().set("cloud.administrator.name", "admin");
  platform::Configuration::shared().set("cloud.administrator.password", "246810");
  EXPECT_TRUE(facade->cloudCommandAdminDisbinedDevice("AA:BB", Value(6)));
  runUntilIdle();
  auto sent = sim->requestsFor("amadminunbinding");
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the configured administrator's name and password.
  EXPECT_EQ(sent[0].form["Un"], "admin");
  EXPECT_EQ(sent[0].form["PW"], "246810");
}

// The periodic service loop on the virtual clock.
class ServiceSyncLoopTest : public nxtest::CloudFacadeFixture {};

TEST_F(ServiceSyncLoopTest, AListedOperationIsSentForTheAccountAndAskedAgainAfterEachAnswer) {
  auto delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  // The first token of the account restarts it, which signs in once more.
  transport->script("verify", signedIn(100001), 2);
  ASSERT_TRUE(facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001"));
  runUntilIdle();
  // Stores a pending action log of data type 13 for account 100001, which the sync then sends as
  // UploadData.
  Cloud4GenerateLogClass().saveActionLogWithSyncData(Value::makeDictionary({{"PlanWeight", 60}, {"TS", 9}}),
                                                     13, "100001");
  transport->script("user_planweight_sync", reply(100), 2);
  // Two syncs for the same type before the loop runs send only one request. Its answer reaches the
  // delegate once, with queue 7013 and owner 100001.
  EXPECT_TRUE(facade->cloudCommandSyncWithDataType(13));
  EXPECT_TRUE(facade->cloudCommandSyncWithDataType(13));
  runUntilIdle();
  auto sent = transport->sentTo("user_planweight_sync");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("QueueNum"), "7013");
  EXPECT_EQ(sent[0].field("Un"), "li@example.com");
  EXPECT_EQ(nlohmann::json::parse(sent[0].field("UploadData")),
            nlohmann::json::parse(R"({"PlanWeight":60,"TS":9})"));
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"weightPlanSuccess null q=7013 o=100001"});
  // The type is asked again only once the virtual clock has moved 30 after the answer: 29 sends
  // nothing more, and one more sends the second request.
  advance(29);
  EXPECT_EQ(transport->sentTo("user_planweight_sync").size(), 1u);
  advance(1);
  EXPECT_EQ(transport->sentTo("user_planweight_sync").size(), 2u);
}

}  // namespace
