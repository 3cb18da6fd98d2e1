/*
 * Checks how the cloud facade addresses requests: which host and path getWebsiteForPortType gives
 * an operation, named by a port group and an index, for a given owner and server type. It also
 * checks what the configure string sent with a request carries, and how a cloud user record
 * becomes the local profile. The fixture helpers read a configured host by name and turn a missing
 * URL into "(none)".
 */
#include <gtest/gtest.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "common/dates/Birthdays.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"

namespace {

using platform::Value;

class RequestAddressingTest : public nxtest::CloudFacadeFixture {
 protected:
  std::string host(const char* name) {
    // Hosts are read from the configuration under "cloud.hosts.", so "china" reads
    // "cloud.hosts.china".
    return platform::Configuration::shared().string(std::string("cloud.hosts.") + name);
  }
  std::string url(int port, int index, const Value& owner = Value("")) {
    return facade->getWebsiteForPortType(port, index, owner).value_or("(none)");
  }
};

TEST_F(RequestAddressingTest, UrlsFollowTheGroupAndHostOfTheirOperation) {
  // A server is saved for owner 100001, together with a store server; the cases show other owners
  // falling back to the china host.
  facade->commandSaveServer("https://127.0.0.1:7001", Value("100001"));
  facade->commandSaveStoreServer("https://localhost:7002");
  const std::string china = host("china");
  struct Case {
    int port, index;
    Value owner;
    std::string expected;
  };
  // The owner's saved server serves only 100001, and 3/8 goes to the china host even for that
  // owner. 3/30 goes to the store server, and 0/75 and 1/26 have no address at all.
  for (const Case& c : {
           Case{0, 0, Value("100001"), "https://127.0.0.1:7001/api5/bp_download.htm"},
           Case{0, 0, Value("100002"), china + "/api5/bp_download.htm"},
           Case{2, 1, Value("100001"), "https://127.0.0.1:7001/userauthapi/verify.htm"},
           Case{3, 8, Value("100001"), china + "/apicenter/ForceUpdate.htm"},
           Case{3, 30, Value(""), "https://localhost:7002/storeapi/UpCart.htm"},
           Case{3, 27, Value("100001"), "https://127.0.0.1:7001/storeapi/GetWebSite.htm"},
           Case{3, 56, Value(""), china + "/ka10mapi/v2/guideSetting_download.htm"},
           Case{0, 37, Value(""), china + "/ahaccapiv2/vud_data_download.htm"},
           Case{5, 2, Value(""), china + "/userauthapi/SetUserGroup.htm"},
           Case{5, 4, Value(""), china + "/Ka50Api/KA50Data_DownLoad.htm"},
           Case{0, 75, Value(""), "(none)"},
           Case{1, 26, Value(""), "(none)"},
       }) {
    SCOPED_TRACE(std::to_string(c.port) + "/" + std::to_string(c.index));
    EXPECT_EQ(url(c.port, c.index, c.owner), c.expected);
  }
}

TEST_F(RequestAddressingTest, ServerTypesChooseTheirDefaultHostsAndSuffixes) {
  facade->setConfigureInfoWithServerType(7);
  // Server type 7 moves 3/8 to the lanTestA host with an .ashx suffix, while 2/1 stays on
  // production with .htm.
  EXPECT_EQ(url(3, 8), host("lanTestA") + "/apicenter/ForceUpdate.ashx");
  EXPECT_EQ(url(2, 1), host("production") + "/userauthapi/verify.htm");
  facade->setConfigureInfoWithServerType(1);
  EXPECT_EQ(url(3, 30), host("lanTestB") + "/storeapi/UpCart.ashx");
  // An unaccepted type leaves the previous one in place.
  facade->setConfigureInfoWithServerType(6);  // ignored
  EXPECT_EQ(facade->getServerType(), 1);
}

TEST_F(RequestAddressingTest, EqualSyncFallsBackToTheBestHost) {
  // A server saved under BestHostKey serves an owner with no server of its own; once 100009 has
  // one, that server is used instead.
  facade->commandSaveServer("https://localhost:7003", Value("BestHostKey"));
  EXPECT_EQ(url(4, 1, Value("100009")), "https://localhost:7003/api5/lowmachine_upload_time.htm");
  facade->commandSaveServer("https://127.0.0.1:7004", Value("100009"));
  EXPECT_EQ(url(4, 1, Value("100009")), "https://127.0.0.1:7004/api5/lowmachine_upload_time.htm");
}

TEST_F(RequestAddressingTest, ConfigureStringCarriesThePhoneFactsEscaped) {
  platform::UserDefaults::standard().setString("myCurrentUN", "li+lei@example.com");
  std::string configure = facade->getConfigureInfoForPortType(2, 1).value_or("");
  nxtest::ScriptedCloudTransport::Sent asSent{"", configure};
  // The string starts with the default client code followed by sv, whose value must be 32
  // characters long.
  EXPECT_TRUE(configure.starts_with(
      "sc=" + platform::Configuration::shared().string("cloud.clientCodes.default") + "&sv="));
  EXPECT_EQ(asSent.field("sv").size(), 32u);
  EXPECT_EQ(asSent.field("AppVersion"), "BP" + Cloud4CommonToolClass::getApplicationVersion());
  EXPECT_EQ(asSent.field("AppGuid"), Cloud4CommonToolClass::getAppGuid());
  EXPECT_EQ(asSent.field("PhoneOS"), Cloud4CommonToolClass::getIosVersion());
  EXPECT_EQ(asSent.field("PhoneLanguage"), "zh-Hans");
  // The shipping application shows the cloud the name itself; the space and "+" arrive escaped.
  EXPECT_EQ(asSent.field("Token"), "li+lei@example.com");
  // field() returns the value unescaped, so the raw string is searched for the percent-escaped
  // form.
  EXPECT_NE(configure.find("Token=li%2Blei%40example.com"), std::string::npos);
  EXPECT_EQ(configure.find(' '), std::string::npos);
}

TEST_F(RequestAddressingTest, ConfigureStringNeedsACodeAndAnAppName) {
  // Operation 0/23 gets no configure string, and 3/27 uses the store client code instead of the
  // default.
  EXPECT_FALSE(facade->getConfigureInfoForPortType(0, 23));
  EXPECT_TRUE(facade->getConfigureInfoForPortType(3, 27).value().starts_with(
      "sc=" + platform::Configuration::shared().string("cloud.clientCodes.store")));
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.bundleIdentifier = "com.example.other";
  platform::DeviceFacts::set(facts);
  nxtest::ScriptedCloudTransport::Sent asSent{"", facade->getConfigureInfoForPortType(2, 1).value()};
  // With another bundle identifier the token is only "T_", without the user name.
  EXPECT_EQ(asSent.field("Token"), "T_");
}

TEST_F(RequestAddressingTest, CloudRecordBecomesTheLocalProfile) {
  Value record = Value::makeDictionary({{"ID", "100001"},
                                        {"Name", "Li(NULL)Lei(null)"},
                                        {"Email", Value()},
                                        {"Gender", 1},
                                        {"Birthday", 631152000},
                                        {"Height", 172}});
  // Cloud keys are renamed and converted: ID becomes a number and "(NULL)" and "(null)" are cut
  // from the name. A null Email still yields a shareToMail array, Birthday seconds become a date,
  // and a Height alone gives no weightCurrent.
  Value profile = NXCloud4CoreClass::getTotalUserInfoFromCloudInfo(record);
  EXPECT_EQ(profile["cloudSerialNumber"], Value(100001));
  EXPECT_EQ(profile["name"], Value("LiLei"));
  EXPECT_TRUE(profile["shareToMail"].isArray());
  EXPECT_EQ(profile["sex"], Value(1));
  EXPECT_EQ(profile["birthday"].date().secondsSince1970, 631152000);
  EXPECT_FALSE(profile.contains("weightCurrent"));

  // The cloud's empty birthday, 1900-01-01 00:00 UTC, and every earlier instant (the first moment of that
  // day in China's time among them) are none; any later one is kept, noon of that day in China's time too.
  struct Early {
    std::int64_t sent;
    bool kept;
  };
  for (const Early& c : {Early{-2208988800, false}, Early{-2208988799, true}, Early{-2208974743, true},
                         Early{static_cast<std::int64_t>(birthdays::earliest().secondsSince1970), false},
                         Early{-62135596800, false}}) {
    Value early =
        NXCloud4CoreClass::getTotalUserInfoFromCloudInfo(Value::makeDictionary({{"Birthday", c.sent}}));
    EXPECT_EQ(early.contains("birthday"), c.kept) << c.sent;
    // A dropped birthday leaves no key, so reading it gives a null Value; a kept one equals the
    // date made from the seconds sent.
    EXPECT_EQ(early["birthday"], c.kept ? Value(platform::Date::fromSeconds(c.sent)) : Value()) << c.sent;
  }
}

}  // namespace
