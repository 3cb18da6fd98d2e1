/*
 * Checks how Value reads numbers, truth values and text, compares and copies, reads missing
 * entries and prints itself. It also checks the UTF-16 helpers, which measure, cut and replace
 * UTF-8 text in UTF-16 units.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/foundation/Utf16.h"
#include "platform/foundation/Value.h"

namespace {

using platform::Value;

TEST(ValueTest, ReadsTextsTheWayThePhoneDoes) {
  struct Case {
    const char* text;
    std::int64_t integer;
    int int32;
    double real;
    bool truth;
  };
  // Leading spaces are skipped and trailing text is ignored. "+7.9e1x" gives the integer 7 but the
  // double 79. ".5" reads as 0 and false. Values out of range clamp, giving int max and int64 min.
  const Case cases[] = {
      {"72", 72, 72, 72, true},
      {"  -15abc", -15, -15, -15, true},
      {"+7.9e1x", 7, 7, 79, true},
      {"abc", 0, 0, 0, false},
      {"", 0, 0, 0, false},
      {"YES", 0, 0, 0, true},
      {"no", 0, 0, 0, false},
      {"0007", 7, 7, 7, true},
      {".5", 0, 0, 0.5, false},
      {"99999999999", 99999999999, std::numeric_limits<int>::max(), 99999999999, true},
      {"-99999999999999999999", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<int>::min(),
       -1e20, true},
  };
  for (const Case& c : cases) {
    Value text(c.text);
    EXPECT_EQ(text.integerValue(), c.integer) << c.text;
    EXPECT_EQ(text.intValue(), c.int32) << c.text;
    EXPECT_DOUBLE_EQ(text.doubleValue(), c.real) << c.text;
    EXPECT_EQ(text.boolValue(), c.truth) << c.text;
  }
}

TEST(ValueTest, NumbersCompareByValueButKeepTheirKind) {
  // Numbers of different kinds compare equal by value; a string never equals a number.
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_EQ(Value(true), Value(1));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_TRUE(Value(1).isInteger());
  EXPECT_TRUE(Value(1.0).isDouble());
  EXPECT_EQ(Value(72.9).intValue(), 72);
  EXPECT_EQ(Value(-72.9).integerValue(), -72);
}

TEST(ValueTest, CopiesDoNotShareChanges) {
  Value original = Value::makeDictionary({{"list", Value::makeArray({1, 2})}});
  Value copy = original;
  // Changing the copy, nested list included, must leave the original unchanged.
  copy["list"].push(3);
  copy["new"] = "x";
  EXPECT_EQ(original["list"].size(), 2u);
  EXPECT_FALSE(original.contains("new"));
  EXPECT_EQ(copy["list"].size(), 3u);
}

TEST(ValueTest, MissingKeysAndIndexesReadAsNull) {
  Value dict = Value::makeDictionary({{"a", 1}});
  EXPECT_TRUE(dict["b"].isNull());
  EXPECT_TRUE(dict["a"]["deeper"].isNull());
  EXPECT_TRUE(Value::makeArray({1})[5].isNull());
  Value list = Value::makeArray({"first"});
  EXPECT_EQ(list[0].string(), "first");
  // A negative index also reads as null.
  EXPECT_TRUE(list[-1].isNull());
  EXPECT_EQ(dict["b"].stringValue(), "");
}

TEST(ValueTest, DescriptionFollowsThePhonesForm) {
  EXPECT_EQ(Value("plain text").description(), "plain text");
  EXPECT_EQ(Value(72).description(), "72");
  EXPECT_EQ(Value(7.5).description(), "7.5");
  EXPECT_EQ(Value(1.0).description(), "1");
  // Bytes print in hex, grouped four to a group.
  EXPECT_EQ(Value(platform::Data{0x01, 0x02, 0xAB, 0xCD, 0xEF}).description(), "<0102abcd ef>");
  EXPECT_EQ(Value(platform::Date{0}).description(), "1970-01-01 00:00:00 +0000");
  Value nested =
      Value::makeDictionary({{"SYS", 120}, {"name", "KA 10L"}, {"list", Value::makeArray({1, "a b"})}});
  // Keys are printed sorted, strings with spaces are quoted, and nesting is indented by four
  // spaces.
  EXPECT_EQ(nested.description(),
            "{\n    SYS = 120;\n    list = (\n        1,\n        \"a b\"\n    );\n"
            "    name = \"KA 10L\";\n}");
}

TEST(Utf16Test, MeasuresAndCutsInUtf16Units) {
  std::string text = "血压a😀b";
  // 血, 压, a and b take one unit each and 😀 takes two (a surrogate pair), giving 6.
  EXPECT_EQ(platform::utf16Length(text), 6u);
  EXPECT_EQ(platform::utf16Substring(text, {1, 2}), "压a");
  // The range {3, 1} covers half of 😀, yet the whole character is returned.
  EXPECT_EQ(platform::utf16Substring(text, {3, 1}), "😀");
  // A length past the end stops at the end.
  EXPECT_EQ(platform::utf16Substring(text, {4, 10}), "😀b");
  EXPECT_EQ(platform::utf16Replace(text, {0, 2}, "心率"), "心率a😀b");
  EXPECT_EQ(platform::fromUtf16(platform::toUtf16(text)), text);
  // Each invalid UTF-8 byte counts as one unit.
  EXPECT_EQ(platform::utf16Length("\xff\xfe"), 2u);
}

}  // namespace
