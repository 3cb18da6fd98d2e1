/*
 * Checks Base64 encoding and decoding and percent-encoding against hand-worked values. It covers
 * padding for one or two leftover bytes, which characters decoding skips or refuses, a round trip
 * of every byte value, and URL encoding in UTF-8 or in a named charset.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/encodings/Base64Encoding.h"
#include "common/encodings/URLEncoding.h"
#include "platform/foundation/TextCoding.h"

namespace {

platform::Data bytes(std::string_view text) {
  return platform::Data(text.begin(), text.end());
}

TEST(TextEncodingsTest, Base64EncodesInGroupsOfThree) {
  using namespace std::literals;
  // Three bytes make four characters; two bytes leave three characters and one '='; one byte
  // leaves two characters and "=="; the sv suffix keeps the embedded zero byte.
  for (auto [text, encoded] : {std::pair{"Man"sv, "TWFu"},
                               {"Ma"sv, "TWE="},
                               {"M"sv, "TQ=="},
                               {""sv, ""},
                               {"\xff\xfe\x00\x01"sv, "//4AAQ=="}}) {
    EXPECT_EQ(base64Encoding(bytes(text)), encoded) << encoded;
  }
}

TEST(TextEncodingsTest, Base64DecodingSkipsLayoutButRefusesContent) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> decoded;
  };
  // Whitespace and a stray '=' are dropped and padding may be left off, but a single leftover
  // character, non-ASCII bytes and '-' all fail.
  const Case cases[] = {
      {"TWFu", "Man"},
      {"TW Fu", "Man"},
      {"TW\r\nFu", "Man"},
      {"T=WFu", "Man"},
      {"TWE=", "Ma"},
      {"TWE", "Ma"},
      {"TQ==", "M"},
      {"TQ", "M"},
      {"", ""},
      {"  \n", ""},
      {"T", std::nullopt},
      {"TWFuT", std::nullopt},
      {"TW*u", std::nullopt},
      {"TWFu\xc3\xa9", std::nullopt},
      {"TWFu-", std::nullopt},
  };
  for (const Case& c : cases) {
    auto decoded = dataWithBase64EncodedString(c.text);
    if (c.decoded) {
      ASSERT_TRUE(decoded) << c.text;
      EXPECT_EQ(*decoded, bytes(*c.decoded)) << c.text;
    } else {
      EXPECT_FALSE(decoded) << c.text;
    }
  }
  // An absent input throws rather than decoding to empty data.
  EXPECT_THROW(dataWithBase64EncodedString(std::nullopt), std::invalid_argument);
}

TEST(TextEncodingsTest, Base64RoundTripOfEveryByteValue) {
  platform::Data all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // Lengths 0 to 3 cover each remainder of division by three, and 256 covers every byte value.
  for (std::size_t length : {0u, 1u, 2u, 3u, 100u, 256u}) {
    platform::Data part(all.begin(), all.begin() + static_cast<long>(length));
    EXPECT_EQ(dataWithBase64EncodedString(base64Encoding(part)), part) << length;
  }
}

TEST(TextEncodingsTest, PercentEncodingLeavesOnlyTheUnreservedSet) {
  EXPECT_EQ(URLEncodedString("a b&c/é"), "a%20b%26c%2F%C3%A9");
  EXPECT_EQ(URLEncodedString("A-z_0.9~"), "A-z_0.9~");
  EXPECT_EQ(URLEncodedString("!*'();:@&=+$,/?%#[]"),
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
  // '%' is itself encoded, so text that is already encoded is encoded again.
  EXPECT_EQ(URLEncodedString("50%25"), "50%2525");
  // A peer's standard decoder gets the text back.
  EXPECT_EQ(platform::percentDecode(URLEncodedString("张三 a+b=c")), "张三 a+b=c");

  // The named charset decides the bytes, and a character it cannot represent gives no result.
  EXPECT_EQ(URLEncodedStringWithCFStringEncoding("张 a", "GB18030"), "%D5%C5%20a");
  EXPECT_EQ(URLEncodedStringWithCFStringEncoding("é", "ISO-8859-1"), "%E9");
  EXPECT_FALSE(URLEncodedStringWithCFStringEncoding("张", "ISO-8859-1"));
}

}  // namespace
