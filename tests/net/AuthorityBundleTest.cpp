// A bundle of authorities that cannot serve is refused, and its message says why: a bundle holding a
// certificate that cannot be read (its body damaged, cut off before its END line, also where the next
// certificate's BEGIN line follows at once, or without its BEGIN line), beside good ones or alone, names that
// certificate and its lines; one that holds no certificate at all says so. A good bundle, the system's own
// among them, with commentary between its certificates or CRLF line ends, gives every certificate it holds.

#include <gtest/gtest.h>
#include <openssl/x509.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/net/AuthorityBundle.h"
#include "tests/support/TestEnvironment.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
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
  const std::string withoutBegin = other.substr(other.find('\n') + 1);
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
      {"a certificate cut off right before the next one's BEGIN line", cutShort + good,
       net::kAuthorityBundleDamagedEntry, "certificate 1 (from line 1) has no END line"},
      {"a certificate cut off right before the next one's BEGIN line, between good ones",
       good + cutShort + other, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (from line " + std::to_string(goodLines + 1) + ") has no END line"},
      {"a certificate without its BEGIN line after a good one", good + withoutBegin,
       net::kAuthorityBundleDamagedEntry,
       "certificate 2 (to line " + std::to_string(goodLines + otherLines - 1) + ") has no BEGIN line"},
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
}

TEST_F(AuthorityBundleTest, AGoodBundleGivesEveryCertificateItHolds) {
  const std::string good = fileText(kCertificates / "ca.pem");
  const std::string other = fileText(kCertificates / "untrusted.pem");
  std::string crlf;
  for (char c : good + other) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* what;
    std::string text;
  };
  std::vector<Case> cases = {
      {"two certificates", good + other},
      {"commentary before, between and after",
       "# test authorities\n\n" + good + "Issuer: test\n\n" + other + "#"},
      {"CRLF line ends", crlf},
  };
  const std::filesystem::path system = "/etc/ssl/certs/ca-certificates.crt";
  if (std::filesystem::exists(system)) cases.push_back({"the system's own bundle", fileText(system)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t blocks = countOf(c.text, "-----BEGIN CERTIFICATE-----");
    ASSERT_GE(blocks, 2u);
    platform::Error error;
    net::Authorities read = net::readAuthorityBundle(bundleOf(c.text).string(), &error);
    ASSERT_TRUE(read) << error.message;
    int certificates = 0;
    for (int index = 0; index < sk_X509_INFO_num(read.get()); ++index)
      certificates += sk_X509_INFO_value(read.get(), index)->x509 != nullptr;
    EXPECT_EQ(static_cast<std::size_t>(certificates), blocks);
  }
}

}  // namespace
