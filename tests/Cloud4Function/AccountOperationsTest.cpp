/*
 * The bodies the facade builds for account commands are checked, as are the arguments it refuses
 * before sending and the way profile uploads and downloads use stored tokens. Each body starts
 * with the configure info for port type 2 and the operation, followed by QueueNum and the
 * URL-escaped fields. Passwords go as MD5 digests, except the third-party token. Requests that
 * need a token wait for one to appear in the token store, up to a configured limit, and a sign-out
 * ends that wait.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"

namespace {

using platform::Value;

class AccountOperationsTest : public nxtest::CloudFacadeFixture {
 protected:
  // Returns the configure-info prefix that each body of operation op starts with. value() throws
  // if the facade gives none.
  std::string configure(int op) { return facade->getConfigureInfoForPortType(2, op).value(); }
  void storeToken(const std::string& id, const std::string& token) {
    CloudTokenStore::save(id, Value::makeDictionary({{"Token", token}, {"ReToken", "r-" + token}}));
  }
  Value profile(const std::string& name) {
    return Value::makeDictionary({{"NuvexaCloud", "li@example.com"},
                                  {"password", "pw"},
                                  {"cloudSerialNumber", 100001},
                                  {"name", name},
                                  {"sex", 1},
                                  {"height", 172.6}});
  }
};

// '+', '@', '&' and space are sent as %2B, %40, %26 and %20. Login sends the digest of the
// password with empty client fields. The third-party token goes unhashed, and a password change
// sends both digests.
TEST_F(AccountOperationsTest, BodiesCarryTheirFieldsEscapedAndPasswordsAsDigests) {
  transport->script("verify", reply(100));
  transport->script("register_third", reply(100));
  transport->script("changepwd", reply(100));
  transport->script("verifycode", reply(100));
  transport->script("userexist", reply(100, Value(1)));
  ASSERT_TRUE(facade->cloudCommandUserLogin("li+lei@example.com", std::string("pa&ss"), Value(0)));
  ASSERT_TRUE(facade->cloudCommandThirdPartyUserLogin("o123@weixin", std::string("to&ken"), Value(10001)));
  ASSERT_TRUE(facade->cloudCommandUserModifyPassWord("li@example.com", "old", "new", Value(1002)));
  ASSERT_TRUE(facade->cloudCommandUserVerifyCode("13912345678", "12 34", Value("7")));
  ASSERT_TRUE(facade->cloudCommandUserIsExist("13912345678", Value(-1)));
  runUntilIdle();

  const std::string md5 = Cloud4CommonToolClass::md5Digest("pa&ss");
  EXPECT_EQ(transport->sentTo("verify")[0].body,
            configure(1) + "&QueueNum=0&Un=li%2Blei%40example.com&Pw=" + md5 + "&client_id=&client_secret=");
  EXPECT_EQ(transport->sentTo("register_third")[0].body,
            configure(5) + "&QueueNum=10001&Un=o123%40weixin&Pw=to%26ken");
  EXPECT_EQ(transport->sentTo("changepwd")[0].body, configure(7) + "&QueueNum=1002&Un=li%40example.com&Pw0=" +
                                                        Cloud4CommonToolClass::md5Digest("old") +
                                                        "&Pw=" + Cloud4CommonToolClass::md5Digest("new"));
  EXPECT_EQ(transport->sentTo("verifycode")[0].body,
            configure(10) + "&QueueNum=7&PhoneNumber=13912345678&VerifyCode=12%2034");
  EXPECT_EQ(transport->sentTo("userexist")[0].body, configure(2) + "&QueueNum=-1&Un=13912345678");
  EXPECT_TRUE(transport->sentTo("verify")[0].url.ends_with("/userauthapi/verify.htm"));
}

// Each call has one bad argument. The first call uses a name that is neither a mail address nor a
// phone number. The registration call uses a portrait time that is a number instead of a Date.
// None of these calls sends anything.
TEST_F(AccountOperationsTest, RefusedArgumentsSendNothing) {
  Value noDate = profile("Li");
  noDate.set("portraitImageTS", 1434326400);
  EXPECT_FALSE(facade->cloudCommandUserIsExist("lilei", Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserLogin("li@example.com", std::nullopt, Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserLogin("", std::string("pw"), Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserRegister("li@example.com", "", Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserModifyPassWord("li@example.com", "old", "", Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "0", Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserRegisterWithInfo(noDate, Value(0)));
  EXPECT_FALSE(facade->cloudCommandUserGetVerifyCode("", Value(0)));
  EXPECT_FALSE(facade->cloudCommandDelAllCloudDataForDataOwner(""));
  runUntilIdle();
  EXPECT_TRUE(transport->sent.empty());
}

TEST_F(AccountOperationsTest, EmptyPasswordSignsInWithTheDigestOfNothing) {
  transport->script("verify", reply(100));
  EXPECT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string(), Value(0)));
  runUntilIdle();
  // An empty password is accepted, whereas a missing one is refused, and its Pw field still reads
  // back as a single space.
  EXPECT_EQ(transport->sentTo("verify")[0].field("Pw"), " ");
}

TEST_F(AccountOperationsTest, ProfileUploadSendsItsRecordAsOneFieldAndCanSendItAgain) {
  storeToken("100001", "tok/en+1");
  transport->script("user_upload", reply(100, Value::makeDictionary({{"ID", 100001}})), 2);
  ASSERT_TRUE(facade->cloudCommandUserUploadInfo(profile("Li & Lei/Wang"), Value(900)));
  runUntilIdle();
  auto sent = transport->sentTo("user_upload");
  ASSERT_EQ(sent.size(), 1u);
  // A token holding '/' and '+' reads back unchanged once the field is decoded.
  EXPECT_EQ(sent[0].field("VerifyToken"), "tok/en+1");
  std::optional<Value> record = platform::parseJson(sent[0].field("UploadData"));
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["Name"], Value("Li & Lei/Wang"));
  // The profile height of 172.6 is uploaded as 172.
  EXPECT_EQ((*record)["Height"], Value(172));
  EXPECT_EQ((*record)["ID"], Value(100001));

  Value again = Value::makeDictionary(
      {{"NuvexaCloud", "li@example.com"}, {"password", "pw"}, {"cloudSerialNumber", "100001"}});
  // With only the account fields given, the second upload resends the body of the first, as the
  // comparison below shows.
  EXPECT_TRUE(facade->cloudCommandUserUploadInfo(again, Value(900)));
  again.set("cloudSerialNumber", "100002");
  storeToken("100002", "t2");
  // The same call for another ID fails at once, even though that ID has a token.
  EXPECT_FALSE(facade->cloudCommandUserUploadInfo(again, Value(900)));
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("user_upload").size(), 2u);
  EXPECT_EQ(transport->sentTo("user_upload")[1].field("UploadData"), sent[0].field("UploadData"));
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"uploadSuccess 100001 q=900", "uploadSuccess 100001 q=900"}));
}

// No token is stored yet, so the download is accepted but waits instead of sending.
TEST_F(AccountOperationsTest, ProfileDownloadWaitsForTheTokenAndIsSentOnce) {
  transport->script("user_download", reply(100, Value::makeDictionary({{"ID", 100001}, {"Name", "Li"}})));
  EXPECT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(110)));
  advance(5);
  EXPECT_TRUE(transport->sent.empty());
  storeToken("100001", "t1");
  // Within 2 seconds of the token appearing the request goes out. The further 10 seconds show that
  // it is sent only once.
  advance(2);
  advance(10);
  ASSERT_EQ(transport->sentTo("user_download").size(), 1u);
  EXPECT_EQ(transport->sentTo("user_download")[0].field("VerifyToken"), "t1");
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"downloadSuccess 100001 q=110"});
}

TEST_F(AccountOperationsTest, WaitForATokenEndsAtItsLimitOrAtSignOut) {
  platform::Configuration::shared().set("cloud.tokenWaitLimitSeconds", 10);
  EXPECT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(1)));
  // Without a token the upload is refused outright, while the download above is accepted and
  // waits.
  EXPECT_FALSE(facade->cloudCommandUserUploadInfo(profile("Li"), Value(2)));
  advance(9);
  EXPECT_TRUE(delegate->calls.empty());
  // With the 10-second limit, nothing is reported at 9 seconds and a 104 error is reported by 11.
  advance(2);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"downloadNetWorkError 104 op=4 q=1"});

  // A sign-out ends the request: nothing is sent for it, and nobody hears of it again.
  EXPECT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(3)));
  facade->cloudCommandDelAllCloudDataForDataOwner("100001");
  storeToken("100001", "late");
  advance(30);
  EXPECT_TRUE(transport->sent.empty());
  // The only call is still the earlier time-out, so the ended request is never reported.
  EXPECT_EQ(delegate->calls.size(), 1u);
}

TEST_F(AccountOperationsTest, SignOutForgetsTheTokens) {
  storeToken("100001", "t1");
  // Deleting a data owner's cloud data also deletes its token record.
  EXPECT_TRUE(facade->cloudCommandDelAllCloudDataForDataOwner("100001"));
  EXPECT_TRUE(CloudTokenStore::record("100001").isNull());
}

}  // namespace
