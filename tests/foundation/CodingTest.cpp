/*
 * Checks the coding helpers against fixed expected outputs: digests, Base64 both ways, percent
 * encoding and decoding, UTF-8 checking and repair, and random UUIDs and bytes. Each test calls
 * the helpers directly, with no environment or shared state.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/TextCoding.h"
#include "platform/foundation/Utf8.h"

namespace {

TEST(CodingTest, DigestVectors) {
  // md5Hex returns hex text itself, whereas sha1 and hmacSha1 return raw bytes that hexLower turns
  // into lowercase hex.
  EXPECT_EQ(platform::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(platform::md5Hex("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(platform::hexLower(platform::sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(platform::hexLower(platform::hmacSha1("key", "The quick brown fox jumps over the lazy dog")),
            "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
}

TEST(CodingTest, Base64Vectors) {
  // Inputs of one to six bytes cover every padding case. A final group of one byte gets two '=', a
  // group of two gets one, and a group of three gets none.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(platform::base64Encode(std::string_view(plain)), encoded);
    auto decoded = platform::base64Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
  // Decoding refuses a length that is not a multiple of four and any character outside the
  // alphabet; either way the result tests false.
  EXPECT_FALSE(platform::base64Decode("Zm9"));
  EXPECT_FALSE(platform::base64Decode("Zm9*"));
}

TEST(CodingTest, PercentEncodingKeepsOnlyTheChosenSet) {
  // By default letters, digits and '~' pass unchanged. Space becomes %20 rather than '+', and '&',
  // '=', '+', '%' and '/' are escaped in uppercase hex.
  EXPECT_EQ(platform::percentEncode("a b&c=d+e%f/g~h"), "a%20b%26c%3Dd%2Be%25f%2Fg~h");
  // A multi-byte character is escaped byte by byte.
  EXPECT_EQ(platform::percentEncode("血"), "%E8%A1%80");
  // A set given by the caller replaces the default; here it adds '/' so the slash stays.
  EXPECT_EQ(platform::percentEncode("a/b", std::string(platform::kUnreservedCharacters) + "/"), "a/b");
  // The true flag makes '+' decode to a space.
  EXPECT_EQ(platform::percentDecode("a%20b+c", true), "a b c");
  EXPECT_EQ(platform::percentDecode("%E8%A1%80"), "血");
  // A cut-short escape or non-hex digits make the result test false.
  EXPECT_FALSE(platform::percentDecode("bad%2"));
  EXPECT_FALSE(platform::percentDecode("bad%zz"));
}

TEST(CodingTest, Utf8TextIsToldFromBrokenSequences) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},          {"120/80 ok", true}, {"\u5907\u6ce8", true}, {"\U0001F600", true},
      {"\xFF\xFE", false}, {"\xE5\xA4", false}, {"a\x80", false},       {"\xC3\x28", false},
  };
  for (auto [bytes, expected] : cases) EXPECT_EQ(platform::isUtf8(bytes), expected) << bytes;
}

// Each maximal ill-formed part becomes one U+FFFD, as the Unicode standard recommends.
TEST(CodingTest, IllFormedUtf8IsReplacedPartByPart) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"\u5907\u6ce8 ok", "\u5907\u6ce8 ok"},
      {"a\x80"
       "b",
       "a" + fffd + "b"},
      {"\xE5\xA4", fffd},  // cut short: one part
      {"\xE5\xA4"
       "x",
       fffd + "x"},
      {"\xC0\xAF", fffd + fffd},                        // overlong lead: no sequence starts there
      {"\xE0\x80\xAF", fffd + fffd + fffd},             // overlong
      {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"\xF0\x9F\x98", fffd},
      {"\xFF\xFE", fffd + fffd},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(platform::replacingIllFormedUtf8(bytes), expected) << bytes;
    // isWellFormedUtf8 must hold exactly when repair leaves the bytes unchanged.
    EXPECT_EQ(platform::isWellFormedUtf8(bytes), bytes == expected) << bytes;
  }
}

TEST(CodingTest, UuidsAreRandomVersionFourInUpperCase) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string uuid = platform::uuidString();
    ASSERT_EQ(uuid.size(), 36u);
    // Index 14 is the first character of the third group, the version digit.
    EXPECT_EQ(uuid[14], '4');
    EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos);
    seen.insert(uuid);
  }
  // A hundred distinct values check uniqueness across calls, not the quality of the randomness.
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(platform::randomBytes(32).size(), 32u);
}

}  // namespace
