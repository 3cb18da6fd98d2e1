// A bundle of authorities that cannot serve is refused, and its message says why: a bundle holding a
// certificate that cannot be read (its body damaged, or cut off before its END line), beside good ones or
// alone, names that certificate and its lines; one that holds no certificate at all says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/net/AuthorityBundle.h"
#include "tests/support/TestEnvironment.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AuthorityBundleTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path bundleOf(const std::string& text) {
    const std::filesystem::path bundle = dataDirectory() / "authorities.pem";
    std::ofstream(bundle, std::ios::trunc) << text;
    return bundle;
  }
};

TEST_F(AuthorityBundleTest, ABundleThatCannotServeSaysWhichCertificateCannotBeRead) {
  const std::string good = fileText(kCertificates / "ca.pem");
  const std::string other = fileText(kCertificates / "untrusted.pem");
  ASSERT_EQ(good.find("-----BEGIN CERTIFICATE-----\n"), 0u);
  // A character of the body changed to one that is no base64, and one that leaves base64 of no certificate.
  std::string damaged = other, misread = other;
  damaged[damaged.find('\n') + 10] = '*';
  misread[misread.find('\n') + 2] = misread[misread.find('\n') + 2] == 'A' ? 'B' : 'A';
  const std::string cutShort = other.substr(0, other.find("-----END"));
  const int goodLines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
  const int otherLines = static_cast<int>(std::count(other.begin(), other.end(), '\n'));
  auto lines = [](int first, int last) {
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
  };

  struct Case {
    const char* what;
    std::string text;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"a damaged certificate after a good one", good + damaged, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (" + lines(goodLines + 1, goodLines + otherLines) + ") cannot be read"},
      {"a damaged certificate before a good one", damaged + good, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (" + lines(1, otherLines) + ") cannot be read"},
      {"a certificate whose body reads as no certificate", good + misread, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (" + lines(goodLines + 1, goodLines + otherLines) + ") cannot be read"},
      {"one damaged certificate alone", damaged, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (" + lines(1, otherLines) + ") cannot be read"},
      {"a certificate cut off after a good one", good + cutShort, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (from line " + std::to_string(goodLines + 1) + ") has no END line"},
      {"a certificate cut off before a good one", cutShort + "\n" + good, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (from line 1) has no END line"},
      {"no certificate at all", "the test authority, in words\n", net::kAuthorityBundleWithoutCertificates,
       "holds no PEM certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path bundle = bundleOf(c.text);
    platform::Error error;
    EXPECT_FALSE(net::readAuthorityBundle(bundle.string(), &error));
    EXPECT_EQ(error.code, c.code) << error.message;
    EXPECT_NE(error.message.find("The certificate bundle " + bundle.string()), std::string::npos)
        << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
  }

  platform::Error error;
  EXPECT_TRUE(net::readAuthorityBundle(bundleOf(good + other).string(), &error)) << error.message;
}

}  // namespace
