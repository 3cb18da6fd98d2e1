/*
 * Checks the static helpers of Cloud4CommonToolClass against fixed inputs. These cover digests,
 * persisted identifiers, phone and email checks, language and region codes, device facts and their
 * fallbacks, form escaping, account names per app type, reachability, the zone offset and date
 * parsing. setFacts changes device facts by editing a copy of the current facts and installing it.
 * TearDown restores the facts before the base environment is torn down.
 */
#include "Cloud4Function/core/Cloud4CommonToolClass.h"

#include <gtest/gtest.h>

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Tools = Cloud4CommonToolClass;

class Cloud4CommonToolClassTest : public nxtest::TestEnvironment {
 protected:
  void TearDown() override {
    platform::DeviceFacts::reset();
    nxtest::TestEnvironment::TearDown();
  }
  void setFacts(const std::function<void(platform::DeviceFacts&)>& change) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    change(facts);
    platform::DeviceFacts::set(facts);
  }
};

// Empty input is special-cased to a single space.
TEST_F(Cloud4CommonToolClassTest, Md5DigestIsLowerCaseHexAndASpaceForEmptyText) {
  EXPECT_EQ(Tools::md5Digest("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Tools::md5Digest("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Tools::md5Digest(""), " ");
}

TEST_F(Cloud4CommonToolClassTest, AppIdentifierStaysUntilDeletedAndPhoneIdentifierIsItsOwn) {
  // The app identifier is 36 characters long, kept under AppUUID in user defaults and returned
  // unchanged on later calls.
  std::string app = Tools::getAppGuid();
  EXPECT_EQ(app.size(), 36u);
  EXPECT_EQ(Tools::getAppGuid(), app);
  EXPECT_EQ(platform::UserDefaults::standard().string("AppUUID"), app);

  Tools::delAppGuid();
  EXPECT_FALSE(platform::UserDefaults::standard().has("AppUUID"));
  std::string renewed = Tools::getAppGuid();
  EXPECT_NE(renewed, app);

  // The phone identifier is stored apart from AppUUID, so deleting the app identifier leaves it as
  // it was.
  std::string phone = Tools::getPhoneGuid();
  EXPECT_NE(phone, renewed);
  Tools::delAppGuid();
  EXPECT_EQ(Tools::getPhoneGuid(), phone);
}

TEST_F(Cloud4CommonToolClassTest, PhoneNumberCheck) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The valid cases are 11 digits beginning 13, 15, 17 or 18. A non-digit, a 12 prefix, 10 or 12
  // digits, or a leading or trailing space all fail.
  for (Case c : {Case{"13912345678", true}, Case{"15012345678", true}, Case{"17012345678", true},
                 Case{"18012345678", true}, Case{"1|012345678", false}, Case{"12012345678", false},
                 Case{"1391234567", false}, Case{"139123456789", false}, Case{" 13912345678", false},
                 Case{"13912345678 ", false}, Case{"", false}}) {
    EXPECT_EQ(Tools::isValidatePhoneNub(c.text), c.valid) << c.text;
  }
}

TEST_F(Cloud4CommonToolClassTest, EmailCheck) {
  EXPECT_TRUE(Tools::isValidateEmail("li.lei@example.com"));
  EXPECT_TRUE(Tools::isValidateEmail("a-b+c@mail.example.cn"));
  EXPECT_FALSE(Tools::isValidateEmail("13912345678"));
  // The domain must contain a dot, and nothing may follow the address.
  EXPECT_FALSE(Tools::isValidateEmail("name@host"));
  EXPECT_FALSE(Tools::isValidateEmail("name@host.com trailing"));
}

TEST_F(Cloud4CommonToolClassTest, LanguageCodeFromTheFirstPreferredLanguage) {
  struct Case {
    std::vector<std::string> languages;
    const char* code;
  };
  // zh-Hant and zh-Hans are kept whole; any other tag keeps only its first part, so pt-BR gives pt
  // and zh-Hans-CN gives zh. An empty list or an empty first part falls back to en.
  for (const Case& c :
       {Case{{"zh-Hant", "en"}, "zh-Hant"}, Case{{"zh-Hans"}, "zh-Hans"}, Case{{"pt-BR"}, "pt"},
        Case{{"zh-Hans-CN"}, "zh"}, Case{{"en"}, "en"}, Case{{}, "en"}, Case{{"-x"}, "en"}}) {
    setFacts([&](platform::DeviceFacts& f) { f.preferredLanguages = c.languages; });
    EXPECT_EQ(Tools::getLanguage(), c.code);
  }
}

TEST_F(Cloud4CommonToolClassTest, PhoneFactsAndTheirFallbacks) {
  platform::Locale::setCurrent("de_DE");
  EXPECT_EQ(Tools::getNation(), "DE");
  platform::Locale::setCurrent("en");
  // A locale without a region reports US.
  EXPECT_EQ(Tools::getNation(), "US");

  setFacts([](platform::DeviceFacts& f) {
    f.systemName = "iPhone OS";
    f.systemVersion = "8.4";
    f.model = "";
    f.buildVersion = "27";
  });
  EXPECT_EQ(Tools::getIosVersion(), "iPhone OS 8.4");
  // An empty model name falls back to iPhoneX; empty system name and version fall back to iOSX
  // 6.0.
  EXPECT_EQ(Tools::getiPhoneName(), "iPhoneX");
  EXPECT_EQ(Tools::getApplicationVersion(), "27");
  setFacts([](platform::DeviceFacts& f) { f.systemName = f.systemVersion = ""; });
  EXPECT_EQ(Tools::getIosVersion(), "iOSX 6.0");
}

TEST_F(Cloud4CommonToolClassTest, FormValuesAreEscapedSoAPeerDecodesTheSameText) {
  EXPECT_EQ(Tools::URLSymbolConvert("a+b=c&d"), "a%2Bb%3Dc%26d");
  EXPECT_EQ(Tools::URLSymbolConvert("a b"), "a%20b");
  EXPECT_EQ(Tools::URLSymbolConvert("100%"), "100%25");
  // Everything except letters, digits and -._~ is percent-escaped with upper-case hex. Non-ASCII
  // text is escaped byte by byte in UTF-8, so each Chinese character takes three escapes.
  EXPECT_EQ(Tools::URLSymbolConvert("!*'();:@$,/?#[]"), "%21%2A%27%28%29%3B%3A%40%24%2C%2F%3F%23%5B%5D");
  EXPECT_EQ(Tools::URLSymbolConvert("血压-._~"), "%E8%A1%80%E5%8E%8B-._~");
  EXPECT_EQ(Tools::URLSymbolConvert(""), "");
  EXPECT_EQ(Tools::URLDecodeSymbolConvert("a%2Bb"), "a%2Bb");
}

TEST_F(Cloud4CommonToolClassTest, AccountNameAsTheCloudSeesIt) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(Tools::getCurrentUN(8), "");
  defaults.setString("myCurrentUN", "li.lei@example.com");

  EXPECT_EQ(Tools::getCurrentUN(4), "li.lei@example.com");  // the shipping application
  setFacts([](platform::DeviceFacts& f) { f.bundleIdentifier = "com.example.other"; });
  // Under another bundle identifier, type 8 gives the plain name, type 9 adds a T_ prefix, and
  // type 4 gives nothing.
  EXPECT_EQ(Tools::getCurrentUN(8), "li.lei@example.com");
  EXPECT_EQ(Tools::getCurrentUN(9), "T_li.lei@example.com");
  EXPECT_EQ(Tools::getCurrentUN(4), "");
  setFacts([](platform::DeviceFacts& f) { f.bundleIdentifier = "COM.NUVEXA.DOMIVARA"; });
  // This upper-case identifier also drops the T_ prefix for type 9, so the identifier comparison
  // ignores case.
  EXPECT_EQ(Tools::getCurrentUN(9), "li.lei@example.com");
}

TEST_F(Cloud4CommonToolClassTest, DeviceTokenAndAppTypes) {
  EXPECT_EQ(Tools::getDeviceToken(), "");
  platform::UserDefaults::standard().setString("myToken", "ab12");
  EXPECT_EQ(Tools::getDeviceToken(), "ab12");
  EXPECT_EQ(Tools::getAppTypeFromAppName("VT"), 1);
  EXPECT_EQ(Tools::getAppTypeFromAppName("BP"), 2);
  EXPECT_EQ(Tools::getAppTypeFromAppName("HS"), 3);
  EXPECT_EQ(Tools::getAppTypeFromAppName("BG"), 4);
  EXPECT_EQ(Tools::getAppTypeFromAppName("PO"), 5);
  // An unknown name gets the same type as VT.
  EXPECT_EQ(Tools::getAppTypeFromAppName("XX"), 1);
}

TEST_F(Cloud4CommonToolClassTest, ReachableOnlyWithoutAConnectionToSetUpFirst) {
  platform::Reachability::setOverride(platform::ReachabilityFlags{true, false});
  // Only a reachable host with the second flag false counts as a network.
  EXPECT_TRUE(Tools::getNetWorkIsExistence());
  platform::Reachability::setOverride(platform::ReachabilityFlags{true, true});
  EXPECT_FALSE(Tools::getNetWorkIsExistence());
  platform::Reachability::setOverride(platform::ReachabilityFlags{false, false});
  EXPECT_FALSE(Tools::getNetWorkIsExistence());
}

TEST_F(Cloud4CommonToolClassTest, TimeZoneInWholeHoursCutTowardZero) {
  struct Case {
    const char* zone;
    double hours;
  };
  // The offset is cut toward zero to whole hours: +5:45 and +5:30 give 5, and -2:30 gives -2.
  for (Case c : {Case{"Asia/Kathmandu", 5.0}, Case{"UTC", 0.0}, Case{"America/St_Johns", -2.0},
                 Case{"Asia/Kolkata", 5.0}, Case{"Asia/Shanghai", 8.0}}) {
    platform::TimeZone::setDevice(*platform::TimeZone::named(c.zone));
    EXPECT_EQ(Tools::getTimeZone(), c.hours) << c.zone;  // St John's keeps summer time (-2:30) in June
  }
}

TEST_F(Cloud4CommonToolClassTest, OlderGenerationDateTextsInTheDeviceZone) {
  // 2015-01-02 03:04:05 in Shanghai (UTC+8).
  EXPECT_EQ(Tools::getTSFromDateStr("01-02-2015 03:04:05"), 1420139045);
  // Only the month-day-year form with a time parses; any other text, or empty text, gives 0.
  EXPECT_EQ(Tools::getTSFromDateStr("2015-01-02"), 0);
  EXPECT_EQ(Tools::getTSFromDateStr(""), 0);
}

}  // namespace
